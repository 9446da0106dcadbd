// Golden scenes: every folder under tests/data/escenas holds an input scene ("entrada.*"),
// the text the writer makes of it ("esperado.*") and the problems of its read
// ("problemas.txt"). Each is read as the editor opens it, written, read and written again:
// the second tree must equal the first and the second text the first.
// To regenerate the expected files after a deliberate change, run
//   TRAMOYA_REGENERAR_ESCENAS=1 core_tests --gtest_filter='Escenas/*'
// and read the diff. Only core_tests writes them (the build defines
// TRAMOYA_ESCRIBE_ESCENAS for it alone); a run with the switch set reports the comparisons
// with the expected files as skipped, in every program.
#include "model/GestorVRML.h"
#include "model/NodoArbol.h"
#include "tests/support/CatalogosPrueba.h"
#include "tests/support/VolcadoArbol.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

#ifdef TRAMOYA_ESCRIBE_ESCENAS
constexpr bool kEscribeEscenas = true;
#else
constexpr bool kEscribeEscenas = false;
#endif

const fs::path kCarpetaEscenas = fs::path(TRAMOYA_DATA_DIR) / ".." / "tests" / "data" / "escenas";

std::string Unir(const ListaLineas& lineas) {
    std::string r;
    for (const auto& l : lineas)
        r += l + "\r\n";
    return r;
}

std::vector<std::string> Casos() {
    std::vector<std::string> casos;
    for (const auto& d : fs::directory_iterator(kCarpetaEscenas))
        if (d.is_directory()) casos.push_back(d.path().filename().string());
    std::sort(casos.begin(), casos.end());
    return casos;
}

fs::path Entrada(const fs::path& carpeta) {
    for (const auto& f : fs::directory_iterator(carpeta))
        if (f.path().stem() == "entrada") return f.path();
    return {};
}

} // namespace

class Escenas : public ::testing::TestWithParam<std::string> {
protected:
    static void SetUpTestSuite() { catalogos = new CatalogosPrueba(); }
    static void TearDownTestSuite() {
        delete catalogos;
        catalogos = nullptr;
    }
    void SetUp() override { catalogos->PonerEn(gestor); }

    static CatalogosPrueba* catalogos;
    GestorVRML gestor;
};

CatalogosPrueba* Escenas::catalogos = nullptr;

TEST_P(Escenas, ReadWriteReadWrite) {
    const fs::path carpeta = kCarpetaEscenas / GetParam();
    const fs::path entrada = Entrada(carpeta);
    ASSERT_FALSE(entrada.empty()) << carpeta;
    const AperturaEscena apertura =
        GetParam().rfind("qvr", 0) == 0 ? AperturaEscena::QVR : AperturaEscena::X3D;

    LecturaFichero primera = gestor.LeerFichero(entrada.string(), apertura);
    ASSERT_TRUE(primera.cargado);
    ASSERT_TRUE(primera.raiz);
    ListaLineas escrito1;
    ASSERT_TRUE(gestor.EscribirEscena(primera.raiz.get(), &escrito1, 0));
    const std::string texto1 = Unir(escrito1);
    std::string problemas;
    for (const auto& p : primera.problemas)
        problemas += p + "\r\n";

    const fs::path esperado = carpeta / ("esperado" + entrada.extension().string());
    const fs::path esperadoProblemas = carpeta / "problemas.txt";
    const bool regenerar = std::getenv("TRAMOYA_REGENERAR_ESCENAS") != nullptr;
    if (!regenerar) {
        EXPECT_EQ(texto1, ProgramaTemporal::Leer(esperado.string()));
        EXPECT_EQ(problemas, ProgramaTemporal::Leer(esperadoProblemas.string()));
    } else if (kEscribeEscenas) {
        ProgramaTemporal::Escribir(esperado.string(), texto1);
        ProgramaTemporal::Escribir(esperadoProblemas.string(), problemas);
    }

    // What the writer wrote reads back to the same tree, and writes to the same text.
    const fs::path copia = catalogos->programa.carpeta / ("copia" + entrada.extension().string());
    ProgramaTemporal::Escribir(copia.string(), texto1);
    LecturaFichero segunda = gestor.LeerFichero(copia.string(), apertura);
    ASSERT_TRUE(segunda.raiz);
    // Its problems are at most those of the first read: kept raw text reports again.
    for (const auto& p : segunda.problemas)
        EXPECT_NE(std::find(primera.problemas.begin(), primera.problemas.end(), p),
                  primera.problemas.end())
            << p;
    ListaLineas escrito2;
    ASSERT_TRUE(gestor.EscribirEscena(segunda.raiz.get(), &escrito2, 0));
    segunda.raiz->GetRaiz()->fichero = primera.raiz->GetRaiz()->fichero;
    EXPECT_EQ(VolcarArbol(segunda.raiz.get()), VolcarArbol(primera.raiz.get()));
    EXPECT_EQ(Unir(escrito2), texto1);
    if (regenerar)
        GTEST_SKIP() << (kEscribeEscenas ? "expected files written, not compared: read the diff"
                                         : "expected files being regenerated, not compared");
}

INSTANTIATE_TEST_SUITE_P(Escenas, Escenas, ::testing::ValuesIn(Casos()),
                         [](const auto& info) { return info.param; });
