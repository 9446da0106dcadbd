// Real scene files written by others (the corpus), each read as the editor opens it
// (automatic kind) and written. Two questions per file:
// - Is the written text stable? It is read again and written again: the tree, the text and
//   the problems must come back the same.
// - Is it the same scene as the input? Judged by readers that are not ours. XML files go
//   through xmllint: the written text must be well-formed, keep the count of elements of
//   each name, of comments, CDATA sections and entity references, what follows the Scene
//   element, and the order of the Scene's children. Classic files go through tovrmlx3d,
//   which writes any scene as XML: its text for the input and for ours must be the same.
//   Only files that read without problems are judged. A missing tool fails the test, unless
//   TRAMOYA_SIN_JUECES_OK=1 allows it: its part is left out and the test says Skipped.
// The test fails on a change that is neither on the list of accepted losses nor within the
// budget of a loss being mended, and when fewer files read without problems than recorded.
// Skips itself where the corpus is absent.
#include "model/GestorVRML.h"
#include "model/NodoArbol.h"
#include "model/TipoRaiz.h"
#include "tests/support/CatalogosPrueba.h"
#include "tests/support/OrdenExterna.h"
#include "tests/support/VolcadoArbol.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sys/wait.h>
#include <thread>

namespace fs = std::filesystem;

