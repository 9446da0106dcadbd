/*
 * Puts itself in place of the current Interaccion and notes the calls it gets in public lists, in
 * the order they come. Each object restores the one it found, so nested recorders must be
 * destroyed in the reverse order of their making.
 */
#include "base/InteraccionGrabadora.h"

// anterior is taken before the body installs this object; afterwards interaccion() would return
// the recorder itself.
InteraccionGrabadora::InteraccionGrabadora() : anterior(&interaccion()) {
    InstalarInteraccion(this);
}

InteraccionGrabadora::~InteraccionGrabadora() {
    InstalarInteraccion(anterior);
}

std::vector<std::string> InteraccionGrabadora::Textos() const {
    std::vector<std::string> textos;
    for (const auto& m : mensajes)
        textos.push_back(m.texto);
    return textos;
}

void InteraccionGrabadora::Mostrar(TipoMensaje tipo, const std::string& texto) {
    mensajes.push_back({tipo, texto});
}

void InteraccionGrabadora::Finalizar(int codigo) {
    // Leaves by an exception because it may not return: FinalizarPrograma would go on to
    // std::abort.
    throw FinPrograma{codigo};
}

Respuesta InteraccionGrabadora::Preguntar(const std::string& mensaje, const std::string&) {
    preguntas.push_back(mensaje);
    if (respuestas.empty()) return Respuesta::Cancelar;
    Respuesta r = respuestas.front();
    respuestas.pop_front();
    return r;
}

void InteraccionGrabadora::IniciarProgreso(const std::string& titulo, int maximo, bool,
                                           const std::string&) {
    progreso.push_back("inicio " + titulo + " " + std::to_string(maximo));
}

void InteraccionGrabadora::AvanzarProgreso(int valor, const std::string&) {
    progreso.push_back("avance " + std::to_string(valor));
}

void InteraccionGrabadora::TerminarProgreso() {
    progreso.push_back("fin");
}

void InteraccionGrabadora::PonerCursorEspera() {
    ++cursorEspera;
    // Poner, Poner, Quitar leaves a depth of 1 and a maximum of 2.
    if (cursorEspera > maximoCursorEspera) maximoCursorEspera = cursorEspera;
}

void InteraccionGrabadora::QuitarCursorEspera() {
    --cursorEspera;
}
