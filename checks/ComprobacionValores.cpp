/*
 * Checks a scene tree for values that do not parse, repeated or undefined DEF names and ROUTEs
 * that do not fit. Comprobar walks the tree once in order, and its private helpers share one
 * Estado: nodes add the names they define, fields have their text tested by MotivoValor, and a USE
 * is compared with the names known at that moment. ROUTEs are only collected during the walk and
 * resolved after it, when the set of names is complete. MotivoValor needs no tree: it maps the
 * type name to a Forma, strips what the encoding allows around values, and then tests and counts
 * the tokens. An empty reason means that nothing is wrong or that the type is not checked.
 */
#include "checks/ComprobacionValores.h"

#include "base/Utilidad.h"
#include "catalog/Campo.h"
#include "model/NodoArbol.h"
#include "model/RecorridoArbol.h"
#include "model/RutaProblema.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace {

// A character of a DEF name in raw text.
bool EsCaracterNombre(char c) {
    // The cast keeps bytes above 127, as in UTF-8 names, from being negative where char is signed;
    // they count as name characters instead of blanks.
    return static_cast<unsigned char>(c) > ' ' &&
           std::string_view("'\"{}[]#.,=<>/").find(c) == std::string_view::npos;
}

// What a value type holds: numbers of one kind, a number of them per value.
enum class Base { Ninguna, Bool, Entero, Real, Cadena, Imagen };

// The shape of a value type: cuenta is how many tokens make one value, and multiple tells a list
// (MF) from a single value (SF). Base::Ninguna means that the type has no textual check here.
struct Forma {
    Base base = Base::Ninguna;
    int cuenta = 1;
    bool multiple = false;
};

// Splits the type name into its SF or MF prefix and the rest, which is looked up in the table:
// "MFVec3f" gives multiple, Real and 3. A name not in the table, such as "SFNode", keeps
// Base::Ninguna, so MotivoValor accepts its text unseen.
Forma FormaDeTipo(std::string_view tipo) {
    Forma f;
    if (tipo.size() < 3 || (!tipo.starts_with("SF") && !tipo.starts_with("MF"))) return f;
    f.multiple = tipo[0] == 'M';
    std::string_view resto = tipo.substr(2);
    // Built once, on the first call. The keys are views of string literals, which live as long as
    // the program.
    static const std::unordered_map<std::string_view, std::pair<Base, int>> tabla = {
        {"Bool", {Base::Bool, 1}},      {"Int32", {Base::Entero, 1}},
        {"Float", {Base::Real, 1}},     {"Double", {Base::Real, 1}},
        {"Time", {Base::Real, 1}},      {"Vec2f", {Base::Real, 2}},
        {"Vec2d", {Base::Real, 2}},     {"Vec3f", {Base::Real, 3}},
        {"Vec3d", {Base::Real, 3}},     {"Vec4f", {Base::Real, 4}},
        {"Vec4d", {Base::Real, 4}},     {"Color", {Base::Real, 3}},
        {"ColorRGBA", {Base::Real, 4}}, {"Rotation", {Base::Real, 4}},
        {"Matrix3f", {Base::Real, 9}},  {"Matrix3d", {Base::Real, 9}},
        {"Matrix4f", {Base::Real, 16}}, {"Matrix4d", {Base::Real, 16}},
        {"String", {Base::Cadena, 1}},  {"Image", {Base::Imagen, 1}}};
    if (auto it = tabla.find(resto); it != tabla.end()) {
        f.base = it->second.first;
        f.cuenta = it->second.second;
    }
    return f;
}

// Accepts decimal and 0x integers. The sign is taken off first and the rest goes through a second
// call, so the code below deals with a magnitude. valor is written only when the result is true.
bool EsEntero(std::string_view t, long long* valor = nullptr) {
    if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
        bool negativo = t[0] == '-';
        long long v = 0;
        if (!EsEntero(t.substr(1), &v)) return false;
        if (valor) *valor = negativo ? -v : v;
        return true;
    }
    int base = 10;
    // At least one digit has to follow the prefix. A bare "0x" stays decimal, where parsing stops
    // at the x and the text is refused.
    if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
        base = 16;
        t.remove_prefix(2);
    }
    if (t.empty()) return false;
    unsigned long long v = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v, base);
    // The whole token has to be used up: "12a" parses as 12 but leaves the a, so it is refused. A
    // number too large for 64 bits sets ec.
    if (ec != std::errc() || p != t.data() + t.size()) return false;
    // The limit is on the magnitude, without its sign, so 2147483648 has to pass for -2147483648
    // to be accepted. Hexadecimal may use all 32 bits, as colour values like 0xFFFFFFFF do.
    if (base == 10 && v > 2147483648ULL) return false;
    if (base == 16 && v > 0xFFFFFFFFULL) return false;
    if (valor) *valor = static_cast<long long>(v);
    return true;
}

