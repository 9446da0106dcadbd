/*
 * Escapes text for XML attributes and comments. EscaparAtributo takes a value that may already
 * hold references and leaves those alone, while EscaparXml takes plain text and escapes every "&",
 * so "&lt;" would become "&amp;lt;" there. The two are not interchangeable.
 */
#include "model/VocabularioX3D.h"

#include "model/EscanerXml.h"

bool NecesitaEscape(std::string_view valor) {
    // Library searches beat one pass byte by byte on long values.
    if (valor.find('\'') != std::string_view::npos || valor.find('<') != std::string_view::npos)
        return true;
    for (size_t p = valor.find('&'); p != std::string_view::npos; p = valor.find('&', p + 1))
        if (EscanerXml::LongitudReferencia(valor.substr(p)) == 0) return true;
    return false;
}

std::string EscaparAtributo(std::string_view valor) {
    if (!NecesitaEscape(valor)) return std::string(valor);
    std::string r;
    r.reserve(valor.size() + 16);
    for (size_t p = 0; p < valor.size(); ++p) {
        char c = valor[p];
        // An "&" that starts a reference is copied and the rest of the reference follows as plain
        // characters: "&lt; & b" gives "&lt; &amp; b".
        if (c == '&')
            r += EscanerXml::LongitudReferencia(valor.substr(p)) > 0 ? "&" : "&amp;";
        else if (c == '\'')
            r += "&apos;";
        else if (c == '<')
            r += "&lt;";
        else
            r += c;
    }
    return r;
}

std::string EscaparXml(std::string_view v) {
    std::string r;
    r.reserve(v.size() + 8);
    for (char c : v) {
        switch (c) {
        case '&':
            r += "&amp;";
            break;
        case '<':
            r += "&lt;";
            break;
        case '>':
            r += "&gt;";
            break;
        case '\'':
            r += "&apos;";
            break;
        case '"':
            r += "&quot;";
            break;
        // An XML parser turns raw line breaks and tabs of an attribute into spaces; as references
        // they survive.
        case '\n':
            r += "&#10;";
            break;
        case '\r':
            r += "&#13;";
            break;
        case '\t':
            r += "&#9;";
            break;
        default:
            r += c;
        }
    }
    return r;
}

std::string EscaparComentario(std::string_view texto) {
    std::string r;
    r.reserve(texto.size());
    for (char c : texto) {
        // The test looks at the output, so a run is split throughout: "---" gives "- - -", and
        // then a blank at the end.
        if (c == '-' && !r.empty() && r.back() == '-') r += ' ';
        r += c;
    }
    if (!r.empty() && r.back() == '-') r += ' '; // "--->" would end it badly
    return r;
}
