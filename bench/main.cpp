// tramoya-bench: generates the two benchmark scenes, then times `xmllint --noout --huge` and the
// scene reader and writer on each, every measurement in a fresh process (best of --runs),
// and prints the figures with their ratios to the targets. Then it times whole
// `tramoya-cli convert` processes against xmllint on both scenes at 1/4, 1/2, 1 and 2 times
// their size, with the peak memory of each process (--before PROGRAM: an earlier build's
// tramoya-cli first, for the figures before and after a change).
#include "bench/GeneradorEscenas.h"
#include "bench/MedidaEscena.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Reloj = std::chrono::steady_clock;
namespace fs = std::filesystem;

// Runs the program with its arguments, its standard output into *salida when given;
// returns the wall time in ms, or -1 when it did not end with status 0. *picoKb gets the
// peak resident memory of the process.
double Ejecutar(const std::vector<std::string>& orden, std::string* salida,
                long* picoKb = nullptr) {
    int tubo[2];
    if (salida && ::pipe(tubo) != 0) return -1;
    auto t0 = Reloj::now();
    pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        if (salida) {
            ::dup2(tubo[1], 1);
            ::close(tubo[0]);
            ::close(tubo[1]);
        }
        std::vector<char*> argv;
        for (const auto& a : orden)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    if (salida) {
        ::close(tubo[1]);
        char buf[4096];
        ssize_t n;
        while ((n = ::read(tubo[0], buf, sizeof buf)) > 0)
            salida->append(buf, n);
        ::close(tubo[0]);
    }
    int estado = 0;
    struct rusage uso {};
    ::wait4(pid, &estado, 0, &uso);
    if (picoKb) *picoKb = uso.ru_maxrss;
    double ms = std::chrono::duration<double, std::milli>(Reloj::now() - t0).count();
    return WIFEXITED(estado) && WEXITSTATUS(estado) == 0 ? ms : -1;
}

std::map<std::string, double> Valores(const std::string& linea) {
    std::map<std::string, double> v;
    std::istringstream in(linea);
    std::string par;
    while (in >> par)
        if (auto igual = par.find('='); igual != std::string::npos)
            v[par.substr(0, igual)] = std::atof(par.c_str() + igual + 1);
    return v;
}

struct Resultado {
    double xmllint = -1;
    std::map<std::string, double> mejor; // best time of each phase, peak memory of the runs
    bool escritoBienFormado = false;
};

Resultado Medir(const std::string& programa, const std::string& fichero, int repeticiones) {
    Resultado r;
    const std::string escrito = fichero + ".written.x3d";
    for (int i = 0; i < repeticiones; ++i) {
        // --huge: without it xmllint refuses the long coordinate lists of scene (a).
        double t = Ejecutar({"xmllint", "--noout", "--huge", fichero}, nullptr);
        if (t >= 0 && (r.xmllint < 0 || t < r.xmllint)) r.xmllint = t;
        std::string salida;
        if (Ejecutar({programa, "--measure", fichero, escrito}, &salida) < 0) {
            std::fprintf(stderr, "measurement of %s failed\n", fichero.c_str());
            continue;
        }
        for (const auto& [clave, valor] : Valores(salida)) {
            bool memoria = clave.rfind("memoria", 0) == 0;
            auto it = r.mejor.find(clave);
            if (it == r.mejor.end())
                r.mejor[clave] = valor;
            else if (memoria ? valor > it->second : valor < it->second)
                it->second = valor;
        }
    }
    r.escritoBienFormado = Ejecutar({"xmllint", "--noout", "--huge", escrito}, nullptr) >= 0;
    std::error_code ec;
    fs::remove(escrito, ec);
    return r;
}

