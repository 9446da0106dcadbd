/*
 * Drives a type catalogue through real files in a temporary program folder, checking both what it
 * holds in memory and the exact bytes it writes. Most tests build a file with FicheroTipos, load
 * it through the fixture and then look at entries, lookups or recorded messages. An unusable file
 * shows up in two ways: a catalogue without types makes Cargar return false, while a missing,
 * unreadable or damaged one throws FinPrograma. Messages pile up in grabadora during a test, so a
 * test that provokes several failures clears them in between.
 */
#include "base/InteraccionGrabadora.h"
#include "catalog/Configuracion.h"
#include "catalog/GestorTipos.h"
#include "tests/support/ProgramaTemporal.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

using M = InteraccionGrabadora::Mensaje;

// A types file: comment text, the marker, the three skipped lines, then the given lines.
std::string FicheroTipos(const std::string& lineas) {
    // The SFBool line before the marker looks like a type, so a reader that started too early
    // would give one entry too many. Nothing is added after lineas, which lets a caller leave the
    // last line without a line end.
    return "comment\r\nSFBool x.bmp Ninguno TRUE\r\n<<<LISTADO DE TIPOS>>>\r\nskip 1\r\nskip "
           "2\r\nskip 3\r\n" +
           lineas;
}

} // namespace

class GestorTiposTest : public ::testing::Test {
protected:
    void SetUp() override { CrearConfiguraciones(); }
    // Runs before the members are destroyed, so the temporary folder still exists at this point.
    void TearDown() override { DestruirConfiguraciones(); }

    bool Cargar(const std::string& contenido) {
        ProgramaTemporal::Escribir(ruta, contenido);
        return tipos.Cargar(ruta, 1);
    }
    // Gives the exit code carried by FinPrograma, or -1 when the load returns normally, whether
    // with true or false.
    int Fin(const std::string& r) {
        try {
            tipos.Cargar(r, 0);
        } catch (const FinPrograma& fin) {
            return fin.codigo;
        }
        return -1;
    }

    // Must stay declared before ruta and imagenes: members are initialised in declaration order
    // and both call programa.Ruta.
    ProgramaTemporal programa;
    InteraccionGrabadora grabadora;
    std::string ruta = programa.Ruta("Config/prueba.cfg");
    std::string imagenes = programa.Ruta("Images") + "/";
    GestorTipos tipos;
};

TEST_F(GestorTiposTest, TypeLinesAreReadWordByWord) {
    // The children word is matched without regard to case, and Ninguno, None or no word at all
    // give 0. The example is the rest of the line after its leading spaces, with inner and
    // trailing spaces kept. Only spaces part the words, so a tab stays inside the name.
    struct Caso {
        std::string linea, nombre, fichero;
        int hijos;
        std::string ejemplo;
    } casos[] = {
        {"SFNode   TSFNode.bmp   sfnode   <Box/>", "SFNode", "TSFNode.bmp", 1, "<Box/>"},
        {"MFNode TMFNode.bmp MFNODE", "MFNode", "TMFNode.bmp", 2, ""},
        {"  SFVec3f  TSFVec3f.bmp  Ninguno   0 1.5  -2  ", "SFVec3f", "TSFVec3f.bmp", 0,
         "0 1.5  -2  "},
        {"SFFoo - None x", "SFFoo", "-", 0, "x"},
        {"SFName", "SFName", "", 0, ""},
        {"SF\tTab a.bmp MFNode", "SF\tTab", "a.bmp", 2, ""},
    };
    std::string lineas;
    // Lines of only spaces or a tab add no entry: six cases plus the unterminated "Last" make 7.
    for (const auto& c : casos)
        lineas += c.linea + "\r\n  \r\n\t\r\n";
    ASSERT_TRUE(Cargar(FicheroTipos(lineas + "Last")));
    ASSERT_EQ(tipos.NumTipos(), 7);
    for (int i = 0; i < 6; ++i) {
        const Tipo* t = tipos.DameTipo(i);
        EXPECT_EQ(t->nombre, casos[i].nombre) << i;
        EXPECT_EQ(t->ficheroImagen, casos[i].fichero) << i;
        EXPECT_EQ(t->hijos, casos[i].hijos) << i;
        EXPECT_EQ(t->ejemplo, casos[i].ejemplo) << i;
    }
    EXPECT_EQ(tipos.DameTipo(6)->nombre, "Last");
    EXPECT_EQ(tipos.DameTipo(0)->imagen, imagenes + "TSFNode.bmp");
    EXPECT_EQ(tipos.DameTipo(3)->imagen, imagenes + "tipo.bmp"); // "-" has no file
    EXPECT_EQ(tipos.DameTipo(4)->imagen, imagenes + "tipo.bmp");
    // The second argument of the load, 1 in the fixture's Cargar, ends up here.
    EXPECT_EQ(tipos.tipoEscena, 1);
    EXPECT_TRUE(grabadora.mensajes.empty());
}

