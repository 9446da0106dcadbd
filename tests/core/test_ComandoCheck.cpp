/*
 * Runs the check command on scene files and compares the kind, the problems and the unregistered
 * nodes it prints for each. Exit status 0 means read without problems, 1 problems found, and 2
 * wrong usage or a file that could not be read. Each test has its own ProgramaTemporal, so the one
 * that edits Config/General.cfg does not disturb the rest. Small scenes come from the test data;
 * the last test takes the corpus and is skipped when it is absent.
 */
#include "tests/support/EjecutarCli.h"
#include "tests/support/ProgramaTemporal.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// The "/../" stays unresolved on purpose of comparison: the report prints the path as it was
// given, and the expected texts are built from this same string.
const std::string DATOS = std::string(TRAMOYA_DATA_DIR) + "/../tests/data/lector/";

std::string Fichero(const std::string& nombre) {
    return "'" + DATOS + nombre + "'";
}

} // namespace

TEST(ComandoCheck, KindProblemsAndUnregisteredNodesPerFile) {
    ProgramaTemporal programa;
    ResultadoCli r = EjecutarCli(programa.carpeta.string(), "check " + Fichero("limpia.x3d") + " " +
                                                                Fichero("haptica.x3d") + " " +
                                                                Fichero("no_registrado.wrl"));
    // An unregistered node alone does not raise the status: NurbsCurve is listed and the result is
    // still 0.
    EXPECT_EQ(r.estado, 0) << r.errores;
    // One block per file in the order of the arguments, each with the kind found for that file.
    EXPECT_EQ(r.salida, "file: " + DATOS + "limpia.x3d\nkind: X3D\n" + "file: " + DATOS +
                            "haptica.x3d\nkind: QVR\n" + "file: " + DATOS +
                            "no_registrado.wrl\nkind: X3D\n" + "unregistered: NurbsCurve\n");

    r = EjecutarCli(programa.carpeta.string(), "check " + Fichero("con_problemas.x3d"));
    // One problem in a file is enough for 1. Its problem lines come before the unregistered ones.
    EXPECT_EQ(r.estado, 1);
    EXPECT_EQ(r.salida, "file: " + DATOS + "con_problemas.x3d\nkind: X3D\n" +
                            "problem: \\Group\\Shape Can not create the field colour\n" +
                            "unregistered: NurbsCurve\n");
}

TEST(ComandoCheck, TheKindCanBeForcedOrFallsBackToTheConfiguredOne) {
    ProgramaTemporal programa;
    ResultadoCli r =
        EjecutarCli(programa.carpeta.string(), "check --kind qvr " + Fichero("limpia.x3d"));
    // A forced kind wins over the detected one. The same file was X3D above; as QVR its Anchor
    // becomes unregistered, which still leaves status 0.
    EXPECT_EQ(r.estado, 0);
    EXPECT_NE(r.salida.find("kind: QVR\nunregistered: Anchor\n"), std::string::npos) << r.salida;
    r = EjecutarCli(programa.carpeta.string(), "check --kind x3d " + Fichero("haptica.x3d"));
    EXPECT_EQ(r.estado, 0);
    EXPECT_NE(r.salida.find("kind: X3D\nunregistered: HapticDevice\n"), std::string::npos);

    // Clean as both kinds: the configured default kind.
    r = EjecutarCli(programa.carpeta.string(), "check " + Fichero("ambas.x3d"));
    EXPECT_NE(r.salida.find("kind: X3D\n"), std::string::npos) << r.salida;
    std::string config = ProgramaTemporal::Leer(programa.Ruta("Config/General.cfg"));
    // The carriage return is part of the text searched for, so the file must keep its Windows line
    // ends for this to match.
    const std::string tipo = "Default kind of scene QVR / X3D\r\n-> X3D";
    size_t p = config.find(tipo);
    // Must stop here if the text is missing: npos plus the length would wrap round to a small
    // offset and the replace would hit an unrelated place.
    ASSERT_NE(p, std::string::npos);
    // The text found ends in X3D, so its last three characters are the value. QVR has the same
    // length and nothing after it moves.
    config.replace(p + tipo.size() - 3, 3, "QVR");
    ProgramaTemporal::Escribir(programa.Ruta("Config/General.cfg"), config);
    // Asking for auto must behave like giving no --kind, and the edited configuration must be
    // picked up by a new run.
    r = EjecutarCli(programa.carpeta.string(), "check --kind auto " + Fichero("ambas.x3d"));
    EXPECT_NE(r.salida.find("kind: QVR\n"), std::string::npos) << r.salida << r.errores;
}

