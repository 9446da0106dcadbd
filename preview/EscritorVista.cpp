#include "preview/EscritorVista.h"

#include "base/Utilidad.h"
#include "catalog/Campo.h"
#include "catalog/Nodo.h"
#include "model/NodoArbol.h"
#include "preview/TablasVista.h"

#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <unordered_set>

namespace fs = std::filesystem;

namespace {

using Vector = std::array<float, 3>;

// The first numbers of the value; false when it holds fewer than the array does.
template <size_t N> bool Numeros(std::string_view valor, std::array<float, N>& numeros) {
    // Numbers are read into a local array first, so a value that breaks off leaves the caller's
    // defaults untouched: "1 2" read into three numbers changes nothing.
    std::array<float, N> leidos{};
    size_t i = 0;
    for (size_t n = 0; n < N; ++n) {
        while (i < valor.size() && (valor[i] == ' ' || valor[i] == ',' || valor[i] == '\t' ||
                                    valor[i] == '\r' || valor[i] == '\n' || valor[i] == '['))
            ++i;
        const auto r = std::from_chars(valor.data() + i, valor.data() + valor.size(), leidos[n]);
        // The finite test is needed because from_chars accepts the words "inf" and "nan" as
        // numbers.
        if (r.ec != std::errc() || !std::isfinite(leidos[n])) return false;
        i = static_cast<size_t>(r.ptr - valor.data());
    }
    numeros = leidos;
    return true;
}

Vector Sumar(const Vector& a, const Vector& b) {
    return {a[0] + b[0], a[1] + b[1], a[2] + b[2]};
}
Vector Restar(const Vector& a, const Vector& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

// The vector turned by the axis and angle (signo -1: the other way).
Vector Girar(const Vector& v, const std::array<float, 4>& giro, float signo) {
    const double largo = std::sqrt(double(giro[0]) * giro[0] + double(giro[1]) * giro[1] +
                                   double(giro[2]) * giro[2]);
    // An axis of no length cannot be brought to length 1: the vector is returned as it is instead
    // of dividing by zero.
    if (largo < 1e-12 || giro[3] == 0) return v;
    const double k[3] = {giro[0] / largo, giro[1] / largo, giro[2] / largo};
    // Rodrigues' formula: the part along the axis stays and the rest turns. The vector 1 0 0 about
    // the axis 0 0 1 by a quarter turn has punto 0 and cruz 0 1 0, which gives 0 1 0.
    const double a = signo * giro[3], c = std::cos(a), s = std::sin(a);
    const double punto = k[0] * v[0] + k[1] * v[1] + k[2] * v[2];
    const double cruz[3] = {k[1] * v[2] - k[2] * v[1], k[2] * v[0] - k[0] * v[2],
                            k[0] * v[1] - k[1] * v[0]};
    Vector r;
    for (int i = 0; i < 3; ++i)
        r[i] = static_cast<float>(v[i] * c + cruz[i] * s + k[i] * punto * (1 - c));
    return r;
}

std::string Texto(const Vector& v) {
    std::string t;
    for (float x : v) {
        char bufer[32];
        // to_chars writes the shortest text that reads back as the same float, with a point in any
        // locale. It adds no closing zero, so r.ptr marks the end.
        const auto r = std::to_chars(bufer, bufer + sizeof bufer, x);
        if (!t.empty()) t += ' ';
        t.append(bufer, r.ptr);
    }
    return t;
}

// Lights that shine on the whole scene, wherever they stand in it.
bool EsLuzGlobal(std::string_view tipo) {
    return tipo == "PointLight" || tipo == "SpotLight";
}

// The catalogue's name goes first; the element's own name serves for fields without a catalogue
// entry.
const std::string& NombreCampo(const TipoCampo* c) {
    return c->campo ? c->campo->nombre : c->nombre;
}

// The XML character references of an attribute value replaced by their characters.
std::string SinReferencias(std::string_view t) {
    std::string r;
    r.reserve(t.size());
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] != '&') {
            r += t[i];
            continue;
        }
        const size_t fin = t.find(';', i);
        // The longest references needed, "&#1114111;" and "&#x10FFFF;", have their semicolon 9
        // places after the "&". With none near enough, the "&" is plain text.
        if (fin == std::string_view::npos || fin - i > 10) {
            r += '&';
            continue;
        }
        const std::string_view ref = t.substr(i + 1, fin - i - 1);
        uint32_t codigo = 0;
        if (ref == "quot")
            codigo = '"';
        else if (ref == "amp")
            codigo = '&';
        else if (ref == "lt")
            codigo = '<';
        else if (ref == "gt")
            codigo = '>';
        else if (ref == "apos")
            codigo = '\'';
        else if (ref.size() > 1 && ref[0] == '#') {
            const bool hex = ref[1] == 'x' || ref[1] == 'X';
            for (char c : ref.substr(hex ? 2 : 1)) {
                int d = c >= '0' && c <= '9'          ? c - '0'
                        : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                      : -1;
                // Checking the range before the next digit is added keeps codigo from overflowing
                // 32 bits, however many digits follow.
                if (d < 0 || codigo > 0x10FFFF) {
                    codigo = 0;
                    break;
                }
                codigo = codigo * (hex ? 16 : 10) + d;
            }
        }
        // An unknown name, a bad digit or a code out of range leaves codigo unusable: the "&" is
        // kept and the characters after it are copied by the next turns of the loop.
        if (codigo == 0 || codigo > 0x10FFFF) {
            r += '&';
            continue;
        }
        // The code is written as UTF-8 in one to four bytes: "&#233;" is 0xE9, below 0x800, and
        // gives the bytes 0xC3 0xA9.
        if (codigo < 0x80) {
            r += static_cast<char>(codigo);
        } else if (codigo < 0x800) {
            r += static_cast<char>(0xC0 | (codigo >> 6));
            r += static_cast<char>(0x80 | (codigo & 0x3F));
        } else if (codigo < 0x10000) {
            r += static_cast<char>(0xE0 | (codigo >> 12));
            r += static_cast<char>(0x80 | ((codigo >> 6) & 0x3F));
            r += static_cast<char>(0x80 | (codigo & 0x3F));
        } else {
            r += static_cast<char>(0xF0 | (codigo >> 18));
            r += static_cast<char>(0x80 | ((codigo >> 12) & 0x3F));
            r += static_cast<char>(0x80 | ((codigo >> 6) & 0x3F));
            r += static_cast<char>(0x80 | (codigo & 0x3F));
        }
        // Moves to the semicolon; the loop's own step then passes it.
        i = fin;
    }
    return r;
}

