// The problems a read finds, one line each (element path + message). Reading goes on to
// the end: the first MAXIMO lines are kept, the rest only counted, and a last line tells
// how many more there were.
#pragma once

#include "base/Utilidad.h"

#include <cstddef>
#include <string>

class NodoArbol;

class ProblemasLectura {
public:
    static constexpr int MAXIMO = 25;

    // The lines already in the list count towards the maximum.
    explicit ProblemasLectura(ListaLineas& lineas)
        : lineas(lineas), total(static_cast<int>(lineas.size())) {}

    // The element's path followed by the message; past the maximum it is only counted.
    void Anadir(const NodoArbol* elemento, const std::string& mensaje);
    // The list cut to the maximum, with its last line, when more were found.
    void Cortar() { Cortar(lineas, static_cast<size_t>(total)); }
    // The same for a list of total problems found.
    static void Cortar(ListaLineas& lineas, size_t total);

private:
    ListaLineas& lineas;
    int total; // recorded or not
};
