/*
 * Takes the reader's settings from a configuration, or the defaults when it is null.
 */
#include "catalog/AjustesLectura.h"

#include "catalog/Configuracion.h"

AjustesLectura AjustesLectura::De(const Configuracion* configuracion) {
    AjustesLectura a;
    if (!configuracion) return a;
    // Any value other than ESCENA_QVR leaves the X3D default.
    if (configuracion->tipoEscenaPorDefecto == ESCENA_QVR) a.tipoEscenaPorDefecto = ESCENA_QVR;
    a.sinAnidamiento = configuracion->nodosSinAnidamiento;
    return a;
}

AjustesLectura AjustesLectura::Actuales() {
    return De(configuracion.get());
}
