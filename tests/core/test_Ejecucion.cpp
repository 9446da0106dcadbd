// Running scenes without windows: test copy names and their deletion, the viewer start,
// the line number under a click, and the decoding of the viewer's output chunks.
#include "base/InteraccionGrabadora.h"
#include "catalog/Configuracion.h"
#include "running/DecodificadorSalida.h"
#include "running/Ejecucion.h"
#include "tests/support/ProgramaTemporal.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace Ejecucion;
using namespace std::string_literals;

// Checks how a test run is prepared and how its output is read, with strings and temporary files,
// and without starting a viewer. The copy's path is derived from the scene's path and a suffix,
// and the deletion works from the same naming, so the two have to agree. Tests that use the global
// configuracion create it first and destroy it at the end. The decoder tests pass bytes to
// Decodificar in pieces and call Terminar last, which gives out whatever was still waiting.
TEST(Ejecucion, NombreCopiaPrueba) {
    struct Caso {
        const char* fichero;
        const char* sufijo;
        const char* copia;
    } casos[] = {
        {"/e/box.x3d", "_(testing)", "/e/box_(testing).x3d"},
        {"  /e/box.x3d ", "_(testing)", "/e/box_(testing).x3d"},
        // Only a trailing ".x3d" gives way; capitals and inner ".x3d" stay.
        {"/e/box.X3D", "_(testing)", "/e/box.X3D_(testing).x3d"},
        {"/e/a.x3d.old/box.x3d", "_t", "/e/a.x3d.old/box_t.x3d"},
        {"/e/box.x3d.bak", "_t", "/e/box.x3d.bak_t.x3d"},
        {"/e/box.wrl", "_t", "/e/box.wrl_t.x3d"},
        // Never-saved scenes go to the folder for new scenes.
        {"", "_t", "/tmp/n/New Scene_t.x3d"},
        {"?:\\New Scene.x3d", "_t", "/tmp/n/New Scene_t.x3d"},
        {"?:\\Other.x3d", "", "/tmp/n/Other.x3d"},
    };
    // Outer blanks go first, then the ending, then suffix and ".x3d" are added: "  /e/box.x3d "
    // becomes "/e/box", then "/e/box_(testing).x3d". For "?:\\Other.x3d" only the name Other is
    // kept and joined to /tmp/n.
    for (const Caso& c : casos)
        EXPECT_EQ(NombreCopiaPrueba(c.fichero, c.sufijo, "/tmp/n"), c.copia) << c.fichero;
    EXPECT_EQ(CompaneraCopia("/e/box_t.x3d"), "/e/box_t.wrlb");
}

TEST(Ejecucion, BorrarCopiasPruebaNoTocaElFichero) {
    ProgramaTemporal programa(false);
    InteraccionGrabadora grabadora;
    CrearConfiguraciones();
    const std::string escena = programa.Ruta("box.x3d");
    ProgramaTemporal::Escribir(escena, "<X3D/>");
    // The call below gets only the scene's path, so the suffix comes from the new configuration.
    // These two names have to match its default.
    ProgramaTemporal::Escribir(programa.Ruta("box_(testing).x3d"), "copia");
    ProgramaTemporal::Escribir(programa.Ruta("box_(testing).wrlb"), "copia");
    BorrarCopiasPrueba(escena);
    EXPECT_TRUE(std::filesystem::exists(escena));
    EXPECT_FALSE(std::filesystem::exists(programa.Ruta("box_(testing).x3d")));
    EXPECT_FALSE(std::filesystem::exists(programa.Ruta("box_(testing).wrlb")));

    // With an empty suffix the copy would be the scene itself: it stays.
    configuracion->sufijoEjecucion.clear();
    EXPECT_TRUE(CopiaEsElFichero(escena, NombreCopiaPrueba(escena)));
    BorrarCopiasPrueba(escena);
    EXPECT_EQ(ProgramaTemporal::Leer(escena), "<X3D/>");
    // Nothing is checked after this; the call with no path just has to return.
    BorrarCopiasPrueba("");
    DestruirConfiguraciones();
}

TEST(Ejecucion, CopiaDeEscenaNuevaEnCarpetaEscribible) {
    PonerCarpetaCopiasNuevas("");
    const std::string carpeta = CarpetaCopiasNuevas();
    ASSERT_FALSE(carpeta.empty());
    EXPECT_TRUE(std::filesystem::is_directory(carpeta));
    EXPECT_EQ(CarpetaCopiasNuevas(), carpeta); // one folder for the run
    // Writing a file and reading it back shows that the folder can be used, not just that it
    // exists. The file stays there, so the deletion below has to remove a folder that isn't empty.
    const std::string prueba = carpeta + "/escribible";
    ProgramaTemporal::Escribir(prueba, "x");
    EXPECT_EQ(ProgramaTemporal::Leer(prueba), "x");
    BorrarCarpetaCopiasNuevas();
    EXPECT_FALSE(std::filesystem::exists(carpeta));
}

