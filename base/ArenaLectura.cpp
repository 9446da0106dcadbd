#include "base/ArenaLectura.h"

#include <algorithm>

namespace {

constexpr std::size_t CABEZA = TramosDevolvibles::CABEZA;
constexpr std::size_t MINIMO = 64 * 1024, GRANDE = 2 * 1024 * 1024;

struct Estado {
    char* siguiente = nullptr;
    std::size_t restantes = 0;
    std::size_t tramo = 0; // bytes of the last slab of the usual sizes
    std::size_t vivos = 0; // pieces given out and not given back
    TramosDevolvibles tramos{};
};
thread_local Estado estado;

} // namespace

void* ArenaLectura::Reservar(std::size_t bytes) {
#if defined(TRAMOYA_SIN_POOL)
    return ::operator new(bytes);
#else
    Estado& e = estado;
    bytes = std::max<std::size_t>((bytes + 7) / 8 * 8, 8);
    if (bytes > e.restantes) {
        // Slabs double from 64 kB up to 2 MB; a larger piece gets one of its own.
        e.tramo = e.tramo == 0 ? MINIMO : std::min(e.tramo * 2, GRANDE);
        const std::size_t tamano = std::max(e.tramo, bytes + CABEZA);
        e.siguiente = e.tramos.Nuevo(tamano);
        e.restantes = tamano - CABEZA;
    }
    void* pieza = e.siguiente;
    e.siguiente += bytes;
    e.restantes -= bytes;
    ++e.vivos;
    return pieza;
#endif
}

void ArenaLectura::Liberar(void* pieza) noexcept {
    if (!pieza) return;
#if defined(TRAMOYA_SIN_POOL)
    ::operator delete(pieza);
#else
    Estado& e = estado;
    if (e.vivos == 0) return; // not this thread's: its slabs stay with the thread that made it
    if (--e.vivos > 0) return;
    e.tramos.DevolverTodos();
    e = Estado{};
#endif
}
