// The renderer drawing through an EGL surfaceless context (no X): pixel checks on small
// scenes, picking, outlines, values set in place, refused texts; and the preview writer on
// the clean files of the corpus, read by Coin.
#include "ContextoEGL.h"

#include "preview/EscritorVista.h"
#include "preview/QtImagenesCoin.h"
#include "preview/RenderVista.h"
#include "preview/TablasCoin.h"
#include "tests/support/LecturaPrueba.h"

#include <QImage>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class RenderVistaTest : public LecturaPrueba {
protected:
    void SetUp() override {
        LecturaPrueba::SetUp();
        if (!contexto.Valido()) GTEST_SKIP() << "no EGL surfaceless context";
        QtImagenesCoin::Instalar();
    }
    // The scene's X3D body read, written for the preview and drawn.
    void Dibujar(std::string_view cuerpo, const std::string& carpeta = {}) {
        lectura = Leer("<X3D><Scene>" + std::string(cuerpo) + "</Scene></X3D>");
        ASSERT_TRUE(lectura.problemas.empty()) << lectura.problemas.front();
        texto = EscritorVista(tablas, carpeta).Escribir(lectura.raiz.get());
        std::string mensaje;
        ASSERT_TRUE(render.Cargar(texto.texto, carpeta, mensaje)) << mensaje << "\n" << texto.texto;
        render.Dibujar(contexto.ancho, contexto.alto);
    }
    static bool Parecido(std::array<int, 3> a, std::array<int, 3> b) {
        for (int i = 0; i < 3; ++i)
            if (std::abs(a[i] - b[i]) > 40) return false;
        return true;
    }
    NodoArbol* DeTipo(const std::string& tipo) {
        for (NodoArbol* n : texto.elementos)
            if (n->GetNodo() && n->GetNodo()->tipo == tipo) return n;
        return nullptr;
    }

    ContextoEGL contexto{64, 64};
    TablasCoin tablas;
    RenderVista render;
    Lectura lectura;
    TextoVista texto;
};

// Lit by the headlight from the front, an unlit (emissive) colour keeps exactly its value.
constexpr const char* CAJA_ROJA = "<Shape><Appearance><Material diffuseColor='0 0 0' "
                                  "emissiveColor='1 0 0'/></Appearance><Box/></Shape>";
constexpr std::array<int, 3> ROJO{255, 0, 0}, VERDE{0, 255, 0}, AZUL{0, 0, 255};

TEST_F(RenderVistaTest, RedBoxIsRedInTheMiddleAndTheBackgroundAroundIt) {
    Dibujar(CAJA_ROJA);
    EXPECT_TRUE(Parecido(contexto.Pixel(32, 32), ROJO));
    const auto fondo = contexto.Pixel(1, 1);
    EXPECT_FALSE(Parecido(fondo, ROJO));
    // A lit box is red too, and shaded, not black.
    Dibujar("<Shape><Appearance><Material diffuseColor='1 0 0'/></Appearance><Box/></Shape>");
    const auto p = contexto.Pixel(32, 32);
    EXPECT_GT(p[0], 120);
    EXPECT_LT(p[1], 60);
}

TEST_F(RenderVistaTest, SwitchShowsItsChosenChildAndTextureShows) {
    Dibujar(std::string("<Switch whichChoice='1'>") + CAJA_ROJA +
            "<Shape><Appearance><Material diffuseColor='0 0 0' emissiveColor='0 1 0'/>"
            "</Appearance><Box/></Shape></Switch>");
    EXPECT_TRUE(Parecido(contexto.Pixel(32, 32), VERDE));

    ProgramaTemporal programa;
    fs::create_directories(programa.carpeta / "tex");
    QImage azul(8, 8, QImage::Format_RGB32);
    azul.fill(QColor(0, 0, 255));
    ASSERT_TRUE(azul.save(QString::fromStdString((programa.carpeta / "tex/azul.png").string())));
    Dibujar("<Shape><Appearance><Material diffuseColor='0 0 0' emissiveColor='1 1 1'/>"
            "<ImageTexture url='\"tex/azul.png\"'/></Appearance><Box/></Shape>",
            programa.carpeta.string());
    EXPECT_TRUE(Parecido(contexto.Pixel(32, 32), AZUL)) << texto.texto;
}

