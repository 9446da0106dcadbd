/*
 * Prefixes converter messages with the path of their enclosing nodes.
 */
#include "model/RutaConversion.h"

#include "model/RutaProblema.h"

#include <string_view>

void RutaConversion::Problema(const std::string& texto) const {
    problemas->push_back(Con(texto));
}

std::string RutaConversion::Con(const std::string& texto) const {
    std::vector<std::pair<std::string_view, std::string_view>> v;
    // Walks backwards because nodos runs outermost first while RutaProblema takes innermost first.
    for (auto it = nodos.rbegin(); it != nodos.rend(); ++it)
        v.emplace_back(it->first, it->second);
    return RutaProblema(v) + texto;
}
