/*
 * Runs the convert command on files in a temporary folder and checks its status, its messages and
 * the bytes it writes. Most tests write an input scene, convert it to a file or to standard
 * output, and read the result back. Together they fix the rules on line ends, encoding,
 * compression and the cases that need --force. Status 0 is a clean conversion, 1 means problems in
 * the scene or a lack of memory, and 2 wrong usage or a file that can't be read or written.
 */
#include "base/Utilidad.h"
#include "tests/support/EjecutarCli.h"
#include "tests/support/ProgramaTemporal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// frob is not a field of Transform, so this scene is read with a problem. The two scenes below are
// read without problems and hold the same Group in the two encodings.
const char* const CON_PROBLEMAS = "<X3D><Scene>\n<Group/>\n<Transform frob='1'/>\n</Scene></X3D>\n";
const char* const XML = "<X3D>\n<Scene>\n<Group/>\n</Scene>\n</X3D>\n";
const char* const CLASICA = "#X3D V3.0 utf8\nPROFILE Immersive\nGroup { }\n";

// Quotes a path for the shell that runs the command. Redirections in other arguments are left
// unquoted so that the shell acts on them.
std::string Citado(const std::string& ruta) {
    return "'" + ruta + "'";
}

} // namespace

class CliConvertTest : public ::testing::Test {
protected:
    ResultadoCli Ejecutar(const std::string& args) {
        return EjecutarCli(programa.carpeta.string(), args);
    }
    std::string Ruta(const std::string& nombre) { return programa.Ruta(nombre); }

    ProgramaTemporal programa;
};

TEST_F(CliConvertTest, UsageAndUnreadableFiles) {
    // Wrong numbers of files, an unknown kind, an option without its value and an unknown option.
    for (const char* args : {"convert", "convert a.x3d", "convert a b c", "convert --kind vrml a b",
                             "convert --kind", "convert --frob a b"}) {
        auto r = Ejecutar(args);
        EXPECT_EQ(r.estado, 2) << args;
        EXPECT_NE(r.errores.find("usage: tramoya-cli convert"), std::string::npos) << args;
    }
    // An input that does not exist has the status of wrong usage, and the output must not be
    // created.
    auto r = Ejecutar("convert '" + Ruta("none.x3d") + "' '" + Ruta("out.x3d") + "'");
    EXPECT_EQ(r.estado, 2);
    EXPECT_FALSE(std::filesystem::exists(Ruta("out.x3d")));
}

TEST_F(CliConvertTest, WritesTheSceneAsTheEditorSavesIt) {
    ProgramaTemporal::Escribir(Ruta("in.x3d"),
                               "<X3D>\r\n<Scene><Transform translation='1 2 3' scale='1 1 1'>"
                               "<Shape><Box/></Shape></Transform>\r\n</Scene>\r\n</X3D>\r\n");
    // The layout the writer gives whatever the input looked like. The scale is gone because '1 1
    // 1' is its default value, while the translation stays on a line of its own. The indents are
    // 6, 12 and 16 spaces for the nested nodes and 24 for the field.
    const std::string esperado = "<X3D>\r\n<Scene>\r\n"
                                 "      <Transform \r\n" +
                                 std::string(24, ' ') + "translation = '1 2 3' >\r\n" +
                                 std::string(12, ' ') + "<Shape  >\r\n" + std::string(16, ' ') +
                                 "<Box  />\r\n" + std::string(12, ' ') +
                                 "</Shape>\r\n"
                                 "      </Transform>\r\n"
                                 "  </Scene>\r\n</X3D>\r\n";
    auto r = Ejecutar("convert '" + Ruta("in.x3d") + "' '" + Ruta("out.x3d") + "'");
    EXPECT_EQ(r.estado, 0) << r.errores;
    EXPECT_EQ(r.errores, "");
    EXPECT_EQ(ProgramaTemporal::Leer(Ruta("out.x3d")), esperado);
    r = Ejecutar("convert --kind x3d '" + Ruta("in.x3d") + "' -");
    EXPECT_EQ(r.estado, 0);
    EXPECT_EQ(r.salida, esperado);
    // Converting the output again changes nothing.
    r = Ejecutar("convert '" + Ruta("out.x3d") + "' -");
    EXPECT_EQ(r.salida, esperado);
}

