// The main window: the MDI frame around the scene window, owning the catalogues, the shared
// work list of lines and the routing affixes; every menu command is a public method here.
// Its menus and bars, start-up, file commands and 3D preview are classes of their own.
#pragma once

#include "base/Utilidad.h"
#include "catalog/GestorNodos.h"
#include "catalog/GestorTipos.h"
#include "shell/TMenusMain.h"

#include <QMainWindow>
#include <QSize>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QFileDialog;
class QMdiArea;
class QMdiSubWindow;
class GestorVRML;
class TArranqueMain;
class TDockVista3D;
class TEjecutor;
class TOrdenesFichero;
class TfrmAyuda;
class TfrmConfiguracion;
class TfrmConsola;
class TfrmDetallesNodo;
class TfrmEdicionCampos;
class TfrmEditor;
class TfrmEditorNodos;
class TfrmEscena;
class TfrmGaleria;
class TfrmIndiceNodos;
class TfrmInicio;
class TfrmRelieve;
class TfrmRutado;
class TfrmSobre;
class TfrmTipos;
class TfrmTools;
class TfrmUtilidad;
class TfrmVista3D;
class TfrmVs;
class VentanaEscena;

class TMain : public QMainWindow, public TMenusMain {
    Q_OBJECT
public:
    struct Opciones {
        std::vector<std::string> argumentos; // command line without the program name
        QSize pantalla;                      // screen size; empty for the real screen
        bool pausas = true;                  // the start-up and error pauses
        GestorVRML* gestorVRML = nullptr;    // the reader and writer; one of its own when none
    };

    // Start-up up to the main window's own set-up; the program may end in here.
    explicit TMain(const Opciones& opciones);
    ~TMain() override;

    // Creates the other windows in their order; TerminarArranque follows.
    void CrearVentanas();
    // The scene window, created after the main window; it lives inside the work area.
    void PonerVentanaEscena(QWidget* ventana, VentanaEscena* escena);
    // The last start-up step: the splash goes, first-run handling, the command line.
    void TerminarArranque();
    // The program's own start: the window shown maximised and painted, then the last step.
    void MostrarYTerminarArranque();
    void TratarPrimeraEjecucion();
    // Every error that no handler caught; the third one ends the program.
    void TratarError();
    void AplicarHerramientas();
    // Node editor, palette, scene window, in this order.
    void AjustarVentanas();
    // The palette at the right of the work area: 120 pixels wide and enabled with the
    // layout "VENTANA", 0 pixels wide and disabled otherwise.
    void RecolocarPaleta();
    // The palette of tools as a child of the work area, on the menus' items.
    void CrearPaleta();

    void ActualizarEstado();
    void AnadirReciente(const std::string& entrada);
    void ActualizarRecientes();
    void AyudaContextual();
    void MostrarAyuda(int tema);
    void QuitarFoco();
    // Edits the scene text in the code editor and reads it back; -1 or the line to select.
    void EditarCodigoEscena(int linea);

    // kind 0 automatic, 1 X3D, 2 QVR; an empty name asks with the open dialog.
    void AbrirEscena(int tipo, const std::string& fichero);
    // Save asks first when the file was read with problems (Yes saves, No is Save As).
    bool GuardarEscena();
    bool GuardarEscenaComo();

