// Outside programs for the corpus tests: a path quoted for the shell, a command's standard
// output and exit status, whether a program is installed, the readers the corpus tests judge
// by, and work spread over a few threads.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

inline std::string Citar(const std::filesystem::path& ruta) {
    std::string r = "'";
    for (char c : ruta.string())
        r += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return r + "'";
}

struct Salida {
    int estado = -1;
    std::string texto; // standard output
};

// Runs the shell command, its standard error dropped.
inline Salida Ejecutar(const std::string& orden) {
    Salida s;
    if (FILE* p = ::popen((orden + " 2>/dev/null").c_str(), "r")) {
        char buf[65536];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
            s.texto.append(buf, n);
        const int st = ::pclose(p);
        s.estado = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    }
    return s;
}

inline bool HayPrograma(const char* nombre) {
    return Ejecutar(std::string("command -v ") + nombre).estado == 0;
}

// The outside readers of the names given that are missing, each after a space. tramoya.sh
// installs them, so one missing is a fault unless TRAMOYA_SIN_JUECES_OK=1 allows a run
// without it (a developer's machine): then the test runs what it can and says Skipped.
inline std::string JuecesAusentes(std::initializer_list<const char*> nombres) {
    std::string faltan;
    for (const char* n : nombres)
        if (!HayPrograma(n)) faltan += std::string(" ") + n;
    return faltan;
}

inline bool SinJuecesPermitido() {
    const char* v = std::getenv("TRAMOYA_SIN_JUECES_OK");
    return v && std::string(v) == "1";
}

inline std::string JuecesQueFaltan(const std::string& faltan) {
    return "missing:" + faltan +
           " (tramoya.sh installs them; TRAMOYA_SIN_JUECES_OK=1 allows the run without them)";
}

// Runs tarea(0) ... tarea(n - 1) on a few threads.
inline void EnParalelo(size_t n, const std::function<void(size_t)>& tarea) {
    std::atomic<size_t> siguiente{0};
    std::vector<std::thread> hilos;
    const unsigned numHilos = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    for (unsigned h = 0; h < numHilos; ++h)
        hilos.emplace_back([&] {
            for (size_t i; (i = siguiente++) < n;)
                tarea(i);
        });
    for (auto& h : hilos)
        h.join();
}