// A file keeps its own line ends, those inside multi-line strings too; CR LF when the
// file has none, or as many CR LF as other ends.
TEST_F(CliConvertTest, AFileKeepsItsLineEnds) {
    // The start of each file name tells which line end is expected, and the loop below works it
    // out from there. Only the .wrl texts have a string that spans two lines; lf.x3d has a comment
    // that does.
    struct Caso {
        const char* nombre;
        std::string texto;
    } casos[] = {
        {"lf.wrl", "#VRML V2.0 utf8\nWorldInfo {\n  info [ \"one\ntwo\" ]\n}\n"},
        {"cr.wrl", "#VRML V2.0 utf8\rWorldInfo {\r  info [ \"one\rtwo\" ]\r}\r"},
        {"crlf.wrl", "#VRML V2.0 utf8\r\nWorldInfo {\r\n  info [ \"one\r\ntwo\" ]\r\n}\r\n"},
        {"lf.x3d", "<X3D>\n<Scene>\n<!-- one\ntwo -->\n<Group/>\n</Scene>\n</X3D>\n"},
        {"nada.x3d", "<X3D><Scene><Group/></Scene></X3D>"},
    };
    for (const auto& c : casos) {
        // "cr." is tested with its dot because "crlf.wrl" also starts with "cr". nada.x3d matches
        // neither test and gets CR LF, the line end for a file without one.
        const std::string fin = std::string(c.nombre).starts_with("lf")    ? "\n"
                                : std::string(c.nombre).starts_with("cr.") ? "\r"
                                                                           : "\r\n";
        ProgramaTemporal::Escribir(Ruta(c.nombre), c.texto);
        // Input and output are the same file, which needs no --force because these scenes are read
        // without problems.
        auto r = Ejecutar("convert '" + Ruta(c.nombre) + "' '" + Ruta(c.nombre) + "'");
        EXPECT_EQ(r.estado, 0) << c.nombre << r.errores;
        const std::string escrito = ProgramaTemporal::Leer(Ruta(c.nombre));
        // Every line end of the written file is the file's own.
        std::string otros = escrito;
        // Removes each expected line end, so a CR or LF that is left belongs to a different one.
        // With CR LF expected, "a\r\nb\n" becomes "ab\n" and the remaining LF fails the check.
        for (size_t p; (p = otros.find(fin)) != std::string::npos;)
            otros.erase(p, fin.size());
        EXPECT_EQ(otros.find_first_of("\r\n"), std::string::npos) << c.nombre << ": " << escrito;
        if (std::string(c.nombre).ends_with(".wrl")) {
            EXPECT_NE(escrito.find("\"one" + fin + "two\""), std::string::npos) << escrito;
        }
        // Converting the written file once more must give the same text, so the chosen line end
        // and layout are stable.
        r = Ejecutar("convert '" + Ruta(c.nombre) + "' -");
        EXPECT_EQ(r.salida, escrito) << c.nombre;
    }
}

TEST_F(CliConvertTest, ProblemsGoToStandardErrorAndThePartialSceneIsStillWritten) {
    ProgramaTemporal::Escribir(Ruta("in.x3d"),
                               "<X3D><Scene>\n<Group/>\n<Transform frob='1'/>\n</Scene></X3D>\n");
    // The output already exists but is not the input, so it is replaced without --force even
    // though the scene has problems.
    ProgramaTemporal::Escribir(Ruta("out.x3d"), "old");
    auto r = Ejecutar("convert --kind x3d '" + Ruta("in.x3d") + "' '" + Ruta("out.x3d") + "'");
    EXPECT_EQ(r.estado, 1);
    EXPECT_NE(r.errores.find("Can not create the field frob"), std::string::npos) << r.errores;
    const std::string escrito = ProgramaTemporal::Leer(Ruta("out.x3d"));
    EXPECT_NE(escrito.find("<Group  />"), std::string::npos) << escrito;
    // The node survives without the field that could not be read.
    EXPECT_NE(escrito.find("<Transform  />"), std::string::npos) << escrito;
}

