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
#include "shell/PoliticaGuardado.h"
#include "shell/QtAplicacion.h"
#include "shell/QtDirecciones.h"
#include "shell/TDockVista3D.h"
#include "shell/TEdicionEscena.h"
#include "shell/TEjecutor.h"
#include "shell/TOrdenesFichero.h"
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

namespace {

QString Q(const std::string& texto) {
    return QString::fromStdString(texto);
}

void FormatearMuestra(QPlainTextEdit* control, const QString& texto, bool rico,
                      const GestorNodos* nodos) {
    FormatearTexto(control, &texto, rico ? USO_EDITOR : USO_EDITOR_SIN_COLOR, nodos);
}

} // namespace

TMain::TMain(const Opciones& opciones_)
    : QMainWindow(nullptr), areaMdi(new QMdiArea(this)), opciones(opciones_) {
    setObjectName("Main");
    setCentralWidget(areaMdi);
    areaMdi->viewport()->installEventFilter(this);
    setMinimumSize(Disposicion::ANCHO_MINIMO_PRINCIPAL, Disposicion::ALTO_MINIMO_PRINCIPAL);
    CrearMenus(*this);
    CrearBarras(*this);
    frmAyuda = new TfrmAyuda(this);
    frmConsola = new TfrmConsola(this);
    frmConsola->titulo = [this] { return windowTitle(); };
    frmConsola->ayuda = [this] { AyudaContextual(); };
    ejecutor = new TEjecutor(frmConsola, this);
    frmEditor = new TfrmEditor(this);
    frmEditor->titulo = [this] { return windowTitle(); };
    frmEditor->elegirFicheroAbrir = [this] { return ficheros->ElegirFicheroAbrir(); };
    frmEditor->elegirFicheroGuardar = [this](const std::string& nombre) {
        return ficheros->ElegirFicheroGuardar(NombreFichero(nombre));
    };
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
    ficheros = std::make_unique<TOrdenesFichero>(*this);

    carpetaPrograma = CarpetaPrograma();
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
    QSize pantalla = opciones.pantalla;
    if (pantalla.isEmpty() && QGuiApplication::primaryScreen())
        pantalla = QGuiApplication::primaryScreen()->size();
    if (!Arranque::PantallaValida(pantalla.width(), pantalla.height())) {
        ventanaInicio.reset();
        Mensaje("The video mode must be 800x600 or greater.", TipoMensaje::Advertencia);
        FinalizarPrograma(0);
    }
    pnlTools->setVisible(configuracion->disposicionHerramientas == "BARRA");
    if (auto* aplicacion = qobject_cast<QtAplicacion*>(QCoreApplication::instance()))
        aplicacion->tratarError = [this] { TratarError(); };
}

TMain::~TMain() {
    if (vista3D) vista3D->DejarDeRecordar(); // the preview hidden by the end is not a choice
    if (auto* aplicacion = qobject_cast<QtAplicacion*>(QCoreApplication::instance()))
        aplicacion->tratarError = nullptr;
    // The scene window borrows the catalogues: it goes before them.
    if (frmEditorNodos) frmEditorNodos->PonerEscena(nullptr);
    delete marcoEscena;
    frmEscena = nullptr;
    Ejecucion::BorrarCarpetaCopiasNuevas();
    ventanaInicio.reset();
}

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

void TMain::Pausa(int milisegundos) {
    if (!opciones.pausas) return;
    QElapsedTimer reloj;
    reloj.start();
    while (reloj.elapsed() < milisegundos) {
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
        QThread::msleep(10);
    }
}

