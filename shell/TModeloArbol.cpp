/*
 * Lets a tree view browse the scene's element tree without copying it. An index carries a pointer
 * to its element, and the element's itemVista leads back to a record that holds its row number
 * and, once read, the list of its child rows. The view's questions create these records through
 * const methods, which is why the record store is mutable. Insertions and removals then keep the
 * cached lists, the row numbers and the view in step, so a caller links an element into the tree
 * before InsertarFila and calls QuitarFila before taking it out.
 */
#include "shell/TModeloArbol.h"

#include "editing/EscenaAbierta.h"
#include "model/NodoArbol.h"

#include <QMimeData>

#include <algorithm>

namespace {

constexpr const char* TIPO_ARRASTRE = "application/x-tramoya-elemento";

} // namespace

TModeloArbol::TModeloArbol(const EscenaAbierta& escena, QObject* parent)
    : QAbstractItemModel(parent), escena(escena) {}

TModeloArbol::~TModeloArbol() = default;

TModeloArbol::ItemArbol* TModeloArbol::Item(const NodoArbol* elemento) const {
    return elemento ? static_cast<ItemArbol*>(elemento->itemVista) : nullptr;
}

// Returns the element's record, making one when it has none. A released record is reused first.
// Otherwise the deque grows at its end, which leaves the other records where they are; the
// pointers in itemVista and libres depend on that.
TModeloArbol::ItemArbol* TModeloArbol::CrearItem(NodoArbol* elemento, int fila) const {
    ItemArbol* item = Item(elemento);
    if (!item) {
        if (libres.empty()) {
            item = &items.emplace_back();
        } else {
            item = libres.back();
            libres.pop_back();
        }
        item->elemento = elemento;
        item->cargado = false;
        item->hijos.clear();
        elemento->itemVista = item;
    }
    // Refreshed for an existing record too, so the row last asked for is the one stored.
    item->fila = fila;
    return item;
}

// Empty slots take no row: slots A, null, B give A row 0 and B row 1. InsertarFila passes excluido
// because its element is already in the slots while the view has not yet been told of it.
TModeloArbol::ItemArbol& TModeloArbol::Filas(NodoArbol* padre, const NodoArbol* excluido) const {
    ItemArbol* item = Item(padre);
    if (!item) item = CrearItem(padre, 0);
    if (!item->cargado) {
        const ArrayDinamico& ranuras = padre->hijos;
        item->hijos.clear();
        for (int32_t i = 0; i <= ranuras.UltimoIndice(); ++i) {
            NodoArbol* hijo = ranuras.Obtener(i);
            if (hijo && hijo != excluido) item->hijos.push_back(hijo);
        }
        item->hijos.shrink_to_fit();
        item->cargado = true;
    }
    return *item;
}

// Children without a record are passed over, since index() gives them their row when they are
// first asked for.
void TModeloArbol::Renumerar(ItemArbol& padre, int desde) const {
    for (int f = desde; f < static_cast<int>(padre.hijos.size()); ++f)
        if (ItemArbol* item = Item(padre.hijos[f])) item->fila = f;
}

QModelIndex TModeloArbol::index(int row, int column, const QModelIndex& parent) const {
    if (row < 0 || column != 0) return {};
    if (!parent.isValid()) {
        if (row != 0 || !raiz) return {};
        CrearItem(raiz, 0);
        return createIndex(0, 0, raiz);
    }
    NodoArbol* padre = Elemento(parent);
    if (!padre) return {};
    ItemArbol& filas = Filas(padre);
    if (row >= static_cast<int>(filas.hijos.size())) return {};
    NodoArbol* hijo = filas.hijos[row];
    // The record must exist before the index is handed out: parent() and Indice() later take the
    // row from it.
    CrearItem(hijo, row);
    return createIndex(row, 0, hijo);
}

// The parent's row comes from its own record, so no search among its siblings is needed. The root
// gets an invalid index, which Qt reads as the top level.
QModelIndex TModeloArbol::parent(const QModelIndex& child) const {
    NodoArbol* e = Elemento(child);
    if (!e || e == raiz || !e->padre) return {};
    const ItemArbol* item = Item(e->padre);
    if (!item) return {};
    return createIndex(item->fila, 0, e->padre);
}

int TModeloArbol::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid()) return raiz ? 1 : 0;
    if (parent.column() != 0) return 0;
    NodoArbol* e = Elemento(parent);
    return e ? static_cast<int>(Filas(e).hijos.size()) : 0;
}