namespace {

// The kinds of change from the input to the written text.
const char* const BIEN_FORMADO = "written text not well-formed";
const char* const ELEMENTOS = "elements";
const char* const COMENTARIOS = "comments";
const char* const TEXTO_COMENTARIOS = "comment text";
const char* const PRIMERA_LINEA = "first line";
const char* const CDATA = "CDATA sections";
const char* const ENTIDADES = "entity references";
const char* const PIE = "after the Scene";
const char* const ORDEN = "top-level order";
const char* const CABECERA = "header";
const char* const RECHAZADO = "refused by tovrmlx3d";
const char* const VALORES = "values";
const char* const ESTABLE = "written text not stable";

// At least this many files read without problems; raise it when more do, never lower it.
constexpr int LIMPIOS_MINIMO = 865;

// Losses accepted for good, file by file: what the reader and writer are meant to change.
struct Permitida {
    const char* fichero;
    const char* clase;
    const char* motivo;
};
const char* const VALOR_POR_DEFECTO =
    "fieldOfView 0.785398 equals the catalogue's default and is left out; the other reader's "
    "default is pi/4 itself";
const std::vector<Permitida> PERMITIDAS = {
    {"create3000+titania__Library_Tests_3rd Party_TipperTruck_stage_krkipper1.wrl", VALORES,
     VALOR_POR_DEFECTO},
    {"web3d+Vrml97ToX3dNist__test_ai0.wrl", VALORES, VALOR_POR_DEFECTO},
};

// Losses of today's reader and writer that are being mended: at most this many files show
// each kind. Lower a figure when fewer do; remove the entry at 0.
const std::map<std::string, int> PENDIENTES = {};

// The message of a problem line without the element path in front.
std::string Mensaje(const std::string& problema) {
    size_t espacio = problema.find(' ');
    std::string m = espacio == std::string::npos ? problema : problema.substr(espacio + 1);
    if (m.rfind("Can not create the field ", 0) == 0) return "Can not create the field ...";
    if (m.rfind("Unexpected character ", 0) == 0) return "Unexpected character ...";
    if (m.rfind("Error in node: ", 0) == 0) return "Error in node: ...";
    return m.substr(0, 60);
}

// An XML document as xmllint's --debug dump shows it.
struct NodoXml {
    std::string clase;     // ELEMENT, COMMENT, CDATA_SECTION, PI, ENTITY_REF, TEXT, ...
    std::string nombre;    // element, attribute, instruction or entity name
    std::string contenido; // the dump's content line (40 characters at most)
    std::map<std::string, std::string> atributos;
    std::vector<NodoXml> hijos;
};

NodoXml LeerVolcado(const std::string& volcado) {
    NodoXml documento;
    documento.clase = "DOCUMENT";
    // the open nodes by depth; an attribute's nodes go into a scratch node
    std::vector<NodoXml*> abiertos{&documento};
    std::vector<NodoXml> atributo(1);
    size_t inicio = 0;
    while (inicio < volcado.size()) {
        size_t fin = volcado.find('\n', inicio);
        if (fin == std::string::npos) fin = volcado.size();
        const std::string_view linea(volcado.data() + inicio, fin - inicio);
        inicio = fin + 1;
        const size_t espacios = linea.find_first_not_of(' ');
        if (espacios == std::string_view::npos || espacios == 0) continue;
        const size_t nivel = espacios / 2;
        std::string_view resto = linea.substr(espacios);
        if (resto.starts_with("content=")) {
            if (nivel - 1 < abiertos.size() && abiertos[nivel - 1])
                abiertos[nivel - 1]->contenido = resto.substr(8);
            continue;
        }
        const size_t corte = resto.find_first_of(" (");
        const std::string_view clase = resto.substr(0, corte);
        if (clase.empty() || clase.find('=') != std::string_view::npos ||
            !std::isupper(static_cast<unsigned char>(clase[0])))
            continue;
        std::string nombre;
        if (corte != std::string_view::npos) {
            nombre = resto.substr(corte + 1);
            if (resto[corte] == '(' && !nombre.empty() && nombre.back() == ')') nombre.pop_back();
        }
        if (nivel > abiertos.size() || !abiertos[nivel - 1]) continue;
        abiertos.resize(nivel);
        NodoXml* padre = abiertos[nivel - 1];
        padre->hijos.push_back({std::string(clase), nombre, {}, {}, {}});
        abiertos.push_back(&padre->hijos.back());
    }
    // attribute values: the text of their children, entity references as in the source
    std::function<void(NodoXml&)> valores = [&](NodoXml& n) {
        std::vector<NodoXml> hijos;
        for (NodoXml& h : n.hijos) {
            if (h.clase != "ATTRIBUTE") {
                valores(h);
                hijos.push_back(std::move(h));
                continue;
            }
            std::string& v = n.atributos[h.nombre];
            for (const NodoXml& t : h.hijos) {
                v += t.clase == "ENTITY_REF" ? "&" + t.nombre + ";" : t.contenido;
                if (t.clase == "ENTITY_REF") hijos.push_back(t);
            }
        }
        n.hijos = std::move(hijos);
    };
    valores(documento);
    return documento;
}

// What is compared of an XML document.
struct Resumen {
    bool leido = false;                // xmllint read it (well-formed)
    std::map<std::string, int> cuenta; // "<Name>", "<!---->", "CDATA", "&name;"
    std::multiset<std::string> comentarios;
    std::vector<std::string> escena;         // the Scene's children
    std::vector<std::string> pie;            // what follows the Scene element
    std::map<std::string, std::string> raiz; // the root element's attributes
    std::vector<std::string> cabecera;       // the children of head
};

std::string Describir(const NodoXml& n, bool conTexto) {
    if (n.clase == "ELEMENT") {
        std::string r = "<" + n.nombre;
        for (const char* a : {"DEF", "USE", "name", "nodeField", "fromNode", "toNode"})
            if (auto it = n.atributos.find(a); it != n.atributos.end())
                r += std::string(" ") + a + "='" + it->second + "'";
        return r + ">";
    }
    if (n.clase == "COMMENT") return conTexto ? "<!--" + n.contenido + "-->" : "<!---->";
    if (n.clase == "PI") return "<?" + n.nombre + " " + n.contenido + "?>";
    if (n.clase == "CDATA_SECTION") return "<![CDATA[" + n.contenido + "]]>";
    if (n.clase == "ENTITY_REF") return "&" + n.nombre + ";";
    return n.clase + " " + n.contenido;
}

void Contar(const NodoXml& n, Resumen& r) {
    for (const NodoXml& h : n.hijos) {
        if (h.clase == "ELEMENT")
            ++r.cuenta["<" + h.nombre + ">"];
        else if (h.clase == "COMMENT") {
            ++r.cuenta["<!---->"];
            r.comentarios.insert(h.contenido);
        } else if (h.clase == "CDATA_SECTION")
            ++r.cuenta["CDATA"];
        else if (h.clase == "ENTITY_REF")
            ++r.cuenta["&" + h.nombre + ";"];
        Contar(h, r);
    }
}

Resumen Resumir(const Salida& xmllint) {
    Resumen r;
    r.leido = xmllint.estado == 0;
    if (!r.leido) return r;
    const NodoXml documento = LeerVolcado(xmllint.texto);
    Contar(documento, r);
    bool tras = false;
    for (const NodoXml& h : documento.hijos) {
        if (h.clase == "DTD") continue;
        if (h.clase == "ELEMENT" && !tras) {
            tras = true;
            r.raiz = h.atributos;
            bool trasEscena = false;
            for (const NodoXml& x : h.hijos) {
                if (x.clase == "TEXT") continue;
                if (x.clase == "ELEMENT" && x.nombre == "Scene" && !trasEscena) {
                    trasEscena = true;
                    for (const NodoXml& e : x.hijos)
                        if (e.clase != "TEXT") r.escena.push_back(Describir(e, false));
                } else if (x.clase == "ELEMENT" && x.nombre == "head" && !trasEscena) {
                    for (const NodoXml& e : x.hijos)
                        if (e.clase != "TEXT") {
                            std::string d = Describir(e, true);
                            for (const auto& [a, v] : e.atributos)
                                d += " " + a + "='" + v + "'";
                            r.cabecera.push_back(d);
                        }
                } else if (trasEscena) {
                    r.pie.push_back(Describir(x, true));
                }
            }
        } else if (tras && h.clase != "TEXT") {
            r.pie.push_back(Describir(h, true));
        }
    }
    return r;
}

Salida Xmllint(const fs::path& fichero) {
    return Ejecutar("xmllint --debug --nonet --huge " + Citar(fichero));
}

// The items of a that b also has, in a's order (b's count of each at most).
std::vector<std::string> Comunes(const std::vector<std::string>& a,
                                 const std::vector<std::string>& b) {
    std::map<std::string, int> quedan;
    for (const auto& x : b)
        ++quedan[x];
    std::vector<std::string> r;
    for (const auto& x : a)
        if (quedan[x]-- > 0) r.push_back(x);
    return r;
}

std::string Corto(std::string texto) {
    return texto.size() > 70 ? texto.substr(0, 67) + "..." : texto;
}

// The changes from the input to the written text, kind -> what changed.
using Cambios = std::map<std::string, std::string>;

void Comparar(const Resumen& antes, const Resumen& despues, Cambios& cambios) {
    if (!despues.leido) {
        cambios[BIEN_FORMADO] = "xmllint refuses it";
        return;
    }
    std::set<std::string> claves;
    for (const auto& c : {antes.cuenta, despues.cuenta})
        for (const auto& [k, n] : c)
            claves.insert(k);
    for (const std::string& k : claves) {
        auto cuenta = [&](const Resumen& r) {
            auto it = r.cuenta.find(k);
            return it == r.cuenta.end() ? 0 : it->second;
        };
        const int a = cuenta(antes), d = cuenta(despues);
        if (a == d) continue;
        const char* clase = k == "<!---->" ? COMENTARIOS
                            : k == "CDATA" ? CDATA
                            : k[0] == '&'  ? ENTIDADES
                                           : ELEMENTOS;
        std::string& detalle = cambios[clase];
        if (detalle.size() < 80)
            detalle += (detalle.empty() ? "" : ", ") + k + " " + std::to_string(a) + " -> " +
                       std::to_string(d);
    }
    if (!cambios.count(COMENTARIOS) && antes.comentarios != despues.comentarios) {
        std::vector<std::string> solo;
        std::set_difference(antes.comentarios.begin(), antes.comentarios.end(),
                            despues.comentarios.begin(), despues.comentarios.end(),
                            std::back_inserter(solo));
        cambios[TEXTO_COMENTARIOS] = Corto(solo.empty() ? "" : solo.front());
    }
    if (antes.pie != despues.pie) {
        const auto& a = antes.pie;
        const auto& d = despues.pie;
        cambios[PIE] = std::to_string(a.size()) + " -> " + std::to_string(d.size()) + " items" +
                       (a.empty() ? "" : ", first " + Corto(a.front()));
    }
    if (antes.raiz != despues.raiz || antes.cabecera != despues.cabecera) {
        std::string d;
        for (const auto& [k, v] : antes.raiz)
            if (auto it = despues.raiz.find(k); it == despues.raiz.end() || it->second != v)
                d += k + "='" + v + "' -> '" +
                     (it == despues.raiz.end() ? std::string("-") : it->second) + "' ";
        if (antes.cabecera != despues.cabecera) d += "head changed";
        cambios[CABECERA] = Corto(d);
    }
    const auto a = Comunes(antes.escena, despues.escena);
    const auto d = Comunes(despues.escena, antes.escena);
    if (a != d) {
        size_t i = 0;
        while (a[i] == d[i])
            ++i;
        cambios[ORDEN] =
            "item " + std::to_string(i + 1) + " was " + Corto(a[i]) + ", now " + Corto(d[i]);
    }
}

// The first line where two texts part.
std::string PrimeraDiferencia(const std::string& a, const std::string& b) {
    size_t i = 0, linea = 1;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        if (a[i++] == '\n') ++linea;
    auto trozo = [&](const std::string& t) {
        size_t desde = t.rfind('\n', i == 0 ? 0 : i - 1);
        desde = desde == std::string::npos ? 0 : desde + 1;
        std::string r = t.substr(desde, t.find('\n', desde) - desde);
        r.erase(0, r.find_first_not_of(" \t"));
        return Corto(r);
    };
    return "line " + std::to_string(linea) + ": " + trozo(a) + " | " + trozo(b);
}

struct Caso {
    fs::path fichero;
    bool limpio = false; // read without problems
    bool xml = false;    // the written text is XML
    fs::path original, escrito;
    fs::path conSuPrimeraLinea; // the written text with the input's first line
    Cambios cambios;
    bool juzgado = false;
};

void JuzgarXml(Caso& c) {
    const Resumen antes = Resumir(Xmllint(c.fichero));
    if (!antes.leido) return; // the input itself is not well-formed
    c.juzgado = true;
    Comparar(antes, Resumir(Xmllint(c.escrito)), c.cambios);
}

// The first line, up to its CR, LF or CR LF, as the readers cut lines.
std::string PrimeraLinea(const std::string& texto) {
    return texto.substr(0, texto.find_first_of("\r\n"));
}

// The first line (the encoding and its version) is compared as text; the rest is judged
// with the input's first line in place, so that a wrong first line does not hide other
// losses. tovrmlx3d names the file it read in a meta element: the copies have one name.
void JuzgarClasico(Caso& c) {
    auto convertir = [](const fs::path& f) {
        return Ejecutar("timeout 120 tovrmlx3d " + Citar(f) + " --encoding=xml");
    };
    const Salida antes = convertir(c.original);
    if (antes.estado != 0) return; // tovrmlx3d cannot read the input either
    c.juzgado = true;
    const std::string entrada = ProgramaTemporal::Leer(c.original.string());
    std::string escrito = ProgramaTemporal::Leer(c.escrito.string());
    const std::string primera = PrimeraLinea(entrada), nuestra = PrimeraLinea(escrito);
    fs::path juzgado = c.escrito;
    if (primera != nuestra && primera.starts_with("#")) {
        c.cambios[PRIMERA_LINEA] = "was " + Corto(primera) + ", now " + Corto(nuestra);
        const size_t fin = escrito.find_first_of("\r\n");
        escrito = primera + "\r\n" +
                  (nuestra.starts_with("#") && fin != std::string::npos
                       ? escrito.substr(escrito.compare(fin, 2, "\r\n") == 0 ? fin + 2 : fin + 1)
                       : escrito);
        juzgado = c.conSuPrimeraLinea;
        ProgramaTemporal::Escribir(juzgado.string(), escrito);
    }
    const Salida despues = convertir(juzgado);
    if (despues.estado != 0) {
        c.cambios[RECHAZADO] = "exit status " + std::to_string(despues.estado);
        return;
    }
    if (antes.texto == despues.texto) return;
    // the same structure, in XML, tells what kind of change it is
    const fs::path a = c.escrito.parent_path() / (c.escrito.filename().string() + ".a.x3d");
    const fs::path b = c.escrito.parent_path() / (c.escrito.filename().string() + ".b.x3d");
    ProgramaTemporal::Escribir(a.string(), antes.texto);
    ProgramaTemporal::Escribir(b.string(), despues.texto);
    const Resumen ra = Resumir(Xmllint(a)), rb = Resumir(Xmllint(b));
    if (ra.leido) Comparar(ra, rb, c.cambios);
    c.cambios.erase(BIEN_FORMADO);
    if (c.cambios.empty()) c.cambios[VALORES] = PrimeraDiferencia(antes.texto, despues.texto);
}

const Permitida* Aceptada(const std::string& fichero, const std::string& clase) {
    for (const Permitida& p : PERMITIDAS)
        if (p.fichero == fichero && p.clase == clase) return &p;
    return nullptr;
}

// Every file of the corpus's xml and classic folders, in the order of their paths.
std::vector<Caso> CasosDelCorpus(const fs::path& corpus) {
    std::vector<Caso> casos;
    for (const char* sub : {"xml", "classic"})
        if (fs::is_directory(corpus / sub))
            for (const auto& f : fs::directory_iterator(corpus / sub))
                if (f.is_regular_file()) casos.emplace_back().fichero = f.path();
    std::sort(casos.begin(), casos.end(),
              [](const Caso& a, const Caso& b) { return a.fichero < b.fichero; });
    return casos;
}

// Where the copies of the cases go.
struct Carpetas {
    fs::path originales, escritos, conPrimeraLinea;
};

// What reading and writing the corpus found.
struct Lecturas {
    int leidos = 0, limpios = 0, estables = 0, conNoRegistrados = 0;
    std::map<std::string, int> motivos; // the first problem of each file, counted
    std::vector<std::string> inestablesConProblemas;
};

// Why the written text is not stable ("" when it is): read again and written again, the
// tree and the text must come back the same, with no new problem.
std::string Inestabilidad(GestorVRML& gestor, const LecturaFichero& primera,
                          const fs::path& escrito, const std::string& texto1) {
    const AperturaEscena misma =
        primera.tipoEscena == 1 ? AperturaEscena::QVR : AperturaEscena::X3D;
    LecturaFichero segunda = gestor.LeerFichero(escrito.string(), misma);
    if (!segunda.raiz) return "the written text reads as nothing";
    std::string motivo;
    ListaLineas escrito2;
    gestor.EscribirEscena(segunda.raiz.get(), &escrito2, 0);
    segunda.raiz->GetRaiz()->fichero = primera.raiz->GetRaiz()->fichero;
    if (VolcarArbol(segunda.raiz.get()) != VolcarArbol(primera.raiz.get()))
        motivo += "other tree; ";
    const std::string texto2 = UnirLineas(escrito2, segunda.raiz->GetRaiz()->finLinea);
    if (texto1 != texto2) motivo += "other text, " + PrimeraDiferencia(texto1, texto2);
    // the second read may report again what the first did, but nothing new
    for (const std::string& p : segunda.problemas)
        if (std::find(primera.problemas.begin(), primera.problemas.end(), p) ==
            primera.problemas.end()) {
            motivo += "; new problem " + p;
            break;
        }
    return motivo;
}

// Reads a case as the editor opens it, writes it beside a copy of the input and checks
// that the written text is stable.
void LeerYEscribir(GestorVRML& gestor, const Carpetas& carpetas, Caso& c, Lecturas& l) {
    const std::string nombre = c.fichero.filename().string();
    LecturaFichero primera = gestor.LeerFichero(c.fichero.string(), AperturaEscena::Automatica);
    if (!primera.cargado || !primera.raiz) {
        ++l.motivos["not loaded or empty"];
        return;
    }
    ++l.leidos;
    c.limpio = primera.problemas.empty();
    if (c.limpio) ++l.limpios;
    if (primera.numNoRegistrados > 0) ++l.conNoRegistrados;
    if (!c.limpio) ++l.motivos[Mensaje(primera.problemas.front())];
    c.xml = primera.raiz->GetRaiz()->codificacion == "XML";

    ListaLineas escrito1;
    gestor.EscribirEscena(primera.raiz.get(), &escrito1, 0);
    const std::string texto1 = UnirLineas(escrito1, primera.raiz->GetRaiz()->finLinea);
    c.original = carpetas.originales / nombre;
    c.escrito = carpetas.escritos / nombre;
    c.conSuPrimeraLinea = carpetas.conPrimeraLinea / nombre;
    fs::copy_file(c.fichero, c.original, fs::copy_options::overwrite_existing);
    ProgramaTemporal::Escribir(c.escrito.string(), texto1);

    const std::string motivo = Inestabilidad(gestor, primera, c.escrito, texto1);
    if (motivo.empty())
        ++l.estables;
    else if (c.limpio)
        c.cambios[ESTABLE] = motivo;
    else
        l.inestablesConProblemas.push_back(nombre + ": " + motivo);
}

// The readers that are not ours, where present (not in the sanitizer build, which is about
// the reader's memory use: the losses are judged in the plain build).
// Missing from a plain build, they fail the test unless allowed (faltan names them).
struct Jueces {
    bool xmllint = false, tovrmlx3d = false;
    const char* ausente = "";
    std::string faltan;
    bool Todos() const { return xmllint && tovrmlx3d; }
};

Jueces JuecesPresentes() {
#ifdef TRAMOYA_SIN_JUECES
    return {false, false, "(not in this build) ", ""};
#else
    const std::string faltan = JuecesAusentes({"xmllint", "tovrmlx3d"});
    return {faltan.find(" xmllint") == std::string::npos,
            faltan.find(" tovrmlx3d") == std::string::npos, "(absent) ", faltan};
#endif
}

// The judges' findings over all cases.
struct Veredicto {
    int juzgadosXml = 0, juzgadosClasicos = 0, igualesXml = 0, igualesClasicos = 0;
    int limpiosXml = 0, limpiosClasicos = 0;
    std::map<std::string, std::vector<std::string>> porClase; // changes not accepted
    std::vector<std::string> aceptadas;
    std::set<std::pair<std::string, std::string>> usadas; // accepted losses seen
};

Veredicto Recontar(const std::vector<Caso>& casos) {
    Veredicto v;
    for (const Caso& c : casos) {
        if (c.limpio) (c.xml ? v.limpiosXml : v.limpiosClasicos)++;
        if (c.juzgado) {
            (c.xml ? v.juzgadosXml : v.juzgadosClasicos)++;
            Cambios perdidas = c.cambios;
            perdidas.erase(ESTABLE);
            if (perdidas.empty()) (c.xml ? v.igualesXml : v.igualesClasicos)++;
        }
        for (const auto& [clase, detalle] : c.cambios) {
            const std::string nombre = c.fichero.filename().string();
            if (const Permitida* p = Aceptada(nombre, clase)) {
                v.aceptadas.push_back(nombre + ": " + clase + " (" + p->motivo + ")");
                v.usadas.emplace(nombre, clase);
            } else
                v.porClase[clase].push_back(nombre + ": " + detalle);
        }
    }
    return v;
}

void ImprimirCifras(size_t ficheros, const Lecturas& l, const Veredicto& v, const Jueces& j) {
    std::printf("corpus: %zu files, %d read, %d without problems (at least %d), %d with "
                "unregistered nodes, %d stable\n",
                ficheros, l.leidos, l.limpios, LIMPIOS_MINIMO, l.conNoRegistrados, l.estables);
    std::printf("  judged by xmllint: %s%d of %d XML files without problems, %d the same scene\n",
                j.xmllint ? "" : j.ausente, v.juzgadosXml, v.limpiosXml, v.igualesXml);
    std::printf("  judged by tovrmlx3d: %s%d of %d classic files without problems, %d the same "
                "scene\n",
                j.tovrmlx3d ? "" : j.ausente, v.juzgadosClasicos, v.limpiosClasicos,
                v.igualesClasicos);
    std::vector<std::pair<int, std::string>> orden;
    for (const auto& [m, n] : l.motivos)
        orden.emplace_back(n, m);
    std::sort(orden.rbegin(), orden.rend());
    for (size_t i = 0; i < orden.size() && i < 12; ++i)
        std::printf("  first problem %4d x  %s\n", orden[i].first, orden[i].second.c_str());
    for (const auto& d : l.inestablesConProblemas)
        std::printf("  not stable, read with problems: %s\n", d.c_str());
    for (const auto& d : v.aceptadas)
        std::printf("  accepted: %s\n", d.c_str());
    for (const Permitida& p : PERMITIDAS)
        if (!v.usadas.count({p.fichero, p.clase}) && j.Todos())
            std::printf("  accepted loss not seen any more, remove it: %s: %s\n", p.fichero,
                        p.clase);
}

// Every kind of change not accepted, listed; it fails beyond the budget of a loss being
// mended.
void ComprobarCambios(const Veredicto& v, const Jueces& j) {
    for (const auto& [clase, lista] : v.porClase) {
        auto it = PENDIENTES.find(clase);
        const int permitidos = it == PENDIENTES.end() ? 0 : it->second;
        std::printf("  %s: %zu files (%s %d)\n", clase.c_str(), lista.size(),
                    permitidos ? "being mended, at most" : "allowed", permitidos);
        for (const auto& d : lista)
            std::printf("    %s\n", d.c_str());
        EXPECT_LE(static_cast<int>(lista.size()), permitidos)
            << lista.size() << " files show " << clase << " (listed above)";
    }
    for (const auto& [clase, n] : PENDIENTES) {
        const int hay = v.porClase.count(clase) ? static_cast<int>(v.porClase.at(clase).size()) : 0;
        if (hay < n && j.Todos())
            std::printf("  %s: %d files now, lower its figure from %d\n", clase.c_str(), hay, n);
    }
}

} // namespace

