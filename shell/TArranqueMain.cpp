/*
 * Builds the main window's parts in stages and connects them with callbacks, so that the dialogs
 * do not need to know the main window. Empezar comes first: it makes the console, the code editor
 * and the splash, checks the installation and loads the catalogues. CrearVentanas then builds the
 * windows that hold pointers to those catalogues, and MostrarYTerminar shows the result, closes
 * the splash and handles the first run and the scene given as argument. Nearly everything made is
 * stored in the TMain object, and the callbacks look it up there when they are called. The global
 * configuracion must exist before Empezar.
 */
#include "shell/TArranqueMain.h"

#include "base/Interaccion.h"
#include "catalog/CargaCatalogos.h"
#include "catalog/Configuracion.h"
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
#include "model/GestorVRML.h"
#include "running/Ejecucion.h"
#include "shell/Arranque.h"
#include "shell/QtAplicacion.h"
#include "shell/TDockVista3D.h"
#include "shell/TEjecutor.h"
#include "shell/TOrdenesFichero.h"
#include "shell/TfrmAyuda.h"
#include "shell/TfrmConsola.h"
#include "shell/TfrmEscena.h"
#include "shell/TfrmInicio.h"
#include "shell/TfrmSobre.h"
#include "tools/galerias/TfrmGaleria.h"
#include "tools/relieve/TfrmRelieve.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QThread>
#include <QToolBar>

namespace {

// Adapts FormatearTexto to the callback of the settings window: rico chooses between the editor's
// coloured and uncoloured use.
void FormatearMuestra(QPlainTextEdit* control, const QString& texto, bool rico,
                      const GestorNodos* nodos) {
    FormatearTexto(control, &texto, rico ? USO_EDITOR : USO_EDITOR_SIN_COLOR, nodos);
}

} // namespace

TArranqueMain::TArranqueMain(TMain& principal, const TMain::Opciones& opciones)
    : principal(principal), opciones(opciones) {}

// Defined here, where GestorVRML is complete, because the unique_ptr in gestorPropio needs the
// full type to delete it.
TArranqueMain::~TArranqueMain() = default;

// The order matters: the code editor must exist before CargarCatalogos hands it the catalogues,
// and carpetaPrograma must be set before MostrarInicio builds the path of the clips from it.
void TArranqueMain::Empezar() {
    TMain& m = principal;
    CrearAyudaYConsola();
    CrearEditorCodigo();
    m.ficheros = std::make_unique<TOrdenesFichero>(m);
    m.carpetaPrograma = CarpetaPrograma();
    m.gestorVRML = opciones.gestorVRML;
    // A reader given in the options is borrowed; otherwise gestorPropio owns one, and m.gestorVRML
    // may be used only while this object lives.
    if (!m.gestorVRML) {
        gestorPropio = std::make_unique<GestorVRML>();
        m.gestorVRML = gestorPropio.get();
    }
    MostrarInicio();
    Pausa(500);
    CargarCatalogos();
    m.setWindowTitle(
        QString::fromStdString(std::string(TMain::ATRIBUCION) + "     " + TMain::TITULO));
    m.ActualizarRecientes();
    // Copied into the main window because the scene window and the node editor later receive the
    // addresses of these two members.
    m.sufijoRutado = configuracion->sufijoExposedField;
    m.prefijoRutado = configuracion->prefijoExposedField;
    ComprobarPantalla();
    m.pnlTools->setVisible(configuracion->disposicionHerramientas == "BARRA");
    // With an application object of another class the cast gives null and no handler is installed,
    // so errors are left to that object.
    if (auto* aplicacion = qobject_cast<QtAplicacion*>(QCoreApplication::instance()))
        aplicacion->tratarError = [m = &m] { m->TratarError(); };
}

void TArranqueMain::CrearAyudaYConsola() {
    TMain* m = &principal;
    m->frmAyuda = new TfrmAyuda(m);
    m->frmConsola = new TfrmConsola(m);
    m->frmConsola->titulo = [m] { return m->windowTitle(); };
    m->frmConsola->ayuda = [m] { m->AyudaContextual(); };
    // The console comes first, since the executor takes it in its constructor.
    m->ejecutor = new TEjecutor(m->frmConsola, m);
}

