// What a further pass of a conversion knows ahead, learnt by the passes before it: the
// header, the fields each held node declares, and the nodes and prototypes (numbered in the
// order they start) whose content a writer holds whole until their end. A pass writes as
// the parts come and, where a later part would change what it already wrote, marks the
// node or prototype here and asks for another pass.
#pragma once

#include "model/ConsumidorConversion.h"
#include "model/TiposConversion.h"

#include <cstddef>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct AnticipoConversion {
    bool conCabecera = false;
    CabeceraConversion cabecera;
    std::unordered_set<size_t> nodos, protos;                           // held whole
    std::unordered_map<size_t, std::vector<CampoPropio>> declaraciones; // of held nodes
};