// VRML strings escape just the quote and the backslash; line breaks may stand in them as they are.
std::string Cadena(std::string_view t) {
    std::string r = "\"";
    for (char c : t) {
        if (c == '"' || c == '\\') r += '\\';
        r += c;
    }
    r += '"';
    return r;
}

// The whole numbers of the text (blanks and commas between them); stops at the first piece
// that is no number.
std::vector<long> Enteros(std::string_view t) {
    std::vector<long> r;
    size_t i = 0;
    while (i < t.size()) {
        while (i < t.size() && (static_cast<unsigned char>(t[i]) <= ' ' || t[i] == ',' ||
                                t[i] == '[' || t[i] == ']'))
            ++i;
        if (i >= t.size()) break;
        size_t j = i;
        if (t[j] == '-' || t[j] == '+') ++j;
        size_t k = j;
        while (k < t.size() && t[k] >= '0' && t[k] <= '9')
            ++k;
        // No digit after the optional sign ends the list with what was read so far: "0 1 x 2"
        // gives 0 and 1.
        if (k == j) break;
        r.push_back(std::stol(std::string(t.substr(i, k - i))));
        i = k;
    }
    return r;
}

// How many numbers the text holds.
size_t ContarNumeros(std::string_view t) {
    // Counts the places where a word begins after a separator, without parsing it: "0 0 0, 1 0 0"
    // gives 6.
    size_t n = 0;
    bool dentro = false;
    for (char c : t) {
        const bool separador =
            static_cast<unsigned char>(c) <= ' ' || c == ',' || c == '[' || c == ']';
        if (!separador && !dentro) ++n;
        dentro = !separador;
    }
    return n;
}

// These types are kept from being written under their own name: Dibujable refuses them whatever
// their state, and Sustituto renames them in XML scenes.
bool EsTipoCrudoXml(std::string_view tipo) {
    return tipo == "ProtoDeclare" || tipo == "ProtoInstance" || tipo == "ExternProtoDeclare" ||
           tipo == "Script" || tipo == "IMPORT" || tipo == "EXPORT";
}

// Geometry nodes of X3D drawn as an IndexedFaceSet or an IndexedLineSet.
bool EsConjunto(std::string_view tipo) {
    // A type added here also needs its branch in IndicesConjunto, or it is written with an empty
    // coordIndex. TipoEscrito turns every one but LineSet into an IndexedFaceSet.
    return tipo == "IndexedTriangleSet" || tipo == "TriangleSet" ||
           tipo == "IndexedTriangleFanSet" || tipo == "IndexedTriangleStripSet" ||
           tipo == "TriangleFanSet" || tipo == "TriangleStripSet" || tipo == "IndexedQuadSet" ||
           tipo == "QuadSet" || tipo == "LineSet";
}

// Runs of an index list between -1 marks.
std::vector<std::vector<long>> Tramos(const std::vector<long>& lista) {
    // A closing -1 leaves an empty run at the end: 0 1 2 -1 gives {0 1 2} and {}. Abanicos and
    // Tiras make no face from a run of fewer than three.
    std::vector<std::vector<long>> r(1);
    for (long v : lista)
        if (v < 0)
            r.emplace_back();
        else
            r.back().push_back(v);
    return r;
}

// Runs of consecutive vertices of the given lengths.
std::vector<std::vector<long>> Consecutivos(const std::vector<long>& longitudes) {
    // The vertex number runs on from one run to the next: the lengths 3 and 4 give {0 1 2} and {3
    // 4 5 6}.
    std::vector<std::vector<long>> r;
    long v = 0;
    for (long n : longitudes) {
        r.emplace_back();
        for (long k = 0; k < n; ++k)
            r.back().push_back(v++);
    }
    return r;
}

// A face or a line of the index list, ended by -1.
void Cara(std::vector<long>& indices, std::initializer_list<long> v) {
    indices.insert(indices.end(), v);
    indices.push_back(-1);
}

