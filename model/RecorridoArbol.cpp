/*
 * Walks the tree in preorder with an explicit stack of elements and next child slots: Empezar
 * resets the walk, Avanzar makes one step, and Siguiente repeats steps until an element passes the
 * filter.
 */
#include "model/RecorridoArbol.h"

#include "model/NodoArbol.h"

void RecorridoArbol::Empezar(NodoArbol* raiz, uint8_t tipo, bool todos) {
    pila.clear();
    pendiente = raiz;
    tipoRecorrido = tipo;
    recorrerTodos = todos;
}

NodoArbol* RecorridoArbol::Avanzar() {
    if (pendiente) {
        NodoArbol* e = pendiente;
        pendiente = nullptr;
        pila.push_back({e, 0});
        return e;
    }
    while (!pila.empty()) {
        Paso& paso = pila.back();
        const ArrayDinamico& hijos = paso.elemento->hijos;
        const int32_t ultimo = hijos.UltimoIndice();
        while (paso.siguienteHijo <= ultimo) {
            // The slot advances before the push, which may move the stack's storage and leave paso
            // dangling.
            NodoArbol* hijo = hijos.Obtener(paso.siguienteHijo++);
            if (hijo) {
                pila.push_back({hijo, 0});
                return hijo;
            }
        }
        pila.pop_back();
    }
    return nullptr;
}

NodoArbol* RecorridoArbol::Siguiente() {
    for (NodoArbol* e = Avanzar(); e; e = Avanzar())
        if (recorrerTodos || e->tipo == tipoRecorrido) return e;
    return nullptr;
}
