// Real scene files written by others: each is read as the editor opens it (automatic kind),
// written, read and written again. Prints how many read without problems and how many come
// back exactly (same tree, same text, no new problem), with the most common problems; fails on a
// scene that read without problems and does not come back as it was written. Skips itself where the
// corpus is absent.
#include "model/EscanerXml.h"
#include "model/GestorVRML.h"
#include "model/NodoArbol.h"
#include "tests/support/CatalogosPrueba.h"
#include "tests/support/VolcadoArbol.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace fs = std::filesystem;

namespace {

std::string Unir(const ListaLineas& lineas) {
    std::string r;
    for (const auto& l : lineas)
        r += l + "\r\n";
    return r;
}

// The message of a problem line without the element path in front.
std::string Mensaje(const std::string& problema) {
    size_t espacio = problema.find(' ');
    std::string m = espacio == std::string::npos ? problema : problema.substr(espacio + 1);
    if (m.rfind("Can not create the field ", 0) == 0) return "Can not create the field ...";
    if (m.rfind("Unexpected character ", 0) == 0) return "Unexpected character ...";
    if (m.rfind("Error in node: ", 0) == 0) return "Error in node: ...";
    return m.substr(0, 60);
}

// The start tags of an XML text, counted by element name; comments, CDATA sections,
// declarations and instructions are passed over.
std::map<std::string, int> Etiquetas(std::string_view texto) {
    std::map<std::string, int> cuenta;
    size_t p = 0;
    while ((p = texto.find('<', p)) != std::string_view::npos) {
        std::string_view resto = texto.substr(p);
        if (resto.starts_with("<!--")) {
            p = texto.find("-->", p + 4);
        } else if (resto.starts_with("<![CDATA[")) {
            p = texto.find("]]>", p + 9);
        } else if (resto.starts_with("<!") || resto.starts_with("<?") || resto.starts_with("</")) {
            p = texto.find('>', p + 2);
        } else {
            size_t n = 1;
            while (n < resto.size() && (std::isalnum(static_cast<unsigned char>(resto[n])) ||
                                        resto[n] == '_' || resto[n] == ':' || resto[n] == '-'))
                ++n;
            if (n > 1) ++cuenta[std::string(resto.substr(1, n - 1))];
            p = texto.find('>', p + 1);
        }
        if (p == std::string_view::npos) break;
        ++p;
    }
    return cuenta;
}

// The first element name with fewer start tags in the written text than in the input.
std::string ElementoPerdido(std::string_view entrada, std::string_view escrito) {
    const std::map<std::string, int> antes = Etiquetas(entrada), despues = Etiquetas(escrito);
    for (const auto& [nombre, n] : antes) {
        auto it = despues.find(nombre);
        if (it == despues.end() || it->second < n) return nombre;
    }
    return {};
}

// The top-level statements of a scene tree in order: a node's or a USE's element name,
// "ROUTE", "PROTO", "EXTERNPROTO", "#" for a comment.
std::vector<std::string> Superiores(const NodoArbol* raiz) {
    std::vector<std::string> r;
    for (int32_t i = 0; i <= raiz->hijos.UltimoIndice(); ++i) {
        const NodoArbol* h = raiz->hijos.Obtener(i);
        if (!h) continue;
        if (h->EsNodo())
            r.push_back(h->GetNodo()->tipo);
        else if (h->EsUSE())
            r.push_back(h->GetUSE()->tipo);
        else if (h->EsRutado())
            r.push_back("ROUTE");
        else if (h->EsProto())
            r.push_back("PROTO");
        else if (h->EsExternProto())
            r.push_back("EXTERNPROTO");
        else if (h->EsComentario())
            r.push_back("#");
    }
    return r;
}

// The same for the elements and comments right under the Scene element of an XML text.
std::vector<std::string> SuperioresXml(std::string_view texto) {
    std::vector<std::string> r;
    EscanerXml escaner(texto);
    int profundidad = -1; // 0 inside Scene
    while (escaner.Siguiente()) {
        const ParteXml parte = escaner.Parte();
        if (profundidad < 0) {
            if ((parte == ParteXml::Inicio) && escaner.Nombre() == "Scene") profundidad = 0;
            continue;
        }
        if (parte == ParteXml::Comentario && profundidad == 0) {
            r.push_back("#");
        } else if (parte == ParteXml::Inicio || parte == ParteXml::Vacio) {
            if (profundidad == 0) r.emplace_back(escaner.Nombre());
            if (parte == ParteXml::Inicio) ++profundidad;
        } else if (parte == ParteXml::Fin && --profundidad < 0) {
            break;
        }
    }
    return r;
}

} // namespace

