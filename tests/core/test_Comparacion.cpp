/*
 * Checks how a scene of one kind is compared with the node catalogue of the other, mostly on short
 * scenes written in the tests. Informe walks the tree and fills the rows and totals while leaving
 * the scene as it was; Aplicar, called after it on the same root, removes and renames. The
 * LecturaPrueba fixture gives the reader and the catalogues. Filas turns the rows into plain text
 * to compare, and Escrito writes the scene out so that before and after can be set side by side.
 */
#include "checks/Comparacion.h"

#include "tests/support/LecturaPrueba.h"

#include <filesystem>
#include <string>
#include <vector>

using ComparacionTest = LecturaPrueba;

namespace {

// Wraps the nodes of a test in the XML around a scene. Classic text must not pass through here; it
// goes straight to Leer.
std::string Escena(const std::string& cuerpo) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<X3D version='3.0' profile='Immersive'>\n"
           "<Scene>\n" +
           cuerpo + "\n</Scene>\n</X3D>";
}

// "result|element|comment|action" per row.
std::vector<std::string> Filas(const Comparacion& c) {
    // Keeps the order of the report, which the tests on the first and last row rely on. A result
    // that is neither Error nor Aviso comes out as OK.
    std::vector<std::string> r;
    for (const FilaComparacion& f : c.filas)
        r.push_back(std::string(f.resultado == ResultadoComparacion::Error   ? "Error"
                                : f.resultado == ResultadoComparacion::Aviso ? "Warning"
                                                                             : "OK") +
                    "|" + f.elemento + "|" + f.comentario + "|" + f.accion);
    return r;
}

// Two scenes count as equal when they are written with the same lines, so a change in the tree
// that the writer does not put out would go unnoticed.
std::vector<std::string> Escrito(GestorVRML& gestor, NodoArbol* raiz) {
    ListaLineas lineas;
    gestor.EscribirEscena(raiz, &lineas, 0);
    return lineas;
}

} // namespace

TEST_F(ComparacionTest, ReportRowsTotalsAndPercentages) {
    Lectura l = Leer(
        Escena("<Transform DEF='T' translation='1 2 3'>\n"
               "<Shape><Box/></Shape>\n"
               "<Anchor DEF='A' description='x'/>\n"
               "</Transform>\n"
               "<Group DEF='t'/>\n"
               "<Shape USE='Nada'/>\n"
               "<ROUTE fromNode='A' fromField='isActive' toNode='T' toField='set_translation'/>"));
    // The message is evaluated only on failure, so front() is not called on an empty list.
    ASSERT_TRUE(l.problemas.empty()) << l.problemas.front();
    // The order of the catalogues sets the direction: the scene's own kind first, the kind it is
    // compared with second. The last two texts are the prefix and suffix of event names in a
    // ROUTE.
    Comparacion c(*catalogos->nodosX3D, *catalogos->nodosQVR, "set_", "_changed");
    ASSERT_TRUE(c.Informe(l.raiz.get()));
    const auto filas = Filas(c);
    // Matches a whole row, so the comment and the action have to be right as well as the result.
    auto tiene = [&](const std::string& fila) {
        return std::find(filas.begin(), filas.end(), fila) != filas.end();
    };
    EXPECT_TRUE(tiene("OK|Node:Transform T|Exists in QVR scenes|"))
        << ::testing::PrintToString(filas);
    EXPECT_TRUE(tiene("OK|Field:translation|Is compatible with its associated QVR field|"));
    EXPECT_TRUE(tiene("Error|Node:Anchor A|doesn't exist in QVR scenes|Delete node"));
    // The names t and T differ only in case and still collide. The repeated name is a warning and
    // the Group remains compatible.
    EXPECT_TRUE(tiene("Warning|Node:Group t|t->Duplicated identifier.|"));
    EXPECT_TRUE(tiene("Error|USE:Nada|Doesn't exist in the scene|Delete Element"));
    // The Anchor is not compatible, so the ROUTE from it finds no output node.
    EXPECT_TRUE(tiene("Error|Route:A.isActive TO T.set_translation|Output node not found in the "
                      "scene|Delete Element"));
    // Transform, Shape, Box, Anchor and Group make 5; the Shape with USE is not counted as a node.
    // All but the Anchor are compatible, so 4 of 5 gives 80%.
    EXPECT_EQ(c.totalNodos, 5);
    EXPECT_EQ(c.nodosCompatibles, 4);
    EXPECT_EQ(Comparacion::Porcentaje(c.nodosCompatibles, c.totalNodos), "80%");
    // 66.67 comes out as 66: the percentage is cut, not rounded.
    EXPECT_EQ(Comparacion::Porcentaje(2, 3), "66%");
    // With a total of zero there is nothing to divide by, and a dash is given instead.
    EXPECT_EQ(Comparacion::Porcentaje(0, 0), "-");
    EXPECT_EQ(c.totalRutas, 1);
    EXPECT_EQ(c.rutasCompatibles, 0);
    EXPECT_TRUE(c.HayCambios());
    EXPECT_GT(c.NumFilas(ResultadoComparacion::OK), 0);
}

