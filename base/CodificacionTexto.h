// The program's own text files: read as UTF-8 when they are valid UTF-8, else as
// Windows-1252; written as Windows-1252, or as UTF-8 when a character has no
// Windows-1252 form. In memory every text is UTF-8.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace CodificacionTexto {

bool EsUtf8Valido(std::string_view bytes);
std::string DesdeWindows1252(std::string_view bytes);
// False when some character of the UTF-8 text has no Windows-1252 form.
bool AWindows1252(std::string_view utf8, std::string& salida);

// Decodes the lines of one file together (the choice is made for the whole file).
void DecodificarLineas(std::vector<std::string>& lineas);
// Encodes the lines of one file together, as Windows-1252 when every line allows it.
void CodificarLineas(std::vector<std::string>& lineas);

} // namespace CodificacionTexto
