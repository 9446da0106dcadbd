/*
 * Writes messages and questions as text to the stream salida, and ends the process through
 * std::exit.
 */
#include "base/InteraccionConsola.h"

#include <cstdlib>

const char* InteraccionConsola::NombreTipo(TipoMensaje tipo) {
    switch (tipo) {
    case TipoMensaje::Error:
        return "Error";
    case TipoMensaje::Advertencia:
        return "Warning";
    case TipoMensaje::Confirmacion:
        return "Confirmation";
    case TipoMensaje::Informacion:
        break;
    }
    // Informacion leaves the switch by its break and ends here, as would a value outside the enum.
    return "Information";
}

void InteraccionConsola::Mostrar(TipoMensaje tipo, const std::string& texto) {
    std::fprintf(salida, "%s: %s\n", NombreTipo(tipo), texto.c_str());
    // Flushed at once, so that the text is not left in a buffer if the program dies.
    std::fflush(salida);
}

void InteraccionConsola::Finalizar(int codigo) {
    std::fflush(nullptr);
    std::exit(codigo);
}

Respuesta InteraccionConsola::Preguntar(const std::string& mensaje, const std::string& titulo) {
    std::fprintf(salida, "%s: %s (answered Cancel)\n", titulo.c_str(), mensaje.c_str());
    return Respuesta::Cancelar;
}