TEST_F(ComparacionTest, TheReportChangesNothingAndTheApplyRemovesAndRenames) {
    Lectura l = Leer(Escena(
        "<Transform DEF='T'/>\n<TimeSensor DEF='R'/>\n"
        "<PositionInterpolator DEF='P' key='0 1' keyValue='0 0 0 1 1 1'/>\n"
        "<Anchor url='\"a.x3d\"'/>\n"
        "<ROUTE fromNode='R' fromField='fraction_changed' toNode='P' toField='set_fraction'/>\n"
        "<ROUTE fromNode='P' fromField='value_changed' toNode='T' toField='set_translation'/>"));
    ASSERT_TRUE(l.problemas.empty()) << l.problemas.front();
    // Taken before the report, so that any change Informe made to the tree would show in the
    // comparison after it.
    const auto antes = Escrito(gestor, l.raiz.get());
    Comparacion c(*catalogos->nodosX3D, *catalogos->nodosQVR, "set_", "_changed");
    ASSERT_TRUE(c.Informe(l.raiz.get()));
    EXPECT_EQ(Escrito(gestor, l.raiz.get()), antes);

    c.Aplicar(l.raiz.get(), nullptr);
    // Four nodes were read and the Anchor is gone, which leaves three. Both ROUTEs join nodes that
    // stay, so neither is removed.
    EXPECT_TRUE(Hijos(l.raiz.get(), ELEM_NODO).size() == 3u);
    auto rutas = Hijos(l.raiz.get(), ELEM_RUTADO);
    ASSERT_EQ(rutas.size(), 2u);
    // value_changed is the full name of an output of the interpolator and keeps its ending, while
    // set_translation is the input event of the field translation and loses its prefix.
    EXPECT_EQ(rutas[1]->GetRutado()->fromField, "value_changed");
    EXPECT_EQ(rutas[1]->GetRutado()->toField, "translation");
}

TEST_F(ComparacionTest, RawNodesAreKeptAsWarnings) {
    Lectura l = Leer(Escena("<Bogus DEF='B' a='1'/>\n<Group DEF='G'/>\n"
                            "<ROUTE fromNode='B' fromField='x' toNode='G' toField='y'/>"));
    ASSERT_TRUE(l.raiz);
    const auto antes = Escrito(gestor, l.raiz.get());
    Comparacion c(*catalogos->nodosX3D, *catalogos->nodosQVR, "set_", "_changed");
    ASSERT_TRUE(c.Informe(l.raiz.get()));
    const auto filas = Filas(c);
    // The row has no name after the type although DEF='B' is written: the DEF is not shown for a
    // raw node. The blank before the bar belongs to the row.
    EXPECT_EQ(filas.front(), "Warning|Node:Bogus |Not registered node: kept as written|");
    // One raw end is enough to leave the ROUTE unchecked; y is not reported as missing from the
    // Group either.
    EXPECT_EQ(filas.back(), "Warning|Route:B.x TO G.y|Its node is kept as written: not checked|");
    // Warnings lead to no change, so the scene must be written as before even after Aplicar.
    c.Aplicar(l.raiz.get(), nullptr);
    EXPECT_EQ(Escrito(gestor, l.raiz.get()), antes);
}