void TArranqueMain::CrearEditorCodigo() {
    TMain* m = &principal;
    TfrmEditor* editor = m->frmEditor = new TfrmEditor(m);
    editor->titulo = [m] { return m->windowTitle(); };
    // ficheros is created only after this method returns. The callback reads it through m when it
    // is called, so it must not run before Empezar has made it.
    editor->elegirFicheroAbrir = [m] { return m->ficheros->ElegirFicheroAbrir(); };
    editor->elegirFicheroGuardar = [m](const std::string& nombre) {
        return m->ficheros->ElegirFicheroGuardar(NombreFichero(nombre));
    };
    editor->pedirBusquedaTexto = [m](std::string& texto, bool& mayusculas) {
        // The utility dialog is made much later, in CrearUtilidad; until then the search and the
        // line question answer false, as if cancelled.
        return m->frmUtilidad && m->frmUtilidad->PedirBusquedaTexto(texto, mayusculas);
    };
    editor->pedirLinea = [m](int& linea) {
        return m->frmUtilidad && m->frmUtilidad->PedirLinea(linea);
    };
    editor->lanzarVisor = [m](const std::string& fichero, int eleccion, uint8_t tipo) {
        return m->ejecutor->LanzarVisor(fichero, eleccion, tipo);
    };
    editor->verConsola = [m] { return m->frmConsola->VerConsola(); };
    editor->ayuda = [m] { m->AyudaContextual(); };
}

void TArranqueMain::MostrarInicio() {
    TMain& m = principal;
    try {
        m.ventanaInicio = std::make_unique<TfrmInicio>();
    } catch (const std::bad_alloc&) {
        MensajeSinMemoria();
    }
    m.ventanaInicio->MostrarYPintar();
    // The clips must match their byte sums, or the program ends here with status 0 before any
    // catalogue is loaded.
    if (!Arranque::ComprobarAnimaciones(m.carpetaPrograma + "/" + configuracion->carpetaConfig)) {
        m.ventanaInicio.reset(); // the splash stays on top and would hide the message
        Mensaje("An error was found in setting's files.", TipoMensaje::Advertencia);
        FinalizarPrograma(0);
    }
}

void TArranqueMain::ComprobarPantalla() {
    // A size in the options takes the place of the real screen. With neither, the default QSize is
    // -1 by -1, which fails the check below.
    QSize pantalla = opciones.pantalla;
    if (pantalla.isEmpty() && QGuiApplication::primaryScreen())
        pantalla = QGuiApplication::primaryScreen()->size();
    if (!Arranque::PantallaValida(pantalla.width(), pantalla.height())) {
        // Closed before the message for the same reason as in MostrarInicio.
        principal.ventanaInicio.reset();
        Mensaje("The video mode must be 800x600 or greater.", TipoMensaje::Advertencia);
        FinalizarPrograma(0);
    }
}

// Makes the four catalogues, fills them and only then hands them out. The reader and the code
// editor receive plain pointers, while the main window keeps the ownership, so replacing a
// catalogue later would leave them pointing at a deleted one.
void TArranqueMain::CargarCatalogos() {
    TMain& m = principal;
    try {
        m.nodosQVR = std::make_unique<GestorNodos>();
        m.tiposQVR = std::make_unique<GestorTipos>();
        m.nodosX3D = std::make_unique<GestorNodos>();
        m.tiposX3D = std::make_unique<GestorTipos>();
        m.lineasTrabajo.clear();
    } catch (const std::bad_alloc&) {
        MensajeSinMemoria();
    }
    ::CargarCatalogos(*m.tiposQVR, *m.nodosQVR, *m.tiposX3D, *m.nodosX3D);
    m.gestorVRML->PonerCatalogos(ESCENA_QVR, m.nodosQVR.get(), m.tiposQVR.get());
    m.gestorVRML->PonerCatalogos(ESCENA_X3D, m.nodosX3D.get(), m.tiposX3D.get());
    m.gestorVRML->FijarAjustes(AjustesLectura::Actuales);
    m.frmEditor->PonerCatalogos(m.nodosX3D.get(), m.nodosQVR.get());
}

void TArranqueMain::Pausa(int milisegundos) {
    // With pauses switched off the start goes on at once, without running any events here.
    if (!opciones.pausas) return;
    QElapsedTimer reloj;
    reloj.start();
    while (reloj.elapsed() < milisegundos) {
        // Lets the splash paint while waiting, but holds back clicks and keys, which could
        // otherwise reach a window that is only half built. The short sleep after it keeps the
        // loop from taking the whole processor.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
        QThread::msleep(10);
    }
}

