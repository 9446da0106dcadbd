// The checks of a scene's values that a reader lets pass: field values that do not parse
// as their catalogue type, DEF names used twice, USE names without a DEF before them, and
// ROUTEs whose node or field does not exist or whose two field types differ. Each finding
// is a problem line (element path + message), so the problem review can list it and find
// its element. Nodes kept as raw text are not looked into, but the DEF names inside them
// count as defined.
#pragma once

#include "base/Utilidad.h"

#include <string>
#include <string_view>
#include <vector>

class NodoArbol;
class TipoCampo;

enum class ClaseHallazgo { Valor, DEFRepetido, USESinDEF, Ruta };

struct HallazgoValor {
    ClaseHallazgo clase;
    std::string linea; // element path + message
    NodoArbol* elemento;
};

class ComprobacionValores {
public:
    // prefijo and sufijo: the affixes that name an inputOutput field at the input and the
    // output end of a ROUTE (set_x, x_changed).
    ComprobacionValores(std::string prefijo, std::string sufijo);

    // The findings in tree order, the ROUTEs last.
    std::vector<HallazgoValor> Comprobar(NodoArbol* raiz) const;
    static ListaLineas Lineas(const std::vector<HallazgoValor>& hallazgos);
    // "value", "DEF", "USE", "ROUTE".
    static const char* NombreClase(ClaseHallazgo clase);

    // Why the text is not a value of the type in the encoding (xml: the XML encoding, else
    // the classic one); empty when it is one, or when the type is not a value type.
    static std::string MotivoValor(std::string_view valor, std::string_view tipo, bool xml);
    // The names that raw text defines: DEF='x' and AS='x' attributes of XML, "DEF x" and
    // "AS x" of the classic encoding, in the order they stand.
    static std::vector<std::string> NombresCrudos(std::string_view texto);

private:
    struct Estado;
    // The steps of the walk: a node's DEF names and the names its raw text defines, a
    // field's value, and after the walk each ROUTE.
    void VerNodo(Estado& s, NodoArbol* e) const;
    void VerCampo(Estado& s, NodoArbol* e) const;
    void VerRuta(Estado& s, NodoArbol* e) const;
    static void HallazgoRuta(Estado& s, NodoArbol* ruta, const std::string& motivo);
    // The field of the node at one end of the ROUTE; none for a node whose fields are not
    // known, or after the finding of a node or a field that does not exist.
    const TipoCampo* Extremo(Estado& s, NodoArbol* ruta, const std::string& nodo,
                             const std::string& campo, bool salida) const;

    std::string prefijo, sufijo;
};
