/*
 * Holds the newest line back and writes the one before it when another arrives, so that the last
 * can still take more text; Cerrar lets the held line out and Terminar then puts the file in
 * place.
 */
#include "base/LineasAFichero.h"

LineasAFichero::LineasAFichero(const std::string& ruta, bool comprimir, const std::string& finLinea)
    : escritura(ruta, comprimir), finLinea(finLinea) {}

void LineasAFichero::Salir(const std::string& linea) {
    // cuenta is still 1 when the first line leaves, as both adders write before counting.
    if (sinSangria && cuenta == 1) {
        std::string primera = linea;
        QuitarSangria(primera);
        escritura.EscribirLinea(primera, finLinea);
    } else {
        escritura.EscribirLinea(linea, finLinea);
    }
}

void LineasAFichero::Anadir(std::string linea) {
    if (hayUltima) Salir(ultima);
    ultima = std::move(linea);
    hayUltima = true;
    ++cuenta;
}

void LineasAFichero::AnadirTexto(std::string_view linea) {
    if (hayUltima) Salir(ultima);
    ultima.assign(linea); // in the room of the line before
    hayUltima = true;
    ++cuenta;
}

void LineasAFichero::Cerrar() {
    if (cerrado) return;
    cerrado = true;
    if (hayUltima) Salir(ultima);
    hayUltima = false;
}

bool LineasAFichero::Terminar(std::string* razon) {
    Cerrar();
    return escritura.Terminar(razon);
}
