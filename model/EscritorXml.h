// Writes scene elements as X3D XML: nodes as elements with their values as attributes,
// node-valued fields as the containerField of the nodes they hold, raw elements as the text
// they were read with. The tree is walked with an explicit stack, so deep scenes never
// exhaust the call stack; values equal to their catalogue default are left out.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class EmisorLineas;
class GestorNodos;
class NodoArbol;
class TiposDEF;
struct Nodo;

class EscritorXml {
public:
    // nodos: the catalogue of the scene's kind; none to trust the nodes' own entries.
    EscritorXml(EmisorLineas& emisor, TiposDEF& defs, const GestorNodos* nodos);

    // The children of the root at level 2.
    void EscribirRaiz(NodoArbol* raiz);
    // One element and its descendants at the level.
    void Escribir(NodoArbol* elemento, int nivel, bool sinAnidar);

private:
    // Where the walk stands in one element.
    struct Marco {
        NodoArbol* e;
        int nivel;
        bool enLinea;
        bool sinAnidar;
        int32_t siguiente = 0;
        bool empezado = false; // single-node field: a comment came first
    };

    void Recorrer();
    void Visitar(NodoArbol* e, int nivel, bool enLinea, bool sinAnidar);
    // The piece being made, emptied and given the indentation of the level (none when
    // sinAnidar): its room is kept from piece to piece.
    std::string& Trozo(int nivel, bool sinAnidar);

    void AbrirNodo(NodoArbol* e, int nivel, bool enLinea, bool sinAnidar);
    // A raw node, or one the catalogue lacks: the text its code field holds.
    void NodoCrudo(NodoArbol* e, int nivel, bool sinAnidar, const std::string* contenedor);
    // The value fields of the node as attributes, its containerField given the name of the
    // field that holds it; whether the node has a body.
    bool Atributos(NodoArbol* e, int nivel, bool sinAnidar, const std::string* contenedor);
    void AbrirCampo(NodoArbol* e, int nivel, bool sinAnidar);
    void HijoDeNodo(Marco& m, NodoArbol* hijo);
    // Children of a field element, or of the root.
    void HijoDeCampo(Marco& m, NodoArbol* hijo);
    void Cerrar(const Marco& m);
    void Rutado(NodoArbol* e, int nivel, bool sinAnidar);
    void Comentario(NodoArbol* e, int nivel, bool sinAnidar);
    void Use(NodoArbol* e, int nivel, bool enLinea, bool sinAnidar);

    // The catalogue entry of the type, none when the selected catalogue lacks it.
    const Nodo* EntradaCatalogo(const NodoArbol* nodo) const;

    EmisorLineas& emisor;
    TiposDEF& defs;
    const GestorNodos* nodos;
    std::vector<Marco> pila;
    std::string trozo; // see Trozo
    // The name of the field whose node is visited next, which the node's containerField takes.
    const std::string* campoDelPadre = nullptr;
};
