// Payload of a node element.
#pragma once

#include "base/PoolBloques.h"
#include "model/CargaElemento.h"

#include <cstdint>
#include <string>

struct Nodo;

class TipoNodo : public CargaElemento {
public:
    TRAMOYA_POOL_BLOQUES(TipoNodo)

    std::string tipo; // node type name
    std::string def;  // DEF name, empty when none
    // Catalogue entry (borrowed); the generic entry for unregistered nodes and PROTO instances.
    const Nodo* nodo = nullptr;
    // 0 registered, 1 unregistered (raw text), 2 instance of a PROTO of the scene (raw text)
    uint8_t estado = 0;
};