void Informe(const char* titulo, long long bytes, const Resultado& r, double objetivoLectura,
             bool conObjetivoMemoria) {
    auto v = [&](const char* k) {
        auto it = r.mejor.find(k);
        return it == r.mejor.end() ? -1.0 : it->second;
    };
    const double leer = v("carga") + v("lectura");
    const double escribir = v("escritura") + v("guardado");
    const double mb = bytes / 1048576.0;
    const double picoMb = v("memoriaLectura") / 1024.0;
    const double picoEscrituraMb = v("memoriaEscritura") / 1024.0;
    const double baseMb = v("memoriaBase") / 1024.0;
    std::printf("\n%s: %.1f MB, %.0f lines, %.0f elements, %.0f nodes, %.0f problems\n", titulo, mb,
                v("lineas"), v("elementos"), v("nodos"), v("problemas"));
    std::printf("  xmllint --noout --huge   %9.1f ms\n", r.xmllint);
    std::printf("  read  (load lines %7.1f + LeerEscena %7.1f) = %9.1f ms   %.2f x xmllint "
                "(target %.0f x)\n",
                v("carga"), v("lectura"), leer, leer / r.xmllint, objetivoLectura);
    std::printf("  write (EscribirEscena %7.1f + save %7.1f)    = %9.1f ms   %.2f x read "
                "(target below 1 x)\n",
                v("escritura"), v("guardado"), escribir, escribir / leer);
    std::printf("  peak memory after read  %8.1f MB (catalogues and program %.1f MB)   %.2f x "
                "file%s\n",
                picoMb, baseMb, picoMb / mb, conObjetivoMemoria ? " (target 8 x)" : "");
    std::printf("  peak memory after write %8.1f MB   %.2f x file\n", picoEscrituraMb,
                picoEscrituraMb / mb);
    std::printf("  written file well-formed (xmllint): %s\n", r.escritoBienFormado ? "yes" : "no");
}

// Best wall time and largest peak memory of whole processes.
struct Proceso {
    double ms = -1;
    long picoKb = 0;
};

Proceso MedirProceso(const std::vector<std::string>& orden, int repeticiones) {
    Proceso p;
    for (int i = 0; i < repeticiones; ++i) {
        long pico = 0;
        double t = Ejecutar(orden, nullptr, &pico);
        if (t < 0) return {};
        if (p.ms < 0 || t < p.ms) p.ms = t;
        if (pico > p.picoKb) p.picoKb = pico;
    }
    return p;
}

// Whole processes at 1/4, 1/2, 1 and 2 times the size of both scenes: `tramoya-cli convert`
// against `xmllint --noout --huge`, and the converter's peak memory against the file. Costs
// that grow linearly keep the same ratios at every size.
void Escalas(const std::string& cli, const std::string& carpeta, int megabytes, int nodos,
             int repeticiones, bool guardar) {
    std::printf("\nwhole processes: %s convert IN OUT against xmllint --noout --huge (best of "
                "%d)\n",
                cli.c_str(), repeticiones);
    std::printf("  %-12s %5s %9s %10s %10s %8s %10s %8s\n", "scene", "size", "file MB",
                "xmllint ms", "convert ms", "ratio", "peak MB", "x file");
    static const struct {
        const char* nombre;
        double factor;
    } escalas[] = {{"1/4", 0.25}, {"1/2", 0.5}, {"1", 1}, {"2", 2}};
    for (int escena = 0; escena < 2; ++escena) {
        for (const auto& e : escalas) {
            const std::string fichero = carpeta + (escena == 0 ? "/coordinates-" : "/nested-") +
                                        std::to_string(&e - escalas) + ".x3d";
            // The nested scene grows by copies of the tree of a quarter of the nodes, so that
            // every size has the same shape.
            const long long bytes =
                escena == 0 ? GenerarEscenaCoordenadas(
                                  fichero, std::max(1, static_cast<int>(megabytes * e.factor)))
                            : GenerarEscenaAnidada(fichero, std::max(1, nodos / 4),
                                                   static_cast<int>(e.factor * 4));
            if (bytes <= 0) {
                std::fprintf(stderr, "cannot write %s\n", fichero.c_str());
                return;
            }
            const std::string escrito = fichero + ".written.x3d";
            const Proceso x = MedirProceso({"xmllint", "--noout", "--huge", fichero}, repeticiones);
            const Proceso c = MedirProceso({cli, "convert", fichero, escrito}, repeticiones);
            const double mb = bytes / 1048576.0;
            std::printf("  %-12s %5s %9.1f %10.1f %10.1f %8.2f %10.1f %8.2f\n",
                        escena == 0 ? "(a) mesh" : "(b) nested", e.nombre, mb, x.ms, c.ms,
                        c.ms / x.ms, c.picoKb / 1024.0, c.picoKb / 1024.0 / mb);
            if (guardar) continue;
            std::error_code ec;
            fs::remove(fichero, ec);
            fs::remove(escrito, ec);
        }
    }
}

