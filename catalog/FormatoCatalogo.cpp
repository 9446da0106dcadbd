/*
 * Builds the padded columns and the free-text header lines of the catalogue files. Widths are
 * measured in characters of UTF-8 text, so accented letters do not shift the columns.
 */
#include "catalog/FormatoCatalogo.h"

namespace FormatoCatalogo {

size_t Caracteres(const std::string& texto) {
    size_t n = 0;
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are skipped: "ó" has two bytes and
    // counts as one.
    for (unsigned char c : texto)
        n += (c & 0xC0) != 0x80;
    return n;
}

void Rellenar(std::string& linea, size_t longitud) {
    // With length 17, a line of 11 characters gets 6 spaces; one of 20 gets a single space, so the
    // next value stays a separate word.
    size_t n = Caracteres(linea);
    linea.append(n < longitud ? longitud - n : 1, ' ');
}

std::string Puntos(int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += "·";
    return s;
}

void AnadirTitulo(std::vector<std::string>& lineas, const std::string& titulo, int puntosFinales) {
    lineas.push_back(Puntos(83));
    lineas.push_back(Puntos(11) + "  " + titulo + " " + Puntos(puntosFinales));
    lineas.push_back(Puntos(83));
}

void AnadirIdentificacion(std::vector<std::string>& lineas) {
    lineas.insert(lineas.end(),
                  {
                      "  Escuela de Ingeniería Informática",
                      "  Proyecto: Tramoya, editor de escenas X3D y QVR",
                      "  Diseño de aplicaciones e interfaces 3D con realimentación háptica",
                      "  Autores: equipo de desarrollo de Tramoya",
                      "  Dirección: responsable del proyecto Tramoya",
                      "  Colaboración: usuarios y probadores de Tramoya",
                      "  Versión 2.0",
                      "  Fecha: diciembre de 2026",
                  });
}

} // namespace FormatoCatalogo
