/*
 * Creates, searches and frees the elements of the scene tree. An element has a type code, a
 * payload of the class that goes with it, and children in numbered slots, some of which may be
 * null. AnadirHijo sets the link in both directions, and BorrarSubarbol needs both to clear the
 * slot in the parent.
 */
#include "model/NodoArbol.h"

#include "base/Utilidad.h"
#include "catalog/Campo.h"

#include <new>
#include <utility>
#include <vector>

namespace {

std::unique_ptr<CargaElemento> CargaPorDefecto(uint8_t tipo) {
    switch (tipo) {
    case ELEM_RAIZ:
        return std::make_unique<TipoRaiz>();
    case ELEM_NODO:
        return std::make_unique<TipoNodo>();
    case ELEM_CAMPO:
        return std::make_unique<TipoCampo>();
    case ELEM_RUTADO:
        return std::make_unique<TipoRutado>();
    case ELEM_PROTO:
        return std::make_unique<TipoProto>();
    case ELEM_EXTERNPROTO:
        return std::make_unique<TipoExternProto>();
    case ELEM_COMENTARIO:
        return std::make_unique<TipoComentario>();
    case ELEM_USE:
        return std::make_unique<TipoUSE>();
    default:
        return nullptr;
    }
}

} // namespace

NodoArbol::NodoArbol(uint8_t tipo) : tipo(tipo), datos(CargaPorDefecto(tipo)) {}

NodoArbol::NodoArbol(uint8_t tipo, std::unique_ptr<CargaElemento> datos)
    : tipo(tipo), datos(std::move(datos)) {}

NodoArbol* NodoArbol::CrearElemento(uint8_t tipo) {
    try {
        return new NodoArbol(tipo);
    } catch (const std::bad_alloc&) {
        // This call must not return, since no value is returned after it.
        MensajeSinMemoria();
    }
}

void NodoArbol::AnadirHijo(NodoArbol* hijo) {
    hijo->padre = this;
    // Goes after the last slot and fills no gaps, so children stay in the order they were added.
    // The child is not taken out of a former parent.
    hijos.Poner(hijo, hijos.UltimoIndice() + 1);
}

NodoArbol* NodoArbol::Hijo(int n, uint8_t tipoBuscado) const {
    if (n < 0) return nullptr;
    for (int32_t i = 0; i <= hijos.UltimoIndice(); ++i) {
        NodoArbol* h = hijos.Obtener(i);
        // Null slots and other types do not count towards n: with slots null, comment, node, node,
        // Hijo(1, ELEM_NODO) gives slot 3. ELEM_NINGUNO accepts any type.
        if (!h || (tipoBuscado != ELEM_NINGUNO && h->tipo != tipoBuscado)) continue;
        if (n-- == 0) return h;
    }
    return nullptr;
}

bool NodoArbol::EsCampoEvento() const {
    const TipoCampo* c = GetCampo();
    return c && c->campo &&
           (c->campo->rutado == RUTADO_SALIDA || c->campo->rutado == RUTADO_ENTRADA);
}

bool NodoArbol::EsCampoSFNode() const {
    const TipoCampo* c = GetCampo();
    // Event fields are excluded even when their class is a node class, as in EsCampoMFNode.
    return c && c->clase == HIJOS_SFNODE && !EsCampoEvento();
}

bool NodoArbol::EsCampoMFNode() const {
    const TipoCampo* c = GetCampo();
    return c && c->clase == HIJOS_MFNODE && !EsCampoEvento();
}

void NodoArbol::BorrarSubarbol(NodoArbol* elemento) {
    if (!elemento) return;
    // Children first, each subtree completely before the next, in slot order; an explicit
    // stack so that deeply nested scenes do not exhaust the call stack.
    std::vector<std::pair<NodoArbol*, int32_t>> pila;
    pila.emplace_back(elemento, 0);
    // Stops with elemento alone on the stack and its slots done; it is deleted further down, after
    // its parent has been searched for it.
    while (pila.size() > 1 || pila.back().second <= elemento->hijos.UltimoIndice()) {
        auto& [actual, siguiente] = pila.back();
        if (siguiente <= actual->hijos.UltimoIndice()) {
            // siguiente moves on before emplace_back, which may move the stack and leave both
            // references unusable.
            NodoArbol* hijo = actual->hijos.Obtener(siguiente++);
            if (hijo) pila.emplace_back(hijo, 0);
        } else {
            delete actual;
            pila.pop_back();
        }
    }
    // Read before the delete, as elemento's fields are gone afterwards.
    NodoArbol* padre = elemento->padre;
    int32_t hueco = -1;
    if (padre)
        for (int32_t i = 0; i <= padre->hijos.UltimoIndice() && hueco < 0; ++i)
            if (padre->hijos.Obtener(i) == elemento) hueco = i;
    delete elemento;
    if (!padre) return;
    if (hueco < 0) MensajeFatal("Error Nodo hijo Huérfano.");
    // The slot is set to null rather than closed up, so the siblings keep their indices.
    padre->hijos.Poner(nullptr, hueco);
}
