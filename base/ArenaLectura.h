// Memory for the small lists of one read's intermediate elements (their attributes and
// children): pieces cut from slabs one after the other, per thread, never given back one by
// one; the slabs go back (to wait for the next pool that grows, see PoolBloques) when the
// last piece is given back. A read makes hundreds of thousands of such lists and frees them
// all at once, which the general allocator would take piece by piece. Built with
// AddressSanitizer, every piece comes from the general allocator.
#pragma once

#include "base/PoolBloques.h"

#include <cstddef>
#include <new>

class ArenaLectura {
public:
    static void* Reservar(std::size_t bytes);
    static void Liberar(void* pieza) noexcept;
};

// The allocator of such lists.
template <class T> struct AsignadorLectura {
    using value_type = T;
    AsignadorLectura() = default;
    template <class U> AsignadorLectura(const AsignadorLectura<U>&) noexcept {}
    T* allocate(std::size_t n) {
        static_assert(alignof(T) <= 8);
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(ArenaLectura::Reservar(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t) noexcept { ArenaLectura::Liberar(p); }
    template <class U> bool operator==(const AsignadorLectura<U>&) const noexcept { return true; }
};
