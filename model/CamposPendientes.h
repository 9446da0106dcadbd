// The catalogue fields that the node bodies of a read did not give, made once the read
// has built its nodes: each registered node gets them after its own children, in the
// catalogue's order, as if its body had ended with them. Most elements of a scene tree are
// such fields; a large scene has them made on several threads, all of one node's on one.
#pragma once

#include "model/IndiceCatalogo.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class NodoArbol;
struct Campo;

class CamposPendientes {
public:
    // A detached field element of the catalogue field. conDefecto false: a value field
    // gets no value, as its value is given next.
    static NodoArbol* NuevoCampo(const Campo* c, bool conDefecto);
    // 0 value, 1 single node, 2 node list.
    static uint8_t ClaseDeCampo(const Campo* c);

    // Notes the node's missing fields: creados[i] tells that the entry's field i is there.
    void Anotar(NodoArbol* nodo, const IndiceCatalogo::Entrada& entrada, const uint8_t* creados);
    // Makes the noted fields and forgets them. Ends the program with the memory message
    // when memory runs out.
    void Completar();
    // Forgets the noted nodes, which are gone.
    void Olvidar() {
        nodos.clear();
        indices.clear();
    }

private:
    struct Nodo {
        NodoArbol* nodo;
        const IndiceCatalogo::Entrada* entrada;
        size_t desde; // its field indexes in indices
    };
    // Makes the fields of nodos[desde, hasta) in the blocks given (Bloques of elements and
    // of payloads).
    void CompletarTramo(size_t desde, size_t hasta, const void* elementos, const void* cargas);

    std::vector<Nodo> nodos;
    std::vector<int32_t> indices; // the catalogue indexes of the fields to make, node after node
};
