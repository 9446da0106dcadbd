// Qt implementation of the person interface: message boxes, the end of the program, the
// question and progress pages of the utility dialog, and the wait cursor.
#pragma once

#include "base/Interaccion.h"

#include <memory>

class TfrmUtilidad;

class QtInteraccion : public Interaccion {
public:
    QtInteraccion();
    ~QtInteraccion() override;

    void Mostrar(TipoMensaje tipo, const std::string& texto) override;
    [[noreturn]] void Finalizar(int codigo) override;
    Respuesta Preguntar(const std::string& mensaje, const std::string& titulo) override;
    void IniciarProgreso(const std::string& titulo, int maximo, bool mostrarPasos,
                         const std::string& mensaje) override;
    void AvanzarProgreso(int valor, const std::string& mensaje) override;
    void TerminarProgreso() override;
    void PonerCursorEspera() override;
    void QuitarCursorEspera() override;

    // The program's utility dialog, not owned. Until one is given, the first question or
    // progress creates one of its own (the configuration must exist by then).
    void PonerUtilidad(TfrmUtilidad* utilidad);
    TfrmUtilidad& Utilidad();

private:
    TfrmUtilidad* utilidad = nullptr;
    std::unique_ptr<TfrmUtilidad> propia;
};
