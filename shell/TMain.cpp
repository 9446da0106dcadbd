/*
 * Builds the main window of the scene editor and routes its menu, tool bar and palette commands to
 * the windows that carry them out. The constructor makes the actions and loads the catalogues,
 * CrearVentanas then creates the child windows, hands them callbacks and enables the actions that
 * waited for them, and TerminarArranque closes the splash and opens the file named in the
 * arguments. Scene commands go through frmEscena, which is set by PonerVentanaEscena, so the
 * handlers test it first. Saving and code editing write the tree into the shared buffer
 * lineasTrabajo, which they clear before filling. Changes of size or tool layout end in
 * AjustarVentanas, which places the palette, the node editor and the scene window.
 */
#include "shell/TMain.h"

#include "catalog/CargaCatalogos.h"

#include "base/Interaccion.h"
#include "catalog/Configuracion.h"
#include "catalog/ImportacionQVR.h"
#include "checks/ComprobacionValores.h"
#include "codeeditor/QtColoreado.h"
#include "codeeditor/TfrmEditor.h"
#include "dialogs/TfrmConfiguracion.h"
#include "dialogs/TfrmDetallesNodo.h"
#include "dialogs/TfrmEdicionCampos.h"
#include "dialogs/TfrmEditorNodos.h"
#include "dialogs/TfrmIndiceNodos.h"
#include "dialogs/TfrmRutado.h"
#include "dialogs/TfrmTipos.h"
#include "dialogs/TfrmUtilidad.h"
#include "dialogs/TfrmVs.h"
#include "editing/EscenaAbierta.h"
#include "editing/VentanaEscena.h"
#include "model/ConversorCodificacion.h"
#include "model/GestorVRML.h"
#include "model/NodoArbol.h"
#include "running/Ejecucion.h"
#include "shell/Arranque.h"
#include "shell/Disposicion.h"
#include "shell/FicherosRecientes.h"
#include "shell/QtAplicacion.h"
#include "shell/QtDirecciones.h"
#include "shell/TEdicionEscena.h"
#include "shell/TEjecutor.h"
#include "shell/TemasAyuda.h"
#include "shell/TfrmAyuda.h"
#include "shell/TfrmConsola.h"
#include "shell/TfrmEscena.h"
#include "shell/TfrmInicio.h"
#include "shell/TfrmSobre.h"
#include "shell/TfrmTools.h"
#include "tools/galerias/Galeria.h"
#include "tools/galerias/InsercionGaleria.h"
#include "tools/galerias/TfrmGaleria.h"
#include "tools/relieve/TfrmRelieve.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QThread>
#include <QToolBar>
#include <QUrl>
#include <filesystem>

#ifdef TRAMOYA_VISTA3D
#include "preview/TfrmVista3D.h"
#include "shell/TEdicionEscena.h"
#include "shell/TModeloArbol.h"
#include <QItemSelectionModel>
#include <QTreeView>
#endif

namespace {

// Fixed addresses of the pages the Information and Help menus open.
constexpr const char* URL_ESPECIFICACION_X3D =
    "https://www.web3d.org/documents/specifications/19775-1/V3.0/index.html";
constexpr const char* URL_QVR = "https://qvr.example.org/";
constexpr const char* URL_CORVEXA = "https://corvexa.example.com/";
constexpr const char* URL_VRML97 =
    "https://www.web3d.org/documents/specifications/14772/V2.0/part1/concepts.html";
constexpr const char* URL_WEB3D = "https://www.web3d.org/";
constexpr const char* URL_TRAMOYA = "https://tramoya.example.org/";

QString Q(const std::string& texto) {
    return QString::fromStdString(texto);
}

// A missing image gives a null icon instead of an error, and the action then shows with its text.
QIcon Icono(const char* fichero) {
    std::string ruta = CarpetaImagenes() + fichero;
    return ExisteFichero(ruta, false) ? QIcon(Q(ruta)) : QIcon();
}

// Has the shape of the settings window's formatearMuestra callback. The address of texto is passed
// on for the length of this call, and rico chooses between the coloured and the plain use.
void FormatearMuestra(QPlainTextEdit* control, const QString& texto, bool rico,
                      const GestorNodos* nodos) {
    FormatearTexto(control, &texto, rico ? USO_EDITOR : USO_EDITOR_SIN_COLOR, nodos);
}

// Used to remember the last folder: "/home/ana/room.x3d" gives "/home/ana", and a bare "room.x3d"
// gives an empty string.
std::string CarpetaDe(const std::string& ruta) {
    return std::filesystem::path(ruta).parent_path().string();
}

} // namespace

// The order of the steps matters. The menus come before the bars, which reuse their actions;
// frmEditor and gestorVRML must exist before CargarCatalogos, which hands them the catalogues; and
// the recent files can be shown once their menu items exist. The child windows of the work area
// are not made here but in CrearVentanas.
TMain::TMain(const Opciones& opciones_)
    : QMainWindow(nullptr), areaMdi(new QMdiArea(this)), opciones(opciones_) {
    setObjectName("Main");
    setCentralWidget(areaMdi);
    // The work area can change size while the main window does not, for instance when the tool
    // panel is shown or hidden. resizeEvent would miss that, so eventFilter watches the viewport
    // itself.
    areaMdi->viewport()->installEventFilter(this);
    setMinimumSize(Disposicion::ANCHO_MINIMO_PRINCIPAL, Disposicion::ALTO_MINIMO_PRINCIPAL);
    CrearMenus();
    CrearBarras();
    frmAyuda = new TfrmAyuda(this);
    frmConsola = new TfrmConsola(this);
    // The title is read each time it is asked for. It is still unset at this point and is changed
    // later, so a copy taken here would be stale.
    frmConsola->titulo = [this] { return windowTitle(); };
    frmConsola->ayuda = [this] { AyudaContextual(); };
    ejecutor = new TEjecutor(frmConsola, this);
    frmEditor = new TfrmEditor(this);
    frmEditor->titulo = [this] { return windowTitle(); };
    frmEditor->elegirFicheroAbrir = [this] { return ElegirFicheroAbrir(); };
    frmEditor->elegirFicheroGuardar = [this](const std::string& nombre) {
        return ElegirFicheroGuardar(NombreFichero(nombre));
    };
    // frmUtilidad is made later, in CrearVentanas. Until then the request answers false, the same
    // as when the user cancels the search.
    frmEditor->pedirBusquedaTexto = [this](std::string& texto, bool& mayusculas) {
        return frmUtilidad && frmUtilidad->PedirBusquedaTexto(texto, mayusculas);
    };
    frmEditor->pedirLinea = [this](int& linea) {
        return frmUtilidad && frmUtilidad->PedirLinea(linea);
    };
    frmEditor->lanzarVisor = [this](const std::string& fichero, int eleccion, uint8_t tipo) {
        return ejecutor->LanzarVisor(fichero, eleccion, tipo);
    };
    frmEditor->verConsola = [this] { return frmConsola->VerConsola(); };
    frmEditor->ayuda = [this] { AyudaContextual(); };
    dlgAbrir = new QFileDialog(this);
    dlgSalvar = new QFileDialog(this);
    for (QFileDialog* d : {dlgAbrir, dlgSalvar}) {
        d->setOption(QFileDialog::DontUseNativeDialog);
        d->setDefaultSuffix("x3d");
    }
    dlgAbrir->setAcceptMode(QFileDialog::AcceptOpen);
    dlgAbrir->setFileMode(QFileDialog::ExistingFile);
    dlgSalvar->setAcceptMode(QFileDialog::AcceptSave);
    // GuardarEscenaComo asks about an existing file itself, with a different question when the
    // file had been read with problems. The dialog's own confirmation would ask a second time.
    dlgSalvar->setOption(QFileDialog::DontConfirmOverwrite);
    // A name without an extension gets the one of the chosen encoding.
    connect(dlgSalvar, &QFileDialog::filterSelected, this, [this](const QString& filtro) {
        if (filtro.startsWith("Classic X3D")) dlgSalvar->setDefaultSuffix("x3dv");
        if (filtro.startsWith("X3D scenes")) dlgSalvar->setDefaultSuffix("x3d");
    });

    carpetaPrograma = CarpetaPrograma();
    // The manager may be lent by the options or be owned through gestorPropio. The rest of the
    // class uses the plain pointer and doesn't tell the cases apart, so a lent manager has to
    // outlive this window.
    gestorVRML = opciones.gestorVRML;
    if (!gestorVRML) {
        gestorPropio = std::make_unique<GestorVRML>();
        gestorVRML = gestorPropio.get();
    }
    try {
        ventanaInicio = std::make_unique<TfrmInicio>();
    } catch (const std::bad_alloc&) {
        MensajeSinMemoria();
    }
    ventanaInicio->MostrarYPintar();
    if (!Arranque::ComprobarAnimaciones(carpetaPrograma + "/" + configuracion->carpetaConfig)) {
        ventanaInicio.reset(); // the splash stays on top and would hide the message
        Mensaje("An error was found in setting's files.", TipoMensaje::Advertencia);
        FinalizarPrograma(0);
    }
    Pausa(500);
    CargarCatalogos();

    setWindowTitle(Q(std::string(ATRIBUCION) + "     " + TITULO));
    ActualizarRecientes();
    BarraEstadoEstadistica->clear();
    BarraEstadoLineas->clear();
    BarraEstadoEscena->clear();
    sufijoRutado = configuracion->sufijoExposedField;
    prefijoRutado = configuracion->prefijoExposedField;
    mnAyudaAcerca->setText(Q(std::string("&About ") + TITULO));
    // A size given in the options wins over the real screen. Without either, the empty size goes
    // to PantallaValida as it is.
    QSize pantalla = opciones.pantalla;
    if (pantalla.isEmpty() && QGuiApplication::primaryScreen())
        pantalla = QGuiApplication::primaryScreen()->size();
    if (!Arranque::PantallaValida(pantalla.width(), pantalla.height())) {
        ventanaInicio.reset();
        Mensaje("The video mode must be 800x600 or greater.", TipoMensaje::Advertencia);
        FinalizarPrograma(0);
    }
    pnlTools->setVisible(configuracion->disposicionHerramientas == "BARRA");
    // The digit keys have consecutive codes, so the four slots get Alt+1 to Alt+4: for i = 2 the
    // key is Qt::Key_1 + 2, which is Qt::Key_3.
    for (int i = 0; i < 4; ++i)
        mnLastFichero[i]->setShortcut(QKeySequence(Qt::ALT | Qt::Key(Qt::Key_1 + i)));
    dlgAbrir->setNameFilters({"X3D scenes (*.x3d *.x3dv *.wrl *.x3dz *.x3dvz *.wrz)",
                              "VRML 2.0 utf8 (*.x3d)", "All files (*)"});
    // The cast yields null when the program runs under a plain QApplication, and errors are then
    // not routed here. The callback captures this window, which is why the destructor takes it
    // away again.
    if (auto* aplicacion = qobject_cast<QtAplicacion*>(QCoreApplication::instance()))
        aplicacion->tratarError = [this] { TratarError(); };
}

TMain::~TMain() {
    sinRecordarVista3D = true; // the preview hidden by the end is not a choice
    // The application object can outlive the window. An error reported after this point would
    // otherwise call TratarError on a destroyed object.
    if (auto* aplicacion = qobject_cast<QtAplicacion*>(QCoreApplication::instance()))
        aplicacion->tratarError = nullptr;
    // The scene window borrows the catalogues: it goes before them.
    if (frmEditorNodos) frmEditorNodos->PonerEscena(nullptr);
    delete marcoEscena;
    // The frame owned the scene widget and deleted it along with itself, so the interface pointer
    // to that same widget must not be used any more.
    frmEscena = nullptr;
    Ejecucion::BorrarCarpetaCopiasNuevas();
    ventanaInicio.reset();
}

// Creates the four catalogues empty, has the global function of the same name fill them, and
// passes raw pointers to the scene manager and the code editor. The unique_ptr members stay the
// owners. CrearVentanas passes the same pointers to more windows, so this has to run before it,
// and a second run once the windows exist would leave them pointing at freed catalogues.
void TMain::CargarCatalogos() {
    try {
        nodosQVR = std::make_unique<GestorNodos>();
        tiposQVR = std::make_unique<GestorTipos>();
        nodosX3D = std::make_unique<GestorNodos>();
        tiposX3D = std::make_unique<GestorTipos>();
        lineasTrabajo.clear();
    } catch (const std::bad_alloc&) {
        MensajeSinMemoria();
    }
    ::CargarCatalogos(*tiposQVR, *nodosQVR, *tiposX3D, *nodosX3D);
    gestorVRML->PonerCatalogos(GestorVRML::ESCENA_QVR, nodosQVR.get(), tiposQVR.get());
    gestorVRML->PonerCatalogos(GestorVRML::ESCENA_X3D, nodosX3D.get(), tiposX3D.get());
    frmEditor->PonerCatalogos(nodosX3D.get(), nodosQVR.get());
}

