/*
 * Checks, mostly with tables of cases, the small text and number helpers used by the utility
 * pages: progress percentage, line number parsing, the splitting of a problem line and the history
 * list. The functions are independent of each other and need no setup.
 */
#include "dialogs/PaginasUtilidad.h"

#include <gtest/gtest.h>

#include <climits>

using namespace PaginasUtilidad;

// The result is held between 0 and 100, and a maximum of zero or less counts as finished.
// Fractions are dropped: half of INT_MAX is just under 50 and gives 49.
TEST(PaginasUtilidad, PorcentajeProgreso) {
    struct Caso {
        long long valor;
        int maximo;
        int esperado;
    } casos[] = {
        {0, 10, 0},
        {3, 10, 30},
        {10, 10, 100},
        {25, 10, 100},
        {-4, 10, 0},
        {0, 0, 100},
        {7, 0, 100},
        {5, -3, 100},
        {INT_MAX, INT_MAX, 100},
        {INT_MAX / 2, INT_MAX, 49}, // value * 100 does not overflow
    };
    for (const Caso& c : casos)
        EXPECT_EQ(PorcentajeProgreso(c.valor, c.maximo), c.esperado) << c.valor << "/" << c.maximo;
}

// 99999999999 is too large for an int but fits in 64 bits, so it is cut to INT_MAX; the longer one
// fits in neither and is refused as no integer.
TEST(PaginasUtilidad, LeerLinea) {
    struct Caso {
        const char* texto;
        LecturaLinea resultado;
        int linea;
    } casos[] = {
        {"1", LecturaLinea::Valida, 1},
        {"250", LecturaLinea::Valida, 250},
        {"0", LecturaLinea::NoPositiva, 0},
        {"-5", LecturaLinea::NoPositiva, 0},
        {"12.5", LecturaLinea::NoEntera, 0},
        {"3-", LecturaLinea::NoEntera, 0},
        {"", LecturaLinea::NoEntera, 0},
        {"--1", LecturaLinea::NoEntera, 0},
        {"99999999999", LecturaLinea::Valida, INT_MAX},
        {"99999999999999999999999", LecturaLinea::NoEntera, 0},
    };
    for (const Caso& c : casos) {
        int linea = 0;
        EXPECT_EQ(LeerLinea(c.texto, linea), c.resultado) << c.texto;
        EXPECT_EQ(linea, c.linea) << c.texto;
    }
}

// The cut is at the first blank, which stays with the message, so both parts joined give the line
// back. Without a blank the whole line is the location.
TEST(PaginasUtilidad, PartesDeUnaLineaDeProblema) {
    EXPECT_EQ(UbicacionProblema("\\Transform:T1\\Shape bad value"), "\\Transform:T1\\Shape");
    EXPECT_EQ(MensajeProblema("\\Transform:T1\\Shape bad value"), " bad value");
    EXPECT_EQ(UbicacionProblema("SinBlanco"), "SinBlanco");
    EXPECT_EQ(MensajeProblema("SinBlanco"), "");
}

// New entries go in front. Blank text and a repeated entry return false and leave the order alone,
// so Box is not moved up.
TEST(PaginasUtilidad, Historial) {
    std::vector<std::string> h;
    EXPECT_TRUE(AnadirAlHistorial(h, "Box"));
    EXPECT_FALSE(AnadirAlHistorial(h, "   "));
    EXPECT_TRUE(AnadirAlHistorial(h, "Shape"));
    EXPECT_FALSE(AnadirAlHistorial(h, "Box"));
    EXPECT_EQ(h, (std::vector<std::string>{"Shape", "Box"}));
}
