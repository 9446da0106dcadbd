/*
 * Checks how the general settings file is read, created, repaired and saved, by comparing file
 * bytes, recorded messages and loaded values. Each test starts from the freshly installed file,
 * rewrites chosen value lines of its text, puts the result on disk and constructs a Configuracion
 * over it. Value lines are addressed by their 1-based position, so the numbers in the tests depend
 * on the order of the settings in the file. Damage is met twice, once through the class in this
 * process and once through the command line program, and both runs must leave the same file
 * behind.
 */
#include "base/InteraccionGrabadora.h"
#include "base/Utilidad.h"
#include "catalog/Configuracion.h"
#include "tests/support/EjecutarCli.h"
#include "tests/support/ProgramaTemporal.h"

#include <gtest/gtest.h>
#include <optional>
#include <regex>

namespace {

// Replaces the value of the n-th value line (1-based) of a configuration text.
std::string CambiarValor(std::string texto, int n, const std::string& linea) {
    // Stepping two characters past each match leaves pos on the arrow. The line break that ends
    // this value is thus still ahead of the search, and directly consecutive value lines are all
    // counted.
    size_t pos = 0;
    int k = 0;
    while ((pos = texto.find("\r\n->", pos)) != std::string::npos) {
        pos += 2;
        if (++k == n) {
            // The replaced line must end in a line break: fin is used as a valid position. The
            // break itself stays, so linea must not bring one of its own.
            size_t fin = texto.find("\r\n", pos);
            return texto.substr(0, pos) + linea + texto.substr(fin);
        }
    }
    // With fewer than n value lines the text comes back unchanged, so a wrong number shows up
    // later as a failed comparison, not here.
    return texto;
}

// Drops the n-th value line (1-based) of a configuration text.
std::string QuitarValor(const std::string& texto, int n) {
    size_t pos = 0;
    int k = 0;
    while ((pos = texto.find("\r\n->", pos)) != std::string::npos) {
        pos += 2;
        if (++k == n) return texto.substr(0, pos) + texto.substr(texto.find("\r\n", pos) + 2);
    }
    return texto;
}

} // namespace

// GoogleTest builds a new fixture for each test, so damage done to the folder in one test does not
// reach the next.
class ConfiguracionTest : public ::testing::Test {
protected:
    ProgramaTemporal programa;
    InteraccionGrabadora grabadora;
    // The initializers run in declaration order: ruta needs programa, and original needs ruta.
    // Reordering these members would read through objects that are not yet built.
    std::string ruta = programa.Ruta("Config/General.cfg");
    // Read before the test body runs, so it holds the file as installed and serves as the
    // reference for later comparisons.
    std::string original = ProgramaTemporal::Leer(ruta);
};

// Removing the file forces the constructor to write the defaults, which must equal both installed
// files byte for byte. A changed default therefore has to be changed in the installed files too.
TEST_F(ConfiguracionTest, InstalledFilesAreWhatTheDefaultsWriterWrites) {
    std::string vd = ProgramaTemporal::Leer(programa.Ruta("Config/GeneralVD.cfg"));
    std::filesystem::remove(ruta);
    Configuracion c("Config/General.cfg");
    // An assertion that stops the test, because the next check indexes the first message.
    ASSERT_EQ(grabadora.mensajes.size(), 1u);
    EXPECT_EQ(grabadora.mensajes[0].texto,
              " The configuration file " + ruta +
                  " doesn't exist. Now Tramoya is going to create another one with the default "
                  "values.");
    EXPECT_EQ(ProgramaTemporal::Leer(ruta), original);
    EXPECT_EQ(vd, original);
    EXPECT_EQ(c.carpetaConfig, "Config");
    EXPECT_EQ(c.anidamiento, 3);
    EXPECT_EQ(c.nodosSinAnidamiento, " < PythonScript > ");
    // The list is kept with a space at both ends, so a whole name can be found by searching for it
    // between spaces, even when it is the first or last.
    EXPECT_NE(c.nodosSinAnidamiento.find(" PythonScript "), std::string::npos);
    EXPECT_EQ(c.listaPalabrasReservadas.size(), 14u);
    EXPECT_EQ(c.TextoValor(47),
              "10 8 clWhite NO_VISIBLE: -- clGray CADENA: -- clFuchsia LLAVES_Y_CORCHETES: N- "
              "clGray CAMPO: -- clBlue IDENTIFICADOR: N- $006FDD00 COMENTARIO: N- clGray NORMAL: "
              "-- clFuchsia NODO: N- clBlue PALABRA_RESERVADA: N- $00B48080 GENERAL: -- clBlue");
    // The N- written before the colour in the text above corresponds to the 1 here, and $006FDD00
    // to the colour number.
    EXPECT_EQ(c.esquema[IDENTIFICADOR], (EstiloColor{1, 0x006FDD00}));
    EXPECT_FALSE(c.modificado);
}

