// The recent nodes of the node index: reading trims and skips blank lines and keeps at
// most eight names, adding moves a known name up and pushes the last one out of a full
// list, and the file is written whole with CR LF.
#include "base/InteraccionGrabadora.h"
#include "dialogs/NodosRecientes.h"
#include "tests/support/ProgramaTemporal.h"

#include <gtest/gtest.h>

namespace {

// Builds a list in the order given, which for the recent nodes means the newest first.
ListaLineas Lista(std::initializer_list<const char*> nombres) {
    ListaLineas l;
    for (const char* n : nombres)
        l.emplace_back(n);
    return l;
}

} // namespace

TEST(NodosRecientes, LeeNombresRecortadosSinLineasVaciasYComoMuchoOcho) {
    ProgramaTemporal programa(false);
    InteraccionGrabadora grabadora;
    const std::string ruta = programa.Ruta("Config/nodosrects.cfg");
    // Ten names are written and eight kept, so G and H fall out. The empty line and the one made
    // of a blank and a tab do not use up places.
    ProgramaTemporal::Escribir(ruta, "  Box \r\n\r\n \t \r\nSphere\t\r\nA\r\nB\r\nC\r\nD\r\nE\r\n"
                                     "F\r\nG\r\nH\r\n");
    NodosRecientes recientes;
    ASSERT_TRUE(recientes.Cargar(ruta));
    EXPECT_EQ(recientes.Nombres(), Lista({"Box", "Sphere", "A", "B", "C", "D", "E", "F"}));
    EXPECT_TRUE(grabadora.mensajes.empty());
}

TEST(NodosRecientes, SinFicheroLaListaQuedaVaciaYSinMensaje) {
    ProgramaTemporal programa(false);
    InteraccionGrabadora grabadora;
    NodosRecientes recientes;
    // With a name already in the list, the empty result shows that Cargar replaces the contents
    // even when there is no file, which counts as success.
    recientes.Anadir("Box");
    EXPECT_TRUE(recientes.Cargar(programa.Ruta("Config/nodosrects.cfg")));
    EXPECT_TRUE(recientes.Nombres().empty());
    EXPECT_TRUE(grabadora.mensajes.empty());
}

TEST(NodosRecientes, AnadirSubeElConocidoYEchaElUltimoDeUnaListaLlena) {
    struct Caso {
        ListaLineas antes;
        const char* nombre;
        ListaLineas despues;
    };
    // Names are compared without regard to case and the new spelling wins, so "cone" replaces
    // "Cone". Moving E up in a full list drops nobody, while the unknown Box pushes H out.
    const Caso casos[] = {
        {{}, "Box", Lista({"Box"})},
        {Lista({"Box", "Sphere", "Cone"}), "cone", Lista({"cone", "Box", "Sphere"})},
        {Lista({"A", "B", "C", "D", "E", "F", "G", "H"}), "E",
         Lista({"E", "A", "B", "C", "D", "F", "G", "H"})},
        {Lista({"A", "B", "C", "D", "E", "F", "G", "H"}), "Box",
         Lista({"Box", "A", "B", "C", "D", "E", "F", "G"})},
    };
    for (const Caso& c : casos) {
        NodosRecientes recientes;
        // Anadir puts the name in front, so adding from last to first rebuilds the list in its
        // written order. The assertion after it confirms the starting point before the case itself
        // runs.
        for (auto it = c.antes.rbegin(); it != c.antes.rend(); ++it)
            recientes.Anadir(*it);
        ASSERT_EQ(recientes.Nombres(), c.antes);
        recientes.Anadir(c.nombre);
        EXPECT_EQ(recientes.Nombres(), c.despues) << c.nombre;
    }
}

TEST(NodosRecientes, GuardarEscribeLaListaEnteraConCrLfYSeReleeIgual) {
    ProgramaTemporal programa(false);
    InteraccionGrabadora grabadora;
    const std::string ruta = programa.Ruta("Config/nodosrects.cfg");
    NodosRecientes recientes;
    // Added first, Sphere ends up second in the file.
    recientes.Anadir("Sphere");
    recientes.Anadir("Box");
    ASSERT_TRUE(recientes.Guardar(ruta));
    EXPECT_EQ(ProgramaTemporal::Leer(ruta), "Box\r\nSphere\r\n");
    NodosRecientes otra;
    ASSERT_TRUE(otra.Cargar(ruta));
    EXPECT_EQ(otra.Nombres(), recientes.Nombres());
}

TEST(NodosRecientes, UnaCarpetaQueNoExisteSeDiceYNoDejaFichero) {
    ProgramaTemporal programa(false);
    InteraccionGrabadora grabadora;
    // Guardar does not create the folder: it returns false and leaves a message, unlike Cargar,
    // which stays silent about a missing file.
    const std::string ruta = programa.Ruta("NoHay/nodosrects.cfg");
    NodosRecientes recientes;
    recientes.Anadir("Box");
    EXPECT_FALSE(recientes.Guardar(ruta));
    EXPECT_FALSE(grabadora.mensajes.empty());
    EXPECT_FALSE(ExisteFichero(ruta, false));
}
