// What the scene window hears of the changes made through the tree's door (PuertaArbol):
// rows to show and to take away, texts that changed, each finished edit to keep for undo,
// and where the editing operations want the selection and the expanded items.
#pragma once

#include <memory>

class ComandoEdicion;
class NodoArbol;

class ObservadorArbol {
public:
    virtual ~ObservadorArbol() = default;

    // After the element, with its subtree, was linked into the tree.
    virtual void Insertado(NodoArbol* elemento) = 0;
    // Before the element, with its subtree, is taken out of the tree.
    virtual void AQuitar(NodoArbol* elemento) = 0;
    // After a text of the element changed.
    virtual void Cambiado(NodoArbol* elemento) = 0;
    // One finished edit, already applied; the observer keeps it for undo and redo.
    virtual void Registrar(std::unique_ptr<ComandoEdicion> comando) = 0;

    // Many rows change at once: between the two calls nothing is told row by row, and the
    // view is built again at the end.
    virtual void EmpezarLote() {}
    virtual void TerminarLote() {}

    // The element of the selected item, or none.
    virtual NodoArbol* Seleccionado() { return nullptr; }
    // Selects the element's item and shows the element in the node editor.
    virtual void Seleccionar(NodoArbol* /*elemento*/) {}
    // Expands the element's item one level, or with its whole subtree.
    virtual void Expandir(NodoArbol* /*elemento*/, bool /*subarbol*/) {}
};