// Each step relies on earlier ones: the utility dialog and the node editor are connected to the
// scene window, the node editor copies a callback from the field editor made in
// CrearVentanasCatalogo, and the node index sets a callback on the node editor.
void TArranqueMain::CrearVentanas() {
    TfrmEscena* escena = CrearVentanaEscena();
    CrearUtilidad(escena);
    principal.frmVs = new TfrmVs(&principal);
    principal.frmVs->ayuda = [m = &principal] { m->AyudaContextual(); };
    principal.frmGaleria = new TfrmGaleria(&principal);
    principal.frmGaleria->ayuda = [m = &principal] { m->AyudaContextual(); };
    CrearVentanasCatalogo();
    CrearEditorNodos(escena);
    CrearIndiceNodos();
    CrearSobreYRelieve();
}

// Collects what the scene window needs from the rest of the program. The catalogue pointers are
// taken at this moment, so CargarCatalogos must have run; the callbacks capture only the main
// window and find the other windows when called.
ServiciosEscena TArranqueMain::Servicios() {
    TMain* m = &principal;
    ServiciosEscena servicios;
    servicios.gestor = m->gestorVRML;
    servicios.nodosX3D = m->nodosX3D.get();
    servicios.tiposX3D = m->tiposX3D.get();
    servicios.nodosQVR = m->nodosQVR.get();
    servicios.tiposQVR = m->tiposQVR.get();
    // Addresses, not copies, so that the scene window sees later changes to the work lines, the
    // prefix and the suffix.
    servicios.lineasTrabajo = &m->lineasTrabajo;
    servicios.prefijoRutado = &m->prefijoRutado;
    servicios.sufijoRutado = &m->sufijoRutado;
    servicios.actualizarEstado = [m] { m->ActualizarEstado(); };
    servicios.guardarEscena = [m] { return m->GuardarEscena(); };
    servicios.repintarPrincipal = [m] { m->repaint(); };
    servicios.mostrarElemento = [m](NodoArbol* elemento) {
        // The scene window exists before the node editor, so a selection made in between is
        // skipped; CrearEditorNodos shows the selected element itself at the end.
        if (m->frmEditorNodos) m->frmEditorNodos->MostrarElemento(elemento);
    };
    servicios.enfocarEditor = [m] {
        if (!m->frmEditorNodos) return;
        // The frame is made active first, so that the focus then goes into the active subwindow.
        m->areaMdi->setActiveSubWindow(m->marcoEditorNodos);
        m->frmEditorNodos->EnfocarEditor();
    };
    servicios.editarCodigo = [m](ListaLineas& lineas, std::string& fichero, int columna, int linea,
                                 uint8_t tipo, bool& cambiado) {
        int fila = std::max(linea - 1, 0), col = std::max(columna - 1, 0);
        return m->frmEditor->EditarCodigo(lineas, fichero, -1, fila, col, tipo, cambiado);
    };
    return servicios;
}

void TArranqueMain::CrearConfiguracion() {
    TMain* m = &principal;
    m->frmConfiguracion = new TfrmConfiguracion(m);
    m->frmConfiguracion->ayuda = [m] { m->AyudaContextual(); };
    m->frmConfiguracion->formatearMuestra = FormatearMuestra;
    TfrmConfiguracion::PonerConversorColor(ColorQt);
}

TfrmEscena* TArranqueMain::CrearVentanaEscena() {
    // Taken before the window is made because its constructor needs them; the 3D dock comes last
    // because it is given the finished scene window.
    const ServiciosEscena servicios = Servicios();
    principal.CrearPaleta();
    CrearConfiguracion();
    auto* escena = new TfrmEscena(servicios);
    principal.PonerVentanaEscena(escena, escena);
    principal.vista3D = new TDockVista3D(principal, escena);
    return escena;
}

void TArranqueMain::CrearUtilidad(TfrmEscena* escena) {
    TMain* m = &principal;
    m->frmUtilidad = new TfrmUtilidad(m);
    m->frmUtilidad->ayuda = [m] { m->AyudaContextual(); };
    escena->PonerUtilidad(m->frmUtilidad); // the problems page of the review
    // These callbacks do not test frmUtilidad, unlike those of the code editor, because they are
    // set only once the dialog exists.
    m->elegirTipoEscena = [m](const std::string& mensaje, const std::string& icono) {
        return m->frmUtilidad->ElegirTipoEscena(mensaje, icono);
    };
    m->pedirBusquedaArbol = [m](std::string& texto, int& ambito, bool& mayusculas) {
        return m->frmUtilidad->PedirBusquedaArbol(texto, ambito, mayusculas);
    };
    m->pedirBusquedaTexto = [m](std::string& texto, bool& mayusculas) {
        return m->frmUtilidad->PedirBusquedaTexto(texto, mayusculas);
    };
}

