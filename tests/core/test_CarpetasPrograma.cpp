// Which folders the program reads and writes: TRAMOYA_HOME, a build folder, an installed
// program; and the first filling of the user folder from the installed defaults.
#include "base/CarpetasPrograma.h"
#include "base/Utilidad.h"
#include "tests/support/ProgramaTemporal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// Relative to the executable's folder: from usr/bin it leads to usr/share/tramoya.
const std::string kDatos = "../share/tramoya";

// An empty temporary directory with a few helpers to lay out folders in it.
class CarpetasTest : public ::testing::Test {
protected:
    ProgramaTemporal temporal{false};
    // Taken from temporal, which must stay declared before it.
    fs::path raiz = temporal.carpeta;

    std::string Crear(const std::string& relativa) {
        fs::create_directories(raiz / relativa);
        return (raiz / relativa).string();
    }
    // Names a path under the root without creating it, unlike Crear; the tests use it for files
    // and for folders that must not exist yet.
    std::string R(const std::string& relativa) const { return (raiz / relativa).string(); }
};

TEST_F(CarpetasTest, TramoyaHomeNamesBothFoldersWhateverLiesBesideTheExecutable) {
    // A complete installed layout is laid out on purpose, to show that the given home wins over
    // it.
    const std::string bin = Crear("usr/bin");
    Crear("usr/share/tramoya/Config");
    for (const std::string home : {"/opt/datos", "/opt/datos/", "/opt/datos//"}) {
        // The arguments are the executable's folder, TRAMOYA_HOME, the user's configuration
        // folder, the home folder and the data folder. Closing slashes are taken off the home, one
        // or several, and the folder need not exist.
        const auto c = CarpetasPrograma::Elegir(bin, home.c_str(), "/x", "/h", kDatos);
        EXPECT_EQ(c.programa, "/opt/datos") << home;
        EXPECT_EQ(c.usuario, "/opt/datos") << home;
        EXPECT_FALSE(c.instalado);
    }
}

TEST_F(CarpetasTest, BuildFolderAndUnknownLayoutsUseTheExecutablesFolder) {
    // a build folder: Config/ beside the executable wins over a data folder next to it
    const std::string build = Crear("build/bin");
    Crear("build/bin/Config");
    Crear("build/share/tramoya/Config");
    // neither Config/ beside it nor a data folder
    const std::string suelto = Crear("suelto/bin");
    // a data folder without its Config/
    const std::string incompleto = Crear("incompleto/bin");
    Crear("incompleto/share/tramoya/Images");
    for (const std::string& exe : {build, suelto, incompleto}) {
        // An empty TRAMOYA_HOME counts the same as one that isn't set.
        for (const char* home : {static_cast<const char*>(nullptr), ""}) {
            const auto c = CarpetasPrograma::Elegir(exe, home, "/x", "/h", kDatos);
            EXPECT_EQ(c.programa, exe);
            EXPECT_EQ(c.usuario, exe);
            EXPECT_FALSE(c.instalado) << exe;
        }
    }
}

TEST_F(CarpetasTest, InstalledProgramReadsItsDataFolderAndWritesToTheUsersConfigFolder) {
    const std::string bin = Crear("usr/bin");
    Crear("usr/share/tramoya/Config");
    // The configuration folder is used when it is an absolute path; unset, empty or relative it
    // gives way to .config under the home. "/home/ana/" thus becomes "/home/ana/.config/tramoya",
    // with no doubled slash.
    struct Caso {
        const char* xdg;
        const char* home;
        std::string usuario;
    } casos[] = {
        {"/cfg", "/home/ana", "/cfg/tramoya"},
        {"/cfg/", "/home/ana", "/cfg/tramoya"},
        {nullptr, "/home/ana", "/home/ana/.config/tramoya"},
        {"", "/home/ana/", "/home/ana/.config/tramoya"},
        {"relativa/cfg", "/home/ana", "/home/ana/.config/tramoya"}, // relative: ignored
    };
    for (const auto& caso : casos) {
        const auto c = CarpetasPrograma::Elegir(bin, nullptr, caso.xdg, caso.home, kDatos);
        EXPECT_TRUE(c.instalado);
        // The "../" of the data folder must be resolved: the result is compared as text with the
        // plain path.
        EXPECT_EQ(c.programa, R("usr/share/tramoya"));
        EXPECT_EQ(c.usuario, caso.usuario) << (caso.xdg ? caso.xdg : "(unset)");
    }
    // with nowhere to write the program stays in its executable's folder
    const auto sinCasa = CarpetasPrograma::Elegir(bin, nullptr, nullptr, "", kDatos);
    // The data folder is there, but with no configuration folder and an empty home the program
    // can't count as installed.
    EXPECT_FALSE(sinCasa.instalado);
    EXPECT_EQ(sinCasa.usuario, bin);
}

