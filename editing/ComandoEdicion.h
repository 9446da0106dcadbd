// One undoable change of a scene tree. A command is created by the door (PuertaArbol)
// once it has been applied; undo and redo go through the same door, so the window stays in
// step. A command holds what it needs both ways: detached subtrees, old and new texts.
#pragma once

#include <string>

class NodoArbol;
class PuertaArbol;

// Commands that may be merged with the next one of the same id.
enum IdFusion { FUSION_NINGUNA = -1, FUSION_VALOR = 1 };

class ComandoEdicion {
public:
    virtual ~ComandoEdicion() = default;

    virtual void Deshacer(PuertaArbol& puerta) = 0;
    virtual void Rehacer(PuertaArbol& puerta) = 0;

    virtual int Id() const { return FUSION_NINGUNA; }
    // Takes the following command of the same id into this one; false when it cannot.
    virtual bool Fusionar(const ComandoEdicion& /*siguiente*/) { return false; }
    // True when the command, after merging, changes nothing any more.
    virtual bool SinEfecto() const { return false; }
    // The element to select once the command has been undone (hecho false) or redone.
    virtual NodoArbol* Seleccion(bool hecho) const = 0;

    std::string texto; // what the Undo and Redo items say
};
