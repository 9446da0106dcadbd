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

    // Room for about n nodes.
    void Reservar(size_t n) { nodos.reserve(n); }
    // A node's place, taken when its body opens; its missing fields are noted there when it
    // closes (creados[i] tells that the entry's field i is there). The fields are laid out in
    // memory in the order of the places, the order a writer visits the nodes in.
    size_t Abrir() {
        nodos.push_back({});
        return nodos.size() - 1;
    }
    void Anotar(size_t lugar, NodoArbol* nodo, const IndiceCatalogo::Entrada& entrada,
                const uint8_t* creados);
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
        NodoArbol* nodo = nullptr;
        const IndiceCatalogo::Entrada* entrada = nullptr;
        size_t desde = 0;  // its field indexes in indices
        size_t cuenta = 0; // how many
        size_t bloque = 0; // the first of its blocks, once counted
    };
    // Makes the fields of nodos[desde, hasta) in the blocks given (Bloques of elements and
    // of payloads).
    void CompletarTramo(size_t desde, size_t hasta, const void* elementos, const void* cargas);

    std::vector<Nodo> nodos;
    std::vector<int32_t> indices; // the catalogue indexes of the fields to make, node after node
};
