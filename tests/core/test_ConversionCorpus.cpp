// Real scene files written by others (the corpus), each read as the editor opens it, saved in
// its own encoding and converted to the other encoding and back. Judged by tovrmlx3d, which
// writes any scene as XML: for the original, for the converted file and for the file
// converted back, its text must be the same. Only files that read without problems and that
// tovrmlx3d reads are judged; a file whose conversion lists problems is refused, as the
// editor and the command line refuse it, and counted by its first problem.
// TRAMOYA_CORPUS names another corpus folder (a held-out set, say), measured the same way.
// Skips itself where the corpus is absent; without tovrmlx3d it fails, or skips where
// TRAMOYA_SIN_JUECES_OK=1 allows it.
#include "catalog/GestorNodos.h"
#include "model/ConversorCodificacion.h"
#include "model/GestorVRML.h"
#include "model/NodoArbol.h"
#include "model/TipoRaiz.h"
#include "tests/support/CatalogosPrueba.h"
#include "tests/support/OrdenExterna.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <sys/wait.h>
#include <thread>

namespace fs = std::filesystem;

namespace {

// At least this many files come back as the same scene both ways; raise it when more do.
constexpr int IGUALES_MINIMO = 527;

// The text with the attributes of every tag in name order, one tag a line: neither XML
// attributes nor classic fields have an order, and tovrmlx3d keeps the order it read.
std::string SinOrdenDeAtributos(const std::string& t) {
    std::string r;
    r.reserve(t.size());
    size_t i = 0;
    while (i < t.size()) {
        const size_t lt = t.find('<', i);
        const std::string fuera = t.substr(i, lt == std::string::npos ? lt : lt - i);
        for (char c : fuera)
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') r += c;
        if (lt == std::string::npos) break;
        if (t.compare(lt, 4, "<!--") == 0 || t.compare(lt, 9, "<![CDATA[") == 0) {
            const char* cierre = t[lt + 2] == '-' ? "-->" : "]]>";
            const size_t f = t.find(cierre, lt);
            const size_t hasta = f == std::string::npos ? t.size() : f + 3;
            r += t.substr(lt, hasta - lt);
            r += '\n';
            i = hasta;
            continue;
        }
        size_t j = lt + 1;
        char comilla = 0;
        while (j < t.size() && (comilla || t[j] != '>')) {
            if (comilla && t[j] == comilla)
                comilla = 0;
            else if (!comilla && (t[j] == '"' || t[j] == '\''))
                comilla = t[j];
            ++j;
        }
        std::string etiqueta = t.substr(lt + 1, j - lt - 1);
        const bool vacia = !etiqueta.empty() && etiqueta.back() == '/';
        if (vacia) etiqueta.pop_back();
        size_t k = 0;
        while (k < etiqueta.size() && !std::isspace(static_cast<unsigned char>(etiqueta[k])))
            ++k;
        std::string nombre = etiqueta.substr(0, k);
        std::vector<std::string> atributos;
        while (k < etiqueta.size()) {
            while (k < etiqueta.size() && std::isspace(static_cast<unsigned char>(etiqueta[k])))
                ++k;
            if (k >= etiqueta.size()) break;
            size_t igual = etiqueta.find('=', k);
            if (igual == std::string::npos || igual + 1 >= etiqueta.size()) {
                atributos.push_back(etiqueta.substr(k));
                break;
            }
            const char q = etiqueta[igual + 1];
            const size_t fin = etiqueta.find(q, igual + 2);
            const size_t hasta = fin == std::string::npos ? etiqueta.size() : fin + 1;
            atributos.push_back(etiqueta.substr(k, hasta - k));
            k = hasta;
        }
        std::sort(atributos.begin(), atributos.end());
        r += '<' + nombre;
        for (const auto& a : atributos)
            r += ' ' + a;
        r += vacia ? "/>\n" : ">\n";
        i = j + 1;
    }
    return r;
}

// tovrmlx3d's XML for a file, without the lines that name the file it read and itself.
Salida Juez(const fs::path& f) {
    Salida s = Ejecutar("timeout 120 tovrmlx3d " + Citar(f) + " --encoding=xml");
    std::string limpio;
    size_t i = 0;
    while (i < s.texto.size()) {
        size_t fin = s.texto.find('\n', i);
        if (fin == std::string::npos) fin = s.texto.size();
        const std::string_view linea(s.texto.data() + i, fin - i);
        if (linea.find("<meta name=\"source") == std::string_view::npos &&
            linea.find("<meta name=\"generator\" content=\"tovrmlx3d") == std::string_view::npos)
            limpio.append(linea).append("\n");
        i = fin + 1;
    }
    s.texto = SinOrdenDeAtributos(limpio);
    return s;
}

void SinPerfil(std::string& t) {
    const size_t doc = t.find("<!DOCTYPE");
    if (doc != std::string::npos) t.erase(doc, t.find('\n', doc) - doc);
    const size_t x3d = t.find("<X3D ");
    if (x3d == std::string::npos) return;
    for (const char* atributo :
         {" version=\"", " profile=\"", " xsd:noNamespaceSchemaLocation=\""}) {
        const size_t v = t.find(atributo, x3d);
        if (v != std::string::npos && v < t.find('\n', x3d))
            t.erase(v, t.find('"', v + std::strlen(atributo)) + 1 - v);
    }
}

std::string PrimeraDiferencia(const std::string& a, const std::string& b) {
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    const size_t inicio = a.rfind('\n', i) == std::string::npos ? 0 : a.rfind('\n', i) + 1;
    auto linea = [&](const std::string& t) {
        std::string l = t.substr(inicio, t.find('\n', i) - inicio);
        return l.size() > 100 ? l.substr(0, 100) + "..." : l;
    };
    return "line " + std::to_string(std::count(a.begin(), a.begin() + inicio, '\n') + 1) + ": " +
           linea(a) + " | " + linea(b);
}

struct Caso {
    fs::path fichero, copia, propio, convertido, vuelta;
    bool xml = false;
    bool limpio = false;
    bool sinPerfil = false; // the file names no profile (a VRML97 file, say) or no version
    std::vector<std::string> problemas; // of the conversion
    bool juzgado = false;
    std::string idaDistinta, vueltaDistinta;
};

// Every scene file under the corpus folder, in the order of their paths.
std::vector<Caso> CasosDelCorpus(const fs::path& corpus) {
    std::vector<Caso> casos;
    for (const auto& f : fs::recursive_directory_iterator(corpus))
        if (f.is_regular_file() && f.path().filename() != "MANIFEST.tsv" &&
            f.path().extension() != ".md")
            casos.emplace_back().fichero = f.path();
    std::sort(casos.begin(), casos.end(),
              [](const Caso& a, const Caso& b) { return a.fichero < b.fichero; });
    return casos;
}

// Reads an X3D case as the editor opens it and writes it in its own encoding into texto;
// its copies get a folder of their own under carpeta. False when it does not read cleanly.
bool LeerYEscribir(GestorVRML& gestor, const fs::path& carpeta, size_t i, Caso& c,
                   std::string& texto) {
    LecturaFichero l = gestor.LeerFichero(c.fichero.string(), AperturaEscena::Automatica);
    if (!l.cargado || !l.raiz || !l.problemas.empty() || l.tipoEscena != 0) return false;
    c.limpio = true;
    c.xml = l.raiz->GetRaiz()->codificacion == "XML";
    ListaLineas lineas;
    gestor.EscribirEscena(l.raiz.get(), &lineas, 0);
    texto = UnirLineas(lineas, "\n");
    const std::string& t = texto;
    const size_t x3d = t.find("<X3D");
    const std::string cabeza =
        x3d == std::string::npos ? std::string() : t.substr(x3d, t.find('>', x3d) - x3d);
    c.sinPerfil = c.xml ? cabeza.find("profile=") == std::string::npos ||
                              cabeza.find("version=") == std::string::npos
                        : t.find("\nPROFILE") == std::string::npos;
    // all in one folder with the original, so that relative URLs resolve alike
    const fs::path sitio = carpeta / std::to_string(i);
    fs::create_directories(sitio);
    c.copia = sitio / c.fichero.filename();
    fs::copy_file(c.fichero, c.copia);
    c.propio = sitio / (c.xml ? "propio.x3d" : "propio.x3dv");
    c.convertido = sitio / (c.xml ? "convertido.x3dv" : "convertido.x3d");
    c.vuelta = sitio / (c.xml ? "vuelta.x3d" : "vuelta.x3dv");
    return true;
}

// Converts a clean case to the other encoding and back and judges the three files against
// the original with tovrmlx3d.
void ConvertirYJuzgar(const ConversorCodificacion& conversor, Caso& c, const std::string& texto) {
    ProgramaTemporal::Escribir(c.propio.string(), texto);
    const char* otra = c.xml ? ConversorCodificacion::CLASICA : ConversorCodificacion::XML;
    const char* propia = c.xml ? ConversorCodificacion::XML : ConversorCodificacion::CLASICA;
    const std::string ida = conversor.Convertir(texto, otra, c.problemas);
    if (!c.problemas.empty()) return;
    std::vector<std::string> problemasVuelta;
    const std::string vuelta = conversor.Convertir(ida, propia, problemasVuelta);
    for (const auto& p : problemasVuelta)
        c.problemas.push_back("back: " + p);
    ProgramaTemporal::Escribir(c.convertido.string(), ida);
    ProgramaTemporal::Escribir(c.vuelta.string(), vuelta);
    Salida original = Juez(c.copia);
    if (original.estado != 0) return;
    Salida propio = Juez(c.propio);
    Salida convertido = Juez(c.convertido);
    Salida deVuelta = Juez(c.vuelta);
    // A file without a profile (a VRML97 file, say) or a version gets Immersive and
    // 3.0 in the other encoding, where tovrmlx3d assumes others.
    if (c.sinPerfil)
        for (Salida* s : {&original, &propio, &convertido, &deVuelta})
            SinPerfil(s->texto);
    c.juzgado = true;
    // the scene as saved in its own encoding is the reference where it is what the
    // original was (the same-encoding losses are the other corpus test's business)
    const std::string& referencia = propio.texto == original.texto ? original.texto : propio.texto;
    if (convertido.estado != 0)
        c.idaDistinta = "refused by tovrmlx3d";
    else if (convertido.texto != referencia)
        c.idaDistinta = PrimeraDiferencia(referencia, convertido.texto);
    if (deVuelta.estado != 0)
        c.vueltaDistinta = "refused by tovrmlx3d";
    else if (deVuelta.texto != referencia)
        c.vueltaDistinta = PrimeraDiferencia(referencia, deVuelta.texto);
}

// A refused conversion's first problem with the names in it as "...": one line per kind.
std::string MotivoDeRechazo(std::string m) {
    m = m.substr(m.find(' ') + 1);
    if (m.starts_with("The node ") || m.starts_with("The field ")) {
        const size_t nombre = m.find(' ', 4) + 1;
        m = m.substr(0, nombre) + "..." + m.substr(m.find(' ', nombre));
        if (const size_t de = m.find(" of "); de != std::string::npos)
            m = m.substr(0, de + 4) + "..." + m.substr(m.find(' ', de + 4));
    }
    return m.substr(0, 90);
}

// The figures over the clean cases.
struct Recuento {
    int rechazados = 0, juzgados = 0, iguales = 0, idaIgual = 0, vueltaIgual = 0;
    int juzgadosXml = 0, igualesXml = 0;
    std::map<std::string, int> motivos; // of the refused conversions
    std::vector<std::string> distintos;
};

Recuento Recontar(const std::vector<Caso>& casos) {
    Recuento r;
    for (const Caso& c : casos) {
        if (!c.limpio) continue;
        if (!c.problemas.empty()) {
            ++r.rechazados;
            ++r.motivos[MotivoDeRechazo(c.problemas.front())];
            continue;
        }
        if (!c.juzgado) continue;
        ++r.juzgados;
        if (c.xml) ++r.juzgadosXml;
        if (c.idaDistinta.empty()) ++r.idaIgual;
        if (c.vueltaDistinta.empty()) ++r.vueltaIgual;
        if (c.idaDistinta.empty() && c.vueltaDistinta.empty()) {
            ++r.iguales;
            if (c.xml) ++r.igualesXml;
        } else {
            r.distintos.push_back(c.fichero.filename().string() + ": " +
                                  (c.idaDistinta.empty() ? "back: " + c.vueltaDistinta
                                                         : "converted: " + c.idaDistinta));
        }
    }
    return r;
}

void Imprimir(const fs::path& corpus, size_t ficheros, int limpios, const Recuento& r) {
    std::printf("conversion corpus %s: %zu files, %d read without problems, %d refused (the "
                "conversion lists problems)\n",
                corpus.string().c_str(), ficheros, limpios, r.rechazados);
    std::printf("  judged by tovrmlx3d: %d files (%d XML, %d classic); converted the same "
                "scene: %d; back the same scene: %d; both: %d (%d XML, %d classic)\n",
                r.juzgados, r.juzgadosXml, r.juzgados - r.juzgadosXml, r.idaIgual, r.vueltaIgual,
                r.iguales, r.igualesXml, r.iguales - r.igualesXml);
    std::vector<std::pair<int, std::string>> orden;
    for (const auto& [m, n] : r.motivos)
        orden.emplace_back(n, m);
    std::sort(orden.rbegin(), orden.rend());
    for (size_t i = 0; i < orden.size() && i < 15; ++i)
        std::printf("  refused %4d x  %s\n", orden[i].first, orden[i].second.c_str());
    for (const auto& d : r.distintos)
        std::printf("  not the same: %s\n", d.c_str());
}

} // namespace

