// The utility dialog: one small window that serves as ten dialogs, one page each (comment,
// USE, question, problems, ROUTE, tree search, text search, progress, scene kind, go to
// line). Each operation sizes and centres the window for its page, shows it (modally for all
// but the progress page) and returns the answer; the callers do the work.
#pragma once

#include "base/Interaccion.h"
#include "base/Utilidad.h"
#include "dialogs/PaginasUtilidad.h"

#include <QDialog>
#include <array>
#include <functional>
#include <string>
#include <vector>

class NodoArbol;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTextEdit;

class TfrmUtilidad : public QDialog {
    Q_OBJECT
public:
    explicit TfrmUtilidad(QWidget* parent = nullptr);
    ~TfrmUtilidad() override;

    bool PedirComentario(std::string& texto);
    // The names come from the scene's nodes; tipo becomes the type of the node named.
    bool PedirUSE(NodoArbol* raiz, std::string& def, std::string& tipo);
    Respuesta Preguntar(const std::string& mensaje, const std::string& titulo);
    // -1, or the index of the problem line the user wants to correct.
    int MostrarProblemas(const ListaLineas& problemas, const std::string& titulo);
    // prefijo and sufijo name the inputOutput fields of an X3D scene on each side.
    bool PedirRuta(NodoArbol* raiz, const std::string& prefijo, const std::string& sufijo,
                   std::string& nodoSalida, std::string& campoSalida, std::string& campoEntrada,
                   std::string& nodoEntrada);
    bool PedirBusquedaArbol(std::string& texto, int& objetivo, bool& mayusculas);
    bool PedirBusquedaTexto(std::string& texto, bool& mayusculas);
    void IniciarProgreso(const std::string& titulo, int maximo, bool mostrarPasos,
                         const std::string& mensaje);
    void AvanzarProgreso(int valor, const std::string& mensaje);
    void TerminarProgreso();
    // True for QVR, false for X3D. icono: "Stop", "Tick" or anything else for none.
    bool ElegirTipoEscena(const std::string& mensaje, const std::string& icono);
    bool PedirLinea(int& linea);

    // The active page's name ("Comentario", "USE", "Pregunta", "Errores", "Rutado",
    // "BúsquedaArbol", "BúsquedaTexto", "Progreso", "ElegirQVR_X3D", "IrALinea"); also the
    // property "paginaActiva" that the context help reads.
    std::string PaginaActiva() const;

    // F1: the help manual; set by the main window.
    std::function<void()> ayuda;
    // Time of day as seconds * 1000 + milliseconds; tests replace it.
    std::function<int()> reloj;

    // Search histories, newest first, for the program run.
    std::vector<std::string> historialArbol;
    std::vector<std::string> historialTexto;

    // Controls, by page.
    QStackedWidget* Paginas;
    QLineEdit* edComentario;
    QPushButton *btnAceptarComentario, *btnCancelarComentario;
    QComboBox* cbUSE;
    QPushButton *btnAceptarUSE, *btnCancelarUSE;
    QLabel* imgPregunta;
    QTextEdit* edPregunta;
    QPushButton *btnSi, *btnNo, *btnCancelarPregunta;
    QLabel* lbTituloErrores;
    QListWidget* lbErrores;
    QLineEdit* edUbicacion;
    QPushButton *btnAceptarErrores, *btnEditarErrores;
    QComboBox *cbNodoSalida, *cbCampoSalida, *cbCampoEntrada, *cbNodoEntrada;
    QLabel *imgTipoSalida, *imgTipoEntrada;
    QPushButton *btnAceptarRuta, *btnCancelarRuta;
    QComboBox* cbBusquedaArbol;
    QCheckBox* cbMayusculasArbol;
    QListWidget* lbObjetivo;
    QPushButton *btnAceptarArbol, *btnCancelarArbol;
    QComboBox* cbBusquedaTexto;
    QCheckBox* cbMayusculasTexto;
    QPushButton *btnAceptarTexto, *btnCancelarTexto;
    QLabel *lbTituloProgreso, *lbMensajeProgreso, *pnlPorcentaje, *pnlPasos;
    QProgressBar* pbProgreso;
    std::array<QLabel*, 3> imgProgreso;
    QTextEdit* edElegir;
    QLabel *pnlStop, *pnlTick;
    QPushButton *btnQVR, *btnX3D;
    QLineEdit* edLinea;
    QPushButton *btnAceptarLinea, *btnCancelarLinea;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    enum Pagina {
        PAG_COMENTARIO,
        PAG_USE,
        PAG_PREGUNTA,
        PAG_ERRORES,
        PAG_RUTADO,
        PAG_BUSQUEDA_ARBOL,
        PAG_BUSQUEDA_TEXTO,
        PAG_PROGRESO,
        PAG_ELEGIR,
        PAG_IR_A_LINEA,
        NUM_PAGINAS
    };

    QWidget* CrearComentario();
    QWidget* CrearUSE();
    QWidget* CrearPregunta();
    QWidget* CrearErrores();
    QWidget* CrearRutado();
    QWidget* CrearBusquedaArbol();
    QWidget* CrearBusquedaTexto();
    QWidget* CrearProgreso();
    QWidget* CrearElegir();
    QWidget* CrearIrALinea();
    void VigilarTeclas(QWidget* raiz);

    // Sizes and centres the window for the page and makes it the active one.
    void AbrirPagina(Pagina pagina);
    // The page shown modally; true when it ended with OK.
    bool Modal(Pagina pagina, QWidget* foco);

    void AceptarUSE();
    void AceptarRuta();
    void AceptarBusquedaArbol();
    void AceptarBusquedaTexto();
    void EditarProblema();
    void MostrarUbicacion();
    // Refills one side's field list for the node named in its node box.
    void LlenarCampos(bool salida);
    void ActualizarIconoCampo(bool salida);
    bool TeclaPregunta(int tecla);

    Pagina pagina = PAG_COMENTARIO;
    const ListaLineas* problemas = nullptr;
    int problemaElegido = -1;
    Respuesta respuesta = Respuesta::Cancelar;
    NodoArbol* raizRuta = nullptr;
    std::string prefijoRuta, sufijoRuta;
    std::vector<PaginasUtilidad::CampoRutado> camposSalida, camposEntrada;
    bool llenando = false;
    int ultimoPorcentaje = 0;
    int contadorIcono = 0;
    int ultimoTiempoIcono = -1;
    int ultimoPintado = -1; // reloj() of the last paint requests served, -1 none yet
    void DejarPintar();
    int maximoProgreso = 0;
    int posicionProgreso = 0;
};
