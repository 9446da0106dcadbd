// Payload of a field element.
#pragma once

#include "base/PoolBloques.h"
#include "catalog/Tipo.h"
#include "model/CargaElemento.h"
#include "model/TextoOcasional.h"

#include <cstdint>
#include <string>

struct Campo;

class TipoCampo : public CargaElemento {
public:
    TRAMOYA_POOL_BLOQUES(TipoCampo)

    std::string nombre;
    const Campo* campo = nullptr; // catalogue field (borrowed)
    // Value as text; "NULL" for an empty single-node field; raw text for "code" fields.
    std::string valor;
    uint8_t clase = HIJOS_NINGUNO; // value, one node (SFNode) or a node list (MFNode)
    // A field declared in the node's own text (a Script's interface): the access word and
    // the type ("eventIn SFBool", "initializeOnly MFNode"), empty for catalogue fields. Such
    // a field has no catalogue field; its value may be "IS" + a name.
    TextoOcasional declaracion;
};
