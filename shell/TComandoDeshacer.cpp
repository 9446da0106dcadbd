/*
 * Adapts a core edit command to QUndoCommand: undo and redo run it through puerta, then pass
 * seleccionar the element the command gives for that direction.
 */
#include "shell/TComandoDeshacer.h"

#include "editing/ComandoEdicion.h"

TComandoDeshacer::TComandoDeshacer(PuertaArbol& puerta, std::unique_ptr<ComandoEdicion> comando,
                                   std::function<void(NodoArbol*)> seleccionar)
    : puerta(puerta), comando(std::move(comando)), seleccionar(std::move(seleccionar)) {
    setText(QString::fromStdString(this->comando->texto));
}

TComandoDeshacer::~TComandoDeshacer() = default;

void TComandoDeshacer::undo() {
    comando->Deshacer(puerta);
    if (seleccionar) seleccionar(comando->Seleccion(false));
}

void TComandoDeshacer::redo() {
    // QUndoStack::push calls redo at once, so this first call only clears the flag; otherwise the
    // edit would be applied twice.
    if (aplicado) {
        aplicado = false;
        return;
    }
    comando->Rehacer(puerta);
    if (seleccionar) seleccionar(comando->Seleccion(true));
}

int TComandoDeshacer::id() const {
    return comando->Id();
}

bool TComandoDeshacer::mergeWith(const QUndoCommand* otro) {
    // The stack offers only commands with the same id, which the cast relies on.
    const auto* siguiente = static_cast<const TComandoDeshacer*>(otro);
    if (!comando->Fusionar(*siguiente->comando)) return false;
    // An obsolete command is dropped by the stack after the merge.
    setObsolete(comando->SinEfecto());
    return true;
}
