// Every save of the program on targets that make it fail or that must be written through:
// a write that fails after the temporary file exists, a directory in the target's place,
// a missing folder, links and dangling links, a name of the longest legal length. The old
// bytes survive a failure, no temporary file is left, the mode is kept. Works as root too.
#include "base/InteraccionGrabadora.h"
#include "base/LineasAFichero.h"
#include "base/Utilidad.h"
#include "catalog/Configuracion.h"
#include "catalog/GestorNodos.h"
#include "catalog/GestorTipos.h"
#include "tests/support/LimiteTamano.h"
#include "tests/support/ProgramaTemporal.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <functional>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Bytes that deflate cannot shrink much, so a compressed save is large too.
std::string Revueltos(size_t n) {
    std::string s;
    uint32_t x = 12345;
    while (s.size() < n) {
        x = x * 1103515245u + 12345u;
        s += "0123456789abcdef"[(x >> 16) & 15];
    }
    return s;
}

std::set<std::string> Nombres(const fs::path& carpeta) {
    std::set<std::string> nombres;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(carpeta, ec))
        nombres.insert(e.path().filename().string());
    return nombres;
}

mode_t Modo(const std::string& ruta) {
    struct stat st {};
    return ::stat(ruta.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// One saver of the program: what a target holds before (a file it can read), and the save.
struct Guardador {
    const char* nombre;
    std::string viejo;
    std::function<bool(const std::string& ruta)> guardar;
    bool leeAntes; // reads the old file first: a missing or dangling target is not saved
};

} // namespace

class GuardadoSeguroTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        CrearConfiguraciones();
        ASSERT_TRUE(tipos.Cargar(programa.Ruta("Config/Tipos X3D.cfg"), 0));
        nodos.Cargar(programa.Ruta("Config/Nodos X3D.cfg"), 0, tipos);
        configuracion->ficherosRecientes[0] = "V/" + Revueltos(20000);
        const std::string texto = Revueltos(100000);
        const std::string general = ProgramaTemporal::Leer(programa.Ruta("Config/General.cfg"));
        const Guardador todos[] = {
            {"GuardarLineas", "old\r\n",
             [texto](const std::string& r) { return GuardarLineas({texto}, r, false); }, false},
            {"GuardarLineasComprimido", "old\r\n",
             [texto](const std::string& r) {
                 return GuardarLineas({texto}, r, false, Codificacion::Bytes, true);
             },
             false},
            {"LineasAFichero", "old\r\n",
             [texto](const std::string& r) {
                 // as tramoya-cli convert saves: the lines into the file as they come
                 LineasAFichero fichero(r, false, "\n");
                 for (int i = 0; i < 4; ++i)
                     fichero.Anadir(texto);
                 std::string razon;
                 if (fichero.Terminar(&razon)) return true;
                 MensajeErrorGuardado(r, razon);
                 return false;
             },
             false},
            {"Configuracion", general,
             [](const std::string& r) {
                 configuracion->rutaFichero = r;
                 configuracion->modificado = true;
                 configuracion->Guardar();
                 return !configuracion->modificado;
             },
             true},
            {"GestorNodos", "old\r\n", [this](const std::string& r) { return nodos.Guardar(r); },
             false},
            {"GestorTipos", "old\r\n",
             [this](const std::string& r) {
                 for (int i = 0; i < tipos.NumTipos(); ++i)
                     tipos.DameTipo(i)->ejemplo = Revueltos(2000);
                 return tipos.Guardar(r);
             },
             false},
        };
        for (const auto& g : todos)
            if (std::string(g.nombre) == GetParam()) guardador = g;
        ASSERT_TRUE(guardador.guardar);
        fs::create_directories(carpeta);
        fs::create_directories(otra);
        grabadora.mensajes.clear();
    }
    void TearDown() override {
        configuracion->modificado = false; // nothing more is written at the end
        DestruirConfiguraciones();
    }

    // A failed save: the message names the target and ends with the system's reason when
    // the save got as far as writing.
    void EsperarFallo(const std::string& ruta, int numero) {
        ASSERT_FALSE(grabadora.mensajes.empty());
        const std::string& texto = grabadora.mensajes.back().texto;
        if (guardador.leeAntes) {
            EXPECT_EQ(texto.rfind("An error occurred while creating the file.", 0), 0u) << texto;
        } else {
            EXPECT_EQ(texto, "An error occurred while saving the file:" + ruta + " (" +
                                 std::strerror(numero) + ")");
            EXPECT_EQ(grabadora.mensajes.back().tipo, TipoMensaje::Error);
        }
    }

    ProgramaTemporal programa;
    InteraccionGrabadora grabadora;
    GestorTipos tipos;
    GestorNodos nodos;
    Guardador guardador;
    const fs::path carpeta = programa.carpeta / "destino";
    const fs::path otra = programa.carpeta / "otra";
};

