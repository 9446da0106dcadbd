// tramoya-cli types x3d|qvr: the type catalogue of a node set, one type a line with its
// node class and an example of its value format.
#include "base/Utilidad.h"
#include "catalog/CargaCatalogos.h"
#include "catalog/Configuracion.h"
#include "catalog/GestorTipos.h"
#include "cli/Comando.h"

#include <algorithm>
#include <cstdio>

namespace {

const char* ClaseNodo(int32_t hijos) {
    switch (hijos) {
    case HIJOS_SFNODE:
        return "SFNode";
    case HIJOS_MFNODE:
        return "MFNode";
    default:
        return "none";
    }
}

int Ejecutar(const Argumentos& args) {
    if (args.size() != 1 || (args[0] != "x3d" && args[0] != "qvr")) return ErrorDeUso("types");
    const bool qvr = args[0] == "qvr";
    GestorTipos tipos;
    CargarConjunto(qvr ? 1 : 0, tipos, nullptr);
    size_t ancho = 4;
    for (int i = 0; i < tipos.NumTipos(); ++i)
        ancho = std::max(ancho, tipos.DameTipo(i)->nombre.size());
    const int a = static_cast<int>(ancho);
    std::printf("%-*s  %-10s  %s\n", a, "Type", "Node class", "Example");
    for (int i = 0; i < tipos.NumTipos(); ++i) {
        const Tipo* t = tipos.DameTipo(i);
        std::printf("%-*s  %-10s  %s\n", a, t->nombre.c_str(), ClaseNodo(t->hijos),
                    t->ejemplo.c_str());
    }
    return 0;
}

AltaComando alta({"types", "types x3d|qvr",
                  "list the field types of a node set with node class and example", Ejecutar});

} // namespace
