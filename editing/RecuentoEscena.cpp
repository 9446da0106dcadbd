#include "editing/RecuentoEscena.h"

#include "model/NodoArbol.h"
#include "model/RecorridoArbol.h"

void RecuentoEscena::Asegurar(const NodoArbol* raiz) {
    if (valido) return;
    nodos = conDef = campos = rutados = usos = comentarios = 0;
    defs.clear();
    valido = true;
    if (raiz) Sumar(raiz, 1);
}

void RecuentoEscena::Sumar(const NodoArbol* subarbol, int signo) {
    if (!valido || !subarbol) return;
    RecorridoArbol r(const_cast<NodoArbol*>(subarbol), 0, true);
    for (NodoArbol* e = r.Siguiente(); e; e = r.Siguiente())
        SumarElemento(e, signo);
}

void RecuentoEscena::SumarElemento(const NodoArbol* e, int signo) {
    if (!valido || !e) return;
    switch (e->tipo) {
    case ELEM_NODO: {
        nodos += signo;
        const std::string& def = e->GetNodo()->def;
        if (!def.empty()) {
            conDef += signo;
            if ((defs[def] += signo) <= 0) defs.erase(def);
        }
        break;
    }
    case ELEM_CAMPO:
        campos += signo;
        break;
    case ELEM_RUTADO:
        rutados += signo;
        break;
    case ELEM_USE:
        usos += signo;
        break;
    case ELEM_COMENTARIO:
        comentarios += signo;
        break;
    default:
        break;
    }
}

bool RecuentoEscena::ExisteDEF(const std::string& nombre) const {
    return defs.count(nombre) > 0;
}

std::string RecuentoEscena::Texto() const {
    return " Nodes: " + std::to_string(nodos) + "    Fields: " + std::to_string(campos) +
           "    ROUTE: " + std::to_string(rutados) + "    USE: " + std::to_string(usos) +
           "    DEF: " + std::to_string(conDef) + "    Comments: " + std::to_string(comentarios);
}
