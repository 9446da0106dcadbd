// An edit on the scene window's undo stack: the core command, undone and redone through
// the tree's door. It has already been applied when it is pushed.
#pragma once

#include <QUndoCommand>

#include <functional>
#include <memory>

class ComandoEdicion;
class NodoArbol;
class PuertaArbol;

class TComandoDeshacer : public QUndoCommand {
public:
    // seleccionar is told the element to select after each undo and redo.
    TComandoDeshacer(PuertaArbol& puerta, std::unique_ptr<ComandoEdicion> comando,
                     std::function<void(NodoArbol*)> seleccionar);
    ~TComandoDeshacer() override;

    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* otro) override;

private:
    PuertaArbol& puerta;
    std::unique_ptr<ComandoEdicion> comando;
    std::function<void(NodoArbol*)> seleccionar;
    bool aplicado = true; // the first redo, at the push, has nothing to do
};
