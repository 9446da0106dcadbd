/*
 * Walks the scene's ROUTE elements and turns each into a row of display text plus the type of the
 * field it carries. VinculosRutado finds the node at one end by its DEF name, strips the affixes
 * from the field name and looks the type up among that node's children. The scene is only read,
 * and the rows keep pointers into it.
 */
#include "dialogs/VinculosRutado.h"

#include "catalog/Campo.h"
#include "model/NodoArbol.h"
#include "model/RecorridoArbol.h"

namespace {

// The first match in the walk wins when a DEF name is repeated. An empty name must find nothing,
// or it would match a node without a DEF.
NodoArbol* PrimerNodoDEF(NodoArbol* raiz, const std::string& def) {
    if (def.empty()) return nullptr;
    RecorridoArbol recorrido(raiz, ELEM_NODO, false);
    while (NodoArbol* e = recorrido.Siguiente())
        if (e->GetNodo() && e->GetNodo()->def == def) return e;
    return nullptr;
}

// The type of the node's first field that matches: an inputOutput field by the stripped
// name, any other by the name as written.
const Tipo* TipoDeCampo(const NodoArbol* nodo, const std::string& nombre,
                        const std::string& despojado) {
    for (int32_t i = 0; i <= nodo->hijos.UltimoIndice(); ++i) {
        const NodoArbol* h = nodo->hijos.Obtener(i);
        const TipoCampo* c = h ? h->GetCampo() : nullptr;
        if (!c || !c->campo) continue;
        const bool entradaSalida = c->campo->rutado == RUTADO_ENTRADA_SALIDA;
        if (c->nombre == (entradaSalida ? despojado : nombre)) return c->campo->tipo;
    }
    return nullptr;
}

} // namespace

std::string SinAfijosRutado(const std::string& nombre, const std::string& prefijo,
                            const std::string& sufijo) {
    std::string r = nombre;
    // The strict size test keeps a name from being emptied: with "set_" as prefix, "set_x" gives
    // "x" but "set_" stays whole.
    if (!prefijo.empty() && r.size() > prefijo.size() && r.starts_with(prefijo))
        r.erase(0, prefijo.size());
    if (!sufijo.empty() && r.size() > sufijo.size() && r.ends_with(sufijo))
        r.resize(r.size() - sufijo.size());
    return r;
}

std::vector<VinculoRutado> VinculosRutado(NodoArbol* raiz, const std::string& prefijo,
                                          const std::string& sufijo) {
    std::vector<VinculoRutado> filas;
    if (!raiz) return filas;
    RecorridoArbol recorrido(raiz, ELEM_RUTADO, false);
    while (NodoArbol* e = recorrido.Siguiente()) {
        const TipoRutado* r = e->GetRutado();
        VinculoRutado v;
        v.ruta = e;
        const TipoNodo* padre = e->padre ? e->padre->GetNodo() : nullptr;
        v.asociado = padre ? padre->tipo + ":" + padre->def : "Root";
        v.salida = r->fromNode + "." + r->fromField;
        v.entrada = r->toNode + "." + r->toField;
        NodoArbol* nodo = PrimerNodoDEF(raiz, r->toNode);
        std::string campo = r->toField;
        // The source end is tried only when no node has the destination's DEF name. If that node
        // exists but lacks the field, tipo stays null.
        if (!nodo) {
            nodo = PrimerNodoDEF(raiz, r->fromNode);
            campo = r->fromField;
        }
        if (nodo) v.tipo = TipoDeCampo(nodo, campo, SinAfijosRutado(campo, prefijo, sufijo));
        filas.push_back(std::move(v));
    }
    return filas;
}