int TModeloArbol::columnCount(const QModelIndex& /*parent*/) const {
    return 1;
}

bool TModeloArbol::hasChildren(const QModelIndex& parent) const {
    if (!parent.isValid()) return raiz != nullptr;
    if (parent.column() != 0) return false;
    const NodoArbol* e = Elemento(parent);
    if (!e) return false;
    // Answers from the cached rows if they have been read, and otherwise looks at the slots
    // directly, so asking whether a row can be expanded creates no records.
    if (const ItemArbol* item = Item(e); item && item->cargado) return !item->hijos.empty();
    // Rows not read yet: any non-empty slot will do, without reading them all.
    for (int32_t i = 0; i <= e->hijos.UltimoIndice(); ++i)
        if (e->hijos.Obtener(i)) return true;
    return false;
}

QVariant TModeloArbol::data(const QModelIndex& index, int role) const {
    const NodoArbol* e = Elemento(index);
    if (!e) return {};
    if (role == Qt::DisplayRole) return QString::fromStdString(EscenaAbierta::TextoElemento(e));
    if (role == Qt::DecorationRole) {
        const int icono = escena.IconoElemento(e);
        // An icon index outside the list leaves the row without an image, as happens for every row
        // until PonerIconos has been called.
        if (icono >= 0 && icono < static_cast<int>(iconos.size())) return iconos[icono];
    }
    return {};
}

Qt::ItemFlags TModeloArbol::flags(const QModelIndex& index) const {
    const NodoArbol* e = Elemento(index);
    if (!e) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled;
    if (e->padre) f |= Qt::ItemIsDragEnabled;
    return f;
}

QStringList TModeloArbol::mimeTypes() const {
    return {TIPO_ARRASTRE};
}

QMimeData* TModeloArbol::mimeData(const QModelIndexList& indices) const {
    // Remembers the dragged element for the drop; the format in the mime data only marks the drag
    // as this model's kind.
    arrastrado = indices.isEmpty() ? nullptr : Elemento(indices.front());
    auto* datos = new QMimeData;
    datos->setData(TIPO_ARRASTRE, QByteArray()); // the element itself stays in arrastrado
    return datos;
}

bool TModeloArbol::canDropMimeData(const QMimeData* datos, Qt::DropAction /*accion*/, int fila,
                                   int /*columna*/, const QModelIndex& padre) const {
    // Only on an item (not between two), and only on a sibling of the dragged element.
    const NodoArbol* hermano = Elemento(padre);
    // Qt passes row -1 for a drop on the item itself. The dragged element must have a parent,
    // because two elements without one would otherwise compare as siblings.
    return datos && datos->hasFormat(TIPO_ARRASTRE) && fila < 0 && hermano && arrastrado &&
           arrastrado != hermano && arrastrado->padre && hermano->padre == arrastrado->padre &&
           Item(arrastrado);
}

bool TModeloArbol::dropMimeData(const QMimeData* datos, Qt::DropAction accion, int fila,
                                int columna, const QModelIndex& padre) {
    if (!canDropMimeData(datos, accion, fila, columna, padre)) return false;
    if (soltar) soltar(arrastrado, Elemento(padre));
    return false; // moved already: the view must not take rows away
}

NodoArbol* TModeloArbol::Elemento(const QModelIndex& indice) const {
    // The model is checked before the cast, since another model's index may hold a pointer of
    // another type.
    if (!indice.isValid() || indice.model() != this) return nullptr;
    return static_cast<NodoArbol*>(indice.internalPointer());
}

// Climbs until it meets the root or an ancestor with a record, then finds each element among its
// parent's rows on the way back. If A has a record but its child B and grandchild C have none,
// asking for C first resolves B under A, then C under B.
QModelIndex TModeloArbol::Indice(NodoArbol* elemento) const {
    if (!elemento || !raiz) return {};
    if (elemento == raiz) return index(0, 0, {});
    if (const ItemArbol* item = Item(elemento)) return createIndex(item->fila, 0, elemento);
    // First time: the rows of its ancestors are read on the way up.
    NodoArbol* padre = elemento->padre;
    if (!padre) return {};
    const QModelIndex indicePadre = Indice(padre);
    if (!indicePadre.isValid()) return {};
    const ItemArbol& filas = Filas(padre);
    const auto it = std::find(filas.hijos.begin(), filas.hijos.end(), elemento);
    if (it == filas.hijos.end()) return {};
    return index(static_cast<int>(it - filas.hijos.begin()), 0, indicePadre);
}

