/*
 * Notes the parent's last slot index before releasing the slots, so that undo can widen the list
 * to it again.
 */
#include "shell/ComandoVaciado.h"

#include "model/NodoArbol.h"
#include "shell/PuertaArbol.h"

void ComandoVaciado::Rehacer(PuertaArbol& puerta) {
    ultimo = padre->hijos.UltimoIndice();
    puerta.Vaciar(padre);
}

void ComandoVaciado::Deshacer(PuertaArbol& puerta) {
    puerta.Ensanchar(padre, ultimo);
}