TEST_F(ConfiguracionTest, DefaultsFileLayout) {
    // 72 dashes, two lines, dashes, then groups; empty lines only up to setting 18
    EXPECT_EQ(original.substr(0, 74), std::string(72, '-') + "\r\n");
    EXPECT_NE(original.find("\r\n\r\nConfig files for QVR and X3D nodes.\r\n-> Nodos QVR.cfg\r\n-> "
                            "Nodos X3D.cfg\r\nConfig files for QVR and X3D types.\r\n"),
              std::string::npos);
    // This empty value is a bare arrow, while the empty recent files below have a space after it.
    // The comparison is by bytes, so the difference matters.
    EXPECT_NE(original.find("First line in QVR files\r\n->\r\n"), std::string::npos);
    EXPECT_NE(original.find("Last used files:\r\n-> \r\n-> \r\n-> \r\n-> \r\n"), std::string::npos);
    EXPECT_NE(original.find(" Informaci\xF3n para"), std::string::npos); // Windows-1252
    std::regex valor("\r\n->");
    // A match takes the line break before an arrow and not the one after the value, so
    // neighbouring value lines count separately, empty ones included.
    EXPECT_EQ(std::distance(std::sregex_iterator(original.begin(), original.end(), valor),
                            std::sregex_iterator()),
              52);
}

// Values are trimmed at both ends, control characters such as the backspace included. The word yes
// counts as true in either case of its first letter, whereas si gives false.
TEST_F(ConfiguracionTest, ValueReading) {
    std::string t = original;
    t = CambiarValor(t, 21, "->yes");
    t = CambiarValor(t, 26, "-> Yes");
    t = CambiarValor(t, 45, "->   si");
    t = CambiarValor(t, 25, "-> x3d");
    t = CambiarValor(t, 1, "->   abc   ");
    t = CambiarValor(t, 2, "->\b Images\b");
    t = CambiarValor(t, 22, "->");
    // a line with a space before the arrow is a comment
    t.insert(t.find("\r\n-> Config") + 2, " -> not a value\r\n");
    ProgramaTemporal::Escribir(ruta, t);
    Configuracion c("Config/General.cfg");
    EXPECT_TRUE(c.mostrarNombres);
    EXPECT_TRUE(c.nombrePorDefecto);
    EXPECT_FALSE(c.textoEnriquecido);
    EXPECT_EQ(c.tipoEscenaPorDefecto, 0);
    EXPECT_EQ(c.carpetaConfig, "abc");
    EXPECT_EQ(c.carpetaImagenes, "Images");
    EXPECT_EQ(c.primeraLineaX3D, "");
    // Whatever is not x3d gives scene type 1, an unknown word and an empty value included. Each
    // round starts again from the original, so value 25 is its sole difference.
    for (const char* v : {"-> QVR", "-> other", "->"}) {
        ProgramaTemporal::Escribir(ruta, CambiarValor(original, 25, v));
        Configuracion q("Config/General.cfg");
        EXPECT_EQ(q.tipoEscenaPorDefecto, 1) << v;
    }
    // Odd words and empty values are accepted silently here, unlike the unreadable numbers tested
    // further down, which end the program.
    EXPECT_TRUE(grabadora.mensajes.empty());
}

