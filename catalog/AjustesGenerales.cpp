/*
 * Moves the General page's values between a configuration and a separate copy. Desde turns numbers
 * the page does not offer into -1, and Aplicar skips those, so an unusual number in the
 * configuration survives an edit of the other values.
 */
#include "catalog/AjustesGenerales.h"

#include "base/Utilidad.h"
#include "catalog/Configuracion.h"

AjustesGenerales AjustesGenerales::Desde(const Configuracion& c) {
    AjustesGenerales a;
    a.primeraLineaQVR = c.primeraLineaQVR;
    a.primeraLineaX3D = c.primeraLineaX3D;
    a.palabrasReservadas = c.palabrasReservadas;
    a.nodosSinAnidamiento = Recortar(c.nodosSinAnidamiento);
    a.disposicionHerramientas = c.disposicionHerramientas;
    a.tipoEscenaPorDefecto = c.tipoEscenaPorDefecto;
    a.visorX3D = c.visorX3D;
    a.visorQVR = c.visorQVR;
    a.consolaQVR = c.consolaQVR;
    a.urlToolkit = c.urlToolkit;
    a.autocompletar = c.autocompletar;
    a.nombrePorDefecto = c.nombrePorDefecto;
    // 30 is kept, 31 becomes -1.
    a.anidamiento = c.anidamiento >= 0 && c.anidamiento <= 30 ? c.anidamiento : -1;
    const int r = c.retardoAutocompletar;
    // 1500 is kept; 1750 and 0 become -1.
    a.retardoAutocompletar = r >= 500 && r <= 10000 && r % 500 == 0 ? r : -1;
    return a;
}

void AjustesGenerales::Aplicar(Configuracion& c) const {
    c.primeraLineaQVR = primeraLineaQVR;
    c.primeraLineaX3D = primeraLineaX3D;
    c.palabrasReservadas = palabrasReservadas;
    c.nodosSinAnidamiento = Recortar(nodosSinAnidamiento);
    c.disposicionHerramientas = disposicionHerramientas;
    // Anything other than ESCENA_QVR is stored as 0.
    c.tipoEscenaPorDefecto = tipoEscenaPorDefecto == ESCENA_QVR ? 1 : 0;
    c.visorX3D = visorX3D;
    c.visorQVR = visorQVR;
    c.consolaQVR = consolaQVR;
    c.urlToolkit = urlToolkit;
    c.autocompletar = autocompletar;
    c.nombrePorDefecto = nombrePorDefecto;
    // A negative value means no selection, so the configuration keeps its own number.
    if (anidamiento >= 0) c.anidamiento = anidamiento;
    if (retardoAutocompletar >= 0) c.retardoAutocompletar = retardoAutocompletar;
}
