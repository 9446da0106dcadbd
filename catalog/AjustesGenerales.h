// The values of the settings window's General page, taken from a configuration and put
// back into one. A list without selection (-1) leaves its setting as it is.
#pragma once

#include "catalog/ClaseEscena.h"
#include <string>

class Configuracion;

class AjustesGenerales {
public:
    static AjustesGenerales Desde(const Configuracion& c);
    void Aplicar(Configuracion& c) const;

    std::string primeraLineaQVR;
    std::string primeraLineaX3D;
    std::string palabrasReservadas;
    std::string nodosSinAnidamiento; // without the spaces held in memory
    std::string disposicionHerramientas;
    int tipoEscenaPorDefecto = ESCENA_X3D;
    std::string visorX3D;
    std::string visorQVR;
    bool consolaQVR = true;
    std::string urlToolkit;
    bool autocompletar = true;
    bool nombrePorDefecto = true;
    int anidamiento = -1;          // 0..30 offered
    int retardoAutocompletar = -1; // 500..10000 in steps of 500 offered
    bool operator==(const AjustesGenerales&) const = default;
};
