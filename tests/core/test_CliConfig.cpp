/*
 * Checks the command line program's general options, its usage errors and the listing made by the
 * config command. Each test runs the program in its own temporary folder, so the settings printed
 * are those of a fresh installation.
 */
#include "tests/support/EjecutarCli.h"
#include "tests/support/ProgramaTemporal.h"

#include <gtest/gtest.h>

class CliConfigTest : public ::testing::Test {
protected:
    // Declared first because the initialisers of ruta and original use it, and members are
    // initialised in order of declaration.
    ProgramaTemporal programa;
    std::string ruta = programa.Ruta("Config/General.cfg");
    std::string original = ProgramaTemporal::Leer(ruta);
    ResultadoCli Ejecutar(const std::string& args) {
        return EjecutarCli(programa.carpeta.string(), args);
    }
};

TEST_F(CliConfigTest, UsageHelpAndVersion) {
    EXPECT_EQ(Ejecutar("--help").estado, 0);
    EXPECT_NE(Ejecutar("--help").salida.find("config"), std::string::npos);
    EXPECT_EQ(Ejecutar("--version").estado, 0);
    auto r = Ejecutar("frobnicate");
    EXPECT_EQ(r.estado, 2);
    EXPECT_NE(r.errores.find("usage: tramoya-cli"), std::string::npos);
    // No command at all is wrong usage, like an unknown command or a surplus argument.
    EXPECT_EQ(Ejecutar("").estado, 2);
    EXPECT_EQ(Ejecutar("config extra").estado, 2);
}

TEST_F(CliConfigTest, PrintsEverySettingInFileOrder) {
    auto r = Ejecutar("config");
    ASSERT_EQ(r.estado, 0) << r.errores;
    EXPECT_EQ(r.errores, "");
    // Each setting takes one line, also when its value is empty, so counting line ends counts
    // settings.
    int lineas = 0;
    for (char c : r.salida)
        lineas += c == '\n';
    EXPECT_EQ(lineas, 52);
    // The first two lines are 23 and 25 characters long with their line ends, 48 together.
    EXPECT_EQ(r.salida.substr(0, 48), "carpetaConfig = Config\ncarpetaImagenes = Images\n");
    EXPECT_NE(r.salida.find("\nficherosRecientes4 = \ndisposicionHerramientas = VENTANA\n"),
              std::string::npos);
    EXPECT_NE(r.salida.find("\nesquemaColores = 10 8 clWhite NO_VISIBLE: -- clGray"),
              std::string::npos);
    EXPECT_NE(r.salida.find("\nnodosSinAnidamiento = < PythonScript >\n"), std::string::npos);
}
