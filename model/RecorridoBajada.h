// The lowering walk of the intermediate XML tree into a DestinoBajada, in the order of the
// classic text. The top level is lowered in document order. In a node body the children are
// grouped by containerField, each group under one field line at the place of its first
// member; comments and ROUTEs stay where they stand, in the group being written then. Nodes
// that no field of the node holds are written alone, without a field line, in place.
// The walk keeps its own stack, so deep nesting cannot exhaust the call stack.
#pragma once

#include <cstddef>
#include <string_view>
#include <unordered_map>
#include <vector>

class DestinoBajada;
struct NodoXml;

class RecorridoBajada {
public:
    // arbol: the root of the intermediate tree, whose children are the top level.
    RecorridoBajada(NodoXml& arbol, DestinoBajada& destino) : arbol(arbol), destino(destino) {}

    // Lowers the elements not lowered yet, until the destination stops taking.
    void Recorrer();

private:
    static constexpr size_t NINGUNO = static_cast<size_t>(-1);
    struct Grupo {
        std::string_view nombre;
        size_t cuenta = 0;       // its members
        size_t ultimo = NINGUNO; // the child index of its last member so far
        // Members from this position on are all unregistered raw elements.
        size_t crudosDesde = 0;
        bool deNodos = false; // the node has a field of that name that holds nodes
        bool simple = false;  // one that holds one node: each member gets its field line
    };
    // Per child of an element being lowered, from the element's base in hijos.
    struct Hijo {
        int grupo = -1;             // its group, -1 for comments and ROUTEs
        size_t posicion = 0;        // its place among the group's members
        size_t siguiente = NINGUNO; // the child index of the group's next member
    };
    struct Paso {
        explicit Paso(NodoXml* e) : elemento(e) {}
        NodoXml* elemento;
        bool preparado = false;
        size_t base = 0;       // its children in hijos
        size_t baseGrupos = 0; // its groups in grupos
        size_t sueltos = 0;    // comments and ROUTEs not yet lowered
        size_t primero = 0;    // first child not yet lowered
        int grupo = -1;        // the group being written
        bool abierto = false;  // its field line opened a bracket
        bool recorrer = false; // it is written walking all children, for the comments among them
        size_t siguiente = 0;  // walk position: a child index (NINGUNO past the last member)
    };
    using IndiceGrupos = std::unordered_map<std::string_view, int>;

    // The element's children put into their groups, when it first comes to the top.
    void Agrupar(Paso& p);
    // The index of the element's group of that name, made when it is new.
    int GrupoDe(const Paso& p, std::string_view nombre, IndiceGrupos& porNombre);
    // The next member of the group being written, or a comment or ROUTE among them; null
    // when the group is done (its list closed).
    NodoXml* SiguienteDelGrupo(Paso& p);
    // The first child not lowered yet, when no field line goes before it; null when a
    // group's field line was written instead, or the element is done (and off the stack).
    NodoXml* SiguienteEnOrden(Paso& p);
    // The child given to the destination, with the field line a one-node field repeats.
    void Bajar(Paso& p, NodoXml& hijo);

    NodoXml& arbol;
    DestinoBajada& destino;
    // The open elements' children and groups, in the order of the elements: an element's
    // are dropped when it is done, so the arrays hold only those of the open ones.
    std::vector<Hijo> hijos;
    std::vector<Grupo> grupos;
    std::vector<Paso> pila;
};
