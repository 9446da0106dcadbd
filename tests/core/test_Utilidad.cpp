/*
 * Checks the text, line, number, message, file and picture helpers against exact expected results.
 * File tests write raw bytes through ProgramaTemporal, load or save them with the helper under
 * test, and compare lines, bytes or return values. Messages sent by the helpers land in the list
 * of an InteraccionGrabadora, which a test creates before the calls it watches and clears when it
 * wants to see one case alone. Where the program would end, the tests expect a FinPrograma
 * exception instead.
 */
#include "base/CodificacionTexto.h"
#include "base/Fichero.h"
#include "base/InteraccionGrabadora.h"
#include "base/Utilidad.h"
#include "catalog/Configuracion.h"
#include "tests/support/ProgramaTemporal.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

// Words are counted from 1 and a run of spaces is one separator, so leading spaces give no empty
// word. A number past the last word gives an empty string, and a tab stays inside its word.
TEST(Palabras, SplitOnSpacesOnly) {
    EXPECT_EQ(Palabra("  a  b ", 2), "b");
    EXPECT_EQ(Palabra("  a  b ", 3), "");
    EXPECT_EQ(Palabra("a\tb c", 1), "a\tb");
    EXPECT_EQ(NumPalabras(""), 0);
    EXPECT_EQ(NumPalabras("    "), 0);
    EXPECT_EQ(NumPalabras(" x  y z "), 3);
}

TEST(Palabras, ExtraerPalabraOnAFieldLine) {
    std::string linea = "       <-> bboxCenter    SFVec3f            0 0 0";
    EXPECT_EQ(ExtraerPalabra(linea), "<->");
    // The word and the spaces before it are cut off, but the space after it stays. Repeated calls
    // therefore work only because each one skips leading spaces first.
    EXPECT_EQ(linea, " bboxCenter    SFVec3f            0 0 0");
    EXPECT_EQ(ExtraerPalabra(linea), "bboxCenter");
    std::string vacio = "   ";
    EXPECT_EQ(ExtraerPalabra(vacio), "");
}

TEST(Lineas, LineaAndNumLineas) {
    EXPECT_EQ(Linea("a\r\nb", 1), "b");
    // Lines count from 0, unlike words. An index past the end gives the same empty string as an
    // empty line, so a caller needs NumLineas to tell them apart.
    EXPECT_EQ(Linea("a\r\nb", 2), "");
    EXPECT_EQ(Linea("a\n\nb", 1), "b"); // LF LF ends one line
    EXPECT_EQ(Linea("a\rb\nc", 2), "c");
    EXPECT_EQ(NumLineas("a\r\nb"), 2);
    // A final line end closes the last line and does not open another, so the count stays 2.
    EXPECT_EQ(NumLineas("a\r\nb\r\n"), 2);
    EXPECT_EQ(NumLineas(""), 0);
}

TEST(Textos, SmallHelpers) {
    EXPECT_EQ(EntreAngulos("-> ELEMENTO: <Box> <X3D>", 0), "Box");
    EXPECT_EQ(EntreAngulos("-> ELEMENTO: <Box> <X3D>", 1), "X3D");
    EXPECT_EQ(EntreAngulos("-> ELEMENTO: <Box>", 1), "");
    // Without a closing angle the rest of the text is taken, while a missing opening one, as in
    // the case above, gives an empty string.
    EXPECT_EQ(EntreAngulos("<abc", 0), "abc");
    std::string b = "C:\\a\\b";
    // Works in place. In C++ escapes the two single backslashes of the input become two pairs.
    DuplicarBarras(b);
    EXPECT_EQ(b, "C:\\\\a\\\\b");
    EXPECT_EQ(PrefijoComun("Transform", "Trans"), 5);
    EXPECT_EQ(Mayuscula('a'), 'A');
    EXPECT_EQ(Mayuscula('1'), '1');
    EXPECT_TRUE(EsSeparador(','));
    EXPECT_FALSE(EsSeparador('_'));
    EXPECT_EQ(NombreFichero("?:\\New Scene.x3d"), "New Scene.x3d");
    EXPECT_EQ(NombreFichero("/a/b/c.x3d"), "c.x3d");
}

