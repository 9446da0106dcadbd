// tramoya-cli: the editor's core from the command line. Every command first reads the
// general configuration of the program folder as the editor does.
#include "base/Utilidad.h"
#include "catalog/Configuracion.h"
#include "cli/Comando.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

std::vector<Comando>& ComandosRegistrados() {
    static std::vector<Comando> comandos;
    return comandos;
}

namespace {

void Ayuda(std::FILE* salida) {
    std::fprintf(salida, "usage: tramoya-cli --help | --version | COMMAND [ARGS...]\n\n"
                         "Commands:\n");
    auto comandos = ComandosRegistrados();
    std::sort(comandos.begin(), comandos.end(),
              [](const Comando& a, const Comando& b) { return a.nombre < b.nombre; });
    for (const auto& c : comandos)
        std::fprintf(salida, "  %-40s %s\n", c.uso.c_str(), c.descripcion.c_str());
    std::fprintf(salida,
                 "\nThe program folder is TRAMOYA_HOME, else the folder of the executable; an\n"
                 "installed program reads its share/tramoya and writes its settings to\n"
                 "$XDG_CONFIG_HOME/tramoya (~/.config/tramoya).\n"
                 "Messages go to standard error as \"<kind>: <text>\".\n");
}

} // namespace

int ErrorDeUso(const std::string& nombreComando) {
    for (const auto& c : ComandosRegistrados())
        if (c.nombre == nombreComando) {
            std::fprintf(stderr, "usage: tramoya-cli %s\n", c.uso.c_str());
            return 2;
        }
    std::fprintf(stderr, "usage: tramoya-cli --help | --version | COMMAND [ARGS...]\n");
    return 2;
}

int main(int argc, char** argv) {
    Argumentos args(argv + 1, argv + argc);
    if (args.empty()) return ErrorDeUso("");
    if (args[0] == "--help" || args[0] == "-h") {
        Ayuda(stdout);
        return 0;
    }
    if (args[0] == "--version") {
        std::printf("tramoya-cli %s\n", TRAMOYA_VERSION);
        return 0;
    }
    const Comando* comando = nullptr;
    for (const auto& c : ComandosRegistrados())
        if (c.nombre == args[0]) comando = &c;
    if (!comando) {
        std::fprintf(stderr, "tramoya-cli: unknown command '%s'\n", args[0].c_str());
        return ErrorDeUso("");
    }
    // Running out of memory anywhere ends with the program's message and status 1.
    try {
        CrearConfiguraciones();
        int estado = comando->ejecutar(Argumentos(args.begin() + 1, args.end()));
        if ((std::fflush(stdout) != 0 || std::ferror(stdout)) && estado < 2) {
            std::fprintf(stderr, "Error: An error occurred while writing to standard output (%s)\n",
                         std::strerror(errno ? errno : EIO));
            estado = 2;
        }
        DestruirConfiguraciones(); // writes back settings it repaired
        // The rest of the memory goes back with the process: nothing else is taken apart.
        std::fflush(stderr);
        std::_Exit(estado);
    } catch (const std::bad_alloc&) {
        MensajeSinMemoria();
    }
}