// Makes a menu action whose object name is a stable key, independent of the visible title. An
// empty shortcut is left unset. An action created with activa false stays grey until something
// enables it: CrearVentanas once the window it needs exists, or ActualizarEstado for Undo and
// Redo.
QAction* TMain::Orden(QMenu* menu, const char* nombre, const QString& titulo,
                      const QKeySequence& atajo, bool activa) {
    QAction* a = menu->addAction(titulo);
    a->setObjectName(nombre);
    if (!atajo.isEmpty()) a->setShortcut(atajo);
    a->setEnabled(activa);
    return a;
}

// The actions made here are shared: CrearBarras and CrearPaleta put the same QAction objects on
// their buttons, so enabling, icon and handler are kept in one place. That is why this runs before
// both of them. Several handlers can be reached before their windows exist, and those test their
// pointers.
void TMain::CrearMenus() {
    QMenuBar* barra = menuBar();
    mnArchivo = barra->addMenu("&File");
    mnNuevaEscenaX3D = Orden(mnArchivo, "mnNuevaEscenaX3D", "New &X3D Scene");
    mnNuevaEscenaQVR = Orden(mnArchivo, "mnNuevaEscenaQVR", "&New QVR Scene");
    mnAbrirEscena = Orden(mnArchivo, "mnAbrirEscena", "&Open");
    mnAbrirEscenaX3D = Orden(mnArchivo, "mnAbrirEscenaX3D", "Open X3D Scene");
    mnAbrirEscenaQVR = Orden(mnArchivo, "mnAbrirEscenaQVR", "Open QVR Scene");
    mnGuardar = Orden(mnArchivo, "mnGuardar", "&Save", QKeySequence(Qt::CTRL | Qt::Key_S));
    mnGuardarComo = Orden(mnArchivo, "mnGuardarComo", "Save &as");
    mnArchivoBarra1 = mnArchivo->addSeparator();
    mnArchivoBarra1->setObjectName("mnArchivoBarra1");
    // Each item is tied to a position in the list of recent files and not to a file. The index is
    // captured by value, and the titles are filled in and refreshed by ActualizarRecientes.
    for (int i = 0; i < 4; ++i) {
        std::string nombre = "mnLastFichero" + std::to_string(i + 1);
        mnLastFichero[i] = Orden(mnArchivo, nombre.c_str(), QString());
        connect(mnLastFichero[i], &QAction::triggered, this, [this, i] { mnLastFicheroClick(i); });
    }
    mnArchivo->addSeparator();
    mnSalir = Orden(mnArchivo, "mnSalir", "E&xit");
    connect(mnNuevaEscenaX3D, &QAction::triggered, this, &TMain::mnNuevaEscenaX3DClick);
    connect(mnNuevaEscenaQVR, &QAction::triggered, this, &TMain::mnNuevaEscenaQVRClick);
    connect(mnAbrirEscena, &QAction::triggered, this, &TMain::mnAbrirEscenaClick);
    connect(mnAbrirEscenaX3D, &QAction::triggered, this, &TMain::mnAbrirEscenaX3DClick);
    connect(mnAbrirEscenaQVR, &QAction::triggered, this, &TMain::mnAbrirEscenaQVRClick);
    connect(mnGuardar, &QAction::triggered, this, &TMain::mnGuardarClick);
    connect(mnGuardarComo, &QAction::triggered, this, &TMain::mnGuardarComoClick);
    connect(mnSalir, &QAction::triggered, this, &TMain::mnSalirClick);

    // Inserting nodes, running, the code editor and the catalogue windows come with their
    // own windows: their items are there and disabled until then.
    mnEdicion = barra->addMenu("&Edit");
    // Undo and Redo start disabled. ActualizarEstado switches them according to what the scene
    // window says it can undo or redo.
    mnDeshacer = Orden(mnEdicion, "mnDeshacer", "&Undo", QKeySequence(Qt::CTRL | Qt::Key_Z), false);
    mnRehacer = Orden(mnEdicion, "mnRehacer", "&Redo", QKeySequence(Qt::CTRL | Qt::Key_Y), false);
    // setShortcuts replaces the shortcut that Orden has just set, so Ctrl+Y has to be listed again
    // beside Ctrl+Shift+Z or it would be lost.
    mnRehacer->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    mnEdicion->addSeparator();
    mnCortar = Orden(mnEdicion, "mnCortar", "Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X));
    mnCopiar = Orden(mnEdicion, "mnCopiar", "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C));
    mnPegar = Orden(mnEdicion, "mnPegar", "&Paste", QKeySequence(Qt::SHIFT | Qt::Key_Insert));
    mnBorrar = Orden(mnEdicion, "mnBorrar", "&Delete");
    mnEdicion->addSeparator();
    mnBuscar = Orden(mnEdicion, "mnBuscar", "&Search", QKeySequence(Qt::CTRL | Qt::Key_F));
    mnEdicionBuscarSiguiente =
        Orden(mnEdicion, "mnEdicionBuscarSiguiente", "Search Again", QKeySequence(Qt::Key_F3));
    connect(mnCopiar, &QAction::triggered, this, &TMain::mnCopiarClick);
    connect(mnCortar, &QAction::triggered, this, &TMain::mnCortarClick);
    connect(mnPegar, &QAction::triggered, this, &TMain::mnPegarClick);
    connect(mnBorrar, &QAction::triggered, this, &TMain::mnBorrarClick);
    connect(mnDeshacer, &QAction::triggered, this, &TMain::mnDeshacerClick);
    connect(mnRehacer, &QAction::triggered, this, &TMain::mnRehacerClick);
    connect(mnBuscar, &QAction::triggered, this, &TMain::mnBuscarClick);
    connect(mnEdicionBuscarSiguiente, &QAction::triggered, this,
            &TMain::mnEdicionBuscarSiguienteClick);

    mnEscena = barra->addMenu("&Scene");
    QMenu* insertar = mnEscena->addMenu("&Insert");
    mnInsertarNodo =
        Orden(insertar, "mnInsertarNodo", "&Node", QKeySequence(Qt::Key_Insert), false);
    mnInsertarComentario = Orden(insertar, "mnInsertarComentario", "&Comment");
    mnInsertarUSE = Orden(insertar, "mnInsertarUSE", "&USE");
    mnInsertarRutado = Orden(insertar, "mnInsertarRutado", "&ROUTE");
    // frmEscena is looked up when the item is triggered, not when it is connected: at this point
    // there is no scene window yet, and the command does nothing until there is one.
    connect(mnInsertarComentario, &QAction::triggered, this, [this] {
        if (frmEscena) frmEscena->PedirInsertarComentario();
    });
    connect(mnInsertarUSE, &QAction::triggered, this, [this] {
        if (frmEscena) frmEscena->PedirInsertarUSE();
    });
    connect(mnInsertarRutado, &QAction::triggered, this, [this] {
        if (frmEscena) frmEscena->PedirInsertarRuta();
    });
    mnEscena->addSeparator();
    mnEjecutar = Orden(mnEscena, "mnEjecutar", "&Run", QKeySequence(Qt::Key_F9));
    mnEjecucionX3D = Orden(mnEscena, "mnEjecucionX3D", "Run as &X3D");
    mnEjecucionQVR = Orden(mnEscena, "mnEjecucionQVR", "Run as &QVR");
    // The number is the viewer choice that travels through mnEjecutarClick and TEjecutor::Ejecutar
    // to the launch: 0 for the plain Run, 1 for X3D and 2 for QVR.
    connect(mnEjecutar, &QAction::triggered, this, [this] { mnEjecutarClick(0); });
    connect(mnEjecucionX3D, &QAction::triggered, this, [this] { mnEjecutarClick(1); });
    connect(mnEjecucionQVR, &QAction::triggered, this, [this] { mnEjecutarClick(2); });
    mnEscena->addSeparator();
    mnEscenaEditarCodigo =
        Orden(mnEscena, "mnEscenaEditarCodigo", "E&dit Code", QKeySequence(Qt::Key_F10));
    // -1 says that no message line of the console was chosen. TratarLineaElegida comes to the same
    // method with a real line.
    connect(mnEscenaEditarCodigo, &QAction::triggered, this, [this] { EditarCodigoEscena(-1); });

    mnInformacion = barra->addMenu("&Information");
    mnNodosX3D = Orden(mnInformacion, "mnNodosX3D", "&X3D Nodes", {}, false);
    mnNodosQVR = Orden(mnInformacion, "mnNodosQVR", "&QVR Nodes", {}, false);
    mnCamposX3D = Orden(mnInformacion, "mnCamposX3D", "X3D Field&s");
    mnCamposQVR = Orden(mnInformacion, "mnCamposQVR", "QVR &Fields");
    mnTiposX3D = Orden(mnInformacion, "mnTiposX3D", "X3D T&ypes");
    mnTiposQVR = Orden(mnInformacion, "mnTiposQVR", "QVR &Types");
    mnVinculosRutado = Orden(mnInformacion, "mnVinculosRutado", "ROUTE &Links");
    connect(mnCamposX3D, &QAction::triggered, this, [this] { mnCamposClick(false); });
    connect(mnCamposQVR, &QAction::triggered, this, [this] { mnCamposClick(true); });
    connect(mnTiposX3D, &QAction::triggered, this, [this] { mnTiposClick(false); });
    connect(mnTiposQVR, &QAction::triggered, this, [this] { mnTiposClick(true); });
    connect(mnVinculosRutado, &QAction::triggered, this, &TMain::mnVinculosRutadoClick);
    mnComprobarValores = Orden(mnInformacion, "mnComprobarValores", "Check &Values");
    connect(mnComprobarValores, &QAction::triggered, this, &TMain::mnComprobarValoresClick);
    mnInformacion->addSeparator();
    mnPaginaX3D = Orden(mnInformacion, "mnPaginaX3D", "X3D Specificati&on ");
    mnPaginaQVR = Orden(mnInformacion, "mnPaginaQVR", "QVR &Website");
    mnKavelNorvia = Orden(mnInformacion, "mnKavelNorvia", "&Kavel - Norvia ");
    connect(mnPaginaX3D, &QAction::triggered, this,
            [this] { AbrirPagina(URL_ESPECIFICACION_X3D); });
    connect(mnPaginaQVR, &QAction::triggered, this, [this] { AbrirPagina(URL_QVR); });
    // This address comes from the settings and is read at the click, so a changed value works
    // without rebuilding the menu. The neighbouring pages use the constants above.
    connect(mnKavelNorvia, &QAction::triggered, this,
            [this] { AbrirPagina(configuracion->urlDepartamento); });

    mnUtilidades = barra->addMenu("&Utility");
    mnUtilidadesExpandirNodo = Orden(mnUtilidades, "mnUtilidadesExpandirNodo", "&Expand Children",
                                     QKeySequence(Qt::CTRL | Qt::Key_E));
    mnUtilidadesOcultarHijos = Orden(mnUtilidades, "mnUtilidadesOcultarHijos", "&Hide Children",
                                     QKeySequence(Qt::CTRL | Qt::Key_O));
    mnUtilidadesPosiciona = Orden(mnUtilidades, "mnUtilidadesPosiciona", "Fit &Windows");
    mnUtilidadesConversion =
        Orden(mnUtilidades, "mnUtilidadesConversion", "X3D &Vs QVR", QKeySequence(Qt::Key_F4));
    connect(mnUtilidadesConversion, &QAction::triggered, this, &TMain::mnUtilidadesConversionClick);
    mnUtilidadesEditaDatos =
        Orden(mnUtilidades, "mnUtilidadesEditaDatos", "Edit &Item", QKeySequence(Qt::Key_F11));
    connect(mnUtilidadesEditaDatos, &QAction::triggered, this, &TMain::mnUtilidadesEditaDatosClick);
    mnUtilidadesRelieve =
        Orden(mnUtilidades, "mnUtilidadesRelieve", "3D Relief Generator ", {}, false);
    mnQVRUpdates = Orden(mnUtilidades, "mnQVRUpdates", "QVR Updates", {}, false);
    mnUtilidades->addSeparator();
    mnUtilidadesAsignarRGB =
        Orden(mnUtilidades, "mnUtilidadesAsignarRGB", "Assign &RGB", QKeySequence(Qt::Key_F5));
    mnUtilidadesAsignarSFVec3f = Orden(mnUtilidades, "mnUtilidadesAsignarSFVec3f",
                                       "Assign S&FVec3f", QKeySequence(Qt::Key_F6));
    mnUtilidadesAsignarTransform = Orden(mnUtilidades, "mnUtilidadesAsignarTransform",
                                         "Assign &Transform", QKeySequence(Qt::Key_F7));
    mnUtilidades->addSeparator();
    QMenu* galerias = mnUtilidades->addMenu("Galleries");
    mnGaleriaObjetos = Orden(galerias, "mnGaleriaObjetos", "&Objects ", {}, false);
    mnGaleriaSonidos = Orden(galerias, "mnGaleriaSonidos", "&Sounds", {}, false);
    mnGaleriaTexturas = Orden(galerias, "mnGaleriaTexturas", "&Textures", {}, false);
    mnUtilidades->addSeparator();
    mnUtilidadesConfiguracion = Orden(mnUtilidades, "mnUtilidadesConfiguracion", "&Settings",
                                      QKeySequence(Qt::Key_F12), false);
    connect(mnUtilidadesExpandirNodo, &QAction::triggered, this,
            &TMain::mnUtilidadesExpandirNodoClick);
    connect(mnUtilidadesOcultarHijos, &QAction::triggered, this,
            &TMain::mnUtilidadesOcultarHijosClick);
    connect(mnUtilidadesPosiciona, &QAction::triggered, this, &TMain::mnUtilidadesPosicionaClick);
    // The three visual utilities share one handler, which with a scene open answers with the same
    // message for each of them.
    for (QAction* a :
         {mnUtilidadesAsignarRGB, mnUtilidadesAsignarSFVec3f, mnUtilidadesAsignarTransform})
        connect(a, &QAction::triggered, this, &TMain::mnUtilidadesAsignarClick);

    mnVer = barra->addMenu("&View");
    QMenu* herramientas = mnVer->addMenu("Tools");
    mnHerramientasVentana = Orden(herramientas, "mnHerramientasVentana", "&Window");
    mnHerramientasBarra = Orden(herramientas, "mnHerramientasBarra", "&Bar");
    mnHerramientasOculta = Orden(herramientas, "mnHerramientasOculta", "&Hide");
    mnVerConsolaQVR = Orden(mnVer, "mnVerConsolaQVR", "&QVR Console", QKeySequence(Qt::Key_F8));
    connect(mnVerConsolaQVR, &QAction::triggered, this, &TMain::mnVerConsolaQVRClick);
    // The text passed here is stored in the settings as it stands and parsed by
    // Disposicion::LeerHerramientas. The constructor also compares it literally with "BARRA", so
    // the spelling must agree in these places.
    connect(mnHerramientasVentana, &QAction::triggered, this,
            [this] { mnHerramientasClick("VENTANA"); });
    connect(mnHerramientasBarra, &QAction::triggered, this,
            [this] { mnHerramientasClick("BARRA"); });
    connect(mnHerramientasOculta, &QAction::triggered, this,
            [this] { mnHerramientasClick("OCULTA"); });

    mnAyuda = barra->addMenu("&Help");
    mnAyudaAyuda = Orden(mnAyuda, "mnAyudaAyuda", "&Help", QKeySequence(Qt::Key_F1));
    mnCorvexa = Orden(mnAyuda, "mnCorvexa", "Corvexa");
    mnEspecificacionVRML97 = Orden(mnAyuda, "mnEspecificacionVRML97", "&VRML97 Specification");
    mnEspecificacionVRML97->setVisible(false);
    mnVisoresVRML97 = Orden(mnAyuda, "mnVisoresVRML97", "VRML97 Viewers");
    mnVisoresVRML97->setVisible(false);
    mnWeb3D = Orden(mnAyuda, "mnWeb3D", "Web3D");
    mnTramoya = Orden(mnAyuda, "mnTramoya", "&Tramoya Website");
    mnAyudaAcerca = Orden(mnAyuda, "mnAyudaAcerca", "&About", {}, false);
    connect(mnAyudaAyuda, &QAction::triggered, this, &TMain::mnAyudaAyudaClick);
    connect(mnCorvexa, &QAction::triggered, this, [this] { AbrirPagina(URL_CORVEXA); });
    connect(mnEspecificacionVRML97, &QAction::triggered, this, [this] { AbrirPagina(URL_VRML97); });
    connect(mnVisoresVRML97, &QAction::triggered, this,
            [this] { MostrarAyuda(TemasAyuda::TEMA_VISORES); });
    connect(mnWeb3D, &QAction::triggered, this, [this] { AbrirPagina(URL_WEB3D); });
    connect(mnTramoya, &QAction::triggered, this, [this] { AbrirPagina(URL_TRAMOYA); });
}

// Puts the menu actions on a main bar and a second tools bar, then makes the status labels. The
// two bars are kept apart because the layout setting shows or hides pnlTools alone. CrearMenus
// must have run, since a null action would be dereferenced by the first button.
void TMain::CrearBarras() {
    barraHerramientas = addToolBar("Tool bar");
    barraHerramientas->setObjectName("barraHerramientas");
    barraHerramientas->setMovable(false);
    barraHerramientas->setIconSize(QSize(20, 20));
    // An action that already has an icon keeps it. Undo and Redo depend on this: they receive the
    // style's standard arrows before reaching here, and the empty file name they pass is then not
    // looked up.
    auto boton = [](QToolBar* barra, QAction* orden, const char* pista, const char* icono) {
        orden->setToolTip(pista);
        orden->setStatusTip(pista);
        if (orden->icon().isNull()) orden->setIcon(Icono(icono));
        barra->addAction(orden);
    };
    // These actions belong to no menu. The name serves as text and as object name, and CrearPaleta
    // and CrearVentanas find them again with findChild through it. After a rename on one side the
    // button would stay disabled, without any error.
    auto nueva = [this](const char* nombre, bool activa) {
        auto* a = new QAction(nombre, this);
        a->setObjectName(nombre);
        a->setEnabled(activa);
        return a;
    };
    boton(barraHerramientas, mnNuevaEscenaX3D, "New X3D Scene", "BtnNuevaX3D20.png");
    boton(barraHerramientas, mnNuevaEscenaQVR, "New QVR Scene", "BtnNuevaQVR20.png");
    boton(barraHerramientas, mnAbrirEscenaX3D, "Open X3D Scene", "BtnAbrirX3D20.png");
    boton(barraHerramientas, mnAbrirEscenaQVR, "Open QVR Scene", "BtnAbrirQVR20.png");
    boton(barraHerramientas, mnGuardar, "Save Scene", "BtnGuardar20.png");
    barraHerramientas->addSeparator();
    mnDeshacer->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    mnRehacer->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
    boton(barraHerramientas, mnDeshacer, "Undo", "");
    boton(barraHerramientas, mnRehacer, "Redo", "");
    boton(barraHerramientas, mnCortar, "Cut", "BtnCortar20.png");
    boton(barraHerramientas, mnCopiar, "Copy", "BtnCopiar20.png");
    boton(barraHerramientas, mnPegar, "Paste", "BtnPegar20.png");
    barraHerramientas->addSeparator();
    boton(barraHerramientas, nueva("Nodes Information", false), "Nodes Information",
          "BtnInfoNodos20.png");
    boton(barraHerramientas, nueva("Fields Information", false), "Fields Information",
          "BtnInfoCampos20.png");
    boton(barraHerramientas, nueva("Types Information", false), "Types Information",
          "BtnInfoTipos20.png");
    barraHerramientas->addSeparator();
    boton(barraHerramientas, mnUtilidadesPosiciona, "Fit Windows", "BtnPosicionar20.png");
    boton(barraHerramientas, mnAyudaAyuda, "Help", "BtnAyuda20.png");

    // The tools bar goes on a row of its own, so showing or hiding it changes the height left for
    // the work area. AplicarHerramientas has to allow for that.
    addToolBarBreak();
    pnlTools = addToolBar("Tools");
    pnlTools->setObjectName("pnlTools");
    pnlTools->setMovable(false);
    pnlTools->setIconSize(QSize(32, 32));
    boton(pnlTools, mnUtilidadesOcultarHijos, "Hide Children", "BtnOcultarHijos32.png");
    boton(pnlTools, mnUtilidadesExpandirNodo, "Expand Children", "BtnExpandirHijos32.png");
    boton(pnlTools, mnBorrar, "Delete Element", "BtnBorrar32.png");
    boton(pnlTools, mnInsertarNodo, "Insert a New Node", "BtnInsertarNodo32.png");
    boton(pnlTools, mnBuscar, "Search", "BtnBuscar32.png");
    boton(pnlTools, mnEdicionBuscarSiguiente, "Search Again", "BtnBuscarSiguiente32.png");
    boton(pnlTools, mnEjecutar, "Run Scene", "BtnEjecutar32.png");
    boton(pnlTools, mnUtilidadesConfiguracion, "Settings", "BtnConfiguracion32.png");
    boton(pnlTools, mnUtilidadesConversion, "X3D Versus QVR API", "BtnX3DvsQVR32.png");
    boton(pnlTools, mnInsertarComentario, "Insert Comment", "BtnInsertarComentario32.png");
    boton(pnlTools, mnInsertarUSE, "Insert USE", "BtnInsertarUSE32.png");
    boton(pnlTools, mnInsertarRutado, "Insert ROUTE", "BtnInsertarRutado32.png");
    boton(pnlTools, mnVinculosRutado, "ROUTEs Information", "BtnVinculosRutado32.png");
    boton(pnlTools, mnEscenaEditarCodigo, "Edit Scene", "BtnEditarCodigo32.png");
    boton(pnlTools, mnUtilidadesAsignarTransform, "Assign Transform", "BtnAsignarTransform32.png");
    boton(pnlTools, mnVerConsolaQVR, "View QVR Console", "BtnConsolaQVR32.png");
    boton(pnlTools, mnGaleriaObjetos, "Objects Gallery", "BtnGaleriaObjetos32.png");
    boton(pnlTools, mnGaleriaSonidos, "Sounds Gallery", "BtnGaleriaSonidos32.png");
    boton(pnlTools, mnGaleriaTexturas, "Textures Gallery", "BtnGaleriaTexturas32.png");

    BarraEstadoEscena = new QLabel(this);
    pnlModificada = new QLabel(this);
    BarraEstadoEstadistica = new QLabel(this);
    BarraEstadoLineas = new QLabel(this);
    BarraEstadoEscena->setObjectName("BarraEstadoEscena");
    pnlModificada->setObjectName("pnlModificada");
    BarraEstadoEstadistica->setObjectName("BarraEstadoEstadistica");
    BarraEstadoLineas->setObjectName("BarraEstadoLineas");
    BarraEstadoEscena->setMinimumWidth(90);
    pnlModificada->setMinimumWidth(70);
    BarraEstadoLineas->setMinimumWidth(120);
    statusBar()->addWidget(BarraEstadoEscena);
    statusBar()->addWidget(pnlModificada);
    // The stretch of 1 gives the spare width to the statistics, which keeps the line counter at
    // the right-hand end.
    statusBar()->addWidget(BarraEstadoEstadistica, 1);
    statusBar()->addWidget(BarraEstadoLineas);
}

// Waits while the windows go on painting. User input is left in the queue, so no click or key can
// start a command in the middle of the start-up or of the error beeps; it is delivered afterwards.
// The short sleep keeps the loop from using a whole processor, at the cost of overrunning by a few
// milliseconds. With opciones.pausas off it returns at once, before any event is handled.
void TMain::Pausa(int milisegundos) {
    if (!opciones.pausas) return;
    QElapsedTimer reloj;
    reloj.start();
    while (reloj.elapsed() < milisegundos) {
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
        QThread::msleep(10);
    }
}

// Creates the child windows and dialogs and ties them together with callbacks, so that they reach
// each other through this window. It needs the catalogues loaded. It is meant to run once: a
// second call would connect the menu actions again, and each command would then run twice. A
// callback may name a window created further down, because the pointer is read when the callback
// is called.
void TMain::CrearVentanas() {
    ServiciosEscena servicios;
    servicios.gestor = gestorVRML;
    servicios.nodosX3D = nodosX3D.get();
    servicios.tiposX3D = tiposX3D.get();
    servicios.nodosQVR = nodosQVR.get();
    servicios.tiposQVR = tiposQVR.get();
    servicios.lineasTrabajo = &lineasTrabajo;
    // The scene window gets the addresses of these members, not their values. They stay valid for
    // its whole life because the destructor deletes the scene frame before the members go.
    servicios.prefijoRutado = &prefijoRutado;
    servicios.sufijoRutado = &sufijoRutado;
    servicios.actualizarEstado = [this] { ActualizarEstado(); };
    servicios.guardarEscena = [this] { return GuardarEscena(); };
    servicios.repintarPrincipal = [this] { repaint(); };
    // The scene window exists before the node editor and may already select something, so this
    // call can come while frmEditorNodos is null. What was missed is made up for near the end of
    // the node editor's set-up, where the selected element is shown.
    servicios.mostrarElemento = [this](NodoArbol* elemento) {
        if (frmEditorNodos) frmEditorNodos->MostrarElemento(elemento);
    };
    servicios.enfocarEditor = [this] {
        if (!frmEditorNodos) return;
        areaMdi->setActiveSubWindow(marcoEditorNodos);
        frmEditorNodos->EnfocarEditor();
    };
    CrearPaleta();
    frmConfiguracion = new TfrmConfiguracion(this);
    frmConfiguracion->ayuda = [this] { AyudaContextual(); };
    frmConfiguracion->formatearMuestra = FormatearMuestra;
    TfrmConfiguracion::PonerConversorColor(ColorQt);
    mnUtilidadesConfiguracion->setEnabled(true);
    connect(mnUtilidadesConfiguracion, &QAction::triggered, this,
            &TMain::mnUtilidadesConfiguracionClick);
    servicios.editarCodigo = [this](ListaLineas& lineas, std::string& fichero, int columna,
                                    int linea, uint8_t tipo, bool& cambiado) {
        int fila = std::max(linea - 1, 0), col = std::max(columna - 1, 0);
        return frmEditor->EditarCodigo(lineas, fichero, -1, fila, col, tipo, cambiado);
    };
    auto* escena = new TfrmEscena(servicios);
    // The same object is passed twice, as the widget for the frame and as the interface used by
    // the commands. The work area takes it over through its frame, so nothing else here deletes
    // it.
    PonerVentanaEscena(escena, escena);
    CrearVista3D(escena);
    frmUtilidad = new TfrmUtilidad(this);
    frmUtilidad->ayuda = [this] { AyudaContextual(); };
    escena->PonerUtilidad(frmUtilidad); // the problems page of the review
    // The questions are std::function members so that their users can do without the dialog:
    // ElegirTipo falls back on the default kind of the settings, and mnBuscarClick gives up when
    // its function is empty.
    elegirTipoEscena = [this](const std::string& mensaje, const std::string& icono) {
        return frmUtilidad->ElegirTipoEscena(mensaje, icono);
    };
    pedirBusquedaArbol = [this](std::string& texto, int& ambito, bool& mayusculas) {
        return frmUtilidad->PedirBusquedaArbol(texto, ambito, mayusculas);
    };
    pedirBusquedaTexto = [this](std::string& texto, bool& mayusculas) {
        return frmUtilidad->PedirBusquedaTexto(texto, mayusculas);
    };
    frmVs = new TfrmVs(this);
    frmVs->ayuda = [this] { AyudaContextual(); };
    frmGaleria = new TfrmGaleria(this);
    frmGaleria->ayuda = [this] { AyudaContextual(); };
    // The gallery actions were created disabled, and they are enabled here because frmGaleria now
    // exists. The type is captured by value, one for each connection.
    for (auto [orden, tipo] : {std::pair{mnGaleriaObjetos, GALERIA_OBJETOS},
                               std::pair{mnGaleriaSonidos, GALERIA_SONIDOS},
                               std::pair{mnGaleriaTexturas, GALERIA_TEXTURAS}}) {
        orden->setEnabled(true);
        connect(orden, &QAction::triggered, this, [this, tipo] { mnGaleriaClick(tipo); });
    }
    frmTipos = new TfrmTipos(tiposX3D.get(), tiposQVR.get(), this);
    frmTipos->ayuda = [this] { AyudaContextual(); };
    // One function shared by the dialogs that can show a type. It captures this window and not the
    // dialog, so the copies given away stay right as long as the window lives.
    auto mostrarTipos = [this](GestorTipos* tipos) { frmTipos->MostrarTipos(tipos); };
    frmDetallesNodo = new TfrmDetallesNodo(
        {nodosX3D.get(), tiposX3D.get(), nodosQVR.get(), tiposQVR.get()}, this);
    frmDetallesNodo->ayuda = [this] { AyudaContextual(); };
    frmDetallesNodo->mostrarTipos = mostrarTipos;
    frmRutado = new TfrmRutado(this);
    frmRutado->ayuda = [this] { AyudaContextual(); };
    frmRutado->mostrarTipos = mostrarTipos;
    frmEdicionCampos = new TfrmEdicionCampos(this);
    frmEdicionCampos->ayuda = [this] { AyudaContextual(); };
    frmEdicionCampos->mostrarTipos = mostrarTipos;
    frmEdicionCampos->mostrarDetalles = [this](GestorNodos* nodos, GestorTipos* tipos,
                                               const std::string& nombre) {
        frmDetallesNodo->MostrarDetalles(nodos, tipos, nombre);
    };
    frmEditorNodos = new TfrmEditorNodos;
    frmEditorNodos->editarValorCampo = [this](NodoArbol* campo, GestorNodos* nodos,
                                              GestorTipos* tipos) {
        frmEdicionCampos->EditarValorCampo(campo, nodos, tipos, [] {});
    };
    frmEditorNodos->mostrarTipos = mostrarTipos;
    // Returns an empty string when the user cancels, and in that case the remembered folder stays
    // as it was. A choice stores its folder and saves the settings at once, so the next dialog
    // starts there. Asking for an image only changes the first filter; other files can still be
    // chosen.
    frmEditorNodos->elegirFichero = [this](bool imagen) {
        QFileDialog dialogo(this, "Open", Q(ExpandirInicio(configuracion->ultimaCarpeta)));
        dialogo.setFileMode(QFileDialog::ExistingFile);
        dialogo.setNameFilters(
            imagen ? QStringList{"Pictures (*.png *.jpg *.jpeg *.gif *.bmp *.mpg *.mpeg)",
                                 "All files (*.*)"}
                   : QStringList{"All files (*.*)"});
        if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
            return std::string();
        const std::string elegido = dialogo.selectedFiles().front().toStdString();
        configuracion->ultimaCarpeta = CarpetaDe(elegido);
        configuracion->AplicarCambios();
        return elegido;
    };
    frmEditorNodos->prefijoRutado = &prefijoRutado;
    frmEditorNodos->sufijoRutado = &sufijoRutado;
    // This copies the function, so it has to come after frmEdicionCampos->mostrarDetalles was
    // assigned. Copied earlier it would be empty and would stay empty.
    frmEditorNodos->mostrarDetalles = frmEdicionCampos->mostrarDetalles;
    frmEditorNodos->PonerEscena(escena);
    // The window hints ask for a title bar without the usual buttons, such as the close button.
    marcoEditorNodos = areaMdi->addSubWindow(
        frmEditorNodos, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    marcoEditorNodos->setObjectName("marcoEditorNodos");
    marcoEditorNodos->show();
    // Now that the node editor has a frame, the layout is worked out again so that the scene
    // window makes room for it.
    AjustarVentanas();
    frmEditorNodos->MostrarElemento(escena->ElementoSeleccionado());
    // Showing the node editor's frame can make it the active child. Copy, Cut and Paste go by the
    // active child, so the scene window is made active again.
    areaMdi->setActiveSubWindow(marcoEscena);
    frmIndiceNodos = new TfrmIndiceNodos(
        nodosX3D.get(), nodosQVR.get(),
        RutaUsuario(configuracion->carpetaConfig + "/" + NodosRecientes::FICHERO), this);
    frmIndiceNodos->ayuda = [this] { AyudaContextual(); };
    // The index passes the node catalogue alone, so the matching types are found by comparing
    // pointers: the QVR nodes take the QVR types, and any other catalogue takes the X3D ones.
    frmIndiceNodos->mostrarDetalles = [this](GestorNodos* nodos, const std::string& nombre) {
        frmDetallesNodo->MostrarDetalles(
            nodos, nodos == nodosQVR.get() ? tiposQVR.get() : tiposX3D.get(), nombre);
    };
    // The node editor's child insertion chooses from the index, without the Transform choice.
    frmEditorNodos->elegirNodo = [this](GestorNodos* nodos, const std::string& pista) {
        bool transform = false;
        return frmIndiceNodos->ElegirNodo(nodos, pista, transform);
    };
    for (QAction* a : {mnInsertarNodo, mnNodosX3D, mnNodosQVR})
        a->setEnabled(true);
    connect(mnInsertarNodo, &QAction::triggered, this, &TMain::mnInsertarNodoClick);
    connect(mnNodosX3D, &QAction::triggered, this, [this] { mnNodosClick(false); });
    connect(mnNodosQVR, &QAction::triggered, this, [this] { mnNodosClick(true); });
    // The button was made disabled in CrearBarras and is found by its object name. EscenaQVR is
    // asked at each click, so the button follows the kind of the scene that is open at that
    // moment.
    if (auto* a = findChild<QAction*>("Nodes Information")) {
        a->setEnabled(true);
        connect(a, &QAction::triggered, this, [this] { mnNodosClick(EscenaQVR()); });
    }
    // The tool bar's information buttons, on the catalogues of the scene's kind.
    if (auto* a = findChild<QAction*>("Fields Information")) {
        a->setEnabled(true);
        connect(a, &QAction::triggered, this, [this] { mnCamposClick(EscenaQVR()); });
    }
    if (auto* a = findChild<QAction*>("Types Information")) {
        a->setEnabled(true);
        connect(a, &QAction::triggered, this, [this] { mnTiposClick(EscenaQVR()); });
    }
    frmSobre =
        new TfrmSobre(carpetaPrograma + "/" + configuracion->carpetaConfig, URL_TRAMOYA, this);
    frmSobre->ayuda = [this] { MostrarAyuda(1); };
    mnAyudaAcerca->setEnabled(true);
    connect(mnAyudaAcerca, &QAction::triggered, frmSobre, &TfrmSobre::MostrarAcercaDe);
    // The code editor was created in the constructor, before these windows existed, so it receives
    // the two commands only now.
    if (frmEditor)
        frmEditor->PonerVentanasPrograma([this] { mnUtilidadesConfiguracionClick(); },
                                         [this] { frmSobre->MostrarAcercaDe(); });
    frmRelieve = new TfrmRelieve(
        RutaUsuario(configuracion->carpetaConfig + "/" + PerfilesGuardados::FICHERO),
        CarpetaUsuario(), this);
    frmRelieve->ayuda = [this] { AyudaContextual(); };
    // The line that the console may hand back is dropped: it would belong to the relief's file,
    // not to the open scene.
    frmRelieve->lanzarVisor = [this](const std::string& fichero) {
        ejecutor->LanzarVisor(fichero, Ejecucion::VISOR_X3D, 0);
    };
    mnUtilidadesRelieve->setEnabled(true);
    connect(mnUtilidadesRelieve, &QAction::triggered, this, &TMain::mnUtilidadesRelieveClick);
    mnQVRUpdates->setEnabled(true);
    connect(mnQVRUpdates, &QAction::triggered, this, &TMain::ImportarCatalogoQVR);
}

// The relief dialog can be used without a scene: only when it ends well is a scene looked for, and
// without one the method stops there. Otherwise the lines left in lineasTrabajo are pasted under
// the root of the scene. The view is refreshed even after a failed paste, which has been reported
// by then.
void TMain::mnUtilidadesRelieveClick() {
    auto* escena = marcoEscena ? qobject_cast<TfrmEscena*>(marcoEscena->widget()) : nullptr;
    if (!frmRelieve || !frmRelieve->EjecutarRelieve(lineasTrabajo)) return;
    if (!escena || !escena->Edicion() || !escena->Escena().raiz) return;
    if (!escena->Edicion()->Edicion().PegarLineas(lineasTrabajo, escena->Escena().raiz))
        Mensaje("There are errors in the relief VRML code. This can be caused by changes in the "
                "nodes and types settings.",
                TipoMensaje::Advertencia);
    escena->Refrescar();
}

// The folder comes from elegirCarpetaQVR when that function is set and from a folder dialog
// otherwise; an empty answer cancels. The import is given the path of the QVR nodes catalogue
// named in the settings as its target, and the user is told to restart because the windows go on
// with the catalogues loaded at the start.
void TMain::ImportarCatalogoQVR() {
    if (!nodosQVR) return;
    const std::string carpeta =
        elegirCarpetaQVR ? elegirCarpetaQVR()
                         : QFileDialog::getExistingDirectory(
                               this, "Select the folder which contains the QVR API text files.",
                               QDir::rootPath())
                               .toStdString();
    if (carpeta.empty()) return;
    switch (ImportacionQVR(nodosQVR.get())
                .Importar(carpeta, RutaCatalogo(configuracion->ficheroNodosQVR))) {
    case ImportacionQVR::Resultado::Hecho:
        Mensaje("Tramoya must be restarted in order the change takes effect.",
                TipoMensaje::Informacion);
        break;
    case ImportacionQVR::Resultado::SinFicheros:
        Mensaje("There are no QVR txt files in the selected folder.", TipoMensaje::Informacion);
        break;
    case ImportacionQVR::Resultado::Fallo:
        break; // the read or save error has been shown
    }
}

// Without a scene window, a root or the root's own data the answer is false. Callers use it to
// pick catalogues, so X3D is the default whenever the kind can't be told.
bool TMain::EscenaQVR() {
    const NodoArbol* raiz = frmEscena ? frmEscena->Escena().raiz : nullptr;
    return raiz && raiz->GetRaiz() && raiz->GetRaiz()->tipoEscena == ESCENA_QVR;
}

// The same flag picks the nodes and the types, so that the details of a node are not shown against
// the types of the other kind.
void TMain::mnCamposClick(bool qvr) {
    if (frmDetallesNodo)
        frmDetallesNodo->MostrarDetallesIndice(qvr ? nodosQVR.get() : nodosX3D.get(),
                                               qvr ? tiposQVR.get() : tiposX3D.get(), 0);
}

void TMain::mnNodosClick(bool qvr) {
    if (frmIndiceNodos) frmIndiceNodos->MostrarIndice(qvr ? nodosQVR.get() : nodosX3D.get());
}

// Asks for a node type and inserts it at the selected element. The scene's own catalogue comes
// first, and the one for its kind is the fallback. transform goes in as true and the index may
// change it; its final value decides between a plain insertion and one inside a Transform. An
// empty type means the user cancelled. When nothing could be inserted the selection is left alone,
// but the view is still refreshed.
void TMain::mnInsertarNodoClick() {
    auto* escena = dynamic_cast<TfrmEscena*>(frmEscena);
    if (!frmIndiceNodos || !escena || !escena->Edicion() || !escena->Escena().raiz) return;
    GestorNodos* nodos = escena->Escena().catalogoNodos;
    if (!nodos) nodos = EscenaQVR() ? nodosQVR.get() : nodosX3D.get();
    bool transform = true;
    const std::string tipo = frmIndiceNodos->ElegirNodo(nodos, "", transform);
    if (tipo.empty()) return;
    EdicionArbol& edicion = escena->Edicion()->Edicion();
    NodoArbol* destino = escena->ElementoSeleccionado();
    NodoArbol* nuevo = transform ? edicion.InsertarEnTransform(tipo, destino)
                                 : edicion.InsertarNodo(tipo, destino);
    if (nuevo) escena->Edicion()->Seleccionar(nuevo);
    escena->Refrescar();
}

// Works like the insertion of a node, with the file picked in the gallery in place of a type. An
// empty path means nothing was chosen, and the scene is then not touched. The kind of gallery goes
// along to the insertion, which needs it to know what to build around the file.
void TMain::mnGaleriaClick(int tipo) {
    auto* escena = dynamic_cast<TfrmEscena*>(frmEscena);
    if (!frmGaleria || !escena || !escena->Edicion() || !escena->Escena().raiz) return;
    const std::string ruta = frmGaleria->MostrarGaleria(tipo);
    if (ruta.empty()) return;
    NodoArbol* puesto =
        InsercionGaleria::Insertar(escena->Edicion()->Edicion(), escena->Escena().raiz,
                                   escena->ElementoSeleccionado(), tipo, ruta);
    if (puesto) escena->Edicion()->Seleccionar(puesto);
    escena->Refrescar();
}

void TMain::mnTiposClick(bool qvr) {
    if (frmTipos) frmTipos->MostrarTipos(qvr ? tiposQVR.get() : tiposX3D.get());
}

// The routes are checked against the types of the scene itself when it has them, or else those of
// its kind. The prefix and suffix are the ones read from the settings at the start.
void TMain::mnVinculosRutadoClick() {
    if (!frmRutado || !frmEscena || !frmEscena->Escena().raiz) return;
    GestorTipos* tipos = frmEscena->Escena().catalogoTipos;
    if (!tipos) tipos = EscenaQVR() ? tiposQVR.get() : tiposX3D.get();
    frmRutado->MostrarRutas(frmEscena->Escena().raiz, tipos, prefijoRutado, sufijoRutado);
}

// Makes the floating palette, whose buttons are known by their position in this array. The order
// is therefore part of the contract with TfrmTools and with the index test below. It runs first in
// CrearVentanas, and needs the actions of both CrearMenus and CrearBarras.
void TMain::CrearPaleta() {
    auto accion = [this](const char* nombre) { return findChild<QAction*>(nombre); };
    const std::array<QAction*, TfrmTools::NUM_BOTONES> ordenes = {mnAbrirEscenaX3D,
                                                                  mnAbrirEscenaQVR,
                                                                  mnGuardar,
                                                                  mnNuevaEscenaX3D,
                                                                  mnNuevaEscenaQVR,
                                                                  mnGuardarComo,
                                                                  mnCortar,
                                                                  mnCopiar,
                                                                  mnPegar,
                                                                  mnUtilidadesOcultarHijos,
                                                                  mnBorrar,
                                                                  mnUtilidadesExpandirNodo,
                                                                  mnEjecucionQVR,
                                                                  mnEjecutar,
                                                                  mnEjecucionX3D,
                                                                  mnInsertarNodo,
                                                                  mnInsertarUSE,
                                                                  mnInsertarComentario,
                                                                  mnEscenaEditarCodigo,
                                                                  mnVinculosRutado,
                                                                  mnInsertarRutado,
                                                                  mnEdicionBuscarSiguiente,
                                                                  mnBuscar,
                                                                  mnUtilidadesConversion,
                                                                  accion("Fields Information"),
                                                                  accion("Types Information"),
                                                                  mnAyudaAyuda,
                                                                  mnUtilidadesConfiguracion,
                                                                  mnVerConsolaQVR,
                                                                  mnUtilidadesRelieve,
                                                                  mnUtilidadesAsignarRGB,
                                                                  mnUtilidadesAsignarSFVec3f,
                                                                  mnUtilidadesAsignarTransform,
                                                                  mnGaleriaObjetos,
                                                                  mnGaleriaSonidos,
                                                                  mnGaleriaTexturas};
    frmTools = new TfrmTools(ordenes);
    // Cut, Copy and Paste act on the active child: from the palette, the scene window
    frmTools->antesDeOrden = [this](int boton) {
        // Positions 6, 7 and 8 are mnCortar, mnCopiar and mnPegar in the array above. Adding an
        // entry before them means moving these limits too. Without the change of active window,
        // the click on the palette would leave the palette active and the three commands would do
        // nothing.
        if (boton >= 6 && boton <= 8 && marcoEscena) areaMdi->setActiveSubWindow(marcoEscena);
    };
    marcoTools =
        areaMdi->addSubWindow(frmTools, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    marcoTools->setObjectName("marcoTools");
    marcoTools->setWindowTitle("Tools");
    marcoTools->adjustSize();
    marcoTools->setMinimumSize(0, 0);
    marcoTools->show();
    RecolocarPaleta();
}

// Places the palette for the tools layout of the settings. A layout that gives it no width
// disables and hides it. The height is that of the palette plus the vertical borders of its frame:
// with a palette of 300 and a frame of 328 around contents of 300, that is 300 + 328 - 300 = 328.
// The frame is not made lower than it already is.
void TMain::RecolocarPaleta() {
    if (!marcoTools) return;
    const auto h = Disposicion::LeerHerramientas(configuracion->disposicionHerramientas);
    const int ancho = Disposicion::AnchoPaleta(h);
    const QSize area = areaMdi->viewport()->size();
    const int alto =
        frmTools->height() + marcoTools->height() - marcoTools->contentsRect().height();
    marcoTools->setGeometry(Disposicion::IzquierdaPaleta(area.width(), h, configuracion->margen),
                            configuracion->margen, ancho, std::max(alto, marcoTools->height()));
    marcoTools->setEnabled(ancho > 0);
    marcoTools->setVisible(ancho > 0);
}

// Adds just the menu item. In a build without TRAMOYA_VISTA3D the body is empty, and
// RecordarVista3D returns at its test of mnVerVista3D.
void TMain::CrearVista3D([[maybe_unused]] TfrmEscena* escena) {
#ifdef TRAMOYA_VISTA3D
    mnVerVista3D = Orden(mnVer, "mnVerVista3D", "3D &Preview", QKeySequence(Qt::CTRL | Qt::Key_3));
    mnVerVista3D->setCheckable(true);
    // The dock and its OpenGL surface are made when first shown: an OpenGL widget turns the
    // whole window into OpenGL composition.
    connect(mnVerVista3D, &QAction::toggled, this, [this, escena](bool ver) {
        // Switching the item off before the first showing creates nothing, since only a true value
        // builds the dock. Later toggles reuse the one that was made.
        if (!frmVista3D && ver) CrearDockVista3D(escena);
        if (frmVista3D) frmVista3D->setVisible(ver);
        // Remembered for the next start, with the rest of the tools layout.
        if (!sinRecordarVista3D)
            GuardarLineas({ver ? "YES" : "NO"}, RutaVista3D(), false, Codificacion::Programa);
    });
#endif
}

std::string TMain::RutaVista3D() const {
    return RutaUsuario(configuracion->carpetaConfig + "/" + FICHERO_VISTA3D);
}

// Brings back the preview's state from the last session. When the file is missing, unreadable or
// empty the item is left as it is. The first line, trimmed, has to be exactly YES to show the
// preview; anything else unticks it.
void TMain::RecordarVista3D() {
    if (!mnVerVista3D || !ExisteFichero(RutaVista3D(), false)) return;
    ListaLineas lineas;
    if (!CargarLineas(lineas, RutaVista3D(), false, Codificacion::Programa) || lineas.empty())
        return;
    // setChecked fires the toggled handler, which builds and shows the dock but would also write
    // the file that has just been read. The flag holds back that write and is lowered right after.
    sinRecordarVista3D = true;
    mnVerVista3D->setChecked(Recortar(lineas.front()) == "YES");
    sinRecordarVista3D = false;
}

void TMain::CrearDockVista3D([[maybe_unused]] TfrmEscena* escena) {
#ifdef TRAMOYA_VISTA3D
    // The root is fetched through a function each time it is needed. Opening another file replaces
    // the tree, and a stored pointer would then be left behind.
    frmVista3D = new TfrmVista3D([escena] { return escena->Escena().raiz; }, this);
    addDockWidget(Qt::RightDockWidgetArea, frmVista3D);
    // Written only while shown; a change while hidden is written when it shows.
    connect(frmVista3D, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        if (visible) frmVista3D->EscenaNueva();
    });
    // Closing the dock with its own button unticks the menu item, and through its handler the
    // choice is saved as well. The two actions don't call each other for ever, because setChecked
    // emits nothing when the state is already the same.
    connect(frmVista3D->toggleViewAction(), &QAction::toggled, mnVerVista3D, &QAction::setChecked);
    connect(escena, &TfrmEscena::ArbolColocado, this, [this] {
        if (frmVista3D->isVisible()) frmVista3D->EscenaNueva();
    });
    connect(escena->Edicion(), &TEdicionEscena::ArbolCambiado, this,
            [this](NodoArbol* e, bool valor) {
                if (frmVista3D->isVisible()) frmVista3D->Cambio(e, valor);
            });
    // The connection is to the selection model the tree view has now. Giving the view another
    // model would create a new selection model, and the preview would stop following the
    // selection.
    connect(escena->TreeView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this, escena](const QModelIndex& actual) {
                if (frmVista3D->isVisible())
                    frmVista3D->Seleccionar(escena->modelo->Elemento(actual));
            });
    // The opposite direction: an element picked in the preview is selected in the tree and then
    // shown in the editor.
    connect(frmVista3D, &TfrmVista3D::Elegido, this, [escena](NodoArbol* e) {
        escena->Seleccionar(e);
        escena->MostrarEnEditor(e);
    });
#endif
}

// Registers the scene window in both its forms, the interface for commands and the frame for
// layout and for telling which child is active. It starts at the right-hand edge, with x equal to
// the width of the work area, and so out of sight until AjustarVentanas gives it its place.
void TMain::PonerVentanaEscena(QWidget* ventana, VentanaEscena* escena) {
    frmEscena = escena;
    marcoEscena = areaMdi->addSubWindow(ventana, Qt::SubWindow | Qt::CustomizeWindowHint |
                                                     Qt::WindowTitleHint);
    marcoEscena->setMinimumSize(Disposicion::ANCHO_MINIMO_ESCENA, Disposicion::ALTO_MINIMO_ESCENA);
    marcoEscena->setGeometry(areaMdi->width(), 0, Disposicion::ANCHO_MINIMO_ESCENA,
                             Disposicion::ALTO_MINIMO_ESCENA);
    marcoEscena->show();
    // The scene window made its new scene before it was known here.
    ActualizarEstado();
}

// Shows the window before the rest of the start-up, which may ask questions or open a scene.
// setGeometry comes before showMaximized so that the size is right in both cases, with or without
// a window manager.
void TMain::MostrarYTerminarArranque() {
    // Without a window manager a maximised window keeps its size: take the screen's.
    if (QScreen* pantalla = QGuiApplication::primaryScreen())
        setGeometry(pantalla->availableGeometry());
    showMaximized();
    // Painted first, so that the start-up's questions and messages come over it.
    QCoreApplication::processEvents();
    TerminarArranque();
}

// The splash has to be gone before the steps that may show a message, because it stays on top. The
// first-run preparation and the preview's state come before the file of the arguments is opened.
// That path is made absolute and opened with type 0, which lets the contents decide the kind; a
// file that doesn't exist is passed over by AbrirEscena.
void TMain::TerminarArranque() {
    if (marcoEscena) marcoEscena->repaint();
    Pausa(400);
    if (ventanaInicio) ventanaInicio->close();
    ventanaInicio.reset();
    repaint();
    if (configuracion->primeraEjecucion) TratarPrimeraEjecucion();
    RecordarVista3D();
    if (!opciones.argumentos.empty()) AbrirEscena(0, RutaAbsoluta(opciones.argumentos.front()));
}

void TMain::TratarPrimeraEjecucion() {
    Arranque::PrepararPrimeraEjecucion(carpetaPrograma, gestorVRML);
    ActualizarRecientes();
    Arranque::AvisosPrimeraEjecucion();
}

// Reached through the application object when an error was not handled elsewhere. Each call adds
// to a count, resets the title and beeps three times, with half a second between beeps when pauses
// are on. Once the count reaches 3 the user is told and the program ends with code 1, so that a
// repeating error can't go on for ever.
void TMain::TratarError() {
    ++erroresNoTratados;
    setWindowTitle(TITULO);
    for (int i = 0; i < 3; ++i) {
        QApplication::beep();
        Pausa(500);
    }
    if (erroresNoTratados >= 3) {
        Mensaje(std::string("An error has been detected and the application must be closed.") +
                    "It may be caused by errors in the settings files. " +
                    "Some errors are repaired automatically when the program starts. " +
                    "If the problem persists you can install the application again. " +
                    "If this doesn't solve the problem consult your provider.",
                TipoMensaje::Error);
        FinalizarPrograma(1);
    }
}

// Saves the tools setting and applies it to the window: the panel is visible for Barra and hidden
// for Ventana and Oculta, while the palette gets its state from AjustarVentanas. A value that
// can't be recognised is not saved and leaves the panel alone.
void TMain::AplicarHerramientas() {
    const std::string& valor = configuracion->disposicionHerramientas;
    switch (Disposicion::LeerHerramientas(valor)) {
    case Disposicion::Herramientas::Ventana:
        configuracion->AplicarCambios();
        AjustarVentanas();
        pnlTools->setVisible(false);
        break;
    case Disposicion::Herramientas::Barra:
        AjustarVentanas();
        configuracion->AplicarCambios();
        pnlTools->setVisible(true);
        break;
    case Disposicion::Herramientas::Oculta:
        AjustarVentanas();
        configuracion->AplicarCambios();
        pnlTools->setVisible(false);
        break;
    case Disposicion::Herramientas::Otra:
        break;
    }
    // The tool panel changes the height of the work area.
    if (layout()) layout()->activate();
    // Showing or hiding the panel only asks for a new layout later. Activating the layout just
    // above carries it out now, so this second pass works with the final size of the work area and
    // not the old one.
    AjustarVentanas();
}

// Lays out the children from the size of the viewport: palette, node editor at the left, then the
// scene window in what Disposicion::Escena leaves for it. It can be called at any time, since it
// returns when there is no scene frame and counts the editor's width as 0 when that one is
// missing. Minimum sizes win over the space available, so in a small area the windows may reach
// past its edge.
void TMain::AjustarVentanas() {
    RecolocarPaleta();
    if (!marcoEscena) return;
    QSize area = areaMdi->viewport()->size();
    int izquierdaEditor = 0, anchoEditor = 0;
    if (marcoEditorNodos) {
        const int margen = configuracion->margen;
        // The borders of the frame at both sides: a frame 308 wide with contents of 300 gives 8,
        // which is added to the editor's fixed width.
        const int marco = marcoEditorNodos->width() - marcoEditorNodos->contentsRect().width();
        anchoEditor = TfrmEditorNodos::ANCHO + marco;
        izquierdaEditor = margen;
        // The height takes off both margins and 4 more: an area 700 high with a margin of 5 gives
        // 700 - 10 - 4 = 686, unless the editor's minimum is greater.
        marcoEditorNodos->setGeometry(
            margen, margen, anchoEditor,
            std::max(area.height() - 2 * margen - 4, TfrmEditorNodos::ALTO_MINIMO));
    }
    auto r =
        Disposicion::Escena(area.width(), area.height(),
                            Disposicion::LeerHerramientas(configuracion->disposicionHerramientas),
                            configuracion->margen, izquierdaEditor, anchoEditor);
    marcoEscena->setGeometry(r.izquierda, r.arriba,
                             std::max(r.ancho, Disposicion::ANCHO_MINIMO_ESCENA),
                             std::max(r.alto, Disposicion::ALTO_MINIMO_ESCENA));
}

// Adds the layout to the viewport's resize without consuming the event: the result of the base
// class is returned, so the work area still handles its own change of size.
bool TMain::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == areaMdi->viewport() && evento->type() == QEvent::Resize) AjustarVentanas();
    return QMainWindow::eventFilter(objeto, evento);
}

