// tramoya-cli check [--kind x3d|qvr|auto] [--values] FILE...: reads each file as the
// editor's Open command does and prints the kind used, every problem line and the
// unregistered node types; with --values also each finding of the value checks, as
// "value problem (KIND): " + problem line. Status 0 when every file read without problems
// (and without findings), 1 when some did not, 2 for a usage error or an unreadable file.
#include "base/CargaAdelantada.h"
#include "base/Utilidad.h"
#include "catalog/Configuracion.h"
#include "catalog/GestorNodos.h"
#include "checks/ComprobacionValores.h"
#include "cli/ArgumentosEscena.h"
#include "cli/CatalogosComando.h"
#include "cli/Comando.h"
#include "model/GestorVRML.h"
#include "model/NodoArbol.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

int Ejecutar(const Argumentos& todos) {
    Argumentos args;
    bool valores = false;
    for (const std::string& a : todos)
        if (a == "--values")
            valores = true;
        else
            args.push_back(a);
    AperturaEscena apertura;
    std::vector<std::string> ficheros;
    if (!LeerArgumentosEscena(args, apertura, ficheros)) return ErrorDeUso("check");
    if (ficheros.empty()) return ErrorDeUso("check");

    // The first file is read while the catalogues load.
    CargaAdelantada adelantada(ficheros.front());
    CatalogosComando& catalogos = CrearHastaLaSalida<CatalogosComando>();
    GestorVRML& gestor = catalogos.gestor;
    gestor.UsarCargaAdelantada(&adelantada);

    int estado = 0;
    // Each scene is freed when the next one is read; the last one stays until the end.
    auto& leida = HastaLaSalida(std::unique_ptr<LecturaFichero>());
    for (const std::string& fichero : ficheros) {
        std::printf("file: %s\n", fichero.c_str());
        leida.reset();
        leida = std::make_unique<LecturaFichero>(gestor.LeerFichero(fichero, apertura));
        LecturaFichero& lectura = *leida;
        if (!lectura.cargado) {
            std::printf("unreadable\n");
            estado = 2;
            continue;
        }
        std::printf("kind: %s\n", lectura.tipoEscena == ESCENA_QVR ? "QVR" : "X3D");
        for (const std::string& problema : lectura.problemas)
            std::printf("problem: %s\n", problema.c_str());
        std::string noRegistrados = Recortar(lectura.noRegistrados);
        if (!noRegistrados.empty()) std::printf("unregistered: %s\n", noRegistrados.c_str());
        if (!lectura.problemas.empty()) estado = std::max(estado, 1);
        if (!valores || !lectura.raiz) continue;
        ComprobacionValores comprobacion(configuracion->prefijoExposedField,
                                         configuracion->sufijoExposedField);
        const auto hallazgos = comprobacion.Comprobar(lectura.raiz.get());
        for (const HallazgoValor& h : hallazgos)
            std::printf("value problem (%s): %s\n", ComprobacionValores::NombreClase(h.clase),
                        h.linea.c_str());
        if (!hallazgos.empty()) estado = std::max(estado, 1);
    }
    return estado;
}

AltaComando alta({"check", "check [--kind x3d|qvr|auto] [--values] FILE...",
                  "read scenes as the editor opens them and list the kind, the problems and the "
                  "unregistered node types",
                  Ejecutar});

} // namespace
