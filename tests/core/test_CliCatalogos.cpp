// The nodes and types commands, and the catalogue failures as the command line shows them.
#include "tests/support/EjecutarCli.h"
#include "tests/support/ProgramaTemporal.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

// Splits at each LF. A final LF adds no empty line, while a last piece without one is kept:
// "a\nb\n" and "a\nb" both give {"a", "b"}.
std::vector<std::string> Lineas(const std::string& texto) {
    std::vector<std::string> lineas;
    size_t inicio = 0, fin;
    while ((fin = texto.find('\n', inicio)) != std::string::npos) {
        lineas.push_back(texto.substr(inicio, fin - inicio));
        inicio = fin + 1;
    }
    if (inicio < texto.size()) lineas.push_back(texto.substr(inicio));
    return lineas;
}

bool Contiene(const std::string& texto, const std::string& parte) {
    return texto.find(parte) != std::string::npos;
}

} // namespace

// Each test gets its own program folder, so a test can damage or delete its catalogues without
// touching the installed ones or those of another test.
class CliCatalogosTest : public ::testing::Test {
protected:
    ResultadoCli Ejecutar(const std::string& args) {
        return EjecutarCli(programa.carpeta.string(), args);
    }
    std::string Ruta(const std::string& fichero) const {
        return programa.Ruta("Config/" + fichero);
    }

    ProgramaTemporal programa;
};

TEST_F(CliCatalogosTest, ListsNodesByCategory) {
    auto r = Ejecutar("nodes x3d");
    ASSERT_EQ(r.estado, 0) << r.errores;
    EXPECT_EQ(r.errores, "");
    auto lineas = Lineas(r.salida);
    ASSERT_FALSE(lineas.empty());
    // The first category has no line end before it, so it is checked by index; the others are
    // searched together with the preceding line end to match whole lines.
    EXPECT_EQ(lineas[0], "Core");
    EXPECT_TRUE(Contiene(r.salida, "\nGeometries\n  Box\n"));
    EXPECT_TRUE(Contiene(r.salida, "\nText\n  FontStyle\n"));
    int nodos = 0;
    // Node lines start with two spaces and category lines do not. rfind at position 0 tests only
    // the start of the line, and each match adds 1.
    for (const auto& l : lineas)
        nodos += l.rfind("  ", 0) == 0;
    EXPECT_EQ(nodos, 86);

    r = Ejecutar("nodes qvr");
    ASSERT_EQ(r.estado, 0) << r.errores;
    EXPECT_TRUE(Contiene(r.salida, "\nSurfaces\n"));
    EXPECT_FALSE(Contiene(Ejecutar("nodes x3d").salida, "\nSurfaces\n"));
}

TEST_F(CliCatalogosTest, ShowsOneNode) {
    auto r = Ejecutar("nodes x3d Box");
    ASSERT_EQ(r.estado, 0) << r.errores;
    auto lineas = Lineas(r.salida);
    // Protects the four indexed reads below; the fifth line is the first field.
    ASSERT_GE(lineas.size(), 5u);
    EXPECT_EQ(lineas[0], "Node: Box");
    EXPECT_EQ(lineas[1].rfind("Description: ", 0), 0u);
    EXPECT_EQ(lineas[2], "Category: Geometries");
    EXPECT_EQ(lineas[3], "Fields:");
    // The columns are part of the expected text: 16 characters for the access, 16 for the field
    // name and 10 for the type, after an indent of two.
    EXPECT_TRUE(Contiene(r.salida, "\n  inputOutput     metadata        SFNode    NULL\n"));
    EXPECT_TRUE(Contiene(r.salida, "\n  initializeOnly  size            SFVec3f   2 2 2\n"));
    EXPECT_TRUE(Contiene(r.salida, "\n  initializeOnly  containerField  SFString  geometry\n"));

    // Names are case sensitive. An unknown node is an error of status 1 with nothing on standard
    // output, unlike a wrong argument, which gives 2.
    r = Ejecutar("nodes x3d box");
    EXPECT_EQ(r.estado, 1);
    EXPECT_EQ(r.salida, "");
    EXPECT_EQ(r.errores, "Error: The node box is not in the X3D catalogue.\n");
}

TEST_F(CliCatalogosTest, ListsTypes) {
    auto r = Ejecutar("types x3d");
    ASSERT_EQ(r.estado, 0) << r.errores;
    auto lineas = Lineas(r.salida);
    // One heading plus 30 types.
    ASSERT_EQ(lineas.size(), 31u);
    EXPECT_EQ(lineas[0], "Type         Node class  Example");
    EXPECT_TRUE(Contiene(r.salida, "\nSFBool       none        TRUE\n"));
    EXPECT_TRUE(Contiene(r.salida, "\nMFNode       MFNode      "));
    EXPECT_EQ(Ejecutar("types qvr").estado, 0);
}

