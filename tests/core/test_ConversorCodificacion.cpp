// Small scenes converted between the two encodings, one case per type and construct, both
// ways: the XML text must give the classic text and the classic text the XML text (blanks
// compared as one space), and a second conversion there and back gives the first again.
#include "model/ConversorCodificacion.h"
#include "tests/support/CatalogosPrueba.h"

#include <gtest/gtest.h>

namespace {

// Runs of blanks as one space, none next to the markup characters.
std::string Compacto(std::string_view t) {
    // Filled one character at a time. Both sides of a comparison must reach this form: texts from
    // the converter go through here, while the cuerpo of a CasoTardio is already written in it by
    // hand.
    std::string r;
    // Set while a run of blanks is pending. The run is only settled when the next other character
    // arrives, so blanks at the end of the text leave nothing behind.
    bool blanco = false;
    for (char c : t) {
        // Blanks inside quoted strings and CDATA sections count like any others, so a comparison
        // of compacted texts does not notice a changed number of spaces within a value.
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            blanco = true;
            continue;
        }
        // A pending run becomes one space unless it opens the text, follows '>' or precedes '<'.
        // So "<Group>\n  <Box/>" gives "<Group><Box/>" and "Group  {\n}" gives "Group { }". A
        // classic string is treated alike: "& <b> 'q'" becomes "&<b>'q'", which is harmless as
        // long as both sides are compacted.
        if (blanco && !r.empty() && r.back() != '>' && c != '<') r += ' ';
        blanco = false;
        r += c;
    }
    return r;
}

// Wraps scene content in a complete XML document. cabeza goes between the X3D start tag and the
// Scene element, where the head element belongs.
std::string Xml(std::string_view cuerpo, std::string_view cabeza = "") {
    // The profile and version match those Clasica writes, so that a case's two texts describe the
    // same scene. Immersive is also the word CuerpoClasico looks for in the converted text.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<X3D profile='Immersive' version='3.0'>\n" +
           std::string(cabeza) + "<Scene>\n" + std::string(cuerpo) + "\n</Scene>\n</X3D>\n";
}

// The classic counterpart of Xml. Nothing is put between cabeza and cuerpo, so a header must end
// its own last line and a wanted blank line must come with the body.
std::string Clasica(std::string_view cuerpo, std::string_view cabeza = "") {
    return "#X3D V3.0 utf8\nPROFILE Immersive\n" + std::string(cabeza) + std::string(cuerpo) + "\n";
}

// One scene in both encodings. Each text is the input of one direction and the expected result of
// the other, so both must be spelled as the converter writes them, apart from blanks.
struct Caso {
    const char* nombre;
    // Attribute order, quote characters and entities count in the comparison: attributes stand in
    // single quotes, and an apostrophe within a value is written &apos;.
    const char* xml;     // inside the Scene element
    // Brackets count too: a multiple-value field is expected with them even around a single value,
    // as in url ["a.png"]. Commas between values are expected to pass through as given.
    const char* clasica; // after the header
};

