// The one door through which the core talks to the person: messages, the end of the
// program, Yes/No/Cancel questions, the progress page and the wait cursor.
#pragma once

#include <string>

enum class TipoMensaje { Informacion, Advertencia, Error, Confirmacion };
enum class Respuesta { Si, No, Cancelar };

class Interaccion {
public:
    virtual ~Interaccion() = default;

    virtual void Mostrar(TipoMensaje tipo, const std::string& texto) = 0;
    // Ends the program with the exit code; never returns.
    [[noreturn]] virtual void Finalizar(int codigo) = 0;
    virtual Respuesta Preguntar(const std::string& mensaje, const std::string& titulo) = 0;

    virtual void IniciarProgreso(const std::string& titulo, int maximo, bool mostrarPasos,
                                 const std::string& mensaje) = 0;
    virtual void AvanzarProgreso(int valor, const std::string& mensaje) = 0;
    virtual void TerminarProgreso() = 0;

    // Wait cursor: calls nest; each Poner is matched by one Quitar.
    virtual void PonerCursorEspera() = 0;
    virtual void QuitarCursorEspera() = 0;
};

// The installed implementation (the console one until another is installed).
Interaccion& interaccion();
// Installs an implementation, not owned; nullptr restores the console one.
void InstalarInteraccion(Interaccion* nueva);

// Ends the program through the installed implementation.
[[noreturn]] void FinalizarPrograma(int codigo);

// Shows the wait cursor for the lifetime of the object when asked to.
class CursorEspera {
public:
    explicit CursorEspera(bool mostrar = true);
    ~CursorEspera();
    CursorEspera(const CursorEspera&) = delete;
    CursorEspera& operator=(const CursorEspera&) = delete;

private:
    bool activo;
};
