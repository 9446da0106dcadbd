// The two scenes of the benchmark, written as X3D files: one dominated by long coordinate
// and index lists, one of many nested nodes with few values each.
#pragma once

#include <string>

// About megabytes MB of meshes; half of the lists on one line, half one entry per line.
// Returns the file size in bytes (0 when the file cannot be written).
long long GenerarEscenaCoordenadas(const std::string& ruta, int megabytes);
// About numNodos nodes nested in Transforms, with a few values, DEF names and USEs; copias
// such trees one after the other (their DEF names distinct), for scenes whose size grows
// in proportion.
long long GenerarEscenaAnidada(const std::string& ruta, int numNodos, int copias = 1);

// Scenes whose size is a count n of one construct, as text: n classic PROTOs and an
// instance of each; n distinct unregistered node names (XML or classic); n children of one
// Group, or n top-level nodes, each with a containerField of its own.
std::string EscenaProtosClasicos(int n);
std::string EscenaNoRegistrados(int n, bool xml);
std::string EscenaContainerField(int n, bool enGrupo);