void TArranqueMain::CrearVentanasCatalogo() {
    TMain* m = &principal;
    m->frmTipos = new TfrmTipos(m->tiposX3D.get(), m->tiposQVR.get(), m);
    m->frmTipos->ayuda = [m] { m->AyudaContextual(); };
    // One callback shared by three dialogs: the details, the routing and the field editor all open
    // the same types window.
    auto mostrarTipos = [m](GestorTipos* tipos) { m->frmTipos->MostrarTipos(tipos); };
    m->frmDetallesNodo = new TfrmDetallesNodo(
        {m->nodosX3D.get(), m->tiposX3D.get(), m->nodosQVR.get(), m->tiposQVR.get()}, m);
    m->frmDetallesNodo->ayuda = [m] { m->AyudaContextual(); };
    m->frmDetallesNodo->mostrarTipos = mostrarTipos;
    m->frmRutado = new TfrmRutado(m);
    m->frmRutado->ayuda = [m] { m->AyudaContextual(); };
    m->frmRutado->mostrarTipos = mostrarTipos;
    m->frmEdicionCampos = new TfrmEdicionCampos(m);
    m->frmEdicionCampos->ayuda = [m] { m->AyudaContextual(); };
    m->frmEdicionCampos->mostrarTipos = mostrarTipos;
    // CrearEditorNodos copies this callback for the node editor, so it must be set before that
    // method runs.
    m->frmEdicionCampos->mostrarDetalles = [m](GestorNodos* nodos, GestorTipos* tipos,
                                               const std::string& nombre) {
        m->frmDetallesNodo->MostrarDetalles(nodos, tipos, nombre);
    };
}

void TArranqueMain::CrearEditorNodos(TfrmEscena* escena) {
    TMain* m = &principal;
    // Made without a parent: addSubWindow below wraps it in a frame that takes it over, and that
    // frame is kept in marcoEditorNodos.
    TfrmEditorNodos* editor = m->frmEditorNodos = new TfrmEditorNodos;
    editor->editarValorCampo = [m](NodoArbol* campo, GestorNodos* nodos, GestorTipos* tipos) {
        m->frmEdicionCampos->EditarValorCampo(campo, nodos, tipos, [] {});
    };
    editor->mostrarTipos = [m](GestorTipos* tipos) { m->frmTipos->MostrarTipos(tipos); };
    // Gives an empty string when the person cancels. The folder is remembered only after a file
    // has been accepted, so a cancelled dialog leaves the last folder as it was.
    editor->elegirFichero = [m](bool imagen) {
        QFileDialog dialogo(m, "Open",
                            QString::fromStdString(ExpandirInicio(configuracion->ultimaCarpeta)));
        dialogo.setFileMode(QFileDialog::ExistingFile);
        dialogo.setNameFilters(
            imagen ? QStringList{"Pictures (*.png *.jpg *.jpeg *.gif *.bmp *.mpg *.mpeg)",
                                 "All files (*.*)"}
                   : QStringList{"All files (*.*)"});
        if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
            return std::string();
        const std::string elegido = dialogo.selectedFiles().front().toStdString();
        TOrdenesFichero::RecordarCarpeta(elegido);
        return elegido;
    };
    editor->prefijoRutado = &m->prefijoRutado;
    editor->sufijoRutado = &m->sufijoRutado;
    editor->mostrarDetalles = m->frmEdicionCampos->mostrarDetalles;
    editor->PonerEscena(escena);
    // CustomizeWindowHint drops the default decorations and only the title is added back, so the
    // frame has no close, minimise or maximise buttons.
    m->marcoEditorNodos = m->areaMdi->addSubWindow(editor, Qt::SubWindow | Qt::CustomizeWindowHint |
                                                               Qt::WindowTitleHint);
    m->marcoEditorNodos->setObjectName("marcoEditorNodos");
    m->marcoEditorNodos->show();
    // The windows are laid out once the new frame is in the area, and the scene is activated last
    // because showing the node editor may have made that one active.
    m->AjustarVentanas();
    editor->MostrarElemento(escena->ElementoSeleccionado());
    m->areaMdi->setActiveSubWindow(m->marcoEscena);
}