bool EsReal(std::string_view t) {
    // std::from_chars takes a leading minus but not a plus, so the plus is removed here.
    if (!t.empty() && t[0] == '+') t.remove_prefix(1);
    if (t.empty()) return false;
    // std::from_chars would also read words such as "inf" and "nan"; limiting the characters first
    // keeps them out.
    for (char c : t)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return false;
    double v;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // A number beyond the range of a double, such as 1e999, sets ec and is refused, as is text
    // left over after the number.
    return ec == std::errc() && p == t.data() + t.size();
}

// The text without "#" comments outside strings (classic encoding).
std::string SinComentarios(std::string_view texto) {
    std::string r;
    r.reserve(texto.size());
    // True between an opening quote and its closing one; a # in there is part of the string.
    bool cadena = false;
    for (size_t i = 0; i < texto.size(); ++i) {
        char c = texto[i];
        if (cadena) {
            r += c;
            // A backslash takes the next character along, so an escaped quote does not end the
            // string.
            if (c == '\\' && i + 1 < texto.size())
                r += texto[++i];
            else if (c == '"')
                cadena = false;
        } else if (c == '#') {
            // Stops before the line break, which the next round copies. It keeps the tokens on
            // both sides of a comment apart: "1#x", a line break and "2" remain two numbers.
            while (i + 1 < texto.size() && texto[i + 1] != '\n' && texto[i + 1] != '\r')
                ++i;
        } else {
            if (c == '"') cadena = true;
            r += c;
        }
    }
    return r;
}

// Character references (the reader keeps "&#10;" and the like) stand for blanks here.
std::string SinReferencias(std::string_view texto) {
    std::string r;
    r.reserve(texto.size());
    for (size_t i = 0; i < texto.size(); ++i) {
        if (texto[i] == '&' && i + 1 < texto.size() && texto[i + 1] == '#') {
            size_t fin = texto.find(';', i);
            // Without a closing semicolon it is no reference, and the & is copied like other text.
            if (fin != std::string_view::npos) {
                r += ' ';
                i = fin;
                continue;
            }
        }
        r += texto[i];
    }
    return r;
}

// Cuts the text at its separators; runs of them give no empty tokens. The results are views into
// texto, so the caller has to keep that text alive while it uses them.
std::vector<std::string_view> Fichas(std::string_view texto) {
    std::vector<std::string_view> fichas;
    size_t i = 0;
    while (i < texto.size()) {
        while (i < texto.size() && EsSeparador(texto[i]))
            ++i;
        size_t inicio = i;
        while (i < texto.size() && !EsSeparador(texto[i]))
            ++i;
        if (i > inicio) fichas.push_back(texto.substr(inicio, i - inicio));
    }
    return fichas;
}

// A run of quoted strings separated by blanks (and commas): the reason when it is not one,
// and how many there are.
std::string MotivoCadenas(std::string_view texto, int& cuantas) {
    // Counts the strings closed so far, also when a reason is returned. Empty text gives no reason
    // and a count of 0, so a caller that needs exactly one string must test the count too.
    cuantas = 0;
    size_t i = 0;
    for (;;) {
        while (i < texto.size() && EsSeparador(texto[i]))
            ++i;
        if (i == texto.size()) return {};
        if (texto[i] != '"') return "quoted strings expected";
        ++i;
        bool cerrada = false;
        while (i < texto.size()) {
            char c = texto[i++];
            // Skips the escaped character, so that \" is not taken as the end of the string.
            if (c == '\\' && i < texto.size()) {
                ++i;
            } else if (c == '"') {
                cerrada = true;
                break;
            }
        }
        if (!cerrada) return "unclosed string";
        ++cuantas;
        // Two strings need a separator between them: "a" "b" passes, "a""b" does not.
        if (i < texto.size() && !EsSeparador(texto[i])) return "quoted strings expected";
    }
}

std::string Numeros(int n) {
    return std::to_string(n) + (n == 1 ? " number" : " numbers");
}