// Raw XML of a type the other kind knows: its attributes are checked against that kind's
// fields, but DEF, USE, containerField and class belong to every node.
TEST_F(ComparacionTest, RawNodesOfAKnownTypeAreCheckedByTheirAttributes) {
    // cuerpo is the scene, fila the single row expected and queda whether the node is still there
    // after Aplicar. HapticDevice is registered for QVR but not for X3D, so reading it as X3D
    // leaves it raw. With enabled, a QVR field, it stays; with colour, which QVR lacks, the whole
    // node goes.
    struct Caso {
        const char* cuerpo;
        const char* fila;
        bool queda;
    } casos[] = {
        {"<HapticDevice DEF='H' class='c'/>",
         "Warning|Node:HapticDevice |Not registered node: kept as written|", true},
        {"<HapticDevice USE='H' containerField='devices'/>",
         "Warning|Node:HapticDevice |Not registered node: kept as written|", true},
        {"<HapticDevice DEF='H' enabled='false'/>",
         "Warning|Node:HapticDevice |Not registered node: kept as written|", true},
        {"<HapticDevice DEF='H' colour='c'/>",
         "Error|Node:HapticDevice |Field(colour)doesn't exist as QVR field|Delete node", false},
    };
    for (const Caso& caso : casos) {
        Lectura l = Leer(Escena(caso.cuerpo));
        ASSERT_TRUE(l.raiz) << caso.cuerpo;
        const auto antes = Escrito(gestor, l.raiz.get());
        Comparacion c(*catalogos->nodosX3D, *catalogos->nodosQVR, "set_", "_changed");
        ASSERT_TRUE(c.Informe(l.raiz.get())) << caso.cuerpo;
        // Compared as a full list: a raw node gives one row in all, with no separate rows for its
        // attributes.
        EXPECT_EQ(Filas(c), std::vector<std::string>{caso.fila}) << caso.cuerpo;
        c.Aplicar(l.raiz.get(), nullptr);
        EXPECT_EQ(Hijos(l.raiz.get(), ELEM_NODO).size(), caso.queda ? 1u : 0u) << caso.cuerpo;
        // The text is compared just for nodes that stay; for a removed one the count of zero above
        // is the check.
        if (caso.queda) {
            EXPECT_EQ(Escrito(gestor, l.raiz.get()), antes) << caso.cuerpo;
        }
    }
}

TEST_F(ComparacionTest, ASceneWithNothingToCountGivesNoReport) {
    Lectura vacia = Leer(Escena("<!-- only a comment -->"));
    Comparacion c(*catalogos->nodosX3D, *catalogos->nodosQVR, "set_", "_changed");
    // Here false means that nothing was counted. The comment gives neither a row nor a total.
    EXPECT_FALSE(c.Informe(vacia.raiz.get()));
    EXPECT_TRUE(c.filas.empty());
}

TEST_F(ComparacionTest, PrimeraLineaOnlyForQVRScenesAndOnce) {
    Lectura l = Leer(Escena("<Group/>"), ESCENA_QVR);
    ASSERT_TRUE(l.raiz);
    // Returns true when the line was put in and false when the scene was left alone, which is why
    // the second call on the same tree gives false.
    EXPECT_TRUE(Comparacion::PonerPrimeraLinea(l.raiz.get(), "#VRML V2.0 utf8"));
    EXPECT_FALSE(Comparacion::PonerPrimeraLinea(l.raiz.get(), "#VRML V2.0 utf8"));
    EXPECT_EQ(Comentarios(l.raiz.get()), std::vector<std::string>{"#VRML V2.0 utf8"});
    // The place counts as well as the text: the line has to come ahead of the Group.
    EXPECT_TRUE(l.raiz->Hijo(0, ELEM_NINGUNO)->EsComentario());
    // A line that was read from the file is recognised too, despite the blanks around it inside
    // the comment marks.
    Lectura leida = Leer(Escena("<!-- #VRML V2.0 utf8 --><Group/>"), ESCENA_QVR);
    EXPECT_FALSE(Comparacion::PonerPrimeraLinea(leida.raiz.get(), "#VRML V2.0 utf8"));
    // Read as X3D, the kind Leer takes when none is given, so the line is refused.
    Lectura x3d = Leer(Escena("<Group/>"));
    EXPECT_FALSE(Comparacion::PonerPrimeraLinea(x3d.raiz.get(), "#VRML V2.0 utf8"));
}

// The report on the real X3D scenes of the corpus leaves each one as it was: written again
// after the report, the scene gives the same lines.
constexpr int INFORMES_MINIMO = 174; // corpus X3D scenes read and reported

