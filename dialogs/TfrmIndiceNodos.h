// The node index: the node types of one catalogue by category, with their icons, beside
// the recently inserted types. ElegirNodo returns the type chosen for insertion (the
// caller inserts it); MostrarIndice browses and opens the details of a node.
#pragma once

#include "dialogs/NodosRecientes.h"

#include <QDialog>
#include <QHash>
#include <QIcon>
#include <functional>
#include <string>
#include <vector>

class GestorNodos;
class QLabel;
class QListWidget;
class QToolButton;

class TfrmIndiceNodos : public QDialog {
    Q_OBJECT
public:
    // The two node catalogues (borrowed) and the recent nodes file, read here and
    // written when the window is destroyed.
    TfrmIndiceNodos(GestorNodos* nodosX3D, GestorNodos* nodosQVR,
                    const std::string& ficheroRecientes, QWidget* parent = nullptr);
    ~TfrmIndiceNodos() override;

    // Empty when cancelled, switched to the other catalogue or without a catalogue. On
    // entry transform tells whether "Transform" is offered; on return whether it was used.
    std::string ElegirNodo(GestorNodos* catalogo, const std::string& pista, bool& transform);
    void MostrarIndice(GestorNodos* catalogo);

    // The steps of a showing, for ElegirNodo and MostrarIndice (and tests): Abrir prepares
    // the window without showing it, Resultado is what the showing returns.
    bool Abrir(GestorNodos* catalogo, bool insercion, const std::string& pista,
               bool ofrecerTransform);
    std::string Resultado() const;
    void LlenarNodos(int categoria);
    // Enter or double click in a list, "Add", "Transform".
    void Aceptar();
    void CambiarCatalogo(bool qvr);

    GestorNodos* Catalogo() const { return catalogo; }
    bool Insercion() const { return insercion; }
    bool TransformElegido() const { return transformElegido; }
    const NodosRecientes& Recientes() const { return recientes; }

    QListWidget *ListaCat, *ListaNodos, *lbRecientes;
    QToolButton *sbTransform, *sbAnadir, *sbQVR, *sbX3D, *sbDetalles, *sbAnterior, *sbSiguiente,
        *sbAyuda, *sbVolver;

    std::function<void()> ayuda;
    // The node details window on the entry of that name of the catalogue.
    std::function<void(GestorNodos*, const std::string&)> mostrarDetalles;

    static constexpr const char* TODOS = "All Nodes";

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(class QKeyEvent* evento) override;
    void showEvent(class QShowEvent* evento) override;

private:
    void CrearListas();
    void CrearBotones();
    void Disponer();
    void Conectar();
    void ConstruirCategorias();
    void PonerTitulo();
    void ElegirEnLista(const std::string& objetivo);
    void ElegirCategoria(const std::string& categoria);
    void SeleccionarFila(int fila);
    void LlenarRecientes();
    QIcon IconoEntrada(int indice);

    GestorNodos* nodosX3D;
    GestorNodos* nodosQVR;
    std::string rutaRecientes;
    NodosRecientes recientes;
    GestorNodos* catalogo = nullptr;
    bool insercion = false;
    std::string elegido;
    bool transformElegido = false;
    std::vector<QIcon> iconos;
    QHash<QString, QIcon> iconosCargados;
};