TEST(ComandoCheck, UsageErrorsAndUnreadableFiles) {
    ProgramaTemporal programa;
    // No files, --kind without a value, an unknown kind and an unknown option. Unreadable files
    // give 2 as well, so the usage text is checked to tell them apart.
    for (const char* args :
         {"check", "check --kind", "check --kind vrml a.x3d", "check -x a.x3d"}) {
        ResultadoCli r = EjecutarCli(programa.carpeta.string(), args);
        EXPECT_EQ(r.estado, 2) << args;
        EXPECT_NE(r.errores.find("usage: tramoya-cli check"), std::string::npos) << args;
    }
    std::string falta = programa.Ruta("falta.x3d");
    ResultadoCli r = EjecutarCli(programa.carpeta.string(),
                                 "check '" + falta + "' " + Fichero("con_problemas.x3d"));
    // The worst result wins: con_problemas.x3d alone gives 1, but the missing file next to it
    // raises the status to 2.
    EXPECT_EQ(r.estado, 2);
    EXPECT_NE(r.errores.find("The following file doesn't exist: " + falta), std::string::npos);
    EXPECT_NE(r.salida.find("kind: X3D"), std::string::npos); // the other files are read

    // a FIFO nobody writes is refused, not waited on
    const std::string fifo = programa.Ruta("tuberia.x3d");
    // Opening a FIFO for reading normally blocks until somebody writes, so without the refusal
    // this test would hang rather than fail.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    r = EjecutarCli(programa.carpeta.string(), "check '" + fifo + "'");
    EXPECT_EQ(r.estado, 2);
    EXPECT_NE(r.errores.find("An error occurred while loading the file:" + fifo +
                             " (not a regular file)"),
              std::string::npos)
        << r.errores;
}

TEST(ComandoCheck, RealWorldFiles) {
    const fs::path corpus = TRAMOYA_CORPUS_DIR;
    if (!fs::exists(corpus / "xml")) GTEST_SKIP() << "no corpus at " << corpus;
    ProgramaTemporal programa;
    for (const char* carpeta : {"xml", "classic"}) {
        size_t ficheros = 0;
        std::string lista;
        for (const auto& e : fs::directory_iterator(corpus / carpeta)) {
            // All the paths of a folder go into a single command, so one run has to get through
            // the whole list.
            lista += " '" + e.path().string() + "'";
            ++ficheros;
        }
        ResultadoCli r = EjecutarCli(programa.carpeta.string(), "check" + lista);
        // A 1 also says that no file failed to be read, since that would have given 2.
        EXPECT_EQ(r.estado, 1) << carpeta; // some files of others hold problems
        size_t leidos = 0, tipos = 0;
        // Stepping p past each hit keeps the next search from finding the same one again; npos
        // ends the loop.
        for (size_t p = 0; (p = r.salida.find("\nkind: ", p)) != std::string::npos; ++p)
            ++tipos;
        for (size_t p = 0; (p = r.salida.find("file: ", p)) != std::string::npos; ++p)
            ++leidos;
        // Files with problems must print both lines too, so each count has to equal the number of
        // files passed.
        EXPECT_EQ(leidos, ficheros);
        EXPECT_EQ(tipos, ficheros);
        EXPECT_EQ(r.salida.find("unreadable"), std::string::npos);
    }
}
