// XML scenes are built straight from their elements, or through the classic text they
// lower to when the direct build does not take them. Both ways must give the same tree
// (every element in its place, fields too), the same problems and the same unregistered
// names: each case and each real file is read both ways and compared.
#include "model/GestorVRML.h"
#include "model/NodoArbol.h"
#include "tests/support/EscenasXml.h"
#include "tests/support/LecturaPrueba.h"
#include "tests/support/VolcadoArbol.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// One scene and the way it is expected to be read. Rows that give three values are X3D scenes,
// because tipo then keeps its default; the QVR row at the end gives the fourth.
struct Caso {
    const char* nombre;
    const char* escena; // the Scene's content
    bool directa;       // the direct build takes it
    uint8_t tipo = ESCENA_X3D;
};

// Pastes the content as it is between the opening and closing X3D and Scene tags. A row with a cut
// body is therefore still followed by the closing tags of the Scene and the X3D element.
std::string Escena(const char* contenido) {
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<X3D profile='Immersive' version='3.0'>\n<Scene>\n") +
           contenido + "\n</Scene>\n</X3D>\n";
}

// The flag tells which way is taken, not whether the scene is correct. Four rows are false: an
// attribute the node lacks, a second node for a single field, text in a node field and a repeated
// attribute. Unregistered nodes, misplaced nodes and a cut body are still built directly. When the
// direct build starts or stops taking a construct, the flag of its row has to change too.
const Caso CASOS[] = {
    {"plain nodes, DEF and USE",
     "<Transform DEF='T' translation='1 2 3'><Shape><Appearance DEF='A'>"
     "<Material diffuseColor='1 0 0'/></Appearance><Sphere radius='2'/></Shape>"
     "<Shape><Appearance USE='A'/><Box/></Shape></Transform><Transform USE='T'/>",
     true},
    {"comments everywhere",
     "<!-- top --><Transform><!-- before the children --><Shape><!-- in a shape -->"
     "<Appearance/><!-- between single fields --><Box/></Shape><!-- between -->"
     "<Group/><!-- last --></Transform><!-- after -->",
     true},
    {"ROUTEs in bodies and lists",
     "<TimeSensor DEF='R'/><Transform DEF='X'><ROUTE fromNode='R' fromField='fraction_changed' "
     "toNode='X' toField='set_translation'/><Group/><ROUTE fromNode='R' fromField='a' "
     "toNode='X' toField='b'/><Group/></Transform>"
     "<ROUTE fromNode='R' fromField='fraction_changed' toNode='X' toField='set_scale'/>",
     true},
    {"unregistered nodes at the top, in lists, in single fields and loose",
     "<Cosa a='1'><Dentro/></Cosa><Transform><Cosa/><Group/><Otra containerField=''/></Transform>"
     "<Shape><Rara/></Shape>",
     true},
    {"raw statements",
     "<ProtoDeclare name='P'><ProtoInterface/><ProtoBody><Group/></ProtoBody></ProtoDeclare>"
     "<ProtoInstance name='P'/><Transform><ProtoInstance name='P'/></Transform>"
     "<Script DEF='S'><field name='f' type='SFBool' accessType='initializeOnly'/>"
     "<![CDATA[ecmascript: function f() {}]]></Script>",
     true},
    {"a registered node its parent has no field for", "<Transform><Material/><Group/></Transform>",
     true},
    {"node fields given as attributes",
     "<Shape appearance='NULL' geometry=''/><Transform children='  NULL '/>", true},
    {"values over several lines",
     "<IndexedFaceSet coordIndex='0 1 2 -1\n      2 3 0 -1\n   '>\n"
     "  <Coordinate point='0 0 0,\n     1 0 0,\r\n     1 1 0, 0 1 0,'/>\n</IndexedFaceSet>"
     "<WorldInfo info='\"a\" \"b&#10;c\"' title='x &amp; y'/>",
     true},
    {"metadata inside a MetadataSet",
     "<Group><MetadataSet name='s'><MetadataString name='a' value='\"x\"'/>"
     "<MetadataInteger name='b' value='1'/></MetadataSet></Group>",
     true},
    {"an attribute the node lacks", "<Transform colour='1 0 0'><Group/></Transform>", false},
    {"two nodes for one single field", "<Shape><Appearance/><Appearance/><Box/></Shape>", false},
    {"a node for a value field", "<Transform><Group containerField='translation'/></Transform>",
     true},
    {"a node field given a text", "<Shape appearance='Appearance {}'/>", false},
    {"many groups in one node",
     "<Transform><Group containerField='a'/><Group containerField='b'/>"
     "<Group containerField='c'/><Group containerField='d'/><Group containerField='e'/>"
     "<Group containerField='f'/><Group containerField='g'/><Group containerField='h'/>"
     "<Group containerField='i'/><Group containerField='children'/>"
     "<Group containerField='a'/></Transform>",
     true},
    {"the same field twice", "<Transform translation='1 0 0' translation='2 0 0'/>", false},
    {"stray text and a cut body", "<Transform>text<Group></Transform>", true},
    {"more problems than are listed",
     "<Transform><Material/><Material/><Material/><Material/><Material/><Material/>"
     "<Material/><Material/><Material/><Material/><Material/><Material/><Material/>"
     "<Material/><Material/><Material/><Material/><Material/><Material/><Material/>"
     "<Material/><Material/><Material/><Material/><Material/><Material/><Material/>"
     "</Transform>",
     true},
    {"a QVR scene", "<Separator><Cube/></Separator><Sphere/>", true, ESCENA_QVR},
};

} // namespace

