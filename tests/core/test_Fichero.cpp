/*
 * Checks a windowed file class against real files in a temporary folder: reading by line and by
 * byte, seeking, writing, renaming and deleting. Calls answer 1 for success and 0 for failure, and
 * Error() then tells the reason. The writing tests close the file before looking at it by other
 * means, so they check what reached the disk and not what the object holds in memory.
 */
#include "base/Fichero.h"
#include "tests/support/ProgramaTemporal.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

class FicheroTest : public ::testing::Test {
protected:
    // Must stay before ruta: members are initialised in declaration order and ruta is built from
    // this one.
    ProgramaTemporal programa{false};
    std::string ruta = programa.Ruta("f.txt");
};

TEST_F(FicheroTest, ReadsLinesAndKeepsALastLineWithoutLineEnd) {
    ProgramaTemporal::Escribir(ruta, "uno\r\ndos\nalfa beta");
    Fichero f;
    ASSERT_EQ(f.Abrir(ruta), 1);
    std::string l;
    std::vector<std::string> lineas;
    while (!f.FinFichero()) {
        ASSERT_EQ(f.LeerLinea(l), 1);
        lineas.push_back(l);
    }
    EXPECT_EQ(lineas, (std::vector<std::string>{"uno", "dos", "alfa beta"}));
    ASSERT_EQ(f.LeerLinea(l), 1); // at the end: an empty text and success
    EXPECT_EQ(l, "");
}

TEST_F(FicheroTest, WritingAtTheEndGrowsTheFile) {
    ProgramaTemporal::Escribir(ruta, "abc");
    Fichero f;
    ASSERT_EQ(f.Abrir(ruta), 1);
    // Position 3 is the length of "abc", one past its last byte, and is a valid place to write.
    ASSERT_EQ(f.Posicionar(3), 1);
    ASSERT_EQ(f.EscribirCaracter('d'), 1);
    EXPECT_EQ(f.Longitud(), 4);
    ASSERT_EQ(f.Cerrar(), 1);
    EXPECT_EQ(ProgramaTemporal::Leer(ruta), "abcd");
}

// The window starts 4000 bytes before the wanted position: 100000 gives 96000 and 10000 gives
// 6000. The margin lets short moves backwards stay inside the loaded part.
TEST_F(FicheroTest, WindowMovesWithTheBackStep) {
    std::string datos(200000, 'x');
    for (size_t i = 0; i < datos.size(); ++i)
        datos[i] = static_cast<char>('a' + i % 26);
    ProgramaTemporal::Escribir(ruta, datos);
    Fichero f;
    ASSERT_EQ(f.Abrir(ruta), 1);
    ASSERT_EQ(f.Posicionar(100000), 1);
    EXPECT_EQ(f.InicioVentana(), 96000);
    EXPECT_EQ(f.LeerCaracter(), datos[100000]);
    ASSERT_EQ(f.Posicionar(10000), 1); // outside the window: reloaded one back step earlier
    EXPECT_EQ(f.InicioVentana(), 6000);
    // reading across the window border returns every byte in order
    std::string leido;
    f.Posicionar(0);
    while (!f.FinFichero())
        leido.push_back(static_cast<char>(f.LeerCaracter()));
    EXPECT_EQ(leido, datos);
}

TEST_F(FicheroTest, WritesAcrossWindowsReachTheFile) {
    Fichero f;
    ASSERT_EQ(f.Crear(ruta), 1);
    std::string linea(1000, 'z');
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ(f.EscribirLinea(linea), 1);
    // EscribirLinea adds CR and LF, so a line of 1000 bytes takes 1002.
    EXPECT_EQ(f.Longitud(), 300 * 1002);
    ASSERT_EQ(f.Cerrar(), 1);
    EXPECT_EQ(ProgramaTemporal::Leer(ruta).size(), 300u * 1002u);
}

TEST_F(FicheroTest, ErrorCodes) {
    Fichero f;
    EXPECT_EQ(f.Error(), Fichero::ERR_SIN_FICHERO);
    // Closing what was not opened fails with a code of its own, while a good close further down
    // leaves the same state as a new object.
    EXPECT_EQ(f.Cerrar(), 0);
    EXPECT_EQ(f.Error(), Fichero::ERR_CERRADO_SIN_ABRIR);
    EXPECT_EQ(f.Abrir(programa.Ruta("no-such-file")), 0);
    EXPECT_EQ(f.Error(), Fichero::ERR_NO_ENCONTRADO);
    ProgramaTemporal::Escribir(ruta, "x");
    ASSERT_EQ(f.Abrir(ruta), 1);
    ASSERT_EQ(f.Cerrar(), 1);
    EXPECT_EQ(f.Error(), Fichero::ERR_SIN_FICHERO);
}

TEST_F(FicheroTest, ExistsRenameAndDelete) {
    EXPECT_FALSE(Fichero::Existe(ruta));
    ProgramaTemporal::Escribir(ruta, "x");
    ::chmod(ruta.c_str(), 0); // a file we may not open still exists
    EXPECT_TRUE(Fichero::Existe(ruta));
    ::chmod(ruta.c_str(), 0644);
    std::string otro = programa.Ruta("g.txt");
    ProgramaTemporal::Escribir(otro, "old");
    Fichero f;
    // The target already exists with "old" in it; the rename must replace it.
    ASSERT_EQ(f.Renombrar(ruta, otro), 1);
    EXPECT_EQ(ProgramaTemporal::Leer(otro), "x");
    ASSERT_EQ(f.Borrar(otro), 1);
    EXPECT_FALSE(Fichero::Existe(otro));
}

TEST_F(FicheroTest, OffsetsBeyondTwoGibDoNotWrap) {
    // A sparse file of 3 GiB: the length and the positions stay 64-bit.
    Fichero f;
    ASSERT_EQ(f.Crear(ruta), 1);
    ASSERT_EQ(f.Cerrar(), 1);
    ASSERT_EQ(::truncate(ruta.c_str(), 3LL << 30), 0);
    ASSERT_EQ(f.Abrir(ruta), 1);
    EXPECT_EQ(f.Longitud(), 3LL << 30);
    // This is the last existing byte, at 3221225471, beyond the signed 32-bit maximum of
    // 2147483647. 'Q' overwrites it and leaves the length alone; 'R' then falls past the end and
    // adds one byte.
    ASSERT_EQ(f.Posicionar((3LL << 30) - 1), 1);
    EXPECT_EQ(f.PosicionAbsoluta(), (3LL << 30) - 1);
    EXPECT_FALSE(f.FinFichero());
    ASSERT_EQ(f.EscribirCaracter('Q'), 1);
    EXPECT_TRUE(f.FinFichero());
    ASSERT_EQ(f.EscribirCaracter('R'), 1);
    EXPECT_EQ(f.Longitud(), (3LL << 30) + 1);
    ASSERT_EQ(f.Cerrar(), 1);
    struct stat st {};
    ASSERT_EQ(::stat(ruta.c_str(), &st), 0);
    EXPECT_EQ(st.st_size, (3LL << 30) + 1);
    ASSERT_EQ(f.Abrir(ruta), 1);
    f.Posicionar((3LL << 30) - 1);
    EXPECT_EQ(f.LeerCaracter(), 'Q');
    EXPECT_EQ(f.LeerCaracter(), 'R');
}
