// The named contours of the relief generator, sorted by name without regard to case, and
// their file "Perfiles.cfg" (one contour text per line).
#pragma once

#include "tools/relieve/DatosPerfil.h"

#include <string>
#include <vector>

class PerfilesGuardados {
public:
    static constexpr const char* FICHERO = "Perfiles.cfg";

    const std::vector<DatosPerfil>& Perfiles() const { return perfiles; }
    int Numero() const { return static_cast<int>(perfiles.size()); }
    // Stores a copy under its name: a name already listed (ignoring case) has its values
    // replaced. The index of the contour in the list.
    int Anadir(const DatosPerfil& perfil);
    void Borrar(int indice);

    // Reads the file; a missing one gives an empty list without message. A file that cannot
    // be read, or holds a line that is no contour, leaves the list empty after a message and
    // is never written over.
    void Cargar(const std::string& ruta);
    // Writes the list when it changed since it was read; true when nothing needed writing or
    // the file was written.
    bool Guardar(const std::string& ruta);
    bool Cambiada() const { return cambiada; }

private:
    std::vector<DatosPerfil> perfiles;
    bool cambiada = false;
    bool ilegible = false;
};
