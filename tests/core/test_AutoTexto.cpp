/*
 * Checks the auto-text file from three sides: reading it into a list of elements, writing such a
 * list, and listing the entries of one extension. Each test runs between CrearConfiguraciones and
 * DestruirConfiguraciones, in a temporary program whose Config/AutoTexto.cfg is the shared file
 * under test. The format has a header line per element followed by its text, and the writer adds
 * one line end that the reader takes off again. A recorder collects the messages, so the tests can
 * tell a silent success from a reported problem.
 */
#include "base/InteraccionGrabadora.h"
#include "catalog/AutoTexto.h"
#include "catalog/Configuracion.h"
#include "tests/support/ProgramaTemporal.h"

#include <filesystem>
#include <gtest/gtest.h>

class AutoTextoTest : public ::testing::Test {
protected:
    void SetUp() override { CrearConfiguraciones(); }
    void TearDown() override { DestruirConfiguraciones(); }

    ListaAutoTexto Leer(const std::string& contenido) {
        ProgramaTemporal::Escribir(ruta, contenido);
        // The list starts with a leftover element: the counts and positions checked by the caller
        // hold only if reading replaces what was there instead of adding to it.
        ListaAutoTexto elementos{{"old", "old", "OLD"}};
        EXPECT_TRUE(LeerAutoTexto(ruta, elementos));
        return elementos;
    }

    ProgramaTemporal programa;
    InteraccionGrabadora grabadora;
    // Initialised from programa, so it has to stay declared after it.
    std::string ruta = programa.Ruta("Config/AutoTexto.cfg");
};

TEST_F(AutoTextoTest, ElementsAndTheirTexts) {
    // A header counts only at the very start of a line, so the indented one remains text. Blank
    // lines right after a header are dropped, and so is the last line end before the next header:
    // "<Box/>" is followed by two in the file and keeps one. CRLF, LF and a lone CR all end a
    // line. The second Box stays as an element of its own, with the case of its extension kept.
    auto e = Leer("ignored before the first header\r\n"
                  "-> ELEMENTO: <Box> <X3D>\r\n"
                  "\r\n"
                  "\r\n"
                  "<Shape>\r\n"
                  " -> ELEMENTO: <Indented> <X3D>\r\n"
                  "\r\n"
                  "  <Box/>\r\n"
                  "\r\n"
                  "-> ELEMENTO: <Empty> <WRL>\r\n"
                  "-> ELEMENTO: <NoExtension>\n"
                  "text\r"
                  "-> ELEMENTO: <Box> <x3d>\r\n"
                  "lower\r\n");
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].identificador, "Box");
    EXPECT_EQ(e[0].extension, "X3D");
    EXPECT_EQ(e[0].texto, "<Shape>\r\n -> ELEMENTO: <Indented> <X3D>\r\n\r\n  <Box/>\r\n");
    EXPECT_EQ(e[1].identificador, "Empty");
    EXPECT_EQ(e[1].texto, "");
    EXPECT_EQ(e[2].identificador, "NoExtension");
    EXPECT_EQ(e[2].extension, "");
    EXPECT_EQ(e[2].texto, "text");
    EXPECT_EQ(e[3].extension, "x3d");
    EXPECT_TRUE(grabadora.mensajes.empty());
}

TEST_F(AutoTextoTest, WritingAndReadingBack) {
    ListaAutoTexto elementos{{"", "Empty", "WRL"},
                             {"line 1\r\n\r\nline 3\r\n", "Three", "X3D"},
                             {"from a text box\nwith LF", "Lf", "X3D"}};
    ASSERT_TRUE(GuardarAutoTexto(elementos));
    EXPECT_EQ(ProgramaTemporal::Leer(ruta), "-> ELEMENTO: <Empty> <WRL>\r\n"
                                            "\r\n"
                                            "-> ELEMENTO: <Three> <X3D>\r\n"
                                            "line 1\r\n"
                                            "\r\n"
                                            "line 3\r\n"
                                            "\r\n"
                                            "-> ELEMENTO: <Lf> <X3D>\r\n"
                                            "from a text box\r\n"
                                            "with LF\r\n");
    ListaAutoTexto leidos;
    ASSERT_TRUE(LeerAutoTexto(ruta, leidos));
    ASSERT_EQ(leidos.size(), 3u);
    EXPECT_EQ(leidos[0].texto, "");
    EXPECT_EQ(leidos[1].texto, "line 1\r\n\r\nline 3\r\n");
    // A lone LF is written as CRLF, so this text comes back with CRLF and not as it went in; the
    // other two return unchanged.
    EXPECT_EQ(leidos[2].texto, "from a text box\r\nwith LF");
}

TEST_F(AutoTextoTest, ListingOneExtension) {
    ProgramaTemporal::Escribir(ruta, "-> ELEMENTO: <A> <X3D>\r\na\r\n"
                                     "-> ELEMENTO: <B> <WRL>\r\nb\r\n"
                                     "-> ELEMENTO: <A> <X3D>\r\nsecond a\r\n"
                                     "-> ELEMENTO: <C> <x3d>\r\nc\r\n");
    using Lista = std::vector<std::pair<std::string, std::string>>;
    // Entries keep the file's order and repeated names. The extension is compared with its case,
    // so C, filed under x3d, is left out, and an empty extension matches none of these.
    EXPECT_EQ(ListarAutoTexto("X3D"), (Lista{{"A", "a"}, {"A", "second a"}}));
    EXPECT_EQ(ListarAutoTexto("WRL"), (Lista{{"B", "b"}}));
    EXPECT_EQ(ListarAutoTexto(""), Lista{});
    EXPECT_TRUE(grabadora.mensajes.empty());
    // A missing file gives an empty list and one message. The recorder was still empty on the line
    // above, so the message comes from this call.
    std::filesystem::remove(ruta);
    EXPECT_EQ(ListarAutoTexto("X3D"), Lista{});
    EXPECT_EQ(grabadora.Textos(),
              std::vector<std::string>{"The following file doesn't exist: " + ruta});
}

// The installed files are what the writer writes of them: read and written again, the
// same bytes.
TEST_F(AutoTextoTest, InstalledFilesReadBackUnchanged) {
    for (const char* nombre : {"Config/AutoTexto.cfg", "Config/AutoTextoVD.cfg"}) {
        SCOPED_TRACE(nombre);
        ListaAutoTexto elementos;
        ASSERT_TRUE(LeerAutoTexto(programa.Ruta(nombre), elementos));
        // Both files must offer something for these three extensions; without this, an empty list
        // could pass for a good reading.
        for (const char* ext : {"X3D", "WRL", "X3DV"}) {
            bool hay = false;
            for (const auto& e : elementos)
                hay = hay || e.extension == ext;
            EXPECT_TRUE(hay) << ext;
        }
        const std::string copia = programa.Ruta("Config/copia.cfg");
        ASSERT_TRUE(GuardarAutoTexto(elementos, copia));
        EXPECT_EQ(ProgramaTemporal::Leer(copia), ProgramaTemporal::Leer(programa.Ruta(nombre)));
    }
    // The two installed files hold the same bytes, so a change to one has to be made in the other
    // as well.
    EXPECT_EQ(ProgramaTemporal::Leer(programa.Ruta("Config/AutoTexto.cfg")),
              ProgramaTemporal::Leer(programa.Ruta("Config/AutoTextoVD.cfg")));
    EXPECT_TRUE(grabadora.mensajes.empty());
}
