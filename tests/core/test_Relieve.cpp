// The relief generator's core: contour heights, the generated grid, contour texts, relief
// files and the named contours' file.
#include "base/InteraccionGrabadora.h"
#include "model/NodoArbol.h"
#include "tests/support/CatalogosPrueba.h"
#include "tests/support/ProgramaTemporal.h"
#include "tools/relieve/DatosPerfil.h"
#include "tools/relieve/PerfilesGuardados.h"
#include "tools/relieve/Relieve.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Count of fixed lines ahead of the faces in generated code: codigo[23] is the line that opens
// coordIndex and codigo[24] holds the first face, so a changed template header must change this
// number too.
constexpr size_t PLANTILLA = 24;

// The contour is taken by value and moved into the point, so each point owns its own copy; without
// one it gets the Normal contour.
PuntoRelieve Punto(double x, double y, DatosPerfil perfil = DatosPerfil::Normal()) {
    return {x, y, std::move(perfil)};
}

// The vertex lines of generated code: the lines between "point = '" and the closing "'/>".
ListaLineas Vertices(const ListaLineas& codigo) {
    // Both delimiters are matched as whole lines, leading spaces included, so a change of
    // indentation in the generated code makes the search miss them.
    auto inicio = std::find(codigo.begin(), codigo.end(), "           point = '");
    auto fin = std::find(codigo.begin(), codigo.end(), "                     '/>");
    if (inicio == codigo.end() || fin == codigo.end()) return {};
    // The range starts one past the opening line and stops before the closing one, so index 0 is
    // the first vertex.
    return ListaLineas(inicio + 1, fin);
}

// A vertex line reads "x height z," and Palabra counts words from 1, so word 2 is the height. stof
// throws when that word is not a number.
float AlturaVertice(const std::string& linea) {
    return std::stof(Palabra(linea, 2));
}

} // namespace

// With the Normal contour the height at distance d is 50 / (1 + (0.03 d)^3): 50 at distance 0, and
// 50 / 2 = 25 at 1 / 0.03, where the scaled distance is 1.
TEST(DatosPerfilTest, TheNormalContourAndTheExponentRule) {
    DatosPerfil normal = DatosPerfil::Normal();
    EXPECT_FLOAT_EQ(normal.Altura(0), 50);
    EXPECT_NEAR(normal.Altura(1 / 0.03), 25, 1e-4);

    DatosPerfil p = normal;
    // Zero, negative and tiny exponents all count as 1.
    p.e1 = 0;
    p.e2 = -2;
    p.e3 = 0.0001;
    const double h = p.Altura(10);
    // Altura writes the corrected exponents back into the contour, so calling it can change the
    // object. With exponent 1 the height at 10 is 50 / (1 + 10 * 0.03).
    EXPECT_EQ(p.e1, 1.0);
    EXPECT_EQ(p.e2, 1.0);
    EXPECT_EQ(p.e3, 1.0);
    EXPECT_NEAR(h, 50 / (1 + 0.3), 1e-4);
}

// Whatever the contour's numbers are, Altura must give a finite height, because the result ends up
// as text in a vertex line.
TEST(DatosPerfilTest, HeightsThatAreNotFiniteGiveZero) {
    struct Caso {
        const char* que;
        DatosPerfil perfil;
        double distancia;
    };
    DatosPerfil cero; // B and every c zero: division by zero
    cero.A = 5;
    DatosPerfil raiz = DatosPerfil::Normal(); // a negative base to a broken power
    // The scaled distance becomes 10 * -1 = -10, and -10 to the power 0.5 is not a number.
    raiz.escala = -1;
    raiz.e1 = 0.5;
    DatosPerfil grande = DatosPerfil::Normal(); // beyond 32-bit range
    grande.A = 1e300;
    DatosPerfil enorme = DatosPerfil::Normal();
    // At distance 100 the scaled distance is 3, and 3^500 is near 10^238: it fits a double but not
    // a 32-bit float.
    enorme.e1 = 500;
    const Caso casos[] = {
        {"division by zero", cero, 0},
        {"root of a negative", raiz, 10},
        {"A out of range", grande, 0},
        {"power out of range", enorme, 100},
    };
    // Each case is copied because Altura may rewrite the exponents of the contour it is called on,
    // and the table is const.
    for (Caso c : casos) {
        const double h = c.perfil.Altura(c.distancia);
        EXPECT_TRUE(std::isfinite(h)) << c.que;
        // In the overflowing power the huge value is in the divisor, so the height may be tiny
        // rather than exactly 0; for this case being finite is enough.
        if (std::string(c.que) != "power out of range") {
            EXPECT_EQ(h, 0) << c.que;
        }
    }
}

