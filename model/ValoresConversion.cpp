/*
 * Classifies field types by their names, and splits, quotes and escapes field values for the XML
 * and classic encodings. The functions share no state and do not check that a value fits its type.
 * CadenasDeTexto and CitarClasica are opposites: the first takes quoted strings apart and drops
 * their backslashes, the second puts quotes and backslashes back.
 */
#include "model/ValoresConversion.h"

#include "base/Utilidad.h"
#include "model/VocabularioX3D.h"

namespace ValoresConversion {

const char* const DEMASIADO_PROFUNDO =
    "The scene nests nodes deeper than 300 levels: the deeper ones are left out.";

bool EsTipoNodo(std::string_view t) {
    return t == "SFNode" || t == "MFNode";
}
bool EsTipoCadena(std::string_view t) {
    return t == "SFString" || t == "MFString";
}
bool EsMF(std::string_view t) {
    return t.starts_with("MF");
}

// The first two letters are cut off unchecked, so SFVec3f and MFVec3f both give 3; a rotation
// gives 4, its axis and its angle.
int Componentes(std::string_view tipo) {
    if (tipo.size() < 3) return 0;
    std::string_view t = tipo.substr(2);
    if (t == "Bool" || t == "Int32" || t == "Float" || t == "Double" || t == "Time") return 1;
    if (t == "Vec2f" || t == "Vec2d") return 2;
    if (t == "Vec3f" || t == "Vec3d" || t == "Color") return 3;
    if (t == "Vec4f" || t == "Vec4d" || t == "ColorRGBA" || t == "Rotation") return 4;
    if (t == "Matrix3f" || t == "Matrix3d") return 9;
    if (t == "Matrix4f" || t == "Matrix4d") return 16;
    return 0;
}

// A word that is not a classic access name comes back as it is, so X3D names pass through
// unchanged.
std::string AccesoX3D(std::string_view a) {
    if (a == "field") return "initializeOnly";
    if (a == "exposedField") return "inputOutput";
    if (a == "eventIn") return "inputOnly";
    if (a == "eventOut") return "outputOnly";
    return std::string(a);
}
bool EsSentenciaClasica(std::string_view w) {
    return w == "ROUTE" || w == "PROTO" || w == "EXTERNPROTO" || w == "IMPORT" || w == "EXPORT";
}

std::vector<std::string> CadenasDeTexto(std::string_view t) {
    std::vector<std::string> r;
    size_t i = 0;
    while (i < t.size()) {
        while (i < t.size() && EsSeparador(t[i]))
            ++i;
        if (i >= t.size()) break;
        // Text outside quotes takes the whole rest as one string, also after quoted ones: "a" b c
        // gives a and b c.
        if (t[i] != '"') {
            r.emplace_back(RecortarVista(t.substr(i)));
            break;
        }
        std::string s;
        ++i;
        while (i < t.size() && t[i] != '"') {
            // The backslash is dropped and the character after it kept, whatever it is; a
            // backslash that ends the text stays.
            if (t[i] == '\\' && i + 1 < t.size()) ++i;
            s += t[i++];
        }
        ++i;
        r.push_back(std::move(s));
    }
    return r;
}

std::string CitarClasica(std::string_view s) {
    std::string r;
    r.reserve(s.size() + 2);
    r += '"';
    for (char c : s) {
        if (c == '"' || c == '\\') r += '\\';
        r += c;
    }
    r += '"';
    return r;
}

void EscaparNumeros(std::string_view v, std::string& salida) {
    // one library search per character beats one pass over a set on long values; in an
    // attribute in single quotes only these three need a reference
    bool limpio = true;
    for (char c : {'&', '<', '\''})
        limpio = limpio && v.find(c) == std::string_view::npos;
    // The result is appended to salida, not put in its place. References in the value are not
    // recognised, unlike in EscaparAtributo: "&lt;" goes out as "&amp;lt;".
    if (limpio) {
        salida += v;
        return;
    }
    std::string r;
    for (char c : v) {
        if (c == '&' || c == '<' || c == '\'')
            r += EscaparXml(std::string_view(&c, 1));
        else
            r += c;
    }
    salida += r;
}

std::string Booleanos(std::string_view v, bool xml) {
    std::string r;
    size_t i = 0;
    while (i < v.size()) {
        if (EsSeparador(v[i])) {
            r += v[i++];
            continue;
        }
        size_t j = i;
        while (j < v.size() && !EsSeparador(v[j]))
            ++j;
        // Words are compared in capitals, so "True x" gives "true x" for XML and "TRUE x" for the
        // classic encoding; other words and the separators are copied as they stand.
        const std::string w = EnMayusculas(v.substr(i, j - i));
        if (w == "TRUE")
            r += xml ? "true" : "TRUE";
        else if (w == "FALSE")
            r += xml ? "false" : "FALSE";
        else
            r += v.substr(i, j - i);
        i = j;
    }
    return r;
}

bool EsCodigoScript(std::string_view url) {
    const std::string_view t = RecortarVista(url);
    return t.starts_with("javascript:") || t.starts_with("ecmascript:") ||
           t.starts_with("vrmlscript:");
}

} // namespace ValoresConversion
