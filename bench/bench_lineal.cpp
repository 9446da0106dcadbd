// tramoya-bench-lineal: reads and writes scenes made of n copies of one construct, for
// n = 10 000, 20 000 and 40 000, and prints the read + write time of each with its ratio to
// the time of half the count (2 when the cost is linear, 4 when it grows with the square).
// Each measurement runs in a child process, ended after --limit seconds (default 120).
// Run from the build tree:
//   build/bin/tramoya-bench-lineal [--limit SECONDS] [--counts 10000,20000,40000]
#include "base/Utilidad.h"
#include "bench/GeneradorEscenas.h"
#include "catalog/Configuracion.h"
#include "catalog/GestorNodos.h"
#include "catalog/GestorTipos.h"
#include "model/GestorVRML.h"
#include "model/NodoArbol.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Reloj = std::chrono::steady_clock;

// One construct to measure: its label, the function that makes a scene text for a given count, and
// the scene kind handed to the reader.
struct Caso {
    const char* nombre;
    std::function<std::string(int)> generar;
    uint8_t tipo;
};

// Cuts the text at each line feed. Blank lines inside it are kept, but a final line feed adds no
// empty line: "a\n\nb\n" gives "a", "" and "b".
ListaLineas Lineas(const std::string& texto) {
    ListaLineas lineas;
    size_t inicio = 0;
    while (inicio < texto.size()) {
        size_t fin = texto.find('\n', inicio);
        if (fin == std::string::npos) fin = texto.size();
        lineas.emplace_back(texto, inicio, fin - inicio);
        inicio = fin + 1;
    }
    return lineas;
}

// Crosses the pipe as raw bytes between two copies of the same process, so it must hold plain
// values only; a string or vector member would arrive as a pointer into the child's memory.
struct Medida {
    double leer = -1, escribir = -1;
    size_t problemas = 0;
};

// Splits the text before the first clock, then times the read and the write separately.
Medida Medir(GestorVRML& gestor, const std::string& texto, uint8_t tipo) {
    Medida m;
    ListaLineas lineas = Lineas(texto), problemas;
    int noRegistrados = 0;
    auto t0 = Reloj::now();
    // raiz lives until the return, past the last clock, so the cost of its destruction is in
    // neither figure.
    RaizEscena raiz(
        gestor.LeerEscena(&lineas, &problemas, true, &noRegistrados, false, tipo, "bench"));
    auto t1 = Reloj::now();
    ListaLineas escritas;
    // Without a tree there is nothing to write, and the write time comes out close to zero.
    if (raiz) gestor.EscribirEscena(raiz.get(), &escritas, 0);
    auto t2 = Reloj::now();
    m.leer = std::chrono::duration<double, std::milli>(t1 - t0).count();
    m.escribir = std::chrono::duration<double, std::milli>(t2 - t1).count();
    m.problemas = problemas.size();
    return m;
}

// The measurement in a child process; false when it did not end within the limit.
bool MedirAparte(GestorVRML& gestor, const std::string& texto, uint8_t tipo, int limite,
                 Medida& m) {
    // The child inherits the loaded catalogs and the text through fork, so nothing is loaded
    // again, and whatever it allocates or changes stays out of the parent and of later
    // measurements.
    int tubo[2];
    if (::pipe(tubo) != 0) return false;
    pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
        ::close(tubo[0]);
        Medida r = Medir(gestor, texto, tipo);
        // The child leaves with _exit, which does not flush the stdio buffer copied from the
        // parent; a normal exit could print the parent's pending lines a second time.
        ssize_t escrito = ::write(tubo[1], &r, sizeof r);
        ::_exit(escrito == sizeof r ? 0 : 1);
    }
    ::close(tubo[1]);
    // The parent waits for the end of the child before reading. That cannot block the child,
    // because a few numbers fit in the pipe's buffer. The pause between polls does not blur the
    // figures, as the child times itself.
    const auto fin = Reloj::now() + std::chrono::seconds(limite);
    int estado = 0;
    bool terminado = false;
    while (Reloj::now() < fin) {
        if (::waitpid(pid, &estado, WNOHANG) == pid) {
            terminado = true;
            break;
        }
        ::usleep(20000);
    }
    // The second waitpid collects the killed child, which would otherwise remain as a zombie.
    if (!terminado) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &estado, 0);
    }
    // Only a complete Medida counts. If the child ended without writing, read meets the end of the
    // pipe, which it can do because the parent closed its own write end.
    const bool leido = terminado && ::read(tubo[0], &m, sizeof m) == sizeof m;
    ::close(tubo[0]);
    return leido;
}

} // namespace