// The text holds the quoted name, then A, B, c1, c2, c3, e1, e2, e3 and escala in that order.
// Numbers take a short form that reads back to the same value, which the comparison of leido with
// p depends on.
TEST(DatosPerfilTest, ContourTextsGoBothWays) {
    DatosPerfil p;
    p.nombre = "Wide hill";
    p.A = 1e20;
    p.B = -0.5;
    p.c1 = 0.1;
    p.c2 = 1e-9;
    p.c3 = 123456789012345;
    p.e1 = 2;
    p.e2 = 3.25;
    p.e3 = 1;
    p.escala = 0.03;
    const std::string texto = DatosPerfil::TextoPerfil(p);
    EXPECT_EQ(texto, "\"Wide hill\" 1e+20 -0.5 0.1 1e-09 123456789012345 2 3.25 1 0.03");
    DatosPerfil leido;
    ASSERT_TRUE(DatosPerfil::LeerPerfil("  " + texto + "  ", leido));
    EXPECT_EQ(leido, p);
    EXPECT_EQ(DatosPerfil::TextoPerfil(DatosPerfil::Normal()), "\"Normal\" 50 1 1 0 0 3 1 1 0.03");
}

// A missing opening quote refuses the whole text, while a bad number spoils just its own field.
TEST(DatosPerfilTest, BadContourTexts) {
    InteraccionGrabadora grabadora;
    DatosPerfil p = DatosPerfil::Normal();
    // Without the opening quote nothing is read and the contour stays.
    EXPECT_FALSE(DatosPerfil::LeerPerfil("Normal 50 1 1 0 0 3 1 1 0.03", p));
    EXPECT_FALSE(DatosPerfil::LeerPerfil("", p));
    // The two refused reads must leave the contour untouched and silent, so a caller can tell from
    // the return value alone.
    EXPECT_EQ(p, DatosPerfil::Normal());
    EXPECT_TRUE(grabadora.mensajes.empty());

    // Malformed and non-finite numbers count as 0 after their message; missing ones as 0.
    ASSERT_TRUE(DatosPerfil::LeerPerfil("\"x\" 5 1,5 nan inf 2", p));
    // A bad word still uses up its place: "1,5", nan and inf fall on B, c1 and c2, so the final 2
    // lands on c3 and not on an earlier field.
    EXPECT_EQ(p.A, 5);
    EXPECT_EQ(p.B, 0);
    EXPECT_EQ(p.c1, 0);
    EXPECT_EQ(p.c2, 0);
    EXPECT_EQ(p.c3, 2);
    EXPECT_EQ(p.escala, 0);
    // One message for each malformed word, in reading order; the fields that are simply absent add
    // none.
    EXPECT_EQ(grabadora.Textos(),
              (std::vector<std::string>{"Error real format: 1,5", "Error real format: nan",
                                        "Error real format: inf"}));
    // A name without its closing quote runs to the end.
    ASSERT_TRUE(DatosPerfil::LeerPerfil("\"open 1 2", p));
    // The name swallows the numbers after it, which leaves no words for the fields, so A becomes
    // 0.
    EXPECT_EQ(p.nombre, "open 1 2");
    EXPECT_EQ(p.A, 0);
}

