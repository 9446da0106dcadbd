// Payload of a PROTO declaration, kept as raw text.
#pragma once

#include "model/CargaElemento.h"

#include <string>

class TipoProto : public CargaElemento {
public:
    std::string nombre;
    std::string interfaz; // text between the square brackets
    std::string cuerpo;   // text between the braces
};
