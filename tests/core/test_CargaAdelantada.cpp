// A file read ahead on a thread is taken as CargarTexto and the line-end pass would give it,
// once, and only for its own path; what cannot be read that way is left to the read.
#include "base/CargaAdelantada.h"
#include "base/Utilidad.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Compares a CargaAdelantada with the same steps done directly: CargarTexto on the raw bytes, then
// PareceBinario, then NormalizarSaltos for text. An object receives its path when it is built and
// hands the result over through Tomar, which must be asked for that same path. The fixture keeps
// its files in a temporary folder named after the process, so parallel runs do not meet, and
// removes it after each test.
class CargaAdelantadaTest : public ::testing::Test {
protected:
    void SetUp() override {
        carpeta = fs::temp_directory_path() / ("tramoya-adelantada-" + std::to_string(::getpid()));
        fs::create_directories(carpeta);
    }
    void TearDown() override { fs::remove_all(carpeta); }

    std::string Fichero(const std::string& nombre, const std::string& bytes) {
        const fs::path ruta = carpeta / nombre;
        // Binary mode keeps \r\n and \n as given. The stream is a temporary, closed at the end of
        // the statement, so the bytes are in the file before its path is returned.
        std::ofstream(ruta, std::ios::binary) << bytes;
        return ruta.string();
    }

    fs::path carpeta;
};

TEST_F(CargaAdelantadaTest, TakesTheTextAsTheReadWouldMakeIt) {
    struct Caso {
        const char* nombre;
        std::string bytes;
    };
    // The last case holds a zero byte, so its length, 12, is passed explicitly; otherwise the
    // string would end after two bytes.
    const Caso casos[] = {
        {"lf.x3d", "<X3D>\n<Scene/>\n</X3D>"},
        {"crlf.x3d", "<X3D>\r\n<Scene/>\r\n</X3D>\r\n"},
        {"gz.x3dz", Comprimir("#VRML V2.0 utf8\nGroup {}\n")},
        {"binario.x3d", std::string("\x01\x02\0\x03 no text", 12)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::string ruta = Fichero(c.nombre, c.bytes);
        std::string esperado, fin;
        bool comprimido = false;
        ASSERT_TRUE(CargarTexto(esperado, ruta, false, Codificacion::Bytes, &comprimido, &fin));
        const bool binario = PareceBinario(std::string_view(esperado));
        // Binary content is not normalised, and its expected line count is 0.
        const size_t lineas = binario ? 0 : NormalizarSaltos(esperado);

        CargaAdelantada carga(ruta);
        CargaAdelantada::Texto texto;
        ASSERT_TRUE(carga.Tomar(ruta, texto));
        EXPECT_EQ(texto.binario, binario);
        if (!binario) {
            EXPECT_EQ(texto.bytes, esperado);
        }
        EXPECT_EQ(texto.comprimido, comprimido);
        EXPECT_EQ(texto.finLinea, fin);
        EXPECT_EQ(texto.numLineas, lineas);
        EXPECT_FALSE(carga.Tomar(ruta, texto)) << "taken once";
    }
}

TEST_F(CargaAdelantadaTest, LeavesToTheReadWhatItCannotTake) {
    const std::string ruta = Fichero("a.x3d", "<X3D/>\n");
    CargaAdelantada::Texto texto;
    // Both files hold the same bytes, so only the path can make this fail.
    EXPECT_FALSE(CargaAdelantada(ruta).Tomar(Fichero("b.x3d", "<X3D/>\n"), texto));
    EXPECT_FALSE(CargaAdelantada((carpeta / "missing.x3d").string())
                     .Tomar((carpeta / "missing.x3d").string(), texto));
    EXPECT_FALSE(CargaAdelantada(carpeta.string()).Tomar(carpeta.string(), texto));
    // The file begins with the gzip signature, but what follows cannot be decompressed.
    EXPECT_FALSE(CargaAdelantada(Fichero("roto.x3dz", "\x1f\x8b\x08 broken"))
                     .Tomar((carpeta / "roto.x3dz").string(), texto));
}

} // namespace
