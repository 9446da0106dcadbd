// Writes a scene tree as VRML97 text for the 3D preview. Only what the preview's reader
// knows is written (asked from its TablasVista): X3D-only fields are left out, triangle and
// line sets become IndexedFaceSet / IndexedLineSet, other unknown nodes become empty
// stand-ins declared in front of the text, and DEF names become generated ASCII ids
// ("N" + number) that map back to the tree's elements. ROUTEs, scripts and comments are
// not written: the preview draws, it does not run the scene.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class NodoArbol;
class TablasVista;
class TipoCampo;

struct TextoVista {
    std::string texto;
    // The element of each generated id: elementos[k] is the node written as "N<k>".
    std::vector<NodoArbol*> elementos;
    std::unordered_map<const NodoArbol*, int32_t> ids;
    // Node types written as stand-ins, each once.
    std::vector<std::string> sustitutos;

    // The id of the element, -1 when it was not written.
    int32_t Id(const NodoArbol* elemento) const {
        auto it = ids.find(elemento);
        return it == ids.end() ? -1 : it->second;
    }
    // The tree element of a picked path (its ids from the root down): the nearest node with
    // an element; a copy made by USE gives its USE element. None for an empty path.
    NodoArbol* ElementoElegido(const std::vector<int32_t>& camino) const;
    // What to outline for a selected element: the id of the nearest written node at or
    // above it and, for a USE, the id of the node that holds the USE (else -1).
    std::pair<int32_t, int32_t> IdsDeSeleccion(const NodoArbol* elemento) const;
};

class EscritorVista {
public:
    // carpeta: the scene's folder, against which relative texture urls are resolved (empty:
    // urls are left as they are). sinProtos: PROTO declarations and their instances are
    // left out (the second try when the reader refused the text with them).
    EscritorVista(const TablasVista& tablas, std::string carpeta = {}, bool sinProtos = false);

    TextoVista Escribir(const NodoArbol* raiz);

    // A changed value field that can be set in place in the text written: the node's id,
    // the field's VRML97 name and value. False when the text must be written again.
    bool CampoEnSitio(const TextoVista& texto, const NodoArbol* campo, int32_t& id,
                      std::string& nombre, std::string& valor) const;

    // The value of a field element as VRML97 text, read from a scene of the encoding
    // ("XML" values are attribute texts); empty when the field's type has no such value.
    static std::string ValorVrml(const TipoCampo& campo, bool xml);
    // The node type as the preview writes it ("IndexedTriangleSet" -> "IndexedFaceSet").
    static std::string_view TipoEscrito(std::string_view tipo);
    // The field name as VRML97 writes it for the node type ("children" of Switch: "choice").
    static std::string_view NombreVrml(std::string_view tipo, std::string_view campo);

private:
    struct Estado;
    void Nodo(Estado& e, const NodoArbol* nodo, int nivel);
    void Use(Estado& e, const NodoArbol* use, int nivel);
    void Campos(Estado& e, const NodoArbol* nodo, std::string_view tipo, int nivel);
    void Conjunto(Estado& e, const NodoArbol* nodo, std::string_view tipo, int nivel);
    void Sustituto(Estado& e, const NodoArbol* nodo, int nivel);
    void Luz(Estado& e, const NodoArbol* nodo, std::string_view tipo);
    void Hijo(Estado& e, const NodoArbol* hijo, int nivel);
    bool Dibujable(const Estado& e, const NodoArbol* hijo) const;
    std::string Url(std::string_view valor) const;

    const TablasVista& tablas;
    std::string carpeta;
    bool sinProtos;
};
