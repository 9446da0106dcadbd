// The recently inserted node types of the node index, most recent first, kept in the
// file "nodosrects.cfg" of the configuration folder, one name a line.
#pragma once

#include "base/Utilidad.h"

#include <string>

class NodosRecientes {
public:
    static constexpr const char* FICHERO = "nodosrects.cfg";
    static constexpr size_t MAXIMO = 8;

    // Empties the list and, when the file exists, reads it: names trimmed, blank lines
    // skipped, at most MAXIMO. False when the file exists and cannot be read (said so).
    bool Cargar(const std::string& ruta);
    // The whole list, lines ended by CR LF; false when it cannot be written (said so).
    bool Guardar(const std::string& ruta) const;
    // Puts the name at the top: a name already listed (compared without regard to case)
    // moves up, a new one pushes the last one out when the list is full.
    void Anadir(const std::string& nombre);

    const ListaLineas& Nombres() const { return nombres; }

private:
    ListaLineas nombres;
};
