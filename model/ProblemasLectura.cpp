/*
 * Stores problem lines while still counting those past the limit.
 */
#include "model/ProblemasLectura.h"

#include "model/RutaProblema.h"

void ProblemasLectura::Anadir(const NodoArbol* elemento, const std::string& mensaje) {
    if (total++ >= MAXIMO) return;
    lineas.push_back(RutaProblema(elemento) + mensaje);
}

void ProblemasLectura::Cortar(ListaLineas& lineas, size_t total) {
    if (total <= MAXIMO) return;
    lineas.resize(MAXIMO);
    // With 30 found, 25 lines stay and this one reports 5 more.
    lineas.push_back("\\ ... and " + std::to_string(total - MAXIMO) + " more problems.");
}