void TMain::CrearVentanas() {
    ServiciosEscena servicios;
    servicios.gestor = gestorVRML;
    servicios.nodosX3D = nodosX3D.get();
    servicios.tiposX3D = tiposX3D.get();
    servicios.nodosQVR = nodosQVR.get();
    servicios.tiposQVR = tiposQVR.get();
    servicios.lineasTrabajo = &lineasTrabajo;
    servicios.prefijoRutado = &prefijoRutado;
    servicios.sufijoRutado = &sufijoRutado;
    servicios.actualizarEstado = [this] { ActualizarEstado(); };
    servicios.guardarEscena = [this] { return GuardarEscena(); };
    servicios.repintarPrincipal = [this] { repaint(); };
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
    servicios.editarCodigo = [this](ListaLineas& lineas, std::string& fichero, int columna,
                                    int linea, uint8_t tipo, bool& cambiado) {
        int fila = std::max(linea - 1, 0), col = std::max(columna - 1, 0);
        return frmEditor->EditarCodigo(lineas, fichero, -1, fila, col, tipo, cambiado);
    };
    auto* escena = new TfrmEscena(servicios);
    PonerVentanaEscena(escena, escena);
    vista3D = new TDockVista3D(*this, escena);
    frmUtilidad = new TfrmUtilidad(this);
    frmUtilidad->ayuda = [this] { AyudaContextual(); };
    escena->PonerUtilidad(frmUtilidad); // the problems page of the review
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
    frmTipos = new TfrmTipos(tiposX3D.get(), tiposQVR.get(), this);
    frmTipos->ayuda = [this] { AyudaContextual(); };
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
        TOrdenesFichero::RecordarCarpeta(elegido);
        return elegido;
    };
    frmEditorNodos->prefijoRutado = &prefijoRutado;
    frmEditorNodos->sufijoRutado = &sufijoRutado;
    frmEditorNodos->mostrarDetalles = frmEdicionCampos->mostrarDetalles;
    frmEditorNodos->PonerEscena(escena);
    marcoEditorNodos = areaMdi->addSubWindow(
        frmEditorNodos, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    marcoEditorNodos->setObjectName("marcoEditorNodos");
    marcoEditorNodos->show();
    AjustarVentanas();
    frmEditorNodos->MostrarElemento(escena->ElementoSeleccionado());
    areaMdi->setActiveSubWindow(marcoEscena);
    frmIndiceNodos = new TfrmIndiceNodos(
        nodosX3D.get(), nodosQVR.get(),
        RutaUsuario(configuracion->carpetaConfig + "/" + NodosRecientes::FICHERO), this);
    frmIndiceNodos->ayuda = [this] { AyudaContextual(); };
    frmIndiceNodos->mostrarDetalles = [this](GestorNodos* nodos, const std::string& nombre) {
        frmDetallesNodo->MostrarDetalles(
            nodos, nodos == nodosQVR.get() ? tiposQVR.get() : tiposX3D.get(), nombre);
    };
    // The node editor's child insertion chooses from the index, without the Transform choice.
    frmEditorNodos->elegirNodo = [this](GestorNodos* nodos, const std::string& pista) {
        bool transform = false;
        return frmIndiceNodos->ElegirNodo(nodos, pista, transform);
    };
    frmSobre =
        new TfrmSobre(carpetaPrograma + "/" + configuracion->carpetaConfig, URL_TRAMOYA, this);
    frmSobre->ayuda = [this] { MostrarAyuda(1); };
    if (frmEditor)
        frmEditor->PonerVentanasPrograma([this] { mnUtilidadesConfiguracionClick(); },
                                         [this] { frmSobre->MostrarAcercaDe(); });
    frmRelieve = new TfrmRelieve(
        RutaUsuario(configuracion->carpetaConfig + "/" + PerfilesGuardados::FICHERO),
        CarpetaUsuario(), this);
    frmRelieve->ayuda = [this] { AyudaContextual(); };
    frmRelieve->lanzarVisor = [this](const std::string& fichero) {
        ejecutor->LanzarVisor(fichero, Ejecucion::VISOR_X3D, 0);
    };
    ConectarVentanas(*this);
}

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

bool TMain::EscenaQVR() {
    const NodoArbol* raiz = frmEscena ? frmEscena->Escena().raiz : nullptr;
    return raiz && raiz->GetRaiz() && raiz->GetRaiz()->tipoEscena == ESCENA_QVR;
}

void TMain::mnCamposClick(bool qvr) {
    if (frmDetallesNodo)
        frmDetallesNodo->MostrarDetallesIndice(qvr ? nodosQVR.get() : nodosX3D.get(),
                                               qvr ? tiposQVR.get() : tiposX3D.get(), 0);
}

void TMain::mnNodosClick(bool qvr) {
    if (frmIndiceNodos) frmIndiceNodos->MostrarIndice(qvr ? nodosQVR.get() : nodosX3D.get());
}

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

void TMain::mnVinculosRutadoClick() {
    if (!frmRutado || !frmEscena || !frmEscena->Escena().raiz) return;
    GestorTipos* tipos = frmEscena->Escena().catalogoTipos;
    if (!tipos) tipos = EscenaQVR() ? tiposQVR.get() : tiposX3D.get();
    frmRutado->MostrarRutas(frmEscena->Escena().raiz, tipos, prefijoRutado, sufijoRutado);
}

