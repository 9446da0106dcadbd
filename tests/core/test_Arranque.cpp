// Start-up checks, recent files, layout arithmetic and help topics: the parts of the
// shell that need no window.
#include "base/InteraccionGrabadora.h"
#include "catalog/Configuracion.h"
#include "catalog/GestorNodos.h"
#include "catalog/GestorTipos.h"
#include "model/GestorVRML.h"
#include "model/NodoArbol.h"
#include "shell/Arranque.h"
#include "shell/Disposicion.h"
#include "shell/FicherosRecientes.h"
#include "shell/TemasAyuda.h"
#include "tests/support/CatalogosPrueba.h"
#include "tests/support/ProgramaTemporal.h"

#include <gtest/gtest.h>

namespace {

// Exercises the start-up and layout code with plain values and compares the results, without
// opening a window. Tests that change files do so in a ProgramaTemporal, a program folder of their
// own, and messages meant for the user land in an InteraccionGrabadora, where they can be
// compared. The configuration is global state, so a test that reads it needs it created
// beforehand. The last tests check shipped data instead of code: the help document and the example
// scenes.
std::string Config(const ProgramaTemporal& programa) {
    return programa.Ruta("Config");
}

} // namespace

TEST(Arranque, LasAnimacionesInstaladasPasan) {
    ProgramaTemporal programa;
    EXPECT_TRUE(Arranque::ComprobarAnimaciones(Config(programa)));
}

TEST(Arranque, UnaAnimacionAlteradaOAusenteFalla) {
    for (const auto& a : Arranque::animaciones) {
        SCOPED_TRACE(a.fichero);
        // Each animation gets a new folder, so a failure can only come from the file altered in
        // this pass and not from the one before.
        ProgramaTemporal programa;
        std::string ruta = Config(programa) + "/" + a.fichero;
        std::string bytes = ProgramaTemporal::Leer(ruta);
        // An empty string would have no middle byte to flip in the next step.
        ASSERT_FALSE(bytes.empty());
        bytes[bytes.size() / 2] ^= 0x01; // one byte changed: the sum moves by one
        ProgramaTemporal::Escribir(ruta, bytes);
        EXPECT_FALSE(Arranque::ComprobarAnimaciones(Config(programa)));
        std::filesystem::remove(ruta);
        EXPECT_FALSE(Arranque::ComprobarAnimaciones(Config(programa)));
    }
}

TEST(Arranque, LaSumaTomaCadaByteConSignoYDaLaVuelta) {
    ProgramaTemporal programa(false);
    std::string ruta = programa.Ruta("Config/suma.bin");
    ProgramaTemporal::Escribir(ruta, std::string("\x01\x7f\x80\xff", 4));
    int32_t suma = 0;
    ASSERT_TRUE(Arranque::SumaBytes(ruta, suma));
    // Bytes count as signed: 0x80 is -128 and 0xff is -1, so the sum is -1. Read as unsigned they
    // would give 511.
    EXPECT_EQ(suma, 1 + 127 - 128 - 1);
    // 20 million bytes of 0x7f pass 2^31 and wrap around.
    ProgramaTemporal::Escribir(ruta, std::string(20'000'000, '\x7f'));
    ASSERT_TRUE(Arranque::SumaBytes(ruta, suma));
    // 20,000,000 * 127 is 2,540,000,000, which as 32 signed bits is -1,754,967,296. The product is
    // taken in unsigned arithmetic because signed overflow is undefined in C++.
    EXPECT_EQ(suma, static_cast<int32_t>(static_cast<uint32_t>(20'000'000u * 127u)));
    EXPECT_FALSE(Arranque::SumaBytes(programa.Ruta("Config/no.bin"), suma));
}

TEST(Arranque, PantallaMinima) {
    // The limits are inclusive, and one side below its minimum is enough to refuse the screen.
    EXPECT_TRUE(Arranque::PantallaValida(800, 600));
    EXPECT_TRUE(Arranque::PantallaValida(1920, 1080));
    EXPECT_FALSE(Arranque::PantallaValida(799, 600));
    EXPECT_FALSE(Arranque::PantallaValida(800, 599));
}

