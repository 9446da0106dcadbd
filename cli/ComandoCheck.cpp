// tramoya-cli check [--kind x3d|qvr|auto] FILE...: reads each file as the editor's Open
// command does and prints the kind used, every problem line and the unregistered node
// types. Status 0 when every file read without problems, 1 when some did not, 2 for a
// usage error or a file that cannot be read.
#include "base/Utilidad.h"
#include "catalog/CargaCatalogos.h"
#include "catalog/Configuracion.h"
#include "catalog/GestorNodos.h"
#include "catalog/GestorTipos.h"
#include "cli/ArgumentosEscena.h"
#include "cli/Comando.h"
#include "model/GestorVRML.h"
#include "model/NodoArbol.h"

#include <algorithm>
#include <cstdio>

namespace {

int Ejecutar(const Argumentos& args) {
    AperturaEscena apertura;
    std::vector<std::string> ficheros;
    if (!LeerArgumentosEscena(args, apertura, ficheros)) return ErrorDeUso("check");
    if (ficheros.empty()) return ErrorDeUso("check");

    GestorNodos nodosQVR, nodosX3D;
    GestorTipos tiposQVR, tiposX3D;
    CargarCatalogos(tiposQVR, nodosQVR, tiposX3D, nodosX3D);
    GestorVRML gestor;
    gestor.PonerCatalogos(GestorVRML::ESCENA_QVR, &nodosQVR, &tiposQVR);
    gestor.PonerCatalogos(GestorVRML::ESCENA_X3D, &nodosX3D, &tiposX3D);

    int estado = 0;
    for (const std::string& fichero : ficheros) {
        std::printf("file: %s\n", fichero.c_str());
        LecturaFichero lectura = gestor.LeerFichero(fichero, apertura);
        if (!lectura.cargado) {
            std::printf("unreadable\n");
            estado = 2;
            continue;
        }
        std::printf("kind: %s\n", lectura.tipoEscena == GestorVRML::ESCENA_QVR ? "QVR" : "X3D");
        for (const std::string& problema : lectura.problemas)
            std::printf("problem: %s\n", problema.c_str());
        std::string noRegistrados = Recortar(lectura.noRegistrados);
        if (!noRegistrados.empty()) std::printf("unregistered: %s\n", noRegistrados.c_str());
        if (!lectura.problemas.empty()) estado = std::max(estado, 1);
    }
    return estado;
}

AltaComando alta({"check", "check [--kind x3d|qvr|auto] FILE...",
                  "read scenes as the editor opens them and list the kind, the problems and the "
                  "unregistered node types",
                  Ejecutar});

} // namespace