TEST_F(ComparacionTest, TheReportLeavesCorpusScenesAsTheyWere) {
    const std::filesystem::path corpus = std::filesystem::path(TRAMOYA_CORPUS_DIR) / "xml";
    if (!std::filesystem::is_directory(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
    int comparados = 0;
    for (const auto& f : std::filesystem::directory_iterator(corpus)) {
        // The kind is forced to X3D to match the first catalogue given to Comparacion below.
        LecturaFichero lectura = gestor.LeerFichero(f.path().string(), AperturaEscena::X3D);
        // Files that gave a tree stay in even if they had reading problems, so this test covers
        // more scenes than one that asks for a clean reading.
        if (!lectura.raiz) continue;
        const auto antes = Escrito(gestor, lectura.raiz.get());
        Comparacion c(*catalogos->nodosX3D, *catalogos->nodosQVR, "set_", "_changed");
        // A scene with nothing to count is left out of the number but still has to be unchanged.
        if (c.Informe(lectura.raiz.get())) ++comparados;
        EXPECT_EQ(Escrito(gestor, lectura.raiz.get()), antes) << f.path();
    }
    EXPECT_GE(comparados, INFORMES_MINIMO);
}

TEST_F(ComparacionTest, EdgeCasesOfTheWalk) {
    // One object reports on all the scenes in turn, so nothing of an earlier scene may weigh on
    // the next: the PROTO at the end must still give false.
    Comparacion c(*catalogos->nodosX3D, *catalogos->nodosQVR, "set_", "_changed");
    // The scene is freed on return. The rows can outlive it because Filas builds strings of its
    // own.
    auto filas = [&](const std::string& cuerpo) {
        Lectura l = Leer(Escena(cuerpo));
        EXPECT_TRUE(l.problemas.empty()) << cuerpo;
        EXPECT_TRUE(c.Informe(l.raiz.get())) << cuerpo;
        return Filas(c);
    };
    auto tiene = [](const std::vector<std::string>& v, const std::string& fila) {
        return std::find(v.begin(), v.end(), fila) != v.end();
    };
    // A ROUTE before the node it names.
    auto v =
        filas("<ROUTE fromNode='P' fromField='value_changed' toNode='T' "
              "toField='set_translation'/>\n<PositionInterpolator DEF='P'/><Transform DEF='T'/>");
    // Nodes are known from the point where the walk meets them, so neither P nor T is found yet.
    // The output end is looked at first, and the row names that one.
    EXPECT_TRUE(tiene(v, "Error|Route:P.value_changed TO T.set_translation|Output node not found "
                         "in the scene|Delete Element"))
        << ::testing::PrintToString(v);
    // DEF names are looked up without regard to case; the first one wins.
    v = filas(
        "<PositionInterpolator DEF='P'/><Transform DEF='T'/><Group DEF='p'/>\n"
        "<ROUTE fromNode='p' fromField='value_changed' toNode='T' toField='set_translation'/>");
    EXPECT_TRUE(tiene(v, "Warning|Node:Group p|p->Duplicated identifier.|"));
    // The name p leads to the PositionInterpolator, defined first; the Group p has no
    // value_changed and would have given an error. The row keeps the spelling of the ROUTE.
    EXPECT_TRUE(tiene(v, "OK|Route:p.value_changed TO T.set_translation|Compatible Element|"));
    // An output end that is a plain field.
    v = filas("<Shape><Box DEF='B'/></Shape><Transform DEF='T'/>\n"
              "<ROUTE fromNode='B' fromField='size' toNode='T' toField='set_translation'/>");
    // size is fixed when the Box is created and sends no events. The row adds the kind of access,
    // FIELD, straight after the name.
    EXPECT_TRUE(tiene(v, "Error|Route:B.size TO T.set_translation|Wrong Output "
                         "field(size)FIELD|Delete Element"))
        << ::testing::PrintToString(v);
    // A node the other kind lacks goes with what it holds.
    v = filas("<Anchor><Shape/></Anchor>");
    EXPECT_TRUE(tiene(v, "Error|Node:Anchor |doesn't exist in QVR scenes|Delete node"));

    // Classic text holding only a PROTO: nothing to count, nothing removed.
    Lectura proto =
        Leer("#X3D V3.0 utf8\nPROFILE Immersive\nPROTO Caja [ ] { Box { } }\n", ESCENA_X3D, true);
    ASSERT_TRUE(proto.raiz);
    // Aplicar is called even though the report said false, and must then leave the tree alone.
    EXPECT_FALSE(c.Informe(proto.raiz.get()));
    c.Aplicar(proto.raiz.get(), nullptr);
    EXPECT_EQ(Hijos(proto.raiz.get(), ELEM_PROTO).size(), 1u);
}
