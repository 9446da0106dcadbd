/*
 * Holds the list in memory, reads and writes it whole, and changes it at the front; Anadir does
 * not save, so a change reaches the file only through Guardar.
 */
#include "dialogs/NodosRecientes.h"

#include <algorithm>

namespace {

std::string SinBlancos(const std::string& linea) {
    const size_t inicio = linea.find_first_not_of(" \t\r");
    if (inicio == std::string::npos) return {};
    return linea.substr(inicio, linea.find_last_not_of(" \t\r") - inicio + 1);
}

} // namespace

bool NodosRecientes::Cargar(const std::string& ruta) {
    nombres.clear();
    if (!ExisteFichero(ruta, false)) return true;
    ListaLineas lineas;
    if (!CargarLineas(lineas, ruta, true)) return false;
    for (const std::string& linea : lineas) {
        std::string nombre = SinBlancos(linea);
        if (nombre.empty()) continue;
        nombres.push_back(std::move(nombre));
        // The file starts with the most recent name, so stopping here drops the oldest ones.
        if (nombres.size() == MAXIMO) break;
    }
    return true;
}

bool NodosRecientes::Guardar(const std::string& ruta) const {
    return GuardarLineas(nombres, ruta, true);
}

void NodosRecientes::Anadir(const std::string& nombre) {
    auto igual = [&](const std::string& n) { return IgualesSinMayusculas(n, nombre); };
    auto hallado = std::find_if(nombres.begin(), nombres.end(), igual);
    // Removing the old entry already frees a place. A new name instead cuts the list to seven, so
    // the insertion below ends at eight at most.
    if (hallado != nombres.end())
        nombres.erase(hallado);
    else
        while (nombres.size() >= MAXIMO)
            nombres.pop_back();
    nombres.insert(nombres.begin(), nombre);
}