// Writing over IN a scene read with problems loses what could not be read: refused unless
// --force, also when OUT names IN through a link or another path.
TEST_F(CliConvertTest, OverTheFileReadWithProblemsOnlyWithForce) {
    ProgramaTemporal::Escribir(Ruta("in.x3d"), CON_PROBLEMAS);
    std::filesystem::create_symlink(Ruta("in.x3d"), Ruta("enlace.x3d"));
    std::filesystem::create_directories(Ruta("sub"));
    // Three names for one file: its own, a symbolic link and a path through another folder.
    // Comparing the names as text would miss the last two.
    for (const std::string& salida : {Ruta("in.x3d"), Ruta("enlace.x3d"), Ruta("sub/../in.x3d")}) {
        auto r = Ejecutar("convert --kind x3d " + Citado(Ruta("in.x3d")) + " " + Citado(salida));
        EXPECT_EQ(r.estado, 1) << salida;
        EXPECT_NE(r.errores.find("was read with problems"), std::string::npos) << r.errores;
        EXPECT_NE(r.errores.find("--force"), std::string::npos) << r.errores;
        // Checked after each attempt, since a refusal has to leave the input as it was.
        EXPECT_EQ(ProgramaTemporal::Leer(Ruta("in.x3d")), CON_PROBLEMAS) << salida;
    }
    auto r = Ejecutar("convert --kind x3d --force " + Citado(Ruta("in.x3d")) + " " +
                      Citado(Ruta("enlace.x3d")));
    // --force allows the write but does not hide the problems, so the status is still 1.
    EXPECT_EQ(r.estado, 1);
    // The write goes through the link to the input; the link itself is not replaced by a regular
    // file.
    EXPECT_TRUE(std::filesystem::is_symlink(Ruta("enlace.x3d")));
    EXPECT_NE(ProgramaTemporal::Leer(Ruta("in.x3d")).find("<Transform  />"), std::string::npos);
    // A file read cleanly is written over itself without a word.
    ProgramaTemporal::Escribir(Ruta("in.x3d"), XML);
    r = Ejecutar("convert " + Citado(Ruta("in.x3d")) + " " + Citado(Ruta("in.x3d")));
    EXPECT_EQ(r.estado, 0) << r.errores;
    EXPECT_EQ(r.errores, "");
}