int Uso() {
    std::fprintf(stderr, "usage: tramoya-bench [--mb N] [--nodes N] [--runs N] [--keep DIR] "
                         "[--cli PROGRAM] [--before PROGRAM] [--sizes-only]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "--measure") return MedirEscena(args[1], args[2]);
    int megabytes = 50, nodos = 100000, repeticiones = 3;
    std::string carpeta, cli, antes;
    bool soloEscalas = false;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--sizes-only") {
            soloEscalas = true;
            continue;
        }
        if (i + 1 >= args.size()) return Uso();
        const std::string& valor = args[i + 1];
        if (args[i] == "--mb")
            megabytes = std::atoi(valor.c_str());
        else if (args[i] == "--nodes")
            nodos = std::atoi(valor.c_str());
        else if (args[i] == "--runs")
            repeticiones = std::atoi(valor.c_str());
        else if (args[i] == "--keep")
            carpeta = valor;
        else if (args[i] == "--cli")
            cli = valor;
        else if (args[i] == "--before")
            antes = valor;
        else
            return Uso();
        ++i;
    }
    if (megabytes <= 0 || nodos <= 0 || repeticiones <= 0) return Uso();
    const bool guardar = !carpeta.empty();
    if (!guardar)
        carpeta =
            (fs::temp_directory_path() / ("tramoya-bench-" + std::to_string(::getpid()))).string();
    fs::create_directories(carpeta);
    const std::string programa = fs::read_symlink("/proc/self/exe").string();
    if (cli.empty()) cli = (fs::path(programa).parent_path() / "tramoya-cli").string();
    if (soloEscalas) {
        if (!antes.empty()) Escalas(antes, carpeta, megabytes, nodos, repeticiones, guardar);
        Escalas(cli, carpeta, megabytes, nodos, repeticiones, guardar);
        if (!guardar) fs::remove_all(carpeta);
        return 0;
    }
    const std::string a = carpeta + "/coordinates.x3d";
    const std::string b = carpeta + "/nested.x3d";
    long long bytesA = GenerarEscenaCoordenadas(a, megabytes);
    long long bytesB = GenerarEscenaAnidada(b, nodos);
    if (bytesA <= 0 || bytesB <= 0) {
        std::fprintf(stderr, "cannot write the scenes in %s\n", carpeta.c_str());
        return 2;
    }
    std::printf("tramoya-bench: best of %d runs, each in a fresh process; files in %s\n",
                repeticiones, carpeta.c_str());
    Informe("(a) coordinate and index lists", bytesA, Medir(programa, a, repeticiones), 2, true);
    Informe("(b) nested nodes", bytesB, Medir(programa, b, repeticiones), 4, false);
    if (!antes.empty()) Escalas(antes, carpeta, megabytes, nodos, repeticiones, guardar);
    Escalas(cli, carpeta, megabytes, nodos, repeticiones, guardar);
    if (!guardar) fs::remove_all(carpeta);
    return 0;
}
