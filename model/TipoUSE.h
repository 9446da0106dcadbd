// Payload of a USE reference.
#pragma once

#include "model/CargaElemento.h"

#include <string>

class TipoUSE : public CargaElemento {
public:
    std::string def;  // the DEF name referenced
    std::string tipo; // node type of the referenced node, when known (set by the editor)
};