void TMain::resizeEvent(QResizeEvent* evento) {
    QMainWindow::resizeEvent(evento);
    AjustarVentanas();
}

void TMain::ActualizarEstado() {
    if (!frmEscena || !frmEscena->Escena().raiz) {
        BarraEstadoEscena->clear();
        pnlModificada->clear();
        BarraEstadoEstadistica->clear();
        BarraEstadoLineas->clear();
        return;
    }
    EscenaAbierta& escena = frmEscena->Escena();
    TipoRaiz* raiz = escena.raiz->GetRaiz();
    BarraEstadoEscena->setText(raiz && raiz->tipoEscena == ESCENA_QVR ? "QVR Scene" : "X3D Scene");
    // No line while the code page has no text (it is made when shown).
    const int lineas = frmEscena->NumeroLineas();
    if (lineas > 0)
        BarraEstadoLineas->setText("Line " + QString::number(frmEscena->LineaCursor() + 1) +
                                   " of " + QString::number(lineas));
    else
        BarraEstadoLineas->clear();
    BarraEstadoEstadistica->setText(Q(escena.estadistica));
    pnlModificada->setText(escena.modificada ? "Modified" : "");
    mnDeshacer->setEnabled(frmEscena->PuedeDeshacer());
    mnRehacer->setEnabled(frmEscena->PuedeRehacer());
}