class LecturaDirecta : public LecturaPrueba {
protected:
    // What is compared of one read. The tree is kept as its text dump, so a result can still be
    // compared after the Lectura that held the tree has gone out of scope.
    struct Resultado {
        std::string arbol;
        ListaLineas problemas;
        std::string noRegistrados;
        int numNoRegistrados = 0;
    };

    // Sets the switch, reads, and puts the switch back to true, so the reads that follow start
    // with the direct way allowed. With directa true the direct way is allowed but not forced;
    // usada reports whether the read really took it.
    Resultado LeerDeUnModo(std::string_view texto, uint8_t tipo, bool directa, bool& usada) {
        gestor.FijarLecturaDirecta(directa);
        Lectura l = Leer(texto, tipo, true);
        // This answers for the last read, so it has to be asked after Leer and before the next
        // one.
        usada = gestor.UltimaLecturaDirecta();
        gestor.FijarLecturaDirecta(true);
        // A read with no root dumps as an empty string. If just one of the two ways gives a tree,
        // the dumps differ and the comparison fails instead of reading through a null pointer.
        return {l.raiz ? VolcarArbol(l.raiz.get(), true) : "", l.problemas, l.noRegistrados,
                l.numNoRegistrados};
    }

    // The same steps for a file on disk, through the manager's own LeerFichero instead of the
    // fixture's Leer. The opening kind is passed on, so one file can be read as X3D and as QVR.
    Resultado LeerFicheroDeUnModo(const fs::path& ruta, AperturaEscena apertura, bool directa,
                                  bool& usada) {
        gestor.FijarLecturaDirecta(directa);
        LecturaFichero l = gestor.LeerFichero(ruta.string(), apertura);
        usada = gestor.UltimaLecturaDirecta();
        gestor.FijarLecturaDirecta(true);
        return {l.raiz ? VolcarArbol(l.raiz.get(), true) : "", l.problemas, l.noRegistrados,
                l.numNoRegistrados};
    }

    // Uses EXPECT and not ASSERT, so one run shows whether the tree, the problems and the names
    // differ together or apart.
    static void Iguales(const Resultado& directa, const Resultado& texto) {
        EXPECT_EQ(directa.arbol, texto.arbol);
        EXPECT_EQ(directa.problemas, texto.problemas);
        EXPECT_EQ(directa.noRegistrados, texto.noRegistrados);
        EXPECT_EQ(directa.numNoRegistrados, texto.numNoRegistrados);
    }
};

TEST_F(LecturaDirecta, BothWaysGiveTheSameTree) {
    for (const Caso& c : CASOS) {
        SCOPED_TRACE(c.nombre);
        const std::string texto = Escena(c.escena);
        // The second flag starts at true, the opposite of what is checked below, so the check
        // passes only if the helper has set it.
        bool usada = false, usadaTexto = true;
        const Resultado directa = LeerDeUnModo(texto, c.tipo, true, usada);
        const Resultado porTexto = LeerDeUnModo(texto, c.tipo, false, usadaTexto);
        // Without this check the comparison could pass while proving nothing: if the direct build
        // refused a scene, both reads would go through the text and agree trivially.
        EXPECT_EQ(usada, c.directa);
        EXPECT_FALSE(usadaTexto);
        Iguales(directa, porTexto);
    }
}

// The golden scenes and, where it is present, every XML file of the corpus.
TEST_F(LecturaDirecta, RealFilesGiveTheSameTreeBothWays) {
    // An empty list fails the test at the end, since zero direct reads are not more than zero
    // files.
    const std::vector<fs::path> ficheros = EscenasXmlReales();
    int directas = 0;
    for (const fs::path& f : ficheros) {
        SCOPED_TRACE(f.string());
        // Each file is read under both openings, whichever one suits it, and the two ways must
        // agree in both.
        for (AperturaEscena apertura : {AperturaEscena::X3D, AperturaEscena::QVR}) {
            bool usada = false, usadaTexto = true;
            const Resultado directa = LeerFicheroDeUnModo(f, apertura, true, usada);
            const Resultado porTexto = LeerFicheroDeUnModo(f, apertura, false, usadaTexto);
            EXPECT_FALSE(usadaTexto);
            Iguales(directa, porTexto);
            // One file can add up to two, one for each opening. With 10 files there are 20 direct
            // attempts, and at least 11 of them must take the direct way.
            directas += usada ? 1 : 0;
        }
    }
    // Most real scenes take the direct way.
    EXPECT_GT(directas, static_cast<int>(ficheros.size()));
    // The total is twice the number of files because of the two openings; the reads forced through
    // the text are not counted.
    std::printf("built directly: %d of %zu reads\n", directas, 2 * ficheros.size());
}
