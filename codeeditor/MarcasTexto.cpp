/*
 * Shifts the stored bookmark positions after an edit that the caller reports.
 */
#include "codeeditor/MarcasTexto.h"

#include <algorithm>

void MarcasTexto::Ajustar(int posicion, int quitados, int anadidos, int longitud) {
    for (int& m : marcas) {
        // With posicion 10, 5 removed and 2 added, a mark at 20 moves to 17 and one at 12 goes to
        // 10.
        if (m >= posicion + quitados)
            m += anadidos - quitados;
        else if (m > posicion)
            m = posicion;
        // The inner max keeps the upper bound at 0 for an empty text, as clamp needs bounds in
        // order.
        m = std::clamp(m, 0, std::max(longitud - 1, 0));
    }
}
