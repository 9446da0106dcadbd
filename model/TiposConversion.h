// Types of the fields of the catalogue's nodes, of the scene's prototypes and of the nodes
// with their own declarations; the element name of each DEF name. Filled as a reader meets
// the declarations, asked by readers and writers.
#pragma once

#include "model/EscenaConversion.h"

#include <string>
#include <string_view>
#include <unordered_map>

class GestorNodos;

struct TiposConversion {
    const GestorNodos* nodos = nullptr;
    std::unordered_map<std::string, std::unordered_map<std::string, std::string>> protos;
    std::unordered_map<std::string, std::string> defs;

    // Empty when unknown.
    std::string DeCampo(const ElementoConversion& nodo, std::string_view campo) const;
    bool Conocido(const ElementoConversion& nodo) const;
    std::string ContenedorPorDefecto(std::string_view tipo, bool instancia) const;
    void Declarar(const ElementoConversion& proto);
};