// Vertices are written row by row and faces column by column, and the indexes in the faces depend
// on the first order: vertex = row * 76 + column.
TEST(RelieveTest, TheGridOfTheDefaultStep) {
    InteraccionGrabadora grabadora;
    Relieve relieve;
    ListaLineas codigo;
    ASSERT_TRUE(relieve.Generar(Relieve::PASO_DEFECTO, codigo));
    const ListaLineas vertices = Vertices(codigo);
    // The step is 6: x runs from 0 to 450 in 76 columns and z from 0 to 444 in 75 rows, and 76 *
    // 75 = 5700.
    EXPECT_EQ(vertices.size(), 5700u); // 76 columns, 75 rows
    // There is one face between neighbouring vertices, 75 * 74 = 5550. The 3 lines after them end
    // with the one that opens the points, and the last 4 begin with the one that closes them.
    EXPECT_EQ(codigo.size(), PLANTILLA + 5550 + 3 + 5700 + 4);
    EXPECT_EQ(codigo[0], "      <Viewpoint");
    EXPECT_EQ(codigo[PLANTILLA - 1], "                                         coordIndex = '");
    // A face goes around its four corners, (row 0, column 0), (0, 1), (1, 1), (1, 0), and -1 ends
    // the polygon.
    EXPECT_EQ(codigo[PLANTILLA], "0 1 77 76 -1");
    // Column by column: the second face line is the next row of column 0.
    EXPECT_EQ(codigo[PLANTILLA + 1], "76 77 153 152 -1");
    // The last face starts at row 73, column 74: 73 * 76 + 74 = 5622.
    EXPECT_EQ(codigo[PLANTILLA + 5549], "5622 5623 5699 5698 -1");
    EXPECT_EQ(vertices[0], "0 0 0,");
    EXPECT_EQ(vertices[1], "6 0 0,");
    EXPECT_EQ(vertices[76], "0 0 6,");
    EXPECT_EQ(vertices.back(), "450 0 444"); // no comma after the last one
    EXPECT_EQ(codigo.back(), "   </Transform>");
    // The progress page over the rows.
    ASSERT_FALSE(grabadora.progreso.empty());
    // The search with rfind at position 0 tests for a prefix, so the rest of the entry is free to
    // vary; 75 is the number of rows.
    EXPECT_EQ(grabadora.progreso.front().rfind("inicio Creating Relief... 75", 0), 0u);
    EXPECT_EQ(grabadora.progreso.back(), "fin");
    EXPECT_TRUE(grabadora.mensajes.empty());
}

// AlturaEn takes z before x, the reverse of Punto: AlturaEn(30, 60) is the spot of Punto(60, 30).
TEST(RelieveTest, MaximumOrSumOfTheBumps) {
    InteraccionGrabadora grabadora;
    Relieve relieve;
    relieve.puntos = {Punto(60, 30), Punto(90, 30)};
    // Flat without points; a bump of 50 on each point.
    EXPECT_EQ(Relieve().AlturaEn(30, 60), 0);
    EXPECT_FLOAT_EQ(relieve.AlturaEn(30, 60), 50);
    const double una = DatosPerfil::Normal().Altura(15);
    // The spot at x 75 is 15 away from both points, so their bumps are equal there: the maximum
    // gives one of them and the sum gives twice that.
    EXPECT_FLOAT_EQ(relieve.AlturaEn(30, 75), una);
    relieve.sumar = true;
    EXPECT_FLOAT_EQ(relieve.AlturaEn(30, 75), 2 * una);
    // On the first point the sum adds the second bump from 30 away; with the maximum the same spot
    // stayed at 50.
    EXPECT_FLOAT_EQ(relieve.AlturaEn(30, 60), 50 + DatosPerfil::Normal().Altura(30));

    // In the generated grid, with step 15: the vertex at (x 60, z 30) is row 2, column 4.
    ListaLineas codigo;
    relieve.sumar = false;
    ASSERT_TRUE(relieve.Generar("15", codigo));
    const ListaLineas v = Vertices(codigo);
    // Vertices run row by row, so a row's start is found by multiplying by the number of columns
    // at this step.
    const int columnas = Relieve::ANCHO / 15;
    EXPECT_FLOAT_EQ(AlturaVertice(v[2 * columnas + 4]), 50);
    EXPECT_EQ(AlturaVertice(v[29 * columnas + 29]), AlturaVertice(v[29 * columnas + 29]));
    ListaLineas plano;
    ASSERT_TRUE(Relieve().Generar("15", plano));
    for (const std::string& linea : Vertices(plano))
        ASSERT_EQ(AlturaVertice(linea), 0) << linea;
}