TEST(Arranque, PrimeraEjecucion) {
    CatalogosPrueba catalogos;
    const ProgramaTemporal& programa = catalogos.programa;
    GestorVRML gestor;
    catalogos.PonerEn(gestor);
    InteraccionGrabadora grabadora;
    configuracion->primeraEjecucion = true;
    // One viewer path is missing and the other exists, so exactly one viewer warning is expected
    // in the messages below.
    configuracion->visorQVR = programa.Ruta("no/QVRLoad");
    configuracion->visorX3D = programa.Ruta("Config/General.cfg"); // exists
    Arranque::PrepararPrimeraEjecucion(programa.carpeta.string(), &gestor);
    Arranque::AvisosPrimeraEjecucion();
    EXPECT_FALSE(configuracion->primeraEjecucion);
    EXPECT_TRUE(configuracion->modificado);
    // A recent entry is one letter for the kind, V for X3D or R for QVR, followed by the full
    // path; the final loop drops that letter with substr(1) to reach the file.
    std::string ejemplos = programa.carpeta.string() + "/Examples/";
    // Each example is listed with its own kind.
    EXPECT_EQ(configuracion->ficherosRecientes[0], "V" + ejemplos + "Example1.x3d");
    EXPECT_EQ(configuracion->ficherosRecientes[1], "R" + ejemplos + "Example2.x3d");
    EXPECT_EQ(configuracion->ficherosRecientes[2], "R" + ejemplos + "Example3.x3d");
    EXPECT_EQ(configuracion->ficherosRecientes[3], "V" + ejemplos + "Example4.x3d");
    EXPECT_EQ(configuracion->ultimaCarpeta, ejemplos);
    std::vector<InteraccionGrabadora::Mensaje> esperados = {
        {TipoMensaje::Informacion, "This is the first time you load Tramoya.\r\n\r\n In the "
                                   "File->Open menu you will find a selection of 3D scenes."},
        {TipoMensaje::Informacion, "The QVR viewer has not been found: " + configuracion->visorQVR +
                                       " You can use the settings window to specify its path."}};
    // The whole vectors are compared, so the order counts too: the welcome comes before the
    // warning, and nothing may be said about the X3D viewer.
    EXPECT_EQ(grabadora.mensajes, esperados);
    // The examples that the first run offers are installed.
    for (const auto& entrada : configuracion->ficherosRecientes)
        EXPECT_TRUE(std::filesystem::exists(entrada.substr(1))) << entrada;
}

TEST(FicherosRecientes, Anadir) {
    struct Caso {
        const char* entrada;
        FicherosRecientes::Lista esperada;
    } casos[] = {
        {"Va", {"Va", "Vb", "Vc", "Vd"}}, // already first: no change
        {"Vb", {"Vb", "Va", "Vc", "Vd"}},
        {"Vc", {"Vc", "Va", "Vb", "Vd"}},
        {"Vd", {"Vd", "Va", "Vb", "Vc"}},
        {"Ve", {"Ve", "Va", "Vb", "Vc"}}, // new: the last one drops out
    };
    for (const auto& c : casos) {
        // Anadir changes the list in place, so each case starts from a fresh one. The entry goes
        // to the front and those that stood before it move down one place: "Vc" turns Va Vb Vc Vd
        // into Vc Va Vb Vd. The length stays at four.
        FicherosRecientes::Lista lista = {"Va", "Vb", "Vc", "Vd"};
        FicherosRecientes::Anadir(lista, c.entrada);
        EXPECT_EQ(lista, c.esperada) << c.entrada;
    }
}

