// The lowered text of the intermediate XML tree: classic-encoding lines separated by "\n",
// where every text taken from the XML (attribute values, comments, raw elements, DEF and
// USE names, ROUTE ends) stands as a mark into a table of texts, for ParserClasico.
#pragma once

#include "model/DestinoBajada.h"

#include <string>
#include <string_view>
#include <vector>

class BajadaTexto : public DestinoBajada {
public:
    // The lines are appended to texto, the texts the marks refer to to textos.
    BajadaTexto(std::string& texto, std::vector<std::string>& textos)
        : texto(texto), textos(textos) {
        Linea(""); // the body of the top level, which has no attributes
    }

    bool Elemento(NodoXml& e) override { return Cabeza(e); }
    void Campo(std::string_view nombre, bool lista) override {
        Linea(lista ? std::string(nombre) + " [ " : std::string(nombre));
    }
    void CerrarLista() override { Linea("]"); }
    void CerrarNodo() override { Linea("}"); }

private:
    void Linea(std::string_view linea) {
        texto.append(linea);
        texto += '\n';
    }
    // A mark for the text.
    std::string Marca(std::string t);
    // A field and its value, as one mark of two texts on a line of its own.
    void Atributo(std::string nombre, std::string valor);
    // The head line of the element and the lines of its own body; true when its
    // children and closing brace follow.
    bool Cabeza(NodoXml& e);

    std::string& texto;
    std::vector<std::string>& textos;
};
