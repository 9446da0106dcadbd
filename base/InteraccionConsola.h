// Console implementation for the command-line tool: messages on standard error as
// "<kind>: <text>", questions answered Cancel, a fatal end exits with its code.
#pragma once

#include "base/Interaccion.h"

#include <cstdio>

class InteraccionConsola : public Interaccion {
public:
    explicit InteraccionConsola(std::FILE* salida = stderr) : salida(salida) {}

    static const char* NombreTipo(TipoMensaje tipo);

    void Mostrar(TipoMensaje tipo, const std::string& texto) override;
    [[noreturn]] void Finalizar(int codigo) override;
    Respuesta Preguntar(const std::string& mensaje, const std::string& titulo) override;
    void IniciarProgreso(const std::string&, int, bool, const std::string&) override {}
    void AvanzarProgreso(int, const std::string&) override {}
    void TerminarProgreso() override {}
    void PonerCursorEspera() override {}
    void QuitarCursorEspera() override {}

private:
    std::FILE* salida;
};