    // Menu commands.
    void mnNuevaEscenaX3DClick();
    void mnNuevaEscenaQVRClick();
    void mnAbrirEscenaClick() { AbrirEscena(0, ""); }
    void mnAbrirEscenaX3DClick() { AbrirEscena(1, ""); }
    void mnAbrirEscenaQVRClick() { AbrirEscena(2, ""); }
    void mnGuardarClick() { GuardarEscena(); }
    void mnGuardarComoClick() { GuardarEscenaComo(); }
    void mnLastFicheroClick(int n); // n 0..3
    void mnSalirClick();
    void mnCopiarClick();
    void mnCortarClick();
    void mnPegarClick();
    void mnBorrarClick();
    void mnDeshacerClick();
    void mnRehacerClick();
    void mnUtilidadesEditaDatosClick();
    void mnBuscarClick();
    void mnEdicionBuscarSiguienteClick();
    void BuscarEnCodigo();
    void mnUtilidadesExpandirNodoClick();
    void mnUtilidadesOcultarHijosClick();
    void mnUtilidadesPosicionaClick() { AjustarVentanas(); }
    void mnUtilidadesAsignarClick();
    // X3D Vs QVR: the comparison window on the scene; applied, the tree is shown again.
    void mnUtilidadesConversionClick();
    // Check Values: the value checks listed through the problems page; a chosen line
    // selects its element.
    void mnComprobarValoresClick();
    // The catalogue views: node details from the first entry, the types, the ROUTE links.
    void mnCamposClick(bool qvr);
    void mnTiposClick(bool qvr);
    void mnVinculosRutadoClick();
    // Insert Node: a type chosen in the node index goes in at the tree selection, in a
    // Transform when the index says so.
    void mnInsertarNodoClick();
    void mnGaleriaClick(int tipo);
    // The node index in browse mode on the X3D or QVR catalogue.
    void mnNodosClick(bool qvr);
    // The kind of the open scene (false without one: X3D).
    bool EscenaQVR();
    void mnHerramientasClick(const std::string& disposicion);
    // 3D Relief Generator: the relief's code goes into the scene under its root.
    void mnUtilidadesRelieveClick();
    // QVR Updates: the QVR node catalogue file rebuilt from a folder of API text files.
    void ImportarCatalogoQVR();
    void mnAyudaAyudaClick() { AyudaContextual(); }
    // The settings window on its first page; the tools layout and the code view follow it.
    void mnUtilidadesConfiguracionClick();
    // Run with the viewer of the scene's kind (0), the X3D viewer (1) or the QVR loader (2).
    void mnEjecutarClick(int eleccion);
    void mnVerConsolaQVRClick();
    // View > 3D Preview: the dock beside the scene window (built with Coin only).
    QAction* mnVerVista3D = nullptr;
    TfrmVista3D* frmVista3D = nullptr;
    TDockVista3D* vista3D = nullptr; // the item and the dock, with the scene window
    // A line chosen in the console's messages opens the scene text there.
    void TratarLineaElegida(int linea);
    void AbrirPagina(const std::string& direccion);
    // Saves a picture of the window with the tree page as the file, and one with the code
    // page beside it ("-code" before the extension).
    void Capturar(const QString& fichero);

    // The choose-kind question: message and icon name in, true for QVR.
    std::function<bool(const std::string&, const std::string&)> elegirTipoEscena;
    // The tree search question: text, scope and case flag in and out, true when accepted.
    std::function<bool(std::string&, int&, bool&)> pedirBusquedaArbol;
    std::function<bool(std::string&, bool&)> pedirBusquedaTexto;
    // The search of the code page: its text and case choice.
    std::string busquedaCodigo;
    bool mayusculasCodigo = false;
    // The folder of the QVR API text files; empty when cancelled. A folder dialog when unset.
    std::function<std::string()> elegirCarpetaQVR;

    std::string carpetaPrograma;
    GestorVRML* gestorVRML; // the one scene reader and writer, given the catalogues
    std::unique_ptr<GestorNodos> nodosQVR;
    std::unique_ptr<GestorNodos> nodosX3D;
    std::unique_ptr<GestorTipos> tiposQVR;
    std::unique_ptr<GestorTipos> tiposX3D;
    std::unique_ptr<TfrmInicio> ventanaInicio;
    ListaLineas lineasTrabajo;
    std::string sufijoRutado;
    std::string prefijoRutado;
    int erroresNoTratados = 0;

    QFileDialog* dlgAbrir;
    QFileDialog* dlgSalvar;
    QMdiArea* areaMdi;
    QMdiSubWindow* marcoEscena = nullptr;
    VentanaEscena* frmEscena = nullptr;
    TfrmAyuda* frmAyuda;
    TfrmUtilidad* frmUtilidad = nullptr;
    TfrmVs* frmVs = nullptr;
    TfrmGaleria* frmGaleria = nullptr;
    TfrmDetallesNodo* frmDetallesNodo = nullptr;
    TfrmIndiceNodos* frmIndiceNodos = nullptr;
    TfrmTipos* frmTipos = nullptr;
    TfrmRutado* frmRutado = nullptr;
    TfrmEdicionCampos* frmEdicionCampos = nullptr; // for the node editor's plain fields
    TfrmEditorNodos* frmEditorNodos = nullptr;
    QMdiSubWindow* marcoEditorNodos = nullptr;
    TfrmConfiguracion* frmConfiguracion = nullptr;
    QMdiSubWindow* marcoTools = nullptr;
    TfrmTools* frmTools = nullptr;
    TfrmSobre* frmSobre = nullptr;
    TfrmRelieve* frmRelieve = nullptr;
    TfrmConsola* frmConsola;
    TEjecutor* ejecutor;
    TfrmEditor* frmEditor;

    // The file commands.
    std::unique_ptr<TOrdenesFichero> ficheros;

    static constexpr const char* TITULO = "T R A M O Y A";
    static constexpr const char* ATRIBUCION = "Tramoya 3D scene editor";

protected:
    void closeEvent(QCloseEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // False when the QVR loader still runs and the user does not want it stopped.
    bool PuedeTerminarVisor();
    // The scene window is the active child, so that the edit commands act on it.
    bool EscenaActiva() const;
    // The node editor is the active child: Cut, Copy and Paste act on its boxes.
    bool EditorNodosActivo() const;

    std::unique_ptr<TArranqueMain> arranque;
    bool saliendo = false;
};
