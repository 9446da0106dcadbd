#include "tests/support/EjecutarCli.h"
#include "tests/support/ProgramaTemporal.h"

#include <gtest/gtest.h>

class CliConvertTest : public ::testing::Test {
protected:
    ResultadoCli Ejecutar(const std::string& args) {
        return EjecutarCli(programa.carpeta.string(), args);
    }
    std::string Ruta(const std::string& nombre) { return programa.Ruta(nombre); }

    ProgramaTemporal programa;
};

TEST_F(CliConvertTest, UsageAndUnreadableFiles) {
    for (const char* args : {"convert", "convert a.x3d", "convert a b c", "convert --kind vrml a b",
                             "convert --kind", "convert --frob a b"}) {
        auto r = Ejecutar(args);
        EXPECT_EQ(r.estado, 2) << args;
        EXPECT_NE(r.errores.find("usage: tramoya-cli convert"), std::string::npos) << args;
    }
    auto r = Ejecutar("convert '" + Ruta("none.x3d") + "' '" + Ruta("out.x3d") + "'");
    EXPECT_EQ(r.estado, 2);
    EXPECT_FALSE(std::filesystem::exists(Ruta("out.x3d")));
}

TEST_F(CliConvertTest, WritesTheSceneAsTheEditorSavesIt) {
    ProgramaTemporal::Escribir(Ruta("in.x3d"),
                               "<X3D>\n<Scene><Transform translation='1 2 3' scale='1 1 1'>"
                               "<Shape><Box/></Shape></Transform>\n</Scene>\n</X3D>\n");
    const std::string esperado = "<X3D>\r\n<Scene>\r\n"
                                 "      <Transform \r\n" +
                                 std::string(24, ' ') + "translation = '1 2 3' >\r\n" +
                                 std::string(12, ' ') + "<Shape  >\r\n" + std::string(16, ' ') +
                                 "<Box  />\r\n" + std::string(12, ' ') +
                                 "</Shape>\r\n"
                                 "      </Transform>\r\n"
                                 "  </Scene>\r\n</X3D>\r\n";
    auto r = Ejecutar("convert '" + Ruta("in.x3d") + "' '" + Ruta("out.x3d") + "'");
    EXPECT_EQ(r.estado, 0) << r.errores;
    EXPECT_EQ(r.errores, "");
    EXPECT_EQ(ProgramaTemporal::Leer(Ruta("out.x3d")), esperado);
    r = Ejecutar("convert --kind x3d '" + Ruta("in.x3d") + "' -");
    EXPECT_EQ(r.estado, 0);
    EXPECT_EQ(r.salida, esperado);
    // Converting the output again changes nothing.
    r = Ejecutar("convert '" + Ruta("out.x3d") + "' -");
    EXPECT_EQ(r.salida, esperado);
}

TEST_F(CliConvertTest, ProblemsGoToStandardErrorAndThePartialSceneIsStillWritten) {
    ProgramaTemporal::Escribir(Ruta("in.x3d"),
                               "<X3D><Scene>\n<Group/>\n<Transform frob='1'/>\n</Scene></X3D>\n");
    ProgramaTemporal::Escribir(Ruta("out.x3d"), "old");
    auto r = Ejecutar("convert --kind x3d '" + Ruta("in.x3d") + "' '" + Ruta("out.x3d") + "'");
    EXPECT_EQ(r.estado, 1);
    EXPECT_NE(r.errores.find("Can not create the field frob"), std::string::npos) << r.errores;
    const std::string escrito = ProgramaTemporal::Leer(Ruta("out.x3d"));
    EXPECT_NE(escrito.find("<Group  />"), std::string::npos) << escrito;
    EXPECT_NE(escrito.find("<Transform  />"), std::string::npos) << escrito;
}
