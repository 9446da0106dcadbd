// Payload of a node element.
#pragma once

#include "base/PoolBloques.h"
#include "model/CargaElemento.h"

#include <cstdint>
#include <string>

struct Nodo;

// How a node element was read: from its catalogue entry, or kept as its raw text.
enum EstadoNodo : uint8_t {
    NODO_REGISTRADO = 0,
    NODO_CRUDO = 1,           // unregistered: raw text
    NODO_INSTANCIA_PROTO = 2, // an instance of a PROTO of the scene: raw text
};

class TipoNodo : public CargaElemento {
public:
    TRAMOYA_POOL_BLOQUES(TipoNodo)

    std::string tipo; // node type name
    std::string def;  // DEF name, empty when none
    // Catalogue entry (borrowed); the generic entry for unregistered nodes and PROTO instances.
    const Nodo* nodo = nullptr;
    uint8_t estado = NODO_REGISTRADO;
};
