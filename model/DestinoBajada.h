// What the lowering of the intermediate XML tree gives, in the order of the classic text:
// elements, the field lines that group a node's children, and the ends of lists and of
// node bodies. The lowered text is one such destination; the scene tree built directly is
// another.
#pragma once

#include <string_view>

struct NodoXml;

class DestinoBajada {
public:
    virtual ~DestinoBajada() = default;

    // An element where it stands; true when its children and a CerrarNodo follow.
    virtual bool Elemento(NodoXml& e) = 0;
    // A field of the node being lowered; lista: its members follow in brackets, ended by
    // CerrarLista; otherwise the one element that follows is its value.
    virtual void Campo(std::string_view nombre, bool lista) = 0;
    virtual void CerrarLista() = 0;
    virtual void CerrarNodo() = 0;
    // The destination takes nothing more: the lowering stops.
    virtual bool Detenido() const { return false; }
};
