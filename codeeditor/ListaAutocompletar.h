// The code editor's auto-completion list: for every node of a catalogue its name, its field
// names and two element texts, each under a 38-character label (the key, middle dots and a
// short description at the end), unique and sorted, and the lookup of a typed word.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class GestorNodos;

struct ItemAutocompletar {
    std::string etiqueta; // UTF-8, ANCHO_ETIQUETA characters
    std::string texto;    // what Enter inserts; lines joined with CR LF
};

class ListaAutocompletar {
public:
    static constexpr size_t ANCHO_ETIQUETA = 38;

    // Rebuilds the list from the catalogue (none gives the two fixed items only); anidamiento
    // is the indentation of the field lines.
    void Construir(const GestorNodos* nodos, int anidamiento);
    // The key padded with middle dots and the description at the end after one more middle
    // dot; empty when they do not fit.
    static std::string Etiqueta(std::string_view clave, std::string_view descripcion);
    // The first item whose label, in upper case, begins with the word in upper case; -1.
    int Buscar(std::string_view palabra) const;
    // The word of letters and "_" that ends at the column (from 0) of the line, at most
    // ANCHO_ETIQUETA characters.
    static std::string PalabraAntes(std::string_view linea, size_t columna);

    const std::vector<ItemAutocompletar>& Items() const { return items; }

private:
    std::vector<ItemAutocompletar> items;
};
