/*
 * Keeps one pointer to the installed Interaccion and sends callers to it, or to a console object
 * made on first use while the pointer is null.
 */
#include "base/Interaccion.h"

#include "base/InteraccionConsola.h"

#include <cstdlib>

namespace {
Interaccion* instalada = nullptr;
}

Interaccion& interaccion() {
    static InteraccionConsola consola;
    return instalada ? *instalada : consola;
}

void InstalarInteraccion(Interaccion* nueva) {
    instalada = nueva;
}

// activo is kept so that the destructor undoes just what was done here.
CursorEspera::CursorEspera(bool mostrar) : activo(mostrar) {
    if (activo) interaccion().PonerCursorEspera();
}

CursorEspera::~CursorEspera() {
    if (activo) interaccion().QuitarCursorEspera();
}

void FinalizarPrograma(int codigo) {
    interaccion().Finalizar(codigo);
    std::abort(); // an implementation that returns is a fault
}
