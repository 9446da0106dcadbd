// Payload of a ROUTE element.
#pragma once

#include "model/CargaElemento.h"

#include <cstdint>
#include <string>

class TipoRutado : public CargaElemento {
public:
    std::string fromNode;
    std::string fromField;
    std::string toNode;
    std::string toField;
    uint8_t conToque = 0; // 1 for ROUTEANDTOUCH (QVR scenes)
};
