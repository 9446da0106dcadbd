// The settings window: code fonts and colours, the type and node catalogues of either set,
// the autotext elements and the general settings, on five pages. Everything is edited on
// copies; nothing is written or changed in the program until Accept.
#pragma once

#include "catalog/AjustesFuente.h"
#include "catalog/AjustesGenerales.h"
#include "catalog/EdicionAutoTexto.h"
#include "catalog/EdicionCatalogos.h"

#include <QDialog>
#include <array>
#include <functional>
#include <memory>
#include <string>

class QCheckBox;
class QColor;
class QIcon;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

class TfrmConfiguracion : public QDialog {
    Q_OBJECT
public:
    enum Pagina { PAGINA_FUENTE, PAGINA_TIPOS, PAGINA_NODOS, PAGINA_AUTOTEXTO, PAGINA_GENERAL };

    explicit TfrmConfiguracion(QWidget* parent = nullptr);
    ~TfrmConfiguracion() override;

    // Opens modally on the page; true when accepted (everything then written).
    bool MostrarConfiguracion(int pagina);
    // "Fuente", "Tipos", "Nodos", "AutoTexto" or "General".
    std::string NombrePagina() const;

    // Fills every page from the configuration and the files; false when a catalogue is missing.
    bool CargarPaginas();
    // Every page into the configuration and the modified copies into their files.
    void GuardarPaginas();
    void ActualizarMuestra();

    // Buttons, as a person clicks them.
    void sbRestaurarClick();
    void sbAceptarClick();
    void sbCancelarClick();
    void FntPaletaClick(int indice); // 0..19
    void btnOtrosClick();
    void FntPnlDestinoClick(QPushButton* destino);
    void TiposSeleccionar(int fila);
    void TiposSbNuevoClick();
    void TiposSbAnadirEditarClick();
    void TiposSbBorrarClick();
    void TiposSbBorrarTodoClick();
    void TiposSbExaminarClick();
    void CambiarConjunto(int tipoEscena);
    void NodosMostrar(int indice);
    void NodosSbNuevoClick();
    void NodosSbEditarClick();
    void NodosSbBorrarClick();
    void NodosSbBorrarTodoClick();
    void NodosSeleccionarCampo(int fila);
    void NodosSbNuevoCampoClick();
    void NodosSbEditarCampoClick();
    void NodosSbBorrarCampoClick();
    void NodosSbExaminarClick(QLineEdit* destino, bool icono);
    void ATSeleccionarExtension(int fila);
    void ATSeleccionarElemento(int fila);
    void btnNuevoATClick();
    void btnEditarATClick();
    void btnBorrarATClick();
    void GenVisorClick(QLineEdit* destino);

    // The colour and file choices, replaceable by tests. A file choice gets a caption, a
    // folder and a name filter and gives the chosen path, empty when cancelled.
    std::function<bool(uint32_t& color)> elegirColor;
    // The code views' formatting, given by the program: the example is formatted with it
    // (rich: coloured) while the page's values are in the configuration.
    std::function<void(QPlainTextEdit*, const QString&, bool rico, const GestorNodos*)>
        formatearMuestra;
    // How the colour panels show a colour of the configuration (system colours included).
    static void PonerConversorColor(std::function<QColor(uint32_t)> conversor);
    static QColor ColorVisible(uint32_t color);
    // A colour panel holds a colour of the configuration and shows it.
    static void PonerColor(QPushButton* panel, uint32_t color);
    static uint32_t ColorDe(const QPushButton* panel);
    // The picture of an entry button ("Nuevo", "Editar", "Salvar" ...).
    static QIcon IconoBoton(const char* nombre);
    std::function<std::string(const QString&, const QString&, const QString&)> elegirFichero;

    QTabWidget* Carpetas;
    QPushButton *sbRestaurar, *sbAyuda, *sbAceptar, *sbCancelar;
    std::function<void()> ayuda;

    // Font page.
    QComboBox *FntCbModo, *FntCbFuente, *FntCbTamEditor, *FntCbTamCodigo;
    QLabel* FntLbFuenteUsada;
    QListWidget* FntLbElementos;
    QCheckBox *FntCbNegrita, *FntCbCursiva, *FntCbNegritaGen, *FntCbCursivaGen;
    std::array<QPushButton*, 20> FntPnl{};
    QPushButton *FntPnlSeleccionado, *FntPnlOtro, *btnOtros;
    QPushButton *FntPnlColorFondo, *FntPnlColorProps, *FntPnlColorGen;
    QPlainTextEdit* FntMuestra;