// To add a type or construct, give both texts in the converter's own spelling. A form that is only
// accepted as input, but written differently, fails the comparison in the opposite direction.
const Caso CASOS[] = {
    {"MF values gain and lose their brackets", "<Coordinate point='0 0 0, 1 0 0'/>",
     "Coordinate { point [ 0 0 0, 1 0 0 ] }"},
    {"MFInt32", "<IndexedFaceSet coordIndex='0 1 2 -1'/>",
     "IndexedFaceSet { coordIndex [ 0 1 2 -1 ] }"},
    {"SF values stay as they are", "<Transform translation='1 2 3' rotation='0 1 0 1.5'/>",
     "Transform { translation 1 2 3 rotation 0 1 0 1.5 }"},
    {"SFBool", "<IndexedFaceSet solid='false' ccw='true'/>",
     "IndexedFaceSet { solid FALSE ccw TRUE }"},
    {"SFString quoting and escaping",
     "<WorldInfo title='say &quot;hi&quot; \\ &amp; &lt;b&gt; &apos;q&apos;'/>",
     "WorldInfo { title \"say \\\"hi\\\" \\\\ & <b> 'q'\" }"},
    {"MFString lists", "<WorldInfo info='&quot;a&quot; &quot;b \\&quot;c\\&quot;&quot;'/>",
     "WorldInfo { info [\"a\" \"b \\\"c\\\"\"] }"},
    {"MFString of one unquoted XML value", "<ImageTexture url='&quot;a.png&quot;'/>",
     "ImageTexture { url [\"a.png\"] }"},
    {"comments", "<!-- one --><Group/>", "# one\nGroup { }"},
    {"DEF and USE", "<Group DEF='G'/><Group USE='G'/>", "DEF G Group { } USE G"},
    {"USE in a node field",
     "<Shape><Appearance DEF='A'/></Shape><Shape><Appearance USE='A'/></Shape>",
     "Shape { appearance DEF A Appearance { } } Shape { appearance USE A }"},
    {"node fields and containerField",
     "<Collision><Shape containerField='proxy'/><Group/></Collision>",
     "Collision { proxy Shape { } children [ Group { } ] }"},
    {"ROUTE",
     "<TimeSensor DEF='T'/><PositionInterpolator DEF='P'/>"
     "<ROUTE fromNode='T' fromField='fraction_changed' toNode='P' toField='set_fraction'/>",
     "DEF T TimeSensor { } DEF P PositionInterpolator { } "
     "ROUTE T.fraction_changed TO P.set_fraction"},
    {"IMPORT and EXPORT",
     "<Inline DEF='I' url='&quot;b.x3d&quot;'/><IMPORT inlineDEF='I' importedDEF='X' AS='Y'/>"
     "<Group DEF='G'/><EXPORT localDEF='G' AS='H'/>",
     "DEF I Inline { url [\"b.x3d\"] } IMPORT I.X AS Y DEF G Group { } EXPORT G AS H"},
    {"prototypes with their interface and IS",
     "<ProtoDeclare name='P'><ProtoInterface>"
     "<field name='c' type='SFColor' accessType='inputOutput' value='1 0 0'/>"
     "<field name='g' type='MFNode' accessType='initializeOnly'><Box/></field>"
     "</ProtoInterface><ProtoBody><Material><IS><connect nodeField='diffuseColor' "
     "protoField='c'/></IS></Material></ProtoBody></ProtoDeclare>"
     "<ProtoInstance name='P' DEF='I'><fieldValue name='c' value='0 1 0'/>"
     "<fieldValue name='g'><Sphere/></fieldValue></ProtoInstance>",
     "PROTO P [ inputOutput SFColor c 1 0 0 initializeOnly MFNode g [ Box { } ] ] "
     "{ Material { diffuseColor IS c } } DEF I P { c 0 1 0 g [ Sphere { } ] }"},
    {"external prototypes",
     "<ExternProtoDeclare name='E' url='&quot;e.x3d#E&quot; &quot;f.x3d&quot;'>"
     "<field name='s' type='SFFloat' accessType='inputOutput'/></ExternProtoDeclare>"
     "<ProtoInstance name='E'><fieldValue name='s' value='2'/></ProtoInstance>",
     "EXTERNPROTO E [ inputOutput SFFloat s ] [\"e.x3d#E\" \"f.x3d\"] E { s 2 }"},
    {"Scripts with their interface and code",
     "<Script DEF='S'><field name='on' type='SFBool' accessType='inputOnly'/>"
     "<field name='n' type='SFString' accessType='initializeOnly' value='x'/>"
     "<![CDATA[ecmascript: function on(v) { if (a < b && c) s = \"\\n\"; }]]></Script>",
     "DEF S Script { inputOnly SFBool on initializeOnly SFString n \"x\" "
     "url [\"ecmascript: function on(v) { if (a < b && c) s = \\\"\\\\n\\\"; }\"] }"},
};

} // namespace

