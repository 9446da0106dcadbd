// The children container of a scene element: slots in document order, where a slot may
// hold null (a hole left by a deletion or a move). Holes are never reused or compacted;
// new children go to UltimoIndice() + 1. The container owns its slots, not the elements.
#pragma once

#include <cstdint>
#include <cstring>
#include <new>

class NodoArbol;

class ArrayDinamico {
public:
    ArrayDinamico() = default;
    ~ArrayDinamico() { Soltar(elementos, capacidad); }
    ArrayDinamico(const ArrayDinamico&) = delete;
    ArrayDinamico& operator=(const ArrayDinamico&) = delete;

    // Stores the element (null allowed) in slot indice. A negative index does nothing.
    // An index past UltimoIndice() + 1 leaves null slots in between.
    bool Poner(NodoArbol* elemento, int32_t indice) {
        if (indice < 0) return true;
        if (indice >= capacidad) Crecer(indice);
        elementos[indice] = elemento;
        if (indice > ultimo) ultimo = indice;
        return true;
    }

    // Stores the element in slot indice, moving that slot and every later one one place up.
    // An index past UltimoIndice() is stored as Poner stores it.
    void Insertar(NodoArbol* elemento, int32_t indice) {
        if (indice < 0) return;
        if (indice > ultimo) {
            Poner(elemento, indice);
            return;
        }
        if (ultimo + 1 >= capacidad) Crecer(ultimo + 1);
        std::memmove(elementos + indice + 1, elementos + indice,
                     sizeof(NodoArbol*) * (ultimo - indice + 1));
        elementos[indice] = elemento;
        ++ultimo;
    }

    // Takes slot indice out: every later slot moves one place down and UltimoIndice() drops
    // by one. Nothing for an index outside 0..UltimoIndice().
    void Extraer(int32_t indice) {
        if (indice < 0 || indice > ultimo) return;
        std::memmove(elementos + indice, elementos + indice + 1,
                     sizeof(NodoArbol*) * (ultimo - indice));
        elementos[ultimo--] = nullptr;
    }

    // Room for n slots without growing; it never shrinks. The slots stay as they are.
    void Reservar(int32_t n) {
        if (n > capacidad) Redimensionar(n);
    }

    NodoArbol* Obtener(int32_t indice) const {
        return indice >= 0 && indice <= ultimo ? elementos[indice] : nullptr;
    }

    int32_t UltimoIndice() const { return ultimo; }
    int32_t Capacidad() const { return capacidad; }

    int32_t Contar() const {
        int32_t n = 0;
        for (int32_t i = 0; i <= ultimo; ++i)
            if (elementos[i]) ++n;
        return n;
    }

    void Vaciar() {
        Soltar(elementos, capacidad);
        elementos = nullptr;
        ultimo = -1;
        capacidad = 0;
    }

private:
    // Grows by the step of 10 slots, or by half the capacity once that is larger, so that
    // long lists of children are appended in amortised constant time.
    void Crecer(int32_t indice) {
        int32_t nueva = capacidad + (capacidad / 2 > incremento ? capacidad / 2 : incremento);
        if (nueva <= indice) nueva = indice + 1;
        Redimensionar(nueva);
    }

    void Redimensionar(int32_t nueva) {
        auto* nuevos = Tomar(nueva);
        if (ultimo >= 0) std::memcpy(nuevos, elementos, sizeof(NodoArbol*) * (ultimo + 1));
        std::memset(nuevos + ultimo + 1, 0, sizeof(NodoArbol*) * (nueva - ultimo - 1));
        Soltar(elementos, capacidad);
        elementos = nuevos;
        capacidad = nueva;
    }

    // Room for n slots: up to a few dozen from the block pools, as most elements have
    // no more children than their node has fields; more from the general allocator.
    static NodoArbol** Tomar(int32_t n);
    static void Soltar(NodoArbol** ranuras, int32_t n) noexcept;

    int32_t ultimo = -1;
    int32_t capacidad = 0;
    NodoArbol** elementos = nullptr;
    static constexpr int32_t incremento = 10;
};