TEST(FicherosRecientes, Titulos) {
    // The position counts from 0 but the menu number from 1, with & marking it as the shortcut
    // key. The kind letter becomes the suffix in brackets.
    EXPECT_EQ(FicherosRecientes::Titulo(0, "V/home/ana/Mundo.x3d"), "&1 Mundo.x3d (X3D)");
    EXPECT_EQ(FicherosRecientes::Titulo(3, "R/home/ana/Tacto.x3d"), "&4 Tacto.x3d (QVR)");
    // A backslash also separates folders, so entries with Windows paths are cut down to the file
    // name as well.
    EXPECT_EQ(FicherosRecientes::Titulo(1, "VC:\\Escenas\\Viejo.x3d"), "&2 Viejo.x3d (X3D)");
    // An entry without any folder, or an empty one, gives an empty title.
    EXPECT_EQ(FicherosRecientes::Titulo(2, "Va"), "");
    EXPECT_EQ(FicherosRecientes::Titulo(2, ""), "");
    // Entrada builds the form that Titulo takes apart: kind 1 gives R and kind 0 gives V.
    EXPECT_EQ(FicherosRecientes::Entrada(1, "/a.x3d"), "R/a.x3d");
    EXPECT_EQ(FicherosRecientes::Entrada(0, "/a.x3d"), "V/a.x3d");
}

TEST(Disposicion, PaletaYEscena) {
    using H = Disposicion::Herramientas;
    EXPECT_EQ(Disposicion::LeerHerramientas("VENTANA"), H::Ventana);
    EXPECT_EQ(Disposicion::LeerHerramientas("BARRA"), H::Barra);
    EXPECT_EQ(Disposicion::LeerHerramientas("OCULTA"), H::Oculta);
    // The words are matched with their case; one that is not recognised becomes Otra.
    EXPECT_EQ(Disposicion::LeerHerramientas("ventana"), H::Otra);
    EXPECT_EQ(Disposicion::AnchoPaleta(H::Ventana), 120);
    EXPECT_EQ(Disposicion::AnchoPaleta(H::Barra), 0);
    // The result, 871, is the palette's left edge, and it returns in the expected scene rectangle
    // below.
    EXPECT_EQ(Disposicion::IzquierdaPaleta(1000, H::Ventana, 5), 1000 - 120 - 5 - 4);
    // Node editor 200 wide at 0, margin 5, work area 1000 x 700.
    EXPECT_EQ(Disposicion::Escena(1000, 700, H::Ventana, 5, 0, 200),
              (Disposicion::Rectangulo{205, 5, 871 - 200, 700 - 10 - 4}));
    EXPECT_EQ(Disposicion::Escena(1000, 700, H::Oculta, 5, 0, 200),
              (Disposicion::Rectangulo{205, 5, 1000 - 200 - 5 - 4, 686}));
    // Values just under the minimum are raised to it, 540 to 541 and 696 to 697, and a value
    // already at the minimum stays.
    EXPECT_EQ(Disposicion::LimitarAlto(540), 541);
    EXPECT_EQ(Disposicion::LimitarAlto(541), 541);
    EXPECT_EQ(Disposicion::LimitarAncho(696), 697);
}

TEST(TemasAyuda, TemaPorVentanaYPagina) {
    // Window and page decide together: TfrmConfiguracion gives 60 on its AutoTexto page but 9999
    // without a page. 9999 is the answer for pairs with no topic of their own, including empty
    // names.
    struct Caso {
        const char* ventana;
        const char* pagina;
        int tema;
    } casos[] = {
        {"TfrmUtilidad", "Rutado", 16},
        {"TfrmUtilidad", "BúsquedaArbol", 19},
        {"TfrmUtilidad", "Errores", 53},
        {"TfrmUtilidad", "ElegirQVR_X3D", 54},
        {"TfrmUtilidad", "Pregunta", 9999},
        {"TfrmConfiguracion", "AutoTexto", 60},
        {"TfrmConfiguracion", "", 9999},
        {"TfrmGaleria", "Texturas", 32},
        {"TfrmGaleria", "", 9999},
        {"TfrmConsola", "", 45},
        {"TfrmSobre", "", 1},
        {"TfrmVs", "", 51},
        {"TMain", "", 9999},
        {"", "", 9999},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TemasAyuda::Tema(c.ventana, c.pagina), c.tema) << c.ventana << " " << c.pagina;
}