// Shares one set of node catalogues among the tests and cuts converted texts down to the part a
// case describes. The catalogues tell the converter the types of fields, which is why nodes absent
// from them are reported as not registered.
class ConversorCodificacionTest : public ::testing::Test {
protected:
    // GoogleTest runs this once before the first test of the suite, so the catalogues are built
    // once rather than for every test.
    static void SetUpTestSuite() { catalogos = new CatalogosPrueba(); }
    // Runs after the last test of the suite. The pointer is cleared so that it does not outlive
    // what it pointed to.
    static void TearDownTestSuite() {
        delete catalogos;
        catalogos = nullptr;
    }
    // Converts with the default writing settings. destino is one of the converter's two constants,
    // CLASICA or XML, and names the encoding wanted; the encoding of texto is not given.
    std::string Convertir(std::string_view texto, const char* destino,
                          std::vector<std::string>& problemas) {
        // A new converter for each call keeps one conversion from depending on an object used by
        // the one before. It gets the catalogue as a plain pointer, and the catalogues stay alive
        // until the suite is torn down.
        return ConversorCodificacion(catalogos->nodosX3D.get(), AjustesEscritura())
            .Convertir(texto, destino, problemas);
    }
    // The text without its header lines, compacted.
    static std::string CuerpoClasico(const std::string& t) {
        // 17 is the length of "PROFILE Immersive", so the cut falls just behind the profile name;
        // the line break that follows is dropped by Compacto. The text must contain that line, so
        // this serves only scenes with the Immersive profile.
        return Compacto(t.substr(t.find("PROFILE Immersive") + 17));
    }
    static std::string CuerpoXml(const std::string& t) {
        // 7 is the length of "<Scene>": a is the first position of the content. The text must hold
        // both the start and the end tag, and the XML declaration, X3D tag and head stay out of
        // the comparison.
        const size_t a = t.find("<Scene>") + 7;
        return Compacto(t.substr(a, t.find("</Scene>") - a));
    }
    // Owned by the suite, not by a test object: GoogleTest makes a new fixture object for each
    // test, and a plain member would build the catalogues again each time.
    static CatalogosPrueba* catalogos;
};

CatalogosPrueba* ConversorCodificacionTest::catalogos = nullptr;

// Runs each entry of CASOS in both directions and then round again. The cases' names go into the
// messages, because all of them share this one test.
TEST_F(ConversorCodificacionTest, EachTypeAndConstructBothWays) {
    for (const Caso& c : CASOS) {
        std::vector<std::string> problemas;
        // First direction: the XML text inside a full document must give the classic text of the
        // case.
        const std::string clasica =
            Convertir(Xml(c.xml), ConversorCodificacion::CLASICA, problemas);
        // The message calls front(), which needs a problem in the list. That holds because
        // GoogleTest evaluates the streamed part only when the expectation fails, that is, when
        // the list is not empty.
        EXPECT_TRUE(problemas.empty()) << c.nombre << ": " << problemas.front();
        EXPECT_EQ(CuerpoClasico(clasica), Compacto(c.clasica)) << c.nombre;
        // Second direction, starting from the case's own classic text and not from the result
        // above, so that an error in one direction cannot be cancelled out by the other.
        const std::string xml =
            Convertir(Clasica(c.clasica), ConversorCodificacion::XML, problemas);
        EXPECT_TRUE(problemas.empty()) << c.nombre << ": " << problemas.front();
        // The expected side is wrapped by Xml and cut out again by CuerpoXml, so both sides lose
        // their surroundings and blanks in the same way.
        EXPECT_EQ(CuerpoXml(xml), CuerpoXml(Xml(c.xml))) << c.nombre;
        // there and back again gives the same text
        std::vector<std::string> otros;
        // Starts from the text the converter wrote, not from the table, since the table's layout
        // differs from the written one.
        const std::string xml2 = Convertir(clasica, ConversorCodificacion::XML, otros);
        // Compared without Compacto: here line breaks and indentation must come back exactly as
        // well.
        EXPECT_EQ(Convertir(xml2, ConversorCodificacion::CLASICA, otros), clasica) << c.nombre;
        EXPECT_TRUE(otros.empty()) << c.nombre;
    }
}

