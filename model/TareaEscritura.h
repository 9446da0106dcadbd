// A run of children of one element (the root's, or a node list's) that another thread may
// write: what the split-off part needs to be written alone, and the pieces of its text on
// their way to the thread that writes the file. Its state is kept under the lock of the
// RepartoEscritura that made it.
#pragma once

#include "model/PiezaEscritura.h"

#include <cstdint>
#include <deque>
#include <exception>

class NodoArbol;

struct TareaEscritura {
    enum class Estado : uint8_t { Libre, Hilo, Principal };

    NodoArbol* elemento = nullptr;
    int32_t inicio = 0, fin = 0; // children slots
    int nivel = 0;
    bool sinAnidar = false;
    // The run split off the same slots before this one, which comes after it in the text;
    // kept by the writer that split them.
    TareaEscritura* anterior = nullptr;

    Estado estado = Estado::Libre;
    std::deque<PiezaEscritura> piezas;
    size_t pendientes = 0; // bytes of the pieces not yet taken
    bool terminada = false;
    bool turnoPedido = false, turnoDado = false;
    std::exception_ptr fallo;
};