// The settings are saved at once, so the list survives even if the program ends badly, and the
// menu is redrawn last, from the new order.
void TMain::AnadirReciente(const std::string& entrada) {
    FicherosRecientes::Anadir(configuracion->ficherosRecientes, entrada);
    configuracion->AplicarCambios();
    ActualizarRecientes();
}

// Empty slots are hidden, not just left blank, and the separator above them goes too when none is
// in use.
void TMain::ActualizarRecientes() {
    bool alguno = false;
    for (int i = 0; i < 4; ++i) {
        const std::string& entrada = configuracion->ficherosRecientes[i];
        bool visible = !FicherosRecientes::Vacia(entrada);
        mnLastFichero[i]->setText(Q(FicherosRecientes::Titulo(i, entrada)));
        mnLastFichero[i]->setVisible(visible);
        alguno = alguno || visible;
    }
    mnArchivoBarra1->setVisible(alguno);
}

// An entry is one letter for the kind followed by the path: "V/home/ana/room.x3d" is opened as
// type 0, and an R in front would open it as type 1. With fewer than two characters there is no
// path. The entry is copied, because AnadirReciente rearranges the list it came from. The first
// position needs no moving, as it is already at the top.
void TMain::mnLastFicheroClick(int n) {
    std::string entrada = configuracion->ficherosRecientes[n];
    if (entrada.size() < 2 || !frmEscena) return;
    setFocus();
    if (!frmEscena->PuedeCerrar()) return;
    std::string ruta = entrada.substr(1);
    if (entrada[0] == 'V')
        frmEscena->AbrirComo(ruta, 0, nullptr);
    else if (entrada[0] == 'R')
        frmEscena->AbrirComo(ruta, 1, nullptr);
    if (n > 0) AnadirReciente(entrada);
}

