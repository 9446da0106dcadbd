#include "shell/TMain.h"

#include "base/Interaccion.h"
#include "catalog/CargaCatalogos.h"
#include "catalog/Configuracion.h"
#include "catalog/ImportacionQVR.h"
#include "checks/ComprobacionValores.h"
#include "codeeditor/QtColoreado.h"
#include "codeeditor/TfrmEditor.h"
#include "dialogs/TfrmConfiguracion.h"
#include "dialogs/TfrmDetallesNodo.h"
#include "dialogs/TfrmEditorNodos.h"
#include "dialogs/TfrmIndiceNodos.h"
#include "dialogs/TfrmRutado.h"
#include "dialogs/TfrmTipos.h"
#include "dialogs/TfrmUtilidad.h"
#include "dialogs/TfrmVs.h"
#include "editing/EscenaAbierta.h"
#include "editing/VentanaEscena.h"
#include "model/GestorVRML.h"
#include "model/NodoArbol.h"
#include "running/Ejecucion.h"
#include "shell/Disposicion.h"
#include "shell/QtAplicacion.h"
#include "shell/QtDirecciones.h"
#include "shell/TArranqueMain.h"
#include "shell/TDockVista3D.h"
#include "shell/TEdicionEscena.h"
#include "shell/TEjecutor.h"
#include "shell/TOrdenesFichero.h"
#include "shell/TemasAyuda.h"
#include "shell/TfrmAyuda.h"
#include "shell/TfrmConsola.h"
#include "shell/TfrmEscena.h"
#include "shell/TfrmInicio.h"
#include "tools/galerias/InsercionGaleria.h"
#include "tools/galerias/TfrmGaleria.h"
#include "tools/relieve/TfrmRelieve.h"
#include "widgets/QtTexto.h"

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
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolBar>

TMain::TMain(const Opciones& opciones)
    : QMainWindow(nullptr), areaMdi(new QMdiArea(this)),
      arranque(std::make_unique<TArranqueMain>(*this, opciones)) {
    setObjectName("Main");
    setCentralWidget(areaMdi);
    areaMdi->viewport()->installEventFilter(this);
    setMinimumSize(Disposicion::ANCHO_MINIMO_PRINCIPAL, Disposicion::ALTO_MINIMO_PRINCIPAL);
    CrearMenus(*this);
    CrearBarras(*this);
    arranque->Empezar();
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

void TMain::TratarError() {
    ++erroresNoTratados;
    setWindowTitle(TITULO);
    for (int i = 0; i < 3; ++i) {
        QApplication::beep();
        arranque->Pausa(500);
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

void TMain::CrearVentanas() {
    arranque->CrearVentanas();
    ConectarVentanas(*this);
}

void TMain::TerminarArranque() {
    arranque->Terminar();
}

void TMain::MostrarYTerminarArranque() {
    arranque->MostrarYTerminar();
}

void TMain::TratarPrimeraEjecucion() {
    arranque->TratarPrimeraEjecucion();
}
