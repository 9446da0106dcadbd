// The reader's settings: taken from a configuration, and asked by the reader from the source
// it was given at every read, never from the global settings.
#include "catalog/AjustesLectura.h"
#include "catalog/Configuracion.h"
#include "tests/support/LecturaPrueba.h"

#include <gtest/gtest.h>

// Checks where a GestorVRML gets its reading settings: from the function given to FijarAjustes,
// called again at each read, or from fixed defaults when none was given. The fixture saves the two
// global settings that the tests overwrite and puts them back afterwards. Two inputs make the
// settings visible: the undecided scene shows the default kind in tipoEscena, and TRANSFORM shows
// the node list in the text of its translation field.
class AjustesLecturaTest : public LecturaPrueba {
protected:
    void SetUp() override {
        LecturaPrueba::SetUp();
        tipoAntes = configuracion->tipoEscenaPorDefecto;
        listaAntes = configuracion->nodosSinAnidamiento;
    }
    void TearDown() override {
        configuracion->tipoEscenaPorDefecto = tipoAntes;
        configuracion->nodosSinAnidamiento = listaAntes;
    }
    // A scene that reads cleanly as X3D and as QVR, so the default kind decides.
    std::string EscenaIndecisa() {
        const std::string ruta = catalogos->programa.Ruta("indecisa.x3d");
        ProgramaTemporal::Escribir(ruta, "<X3D profile='Immersive' version='3.0'><Scene>"
                                         "<Transform translation='1 2 3'/></Scene></X3D>\n");
        return ruta;
    }
    // The value is split over two lines on purpose. When Transform is in the list, the text keeps
    // its leading space and indentation, " 1\r\n      2 3"; otherwise it is tidied to "1\r\n2 3".
    static constexpr const char* TRANSFORM = "Transform {\n  translation 1\n      2 3\n}";
    int tipoAntes = ESCENA_X3D;
    std::string listaAntes;
};

TEST_F(AjustesLecturaTest, TakenFromTheConfigurationOrTheDefaults) {
    const AjustesLectura sin = AjustesLectura::De(nullptr);
    EXPECT_EQ(sin.tipoEscenaPorDefecto, ESCENA_X3D);
    EXPECT_EQ(sin.sinAnidamiento, "");

    configuracion->tipoEscenaPorDefecto = ESCENA_QVR;
    configuracion->nodosSinAnidamiento = " Group Transform ";
    const AjustesLectura con = AjustesLectura::De(configuracion.get());
    EXPECT_EQ(con.tipoEscenaPorDefecto, ESCENA_QVR);
    EXPECT_EQ(con.sinAnidamiento, " Group Transform ");
}

TEST_F(AjustesLecturaTest, EveryReadAsksTheSourceItWasGiven) {
    AjustesLectura actuales;
    // The lambda captures actuales by reference, so a change made in the loop reaches the next
    // read without another call to FijarAjustes.
    gestor.FijarAjustes([&actuales] { return actuales; });
    const std::string indecisa = EscenaIndecisa();
    // Kind and list vary independently, so neither result can stand in for the other. The last row
    // lists only Group, which must leave Transform tidied.
    struct Caso {
        uint8_t tipo;
        const char* sinAnidamiento;
        const char* translation; // the value as read
    } casos[] = {
        {ESCENA_X3D, "", "1\r\n2 3"},
        {ESCENA_QVR, " Transform ", " 1\r\n      2 3"},
        {ESCENA_X3D, " Group Transform ", " 1\r\n      2 3"},
        {ESCENA_QVR, " Group ", "1\r\n2 3"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sinAnidamiento);
        actuales.tipoEscenaPorDefecto = c.tipo;
        actuales.sinAnidamiento = c.sinAnidamiento;
        Lectura l = Leer(TRANSFORM);
        ASSERT_TRUE(l.problemas.empty()) << l.problemas[0];
        EXPECT_EQ(Valor(Hijos(l.raiz.get(), ELEM_NODO)[0], "translation"), c.translation);
        EXPECT_EQ(gestor.LeerFichero(indecisa, AperturaEscena::Automatica).tipoEscena, c.tipo);
    }
}

TEST_F(AjustesLecturaTest, WithoutASourceTheDefaultsWhateverTheGlobalSettingsSay) {
    GestorVRML solo;
    solo.PonerCatalogos(ESCENA_X3D, catalogos->nodosX3D.get(), &catalogos->tiposX3D);
    solo.PonerCatalogos(ESCENA_QVR, catalogos->nodosQVR.get(), &catalogos->tiposQVR);
    // Both globals are set against the defaults: a reader that looked at them would answer
    // ESCENA_QVR and keep the indentation.
    configuracion->tipoEscenaPorDefecto = ESCENA_QVR;
    configuracion->nodosSinAnidamiento = " Transform ";
    const LecturaFichero lectura = solo.LeerFichero(EscenaIndecisa(), AperturaEscena::Automatica);
    ListaLineas lineas = Lineas(TRANSFORM), problemas;
    RaizEscena raiz(solo.LeerEscena(&lineas, &problemas, false, nullptr, false, ESCENA_X3D, "t"));
    EXPECT_EQ(lectura.tipoEscena, ESCENA_X3D);
    ASSERT_TRUE(raiz);
    EXPECT_EQ(Valor(Hijos(raiz.get(), ELEM_NODO)[0], "translation"), "1\r\n2 3");
}
