/*
 * Empties a parent's slot list, noting its last index first so that undo can widen it again.
 */
#include "editing/ComandoVaciado.h"

#include "editing/PuertaArbol.h"
#include "model/NodoArbol.h"

void ComandoVaciado::Rehacer(PuertaArbol& puerta) {
    ultimo = padre->hijos.UltimoIndice();
    puerta.Vaciar(padre);
}

void ComandoVaciado::Deshacer(PuertaArbol& puerta) {
    puerta.Ensanchar(padre, ultimo);
}
