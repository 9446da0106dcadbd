/*
 * Catalogue fields that a node lacks are noted while the tree is being built and made together at
 * the end, so that the work can be shared among threads. Each closing node appends its missing
 * indexes to one common list and keeps its slice of it. Completion then numbers the blocks node by
 * node, reserves them all on the calling thread, and lets the workers construct elements and
 * payloads in ranges that do not overlap. If the nodes are destroyed before that, their records
 * must be forgotten first.
 */
#include "model/CamposPendientes.h"

#include "base/PoolBloques.h"
#include "base/Utilidad.h"
#include "catalog/Campo.h"
#include "catalog/Nodo.h"
#include "model/NodoArbol.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <new>
#include <thread>

namespace {

// Below this many fields a thread costs more than it saves.
constexpr size_t CAMPOS_POR_HILO = 20000;
constexpr unsigned MAXIMO_HILOS = 8;

void LlenarCampo(TipoCampo& datos, const Campo* c, bool conDefecto) {
    datos.nombre = c->nombre;
    datos.campo = c;
    datos.clase = CamposPendientes::ClaseDeCampo(c);
    // A node field takes its default even when conDefecto is false; only a value field is left
    // blank, because its text arrives later.
    if (conDefecto || datos.clase != HIJOS_NINGUNO) datos.valor = c->valorDefecto;
}

} // namespace

// The results are compared with the HIJOS_ constants by the callers, so the two must agree. A null
// field or one without a type counts as a value field.
uint8_t CamposPendientes::ClaseDeCampo(const Campo* c) {
    if (!c || !c->tipo) return 0;
    if (c->tipo->hijos == HIJOS_SFNODE) return 1;
    if (c->tipo->hijos == HIJOS_MFNODE) return 2;
    return 0;
}

NodoArbol* CamposPendientes::NuevoCampo(const Campo* c, bool conDefecto) {
    NodoArbol* campo = NodoArbol::CrearElemento(ELEM_CAMPO);
    try {
        LlenarCampo(*campo->GetCampo(), c, conDefecto);
    } catch (const std::bad_alloc&) {
        MensajeSinMemoria();
    }
    return campo;
}

void CamposPendientes::Anotar(size_t lugar, NodoArbol* nodo, const IndiceCatalogo::Entrada& entrada,
                              const uint8_t* creados) {
    // The indexes of one node are appended without another node's in between, so a start and a
    // count are enough to find them. If primerIndice gives 0, 1, 2 and the marks are 1, 0, 0, then
    // 1 and 2 are appended and faltan is 2.
    const size_t desde = indices.size();
    for (int primero : entrada.primerIndice)
        if (!creados[primero]) indices.push_back(primero);
    const size_t faltan = indices.size() - desde;
    nodos[lugar] = {nodo, &entrada, desde, faltan, 0};
    if (faltan == 0) return;
    // Room for them now, so that no thread has to grow the children.
    const int32_t necesarios = nodo->hijos.UltimoIndice() + 1 + static_cast<int32_t>(faltan);
    if (necesarios > nodo->hijos.Capacidad()) nodo->hijos.Reservar(necesarios);
}

namespace {

// Blocks of one size taken from this thread's pool in runs; the k-th block is found by
// walking the runs from a known place.
template <std::size_t Tamano> class Bloques {
public:
    explicit Bloques(size_t total) {
        using Pool = PoolBloques<Tamano>;
        while (total > 0) {
            size_t n = total;
            // n goes in as the number of blocks still wanted and comes back as the length of the
            // run obtained, so several runs may be needed to reach the total.
            char* inicio = static_cast<char*>(Pool::ReservarSeguidos(n));
            tramos.push_back({inicio, n});
            total -= n;
        }
    }

    class Cursor {
    public:
        // With runs of 5 and 3 blocks, k = 6 skips the first run and lands on block 1 of the
        // second. k must be below the total, or the walk leaves tramos.
        Cursor(const Bloques& b, size_t k) : b(b) {
            while (k >= b.tramos[tramo].n)
                k -= b.tramos[tramo++].n;
            dentro = k;
        }
        void* Siguiente() {
            // The step to the next run waits until another block is asked for, so taking the very
            // last block does not look for a run after it.
            if (dentro == b.tramos[tramo].n) {
                ++tramo;
                dentro = 0;
            }
            return b.tramos[tramo].inicio + PoolBloques<Tamano>::TamanoBloque() * dentro++;
        }

    private:
        const Bloques& b;
        size_t tramo = 0, dentro = 0;
    };

private:
    struct Tramo {
        char* inicio;
        size_t n;
    };
    std::vector<Tramo> tramos;
};

using BloquesElemento = Bloques<sizeof(NodoArbol)>;
using BloquesCarga = Bloques<sizeof(TipoCampo)>;

} // namespace