TEST(Ejecucion, PrepararLanzamiento) {
    ProgramaTemporal programa(false);
    InteraccionGrabadora grabadora;
    CrearConfiguraciones();
    const std::string escena = programa.Ruta("box.x3d");
    ProgramaTemporal::Escribir(escena, "<X3D/>");
    const std::string visor = programa.Ruta("visor");
    // The file only has to exist, because PrepararLanzamiento returns a description of the launch
    // and runs nothing.
    ProgramaTemporal::Escribir(visor, "#!/bin/sh\n");
    configuracion->visorX3D = visor;
    // Points to a missing file on purpose, so the QVR launches fail until it is set to visor
    // further down.
    configuracion->visorQVR = programa.Ruta("no/QVRLoad");
    configuracion->consolaQVR = true;
    grabadora.mensajes.clear(); // the configuration's own notices

    auto x3d = PrepararLanzamiento(escena, VISOR_POR_TIPO, 0);
    ASSERT_TRUE(x3d);
    // Both flags are false although consolaQVR is on: the console setting counts only for the QVR
    // viewer.
    EXPECT_EQ(*x3d, (Lanzamiento{visor, {escena}, programa.carpeta.string(), false, false}));

    // With VISOR_POR_TIPO the scene kind chooses, 0 the X3D viewer and 1 the QVR one. VISOR_QVR on
    // the next line asks for that viewer even with kind 0.
    EXPECT_FALSE(PrepararLanzamiento(escena, VISOR_POR_TIPO, 1));
    EXPECT_FALSE(PrepararLanzamiento(escena, VISOR_QVR, 0));
    EXPECT_FALSE(PrepararLanzamiento(programa.Ruta("none.x3d"), VISOR_X3D, 0));
    const std::string aviso = "The following file doesn't exist: " + configuracion->visorQVR +
                              " You can use the settings window to specify the right path.";
    // One warning for each failed call, in call order. The missing scene gets no hint about the
    // settings window, since no setting would mend it.
    EXPECT_EQ(grabadora.mensajes,
              (std::vector<InteraccionGrabadora::Mensaje>{
                  {TipoMensaje::Advertencia, aviso},
                  {TipoMensaje::Advertencia, aviso},
                  {TipoMensaje::Advertencia,
                   "The following file doesn't exist: " + programa.Ruta("none.x3d")}}));

    configuracion->visorQVR = visor;
    auto qvr = PrepararLanzamiento(escena, VISOR_POR_TIPO, 1);
    ASSERT_TRUE(qvr);
    EXPECT_TRUE(qvr->visorQVR && qvr->conConsola);
    configuracion->consolaQVR = false;
    EXPECT_FALSE(PrepararLanzamiento(escena, VISOR_QVR, 0)->conConsola);
    EXPECT_TRUE(PrepararLanzamiento(escena, VISOR_X3D, 1)->programa == visor);
    DestruirConfiguraciones();
}

TEST(Ejecucion, LineaEnTexto) {
    const std::u32string texto = U"Error in line 123: bad\nword";
    const size_t en = texto.find(U"123");
    EXPECT_EQ(LineaEnTexto(texto, en), 123);     // before the first digit
    EXPECT_EQ(LineaEnTexto(texto, en + 1), 123); // inside
    // This position is on the colon, so the digits to its left have to be looked at too. One past
    // the end of the text, tested below, must give -1.
    EXPECT_EQ(LineaEnTexto(texto, en + 3), 123); // right after
    EXPECT_EQ(LineaEnTexto(texto, 2), -1);       // a word
    EXPECT_EQ(LineaEnTexto(texto, texto.size()), -1);
    EXPECT_EQ(LineaEnTexto(texto, texto.size() + 1), -1);
    EXPECT_EQ(LineaEnTexto(U"7", 0), 7);
}

TEST(DecodificadorSalida, TrozosPartidos) {
    // "caña €" with the ñ and the € split across chunks, a NUL and CR LF split too.
    const std::string bytes = "ca\xC3\xB1"
                              "a \xE2\x82\xAC\r\nb\0c\rd"s;
    // Tries every cut, including an empty first or last piece. When the cut falls between CR and
    // LF, the decoder must remember the CR, or the pair would give two line ends. A CR alone also
    // becomes "\n", and the NUL becomes the visible symbol U+2400.
    for (size_t corte = 0; corte <= bytes.size(); ++corte) {
        DecodificadorSalida d;
        std::string texto = d.Decodificar(std::string_view(bytes).substr(0, corte));
        texto += d.Decodificar(std::string_view(bytes).substr(corte));
        texto += d.Terminar();
        EXPECT_EQ(texto, "ca\xC3\xB1"
                         "a \xE2\x82\xAC\nb\xE2\x90\x80"
                         "c\nd")
            << corte;
    }
}

TEST(DecodificadorSalida, BytesQueNoSonUtf8) {
    DecodificadorSalida d;
    // FF gives one replacement character. C3 needs a following byte that "(" is not, so it gives
    // one too and "(" is kept. ED A0 80 would encode a surrogate, which UTF-8 forbids, and each of
    // its three bytes is replaced.
    EXPECT_EQ(d.Decodificar("a\xFF"
                            "b\xC3(\xED\xA0\x80"),
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD("
              "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
    // E2 82 begins a three-byte character, so it is held back for the next piece and only "x"
    // comes out.
    EXPECT_EQ(d.Decodificar("x\xE2\x82"), "x");
    EXPECT_EQ(d.Terminar(), "\xEF\xBF\xBD"); // unfinished at the end
    // Terminar leaves nothing behind, so the same decoder can start on new output.
    EXPECT_EQ(d.Decodificar("ok"), "ok");
}