// Each triangle joins the first vertex of the fan to two neighbours: {0 1 2 3} gives 0 1 2 -1 0 2
// 3 -1. The bound is written k + 1 < size, as size - 1 would wrap round on an empty run.
void Abanicos(std::vector<long>& indices, const std::vector<std::vector<long>>& lista) {
    for (const auto& f : lista)
        for (size_t k = 1; k + 1 < f.size(); ++k)
            Cara(indices, {f[0], f[k], f[k + 1]});
}

// Every second triangle of a strip runs the other way round, so its first two vertices are swapped
// to keep the faces on one side: {0 1 2 3} gives 0 1 2 -1 2 1 3 -1.
void Tiras(std::vector<long>& indices, const std::vector<std::vector<long>>& lista) {
    for (const auto& t : lista)
        for (size_t k = 0; k + 2 < t.size(); ++k)
            if (k % 2 == 0)
                Cara(indices, {t[k], t[k + 1], t[k + 2]});
            else
                Cara(indices, {t[k + 1], t[k], t[k + 2]});
}

// The faces (or lines) of an X3D set of the type as an index list with -1 after each, from
// its index field, its count field and the number of its points.
std::vector<long> IndicesConjunto(std::string_view tipo, const std::string& index,
                                  const std::string& conteo, size_t puntos) {
    std::vector<long> indices;
    if (tipo == "IndexedTriangleSet" || tipo == "IndexedQuadSet") {
        const size_t lado = tipo == "IndexedQuadSet" ? 4 : 3;
        const std::vector<long> v = Enteros(index);
        // Takes whole groups only: seven indices of a triangle set make two faces and the seventh
        // is dropped.
        for (size_t k = 0; k + lado <= v.size(); k += lado) {
            indices.insert(indices.end(), v.begin() + k, v.begin() + k + lado);
            indices.push_back(-1);
        }
    } else if (tipo == "TriangleSet" || tipo == "QuadSet") {
        const size_t lado = tipo == "QuadSet" ? 4 : 3;
        // Without an index field the points are used in their order: eight points of a QuadSet
        // give 0 1 2 3 -1 4 5 6 7 -1.
        for (size_t k = 0; k + lado <= puntos; k += lado) {
            for (size_t m = 0; m < lado; ++m)
                indices.push_back(static_cast<long>(k + m));
            indices.push_back(-1);
        }
    } else if (tipo == "IndexedTriangleFanSet") {
        Abanicos(indices, Tramos(Enteros(index)));
    } else if (tipo == "IndexedTriangleStripSet") {
        Tiras(indices, Tramos(Enteros(index)));
    } else if (tipo == "TriangleFanSet") {
        Abanicos(indices, Consecutivos(Enteros(conteo)));
    } else if (tipo == "TriangleStripSet") {
        Tiras(indices, Consecutivos(Enteros(conteo)));
    } else if (tipo == "LineSet") {
        for (const auto& l : Consecutivos(Enteros(conteo))) {
            indices.insert(indices.end(), l.begin(), l.end());
            indices.push_back(-1);
        }
    }
    return indices;
}

} // namespace

// What one call of Escribir gathers. It is passed by reference through the whole walk, so what has
// been written so far decides how later elements are written.
struct EscritorVista::Estado {
    TextoVista salida;
    std::string cuerpo;
    // Whether field values are in XML spelling, with references and lower-case booleans, rather
    // than classic text.
    bool xml = false;
    std::unordered_map<std::string, std::string> defs;          // DEF name -> id written
    std::unordered_map<std::string, const NodoArbol*> defNodos; // DEF name -> element
    std::unordered_set<std::string> protos;                     // declared and written
    // Names already in salida.sustitutos, which keeps them in the order they were met.
    std::unordered_set<std::string> sustitutos;
    std::string luces; // the point and spot lights, written first with their transforms

    std::string NuevoId(const NodoArbol* nodo) {
        // The id is the index the element is about to get in elementos, so the push must follow
        // directly.
        const int32_t k = static_cast<int32_t>(salida.elementos.size());
        // The const is taken off because TextoVista hands elements back as mutable pointers, as
        // ElementoElegido does; the writer itself changes nothing in the tree.
        salida.elementos.push_back(const_cast<NodoArbol*>(nodo));
        salida.ids[nodo] = k;
        std::string id = "N" + std::to_string(k);
        const TipoNodo* n = nodo->GetNodo();
        if (n && !n->def.empty()) {
            // A DEF name used twice stands for the latest node from here on, so a USE refers to
            // the nearest DEF before it. The ids themselves stay unique, whatever the scene's
            // names are.
            defs[n->def] = id;
            defNodos[n->def] = nodo;
        }
        return id;
    }
    void Linea(int nivel, std::string_view t) {
        cuerpo.append(static_cast<size_t>(nivel) * 2, ' ');
        cuerpo += t;
        cuerpo += '\n';
    }
};

EscritorVista::EscritorVista(const TablasVista& tablas, std::string carpeta, bool sinProtos)
    : tablas(tablas), carpeta(std::move(carpeta)), sinProtos(sinProtos) {}

// The result may be a view of the argument itself, so it must not outlive the text passed in.
std::string_view EscritorVista::TipoEscrito(std::string_view tipo) {
    if (!EsConjunto(tipo)) return tipo;
    return tipo == "LineSet" ? "IndexedLineSet" : "IndexedFaceSet";
}

