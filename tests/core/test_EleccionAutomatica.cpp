// The automatic kind choice of Open (GestorVRML::LeerFichero with AperturaEscena::Automatica):
// the kind that alone reads cleanly is kept without asking; when both or neither do, the one
// asked decides, and when no one is asked the configured default kind is used.
#include "catalog/Configuracion.h"
#include "model/GestorVRML.h"
#include "tests/support/LecturaPrueba.h"
#include "tests/support/VolcadoArbol.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>

namespace fs = std::filesystem;

namespace {

const fs::path kCarpetaEscenas = fs::path(TRAMOYA_DATA_DIR) / ".." / "tests" / "data" / "escenas";

std::string Unir(const ListaLineas& lineas) {
    std::string r;
    for (const auto& l : lineas)
        r += l + "\r\n";
    return r;
}

std::string Escena(const std::string& cuerpo) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<X3D profile=\"Immersive\" version=\"3.0\">\n<Scene>\n" +
           cuerpo + "\n</Scene>\n</X3D>\n";
}

} // namespace

class EleccionAutomatica : public LecturaPrueba {
protected:
    void SetUp() override {
        LecturaPrueba::SetUp();
        porDefecto = configuracion->tipoEscenaPorDefecto;
    }
    void TearDown() override { configuracion->tipoEscenaPorDefecto = porDefecto; }

    // The automatic read of the file, with a question that answers `respuesta` when given;
    // `preguntas` records what each question was told (whether both kinds read cleanly).
    LecturaFichero Abrir(const std::string& ruta, std::optional<uint8_t> respuesta) {
        preguntas.clear();
        std::function<uint8_t(bool)> elegir;
        if (respuesta)
            elegir = [this, respuesta](bool ambasLimpias) {
                preguntas.push_back(ambasLimpias);
                return *respuesta;
            };
        return gestor.LeerFichero(ruta, AperturaEscena::Automatica, false, elegir);
    }

    int porDefecto = 0;
    std::vector<bool> preguntas;
};

// Both kinds clean, or neither: without a question the configured default kind, each value
// of it; with one, its answer, whatever the default.
TEST_F(EleccionAutomatica, UndecidedFilesTakeTheDefaultKindOrTheAnswer) {
    const std::string ambas = catalogos->programa.Ruta("ambas.x3d");
    ProgramaTemporal::Escribir(
        ambas, Escena("<Transform translation='1 2 3'><Shape><Box/></Shape></Transform>"));
    const std::string ninguna = catalogos->programa.Ruta("ninguna.x3d");
    ProgramaTemporal::Escribir(ninguna, Escena("<Transform>\n<Desconocido/>\n</Transform>"));
    struct Caso {
        const std::string* ruta;
        bool limpia;
    } ficheros[] = {{&ambas, true}, {&ninguna, false}};
    for (const auto& f : ficheros) {
        for (int defecto : {0, 1}) {
            SCOPED_TRACE(*f.ruta + " default " + std::to_string(defecto));
            configuracion->tipoEscenaPorDefecto = defecto;
            LecturaFichero sinPregunta = Abrir(*f.ruta, std::nullopt);
            ASSERT_TRUE(sinPregunta.cargado);
            ASSERT_TRUE(sinPregunta.raiz);
            EXPECT_EQ(sinPregunta.tipoEscena, defecto);
            EXPECT_EQ(sinPregunta.raiz->GetRaiz()->tipoEscena, defecto);
            EXPECT_EQ(sinPregunta.problemas.empty() && sinPregunta.numNoRegistrados == 0, f.limpia);
            if (!f.limpia) {
                EXPECT_EQ(sinPregunta.noRegistrados, " Desconocido ");
            }

            for (uint8_t respuesta : {ESCENA_X3D, ESCENA_QVR}) {
                LecturaFichero respondida = Abrir(*f.ruta, respuesta);
                EXPECT_EQ(preguntas, std::vector<bool>{f.limpia});
                EXPECT_EQ(respondida.tipoEscena, respuesta);
                ASSERT_TRUE(respondida.raiz);
                EXPECT_EQ(respondida.raiz->GetRaiz()->tipoEscena, respuesta);
            }
        }
    }
}