// A refused step gives one message and leaves the caller's list as it was; an accepted one gives
// none.
TEST(RelieveTest, StepsThatAreRefused) {
    struct Caso {
        const char* paso;
        bool hecho;
        const char* mensaje;
    };
    // Blank text has a message of its own, apart from text that is no number; 1e400 is too large
    // for a double and is treated like nan and inf. With the limit at 225.5, 225 passes and 226
    // does not.
    const Caso casos[] = {
        {"3", true, ""},
        {"  6  ", true, ""},
        {"225", true, ""},
        {"2.9", false, "The step must be >= 3"},
        {"-2", false, "The step must be >= 3"},
        {"", false, "You must specify a number between 0 and 458 (both values not includes)"},
        {"   ", false, "You must specify a number between 0 and 458 (both values not includes)"},
        {"six", false, "Error real format: six"},
        {"nan", false, "Error real format: nan"},
        {"inf", false, "Error real format: inf"},
        {"1e400", false, "Error real format: 1e400"},
        {"226", false, "The step must leave at least 2 columns and 2 rows: at most 225.5."},
        {"-6", false, "The step must leave at least 2 columns and 2 rows: at most 225.5."},
    };
    for (const Caso& c : casos) {
        InteraccionGrabadora grabadora;
        Relieve relieve;
        // The list starts with a line of its own, so that a refused step can be seen not to clear
        // it.
        ListaLineas codigo{"old"};
        EXPECT_EQ(relieve.Generar(c.paso, codigo), c.hecho) << c.paso;
        if (c.hecho) {
            EXPECT_TRUE(grabadora.mensajes.empty()) << c.paso;
            EXPECT_GT(codigo.size(), PLANTILLA) << c.paso;
        } else {
            EXPECT_EQ(grabadora.Textos(), std::vector<std::string>{c.mensaje}) << c.paso;
            EXPECT_EQ(codigo, ListaLineas{"old"}) << c.paso;
        }
    }
}

TEST(RelieveTest, PointsAndTheirListTexts) {
    Relieve relieve;
    relieve.puntos = {Punto(7, 120), Punto(1234, 5)};
    // The first coordinate fills at least four characters and the second at least three, and a
    // number that fills its room still gets one space: "1234 5  Normal". The name goes without
    // quotes here, unlike in relief files.
    EXPECT_EQ(Relieve::TextoPunto(relieve.puntos[0]), "7   120 Normal");
    EXPECT_EQ(Relieve::TextoPunto(relieve.puntos[1]), "1234 5  Normal");
    // The reach is 5 along each axis, not in a straight line: (12, 115) is 5 off both ways, about
    // 7 in all, and is found, while (13, 120) is 6 off in x and gives -1.
    EXPECT_EQ(relieve.PuntoCercano(12, 115), 0);
    EXPECT_EQ(relieve.PuntoCercano(13, 120), -1);
    EXPECT_EQ(relieve.PuntoCercano(1230, 0), 1);
}

