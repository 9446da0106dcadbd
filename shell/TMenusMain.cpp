/*
 * Builds the menus, the two tool bars and the status bar of the main window around one shared set
 * of actions, so that a menu item, its bar button and its place in the palette have the same
 * enabled state, hint and handler. CrearMenus comes first, because CrearBarras puts the same
 * actions on buttons and adds three that have no menu item. ConectarVentanas follows once the
 * windows exist: it enables and connects the items built disabled, apart from Undo and Redo, which
 * get their handlers with the menu. OrdenesPaleta needs both the menus and the bars to be there.
 */
#include "shell/TMenusMain.h"

#include "base/Utilidad.h"
#include "catalog/Configuracion.h"
#include "editing/VentanaEscena.h"
#include "shell/TMain.h"
#include "shell/TemasAyuda.h"
#include "shell/TfrmSobre.h"
#include "tools/galerias/Galeria.h"

#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

namespace {

// Fixed addresses of the pages the Information and Help menus open.
constexpr const char* URL_ESPECIFICACION_X3D =
    "https://www.web3d.org/documents/specifications/19775-1/V3.0/index.html";
constexpr const char* URL_QVR = "https://qvr.example.org/";
constexpr const char* URL_CORVEXA = "https://corvexa.example.com/";
// Opened by a Help item that CrearMenuAyuda hides, so the page is reached when that item is made
// visible.
constexpr const char* URL_VRML97 =
    "https://www.web3d.org/documents/specifications/14772/V2.0/part1/concepts.html";
constexpr const char* URL_WEB3D = "https://www.web3d.org/";

// The existence check matters because a QIcon made from the path of a missing file is not null.
// Returning an empty QIcon instead keeps isNull true, and a tool button without a picture shows
// the text of its action rather than a blank square.
QIcon Icono(const char* fichero) {
    std::string ruta = CarpetaImagenes() + fichero;
    return ExisteFichero(ruta, false) ? QIcon(QString::fromStdString(ruta)) : QIcon();
}

// A button of the bar on the item, with its hint and, when the item has none, its picture.
void Boton(QToolBar* barra, QAction* orden, const char* pista, const char* icono) {
    // The hint is stored in the action, not in the button, so the menu item and any other button
    // on the same action get it too. If one action were put on two bars, the hint of the later
    // call would stay.
    orden->setToolTip(pista);
    orden->setStatusTip(pista);
    // A picture set before the call wins over the file, which is how Undo and Redo keep the arrows
    // of the style. The picture also appears beside the menu item.
    if (orden->icon().isNull()) orden->setIcon(Icono(icono));
    // The bar shows the action without owning it: menu items belong to their menu and the
    // information buttons to the main window, so those have to live as long as the bar uses them.
    barra->addAction(orden);
}

} // namespace

// Makes an item and leaves its handler to the caller, so an item without a connect does nothing
// when chosen. The menu is the parent of the new action and deletes it.
QAction* TMenusMain::Orden(QMenu* menu, const char* nombre, const QString& titulo,
                           const QKeySequence& atajo, bool activa) {
    QAction* a = menu->addAction(titulo);
    a->setObjectName(nombre);
    // Qt runs neither of two enabled actions that share a key in the same window, so a new
    // shortcut has to be checked against the other menus. F1 and F3 to F12 are taken in this
    // class.
    if (!atajo.isEmpty()) a->setShortcut(atajo);
    // A disabled action ignores its shortcut as well as the mouse, so a key such as Insert does
    // nothing until its item is enabled.
    a->setEnabled(activa);
    return a;
}

// The order of these calls is the order of the menus on the bar, from left to right. It has to run
// before CrearBarras and ConectarVentanas, which use the actions stored in the members here.
void TMenusMain::CrearMenus(TMain& principal) {
    QMenuBar* barra = principal.menuBar();
    CrearMenuArchivo(barra, principal);
    // Inserting nodes, running, the code editor and the catalogue windows come with their
    // own windows: their items are there and disabled until then.
    CrearMenuEdicion(barra, principal);
    CrearMenuEscena(barra, principal);
    CrearMenuInformacion(barra, principal);
    CrearMenuUtilidades(barra, principal);
    CrearMenuVer(barra, principal);
    CrearMenuAyuda(barra, principal);
}