// Scans the text once for each keyword and appends to nombres, so the DEF names come before the AS
// names. The character after the keyword decides the form: = for an XML attribute, a blank or tab
// for the classic encoding.
void NombresCrudos(std::string_view texto, std::vector<std::string>& nombres) {
    for (std::string_view clave : {std::string_view("DEF"), std::string_view("AS")}) {
        size_t p = 0;
        while ((p = texto.find(clave, p)) != std::string_view::npos) {
            size_t i = p + clave.size();
            // Moves past the keyword before the tests below, so that each continue goes on with
            // the next occurrence instead of finding this one again.
            p = i;
            if (i < texto.size() && texto[i] == '=') {
                if (++i >= texto.size() || (texto[i] != '\'' && texto[i] != '"')) continue;
                char comilla = texto[i++];
                size_t fin = texto.find(comilla, i);
                if (fin == std::string_view::npos) continue;
                nombres.push_back(Recortar(texto.substr(i, fin - i)));
            } else if (i < texto.size() && (texto[i] == ' ' || texto[i] == '\t')) {
                // p is already past the keyword, so p minus its length is where it starts. A name
                // character just before that means the keyword is the tail of a longer word, as in
                // "MYDEF x".
                if (p - clave.size() > 0 && EsCaracterNombre(texto[p - clave.size() - 1])) continue;
                while (i < texto.size() && (texto[i] == ' ' || texto[i] == '\t'))
                    ++i;
                size_t inicio = i;
                // The name ends at the first character a name cannot have, so "DEF a{" gives a.
                while (i < texto.size() && EsCaracterNombre(texto[i]))
                    ++i;
                if (i > inicio) nombres.emplace_back(texto.substr(inicio, i - inicio));
            }
        }
    }
}

// Node types whose instances can declare fields of their own. In XML, VerCampo takes only names
// from their "code" field, and Extremo does not judge their fields.
bool AdmiteDeclaraciones(std::string_view tipo) {
    return tipo == "Script" || tipo == "ComposedShader" || tipo == "PackagedShader" ||
           tipo == "ShaderProgram";
}

// The type name of a field element: its catalogue type, or the type of its declaration.
std::string TipoDeCampo(const TipoCampo* c) {
    // A field's own declaration goes before the catalogue. The type is what follows the first
    // blank: "exposedField SFFloat" gives SFFloat. Without a blank, or without a catalogue type,
    // the result is empty.
    if (!c->declaracion.empty()) {
        const std::string& declaracion = c->declaracion.Texto();
        size_t espacio = declaracion.find(' ');
        return espacio == std::string::npos ? std::string() : Recortar(declaracion.substr(espacio));
    }
    return c->campo && c->campo->tipo ? c->campo->tipo->nombre : std::string();
}

} // namespace

std::vector<std::string> ComprobacionValores::NombresCrudos(std::string_view texto) {
    // The :: on the call below is needed: inside the class, the plain name finds this member and
    // hides the free function that does the work.
    std::vector<std::string> nombres;
    ::NombresCrudos(texto, nombres);
    return nombres;
}

ComprobacionValores::ComprobacionValores(std::string prefijo, std::string sufijo)
    : prefijo(std::move(prefijo)), sufijo(std::move(sufijo)) {}

const char* ComprobacionValores::NombreClase(ClaseHallazgo clase) {
    switch (clase) {
    case ClaseHallazgo::Valor:
        return "value";
    case ClaseHallazgo::DEFRepetido:
        return "DEF";
    case ClaseHallazgo::USESinDEF:
        return "USE";
    case ClaseHallazgo::Ruta:
        return "ROUTE";
    }
    // Reached only by a number cast to the enumeration that matches none of its values.
    return "";
}

// Keeps the order and the length of the findings, so line i belongs to finding i.
ListaLineas ComprobacionValores::Lineas(const std::vector<HallazgoValor>& hallazgos) {
    ListaLineas lineas;
    for (const HallazgoValor& h : hallazgos)
        lineas.push_back(h.linea);
    return lineas;
}