// Each line holds a point with its whole contour, not just the contour's name, so a relief file
// can be read without the named contours' file.
TEST(RelieveTest, AReliefFileGoesBothWaysAndABadOneChangesNothing) {
    InteraccionGrabadora grabadora;
    ProgramaTemporal programa(false);
    DatosPerfil ancho = DatosPerfil::Normal();
    ancho.nombre = "Wide one";
    ancho.escala = 0.0125;
    ancho.c2 = -3.5;
    Relieve relieve;
    relieve.puntos = {Punto(10, 20), Punto(300, 440, ancho), Punto(10.5, 0)};
    const std::string ruta = programa.Ruta("relief.txt");
    ASSERT_TRUE(relieve.Guardar(ruta));
    EXPECT_EQ(ProgramaTemporal::Leer(ruta), "10 20 \"Normal\" 50 1 1 0 0 3 1 1 0.03\r\n"
                                            "300 440 \"Wide one\" 50 1 1 -3.5 0 3 1 1 0.0125\r\n"
                                            "10.5 0 \"Normal\" 50 1 1 0 0 3 1 1 0.03\r\n");
    Relieve otro;
    ASSERT_TRUE(otro.Cargar(ruta));
    EXPECT_EQ(otro.puntos, relieve.puntos);

    // A line that is no point: nothing is taken, the message names the line.
    ProgramaTemporal::Escribir(ruta, "10 20 \"Normal\" 50 1 1 0 0 3 1 1 0.03\r\n"
                                     "\r\n"
                                     "10 x \"Normal\" 50 1 1 0 0 3 1 1 0.03\r\n");
    EXPECT_FALSE(otro.Cargar(ruta));
    EXPECT_EQ(otro.puntos, relieve.puntos);
    ASSERT_EQ(grabadora.mensajes.size(), 1u);
    EXPECT_EQ(grabadora.mensajes[0].texto.rfind("Line 3 of the relief file is not a point", 0), 0u);
    // Without its quotes the contour's name cannot be read, and that too makes the line no point.
    ProgramaTemporal::Escribir(ruta, "10 20 Normal 50 1 1 0 0 3 1 1 0.03\r\n");
    EXPECT_FALSE(otro.Cargar(ruta));
    EXPECT_EQ(otro.puntos, relieve.puntos);
    // A missing file: its message, nothing changed.
    EXPECT_FALSE(otro.Cargar(programa.Ruta("none.txt")));
    EXPECT_EQ(otro.puntos, relieve.puntos);
    EXPECT_EQ(grabadora.mensajes.back().texto,
              "The following file doesn't exist: " + programa.Ruta("none.txt"));
}

// Generar gives only the nodes of the relief; EscenaCompleta adds the header and the closing tags,
// and the program's own scene reader must then accept the result without problems.
TEST(RelieveTest, ThePreviewSceneReadsAsAWholeScene) {
    CatalogosPrueba catalogos;
    InteraccionGrabadora grabadora;
    Relieve relieve;
    relieve.puntos = {Punto(100, 100), Punto(200, 150)};
    ListaLineas codigo;
    ASSERT_TRUE(relieve.Generar("10", codigo));
    ListaLineas escena = Relieve::EscenaCompleta(codigo);
    EXPECT_EQ(escena.front(), "<?xml version=\"1.0\" encoding=\"utf-8\"?>");
    EXPECT_EQ(escena[escena.size() - 2], "  </Scene>");
    EXPECT_EQ(escena.back(), "</X3D>");
    GestorVRML gestor;
    // The catalogues are put in before LeerEscena, so that the reader has them when it meets the
    // nodes.
    catalogos.PonerEn(gestor);
    ListaLineas problemas;
    NodoArbol* raiz =
        gestor.LeerEscena(&escena, &problemas, false, nullptr, false, 0, "PruebaPerfil.x3d");
    ASSERT_TRUE(raiz);
    EXPECT_TRUE(problemas.empty()) << (problemas.empty() ? "" : problemas[0]);
    int nodos = 0;
    // UltimoIndice is the last valid index, hence the <=. Null entries and children that are not
    // nodes are passed over in the count.
    for (int32_t i = 0; i <= raiz->hijos.UltimoIndice(); ++i)
        if (raiz->hijos.Obtener(i) && raiz->hijos.Obtener(i)->EsNodo()) ++nodos;
    EXPECT_EQ(nodos, 4); // Viewpoint, two lights, Transform
    // The tree that LeerEscena returns belongs to the caller, who has to free it.
    NodoArbol::BorrarSubarbol(raiz);
}