// The name of the defaults file is made by putting " VD" before ".cfg"; a path without that
// extension is left alone. In the third case the folder x.cfg matches first, so the folder name
// changes and Nodos.cfg does not.
TEST(Textos, NombreValoresDefecto) {
    struct Caso {
        std::string entrada, salida;
    } casos[] = {
        {"/p/Config/Tipos X3D.cfg", "/p/Config/Tipos X3D VD.cfg"},
        {"/p/Config/General", "/p/Config/General"},
        {"/p/x.cfg/Nodos.cfg", "/p/x VD.cfg/Nodos.cfg"}, // first occurrence of the extension
    };
    // Each case is taken by value because the function rewrites its argument; the table itself
    // stays as declared.
    for (auto c : casos) {
        NombreValoresDefecto(c.entrada);
        EXPECT_EQ(c.entrada, c.salida);
    }
}

TEST(Numeros, LeerReal) {
    InteraccionGrabadora grabadora;
    float v = 9;
    EXPECT_TRUE(LeerReal("  1.5 ", v, true));
    EXPECT_FLOAT_EQ(v, 1.5f);
    EXPECT_FALSE(LeerReal("1,5", v, true));
    // A failed read does not keep the earlier 1.5: the output is set to 0.
    EXPECT_EQ(v, 0);
    EXPECT_FALSE(LeerReal("   ", v, true));
    // Two reads have failed by now but only one message exists: blank text is refused silently,
    // while "1,5" is reported because a comma is not a decimal point.
    ASSERT_EQ(grabadora.mensajes.size(), 1u);
    EXPECT_EQ(grabadora.mensajes[0].texto, "Error real format: 1,5");
    EXPECT_EQ(grabadora.mensajes[0].tipo, TipoMensaje::Informacion);
    EXPECT_FLOAT_EQ(ValorReal("-2e3", false), -2000.f);
    EXPECT_EQ(TextoReal(0.1), "0.1");
}

TEST(Mensajes, KindsAndFatalEnd) {
    InteraccionGrabadora g;
    const std::vector<TipoMensaje> tipos = {TipoMensaje::Advertencia, TipoMensaje::Informacion,
                                            TipoMensaje::Error, TipoMensaje::Confirmacion};
    for (TipoMensaje tipo : tipos)
        Mensaje("m", tipo);
    std::vector<TipoMensaje> vistos;
    for (auto& m : g.mensajes)
        vistos.push_back(m.tipo);
    // Comparing the whole list checks the kinds, their order and that no message is lost or
    // doubled.
    EXPECT_EQ(vistos, tipos);
    try {
        MensajeSinMemoria();
        // Reached only if the call returns, which would mean that running out of memory no longer
        // ends the program.
        FAIL();
    } catch (const FinPrograma& fin) {
        EXPECT_EQ(fin.codigo, 1);
    }
    // The error is recorded before the exception leaves, so it is the last message here.
    EXPECT_EQ(g.mensajes.back().texto, "It is not possible to allocate memory.");
    EXPECT_EQ(g.mensajes.back().tipo, TipoMensaje::Error);
}

TEST(Binario, PareceBinario) {
    EXPECT_FALSE(PareceBinario(nullptr));
    ListaLineas vacias = {"", ""};
    EXPECT_FALSE(PareceBinario(&vacias));
    ListaLineas texto = {"<X3D profile='Immersive'>", "<Scene>"};
    EXPECT_FALSE(PareceBinario(&texto));
    // The length 12 is given because the data holds zero bytes; built from the bare literal, the
    // string would stop after the first three bytes.
    ListaLineas binario = {std::string("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03\xad\x95", 12)};
    EXPECT_TRUE(PareceBinario(&binario));

    // The text of a file before it is cut gives what its lines give: only the first 15
    // lines count, without their ends.
    const std::string raro(40, '\x01');
    std::string muchas;
    for (int i = 0; i < 15; ++i)
        muchas += i % 2 ? "\r\n" : "\n";
    for (const std::string& t :
         {std::string(), std::string("\r\n\n"), std::string("<X3D>\r\n<Scene>\n"),
          std::string("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03\xad\x95", 12), muchas + raro,
          "a\r" + raro, std::string(300, '\n') + raro, raro + "\n" + raro}) {
        ListaLineas lineas;
        PartirLineas(t, lineas);
        // Only agreement between the two overloads is required here, not a given verdict. A change
        // to the line limit or to the splitting has to be made in both.
        EXPECT_EQ(PareceBinario(std::string_view(t)), PareceBinario(&lineas)) << t.size();
    }
}

class FicherosTest : public ::testing::Test {
protected:
    ProgramaTemporal programa;
    InteraccionGrabadora grabadora;
};

