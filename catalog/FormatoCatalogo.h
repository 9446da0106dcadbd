// Column layout and header pieces shared by the node and type catalogue files.
#pragma once

#include <string>
#include <vector>

namespace FormatoCatalogo {

// Characters, not bytes: the file columns count Windows-1252 characters.
size_t Caracteres(const std::string& texto);
// Pads the line with spaces up to the length, with at least one space.
void Rellenar(std::string& linea, size_t longitud);
// A run of middle dots.
std::string Puntos(int n);
// The three title lines: dots, the title between dots, dots.
void AnadirTitulo(std::vector<std::string>& lineas, const std::string& titulo, int puntosFinales);
// The identification lines (school, project, people, version, date).
void AnadirIdentificacion(std::vector<std::string>& lineas);

} // namespace FormatoCatalogo
