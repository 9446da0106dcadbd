// Walks a scene tree in the order of the tree view's items: each element before its
// children, children in slot order, holes skipped. Optionally only elements of one kind.
#pragma once

#include <cstdint>
#include <vector>

class NodoArbol;

class RecorridoArbol {
public:
    RecorridoArbol() = default;
    // With todos set every element is returned; otherwise only those of the kind.
    RecorridoArbol(NodoArbol* raiz, uint8_t tipo, bool todos) { Empezar(raiz, tipo, todos); }

    void Empezar(NodoArbol* raiz, uint8_t tipo, bool todos);
    // The next element, or null at the end.
    NodoArbol* Siguiente();

private:
    struct Paso {
        NodoArbol* elemento;
        int32_t siguienteHijo;
    };

    NodoArbol* Avanzar();

    std::vector<Paso> pila;
    NodoArbol* pendiente = nullptr; // the root, before it has been returned
    uint8_t tipoRecorrido = 0;
    bool recorrerTodos = true;
};
