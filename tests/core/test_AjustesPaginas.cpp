/*
 * Checks the value objects behind the settings pages and the validators of their input. The page
 * tests copy a Configuracion into a page object, alter or replace it, and write it back with
 * Aplicar, comparing the settings before and after. The validator test runs tables of inputs and
 * compares the recorded messages with the expected ones.
 */
#include "base/InteraccionGrabadora.h"
#include "base/Utilidad.h"
#include "catalog/AjustesFuente.h"
#include "catalog/AjustesGenerales.h"
#include "catalog/Configuracion.h"
#include "catalog/ValidacionAjustes.h"
#include "tests/support/ProgramaTemporal.h"

#include <gtest/gtest.h>

class AjustesPaginasTest : public ::testing::Test {
protected:
    void SetUp() override { CrearConfiguraciones(); }
    void TearDown() override { DestruirConfiguraciones(); }

    // As fixture members these are built before SetUp and destroyed after TearDown, so they
    // outlive the configurations that are created afresh for each test.
    ProgramaTemporal programa;
    InteraccionGrabadora grabadora;
};

TEST_F(AjustesPaginasTest, FontPageRoundTripAndDefaultsTouchNothing) {
    Configuracion& c = *configuracion;
    c.LeerEsquemaColores("12 14 clBlack NO_VISIBLE: -- clGray CADENA: NC clRed "
                         "LLAVES_Y_CORCHETES: N- clGray CAMPO: -- clBlue IDENTIFICADOR: N- clLime "
                         "COMENTARIO: -C $00123456 NORMAL: -- clFuchsia NODO: N- clBlue "
                         "PALABRA_RESERVADA: N- clTeal GENERAL: N- clNavy");
    const std::string antes = c.TextoEsquemaColores();
    AjustesFuente a = AjustesFuente::Desde(c);
    // The style number adds 1 for N and 2 for C: "-C" gives 2, "NC" gives 3 and "N-" gives 1.
    // Colours keep blue in the high byte, so clNavy reads as 0x800000.
    EXPECT_EQ(a.registros[0], (EstiloColor{2, 0x123456})); // Comments first
    EXPECT_EQ(a.registros[1], (EstiloColor{3, 0x0000FF})); // Strings, red in the low byte
    EXPECT_EQ(a.general, (EstiloColor{1, 0x800000}));

    AjustesFuente d = AjustesFuente::Defecto(*configuracionVD);
    EXPECT_EQ(d.tamFuenteEditor, 10);
    EXPECT_EQ(d.registros[0], (EstiloColor{1, 0x808080}));
    EXPECT_EQ(d.registros[7], (EstiloColor{1, 0x006FDD00})); // Identifiers
    EXPECT_EQ(d.fuente, configuracionVD->fuente);
    // Building the defaults page must not alter the current settings; they change when Aplicar is
    // called. Applying the page saved earlier then has to restore the whole scheme text.
    EXPECT_EQ(c.TextoEsquemaColores(), antes);

    d.Aplicar(c);
    EXPECT_EQ(c.TextoEsquemaColores(), configuracionVD->TextoEsquemaColores());
    a.Aplicar(c);
    EXPECT_EQ(c.TextoEsquemaColores(), antes);
}

