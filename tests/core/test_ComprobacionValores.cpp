/*
 * Checks the values of a scene against the types of their fields, at two levels. Comprobar walks a
 * tree that was read and returns its findings, which Lineas turns into text; MotivoValor judges a
 * single value by its type and encoding and gives an empty reason when it is valid. The scenes
 * used here read without problems, so these are faults the reading itself does not report. The
 * last test runs the check over the bundled examples, which must give no findings.
 */
#include "checks/ComprobacionValores.h"

#include "tests/support/LecturaPrueba.h"

#include <filesystem>
#include <string>
#include <vector>

using ComprobacionValoresTest = LecturaPrueba;

namespace {

const char* const CABECERA = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<X3D version='3.0' profile='Immersive'>\n"
                             "  <Scene>\n";

// cuerpo is a std::string, so the first + joins texts; with two plain literals it would not
// compile.
std::string Escena(const std::string& cuerpo) {
    return CABECERA + cuerpo + "\n  </Scene>\n</X3D>";
}

// nombre only labels a failure. lineas is the complete output expected, and an empty list means
// the scene must give no finding.
struct Caso {
    const char* nombre;
    std::string texto; // XML body, or a whole classic file when it starts with "#"
    std::vector<std::string> lineas;
};

} // namespace

TEST_F(ComprobacionValoresTest, EachSceneWithOneFaultGivesExactlyItsLine) {
    // The numbers in the messages follow from the values. The image '2 2 1 0 0 0' announces 2 by 2
    // pixels, so 4 are expected and 3 remain after the three header numbers; a colour list of 5
    // numbers is not a multiple of 3. Commas count as separators, so size='1,1,1' is a clean
    // vector. A finding about a value is placed at its node, with the DEF name after a colon if it
    // has one.
    const std::vector<Caso> casos = {
        {"a clean scene",
         "<Transform DEF='T' translation='1 2 3'><Shape><Box size='1,1,1'/></Shape></Transform>",
         {}},
        {"boolean in capitals",
         "<NavigationInfo headlight='FALSE'/>",
         {"\\NavigationInfo The value of the field headlight is not a valid SFBool: true or false "
          "expected, not FALSE."}},
        {"vector short of a number",
         "<Transform translation='1 2'/>",
         {"\\Transform The value of the field translation is not a valid SFVec3f: 3 numbers "
          "expected, 2 found."}},
        {"word for a number",
         "<Transform DEF='T' scale='1 x 1'/>",
         {"\\Transform:T The value of the field scale is not a valid SFVec3f: not a number: x."}},
        {"integer with a fraction",
         "<Shape><IndexedFaceSet coordIndex='0 1 2.5 -1'/></Shape>",
         {"\\Shape\\IndexedFaceSet The value of the field coordIndex is not a valid MFInt32: not "
          "an integer: 2.5."}},
        {"colour list out of step",
         "<Shape><IndexedFaceSet><Color color='1 0 0 0 1'/></IndexedFaceSet></Shape>",
         {"\\Shape\\IndexedFaceSet\\Color The value of the field color is not a valid MFColor: a "
          "multiple of 3 numbers expected, 5 found."}},
        {"strings without quotes",
         "<NavigationInfo type='EXAMINE'/>",
         {"\\NavigationInfo The value of the field type is not a valid MFString: quoted strings "
          "expected."}},
        {"string left open",
         "<Anchor url='\"a.x3d\" \"b.x3d'/>",
         {"\\Anchor The value of the field url is not a valid MFString: unclosed string."}},
        {"image short of pixels",
         "<Shape><Appearance><PixelTexture image='2 2 1 0 0 0'/></Appearance></Shape>",
         {"\\Shape\\Appearance\\PixelTexture The value of the field image is not a valid SFImage: "
          "4 "
          "pixels expected, 3 found."}},
        {"DEF used twice",
         "<Group DEF='G'/><Transform DEF='G'/>",
         {"\\Transform:G The DEF name G is used twice."}},
        {"USE before its DEF",
         "<Transform><Shape USE='S'/></Transform><Shape DEF='S'/>",
         {"\\Transform USE S without a DEF before it."}},
        {"ROUTE to a missing node",
         "<TimeSensor DEF='Reloj'/><ROUTE fromNode='Reloj' fromField='fraction_changed' "
         "toNode='Nadie' toField='set_fraction'/>",
         {"\\ ROUTE Reloj.fraction_changed TO Nadie.set_fraction: the node Nadie does not exist."}},
        {"ROUTE from a missing field",
         "<TimeSensor DEF='Reloj'/><PositionInterpolator DEF='P'/><ROUTE fromNode='Reloj' "
         "fromField='fraccion' toNode='P' toField='set_fraction'/>",
         {"\\ ROUTE Reloj.fraccion TO P.set_fraction: the node Reloj has no field fraccion."}},
        {"ROUTE between different types",
         "<TimeSensor DEF='Reloj'/><Transform DEF='T'/><ROUTE fromNode='Reloj' "
         "fromField='fraction_changed' toNode='T' toField='set_translation'/>",
         {"\\ ROUTE Reloj.fraction_changed TO T.set_translation: the field types differ (SFFloat "
          "- SFVec3f)."}},
        {"classic boolean in lower case",
         "#X3D V3.0 utf8\nPROFILE Immersive\nNavigationInfo { headlight false }\n",
         {"\\NavigationInfo The value of the field headlight is not a valid SFBool: TRUE or FALSE "
          "expected, not false."}},
        {"classic string without quotes",
         "#X3D V3.0 utf8\nPROFILE Immersive\nWorldInfo { title Hola }\n",
         {"\\WorldInfo The value of the field title is not a valid SFString: a quoted string "
          "expected."}},
        {"classic lists and comments",
         "#X3D V3.0 utf8\nPROFILE Immersive\nShape { geometry IndexedFaceSet {\n"
         "coord Coordinate { point [ 0 0 0, # first\n 1 0 0, 0 1 0 ] }\n coordIndex [ 0 1 2 -1 ] } "
         "}\n",
         {}},
        {"classic DEF given again",
         "#X3D V3.0 utf8\nPROFILE Immersive\nDEF G Group {}\nDEF G Transform {}\nTransform { "
         "children USE G }\n",
         {}},
        {"classic IMPORT names its node",
         "#X3D V3.0 utf8\nPROFILE Immersive\nDEF I Inline { url \"a.x3dv\" }\nIMPORT I.Luz\nDEF L "
         "PointLight {}\nROUTE Luz.on TO L.on\n",
         {}},
        {"classic word read into a number",
         "#X3D V3.0 utf8\nPROFILE Immersive\nNavigationInfo { speed 1 rapidez 2 }\n",
         {"\\NavigationInfo The value of the field speed is not a valid SFFloat: not a number: "
          "rapidez (if it is a field the catalogue lacks, it was read into this value)."}},
        {"a DEF inside a raw node counts", "<Bogus><Shape DEF='S'/></Bogus><Shape USE='S'/>", {}},
    };
    // One checker serves all the cases, so the names of one scene must not reach the next. Reloj
    // is defined in several of them and would otherwise be reported as used twice.
    ComprobacionValores comprobacion("set_", "_changed");
    for (const Caso& caso : casos) {
        // The encoding changes the rules as well as the reader: FALSE is wrong in XML and false is
        // wrong in classic text, and a DEF given again is a finding in XML but accepted in
        // classic.
        const bool clasico = caso.texto.starts_with("#");
        Lectura l = Leer(clasico ? caso.texto : Escena(caso.texto), ESCENA_X3D, clasico);
        // A case that failed in the reading would prove nothing about the values, so the problems
        // must be empty first. front() is evaluated only when they are not.
        EXPECT_TRUE(l.problemas.empty()) << caso.nombre << ": " << l.problemas.front();
        // Equality of the whole list also catches extra findings, such as a second line caused by
        // the same fault.
        EXPECT_EQ(ComprobacionValores::Lineas(comprobacion.Comprobar(l.raiz.get())), caso.lineas)
            << caso.nombre;
    }
}