void CamposPendientes::CompletarTramo(size_t desde, size_t hasta, const void* elementos,
                                      const void* cargas) {
    while (desde < hasta && nodos[desde].cuenta == 0) // a cursor starts at a block
        ++desde;
    if (desde >= hasta) return;
    BloquesElemento::Cursor elemento(*static_cast<const BloquesElemento*>(elementos),
                                     nodos[desde].bloque);
    // Both cursors start at the same number, so a field's element and payload have the same
    // position in their own blocks. Nodes without fields use no block, which keeps the cursors in
    // step over the whole range.
    BloquesCarga::Cursor carga(*static_cast<const BloquesCarga*>(cargas), nodos[desde].bloque);
    for (size_t n = desde; n < hasta; ++n) {
        const Nodo& p = nodos[n];
        if (p.cuenta == 0) continue;
        const auto& campos = p.entrada->nodo->campos;
        for (size_t k = p.desde; k < p.desde + p.cuenta; ++k) {
            auto* datos = ::new (carga.Siguiente()) TipoCampo();
            std::unique_ptr<CargaElemento> payload(datos);
            LlenarCampo(*datos, campos[static_cast<size_t>(indices[k])].get(), true);
            p.nodo->AnadirHijo(::new (elemento.Siguiente())
                                   NodoArbol(ELEM_CAMPO, std::move(payload)));
        }
    }
}

void CamposPendientes::Completar() {
    const size_t total = indices.size();
    size_t bloque = 0;
    // A running sum: counts of 3, 0 and 2 give first blocks 0, 3 and 3, and five blocks in all.
    for (Nodo& p : nodos) {
        p.bloque = bloque;
        bloque += p.cuenta;
    }
    if (total > 0) {
        // The blocks come from this thread's pools, which then hold them as if it had made
        // them; the threads only build in them.
        std::unique_ptr<BloquesElemento> elementos;
        std::unique_ptr<BloquesCarga> cargas;
        try {
            elementos = std::make_unique<BloquesElemento>(total);
            cargas = std::make_unique<BloquesCarga>(total);
        } catch (const std::bad_alloc&) {
            MensajeSinMemoria();
        }
        // 50000 fields ask for 50000 / 20000 + 1 = 3 threads, or fewer on a smaller machine.
        // hardware_concurrency may return 0 when it cannot tell, hence the floor of 1.
        const unsigned hilos = static_cast<unsigned>(
            std::min<size_t>({total / CAMPOS_POR_HILO + 1,
                              std::max(1u, std::thread::hardware_concurrency()), MAXIMO_HILOS}));
        // An exception leaving a worker would end the program through std::terminate, so a failure
        // is only flagged there and reported after the joins.
        std::atomic<bool> sinMemoria{false};
        auto tramo = [&](size_t desde, size_t hasta) {
            try {
                CompletarTramo(desde, hasta, elementos.get(), cargas.get());
            } catch (const std::bad_alloc&) {
                sinMemoria = true;
            }
        };
        if (hilos <= 1) {
            tramo(0, nodos.size());
        } else {
            // Nodes cut into runs of about the same number of fields.
            std::vector<std::thread> trabajadores;
            size_t desde = 0;
            for (unsigned h = 1; h <= hilos && desde < nodos.size(); ++h) {
                // With 50000 fields and 3 threads the targets are 16666, 33333 and 50000. A run
                // takes at least one node and grows until the next node's first block reaches the
                // target. Nodes are not split, so a single thread adds children to each.
                const size_t meta = total * h / hilos;
                size_t hasta = desde + 1;
                while (hasta < nodos.size() && nodos[hasta].bloque < meta)
                    ++hasta;
                if (h == hilos) hasta = nodos.size();
                try {
                    // The bounds are copied into the thread, so moving desde on below does not
                    // disturb it.
                    trabajadores.emplace_back(tramo, desde, hasta);
                } catch (const std::system_error&) {
                    tramo(desde, hasta); // no thread to be had: this one does it
                }
                desde = hasta;
            }
            for (std::thread& t : trabajadores)
                t.join();
        }
        if (sinMemoria) MensajeSinMemoria();
    }
    // Done even when nothing was missing, so that a second call cannot make the same fields twice.
    Olvidar();
}