// The default colour scheme as the configuration writes it back.
const std::string kEsquemaEscrito =
    "10 8 clWhite NO_VISIBLE: -- clGray CADENA: -- clFuchsia LLAVES_Y_CORCHETES: N- clGray "
    "CAMPO: -- clBlue IDENTIFICADOR: N- $006FDD00 COMENTARIO: N- clGray NORMAL: -- clFuchsia "
    "NODO: N- clBlue PALABRA_RESERVADA: N- $00B48080 GENERAL: -- clBlue";

// A missing or damaged general configuration, met by the program and by tramoya-cli: the
// same messages, the program ends with exit code 1 when the file had to be replaced, and
// the file afterwards is the installed one (a bad colour scheme only gets the default
// scheme written back, and the run goes on).
TEST_F(ConfiguracionTest, MissingAndDamagedFilesAreRepaired) {
    const std::string formato =
        "An error has been detected in the format of the general configuration file .";
    const std::string pocos = "The configuration file hasn't got enough data.";
    const std::string cerrar = "Now the application will be closed to repair this file.";
    const std::string defecto = "The default value will be used.";
    const std::string sinFichero = " The configuration file " + ruta +
                                   " doesn't exist. Now Tramoya is going to create another one "
                                   "with the default values.";
    std::string esquemaCampo = original;
    // The 16 is the length of the searched text, so the whole colour entry is exchanged and the
    // rest of the scheme stays readable.
    esquemaCampo.replace(esquemaCampo.find("CAMPO: -- clBlue"), 16, "CAMPO: -- notacolour");
    std::string esquemaEtiqueta = original;
    esquemaEtiqueta.replace(esquemaEtiqueta.find("PALABRA_RESERVADA:"), 18, "PALABRA_RESERVADO:");
    // Written back whole: every value in the form Guardar writes it.
    std::string conEsquemaEscrito = CambiarValor(original, 47, "-> " + kEsquemaEscrito);
    // These are the 14 reserved words, joined by single spaces as a save writes them. The
    // installed file holds them in another form, so a rewrite changes this line although the
    // setting is the same.
    conEsquemaEscrito = CambiarValor(conEsquemaEscrito, 43,
                                     "-> DEF EXTERNPROTO FALSE IS NULL PROTO ROUTE TO TRUE USE "
                                     "fromNode fromField toNode toField");
    // Two spaces follow the arrow: one belongs to the line format, the other is the leading space
    // of the stored list.
    conEsquemaEscrito = CambiarValor(conEsquemaEscrito, 44, "->  < PythonScript > ");
    conEsquemaEscrito = CambiarValor(conEsquemaEscrito, 23, "-> ");
    struct Caso {
        const char* nombre;
        std::optional<std::string> texto; // none: the file is missing
        // Whether the constructor must throw FinPrograma. It is false for the missing file: the
        // defaults are written and the run goes on, whereas a file short of values or with a bad
        // number is replaced and the run ends.
        bool termina;
        std::vector<std::string> mensajes;
        std::string despues;
    } casos[] = {
        {"missing", std::nullopt, false, {sinFichero}, original},
        {"last value gone",
         original.substr(0, original.rfind("\r\n->")) + "\r\n",
         true,
         {pocos, cerrar},
         original},
        {"a value line gone", QuitarValor(original, 30), true, {pocos, cerrar}, original},
        {"number of nestings not a number",
         CambiarValor(original, 24, "-> three"),
         true,
         {formato, cerrar},
         original},
        {"a later number not a number",
         CambiarValor(original, 49, "-> soon"),
         true,
         {formato, cerrar},
         original},
        {"two numbers for one",
         CambiarValor(original, 52, "-> 15 0"),
         true,
         {formato, cerrar},
         original},
        {"scheme colour not a colour", esquemaCampo, false, {formato, defecto}, conEsquemaEscrito},
        {"scheme label misspelt", esquemaEtiqueta, false, {formato, defecto}, conEsquemaEscrito},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Called before each of the two runs, because the first run has already repaired the file.
        // Removing a file that is not there is no error.
        auto danar = [&] {
            if (c.texto)
                ProgramaTemporal::Escribir(ruta, *c.texto);
            else
                std::filesystem::remove(ruta);
        };

        // In the program.
        danar();
        // The recorder is shared by all the cases, so messages of the previous one have to go
        // before the exact comparison below.
        grabadora.mensajes.clear();
        // Stays at -1 when nothing is thrown, which tells a run that went on from one that ended
        // with any real exit code.
        int fin = -1;
        try {
            Configuracion leida("Config/General.cfg");
            if (!c.termina) {
                // Checked inside the try block because leida exists just there. A missing file and
                // a damaged scheme must both end up with the default colours.
                EXPECT_EQ(leida.TextoEsquemaColores(), kEsquemaEscrito);
            }
        } catch (const FinPrograma& f) {
            fin = f.codigo;
        }
        EXPECT_EQ(fin, c.termina ? 1 : -1);
        EXPECT_EQ(grabadora.Textos(), c.mensajes);
        EXPECT_EQ(ProgramaTemporal::Leer(ruta), c.despues);

        // On the command line: each message on standard error, the settings only when the
        // run goes on.
        danar();
        ResultadoCli r = EjecutarCli(programa.carpeta.string(), "config");
        std::string errores;
        for (const auto& m : c.mensajes)
            errores += "Information: " + m + "\n";
        // The other process reports the end of the program as its exit status, where the run above
        // saw an exception.
        EXPECT_EQ(r.estado, c.termina ? 1 : 0);
        EXPECT_EQ(r.errores, errores);
        if (c.termina)
            EXPECT_EQ(r.salida, "");
        else
            EXPECT_NE(r.salida.find("\nesquemaColores = " + kEsquemaEscrito + "\n"),
                      std::string::npos);
        EXPECT_EQ(ProgramaTemporal::Leer(ruta), c.despues);
        // A further run over the repaired file must print no message, which shows that the repair
        // left a file the reader accepts.
        EXPECT_EQ(EjecutarCli(programa.carpeta.string(), "config").errores, "") << "repaired once";
    }
}