// PuedeCerrar comes first so that the scene window can refuse and keep the current scene. The
// catalogues passed on are what makes the new scene X3D or QVR.
void TMain::mnNuevaEscenaX3DClick() {
    if (frmEscena && frmEscena->PuedeCerrar())
        frmEscena->NuevaEscena(nodosX3D.get(), tiposX3D.get());
}

void TMain::mnNuevaEscenaQVRClick() {
    if (frmEscena && frmEscena->PuedeCerrar())
        frmEscena->NuevaEscena(nodosQVR.get(), tiposQVR.get());
}

// Tells whether the program may go on closing as far as the viewer is concerned: nothing is
// running in the console, or the user agreed to stop it and it was stopped. Any answer but yes
// calls off the exit and leaves the viewer running.
bool TMain::PuedeTerminarVisor() {
    if (!frmConsola->Ejecutando()) return true;
    if (interaccion().Preguntar("The QVR loader is still running. Do you want to stop it?",
                                "Pregunta") != Respuesta::Si)
        return false;
    frmConsola->Detener();
    return true;
}

// With the console in use, the run can end with the user choosing a message; its line then opens
// the code editor. A viewer started on its own gives -1 and nothing follows.
void TMain::mnEjecutarClick(int eleccion) {
    if (!frmEscena) return;
    TratarLineaElegida(ejecutor->Ejecutar(*frmEscena, *gestorVRML, eleccion));
}