TEST(ConversionCorpus, ConvertedFilesAndTheirWayBackAreTheSameScene) {
    const char* otro = std::getenv("TRAMOYA_CORPUS");
    const fs::path corpus = otro && *otro ? fs::path(otro) : fs::path(TRAMOYA_CORPUS_DIR);
    if (!fs::is_directory(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
    if (const std::string faltan = JuecesAusentes({"tovrmlx3d"}); !faltan.empty()) {
        if (SinJuecesPermitido()) GTEST_SKIP() << "not judged:" << faltan;
        FAIL() << JuecesQueFaltan(faltan);
    }
    std::vector<Caso> casos = CasosDelCorpus(corpus);
    if (casos.empty()) GTEST_SKIP() << "the corpus is empty";

    CatalogosPrueba catalogos;
    GestorVRML gestor;
    catalogos.PonerEn(gestor);
    const fs::path carpeta = catalogos.programa.carpeta / "conversion";

    // Reading and saving one file at a time (the reader is not re-entered), the conversions
    // in parallel.
    std::vector<std::string> textos(casos.size());
    int limpios = 0;
    for (size_t i = 0; i < casos.size(); ++i)
        if (LeerYEscribir(gestor, carpeta, i, casos[i], textos[i])) ++limpios;
    const ConversorCodificacion conversor(catalogos.nodosX3D.get(), AjustesEscritura());
    EnParalelo(casos.size(), [&](size_t i) {
        if (casos[i].limpio) ConvertirYJuzgar(conversor, casos[i], textos[i]);
    });

    const Recuento recuento = Recontar(casos);
    Imprimir(corpus, casos.size(), limpios, recuento);
    EXPECT_GE(recuento.iguales, IGUALES_MINIMO);
}