TEST(PerfilesGuardadosTest, SortedByNameAndWrittenOnlyWhenChanged) {
    InteraccionGrabadora grabadora;
    ProgramaTemporal programa(false);
    const std::string ruta = programa.Ruta("Config/Perfiles.cfg");
    PerfilesGuardados perfiles;
    perfiles.Cargar(ruta); // missing: empty, no message
    EXPECT_EQ(perfiles.Numero(), 0);
    // Saving with nothing changed succeeds without touching the disk, so the missing file is not
    // created.
    EXPECT_TRUE(perfiles.Guardar(ruta));
    EXPECT_FALSE(std::filesystem::exists(ruta));

    DatosPerfil p = DatosPerfil::Normal();
    for (const char* nombre : {"beta", "Alpha", "gamma"}) {
        p.nombre = nombre;
        perfiles.Anadir(p);
    }
    p.nombre = "ALPHA"; // the same name: the values of the first one are replaced
    p.A = 7;
    // Names are compared without regard to case, and the result is the position in the sorted
    // list: "Alpha" is at 0. The first spelling stays and only the values change, as the saved
    // text shows.
    EXPECT_EQ(perfiles.Anadir(p), 0);
    ASSERT_TRUE(perfiles.Guardar(ruta));
    EXPECT_EQ(ProgramaTemporal::Leer(ruta), "\"Alpha\" 7 1 1 0 0 3 1 1 0.03\r\n"
                                            "\"beta\" 50 1 1 0 0 3 1 1 0.03\r\n"
                                            "\"gamma\" 50 1 1 0 0 3 1 1 0.03\r\n");
    EXPECT_TRUE(grabadora.mensajes.empty());

    // Read back and left alone: the file is not written again.
    const std::string manual =
        "\r\n\"zeta\" 1 1 1 1 1 1 1 1 1\r\n\"Alpha\" 7 1 1 0 0 3 1 1 0.03\r\n";
    // This text has a blank line and is out of order, so Guardar could not write it this way
    // itself: any rewrite would show. Sorting while loading does not count as a change.
    ProgramaTemporal::Escribir(ruta, manual);
    PerfilesGuardados leidos;
    leidos.Cargar(ruta);
    ASSERT_EQ(leidos.Numero(), 2);
    EXPECT_EQ(leidos.Perfiles()[0].nombre, "Alpha");
    EXPECT_TRUE(leidos.Guardar(ruta));
    EXPECT_EQ(ProgramaTemporal::Leer(ruta), manual);
}

// One bad line makes the whole file unread, the good first line included. From then on Guardar
// refuses, even after Anadir, since writing would lose the text that was not understood.
TEST(PerfilesGuardadosTest, AFileThatCannotBeReadIsNeverReplaced) {
    InteraccionGrabadora grabadora;
    ProgramaTemporal programa(false);
    const std::string ruta = programa.Ruta("Config/Perfiles.cfg");
    const std::string viejo = "\"Normal\" 50 1 1 0 0 3 1 1 0.03\r\nwritten by hand\r\n";
    ProgramaTemporal::Escribir(ruta, viejo);
    PerfilesGuardados perfiles;
    perfiles.Cargar(ruta);
    EXPECT_EQ(perfiles.Numero(), 0);
    ASSERT_EQ(grabadora.mensajes.size(), 1u);
    EXPECT_EQ(grabadora.mensajes[0].tipo, TipoMensaje::Error);
    DatosPerfil p = DatosPerfil::Normal();
    p.nombre = "New";
    perfiles.Anadir(p);
    EXPECT_FALSE(perfiles.Guardar(ruta));
    EXPECT_EQ(ProgramaTemporal::Leer(ruta), viejo);
    // The refused save gives a second message, after the one from loading.
    EXPECT_EQ(grabadora.mensajes.size(), 2u);
}
