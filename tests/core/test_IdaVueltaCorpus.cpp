// Real scene files written by others: each is read as the editor opens it (automatic kind),
// written, read and written again. Prints how many read without problems and how many come
// back exactly (same tree, same text), with the most common problems; fails on a scene that
// read without problems and does not come back as it was written. Skips itself where the
// corpus is absent.
#include "model/GestorVRML.h"
#include "model/NodoArbol.h"
#include "tests/support/CatalogosPrueba.h"
#include "tests/support/VolcadoArbol.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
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
    gestor.PonerCatalogos(GestorVRML::ESCENA_X3D, catalogos.nodosX3D.get(), &catalogos.tiposX3D);
    gestor.PonerCatalogos(GestorVRML::ESCENA_QVR, catalogos.nodosQVR.get(), &catalogos.tiposQVR);

    int leidos = 0, limpios = 0, exactos = 0, conNoRegistrados = 0;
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
        ProgramaTemporal::Escribir(copia.string(), Unir(escrito1));
        const AperturaEscena misma =
            primera.tipoEscena == 1 ? AperturaEscena::QVR : AperturaEscena::X3D;
        LecturaFichero segunda = gestor.LeerFichero(copia.string(), misma);
        if (!segunda.raiz) {
            distintos.push_back(f.filename().string() + ": the written text reads as nothing");
            continue;
        }
        gestor.EscribirEscena(segunda.raiz.get(), &escrito2, 0);
        segunda.raiz->GetRaiz()->fichero = primera.raiz->GetRaiz()->fichero;
        const bool mismoArbol = VolcarArbol(segunda.raiz.get()) == VolcarArbol(primera.raiz.get());
        if (mismoArbol && escrito1 == escrito2 && segunda.problemas.empty()) {
            ++exactos;
            continue;
        }
        std::string motivo = f.filename().string() + (mismoArbol ? "" : ": other tree") +
                             (escrito1 == escrito2 ? "" : ": other text") +
                             (segunda.problemas.empty() ? "" : ": " + segunda.problemas[0]);
        (primera.problemas.empty() ? distintosLimpios : distintos).push_back(motivo);
    }

    std::printf("corpus: %zu files, %d read, %d without problems, %d with unregistered nodes, "
                "%d round-trip exact\n",
                ficheros.size(), leidos, limpios, conNoRegistrados, exactos);
    std::vector<std::pair<int, std::string>> orden;
    for (const auto& [m, n] : motivos)
        orden.emplace_back(n, m);
    std::sort(orden.rbegin(), orden.rend());
    for (size_t i = 0; i < orden.size() && i < 12; ++i)
        std::printf("  first problem %4d x  %s\n", orden[i].first, orden[i].second.c_str());
    for (const auto& d : distintos)
        std::printf("  not exact, read with problems: %s\n", d.c_str());
    for (const auto& d : distintosLimpios)
        std::printf("  not exact: %s\n", d.c_str());
    EXPECT_EQ(distintosLimpios, std::vector<std::string>{});
}
