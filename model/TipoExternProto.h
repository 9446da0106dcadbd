// Payload of an EXTERNPROTO declaration, kept as raw text.
#pragma once

#include "model/CargaElemento.h"

#include <string>

class TipoExternProto : public CargaElemento {
public:
    std::string nombre;
    std::string interfaz; // text between the first square brackets
    std::string url;      // text between the second brackets, or one quoted string with quotes
};
