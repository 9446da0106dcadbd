/*
 * Fills the store of 2 MB slabs from a background thread, which ends at the number asked for, when
 * parar is set, or when a slab is not obtained or not stored.
 */
#include "base/PreparacionTramos.h"

#include "base/PoolBloques.h"

#include <system_error>

PreparacionTramos::PreparacionTramos(std::size_t bytes) {
#if defined(TRAMOYA_SIN_POOL)
    const std::size_t tramos = 0; // no pool takes slabs
    (void)bytes;
#else
    // Rounded down: 5 MB gives 2 slabs.
    const std::size_t tramos = bytes / (2 * 1024 * 1024);
#endif
    if (tramos == 0) return;
    try {
        hilo = std::thread([this, tramos] {
            for (std::size_t i = 0; i < tramos && !parar.load(std::memory_order_relaxed); ++i) {
                void* tramo = TramoPreparado();
                if (!tramo || !GuardarTramo(tramo)) return;
            }
        });
    } catch (const std::system_error&) {
        // no thread to be had: the read makes its memory itself
    }
}

PreparacionTramos::~PreparacionTramos() {
    parar = true;
    // A std::thread destroyed while joinable ends the program; without a thread started there is
    // nothing to join.
    if (hilo.joinable()) hilo.join();
}