TEST_F(GestorTiposTest, Lookups) {
    ASSERT_TRUE(Cargar(FicheroTipos("SFA a\r\nSFB b\r\nSFA c\r\n")));
    // With a duplicate name the first entry wins: index 0 and icon "a", not index 2 and "c".
    EXPECT_EQ(tipos.IndiceTipo("SFA"), 0);
    EXPECT_EQ(tipos.BuscarTipo("SFA")->ficheroImagen, "a");
    EXPECT_EQ(tipos.IndiceTipo("sfa"), -1);
    EXPECT_EQ(tipos.BuscarTipo("SFC"), nullptr);
    EXPECT_EQ(tipos.DameTipo(3), nullptr);
    EXPECT_EQ(tipos.DameTipo(-1), nullptr);
}

TEST_F(GestorTiposTest, MarkerWithoutTypesIsNotALoad) {
    EXPECT_FALSE(Cargar(FicheroTipos("  \r\n\r\n")));
    EXPECT_EQ(grabadora.mensajes,
              (std::vector<M>{
                  {TipoMensaje::Error, "The configuration file " + ruta + " hasn't any type."}}));
    EXPECT_EQ(tipos.NumTipos(), 0);
    // Still -1 although Cargar passed 1: a load without types does not set the scene type.
    EXPECT_EQ(tipos.tipoEscena, -1);
    // the three lines after the marker are skipped whatever they hold
    EXPECT_FALSE(Cargar(FicheroTipos("").substr(0, FicheroTipos("").rfind("skip 3"))));
}

TEST_F(GestorTiposTest, DamagedFilesEndTheProgram) {
    EXPECT_EQ(Fin(programa.Ruta("Config/none.cfg")), 1);
    EXPECT_EQ(grabadora.mensajes,
              (std::vector<M>{{TipoMensaje::Advertencia, "The following file doesn't exist: " +
                                                             programa.Ruta("Config/none.cfg")},
                              {TipoMensaje::Error, "Configuration file not found."}}));
    grabadora.mensajes.clear();
    EXPECT_EQ(Fin(programa.Ruta("Config")), 1); // a folder cannot be read
    EXPECT_EQ(grabadora.Textos(),
              (std::vector<std::string>{"An error occurred while loading the file:" +
                                            programa.Ruta("Config") + " (not a regular file)",
                                        "Configuration file not found."}));
    grabadora.mensajes.clear();
    // The marker's case counts: in lower case it is not found, which is a format error and not an
    // empty catalogue.
    ProgramaTemporal::Escribir(ruta, "<<<listado de tipos>>>\r\nSFBool a Ninguno\r\n");
    EXPECT_EQ(Fin(ruta), 1);
    EXPECT_EQ(
        grabadora.mensajes,
        (std::vector<M>{{TipoMensaje::Error, "Format error in the configuration file: " + ruta}}));
    grabadora.mensajes.clear();
    // Without tipo.bmp there is no icon to fall back on, so a type whose own icon is missing ends
    // the program. SFBool has its icon and raises no message.
    std::filesystem::remove(imagenes + "tipo.bmp");
    ProgramaTemporal::Escribir(ruta, FicheroTipos("SFBool TSFBool.bmp\r\nSFX nothing.bmp\r\n"));
    EXPECT_EQ(Fin(ruta), 1);
    EXPECT_EQ(grabadora.Textos(), (std::vector<std::string>{"The following file doesn't exist: " +
                                                            imagenes + "nothing.bmp"}));
}

TEST_F(GestorTiposTest, DefaultsFallbackRewritesTheFirstFile) {
    // The defaults are looked for beside the first file, with " VD" before the extension:
    // prueba.cfg gives "prueba VD.cfg".
    std::string vd = programa.Ruta("Config/prueba VD.cfg");
    ProgramaTemporal::Escribir(vd, FicheroTipos("SFBool TSFBool.bmp Ninguno TRUE\r\n"));
    ProgramaTemporal::Escribir(ruta, FicheroTipos(""));
    tipos.CargarConDefecto(ruta, 0);
    EXPECT_EQ(grabadora.Textos(),
              (std::vector<std::string>{"The configuration file " + ruta + " hasn't any type.",
                                        "The default values are going to be loaded.",
                                        "The default values has been loaded."}));
    ASSERT_EQ(tipos.NumTipos(), 1);
    // A second manager reads the first file again, which shows that the defaults reached the disk
    // and not just memory.
    GestorTipos otro;
    EXPECT_TRUE(otro.Cargar(ruta, 0));
    EXPECT_EQ(otro.DameTipo(0)->ejemplo, "TRUE");

    grabadora.mensajes.clear();
    ProgramaTemporal::Escribir(vd, FicheroTipos(""));
    ProgramaTemporal::Escribir(ruta, FicheroTipos(""));
    // tipos still holds SFBool from the load above, so the count of 0 below shows that a failed
    // fallback also drops the old entries.
    tipos.CargarConDefecto(ruta, 0);
    EXPECT_EQ(grabadora.Textos().back(), "The configuration file with the default values has "
                                         "not been found. The application must be closed.");
    EXPECT_EQ(tipos.NumTipos(), 0);
    EXPECT_EQ(ProgramaTemporal::Leer(ruta), FicheroTipos(""));
}