// OUT's extension decides the encoding (other names and "-" keep the scene's own), and
// --encoding overrides it.
TEST_F(CliConvertTest, OutNameOrEncodingOptionDecidesTheEncoding) {
    ProgramaTemporal::Escribir(Ruta("in.x3d"), XML);
    ProgramaTemporal::Escribir(Ruta("in.x3dv"), CLASICA);
    // opcion ends with a space, or is empty, so it can be joined directly to the input path. xml
    // says whether the output should be in the XML encoding. The rows also cover extensions in
    // capitals, compressed names, and --encoding against an extension that says otherwise.
    struct Caso {
        const char* entrada;
        const char* opcion;
        const char* salida;
        bool xml;
    } casos[] = {
        {"in.x3d", "", "out.wrl", false},
        {"in.x3d", "", "out.x3dv", false},
        {"in.x3d", "", "out.WRL.gz", false},
        {"in.x3d", "", "out.wrz", false},
        {"in.x3d", "", "out.x3dvz", false},
        {"in.x3dv", "", "out.x3d", true},
        {"in.x3dv", "", "out.X3DZ", true},
        {"in.x3d", "", "out.x3dz", true},
        {"in.x3d", "", "out.txt", true},
        {"in.x3dv", "", "out.wrl", false},
        {"in.x3dv", "", "out.x3dv", false},
        {"in.x3dv", "", "-", false},
        {"in.x3d", "--encoding classic ", "out.x3d", false},
        {"in.x3d", "--encoding=classic ", "-", false},
        {"in.x3dv", "--encoding xml ", "-", true},
        {"in.x3dv", "--encoding xml ", "out.wrl", true},
    };
    for (const Caso& c : casos) {
        // "-" stands for standard output and is passed as it is; other names become paths in the
        // temporary folder.
        const std::string salida = c.salida == std::string("-") ? "-" : Ruta(c.salida);
        auto r = Ejecutar("convert " + std::string(c.opcion) + Citado(Ruta(c.entrada)) + " " +
                          (salida == "-" ? salida : Citado(salida)));
        EXPECT_EQ(r.estado, 0) << c.entrada << " " << c.salida << r.errores;
        std::string texto = r.salida;
        if (salida != "-") {
            ListaLineas lineas;
            // Reads plain and compressed outputs alike, so the rows with compressed names need no
            // special handling.
            ASSERT_TRUE(CargarLineas(lineas, salida, false, Codificacion::Bytes)) << c.salida;
            texto = UnirLineas(lineas, "\n");
        }
        // XML output starts with "<" and classic output with its "#" heading. The search for Group
        // below is needed because an empty text would also count as not XML.
        EXPECT_EQ(texto.starts_with("<"), c.xml) << c.entrada << " " << c.salida << "\n" << texto;
        EXPECT_NE(texto.find("Group"), std::string::npos) << texto;
        std::filesystem::remove(salida);
    }
    // In the first use the input path stands where the value of the option belongs, so it is taken
    // as an encoding and rejected.
    for (const char* uso : {"--encoding", "--encoding vrml", "--encoding="}) {
        auto r = Ejecutar("convert " + std::string(uso) + " " + Citado(Ruta("in.x3d")) + " -");
        EXPECT_EQ(r.estado, 2) << uso;
    }
}

// The converted file keeps the input's line end, in values of several lines too.
TEST_F(CliConvertTest, ConversionKeepsTheLineEnd) {
    for (const std::string fin : {"\n", "\r\n"}) {
        ProgramaTemporal::Escribir(Ruta("lineas.x3d"),
                                   "<X3D><Scene>" + fin + "<Coordinate point='0 0 0," + fin +
                                       "1 1 1'/>" + fin + "</Scene></X3D>" + fin);
        // Goes to the classic encoding and back to XML, so a line end changed in either direction
        // shows up. The point value has a line end inside it.
        ASSERT_EQ(
            Ejecutar("convert " + Citado(Ruta("lineas.x3d")) + " " + Citado(Ruta("lineas.x3dv")))
                .estado,
            0);
        ASSERT_EQ(
            Ejecutar("convert " + Citado(Ruta("lineas.x3dv")) + " " + Citado(Ruta("vuelta.x3d")))
                .estado,
            0);
        for (const char* nombre : {"lineas.x3dv", "vuelta.x3d"}) {
            const std::string t = ProgramaTemporal::Leer(Ruta(nombre));
            EXPECT_NE(t.find("1 1 1"), std::string::npos) << t;
            const size_t crs = std::count(t.begin(), t.end(), '\r');
            const size_t lfs = std::count(t.begin(), t.end(), '\n');
            // With LF there must be no CR at all; with CR LF there must be as many CRs as LFs.
            EXPECT_EQ(crs, fin == "\n" ? 0 : lfs) << nombre << "\n" << t;
        }
    }
}

