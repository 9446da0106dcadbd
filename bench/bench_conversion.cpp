// tramoya-bench-conversion: the cost of saving the benchmark's mesh scene in the other
// encoding beside saving it in its own. Both start from the file: load its lines, read the
// scene, write it; the own save then saves the lines, the conversion converts the written
// text (joined with the file's line end, as the own save joins it) and saves that. Best of --runs,
// both ways (XML to classic, and the classic file made so back to XML).
#include "base/Utilidad.h"
#include "bench/GeneradorEscenas.h"
#include "catalog/Configuracion.h"
#include "catalog/GestorNodos.h"
#include "catalog/GestorTipos.h"
#include "model/ConversorCodificacion.h"
#include "model/GestorVRML.h"
#include "model/NodoArbol.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Reloj = std::chrono::steady_clock;
namespace fs = std::filesystem;

double Ms(Reloj::time_point desde) {
    return std::chrono::duration<double, std::milli>(Reloj::now() - desde).count();
}

// Milliseconds of each stage of one save. convertir stays 0 in a save that keeps the encoding, so
// one sum serves both kinds.
struct Vez {
    double leer = 0, escribir = 0, convertir = 0, guardar = 0;
};

// One save of the file, in its own encoding or converted; -1 on failure.
Vez Guardar(GestorVRML& gestor, const GestorNodos& nodos, const std::string& fichero,
            const std::string& salida, bool convertir) {
    Vez v;
    auto t = Reloj::now();
    ListaLineas lineas, problemas;
    if (!CargarLineas(lineas, fichero, false, Codificacion::Bytes)) return {-1, -1, -1, -1};
    int noRegistrados = 0;
    NodoArbol* raiz =
        gestor.LeerEscena(&lineas, &problemas, true, &noRegistrados, false, ESCENA_X3D, fichero);
    // Loading the lines and building the tree are charged together, since both ways of saving need
    // them alike.
    v.leer = Ms(t);
    if (!raiz) return {-1, -1, -1, -1};
    // The root tells the file's own encoding, which picks the target below: "XML" goes to classic,
    // and anything else goes to XML.
    const std::string propia = raiz->GetRaiz()->codificacion;
    t = Reloj::now();
    ListaLineas escritas;
    gestor.EscribirEscena(raiz, &escritas, 0);
    v.escribir = Ms(t);
    std::string texto;
    if (convertir) {
        // The clock restarts before UnirLineas runs as an argument, so joining the lines is part
        // of the conversion's cost. The warnings are printed after the clock is read.
        t = Reloj::now();
        std::vector<std::string> avisos;
        const std::string& fin = raiz->GetRaiz()->finLinea;
        texto = ConversorCodificacion(&nodos, AjustesEscritura::Actuales())
                    .Convertir(UnirLineas(escritas, fin),
                               propia == "XML" ? ConversorCodificacion::CLASICA
                                               : ConversorCodificacion::XML,
                               avisos, fin);
        v.convertir = Ms(t);
        if (!avisos.empty()) std::fprintf(stderr, "conversion problem: %s\n", avisos[0].c_str());
    }
    // The converter yields one text and the other branch still has separate lines, hence the two
    // save calls; both are timed as guardar.
    t = Reloj::now();
    if (convertir)
        ConversorCodificacion::GuardarTexto(texto, salida, false);
    else
        GuardarLineas(escritas, salida, false, Codificacion::Bytes, false,
                      raiz->GetRaiz()->finLinea);
    v.guardar = Ms(t);
    // The tree goes last because its root's line end is still used by the conversion and the save;
    // freeing it falls outside the clocks.
    NodoArbol::BorrarSubarbol(raiz);
    return v;
}

double Total(const Vez& v) {
    return v.leer + v.escribir + v.convertir + v.guardar;
}

