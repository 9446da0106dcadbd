// Releasing the slots of a parent whose children have all gone (the root when the whole
// scene is deleted); undo gives the parent back as many empty slots as it had.
#pragma once

#include "editing/ComandoEdicion.h"

#include <cstdint>

class ComandoVaciado : public ComandoEdicion {
public:
    explicit ComandoVaciado(NodoArbol* padre) : padre(padre) {}

    void Deshacer(PuertaArbol& puerta) override;
    void Rehacer(PuertaArbol& puerta) override;
    NodoArbol* Seleccion(bool) const override { return padre; }

private:
    NodoArbol* padre;
    int32_t ultimo = -1;
};