TEST_F(FicherosTest, CargarLineasAcceptsEveryLineEndAndWarnsWhenMissing) {
    std::string ruta = programa.Ruta("l.txt");
    ProgramaTemporal::Escribir(ruta, "a\r\nb\nc\rd");
    ListaLineas l;
    ASSERT_TRUE(CargarLineas(l, ruta, true));
    EXPECT_EQ(l, (ListaLineas{"a", "b", "c", "d"}));
    // The maximum shows that the wait cursor was raised once during the load, and the 0 below that
    // it was released again.
    EXPECT_EQ(grabadora.maximoCursorEspera, 1);
    EXPECT_EQ(grabadora.cursorEspera, 0);
    EXPECT_FALSE(CargarLineas(l, programa.Ruta("none.txt"), false));
    ASSERT_EQ(grabadora.mensajes.size(), 1u);
    EXPECT_EQ(grabadora.mensajes[0].texto,
              "The following file doesn't exist: " + programa.Ruta("none.txt"));
    EXPECT_EQ(grabadora.mensajes[0].tipo, TipoMensaje::Advertencia);
}

// Lines and the file's own line end for mixed, doubled, leading and trailing breaks.
TEST_F(FicherosTest, CargarLineasSplitsEveryBreakAndFindsTheCommonestLineEnd) {
    // CR LF counts as one break, but LF CR as two, so "a\n\rb\r" has an empty line in the middle.
    // In "a\nb\nc\r\nd\r" LF occurs twice and the others once, so LF wins. Text without a break
    // reports CR LF.
    const struct {
        std::string texto;
        ListaLineas lineas;
        std::string finLinea;
    } casos[] = {
        {"", {}, "\r\n"},
        {"sin salto", {"sin salto"}, "\r\n"},
        {"\n\n", {"", ""}, "\n"},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}, "\r\n"},
        {"\ra\rb\r\nc", {"", "a", "b", "c"}, "\r"},
        {"a\n\rb\r", {"a", "", "b"}, "\r"},
        {"a\nb\nc\r\nd\r", {"a", "b", "c", "d"}, "\n"},
        {"x\r", {"x"}, "\r"},
        {"\r\n", {""}, "\r\n"},
    };
    const std::string ruta = programa.Ruta("saltos.txt");
    for (const auto& c : casos) {
        ProgramaTemporal::Escribir(ruta, c.texto);
        ListaLineas l;
        std::string finLinea;
        ASSERT_TRUE(CargarLineas(l, ruta, false, Codificacion::Bytes, nullptr, &finLinea));
        EXPECT_EQ(l, c.lineas) << c.texto;
        EXPECT_EQ(finLinea, c.finLinea) << c.texto;
        // The text a scene read takes: the same lines, each ended by CR LF.
        std::string texto;
        ASSERT_TRUE(CargarTexto(texto, ruta, false, Codificacion::Bytes));
        EXPECT_EQ(texto, c.texto);
        // Rewrites the string in place and returns the number of lines, so the comparison with the
        // raw text has to come before it.
        EXPECT_EQ(NormalizarSaltos(texto), c.lineas.size()) << c.texto;
        EXPECT_EQ(texto, UnirLineas(c.lineas)) << c.texto;
    }
    // A long text with every kind of line end and a last line without one, normalised in
    // the room a file's read leaves and in a string without room.
    std::string largo;
    ListaLineas lineasLargo;
    // The order matters. After a CR comes a line ended by CR LF, so if that line is empty the text
    // has CR CR LF, still two breaks. With LF next, an empty line would fuse both into one CR LF
    // and the expected count would be wrong.
    const char* const fines[] = {"\n", "\r", "\r\n"};
    for (int i = 0; i < 3000; ++i) {
        lineasLargo.push_back(i % 7 == 0 ? ""
                                         : "a line of the long text, number " + std::to_string(i));
        largo += lineasLargo.back();
        largo += fines[i % 3];
    }
    largo += "last";
    lineasLargo.push_back("last");
    ProgramaTemporal::Escribir(ruta, largo);
    std::string leido, justo = largo;
    ASSERT_TRUE(CargarTexto(leido, ruta, false, Codificacion::Bytes));
    // Normalising makes the text longer: the 2000 lines ended by a lone LF or CR gain one byte
    // each and the last line gains two, 2002 in all. Dropping the spare capacity makes this copy
    // grow while it is converted.
    justo.shrink_to_fit();
    for (std::string* t : {&leido, &justo}) {
        EXPECT_EQ(NormalizarSaltos(*t), lineasLargo.size());
        EXPECT_EQ(*t, UnirLineas(lineasLargo));
    }
}

