// The value helpers the converter's readers and writers share: classes of field types,
// access names, strings quoted and split, booleans and numbers written for each encoding.
#pragma once

#include "model/VocabularioX3D.h"
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ValoresConversion {

// Deeper nodes are left out (with a problem): the readers and writers recurse.
constexpr size_t PROFUNDIDAD_MAXIMA = 300;
extern const char* const DEMASIADO_PROFUNDO;

bool EsTipoNodo(std::string_view t);
bool EsTipoCadena(std::string_view t);
bool EsMF(std::string_view t);
// The number of words of one value of the type; 0 for SFImage and unknown types.
int Componentes(std::string_view tipo);
// The X3D access names of the classic ones (both are read in the classic encoding).
std::string AccesoX3D(std::string_view a);
bool EsSentenciaClasica(std::string_view w);
// Quoted strings of a value text: "a" "b\"c" gives a and b"c. Text that does not begin
// with a quote is one string (an XML url written without quotes).
std::vector<std::string> CadenasDeTexto(std::string_view t);
std::string CitarClasica(std::string_view s);
// Number lists keep their line breaks and blanks in XML: they are blanks there too.
void EscaparNumeros(std::string_view v, std::string& salida);
// The words TRUE and FALSE of a value in the spelling of the encoding (xml: true, false).
std::string Booleanos(std::string_view v, bool xml);
// Whether a url string is a Script's code rather than the address of a file.
bool EsCodigoScript(std::string_view url);

} // namespace ValoresConversion
