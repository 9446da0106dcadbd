// Writes the converter's scene form in the XML encoding: values as attributes, a Script's
// code as CDATA, the nodes of a prototype instance's fields inside fieldValue elements.
#pragma once

#include "model/EscritorConversion.h"
#include "model/VocabularioXml.h"

#include <string>
#include <string_view>
#include <vector>

class EscritorXmlConversion : public EscritorConversion {
public:
    using EscritorConversion::EscritorConversion;

    void Escribir(const EscenaConversion& e);

private:
    static std::string Citar(std::string_view v) { return "'" + EscaparXml(v) + "'"; }

    void Atributo(std::string_view nombre, const ElementoConversion& v);

    void Elem(const ElementoConversion& e, int nivel, const ElementoConversion* padre);

    void Declaracion(const ElementoConversion& d, int nivel);

    void Proto(const ElementoConversion& p, int nivel);

    void Nodo(const ElementoConversion& n, int nivel, const ElementoConversion* padre);
};