TEST_F(ComprobacionValoresTest, ValuesOfEachTypeAndEncoding) {
    // xml chooses the encoding the value is judged by, and valido is the verdict expected. The
    // same text can differ between the two: square brackets around a list belong to classic text
    // and are refused in XML.
    struct Valor {
        const char* valor;
        const char* tipo;
        bool xml;
        bool valido;
    };
    // The integers sit at the limits of 32 bits: -2147483648 is the lowest and passes, while
    // 2147483649 is beyond the highest, 2147483647. In the MFImage rows, '1 1 1 0xFF' is a
    // complete image of one pixel; '0 0 0' after it is a second, empty one, but a lone 2 is a
    // header cut short. A plain SFString needs no quotes in XML, where the attribute already
    // delimits it. SFNode and unknown types have no rule to break, so any text passes.
    const std::vector<Valor> valores = {
        {"true", "SFBool", true, true},
        {"TRUE", "SFBool", false, true},
        {"0x1F", "SFInt32", true, true},
        {"-2147483648", "SFInt32", true, true},
        {"2147483649", "SFInt32", true, false},
        {"+1.5e3", "SFFloat", true, true},
        {".5", "SFTime", true, true},
        {"nan", "SFFloat", true, false},
        {"0 1 0 3.14", "SFRotation", true, true},
        {"0 1 0", "SFRotation", true, false},
        {"[ 1 2, 3 4 ]", "MFVec2f", false, true},
        {"[ 1 2, 3 4", "MFVec2f", false, false},
        {"1 2 3 4", "MFVec2f", true, true},
        {"[1 2]", "MFVec2f", true, false},
        {"\"a \\\"b\\\"\" \"c\"", "MFString", true, true},
        {"[ \"a\", \"b\" ]", "MFString", false, true},
        {"\"a\" \"b\"", "SFString", false, false},
        {"any text", "SFString", true, true},
        {"1 1 1 0xFF 0 0 0", "MFImage", true, true},
        {"1 1 1 0xFF 2", "MFImage", true, false},
        {"1&#10;2&#10;3", "SFVec3f", true, true},
        {"whatever", "SFNode", true, true},
        {"whatever", "TipoDesconocido", true, true},
    };
    // Only whether there is a reason is compared, not its wording; the message prints the reason
    // to show why a verdict was unexpected.
    for (const Valor& v : valores)
        EXPECT_EQ(ComprobacionValores::MotivoValor(v.valor, v.tipo, v.xml).empty(), v.valido)
            << v.tipo << " '" << v.valor << "' "
            << ComprobacionValores::MotivoValor(v.valor, v.tipo, v.xml);
}

TEST_F(ComprobacionValoresTest, TheExamplesGiveNone) {
    ComprobacionValores comprobacion("set_", "_changed");
    int leidos = 0;
    for (const auto& f :
         std::filesystem::directory_iterator(std::string(TRAMOYA_DATA_DIR) + "/Examples")) {
        // The kind is left to the reader, as the examples are not assumed to be all of one kind.
        LecturaFichero lectura = gestor.LeerFichero(f.path().string(), AperturaEscena::Automatica);
        // Stops the test at a file that gave no tree, so that an unread example cannot pass as one
        // without findings.
        ASSERT_TRUE(lectura.raiz) << f.path();
        EXPECT_EQ(ComprobacionValores::Lineas(comprobacion.Comprobar(lectura.raiz.get())),
                  ListaLineas{})
            << f.path();
        ++leidos;
    }
    // With an empty folder the loop would check nothing and the test would still pass.
    EXPECT_GT(leidos, 0);
}
