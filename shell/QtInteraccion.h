// Qt implementation of the person interface: message boxes, the end of the program,
// questions, a progress window and the wait cursor.
#pragma once

#include "catalog/Interaccion.h"

#include <memory>

class QProgressDialog;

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

private:
    std::unique_ptr<QProgressDialog> progreso;
};