TEST_F(FicherosTest, ProgramTextIsWindows1252OrUtf8SceneTextIsBytes) {
    std::string ruta = programa.Ruta("t.cfg");
    // The byte F3 followed by "n" is not valid UTF-8, so the file is read as Windows-1252 and the
    // letter becomes the two bytes C3 B3 in memory.
    ProgramaTemporal::Escribir(ruta, "Descripci\xF3n:\r\n");
    ListaLineas l;
    ASSERT_TRUE(CargarLineas(l, ruta, false));
    EXPECT_EQ(l[0], "Descripci\xC3\xB3n:");
    ASSERT_TRUE(GuardarLineas(l, ruta, false));
    EXPECT_EQ(ProgramaTemporal::Leer(ruta), "Descripci\xF3n:\r\n");
    // a character without a Windows-1252 form keeps the file in UTF-8
    ASSERT_TRUE(GuardarLineas({"\xC3\xB3 \xE2\x88\x9A"}, ruta, false));
    // The first letter does have a Windows-1252 byte, yet it is written as UTF-8 too: one encoding
    // holds for the whole file.
    EXPECT_EQ(ProgramaTemporal::Leer(ruta), "\xC3\xB3 \xE2\x88\x9A\r\n");
    ASSERT_TRUE(CargarLineas(l, ruta, false));
    EXPECT_EQ(l[0], "\xC3\xB3 \xE2\x88\x9A");
    // scenes: bytes unchanged both ways
    ProgramaTemporal::Escribir(ruta, "caf\xE9\r\n");
    ASSERT_TRUE(CargarLineas(l, ruta, false, Codificacion::Bytes));
    EXPECT_EQ(l[0], "caf\xE9");
    ASSERT_TRUE(GuardarLineas(l, ruta, false, Codificacion::Bytes));
    EXPECT_EQ(ProgramaTemporal::Leer(ruta), "caf\xE9\r\n");
}

TEST(Codificacion, EveryByteSurvivesWindows1252) {
    std::string todos;
    // Starts at 1, so the zero byte is not covered. The range includes the five bytes to which
    // Windows-1252 assigns no character, and these must come back unchanged as well.
    for (int b = 1; b < 256; ++b)
        todos.push_back(static_cast<char>(b));
    std::string utf8 = CodificacionTexto::DesdeWindows1252(todos), vuelta;
    EXPECT_TRUE(CodificacionTexto::EsUtf8Valido(utf8));
    ASSERT_TRUE(CodificacionTexto::AWindows1252(utf8, vuelta));
    EXPECT_EQ(vuelta, todos);
    EXPECT_FALSE(CodificacionTexto::EsUtf8Valido("\xC3"));
    EXPECT_FALSE(CodificacionTexto::EsUtf8Valido("\xED\xA0\x80")); // a surrogate
}

