// A scene tree as text, one line per element with its depth and payload, so that two
// trees compare with one EXPECT_EQ and a difference shows where they part. The field
// elements of a node follow its other children, by name: their order is the text's for
// the fields written and the catalogue's for the others, and a written scene leaves out
// the fields at their defaults. exacto: every child in its own place, fields too.
#pragma once

#include "catalog/Nodo.h"
#include "model/NodoArbol.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

inline std::string VolcarArbol(const NodoArbol* raiz, bool exacto = false) {
    std::string r;
    std::vector<std::pair<const NodoArbol*, int>> pila{{raiz, 0}};
    while (!pila.empty()) {
        auto [e, nivel] = pila.back();
        pila.pop_back();
        r.append(static_cast<size_t>(nivel) * 2, ' ');
        switch (e->tipo) {
        case ELEM_RAIZ: {
            const TipoRaiz* p = e->GetRaiz();
            r += "RAIZ " + std::to_string(p->tipoEscena) + " " + p->codificacion + " [" +
                 p->cabecera + "] pie [" + p->pie + "]";
            break;
        }
        case ELEM_NODO: {
            const TipoNodo* p = e->GetNodo();
            r += "NODO " + p->tipo + " def=" + p->def + " estado=" + std::to_string(p->estado) +
                 " entrada=" + (p->nodo ? p->nodo->nombre : "-");
            break;
        }
        case ELEM_CAMPO: {
            const TipoCampo* p = e->GetCampo();
            r += "CAMPO " + p->nombre + " clase=" + std::to_string(p->clase) + " [" + p->valor +
                 "]" + (p->declaracion.empty() ? "" : " declaracion=" + p->declaracion.Texto());
            break;
        }
        case ELEM_RUTADO: {
            const TipoRutado* p = e->GetRutado();
            r += "ROUTE " + p->fromNode + "." + p->fromField + " " + p->toNode + "." + p->toField +
                 " toque=" + std::to_string(p->conToque);
            break;
        }
        case ELEM_PROTO: {
            const TipoProto* p = e->GetProto();
            r += "PROTO " + p->nombre + " [" + p->interfaz + "] {" + p->cuerpo + "}";
            break;
        }
        case ELEM_EXTERNPROTO: {
            const TipoExternProto* p = e->GetExternProto();
            r += "EXTERNPROTO " + p->nombre + " [" + p->interfaz + "] " + p->url;
            break;
        }
        case ELEM_COMENTARIO:
            r += "COMENTARIO [" + e->GetComentario()->texto + "]";
            break;
        case ELEM_USE:
            r += "USE " + e->GetUSE()->def + " tipo=" + e->GetUSE()->tipo;
            break;
        default:
            r += "ELEMENTO " + std::to_string(e->tipo);
        }
        r += '\n';
        std::vector<const NodoArbol*> hijos;
        for (int32_t i = 0; i <= e->hijos.UltimoIndice(); ++i)
            if (const NodoArbol* h = e->hijos.Obtener(i)) hijos.push_back(h);
        if (e->EsNodo() && !exacto)
            std::stable_sort(
                hijos.begin(), hijos.end(), [](const NodoArbol* a, const NodoArbol* b) {
                    if (a->EsCampo() != b->EsCampo()) return b->EsCampo();
                    return a->EsCampo() && a->GetCampo()->nombre < b->GetCampo()->nombre;
                });
        for (auto it = hijos.rbegin(); it != hijos.rend(); ++it)
            pila.emplace_back(*it, nivel + 1);
    }
    return r;
}
