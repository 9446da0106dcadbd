/*
 * Loads the type and node catalogues of one scene kind or of both, with file names taken from the
 * global configuration, which must exist before any call here.
 */
#include "catalog/CargaCatalogos.h"

#include "base/Utilidad.h"
#include "catalog/Configuracion.h"
#include "catalog/GestorNodos.h"
#include "catalog/GestorTipos.h"

std::string RutaCatalogo(const std::string& fichero) {
    return RutaUsuario(configuracion->carpetaConfig + "/" + fichero);
}

void CargarConjunto(int tipoEscena, GestorTipos& tipos, GestorNodos* nodos) {
    const bool qvr = tipoEscena == ESCENA_QVR;
    // The types go first because the nodes are loaded against them.
    tipos.CargarConDefecto(
        RutaCatalogo(qvr ? configuracion->ficheroTiposQVR : configuracion->ficheroTiposX3D),
        tipoEscena);
    // A null nodos loads the types alone.
    if (nodos)
        nodos->Cargar(
            RutaCatalogo(qvr ? configuracion->ficheroNodosQVR : configuracion->ficheroNodosX3D),
            tipoEscena, tipos);
}

void CargarCatalogos(GestorTipos& tiposQVR, GestorNodos& nodosQVR, GestorTipos& tiposX3D,
                     GestorNodos& nodosX3D) {
    CargarConjunto(1, tiposQVR, &nodosQVR);
    CargarConjunto(0, tiposX3D, &nodosX3D);
}
