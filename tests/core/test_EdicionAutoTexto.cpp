/*
 * Drives a list of autotext elements, each an identifier, an extension and a text, through adding,
 * changing, deleting, saving and reading back. Texts take their stored form on the way in, so what
 * a second object reads from the file can be compared directly with the list in memory. A recorder
 * collects the messages that refusals and failed reads produce. Configurations are created before
 * each test and destroyed after it, while the fixture's members still exist.
 */
#include "base/InteraccionGrabadora.h"
#include "catalog/Configuracion.h"
#include "catalog/EdicionAutoTexto.h"
#include "tests/support/ProgramaTemporal.h"

#include <gtest/gtest.h>

class EdicionAutoTextoTest : public ::testing::Test {
protected:
    void SetUp() override { CrearConfiguraciones(); }
    void TearDown() override { DestruirConfiguraciones(); }

    ProgramaTemporal programa;
    InteraccionGrabadora grabadora;
    EdicionAutoTexto edicion;
};

TEST_F(EdicionAutoTextoTest, RefusedValues) {
    const std::string cabecera = "-> ELEMENTO: <";
    struct Caso {
        std::string id, ext, texto, mensaje;
    } casos[] = {
        {"Box", " ", "x", "It is necessary to specify an extension."},
        {"  ", "X3D", "x", "It is necessary to specify the element's identifier."},
        {"Box", "X3D", "\n \r\n", "It is necessary to specify the autotext."},
        {"<Box>", "X3D", "x",
         "The element's identifier and extension can not contain the characters < and >."},
        {"Box", "X3D>", "x",
         "The element's identifier and extension can not contain the characters < and >."},
        {"Box", "X3D", "first\n" + cabecera + "A> <B>",
         "A line of the autotext can not begin with \"-> ELEMENTO: <\"."},
    };
    for (const auto& c : casos) {
        grabadora.mensajes.clear();
        // A refusal returns -1 instead of an index and records exactly one message, which is why
        // the recorder is cleared for each case.
        EXPECT_EQ(edicion.Anadir(c.id, c.ext, c.texto), -1) << c.mensaje;
        EXPECT_EQ(grabadora.Textos(), std::vector<std::string>{c.mensaje});
    }
    EXPECT_TRUE(edicion.elementos.empty());
    EXPECT_FALSE(edicion.modificado);
    // an indented header is plain text
    EXPECT_EQ(edicion.Anadir("Box", "x3d", " " + cabecera + "A> <B>"), 0);
}

TEST_F(EdicionAutoTextoTest, StoredAsTheFileGivesItBack) {
    // Blanks around the identifier and extension go, x3d becomes X3D, the two leading blank lines
    // are dropped and each \n becomes \r\n, as the last check spells out.
    ASSERT_EQ(edicion.Anadir(" Box ", " x3d ", "\n\n<Shape>\n  <Box/>\n</Shape>\n"), 0);
    ASSERT_EQ(edicion.Anadir("Note", "WRL", "# note"), 1);
    ASSERT_EQ(edicion.Anadir("Sphere", "X3D", "<Sphere/>"), 2);
    EXPECT_EQ(edicion.elementos[0].extension, "X3D");
    EXPECT_EQ(edicion.elementos[0].identificador, "Box");
    // Three elements give two extensions, listed once each in order of first appearance.
    EXPECT_EQ(edicion.Extensiones(), (std::vector<std::string>{"X3D", "WRL"}));
    EXPECT_EQ(edicion.ElementosDe("X3D"), (std::vector<int>{0, 2}));
    ASSERT_TRUE(edicion.Cambiar(1, "Note", "wrl", "# changed\r\n"));
    // Index 2 is the last element, so indices 0 and 1 still name the same elements afterwards.
    edicion.Borrar(2);
    ASSERT_TRUE(edicion.Guardar());

    EdicionAutoTexto leida;
    ASSERT_TRUE(leida.Leer(RutaAutoTexto()));
    ASSERT_EQ(leida.elementos.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(leida.elementos[i].identificador, edicion.elementos[i].identificador);
        EXPECT_EQ(leida.elementos[i].extension, edicion.elementos[i].extension);
        EXPECT_EQ(leida.elementos[i].texto, edicion.elementos[i].texto);
    }
    EXPECT_EQ(leida.elementos[0].texto, "<Shape>\r\n  <Box/>\r\n</Shape>\r\n");
}

TEST_F(EdicionAutoTextoTest, MissingFileLeavesTheElements) {
    edicion.Anadir("Box", "X3D", "x");
    grabadora.mensajes.clear();
    EXPECT_FALSE(edicion.Leer(programa.Ruta("Config/none.cfg")));
    EXPECT_EQ(grabadora.Textos(), (std::vector<std::string>{"The following file doesn't exist: " +
                                                            programa.Ruta("Config/none.cfg")}));
    // The failed read must not empty the list first: the one element added above is still there.
    EXPECT_EQ(edicion.elementos.size(), 1u);
    EXPECT_TRUE(edicion.Leer(EdicionAutoTexto::RutaDefecto()));
}
