// Whether a saved file is in gzip form, judged on its own bytes: a reader that inflates
// whatever it can cannot tell a gzip file from a plain one.
#pragma once

#include "base/Utilidad.h"
#include "tests/support/ProgramaTemporal.h"

#include <string>

// Empty when the file begins with the gzip magic (1f 8b) and inflates, and texto then holds
// what it inflates to; otherwise what is wrong, with the first bytes of the file.
inline std::string FalloGzip(const std::string& ruta, std::string& texto) {
    const std::string bytes = ProgramaTemporal::Leer(ruta);
    if (bytes.size() < 2 || bytes[0] != '\x1f' || bytes[1] != '\x8b')
        return ruta + " is not gzip, it begins: " + bytes.substr(0, 40);
    if (!Descomprimir(bytes, texto)) return ruta + " has the gzip magic but does not inflate";
    return {};
}
