// The settings window: code fonts and colours, the type and node catalogues of either set,
// the autotext elements and the general settings, on five pages. Everything is edited on
// copies; nothing is written or changed in the program until Accept.
#pragma once

#include "catalog/EdicionCatalogos.h"
#include "dialogs/TPaginaAutoTexto.h"
#include "dialogs/TPaginaFuente.h"
#include "dialogs/TPaginaGeneral.h"
#include "dialogs/TPaginaNodos.h"
#include "dialogs/TPaginaTipos.h"

#include <QDialog>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QColor;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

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

    // Buttons, as a person clicks them.
    void sbRestaurarClick();
    void sbAceptarClick();
    void sbCancelarClick();
    // The Types and Nodes pages show the other set (its copies are read the first time).
    void CambiarConjunto(int tipoEscena);

    // The colour and file choices, replaceable by tests. A file choice gets a caption, a
    // folder and a name filter and gives the chosen path, empty when cancelled.
    std::function<bool(uint32_t& color)> elegirColor;
    std::function<std::string(const QString&, const QString&, const QString&)> elegirFichero;
    // The code views' formatting, given by the program: the example is formatted with it
    // (rich: coloured) while the page's values are in the configuration.
    std::function<void(QPlainTextEdit*, const QString&, bool rico, const GestorNodos*)>
        formatearMuestra;
    // How the colour panels show a colour of the configuration (system colours included).
    static void PonerConversorColor(std::function<QColor(uint32_t)> conversor);
    std::function<void()> ayuda;

    QTabWidget* Carpetas;
    TPaginaFuente* paginaFuente;
    TPaginaTipos* paginaTipos;
    TPaginaNodos* paginaNodos;
    TPaginaAutoTexto* paginaAutoTexto;
    TPaginaGeneral* paginaGeneral;
    QPushButton *sbRestaurar, *sbAyuda, *sbAceptar, *sbCancelar;

    // The copies of the set shown on the Types and Nodes pages.
    EdicionCatalogos& Edicion() { return *catalogos[conjunto]; }
    int conjunto = 0; // set shown on the Types and Nodes pages
    // The X3D nodes the example is coloured with, none before they are read.
    const GestorNodos* NodosMuestra() const;
    // A type added, changed or deleted on the Types page: the Nodes page follows.
    void TiposCambiados();

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void CrearBotones();
    bool CargarConjunto(int tipoEscena);
    // A type, node or field is being edited (the set can not change).
    bool Editando() const;
    void Terminar();

    std::array<std::unique_ptr<EdicionCatalogos>, 2> catalogos;
};
