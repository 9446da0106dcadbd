/*
 * Finds the element name for a USE in four places, the first hit winning. Empezar climbs to the
 * top of the tree and clears what belongs to a single write; Anotar then adds DEF names as they go
 * out, and Terminar moves them to anteriores, which outlives the write. The tree is read only when
 * a USE is found neither among the written names nor with a type of its own, and at most once
 * after each Empezar.
 */
#include "model/TiposDEF.h"

#include "base/Utilidad.h"
#include "model/NodoArbol.h"
#include "model/RecorridoArbol.h"

void TiposDEF::Empezar(NodoArbol* elemento) {
    arbol = elemento;
    while (arbol && arbol->padre)
        arbol = arbol->padre;
    escritos.clear();
    delArbol.clear();
    arbolLeido = false;
}

void TiposDEF::Terminar() {
    for (auto& [def, tipo] : escritos)
        anteriores[def] = tipo;
    escritos.clear();
    delArbol.clear();
    arbol = nullptr;
}

void TiposDEF::Anotar(const std::string& def, const std::string& tipo) {
    // The first type noted for a name stays for this write, as emplace does not replace; Terminar
    // assigns, so there the later write wins.
    escritos.emplace(std::string(RecortarVista(def)), tipo);
}

std::string TiposDEF::DeUSE(const NodoArbol* use) {
    const TipoUSE* u = use->GetUSE();
    if (auto it = escritos.find(u->def); it != escritos.end()) return it->second;
    // A USE read from XML names its element: that is what the file said, whatever text
    // inside a raw element may look like a DEF of that name.
    if (!u->tipo.empty()) return u->tipo;
    if (!arbolLeido) LeerArbol();
    if (auto it = delArbol.find(u->def); it != delArbol.end()) return it->second;
    if (auto it = anteriores.find(u->def); it != anteriores.end()) return it->second;
    return {};
}

void TiposDEF::LeerArbol() {
    // Set before the walk, so that a tree without DEF names is not read again for the next USE.
    arbolLeido = true;
    RecorridoArbol recorrido(arbol, 0, true);
    const NodoArbol* e = recorrido.Siguiente(); // the top: its DEF name as it stands
    if (e && e->EsNodo() && !e->GetNodo()->def.empty())
        delArbol.emplace(e->GetNodo()->def, e->GetNodo()->tipo);
    while ((e = recorrido.Siguiente())) {
        if (e->EsNodo() && !e->GetNodo()->def.empty())
            delArbol.emplace(std::string(RecortarVista(e->GetNodo()->def)), e->GetNodo()->tipo);
        if (e->EsCampo() && e->GetCampo()->nombre == "code") AnotarCrudos(e->GetCampo()->valor);
    }
}

void TiposDEF::AnotarCrudos(std::string_view texto) {
    auto esNombre = [](char c) {
        return c != '<' && c != '>' && c != '/' && c != '=' && c != '\'' && c != '"' &&
               static_cast<unsigned char>(c) > ' ';
    };
    // In <Shape DEF='S'> the name S is noted with the element name Shape, found by going back from
    // DEF to the nearest "<".
    for (size_t p = texto.find("DEF"); p != std::string_view::npos; p = texto.find("DEF", p + 3)) {
        // A blank must stand before DEF, so the end of a longer word such as xDEF does not count.
        if (p == 0 || static_cast<unsigned char>(texto[p - 1]) > ' ') continue;
        size_t i = p + 3;
        while (i < texto.size() && static_cast<unsigned char>(texto[i]) <= ' ')
            ++i;
        if (i >= texto.size() || texto[i] != '=') continue;
        ++i;
        while (i < texto.size() && static_cast<unsigned char>(texto[i]) <= ' ')
            ++i;
        if (i >= texto.size() || (texto[i] != '\'' && texto[i] != '"')) continue;
        size_t fin = texto.find(texto[i], i + 1);
        size_t abre = texto.rfind('<', p);
        if (fin == std::string_view::npos || abre == std::string_view::npos) continue;
        size_t n = abre + 1;
        while (n < p && esNombre(texto[n]))
            ++n;
        if (n == abre + 1) continue;
        delArbol.emplace(std::string(texto.substr(i + 1, fin - i - 1)),
                         std::string(texto.substr(abre + 1, n - abre - 1)));
    }
}
