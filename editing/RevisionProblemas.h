// The two steps of the review of reading problems that need windows: the problems page
// and the code editor. The scene window gives the real ones; tests give scripted ones.
#pragma once

#include "base/Utilidad.h"

#include <cstdint>
#include <string>

class RevisionProblemas {
public:
    virtual ~RevisionProblemas() = default;

    // The index of the problem line the user wants to correct, or -1.
    virtual int MostrarProblemas(const ListaLineas& problemas, const std::string& titulo) = 0;
    // The code editor on the lines with the caret at the column and line. True when the
    // user kept the changes: the lines, the file name and the changed flag are updated.
    virtual bool EditarCodigo(ListaLineas& lineas, std::string& fichero, int columna, int linea,
                              uint8_t tipoEscena, bool& cambiado) = 0;
};