TEST_P(GuardadoSeguroTest, AFileIsReplacedWholeWithItsMode) {
    const std::string ruta = (carpeta / "f.cfg").string();
    ProgramaTemporal::Escribir(ruta, guardador.viejo);
    ::chmod(ruta.c_str(), 0640);
    ASSERT_TRUE(guardador.guardar(ruta));
    EXPECT_NE(ProgramaTemporal::Leer(ruta), guardador.viejo);
    EXPECT_EQ(Modo(ruta), 0640u);
    EXPECT_EQ(Nombres(carpeta), (std::set<std::string>{"f.cfg"}));
    EXPECT_TRUE(grabadora.mensajes.empty());
}

TEST_P(GuardadoSeguroTest, AWriteThatFailsLeavesTheOldBytesAndNoTemporaryFile) {
    const std::string ruta = (carpeta / "f.cfg").string();
    ProgramaTemporal::Escribir(ruta, guardador.viejo);
    ::chmod(ruta.c_str(), 0640);
    bool guardado;
    {
        // The temporary file is made, then its writing stops at the limit.
        LimiteTamano limite(guardador.viejo.size() + 100);
        guardado = guardador.guardar(ruta);
    }
    EXPECT_FALSE(guardado);
    EXPECT_EQ(ProgramaTemporal::Leer(ruta), guardador.viejo);
    EXPECT_EQ(Modo(ruta), 0640u);
    EXPECT_EQ(Nombres(carpeta), (std::set<std::string>{"f.cfg"}));
    ASSERT_FALSE(grabadora.mensajes.empty());
    EXPECT_NE(grabadora.mensajes.back().texto.find(std::string("(") + std::strerror(EFBIG) + ")"),
              std::string::npos)
        << grabadora.mensajes.back().texto;
}

TEST_P(GuardadoSeguroTest, NoFileIsMadeWhereTheTargetCannotBe) {
    // A directory in the target's place stays as it was.
    const std::string directorio = (carpeta / "f.cfg").string();
    fs::create_directories(fs::path(directorio) / "dentro");
    EXPECT_FALSE(guardador.guardar(directorio));
    EXPECT_TRUE(fs::is_directory(fs::path(directorio) / "dentro"));
    EXPECT_EQ(Nombres(carpeta), (std::set<std::string>{"f.cfg"}));
    EsperarFallo(directorio, EISDIR);

    // A missing folder is not made.
    grabadora.mensajes.clear();
    const std::string falta = (carpeta / "falta" / "f.cfg").string();
    EXPECT_FALSE(guardador.guardar(falta));
    EXPECT_FALSE(fs::exists(carpeta / "falta"));
    if (!guardador.leeAntes) EsperarFallo(falta, ENOENT);
}

