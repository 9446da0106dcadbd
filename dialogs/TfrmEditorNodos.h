// The node editor, docked at the left of the main window: it shows the element the scene
// window hands it (a node with its fields, a field, a ROUTE end or the scene root) and
// edits DEF names, the scene's file name and plain field values in place, every change
// one undoable edit of the scene window.
#pragma once

#include "dialogs/CandidatosRutado.h"

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class GestorNodos;
class GestorTipos;
class NodoArbol;
class QLabel;
class QLineEdit;
class QListWidget;
class QTabWidget;
class QTableWidget;
class QToolButton;
class VentanaEscena;

class TfrmEditorNodos : public QWidget {
    Q_OBJECT
public:
    explicit TfrmEditorNodos(QWidget* parent = nullptr);

    // The scene window whose elements are shown; none clears the editor.
    void PonerEscena(VentanaEscena* ventana);
    // Shows the element; a name typed into the name box is applied first.
    void MostrarElemento(NodoArbol* elemento);
    // The link action of the current field.
    void btnEnlaceVerdeClick();
    void EnfocarEditor();
    // The name box applied to the current node (its DEF name) or the root (the file name).
    void AplicarNombre();
    void CortarTexto();
    void CopiarTexto();
    void PegarTexto();

    NodoArbol* NodoActual() const { return nodoActual; }
    NodoArbol* CampoActual() const { return campoActual; }

    // The field value window on a field; it stores the value it accepts into the field.
    std::function<void(NodoArbol*, GestorNodos*, GestorTipos*)> editarValorCampo;
    std::function<void(GestorNodos*, GestorTipos*, const std::string&)> mostrarDetalles;
    std::function<void(GestorTipos*)> mostrarTipos;
    // The main window's open dialog for a url: its picture dialog with imagen; the chosen
    // path, empty when cancelled.
    std::function<std::string(bool imagen)> elegirFichero;
    // The node index on the catalogue with the field's name as hint and no Transform
    // choice: the node type to insert, empty when none. Without it node fields take no child.
    std::function<std::string(GestorNodos*, const std::string&)> elegirNodo;
    // The main window's routing affixes; "set_" and "_changed" without them.
    const std::string* prefijoRutado = nullptr;
    const std::string* sufijoRutado = nullptr;

    // The create-ROUTE buttons: from the selected Out candidate into the current field, and
    // from the current field to the selected In candidate.
    void sbEventOutClick();
    void sbEventInClick();

    QToolButton* imgNodo;
    QLabel* lbNombreNodo;
    QLineEdit* edNombreNodo;
    QTabWidget* Carpetas;
    QWidget* TabCampos;
    QWidget* TabEventos;
    QTableWidget* gridCampos;
    QLineEdit* edDatosCampo;
    QToolButton* btnEnlaceVerde;
    QLabel* lbEvento;
    QWidget* pnlEventos;
    QLabel* pnlNombreCampo;
    QToolButton* sbEventOut;
    QToolButton* sbEventIn;
    QTableWidget* gridEventos;
    QListWidget* listEventOut;
    QListWidget* listEventIn;
    QLabel* BarraDeEstado;

    static constexpr int ANCHO = 302;
    static constexpr int ALTO_MINIMO = 375;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void CrearCabeza();
    void CrearTabCampos();
    void CrearTabEventos();
    void CrearBarraDeEstado();
    void Disponer();
    void Conectar();
    void Limpiar();
    void LlenarCampos(NodoArbol* nodo);
    void PosicionarCampo(NodoArbol* campo);
    void ColocarCaja();
    void CargarCaja();
    void GuardarValor(const QString& texto);
    void CambiarValor(NodoArbol* campo, const std::string& valor);
    void MoverFila(int paso);
    // The element still hangs from the scene's root.
    bool EnArbol(const NodoArbol* elemento) const;
    void ActualizarEstado();
    void MostrarEventos(NodoArbol* campo);
    void MostrarRuta(NodoArbol* ruta);
    void CrearRuta(bool salida);
    std::string Prefijo() const { return prefijoRutado ? *prefijoRutado : "set_"; }
    std::string Sufijo() const { return sufijoRutado ? *sufijoRutado : "_changed"; }

    VentanaEscena* ventana = nullptr;
    NodoArbol* nodoActual = nullptr;
    NodoArbol* campoActual = nullptr;
    std::vector<NodoArbol*> filas;
    bool renombrando = false;
    bool cargando = false;
    CandidatosRutado::Lista candidatos;
    // Consecutive showings of a ROUTE alternate between its ends, the source first.
    bool extremoDestino = true;
    int reintentos = 0;
};
