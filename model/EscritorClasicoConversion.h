// Writes the converter's scene form in the classic encoding: the nodes of a field together
// under the field, the IS of a declared field on its declaration, a Script's code in its url.
#pragma once

#include "model/EscritorConversion.h"

#include <string>
#include <string_view>
#include <vector>

class EscritorClasicoConversion : public EscritorConversion {
public:
    using EscritorConversion::EscritorConversion;

    void Escribir(const EscenaConversion& e);

private:
    void Valor(const ElementoConversion& v);

    void Elem(const ElementoConversion& e, int nivel, const ElementoConversion* padre);

    // The nodes of a field: "name [ ... ]", "name Node { }" or "name NULL".
    void CampoNodos(const std::string& cabeza, bool varios,
                    const std::vector<const ElementoConversion*>& v, int nivel);

    static std::string ValorPorDefecto(std::string_view tipo);

    void Declaracion(const ElementoConversion& d, int nivel, const ElementoConversion* nodo);

    void Nodo(const ElementoConversion& n, int nivel, bool enLinea);

    bool externaAbierta = false; // writing the interface of an EXTERNPROTO
};