void TArranqueMain::CrearIndiceNodos() {
    TMain* m = &principal;
    m->frmIndiceNodos = new TfrmIndiceNodos(
        m->nodosX3D.get(), m->nodosQVR.get(),
        RutaUsuario(configuracion->carpetaConfig + "/" + NodosRecientes::FICHERO), m);
    m->frmIndiceNodos->ayuda = [m] { m->AyudaContextual(); };
    m->frmIndiceNodos->mostrarDetalles = [m](GestorNodos* nodos, const std::string& nombre) {
        // The types must belong to the same language as the nodes. The index passes only the node
        // catalogue, so its address decides: the QVR one takes the QVR types, any other the X3D
        // types.
        m->frmDetallesNodo->MostrarDetalles(
            nodos, nodos == m->nodosQVR.get() ? m->tiposQVR.get() : m->tiposX3D.get(), nombre);
    };
    // The node editor's child insertion chooses from the index, without the Transform choice.
    m->frmEditorNodos->elegirNodo = [m](GestorNodos* nodos, const std::string& pista) {
        bool transform = false;
        return m->frmIndiceNodos->ElegirNodo(nodos, pista, transform);
    };
}

void TArranqueMain::CrearSobreYRelieve() {
    TMain* m = &principal;
    m->frmSobre = new TfrmSobre(m->carpetaPrograma + "/" + configuracion->carpetaConfig,
                                TMain::URL_TRAMOYA, m);
    // Opens help page 1 directly, while the other windows ask for the help of their context.
    m->frmSobre->ayuda = [m] { m->MostrarAyuda(1); };
    if (m->frmEditor)
        m->frmEditor->PonerVentanasPrograma([m] { m->mnUtilidadesConfiguracionClick(); },
                                            [m] { m->frmSobre->MostrarAcercaDe(); });
    m->frmRelieve = new TfrmRelieve(
        RutaUsuario(configuracion->carpetaConfig + "/" + PerfilesGuardados::FICHERO),
        CarpetaUsuario(), m);
    m->frmRelieve->ayuda = [m] { m->AyudaContextual(); };
    m->frmRelieve->lanzarVisor = [m](const std::string& fichero) {
        // The relief tool always asks for the X3D viewer; by the rule in UsaVisorQVR that choice
        // does not look at the scene kind, so the 0 has no influence.
        m->ejecutor->LanzarVisor(fichero, Ejecucion::VISOR_X3D, 0);
    };
}

void TArranqueMain::MostrarYTerminar() {
    // Without a window manager a maximised window keeps its size: take the screen's.
    if (QScreen* pantalla = QGuiApplication::primaryScreen())
        principal.setGeometry(pantalla->availableGeometry());
    principal.showMaximized();
    // Painted first, so that the start-up's questions and messages come over it.
    QCoreApplication::processEvents();
    Terminar();
}

// The splash must be gone before the first-run notices, as it stays on top and would hide them.
// The scene from the command line comes last, after the first run has set the recent files and the
// last folder; only the first argument is opened, made absolute beforehand.
void TArranqueMain::Terminar() {
    TMain& m = principal;
    if (m.marcoEscena) m.marcoEscena->repaint();
    Pausa(400);
    if (m.ventanaInicio) m.ventanaInicio->close();
    m.ventanaInicio.reset();
    m.repaint();
    // PrepararPrimeraEjecucion switches this setting off, so the welcome is not repeated while the
    // setting stays that way.
    if (configuracion->primeraEjecucion) TratarPrimeraEjecucion();
    if (m.vista3D) m.vista3D->Recordar();
    if (!opciones.argumentos.empty()) m.AbrirEscena(0, RutaAbsoluta(opciones.argumentos.front()));
}

void TArranqueMain::TratarPrimeraEjecucion() {
    Arranque::PrepararPrimeraEjecucion(principal.carpetaPrograma, principal.gestorVRML);
    // The menu was already filled in Empezar, before the examples were put in the list, so it has
    // to be built again before the notices mention it.
    principal.ActualizarRecientes();
    Arranque::AvisosPrimeraEjecucion();
}
