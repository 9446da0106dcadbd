// The few words of XML that the readers and writers share: its blanks and the escaping of
// values in single-quoted attributes.
#pragma once

#include <string>
#include <string_view>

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
