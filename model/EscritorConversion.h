// What the converter's two writers share: the text being written, its indentation and line
// end, the types of fields and the element path of problems.
#pragma once

#include "model/RutaConversion.h"
#include "model/TiposConversion.h"

#include <string>
#include <string_view>
#include <vector>

class EscritorConversion {
public:
    EscritorConversion(const TiposConversion& tipos, RutaConversion& ruta, std::string_view fin,
                       int anidamiento);
    std::string salida;

protected:
    void Sangria(int nivel);
    void FinLinea() { salida += fin; }
    void Linea(int nivel, std::string_view t);
    // The field of the parent that holds the node.
    std::string Contenedor(const ElementoConversion& n) const;

    const TiposConversion& tipos;
    RutaConversion& ruta;
    std::string_view fin;
    int ancho; // blanks per level
};