TEST(IdaVueltaCorpus, WrittenFilesAreStableAndLoseNothing) {
    const fs::path corpus = TRAMOYA_CORPUS_DIR;
    if (!fs::is_directory(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
    std::vector<Caso> casos = CasosDelCorpus(corpus);
    if (casos.empty()) GTEST_SKIP() << "the corpus is empty";

    CatalogosPrueba catalogos;
    GestorVRML gestor;
    catalogos.PonerEn(gestor);
    const fs::path carpeta = catalogos.programa.carpeta;
    const Carpetas carpetas{carpeta / "originales", carpeta / "escritos", carpeta / "primera"};
    fs::create_directories(carpetas.originales);
    fs::create_directories(carpetas.escritos);
    fs::create_directories(carpetas.conPrimeraLinea);

    // Reading and writing, one file at a time: the reader is not re-entered.
    Lecturas lecturas;
    for (Caso& c : casos)
        LeerYEscribir(gestor, carpetas, c, lecturas);

    // The independent readers, several processes at a time.
    const Jueces jueces = JuecesPresentes();
    if (!jueces.faltan.empty() && !SinJuecesPermitido())
        ADD_FAILURE() << JuecesQueFaltan(jueces.faltan);
    EnParalelo(casos.size(), [&](size_t i) {
        Caso& c = casos[i];
        if (!c.limpio) return;
        if (c.xml && jueces.xmllint) JuzgarXml(c);
        if (!c.xml && jueces.tovrmlx3d) JuzgarClasico(c);
    });

    const Veredicto veredicto = Recontar(casos);
    ImprimirCifras(casos.size(), lecturas, veredicto, jueces);
    ComprobarCambios(veredicto, jueces);
    if (lecturas.limpios > LIMPIOS_MINIMO)
        std::printf("  %d files read without problems: raise LIMPIOS_MINIMO from %d\n",
                    lecturas.limpios, LIMPIOS_MINIMO);
    EXPECT_GE(lecturas.limpios, LIMPIOS_MINIMO)
        << "fewer files read without problems than recorded";
    if (!jueces.faltan.empty() && !HasFailure()) GTEST_SKIP() << "not judged by" << jueces.faltan;
}