// What cannot be converted exactly is listed with its element path and not written, unless
// --force is given.
TEST_F(CliConvertTest, InexactConversionIsRefusedUnlessForced) {
    // Frob is not in the catalogue, so its field has no known type to write in the classic
    // encoding.
    ProgramaTemporal::Escribir(Ruta("in.x3d"),
                               "<X3D><Scene>\n<Transform DEF='T'><Frob size='1 2'/></Transform>\n"
                               "</Scene></X3D>\n");
    auto r = Ejecutar("convert " + Citado(Ruta("in.x3d")) + " " + Citado(Ruta("out.x3dv")));
    EXPECT_EQ(r.estado, 1);
    EXPECT_NE(r.errores.find("\\Transform:T\\Frob The node Frob is not registered"),
              std::string::npos)
        << r.errores;
    EXPECT_NE(r.errores.find("--force"), std::string::npos) << r.errores;
    // The refusal comes before the output is opened, so not even an empty file is left.
    EXPECT_FALSE(std::filesystem::exists(Ruta("out.x3dv")));
    r = Ejecutar("convert --force " + Citado(Ruta("in.x3d")) + " " + Citado(Ruta("out.x3dv")));
    // As with reading problems, --force writes the file and the status still reports the loss.
    EXPECT_EQ(r.estado, 1);
    const std::string escrito = ProgramaTemporal::Leer(Ruta("out.x3dv"));
    EXPECT_NE(escrito.find("Frob {"), std::string::npos) << escrito;
}

// Compressed scenes are read inflated and written compressed to compressed names, and back
// to IN when IN was compressed, whatever its name; standard output gets the text.
TEST_F(CliConvertTest, CompressedScenes) {
    ProgramaTemporal::Escribir(Ruta("in.x3dz"), Comprimir(XML));
    auto r = Ejecutar("convert " + Citado(Ruta("in.x3dz")) + " -");
    EXPECT_EQ(r.estado, 0) << r.errores;
    const std::string texto = r.salida;
    EXPECT_NE(texto.find("<Group  />"), std::string::npos) << texto;
    // The input is compressed in both rounds, but the output is another file, so only the name of
    // the output decides: out.x3dz is compressed and out.x3d is not.
    for (const char* salida : {"out.x3dz", "out.x3d"}) {
        r = Ejecutar("convert " + Citado(Ruta("in.x3dz")) + " " + Citado(Ruta(salida)));
        EXPECT_EQ(r.estado, 0) << r.errores;
        const std::string escrito = ProgramaTemporal::Leer(Ruta(salida));
        std::string claro;
        EXPECT_EQ(EsComprimido(escrito), std::string(salida) == "out.x3dz") << salida;
        // The comma expression first inflates into claro and then yields it, so both rounds
        // compare plain text.
        EXPECT_EQ(EsComprimido(escrito) ? (Descomprimir(escrito, claro), claro) : escrito, texto);
    }
    // Compressed data under a plain name. Written over itself it must stay compressed, although
    // the name alone would give plain text.
    ProgramaTemporal::Escribir(Ruta("gz.x3d"), Comprimir(XML));
    r = Ejecutar("convert " + Citado(Ruta("gz.x3d")) + " " + Citado(Ruta("gz.x3d")));
    EXPECT_EQ(r.estado, 0) << r.errores;
    EXPECT_TRUE(EsComprimido(ProgramaTemporal::Leer(Ruta("gz.x3d"))));

    // Damaged compressed data, or bytes that are no text, are not read: nothing is written.
    ProgramaTemporal::Escribir(Ruta("malo.x3dz"), std::string("\x1f\x8b\x08\0garbage", 11));
    // The length is given because the data contains zero bytes, which would otherwise end the
    // string. The literal is split after \x7f because E is a hexadecimal digit and would be read
    // as part of the escape.
    ProgramaTemporal::Escribir(Ruta("binario.x3d"), std::string("\x7f"
                                                                "ELF\x02\x01\x01\0\0\0\0\0",
                                                                12));
    for (const char* entrada : {"malo.x3dz", "binario.x3d"}) {
        // Each file is also its own output, so any write would replace the data; the comparison
        // below shows that the damaged file keeps its bytes.
        r = Ejecutar("convert " + Citado(Ruta(entrada)) + " " + Citado(Ruta(entrada)));
        EXPECT_EQ(r.estado, 2) << entrada;
        EXPECT_FALSE(r.errores.empty());
    }
    EXPECT_EQ(ProgramaTemporal::Leer(Ruta("malo.x3dz")), std::string("\x1f\x8b\x08\0garbage", 11));
}

