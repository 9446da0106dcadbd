#include "base/PoolBloques.h"

#include <mutex>
#include <new>
#include <sys/mman.h>
#include <vector>

namespace {

// Slabs of this size given back by one pool wait for the next pool that grows: the
// elements of a read are freed just before the scene tree's are made, and memory the
// system gives anew must first be cleared.
constexpr std::size_t GUARDABLE = 2 * 1024 * 1024;
constexpr std::size_t MAXIMO_GUARDADOS = 512;

std::mutex cerrojo;
std::vector<void*>& Guardados() {
    static std::vector<void*> guardados;
    return guardados;
}

void* TomarGuardado(std::size_t bytes) {
    if (bytes != GUARDABLE) return nullptr;
    std::lock_guard<std::mutex> cierre(cerrojo);
    std::vector<void*>& guardados = Guardados();
    if (guardados.empty()) return nullptr;
    void* tramo = guardados.back();
    guardados.pop_back();
    return tramo;
}

} // namespace

void* ReservarTramoGrande(std::size_t bytes) {
    if (void* tramo = TomarGuardado(bytes)) return tramo;
    void* tramo = ::operator new(bytes, std::align_val_t(bytes));
#ifdef MADV_HUGEPAGE
    ::madvise(tramo, bytes, MADV_HUGEPAGE); // advice only: without huge pages nothing changes
#endif
    return tramo;
}

void* ReservarTramoDevolvible(std::size_t bytes) {
    if (void* tramo = TomarGuardado(bytes)) return tramo;
    // Mapped with its pages at once: the pool fills a slab from end to end, and one call
    // costs less than a fault per page.
    void* tramo = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (tramo == MAP_FAILED) throw std::bad_alloc();
    return tramo;
}

void DevolverTramo(void* tramo, std::size_t bytes) noexcept {
    if (bytes == GUARDABLE) {
        std::lock_guard<std::mutex> cierre(cerrojo);
        std::vector<void*>& guardados = Guardados();
        if (guardados.size() < MAXIMO_GUARDADOS) {
            try {
                guardados.push_back(tramo);
                return;
            } catch (const std::bad_alloc&) {
            }
        }
    }
    ::munmap(tramo, bytes);
}

void SoltarTramosGuardados() noexcept {
    std::lock_guard<std::mutex> cierre(cerrojo);
    for (void* tramo : Guardados())
        ::munmap(tramo, GUARDABLE);
    Guardados().clear();
}
