// A change of one text of an element's payload (a field value, a DEF name, a comment, a
// ROUTE name ...). Repeated changes of the same text of the same element merge into one.
#pragma once

#include "editing/ComandoEdicion.h"
#include "editing/PuertaArbol.h"
#include "model/NodoArbol.h"

#include <string>

template <class Carga> class ComandoValor : public ComandoEdicion {
public:
    using Miembro = std::string Carga::*;

    ComandoValor(NodoArbol* elemento, Miembro miembro, std::string nuevo)
        : elemento(elemento), miembro(miembro), anterior(Texto()), nuevo(std::move(nuevo)) {}

    void Rehacer(PuertaArbol& puerta) override { puerta.PonerTexto(elemento, Texto(), nuevo); }
    void Deshacer(PuertaArbol& puerta) override { puerta.PonerTexto(elemento, Texto(), anterior); }

    int Id() const override { return FUSION_VALOR; }
    bool Fusionar(const ComandoEdicion& siguiente) override {
        const auto* otro = dynamic_cast<const ComandoValor*>(&siguiente);
        if (!otro || otro->elemento != elemento || otro->miembro != miembro) return false;
        nuevo = otro->nuevo;
        return true;
    }
    bool SinEfecto() const override { return anterior == nuevo; }
    NodoArbol* Seleccion(bool) const override { return elemento; }

private:
    std::string& Texto() const { return static_cast<Carga*>(elemento->datos.get())->*miembro; }

    NodoArbol* elemento;
    Miembro miembro;
    std::string anterior;
    std::string nuevo;
};
