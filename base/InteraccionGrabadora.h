// Recording implementation for tests: keeps every message with its kind, answers
// questions from a script and turns the end of the program into a FinPrograma exception.
#pragma once

#include "base/Interaccion.h"

#include <deque>
#include <string>
#include <vector>

struct FinPrograma {
    int codigo;
};

class InteraccionGrabadora : public Interaccion {
public:
    struct Mensaje {
        TipoMensaje tipo;
        std::string texto;
        bool operator==(const Mensaje&) const = default;
    };

    std::vector<Mensaje> mensajes;
    std::vector<std::string> preguntas;
    std::deque<Respuesta> respuestas;  // answered in order; Cancelar when empty
    std::vector<std::string> progreso; // "inicio titulo max", "avance v", "fin"
    int cursorEspera = 0;              // current nesting depth
    int maximoCursorEspera = 0;

    // Installs itself for its lifetime, restoring the previous one afterwards.
    InteraccionGrabadora();
    ~InteraccionGrabadora() override;

    std::vector<std::string> Textos() const;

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
    Interaccion* anterior;
};
