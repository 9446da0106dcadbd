// What the scene writers and the converter take from the general settings: the indentation,
// the nodes written without nesting and the first lines of new classic scenes. Made from the
// settings in one place, so no writer reads the global settings and all share one default.
#pragma once

#include <string>

class Configuracion;

struct AjustesEscritura {
    int anidamiento = 3;        // blanks per level
    std::string sinAnidamiento; // node names, each between spaces (" Coordinate ")
    std::string primeraLineaX3D = "#VRML V2.0 utf8";
    std::string primeraLineaQVR;

    // The settings of the configuration; the defaults above without one.
    static AjustesEscritura De(const Configuracion* configuracion);
    // Those of the program's general settings (the global configuration), when it has them.
    static AjustesEscritura Actuales();
};
