/*
 * Drives the compare and check commands through EjecutarCli and judges them by exit status,
 * printed report and written scene. Each test works in its own ProgramaTemporal, which holds the
 * input scenes and the output of --apply. The written scene is then given back to check or
 * compare, so a fault in the writing shows up in a later run. In the statuses, 0 is a good result,
 * 1 means findings and 2 a call that could not be carried out. The corpus test repeats the round
 * trip on real scenes.
 */
#include "tests/support/EjecutarCli.h"
#include "tests/support/ProgramaTemporal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// Six nodes (Transform, Shape, Box, Anchor, TimeSensor, PositionInterpolator) and one ROUTE. QVR
// lacks just the Anchor, which gives the 6, 1 and 5 of the totals expected below.
const std::string ESCENA = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<X3D version='3.0' profile='Immersive'>\n<Scene>\n"
                           "<Transform DEF='T'><Shape><Box/></Shape></Transform>\n"
                           "<Anchor DEF='A'/>\n"
                           "<TimeSensor DEF='R'/><PositionInterpolator DEF='P'/>\n"
                           "<ROUTE fromNode='P' fromField='value_changed' toNode='T' "
                           "toField='set_translation'/>\n"
                           "</Scene>\n</X3D>\n";

// Keeps a path with blanks as one argument. Quotes inside s are not escaped, so the path must not
// hold any.
std::string Comillas(const std::string& s) {
    return "'" + s + "'";
}

} // namespace

TEST(CliCompare, ReportLinesTotalsLastAndStatus) {
    ProgramaTemporal programa;
    const std::string fichero = programa.Ruta("escena.x3d");
    ProgramaTemporal::Escribir(fichero, ESCENA);
    ResultadoCli r =
        EjecutarCli(programa.carpeta.string(), "compare --to qvr " + Comillas(fichero));
    EXPECT_EQ(r.estado, 1) << r.errores;
    // Columns are split by tabs: result, place, element, comment, action. An OK row has no action
    // but keeps its last tab, as the ROUTE row shows.
    EXPECT_NE(r.salida.find(
                  "Error\t\\Anchor:A \tNode:Anchor A\tdoesn't exist in QVR scenes\tDelete node\n"),
              std::string::npos)
        << r.salida;
    EXPECT_NE(r.salida.find("OK\t\\ \tRoute:P.value_changed TO T.set_translation\tCompatible "
                            "Element\t\n"),
              std::string::npos);
    // 5 of 6 is 83.3, printed as 83%. The text stops before the number of fields, so that number
    // is not pinned here.
    const std::string totales = "Nodes: total 6, deleted 1, compatible 5, 83%\n"
                                "Fields: total ";
    EXPECT_NE(r.salida.find(totales), std::string::npos);
    EXPECT_TRUE(r.salida.ends_with("OK\n")) << r.salida;

    // Applied: the Anchor goes, the ROUTE takes the plain names; read again, nothing changes.
    const std::string aplicado = programa.Ruta("aplicado.x3d");
    // The result goes to a path of its own, because the original file is needed again for the
    // usage errors below.
    r = EjecutarCli(programa.carpeta.string(),
                    "compare --to qvr --apply " + Comillas(aplicado) + " " + Comillas(fichero));
    EXPECT_EQ(r.estado, 1);
    const std::string texto = ProgramaTemporal::Leer(aplicado);
    EXPECT_EQ(texto.find("Anchor"), std::string::npos) << texto;
    // The quote just before translation matters: toField='set_translation' would not match this
    // text.
    EXPECT_NE(texto.find("toField='translation'"), std::string::npos) << texto;
    r = EjecutarCli(programa.carpeta.string(), "check --kind qvr " + Comillas(aplicado));
    EXPECT_EQ(r.estado, 0) << r.salida;
    r = EjecutarCli(programa.carpeta.string(), "compare --to x3d " + Comillas(aplicado));
    EXPECT_EQ(r.salida.find("Error\t"), std::string::npos) << r.salida;

    // A missing --to and an unknown target both give 2, so a script can tell them from the 1 of a
    // report with errors.
    EXPECT_EQ(EjecutarCli(programa.carpeta.string(), "compare " + Comillas(fichero)).estado, 2);
    EXPECT_EQ(
        EjecutarCli(programa.carpeta.string(), "compare --to vrml " + Comillas(fichero)).estado, 2);
}

