// The rows of the ROUTE links window, worked out without a window: for each ROUTE of the
// scene in tree order its associated node, its two ends and the type of the routed field.
#pragma once

#include <string>
#include <vector>

class NodoArbol;
struct Tipo;

struct VinculoRutado {
    std::string asociado;       // "Root", or the parent node's type + ":" + DEF name
    std::string salida;         // fromNode + "." + fromField
    std::string entrada;        // toNode + "." + toField
    const Tipo* tipo = nullptr; // the routed field's type; none when no field was found
    NodoArbol* ruta = nullptr;
};

// prefijo and sufijo: the affixes of inputOutput fields at the input and output ends.
std::vector<VinculoRutado> VinculosRutado(NodoArbol* raiz, const std::string& prefijo,
                                          const std::string& sufijo);
// The field name without the routing affixes: the prefix when the name starts with it and
// is longer; then the suffix when the name ends with it and is longer.
std::string SinAfijosRutado(const std::string& nombre, const std::string& prefijo,
                            const std::string& sufijo);