// A failed write says why; a dangling link as OUT is written through to where it points.
TEST_F(CliConvertTest, FailedWritesSayWhy) {
    ProgramaTemporal::Escribir(Ruta("in.x3d"), XML);
    // On Linux each write to /dev/full fails with ENOSPC. The shell makes the redirection, so the
    // program sees an ordinary standard output that can't take the text.
    auto r = Ejecutar("convert " + Citado(Ruta("in.x3d")) + " - >/dev/full");
    EXPECT_EQ(r.estado, 2);
    EXPECT_EQ(r.errores,
              std::string("Error: An error occurred while writing to standard output (") +
                  std::strerror(ENOSPC) + ")\n");
    r = Ejecutar("config >/dev/full");
    EXPECT_EQ(r.estado, 2);
    EXPECT_NE(r.errores.find(std::strerror(ENOSPC)), std::string::npos) << r.errores;

    // The folder falta does not exist, so opening the output fails with ENOENT and the message
    // names the path together with the reason.
    const std::string falta = Ruta("falta/out.x3d");
    r = Ejecutar("convert " + Citado(Ruta("in.x3d")) + " " + Citado(falta));
    EXPECT_EQ(r.estado, 2);
    EXPECT_EQ(r.errores, "Error: An error occurred while saving the file:" + falta + " (" +
                             std::strerror(ENOENT) + ")\n");

    // The target is relative and is resolved from the folder of the link. It doesn't exist yet:
    // the conversion has to create it and leave the link in place.
    std::filesystem::create_symlink("destino.x3d", Ruta("colgante.x3d"));
    r = Ejecutar("convert " + Citado(Ruta("in.x3d")) + " " + Citado(Ruta("colgante.x3d")));
    EXPECT_EQ(r.estado, 0) << r.errores;
    EXPECT_TRUE(std::filesystem::is_symlink(Ruta("colgante.x3d")));
    EXPECT_NE(ProgramaTemporal::Leer(Ruta("destino.x3d")).find("<Group  />"), std::string::npos);
}

// Running out of memory (here a small compressed file that inflates to 400 MB under a
// 250 MB address space limit) ends with the program's memory message and status 1.
TEST_F(CliConvertTest, OutOfMemoryEndsWithTheMemoryMessage) {
    // Compressed members placed one after another inflate to their joined contents. One member of
    // 10 MiB of spaces is made once and repeated 40 times, which gives 400 MiB from a small file
    // without building that text here.
    const std::string miembro = Comprimir(std::string(10 << 20, ' '));
    std::string bomba = Comprimir("<X3D><Scene>");
    for (int i = 0; i < 40; ++i)
        bomba += miembro;
    ProgramaTemporal::Escribir(Ruta("bomba.x3dz"), bomba);
    // ulimit counts in units of 1024 bytes and holds only for this shell and the program it
    // starts. Standard error is sent to the pipe first and standard output is dropped afterwards;
    // in the opposite order both would be dropped and the message lost.
    const std::string orden =
        "ulimit -v 250000; TRAMOYA_HOME=" + Citado(programa.carpeta.string()) +
        " '" TRAMOYA_CLI "' convert " + Citado(Ruta("bomba.x3dz")) + " - 2>&1 >/dev/null";
    std::string salida;
    // Stays at -1 if the command can't be started, and so fails the check of the status.
    int estado = -1;
    if (FILE* p = ::popen(orden.c_str(), "r")) {
        char buf[4096];
        size_t n;
        // Reads until the end of the output before pclose, which waits for the command and returns
        // its status.
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
            salida.append(buf, n);
        const int st = ::pclose(p);
        // Only a normal exit has a status to extract; any other end becomes -1.
        estado = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    }
    EXPECT_EQ(estado, 1);
    EXPECT_EQ(salida, "Error: It is not possible to allocate memory.\n");
}