TEST_F(CliCatalogosTest, UsageErrors) {
    // Missing, unknown and surplus arguments all end with the usage text. "types X3D" is among
    // them because the catalogue name is accepted only in lower case.
    for (const char* args :
         {"nodes", "nodes vrml", "nodes x3d Box extra", "types", "types X3D", "types x3d extra"}) {
        auto r = Ejecutar(args);
        EXPECT_EQ(r.estado, 2) << args;
        EXPECT_EQ(r.errores.rfind("usage: tramoya-cli ", 0), 0u) << args;
    }
}

TEST_F(CliCatalogosTest, DamagedCataloguesEndWithTheirMessages) {
    const std::string nodos = Ruta("Nodos X3D.cfg"), tipos = Ruta("Tipos X3D.cfg");
    const std::string textoNodos = ProgramaTemporal::Leer(nodos);
    const std::string textoTipos = ProgramaTemporal::Leer(tipos);
    // the last occurrence: a label missing earlier is found in the next block
    auto sustituir = [](std::string s, const std::string& de, const std::string& a) {
        return s.replace(s.rfind(de), de.size(), a);
    };
    // One damaged file for each case and the exact error output it must cause. Empty contents mean
    // that the file is deleted. A missing nodes file and a missing types file share the warning
    // but end with different errors.
    struct Caso {
        std::string fichero, contenido, errores;
    } casos[] = {
        {nodos, "",
         "Warning: The following file doesn't exist: " + nodos +
             "\nError: Format error in the configuration file: " + nodos + "\n"},
        {tipos, "",
         "Warning: The following file doesn't exist: " + tipos +
             "\nError: Configuration file not found.\n"},
        {nodos, sustituir(textoNodos, "<<<LISTADO DE NODOS>>>", "<<<LISTADO>>>"),
         "Error: Format error in the configuration file: " + nodos + "\n"},
        {tipos, sustituir(textoTipos, "<<<LISTADO DE TIPOS>>>", "<<<LISTADO>>>"),
         "Error: Format error in the configuration file: " + tipos + "\n"},
        {nodos, sustituir(textoNodos, "    Icono:", "    Icon:"),
         "Error: Format error in  " + nodos + "\n"},
    };
    for (const auto& c : casos) {
        if (c.contenido.empty())
            std::filesystem::remove(c.fichero);
        else
            ProgramaTemporal::Escribir(c.fichero, c.contenido);
        auto r = Ejecutar("nodes x3d");
        EXPECT_EQ(r.estado, 1) << c.errores;
        EXPECT_EQ(r.salida, "");
        EXPECT_EQ(r.errores, c.errores);
        // Both files are restored whichever was damaged, so that the next case starts with a
        // single fault.
        ProgramaTemporal::Escribir(nodos, textoNodos);
        ProgramaTemporal::Escribir(tipos, textoTipos);
    }
}

TEST_F(CliCatalogosTest, TypesWithoutTypeLinesAreReplacedByTheDefaults) {
    const std::string tipos = Ruta("Tipos QVR.cfg");
    const std::string defecto = ProgramaTemporal::Leer(Ruta("Tipos QVR VD.cfg"));
    // Keeps the default file up to the line of the first type. The + 2 includes the CR LF found by
    // the search: in "H\r\nSFBool " it is at index 1, and substr(0, 3) gives "H\r\n".
    const std::string cabecera = defecto.substr(0, defecto.find("\r\nSFBool ") + 2);
    // Only blank lines follow the heading, one of them with spaces, and they must not count as
    // types.
    ProgramaTemporal::Escribir(tipos, cabecera + "\r\n   \r\n");
    auto r = Ejecutar("nodes qvr Box");
    // The replacement is reported on standard error, yet the command goes on with the defaults and
    // succeeds.
    EXPECT_EQ(r.estado, 0);
    EXPECT_EQ(r.errores, "Error: The configuration file " + tipos +
                             " hasn't any type.\nInformation: The default values are going to "
                             "be loaded.\nInformation: The default values has been loaded.\n");
    EXPECT_TRUE(Contiene(r.salida, "\n  initializeOnly  size            SFVec3f   2 2 2\n"));
    // The defaults are also written to disk, which is why the next command reports nothing.
    EXPECT_EQ(ProgramaTemporal::Leer(tipos), defecto);
    r = Ejecutar("types qvr");
    EXPECT_EQ(r.errores, "");
}