// Covers what the bodies in CASOS leave out: components, units, meta data, version and profile.
TEST_F(ConversorCodificacionTest, HeaderBothWays) {
    const char* xml = "<head><component name='Geospatial' level='1'/>"
                      "<unit category='length' name='km' conversionFactor='1000'/>"
                      "<meta name='title' content='A &quot;b&quot;'/></head>";
    // Ends with a line break because Clasica joins it directly to the body. The quotes in the
    // title are &quot; in XML and a backslash with a quote here.
    const char* clasica =
        "COMPONENT Geospatial:1\nUNIT length km 1000\nMETA \"title\" \"A \\\"b\\\"\"\n";
    std::vector<std::string> problemas;
    const std::string a =
        Convertir(Xml("<Group/>", xml), ConversorCodificacion::CLASICA, problemas);
    // The whole text is compared, layout included. The body passed in starts with a line break,
    // which makes the blank line expected between the header and the first node.
    EXPECT_EQ(a, Clasica("\nGroup {\n}", clasica));
    // Converts the result just obtained, so the header has to survive the way back too.
    const std::string b = Convertir(a, ConversorCodificacion::XML, problemas);
    // A search and not an equality, because the converted document also holds the declaration, the
    // X3D tag and the scene. The head's elements must still come in the same order with the same
    // attribute order.
    EXPECT_NE(Compacto(b).find(Compacto(xml)), std::string::npos) << b;
    EXPECT_TRUE(problemas.empty());
    // the version of the XML names the classic first line, and back
    const std::string v = Convertir("<X3D version='3.3' profile='Interchange'><Scene/></X3D>",
                                    ConversorCodificacion::CLASICA, problemas);
    // The attributes were given version first, yet the classic text has a fixed order: the version
    // in the first line, the profile in the second.
    EXPECT_TRUE(v.starts_with("#X3D V3.3 utf8\nPROFILE Interchange\n")) << v;
    EXPECT_NE(Convertir(v, ConversorCodificacion::XML, problemas)
                  .find("<X3D profile='Interchange' version='3.3'"),
              std::string::npos);
    // VRML97 names no profile: the scene gets Immersive, and its field access names the
    // X3D ones
    const std::string w = Convertir("#VRML V2.0 utf8\nPROTO P [ exposedField SFFloat f 1 ] { }\n",
                                    ConversorCodificacion::XML, problemas);
    // The 2.0 of the VRML97 first line is not carried over; the XML is expected to state version
    // 3.0.
    EXPECT_NE(w.find("profile='Immersive' version='3.0'"), std::string::npos) << w;
    EXPECT_NE(w.find("accessType='inputOutput' value='1'"), std::string::npos) << w;
    EXPECT_TRUE(problemas.empty());
}

// What cannot be converted exactly is listed with its element path; the text is still
// written as close as it can be.
TEST_F(ConversorCodificacionTest, WhatCannotBeConvertedExactlyIsListed) {
    struct Problema {
        const char* texto;
        const char* destino;
        // Path, one space, then the message. The path joins the elements with backslashes and adds
        // a DEF name after a colon, as in \Transform:T\Frob; a lone backslash is the scene itself.
        const char* problema;
    } casos[] = {
        {"<X3D><Scene><Transform DEF='T'><Frob a='1'/></Transform></Scene></X3D>",
         ConversorCodificacion::CLASICA,
         "\\Transform:T\\Frob The node Frob is not registered: the types of its fields are "
         "unknown."},
        {"<X3D><Scene><Group frob='1'/></Scene></X3D>", ConversorCodificacion::CLASICA,
         "\\Group The field frob of Group is unknown: its type is not known."},
        {"<X3D><Scene><ProtoDeclare name='P' appinfo='x'/></Scene></X3D>",
         ConversorCodificacion::CLASICA, "\\ The appinfo of the prototype P has no classic form."},
        {"<X3D><Scene><ProtoInstance name='Q'><fieldValue name='a' value='1'/></ProtoInstance>"
         "</Scene></X3D>",
         ConversorCodificacion::CLASICA,
         "\\Q The node Q is not registered: the types of its fields are unknown."},
        {"#X3D V3.0 utf8\nGroup { children [ Frob { a 1 2 } ] }\n", ConversorCodificacion::XML,
         "\\Group\\Frob The node Frob is not registered: the types of its fields are unknown."},
        {"#X3D V3.0 utf8\nShape { geometry USE B }\n", ConversorCodificacion::XML,
         "\\Shape USE B names no node given before it."},
    };
    for (const Problema& c : casos) {
        std::vector<std::string> problemas;
        const std::string t = Convertir(c.texto, c.destino, problemas);
        // ASSERT and not EXPECT: the next check calls front(), which is undefined on an empty
        // list.
        ASSERT_FALSE(problemas.empty()) << c.texto;
        // Only the first problem is pinned, so a case may list further ones after it.
        EXPECT_EQ(problemas.front(), c.problema) << c.texto;
        EXPECT_FALSE(t.empty());
    }
}