void TMain::mnVerConsolaQVRClick() {
    TratarLineaElegida(frmConsola->VerConsola());
}

void TMain::TratarLineaElegida(int linea) {
    if (linea >= 0) EditarCodigoEscena(linea);
}

// Edits the scene as text: the tree is written to lineasTrabajo, changed in the code editor, and
// read back into the tree by ReleerTexto. fichero and modificada are local copies that the editor
// may change, and they reach the scene only through that reading. When the editor returns false
// the method ends there and the tree stays as it was. The console's line goes in separately from
// the cursor row.
void TMain::EditarCodigoEscena(int linea) {
    if (!frmEscena || !frmEscena->Escena().raiz) return;
    EscenaAbierta& escena = frmEscena->Escena();
    bool modificada = escena.modificada;
    std::string fichero = escena.Fichero();
    int fila = frmEscena->LineaCursor(), columna = 0;
    lineasTrabajo.clear();
    gestorVRML->EscribirEscena(escena.raiz, &lineasTrabajo, escena.NumeroElementos());
    repaint();
    const TipoRaiz* raiz = escena.raiz->GetRaiz();
    // The editor is told about compression and line endings, which belong to the file and can't be
    // seen in the lines, so that it can save in the same form.
    if (raiz) frmEditor->PonerFormaEscena(raiz->comprimido, raiz->finLinea);
    if (!frmEditor->EditarCodigo(lineasTrabajo, fichero, linea, fila, columna,
                                 raiz ? raiz->tipoEscena : 0, modificada))
        return;
    if (auto* ventana = marcoEscena ? qobject_cast<TfrmEscena*>(marcoEscena->widget()) : nullptr) {
        ventana->ReleerTexto(fichero, modificada);
        IrALinea(ventana->Codigo, fila + 1, columna + 1);
    }
    AplicarHerramientas();
}

// The viewer is asked about before the scene, and either refusal keeps the program open. saliendo
// is set before leaving the event loop, so a close event that still arrives doesn't ask the same
// questions again.
void TMain::mnSalirClick() {
    if (!PuedeTerminarVisor()) return;
    if (frmEscena && !frmEscena->PuedeCerrar()) return;
    saliendo = true;
    QCoreApplication::exit(0);
}

// Closing the window follows the same path as Exit: first the viewer, then the scene. An ignored
// event keeps the window open. After acceptance saliendo makes any further close event pass
// without questions.
void TMain::closeEvent(QCloseEvent* evento) {
    if (!saliendo && !PuedeTerminarVisor()) {
        evento->ignore();
        return;
    }
    if (saliendo || !frmEscena || frmEscena->PuedeCerrar()) {
        saliendo = true;
        evento->accept();
    } else {
        evento->ignore();
    }
}

// Having a scene is not enough for the clipboard commands: its frame must be the active child, or
// a Ctrl+C meant for another window would act on the tree.
bool TMain::EscenaActiva() const {
    return frmEscena && marcoEscena && areaMdi->activeSubWindow() == marcoEscena;
}

