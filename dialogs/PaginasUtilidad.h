// What the pages of the utility dialog work out without a window: the DEF names of a scene,
// the fields offered on each side of a ROUTE, the parts of a problem line, the line number
// typed on the go-to-line page, the search histories and the progress percentage.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class NodoArbol;

namespace PaginasUtilidad {

// The trimmed, non-empty DEF names of the scene's node elements in tree order; a name used
// twice is listed twice. None without a scene.
std::vector<std::string> NombresDEF(NodoArbol* raiz);
// The first node element in tree order whose DEF name is the name; none for an empty name.
NodoArbol* BuscarPorDEF(NodoArbol* raiz, const std::string& nombre);
// The first node element in tree order whose trimmed DEF name is the name.
NodoArbol* BuscarPorDEFRecortado(NodoArbol* raiz, const std::string& nombre);

// A field offered on one side of a ROUTE: the text of its item and its field element.
struct CampoRutado {
    std::string texto;
    NodoArbol* campo;
};
// The field children of the node, in child order, that can send events (salida: outputOnly
// and inputOutput) or receive them (inputOnly and inputOutput). In an X3D scene an
// inputOutput field is named with the suffix on the output side and the prefix on the input
// side.
std::vector<CampoRutado> CamposRutado(NodoArbol* nodo, bool salida, bool escenaX3D,
                                      const std::string& prefijo, const std::string& sufijo);
// The picture of the field's type, empty when it has none.
std::string ImagenTipoCampo(const NodoArbol* campo);

// A problem line is the element path, a blank and the message: the list shows the message
// (from the blank on), the location box the path.
std::string MensajeProblema(const std::string& problema);
std::string UbicacionProblema(const std::string& problema);

// The go-to-line box read as a line number.
enum class LecturaLinea { Valida, NoEntera, NoPositiva };
LecturaLinea LeerLinea(const std::string& texto, int& linea);

// A search text goes to the top of its history when its trimmed form is not empty and the
// text is not there yet; true when it was added.
bool AnadirAlHistorial(std::vector<std::string>& historial, const std::string& texto);

// The targets of the tree search, in the order of the scene window's search scopes.
constexpr int NUM_OBJETIVOS_BUSQUEDA = 8;
extern const std::array<const char*, NUM_OBJETIVOS_BUSQUEDA> kObjetivosBusqueda;

// value * 100 / maximum in whole numbers, between 0 and 100; a maximum of 0 or less means
// the work is done, 100.
int PorcentajeProgreso(long long valor, int maximo);

} // namespace PaginasUtilidad