// Classic text that ends inside a string or a string list (found by the fuzz target: the
// reader stepped past the end) is listed, never read beyond its end.
TEST_F(ConversorCodificacionTest, TextEndingInsideAStringIsListed) {
    // Local to this test, where it hides the Caso of the table above.
    struct Caso {
        const char* texto;
        // Only a part of the message, since the full text of a problem also holds its place.
        const char* problema;
    } casos[] = {
        {"#X3D V3.0 utf8\nWorldInfo { title \"abc", "A string does not end."},
        {"#X3D V3.0 utf8\nWorldInfo { info [ \"a\" \"b", "A string does not end."},
        {"#X3D V3.0 utf8\nWorldInfo { info [ \"a\" ", "Expected ]."},
    };
    for (const Caso& c : casos) {
        std::vector<std::string> problemas;
        std::string t;
        // The call is inside the macro so that an exception is reported with the text that caused
        // it, and the remaining cases still run.
        EXPECT_NO_THROW(t = Convertir(c.texto, ConversorCodificacion::XML, problemas)) << c.texto;
        // The expected problem may stand anywhere in the list, because a text cut off early can
        // lead to other problems as well.
        bool hallado = false;
        for (const std::string& p : problemas)
            hallado = hallado || p.find(c.problema) != std::string::npos;
        EXPECT_TRUE(hallado) << c.texto;
    }
}

// Nodes nested deeper than the converter keeps are left out with a problem, in both
// directions, and the text is still written.
TEST_F(ConversorCodificacionTest, DeepNestingIsListedNotCrashed) {
    // Both texts describe the same scene, built side by side so that each direction meets the same
    // depth.
    std::string xml = "<X3D><Scene>", clasica = "#X3D V3.0 utf8\n";
    // 3000 levels are ten times the 300 named in the expected message, far past the limit and not
    // just at its edge.
    for (int i = 0; i < 3000; ++i) {
        xml += "<Group>";
        clasica += "Group { children [ ";
    }
    for (int i = 0; i < 3000; ++i) {
        xml += "</Group>";
        clasica += "] } ";
    }
    // The Box comes after all the closing tags, back at the top level. It is reached only if the
    // converter gets past the whole deep part and goes on from the right place.
    xml += "<Box/></Scene></X3D>";
    clasica += "Box { }";
    for (const auto& [texto, destino] :
         {std::pair{xml, ConversorCodificacion::CLASICA}, {clasica, ConversorCodificacion::XML}}) {
        std::vector<std::string> problemas;
        const std::string t = Convertir(texto, destino, problemas);
        // Exactly one problem, although some 2700 levels lie beyond the limit: the depth is
        // reported once, not for every node left out.
        ASSERT_EQ(problemas.size(), 1u) << destino;
        EXPECT_NE(problemas.front().find("The scene nests nodes deeper than 300 levels"),
                  std::string::npos);
        // Shows that what follows the nested part is still converted.
        EXPECT_NE(t.find("Box"), std::string::npos) << destino;
    }
}

