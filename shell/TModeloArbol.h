// The scene tree seen by the tree view: the rows of an element are its non-empty children
// slots, in slot order, with the root as the single top-level row. Nothing is copied up
// front: a parent's rows are read from the tree the first time they are asked for, and
// each element with an index keeps its row record in itemVista, so that an element finds
// its index and an index its element in constant time. After that, rows change only
// through InsertarFila, QuitarFila and PonerRaiz, which keep the views informed.
#pragma once

#include <QAbstractItemModel>
#include <QIcon>

#include <deque>
#include <functional>
#include <vector>

class EscenaAbierta;
class NodoArbol;

class TModeloArbol : public QAbstractItemModel {
    Q_OBJECT
public:
    // The scene gives the texts and images of the elements.
    explicit TModeloArbol(const EscenaAbierta& escena, QObject* parent = nullptr);
    ~TModeloArbol() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Drag and drop only reorders siblings: the dragged element is dropped on a sibling's
    // item and goes in front of it through soltar; nothing else accepts a drop, and the
    // view never moves rows by itself.
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indices) const override;
    bool canDropMimeData(const QMimeData* datos, Qt::DropAction accion, int fila, int columna,
                         const QModelIndex& padre) const override;
    bool dropMimeData(const QMimeData* datos, Qt::DropAction accion, int fila, int columna,
                      const QModelIndex& padre) override;
    std::function<void(NodoArbol* arrastrado, NodoArbol* hermano)> soltar;
    // The element whose item is being dragged (the last one dragged).
    NodoArbol* Arrastrado() const { return arrastrado; }

    NodoArbol* Raiz() const { return raiz; }
    NodoArbol* Elemento(const QModelIndex& indice) const;
    // The index of a shown element; invalid for an element outside the shown tree.
    QModelIndex Indice(NodoArbol* elemento) const;

    // Images by the scene's icon indexes.
    void PonerIconos(std::vector<QIcon> nuevos);

    // Shows another tree (none for an empty view). The tree shown so far must still
    // exist: its elements lose their links to the view.
    void PonerRaiz(NodoArbol* nueva);
    // After the element has been linked into the shown tree: its row appears in front of
    // the row of the next non-empty slot. Nothing for an element that already has a row.
    void InsertarFila(NodoArbol* elemento);
    // Before the element is taken out of the tree or destroyed: its row and the rows of
    // its subtree go.
    void QuitarFila(NodoArbol* elemento);
    // The texts and images of every row on show are asked for again.
    void RefrescarTextos();
    void RefrescarElemento(NodoArbol* elemento);

    // Elements that have a row record now: those the views have asked for so far.
    int NumeroItems() const { return static_cast<int>(items.size() - libres.size()); }

private:
    struct ItemArbol {
        NodoArbol* elemento = nullptr;
        int fila = 0;
        bool cargado = false;          // hijos holds the rows
        std::vector<NodoArbol*> hijos; // the rows, once read
    };

    ItemArbol* Item(const NodoArbol* elemento) const;
    ItemArbol* CrearItem(NodoArbol* elemento, int fila) const;
    // The rows of a parent, read from its slots the first time (leaving out one element).
    ItemArbol& Filas(NodoArbol* padre, const NodoArbol* excluido = nullptr) const;
    void Renumerar(ItemArbol& padre, int desde) const;
    void SoltarItems(NodoArbol* elemento);
    void SoltarTodo();

    const EscenaAbierta& escena;
    NodoArbol* raiz = nullptr;
    std::vector<QIcon> iconos;
    mutable std::deque<ItemArbol> items;
    mutable std::vector<ItemArbol*> libres;
    mutable NodoArbol* arrastrado = nullptr;
};
