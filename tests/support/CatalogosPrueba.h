// The installed catalogues for tests: a program folder of its own, the general
// configuration and the four catalogues loaded from it, kept for a whole test suite.
#pragma once

#include "base/Utilidad.h"
#include "catalog/Configuracion.h"
#include "catalog/GestorNodos.h"
#include "catalog/GestorTipos.h"
#include "model/GestorVRML.h"
#include "tests/support/ProgramaTemporal.h"

#include <memory>

class CatalogosPrueba {
public:
    CatalogosPrueba() {
        CrearConfiguraciones();
        tiposQVR.Cargar(RutaPrograma("Config/Tipos QVR.cfg"), 1);
        nodosQVR = std::make_unique<GestorNodos>();
        nodosQVR->Cargar(RutaPrograma("Config/Nodos QVR.cfg"), 1, tiposQVR);
        tiposX3D.Cargar(RutaPrograma("Config/Tipos X3D.cfg"), 0);
        nodosX3D = std::make_unique<GestorNodos>();
        nodosX3D->Cargar(RutaPrograma("Config/Nodos X3D.cfg"), 0, tiposX3D);
    }
    ~CatalogosPrueba() {
        nodosX3D.reset();
        nodosQVR.reset();
        DestruirConfiguraciones();
    }
    CatalogosPrueba(const CatalogosPrueba&) = delete;

    // Gives the reader and writer the catalogues of both kinds, and the reader the general
    // settings.
    void PonerEn(GestorVRML& gestor) {
        gestor.PonerCatalogos(ESCENA_X3D, nodosX3D.get(), &tiposX3D);
        gestor.PonerCatalogos(ESCENA_QVR, nodosQVR.get(), &tiposQVR);
        gestor.FijarAjustes(AjustesLectura::Actuales);
    }
    CatalogosPrueba& operator=(const CatalogosPrueba&) = delete;

    ProgramaTemporal programa;
    GestorTipos tiposQVR;
    GestorTipos tiposX3D;
    std::unique_ptr<GestorNodos> nodosQVR;
    std::unique_ptr<GestorNodos> nodosX3D;
};