int main(int argc, char** argv) {
    int limite = 120;
    std::vector<int> cuentas{10000, 20000, 40000};
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string opcion = argv[i];
        if (opcion == "--limit") {
            limite = std::atoi(argv[i + 1]);
        } else if (opcion == "--counts") {
            cuentas.clear();
            // atoi stops at the comma by itself; the inner loop then moves to that comma and the
            // last step goes past it. "10000,20000" gives 10000, then 20000, and ends at the
            // terminating zero.
            for (const char* p = argv[i + 1]; *p;) {
                cuentas.push_back(std::atoi(p));
                while (*p && *p != ',')
                    ++p;
                if (*p) ++p;
            }
        } else {
            std::fprintf(stderr,
                         "usage: tramoya-bench-lineal [--limit SECONDS] [--counts N,N,...]\n");
            return 2;
        }
    }
    // The catalogs are loaded once here, before any fork, so their loading is in no measurement or
    // time limit.
    CrearConfiguraciones();
    const std::string carpeta = RutaPrograma(configuracion->carpetaConfig) + "/";
    GestorTipos tiposX3D, tiposQVR;
    tiposX3D.CargarConDefecto(carpeta + configuracion->ficheroTiposX3D, 0);
    tiposQVR.CargarConDefecto(carpeta + configuracion->ficheroTiposQVR, 1);
    GestorNodos nodosX3D, nodosQVR;
    nodosX3D.Cargar(carpeta + configuracion->ficheroNodosX3D, 0, tiposX3D);
    nodosQVR.Cargar(carpeta + configuracion->ficheroNodosQVR, 1, tiposQVR);
    GestorVRML gestor;
    gestor.PonerCatalogos(ESCENA_X3D, &nodosX3D, &tiposX3D);
    gestor.PonerCatalogos(ESCENA_QVR, &nodosQVR, &tiposQVR);

    // The lambdas fix the second argument, so that each generator takes just the count.
    const Caso casos[] = {
        {"classic PROTOs and instances", EscenaProtosClasicos, ESCENA_X3D},
        {"unregistered node names, XML", [](int n) { return EscenaNoRegistrados(n, true); },
         ESCENA_X3D},
        {"unregistered node names, classic", [](int n) { return EscenaNoRegistrados(n, false); },
         ESCENA_X3D},
        {"children with their own containerField",
         [](int n) { return EscenaContainerField(n, true); }, ESCENA_X3D},
        {"top-level nodes with their own containerField",
         [](int n) { return EscenaContainerField(n, false); }, ESCENA_X3D},
    };
    std::printf("tramoya-bench-lineal: read + write time in ms (ratio to the previous count; 2 "
                "is linear, 4 quadratic), each in a child process, at most %d s\n",
                limite);
    for (const Caso& c : casos) {
        std::printf("\n%s\n", c.nombre);
        // Starts afresh for each construct, so its first row has no ratio and is never compared
        // with another construct's.
        double anterior = -1;
        int cuentaAnterior = 0;
        for (int n : cuentas) {
            // The text is made in the parent, so generating it counts neither in the times nor
            // against the limit.
            const std::string texto = c.generar(n);
            Medida m;
            if (!MedirAparte(gestor, texto, c.tipo, limite, m)) {
                std::printf("  n = %6d  more than %d s: stopped, larger counts left out\n", n,
                            limite);
                // Leaves only this construct; the next one starts again from the first count.
                break;
            }
            const double total = m.leer + m.escribir;
            std::printf("  n = %6d  read %9.1f  write %9.1f  total %9.1f ms", n, m.leer, m.escribir,
                        total);
            // Prints the growth in time beside the growth in count, so counts that do not double
            // can be judged too. Totals of 100 and 210 ms for 10000 and 20000 print "x2.10 for
            // x2.0"; from 10000 to 40000 a linear cost would show about x4.
            if (anterior > 0)
                std::printf("  x%.2f for x%.1f", total / anterior,
                            static_cast<double>(n) / cuentaAnterior);
            std::printf("  (%zu problems)\n", m.problemas);
            // Shows each row as soon as it is known and empties the buffer before the next fork
            // copies it.
            std::fflush(stdout);
            anterior = total;
            cuentaAnterior = n;
        }
    }
    DestruirConfiguraciones();
    return 0;
}