void TMain::CrearPaleta() {
    frmTools = new TfrmTools(OrdenesPaleta());
    // Cut, Copy and Paste act on the active child: from the palette, the scene window
    frmTools->antesDeOrden = [this](int boton) {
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

void TMain::MostrarYTerminarArranque() {
    // Without a window manager a maximised window keeps its size: take the screen's.
    if (QScreen* pantalla = QGuiApplication::primaryScreen())
        setGeometry(pantalla->availableGeometry());
    showMaximized();
    // Painted first, so that the start-up's questions and messages come over it.
    QCoreApplication::processEvents();
    TerminarArranque();
}

void TMain::TerminarArranque() {
    if (marcoEscena) marcoEscena->repaint();
    Pausa(400);
    if (ventanaInicio) ventanaInicio->close();
    ventanaInicio.reset();
    repaint();
    if (configuracion->primeraEjecucion) TratarPrimeraEjecucion();
    if (vista3D) vista3D->Recordar();
    if (!opciones.argumentos.empty()) AbrirEscena(0, RutaAbsoluta(opciones.argumentos.front()));
}

void TMain::TratarPrimeraEjecucion() {
    Arranque::PrepararPrimeraEjecucion(carpetaPrograma, gestorVRML);
    ActualizarRecientes();
    Arranque::AvisosPrimeraEjecucion();
}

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
    AjustarVentanas();
}

void TMain::AjustarVentanas() {
    RecolocarPaleta();
    if (!marcoEscena) return;
    QSize area = areaMdi->viewport()->size();
    int izquierdaEditor = 0, anchoEditor = 0;
    if (marcoEditorNodos) {
        const int margen = configuracion->margen;
        const int marco = marcoEditorNodos->width() - marcoEditorNodos->contentsRect().width();
        anchoEditor = TfrmEditorNodos::ANCHO + marco;
        izquierdaEditor = margen;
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

bool TMain::PuedeTerminarVisor() {
    if (!frmConsola->Ejecutando()) return true;
    if (interaccion().Preguntar("The QVR loader is still running. Do you want to stop it?",
                                "Pregunta") != Respuesta::Si)
        return false;
    frmConsola->Detener();
    return true;
}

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

void TMain::mnSalirClick() {
    if (!PuedeTerminarVisor()) return;
    if (frmEscena && !frmEscena->PuedeCerrar()) return;
    saliendo = true;
    QCoreApplication::exit(0);
}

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

bool TMain::EscenaActiva() const {
    return frmEscena && marcoEscena && areaMdi->activeSubWindow() == marcoEscena;
}

bool TMain::EditorNodosActivo() const {
    return frmEditorNodos && marcoEditorNodos && areaMdi->activeSubWindow() == marcoEditorNodos;
}

void TMain::mnCopiarClick() {
    if (EditorNodosActivo()) {
        frmEditorNodos->CopiarTexto();
        return;
    }
    if (!EscenaActiva()) return;
    // The selected element as scene text, or the code page's selection as it stands.
    std::string texto = frmEscena->PaginaCodigoActiva() ? frmEscena->SeleccionCodigo()
                                                        : frmEscena->CopiarSeleccionado(false);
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

void TMain::BuscarEnCodigo() {
    if (!frmEscena->BuscarEnCodigo(busquedaCodigo, mayusculasCodigo))
        Mensaje("The searched string was not found", TipoMensaje::Informacion);
}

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

void TMain::mnUtilidadesConversionClick() {
    if (!frmEscena || !frmEscena->Escena().raiz || !frmVs) return;
    NodoArbol* raiz = frmEscena->Escena().raiz;
    auto* escena = marcoEscena ? qobject_cast<TfrmEscena*>(marcoEscena->widget()) : nullptr;
    std::function<void(NodoArbol*)> quitar;
    if (escena) quitar = [escena](NodoArbol* e) { escena->QuitarElemento(e, true); };
    if (!frmVs->CompararEscena(raiz, nodosX3D.get(), nodosQVR.get(), prefijoRutado, sufijoRutado,
                               quitar))
        return;
    Comparacion::PonerPrimeraLinea(raiz, configuracion->primeraLineaX3D);
    if (escena) {
        escena->ConstruirItems(raiz, nullptr);
        escena->Seleccionar(raiz);
    }
    frmEscena->RefrescarCodigo();
    frmEscena->MarcarModificada(true);
    frmEscena->Refrescar();
}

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

void TMain::mnHerramientasClick(const std::string& disposicion) {
    configuracion->disposicionHerramientas = disposicion;
    AplicarHerramientas();
}

void TMain::mnUtilidadesConfiguracionClick() {
    if (!frmConfiguracion || !frmConfiguracion->MostrarConfiguracion(0)) return;
    AplicarHerramientas();
    if (frmEscena) frmEscena->RefrescarCodigo();
}

void TMain::AbrirPagina(const std::string& direccion) {
    AbrirDireccion(Q(direccion));
}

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
    while (reloj.elapsed() < 300)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    QString codigo = fichero;
    int punto = codigo.lastIndexOf('.');
    codigo.insert(punto < 0 ? codigo.size() : punto, "-code");
    grab().save(codigo);
}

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

void TMain::QuitarFoco() {
    const auto hijas = areaMdi->subWindowList();
    for (auto i = hijas.size(); i-- > 0;)
        if (QWidget* foco = hijas[i]->focusWidget()) foco->clearFocus();
    if (QWidget* foco = focusWidget()) foco->clearFocus();
}

void TMain::AbrirEscena(int tipo, const std::string& fichero) {
    ficheros->AbrirEscena(tipo, fichero);
}

bool TMain::GuardarEscena() {
    return ficheros->GuardarEscena();
}

bool TMain::GuardarEscenaComo() {
    return ficheros->GuardarEscenaComo();
}

void TMain::AnadirReciente(const std::string& entrada) {
    ficheros->AnadirReciente(entrada);
}

void TMain::ActualizarRecientes() {
    ficheros->ActualizarRecientes();
}

void TMain::mnLastFicheroClick(int n) {
    ficheros->AbrirReciente(n);
}

void TMain::mnNuevaEscenaX3DClick() {
    ficheros->NuevaEscena(false);
}

void TMain::mnNuevaEscenaQVRClick() {
    ficheros->NuevaEscena(true);
}
