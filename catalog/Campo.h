// One field of a node catalogue entry: name, type, default value and routing access.
#pragma once

#include "catalog/Tipo.h"

#include <cstdint>
#include <string>

// Routing access of a field (Campo::rutado).
constexpr uint8_t RUTADO_NINGUNO = 0;        // initializeOnly (field)
constexpr uint8_t RUTADO_SALIDA = 1;         // outputOnly (eventOut)
constexpr uint8_t RUTADO_ENTRADA = 2;        // inputOnly (eventIn)
constexpr uint8_t RUTADO_ENTRADA_SALIDA = 3; // inputOutput (exposedField)

struct Campo {
    std::string nombre;
    const Tipo* tipo = nullptr; // in the type catalogue of the set, or its undefined type
    std::string valorDefecto;   // classic-encoding text, may be empty
    uint8_t rutado = RUTADO_NINGUNO;
    std::string nombreTipo; // the type name read, kept only when the type was not found
};

// The three-character mark of a routing code as written in the node file (" - ", " ->",
// "<- ", "<->"); the mark of RUTADO_NINGUNO for a code out of range.
const char* MarcaRutado(uint8_t rutado);
// The X3D access type name of a routing code ("initializeOnly", "outputOnly", "inputOnly",
// "inputOutput").
const char* NombreAccesoRutado(uint8_t rutado);
// The routing code of an X3D access type name (exact case), -1 when it is none of them.
int RutadoDeAcceso(const std::string& nombreAcceso);
