#include "tests/support/EjecutarCli.h"
#include "tests/support/ProgramaTemporal.h"

#include <gtest/gtest.h>

namespace {

std::string SinValor(const std::string& texto, int n) {
    // drops the n-th value line
    size_t pos = 0;
    int k = 0;
    while ((pos = texto.find("\r\n->", pos)) != std::string::npos) {
        pos += 2;
        if (++k == n) return texto.substr(0, pos) + texto.substr(texto.find("\r\n", pos) + 2);
    }
    return texto;
}

std::string Reemplazar(std::string s, const std::string& de, const std::string& a) {
    s.replace(s.find(de), de.size(), a);
    return s;
}

} // namespace

class CliConfigTest : public ::testing::Test {
protected:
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
    EXPECT_EQ(Ejecutar("").estado, 2);
    EXPECT_EQ(Ejecutar("config extra").estado, 2);
}

TEST_F(CliConfigTest, PrintsEverySettingInFileOrder) {
    auto r = Ejecutar("config");
    ASSERT_EQ(r.estado, 0) << r.errores;
    EXPECT_EQ(r.errores, "");
    int lineas = 0;
    for (char c : r.salida)
        lineas += c == '\n';
    EXPECT_EQ(lineas, 52);
    EXPECT_EQ(r.salida.substr(0, 48), "carpetaConfig = Config\ncarpetaImagenes = Images\n");
    EXPECT_NE(r.salida.find("\nficherosRecientes4 = \ndisposicionHerramientas = VENTANA\n"),
              std::string::npos);
    EXPECT_NE(r.salida.find("\nesquemaColores = 10 8 clWhite NO_VISIBLE: -- clGray"),
              std::string::npos);
    EXPECT_NE(r.salida.find("\nnodosSinAnidamiento = < PythonScript >\n"), std::string::npos);
}

TEST_F(CliConfigTest, MissingFileIsCreatedAndTheRunGoesOn) {
    std::filesystem::remove(ruta);
    auto r = Ejecutar("config");
    EXPECT_EQ(r.estado, 0);
    EXPECT_EQ(r.errores, "Information:  The configuration file " + ruta +
                             " doesn't exist. Now Tramoya is going to create another one with "
                             "the default values.\n");
    EXPECT_EQ(ProgramaTemporal::Leer(ruta), original);
    EXPECT_NE(r.salida.find("anidamiento = 3"), std::string::npos);
}

TEST_F(CliConfigTest, DamagedFilesAreReplacedAndEndWithExitCode1) {
    struct Caso {
        std::string texto, primerMensaje;
    } casos[] = {
        {SinValor(original, 30), "The configuration file hasn't got enough data."},
        {Reemplazar(original, "-> 2000", "-> soon"),
         "An error has been detected in the format of the general configuration file ."},
    };
    for (const auto& c : casos) {
        ProgramaTemporal::Escribir(ruta, c.texto);
        auto r = Ejecutar("config");
        EXPECT_EQ(r.estado, 1);
        EXPECT_EQ(r.salida, "");
        EXPECT_EQ(r.errores, "Information: " + c.primerMensaje +
                                 "\nInformation: Now the application will be closed to repair "
                                 "this file.\n");
        EXPECT_EQ(ProgramaTemporal::Leer(ruta), original);
    }
}

TEST_F(CliConfigTest, DamagedColourSchemeGetsTheDefaultInTheFile) {
    std::string damaged = Reemplazar(original, "CAMPO: -- clBlue", "CAMPO: -- notacolour");
    ProgramaTemporal::Escribir(ruta, damaged);
    auto r = Ejecutar("config");
    EXPECT_EQ(r.estado, 0);
    EXPECT_EQ(r.errores, "Information: An error has been detected in the format of the general "
                         "configuration file .\nInformation: The default value will be used.\n");
    std::string despues = ProgramaTemporal::Leer(ruta);
    EXPECT_NE(despues.find("-> 10 8 clWhite NO_VISIBLE: -- clGray CADENA: -- clFuchsia "
                           "LLAVES_Y_CORCHETES: N- clGray CAMPO: -- clBlue IDENTIFICADOR: N- "
                           "$006FDD00"),
              std::string::npos);
    // every comment line is unchanged and in place
    auto comentarios = [](const std::string& t) {
        std::string c;
        for (size_t i = 0, f; i < t.size(); i = f + 2) {
            f = t.find("\r\n", i);
            if (t.compare(i, 2, "->") != 0)
                c += t.substr(i, f - i) + "\n";
            else
                c += "->\n";
        }
        return c;
    };
    EXPECT_EQ(comentarios(despues), comentarios(original));
    EXPECT_EQ(Ejecutar("config").errores, "");
}
