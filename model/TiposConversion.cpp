#include "model/TiposConversion.h"

#include "catalog/GestorNodos.h"

std::string TiposConversion::DeCampo(const ElementoConversion& nodo, std::string_view campo) const {
    for (const auto& d : nodo.hijos)
        if (d->clase == ClaseElemento::Declaracion && d->nombre == campo) return d->tipoCampo;
    if (auto p = protos.find(nodo.nombre); p != protos.end()) {
        auto c = p->second.find(std::string(campo));
        return c == p->second.end() ? std::string() : c->second;
    }
    if (nodo.instancia || !nodos) return {};
    const Nodo* n = nodos->BuscarNodo(nodo.nombre);
    const Campo* c = n ? n->BuscarCampo(campo) : nullptr;
    if (!c || !c->tipo || c->tipo == &nodos->tipoIndefinido) return {};
    return c->tipo->nombre;
}

bool TiposConversion::Conocido(const ElementoConversion& nodo) const {
    return protos.count(nodo.nombre) ||
           (!nodo.instancia && nodos && nodos->BuscarNodo(nodo.nombre));
}

std::string TiposConversion::ContenedorPorDefecto(std::string_view tipo, bool instancia) const {
    if (instancia || protos.count(std::string(tipo))) return "children";
    std::string c = nodos ? nodos->ContainerFieldPorDefecto(tipo) : std::string();
    return c.empty() ? "children" : c;
}

void TiposConversion::Declarar(const ElementoConversion& proto) {
    auto& m = protos[proto.nombre];
    for (const auto& d : proto.interfaz)
        if (d->clase == ClaseElemento::Declaracion) m[d->nombre] = d->tipoCampo;
}
