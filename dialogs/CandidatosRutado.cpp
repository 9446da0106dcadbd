/*
 * Matches the fields of a scene tree with each other and with its ROUTEs by comparing names, types
 * and access, without changing the tree. Candidates come from walking the nodes and looking at
 * their child fields, existing routes from walking the ROUTE elements. An exposedField answers to
 * two event names, one built with the prefix and one with the suffix, so callers must pass the
 * same affixes to all the searches for the results to agree. The field pointers handed back are
 * the tree's own elements and are valid only as long as those are.
 */
#include "dialogs/CandidatosRutado.h"

#include "base/Utilidad.h"
#include "catalog/Campo.h"
#include "catalog/Tipo.h"
#include "model/NodoArbol.h"
#include "model/RecorridoArbol.h"

namespace {

// Null stands for a missing element, one that is not a field, or a field without a type, so
// callers need just one test.
const std::string* NombreTipo(const NodoArbol* campo) {
    const TipoCampo* c = campo ? campo->GetCampo() : nullptr;
    return c && c->campo && c->campo->tipo ? &c->campo->tipo->nombre : nullptr;
}

// Unlike NombreTipo, this needs a non-null element; each caller has checked it by then.
uint8_t Acceso(const NodoArbol* campo) {
    const TipoCampo* c = campo->GetCampo();
    return c && c->campo ? c->campo->rutado : RUTADO_NINGUNO;
}

} // namespace

CandidatosRutado::Lista CandidatosRutado::Buscar(NodoArbol* raiz, const NodoArbol* campo,
                                                 const std::string& prefijo,
                                                 const std::string& sufijo) {
    Lista lista;
    const std::string* tipo = NombreTipo(campo);
    if (!tipo) return lista;
    RecorridoArbol r(raiz, ELEM_NODO, false);
    for (NodoArbol* nodo = r.Siguiente(); nodo; nodo = r.Siguiente()) {
        const std::string def = Recortar(nodo->GetNodo()->def);
        if (def.empty()) continue;
        for (int32_t i = 0; i <= nodo->hijos.UltimoIndice(); ++i) {
            NodoArbol* h = nodo->hijos.Obtener(i);
            const std::string* suyo = NombreTipo(h);
            // This also drops null and non-field children, which the lines below rely on. The
            // field being edited is not excluded, so it can appear among its own candidates.
            if (!suyo || *suyo != *tipo) continue;
            const std::string& nombre = h->GetCampo()->nombre;
            const std::string base = nodo->GetNodo()->def + ".";
            switch (Acceso(h)) {
            case RUTADO_SALIDA:
                lista.salidas.push_back({base + nombre, h});
                break;
            case RUTADO_ENTRADA:
                lista.entradas.push_back({base + nombre, h});
                break;
            case RUTADO_ENTRADA_SALIDA:
                // With "set_" and "_changed", field translation of node T gives the source
                // T.translation_changed and the destination T.set_translation.
                lista.salidas.push_back({base + nombre + sufijo, h});
                lista.entradas.push_back({base + prefijo + nombre, h});
                break;
            default:
                break;
            }
        }
    }
    return lista;
}

CandidatosRutado::Rutas CandidatosRutado::BuscarRutas(NodoArbol* raiz, const NodoArbol* campo,
                                                      const std::string& prefijo,
                                                      const std::string& sufijo) {
    Rutas rutas;
    const TipoCampo* c = campo ? campo->GetCampo() : nullptr;
    const TipoNodo* n = c && campo->padre ? campo->padre->GetNodo() : nullptr;
    if (!n) return rutas;
    const std::string def = Recortar(n->def), nombre = Recortar(c->nombre);
    const bool ambos = Acceso(campo) == RUTADO_ENTRADA_SALIDA;
    // For an exposedField only the affixed form is compared, the suffix on the source side and the
    // prefix on the destination side.
    const std::string salida = ambos ? nombre + sufijo : nombre;
    const std::string entrada = ambos ? prefijo + nombre : nombre;
    RecorridoArbol r(raiz, ELEM_RUTADO, false);
    for (NodoArbol* e = r.Siguiente(); e; e = r.Siguiente()) {
        const TipoRutado* ruta = e->GetRutado();
        if (ruta->fromNode == def && ruta->fromField == salida)
            rutas.hacia.push_back(ruta->toNode + "." + ruta->toField);
        // Not an else: a ROUTE from the field back to itself belongs in both lists.
        if (ruta->toNode == def && ruta->toField == entrada)
            rutas.desde.push_back(ruta->fromNode + "." + ruta->fromField);
    }
    return rutas;
}

std::string CandidatosRutado::NombreEventos(const NodoArbol* campo, const std::string& prefijo,
                                            const std::string& sufijo) {
    const TipoCampo* c = campo ? campo->GetCampo() : nullptr;
    if (!c) return {};
    std::string nombre = c->nombre;
    if (Acceso(campo) == RUTADO_ENTRADA_SALIDA)
        nombre = "(" + prefijo + ")" + nombre + "(" + sufijo + ")";
    const TipoNodo* n = campo->padre ? campo->padre->GetNodo() : nullptr;
    return n && !n->def.empty() ? n->def + "." + nombre : nombre;
}

NodoArbol* CandidatosRutado::Extremo(NodoArbol* raiz, const TipoRutado& ruta, bool destino,
                                     const std::string& prefijo, const std::string& sufijo) {
    const std::string& nodo = destino ? ruta.toNode : ruta.fromNode;
    const std::string& campo = destino ? ruta.toField : ruta.fromField;
    RecorridoArbol r(raiz, ELEM_NODO, false);
    for (NodoArbol* e = r.Siguiente(); e; e = r.Siguiente()) {
        if (e->GetNodo()->def != nodo) continue;
        for (int32_t i = 0; i <= e->hijos.UltimoIndice(); ++i) {
            NodoArbol* h = e->hijos.Obtener(i);
            const TipoCampo* c = h ? h->GetCampo() : nullptr;
            // Access is not checked, so set_translation finds a child named translation whatever
            // its kind, and the first matching child wins.
            if (c &&
                (c->nombre == campo || c->nombre + sufijo == campo || prefijo + c->nombre == campo))
                return h;
        }
    }
    return nullptr;
}
