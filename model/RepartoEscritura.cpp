/*
 * Shares out runs between worker threads and the principal. Nueva records a run and may queue it;
 * Bucle or Reclamar then moves it from Libre to its one owner under cerrojo. A worker's pieces
 * pass through Entregar into the run's deque, and Siguiente takes them out in order until Terminar
 * has marked the end. The byte counts of waiting text hold workers back, and parar releases them.
 */
#include "model/RepartoEscritura.h"

#include <system_error>
#include <utility>

RepartoEscritura::RepartoEscritura(unsigned hilos, Trabajo trabajo, size_t maximoPendiente,
                                   size_t maximoTareas)
    : numHilos(hilos), trabajo(std::move(trabajo)), maximoPendiente(maximoPendiente),
      maximoTareas(maximoTareas) {}

RepartoEscritura::~RepartoEscritura() {
    {
        // Set under the lock, so that no worker can test its condition, miss the change and then
        // sleep through the notification.
        std::lock_guard<std::mutex> l(cerrojo);
        parar = true;
    }
    trabajos.notify_all();
    paraHilos.notify_all();
    for (std::thread& h : hilos)
        h.join();
}

void RepartoEscritura::Arrancar() {
    if (arrancado) return;
    arrancado = true;
    for (unsigned i = 0; i < numHilos; ++i) {
        try {
            hilos.emplace_back(&RepartoEscritura::Bucle, this, i);
        } catch (const std::system_error&) {
            break; // the runs nobody takes are the principal's
        }
    }
}

TareaEscritura* RepartoEscritura::Nueva(NodoArbol* elemento, int32_t inicio, int32_t fin, int nivel,
                                        bool sinAnidar, bool ofrecer) {
    std::unique_lock<std::mutex> l(cerrojo);
    // A deque that grows at its end keeps its elements in place, so the pointers returned and
    // queued stay valid.
    TareaEscritura& t = tareas.emplace_back();
    t.elemento = elemento;
    t.inicio = inicio;
    t.fin = fin;
    t.nivel = nivel;
    t.sinAnidar = sinAnidar;
    numTareas.store(tareas.size(), std::memory_order_relaxed);
    if (!ofrecer || hilos.empty()) return &t;
    cola.push_back(&t);
    enCola.store(cola.size(), std::memory_order_relaxed);
    l.unlock();
    trabajos.notify_one();
    return &t;
}

bool RepartoEscritura::Reclamar(TareaEscritura& tarea) {
    std::lock_guard<std::mutex> l(cerrojo);
    if (tarea.estado != TareaEscritura::Estado::Libre) return false;
    // The run may still stand in cola; Bucle drops it there on finding it no longer Libre.
    tarea.estado = TareaEscritura::Estado::Principal;
    return true;
}

bool RepartoEscritura::Siguiente(TareaEscritura& tarea, PiezaEscritura& pieza) {
    std::unique_lock<std::mutex> l(cerrojo);
    for (;;) {
        // Pieces are looked at first, so those delivered before a failure or the end are still
        // given.
        if (!tarea.piezas.empty()) {
            pieza = std::move(tarea.piezas.front());
            tarea.piezas.pop_front();
            const size_t bytes = pieza.lineas.texto.size();
            tarea.pendientes -= bytes;
            pendienteTotal -= bytes;
            const bool avisar = hilosEsperando > 0;
            l.unlock();
            if (avisar) paraHilos.notify_all();
            return true;
        }
        if (tarea.fallo) std::rethrow_exception(tarea.fallo);
        if (tarea.terminada) return false;
        paraPrincipal.wait(l);
    }
}

void RepartoEscritura::Entregar(TareaEscritura& tarea, PiezaEscritura&& pieza) {
    std::unique_lock<std::mutex> l(cerrojo);
    if (parar) throw Abortado{};
    const size_t bytes = pieza.lineas.texto.size();
    tarea.piezas.push_back(std::move(pieza));
    tarea.pendientes += bytes;
    pendienteTotal += bytes;
    paraPrincipal.notify_all();
    // The piece is queued before the wait, so one above the maximum still gets through: with a
    // maximum of 100, a piece of 150 holds its worker until the principal takes it.
    EsperarHilo(l, [&] { return tarea.pendientes <= maximoPendiente; });
}

template <class Condicion>
void RepartoEscritura::EsperarHilo(std::unique_lock<std::mutex>& l, Condicion condicion) {
    ++hilosEsperando;
    paraHilos.wait(l, [&] { return parar || condicion(); });
    --hilosEsperando;
    if (parar) throw Abortado{};
}

void RepartoEscritura::Terminar(TareaEscritura& tarea, std::exception_ptr fallo) {
    {
        std::lock_guard<std::mutex> l(cerrojo);
        tarea.terminada = true;
        tarea.fallo = std::move(fallo);
    }
    paraPrincipal.notify_all();
}

void RepartoEscritura::Bucle(unsigned hilo) {
    for (;;) {
        TareaEscritura* tarea = nullptr;
        {
            std::unique_lock<std::mutex> l(cerrojo);
            // No new run while the threads' text that waits is already large.
            ++hilosEsperando;
            // With a maximum of 100 and 4 threads, runs are taken while at most 400 bytes wait.
            paraHilos.wait(l,
                           [&] { return parar || pendienteTotal <= maximoPendiente * numHilos; });
            --hilosEsperando;
            // Counted only after the wait for room, so Hambre sees just the threads that lack a
            // run.
            ociosos.fetch_add(1, std::memory_order_relaxed);
            trabajos.wait(l, [&] { return parar || !cola.empty(); });
            ociosos.fetch_sub(1, std::memory_order_relaxed);
            if (parar) return;
            tarea = cola.front();
            cola.pop_front();
            enCola.store(cola.size(), std::memory_order_relaxed);
            if (tarea->estado != TareaEscritura::Estado::Libre) continue;
            tarea->estado = TareaEscritura::Estado::Hilo;
        }
        try {
            trabajo(*this, *tarea, hilo);
            Terminar(*tarea, nullptr);
        } catch (const Abortado&) {
            return;
        } catch (...) {
            // The exception is kept for Siguiente to rethrow in the principal; this thread goes on
            // to other runs.
            Terminar(*tarea, std::current_exception());
        }
    }
}
