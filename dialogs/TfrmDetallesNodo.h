// The node details window: one entry of a node catalogue with its fields, browsable with
// the list, Prev and Next (which keep the current index, since names may repeat), and
// switchable to the entry of the same name in the other kind's catalogue.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

class GestorNodos;
class GestorTipos;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

class TfrmDetallesNodo : public QDialog {
    Q_OBJECT
public:
    struct Catalogos {
        GestorNodos* nodosX3D = nullptr;
        GestorTipos* tiposX3D = nullptr;
        GestorNodos* nodosQVR = nullptr;
        GestorTipos* tiposQVR = nullptr;
    };
    TfrmDetallesNodo(const Catalogos& catalogos, QWidget* parent = nullptr);

    // Shown modally; nothing when there is no such entry.
    void MostrarDetalles(GestorNodos* nodos, GestorTipos* tipos, const std::string& nombre);
    void MostrarDetallesIndice(GestorNodos* nodos, GestorTipos* tipos, int indice);
    // The same without showing; false when there is no such entry.
    bool CargarIndice(GestorNodos* nodos, GestorTipos* tipos, int indice);

    void MostrarEntrada(int indice);
    void Anterior();
    void Siguiente();
    // Switches to the other kind's catalogues: the entry of the same name, else the first.
    void CambiarTipo(bool qvr);
    int Indice() const { return indice; }
    GestorNodos* Catalogo() const { return nodos; }

    QLabel *lbTitulo, *lbCategoria, *imgNodo, *pnlIndicador;
    QPlainTextEdit* edDescripcion;
    QComboBox* cbNodos;
    QTableWidget* sgCampos;
    QToolButton *sbBombilla, *sbAnterior, *sbSiguiente;
    QPushButton *btnQVR, *btnX3D, *btnVolver, *btnAyuda;

    std::function<void()> ayuda;
    std::function<void(GestorTipos*)> mostrarTipos; // double click in the fields grid

protected:
    void keyPressEvent(class QKeyEvent* evento) override;

private:
    void LlenarLista();
    GestorNodos* Otro() const;

    Catalogos catalogos;
    GestorNodos* nodos = nullptr;
    GestorTipos* tipos = nullptr;
    int indice = -1;
    bool llenando = false;
};