void TMenusMain::CrearMenuArchivo(QMenuBar* barra, TMain& principal) {
    // The lambdas below copy this pointer, so they hold nothing of this function's frame when they
    // run later.
    TMain* m = &principal;
    mnArchivo = barra->addMenu("&File");
    mnNuevaEscenaX3D = Orden(mnArchivo, "mnNuevaEscenaX3D", "New &X3D Scene");
    mnNuevaEscenaQVR = Orden(mnArchivo, "mnNuevaEscenaQVR", "&New QVR Scene");
    mnAbrirEscena = Orden(mnArchivo, "mnAbrirEscena", "&Open");
    mnAbrirEscenaX3D = Orden(mnArchivo, "mnAbrirEscenaX3D", "Open X3D Scene");
    mnAbrirEscenaQVR = Orden(mnArchivo, "mnAbrirEscenaQVR", "Open QVR Scene");
    mnGuardar = Orden(mnArchivo, "mnGuardar", "&Save", QKeySequence(Qt::CTRL | Qt::Key_S));
    mnGuardarComo = Orden(mnArchivo, "mnGuardarComo", "Save &as");
    // Kept in a member and named, unlike the separator after the recent files, so that code
    // outside this function can reach it.
    mnArchivoBarra1 = mnArchivo->addSeparator();
    mnArchivoBarra1->setObjectName("mnArchivoBarra1");
    // Four places for the recent files, created with no text. The names and keys count from 1 and
    // the handler from 0: with i = 2 the item is mnLastFichero3, its key is Alt+3 and it calls
    // mnLastFicheroClick(2). The key sum works because the codes of the digit keys follow one
    // another.
    for (int i = 0; i < 4; ++i) {
        std::string nombre = "mnLastFichero" + std::to_string(i + 1);
        mnLastFichero[i] = Orden(mnArchivo, nombre.c_str(), QString(),
                                 QKeySequence(Qt::ALT | Qt::Key(Qt::Key_1 + i)));
        // The index goes in through a lambda because triggered carries a bool: connected directly,
        // the int parameter would receive the checked state, which is 0 for these items, and the
        // four would open the first file. Passing m as context drops the connection when the
        // window is destroyed.
        QObject::connect(mnLastFichero[i], &QAction::triggered, m,
                         [m, i] { m->mnLastFicheroClick(i); });
    }
    mnArchivo->addSeparator();
    mnSalir = Orden(mnArchivo, "mnSalir", "E&xit");
    QObject::connect(mnNuevaEscenaX3D, &QAction::triggered, m, &TMain::mnNuevaEscenaX3DClick);
    QObject::connect(mnNuevaEscenaQVR, &QAction::triggered, m, &TMain::mnNuevaEscenaQVRClick);
    QObject::connect(mnAbrirEscena, &QAction::triggered, m, &TMain::mnAbrirEscenaClick);
    QObject::connect(mnAbrirEscenaX3D, &QAction::triggered, m, &TMain::mnAbrirEscenaX3DClick);
    QObject::connect(mnAbrirEscenaQVR, &QAction::triggered, m, &TMain::mnAbrirEscenaQVRClick);
    QObject::connect(mnGuardar, &QAction::triggered, m, &TMain::mnGuardarClick);
    QObject::connect(mnGuardarComo, &QAction::triggered, m, &TMain::mnGuardarComoClick);
    QObject::connect(mnSalir, &QAction::triggered, m, &TMain::mnSalirClick);
}

