// One entry of a type catalogue: a field type of a node set with its icon, the kind of
// node children a field of that type holds, and an example of its value format.
#pragma once

#include <cstdint>
#include <string>

// Node children of a field of a type (Tipo::hijos).
constexpr int32_t HIJOS_NINGUNO = 0; // no nodes
constexpr int32_t HIJOS_SFNODE = 1;  // one node
constexpr int32_t HIJOS_MFNODE = 2;  // a list of nodes

struct Tipo {
    std::string nombre;        // e.g. SFVec3f
    std::string imagen;        // path of the icon picture chosen by CargarImagen
    std::string ficheroImagen; // icon file name as written in the file; "-" for none
    std::string ejemplo;       // example of the value format, may contain spaces
    int32_t hijos = HIJOS_NINGUNO;
};