// The indentation comes from the settings given, in both directions; a number outside 1 to 8
// indents by 2.
TEST_F(ConversorCodificacionTest, IndentationOfTheSettingsGiven) {
    const struct {
        int anidamiento;
        // The blanks expected for one level. 1, 4 and 8 are taken as given, while 0, -3 and 9 lie
        // outside the range and give 2.
        size_t blancos;
    } casos[] = {{1, 1}, {4, 4}, {8, 8}, {0, 2}, {-3, 2}, {9, 2}};
    for (const auto& c : casos) {
        AjustesEscritura ajustes;
        ajustes.anidamiento = c.anidamiento;
        // Built here rather than through the fixture's Convertir, which uses the default settings
        // only.
        const ConversorCodificacion conversor(catalogos->nodosX3D.get(), ajustes);
        std::vector<std::string> problemas;
        const std::string clasica = conversor.Convertir(Xml("<Group><Shape/></Group>"),
                                                        ConversorCodificacion::CLASICA, problemas);
        // The line break in front makes the count exact: with one blank too many, the text after
        // the break would no longer match. The children field is one level inside Group.
        EXPECT_NE(clasica.find("\n" + std::string(c.blancos, ' ') + "children [\n"),
                  std::string::npos)
            << c.anidamiento << "\n"
            << clasica;
        // Shape stands inside the brackets of children, so two levels deep: 8 blanks for a setting
        // of 4.
        EXPECT_NE(clasica.find("\n" + std::string(2 * c.blancos, ' ') + "Shape {\n"),
                  std::string::npos)
            << c.anidamiento << "\n"
            << clasica;
        const std::string xml = conversor.Convertir(Clasica("Group { children [ Shape { } ] }"),
                                                    ConversorCodificacion::XML, problemas);
        // Three levels in XML, because X3D, Scene and Group enclose the Shape: 12 blanks for a
        // setting of 4, and 6 for the setting 9, which counts as 2.
        EXPECT_NE(xml.find("\n" + std::string(3 * c.blancos, ' ') + "<Shape/>\n"),
                  std::string::npos)
            << c.anidamiento << "\n"
            << xml;
        EXPECT_TRUE(problemas.empty());
    }
}

// Parts that come in an order the other encoding cannot follow as they come: a value after a
// node's content, an IS after its declaration, a field's nodes around other elements, a
// second node for a single-node field, a prototype declared after its use or with its
// interface after its body, header parts after the scene's nodes. Each still goes where it
// belongs, and the problems come in the order of the text written.
struct CasoTardio {
    const char* que;
    const char* texto;
    // Must be the converter's own constant, because the test compares it with XML as a pointer,
    // not by its characters.
    const char* destino;
    const char* cuerpo; // compacted, after the X3D start tag or the PROFILE line
    // The complete list in its order; empty means that the conversion must report nothing.
    std::vector<std::string> problemas;
};