void TMenusMain::CrearMenuEdicion(QMenuBar* barra, TMain& principal) {
    TMain* m = &principal;
    mnEdicion = barra->addMenu("&Edit");
    // Undo and Redo start disabled, as there is nothing to undo yet. They are connected below like
    // their neighbours, so enabling them is enough to make them work.
    mnDeshacer = Orden(mnEdicion, "mnDeshacer", "&Undo", QKeySequence(Qt::CTRL | Qt::Key_Z), false);
    mnRehacer = Orden(mnEdicion, "mnRehacer", "&Redo", QKeySequence(Qt::CTRL | Qt::Key_Y), false);
    // setShortcuts replaces the key given to Orden, so Ctrl+Y has to be repeated in the list. It
    // stays first because the menu shows the first key; Ctrl+Shift+Z works too without being
    // shown.
    mnRehacer->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    mnEdicion->addSeparator();
    mnCortar = Orden(mnEdicion, "mnCortar", "Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X));
    mnCopiar = Orden(mnEdicion, "mnCopiar", "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C));
    // Paste uses Shift+Insert, while Insert alone belongs to the Node item of the Scene menu. The
    // two are different key sequences and do not clash.
    mnPegar = Orden(mnEdicion, "mnPegar", "&Paste", QKeySequence(Qt::SHIFT | Qt::Key_Insert));
    mnBorrar = Orden(mnEdicion, "mnBorrar", "&Delete");
    mnEdicion->addSeparator();
    mnBuscar = Orden(mnEdicion, "mnBuscar", "&Search", QKeySequence(Qt::CTRL | Qt::Key_F));
    mnEdicionBuscarSiguiente =
        Orden(mnEdicion, "mnEdicionBuscarSiguiente", "Search Again", QKeySequence(Qt::Key_F3));
    QObject::connect(mnCopiar, &QAction::triggered, m, &TMain::mnCopiarClick);
    QObject::connect(mnCortar, &QAction::triggered, m, &TMain::mnCortarClick);
    QObject::connect(mnPegar, &QAction::triggered, m, &TMain::mnPegarClick);
    QObject::connect(mnBorrar, &QAction::triggered, m, &TMain::mnBorrarClick);
    QObject::connect(mnDeshacer, &QAction::triggered, m, &TMain::mnDeshacerClick);
    QObject::connect(mnRehacer, &QAction::triggered, m, &TMain::mnRehacerClick);
    QObject::connect(mnBuscar, &QAction::triggered, m, &TMain::mnBuscarClick);
    QObject::connect(mnEdicionBuscarSiguiente, &QAction::triggered, m,
                     &TMain::mnEdicionBuscarSiguienteClick);
}

void TMenusMain::CrearMenuEscena(QMenuBar* barra, TMain& principal) {
    TMain* m = &principal;
    mnEscena = barra->addMenu("&Scene");
    QMenu* insertar = mnEscena->addMenu("&Insert");
    // Built disabled and without a handler; ConectarVentanas supplies both when the node index it
    // needs is there.
    mnInsertarNodo =
        Orden(insertar, "mnInsertarNodo", "&Node", QKeySequence(Qt::Key_Insert), false);
    mnInsertarComentario = Orden(insertar, "mnInsertarComentario", "&Comment");
    mnInsertarUSE = Orden(insertar, "mnInsertarUSE", "&USE");
    mnInsertarRutado = Orden(insertar, "mnInsertarRutado", "&ROUTE");
    // frmEscena is null until the scene window is put in place, which happens after the main
    // window is created. The lambda therefore reads it at the click and does nothing without a
    // scene window. The USE and ROUTE items work the same way.
    QObject::connect(mnInsertarComentario, &QAction::triggered, m, [m] {
        if (m->frmEscena) m->frmEscena->PedirInsertarComentario();
    });
    QObject::connect(mnInsertarUSE, &QAction::triggered, m, [m] {
        if (m->frmEscena) m->frmEscena->PedirInsertarUSE();
    });
    QObject::connect(mnInsertarRutado, &QAction::triggered, m, [m] {
        if (m->frmEscena) m->frmEscena->PedirInsertarRuta();
    });
    mnEscena->addSeparator();
    mnEjecutar = Orden(mnEscena, "mnEjecutar", "&Run", QKeySequence(Qt::Key_F9));
    mnEjecucionX3D = Orden(mnEscena, "mnEjecucionX3D", "Run as &X3D");
    mnEjecucionQVR = Orden(mnEscena, "mnEjecucionQVR", "Run as &QVR");
    // The number picks the viewer: 0 follows the kind of the scene, 1 and 2 force one. It needs a
    // lambda for the same reason as the recent files, since a direct connection would pass the
    // checked state as the choice and the three items would run as 0.
    QObject::connect(mnEjecutar, &QAction::triggered, m, [m] { m->mnEjecutarClick(0); });
    QObject::connect(mnEjecucionX3D, &QAction::triggered, m, [m] { m->mnEjecutarClick(1); });
    QObject::connect(mnEjecucionQVR, &QAction::triggered, m, [m] { m->mnEjecutarClick(2); });
    mnEscena->addSeparator();
    mnEscenaEditarCodigo =
        Orden(mnEscena, "mnEscenaEditarCodigo", "E&dit Code", QKeySequence(Qt::Key_F10));
    // The -1 means that no line is to be selected when the code editor opens; a line chosen in the
    // console's messages is the case that has one.
    QObject::connect(mnEscenaEditarCodigo, &QAction::triggered, m,
                     [m] { m->EditarCodigoEscena(-1); });
}

void TMenusMain::CrearMenuInformacion(QMenuBar* barra, TMain& principal) {
    TMain* m = &principal;
    mnInformacion = barra->addMenu("&Information");
    // The ampersand marks the access key, and the letters of this menu differ from one another: X,
    // Q, S, F, Y, T, L, V, O, W and K. A new item needs a letter outside that set to be reached
    // with one key press.
    mnNodosX3D = Orden(mnInformacion, "mnNodosX3D", "&X3D Nodes", {}, false);
    mnNodosQVR = Orden(mnInformacion, "mnNodosQVR", "&QVR Nodes", {}, false);
    mnCamposX3D = Orden(mnInformacion, "mnCamposX3D", "X3D Field&s");
    mnCamposQVR = Orden(mnInformacion, "mnCamposQVR", "QVR &Fields");
    mnTiposX3D = Orden(mnInformacion, "mnTiposX3D", "X3D T&ypes");
    mnTiposQVR = Orden(mnInformacion, "mnTiposQVR", "QVR &Types");
    mnVinculosRutado = Orden(mnInformacion, "mnVinculosRutado", "ROUTE &Links");
    // The bool tells the handler which catalogue to show. Connected directly it would still
    // compile, but it would receive the checked state, false for these items, and the QVR entries
    // would show the X3D catalogue.
    QObject::connect(mnCamposX3D, &QAction::triggered, m, [m] { m->mnCamposClick(false); });
    QObject::connect(mnCamposQVR, &QAction::triggered, m, [m] { m->mnCamposClick(true); });
    QObject::connect(mnTiposX3D, &QAction::triggered, m, [m] { m->mnTiposClick(false); });
    QObject::connect(mnTiposQVR, &QAction::triggered, m, [m] { m->mnTiposClick(true); });
    QObject::connect(mnVinculosRutado, &QAction::triggered, m, &TMain::mnVinculosRutadoClick);
    mnComprobarValores = Orden(mnInformacion, "mnComprobarValores", "Check &Values");
    QObject::connect(mnComprobarValores, &QAction::triggered, m, &TMain::mnComprobarValoresClick);
    mnInformacion->addSeparator();
    mnPaginaX3D = Orden(mnInformacion, "mnPaginaX3D", "X3D Specificati&on ");
    mnPaginaQVR = Orden(mnInformacion, "mnPaginaQVR", "QVR &Website");
    mnKavelNorvia = Orden(mnInformacion, "mnKavelNorvia", "&Kavel - Norvia ");
    QObject::connect(mnPaginaX3D, &QAction::triggered, m,
                     [m] { m->AbrirPagina(URL_ESPECIFICACION_X3D); });
    QObject::connect(mnPaginaQVR, &QAction::triggered, m, [m] { m->AbrirPagina(URL_QVR); });
    // The address is read from the settings at the click and not when the menu is built, so a
    // change in the settings takes effect at once. It also means that configuracion has to be set
    // by the time the item is chosen, not earlier.
    QObject::connect(mnKavelNorvia, &QAction::triggered, m,
                     [m] { m->AbrirPagina(configuracion->urlDepartamento); });
}

void TMenusMain::CrearMenuUtilidades(QMenuBar* barra, TMain& principal) {
    TMain* m = &principal;
    mnUtilidades = barra->addMenu("&Utility");
    mnUtilidadesExpandirNodo = Orden(mnUtilidades, "mnUtilidadesExpandirNodo", "&Expand Children",
                                     QKeySequence(Qt::CTRL | Qt::Key_E));
    // Ctrl+O hides children here; the Open items of the File menu have no shortcut, so the key is
    // free for it.
    mnUtilidadesOcultarHijos = Orden(mnUtilidades, "mnUtilidadesOcultarHijos", "&Hide Children",
                                     QKeySequence(Qt::CTRL | Qt::Key_O));
    mnUtilidadesPosiciona = Orden(mnUtilidades, "mnUtilidadesPosiciona", "Fit &Windows");
    mnUtilidadesConversion =
        Orden(mnUtilidades, "mnUtilidadesConversion", "X3D &Vs QVR", QKeySequence(Qt::Key_F4));
    QObject::connect(mnUtilidadesConversion, &QAction::triggered, m,
                     &TMain::mnUtilidadesConversionClick);
    mnUtilidadesEditaDatos =
        Orden(mnUtilidades, "mnUtilidadesEditaDatos", "Edit &Item", QKeySequence(Qt::Key_F11));
    QObject::connect(mnUtilidadesEditaDatos, &QAction::triggered, m,
                     &TMain::mnUtilidadesEditaDatosClick);
    // This item, the next one, the three galleries and the settings are created disabled and
    // unconnected. Creating them now fixes their place in the menu and lets the bars put buttons
    // on them before their windows exist.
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
    QObject::connect(mnUtilidadesExpandirNodo, &QAction::triggered, m,
                     &TMain::mnUtilidadesExpandirNodoClick);
    QObject::connect(mnUtilidadesOcultarHijos, &QAction::triggered, m,
                     &TMain::mnUtilidadesOcultarHijosClick);
    QObject::connect(mnUtilidadesPosiciona, &QAction::triggered, m,
                     &TMain::mnUtilidadesPosicionaClick);
    // The three items lead to the same handler, and the call passes nothing that tells which of
    // them was chosen.
    for (QAction* a :
         {mnUtilidadesAsignarRGB, mnUtilidadesAsignarSFVec3f, mnUtilidadesAsignarTransform})
        QObject::connect(a, &QAction::triggered, m, &TMain::mnUtilidadesAsignarClick);
}

void TMenusMain::CrearMenuVer(QMenuBar* barra, TMain& principal) {
    TMain* m = &principal;
    mnVer = barra->addMenu("&View");
    QMenu* herramientas = mnVer->addMenu("Tools");
    mnHerramientasVentana = Orden(herramientas, "mnHerramientasVentana", "&Window");
    mnHerramientasBarra = Orden(herramientas, "mnHerramientasBarra", "&Bar");
    mnHerramientasOculta = Orden(herramientas, "mnHerramientasOculta", "&Hide");
    mnVerConsolaQVR = Orden(mnVer, "mnVerConsolaQVR", "&QVR Console", QKeySequence(Qt::Key_F8));
    QObject::connect(mnVerConsolaQVR, &QAction::triggered, m, &TMain::mnVerConsolaQVRClick);
    // The layout goes as a fixed word that other code compares, as RecolocarPaleta does with
    // "VENTANA", so it is a key and not a text to translate. "VENTANA" gives the palette its 120
    // pixels; with "BARRA" or "OCULTA" it has none.
    QObject::connect(mnHerramientasVentana, &QAction::triggered, m,
                     [m] { m->mnHerramientasClick("VENTANA"); });
    QObject::connect(mnHerramientasBarra, &QAction::triggered, m,
                     [m] { m->mnHerramientasClick("BARRA"); });
    QObject::connect(mnHerramientasOculta, &QAction::triggered, m,
                     [m] { m->mnHerramientasClick("OCULTA"); });
}

void TMenusMain::CrearMenuAyuda(QMenuBar* barra, TMain& principal) {
    TMain* m = &principal;
    mnAyuda = barra->addMenu("&Help");
    mnAyudaAyuda = Orden(mnAyuda, "mnAyudaAyuda", "&Help", QKeySequence(Qt::Key_F1));
    mnCorvexa = Orden(mnAyuda, "mnCorvexa", "Corvexa");
    mnEspecificacionVRML97 = Orden(mnAyuda, "mnEspecificacionVRML97", "&VRML97 Specification");
    // Hidden but complete: this item and the next one are connected below, so making them visible
    // is enough to bring them back.
    mnEspecificacionVRML97->setVisible(false);
    mnVisoresVRML97 = Orden(mnAyuda, "mnVisoresVRML97", "VRML97 Viewers");
    mnVisoresVRML97->setVisible(false);
    mnWeb3D = Orden(mnAyuda, "mnWeb3D", "Web3D");
    mnTramoya = Orden(mnAyuda, "mnTramoya", "&Tramoya Website");
    // Disabled and left unconnected here because its receiver is the about window, whose pointer
    // is still null at this point.
    mnAyudaAcerca = Orden(mnAyuda, "mnAyudaAcerca", QString("&About ") + TMain::TITULO, {}, false);
    QObject::connect(mnAyudaAyuda, &QAction::triggered, m, &TMain::mnAyudaAyudaClick);
    QObject::connect(mnCorvexa, &QAction::triggered, m, [m] { m->AbrirPagina(URL_CORVEXA); });
    QObject::connect(mnEspecificacionVRML97, &QAction::triggered, m,
                     [m] { m->AbrirPagina(URL_VRML97); });
    QObject::connect(mnVisoresVRML97, &QAction::triggered, m,
                     [m] { m->MostrarAyuda(TemasAyuda::TEMA_VISORES); });
    QObject::connect(mnWeb3D, &QAction::triggered, m, [m] { m->AbrirPagina(URL_WEB3D); });
    // URL_TRAMOYA comes from an included header, unlike the addresses defined at the top of this
    // file.
    QObject::connect(mnTramoya, &QAction::triggered, m, [m] { m->AbrirPagina(URL_TRAMOYA); });
}

// Needs the actions made by CrearMenus. The break starts a new row, so the bar of large tools goes
// below the first one instead of beside it; it has to stay between the two calls.
void TMenusMain::CrearBarras(TMain& principal) {
    CrearBarraHerramientas(principal);
    principal.addToolBarBreak();
    CrearPanelTools(principal);
    CrearBarraEstado(principal);
}

void TMenusMain::CrearBarraHerramientas(TMain& principal) {
    barraHerramientas = principal.addToolBar("Tool bar");
    // QMainWindow identifies its bars by object name when it saves and restores their layout, so
    // the names of the two bars have to stay different.
    barraHerramientas->setObjectName("barraHerramientas");
    barraHerramientas->setMovable(false);
    barraHerramientas->setIconSize(QSize(20, 20));
    // For buttons without a menu item of their own. The same string serves as text and as object
    // name, so changing the wording also changes the name by which the action is found. The main
    // window is the parent and deletes them; they stay grey until ConectarVentanas.
    auto nueva = [&principal](const char* nombre) {
        auto* a = new QAction(nombre, &principal);
        a->setObjectName(nombre);
        a->setEnabled(false);
        return a;
    };
    btnInfoNodos = nueva("Nodes Information");
    btnInfoCampos = nueva("Fields Information");
    btnInfoTipos = nueva("Types Information");
    QToolBar* b = barraHerramientas;
    Boton(b, mnNuevaEscenaX3D, "New X3D Scene", "BtnNuevaX3D20.png");
    Boton(b, mnNuevaEscenaQVR, "New QVR Scene", "BtnNuevaQVR20.png");
    Boton(b, mnAbrirEscenaX3D, "Open X3D Scene", "BtnAbrirX3D20.png");
    Boton(b, mnAbrirEscenaQVR, "Open QVR Scene", "BtnAbrirQVR20.png");
    Boton(b, mnGuardar, "Save Scene", "BtnGuardar20.png");
    b->addSeparator();
    // The arrows have to be set before Boton is called on these two actions: it then finds a
    // picture already there and does not look for a file.
    mnDeshacer->setIcon(principal.style()->standardIcon(QStyle::SP_ArrowBack));
    mnRehacer->setIcon(principal.style()->standardIcon(QStyle::SP_ArrowForward));
    Boton(b, mnDeshacer, "Undo", "");
    Boton(b, mnRehacer, "Redo", "");
    Boton(b, mnCortar, "Cut", "BtnCortar20.png");
    Boton(b, mnCopiar, "Copy", "BtnCopiar20.png");
    Boton(b, mnPegar, "Paste", "BtnPegar20.png");
    b->addSeparator();
    Boton(b, btnInfoNodos, "Nodes Information", "BtnInfoNodos20.png");
    Boton(b, btnInfoCampos, "Fields Information", "BtnInfoCampos20.png");
    Boton(b, btnInfoTipos, "Types Information", "BtnInfoTipos20.png");
    b->addSeparator();
    Boton(b, mnUtilidadesPosiciona, "Fit Windows", "BtnPosicionar20.png");
    Boton(b, mnAyudaAyuda, "Help", "BtnAyuda20.png");
}

// The order of the calls is the order of the buttons. Those on items still disabled, such as
// Insert Node, Settings and the galleries, appear grey and light up by themselves when
// ConectarVentanas enables the action.
void TMenusMain::CrearPanelTools(TMain& principal) {
    pnlTools = principal.addToolBar("Tools");
    pnlTools->setObjectName("pnlTools");
    pnlTools->setMovable(false);
    pnlTools->setIconSize(QSize(32, 32));
    QToolBar* p = pnlTools;
    Boton(p, mnUtilidadesOcultarHijos, "Hide Children", "BtnOcultarHijos32.png");
    Boton(p, mnUtilidadesExpandirNodo, "Expand Children", "BtnExpandirHijos32.png");
    Boton(p, mnBorrar, "Delete Element", "BtnBorrar32.png");
    Boton(p, mnInsertarNodo, "Insert a New Node", "BtnInsertarNodo32.png");
    Boton(p, mnBuscar, "Search", "BtnBuscar32.png");
    Boton(p, mnEdicionBuscarSiguiente, "Search Again", "BtnBuscarSiguiente32.png");
    Boton(p, mnEjecutar, "Run Scene", "BtnEjecutar32.png");
    Boton(p, mnUtilidadesConfiguracion, "Settings", "BtnConfiguracion32.png");
    Boton(p, mnUtilidadesConversion, "X3D Versus QVR API", "BtnX3DvsQVR32.png");
    Boton(p, mnInsertarComentario, "Insert Comment", "BtnInsertarComentario32.png");
    Boton(p, mnInsertarUSE, "Insert USE", "BtnInsertarUSE32.png");
    Boton(p, mnInsertarRutado, "Insert ROUTE", "BtnInsertarRutado32.png");
    Boton(p, mnVinculosRutado, "ROUTEs Information", "BtnVinculosRutado32.png");
    Boton(p, mnEscenaEditarCodigo, "Edit Scene", "BtnEditarCodigo32.png");
    Boton(p, mnUtilidadesAsignarTransform, "Assign Transform", "BtnAsignarTransform32.png");
    Boton(p, mnVerConsolaQVR, "View QVR Console", "BtnConsolaQVR32.png");
    Boton(p, mnGaleriaObjetos, "Objects Gallery", "BtnGaleriaObjetos32.png");
    Boton(p, mnGaleriaSonidos, "Sounds Gallery", "BtnGaleriaSonidos32.png");
    Boton(p, mnGaleriaTexturas, "Textures Gallery", "BtnGaleriaTexturas32.png");
}

// The labels are created empty and kept in members for the code that fills them in. Adding them to
// the status bar makes it their parent, so the window given first is a parent for the moment in
// between.
void TMenusMain::CrearBarraEstado(TMain& principal) {
    BarraEstadoEscena = new QLabel(&principal);
    pnlModificada = new QLabel(&principal);
    BarraEstadoEstadistica = new QLabel(&principal);
    BarraEstadoLineas = new QLabel(&principal);
    BarraEstadoEscena->setObjectName("BarraEstadoEscena");
    pnlModificada->setObjectName("pnlModificada");
    BarraEstadoEstadistica->setObjectName("BarraEstadoEstadistica");
    BarraEstadoLineas->setObjectName("BarraEstadoLineas");
    BarraEstadoEscena->setMinimumWidth(90);
    pnlModificada->setMinimumWidth(70);
    BarraEstadoLineas->setMinimumWidth(120);
    principal.statusBar()->addWidget(BarraEstadoEscena);
    principal.statusBar()->addWidget(pnlModificada);
    // The stretch of 1 gives the spare width to this label, while the others keep to their text or
    // their minimum of 90, 70 or 120 pixels. Labels added with addWidget are covered while a
    // temporary message shows, such as the status tips set by Boton.
    principal.statusBar()->addWidget(BarraEstadoEstadistica, 1);
    principal.statusBar()->addWidget(BarraEstadoLineas);
}

// To be called once, after the windows are created. A second call would connect the same actions
// again, and one click would then run each handler twice.
void TMenusMain::ConectarVentanas(TMain& principal) {
    TMain* m = &principal;
    mnUtilidadesConfiguracion->setEnabled(true);
    QObject::connect(mnUtilidadesConfiguracion, &QAction::triggered, m,
                     &TMain::mnUtilidadesConfiguracionClick);
    // One pass enables and connects the three galleries. The lambda copies the kind, since the
    // pairs are gone when the loop ends and the click comes much later.
    for (auto [orden, tipo] : {std::pair{mnGaleriaObjetos, GALERIA_OBJETOS},
                               std::pair{mnGaleriaSonidos, GALERIA_SONIDOS},
                               std::pair{mnGaleriaTexturas, GALERIA_TEXTURAS}}) {
        orden->setEnabled(true);
        QObject::connect(orden, &QAction::triggered, m, [m, tipo] { m->mnGaleriaClick(tipo); });
    }
    // These are the rest of the actions built disabled, both menu items and the three information
    // buttons; their connections follow one by one because the handlers differ. An action added to
    // this list needs its connect below, or it would look usable and do nothing.
    for (QAction* a : {mnInsertarNodo, mnNodosX3D, mnNodosQVR, btnInfoNodos, btnInfoCampos,
                       btnInfoTipos, mnAyudaAcerca, mnUtilidadesRelieve, mnQVRUpdates})
        a->setEnabled(true);
    QObject::connect(mnInsertarNodo, &QAction::triggered, m, &TMain::mnInsertarNodoClick);
    QObject::connect(mnNodosX3D, &QAction::triggered, m, [m] { m->mnNodosClick(false); });
    QObject::connect(mnNodosQVR, &QAction::triggered, m, [m] { m->mnNodosClick(true); });
    // The three information buttons ask for the kind of the scene at the click, so the same button
    // shows the QVR catalogue with a QVR scene open and the X3D one otherwise, also without a
    // scene.
    QObject::connect(btnInfoNodos, &QAction::triggered, m,
                     [m] { m->mnNodosClick(m->EscenaQVR()); });
    QObject::connect(btnInfoCampos, &QAction::triggered, m,
                     [m] { m->mnCamposClick(m->EscenaQVR()); });
    QObject::connect(btnInfoTipos, &QAction::triggered, m,
                     [m] { m->mnTiposClick(m->EscenaQVR()); });
    // Here the receiver is the about window itself, and its pointer is read now and not at the
    // click. It therefore has to exist before this call, and a window put in its place later would
    // not get the signal.
    QObject::connect(mnAyudaAcerca, &QAction::triggered, m->frmSobre, &TfrmSobre::MostrarAcercaDe);
    QObject::connect(mnUtilidadesRelieve, &QAction::triggered, m, &TMain::mnUtilidadesRelieveClick);
    QObject::connect(mnQVRUpdates, &QAction::triggered, m, &TMain::ImportarCatalogoQVR);
}

// The actions for the palette, matched to its buttons by position: index 0 opens an X3D scene and
// index 35 shows the textures gallery. Moving a line changes what the buttons do. A list shorter
// than NUM_BOTONES would still compile and leave null pointers at the end, so the two have to
// change together. The list takes two of the information buttons, which CrearBarras creates, so
// the menus alone are not enough.
std::array<QAction*, TfrmTools::NUM_BOTONES> TMenusMain::OrdenesPaleta() const {
    return {mnAbrirEscenaX3D,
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
            btnInfoCampos,
            btnInfoTipos,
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
}