TEST(IdaVueltaCorpus, EveryFileComesBackAsItWasWritten) {
    const fs::path corpus = TRAMOYA_CORPUS_DIR;
    if (!fs::is_directory(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
    std::vector<fs::path> ficheros;
    for (const char* sub : {"xml", "classic"})
        if (fs::is_directory(corpus / sub))
            for (const auto& f : fs::directory_iterator(corpus / sub))
                if (f.is_regular_file()) ficheros.push_back(f.path());
    std::sort(ficheros.begin(), ficheros.end());
    if (ficheros.empty()) GTEST_SKIP() << "the corpus is empty";

    CatalogosPrueba catalogos;
    GestorVRML gestor;
    catalogos.PonerEn(gestor);

    int leidos = 0, limpios = 0, exactos = 0, conNoRegistrados = 0, conPerdidos = 0;
    int ordenGuardado = 0;
    std::vector<std::string> perdidos, otroOrden;
    std::map<std::string, int> motivos;
    std::vector<std::string> distintos, distintosLimpios;
    for (const fs::path& f : ficheros) {
        LecturaFichero primera = gestor.LeerFichero(f.string(), AperturaEscena::Automatica);
        if (!primera.cargado || !primera.raiz) {
            ++motivos["not loaded or empty"];
            continue;
        }
        ++leidos;
        if (primera.problemas.empty()) ++limpios;
        if (primera.numNoRegistrados > 0) ++conNoRegistrados;
        if (!primera.problemas.empty()) ++motivos[Mensaje(primera.problemas.front())];

        ListaLineas escrito1, escrito2;
        gestor.EscribirEscena(primera.raiz.get(), &escrito1, 0);
        const fs::path copia = catalogos.programa.carpeta / ("copia" + f.extension().string());
        const std::string texto1 = Unir(escrito1);
        ProgramaTemporal::Escribir(copia.string(), texto1);
        const std::vector<std::string> superiores = Superiores(primera.raiz.get());
        bool mismoOrden = true;
        if (f.extension() == ".x3d") {
            std::ifstream entrada(f, std::ios::binary);
            const std::string original((std::istreambuf_iterator<char>(entrada)),
                                       std::istreambuf_iterator<char>());
            if (std::string nombre = ElementoPerdido(original, texto1); !nombre.empty()) {
                ++conPerdidos;
                perdidos.push_back(f.filename().string() + ": " + nombre);
            }
            mismoOrden = SuperioresXml(original) == superiores;
        }
        const AperturaEscena misma =
            primera.tipoEscena == 1 ? AperturaEscena::QVR : AperturaEscena::X3D;
        LecturaFichero segunda = gestor.LeerFichero(copia.string(), misma);
        if (!segunda.raiz) {
            distintos.push_back(f.filename().string() + ": the written text reads as nothing");
            continue;
        }
        gestor.EscribirEscena(segunda.raiz.get(), &escrito2, 0);
        segunda.raiz->GetRaiz()->fichero = primera.raiz->GetRaiz()->fichero;
        mismoOrden = mismoOrden && Superiores(segunda.raiz.get()) == superiores;
        if (primera.problemas.empty()) {
            if (mismoOrden)
                ++ordenGuardado;
            else
                otroOrden.push_back(f.filename().string());
        }
        const bool mismoArbol = VolcarArbol(segunda.raiz.get()) == VolcarArbol(primera.raiz.get());
        // the second read may report again what the first did (kept nodes outside any
        // field), but nothing new
        const bool sinProblemasNuevos = std::all_of(
            segunda.problemas.begin(), segunda.problemas.end(), [&](const std::string& p) {
                return std::find(primera.problemas.begin(), primera.problemas.end(), p) !=
                       primera.problemas.end();
            });
        if (mismoArbol && escrito1 == escrito2 && sinProblemasNuevos) {
            ++exactos;
            continue;
        }
        std::string motivo = f.filename().string() + (mismoArbol ? "" : ": other tree") +
                             (escrito1 == escrito2 ? "" : ": other text") +
                             (segunda.problemas.empty() ? "" : ": " + segunda.problemas[0]);
        (primera.problemas.empty() ? distintosLimpios : distintos).push_back(motivo);
    }

    std::printf("corpus: %zu files, %d read, %d without problems, %d with unregistered nodes, "
                "%d round-trip exact, %d with elements lost, %d of those without problems keep "
                "their top-level order\n",
                ficheros.size(), leidos, limpios, conNoRegistrados, exactos, conPerdidos,
                ordenGuardado);
    std::vector<std::pair<int, std::string>> orden;
    for (const auto& [m, n] : motivos)
        orden.emplace_back(n, m);
    std::sort(orden.rbegin(), orden.rend());
    for (size_t i = 0; i < orden.size() && i < 12; ++i)
        std::printf("  first problem %4d x  %s\n", orden[i].first, orden[i].second.c_str());
    for (const auto& d : perdidos)
        std::printf("  element lost on writing: %s\n", d.c_str());
    for (const auto& d : distintos)
        std::printf("  not exact, read with problems: %s\n", d.c_str());
    for (const auto& d : distintosLimpios)
        std::printf("  not exact: %s\n", d.c_str());
    for (const auto& d : otroOrden)
        std::printf("  top-level order changed: %s\n", d.c_str());
    EXPECT_EQ(distintosLimpios, std::vector<std::string>{});
    EXPECT_EQ(otroOrden, std::vector<std::string>{});
}
