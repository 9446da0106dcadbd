/*
 * Gets and releases the slot blocks of ArrayDinamico, choosing by size between fixed-size pools
 * and the general allocator.
 */
#include "model/ArrayDinamico.h"

#include "base/PoolBloques.h"

#include <array>
#include <utility>

namespace {

constexpr int32_t EN_POOL = 48; // slots

using Tomar = void* (*)();
using Soltar = void (*)(void*) noexcept;

// Entry N serves N + 1 slots, so a request for n slots uses entry n - 1.
template <size_t... N> constexpr auto TablaTomar(std::index_sequence<N...>) {
    return std::array<Tomar, sizeof...(N)>{&PoolBloques<(N + 1) * sizeof(NodoArbol*)>::Reservar...};
}
template <size_t... N> constexpr auto TablaSoltar(std::index_sequence<N...>) {
    return std::array<Soltar, sizeof...(N)>{&PoolBloques<(N + 1) * sizeof(NodoArbol*)>::Liberar...};
}

// The pool of each count of slots, from 1 to EN_POOL.
constexpr auto TOMAR = TablaTomar(std::make_index_sequence<EN_POOL>());
constexpr auto SOLTAR = TablaSoltar(std::make_index_sequence<EN_POOL>());

} // namespace

// n must be at least 1. The block isn't cleared; Redimensionar does that.
NodoArbol** ArrayDinamico::Tomar(int32_t n) {
    if (n <= EN_POOL) return static_cast<NodoArbol**>(TOMAR[static_cast<size_t>(n - 1)]());
    return new NodoArbol*[static_cast<size_t>(n)];
}

// n must be the count given to Tomar, as it alone decides where the block returns.
void ArrayDinamico::Soltar(NodoArbol** ranuras, int32_t n) noexcept {
    if (!ranuras) return;
    if (n <= EN_POOL)
        SOLTAR[static_cast<size_t>(n - 1)](ranuras);
    else
        delete[] ranuras;
}
