// Writes scene elements in the classic encoding: "DEF name Type { ... }" bodies, fields as
// name and value, node lists in brackets with the statements that cannot stand inside them
// after the list, PROTO and EXTERNPROTO as the text they were read with. The tree is walked
// with an explicit stack, so deep scenes never exhaust the call stack.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class EmisorLineas;
class NodoArbol;

class EscritorClasico {
public:
    // vrml97: the scene's first line is "#VRML V2.0": the children of Switch and LOD are
    // written with their VRML97 names.
    explicit EscritorClasico(EmisorLineas& emisor, bool vrml97 = false);

    // One element and its descendants at the level.
    void Escribir(NodoArbol* elemento, int nivel, bool sinAnidar);

private:
    // Where the walk stands in one element.
    struct Marco {
        NodoArbol* e;
        int nivel;
        bool enLinea;
        bool sinAnidar;
        size_t lineasAlAbrir;
        int32_t siguiente = 0;
        bool empezado = false; // single-node field: a comment came first
        // Node list: the statements written after its closing bracket.
        std::vector<NodoArbol*> sentencias{};
    };

    // The next child of the element on top of the stack.
    void Hijo(Marco& m, NodoArbol* hijo);
    void Visitar(NodoArbol* e, int nivel, bool enLinea, bool sinAnidar);
    void AbrirNodo(NodoArbol* e, int nivel, bool enLinea, bool sinAnidar);
    void AbrirCampo(NodoArbol* e, int nivel, bool sinAnidar);
    void Cerrar(const Marco& m);
    // A declared field without nodes: the declaration, the name and the value when there is
    // one ("IS" + a name included).
    void Declaracion(const NodoArbol* e, int nivel, bool sinAnidar);
    void Rutado(const NodoArbol* e, int nivel, bool sinAnidar);
    void Comentario(const NodoArbol* e, int nivel, bool sinAnidar);
    void Use(const NodoArbol* e, int nivel, bool enLinea, bool sinAnidar);
    void Proto(const NodoArbol* e, int nivel, bool sinAnidar);
    void ExternProto(const NodoArbol* e, int nivel, bool sinAnidar);

    std::string Sangria(int nivel, bool sinAnidar) const;
    void Linea(int nivel, bool sinAnidar, std::string_view texto);
    // The field's name as written: with its declaration for a declared field, the VRML97
    // name for the children of Switch and LOD in a VRML97 scene.
    std::string NombreEscrito(const NodoArbol* e) const;

    EmisorLineas& emisor;
    bool vrml97;
    std::vector<Marco> pila;
};
