// The four bookmarks of a text as character positions, kept on the same text while the
// text changes around them.
#pragma once

#include <array>

class MarcasTexto {
public:
    static constexpr int NUM_MARCAS = 4;

    // A change at posicion removed `quitados` characters and added `anadidos`; the text is now
    // `longitud` characters long. Marks after the change move with it, marks inside the removed
    // part go to its start, and every mark stays within the text.
    void Ajustar(int posicion, int quitados, int anadidos, int longitud);
    void Poner(int k, int posicion) { marcas[k] = posicion; }
    int Dar(int k) const { return marcas[k]; }

private:
    std::array<int, NUM_MARCAS> marcas{};
};