TEST_F(AjustesPaginasTest, GeneralPageListsOutsideTheirRangeLeaveTheSetting) {
    Configuracion& c = *configuracion;
    c.anidamiento = 31;
    c.retardoAutocompletar = 750;
    AjustesGenerales g = AjustesGenerales::Desde(c);
    // The page shows -1 for a value it cannot offer, here 31 and 750. Applying that -1 must leave
    // the setting as it was, while the other fields are still written.
    EXPECT_EQ(g.anidamiento, -1);
    EXPECT_EQ(g.retardoAutocompletar, -1);
    EXPECT_EQ(g.nodosSinAnidamiento, "< PythonScript >");
    g.nodosSinAnidamiento = " Group  Transform ";
    g.disposicionHerramientas = "BARRA";
    g.Aplicar(c);
    EXPECT_EQ(c.anidamiento, 31);
    EXPECT_EQ(c.retardoAutocompletar, 750);
    EXPECT_EQ(c.disposicionHerramientas, "BARRA");
    c.AplicarCambios();
    EXPECT_EQ(c.nodosSinAnidamiento, " Group  Transform ");
    // Values the page does offer are written as they are, and 0 counts as a real choice, unlike
    // -1.
    g.anidamiento = 0;
    g.retardoAutocompletar = 10000;
    g.Aplicar(c);
    EXPECT_EQ(c.anidamiento, 0);
    EXPECT_EQ(c.retardoAutocompletar, 10000);
}

TEST_F(AjustesPaginasTest, WordsAndPictureFiles) {
    struct Caso {
        std::string texto;
        bool valido;
        std::string mensaje;
    } palabras[] = {
        {" SFVec3f ", true, ""},
        {"   ", false, "the type's name must exist."},
        {"SF Vec3f", false, "the type's name must have only a word."},
        {"SF\tVec3f", false, "the type's name must have only a word."},
    };
    for (const auto& p : palabras) {
        // The recorder accumulates messages, so it is emptied before each case; an empty expected
        // text means that no message may appear.
        grabadora.mensajes.clear();
        EXPECT_EQ(ValidarPalabra(p.texto, "the type's name"), p.valido) << p.texto;
        EXPECT_EQ(grabadora.Textos(),
                  p.mensaje.empty() ? std::vector<std::string>{} : std::vector{p.mensaje});
    }

    const std::string carpeta = CarpetaImagenes();
    // The format check accepts either letter case, but finding the file does not: TSFBool.BMP is
    // refused with the folder message while TSFBool.bmp passes, even with another directory in
    // front. A dash or an empty name is valid.
    struct Imagen {
        std::string fichero;
        ClaseImagen clase;
        bool valido;
        std::string mensaje;
    } imagenes[] = {
        {"-", ClaseImagen::SoloBMP, true, ""},
        {"", ClaseImagen::SoloBMP, true, ""},
        {"/elsewhere/TSFBool.BMP", ClaseImagen::SoloBMP, false,
         "You must select a image contained in the folder  " + carpeta},
        {"/elsewhere/TSFBool.bmp", ClaseImagen::SoloBMP, true, ""},
        {"Anterior.png", ClaseImagen::SoloBMP, false, "You must select a BMP file."},
        {"photo.jpg", ClaseImagen::SoloBMP, false, "You must select a BMP file."},
        {"photo.JPG", ClaseImagen::BMPoJPG, false,
         "You must select a image contained in the folder  " + carpeta},
        {"Anterior.png", ClaseImagen::BMPoJPG, false, "You must select a BMP or JPG file."},
    };
    for (const auto& i : imagenes) {
        grabadora.mensajes.clear();
        std::string ruta;
        EXPECT_EQ(ValidarFicheroImagen(i.fichero, i.clase, true, ruta), i.valido) << i.fichero;
        EXPECT_EQ(grabadora.Textos(),
                  i.mensaje.empty() ? std::vector<std::string>{} : std::vector{i.mensaje});
        grabadora.mensajes.clear();
        // With the flag false the validator must stay silent, whatever its verdict.
        ValidarFicheroImagen(i.fichero, i.clase, false, ruta);
        EXPECT_TRUE(grabadora.mensajes.empty());
    }
    std::string ruta;
    // The path is compared only after success, hence the ASSERT; a bare name comes back with the
    // images folder in front.
    ASSERT_TRUE(ValidarFicheroImagen("TSFBool.bmp", ClaseImagen::SoloBMP, false, ruta));
    EXPECT_EQ(ruta, carpeta + "TSFBool.bmp");
}