// The golden scenes that are whole files, opened with the automatic choice: the kind each
// gets, whether the question comes and what it says, and then the same problems and the same
// written text as the golden files hold for the kind of the folder. The question answers the
// folder's kind; the default kind is set to the other one, so that a choice made without the
// question shows.
TEST_F(EleccionAutomatica, GoldenScenesThroughTheAutomaticChoice) {
    if (std::getenv("TRAMOYA_REGENERAR_ESCENAS"))
        GTEST_SKIP() << "the golden files are being regenerated";
    struct Caso {
        const char* carpeta;
        uint8_t tipo;
        std::vector<bool> preguntas; // what the question was told, when it came
    } casos[] = {
        {"qvr_clasica", ESCENA_QVR, {}},
        {"qvr_haptica", ESCENA_QVR, {}},
        {"vrml_campo_desconocido", ESCENA_X3D, {false}},
        {"vrml_completa", ESCENA_X3D, {false}}, // holds an unregistered node
        {"vrml_no_registrados", ESCENA_X3D, {false}},
        {"vrml_sentencias_x3d", ESCENA_X3D, {}},
        {"vrml_unidades", ESCENA_X3D, {true}},
        {"vrml97_nombres", ESCENA_X3D, {}},
        {"x3d_completa", ESCENA_X3D, {}},
        {"x3d_crudos", ESCENA_X3D, {false}}, // holds an unregistered node
        {"x3d_fuera_de_campo", ESCENA_X3D, {false}},
        {"x3d_no_registrados", ESCENA_X3D, {false}},
        {"x3d_una_linea", ESCENA_X3D, {true}},
    };
    // Every golden case is in the table, but the fragment, which is not a whole file.
    std::vector<std::string> faltan;
    for (const auto& d : fs::directory_iterator(kCarpetaEscenas)) {
        const std::string nombre = d.path().filename().string();
        if (!d.is_directory() || nombre == "x3d_fragmento") continue;
        if (std::none_of(std::begin(casos), std::end(casos),
                         [&](const Caso& c) { return nombre == c.carpeta; }))
            faltan.push_back(nombre);
    }
    EXPECT_EQ(faltan, std::vector<std::string>{}) << "golden cases to add to this table";

    for (const auto& c : casos) {
        SCOPED_TRACE(c.carpeta);
        const fs::path carpeta = kCarpetaEscenas / c.carpeta;
        fs::path entrada;
        for (const auto& f : fs::directory_iterator(carpeta))
            if (f.path().stem() == "entrada") entrada = f.path();
        ASSERT_FALSE(entrada.empty());
        configuracion->tipoEscenaPorDefecto = c.tipo == ESCENA_X3D ? 1 : 0;

        LecturaFichero lectura = Abrir(entrada.string(), c.tipo);
        ASSERT_TRUE(lectura.cargado);
        ASSERT_TRUE(lectura.raiz);
        EXPECT_EQ(lectura.tipoEscena, c.tipo);
        EXPECT_EQ(preguntas, c.preguntas);
        if (c.preguntas.empty()) { // one kind alone is clean: no default overrides it
            LecturaFichero sinPregunta = Abrir(entrada.string(), std::nullopt);
            EXPECT_EQ(sinPregunta.tipoEscena, c.tipo);
            ASSERT_TRUE(sinPregunta.raiz);
            EXPECT_EQ(VolcarArbol(sinPregunta.raiz.get()), VolcarArbol(lectura.raiz.get()));
        }

        // The tree kept is the one read as that kind (compared before the write, which sets
        // the containerField values).
        LecturaFichero directa = gestor.LeerFichero(
            entrada.string(), c.tipo == ESCENA_QVR ? AperturaEscena::QVR : AperturaEscena::X3D);
        ASSERT_TRUE(directa.raiz);
        EXPECT_EQ(VolcarArbol(lectura.raiz.get()), VolcarArbol(directa.raiz.get()));
        EXPECT_EQ(lectura.noRegistrados, directa.noRegistrados);
        EXPECT_EQ(lectura.numNoRegistrados, directa.numNoRegistrados);

        std::string problemas;
        for (const auto& p : lectura.problemas)
            problemas += p + "\r\n";
        EXPECT_EQ(problemas, ProgramaTemporal::Leer((carpeta / "problemas.txt").string()));
        ListaLineas escrito;
        ASSERT_TRUE(gestor.EscribirEscena(lectura.raiz.get(), &escrito, 0));
        EXPECT_EQ(Unir(escrito),
                  ProgramaTemporal::Leer(
                      (carpeta / ("esperado" + entrada.extension().string())).string()));
    }
}
