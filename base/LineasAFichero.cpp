#include "base/LineasAFichero.h"

#include "base/Utilidad.h"

namespace {
constexpr size_t BLOQUE = 1 << 16;
} // namespace

LineasAFichero::LineasAFichero(const std::string& ruta, bool comprimir,
                               const std::string& finLinea)
    : escritura(ruta, comprimir), finLinea(finLinea) {}

void LineasAFichero::Salir(const std::string& linea) {
    if (sinSangria && cuenta == 1) {
        std::string primera = linea;
        QuitarSangria(primera);
        AnadirLinea(bloque, primera, finLinea);
    } else {
        AnadirLinea(bloque, linea, finLinea);
    }
    if (bloque.size() >= BLOQUE) {
        escritura.Escribir(bloque);
        bloque.clear();
    }
}

void LineasAFichero::Anadir(std::string linea) {
    if (cuenta > 0) Salir(ultima);
    ultima = std::move(linea);
    ++cuenta;
}

void LineasAFichero::Cerrar() {
    if (cerrado) return;
    cerrado = true;
    if (cuenta > 0) Salir(ultima);
    escritura.Escribir(bloque);
    std::string().swap(bloque);
}

bool LineasAFichero::Terminar(std::string* razon) {
    Cerrar();
    return escritura.Terminar(razon);
}
