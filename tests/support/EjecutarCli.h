// Runs tramoya-cli as a child process with TRAMOYA_HOME set, capturing its output.
#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

struct ResultadoCli {
    int estado = -1;
    std::string salida;  // standard output
    std::string errores; // standard error
};

// Standard error goes to a file in the program folder, so just one pipe has to be drained while
// the child runs. If popen fails, estado stays -1.
inline ResultadoCli EjecutarCli(const std::string& carpetaPrograma, const std::string& argumentos) {
    ResultadoCli r;
    std::string fichErr = carpetaPrograma + "/.stderr.txt";
    // The paths are quoted for the shell, but argumentos is inserted as written, so callers quote
    // their own arguments.
    std::string orden = "TRAMOYA_HOME='" + carpetaPrograma + "' '" TRAMOYA_CLI "' " + argumentos +
                        " 2>'" + fichErr + "'";
    if (FILE* p = ::popen(orden.c_str(), "r")) {
        std::array<char, 4096> buf;
        size_t n;
        while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0)
            r.salida.append(buf.data(), n);
        // pclose returns a wait status, from which the exit code is extracted.
        int st = ::pclose(p);
        r.estado = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    }
    if (FILE* f = std::fopen(fichErr.c_str(), "rb")) {
        std::array<char, 4096> buf;
        size_t n;
        while ((n = std::fread(buf.data(), 1, buf.size(), f)) > 0)
            r.errores.append(buf.data(), n);
        std::fclose(f);
        std::remove(fichErr.c_str());
    }
    return r;
}
