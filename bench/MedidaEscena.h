// One measurement of the benchmark, run in a process of its own so that its peak memory
// is its own: load the file's lines, read the scene, write it and save it.
#pragma once

#include <string>

// Prints one line of "name=value" pairs on standard output; returns the exit status.
int MedirEscena(const std::string& fichero, const std::string& salida);
