#include "model/ConversorCodificacion.h"

#include "base/EscrituraSegura.h"
#include "base/Utilidad.h"
#include "catalog/Configuracion.h"
#include "catalog/GestorNodos.h"
#include "model/EscanerXml.h"
#include "model/EscritorEscena.h"
#include "model/RutaProblema.h"
#include "model/VocabularioXml.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <unordered_map>
#include <utility>

namespace {

// Deeper nodes are left out (with a problem): the readers and writers recurse.
constexpr size_t PROFUNDIDAD_MAXIMA = 300;
const char* const DEMASIADO_PROFUNDO =
    "The scene nests nodes deeper than 300 levels: the deeper ones are left out.";

// ---------------------------------------------------------------------------------------
// The scene between the two encodings.

enum class Clase : uint8_t {
    Nodo,        // a node, a USE (use set) or a prototype instance (instancia)
    Valor,       // a field with a value that holds no nodes
    Comentario,  // nombre: the text
    Ruta,        // partes: fromNode fromField toNode toField
    Importar,    // partes: inlineDEF importedDEF AS
    Exportar,    // partes: localDEF AS
    Proto,       // nombre; interfaz; hijos: the body
    ExternProto, // nombre; interfaz; cadenas: the url
    Conexion,    // partes: nodeField protoField
    Declaracion, // acceso tipoCampo nombre, maybe a value (cadenas / texto / hijos nodes)
};

struct Elemento {
    Clase clase = Clase::Nodo;
    std::string nombre; // node type, prototype name, field name or comment text
    std::string def, use;
    std::string contenedor; // the field of the parent that holds this node
    bool instancia = false;
    std::string tipoCampo, acceso;
    bool conValor = false;
    std::string texto;      // value text (numbers, words), without brackets
    std::string_view crudo; // or the same in the text being converted
    std::string_view Texto() const { return crudo.empty() ? std::string_view(texto) : crudo; }
    std::vector<std::string> cadenas; // SFString / MFString values, without escapes
    std::string partes[4];
    std::string codigo; // a Script's code (XML: its CDATA)
    std::vector<std::unique_ptr<Elemento>> hijos;
    std::vector<std::unique_ptr<Elemento>> interfaz;
};

using Lista = std::vector<std::unique_ptr<Elemento>>;

std::unique_ptr<Elemento> Nuevo(Clase c) {
    auto e = std::make_unique<Elemento>();
    e->clase = c;
    return e;
}

struct Escena {
    std::string version = "3.0";
    std::string perfil;
    std::vector<std::string> componentes; // "name:level"
    std::vector<std::string> unidades;    // "category name factor"
    std::vector<std::pair<std::string, std::string>> metas;
    Lista cuerpo;
};

bool EsTipoNodo(std::string_view t) {
    return t == "SFNode" || t == "MFNode";
}
bool EsTipoCadena(std::string_view t) {
    return t == "SFString" || t == "MFString";
}
bool EsMF(std::string_view t) {
    return t.starts_with("MF");
}

// The number of words of one value of the type; 0 for SFImage and unknown types.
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

// The X3D access names of the classic ones (both are read in the classic encoding).
std::string AccesoX3D(std::string_view a) {
    if (a == "field") return "initializeOnly";
    if (a == "exposedField") return "inputOutput";
    if (a == "eventIn") return "inputOnly";
    if (a == "eventOut") return "outputOnly";
    return std::string(a);
}
bool EsAcceso(std::string_view a) {
    return a == "field" || a == "exposedField" || a == "eventIn" || a == "eventOut" ||
           a == "initializeOnly" || a == "inputOutput" || a == "inputOnly" || a == "outputOnly";
}
bool AccesoConValor(std::string_view a) {
    const std::string x = AccesoX3D(a);
    return x == "initializeOnly" || x == "inputOutput";
}
bool EsSentenciaClasica(std::string_view w) {
    return w == "ROUTE" || w == "PROTO" || w == "EXTERNPROTO" || w == "IMPORT" || w == "EXPORT";
}

// Types of the fields of the catalogue's nodes, of the scene's prototypes and of the nodes
// with their own declarations; the element name of each DEF name.
struct Tipos {
    const GestorNodos* nodos = nullptr;
    std::unordered_map<std::string, std::unordered_map<std::string, std::string>> protos;
    std::unordered_map<std::string, std::string> defs;

