/*
 * Drives a destination through an intermediate XML tree, with one Paso on an explicit stack per
 * open element. Each turn works on the top step: it groups the children on first sight, then
 * either continues the group being written or looks for the first child not yet lowered. A null
 * child means the turn only changed state, by starting or ending a group or popping the element.
 * Both ways of choosing rely on the children's leido flag, so a child written early within its
 * group is passed over later in document order.
 */
#include "model/RecorridoBajada.h"

#include "catalog/Tipo.h"
#include "model/DestinoBajada.h"
#include "model/IndiceCatalogo.h"
#include "model/NodoXml.h"

void RecorridoBajada::Recorrer() {
    pila.emplace_back(&arbol);
    while (!pila.empty() && !destino.Detenido()) {
        Paso& p = pila.back();
        if (!p.preparado) Agrupar(p);
        NodoXml* hijo = p.grupo >= 0 ? SiguienteDelGrupo(p) : SiguienteEnOrden(p);
        if (hijo) Bajar(p, *hijo);
    }
}

void RecorridoBajada::Agrupar(Paso& p) {
    p.preparado = true;
    p.base = hijos.size();
    p.baseGrupos = grupos.size();
    NodoXml* e = p.elemento;
    const size_t n = e->hijos.size();
    // The root gets no Hijo entries, so SiguienteEnOrden must not look its children up in hijos.
    if (e == &arbol || n == 0) return;
    hijos.resize(p.base + n);
    IndiceGrupos porNombre;
    for (size_t i = 0; i < n; ++i) {
        const NodoXml& h = *e->hijos[i];
        if (h.suelto) { // lowered where it stands, among the nodes of any field
            ++p.sueltos;
            continue;
        }
        const int indiceGrupo = GrupoDe(p, h.containerField, porNombre);
        Grupo& g = grupos[p.baseGrupos + static_cast<size_t>(indiceGrupo)];
        Hijo& datos = hijos[p.base + i];
        datos.grupo = indiceGrupo;
        datos.posicion = g.cuenta++;
        // Chains the members by child index: members at 0, 2 and 5 link 0 to 2 and 2 to 5, and 5
        // keeps NINGUNO.
        if (g.ultimo != NINGUNO) hijos[p.base + g.ultimo].siguiente = i;
        g.ultimo = i;
        // Stays 0 when every member is raw and unregistered.
        if (!h.crudo || h.registrado) g.crudosDesde = g.cuenta;
    }
}

int RecorridoBajada::GrupoDe(const Paso& p, std::string_view nombre, IndiceGrupos& porNombre) {
    // A few groups are found by looking at each; many, through a map.
    constexpr size_t POCOS = 8;
    const size_t propios = grupos.size() - p.baseGrupos;
    if (propios <= POCOS) {
        for (size_t j = 0; j < propios; ++j)
            if (grupos[p.baseGrupos + j].nombre == nombre) return static_cast<int>(j);
    } else if (auto it = porNombre.find(nombre); it != porNombre.end()) {
        return it->second;
    }
    const int indice = static_cast<int>(propios);
    Grupo& g = grupos.emplace_back();
    g.nombre = nombre;
    const IndiceCatalogo::Entrada* entrada = p.elemento->entrada;
    const int32_t clase = entrada ? entrada->ClaseCampo(nombre) : HIJOS_NINGUNO;
    g.deNodos = clase != HIJOS_NINGUNO;
    g.simple = clase == HIJOS_SFNODE;
    // The ninth group (propios is 8) fills the map with indices 0 to 8; later groups are added
    // singly.
    if (propios == POCOS) // the map starts with the group that makes them many
        for (size_t j = 0; j <= propios; ++j)
            porNombre.emplace(grupos[p.baseGrupos + j].nombre, static_cast<int>(j));
    else if (propios > POCOS)
        porNombre.emplace(g.nombre, indice);
    return indice;
}

NodoXml* RecorridoBajada::SiguienteDelGrupo(Paso& p) {
    NodoXml* e = p.elemento;
    const size_t n = e->hijos.size();
    NodoXml* hijo = nullptr;
    // While comments or ROUTEs remain, all children from here on are visited to keep their places;
    // otherwise the links lead straight to the members.
    if (p.recorrer) {
        while (!hijo && p.siguiente < n) {
            const size_t i = p.siguiente++;
            NodoXml* h = e->hijos[i].get();
            const int grupo = hijos[p.base + i].grupo;
            if (!h->leido && (grupo == p.grupo || grupo < 0)) hijo = h;
        }
    } else {
        while (!hijo && p.siguiente != NINGUNO) {
            const size_t i = p.siguiente;
            p.siguiente = hijos[p.base + i].siguiente;
            NodoXml* h = e->hijos[i].get();
            if (!h->leido) hijo = h;
        }
    }
    if (!hijo) {
        if (p.abierto) destino.CerrarLista();
        p.grupo = -1;
    }
    return hijo;
}

NodoXml* RecorridoBajada::SiguienteEnOrden(Paso& p) {
    NodoXml* e = p.elemento;
    const size_t n = e->hijos.size();
    while (p.primero < n && e->hijos[p.primero]->leido)
        ++p.primero;
    if (p.primero == n) {
        if (e != &arbol) destino.CerrarNodo();
        // Truncating restores the parent's arrays as the tail, which the next sibling's base
        // depends on. After pop_back p dangles, so null is returned at once.
        hijos.resize(p.base);
        grupos.resize(p.baseGrupos);
        pila.pop_back();
        return nullptr;
    }
    const size_t i = p.primero;
    const int grupo = e == &arbol ? -1 : hijos[p.base + i].grupo;
    if (grupo < 0) return e->hijos[i].get();
    const Grupo& g = grupos[p.baseGrupos + static_cast<size_t>(grupo)];
    const size_t k = hijos[p.base + i].posicion;
    // In a field not known to hold nodes, a group made only of raw unregistered members has
    // crudosDesde 0, so each is written alone.
    const bool sinCampo = g.nombre.empty() || (!g.deNodos && k >= g.crudosDesde) ||
                          g.nombre == "comentarios" || g.nombre == "routes";
    if (sinCampo) return e->hijos[i].get();
    // The field line, then the group's members from here on.
    p.abierto = false;
    if (g.nombre != "ProtoInstance" && !g.simple) {
        // A bracket opens only if more members follow: k 0 of 1 gets none, k 0 of 3 does.
        p.abierto = k + 1 < g.cuenta;
        destino.Campo(g.nombre, p.abierto);
    }
    p.grupo = grupo;
    p.recorrer = p.sueltos > 0;
    p.siguiente = i;
    return nullptr;
}

void RecorridoBajada::Bajar(Paso& p, NodoXml& hijo) {
    // Without this mark the in-order search would return the same child again.
    hijo.leido = true;
    if (hijo.suelto && p.sueltos > 0) --p.sueltos;
    // A field for one node written with several: each one after the field's name, as the
    // same field named again.
    if (p.grupo >= 0 && !hijo.suelto) {
        const Grupo& g = grupos[p.baseGrupos + static_cast<size_t>(p.grupo)];
        if (g.simple) destino.Campo(g.nombre, false);
    }
    if (destino.Elemento(hijo)) pila.emplace_back(&hijo); // p is not used past this
}