TEST_F(RenderVistaTest, PickGivesTheShapesElementAndTheOutlineFollowsUseCopies) {
    Dibujar(std::string("<Transform DEF='A' translation='-1.5 0 0'><Shape DEF='S'>") +
            "<Appearance><Material diffuseColor='0 0 0' emissiveColor='1 0 0'/></Appearance><Box/>"
            "</Shape>"
            "</Transform><Transform DEF='B' translation='1.5 0 0'><Shape USE='S'/></Transform>");
    EXPECT_EQ(render.Elegir(32, 2), std::vector<int32_t>{}) << "nothing above the boxes";
    // The right copy, reached through B's USE.
    ASSERT_TRUE(Parecido(contexto.Pixel(48, 32), ROJO));
    NodoArbol* elegido = texto.ElementoElegido(render.Elegir(48, 32));
    ASSERT_NE(elegido, nullptr);
    ASSERT_TRUE(elegido->EsUSE());
    EXPECT_EQ(elegido->GetUSE()->def, "S");
    // The left one is the DEF'd Shape itself.
    elegido = texto.ElementoElegido(render.Elegir(16, 32));
    ASSERT_NE(elegido, nullptr);
    ASSERT_TRUE(elegido->EsNodo());
    EXPECT_EQ(elegido->GetNodo()->def, "S");

    const auto [id, padre] = texto.IdsDeSeleccion(DeTipo("Shape"));
    render.Resaltar(id, padre);
    EXPECT_EQ(render.NumResaltados(), 2) << "both copies";
    // The outline is not picked.
    const auto [idUse, padreUse] =
        texto.IdsDeSeleccion(texto.ElementoElegido(render.Elegir(48, 32)));
    render.Resaltar(idUse, padreUse);
    EXPECT_EQ(render.NumResaltados(), 1) << "the USE'd copy only";
}

TEST_F(RenderVistaTest, ValueSetInPlaceShowsAndRefusedTextSaysWhy) {
    Dibujar(CAJA_ROJA);
    NodoArbol* material = DeTipo("Material");
    ASSERT_NE(material, nullptr);
    NodoArbol* campo = Campo(material, "emissiveColor");
    ASSERT_NE(campo, nullptr);
    campo->GetCampo()->valor = "0 1 0";
    int32_t id;
    std::string nombre, valor;
    ASSERT_TRUE(EscritorVista(tablas).CampoEnSitio(texto, campo, id, nombre, valor));
    ASSERT_TRUE(render.PonerCampo(id, nombre, valor));
    render.Dibujar(contexto.ancho, contexto.alto);
    EXPECT_TRUE(Parecido(contexto.Pixel(32, 32), VERDE));
    EXPECT_FALSE(render.PonerCampo(id, nombre, "not a colour"));

    std::string mensaje;
    EXPECT_FALSE(
        render.Cargar("#VRML V2.0 utf8\nShape { geometry Cone { hight 2 } }", "", mensaje));
    EXPECT_NE(mensaje.find("hight"), std::string::npos) << mensaje;
    EXPECT_TRUE(render.Cargado()) << "the scene drawn before stays";
}

TEST_F(RenderVistaTest, HeadlightAndViewpointsComeFromTheScene) {
    Dibujar("<NavigationInfo headlight='false'/><Viewpoint description='Front' position='0 0 "
            "10'/><Viewpoint position='0 0 -10' orientation='0 1 0 3.14159'/>" +
            std::string(CAJA_ROJA));
    EXPECT_FALSE(render.LuzFrontal());
    ASSERT_EQ(render.PuntosVista().size(), 2u);
    EXPECT_EQ(render.PuntosVista()[0], "Front");
    EXPECT_EQ(render.PuntosVista()[1], "Viewpoint 2");
    EXPECT_TRUE(Parecido(contexto.Pixel(32, 32), ROJO));
    render.IrAPuntoVista(1);
    render.Dibujar(contexto.ancho, contexto.alto);
    EXPECT_TRUE(Parecido(contexto.Pixel(32, 32), ROJO)) << "seen from behind";
    render.Orbitar(0.3f, 0.2f);
    render.Acercar(2.0f);
    render.Desplazar(0.1f, 0.0f);
    render.VerTodo();
    render.Dibujar(contexto.ancho, contexto.alto);
    EXPECT_TRUE(Parecido(contexto.Pixel(32, 32), ROJO));
}

