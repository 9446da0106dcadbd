// The four recent scene files: entries "V" (X3D) or "R" (QVR) followed by the full path,
// entry 0 the most recent. An entry shorter than 3 characters counts as empty.
#pragma once

#include <array>
#include <string>

class FicherosRecientes {
public:
    using Lista = std::array<std::string, 4>;

    // Puts the entry at the top: an entry already listed moves up keeping the order of
    // the others; a new one pushes the last one out.
    static void Anadir(Lista& lista, const std::string& entrada);
    static bool Vacia(const std::string& entrada) { return entrada.size() < 3; }
    // Menu caption of entry n (0..3): "&1 " + file name + " (X3D)" or " (QVR)"; empty
    // for an empty entry.
    static std::string Titulo(int n, const std::string& entrada);
    // The entry of a scene file: kind 1 (QVR) gives "R", any other "V".
    static std::string Entrada(int tipoEscena, const std::string& fichero);
};
