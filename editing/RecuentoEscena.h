// The statistics of a scene kept in step with its edits: elements by kind, nodes with a
// DEF name and the DEF names in use. Counted from the tree once, then adjusted by the
// tree's door for each subtree that comes in or goes out and each text that changes, so
// that an edit does not walk the whole scene.
#pragma once

#include <string>
#include <unordered_map>

class NodoArbol;

class RecuentoEscena {
public:
    // The tree was replaced: the next question counts it again.
    void Invalidar() { valido = false; }
    bool Valido() const { return valido; }
    // Counts the tree when the counts are not valid.
    void Asegurar(const NodoArbol* raiz);

    // A subtree comes into the tree (signo 1) or goes out of it (-1).
    void Sumar(const NodoArbol* subarbol, int signo);
    // One element alone, around a change of its texts.
    void SumarElemento(const NodoArbol* elemento, int signo);

    bool ExisteDEF(const std::string& nombre) const;
    // The statistics line of the scene window.
    std::string Texto() const;

private:
    long nodos = 0, conDef = 0, campos = 0, rutados = 0, usos = 0, comentarios = 0;
    std::unordered_map<std::string, int> defs;
    bool valido = false;
};