bool TMain::EditorNodosActivo() const {
    return frmEditorNodos && marcoEditorNodos && areaMdi->activeSubWindow() == marcoEditorNodos;
}

// The node editor's own text comes first, then the scene; with another child active nothing
// happens. The false passed to CopiarSeleccionado leaves the element in the tree, while
// mnCortarClick passes true.
void TMain::mnCopiarClick() {
    if (EditorNodosActivo()) {
        frmEditorNodos->CopiarTexto();
        return;
    }
    if (!EscenaActiva()) return;
    // The selected element as scene text, or the code page's selection as it stands.
    std::string texto = frmEscena->PaginaCodigoActiva() ? frmEscena->SeleccionCodigo()
                                                        : frmEscena->CopiarSeleccionado(false);
    // With nothing selected the clipboard keeps what it had.
    if (!texto.empty()) QApplication::clipboard()->setText(Q(texto));
}

void TMain::mnCortarClick() {
    if (EditorNodosActivo()) {
        frmEditorNodos->CortarTexto();
        return;
    }
    if (!EscenaActiva()) return;
    if (frmEscena->PaginaCodigoActiva()) {
        mnCopiarClick(); // the code page is read-only
        return;
    }
    std::string texto = frmEscena->CopiarSeleccionado(true);
    if (!texto.empty()) QApplication::clipboard()->setText(Q(texto));
}

// In the scene window, text from any program can arrive here. It is handed over as it is, and
// PegarTexto has to deal with text that isn't a scene element.
void TMain::mnPegarClick() {
    if (EditorNodosActivo()) {
        frmEditorNodos->PegarTexto();
        return;
    }
    if (!EscenaActiva()) return;
    const QString texto = QApplication::clipboard()->text();
    if (texto.isEmpty()) {
        Mensaje("The clipboard doesn't contain text.", TipoMensaje::Informacion);
        return;
    }
    frmEscena->PegarTexto(texto.toStdString());
}

// Unlike Cut and Paste, this doesn't look at which child is active: it acts on the scene's
// selection even while the node editor has the focus. Undo and Redo behave the same way.
void TMain::mnBorrarClick() {
    if (frmEscena) frmEscena->EliminarSeleccionado();
}

void TMain::mnDeshacerClick() {
    if (frmEscena) frmEscena->Deshacer();
}

void TMain::mnRehacerClick() {
    if (frmEscena) frmEscena->Rehacer();
}

void TMain::mnUtilidadesEditaDatosClick() {
    if (frmEscena) frmEscena->EditarSeleccionado();
}

// There are two separate searches. On the code page the text and case option live in this window;
// for the tree they belong to the open scene and are set through PonerBusqueda. In both, the
// dialog works on local copies, so cancelling keeps the previous search for Search Again.
void TMain::mnBuscarClick() {
    if (frmEscena && frmEscena->PaginaCodigoActiva()) {
        // On the code page the search is in the code.
        std::string texto = busquedaCodigo;
        bool mayusculas = mayusculasCodigo;
        if (!pedirBusquedaTexto || !pedirBusquedaTexto(texto, mayusculas)) return;
        busquedaCodigo = texto;
        mayusculasCodigo = mayusculas;
        BuscarEnCodigo();
        return;
    }
    if (!frmEscena || !pedirBusquedaArbol) return;
    EscenaAbierta& escena = frmEscena->Escena();
    std::string texto = escena.textoBusqueda;
    int ambito = escena.ambitoBusqueda;
    bool mayusculas = escena.distinguirMayusculas;
    if (!pedirBusquedaArbol(texto, ambito, mayusculas)) return;
    frmEscena->PonerBusqueda(texto, ambito, mayusculas);
    frmEscena->BuscarSiguiente();
}

// Called with the code page active and frmEscena already tested, as it doesn't test it again.
void TMain::BuscarEnCodigo() {
    if (!frmEscena->BuscarEnCodigo(busquedaCodigo, mayusculasCodigo))
        Mensaje("The searched string was not found", TipoMensaje::Informacion);
}

// Repeats the search of the page in view, or opens the dialog when there is nothing to repeat. In
// the tree, an empty text counts as no search only with scope 0; with another scope the search
// goes ahead without text.
void TMain::mnEdicionBuscarSiguienteClick() {
    if (!frmEscena) return;
    if (frmEscena->PaginaCodigoActiva()) {
        if (busquedaCodigo.empty())
            mnBuscarClick();
        else
            BuscarEnCodigo();
        return;
    }
    EscenaAbierta& escena = frmEscena->Escena();
    if (escena.ambitoBusqueda == 0 && escena.textoBusqueda.empty())
        mnBuscarClick();
    else
        frmEscena->BuscarSiguiente();
}

void TMain::mnUtilidadesExpandirNodoClick() {
    if (frmEscena) frmEscena->ExpandirSeleccionado(true);
}

void TMain::mnUtilidadesOcultarHijosClick() {
    if (frmEscena) frmEscena->ExpandirSeleccionado(false);
}

void TMain::mnUtilidadesAsignarClick() {
    if (frmEscena && frmEscena->Escena().raiz)
        Mensaje("The visual utilities are not available in this version.",
                TipoMensaje::Advertencia);
}

// Compares the scene with both sets of nodes and lets the dialog change it. quitar is filled in
// only for a TfrmEscena, so that removing a node also removes its item from the tree view;
// otherwise the dialog gets an empty function. When CompararEscena returns false nothing below is
// done.
void TMain::mnUtilidadesConversionClick() {
    if (!frmEscena || !frmEscena->Escena().raiz || !frmVs) return;
    NodoArbol* raiz = frmEscena->Escena().raiz;
    auto* escena = marcoEscena ? qobject_cast<TfrmEscena*>(marcoEscena->widget()) : nullptr;
    std::function<void(NodoArbol*)> quitar;
    if (escena) quitar = [escena](NodoArbol* e) { escena->QuitarElemento(e, true); };
    if (!frmVs->CompararEscena(raiz, nodosX3D.get(), nodosQVR.get(), prefijoRutado, sufijoRutado,
                               quitar))
        return;
    // From here on the scene is treated as changed: its first line is replaced by the X3D one of
    // the settings, the tree items are rebuilt from the root, and the code page and modified mark
    // are brought up to date before the final refresh.
    Comparacion::PonerPrimeraLinea(raiz, configuracion->primeraLineaX3D);
    if (escena) {
        escena->ConstruirItems(raiz, nullptr);
        escena->Seleccionar(raiz);
    }
    frmEscena->RefrescarCodigo();
    frmEscena->MarcarModificada(true);
    frmEscena->Refrescar();
}

// Looks for problems in the values and takes the user to the one chosen. The list shown is built
// from hallazgos in the same order, so the chosen position leads straight back to the finding and
// its element. A negative answer means none was chosen, and the upper limit guards the access to
// the vector.
void TMain::mnComprobarValoresClick() {
    if (!frmEscena || !frmEscena->Escena().raiz || !frmUtilidad) return;
    const ComprobacionValores comprobacion(prefijoRutado, sufijoRutado);
    const std::vector<HallazgoValor> hallazgos = comprobacion.Comprobar(frmEscena->Escena().raiz);
    if (hallazgos.empty()) {
        Mensaje("No problems were found in the values of the scene.", TipoMensaje::Informacion);
        return;
    }
    const int elegido = frmUtilidad->MostrarProblemas(
        ComprobacionValores::Lineas(hallazgos), "Detected Problems in the Values of the Scene:");
    auto* escena = marcoEscena ? qobject_cast<TfrmEscena*>(marcoEscena->widget()) : nullptr;
    if (escena && elegido >= 0 && elegido < static_cast<int>(hallazgos.size()))
        escena->Seleccionar(hallazgos[elegido].elemento);
}

// The setting is changed in memory first, because AplicarHerramientas reads it from there and
// saves it.
void TMain::mnHerramientasClick(const std::string& disposicion) {
    configuracion->disposicionHerramientas = disposicion;
    AplicarHerramientas();
}

// After the dialog is accepted, the layout is applied and the code page is written again, since
// the settings can change how both look.
void TMain::mnUtilidadesConfiguracionClick() {
    if (!frmConfiguracion || !frmConfiguracion->MostrarConfiguracion(0)) return;
    AplicarHerramientas();
    if (frmEscena) frmEscena->RefrescarCodigo();
}

void TMain::AbrirPagina(const std::string& direccion) {
    AbrirDireccion(Q(direccion));
}

// Saves two pictures, one of each page of the scene window. The second goes beside the first with
// "-code" before the extension: "main.png" gives "main-code.png", and "main" gives "main-code".
// Without a scene window only the first is made.
void TMain::Capturar(const QString& fichero) {
    auto* escena = marcoEscena ? qobject_cast<TfrmEscena*>(marcoEscena->widget()) : nullptr;
    if (escena) escena->Carpetas->setCurrentIndex(0);
    QApplication::processEvents();
    grab().save(fichero);
    if (!escena) return;
    escena->Carpetas->setCurrentIndex(1);
    escena->Codigo->setFocus();
    QElapsedTimer reloj;
    reloj.start();
    // The text of the code page is made when the page is shown, so events are handled for 300 ms
    // to let it be filled and painted before the picture is taken.
    while (reloj.elapsed() < 300)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    QString codigo = fichero;
    int punto = codigo.lastIndexOf('.');
    codigo.insert(punto < 0 ? codigo.size() : punto, "-code");
    grab().save(codigo);
}

// Finds the help topic from the class name of the active window and its paginaActiva property; a
// window without that property gives an empty page. A modal dialog has priority over the active
// window. For the main window and the help window the names stay empty. Since class names are the
// keys, renaming a dialog class means changing TemasAyuda as well. From the main window, the
// search climbs from the focused widget through its parents and stops at the first topic that
// isn't the general one.
void TMain::AyudaContextual() {
    QWidget* activa = QApplication::activeModalWidget();
    if (!activa) activa = QApplication::activeWindow();
    std::string ventana, pagina;
    if (activa && activa != this && activa != frmAyuda) {
        ventana = activa->metaObject()->className();
        pagina = activa->property("paginaActiva").toString().toStdString();
    }
    int tema = TemasAyuda::Tema(ventana, pagina);
    // In the main window the window docked or placed in it that holds the focus has the topic.
    if (activa == this)
        for (QWidget* w = QApplication::focusWidget();
             w && w != this && tema == TemasAyuda::TEMA_GENERAL; w = w->parentWidget())
            tema = TemasAyuda::Tema(w->metaObject()->className(),
                                    w->property("paginaActiva").toString().toStdString());
    MostrarAyuda(tema);
}

void TMain::MostrarAyuda(int tema) {
    frmAyuda->MostrarTema(tema);
}

// Every child frame remembers a focus widget of its own, so these are cleared one by one before
// that of the main window.
void TMain::QuitarFoco() {
    const auto hijas = areaMdi->subWindowList();
    for (auto i = hijas.size(); i-- > 0;)
        if (QWidget* foco = hijas[i]->focusWidget()) foco->clearFocus();
    if (QWidget* foco = focusWidget()) foco->clearFocus();
}

std::string TMain::ElegirFicheroAbrir() {
    // The dialog object is reused, so the folder, filter and file pattern are set again each time;
    // otherwise those of the last use would remain. An empty string means the user cancelled.
    // Remembering the folder is left to the caller.
    dlgAbrir->setDirectory(Q(ExpandirInicio(configuracion->ultimaCarpeta)));
    dlgAbrir->selectNameFilter(dlgAbrir->nameFilters().value(0));
    dlgAbrir->selectFile("*.x3d");
    const bool aceptado = dlgAbrir->exec() == QDialog::Accepted;
    // What the closed dialog covered is painted again before a long read begins.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (!aceptado || dlgAbrir->selectedFiles().isEmpty()) return {};
    return dlgAbrir->selectedFiles().front().toStdString();
}

std::string TMain::ElegirFicheroGuardar(const std::string& nombre) {
    // The scene's own encoding's extensions.
    const TipoRaiz* raiz =
        frmEscena && frmEscena->Escena().raiz ? frmEscena->Escena().raiz->GetRaiz() : nullptr;
    const bool clasica = raiz && raiz->codificacion == "VRML";
    // Both encodings, the scene's own first: the extension chosen decides.
    const QString xml = "X3D scenes (*.x3d *.x3dz)";
    const QString clasico = "Classic X3D scenes (*.x3dv *.wrl *.x3dvz *.wrz)";
    dlgSalvar->setNameFilters(clasica ? QStringList{clasico, xml, "All files (*)"}
                                      : QStringList{xml, clasico, "All files (*)"});
    // The suffix is set here as well as in the filterSelected handler, because that signal comes
    // only when the user picks a filter. Without this, the suffix of an earlier save would remain.
    // A classic scene saved as "room" becomes "room.x3dv", an XML one "room.x3d".
    dlgSalvar->setDefaultSuffix(clasica ? "x3dv" : "x3d");
    dlgSalvar->setDirectory(Q(ExpandirInicio(configuracion->ultimaCarpeta)));
    dlgSalvar->selectFile(Q(nombre));
    if (dlgSalvar->exec() != QDialog::Accepted || dlgSalvar->selectedFiles().isEmpty()) return {};
    return dlgSalvar->selectedFiles().front().toStdString();
}

