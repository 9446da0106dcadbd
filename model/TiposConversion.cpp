/*
 * Answers what type a field has and which container field a node goes into, for catalogue nodes,
 * prototypes of the scene and nodes with fields of their own. Declarar fills protos, which the
 * const lookups read before they turn to the catalogue. The variants ending in Escrito first put
 * the name in preguntados, so that a later Declarar of that name can set tardio; nothing here
 * resets it.
 */
#include "model/TiposConversion.h"

#include "catalog/GestorNodos.h"

std::string TiposConversion::DeCampo(std::string_view nodo, bool instancia,
                                     const std::vector<CampoPropio>& propios,
                                     std::string_view campo) const {
    for (const CampoPropio& d : propios)
        if (d.nombre == campo) return d.tipo;
    // A prototype's name ends the search here even when it lacks the field: a catalogue node of
    // the same name is not asked.
    if (auto p = protos.find(nodo); p != protos.end()) {
        auto c = p->second.find(campo);
        return c == p->second.end() ? std::string() : c->second;
    }
    if (instancia || !nodos) return {};
    const Nodo* n = nodos->BuscarNodo(nodo);
    const Campo* c = n ? n->BuscarCampo(campo) : nullptr;
    // A field with the catalogue's undefined type gives the same empty answer as a missing one.
    if (!c || !c->tipo || c->tipo == &nodos->tipoIndefinido) return {};
    return c->tipo->nombre;
}

bool TiposConversion::Conocido(std::string_view nodo, bool instancia) const {
    return EsProto(nodo) || (!instancia && EsNodoCatalogo(nodo));
}

std::string TiposConversion::ContenedorPorDefecto(std::string_view tipo, bool instancia) const {
    if (instancia || EsProto(tipo)) return "children";
    std::string c = nodos ? nodos->ContainerFieldPorDefecto(tipo) : std::string();
    return c.empty() ? "children" : c;
}

void TiposConversion::Declarar(std::string_view proto, const std::vector<CampoPropio>& interfaz) {
    // A prototype that is already known sets this too when it is declared again after a writer
    // asked.
    if (preguntados.find(proto) != preguntados.end()) tardio = true;
    auto p = protos.find(proto);
    if (p == protos.end()) p = protos.emplace(std::string(proto), Campos()).first;
    // A field declared twice keeps the type given last.
    for (const CampoPropio& d : interfaz)
        p->second[d.nombre] = d.tipo;
}

std::string TiposConversion::DeCampoEscrito(std::string_view nodo, bool instancia,
                                            const std::vector<CampoPropio>& propios,
                                            std::string_view campo) {
    Preguntado(nodo);
    return DeCampo(nodo, instancia, propios, campo);
}

bool TiposConversion::ConocidoEscrito(std::string_view nodo, bool instancia) {
    Preguntado(nodo);
    return Conocido(nodo, instancia);
}

std::string TiposConversion::ContenedorEscrito(std::string_view tipo, bool instancia) {
    Preguntado(tipo);
    return ContenedorPorDefecto(tipo, instancia);
}

bool TiposConversion::EsProto(std::string_view nombre) const {
    return protos.find(nombre) != protos.end();
}

bool TiposConversion::EsNodoCatalogo(std::string_view nombre) const {
    return nodos && nodos->BuscarNodo(nombre);
}

void TiposConversion::Preguntado(std::string_view nombre) {
    if (preguntados.find(nombre) == preguntados.end()) preguntados.emplace(nombre);
}
