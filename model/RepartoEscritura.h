// The threads that write runs of a scene tree while one thread, the principal, writes the
// file in document order: it writes runs itself, takes the pieces of those written by the
// threads as it reaches them, and goes on itself from where a thread stopped at a large
// text (so that such a text is never held twice). A run's thread waits while
// more than a set number of its bytes wait for the principal, and takes no new run while
// the threads' bytes that wait are more than that many per thread, so the text held stays
// small. Each run is taken once: by a thread, or by the principal when it reaches a run
// that no thread took yet.
#pragma once

#include "model/TareaEscritura.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class RepartoEscritura {
public:
    // Writes a run as a thread does (numbered from 0): giving its pieces with Entregar.
    using Trabajo = std::function<void(RepartoEscritura&, TareaEscritura&, unsigned)>;

    RepartoEscritura(unsigned hilos, Trabajo trabajo, size_t maximoPendiente, size_t maximoTareas);
    // Stops the threads; a thread waiting for the principal leaves its run unfinished.
    ~RepartoEscritura();
    RepartoEscritura(const RepartoEscritura&) = delete;
    RepartoEscritura& operator=(const RepartoEscritura&) = delete;

    // Starts the threads, once; without any, every run is the principal's.
    void Arrancar();
    // Whether a thread waits for a run and none is there to take.
    bool Hambre() const {
        return ociosos.load(std::memory_order_relaxed) > 0 &&
               enCola.load(std::memory_order_relaxed) == 0 &&
               numTareas.load(std::memory_order_relaxed) < maximoTareas;
    }
    // Whether another run may be split off.
    bool Cabe() const { return numTareas.load(std::memory_order_relaxed) < maximoTareas; }
    // A new run; offered to the threads when ofrecer.
    TareaEscritura* Nueva(NodoArbol* elemento, int32_t inicio, int32_t fin, int nivel,
                          bool sinAnidar, bool ofrecer);

    // The principal: takes the run for itself when no thread took it.
    bool Reclamar(TareaEscritura& tarea);
    // The principal: the next piece of a thread's run, waiting for it; false once the run
    // is over and all its pieces given (its resto is then the principal's). Throws what
    // the run's thread failed with.
    bool Siguiente(TareaEscritura& tarea, PiezaEscritura& pieza);

    // A run's thread: the next piece; waits while too many bytes of the run wait.
    void Entregar(TareaEscritura& tarea, PiezaEscritura&& pieza);

private:
    struct Abortado {};

    void Bucle(unsigned hilo);
    // A thread waits on paraHilos until the condition holds; leaves its run once stopping.
    template <class Condicion>
    void EsperarHilo(std::unique_lock<std::mutex>& l, Condicion condicion);
    void Terminar(TareaEscritura& tarea, std::exception_ptr fallo);

    const unsigned numHilos;
    const Trabajo trabajo;
    const size_t maximoPendiente, maximoTareas;

    std::mutex cerrojo;
    std::condition_variable paraPrincipal; // pieces, runs ended
    std::condition_variable paraHilos;     // room, or the end
    std::condition_variable trabajos;      // runs to take, or the end
    int hilosEsperando = 0;                // on paraHilos
    std::deque<TareaEscritura> tareas;
    std::deque<TareaEscritura*> cola;
    std::vector<std::thread> hilos;
    std::atomic<int> ociosos{0};
    std::atomic<size_t> enCola{0}, numTareas{0};
    size_t pendienteTotal = 0;
    bool arrancado = false, parar = false;
};
