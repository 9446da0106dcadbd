// tramoya-cli compare --to qvr|x3d [--apply OUT] FILE: reads FILE as a scene of the other
// kind and checks it against the node catalogue of the kind named, as the editor's X3D Vs
// QVR command does. One finding a line (result, element path, element, comment, action,
// separated by tabs), the totals last. --apply writes the scene with the actions carried
// out to OUT ("-" for standard output). Status 0 when nothing would change, 1 otherwise,
// 2 for a usage error or a file that cannot be read or written.
#include "base/Utilidad.h"
#include "catalog/Configuracion.h"
#include "catalog/GestorNodos.h"
#include "checks/Comparacion.h"
#include "cli/CatalogosComando.h"
#include "cli/Comando.h"
#include "model/GestorVRML.h"
#include "model/NodoArbol.h"

#include <cstdio>

namespace {

const char* TextoResultado(ResultadoComparacion r) {
    return r == ResultadoComparacion::Error   ? "Error"
           : r == ResultadoComparacion::Aviso ? "Warning"
                                              : "OK";
}

void Totales(std::FILE* salida, const char* titulo, int total, int compatibles) {
    std::fprintf(salida, "%s: total %d, deleted %d, compatible %d, %s\n", titulo, total,
                 total - compatibles, compatibles,
                 Comparacion::Porcentaje(compatibles, total).c_str());
}

bool Escribir(const ListaLineas& lineas, const std::string& salida) {
    if (salida != "-") return GuardarLineas(lineas, salida, false, Codificacion::Bytes);
    for (const auto& linea : lineas) {
        std::fwrite(linea.data(), 1, linea.size(), stdout);
        std::fwrite("\r\n", 1, 2, stdout);
    }
    return std::fflush(stdout) == 0;
}

int Ejecutar(const Argumentos& args) {
    std::string destino, aplicar, fichero;
    bool conAplicar = false;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--to" && i + 1 < args.size()) {
            destino = args[++i];
        } else if (args[i] == "--apply" && i + 1 < args.size()) {
            aplicar = args[++i];
            conAplicar = true;
        } else if (args[i].size() > 1 && args[i][0] == '-') {
            return ErrorDeUso("compare");
        } else if (fichero.empty()) {
            fichero = args[i];
        } else {
            return ErrorDeUso("compare");
        }
    }
    if ((destino != "qvr" && destino != "x3d") || fichero.empty()) return ErrorDeUso("compare");
    const bool aQVR = destino == "qvr";

    CatalogosComando& catalogos = CrearHastaLaSalida<CatalogosComando>();
    GestorVRML& gestor = catalogos.gestor;
    LecturaFichero lectura =
        gestor.LeerFichero(fichero, aQVR ? AperturaEscena::X3D : AperturaEscena::QVR);
    if (!lectura.cargado) return 2;
    for (const auto& problema : lectura.problemas)
        std::fprintf(stderr, "%s: %s\n", fichero.c_str(), problema.c_str());
    NodoArbol* raiz = lectura.raiz.get();

    Comparacion comparacion(aQVR ? catalogos.nodosX3D : catalogos.nodosQVR,
                            aQVR ? catalogos.nodosQVR : catalogos.nodosX3D,
                            configuracion->prefijoExposedField, configuracion->sufijoExposedField);
    const bool hayElementos = raiz && comparacion.Informe(raiz);
    // The report goes to standard error when the applied scene takes standard output.
    std::FILE* informe = conAplicar && aplicar == "-" ? stderr : stdout;
    if (!hayElementos) {
        std::fprintf(informe, "The scene doesn't contain nodes.\n");
    } else {
        for (const FilaComparacion& f : comparacion.filas)
            std::fprintf(informe, "%s\t%s\t%s\t%s\t%s\n", TextoResultado(f.resultado),
                         f.ruta.c_str(), f.elemento.c_str(), f.comentario.c_str(),
                         f.accion.c_str());
        Totales(informe, "Nodes", comparacion.totalNodos, comparacion.nodosCompatibles);
        Totales(informe, "Fields", comparacion.totalCampos, comparacion.camposCompatibles);
        Totales(informe, "ROUTEs", comparacion.totalRutas, comparacion.rutasCompatibles);
        std::fprintf(informe, "Results: %d Error, %d Warning, %d OK\n",
                     comparacion.NumFilas(ResultadoComparacion::Error),
                     comparacion.NumFilas(ResultadoComparacion::Aviso),
                     comparacion.NumFilas(ResultadoComparacion::OK));
    }
    const bool cambios = hayElementos && comparacion.HayCambios();
    if (conAplicar) {
        if (cambios) {
            comparacion.Aplicar(raiz, nullptr);
            Comparacion::PonerPrimeraLinea(raiz, configuracion->primeraLineaX3D);
        }
        ListaLineas escritas;
        if (raiz) gestor.EscribirEscena(raiz, &escritas, 0);
        if (!Escribir(escritas, aplicar)) return 2;
    }
    return cambios ? 1 : 0;
}

AltaComando alta({"compare", "compare --to qvr|x3d [--apply OUT] FILE",
                  "check a scene against the nodes of the other kind (X3D Vs QVR); --apply "
                  "writes it with what the other kind lacks removed",
                  Ejecutar});

} // namespace