TEST_F(GestorTiposTest, WritingUsesTheColumnsAndReadsBack) {
    tipos.AnadirTipo("   ", "x.bmp", "", 0);
    EXPECT_EQ(tipos.NumTipos(), 0);
    tipos.AnadirTipo("SFVec3f", "TSFVec3f.bmp", "0 1 2", 0);
    // A blank icon name is stored as a dash at once, while a blank type name, as above, is
    // refused.
    tipos.AnadirTipo("SFNode", "  ", "", 1);
    tipos.AnadirTipo("AVeryLongTypeNameOver19", "AnIconFileNameLongerThan23.bmp", "e", 2);
    EXPECT_EQ(tipos.DameTipo(1)->ficheroImagen, "-");
    EXPECT_EQ(tipos.DameTipo(1)->imagen, imagenes + "tipo.bmp");
    ASSERT_TRUE(tipos.Guardar(ruta));
    std::string texto = ProgramaTemporal::Leer(ruta);
    // Fields start at columns 0, 19, 43 and 58 of the line, and a field that overruns the next
    // start is followed by one space. In the third row the icon ends at 54 and MFNode at 61, so
    // even the short MFNode gets a single space.
    EXPECT_NE(texto.find("\r\n"
                         "SFVec3f            TSFVec3f.bmp            Ninguno        0 1 2\r\n"
                         "SFNode             -                       SFNode         \r\n"
                         "AVeryLongTypeNameOver19 AnIconFileNameLongerThan23.bmp MFNode e\r\n"),
              std::string::npos);
    EXPECT_EQ(texto.substr(texto.size() - 2), "\r\n");
    EXPECT_EQ(texto.substr(0, 2), "\xB7\xB7"); // Windows-1252
    EXPECT_NE(texto.find("\r\n\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7  FICHERO DE "
                         "CONFIGURACI\xD3N DE TIPOS X3D \xB7"),
              std::string::npos);

    GestorTipos leidos;
    ASSERT_TRUE(leidos.Cargar(ruta, 0));
    ASSERT_EQ(leidos.NumTipos(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(leidos.DameTipo(i)->nombre, tipos.DameTipo(i)->nombre);
        EXPECT_EQ(leidos.DameTipo(i)->ficheroImagen, tipos.DameTipo(i)->ficheroImagen);
        EXPECT_EQ(leidos.DameTipo(i)->hijos, tipos.DameTipo(i)->hijos);
        EXPECT_EQ(leidos.DameTipo(i)->ejemplo, tipos.DameTipo(i)->ejemplo);
    }
    // The heading follows tipoEscena at the time of saving: 1 writes the QVR title instead of the
    // X3D one.
    leidos.tipoEscena = 1;
    ASSERT_TRUE(leidos.Guardar(ruta));
    EXPECT_NE(ProgramaTemporal::Leer(ruta).find("TIPOS QVR \xB7"), std::string::npos);
}

TEST_F(GestorTiposTest, AnEmptyIconNameIsWrittenAsADash) {
    // otherwise the children word would be read back as the icon
    ASSERT_TRUE(Cargar(FicheroTipos("SFName\r\n")));
    ASSERT_TRUE(tipos.Guardar(ruta));
    // Loading again replaces the entries; if they were appended, index 0 would still have the
    // empty icon name.
    ASSERT_TRUE(tipos.Cargar(ruta, 0));
    EXPECT_EQ(tipos.DameTipo(0)->ficheroImagen, "-");
    EXPECT_EQ(tipos.DameTipo(0)->hijos, 0);
}

TEST_F(GestorTiposTest, DeletingEntries) {
    ASSERT_TRUE(Cargar(FicheroTipos("SFA\r\nSFB\r\n")));
    // An index equal to the count, or a negative one, is ignored.
    tipos.BorrarTipo(2);
    tipos.BorrarTipo(-1);
    EXPECT_EQ(tipos.NumTipos(), 2);
    const Tipo* b = tipos.DameTipo(1);
    tipos.BorrarTipo(0);
    // The later entry moves down to index 0 but keeps its address, so pointers from DameTipo
    // outlive the deletion of other entries.
    EXPECT_EQ(tipos.DameTipo(0), b);
    tipos.BorrarTipo(0);
    EXPECT_EQ(tipos.NumTipos(), 0);
    EXPECT_EQ(tipos.DameTipo(0), nullptr);
    ASSERT_TRUE(Cargar(FicheroTipos("SFA\r\n")));
    tipos.BorrarTodo();
    EXPECT_EQ(tipos.NumTipos(), 0);
}