// Scenes in gzip form are read inflated and written back compressed; the program's own
// text files are never taken for compressed ones.
TEST_F(FicherosTest, CompressedScenesBothWays) {
    const std::string ruta = programa.Ruta("e.x3dz");
    const ListaLineas lineas = {"<X3D>", "<Scene>", std::string(5000, 'a'), "</Scene>", "</X3D>"};
    ASSERT_TRUE(GuardarLineas(lineas, ruta, false, Codificacion::Bytes, true));
    const std::string bytes = ProgramaTemporal::Leer(ruta);
    EXPECT_TRUE(EsComprimido(bytes));
    // The long line alone has 5000 bytes, so a size under 1000 shows that the data was really
    // compressed and not just wrapped in a gzip header.
    EXPECT_LT(bytes.size(), 1000u);
    std::string claro;
    ASSERT_TRUE(Descomprimir(bytes, claro));
    EXPECT_EQ(claro,
              "<X3D>\r\n<Scene>\r\n" + std::string(5000, 'a') + "\r\n</Scene>\r\n</X3D>\r\n");
    ListaLineas leidas;
    bool comprimido = false;
    ASSERT_TRUE(CargarLineas(leidas, ruta, false, Codificacion::Bytes, &comprimido));
    EXPECT_TRUE(comprimido);
    EXPECT_EQ(leidas, lineas);

    // several members one after the other, and zero padding after the last, are one text
    ProgramaTemporal::Escribir(ruta,
                               Comprimir("a\r\n") + Comprimir("b\r\n") + std::string(4, '\0'));
    ASSERT_TRUE(CargarLineas(leidas, ruta, false, Codificacion::Bytes, &comprimido));
    EXPECT_EQ(leidas, (ListaLineas{"a", "b"}));
    ASSERT_TRUE(CargarLineas(leidas, programa.Ruta("Config/General.cfg"), false,
                             Codificacion::Bytes, &comprimido));
    // The flag was left true by the load before, so this shows that a plain file sets it back to
    // false.
    EXPECT_FALSE(comprimido);
    EXPECT_TRUE(grabadora.mensajes.empty());

    // damaged: cut short, a wrong check sum, garbage after the magic bytes, text after it
    std::string cortado = bytes.substr(0, bytes.size() / 2);
    std::string sumaMala = bytes;
    // A gzip member ends with a four-byte check sum and a four-byte length, so the sixth byte from
    // the end lies in the check sum. One flipped bit there leaves the compressed data itself
    // intact.
    sumaMala[sumaMala.size() - 6] ^= 1;
    for (const std::string& malo : {cortado, sumaMala, std::string("\x1f\x8b garbage", 10),
                                    Comprimir("a") + "trailing text"}) {
        grabadora.mensajes.clear();
        ProgramaTemporal::Escribir(ruta, malo);
        EXPECT_FALSE(CargarLineas(leidas, ruta, false, Codificacion::Bytes, &comprimido));
        EXPECT_EQ(grabadora.Textos(),
                  (std::vector<std::string>{"An error occurred while loading the file:" + ruta +
                                            " (damaged compressed data)"}));
    }
    // as a program text file the same bytes are only text
    EXPECT_TRUE(CargarLineas(leidas, ruta, false, Codificacion::Programa, &comprimido));
    // The file still holds the last damaged case, a gzip member with text after it. Read as
    // program text it loads without any inflating, and the flag goes to false.
    EXPECT_FALSE(comprimido);
}

// A FIFO (nobody writing it), a folder or a device is refused at once, never waited on; a
// link to a regular file is followed.
TEST(Ficheros, OnlyRegularFilesAreRead) {
    ProgramaTemporal programa(false);
    InteraccionGrabadora grabadora;
    const std::string fifo = programa.Ruta("tuberia.x3d");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string carpeta = programa.Ruta("carpeta.x3d");
    std::filesystem::create_directories(carpeta);
    const std::string enlace = programa.Ruta("enlace.x3d");
    std::filesystem::create_symlink(fifo, enlace);
    // The link leads to the FIFO, so it is the target that gets judged. Reading /dev/zero would
    // never reach an end.
    for (const std::string& ruta : {fifo, carpeta, enlace, std::string("/dev/zero")}) {
        grabadora.mensajes.clear();
        // Starts with content to show that a refused read empties the output instead of leaving
        // old text in it.
        std::string bytes = "old";
        EXPECT_EQ(LeerTexto(bytes, ruta, Codificacion::Bytes), FalloCarga::NoRegular) << ruta;
        EXPECT_TRUE(bytes.empty());
        ListaLineas lineas;
        EXPECT_FALSE(CargarLineas(lineas, ruta, false, Codificacion::Bytes)) << ruta;
        EXPECT_EQ(grabadora.Textos(),
                  (std::vector<std::string>{"An error occurred while loading the file:" + ruta +
                                            " (not a regular file)"}));
    }
    const std::string fichero = programa.Ruta("a.x3d");
    ProgramaTemporal::Escribir(fichero, "<X3D/>");
    std::filesystem::create_symlink(fichero, programa.Ruta("b.x3d"));
    std::string bytes;
    EXPECT_EQ(LeerTexto(bytes, programa.Ruta("b.x3d"), Codificacion::Bytes), FalloCarga::Ninguno);
    EXPECT_EQ(bytes, "<X3D/>");
}

