// The two scenes of the benchmark, written as X3D files: one dominated by long coordinate
// and index lists, one of many nested nodes with few values each.
#pragma once

#include <string>

// About megabytes MB of meshes; half of the lists on one line, half one entry per line.
// Returns the file size in bytes (0 when the file cannot be written).
long long GenerarEscenaCoordenadas(const std::string& ruta, int megabytes);
// About numNodos nodes nested in Transforms, with a few values, DEF names and USEs.
long long GenerarEscenaAnidada(const std::string& ruta, int numNodos);
