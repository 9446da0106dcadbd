// Loading of the program's catalogues from the configuration folder, as start-up does:
// each type catalogue (with its defaults file as fallback) before its node catalogue.
#pragma once

#include <string>

class GestorNodos;
class GestorTipos;

// User folder / carpetaConfig / file name.
std::string RutaCatalogo(const std::string& fichero);

// One set (0 X3D, 1 QVR): its types, then its nodes when a node catalogue is given.
void CargarConjunto(int tipoEscena, GestorTipos& tipos, GestorNodos* nodos);

// All four, in the order QVR types, QVR nodes, X3D types, X3D nodes.
void CargarCatalogos(GestorTipos& tiposQVR, GestorNodos& nodosQVR, GestorTipos& tiposX3D,
                     GestorNodos& nodosX3D);
