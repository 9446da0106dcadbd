// The few words of X3D and XML that the readers, writers and converter share: the access
// words of field declarations, XML's blanks and the escaping of values in attributes.
#pragma once

#include <string>
#include <string_view>

// A field declaration's access word, in either encoding's spelling (eventIn, inputOnly ...).
inline bool EsAccesoDeclaracion(std::string_view p) {
    return p == "eventIn" || p == "eventOut" || p == "field" || p == "exposedField" ||
           p == "inputOnly" || p == "outputOnly" || p == "initializeOnly" || p == "inputOutput";
}

// An access word whose declaration carries a value.
inline bool AccesoConValor(std::string_view p) {
    return p == "field" || p == "exposedField" || p == "initializeOnly" || p == "inputOutput";
}

// XML's own blanks (space, tab, CR, LF).
inline bool EsBlancoXml(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Whether the value needs references in a single-quoted attribute: a quote, a "<", or an "&"
// that does not start a reference.
bool NecesitaEscape(std::string_view valor);
// The value for a single-quoted attribute, keeping the references it already holds.
std::string EscaparAtributo(std::string_view valor);
// Text with no references of its own (a classic string) for any attribute: every "&", "<",
// ">", quote and line break as a reference.
std::string EscaparXml(std::string_view v);
// The text of an XML comment: "--" may not occur inside it, nor a "-" at its end.
std::string EscaparComentario(std::string_view texto);
