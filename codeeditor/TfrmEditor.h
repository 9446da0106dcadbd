// The code editor: a modal window with one tab per file, the scene's text handed over by
// EditarCodigo among them. Each tab keeps its own document (text and undo history); the
// modified marks and the bookmarks follow the document's change signal, so every kind of
// edit counts. Colouring, auto-completion and autotext serve ".x3d" tabs.
#pragma once

#include "base/Utilidad.h"
#include "catalog/ClaseEscena.h"
#include "codeeditor/ListaAutocompletar.h"
#include "codeeditor/MarcasTexto.h"

#include <QDialog>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class GestorNodos;
class QAction;
class QFrame;
class QLabel;
class QListWidget;
class QMenuBar;
class QPlainTextEdit;
class QTabBar;
class QTextDocument;
class QTimer;
class TColoreador;

struct DatosFichero {
    bool cambiado = false;   // changed while the editor was open
    bool modificado = false; // unsaved changes
    int primeraLinea = 0;
    int inicioSeleccion = 0;
    int longitudSeleccion = 0;
    MarcasTexto marcas;
    bool esEscena = false;
    std::string fichero;
    // The file's form, kept by every save: gzip or not, and its line end.
    bool comprimido = false;
    std::string finLinea = "\r\n";
    // The tab's text with its undo history, owned by the window.
    QTextDocument* texto = nullptr;
};

class TfrmEditor : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEditor(QWidget* parent = nullptr);
    ~TfrmEditor() override;

    // The node catalogues of the two scene kinds (0 X3D, 1 QVR).
    void PonerCatalogos(const GestorNodos* x3d, const GestorNodos* qvr);

    // Edits the lines in a tab of their own, modally. True when the user returned with
    // "Maintain Changes": lineas, fichero and modificado then hold the tab's text, name and
    // mark, and fila / columna (from 0) its caret when it was the current tab. lineaElegir
    // (from 1) is selected in every tab when the window opens; -1 puts the caret at fila and
    // columna instead.
    // The form (gzip, line end) the scene's file is saved in from the next EditarCodigo's
    // scene tab; without it the form is the file's own, or plain with CR LF for a new one.
    void PonerFormaEscena(bool comprimido, const std::string& finLinea);
    bool EditarCodigo(ListaLineas& lineas, std::string& fichero, int lineaElegir, int& fila,
                      int& columna, uint8_t tipoEscena, bool& modificado);

    // Services of the main window; tests give their own.
    std::function<QString()> titulo;
    std::function<std::string()> elegirFicheroAbrir;
    std::function<std::string(const std::string&)> elegirFicheroGuardar;
    std::function<bool(std::string&, bool&)> pedirBusquedaTexto;
    std::function<bool(int&)> pedirLinea;
    // Runs a file with a viewer choice and a scene kind; the line chosen in the console or -1.
    std::function<int(const std::string&, int, uint8_t)> lanzarVisor;
    std::function<int()> verConsola;
    std::function<void()> ayuda;
    // The settings window and the about box of the program: their commands are enabled
    // once they are given.
    void PonerVentanasPrograma(std::function<void()> ajustes, std::function<void()> acerca);

    // Commands, each also on a menu.
    int AnadirFichero(const std::string& fichero, const QString& texto, bool esEscena,
                      bool modificado);
    void MostrarTab(int i);
    void Nuevo();
    void Abrir();
    bool Guardar(int i);
    bool GuardarComo(int i);
    void GuardarTodo();
    // Asks for a modified tab; false when the user keeps it.
    bool CerrarTab(int i);
    void MantenerCambios();
    void DescartarCambios();
    void PonerMarca(int k);
    void IrAMarca(int k);
    void Buscar();
    void BuscarSiguiente();
    void IrALineaPedida();
    void SeleccionarLinea(int linea);
    void SeleccionarLineaEnTodas(int linea);
    void Ejecutar();
    // The auto-completion list for the word before the caret (the timer's end).
    void Autocompletar();
    void InsertarAutoTexto();
    // Inserts the item text in place of the `quitar` characters before the caret.
    void InsertarTexto(const std::string& texto, int quitar);
    void ActualizarEstado();

    DatosFichero& Actual() { return ficheros[static_cast<size_t>(actual)]; }
    int TabEscena() const;
    bool EsX3D(int i) const;
    QString TextoTab(int i) const;

    std::vector<DatosFichero> ficheros;
    int actual = -1;
    std::string textoBusqueda;
    bool distinguirMayusculas = true;
    uint8_t tipoEscena = ESCENA_X3D;
    ListaAutocompletar listaAutocompletar;
    int longitudPalabra = 0;

    QMenuBar* menu;
    QAction *mnNuevo, *mnAbrir, *mnGuardar, *mnGuardarComo, *mnGuardarTodo, *mnCerrar, *mnMantener,
        *mnDescartar, *mnDeshacer, *mnCortar, *mnCopiar, *mnPegar, *mnBuscar, *mnBuscarSiguiente,
        *mnIrALinea, *mnConfiguracion, *mnAutoTexto, *mnAutocompletar, *mnEjecutar, *mnConsola,
        *mnManual, *mnAcerca;
    std::array<QAction*, 4> mnIrAMarca{}, mnPonerMarca{};
    QTabBar* TabControl;
    QWidget* pnlMarcas;
    QPlainTextEdit* Texto;
    QFrame* pnlInsercion;
    QListWidget* lbVRML;
    QListWidget* lbAT;
    QLabel *pnlInsert, *pnlModificado, *pnlLineas, *pnlFilaCol, *pnlTipoEscena, *lbNombreFichero;
    QTimer* TimerAC;

    static constexpr const char* NUEVO_FICHERO = "?:\\New Scene.x3d";

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    bool formaPuesta = false;
    bool comprimidoEscena = false;
    std::string finLineaEscena = "\r\n";
    void CrearMenus();
    void GuardarEstadoTab();
    void Formatear(const QString* texto);
    void CambioTexto(QTextDocument* doc, int posicion, int quitados, int anadidos);
    bool PuedeVolver();
    bool TeclaLista(class QKeyEvent* tecla);
    bool TeclaTexto(class QKeyEvent* tecla);
    void MostrarPanel(QListWidget* lista);
    void OcultarPanel();
    void LlenarAutoTexto();
    void TituloTab(int i);
    const GestorNodos* Catalogo() const;

    const GestorNodos* nodosX3D = nullptr;
    const GestorNodos* nodosQVR = nullptr;
    TColoreador* coloreador;
    bool volviendo = false;
    bool mantener = false;
    bool cargando = false;
    bool avisoLineas = false;
    int lineaElegir = -1;
    int filaCursor = 0, columnaCursor = 0;
    bool primeraPintura = false;
    char prefijoMarca = 0; // 'K' or 'Q' after Ctrl+K or Ctrl+Q
};
