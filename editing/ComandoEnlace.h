// Insertion, removal and move of one element with its subtree: the element leaves one
// slot (origen) and/or enters another (destino). While the element is out of the tree the
// command owns it and destroys it with the command.
#pragma once

#include "editing/ComandoEdicion.h"

#include <cstdint>
#include <memory>

// A slot of a parent: with desplazar the element was put in front of the slot's content
// (later slots one place up) and leaves by moving them back; otherwise it fills or leaves
// a hole.
struct PosicionArbol {
    NodoArbol* padre = nullptr;
    int32_t indice = -1;
    bool desplazar = false;
};

class ComandoEnlace : public ComandoEdicion {
public:
    // An element not in the tree yet (owned by the command until applied), one in the tree,
    // or one that moves.
    static std::unique_ptr<ComandoEnlace> Insercion(NodoArbol* elemento,
                                                    const PosicionArbol& destino);
    static std::unique_ptr<ComandoEnlace> Retirada(NodoArbol* elemento,
                                                   const PosicionArbol& origen);
    static std::unique_ptr<ComandoEnlace>
    Movimiento(NodoArbol* elemento, const PosicionArbol& origen, const PosicionArbol& destino);
    ~ComandoEnlace() override;

    void Deshacer(PuertaArbol& puerta) override;
    void Rehacer(PuertaArbol& puerta) override;
    NodoArbol* Seleccion(bool hecho) const override;

    NodoArbol* Elemento() const { return elemento; }

private:
    ComandoEnlace(NodoArbol* elemento, const PosicionArbol& origen, const PosicionArbol& destino);
    // The element is out of the tree in the present state.
    bool Suelto() const { return hecho ? !destino.padre : !origen.padre; }

    NodoArbol* elemento;
    PosicionArbol origen;
    PosicionArbol destino;
    bool hecho = false;
};