// Each entry goes one way only, and some go from XML to XML, which checks the reordering without a
// change of encoding. In the single-node case the second Appearance is not written, yet the
// unknown Frob inside it is still listed, ahead of the problem of the Shape around it.
const CasoTardio CASOS_TARDIOS[] = {
    {"values after the node's content join its start tag",
     "#X3D V3.0 utf8\nIndexedFaceSet { coord Coordinate { point [ 0 0 0 ] } "
     "coordIndex [ 0 1 2 -1 ] solid FALSE }\n",
     ConversorCodificacion::XML,
     "<Scene><IndexedFaceSet coordIndex='0 1 2 -1' solid='false'><Coordinate "
     "point='0 0 0'/></IndexedFaceSet></Scene></X3D>",
     {}},
    {"and so at every level",
     "#X3D V3.0 utf8\nTransform { children [ Shape { geometry IndexedFaceSet { coord "
     "Coordinate { point [ 0 0 0 ] } coordIndex [ 0 -1 ] } } ] translation 1 2 3 }\n",
     ConversorCodificacion::XML,
     "<Scene><Transform translation='1 2 3'><Shape><IndexedFaceSet coordIndex='0 -1'>"
     "<Coordinate point='0 0 0'/></IndexedFaceSet></Shape></Transform></Scene></X3D>",
     {}},
    {"declarations first, IS together, the code last",
     "#X3D V3.0 utf8\nPROTO P [ inputOnly SFBool x inputOutput SFVec3f t 0 0 0 ] { DEF S "
     "Script { inputOnly SFBool x IS x url \"javascript: function x(v) { }\" outputOnly "
     "SFBool y } Transform { children [ Shape { } ] translation IS t } }\n",
     ConversorCodificacion::XML,
     "<Scene><ProtoDeclare name='P'><ProtoInterface><field name='x' type='SFBool' "
     "accessType='inputOnly'/><field name='t' type='SFVec3f' accessType='inputOutput' "
     "value='0 0 0'/></ProtoInterface><ProtoBody><Script DEF='S'><field name='x' "
     "type='SFBool' accessType='inputOnly'/><field name='y' type='SFBool' "
     "accessType='outputOnly'/><IS><connect nodeField='x' protoField='x'/></IS><![CDATA["
     "javascript: function x(v) { }]]></Script><Transform><IS><connect "
     "nodeField='translation' protoField='t'/></IS><Shape/></Transform></ProtoBody>"
     "</ProtoDeclare></Scene></X3D>",
     {}},
    {"a field's nodes together where its first one stands",
     "<X3D><Scene><Collision><Shape/><!-- a --><Box containerField='proxy'/><Shape/>"
     "</Collision></Scene></X3D>",
     ConversorCodificacion::CLASICA,
     "Collision { children [ Shape { } Shape { } ] # a proxy Box { } }",
     {}},
    {"the IS of a declared field on its declaration",
     "<X3D><Scene><ProtoDeclare name='P'><ProtoInterface><field name='on' type='SFBool' "
     "accessType='inputOnly'/></ProtoInterface><ProtoBody><Script><field name='on' "
     "type='SFBool' accessType='inputOnly'/><field name='k' type='SFInt32' "
     "accessType='initializeOnly' value='1'/><IS><connect nodeField='on' "
     "protoField='on'/></IS></Script></ProtoBody></ProtoDeclare></Scene></X3D>",
     ConversorCodificacion::CLASICA,
     "PROTO P [ inputOnly SFBool on ] { Script { inputOnly SFBool on IS on initializeOnly "
     "SFInt32 k 1 } }",
     {}},
    {"a second node of a single-node field after others",
     "<X3D><Scene><Shape><Appearance/><Box/><Appearance><Frob/></Appearance><Sphere/>"
     "</Shape></Scene></X3D>",
     ConversorCodificacion::CLASICA,
     "Shape { appearance Appearance { } geometry Box { } }",
     {"\\Shape\\Appearance\\Frob The node Frob is not registered: the types of its fields "
      "are unknown.",
      "\\Shape More than one node in the single-node field appearance.",
      "\\Shape More than one node in the single-node field geometry."}},
    {"a prototype declared after its use",
     "<X3D><Scene><ProtoInstance name='Q'><Box/></ProtoInstance><ProtoDeclare name='Q'>"
     "<ProtoInterface><field name='children' type='SFNode' accessType='initializeOnly'/>"
     "</ProtoInterface><ProtoBody><Group/></ProtoBody></ProtoDeclare></Scene></X3D>",
     ConversorCodificacion::CLASICA,
     "Q { geometry [ Box { } ] } PROTO Q [ initializeOnly SFNode children NULL ] { Group { "
     "} }",
     {"\\Q The node Q is not registered: the types of its fields are unknown.",
      "\\Q The field geometry of Q is unknown: its type is not known."}},
    {"an interface after the body",
     "<X3D><Scene><ProtoDeclare name='R'><ProtoBody><Group/></ProtoBody><ProtoInterface>"
     "<field name='a' type='SFInt32' accessType='initializeOnly' value='1'/>"
     "</ProtoInterface></ProtoDeclare></Scene></X3D>",
     ConversorCodificacion::CLASICA,
     "PROTO R [ initializeOnly SFInt32 a 1 ] { Group { } }",
     {}},
    {"an interface after the body, in XML again",
     "<X3D><Scene><ProtoDeclare name='R'><ProtoBody><Group/></ProtoBody><ProtoInterface>"
     "<field name='a' type='SFInt32' accessType='initializeOnly' value='1'/>"
     "</ProtoInterface></ProtoDeclare></Scene></X3D>",
     ConversorCodificacion::XML,
     "<Scene><ProtoDeclare name='R'><ProtoInterface><field name='a' type='SFInt32' "
     "accessType='initializeOnly' value='1'/></ProtoInterface><ProtoBody><Group/>"
     "</ProtoBody></ProtoDeclare></Scene></X3D>",
     {}},
    {"a declaration after the node's content",
     "<X3D><Scene><Script><Box containerField='metadata'/><field name='a' type='SFInt32' "
     "accessType='initializeOnly' value='1'/></Script></Scene></X3D>",
     ConversorCodificacion::XML,
     "<Scene><Script><field name='a' type='SFInt32' accessType='initializeOnly' "
     "value='1'/><Box containerField='metadata'/></Script></Scene></X3D>",
     {}},
    {"an instance's field given nodes twice",
     "#X3D V3.0 utf8\nPROTO P [ initializeOnly MFNode g [ ] initializeOnly SFInt32 b 0 ] "
     "{ Group { } }\nP { g [ Box { } ] b 1 g [ Sphere { } ] }\n",
     ConversorCodificacion::XML,
     "<Scene><ProtoDeclare name='P'><ProtoInterface><field name='g' type='MFNode' "
     "accessType='initializeOnly'/><field name='b' type='SFInt32' "
     "accessType='initializeOnly' value='0'/></ProtoInterface><ProtoBody><Group/>"
     "</ProtoBody></ProtoDeclare><ProtoInstance name='P'><fieldValue name='g'><Box/>"
     "<Sphere/></fieldValue><fieldValue name='b' value='1'/></ProtoInstance></Scene></X3D>",
     {}},
    {"header parts after the nodes, classic",
     "#X3D V3.0 utf8\nGroup { }\nMETA \"a\" \"b\"\nCOMPONENT Geo:1\n",
     ConversorCodificacion::XML,
     "<head><component name='Geo' level='1'/><meta name='a' content='b'/></head><Scene>"
     "<Group/></Scene></X3D>",
     {}},
    {"header parts after the nodes, XML",
     "<X3D><Scene><Group/><meta name='a' content='b'/></Scene></X3D>",
     ConversorCodificacion::CLASICA,
     "META \"a\" \"b\" Group { }",
     {}},
};

// Unlike the test over CASOS, this compares everything after the header mark, so a head element
// and the closing X3D tag are part of the expected text.
TEST_F(ConversorCodificacionTest, PartsThatComeLateGoWhereTheyBelong) {
    for (const auto& c : CASOS_TARDIOS) {
        std::vector<std::string> problemas;
        const std::string t = Convertir(c.texto, c.destino, problemas);
        // The mark ends the part that is the same for each case: the schema name that closes the
        // X3D start tag, or the profile line. Scenes that name no profile are expected to get
        // Immersive, so the classic mark is there for them too.
        const std::string_view marca =
            c.destino == ConversorCodificacion::XML ? ".xsd'>" : "PROFILE Immersive";
        // Stops before the substr below, whose start is computed from the position found and would
        // be meaningless without one.
        ASSERT_NE(t.find(marca), std::string::npos) << c.que;
        // Only the converter's text is compacted; cuerpo must already have that form, with no
        // blanks around tags.
        EXPECT_EQ(Compacto(t.substr(t.find(marca) + marca.size())), c.cuerpo) << c.que;
        // Compares number, wording and order of the problems, which is stricter than the checks on
        // the first problem above.
        EXPECT_EQ(problemas, c.problemas) << c.que;
    }
}
