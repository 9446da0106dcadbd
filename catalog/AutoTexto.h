// Autotext elements: named pieces of text, grouped by file extension, that the code
// editor inserts; kept in AutoTexto.cfg in the configuration folder.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct DatosAT {
    std::string texto;         // lines joined with CR LF
    std::string identificador; // the name it is listed under
    std::string extension;     // without the dot, upper case (X3D, WRL ...)
};

using ListaAutoTexto = std::vector<DatosAT>;

// "-> ELEMENTO: <" begins every element's header line.
inline constexpr const char* CABECERA_AUTOTEXTO = "-> ELEMENTO: <";

// Replaces the elements with the file's; false (after the message) when it cannot be read.
bool LeerAutoTexto(const std::string& ruta, ListaAutoTexto& elementos);
// Writes the elements to the path, AutoTexto.cfg of the configuration folder by default.
bool GuardarAutoTexto(const ListaAutoTexto& elementos, const std::string& ruta = {});
// Path of AutoTexto.cfg in the configuration folder.
std::string RutaAutoTexto();
// The identifier and text of each element of AutoTexto.cfg whose extension equals the
// given one exactly, in file order; nothing for an empty extension or an unreadable file.
std::vector<std::pair<std::string, std::string>> ListarAutoTexto(const std::string& extension);