TEST(Ficheros, MismoFicheroThroughLinksAndOtherNames) {
    ProgramaTemporal programa(false);
    const std::string ruta = programa.Ruta("Config/a.x3d");
    ProgramaTemporal::Escribir(ruta, "x");
    std::filesystem::create_symlink(ruta, programa.Ruta("enlace.x3d"));
    // Has the same content as the first file, so equal bytes must not make two files count as one.
    ProgramaTemporal::Escribir(programa.Ruta("b.x3d"), "x");
    EXPECT_TRUE(MismoFichero(ruta, programa.Ruta("Config/../Config/a.x3d")));
    EXPECT_TRUE(MismoFichero(ruta, programa.Ruta("enlace.x3d")));
    EXPECT_FALSE(MismoFichero(ruta, programa.Ruta("b.x3d")));
    EXPECT_FALSE(MismoFichero(ruta, programa.Ruta("none.x3d")));
}

TEST(Ficheros, RutaAbsolutaYCarpetaDeInicio) {
    const std::string actual = std::filesystem::current_path().string();
    EXPECT_EQ(RutaAbsoluta("a/../b/./c.x3d"), actual + "/b/c.x3d");
    EXPECT_EQ(RutaAbsoluta("/x/y/../z.x3d"), "/x/z.x3d");
    // An empty path stays empty and does not turn into the current folder.
    EXPECT_EQ(RutaAbsoluta(""), "");
    const char* antes = std::getenv("HOME");
    // The value is copied before setenv, which may invalidate the pointer from getenv. Afterwards
    // the pointer only tells whether HOME was set at all, so that it can be unset again if it was
    // not.
    const std::string guardado = antes ? antes : "";
    ::setenv("HOME", "/home/ana", 1);
    EXPECT_EQ(ExpandirInicio("~"), "/home/ana");
    EXPECT_EQ(ExpandirInicio("~/Scenes"), "/home/ana/Scenes");
    // Only a tilde alone or before a slash is expanded; the form with a user name is left as it
    // is.
    EXPECT_EQ(ExpandirInicio("~ana/x"), "~ana/x");
    EXPECT_EQ(ExpandirInicio("/a/~"), "/a/~");
    if (antes)
        ::setenv("HOME", guardado.c_str(), 1);
    else
        ::unsetenv("HOME");
}

TEST_F(FicherosTest, LongitudLineaMaxima) {
    std::string ruta = programa.Ruta("m.txt");
    ProgramaTemporal::Escribir(ruta, "ab\r\nabcd\r\nabcdefg");
    Fichero f;
    ASSERT_EQ(f.Abrir(ruta), 1);
    // The longest line is the last one, which has no line end. Line ends are not counted, so
    // "abcd" measures 4.
    EXPECT_EQ(LongitudLineaMaxima(f), 7);
    // The scan reads through the open file, and the caller gets it back at the start.
    EXPECT_EQ(f.PosicionAbsoluta(), 0);
}

TEST_F(FicherosTest, PicturesChooseTheFileThenTheDefaultThenEnd) {
    CrearConfiguraciones();
    std::string ruta;
    EXPECT_FALSE(CargarImagen(nullptr, "tipo.bmp", "tipo.bmp"));
    EXPECT_TRUE(CargarImagen(&ruta, "USE20.bmp", "tipo.bmp"));
    EXPECT_EQ(ruta, CarpetaImagenes() + "USE20.bmp");
    EXPECT_TRUE(CargarImagen(&ruta, "missing.bmp", "tipo.bmp"));
    EXPECT_EQ(ruta, CarpetaImagenes() + "tipo.bmp");
    // With both pictures missing the program ends, and the message names the file asked for, not
    // the default.
    EXPECT_THROW(CargarImagen(&ruta, "missing.bmp", "also-missing.bmp"), FinPrograma);
    EXPECT_EQ(grabadora.mensajes.back().texto,
              "The following file doesn't exist: " + CarpetaImagenes() + "missing.bmp");
    // A blank name counts as no file asked for, so the message names the default instead.
    EXPECT_THROW(CargarImagen(&ruta, " ", "also-missing.bmp"), FinPrograma);
    EXPECT_EQ(grabadora.mensajes.back().texto,
              "The following file doesn't exist: " + CarpetaImagenes() + "also-missing.bmp");
    // Unlike CargarImagen, this one names the default in its message even when a file was asked
    // for.
    EXPECT_THROW(CargarBitmap(&ruta, "missing.bmp", "also-missing.bmp"), FinPrograma);
    EXPECT_EQ(grabadora.mensajes.back().texto,
              "The following file doesn't exist: " + CarpetaImagenes() + "also-missing.bmp");
    // The checks above use EXPECT, which carries on after a failure, so a wrong value does not
    // skip this release.
    DestruirConfiguraciones();
}
