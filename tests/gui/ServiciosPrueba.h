// The services a scene window is given in the window tests: the test's reader and catalogues,
// its working lines and routing affixes. Each test adds the hooks it watches.
#pragma once

#include "model/GestorVRML.h"
#include "shell/TfrmEscena.h"
#include "tests/support/CatalogosPrueba.h"

#include <string>

inline ServiciosEscena ServiciosDePrueba(GestorVRML* gestor, CatalogosPrueba& catalogos,
                                         ListaLineas* lineasTrabajo, std::string* prefijo,
                                         std::string* sufijo) {
    ServiciosEscena s;
    s.gestor = gestor;
    s.nodosX3D = catalogos.nodosX3D.get();
    s.tiposX3D = &catalogos.tiposX3D;
    s.nodosQVR = catalogos.nodosQVR.get();
    s.tiposQVR = &catalogos.tiposQVR;
    s.lineasTrabajo = lineasTrabajo;
    s.prefijoRutado = prefijo;
    s.sufijoRutado = sufijo;
    return s;
}
