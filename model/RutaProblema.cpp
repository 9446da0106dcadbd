/*
 * Builds the path in two steps: the tree overload climbs the parents collecting pairs, innermost
 * first, and the other joins them in reverse.
 */
#include "model/RutaProblema.h"

#include "model/NodoArbol.h"

std::string RutaProblema(const std::vector<std::pair<std::string_view, std::string_view>>& nodos) {
    if (nodos.empty()) return "\\ ";
    std::string ruta;
    // The pairs (Shape, A) and (Group, no name) give "\Group\Shape:A ".
    for (auto it = nodos.rbegin(); it != nodos.rend(); ++it) {
        ruta += '\\';
        ruta += it->first;
        if (!it->second.empty()) {
            ruta += ':';
            ruta += it->second;
        }
    }
    ruta += ' ';
    return ruta;
}

std::string RutaProblema(const NodoArbol* elemento) {
    std::vector<std::pair<std::string_view, std::string_view>> nodos;
    // Elements without a node add nothing to the path.
    for (const NodoArbol* e = elemento; e && !e->EsRaiz(); e = e->padre)
        if (const TipoNodo* n = e->GetNodo()) nodos.emplace_back(n->tipo, n->def);
    return RutaProblema(nodos);
}