std::string ComprobacionValores::MotivoValor(std::string_view valorLeido, std::string_view tipo,
                                             bool xml) {
    const Forma forma = FormaDeTipo(tipo);
    if (forma.base == Base::Ninguna) return {};
    // Owns the cleaned text. valor and the tokens further down are views into it, so it has to
    // outlive them and stay unchanged.
    std::string texto = xml ? SinReferencias(valorLeido) : SinComentarios(valorLeido);
    std::string_view valor = texto;
    // The separators at both ends go first, because the bracket test below looks at the very first
    // and last characters.
    while (!valor.empty() && EsSeparador(valor.front()))
        valor.remove_prefix(1);
    while (!valor.empty() && EsSeparador(valor.back()))
        valor.remove_suffix(1);
    // Brackets belong only to classic lists and are optional there. In XML or in a single numeric
    // value they stay in the text and fail the token tests. "[]" becomes empty, which is a valid
    // list of no values.
    if (!xml && forma.multiple && valor.starts_with("[")) {
        if (!valor.ends_with("]")) return "unclosed list";
        valor = valor.substr(1, valor.size() - 2);
    }
    // Strings are settled before the text is cut into tokens, since a quoted string may contain
    // separators.
    if (forma.base == Base::Cadena) {
        // An XML SFString is the attribute text itself, without inner quotes, so it can hold
        // anything.
        if (xml && !forma.multiple) return {};
        int cuantas = 0;
        std::string motivo = MotivoCadenas(valor, cuantas);
        if (!motivo.empty()) return forma.multiple ? motivo : "a quoted string expected";
        if (!forma.multiple && cuantas != 1) return "a quoted string expected";
        return {};
    }
    const std::vector<std::string_view> fichas = Fichas(valor);
    for (std::string_view f : fichas) {
        switch (forma.base) {
        case Base::Bool:
            // The two encodings write the words differently: lower case in XML, upper case in the
            // classic one.
            if (xml ? (f != "true" && f != "false") : (f != "TRUE" && f != "FALSE"))
                return xml ? "true or false expected, not " + std::string(f)
                           : "TRUE or FALSE expected, not " + std::string(f);
            break;
        case Base::Entero:
        case Base::Imagen:
            if (!EsEntero(f)) return "not an integer: " + std::string(f);
            break;
        default:
            if (EsReal(f)) break;
            // In the classic encoding a word is where a field the catalogue's node lacks
            // was read into the value before it.
            if (!xml && (std::isalpha(static_cast<unsigned char>(f[0])) || f[0] == '_'))
                return "not a number: " + std::string(f) +
                       " (if it is a field the catalogue lacks, it was read into this value)";
            return "not a number: " + std::string(f);
        }
    }
    const int n = static_cast<int>(fichas.size());
    if (forma.base == Base::Imagen) {
        // width height components, then width x height pixels; a list holds several.
        size_t i = 0;
        do {
            // Tested at the start of each round, so an empty list is valid and a list ends right
            // after its last image. A single image does not stop here, and empty text gets the
            // message below.
            if (forma.multiple && i == fichas.size()) break;
            if (fichas.size() - i < 3) return "width, height and components expected";
            // The results can be ignored: the loop over the tokens has already returned if one of
            // them is not an integer.
            long long ancho = 0, alto = 0;
            EsEntero(fichas[i], &ancho);
            EsEntero(fichas[i + 1], &alto);
            if (ancho < 0 || alto < 0) return "a negative size";
            // EsEntero lets nothing above 0xFFFFFFFF through, so the product of two sizes fits in
            // 64 unsigned bits and cannot wrap round.
            const unsigned long long pixeles =
                static_cast<unsigned long long>(ancho) * static_cast<unsigned long long>(alto);
            // At least three tokens remain at this point, so the subtraction cannot go below zero.
            // For "2 1 3 0xFF0000 0x00FF00" it is 5 - 0 - 3 = 2, just the 2 x 1 pixels needed.
            if (fichas.size() - i - 3 < pixeles)
                return std::to_string(pixeles) + " pixels expected, " +
                       std::to_string(fichas.size() - i - 3) + " found";
            i += 3 + pixeles;
        } while (forma.multiple);
        // Only a single image can have tokens left: "1 1 1 0 0" uses 3 + 1 of its 5, so one is too
        // many. The loop for lists ends only when all are used.
        if (i != fichas.size()) return std::to_string(fichas.size() - i) + " numbers too many";
        return {};
    }
    // A single value needs the exact count: "1 2" as SFVec3f gives "3 numbers expected, 2 found".
    if (!forma.multiple && n != forma.cuenta)
        return Numeros(forma.cuenta) + " expected, " + std::to_string(n) + " found";
    // A list needs whole values: 7 numbers as MFVec3f leave 7 % 3 = 1 and are refused, while none
    // at all leave 0 and pass.
    if (forma.multiple && n % forma.cuenta != 0)
        return "a multiple of " + std::to_string(forma.cuenta) + " numbers expected, " +
               std::to_string(n) + " found";
    return {};
}

