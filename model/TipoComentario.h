// Payload of a comment element: the text without its comment markers.
#pragma once

#include "model/CargaElemento.h"

#include <string>

class TipoComentario : public CargaElemento {
public:
    std::string texto;
};
