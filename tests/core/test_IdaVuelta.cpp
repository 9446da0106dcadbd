// Golden scenes: every folder under tests/data/escenas holds an input scene ("entrada.*"),
// the text the writer makes of it ("esperado.*") and the problems of its read
// ("problemas.txt"). Each is read as the editor opens it, written, read and written again:
// the second tree must equal the first and the second text the first.
// To regenerate the expected files after a deliberate change, run
//   TRAMOYA_REGENERAR_ESCENAS=1 core_tests --gtest_filter='Escenas/*'
// and read the diff. Only core_tests writes them (the build defines
// TRAMOYA_ESCRIBE_ESCENAS for it alone); a run with the switch set reports the comparisons
// with the expected files as skipped, in every program.
#include "base/LineasAFichero.h"
#include "model/GestorVRML.h"
#include "model/NodoArbol.h"
#include "tests/support/CatalogosPrueba.h"
#include "tests/support/LecturaPrueba.h"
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

    // Written into a file as the lines come (the command line's save), the same text;
    // compressed, and with another line end, as the list's save writes it.
    const fs::path directo = catalogos->programa.carpeta / "directo";
    for (const std::string fin : {"\r\n", "\n"}) {
        for (bool comprimir : {false, true}) {
            LineasAFichero fichero(directo.string(), comprimir, fin);
            ASSERT_TRUE(gestor.EscribirEscena(primera.raiz.get(), fichero, 0));
            ASSERT_TRUE(fichero.Terminar());
            std::string bytes = ProgramaTemporal::Leer(directo.string()), claro;
            if (comprimir) {
                ASSERT_TRUE(Descomprimir(bytes, claro));
                bytes.swap(claro);
            }
            EXPECT_EQ(bytes, UnirLineas(escrito1, fin)) << (comprimir ? "gzip " : "") << fin.size();
        }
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

// Small scenes saved twice: what the first save writes is the scene as read (its
// statements where they stood), and the second save writes the same again.
using GuardarDosVeces = LecturaPrueba;

TEST_F(GuardarDosVeces, StatementsAndNodesStayWhereTheyStood) {
    const std::string ruta = "<ROUTE fromNode='A' fromField='b' toNode='C' toField='d'/>";
    const std::string rutaEscrita =
        "<ROUTE fromNode='A'  fromField='b'  toNode='C'  toField='d'  />";
    struct Caso {
        std::string texto;
        std::vector<std::string> esperado; // the first save's lines that are not blank, trimmed
        size_t problemas;
    } casos[] = {
        // Top level in document order; a ROUTE after a grouping node stays after it.
        {ruta + "\n<Transform DEF='C'/>\n<Group DEF='A'><TouchSensor/></Group>\n" + ruta +
             "\n<MetadataString name='m'/>\n<Viewpoint/>",
         {rutaEscrita, "<Transform   DEF='C'  />", "<Group   DEF='A'  >", "<TouchSensor  />",
          "</Group>", rutaEscrita, "<MetadataString", "name = 'm' />", "<Viewpoint  />"},
         0},
        // Among the nodes of a list; in a node that is no grouping node.
        {"<Group><Shape/>" + ruta + "<Transform/></Group>\n<Shape><Appearance>" + ruta +
             "<Material/></Appearance></Shape>",
         {"<Group  >", "<Shape  />", rutaEscrita, "<Transform  />", "</Group>", "<Shape  >",
          "<Appearance  >", rutaEscrita, "<Material  />", "</Appearance>", "</Shape>"},
         0},
        // Two nodes for a field of one node: the field named twice, as in the classic
        // encoding.
        {"<Shape><Box/>" + ruta + "<Sphere/></Shape>",
         {"<Shape  >", "<Box  />", rutaEscrita, "<Sphere  />", "</Shape>"},
         0},
        // A node for a field that holds no nodes stays verbatim in its parent's body.
        {"<Transform DEF='T'><Group containerField='translation'/><Shape/></Transform>",
         {"<Transform   DEF='T'  >", "<Group containerField='translation'/>", "<Shape  />",
          "</Transform>"},
         1},
        // A raw element without its end tag ends before its parent's end tag.
        {"<Group><Script DEF='S'><field name='a'/>\n</Group><Viewpoint/>",
         {"<Group  >", "<Script DEF='S'><field name='a'/>", "</Group>", "<Viewpoint  />"},
         1},
        // The same in the classic encoding.
        {"#VRML V2.0 utf8\nShape { appearance Appearance { ROUTE a.b TO c.d material Material { } "
         "} }",
         {"#VRML V2.0 utf8", "Shape {", "appearance  Appearance {", "ROUTE a.b TO c.d",
          "material  Material { }", "}", "}"},
         0},
        {"#VRML V2.0 utf8\nGroup { children [ Transform { PROTO P [ ] { Group { } } } ] }\nP { }",
         {"#VRML V2.0 utf8", "Group {", "children [", "Transform {", "PROTO P [", "] {",
          "Group { }", "}", "}", "]", "}", "P { }"},
         0},
        {"#VRML V2.0 utf8\nDEF C Collision { children [ DEF T TouchSensor { } ]\n"
         "ROUTE T.touchTime TO C.set_enabled }\nDEF T TimeSensor { }",
         {"#VRML V2.0 utf8", "DEF C Collision {", "children [", "DEF T TouchSensor { }", "]",
          "ROUTE T.touchTime TO C.set_enabled", "}", "DEF T TimeSensor { }"},
         0},
        // A list that holds only a ROUTE: written without brackets from the first save.
        {"#VRML V2.0 utf8\nGroup { children [ ROUTE a.b TO c.d ] }",
         {"#VRML V2.0 utf8", "Group {", "ROUTE a.b TO c.d", "}"},
         0},
        // An unregistered body that begins with a string; one cut short by the end.
        {"#VRML V2.0 utf8\nFoo {\"a}\"}\nGroup { children [ Bar { \"abc",
         {"#VRML V2.0 utf8", "Foo {", "\"a}\"", "}", "Group {", "children [", "Bar {", "\"abc\"",
          "}", "]", "}"},
         3},
    };
    auto recortar = [](const ListaLineas& lineas) {
        std::vector<std::string> r;
        for (const std::string& l : lineas) {
            const size_t a = l.find_first_not_of(' '), b = l.find_last_not_of(' ');
            if (a != std::string::npos) r.push_back(l.substr(a, b + 1 - a));
        }
        return r;
    };
    for (const auto& c : casos) {
        ListaLineas lineas = Lineas(c.texto), problemas, primero, segundo;
        RaizEscena raiz(gestor.LeerEscena(&lineas, &problemas, true, nullptr, false, 0, ""));
        ASSERT_TRUE(raiz) << c.texto;
        EXPECT_EQ(problemas.size(), c.problemas) << c.texto;
        ASSERT_TRUE(gestor.EscribirEscena(raiz.get(), &primero, 0));
        EXPECT_EQ(recortar(primero), c.esperado) << c.texto;
        RaizEscena otra(gestor.LeerEscena(&primero, &problemas, true, nullptr, false, 0, ""));
        ASSERT_TRUE(otra) << c.texto;
        ASSERT_TRUE(gestor.EscribirEscena(otra.get(), &segundo, 0));
        EXPECT_EQ(segundo, primero) << c.texto;
    }
}