TEST(CliCompare, CheckValuesListsTheFindingsWithTheirKind) {
    ProgramaTemporal programa;
    const std::string fichero = programa.Ruta("valores.x3d");
    ProgramaTemporal::Escribir(fichero, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                        "<X3D version='3.0' profile='Immersive'>\n<Scene>\n"
                                        "<Transform DEF='T' translation='1 2'/>\n"
                                        "<Group DEF='T'/>\n<Shape USE='S'/>\n"
                                        "</Scene>\n</X3D>\n");
    ResultadoCli r =
        EjecutarCli(programa.carpeta.string(), "check --kind x3d --values " + Comillas(fichero));
    EXPECT_EQ(r.estado, 1);
    // The whole output is compared, so order counts too: the findings come in the order of the
    // scene. The USE has no node of its own in the path and is placed at its parent, here the
    // root.
    EXPECT_EQ(r.salida, "file: " + fichero + "\nkind: X3D\n" +
                            "value problem (value): \\Transform:T The value of the field "
                            "translation is not a valid SFVec3f: 3 numbers expected, 2 found.\n"
                            "value problem (DEF): \\Group:T The DEF name T is used twice.\n"
                            "value problem (USE): \\ USE S without a DEF before it.\n");
    r = EjecutarCli(programa.carpeta.string(), "check --kind x3d " + Comillas(fichero));
    EXPECT_EQ(r.estado, 0) << "without --values the values are not checked";
}

// The real X3D scenes of the corpus against QVR: a report for each, and the applied scene
// reads as QVR without problems when the file read without problems as X3D.
// The corpus's X3D scenes that read without problems, each compared.
constexpr int COMPARADOS_MINIMO = 151;

TEST(CliCompare, CorpusScenesToQVR) {
    const fs::path corpus = fs::path(TRAMOYA_CORPUS_DIR) / "xml";
    if (!fs::is_directory(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
    ProgramaTemporal programa;
    int comparados = 0, aplicados = 0;
    for (const auto& f : fs::directory_iterator(corpus)) {
        const std::string fichero = f.path().string();
        // This first reading is the filter: without it, problems already in the source would be
        // blamed on the applied scene.
        ResultadoCli lectura =
            EjecutarCli(programa.carpeta.string(), "check --kind x3d " + Comillas(fichero));
        if (lectura.estado != 0) continue; // files with reading problems of their own
        // One path serves all the scenes, so check must read it before the next compare writes
        // there.
        const std::string aplicado = programa.Ruta("aplicado.x3d");
        ResultadoCli r =
            EjecutarCli(programa.carpeta.string(),
                        "compare --to qvr --apply " + Comillas(aplicado) + " " + Comillas(fichero));
        // Ends the test on any other status, since the check below could then read what an earlier
        // scene left behind.
        ASSERT_TRUE(r.estado == 0 || r.estado == 1) << fichero << "\n" << r.errores;
        EXPECT_TRUE(r.salida.find("Results: ") != std::string::npos ||
                    r.salida == "The scene doesn't contain nodes.\n")
            << fichero;
        ++comparados;
        ResultadoCli qvr =
            EjecutarCli(programa.carpeta.string(), "check --kind qvr " + Comillas(aplicado));
        // Lines that begin with "unregistered: " do not hold this text, so such nodes are
        // tolerated here.
        EXPECT_EQ(qvr.salida.find("problem: "), std::string::npos) << fichero << "\n" << qvr.salida;
        ++aplicados;
    }
    // A floor and not an exact count: a corpus with more scenes still passes, while losing
    // readable ones fails.
    EXPECT_GE(comparados, COMPARADOS_MINIMO);
    EXPECT_EQ(aplicados, comparados);
}