// Saves the file repeticiones times each way and keeps, for each way, the whole run with the
// smallest total. The stages printed therefore come from one run and add up to its total, which
// separate minima of each stage would not do.
void Informe(const char* titulo, GestorVRML& gestor, const GestorNodos& nodos,
             const std::string& fichero, const std::string& propio, const std::string& otro,
             int repeticiones) {
    // The huge first stage makes any real run better, so the first round replaces both starting
    // values.
    Vez mejorPropio{1e30, 0, 0, 0}, mejorOtro{1e30, 0, 0, 0};
    for (int i = 0; i < repeticiones; ++i) {
        Vez a = Guardar(gestor, nodos, fichero, propio, false);
        if (Total(a) < Total(mejorPropio)) mejorPropio = a;
        // The two ways take turns within a round, so a slow spell of the machine is likely to
        // touch both and not just one.
        Vez b = Guardar(gestor, nodos, fichero, otro, true);
        if (Total(b) < Total(mejorOtro)) mejorOtro = b;
    }
    const double p = Total(mejorPropio), o = Total(mejorOtro);
    std::printf("\n%s: %.1f MB\n", titulo, fs::file_size(fichero) / 1048576.0);
    std::printf("  own encoding   read %8.1f + write %8.1f + save %8.1f          = %9.1f ms\n",
                mejorPropio.leer, mejorPropio.escribir, mejorPropio.guardar, p);
    std::printf("  other encoding read %8.1f + write %8.1f + convert %8.1f + save %8.1f = %9.1f "
                "ms\n",
                mejorOtro.leer, mejorOtro.escribir, mejorOtro.convertir, mejorOtro.guardar, o);
    // With totals of 1000 ms for the own save and 1300 ms for the other, this prints 1.30.
    std::printf("  conversion costs %.2f x the own save (target at most 1.33 x)\n", o / p);
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    int megabytes = 50, repeticiones = 3;
    // Options are taken in pairs of name and value; a pair with an unknown name is passed over.
    for (size_t i = 0; i + 1 < args.size(); i += 2) {
        if (args[i] == "--mb")
            megabytes = std::atoi(args[i + 1].c_str());
        else if (args[i] == "--runs")
            repeticiones = std::atoi(args[i + 1].c_str());
    }
    // An odd count means an option without its value, as in "--mb 50 --runs". atoi gives 0 for
    // text that is not a number, so that ends here too.
    if (args.size() % 2 != 0 || megabytes <= 0 || repeticiones <= 0) {
        std::fprintf(stderr, "usage: tramoya-bench-conversion [--mb N] [--runs N]\n");
        return 2;
    }
    CrearConfiguraciones();
    const std::string config = RutaPrograma(configuracion->carpetaConfig) + "/";
    GestorTipos tipos;
    tipos.CargarConDefecto(config + configuracion->ficheroTiposX3D, 0);
    GestorNodos nodos;
    nodos.Cargar(config + configuracion->ficheroNodosX3D, 0, tipos);
    GestorVRML gestor;
    // The manager is given addresses, so the catalogs are declared before it and outlive it.
    gestor.PonerCatalogos(ESCENA_X3D, &nodos, &tipos);

    // The process number keeps the files of two simultaneous runs apart.
    const fs::path carpeta =
        fs::temp_directory_path() / ("tramoya-bench-conversion-" + std::to_string(::getpid()));
    fs::create_directories(carpeta);
    const std::string xml = (carpeta / "coordinates.x3d").string();
    if (GenerarEscenaCoordenadas(xml, megabytes) <= 0) return 2;
    const std::string clasica = (carpeta / "coordinates.x3dv").string();
    std::printf("tramoya-bench-conversion: best of %d runs\n", repeticiones);
    // This report must come first: its converted output, clasica, is the input of the second one.
    Informe("(a) coordinate and index lists, XML to classic", gestor, nodos, xml,
            (carpeta / "own.x3d").string(), clasica, repeticiones);
    Informe("(b) the same scene, classic to XML", gestor, nodos, clasica,
            (carpeta / "own.x3dv").string(), (carpeta / "back.x3d").string(), repeticiones);
    // Removes the generated scene together with every saved copy, so nothing may be needed from
    // the directory after this.
    fs::remove_all(carpeta);
    DestruirConfiguraciones();
    return 0;
}
