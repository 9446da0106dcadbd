#include "editing/PuertaArbol.h"

#include "editing/ComandoCompuesto.h"
#include "editing/ComandoVaciado.h"
#include "editing/ObservadorArbol.h"
#include "editing/RecuentoEscena.h"
#include "model/NodoArbol.h"

PuertaArbol::PuertaArbol(ObservadorArbol* observador) : observador(observador) {}

PuertaArbol::~PuertaArbol() = default;

void PuertaArbol::Empezar(const std::string& texto) {
    if (profundidad++ == 0) {
        abierto = std::make_unique<ComandoCompuesto>();
        abierto->texto = texto;
    }
}

void PuertaArbol::Terminar() {
    if (profundidad == 0 || --profundidad > 0) return;
    std::unique_ptr<ComandoCompuesto> hecho = std::move(abierto);
    if (hecho->Vacio() || !observador) return;
    if (hecho->NumPasos() == 1)
        observador->Registrar(hecho->SoltarUnico());
    else
        observador->Registrar(std::move(hecho));
}

void PuertaArbol::Aplicar(std::unique_ptr<ComandoEdicion> paso) {
    paso->Rehacer(*this);
    if (abierto) {
        abierto->Anadir(std::move(paso));
    } else if (observador) {
        observador->Registrar(std::move(paso));
    }
}

void PuertaArbol::EmpezarLote() {
    if (lotes++ == 0 && observador) observador->EmpezarLote();
}

void PuertaArbol::TerminarLote() {
    if (lotes > 0 && --lotes == 0 && observador) observador->TerminarLote();
}

int32_t PuertaArbol::Indice(const NodoArbol* elemento) {
    const NodoArbol* padre = elemento ? elemento->padre : nullptr;
    if (!padre) return -1;
    for (int32_t i = 0; i <= padre->hijos.UltimoIndice(); ++i)
        if (padre->hijos.Obtener(i) == elemento) return i;
    return -1;
}

PosicionArbol PuertaArbol::Destino(NodoArbol* padre, int32_t indice, bool desplazar) const {
    // An appended element leaves by giving its slot back, so an undone append leaves the
    // container as it was; so does one put in front of an occupied slot.
    if (indice > padre->hijos.UltimoIndice()) return {padre, padre->hijos.UltimoIndice() + 1, true};
    if (padre->hijos.Obtener(indice)) desplazar = true;
    return {padre, indice, desplazar};
}

void PuertaArbol::Insertar(NodoArbol* elemento, NodoArbol* padre, int32_t indice, bool desplazar) {
    if (!elemento || !padre || elemento->padre || indice < 0) return;
    Aplicar(ComandoEnlace::Insercion(elemento, Destino(padre, indice, desplazar)));
}

void PuertaArbol::Anadir(NodoArbol* elemento, NodoArbol* padre) {
    if (padre) Insertar(elemento, padre, padre->hijos.UltimoIndice() + 1, true);
}

void PuertaArbol::Quitar(NodoArbol* elemento) {
    const int32_t indice = Indice(elemento);
    if (indice < 0) return;
    Aplicar(ComandoEnlace::Retirada(elemento, {elemento->padre, indice, false}));
}

void PuertaArbol::Mover(NodoArbol* elemento, NodoArbol* padre, int32_t indice, bool desplazar) {
    const int32_t desde = Indice(elemento);
    if (desde < 0 || !padre || indice < 0) return;
    const PosicionArbol origen{elemento->padre, desde, false};
    // The destination is worked out with the element already out of its slot.
    elemento->padre->hijos.Poner(nullptr, desde);
    const PosicionArbol destino = Destino(padre, indice, desplazar);
    elemento->padre->hijos.Poner(elemento, desde);
    Aplicar(ComandoEnlace::Movimiento(elemento, origen, destino));
}

void PuertaArbol::VaciarHijos(NodoArbol* padre) {
    if (!padre || padre->hijos.Contar() > 0 || padre->hijos.UltimoIndice() < 0) return;
    Aplicar(std::make_unique<ComandoVaciado>(padre));
}

void PuertaArbol::Unir(NodoArbol* elemento, const PosicionArbol& posicion) {
    if (posicion.desplazar)
        posicion.padre->hijos.Insertar(elemento, posicion.indice);
    else
        posicion.padre->hijos.Poner(elemento, posicion.indice);
    elemento->padre = posicion.padre;
    if (recuento) recuento->Sumar(elemento, 1);
    if (observador) observador->Insertado(elemento);
}

void PuertaArbol::Separar(NodoArbol* elemento, const PosicionArbol& posicion) {
    if (observador) observador->AQuitar(elemento);
    if (recuento) recuento->Sumar(elemento, -1);
    if (posicion.desplazar)
        posicion.padre->hijos.Extraer(posicion.indice);
    else
        posicion.padre->hijos.Poner(nullptr, posicion.indice);
    elemento->padre = nullptr;
}

void PuertaArbol::PonerTexto(NodoArbol* elemento, std::string& destino, const std::string& valor) {
    if (recuento) recuento->SumarElemento(elemento, -1);
    destino = valor;
    if (recuento) recuento->SumarElemento(elemento, 1);
    if (observador) observador->Cambiado(elemento);
}

void PuertaArbol::Vaciar(NodoArbol* padre) {
    padre->hijos.Vaciar();
}

void PuertaArbol::Ensanchar(NodoArbol* padre, int32_t ultimo) {
    if (ultimo >= 0) padre->hijos.Poner(nullptr, ultimo);
}