void TModeloArbol::PonerIconos(std::vector<QIcon> nuevos) {
    iconos = std::move(nuevos);
    RefrescarTextos();
}

// Releases the subtree's records, children first while the row list is still there. A parent whose
// rows were never read has no records below it, so the descent can stop there. The record goes to
// libres instead of leaving the deque, which would disturb the addresses of others.
void TModeloArbol::SoltarItems(NodoArbol* elemento) {
    ItemArbol* item = Item(elemento);
    if (!item) return;
    if (item->cargado)
        for (NodoArbol* hijo : item->hijos)
            SoltarItems(hijo);
    item->elemento = nullptr;
    item->cargado = false;
    item->hijos = {};
    elemento->itemVista = nullptr;
    if (elemento == arrastrado) arrastrado = nullptr; // it may be destroyed from now on
    libres.push_back(item);
}

void TModeloArbol::SoltarTodo() {
    // Goes through the records, not the tree, so only elements that were given one are touched.
    // Records already released have a null elemento and are skipped.
    for (ItemArbol& item : items)
        if (item.elemento) item.elemento->itemVista = nullptr;
    items.clear();
    libres.clear();
    arrastrado = nullptr;
}

void TModeloArbol::PonerRaiz(NodoArbol* nueva) {
    // The reset makes the views drop their indexes, which point at elements of the previous tree.
    beginResetModel();
    SoltarTodo();
    raiz = nueva;
    endResetModel();
}

void TModeloArbol::InsertarFila(NodoArbol* elemento) {
    if (!elemento || Item(elemento) || !elemento->padre) return;
    NodoArbol* padre = elemento->padre;
    ItemArbol* item = Item(padre);
    if (!item) return; // the parent has never been shown: its rows are read later
    // If the parent's rows are unread, they are read now without the new element, so the insertion
    // announced below adds exactly one row to what the view can count.
    ItemArbol& filas = Filas(padre, elemento);
    if (std::find(filas.hijos.begin(), filas.hijos.end(), elemento) != filas.hijos.end()) return;
    int fila = 0;
    // The row is the number of non-empty slots before the element: with slots A, null, new, B,
    // only A counts and the new row is 1.
    for (int32_t i = 0; i <= padre->hijos.UltimoIndice(); ++i) {
        const NodoArbol* hijo = padre->hijos.Obtener(i);
        if (hijo == elemento) break;
        if (hijo) ++fila;
    }
    fila = std::min(fila, static_cast<int>(filas.hijos.size()));
    beginInsertRows(Indice(padre), fila, fila);
    filas.hijos.insert(filas.hijos.begin() + fila, elemento);
    // Numbering starts after the new row because the new element has no record yet.
    Renumerar(filas, fila + 1);
    endInsertRows();
}

void TModeloArbol::QuitarFila(NodoArbol* elemento) {
    if (!elemento || !raiz) return;
    if (elemento == raiz) {
        beginRemoveRows({}, 0, 0);
        SoltarTodo();
        raiz = nullptr;
        endRemoveRows();
        return;
    }
    NodoArbol* padre = elemento->padre;
    ItemArbol* item = Item(padre);
    // With no rows read under this parent there is no row to announce, but any records of the
    // subtree still have to be released.
    if (!item || !item->cargado) {
        SoltarItems(elemento);
        return;
    }
    const auto it = std::find(item->hijos.begin(), item->hijos.end(), elemento);
    if (it == item->hijos.end()) {
        SoltarItems(elemento);
        return;
    }
    const int fila = static_cast<int>(it - item->hijos.begin());
    // Announced while the element is still in the list, so that a view reacting to the signal
    // finds the old rows intact.
    beginRemoveRows(Indice(padre), fila, fila);
    item->hijos.erase(it);
    // The next sibling now occupies the freed position: removing B from A, B, C moves C from row 2
    // to row 1.
    Renumerar(*item, fila);
    SoltarItems(elemento);
    endRemoveRows();
}

void TModeloArbol::RefrescarTextos() {
    if (!raiz) return;
    // Texts and images are worked out when asked for: one relayout asks again for every row
    // on show, where a change signal per parent would cost the view a search each.
    emit layoutAboutToBeChanged();
    emit layoutChanged();
}

void TModeloArbol::RefrescarElemento(NodoArbol* elemento) {
    // An element outside the shown tree yields an invalid index, and then no signal is sent.
    const QModelIndex i = Indice(elemento);
    if (i.isValid()) emit dataChanged(i, i);
}
