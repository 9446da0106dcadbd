// What the scene reader takes from the general settings: the kind an undecided automatic
// Open keeps and the nodes whose values keep their indentation. Made from the settings in
// one place, so the reader never reads the global settings.
#pragma once

#include "catalog/ClaseEscena.h"

#include <cstdint>
#include <string>

class Configuracion;

struct AjustesLectura {
    uint8_t tipoEscenaPorDefecto = ESCENA_X3D;
    std::string sinAnidamiento; // node names, each between spaces (" PythonScript ")

    // The settings of the configuration; the defaults above without one.
    static AjustesLectura De(const Configuracion* configuracion);
    // Those of the program's general settings (the global configuration) as they are now.
    static AjustesLectura Actuales();
};