TEST_F(CarpetasTest, FillingCopiesMissingFilesOnlyAndLeavesTheInstalledDataAlone) {
    const std::string programa = Crear("datos");
    // The subfolder shows that only the files directly in Config are copied; it must not turn up
    // in the user folder.
    Crear("datos/Config/Subcarpeta");
    ProgramaTemporal::Escribir(R("datos/Config/General.cfg"), "instalada\r\n");
    ProgramaTemporal::Escribir(R("datos/Config/Nodos X3D.cfg"), "nodos\r\n");
    // An empty file has to be copied as well, because the user folder is filled by what is missing
    // and not by content.
    ProgramaTemporal::Escribir(R("datos/Config/Vacio.cfg"), "");
    // Neither casa nor .config exists yet, so the filling has to make the whole chain of folders.
    const std::string usuario = R("casa/.config/tramoya");

    std::string razon;
    ASSERT_TRUE(CarpetasPrograma::LlenarUsuario(programa, usuario, razon)) << razon;
    EXPECT_EQ(ProgramaTemporal::Leer(usuario + "/Config/General.cfg"), "instalada\r\n");
    EXPECT_EQ(ProgramaTemporal::Leer(usuario + "/Config/Nodos X3D.cfg"), "nodos\r\n");
    EXPECT_TRUE(fs::is_regular_file(usuario + "/Config/Vacio.cfg"));
    EXPECT_FALSE(fs::exists(usuario + "/Config/Subcarpeta"));

    // the user's own settings survive a second filling; a file removed comes back
    ProgramaTemporal::Escribir(usuario + "/Config/General.cfg", "mia\r\n");
    fs::remove(usuario + "/Config/Nodos X3D.cfg");
    // Runs over a folder already filled, with one file edited and one removed. The edited one
    // keeps "mia" and the removed one is copied again, so the filling can be repeated without
    // losing settings.
    ASSERT_TRUE(CarpetasPrograma::LlenarUsuario(programa, usuario, razon)) << razon;
    EXPECT_EQ(ProgramaTemporal::Leer(usuario + "/Config/General.cfg"), "mia\r\n");
    EXPECT_EQ(ProgramaTemporal::Leer(usuario + "/Config/Nodos X3D.cfg"), "nodos\r\n");
    EXPECT_EQ(ProgramaTemporal::Leer(R("datos/Config/General.cfg")), "instalada\r\n");
    size_t ficheros = 0;
    for (const auto& e : fs::directory_iterator(usuario + "/Config"))
        ficheros += e.is_regular_file(); // no temporary file left behind
    // General.cfg, Nodos X3D.cfg and Vacio.cfg: a fourth would be something the copying left
    // there.
    EXPECT_EQ(ficheros, 3u);
}

TEST_F(CarpetasTest, FillingFailsWithItsReasonWhenTheUserFolderCannotBeMade) {
    const std::string programa = Crear("datos/Config");
    ProgramaTemporal::Escribir(R("datos/Config/General.cfg"), "x");
    // A plain file stands where a parent folder is needed, so the user folder can't be created
    // whatever the permissions are.
    ProgramaTemporal::Escribir(R("fichero"), "no es carpeta");
    std::string razon;
    EXPECT_FALSE(CarpetasPrograma::LlenarUsuario(R("datos"), R("fichero/tramoya"), razon));
    EXPECT_NE(razon.find(R("fichero/tramoya/Config")), std::string::npos) << razon;
    // Emptied so that the text of the first failure can't pass for that of the second, in which
    // the source folder is the one that's missing.
    razon.clear();
    EXPECT_FALSE(CarpetasPrograma::LlenarUsuario(R("falta"), R("casa"), razon));
    EXPECT_NE(razon.find(R("falta/Config")), std::string::npos) << razon;
    // The file that stood in the way must come through the failed attempt unchanged.
    EXPECT_EQ(ProgramaTemporal::Leer(R("fichero")), "no es carpeta");
}

TEST(CarpetaUsuario, IsTheProgramFolderUnderTramoyaHome) {
    ProgramaTemporal programa(false);
    EXPECT_EQ(CarpetaUsuario(), programa.carpeta.string());
    // With both folders the same, a relative path leads to one file whether it is asked for as the
    // user's or as the program's.
    EXPECT_EQ(RutaUsuario("Config/General.cfg"), RutaPrograma("Config/General.cfg"));
}

} // namespace