// Opens a file given by name or, with an empty name, chosen by the user. tipo is 0 to let the
// contents decide, 1 for scene type 0 and 2 for scene type 1, so it is one more than the type
// passed to AbrirComo. The current scene is asked first whether it can be closed. A given name
// that doesn't exist ends the method without opening anything.
void TMain::AbrirEscena(int tipo, const std::string& fichero) {
    if (!frmEscena || !frmEscena->PuedeCerrar()) return;
    std::string nombre = fichero;
    if (!nombre.empty()) {
        if (!ExisteFichero(nombre, false)) return;
    } else {
        nombre = ElegirFicheroAbrir();
        if (nombre.empty()) return;
        configuracion->ultimaCarpeta = CarpetaDe(nombre);
        configuracion->AplicarCambios();
        repaint();
    }
    EscenaAbierta& escena = frmEscena->Escena();
    // The test copies belong to the scene being left, so they are deleted while its file name is
    // still known.
    frmEscena->BorrarCopiasPrueba(escena.Fichero());
    if (!ExisteFichero(nombre, true)) return;
    if (tipo == 1)
        frmEscena->AbrirComo(nombre, 0, nullptr);
    else if (tipo == 2)
        frmEscena->AbrirComo(nombre, 1, nullptr);
    else
        AbrirAutomatico(nombre);
    // Name and kind are read from the scene after opening, not from the request, so the recent
    // files show what was really opened. A name starting with '?' is no file on disk and is left
    // out.
    std::string abierto = escena.Fichero();
    TipoRaiz* raiz = escena.raiz ? escena.raiz->GetRaiz() : nullptr;
    if (raiz && !abierto.empty() && abierto[0] != '?')
        AnadirReciente(FicherosRecientes::Entrada(raiz->tipoEscena, abierto));
}

// Reads the file without a kind fixed beforehand. The reader calls ElegirTipo when it needs the
// user to decide, telling it whether both readings were free of errors. The wait cursor lasts for
// the inner block and is gone before the scene window takes over.
void TMain::AbrirAutomatico(const std::string& nombre) {
    LecturaFichero lectura;
    {
        CursorEspera reloj;
        lectura = gestorVRML->LeerFichero(
            nombre, AperturaEscena::Automatica, false,
            [this, &nombre](bool ambasLimpias) { return ElegirTipo(nombre, ambasLimpias); });
    }
    if (!lectura.cargado) return;
    // A tree read cleanly is kept; otherwise the scene window reads the file again and
    // reviews its problems.
    bool limpia = lectura.raiz && lectura.problemas.empty() && lectura.numNoRegistrados == 0;
    // release() gives up the ownership of the tree, which passes to the scene window. With nullptr
    // the tree stays in lectura and is freed on return: a single unregistered node is enough for
    // that, and the file is then read a second time.
    frmEscena->AbrirComo(nombre, lectura.tipoEscena, limpia ? lectura.raiz.release() : nullptr);
}

// Gives the kind for a file whose contents don't settle it. Without the question function, before
// CrearVentanas has set it, the default kind of the settings is used and nothing is asked.
uint8_t TMain::ElegirTipo(const std::string& nombre, bool ambasLimpias) {
    std::string mensaje = " The file: " + NombreFichero(nombre) +
                          (ambasLimpias ? " is valid as a X3D and as a QVR scene. Open the file as:"
                                        : " contains errors as a X3D and as a QVR scene. Open the "
                                          "file as:");
    bool qvr = elegirTipoEscena ? elegirTipoEscena(mensaje, ambasLimpias ? "Tick" : "Stop")
                                : configuracion->tipoEscenaPorDefecto == ESCENA_QVR;
    return qvr ? GestorVRML::ESCENA_QVR : GestorVRML::ESCENA_X3D;
}

namespace {

// Shared by Save and Save as. The answer No differs between them: Save goes on to ask for another
// name, while Save as gives up.
std::string PreguntaLeidaConProblemas(const std::string& fichero) {
    return "The file " + NombreFichero(fichero) +
           " was read with problems. What could not be read is not in the scene, and saving "
           "over the file loses it. Save anyway?";
}

} // namespace

// Saves under the current name or passes on to Save as. The result tells whether the scene was
// saved, so false also covers a cancelled question.
bool TMain::GuardarEscena() {
    if (!frmEscena || !frmEscena->Escena().raiz) return false;
    EscenaAbierta& escena = frmEscena->Escena();
    std::string fichero = escena.Fichero();
    frmEscena->BorrarCopiasPrueba(fichero);
    // The test for an empty name must come first: front() on an empty string is undefined, and the
    // || keeps it from being reached.
    if (NombreFichero(Recortar(fichero)).empty() || fichero.front() == '?')
        return GuardarEscenaComo();
    // The file holds things that were not read into the scene. Yes writes over it all the same, No
    // chooses another file, and closing the question leaves everything as it was.
    if (escena.PierdeAlGuardar(fichero)) {
        switch (interaccion().Preguntar(PreguntaLeidaConProblemas(fichero), "Pregunta")) {
        case Respuesta::Si:
            break;
        case Respuesta::No:
            return GuardarEscenaComo();
        default:
            return false;
        }
    }
    return EscribirEscena();
}

// Writes the tree to the file it already has; the caller makes sure there is a root and a usable
// name. The code page shows the new text even when the file can't be saved. Compression and line
// ending come from the root, and without its data the file is written uncompressed with "\r\n".
// The modified mark tells how the saving went, and GuardarEscenaComo relies on it.
bool TMain::EscribirEscena() {
    EscenaAbierta& escena = frmEscena->Escena();
    const std::string fichero = escena.Fichero();
    frmEscena->BorrarCopiasPrueba(fichero);
    TipoRaiz* raiz = escena.raiz->GetRaiz();
    lineasTrabajo.clear();
    bool escrito =
        gestorVRML->EscribirEscena(escena.raiz, &lineasTrabajo, escena.NumeroElementos());
    frmEscena->MostrarCodigo(lineasTrabajo);
    // A file that could not be written keeps the scene modified, so the changes are not
    // dropped at the next close.
    if (!GuardarLineas(lineasTrabajo, fichero, true, Codificacion::Bytes, raiz && raiz->comprimido,
                       raiz ? raiz->finLinea : "\r\n")) {
        frmEscena->MarcarModificada(true);
        frmEscena->Refrescar();
        return false;
    }
    escena.modificada = false;
    // The file now holds the scene: nothing of it is lost by the next save.
    if (escena.PierdeAlGuardar(fichero)) escena.ficheroConProblemas.clear();
    AnadirReciente(FicherosRecientes::Entrada(raiz ? raiz->tipoEscena : 0, fichero));
    frmEscena->Refrescar();
    return escrito;
}

// Saves the scene converted between the XML and classic encodings. The tree is written as text in
// its present encoding and that text is converted, so the scene in memory isn't changed until the
// new file exists. A refusal or a failed write leaves it open as it was. The root's data must be
// present, as it isn't tested here.
bool TMain::GuardarEnOtraCodificacion(const std::string& fichero, const std::string& codificacion) {
    EscenaAbierta& escena = frmEscena->Escena();
    TipoRaiz* raiz = escena.raiz->GetRaiz();
    std::vector<std::string> problemas;
    std::string texto;
    {
        CursorEspera reloj;
        lineasTrabajo.clear();
        gestorVRML->EscribirEscena(escena.raiz, &lineasTrabajo, escena.NumeroElementos());
        // The converter needs the nodes of the scene's own kind, because they say how the fields
        // are to be read.
        const GestorNodos* nodos = raiz->tipoEscena == ESCENA_QVR ? nodosQVR.get() : nodosX3D.get();
        texto = ConversorCodificacion(nodos, AjustesEscritura::Actuales())
                    .Convertir(UnirLineas(lineasTrabajo, raiz->finLinea), codificacion, problemas,
                               raiz->finLinea);
    }
    if (!problemas.empty()) {
        const char* nombre = codificacion == ConversorCodificacion::XML ? "XML" : "classic";
        std::string lista;
        // At most ten problems are listed, to keep the question readable: with 13, ten lines
        // appear and then "(3 more)".
        for (size_t i = 0; i < problemas.size() && i < 10; ++i)
            lista += "\n" + problemas[i];
        if (problemas.size() > 10)
            lista += "\n(" + std::to_string(problemas.size() - 10) + " more)";
        if (interaccion().Preguntar("The scene cannot be written exactly in the " +
                                        std::string(nombre) + " encoding:" + lista +
                                        "\nSave it anyway?",
                                    "Pregunta") != Respuesta::Si)
            return false;
    }
    {
        CursorEspera reloj;
        if (!ConversorCodificacion::GuardarTexto(texto, fichero, EsNombreComprimido(fichero)))
            return false;
    }
    // The scene goes on from the file written, in its new encoding.
    const uint8_t tipo = raiz->tipoEscena;
    // tipo was copied just above because AbrirComo replaces the tree that raiz belongs to. The
    // modified mark is cleared first, as the changes are now in the file just written.
    escena.modificada = false;
    frmEscena->AbrirComo(fichero, tipo, nullptr);
    AnadirReciente(FicherosRecientes::Entrada(tipo, fichero));
    frmEscena->RefrescarTextos();
    return true;
}

// Asks for a name, confirms the replacement, and saves in the encoding that the extension calls
// for. Nothing in the scene changes until the questions are answered; the folder is remembered
// even if the replacement is then refused.
bool TMain::GuardarEscenaComo() {
    if (!frmEscena || !frmEscena->Escena().raiz) return false;
    EscenaAbierta& escena = frmEscena->Escena();
    std::string anterior = escena.Fichero();
    frmEscena->BorrarCopiasPrueba(anterior);
    std::string elegido = ElegirFicheroGuardar(NombreFichero(anterior));
    if (elegido.empty()) return false;
    configuracion->ultimaCarpeta = CarpetaDe(elegido);
    configuracion->AplicarCambios();
    // Over the file read with problems the question says what is lost; over another file,
    // that it is replaced.
    const std::string pregunta =
        escena.PierdeAlGuardar(elegido)
            ? PreguntaLeidaConProblemas(elegido)
            : "The file " + NombreFichero(elegido) + " already exists. Do you want to replace it?";
    // The question is prepared beforehand but asked only for a file that exists. Any answer but
    // yes stops the saving.
    if (ExisteFichero(elegido, false) &&
        interaccion().Preguntar(pregunta, "Pregunta") != Respuesta::Si)
        return false;
    frmEscena->BorrarCopiasPrueba(anterior);
    TipoRaiz* raiz = escena.raiz->GetRaiz();
    // The extension decides the encoding.
    const std::string codificacion = ConversorCodificacion::CodificacionDeNombre(elegido);
    // A classic scene named "room.x3d" is converted, since that extension calls for XML. An
    // extension that decides nothing gives an empty string, and the scene keeps the encoding it
    // has.
    if (!codificacion.empty() && codificacion != raiz->codificacion)
        return GuardarEnOtraCodificacion(elegido, codificacion);
    // Kept for the way back, since a failed write has to restore it. As an example of the rule
    // below, a compressed "room.wrl" stays compressed when saved over itself, but saved as
    // "hall.wrl" it becomes plain.
    const bool comprimidoAntes = raiz->comprimido;
    // The compressed form follows the new name, or stays with the same file.
    raiz->comprimido =
        EsNombreComprimido(elegido) || (comprimidoAntes && MismoFichero(elegido, anterior));
    frmEscena->PonerFichero(elegido);
    EscribirEscena();
    // The mark is tested instead of the result of EscribirEscena, which reports on writing the
    // tree as lines. EscribirEscena clears the mark once the file is saved and sets it when it
    // could not be, so here it means that the file was not written.
    if (frmEscena->EstaModificada()) {
        // The file could not be written: the scene stays under its old name, still modified.
        raiz->comprimido = comprimidoAntes;
        frmEscena->PonerFichero(anterior);
        frmEscena->MarcarModificada(true);
        frmEscena->RefrescarTextos();
        return false;
    }
    // The name has changed, so the texts that show it are renewed here, just as they are on the
    // failed path.
    frmEscena->RefrescarTextos();
    return true;
}
