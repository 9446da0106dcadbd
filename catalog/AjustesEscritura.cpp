/*
 * Copies the writers' settings out of a configuration; Actuales passes the global one through De,
 * so both share the same defaults and padding.
 */
#include "catalog/AjustesEscritura.h"

#include "catalog/Configuracion.h"

AjustesEscritura AjustesEscritura::De(const Configuracion* configuracion) {
    AjustesEscritura a;
    if (!configuracion) return a;
    a.anidamiento = configuracion->anidamiento;
    a.sinAnidamiento = configuracion->nodosSinAnidamiento;
    // Pads both ends so the first and last names also stand between spaces: "Coordinate" becomes "
    // Coordinate ".
    if (!a.sinAnidamiento.empty() && a.sinAnidamiento.front() != ' ')
        a.sinAnidamiento.insert(0, 1, ' ');
    if (!a.sinAnidamiento.empty() && a.sinAnidamiento.back() != ' ') a.sinAnidamiento += ' ';
    a.primeraLineaX3D = configuracion->primeraLineaX3D;
    a.primeraLineaQVR = configuracion->primeraLineaQVR;
    return a;
}

AjustesEscritura AjustesEscritura::Actuales() {
    return De(configuracion.get());
}