    // Types page.
    QGroupBox* TiposGrupo;
    QTableWidget* TiposGrid;
    QLabel* TiposImgIcono;
    QLineEdit *TiposEdIcono, *TiposEdNombre, *TiposEdEjemplo;
    QComboBox* TiposCbHijos;
    QPushButton *TiposSbLimpiar, *TiposSbExaminar, *TiposSbNuevo, *TiposSbAnadirEditar,
        *TiposSbBorrar, *TiposSbBorrarTodo, *TiposSbX3D, *TiposSbQVR;

    // Nodes page.
    QGroupBox* NodosGrupo;
    QLabel *NodosIcono, *NodosLbContador;
    QComboBox* NodosCbNombre;
    QLineEdit *NodosEdTipo, *NodosEdImagen, *NodosEdIcono, *NodosMmDescripcion;
    QPushButton *NodosSbAnterior, *NodosSbSiguiente, *NodosSbNuevo, *NodosSbEditar, *NodosSbBorrar,
        *NodosSbBorrarTodo, *NodosSbX3D, *NodosSbQVR;
    QTableWidget* NodosGrid;
    QLineEdit *NodosEdNombreCampo, *NodosEdValorCampo;
    QComboBox *NodosCbTipoCampo, *NodosCbRutado;
    QPushButton *NodosSbNuevoCampo, *NodosSbEditarCampo, *NodosSbBorrarCampo;

    // Autotext page.
    QListWidget *lbExtensionesAT, *lbElementosAT;
    QGroupBox* gbElementoAT;
    QLineEdit *edElementoAT, *edExtensionAT;
    QPlainTextEdit* mmAT;
    QPushButton *btnNuevoAT, *btnEditarAT, *btnBorrarAT;

    // General page.
    QLineEdit *edGenPrimeraLineaQVR, *edGenPrimeraLineaX3D, *edGenPalabrasReservadas,
        *edGenNodosSinAnidamiento, *edGenVisorX3D, *edGenVisorQVR, *edGenUIT;
    QRadioButton *rbGenHerramientasVentana, *rbGenHerramientasBarra, *rbGenHerramientasOcultar,
        *rbGenEscenaIniQVR, *rbGenEscenaIniX3D;
    QCheckBox *cbUsarConsolaQVR, *cbGenAutoCompletar, *cbGenNombrarNodos;
    QComboBox *comboGenJustificado, *comboGenRetardoAC;

    // The copies being edited.
    EdicionCatalogos& Edicion() { return *catalogos[conjunto]; }
    EdicionAutoTexto autotexto;
    int conjunto = 0; // set shown on the Types and Nodes pages
    int nodoMostrado = -1;
    bool editandoTipo = false, anadiendoTipo = false;
    bool editandoNodo = false, anadiendoNodo = false;
    bool editandoCampo = false, anadiendoCampo = false;
    bool editandoAT = false, anadiendoAT = false;

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    QWidget* CrearPaginaFuente();
    QWidget* CrearPaginaTipos();
    QWidget* CrearPaginaNodos();
    QWidget* CrearPaginaAutoTexto();
    QWidget* CrearPaginaGeneral();

    void PonerFuente(const AjustesFuente& a);
    AjustesFuente LeerFuente() const;
    void MostrarElemento(int fila);
    void PonerGeneral(const AjustesGenerales& a);
    AjustesGenerales LeerGeneral() const;
    bool CargarConjunto(int tipoEscena);
    void LlenarTipos();
    void HabilitarTipos();
    void LlenarNombresNodos();
    void HabilitarNodos();
    void LlenarCampos();
    void LlenarAutoTexto(const std::string& extension, int elemento);
    void HabilitarAT();
    // Checks the picture of the box and shows it in the preview; size 0 for no size rule.
    bool ValidarImagen(const QString& fichero, QLabel* vista, int tamano, bool mensajes, bool jpg);
    void Terminar();

    std::array<std::unique_ptr<EdicionCatalogos>, 2> catalogos;
    AjustesFuente fuenteCargada;
    std::array<EstiloColor, AjustesFuente::NUM_ELEMENTOS> registros{};
    bool tamCodigoUltimo = false; // which size list changed last
    bool cargando = false;
};
