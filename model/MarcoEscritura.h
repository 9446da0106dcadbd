// Where the XML writer stands in one element: the slots it writes and what it knows of
// them. A walk is a stack of these; a thread that stops a run hands its stack over.
#pragma once

#include <cstdint>

class NodoArbol;
struct TareaEscritura;

struct MarcoEscritura {
    NodoArbol* e;
    int nivel;
    bool enLinea;
    bool sinAnidar;
    int32_t fin; // past the last slot to write
    int32_t siguiente = 0;
    bool empezado = false; // single-node field: a comment came first
    // Runs split off the end of the slots: the last one, first in the text, then the ones
    // before it (TareaEscritura::anterior).
    TareaEscritura* huecos = nullptr;
};
