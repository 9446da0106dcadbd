/*
 * Runs the steps of one editing operation as a unit, forwards for redo and backwards for undo, so
 * that each step meets the tree in the state it left.
 */
#include "editing/ComandoCompuesto.h"

#include "editing/PuertaArbol.h"

ComandoCompuesto::~ComandoCompuesto() {
    // Later steps may hold subtrees taken out of what earlier steps inserted.
    while (!pasos.empty())
        pasos.pop_back();
}

// Requires at least one step, because front() is read without a test.
std::unique_ptr<ComandoEdicion> ComandoCompuesto::SoltarUnico() {
    std::unique_ptr<ComandoEdicion> paso = std::move(pasos.front());
    pasos.clear();
    paso->texto = texto;
    return paso;
}

void ComandoCompuesto::Rehacer(PuertaArbol& puerta) {
    const bool lote = pasos.size() > PuertaArbol::FILAS_POR_LOTE;
    if (lote) puerta.EmpezarLote();
    for (auto& paso : pasos)
        paso->Rehacer(puerta);
    if (lote) puerta.TerminarLote();
}

void ComandoCompuesto::Deshacer(PuertaArbol& puerta) {
    const bool lote = pasos.size() > PuertaArbol::FILAS_POR_LOTE;
    if (lote) puerta.EmpezarLote();
    for (auto i = pasos.size(); i-- > 0;)
        pasos[i]->Deshacer(puerta);
    if (lote) puerta.TerminarLote();
}

// The step that ran last decides: the last one after a redo, the first one after an undo.
NodoArbol* ComandoCompuesto::Seleccion(bool hecho) const {
    if (pasos.empty()) return nullptr;
    return hecho ? pasos.back()->Seleccion(true) : pasos.front()->Seleccion(false);
}