// X3D calls the nodes of a Switch and of an LOD "children", where VRML97 says "choice" and
// "level". Expects the name as X3D spells it and may return that same view.
std::string_view EscritorVista::NombreVrml(std::string_view tipo, std::string_view campo) {
    if (campo == "children" && tipo == "Switch") return "choice";
    if (campo == "children" && tipo == "LOD") return "level";
    return campo;
}

// A classic value as the reader keeps it may run on with the text of fields its catalogue
// lacks: only the value itself, up to its closing bracket or quote or its line end, with
// brackets around a list.
static std::string ValorClasico(std::string_view valor, std::string_view tipo) {
    // A backslash takes the next character with it, so an escaped quote does not end the string.
    // The result is held to the size of the value, for a string that is not closed.
    auto cadena = [&](size_t desde) { // the end of the quoted string at desde
        size_t i = desde + 1;
        while (i < valor.size() && valor[i] != '"')
            i += valor[i] == '\\' ? 2 : 1;
        return std::min(i + 1, valor.size());
    };
    if (valor.starts_with('[')) {
        size_t i = 1;
        // Strings are stepped over whole, so a bracket inside quotes does not close the list: [
        // "a]b" ] and text after it gives [ "a]b" ].
        while (i < valor.size() && valor[i] != ']')
            i = valor[i] == '"' ? cadena(i) : i + 1;
        return std::string(valor.substr(0, std::min(i + 1, valor.size())));
    }
    std::string_view v = valor;
    if (valor.starts_with('"'))
        v = valor.substr(0, cadena(0));
    else
        v = RecortarVista(valor.substr(0, valor.find_first_of("\r\n")));
    // VRML allows a list of one value without brackets; they are added here, so 1 0 0 for an
    // MFVec3f gives [ 1 0 0 ].
    if (tipo.starts_with("MF")) return "[ " + std::string(v) + " ]";
    return std::string(v);
}

// An empty result means the field is to be left out. Campos, Luz and CampoEnSitio all rely on
// that.
std::string EscritorVista::ValorVrml(const TipoCampo& campo, bool xml) {
    const std::string_view valor = RecortarVista(campo.valor);
    if (valor.empty()) return {};
    // Without a catalogue type the name is empty, no case below matches, and the text goes out
    // with no brackets or quotes added.
    const std::string tipo = campo.campo && campo.campo->tipo ? campo.campo->tipo->nombre : "";
    if (!xml) return ValorClasico(valor, tipo);
    // References are resolved before quoting, so that a quote written as "&quot;" is seen as a
    // quote by the tests below.
    const std::string texto = SinReferencias(valor);
    if (tipo == "SFString") return Cadena(texto);
    if (tipo == "MFString") {
        const std::string_view t = RecortarVista(texto);
        // A value that begins with a quote is taken as a ready list of strings. Other text becomes
        // one string: my file.png gives [ "my file.png" ].
        if (t.starts_with('"')) return "[ " + std::string(t) + " ]";
        return "[ " + Cadena(t) + " ]";
    }
    if (tipo == "SFBool") {
        if (texto == "true" || texto == "TRUE") return "TRUE";
        if (texto == "false" || texto == "FALSE") return "FALSE";
        // A word that is no boolean drops the field, which leaves the node its default.
        return {};
    }
    if (tipo.starts_with("MF")) return "[ " + texto + " ]";
    return texto;
}

// Takes a value already in VRML form and changes what is inside quotes; brackets, commas and
// blanks between the strings are copied.
std::string EscritorVista::Url(std::string_view valor) const {
    if (carpeta.empty()) return std::string(valor);
    // Each quoted entry: relative names get the scene's folder in front.
    std::string r;
    size_t i = 0;
    while (i < valor.size()) {
        if (valor[i] != '"') {
            r += valor[i++];
            continue;
        }
        size_t fin = i + 1;
        while (fin < valor.size() && valor[fin] != '"')
            fin += valor[fin] == '\\' ? 2 : 1;
        // A string without its closing quote is copied to the end as it stands.
        if (fin >= valor.size()) {
            r += valor.substr(i);
            break;
        }
        std::string entrada(valor.substr(i + 1, fin - i - 1));
        // Relative means no leading slash, no "://" and neither a data: nor a urn: prefix.
        const bool relativa = !entrada.empty() && entrada[0] != '/' &&
                              entrada.find("://") == std::string::npos &&
                              !entrada.starts_with("data:") && !entrada.starts_with("urn:");
        // With the folder /scenes/house, "../wood.png" becomes "/scenes/wood.png". The path is
        // worked out as text, without looking at the disk.
        if (relativa) entrada = (fs::path(carpeta) / entrada).lexically_normal().string();
        r += '"';
        r += entrada;
        r += '"';
        i = fin + 1;
    }
    return r;
}

// Whether the element can be written under its own type at this point of the walk. The answer
// depends on the DEF names and prototypes written so far, so the same element may get another
// answer later on.
bool EscritorVista::Dibujable(const Estado& e, const NodoArbol* hijo) const {
    if (hijo->EsUSE()) return e.defs.count(hijo->GetUSE()->def) > 0;
    if (!hijo->EsNodo()) return false;
    const TipoNodo* n = hijo->GetNodo();
    // The instance's raw text can be copied only from a classic scene, and only once its
    // declaration is in the text.
    if (n->estado == NODO_INSTANCIA_PROTO) return !e.xml && !sinProtos && e.protos.count(n->tipo);
    if (n->estado != NODO_REGISTRADO || n->tipo == "Script" || EsTipoCrudoXml(n->tipo))
        return false;
    // Asks for the type that will be written: a LineSet can be drawn when the reader knows
    // IndexedLineSet.
    return tablas.ConoceNodo(TipoEscrito(n->tipo));
}

