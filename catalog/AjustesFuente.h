// The values of the settings window's font page: the code fonts, sizes, background and the
// colour scheme elements it edits. Taken from a configuration and put back into one, so the
// page can be edited, previewed and reset without touching the configuration until Accept.
#pragma once

#include "catalog/Configuracion.h"

#include <array>
#include <string>

class AjustesFuente {
public:
    // The eight elements of the page's list, in list order, with their captions.
    static constexpr int NUM_ELEMENTOS = 8;
    static const std::array<ElementoEsquema, NUM_ELEMENTOS> elementos;
    static const std::array<const char*, NUM_ELEMENTOS> nombres;

    static AjustesFuente Desde(const Configuracion& c);
    // The default scheme, with the rich-text flag and the font of the defaults configuration
    // (which parses the scheme and gets its own scheme back afterwards).
    static AjustesFuente Defecto(Configuracion& valoresDefecto);
    // Puts the values into the configuration (without writing it).
    void Aplicar(Configuracion& c) const;

    bool textoEnriquecido = true;
    std::string fuente;
    int tamFuenteEditor = 10;
    int tamFuenteCodigo = 8;
    ColorTexto colorFondo = 0xFFFFFF;
    EstiloColor general;
    std::array<EstiloColor, NUM_ELEMENTOS> registros{}; // in list order
    bool operator==(const AjustesFuente&) const = default;
};