TEST(TemasAyuda, ElDocumentoTieneCadaTema) {
    std::string documento =
        ProgramaTemporal::Leer(std::string(TRAMOYA_DATA_DIR) + "/Help/Tramoya.html");
    ASSERT_FALSE(documento.empty());
    std::vector<int> temas = TemasAyuda::Todos();
    for (int t : {1,  4,  14, 16, 17, 18, 19, 25, 26, 28, 30, 31, 32,
                  33, 45, 47, 51, 53, 54, 56, 57, 58, 59, 60, 61, 9999})
        EXPECT_NE(std::find(temas.begin(), temas.end(), t), temas.end()) << t;
    // The closing quote belongs to the searched text; without it topic 1 would be found through
    // the anchor of topic 14.
    for (int t : temas)
        EXPECT_NE(documento.find("<a name=\"t" + std::to_string(t) + "\">"), std::string::npos)
            << t;
}

TEST(Ejemplos, AbrenSinProblemasYConSuTipo) {
    ProgramaTemporal programa;
    InteraccionGrabadora grabadora;
    // Needed before the catalogues load, because their file names are read from configuracion. The
    // inner block ends before DestruirConfiguraciones, so the catalogues and the manager are
    // destroyed while the configuration still exists.
    CrearConfiguraciones();
    {
        std::string config = programa.Ruta("Config/");
        GestorTipos tiposX3D, tiposQVR;
        GestorNodos nodosX3D, nodosQVR;
        // Types load before the nodes of the same kind, since Cargar for nodes takes the loaded
        // types.
        tiposX3D.CargarConDefecto(config + configuracion->ficheroTiposX3D, 0);
        nodosX3D.Cargar(config + configuracion->ficheroNodosX3D, 0, tiposX3D);
        tiposQVR.CargarConDefecto(config + configuracion->ficheroTiposQVR, 1);
        nodosQVR.Cargar(config + configuracion->ficheroNodosQVR, 1, tiposQVR);
        GestorVRML gestor;
        gestor.PonerCatalogos(ESCENA_X3D, &nodosX3D, &tiposX3D);
        gestor.PonerCatalogos(ESCENA_QVR, &nodosQVR, &tiposQVR);
        struct Caso {
            const char* fichero;
            uint8_t tipo;
        } casos[] = {{"Example1.x3d", ESCENA_X3D},
                     {"Example2.x3d", ESCENA_QVR},
                     {"Example3.x3d", ESCENA_QVR},
                     {"Example4.x3d", ESCENA_X3D}};
        for (const auto& c : casos) {
            SCOPED_TRACE(c.fichero);
            // Set by the callback that LeerFichero is given for choosing a kind; it must stay
            // false for each example.
            bool preguntado = false;
            LecturaFichero lectura =
                gestor.LeerFichero(programa.Ruta(std::string("Examples/") + c.fichero),
                                   AperturaEscena::Automatica, false, [&](bool) {
                                       preguntado = true;
                                       return uint8_t(0);
                                   });
            ASSERT_TRUE(lectura.cargado);
            ASSERT_TRUE(lectura.raiz);
            EXPECT_FALSE(preguntado); // clean under one kind only
            EXPECT_EQ(lectura.tipoEscena, c.tipo);
            EXPECT_EQ(lectura.problemas, ListaLineas{});
            EXPECT_EQ(lectura.numNoRegistrados, 0);
            // Every example links its nodes with ROUTEs.
            int rutas = 0;
            // Hijo gives null past the last route, which ends the count.
            while (lectura.raiz->Hijo(rutas, ELEM_RUTADO))
                ++rutas;
            EXPECT_GE(rutas, 2);
        }
    }
    EXPECT_TRUE(grabadora.mensajes.empty());
    DestruirConfiguraciones();
}
