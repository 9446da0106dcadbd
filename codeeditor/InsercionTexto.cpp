/*
 * Splits an item's text into lines in one pass, then keeps the first as it is and indents the
 * rest.
 */
#include "codeeditor/InsercionTexto.h"

#include <algorithm>

InsercionTexto InsercionTexto::Preparar(std::string_view texto, int sangria) {
    std::vector<std::string> lineas;
    std::string actual;
    for (size_t i = 0; i < texto.size(); ++i) {
        const char c = texto[i];
        if (c == '\r' || c == '\n') {
            lineas.push_back(actual);
            actual.clear();
            // Skipping the LF of a CR LF pair keeps it from counting as a second, empty line.
            if (c == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') ++i;
        } else {
            actual += c;
        }
    }
    // "a\r\n" gives just "a", while an empty text still gives one empty line, which front() below
    // needs.
    if (!actual.empty() || lineas.empty()) lineas.push_back(actual);
    InsercionTexto insercion;
    insercion.primera = lineas.front();
    const std::string espacios(static_cast<size_t>(std::max(sangria, 0)), ' ');
    for (size_t i = 1; i < lineas.size(); ++i)
        insercion.siguientes.push_back(lineas[i].empty() ? " " : espacios + lineas[i]);
    return insercion;
}