// What the walk has met so far and what it has found.
struct ComprobacionValores::Estado {
    // Selects the encoding rules for the whole walk; set once, before the first element is
    // visited.
    bool xml = true;
    std::vector<HallazgoValor> hallazgos;
    // The names here are also in definidos, but not the reverse: names from raw text or an IMPORT
    // have no element to look into.
    std::unordered_map<std::string, NodoArbol*> nodosDEF; // elements, first of each name
    std::unordered_set<std::string> definidos;            // every name met so far
    // ROUTEs wait here until the walk ends, so one that stands before the DEF it names is still
    // resolved.
    std::vector<NodoArbol*> rutas;
};

std::vector<HallazgoValor> ComprobacionValores::Comprobar(NodoArbol* raiz) const {
    Estado s;
    if (!raiz) return s.hallazgos;
    const TipoRaiz* datosRaiz = raiz->GetRaiz();
    // Anything but "VRML" counts as XML, and so does a root without its data.
    s.xml = !datosRaiz || datosRaiz->codificacion != "VRML";

    RecorridoArbol recorrido(raiz, ELEM_NINGUNO, true);
    while (NodoArbol* e = recorrido.Siguiente()) {
        if (e->GetNodo()) {
            VerNodo(s, e);
        } else if (e->GetCampo()) {
            VerCampo(s, e);
        } else if (const TipoUSE* u = e->GetUSE()) {
            // The names are those of the elements visited so far, so a USE that stands before its
            // DEF is reported even if the DEF follows later.
            std::string def = Recortar(u->def);
            if (!s.definidos.count(def))
                s.hallazgos.push_back({ClaseHallazgo::USESinDEF,
                                       RutaProblema(e) + "USE " + def + " without a DEF before it.",
                                       e});
        } else if (e->EsRutado()) {
            s.rutas.push_back(e);
        }
    }
    for (NodoArbol* e : s.rutas)
        VerRuta(s, e);
    // The move is needed to avoid a copy: a member of a local variable is not moved by a plain
    // return.
    return std::move(s.hallazgos);
}

void ComprobacionValores::VerNodo(Estado& s, NodoArbol* e) const {
    const TipoNodo* n = e->GetNodo();
    std::string def = Recortar(n->def);
    if (!def.empty()) {
        // The classic encoding lets a DEF name be given again (a USE takes the closest one
        // before it); in XML a DEF name is an ID of the document.
        if (s.nodosDEF.count(def) && s.xml)
            s.hallazgos.push_back({ClaseHallazgo::DEFRepetido,
                                   RutaProblema(e) + "The DEF name " + def + " is used twice.", e});
        else if (!s.nodosDEF.count(def))
            s.nodosDEF.emplace(def, e);
        // Done for repeated names too, and before the children are visited, so a USE inside the
        // node finds its name.
        s.definidos.insert(def);
    }
    if (n->estado != NODO_REGISTRADO && n->tipo == "IMPORT")
        if (const NodoArbol* code = e->Hijo(0, ELEM_CAMPO)) {
            // "IMPORT inline.exported" names the node "exported" when no AS follows.
            const std::string& texto = code->GetCampo()->valor;
            // "IMPORT casa.Puerta" defines Puerta. With " AS " in the text, the loop below finds
            // the new name through NombresCrudos, and the exported one is not added.
            const size_t punto = texto.find('.');
            if (punto != std::string::npos && texto.find(" AS ") == std::string::npos)
                s.definidos.insert(Recortar(texto.substr(punto + 1)));
        }
    // The fields of an unregistered node are raw text, so the names within are collected here to
    // spare USEs and ROUTEs that refer to them a false finding.
    if (n->estado != NODO_REGISTRADO)
        for (int32_t i = 0; i <= e->hijos.UltimoIndice(); ++i)
            if (const NodoArbol* h = e->hijos.Obtener(i); h && h->GetCampo())
                for (std::string& nombre : NombresCrudos(h->GetCampo()->valor))
                    s.definidos.insert(std::move(nombre));
}