TEST_F(ConfiguracionTest, SchemeSizesThatAreNotNumbersGetTheirDefaults) {
    std::string esquema = Configuracion::ESQUEMA_DEFECTO;
    // Replaces the two sizes 10 8 by big 12. The 12 is a number, yet the checks below expect 10
    // and 8: one unreadable size sends both to their defaults.
    esquema.replace(0, 4, "big 12");
    esquema.replace(esquema.find("clWhite"), 7, "$00ABCDEF");
    ProgramaTemporal::Escribir(ruta, CambiarValor(original, 47, "-> " + esquema));
    Configuracion c("Config/General.cfg");
    EXPECT_TRUE(grabadora.mensajes.empty());
    EXPECT_EQ(c.tamFuenteEditor, 10);
    EXPECT_EQ(c.tamFuenteCodigo, 8);
    // The background colour follows the sizes and is still taken from the file, so the bad size
    // does not discard the rest of the scheme.
    EXPECT_EQ(c.colorFondo, 0x00ABCDEFu);
}

TEST_F(ConfiguracionTest, GuardarKeepsCommentsAndWritesCurrentValues) {
    std::string t = CambiarValor(original, 3, "-> 0");
    // The second inserted line has spaces before its arrow, so it is a comment and does not shift
    // the numbers of the values after it.
    t.insert(t.find("Windows's layout margin."), "A note of mine\r\n  -> indented, a comment\r\n");
    t += "-> a 53rd value line\r\n";
    ProgramaTemporal::Escribir(ruta, t);
    {
        Configuracion c("Config/General.cfg");
        c.margen = 12;
        c.ficherosRecientes[0] = "V/home/u/a.x3d";
        c.mostrarNombres = false;
        c.nodosSinAnidamiento = "< PythonScript > Foo";
        c.Guardar();
        EXPECT_FALSE(c.modificado);
        // Saving also puts the list back into its form with a space at both ends, although the
        // file receives the text as it was assigned.
        EXPECT_EQ(c.nodosSinAnidamiento, " < PythonScript > Foo ");
    }
    std::string escrito = ProgramaTemporal::Leer(ruta);
    // Starting from the text before the save means that the note, the indented arrow and the
    // surplus value line must all survive unchanged.
    std::string esperado = t;
    esperado = CambiarValor(esperado, 3, "-> 12");
    esperado = CambiarValor(esperado, 21, "-> NO");
    esperado = CambiarValor(esperado, 23, "-> ");
    esperado = CambiarValor(esperado, 34, "-> V/home/u/a.x3d");
    esperado = CambiarValor(esperado, 44, "-> < PythonScript > Foo"); // stored without its spaces
    esperado = CambiarValor(esperado, 43,
                            "-> DEF EXTERNPROTO FALSE IS NULL PROTO ROUTE TO TRUE USE "
                            "fromNode fromField toNode toField");
    std::string esquema = Configuracion::ESQUEMA_DEFECTO;
    // A save writes colours with a dollar sign in place of 0x and single spaces between the parts,
    // so the default text is brought to that form first.
    esquema.replace(esquema.find("0x006FDD00"), 10, "$006FDD00");
    esquema.replace(esquema.find("0x00B48080"), 10, "$00B48080");
    esquema.replace(esquema.find(":  N-"), 5, ": N-");
    esperado = CambiarValor(esperado, 47, "-> " + esquema);
    EXPECT_EQ(escrito, esperado);
    // No file with .tmp in its name may remain in the folder once the save is done.
    for (const auto& e : std::filesystem::directory_iterator(programa.Ruta("Config")))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
    Configuracion d("Config/General.cfg");
    EXPECT_EQ(d.margen, 12);
    EXPECT_EQ(d.nodosSinAnidamiento, " < PythonScript > Foo ");
}