// Elements that are neither a node nor a USE write nothing here.
void EscritorVista::Hijo(Estado& e, const NodoArbol* hijo, int nivel) {
    if (hijo->EsUSE())
        Use(e, hijo, nivel);
    else if (hijo->EsNodo())
        Nodo(e, hijo, nivel);
}

void EscritorVista::Use(Estado& e, const NodoArbol* use, int nivel) {
    auto it = e.defs.find(use->GetUSE()->def);
    // VRML needs the DEF before its USE, so a USE whose DEF name has no id yet is left out.
    if (it != e.defs.end()) e.Linea(nivel, "USE " + it->second);
}

void EscritorVista::Nodo(Estado& e, const NodoArbol* nodo, int nivel) {
    const TipoNodo* n = nodo->GetNodo();
    if (e.xml && (n->tipo == "ProtoDeclare" || n->tipo == "ExternProtoDeclare")) return;
    if (n->tipo == "IMPORT" || n->tipo == "EXPORT") return;
    if (!Dibujable(e, nodo)) {
        Sustituto(e, nodo, nivel);
        return;
    }
    if (n->estado == NODO_REGISTRADO && EsLuzGlobal(n->tipo)) {
        Luz(e, nodo, n->tipo);
        return;
    }
    // The id is taken before the fields are written, so a parent has a lower number than the nodes
    // inside it.
    const std::string id = e.NuevoId(nodo);
    if (n->estado == NODO_INSTANCIA_PROTO) { // a PROTO instance of classic text: its fields as read
        e.Linea(nivel, "DEF " + id + " " + n->tipo + " {");
        for (int32_t i = 0; i <= nodo->hijos.UltimoIndice(); ++i)
            if (const NodoArbol* h = nodo->hijos.Obtener(i); h && h->EsCampo())
                e.Linea(nivel + 1, h->GetCampo()->valor);
        e.Linea(nivel, "}");
        return;
    }
    const std::string_view tipo = TipoEscrito(n->tipo);
    e.Linea(nivel, "DEF " + id + " " + std::string(tipo) + " {");
    // Writes the coordIndex worked out from the set; Campos then adds the remaining fields and
    // passes over index fields, so that coordIndex does not appear twice.
    if (EsConjunto(n->tipo)) Conjunto(e, nodo, n->tipo, nivel + 1);
    Campos(e, nodo, tipo, nivel + 1);
    e.Linea(nivel, "}");
}

// Coin lights only what follows a light within its group (a Transform is one), while point
// and spot lights shine on the whole scene: each is written in front of everything, at the
// top, its location and direction carried through the Transforms above it. It gets no id, so
// a change of it writes the text again.
void EscritorVista::Luz(Estado& e, const NodoArbol* nodo, std::string_view tipo) {
    // The VRML defaults. They must be set even when the light does not give these fields, because
    // a Transform above moves the default place and turns the default direction too.
    Vector lugar{0, 0, 0}, direccion{0, 0, -1};
    bool hayLugar = false, hayDireccion = false;
    auto campo = [](const NodoArbol* n, std::string_view nombre) -> const TipoCampo* {
        for (int32_t i = 0; i <= n->hijos.UltimoIndice(); ++i)
            if (const NodoArbol* h = n->hijos.Obtener(i); h && h->EsCampo() &&
                                                          h->GetCampo()->clase == HIJOS_NINGUNO &&
                                                          NombreCampo(h->GetCampo()) == nombre)
                return h->GetCampo();
        return nullptr;
    };
    if (const TipoCampo* c = campo(nodo, "location")) hayLugar = Numeros(c->valor, lugar);
    if (const TipoCampo* c = campo(nodo, "direction")) hayDireccion = Numeros(c->valor, direccion);
    // Goes from the innermost Transform outwards, each result feeding the next. The chain of
    // parents also holds field elements and other groups, which are passed over.
    for (const NodoArbol* a = nodo->padre; a; a = a->padre) {
        const TipoNodo* n = a->EsNodo() ? a->GetNodo() : nullptr;
        if (!n || n->estado != NODO_REGISTRADO || n->tipo != "Transform") continue;
        // The Transform defaults: a field that is missing or cannot be read has no effect, as
        // Numeros then leaves its array alone.
        Vector t{0, 0, 0}, centro{0, 0, 0}, escala{1, 1, 1};
        std::array<float, 4> giro{0, 0, 1, 0}, giroEscala{0, 0, 1, 0};
        if (const TipoCampo* c = campo(a, "translation")) Numeros(c->valor, t);
        if (const TipoCampo* c = campo(a, "center")) Numeros(c->valor, centro);
        if (const TipoCampo* c = campo(a, "scale")) Numeros(c->valor, escala);
        if (const TipoCampo* c = campo(a, "rotation")) Numeros(c->valor, giro);
        if (const TipoCampo* c = campo(a, "scaleOrientation")) Numeros(c->valor, giroEscala);
        // The VRML order, which must not change: minus centre, scale along the turned axes,
        // rotation, plus centre, plus translation. With centre 1 0 0, scale 2 2 2 and translation
        // 0 5 0, the point 3 0 0 goes to 2 0 0, 4 0 0, 5 0 0 and 5 5 0. A direction has no place,
        // so centre and translation are left out for it.
        auto aplicar = [&](Vector v, bool punto) {
            if (punto) v = Restar(v, centro);
            v = Girar(v, giroEscala, -1);
            v = {v[0] * escala[0], v[1] * escala[1], v[2] * escala[2]};
            v = Girar(v, giroEscala, 1);
            v = Girar(v, giro, 1);
            if (punto) v = Sumar(Sumar(v, centro), t);
            return v;
        };
        lugar = aplicar(lugar, true);
        direccion = aplicar(direccion, false);
        // Under a Transform the place and direction may differ from the defaults, so both count as
        // given from here on.
        hayLugar = hayDireccion = true;
    }
    e.luces += std::string(tipo) + " {\n";
    for (int32_t i = 0; i <= nodo->hijos.UltimoIndice(); ++i) {
        const NodoArbol* h = nodo->hijos.Obtener(i);
        if (!h || !h->EsCampo() || h->GetCampo()->clase != HIJOS_NINGUNO || h->EsCampoEvento())
            continue;
        const std::string nombre(NombreVrml(tipo, NombreCampo(h->GetCampo())));
        // These two are written after the loop with their moved values; copying them here as well
        // would give the light each field twice.
        if (nombre == "location" || nombre == "direction" || !tablas.ConoceCampo(tipo, nombre))
            continue;
        const std::string v = ValorVrml(*h->GetCampo(), e.xml);
        if (!v.empty()) e.luces += "  " + nombre + " " + v + "\n";
    }
    if (hayLugar) e.luces += "  location " + Texto(lugar) + "\n";
    // A PointLight shines to all sides and has no direction field in VRML.
    if (hayDireccion && tipo == "SpotLight") e.luces += "  direction " + Texto(direccion) + "\n";
    e.luces += "}\n";
}

