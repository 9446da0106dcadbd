// The four catalogues of the program folder and the scene reader and writer on them, as a
// command of tramoya-cli needs them.
#pragma once

#include "catalog/CargaCatalogos.h"
#include "catalog/GestorNodos.h"
#include "catalog/GestorTipos.h"
#include "model/GestorVRML.h"

struct CatalogosComando {
    GestorNodos nodosQVR, nodosX3D;
    GestorTipos tiposQVR, tiposX3D;
    GestorVRML gestor;

    CatalogosComando() {
        CargarCatalogos(tiposQVR, nodosQVR, tiposX3D, nodosX3D);
        gestor.PonerCatalogos(ESCENA_QVR, &nodosQVR, &tiposQVR);
        gestor.PonerCatalogos(ESCENA_X3D, &nodosX3D, &tiposX3D);
        gestor.FijarAjustes(AjustesLectura::Actuales);
    }
    CatalogosComando(const CatalogosComando&) = delete;
    CatalogosComando& operator=(const CatalogosComando&) = delete;
};
