/*
 * Takes one element in or out of the tree, or from slot to slot, with the same two functions. A
 * position whose padre is null means outside the tree: an insertion has no origen, a removal no
 * destino, a move has both. hecho tells which side the element is on, and so whether the
 * destructor must destroy it.
 */
#include "editing/ComandoEnlace.h"

#include "editing/PuertaArbol.h"
#include "model/NodoArbol.h"

ComandoEnlace::ComandoEnlace(NodoArbol* elemento, const PosicionArbol& origen,
                             const PosicionArbol& destino)
    : elemento(elemento), origen(origen), destino(destino) {}

std::unique_ptr<ComandoEnlace> ComandoEnlace::Insercion(NodoArbol* elemento,
                                                        const PosicionArbol& destino) {
    return std::unique_ptr<ComandoEnlace>(new ComandoEnlace(elemento, {}, destino));
}

std::unique_ptr<ComandoEnlace> ComandoEnlace::Retirada(NodoArbol* elemento,
                                                       const PosicionArbol& origen) {
    return std::unique_ptr<ComandoEnlace>(new ComandoEnlace(elemento, origen, {}));
}

std::unique_ptr<ComandoEnlace> ComandoEnlace::Movimiento(NodoArbol* elemento,
                                                         const PosicionArbol& origen,
                                                         const PosicionArbol& destino) {
    return std::unique_ptr<ComandoEnlace>(new ComandoEnlace(elemento, origen, destino));
}

ComandoEnlace::~ComandoEnlace() {
    if (Suelto()) NodoArbol::BorrarSubarbol(elemento);
}

// The old slot is left first, so destino is entered with the tree as it is after the separation.
void ComandoEnlace::Rehacer(PuertaArbol& puerta) {
    if (origen.padre) puerta.Separar(elemento, origen);
    if (destino.padre) puerta.Unir(elemento, destino);
    hecho = true;
}

void ComandoEnlace::Deshacer(PuertaArbol& puerta) {
    if (destino.padre) puerta.Separar(elemento, destino);
    if (origen.padre) puerta.Unir(elemento, origen);
    hecho = false;
}

// An element outside the tree can't be selected, so its parent on the other side stands in.
NodoArbol* ComandoEnlace::Seleccion(bool estaHecho) const {
    const PosicionArbol& dentro = estaHecho ? destino : origen;
    const PosicionArbol& fuera = estaHecho ? origen : destino;
    return dentro.padre ? elemento : fuera.padre;
}
