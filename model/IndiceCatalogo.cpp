/*
 * Answers name lookups for a read from two caches in front of the catalogue: recientes, a small
 * table in which a newer name overwrites an older one, and entradas, a map that keeps what was
 * found. Buscar tries them in that order and asks the catalogue on a first meeting, when the
 * entry's field table is built too. Entries point into the catalogue, so it has to outlive the
 * index.
 */
#include "model/IndiceCatalogo.h"

#include "catalog/GestorNodos.h"

namespace {

// Stands in for the generic entry when a read has no catalogue.
const Nodo& GenericoSinCatalogo() {
    static const Nodo generico = [] {
        Nodo n;
        n.nombre = "NodoGenerico";
        auto code = std::make_unique<Campo>();
        code->nombre = "code";
        n.campos.push_back(std::move(code));
        return n;
    }();
    return generico;
}

} // namespace

IndiceCatalogo::IndiceCatalogo(const GestorNodos* nodos, std::string sinAnidamiento)
    : nodos(nodos), sinAnidamiento(std::move(sinAnidamiento)) {}
IndiceCatalogo::~IndiceCatalogo() = default;

const IndiceCatalogo::Entrada* IndiceCatalogo::Buscar(std::string_view nombre) {
    if (nombre.empty() || !nodos) return nullptr;
    Reciente& reciente = recientes[MezclaNombre(nombre) % RECIENTES];
    if (reciente.nombre.data() && reciente.nombre == nombre) return reciente.entrada;
    auto it = entradas.find(nombre);
    if (it != entradas.end()) {
        // The view is of the map's key, whose address survives a rehash.
        reciente = {it->first, it->second.get()};
        return it->second.get();
    }
    std::unique_ptr<Entrada> entrada;
    if (const Nodo* nodo = nodos->BuscarNodo(nombre)) {
        entrada = std::make_unique<Entrada>();
        entrada->nodo = nodo;
        // Must come before the search for "children", which goes through the table built here.
        entrada->IndexarCampos();
        entrada->tieneChildren = entrada->IndiceCampo("children") >= 0;
        entrada->containerField = nodos->ContainerFieldPorDefecto(nombre);
        if (!sinAnidamiento.empty()) {
            std::string buscado(1, ' ');
            buscado.append(nombre).push_back(' ');
            entrada->sinAnidamiento = sinAnidamiento.find(buscado) != std::string::npos;
        }
    }
    const Entrada* resultado = entrada.get();
    // Unregistered names are stored too, with a null entry, so asking again costs no catalogue
    // search.
    auto nuevo = entradas.emplace(std::string(nombre), std::move(entrada)).first;
    reciente = {nuevo->first, resultado};
    return resultado;
}

void IndiceCatalogo::Entrada::IndexarCampos() {
    const size_t n = nodo->campos.size();
    size_t tamano = 4;
    // Five fields give 16 slots (4 and 8 are below 10). At least half stay free, which is what
    // ends the probing in IndiceCampo.
    while (tamano < 2 * n)
        tamano *= 2;
    campos.assign(tamano, {});
    primerIndice.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const std::string& nombre = nodo->campos[i]->nombre;
        int primero = IndiceCampo(nombre);
        if (primero < 0) {
            size_t j = MezclaNombre(nombre) & (tamano - 1);
            while (campos[j].indice >= 0)
                j = (j + 1) & (tamano - 1);
            primero = static_cast<int>(i);
            campos[j] = {nombre, primero};
        }
        // Fields named a, b, a get 0, 1, 0.
        primerIndice[i] = primero;
    }
}

int32_t IndiceCatalogo::Entrada::ClaseCampo(std::string_view nombre) const {
    const int i = IndiceCampo(nombre);
    if (i < 0) return HIJOS_NINGUNO;
    const Tipo* tipo = nodo->campos[static_cast<size_t>(i)]->tipo;
    return tipo ? tipo->hijos : HIJOS_NINGUNO;
}

const Nodo* IndiceCatalogo::Generico() const {
    return nodos ? &nodos->nodoGenerico : &GenericoSinCatalogo();
}

bool IndiceCatalogo::EsQVR() const {
    return nodos && nodos->tipoEscena == ESCENA_QVR;
}
