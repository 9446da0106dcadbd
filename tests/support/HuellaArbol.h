// A scene tree as text down to its slots: every element with its payload and, for each
// slot of its children, the child or a hole, with the last slot index. Two trees with the
// same print are the same tree, holes included.
#pragma once

#include "model/NodoArbol.h"

#include <string>

inline void HuellaElemento(const NodoArbol* e, int nivel, std::string& r) {
    r.append(static_cast<size_t>(nivel) * 2, ' ');
    r += std::to_string(e->tipo);
    if (const TipoRaiz* p = e->GetRaiz())
        r += " " + p->fichero + " " + std::to_string(p->tipoEscena);
    if (const TipoNodo* p = e->GetNodo())
        r += " " + p->tipo + " def=" + p->def + " e=" + std::to_string(p->estado) +
             (p->nodo ? " n" : " -");
    if (const TipoCampo* p = e->GetCampo())
        r += " " + p->nombre + " c=" + std::to_string(p->clase) + " [" + p->valor + "]" +
             (p->campo ? " n" : " -");
    if (const TipoRutado* p = e->GetRutado())
        r += " " + p->fromNode + "." + p->fromField + ">" + p->toNode + "." + p->toField;
    if (const TipoComentario* p = e->GetComentario()) r += " [" + p->texto + "]";
    if (const TipoUSE* p = e->GetUSE()) r += " " + p->def + " " + p->tipo;
    if (const TipoProto* p = e->GetProto()) r += " " + p->nombre;
    if (const TipoExternProto* p = e->GetExternProto()) r += " " + p->nombre;
    r += " u=" + std::to_string(e->hijos.UltimoIndice()) + "\n";
    for (int32_t i = 0; i <= e->hijos.UltimoIndice(); ++i) {
        const NodoArbol* h = e->hijos.Obtener(i);
        if (!h) {
            r.append(static_cast<size_t>(nivel + 1) * 2, ' ');
            r += "-\n";
        } else {
            if (h->padre != e) r += "!padre\n";
            HuellaElemento(h, nivel + 1, r);
        }
    }
}

inline std::string HuellaArbol(const NodoArbol* raiz) {
    std::string r;
    if (raiz) HuellaElemento(raiz, 0, r);
    return r;
}