// A point or spot light lights the whole scene, even written after the shapes and inside a
// Transform of its own; the Transform places it (behind the box it lights nothing in front).
TEST_F(RenderVistaTest, PointAndSpotLightsShineOnTheWholeScene) {
    const std::string caja =
        "<Shape><Appearance><Material diffuseColor='1 0 0'/></Appearance><Box/></Shape>";
    // In front of the box: moved there, or turned there (a half turn about y of a place
    // behind, and a spot that points away turned to point at the box).
    for (const char* luz :
         {"<Transform translation='0 0 5'><PointLight location='0 0 0'/></Transform>",
          "<Transform translation='0 0 5'><SpotLight location='0 0 0' direction='0 0 -1' "
          "cutOffAngle='1.5'/></Transform>",
          "<Transform rotation='0 1 0 3.14159'><Transform scale='2 2 2'><SpotLight "
          "location='0 0 -2.5' direction='0 0 1' cutOffAngle='1.5'/></Transform></Transform>"}) {
        Dibujar("<NavigationInfo headlight='false'/><Viewpoint position='0 0 10'/>" + caja + luz);
        const auto delante = contexto.Pixel(32, 32);
        EXPECT_GT(delante[0], 120) << luz << "\n" << texto.texto;
        EXPECT_LT(delante[1], 60) << luz;
    }
    Dibujar("<NavigationInfo headlight='false'/><Viewpoint position='0 0 10'/>" + caja +
            "<Transform translation='0 0 -5'><PointLight location='0 0 0'/></Transform>");
    EXPECT_LT(contexto.Pixel(32, 32)[0], 60) << texto.texto;
}

// The preview writer on the corpus: how many files read without problems Coin reads as
// written (PROTOs left out on the second try), against the VRML97 files Coin reads as they
// are. At least this many; raise it when more read.
constexpr int LEIDOS_MINIMO = 863;

TEST(VistaCorpus, CleanFilesAreReadByCoin) {
    const fs::path corpus = TRAMOYA_CORPUS_DIR;
    if (!fs::is_directory(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
    std::vector<fs::path> ficheros;
    for (const char* sub : {"xml", "classic"})
        if (fs::is_directory(corpus / sub))
            for (const auto& f : fs::directory_iterator(corpus / sub))
                if (f.is_regular_file()) ficheros.push_back(f.path());
    std::sort(ficheros.begin(), ficheros.end());
    CatalogosPrueba catalogos;
    GestorVRML gestor;
    catalogos.PonerEn(gestor);
    TablasCoin tablas;
    RenderVista render;
    int limpios = 0, leidos = 0, wrl = 0, wrlTalCual = 0;
    std::map<std::string, int> motivos;
    std::vector<std::string> rechazados;
    for (const fs::path& f : ficheros) {
        LecturaFichero l = gestor.LeerFichero(f.string(), AperturaEscena::Automatica);
        if (!l.cargado || !l.raiz || !l.problemas.empty()) continue;
        ++limpios;
        const std::string carpeta = f.parent_path().string();
        std::string mensaje;
        bool bien = false;
        std::string escrito;
        for (bool sinProtos : {false, true}) {
            const TextoVista t = EscritorVista(tablas, carpeta, sinProtos).Escribir(l.raiz.get());
            escrito = t.texto;
            if (render.Cargar(t.texto, carpeta, mensaje)) {
                bien = true;
                break;
            }
        }
        // TRAMOYA_VISTA_RECHAZADOS: a folder where the refused preview texts are kept.
        if (const char* carpetaRechazados = std::getenv("TRAMOYA_VISTA_RECHAZADOS");
            !bien && carpetaRechazados)
            ProgramaTemporal::Escribir(
                (fs::path(carpetaRechazados) / (f.filename().string() + ".wrl")).string(), escrito);
        if (bien)
            ++leidos;
        else {
            rechazados.push_back(f.filename().string() + ": " + mensaje.substr(0, 160));
        }
        // The baseline: a VRML97 file handed to Coin as it is.
        std::ifstream entrada(f, std::ios::binary);
        std::string original((std::istreambuf_iterator<char>(entrada)), {});
        if (EsPrimeraLineaVrml97(original) && original.find('\0') == std::string::npos) {
            ++wrl;
            if (render.Cargar(original, carpeta, mensaje)) ++wrlTalCual;
        }
    }
    std::printf("preview corpus: %d files read without problems, %d read by Coin as written "
                "for the preview (at least %d); VRML97 files as they are: %d of %d\n",
                limpios, leidos, LEIDOS_MINIMO, wrlTalCual, wrl);
    for (const std::string& r : rechazados)
        std::printf("  refused %s\n", r.c_str());
    EXPECT_GE(leidos, LEIDOS_MINIMO);
}

} // namespace
