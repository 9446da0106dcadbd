// A piece of the text a writer's thread made for a run of the tree: finished lines, the
// DEF names and USE elements met in them (whose element names are settled in document
// order by the thread that writes the file), then maybe the run split off at that point.
#pragma once

#include "base/DestinoBloque.h"

#include <cstdint>
#include <vector>

class NodoArbol;
struct TareaEscritura;

struct PiezaEscritura {
    struct Evento {
        size_t linea;              // in the piece; past its lines: after them
        uint32_t posicion;         // a USE's: where its element name goes in the line
        const NodoArbol* elemento; // a node with a DEF name, or a USE
    };

    DestinoBloque::Bloque lineas;
    std::vector<Evento> eventos;
    int elementos = 0;               // elements visited, for the progress
    TareaEscritura* hueco = nullptr; // written after the lines
};
