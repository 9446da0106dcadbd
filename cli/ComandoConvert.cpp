// tramoya-cli convert [--kind x3d|qvr|auto] IN OUT: reads IN as the editor's Open command
// does and writes it again as the editor's Save does, in the scene's own encoding. OUT "-"
// is standard output; a file is written beside its target first and then renamed over it.
// Problems found while reading go to standard error (status 1) and OUT is still written.
#include "catalog/CargaCatalogos.h"
#include "catalog/Configuracion.h"
#include "catalog/GestorNodos.h"
#include "catalog/GestorTipos.h"
#include "base/Utilidad.h"
#include "cli/ArgumentosEscena.h"
#include "cli/Comando.h"
#include "model/GestorVRML.h"
#include "model/NodoArbol.h"

#include <cstdio>
#include <memory>

namespace {

int Ejecutar(const Argumentos& args) {
    AperturaEscena apertura;
    std::vector<std::string> ficheros;
    if (!LeerArgumentosEscena(args, apertura, ficheros)) return ErrorDeUso("convert");
    if (ficheros.size() != 2) return ErrorDeUso("convert");
    const std::string& entrada = ficheros[0];
    const std::string& salida = ficheros[1];

    GestorNodos nodosQVR, nodosX3D;
    GestorTipos tiposQVR, tiposX3D;
    CargarCatalogos(tiposQVR, nodosQVR, tiposX3D, nodosX3D);

    GestorVRML gestor;
    gestor.PonerCatalogos(GestorVRML::ESCENA_QVR, &nodosQVR, &tiposQVR);
    gestor.PonerCatalogos(GestorVRML::ESCENA_X3D, &nodosX3D, &tiposX3D);
    LecturaFichero lectura = gestor.LeerFichero(entrada, apertura);
    if (!lectura.cargado) return 2;
    for (const auto& problema : lectura.problemas)
        std::fprintf(stderr, "%s: %s\n", entrada.c_str(), problema.c_str());

    ListaLineas escritas;
    if (lectura.raiz) gestor.EscribirEscena(lectura.raiz.get(), &escritas, 0);
    if (salida == "-") {
        for (const auto& linea : escritas) {
            std::fwrite(linea.data(), 1, linea.size(), stdout);
            std::fwrite("\r\n", 1, 2, stdout);
        }
        if (std::fflush(stdout) != 0) return 2;
    } else if (!GuardarLineas(escritas, salida, false, Codificacion::Bytes)) {
        return 2;
    }
    return lectura.problemas.empty() ? 0 : 1;
}

AltaComando alta({"convert", "convert [--kind x3d|qvr|auto] IN OUT",
                  "read a scene as the editor opens it and write it as the editor saves it "
                  "(OUT - for standard output)",
                  Ejecutar});

} // namespace
