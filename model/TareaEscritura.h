// A run of children of one element (the root's, or a node list's) that another thread may
// write: what the split-off part needs to be written alone, and the pieces of its text on
// their way to the thread that writes the file. Its state is kept under the lock of the
// RepartoEscritura that made it.
#pragma once

#include "model/MarcoEscritura.h"
#include "model/PiezaEscritura.h"

#include <cstdint>
#include <deque>
#include <exception>
#include <string>
#include <vector>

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
    std::exception_ptr fallo;
    // A thread that came to a large text stops there: the file's writer goes on from its
    // stack, visiting first the element it did not visit.
    std::vector<MarcoEscritura> resto;
    struct Visita {
        NodoArbol* e = nullptr;
        int nivel = 0;
        bool enLinea = false, sinAnidar = false;
        const std::string* campoDelPadre = nullptr;
    } visita;
};