void ComprobacionValores::VerCampo(Estado& s, NodoArbol* e) const {
    const TipoCampo* c = e->GetCampo();
    const TipoNodo* nodo = e->padre ? e->padre->GetNodo() : nullptr;
    // Without a registered parent and a catalogue field there is no type to check against; fields
    // with a declaration of their own are left out as well.
    if (!nodo || nodo->estado != NODO_REGISTRADO || !c->campo || !c->declaracion.empty()) return;
    if (s.xml && c->nombre == "code" && AdmiteDeclaraciones(nodo->tipo)) {
        for (std::string& nombre : NombresCrudos(c->valor)) // the element's raw XML
            s.definidos.insert(std::move(nombre));
        return;
    }
    // The trimmed copy serves only to see whether the value is empty or the catalogue's default,
    // neither of which is checked. MotivoValor gets the untrimmed text and does its own trimming.
    const std::string valor = Recortar(c->valor);
    if (c->clase != HIJOS_NINGUNO || valor.empty() || valor == c->campo->valorDefecto) return;
    const std::string tipo = TipoDeCampo(c);
    std::string motivo = MotivoValor(c->valor, tipo, s.xml);
    if (!motivo.empty())
        s.hallazgos.push_back({ClaseHallazgo::Valor,
                               RutaProblema(e) + "The value of the field " + c->nombre +
                                   " is not a valid " + tipo + ": " + motivo + ".",
                               e});
}

void ComprobacionValores::VerRuta(Estado& s, NodoArbol* e) const {
    const TipoRutado* r = e->GetRutado();
    const size_t antes = s.hallazgos.size();
    // Both ends are looked up before either result is tested, so a ROUTE with two wrong ends gets
    // two findings.
    const TipoCampo* salida = Extremo(s, e, r->fromNode, r->fromField, true);
    const TipoCampo* entrada = Extremo(s, e, r->toNode, r->toField, false);
    // A missing end was either reported by Extremo or cannot be known; in both cases there are no
    // two types to compare.
    if (s.hallazgos.size() != antes || !salida || !entrada) return;
    const std::string tipoSalida = TipoDeCampo(salida), tipoEntrada = TipoDeCampo(entrada);
    // The names themselves have to match: SFColor and SFVec3f differ here although both hold three
    // numbers.
    if (tipoSalida != tipoEntrada)
        HallazgoRuta(s, e, "the field types differ (" + tipoSalida + " - " + tipoEntrada + ")");
}

void ComprobacionValores::HallazgoRuta(Estado& s, NodoArbol* e, const std::string& motivo) {
    const TipoRutado* r = e->GetRutado();
    const std::string texto =
        "ROUTE " + r->fromNode + "." + r->fromField + " TO " + r->toNode + "." + r->toField;
    s.hallazgos.push_back({ClaseHallazgo::Ruta, RutaProblema(e) + texto + ": " + motivo + ".", e});
}

// Returns a pointer to the field data held in the tree, or null. Null alone does not mean a
// finding was added: that happens only when the node or the field is known to be absent.
const TipoCampo* ComprobacionValores::Extremo(Estado& s, NodoArbol* ruta, const std::string& nodo,
                                              const std::string& campo, bool salida) const {
    auto it = s.nodosDEF.find(Recortar(nodo));
    if (it == s.nodosDEF.end()) {
        // A name that is defined but has no element comes from raw text or an IMPORT. Its fields
        // cannot be seen, so the ROUTE is left alone.
        if (!s.definidos.count(Recortar(nodo)))
            HallazgoRuta(s, ruta, "the node " + nodo + " does not exist");
        return nullptr;
    }
    const TipoNodo* n = it->second->GetNodo();
    // These nodes may have fields that are not among their child elements, so a failed search
    // would prove nothing.
    if (n->estado != NODO_REGISTRADO || (s.xml && AdmiteDeclaraciones(n->tipo))) return nullptr;
    for (int32_t i = 0; i <= it->second->hijos.UltimoIndice(); ++i) {
        const NodoArbol* h = it->second->hijos.Obtener(i);
        const TipoCampo* c = h ? h->GetCampo() : nullptr;
        if (!c) continue;
        if (c->nombre == campo) return c;
        // An input and output field also answers to its name with an affix, a different one at
        // each end. With set_ and _changed, the field translation matches translation_changed at
        // the output and set_translation at the input; the plain name was accepted above for both.
        const bool entradaSalida = (c->campo && c->campo->rutado == RUTADO_ENTRADA_SALIDA) ||
                                   c->declaracion.starts_with("exposedField") ||
                                   c->declaracion.starts_with("inputOutput");
        if (entradaSalida && (salida ? c->nombre + sufijo : prefijo + c->nombre) == campo) return c;
    }
    HallazgoRuta(s, ruta, "the node " + nodo + " has no field " + campo);
    return nullptr;
}