TEST_F(ConfiguracionTest, GuardarWithoutTheFileWritesNothing) {
    Configuracion c("Config/General.cfg");
    // The file disappears after loading, so the save has no text whose comments it could keep. It
    // must report this and not create a new file.
    std::filesystem::remove(ruta);
    c.Guardar();
    EXPECT_EQ(grabadora.Textos().back(),
              " The configuration file doesn't exist. The settings changes can not be saved.");
    EXPECT_FALSE(std::filesystem::exists(ruta));
}

// Red is in the lowest byte: clRed is 0x0000FF and $00FF0000 is blue. Hexadecimal with $ or 0x,
// decimal and names in any case are read; a lone $, a name without cl and a number beyond 32 bits
// are rejected.
TEST_F(ConfiguracionTest, ColoursByNameAndNumber) {
    struct Caso {
        const char* texto;
        bool valido;
        ColorTexto valor;
        const char* escrito;
    } casos[] = {
        {"clRed", true, 0x0000FF, "clRed"},
        {"clmoneygreen", true, 0xC0DCC0, "clMoneyGreen"},
        {"$00FF0000", true, 0xFF0000, "clBlue"},
        {"0x00123456", true, 0x123456, "$00123456"},
        {"255", true, 0xFF, "clRed"},
        {"clBtnFace", true, 0xFF00000F, "clBtnFace"},
        {"$", false, 0, ""},
        {"blue", false, 0, ""},
        {"0x1FFFFFFFF", false, 0, ""},
    };
    for (const auto& c : casos) {
        ColorTexto v = 0;
        EXPECT_EQ(Configuracion::LeerColor(c.texto, v), c.valido) << c.texto;
        if (!c.valido) continue;
        EXPECT_EQ(v, c.valor) << c.texto;
        // A colour that has a name is written by that name in its standard spelling, so 255 comes
        // back as clRed. One without a name becomes $ and eight digits.
        EXPECT_EQ(Configuracion::TextoColor(v), c.escrito);
    }
}