    // Empty when unknown.
    std::string DeCampo(const Elemento& nodo, std::string_view campo) const {
        for (const auto& d : nodo.hijos)
            if (d->clase == Clase::Declaracion && d->nombre == campo) return d->tipoCampo;
        if (auto p = protos.find(nodo.nombre); p != protos.end()) {
            auto c = p->second.find(std::string(campo));
            return c == p->second.end() ? std::string() : c->second;
        }
        if (nodo.instancia || !nodos) return {};
        const Nodo* n = nodos->BuscarNodo(nodo.nombre);
        const Campo* c = n ? n->BuscarCampo(campo) : nullptr;
        if (!c || !c->tipo || c->tipo == &nodos->tipoIndefinido) return {};
        return c->tipo->nombre;
    }
    bool Conocido(const Elemento& nodo) const {
        return protos.count(nodo.nombre) ||
               (!nodo.instancia && nodos && nodos->BuscarNodo(nodo.nombre));
    }
    std::string ContenedorPorDefecto(std::string_view tipo, bool instancia) const {
        if (instancia || protos.count(std::string(tipo))) return "children";
        std::string c = nodos ? nodos->ContainerFieldPorDefecto(tipo) : std::string();
        return c.empty() ? "children" : c;
    }
    void Declarar(const Elemento& proto) {
        auto& m = protos[proto.nombre];
        for (const auto& d : proto.interfaz)
            if (d->clase == Clase::Declaracion) m[d->nombre] = d->tipoCampo;
    }
};

// The element path in front of problems: the enclosing nodes, outermost first.
struct Ruta {
    std::vector<std::pair<std::string, std::string>> nodos;
    std::vector<std::string>* problemas;
    void Problema(const std::string& texto) const {
        std::vector<std::pair<std::string_view, std::string_view>> v;
        for (auto it = nodos.rbegin(); it != nodos.rend(); ++it)
            v.emplace_back(it->first, it->second);
        problemas->push_back(RutaProblema(v) + texto);
    }
};

// Quoted strings of a value text: "a" "b\"c" gives a and b"c. Text that does not begin
// with a quote is one string (an XML url written without quotes).
std::vector<std::string> CadenasDeTexto(std::string_view t) {
    std::vector<std::string> r;
    size_t i = 0;
    while (i < t.size()) {
        while (i < t.size() && EsSeparador(t[i]))
            ++i;
        if (i >= t.size()) break;
        if (t[i] != '"') {
            r.emplace_back(RecortarVista(t.substr(i)));
            break;
        }
        std::string s;
        ++i;
        while (i < t.size() && t[i] != '"') {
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

// ---------------------------------------------------------------------------------------
// Reading XML.

class LectorXmlConversion {
public:
    LectorXmlConversion(Tipos& tipos, Ruta& ruta) : tipos(tipos), ruta(ruta) {}

    void Leer(std::string_view texto, Escena& escena) {
        EscanerXml esc(texto);
        pila.clear();
        pila.push_back({"", nullptr, &escena.cuerpo, false});
        while (esc.Siguiente()) {
            const ParteXml p = esc.Parte();
            Abierto& arriba = pila.back();
            if (p == ParteXml::Comentario) {
                if (arriba.lista) {
                    auto c = Nuevo(Clase::Comentario);
                    c->nombre = std::string(esc.Contenido());
                    arriba.lista->push_back(std::move(c));
                }
                continue;
            }
            if (p == ParteXml::Cdata || p == ParteXml::Texto) {
                if (arriba.e && arriba.nodo && (p == ParteXml::Cdata || arriba.e->codigo.empty()))
                    arriba.e->codigo += esc.Contenido();
                continue;
            }
            if (p == ParteXml::Erronea) {
                ruta.Problema("XML error.");
                continue;
            }
            if (saltados > 0) { // inside an element too deep to keep
                if (p == ParteXml::Inicio) ++saltados;
                if (p == ParteXml::Fin) --saltados;
                continue;
            }
            if (p == ParteXml::Inicio && pila.size() > PROFUNDIDAD_MAXIMA) {
                if (!avisado) ruta.Problema(DEMASIADO_PROFUNDO);
                avisado = true;
                saltados = 1;
                continue;
            }
            if (p == ParteXml::Fin) {
                if (pila.size() > 1) {
                    Cerrar(pila.back());
                    pila.pop_back();
                }
                continue;
            }
            if (p != ParteXml::Inicio && p != ParteXml::Vacio) continue;
            Abierto nuevo = Abrir(esc, escena, arriba);
            if (p == ParteXml::Inicio)
                pila.push_back(std::move(nuevo));
            else
                Cerrar(nuevo);
        }
        while (pila.size() > 1) {
            Cerrar(pila.back());
            pila.pop_back();
        }
    }

private:
    struct Abierto {
        std::string nombre;
        Elemento* e;  // the element its children belong to, if any
        Lista* lista; // where children go; null where none may stand
        bool nodo;
    };

    Abierto Abrir(EscanerXml& esc, Escena& escena, const Abierto& arriba) {
        const std::string nombre(esc.Nombre());
        Abierto nuevo{nombre, nullptr, nullptr, false};
        Elemento* padre = arriba.e;
        Lista* lista = arriba.lista;
        if (nombre == "X3D") {
            if (auto v = esc.Atributo("version")) escena.version = *v;
            if (auto v = esc.Atributo("profile")) escena.perfil = *v;
            nuevo.lista = lista;
        } else if (nombre == "head" || nombre == "Scene") {
            nuevo.lista = lista;
        } else if (nombre == "component") {
            escena.componentes.push_back(Atr(esc, "name") + ":" + Atr(esc, "level"));
        } else if (nombre == "unit") {
            escena.unidades.push_back(Atr(esc, "category") + " " + Atr(esc, "name") + " " +
                                      Atr(esc, "conversionFactor"));
        } else if (nombre == "meta") {
            escena.metas.emplace_back(Atr(esc, "name"), Atr(esc, "content"));
        } else if (nombre == "ProtoInterface" && padre && padre->clase == Clase::Proto) {
            nuevo.e = padre;
            nuevo.lista = &padre->interfaz;
        } else if (nombre == "ProtoBody" && padre && padre->clase == Clase::Proto) {
            nuevo.e = padre;
            nuevo.lista = &padre->hijos;
        } else if (!lista) {
            ruta.Problema("The element " + nombre + " stands where no node may stand.");
        } else if (nombre == "ROUTE") {
            auto r = Nuevo(Clase::Ruta);
            r->partes[0] = Atr(esc, "fromNode");
            r->partes[1] = Atr(esc, "fromField");
            r->partes[2] = Atr(esc, "toNode");
            r->partes[3] = Atr(esc, "toField");
            lista->push_back(std::move(r));
        } else if (nombre == "IMPORT") {
            auto r = Nuevo(Clase::Importar);
            r->partes[0] = Atr(esc, "inlineDEF");
            r->partes[1] = Atr(esc, "importedDEF");
            r->partes[2] = Atr(esc, "AS");
            lista->push_back(std::move(r));
        } else if (nombre == "EXPORT") {
            auto r = Nuevo(Clase::Exportar);
            r->partes[0] = Atr(esc, "localDEF");
            r->partes[1] = Atr(esc, "AS");
            lista->push_back(std::move(r));
        } else if (nombre == "IS") {
            nuevo.e = padre;
            nuevo.lista = lista;
        } else if (nombre == "connect") {
            auto r = Nuevo(Clase::Conexion);
            r->partes[0] = Atr(esc, "nodeField");
            r->partes[1] = Atr(esc, "protoField");
            lista->push_back(std::move(r));
        } else if (nombre == "ProtoDeclare" || nombre == "ExternProtoDeclare") {
            auto r = Nuevo(nombre == "ProtoDeclare" ? Clase::Proto : Clase::ExternProto);
            r->nombre = Atr(esc, "name");
            if (auto u = esc.Atributo("url")) r->cadenas = CadenasDeTexto(*u);
            Documentacion(esc, "prototype " + r->nombre);
            nuevo.e = r.get();
            nuevo.lista = r->clase == Clase::Proto ? nullptr : &r->interfaz;
            lista->push_back(std::move(r));
        } else if (nombre == "field" || (nombre == "fieldValue" && padre && padre->instancia)) {
            auto d = Nuevo(Clase::Declaracion);
            d->nombre = Atr(esc, "name");
            if (nombre == "field") {
                d->tipoCampo = Atr(esc, "type");
                d->acceso = AccesoX3D(Atr(esc, "accessType"));
            } else {
                d->acceso = "fieldValue";
                d->tipoCampo = tipos.DeCampo(*padre, d->nombre);
                if (d->tipoCampo.empty())
                    ruta.Problema("The type of the field " + d->nombre + " of " + padre->nombre +
                                  " is unknown.");
            }
            Documentacion(esc, "field " + d->nombre);
            if (const std::string* v = esc.Atributo("value")) {
                d->conValor = true;
                PonerValor(*d, d->tipoCampo, *v);
            } else if (EsTipoNodo(d->tipoCampo) && AccesoConValor(d->acceso) &&
                       !(padre && padre->clase == Clase::ExternProto)) {
                d->conValor = true;
            }
            nuevo.e = d.get();
            nuevo.lista = &d->hijos;
            lista->push_back(std::move(d));
        } else {
            auto n = Nuevo(Clase::Nodo);
            n->instancia = nombre == "ProtoInstance";
            n->nombre = n->instancia ? Atr(esc, "name") : nombre;
            ruta.nodos.emplace_back(n->nombre, Atr(esc, "DEF"));
            const bool conocido = tipos.Conocido(*n);
            if (!conocido && esc.Atributo("USE") == nullptr)
                ruta.Problema("The node " + n->nombre +
                              " is not registered: the types of its fields are unknown.");
            for (AtributoXml& a : esc.Atributos()) {
                if (a.nombre == "DEF") {
                    n->def = a.valor;
                } else if (a.nombre == "USE") {
                    n->use = a.valor;
                } else if (a.nombre == "containerField") {
                    n->contenedor = a.valor;
                } else if (n->instancia && a.nombre == "name") {
                } else if (a.nombre == "class" || a.nombre.starts_with("xmlns") ||
                           a.nombre.find(':') != std::string_view::npos) {
                    ruta.Problema("The attribute " + std::string(a.nombre) +
                                  " has no classic form.");
                } else {
                    auto v = Nuevo(Clase::Valor);
                    v->nombre = std::string(a.nombre);
                    v->tipoCampo = tipos.DeCampo(*n, v->nombre);
                    if (v->tipoCampo.empty() && conocido)
                        ruta.Problema("The field " + v->nombre + " of " + n->nombre +
                                      " is unknown: its type is not known.");
                    PonerValor(*v, v->tipoCampo, std::move(a.valor));
                    n->hijos.push_back(std::move(v));
                }
            }
            if (!n->def.empty()) tipos.defs[n->def] = n->nombre;
            if (n->contenedor.empty() && padre && padre->clase == Clase::Declaracion)
                n->contenedor = padre->nombre;
            nuevo.e = n.get();
            nuevo.lista = &n->hijos;
            nuevo.nodo = true;
            lista->push_back(std::move(n));
        }
        return nuevo;
    }

    void Documentacion(const EscanerXml& esc, const std::string& de) {
        for (const char* a : {"appinfo", "documentation"})
            if (esc.Atributo(a))
                ruta.Problema(std::string("The ") + a + " of the " + de + " has no classic form.");
    }

    void Cerrar(const Abierto& a) {
        if (a.nodo) ruta.nodos.pop_back();
        if (a.e && ((a.e->clase == Clase::Proto && a.nombre == "ProtoInterface") ||
                    (a.e->clase == Clase::ExternProto && a.nombre == "ExternProtoDeclare")))
            tipos.Declarar(*a.e);
    }

    static std::string Atr(const EscanerXml& esc, std::string_view nombre) {
        const std::string* v = esc.Atributo(nombre);
        return v ? *v : std::string();
    }

    // An attribute value into the form of its type.
    static void PonerValor(Elemento& e, std::string_view tipo, std::string valor) {
        Decodificar(valor);
        if (tipo == "SFString")
            e.cadenas.push_back(std::move(valor));
        else if (tipo == "MFString")
            e.cadenas = CadenasDeTexto(valor);
        else
            e.texto = std::move(valor);
    }

    // The character references the scanner keeps (a tab, a line break) are the characters
    // here, and so is "&amp;" before another reference.
    static void Decodificar(std::string& v) {
        if (v.find('&') == std::string::npos) return;
        std::string r;
        r.reserve(v.size());
        for (size_t i = 0; i < v.size(); ++i) {
            const std::string_view resto = std::string_view(v).substr(i);
            const size_t n = v[i] == '&' ? EscanerXml::LongitudReferencia(resto) : 0;
            if (n == 0) {
                r += v[i];
                continue;
            }
            if (resto.starts_with("&amp;")) {
                r += '&';
            } else if (v[i + 1] == '#') {
                const bool hex = v[i + 2] == 'x' || v[i + 2] == 'X';
                const std::string digitos(resto.substr(hex ? 3 : 2, n - (hex ? 4 : 3)));
                const long codigo = std::strtol(digitos.c_str(), nullptr, hex ? 16 : 10);
                if (codigo > 0 && codigo < 128)
                    r += static_cast<char>(codigo);
                else
                    r += resto.substr(0, n);
            } else {
                r += resto.substr(0, n);
            }
            i += n - 1;
        }
        v = std::move(r);
    }

    Tipos& tipos;
    Ruta& ruta;
    std::vector<Abierto> pila;
    int saltados = 0;
    bool avisado = false;
};

// ---------------------------------------------------------------------------------------
// Reading the classic encoding.

class LectorClasicoConversion {
public:
    LectorClasicoConversion(Tipos& tipos, Ruta& ruta) : tipos(tipos), ruta(ruta) {}

    void Leer(std::string_view t, Escena& escena) {
        texto = t;
        pos = texto.starts_with("\xEF\xBB\xBF") ? 3 : 0;
        // The first line names the encoding and its version.
        size_t finPrimera = texto.find_first_of("\r\n", pos);
        if (finPrimera == std::string_view::npos) finPrimera = texto.size();
        const std::string_view primera = texto.substr(pos, finPrimera - pos);
        if (primera.starts_with("#X3D")) {
            std::string_view v = RecortarVista(primera.substr(4));
            if (v.starts_with("V")) v.remove_prefix(1);
            v = v.substr(0, v.find_first_of(" \t"));
            if (!v.empty()) escena.version = std::string(v);
            pos = finPrimera;
        } else if (primera.starts_with("#VRML")) {
            pos = finPrimera;
        }
        while (true) {
            Saltar(&escena.cuerpo);
            if (pos >= texto.size()) break;
            const std::string_view w = Palabra();
            if (w == "PROFILE") {
                pos += w.size();
                escena.perfil = std::string(SiguientePalabra());
            } else if (w == "COMPONENT") {
                pos += w.size();
                std::string c(SiguientePalabra());
                Saltar(nullptr);
                if (pos < texto.size() && texto[pos] == ':') { // "name : level"
                    ++pos;
                    c += ":" + std::string(SiguientePalabra());
                }
                escena.componentes.push_back(c);
            } else if (w == "UNIT") {
                pos += w.size();
                std::string u(SiguientePalabra());
                u += " " + std::string(SiguientePalabra());
                u += " " + std::string(SiguientePalabra());
                escena.unidades.push_back(u);
            } else if (w == "META") {
                pos += w.size();
                std::string a = Cadena();
                std::string b = Cadena();
                escena.metas.emplace_back(a, b);
            } else if (!Sentencia(escena.cuerpo)) {
                Inesperado();
            }
        }
    }

private:
    void Inesperado() {
        ruta.Problema("Unexpected text " + std::string(texto.substr(pos, 1)) + ".");
        ++pos;
    }

    // Blanks and comments; the comments go to the list when one is given.
    void Saltar(Lista* comentarios) {
        while (pos < texto.size()) {
            const char c = texto[pos];
            if (EsSeparador(c)) {
                ++pos;
            } else if (c == '#') {
                size_t fin = texto.find_first_of("\r\n", pos);
                if (fin == std::string_view::npos) fin = texto.size();
                if (comentarios) {
                    auto e = Nuevo(Clase::Comentario);
                    e->nombre = std::string(texto.substr(pos + 1, fin - pos - 1));
                    comentarios->push_back(std::move(e));
                }
                pos = fin;
            } else {
                break;
            }
        }
    }
    static bool EsFinPalabra(char c) {
        return EsSeparador(c) || c == '{' || c == '}' || c == '[' || c == ']' || c == '"' ||
               c == '#';
    }
    // The word at the cursor, not consumed; a bracket or brace is a word of one character.
    std::string_view Palabra() const {
        if (pos >= texto.size()) return {};
        size_t i = pos;
        if (i < texto.size() &&
            (texto[i] == '{' || texto[i] == '}' || texto[i] == '[' || texto[i] == ']'))
            return texto.substr(i, 1);
        while (i < texto.size() && !EsFinPalabra(texto[i]))
            ++i;
        return texto.substr(pos, i - pos);
    }
    // The word after the blanks, not consumed.
    std::string_view Mirar() {
        Saltar(nullptr);
        return Palabra();
    }
    std::string_view SiguientePalabra() {
        Saltar(nullptr);
        const std::string_view w = Palabra();
        pos += w.size();
        return w;
    }
    bool Espera(char c) {
        Saltar(nullptr);
        if (pos < texto.size() && texto[pos] == c) {
            ++pos;
            return true;
        }
        ruta.Problema(std::string("Expected ") + c + ".");
        return false;
    }
    std::string Cadena() {
        Saltar(nullptr);
        if (pos >= texto.size() || texto[pos] != '"') return std::string(SiguientePalabra());
        std::string s;
        ++pos;
        while (pos < texto.size() && texto[pos] != '"') {
            if (texto[pos] == '\\' && pos + 1 < texto.size()) ++pos;
            s += texto[pos++];
        }
        if (pos >= texto.size())
            ruta.Problema("A string does not end.");
        else
            ++pos; // the closing quote
        return s;
    }

    static void Partir(std::string_view w, std::string& a, std::string& b) {
        const size_t p = w.rfind('.');
        a = std::string(w.substr(0, p));
        if (p != std::string_view::npos) b = std::string(w.substr(p + 1));
    }

    // A statement or a node at the cursor, appended to the list; false when there is none.
    bool Sentencia(Lista& lista) {
        const std::string_view w = Palabra();
        if (w == "ROUTE") {
            pos += w.size();
            auto r = Nuevo(Clase::Ruta);
            const std::string_view a = SiguientePalabra();
            if (SiguientePalabra() != "TO") ruta.Problema("Expected TO in a ROUTE.");
            const std::string_view b = SiguientePalabra();
            Partir(a, r->partes[0], r->partes[1]);
            Partir(b, r->partes[2], r->partes[3]);
            lista.push_back(std::move(r));
            return true;
        }
        if (w == "IMPORT" || w == "EXPORT") {
            pos += w.size();
            auto r = Nuevo(w == "IMPORT" ? Clase::Importar : Clase::Exportar);
            if (r->clase == Clase::Importar)
                Partir(SiguientePalabra(), r->partes[0], r->partes[1]);
            else
                r->partes[0] = std::string(SiguientePalabra());
            if (Mirar() == "AS") {
                SiguientePalabra();
                r->partes[r->clase == Clase::Importar ? 2 : 1] = std::string(SiguientePalabra());
            }
            lista.push_back(std::move(r));
            return true;
        }
        if (w == "PROTO" || w == "EXTERNPROTO") {
            pos += w.size();
            auto r = Nuevo(w == "PROTO" ? Clase::Proto : Clase::ExternProto);
            r->nombre = std::string(SiguientePalabra());
            Interfaz(*r);
            tipos.Declarar(*r);
            if (r->clase == Clase::Proto) {
                if (Espera('{')) Cuerpo(r->hijos);
            } else {
                Valor(*r, "MFString");
            }
            lista.push_back(std::move(r));
            return true;
        }
        if (w.empty() || w == "{" || w == "}" || w == "[" || w == "]") return false;
        auto n = Nodo();
        if (!n) return false;
        lista.push_back(std::move(n));
        return true;
    }

    // Past blanks and comments (kept in comentarios): true at the end of a list, its closing
    // character passed over; the end of the text before it is a problem.
    bool FinDeLista(char cierre, Lista* comentarios) {
        Saltar(comentarios);
        if (pos >= texto.size()) {
            ruta.Problema(std::string("Expected ") + cierre + ".");
            return true;
        }
        if (texto[pos] != cierre) return false;
        ++pos;
        return true;
    }

    // Statements up to the closing brace.
    void Cuerpo(Lista& lista) {
        while (!FinDeLista('}', &lista)) {
            if (!Sentencia(lista)) Inesperado();
        }
    }

    void Interfaz(Elemento& proto) {
        if (!Espera('[')) return;
        while (!FinDeLista(']', &proto.interfaz)) {
            const std::string_view acceso = Palabra();
            if (!EsAcceso(acceso)) {
                Inesperado();
                continue;
            }
            pos += acceso.size();
            auto d = Nuevo(Clase::Declaracion);
            d->acceso = AccesoX3D(acceso);
            d->tipoCampo = std::string(SiguientePalabra());
            d->nombre = std::string(SiguientePalabra());
            if (proto.clase == Clase::Proto && AccesoConValor(d->acceso)) {
                d->conValor = true;
                Valor(*d, d->tipoCampo);
            }
            proto.interfaz.push_back(std::move(d));
        }
    }

    static bool EsNombre(std::string_view w) {
        return !w.empty() && (std::isalpha(static_cast<unsigned char>(w[0])) || w[0] == '_') &&
               w != "TRUE" && w != "FALSE";
    }

    // A node, "USE name" or "DEF name node"; null when none begins at the cursor.
    std::unique_ptr<Elemento> Nodo() {
        auto n = Nuevo(Clase::Nodo);
        std::string_view w = SiguientePalabra();
        if (w == "USE") {
            n->use = std::string(SiguientePalabra());
            if (auto it = tipos.defs.find(n->use); it != tipos.defs.end()) {
                n->nombre = it->second;
                n->instancia = tipos.protos.count(n->nombre) > 0;
            } else {
                ruta.Problema("USE " + n->use + " names no node given before it.");
            }
            return n;
        }
        if (w == "DEF") {
            n->def = std::string(SiguientePalabra());
            w = SiguientePalabra();
        }
        if (!EsNombre(w)) {
            pos -= w.size();
            return nullptr;
        }
        if (ruta.nodos.size() >= PROFUNDIDAD_MAXIMA) {
            if (!avisado) ruta.Problema(DEMASIADO_PROFUNDO);
            avisado = true;
            SaltarBloque();
            auto c = Nuevo(Clase::Comentario);
            c->nombre = "nodes nested too deep were left out here";
            return c;
        }
        n->nombre = std::string(w);
        n->instancia = tipos.protos.count(n->nombre) > 0 &&
                       !(tipos.nodos && tipos.nodos->BuscarNodo(n->nombre));
        if (!n->def.empty()) tipos.defs[n->def] = n->nombre;
        ruta.nodos.emplace_back(n->nombre, n->def);
        const bool conocido = tipos.Conocido(*n);
        if (!conocido)
            ruta.Problema("The node " + n->nombre +
                          " is not registered: the types of its fields are unknown.");
        if (Espera('{')) Campos(*n, conocido);
        ruta.nodos.pop_back();
        return n;
    }

    void Campos(Elemento& n, bool conocido) {
        while (!FinDeLista('}', &n.hijos)) {
            const std::string_view campo = Palabra();
            if (!EsNombre(campo)) {
                Inesperado();
                continue;
            }
            if (EsSentenciaClasica(campo)) {
                Sentencia(n.hijos);
                continue;
            }
            pos += campo.size();
            if (EsAcceso(campo)) { // a field of the node's own
                auto d = Nuevo(Clase::Declaracion);
                d->acceso = AccesoX3D(campo);
                d->tipoCampo = std::string(SiguientePalabra());
                d->nombre = std::string(SiguientePalabra());
                const std::string nombreCampo = d->nombre;
                const bool valor = AccesoConValor(d->acceso) && Mirar() != "IS";
                if (valor) {
                    d->conValor = true;
                    Valor(*d, d->tipoCampo);
                }
                n.hijos.push_back(std::move(d));
                if (!valor && Mirar() == "IS") Conexion(n, nombreCampo);
                continue;
            }
            if (Mirar() == "IS") {
                Conexion(n, std::string(campo));
                continue;
            }
            const std::string tipo = tipos.DeCampo(n, campo);
            if (tipo.empty() && conocido)
                ruta.Problema("The field " + std::string(campo) + " of " + n.nombre +
                              " is unknown: its type is not known.");
            if (n.instancia && EsTipoNodo(tipo) && Mirar() == "NULL") {
                // an instance's field given no node: it stays given
                SiguientePalabra();
                auto d = Nuevo(Clase::Declaracion);
                d->acceso = "fieldValue";
                d->nombre = std::string(campo);
                d->tipoCampo = tipo;
                n.hijos.push_back(std::move(d));
                continue;
            }
            if (EsTipoNodo(tipo) || (tipo.empty() && SiguienteEsNodo())) {
                Nodos(n.hijos, std::string(campo), tipo != "SFNode");
                continue;
            }
            auto v = Nuevo(Clase::Valor);
            v->nombre = std::string(campo);
            v->tipoCampo = tipo;
            Valor(*v, tipo);
            n.hijos.push_back(std::move(v));
        }
    }

    void Conexion(Elemento& n, const std::string& campo) {
        SiguientePalabra(); // IS
        auto c = Nuevo(Clase::Conexion);
        c->partes[0] = campo;
        c->partes[1] = std::string(SiguientePalabra());
        n.hijos.push_back(std::move(c));
    }

    // Whether a node (or USE, or NULL, or a list of them) begins at the cursor.
    bool SiguienteEsNodo() {
        const std::string_view w = Mirar();
        if (w == "NULL" || w == "USE" || w == "DEF") return true;
        const size_t guarda = pos;
        bool r = false;
        if (w == "[") {
            ++pos;
            const std::string_view x = Mirar();
            r = x == "USE" || x == "DEF" || EsNombre(x);
        } else if (EsNombre(w)) {
            pos += w.size();
            Saltar(nullptr);
            r = pos < texto.size() && texto[pos] == '{';
        }
        pos = guarda;
        return r;
    }

    // The nodes of a node-valued field, each with the field as its container.
    void Nodos(Lista& lista, const std::string& campo, bool varios) {
        Saltar(&lista);
        if (Palabra() == "NULL") {
            pos += 4;
            return;
        }
        auto poner = [&](std::unique_ptr<Elemento> e) {
            e->contenedor = campo;
            lista.push_back(std::move(e));
        };
        if (pos >= texto.size() || texto[pos] != '[') {
            if (auto n = Nodo())
                poner(std::move(n));
            else
                ruta.Problema("Expected a node in " + campo + ".");
            return;
        }
        if (!varios) ruta.Problema("A list given to the single-node field " + campo + ".");
        ++pos;
        while (!FinDeLista(']', &lista)) {
            const std::string_view w = Palabra();
            if (EsSentenciaClasica(w)) {
                Sentencia(lista);
            } else if (w == "NULL") {
                pos += 4;
            } else if (auto n = Nodo()) {
                poner(std::move(n));
            } else {
                Inesperado();
            }
        }
    }

    // A value by its type; node-valued declarations take nodes.
    void Valor(Elemento& e, const std::string& tipo) {
        Saltar(nullptr);
        if (EsTipoNodo(tipo)) {
            Nodos(e.hijos, e.nombre, tipo == "MFNode");
            return;
        }
        const bool lista = pos < texto.size() && texto[pos] == '[';
        if (EsTipoCadena(tipo) || (tipo.empty() && pos < texto.size() && texto[pos] == '"')) {
            if (tipo.empty()) e.tipoCampo = "MFString";
            if (!lista) {
                e.cadenas.push_back(Cadena());
                return;
            }
            if (tipo == "SFString") ruta.Problema("A list given to the string " + e.nombre + ".");
            ++pos;
            while (true) {
                Saltar(nullptr);
                if (pos >= texto.size() || texto[pos] == ']') break;
                e.cadenas.push_back(Cadena());
            }
            if (pos < texto.size())
                ++pos; // the closing bracket
            else
                ruta.Problema("Expected ].");
            return;
        }
        if (lista) {
            ++pos;
            size_t fin = texto.find(']', pos);
            if (fin == std::string_view::npos) {
                ruta.Problema("Expected ].");
                fin = texto.size();
            }
            const std::string_view v = texto.substr(pos, fin - pos);
            if (v.find('#') == std::string_view::npos) {
                e.crudo = v;
            } else { // the value without the comments in it
                for (size_t i = 0; i < v.size(); ++i) {
                    if (v[i] == '#') {
                        const size_t f = v.find_first_of("\r\n", i);
                        i = f == std::string_view::npos ? v.size() : f;
                        e.texto += ' ';
                        if (i < v.size()) e.texto += v[i];
                        continue;
                    }
                    e.texto += v[i];
                }
            }
            pos = std::min(fin + 1, texto.size());
            if (!EsMF(tipo) && !tipo.empty())
                ruta.Problema("A list given to the single value " + e.nombre + ".");
            return;
        }
        if (tipo == "SFImage" || tipo == "MFImage") {
            // width, height, components, then one number per pixel
            const std::string a(SiguientePalabra()), b(SiguientePalabra()), c(SiguientePalabra());
            e.texto = a + " " + b + " " + c;
            auto medida = [this](const std::string& x) {
                return std::clamp<long long>(std::strtoll(x.c_str(), nullptr, 0), 0,
                                             static_cast<long long>(texto.size()));
            };
            const long long pixeles =
                std::min<long long>(medida(a) * medida(b), static_cast<long long>(texto.size()));
            for (long long i = 0; i < pixeles && pos < texto.size(); ++i) {
                e.texto += ' ';
                e.texto += SiguientePalabra();
            }
            return;
        }
        if (tipo.empty()) { // unknown type, a best guess: the words up to the next name
            e.texto = std::string(SiguientePalabra());
            for (std::string_view w = Mirar();
                 !w.empty() && !EsNombre(w) && w != "{" && w != "}" && w != "[" && w != "]";
                 w = Mirar()) {
                e.texto += ' ';
                e.texto += SiguientePalabra();
            }
            return;
        }
        for (int i = 0; i < Componentes(tipo); ++i) {
            if (i) e.texto += ' ';
            e.texto += SiguientePalabra();
        }
    }

    // The node body at the cursor, its braces, strings and comments balanced.
    void SaltarBloque() {
        Saltar(nullptr);
        int nivel = 0;
        while (pos < texto.size()) {
            const char c = texto[pos];
            if (c == '"') {
                Cadena();
                continue;
            }
            if (c == '#') {
                Saltar(nullptr);
                continue;
            }
            ++pos;
            if (c == '{') ++nivel;
            if (c == '}' && --nivel <= 0) return;
        }
    }

    Tipos& tipos;
    Ruta& ruta;
    std::string_view texto;
    size_t pos = 0;
    bool avisado = false;
};

// ---------------------------------------------------------------------------------------
// Writing.

// Number lists keep their line breaks and blanks in XML: they are blanks there too.
void EscaparNumeros(std::string_view v, std::string& salida) {
    // one library search per character beats one pass over a set on long values; in an
    // attribute in single quotes only these three need a reference
    bool limpio = true;
    for (char c : {'&', '<', '\''})
        limpio = limpio && v.find(c) == std::string_view::npos;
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

class Escritor {
public:
    Escritor(const Tipos& tipos, Ruta& ruta, std::string_view fin)
        : tipos(tipos), ruta(ruta), fin(fin) {
        ancho = configuracion ? configuracion->anidamiento : 2;
        if (ancho <= 0 || ancho > 8) ancho = 2;
    }
    std::string salida;

protected:
    void Sangria(int nivel) {
        salida.append(static_cast<size_t>(std::min(nivel, 60) * ancho), ' ');
    }
    void FinLinea() { salida += fin; }
    void Linea(int nivel, std::string_view t) {
        Sangria(nivel);
        salida += t;
        FinLinea();
    }
    // The field of the parent that holds the node.
    std::string Contenedor(const Elemento& n) const {
        return n.contenedor.empty() ? tipos.ContenedorPorDefecto(n.nombre, n.instancia)
                                    : n.contenedor;
    }

    const Tipos& tipos;
    Ruta& ruta;
    std::string_view fin;
    int ancho = 2;
};

class EscritorXmlConversion : public Escritor {
public:
    using Escritor::Escritor;

    void Escribir(const Escena& e) {
        const std::string& v = e.version;
        Linea(0, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
        Linea(0, "<!DOCTYPE X3D PUBLIC \"ISO//Web3D//DTD X3D " + v +
                     "//EN\" \"http://www.web3d.org/specifications/x3d-" + v + ".dtd\">");
        Linea(0, "<X3D profile=" + Citar(e.perfil.empty() ? "Immersive" : e.perfil) +
                     " version=" + Citar(v) +
                     " xmlns:xsd='http://www.w3.org/2001/XMLSchema-instance' "
                     "xsd:noNamespaceSchemaLocation='http://www.web3d.org/specifications/x3d-" +
                     v + ".xsd'>");
        if (!e.componentes.empty() || !e.unidades.empty() || !e.metas.empty()) {
            Linea(1, "<head>");
            for (const std::string& c : e.componentes) {
                const size_t p = c.find(':');
                Linea(2, "<component name=" + Citar(c.substr(0, p)) + " level=" +
                             Citar(p == std::string::npos ? "" : c.substr(p + 1)) + "/>");
            }
            for (const std::string& u : e.unidades) {
                const size_t a = u.find(' '), b = u.find(' ', a + 1);
                Linea(2, "<unit category=" + Citar(u.substr(0, a)) +
                             " name=" + Citar(u.substr(a + 1, b - a - 1)) + " conversionFactor=" +
                             Citar(b == std::string::npos ? "" : u.substr(b + 1)) + "/>");
            }
            for (const auto& [n, c] : e.metas)
                Linea(2, "<meta name=" + Citar(n) + " content=" + Citar(c) + "/>");
            Linea(1, "</head>");
        }
        Linea(1, "<Scene>");
        for (const auto& h : e.cuerpo)
            Elem(*h, 2, nullptr);
        Linea(1, "</Scene>");
        Linea(0, "</X3D>");
    }

private:
    static std::string Citar(std::string_view v) { return "'" + EscaparXml(v) + "'"; }

    void Atributo(std::string_view nombre, const Elemento& v) {
        salida += ' ';
        salida += nombre;
        salida += "='";
        const std::string_view tipo = v.tipoCampo;
        if (tipo == "SFString") {
            if (!v.cadenas.empty()) salida += EscaparXml(v.cadenas.front());
        } else if (tipo == "MFString" || (!v.cadenas.empty() && v.Texto().empty())) {
            std::string t;
            for (size_t i = 0; i < v.cadenas.size(); ++i) {
                if (i) t += ' ';
                t += CitarClasica(v.cadenas[i]);
            }
            salida += EscaparXml(t);
        } else if (tipo == "SFBool" || tipo == "MFBool") {
            salida += Booleanos(v.Texto(), true);
        } else {
            EscaparNumeros(RecortarVista(v.Texto()), salida);
        }
        salida += '\'';
    }

    void Elem(const Elemento& e, int nivel, const Elemento* padre) {
        switch (e.clase) {
        case Clase::Comentario:
            Linea(nivel,
                  "<!-- " + EscritorEscena::EscaparComentario(RecortarVista(e.nombre)) + " -->");
            return;
        case Clase::Ruta:
            Linea(nivel, "<ROUTE fromNode=" + Citar(e.partes[0]) +
                             " fromField=" + Citar(e.partes[1]) + " toNode=" + Citar(e.partes[2]) +
                             " toField=" + Citar(e.partes[3]) + "/>");
            return;
        case Clase::Importar:
            Linea(nivel, "<IMPORT inlineDEF=" + Citar(e.partes[0]) +
                             " importedDEF=" + Citar(e.partes[1]) +
                             (e.partes[2].empty() ? "" : " AS=" + Citar(e.partes[2])) + "/>");
            return;
        case Clase::Exportar:
            Linea(nivel, "<EXPORT localDEF=" + Citar(e.partes[0]) +
                             (e.partes[1].empty() ? "" : " AS=" + Citar(e.partes[1])) + "/>");
            return;
        case Clase::Proto:
        case Clase::ExternProto:
            Proto(e, nivel);
            return;
        case Clase::Conexion:
            Linea(nivel, "<connect nodeField=" + Citar(e.partes[0]) +
                             " protoField=" + Citar(e.partes[1]) + "/>");
            return;
        case Clase::Declaracion:
            Declaracion(e, nivel);
            return;
        case Clase::Valor:
            return;
        case Clase::Nodo:
            Nodo(e, nivel, padre);
            return;
        }
    }

    void Declaracion(const Elemento& d, int nivel) {
        const bool valorFijo = d.acceso == "fieldValue";
        Sangria(nivel);
        salida += valorFijo ? "<fieldValue name=" : "<field name=";
        salida += Citar(d.nombre);
        if (!valorFijo) salida += " type=" + Citar(d.tipoCampo) + " accessType=" + Citar(d.acceso);
        if (d.conValor && !EsTipoNodo(d.tipoCampo)) Atributo("value", d);
        if (d.hijos.empty()) {
            salida += "/>";
            FinLinea();
            return;
        }
        salida += '>';
        FinLinea();
        for (const auto& h : d.hijos)
            Elem(*h, nivel + 1, &d);
        Linea(nivel, valorFijo ? "</fieldValue>" : "</field>");
    }

    void Proto(const Elemento& p, int nivel) {
        const bool externo = p.clase == Clase::ExternProto;
        Sangria(nivel);
        salida += (externo ? "<ExternProtoDeclare name=" : "<ProtoDeclare name=") + Citar(p.nombre);
        if (externo) {
            Elemento u;
            u.tipoCampo = "MFString";
            u.cadenas = p.cadenas;
            Atributo("url", u);
        }
        salida += '>';
        FinLinea();
        if (externo) {
            for (const auto& d : p.interfaz)
                Elem(*d, nivel + 1, nullptr);
            Linea(nivel, "</ExternProtoDeclare>");
            return;
        }
        Linea(nivel + 1, "<ProtoInterface>");
        for (const auto& d : p.interfaz)
            Elem(*d, nivel + 2, nullptr);
        Linea(nivel + 1, "</ProtoInterface>");
        Linea(nivel + 1, "<ProtoBody>");
        for (const auto& h : p.hijos)
            Elem(*h, nivel + 2, nullptr);
        Linea(nivel + 1, "</ProtoBody>");
        Linea(nivel, "</ProtoDeclare>");
    }

    void Nodo(const Elemento& n, int nivel, const Elemento* padre) {
        const std::string nombre = n.instancia ? "ProtoInstance" : n.nombre;
        Sangria(nivel);
        salida += '<';
        salida += nombre;
        if (n.instancia) salida += " name=" + Citar(n.nombre);
        if (!n.def.empty()) salida += " DEF=" + Citar(n.def);
        if (!n.use.empty()) salida += " USE=" + Citar(n.use);
        // the field that holds it, where the node's default does not tell it
        if (padre && padre->clase == Clase::Nodo && !n.contenedor.empty() &&
            n.contenedor != tipos.ContenedorPorDefecto(n.nombre, n.instancia))
            salida += " containerField=" + Citar(n.contenedor);
        bool contenido = !n.codigo.empty();
        for (const auto& h : n.hijos) {
            if (h->clase == Clase::Valor && !n.instancia)
                Atributo(h->nombre, *h);
            else
                contenido = true;
        }
        if (!contenido) {
            salida += "/>";
            FinLinea();
            return;
        }
        salida += '>';
        FinLinea();
        bool conIs = false;
        for (const auto& h : n.hijos) {
            conIs = conIs || h->clase == Clase::Conexion;
            if (h->clase == Clase::Declaracion) Elem(*h, nivel + 1, &n);
        }
        if (conIs) {
            Linea(nivel + 1, "<IS>");
            for (const auto& h : n.hijos)
                if (h->clase == Clase::Conexion) Elem(*h, nivel + 2, &n);
            Linea(nivel + 1, "</IS>");
        }
        std::vector<std::string> camposInstancia;
        for (const auto& h : n.hijos) {
            if (h->clase == Clase::Conexion || h->clase == Clase::Declaracion) continue;
            if (n.instancia && h->clase == Clase::Valor) {
                Sangria(nivel + 1);
                salida += "<fieldValue name=" + Citar(h->nombre);
                Atributo("value", *h);
                salida += "/>";
                FinLinea();
            } else if (n.instancia && h->clase == Clase::Nodo) {
                // the nodes of one field of an instance, in one fieldValue
                const std::string c = Contenedor(*h);
                if (std::find(camposInstancia.begin(), camposInstancia.end(), c) !=
                    camposInstancia.end())
                    continue;
                camposInstancia.push_back(c);
                Linea(nivel + 1, "<fieldValue name=" + Citar(c) + ">");
                for (const auto& x : n.hijos)
                    if (x->clase == Clase::Nodo && Contenedor(*x) == c) {
                        // no containerField inside a fieldValue
                        Nodo(*x, nivel + 2, nullptr);
                    }
                Linea(nivel + 1, "</fieldValue>");
            } else {
                Elem(*h, nivel + 1, &n);
            }
        }
        if (!n.codigo.empty()) {
            std::string c = n.codigo;
            for (size_t p = c.find("]]>"); p != std::string::npos; p = c.find("]]>", p + 15))
                c.replace(p, 3, "]]]]><![CDATA[>");
            Linea(nivel + 1, "<![CDATA[" + c + "]]>");
        }
        Linea(nivel, "</" + nombre + ">");
    }
};

class EscritorClasicoConversion : public Escritor {
public:
    using Escritor::Escritor;

    void Escribir(const Escena& e) {
        Linea(0, "#X3D V" + e.version + " utf8");
        Linea(0, "PROFILE " + (e.perfil.empty() ? std::string("Immersive") : e.perfil));
        for (const std::string& c : e.componentes)
            Linea(0, "COMPONENT " + c);
        for (const std::string& u : e.unidades)
            Linea(0, "UNIT " + u);
        for (const auto& [n, c] : e.metas)
            Linea(0, "META " + CitarClasica(n) + " " + CitarClasica(c));
        FinLinea();
        for (const auto& h : e.cuerpo)
            Elem(*h, 0, nullptr);
    }

private:
    void Valor(const Elemento& v) {
        const std::string_view tipo = v.tipoCampo;
        if (tipo == "SFString") {
            salida += CitarClasica(v.cadenas.empty() ? std::string() : v.cadenas.front());
            return;
        }
        if (tipo == "MFString" || (!v.cadenas.empty() && v.Texto().empty())) {
            salida += '[';
            for (size_t i = 0; i < v.cadenas.size(); ++i) {
                if (i) salida += ' ';
                salida += CitarClasica(v.cadenas[i]);
            }
            salida += ']';
            return;
        }
        const std::string_view t = v.Texto();
        const bool mf = EsMF(tipo) || tipo.empty();
        if (mf) salida += "[ ";
        if (tipo == "SFBool" || tipo == "MFBool")
            salida += Booleanos(t, false);
        else
            salida += RecortarVista(t);
        if (mf) salida += " ]";
    }

    void Elem(const Elemento& e, int nivel, const Elemento* padre) {
        switch (e.clase) {
        case Clase::Comentario: {
            std::string_view t = RecortarVista(e.nombre);
            while (true) {
                const size_t q = t.find('\n');
                std::string_view parte = t.substr(0, q);
                if (!parte.empty() && parte.back() == '\r') parte.remove_suffix(1);
                Linea(nivel, "# " + std::string(RecortarVista(parte)));
                if (q == std::string_view::npos) break;
                t.remove_prefix(q + 1);
            }
            return;
        }
        case Clase::Ruta:
            Linea(nivel, "ROUTE " + e.partes[0] + "." + e.partes[1] + " TO " + e.partes[2] + "." +
                             e.partes[3]);
            return;
        case Clase::Importar:
            Linea(nivel, "IMPORT " + e.partes[0] + "." + e.partes[1] +
                             (e.partes[2].empty() ? "" : " AS " + e.partes[2]));
            return;
        case Clase::Exportar:
            Linea(nivel,
                  "EXPORT " + e.partes[0] + (e.partes[1].empty() ? "" : " AS " + e.partes[1]));
            return;
        case Clase::Proto:
        case Clase::ExternProto: {
            const bool externo = e.clase == Clase::ExternProto;
            Linea(nivel, (externo ? "EXTERNPROTO " : "PROTO ") + e.nombre + " [");
            externaAbierta = externo;
            for (const auto& d : e.interfaz)
                Elem(*d, nivel + 1, nullptr);
            externaAbierta = false;
            if (externo) {
                Sangria(nivel);
                salida += "] ";
                Elemento u;
                u.tipoCampo = "MFString";
                u.cadenas = e.cadenas;
                Valor(u);
                FinLinea();
                return;
            }
            Linea(nivel, "] {");
            for (const auto& h : e.hijos)
                Elem(*h, nivel + 1, nullptr);
            Linea(nivel, "}");
            return;
        }
        case Clase::Conexion:
            Linea(nivel, e.partes[0] + " IS " + e.partes[1]);
            return;
        case Clase::Declaracion:
            Declaracion(e, nivel, padre);
            return;
        case Clase::Valor:
            Sangria(nivel);
            salida += e.nombre;
            salida += ' ';
            Valor(e);
            FinLinea();
            return;
        case Clase::Nodo:
            Nodo(e, nivel, false);
            return;
        }
    }

    // The nodes of a field: "name [ ... ]", "name Node { }" or "name NULL".
    void CampoNodos(const std::string& cabeza, bool varios, const std::vector<const Elemento*>& v,
                    int nivel) {
        if (varios) {
            Linea(nivel, cabeza + " [");
            for (const Elemento* h : v)
                Elem(*h, nivel + 1, nullptr);
            Linea(nivel, "]");
            return;
        }
        bool escrito = false;
        for (const Elemento* h : v) {
            if (h->clase != Clase::Nodo) {
                Elem(*h, nivel, nullptr);
                continue;
            }
            if (escrito) {
                ruta.Problema("More than one node in the single-node field " + cabeza + ".");
                continue;
            }
            escrito = true;
            Sangria(nivel);
            salida += cabeza + " ";
            Nodo(*h, nivel, true);
        }
        if (!escrito) Linea(nivel, cabeza + " NULL");
    }

    static std::string ValorPorDefecto(std::string_view tipo) {
        if (EsMF(tipo)) return "[]";
        if (tipo == "SFNode") return "NULL";
        if (tipo == "SFString") return "\"\"";
        if (tipo == "SFBool") return "FALSE";
        if (tipo == "SFRotation") return "0 0 1 0";
        if (tipo == "SFImage") return "0 0 0";
        if (tipo == "SFMatrix3f" || tipo == "SFMatrix3d") return "1 0 0 0 1 0 0 0 1";
        if (tipo == "SFMatrix4f" || tipo == "SFMatrix4d") return "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1";
        std::string r = "0";
        for (int i = 1; i < Componentes(tipo); ++i)
            r += " 0";
        return r;
    }

    void Declaracion(const Elemento& d, int nivel, const Elemento* nodo) {
        const bool externa = externaAbierta;
        std::vector<const Elemento*> nodos;
        for (const auto& h : d.hijos)
            nodos.push_back(h.get());
        if (d.acceso == "fieldValue") { // a value of a prototype instance
            if (EsTipoNodo(d.tipoCampo) || (!nodos.empty() && d.tipoCampo.empty())) {
                CampoNodos(d.nombre, d.tipoCampo != "SFNode", nodos, nivel);
                return;
            }
            Sangria(nivel);
            salida += d.nombre + " ";
            Valor(d);
            FinLinea();
            return;
        }
        std::string cabeza = d.acceso + " " + d.tipoCampo + " " + d.nombre;
        // the IS of a declared field joins its declaration
        if (nodo)
            for (const auto& c : nodo->hijos)
                if (c->clase == Clase::Conexion && c->partes[0] == d.nombre) {
                    Linea(nivel, cabeza + " IS " + c->partes[1]);
                    return;
                }
        if (!d.conValor && (!AccesoConValor(d.acceso) || externa)) {
            Linea(nivel, cabeza);
            return;
        }
        if (!d.conValor) { // the classic encoding gives every such field a value
            Linea(nivel, cabeza + " " + ValorPorDefecto(d.tipoCampo));
            return;
        }
        if (EsTipoNodo(d.tipoCampo)) {
            CampoNodos(cabeza, d.tipoCampo == "MFNode", nodos, nivel);
            return;
        }
        Sangria(nivel);
        salida += cabeza + " ";
        Valor(d);
        FinLinea();
    }

    void Nodo(const Elemento& n, int nivel, bool enLinea) {
        if (!enLinea) Sangria(nivel);
        if (!n.use.empty()) {
            salida += "USE " + n.use;
            FinLinea();
            return;
        }
        if (!n.def.empty()) salida += "DEF " + n.def + " ";
        salida += n.nombre + " {";
        FinLinea();
        ruta.nodos.emplace_back(n.nombre, n.def);
        std::vector<std::string> escritos;
        for (const auto& h : n.hijos) {
            if (h->clase == Clase::Conexion) {
                bool declarada = false;
                for (const auto& d : n.hijos)
                    declarada =
                        declarada || (d->clase == Clase::Declaracion && d->nombre == h->partes[0]);
                if (!declarada) Elem(*h, nivel + 1, &n);
                continue;
            }
            if (h->clase != Clase::Nodo) {
                Elem(*h, nivel + 1, &n);
                continue;
            }
            const std::string campo = Contenedor(*h);
            if (std::find(escritos.begin(), escritos.end(), campo) != escritos.end()) continue;
            escritos.push_back(campo);
            const std::string tipo = tipos.DeCampo(n, campo);
            if (tipo.empty() && tipos.Conocido(n))
                ruta.Problema("The field " + campo + " of " + n.nombre +
                              " is unknown: its type is not known.");
            if (!tipo.empty() && !EsTipoNodo(tipo))
                ruta.Problema("The field " + campo + " of " + n.nombre + " holds no nodes.");
            std::vector<const Elemento*> delCampo;
            for (const auto& x : n.hijos)
                if (x->clase == Clase::Nodo && Contenedor(*x) == campo) delCampo.push_back(x.get());
            CampoNodos(campo, tipo != "SFNode", delCampo, nivel + 1);
        }
        if (!n.codigo.empty()) {
            // a Script's code is the first string of its url
            Sangria(nivel + 1);
            salida += "url [" + CitarClasica(n.codigo) + "]";
            FinLinea();
            for (const auto& h : n.hijos)
                if (h->clase == Clase::Valor && h->nombre == "url")
                    ruta.Problema("The node has both a url and code: both are written.");
        }
        ruta.nodos.pop_back();
        Linea(nivel, "}");
    }

    bool externaAbierta = false; // writing the interface of an EXTERNPROTO
};

bool EsCodigoScript(std::string_view url) {
    const std::string_view t = RecortarVista(url);
    return t.starts_with("javascript:") || t.starts_with("ecmascript:") ||
           t.starts_with("vrmlscript:");
}

// A Script's code in its url becomes its CDATA; the other strings stay in the url.
void CodigoACdata(Lista& lista) {
    for (auto& e : lista) {
        if (e->clase == Clase::Nodo && e->nombre == "Script" && !e->instancia) {
            for (auto it = e->hijos.begin(); it != e->hijos.end(); ++it) {
                Elemento& v = **it;
                if (v.clase != Clase::Valor || v.nombre != "url" || v.cadenas.size() != 1 ||
                    !EsCodigoScript(v.cadenas.front()))
                    continue;
                e->codigo = v.cadenas.front();
                e->hijos.erase(it);
                break;
            }
        }
        CodigoACdata(e->hijos);
        CodigoACdata(e->interfaz);
    }
}

} // namespace

bool ConversorCodificacion::GuardarTexto(const std::string& texto, const std::string& ruta,
                                         bool comprimir) {
    std::string razon;
    EscrituraSegura escritura(ruta, comprimir);
    escritura.Escribir(texto);
    if (!escritura.Terminar(&razon)) {
        MensajeErrorGuardado(ruta, razon);
        return false;
    }
    return true;
}

std::string ConversorCodificacion::CodificacionDeNombre(const std::string& ruta) {
    const std::string nombre = EnMayusculas(NombreFichero(ruta));
    auto termina = [&nombre](std::string_view e) {
        return nombre.size() > e.size() && nombre.ends_with(e);
    };
    if (termina(".X3D") || termina(".X3DZ")) return XML;
    if (termina(".X3DV") || termina(".X3DVZ") || termina(".WRL") || termina(".WRZ") ||
        termina(".WRL.GZ"))
        return CLASICA;
    return {};
}

std::string ConversorCodificacion::CodificacionDeTexto(std::string_view texto) {
    if (texto.starts_with("\xEF\xBB\xBF")) texto.remove_prefix(3);
    for (char c : texto)
        if (static_cast<unsigned char>(c) > ' ') return c == '<' ? XML : CLASICA;
    return CLASICA;
}

std::string ConversorCodificacion::Convertir(std::string_view texto, std::string_view destino,
                                             std::vector<std::string>& problemas,
                                             std::string_view finLinea) const {
    Tipos tipos;
    tipos.nodos = nodos;
    Ruta ruta{{}, &problemas};
    Escena escena;
    const bool desdeXml = CodificacionDeTexto(texto) == XML;
    std::string salida;
    salida.reserve(texto.size() + texto.size() / 8);
    if (desdeXml)
        LectorXmlConversion(tipos, ruta).Leer(texto, escena);
    else
        LectorClasicoConversion(tipos, ruta).Leer(texto, escena);
    if (destino == XML) {
        if (!desdeXml) CodigoACdata(escena.cuerpo);
        EscritorXmlConversion esc(tipos, ruta, finLinea);
        esc.salida.swap(salida);
        esc.Escribir(escena);
        return std::move(esc.salida);
    }
    EscritorClasicoConversion esc(tipos, ruta, finLinea);
    esc.salida.swap(salida);
    esc.Escribir(escena);
    return std::move(esc.salida);
}