// Here tipo is the type written, which for a set differs from the node's own; names are translated
// and looked up by it.
void EscritorVista::Campos(Estado& e, const NodoArbol* nodo, std::string_view tipo, int nivel) {
    const bool conjunto = EsConjunto(nodo->GetNodo()->tipo);
    for (int32_t i = 0; i <= nodo->hijos.UltimoIndice(); ++i) {
        const NodoArbol* h = nodo->hijos.Obtener(i);
        if (!h || !h->EsCampo() || h->EsCampoEvento()) continue;
        const TipoCampo* c = h->GetCampo();
        // Fields declared in the node's own text belong to no type the reader knows.
        if (!c->declaracion.empty()) continue;
        const std::string_view nombre = NombreVrml(tipo, NombreCampo(c));
        // Conjunto has already written the coordIndex of a set, and the other index lists would
        // have to match the faces it made.
        if (conjunto && (nombre == "coordIndex" || nombre == "colorIndex" ||
                         nombre == "normalIndex" || nombre == "texCoordIndex"))
            continue;
        // The reader's tables decide, so X3D fields that it lacks drop out without a word.
        if (!tablas.ConoceCampo(tipo, nombre)) continue;
        if (c->clase == HIJOS_NINGUNO) {
            std::string v = ValorVrml(*c, e.xml);
            if (v.empty()) continue;
            if (nombre == "url" && tipo == "ImageTexture") v = Url(v);
            e.Linea(nivel, std::string(nombre) + " " + v);
        } else if (c->clase == HIJOS_SFNODE) {
            for (int32_t j = 0; j <= h->hijos.UltimoIndice(); ++j)
                if (const NodoArbol* x = h->hijos.Obtener(j); x && Dibujable(e, x)) {
                    e.Linea(nivel, std::string(nombre));
                    Hijo(e, x, nivel + 1);
                    break;
                }
        } else {
            e.Linea(nivel, std::string(nombre) + " [");
            for (int32_t j = 0; j <= h->hijos.UltimoIndice(); ++j)
                if (const NodoArbol* x = h->hijos.Obtener(j)) Hijo(e, x, nivel + 1);
            e.Linea(nivel, "]");
        }
    }
}

