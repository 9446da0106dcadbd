#include "model/RutaProblema.h"

std::string RutaProblema(const std::vector<std::pair<std::string_view, std::string_view>>& nodos) {
    if (nodos.empty()) return "\\ ";
    std::string ruta;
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
