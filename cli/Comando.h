// Commands of tramoya-cli: each one registers itself with a name, a usage line and a
// function that gets the arguments after the command name and returns the exit status.
#pragma once

#include <string>
#include <utility>
#include <vector>

using Argumentos = std::vector<std::string>;

struct Comando {
    std::string nombre;
    std::string uso;         // e.g. "config"
    std::string descripcion; // one line
    int (*ejecutar)(const Argumentos& argumentos);
};

std::vector<Comando>& ComandosRegistrados();

struct AltaComando {
    explicit AltaComando(Comando c) { ComandosRegistrados().push_back(std::move(c)); }
};

// Prints "usage: ..." for the command on standard error and returns 2.
int ErrorDeUso(const std::string& nombreComando);

// The command line ends without freeing what its commands read (main ends the process with
// std::_Exit once the output is flushed), so that a large scene costs no time to take apart.
// Moves the object to the heap, where it stays until the process ends.
template <class T> T& HastaLaSalida(T&& objeto) {
    return *new T(std::forward<T>(objeto));
}
// The same for an object made there.
template <class T> T& CrearHastaLaSalida() {
    return *new T();
}