// The index list of the IndexedFaceSet or IndexedLineSet that draws an X3D set.
void EscritorVista::Conjunto(Estado& e, const NodoArbol* nodo, std::string_view tipo, int nivel) {
    // Gathers the three inputs of IndicesConjunto in one pass over the fields; which of them
    // matter depends on the type, and the rest are ignored there.
    std::string index, conteo;
    size_t puntos = 0;
    for (int32_t i = 0; i <= nodo->hijos.UltimoIndice(); ++i) {
        const NodoArbol* h = nodo->hijos.Obtener(i);
        if (!h || !h->EsCampo()) continue;
        const TipoCampo* c = h->GetCampo();
        const std::string& nombre = NombreCampo(c);
        if (nombre == "index") index = c->valor;
        if (nombre == "fanCount" || nombre == "stripCount" || nombre == "vertexCount")
            conteo = c->valor;
        if (nombre == "coord" && c->clase == HIJOS_SFNODE)
            for (int32_t j = 0; j <= h->hijos.UltimoIndice(); ++j) {
                const NodoArbol* x = h->hijos.Obtener(j);
                if (x && x->EsUSE()) {
                    // A USE is followed to the element last given an id under its DEF name. If
                    // none was met before, there are no points, and a set that depends on their
                    // number gets no faces.
                    auto it = e.defNodos.find(x->GetUSE()->def);
                    x = it == e.defNodos.end() ? nullptr : it->second;
                }
                if (!x || !x->EsNodo()) continue;
                // Three numbers make a point: "0 0 0 1 0 0 1 1 0" holds nine, so puntos is 3.
                for (int32_t k = 0; k <= x->hijos.UltimoIndice(); ++k)
                    if (const NodoArbol* p = x->hijos.Obtener(k);
                        p && p->EsCampo() && NombreCampo(p->GetCampo()) == "point")
                        puntos = ContarNumeros(p->GetCampo()->valor) / 3;
                // Stops at the first node, as the field holds one.
                break;
            }
    }
    const std::vector<long> indices = IndicesConjunto(tipo, index, conteo, puntos);
    std::string t = "coordIndex [";
    for (long v : indices) {
        t += ' ';
        t += std::to_string(v);
    }
    t += " ]";
    e.Linea(nivel, t);
}

void EscritorVista::Sustituto(Estado& e, const NodoArbol* nodo, int nivel) {
    const TipoNodo* n = nodo->GetNodo();
    // A stand-in of the same name, or of a name of its own where the reader has the name.
    std::string nombre = n->tipo;
    // A name the reader knows cannot be declared again with other contents, so such a node gets
    // the prefix. A type without a name ends up as the prefix alone.
    if (nombre.empty() || tablas.ConoceNodo(nombre) || (e.xml && EsTipoCrudoXml(nombre)))
        nombre = "Tramoya_" + nombre;
    for (char& c : nombre)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) c = '_';
    // The set lets a name through once, so that its PROTO is declared a single time.
    if (e.sustitutos.insert(nombre).second) e.salida.sustitutos.push_back(nombre);
    const std::string id = e.NuevoId(nodo);
    e.Linea(nivel, "DEF " + id + " " + nombre + " {");
    // The nodes of its node lists stand in its children; raw text has none.
    if (n->estado == NODO_REGISTRADO) {
        bool abierto = false;
        for (int32_t i = 0; i <= nodo->hijos.UltimoIndice(); ++i) {
            const NodoArbol* h = nodo->hijos.Obtener(i);
            if (!h || !h->EsCampoMFNode()) continue;
            for (int32_t j = 0; j <= h->hijos.UltimoIndice(); ++j) {
                const NodoArbol* x = h->hijos.Obtener(j);
                if (!x || !(x->EsNodo() || x->EsUSE())) continue;
                // The list is opened at the first node found and closed once after the loops, so
                // the nodes of several fields end up in one children field.
                if (!abierto) e.Linea(nivel + 1, "children [");
                abierto = true;
                Hijo(e, x, nivel + 2);
            }
        }
        if (abierto) e.Linea(nivel + 1, "]");
    }
    e.Linea(nivel, "}");
}

// Builds the text in one pass. Without a root it gives the header line and nothing else.
TextoVista EscritorVista::Escribir(const NodoArbol* raiz) {
    Estado e;
    const TipoRaiz* r = raiz ? raiz->GetRaiz() : nullptr;
    // A tree without root data is treated as XML; CampoEnSitio makes the same choice, and the two
    // must agree.
    e.xml = !r || r->codificacion != "VRML";
    // The order of the tree is kept: a prototype enters protos before the instances that follow it
    // are tested by Dibujable.
    for (int32_t i = 0; raiz && i <= raiz->hijos.UltimoIndice(); ++i) {
        const NodoArbol* h = raiz->hijos.Obtener(i);
        if (!h) continue;
        if (h->EsProto() && !sinProtos) {
            const TipoProto* p = h->GetProto();
            e.cuerpo +=
                "PROTO " + p->nombre + " [\n" + p->interfaz + "\n] {\n" + p->cuerpo + "\n}\n";
            e.protos.insert(p->nombre);
        } else if (h->EsExternProto() && !sinProtos) {
            const TipoExternProto* p = h->GetExternProto();
            // Kept only when one of its files is there.
            bool hay = false;
            size_t a = p->url.find('"');
            while (!hay && a != std::string::npos) {
                const size_t b = p->url.find('"', a + 1);
                if (b == std::string::npos) break;
                std::string f = p->url.substr(a + 1, b - a - 1);
                // The part after "#" names a prototype inside the file and is not part of the
                // path: lib.wrl#Door is looked up as lib.wrl.
                f = f.substr(0, f.find('#'));
                // With an error code a path that cannot be read counts as absent instead of
                // throwing.
                std::error_code ec;
                if (!f.empty() && f.find("://") == std::string::npos) {
                    fs::path ruta = fs::path(f).is_absolute() || carpeta.empty()
                                        ? fs::path(f)
                                        : fs::path(carpeta) / f;
                    hay = fs::is_regular_file(ruta, ec);
                }
                a = p->url.find('"', b + 1);
            }
            if (hay) {
                // The addresses go through Url like those of a texture, so relative ones point
                // into the scene's folder.
                e.cuerpo += "EXTERNPROTO " + p->nombre + " [\n" + p->interfaz + "\n] [\n" +
                            Url(p->url) + "\n]\n";
                e.protos.insert(p->nombre);
            }
        } else {
            Hijo(e, h, 0);
        }
    }
    // The order matters: a PROTO must be declared before it is used, and the lights must stand
    // before what they light. The body comes last.
    std::string texto = "#VRML V2.0 utf8\n";
    for (const std::string& s : e.salida.sustitutos)
        texto += "PROTO " + s +
                 " [ exposedField MFNode children [ ] ] { Group { children IS children } }\n";
    texto += e.luces;
    texto += e.cuerpo;
    e.salida.texto = std::move(texto);
    // The move is written out because salida is a member of a local, which a return would
    // otherwise copy.
    return std::move(e.salida);
}

