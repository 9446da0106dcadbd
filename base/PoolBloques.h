// Blocks of one size cut from large slabs, with a list of free blocks per thread. The
// elements of a scene tree are made and destroyed by the hundred thousand: here each costs
// a pointer move, with no header per block and no work for the general allocator when a
// tree is taken apart. Slabs are kept; a freed block serves the next request of its size in
// the thread that freed it. A pool made to give its slabs back (Devolver) returns them to
// the system when its last block is freed. Built with AddressSanitizer, every block comes
// from the general allocator, so that the checks still see each one.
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
// Slabs mapped from the system and given back whole: those of 2 MB wait for the next slab
// asked for, of either kind, until SoltarTramosGuardados gives them to the system.
void* ReservarTramoDevolvible(std::size_t bytes);
void DevolverTramo(void* tramo, std::size_t bytes) noexcept;
void SoltarTramosGuardados() noexcept;

// The slabs of a pool that gives them back whole (ReservarTramoDevolvible), in a list
// through a head at the start of each.
class TramosDevolvibles {
public:
    static constexpr std::size_t CABEZA = 16;
    // A new slab of bytes, its head included; where its room starts.
    char* Nuevo(std::size_t bytes) {
        auto* t = static_cast<Cabeza*>(ReservarTramoDevolvible(bytes));
        t->anterior = lista;
        t->bytes = bytes;
        lista = t;
        return reinterpret_cast<char*>(t) + CABEZA;
    }
    void DevolverTodos() noexcept {
        for (Cabeza* t = lista; t;) {
            Cabeza* anterior = t->anterior;
            DevolverTramo(t, t->bytes);
            t = anterior;
        }
        lista = nullptr;
    }

private:
    struct Cabeza {
        Cabeza* anterior;
        std::size_t bytes;
    };
    static_assert(sizeof(Cabeza) <= CABEZA);
    Cabeza* lista = nullptr;
};

// Devolver: when the last block of the thread's pool is freed, its slabs go back to the
// system. Only for objects that the thread that makes them also frees, such as those of
// one read.
template <std::size_t Tamano, bool Devolver = false> class PoolBloques {
public:
    static void* Reservar() {
#if defined(TRAMOYA_SIN_POOL)
        return ::operator new(Tamano);
#else
        Estado& e = estado;
        if constexpr (Devolver) ++e.vivos;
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

    // Up to n blocks in a row, at least one; n becomes how many. For making many at once;
    // each is freed on its own with Liberar.
    static void* ReservarSeguidos(std::size_t& n) {
#if defined(TRAMOYA_SIN_POOL)
        n = 1;
        return ::operator new(Tamano);
#else
        Estado& e = estado;
        if (e.libres || n <= 1) {
            n = 1;
            return Reservar();
        }
        if (e.restantes == 0) NuevoTramo(e);
        if (n > e.restantes) n = e.restantes;
        if constexpr (Devolver) e.vivos += n;
        void* b = e.siguiente;
        e.siguiente += BLOQUE * n;
        e.restantes -= n;
        return b;
#endif
    }
    static constexpr std::size_t TamanoBloque() {
        return BLOQUE;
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
        if constexpr (Devolver)
            if (--e.vivos == 0) DevolverTramos(e);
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
        std::size_t tramo = 0;      // bytes of the last slab
        std::size_t vivos = 0;      // blocks given out and not freed (Devolver)
        TramosDevolvibles tramos{}; // (Devolver)
    };

    // Slabs double from 64 kB up to 2 MB, so that a small scene takes little; those of
    // 2 MB may be backed by huge pages, as a large tree touches them page after page.
    static void NuevoTramo(Estado& e) {
        constexpr std::size_t MINIMO = 64 * 1024, GRANDE = 2 * 1024 * 1024;
        e.tramo = e.tramo == 0 ? MINIMO : e.tramo < GRANDE ? e.tramo * 2 : GRANDE;
        if constexpr (Devolver) {
            e.siguiente = e.tramos.Nuevo(e.tramo);
            e.restantes = (e.tramo - TramosDevolvibles::CABEZA) / BLOQUE;
        } else {
            void* tramo = e.tramo == GRANDE ? ReservarTramoGrande(GRANDE) : ::operator new(e.tramo);
            e.siguiente = static_cast<char*>(tramo);
            e.restantes = e.tramo / BLOQUE;
        }
    }

    static void DevolverTramos(Estado& e) noexcept {
        e.tramos.DevolverTodos();
        e = Estado{};
    }

    static inline thread_local Estado estado;
};

// Class-level allocation from the pool for objects of exactly the class's size; a derived
// class of another size gets the general allocator. Placed in the class body.
#define TRAMOYA_POOL_BLOQUES(Clase) TRAMOYA_POOL_BLOQUES_DE(Clase, false)
// The same from a pool whose slabs go back to the system when its last block is freed.
#define TRAMOYA_POOL_BLOQUES_DEVOLVIBLE(Clase) TRAMOYA_POOL_BLOQUES_DE(Clase, true)
#define TRAMOYA_POOL_BLOQUES_DE(Clase, devolver)                                                   \
    static void* operator new(std::size_t n) {                                                     \
        static_assert(alignof(Clase) <= 8);                                                        \
        return n == sizeof(Clase) ? PoolBloques<sizeof(Clase), devolver>::Reservar()               \
                                  : ::operator new(n);                                             \
    }                                                                                              \
    static void operator delete(void* p, std::size_t n) noexcept {                                 \
        if (n == sizeof(Clase))                                                                    \
            PoolBloques<sizeof(Clase), devolver>::Liberar(p);                                      \
        else                                                                                       \
            ::operator delete(p);                                                                  \
    }