TEST_P(GuardadoSeguroTest, ALinkIsWrittenThroughAndStaysALink) {
    const std::string real = (otra / "real.cfg").string();
    ProgramaTemporal::Escribir(real, guardador.viejo);
    ::chmod(real.c_str(), 0604);
    const fs::path enlace = carpeta / "f.cfg";
    fs::create_symlink("../otra/real.cfg", enlace);
    ASSERT_TRUE(guardador.guardar(enlace.string()));
    EXPECT_TRUE(fs::is_symlink(enlace));
    EXPECT_EQ(fs::read_symlink(enlace), "../otra/real.cfg");
    EXPECT_NE(ProgramaTemporal::Leer(real), guardador.viejo);
    EXPECT_EQ(Modo(real), 0604u);
    EXPECT_EQ(Nombres(carpeta), (std::set<std::string>{"f.cfg"}));
    EXPECT_EQ(Nombres(otra), (std::set<std::string>{"real.cfg"}));

    // A link to a link that points nowhere: the file is made where the chain ends.
    const fs::path cadena = carpeta / "cadena.cfg";
    fs::create_symlink("colgante.cfg", cadena);
    fs::create_symlink(otra / "nueva.cfg", carpeta / "colgante.cfg");
    const bool guardado = guardador.guardar(cadena.string());
    EXPECT_TRUE(fs::is_symlink(cadena));
    EXPECT_TRUE(fs::is_symlink(carpeta / "colgante.cfg"));
    if (guardador.leeAntes) {
        // There is nothing to take the comments from: nothing is written.
        EXPECT_FALSE(guardado);
        EXPECT_FALSE(fs::exists(otra / "nueva.cfg"));
    } else {
        EXPECT_TRUE(guardado);
        EXPECT_TRUE(fs::is_regular_file(otra / "nueva.cfg"));
    }
    EXPECT_EQ(Nombres(carpeta), (std::set<std::string>{"f.cfg", "cadena.cfg", "colgante.cfg"}));
}

TEST_P(GuardadoSeguroTest, TheLongestLegalNameIsSaved) {
    const std::string ruta = (carpeta / (std::string(251, 'n') + ".cfg")).string();
    ProgramaTemporal::Escribir(ruta, guardador.viejo);
    ASSERT_EQ(ProgramaTemporal::Leer(ruta), guardador.viejo);
    EXPECT_TRUE(guardador.guardar(ruta));
    EXPECT_NE(ProgramaTemporal::Leer(ruta), guardador.viejo);
    EXPECT_EQ(Nombres(carpeta).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Guardadores, GuardadoSeguroTest,
                         ::testing::Values("GuardarLineas", "GuardarLineasComprimido",
                                           "LineasAFichero",
                                           "Configuracion", "GestorNodos", "GestorTipos"),
                         [](const auto& info) { return std::string(info.param); });

// Large saves are written a block at a time: the bytes are those of the joined lines (line
// ends converted, compressed or not), and a write that fails after several blocks are out
// still leaves the old file alone.
TEST(GuardadoPorBloques, TheBytesOfTheJoinedLinesAndNoTraceOfAFailure) {
    InteraccionGrabadora grabadora;
    ProgramaTemporal programa;
    ListaLineas lineas;
    for (int i = 0; lineas.size() < 60000; ++i)
        lineas.push_back(i % 7 ? Revueltos(50 + i % 90) : "value 'a\r\nb' " + Revueltos(i % 300));
    const std::string ruta = programa.Ruta("grande.x3d");
    for (const std::string fin : {"\r\n", "\n"}) {
        for (bool comprimir : {false, true}) {
            SCOPED_TRACE(std::string(comprimir ? "compressed " : "") + (fin == "\n" ? "LF" : "CRLF"));
            ASSERT_TRUE(GuardarLineas(lineas, ruta, false, Codificacion::Bytes, comprimir, fin));
            std::string bytes = ProgramaTemporal::Leer(ruta), claro;
            if (comprimir) {
                ASSERT_TRUE(EsComprimido(bytes));
                ASSERT_TRUE(Descomprimir(bytes, claro));
                bytes.swap(claro);
            }
            EXPECT_TRUE(bytes == UnirLineas(lineas, fin));
            EXPECT_GT(bytes.size(), 6u << 20);
        }
    }
    ProgramaTemporal::Escribir(ruta, "old\r\n");
    {
        LimiteTamano limite(3 << 20);
        EXPECT_FALSE(GuardarLineas(lineas, ruta, false, Codificacion::Bytes));
    }
    EXPECT_EQ(ProgramaTemporal::Leer(ruta), "old\r\n");
    EXPECT_EQ(Nombres(programa.carpeta).count("grande.x3d"), 1u);
    for (const auto& n : Nombres(programa.carpeta))
        EXPECT_EQ(n.rfind(".tmp-", 0), std::string::npos) << n;
}