// Gives the id, field name and value with which a single changed field can be set in a text
// already written. It follows the same rules as Campos and must change along with it. On false the
// output arguments may be partly filled and are not to be used.
bool EscritorVista::CampoEnSitio(const TextoVista& texto, const NodoArbol* campo, int32_t& id,
                                 std::string& nombre, std::string& valor) const {
    const TipoCampo* c = campo ? campo->GetCampo() : nullptr;
    if (!c || c->clase != HIJOS_NINGUNO || !c->declaracion.empty() || campo->EsCampoEvento())
        return false;
    const NodoArbol* nodo = campo->padre;
    const TipoNodo* n = nodo ? nodo->GetNodo() : nullptr;
    // The fields of a set are refused because its coordIndex is worked out from them: a new value
    // alone would leave the old faces.
    if (!n || n->estado != NODO_REGISTRADO || EsConjunto(n->tipo) || !tablas.ConoceNodo(n->tipo))
        return false;
    // Lights written by Luz have no id, so their fields are refused here.
    id = texto.Id(nodo);
    if (id < 0) return false;
    nombre = std::string(NombreVrml(n->tipo, NombreCampo(c)));
    if (!tablas.ConoceCampo(n->tipo, nombre)) return false;
    const NodoArbol* raiz = nodo;
    while (raiz->padre)
        raiz = raiz->padre;
    const TipoRaiz* r = raiz->GetRaiz();
    valor = ValorVrml(*c, !r || r->codificacion != "VRML");
    // Campos leaves a field without a value out of the text, and that cannot be expressed as
    // setting a value.
    if (valor.empty()) return false;
    if (nombre == "url" && n->tipo == "ImageTexture") valor = Url(valor);
    return true;
}

// The path holds ids from the outside in: its last is the node picked, the one before it the node
// that holds it. The result is the node, or the USE through which it was reached.
NodoArbol* TextoVista::ElementoElegido(const std::vector<int32_t>& camino) const {
    auto elemento = [&](int32_t id) -> NodoArbol* {
        // An id outside the table gives null, so a path with unknown ids is harmless.
        return id >= 0 && static_cast<size_t>(id) < elementos.size() ? elementos[id] : nullptr;
    };
    if (camino.empty()) return nullptr;
    NodoArbol* e = elemento(camino.back());
    NodoArbol* padre = camino.size() > 1 ? elemento(camino[camino.size() - 2]) : nullptr;
    if (!e || !padre) return e;
    for (const NodoArbol* a = e->padre; a; a = a->padre)
        if (a == padre) return e; // reached as written, not through a USE
    // A copy: the USE of its DEF among the fields of the node that holds it.
    const std::string& def = e->GetNodo() ? e->GetNodo()->def : std::string();
    // With the path 7, 2, where N2 does not stand below N7 in the tree, the fields of N7 are
    // searched for a USE of N2's DEF name. When there is none, the node itself is the answer.
    for (int32_t i = 0; i <= padre->hijos.UltimoIndice(); ++i) {
        const NodoArbol* campo = padre->hijos.Obtener(i);
        if (!campo || !campo->EsCampo()) continue;
        for (int32_t j = 0; j <= campo->hijos.UltimoIndice(); ++j)
            if (NodoArbol* u = campo->hijos.Obtener(j); u && u->EsUSE() && u->GetUSE()->def == def)
                return u;
    }
    return e;
}

// The way back from ElementoElegido: the first number is the id to select. The second is the
// holder's id for a USE, and -1 for other elements.
std::pair<int32_t, int32_t> TextoVista::IdsDeSeleccion(const NodoArbol* elemento) const {
    if (elemento && elemento->EsUSE()) {
        int32_t padre = -1;
        // Climbs to the nearest element with an id, passing the field that holds the USE.
        for (const NodoArbol* a = elemento->padre; a && padre < 0; a = a->padre)
            padre = Id(a);
        // The first node with the DEF name is taken; when there is none, nothing can be selected.
        for (size_t k = 0; k < elementos.size(); ++k)
            if (const TipoNodo* n = elementos[k]->GetNodo(); n && n->def == elemento->GetUSE()->def)
                return {static_cast<int32_t>(k), padre};
        return {-1, -1};
    }
    // Elements without an id, such as fields, are shown by the nearest node above them that has
    // one.
    for (const NodoArbol* a = elemento; a; a = a->padre)
        if (const int32_t id = Id(a); id >= 0) return {id, -1};
    return {-1, -1};
}
