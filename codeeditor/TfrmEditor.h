// The code editor: a modal window with one tab per file, the scene's text handed over by
// EditarCodigo among them; its menus, bars and status, and the commands they run on the tabs.
// Colouring, auto-completion and autotext serve ".x3d" tabs.
#pragma once

#include "base/Utilidad.h"
#include "catalog/ClaseEscena.h"
#include "codeeditor/TPanelInsercion.h"
#include "codeeditor/TPestanasEditor.h"

#include <QDialog>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class GestorNodos;
class QAction;
class QKeyEvent;
class QLabel;
class QListWidget;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QTabBar;
class QTimer;
class QToolBar;
class TColoreador;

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
    void ActualizarEstado();

    DatosFichero& Actual() { return pestanas->Dar(actual); }

    // The tab bar and the text control come first: the tabs show their documents in them.
    QTabBar* TabControl;
    QPlainTextEdit* Texto;
    std::unique_ptr<TPestanasEditor> pestanas;
    // The tabs' files and the current one.
    std::vector<DatosFichero>& ficheros;
    int& actual;
    std::string textoBusqueda;
    bool distinguirMayusculas = true;
    uint8_t tipoEscena = ESCENA_X3D;

    QMenuBar* menu;
    QAction *mnNuevo, *mnAbrir, *mnGuardar, *mnGuardarComo, *mnGuardarTodo, *mnCerrar, *mnMantener,
        *mnDescartar, *mnDeshacer, *mnCortar, *mnCopiar, *mnPegar, *mnBuscar, *mnBuscarSiguiente,
        *mnIrALinea, *mnConfiguracion, *mnAutoTexto, *mnAutocompletar, *mnEjecutar, *mnConsola,
        *mnManual, *mnAcerca;
    std::array<QAction*, 4> mnIrAMarca{}, mnPonerMarca{};
    QWidget* pnlMarcas;
    TPanelInsercion* pnlInsercion;
    QListWidget* lbVRML; // the popup's lists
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
    static QPlainTextEdit* CrearTexto(QWidget* ventana);
    QWidget* CrearBarraEstado();
    // The buttons of the marks' actions.
    void CrearPanelMarcas();
    QToolBar* CrearBarraHerramientas();
    void Colocar(QToolBar* barra, QWidget* barraEstado);
    QAction* Orden(QMenu* menu, const char* nombre, const QString& texto,
                   const QKeySequence& atajo = {});
    // The menus, each group with its actions and their wiring.
    void CrearMenus();
    void CrearMenuArchivo();
    void CrearMenuEdicion();
    void CrearMenuMarcas();
    void CrearMenusUtilidades();
    void Pegar();
    void Formatear(const QString* texto);
    // After the window closes: the scene tab's text handed back when kept, and the tab gone.
    bool EntregarEscena(ListaLineas& lineas, std::string& fichero, int& fila, int& columna,
                        bool& modificado);
    // The tab at the place of one just closed, or the last, shown afresh.
    void MostrarTrasQuitar();
    bool PuedeVolver();
    bool TeclaTexto(QKeyEvent* tecla);
    void GuardarCarpeta(const std::string& fichero);
    const GestorNodos* Catalogo() const;

    const GestorNodos* nodosX3D = nullptr;
    const GestorNodos* nodosQVR = nullptr;
    TColoreador* coloreador;
    bool volviendo = false;
    bool mantener = false;
    bool avisoLineas = false;
    int lineaElegir = -1;
    int filaCursor = 0, columnaCursor = 0;
    bool primeraPintura = false;
    char prefijoMarca = 0; // 'K' or 'Q' after Ctrl+K or Ctrl+Q
};
