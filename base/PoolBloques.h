// Blocks of one size cut from large slabs, with a list of free blocks per thread. The
// elements of a scene tree are made and destroyed by the hundred thousand: here each costs
// a pointer move, with no header per block and no work for the general allocator when a
// tree is taken apart. Slabs are never given back; a freed block serves the next request of
// its size in the thread that freed it. Built with AddressSanitizer, every block comes from
// the general allocator, so that the checks still see each one.
#pragma once

#include <cstddef>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define TRAMOYA_SIN_POOL 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TRAMOYA_SIN_POOL 1
#endif
#endif

// A slab of bytes aligned to its size, marked for huge pages where the system has them.
void* ReservarTramoGrande(std::size_t bytes);

template <std::size_t Tamano> class PoolBloques {
public:
    static void* Reservar() {
#if defined(TRAMOYA_SIN_POOL)
        return ::operator new(Tamano);
#else
        Estado& e = estado;
        if (Libre* b = e.libres) {
            e.libres = b->siguiente;
            return b;
        }
        if (e.restantes == 0) NuevoTramo(e);
        void* b = e.siguiente;
        e.siguiente += BLOQUE;
        --e.restantes;
        return b;
#endif
    }

    static void Liberar(void* bloque) noexcept {
        if (!bloque) return;
#if defined(TRAMOYA_SIN_POOL)
        ::operator delete(bloque);
#else
        Estado& e = estado;
        Libre* b = static_cast<Libre*>(bloque);
        b->siguiente = e.libres;
        e.libres = b;
#endif
    }

private:
    struct Libre {
        Libre* siguiente;
    };
    static constexpr std::size_t ALINEACION = 8;
    static constexpr std::size_t BLOQUE =
        ((Tamano > sizeof(Libre) ? Tamano : sizeof(Libre)) + ALINEACION - 1) / ALINEACION *
        ALINEACION;
    struct Estado {
        Libre* libres = nullptr;
        char* siguiente = nullptr;
        std::size_t restantes = 0;
        std::size_t tramo = 0; // bytes of the last slab
    };

    // Slabs double from 64 kB up to 2 MB, so that a small scene takes little; those of
    // 2 MB may be backed by huge pages, as a large tree touches them page after page.
    static void NuevoTramo(Estado& e) {
        constexpr std::size_t MINIMO = 64 * 1024, GRANDE = 2 * 1024 * 1024;
        e.tramo = e.tramo == 0 ? MINIMO : e.tramo < GRANDE ? e.tramo * 2 : GRANDE;
        void* tramo = e.tramo == GRANDE ? ReservarTramoGrande(GRANDE) : ::operator new(e.tramo);
        e.siguiente = static_cast<char*>(tramo);
        e.restantes = e.tramo / BLOQUE;
    }

    static inline thread_local Estado estado;
};

// Class-level allocation from the pool for objects of exactly the class's size; a derived
// class of another size gets the general allocator. Placed in the class body.
#define TRAMOYA_POOL_BLOQUES(Clase)                                                                \
    static void* operator new(std::size_t n) {                                                     \
        static_assert(alignof(Clase) <= 8);                                                        \
        return n == sizeof(Clase) ? PoolBloques<sizeof(Clase)>::Reservar() : ::operator new(n);    \
    }                                                                                              \
    static void operator delete(void* p, std::size_t n) noexcept {                                 \
        if (n == sizeof(Clase))                                                                    \
            PoolBloques<sizeof(Clase)>::Liberar(p);                                                \
        else                                                                                       \
            ::operator delete(p);                                                                  \
    }
