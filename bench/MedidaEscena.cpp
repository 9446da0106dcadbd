/*
 * Times one pass over a scene file: its lines are loaded, read into a tree, written back to a
 * second list of lines and saved. The catalogs are loaded before the first clock starts, and the
 * tree is counted between clocks, so neither enters a stage's time. Peak memory is noted after the
 * catalogs, after the read and after the save; being a high-water mark it never falls, so each
 * figure includes what the earlier stages reached.
 */
#include "bench/MedidaEscena.h"

#include "base/Utilidad.h"
#include "catalog/Configuracion.h"
#include "catalog/GestorNodos.h"
#include "catalog/GestorTipos.h"
#include "model/GestorVRML.h"
#include "model/NodoArbol.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Reloj = std::chrono::steady_clock;

double Milisegundos(Reloj::time_point desde) {
    return std::chrono::duration<double, std::milli>(Reloj::now() - desde).count();
}

// Peak resident memory of this process so far, in kB.
long MemoriaPico() {
    // The kernel's line looks like "VmHWM:    1234 kB": substr(6) drops the label, and stol skips
    // the blanks and stops at the unit. The result is -1 when no such line is found.
    std::ifstream f("/proc/self/status");
    std::string linea;
    while (std::getline(f, linea))
        if (linea.rfind("VmHWM:", 0) == 0) return std::stol(linea.substr(6));
    return -1;
}

// Walks depth first with a stack of its own, each entry an element and the index of its next
// child, so a deeply nested scene cannot exhaust the call stack. The root counts as an element but
// not as a node: a root with two childless nodes gives 3 and 2.
void Contar(const NodoArbol* raiz, long& elementos, long& nodos) {
    std::vector<std::pair<const NodoArbol*, int>> pila{{raiz, 0}};
    elementos = 1;
    nodos = 0;
    while (!pila.empty()) {
        auto& [e, i] = pila.back();
        if (i > e->hijos.UltimoIndice()) {
            pila.pop_back();
            continue;
        }
        // The index must advance before the emplace_back below, which may move the vector's
        // storage and leave e and i dangling.
        const NodoArbol* h = e->hijos.Obtener(i++);
        if (!h) continue;
        ++elementos;
        if (h->EsNodo() || h->EsUSE()) ++nodos;
        pila.emplace_back(h, 0);
    }
}

} // namespace

int MedirEscena(const std::string& fichero, const std::string& salida) {
    CrearConfiguraciones();
    const std::string carpeta = RutaPrograma(configuracion->carpetaConfig) + "/";
    GestorTipos tipos;
    tipos.CargarConDefecto(carpeta + configuracion->ficheroTiposX3D, 0);
    GestorNodos nodos;
    nodos.Cargar(carpeta + configuracion->ficheroNodosX3D, 0, tipos);
    GestorVRML gestor;
    gestor.PonerCatalogos(ESCENA_X3D, &nodos, &tipos);
    const long memoriaBase = MemoriaPico();

    auto t0 = Reloj::now();
    ListaLineas lineas;
    if (!CargarLineas(lineas, fichero, false, Codificacion::Bytes)) return 2;
    const double carga = Milisegundos(t0);
    auto t1 = Reloj::now();
    ListaLineas problemas;
    int noRegistrados = 0;
    NodoArbol* raiz =
        gestor.LeerEscena(&lineas, &problemas, true, &noRegistrados, false, ESCENA_X3D, fichero);
    const double lectura = Milisegundos(t1);
    const long memoriaLectura = MemoriaPico();
    if (!raiz) return 2;
    long elementos = 0, numNodos = 0;
    Contar(raiz, elementos, numNodos);

    auto t2 = Reloj::now();
    ListaLineas escritas;
    gestor.EscribirEscena(raiz, &escritas, 0);
    const double escritura = Milisegundos(t2);
    auto t3 = Reloj::now();
    const bool guardado = GuardarLineas(escritas, salida, false, Codificacion::Bytes);
    const double guardar = Milisegundos(t3);
    const long memoriaEscritura = MemoriaPico();

    std::printf("carga=%.1f lectura=%.1f escritura=%.1f guardado=%.1f memoriaBase=%ld "
                "memoriaLectura=%ld memoriaEscritura=%ld lineas=%zu problemas=%zu "
                "elementos=%ld nodos=%ld\n",
                carga, lectura, escritura, guardar, memoriaBase, memoriaLectura, memoriaEscritura,
                lineas.size(), problemas.size(), elementos, numNodos);
    // At most five problems are shown, on standard error, so that standard output keeps its single
    // line of figures.
    for (size_t i = 0; i < problemas.size() && i < 5; ++i)
        std::fprintf(stderr, "problem: %s\n", problemas[i].c_str());
    NodoArbol::BorrarSubarbol(raiz);
    DestruirConfiguraciones();
    // A failed save still prints its figures; only the exit status tells.
    return guardado ? 0 : 2;
}
