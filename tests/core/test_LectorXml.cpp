/*
 * Feeds X3D text in XML form to the scene reader and checks the node tree that comes back, along
 * with problem lines, unregistered names and messages. Most checks go through Leer, whose Lectura
 * holds the tree and the problems; a few call gestor.LeerEscena or LectorXml directly to reach the
 * messages or the intermediate text. LectorXmlVuelta adds the way back: Vuelta writes a tree,
 * reads the text again and requires the same tree and an identical second writing. Sources use LF,
 * while the tree holds CR LF.
 */
#include "base/InteraccionGrabadora.h"
#include "model/IndiceCatalogo.h"
#include "model/LectorXml.h"
#include "tests/support/LecturaPrueba.h"
#include "tests/support/VolcadoArbol.h"

#include <gtest/gtest.h>

using LectorXmlTest = LecturaPrueba;

namespace {

// The text ends right after the line of the Scene start tag, so a test can append any body, even
// one that is cut short. It is a char pointer: joining it to a literal needs a std::string first.
const char* const CABECERA = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<!DOCTYPE X3D PUBLIC \"ISO//Web3D//DTD X3D 3.0//EN\" "
                             "\"http://www.web3d.org/specifications/x3d-3.0.dtd\">\n"
                             "<X3D version='3.0' profile='Immersive'>\n"
                             "  <Scene>\n";

// Puts the body between the header and the end tags of Scene and X3D. With nothing else behind the
// scene, the footer of such a document is empty.
std::string Escena(const std::string& cuerpo) {
    return CABECERA + cuerpo + "\n  </Scene>\n</X3D>";
}

} // namespace

TEST_F(LectorXmlTest, HeaderKeptVerbatimUpToTheSceneTag) {
    Lectura l = Leer(Escena("<Group/>"));
    EXPECT_TRUE(l.problemas.empty());
    const TipoRaiz* raiz = l.raiz->GetRaiz();
    EXPECT_EQ(raiz->codificacion, "XML");
    EXPECT_EQ(raiz->cabecera, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                              "<!DOCTYPE X3D PUBLIC \"ISO//Web3D//DTD X3D 3.0//EN\" "
                              "\"http://www.web3d.org/specifications/x3d-3.0.dtd\">\r\n"
                              "<X3D version='3.0' profile='Immersive'>\r\n"
                              "  <Scene>\r\n");
    EXPECT_EQ(raiz->fichero, "escena.x3d");
    EXPECT_EQ(Hijos(l.raiz.get(), ELEM_NODO).size(), 1u);

    // The header ends with the tag itself: the rest of its line is body.
    Lectura una = Leer("<X3D><Scene><Shape><Box size='1 2 3'/></Shape><Group/></Scene></X3D>");
    // Googletest evaluates the streamed message just when the check fails, so problemas[0] is not
    // read from an empty list. The same form is used throughout the tests below.
    EXPECT_TRUE(una.problemas.empty()) << una.problemas[0];
    EXPECT_EQ(una.raiz->GetRaiz()->cabecera, "<X3D><Scene>\r\n");
    auto nodos = Hijos(una.raiz.get(), ELEM_NODO);
    ASSERT_EQ(nodos.size(), 2u);
    EXPECT_EQ(Valor(NodoEn(nodos[0], "geometry"), "size"), "1 2 3");
}

TEST_F(LectorXmlTest, FragmentsWithoutSceneTagAreReadWhole) {
    Lectura l = Leer("<Transform DEF='T'>\n<Shape/>\n</Transform>\n<Group/>", 0, true);
    EXPECT_TRUE(l.problemas.empty());
    // NO is what cabecera holds when no Scene tag was found; later tests use it to tell a lost
    // header from a kept one.
    EXPECT_EQ(l.raiz->GetRaiz()->cabecera, "NO\r\n");
    EXPECT_EQ(Hijos(l.raiz.get(), ELEM_NODO).size(), 2u);
    // A byte-order mark does not hide the XML.
    Lectura bom = Leer("\xEF\xBB\xBF<Group/>");
    EXPECT_TRUE(bom.problemas.empty());
    EXPECT_EQ(bom.raiz->GetRaiz()->codificacion, "XML");
    EXPECT_EQ(Hijos(bom.raiz.get(), ELEM_NODO).size(), 1u);
}

TEST_F(LectorXmlTest, OnlyTextsStartingWithALessThanSignTakeTheXmlPath) {
    for (const char* texto : {"#VRML V2.0 utf8\nGroup { }", "DEF G Group { }", "\n\n  Group { }"}) {
        Lectura l = Leer(texto);
        EXPECT_TRUE(l.problemas.empty()) << texto;
        EXPECT_EQ(l.raiz->GetRaiz()->codificacion, "VRML") << texto;
        EXPECT_EQ(Hijos(l.raiz.get(), ELEM_NODO).size(), 1u) << texto;
    }
    Lectura vacia = Leer("\n");
    EXPECT_TRUE(vacia.problemas.empty());
    EXPECT_EQ(vacia.raiz->GetRaiz()->codificacion, "VRML");
}

TEST_F(LectorXmlTest, AttributeValuesReachTheirFieldsWhole) {
    // The values hold a number sign, braces and the word ROUTE, which mean something in VRML text;
    // inside an attribute they are data and must start neither a comment nor a statement.
    Lectura l = Leer(Escena(
        "<Viewpoint description='Entry view position' position='0 0 10'/>\n"
        "<WorldInfo title='Level #1 &amp; &apos;more&apos;' info='\"Model {v2}\" \"ROUTE a\"'/>\n"
        "<Transform translation='1\n        2 3' scale=' 2 2 2 '/>"));
    EXPECT_TRUE(l.problemas.empty()) << l.problemas[0];
    auto nodos = Hijos(l.raiz.get(), ELEM_NODO);
    ASSERT_EQ(nodos.size(), 3u);
    EXPECT_EQ(Valor(nodos[0], "description"), "Entry view position");
    EXPECT_EQ(Valor(nodos[0], "position"), "0 0 10");
    EXPECT_EQ(Valor(nodos[1], "title"), "Level #1 & 'more'");
    EXPECT_EQ(Valor(nodos[1], "info"), "\"Model {v2}\" \"ROUTE a\"");
    EXPECT_TRUE(Comentarios(nodos[1]).empty());
    // The value keeps its line break, now CR LF, but loses the indentation of its second line; the
    // outer blanks of scale below go as well.
    EXPECT_EQ(Valor(nodos[2], "translation"), "1\r\n2 3");
    EXPECT_EQ(Valor(nodos[2], "scale"), "2 2 2");
}

TEST_F(LectorXmlTest, DefUseAndRouteNamesAreTakenWhole) {
    // Blanks, dots and dashes inside these names must not end them, as a blank would in VRML text.
    Lectura l = Leer(Escena("<Group DEF='my group.1'><Shape USE='S-1'/></Group>\n"
                            "<ROUTE fromNode='a.b' fromField='x' toNode='c d' toField='y'/>"));
    EXPECT_TRUE(l.problemas.empty()) << l.problemas[0];
    NodoArbol* grupo = Hijos(l.raiz.get(), ELEM_NODO)[0];
    EXPECT_EQ(grupo->GetNodo()->def, "my group.1");
    auto uses = Hijos(Campo(grupo, "children"), ELEM_USE);
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(uses[0]->GetUSE()->def, "S-1");
    EXPECT_EQ(uses[0]->GetUSE()->tipo, "Shape"); // for a DEF name the writer cannot find
    auto rutas = Hijos(l.raiz.get(), ELEM_RUTADO);
    ASSERT_EQ(rutas.size(), 1u);
    EXPECT_EQ(rutas[0]->GetRutado()->fromNode, "a.b");
    EXPECT_EQ(rutas[0]->GetRutado()->toNode, "c d");
    EXPECT_EQ(rutas[0]->GetRutado()->toField, "y");
}

TEST_F(LectorXmlTest, AnUnknownAttributeIsOneProblem) {
    // The value of the unknown attribute holds the word ROUTE: it has to be dropped as a whole, or
    // its tail could be taken for a statement. The translation after it still arrives, and the
    // problem names the element by path, type and DEF.
    Lectura l = Leer(Escena("<Transform DEF='T' colour='1 0 0 ROUTE x' translation='1 1 1'/>"));
    EXPECT_EQ(l.problemas, ListaLineas{"\\Transform:T Can not create the field colour"});
    EXPECT_EQ(Valor(Hijos(l.raiz.get(), ELEM_NODO)[0], "translation"), "1 1 1");
}

TEST_F(LectorXmlTest, ChildrenGoToTheirContainerFields) {
    // Box names its field, while Appearance and Material rely on the default of their type. The
    // ROUTE of the Group stands before its first Shape and ends up in the body of the node, not in
    // children.
    Lectura l = Leer(Escena("<Shape><Box containerField='geometry'/><Appearance><Material/>"
                            "</Appearance></Shape>\n"
                            "<Group><ROUTE fromNode='a' fromField='b' toNode='c' toField='d'/>"
                            "<Shape/><!-- in between --><Shape/></Group>"));
    EXPECT_TRUE(l.problemas.empty()) << l.problemas[0];
    auto nodos = Hijos(l.raiz.get(), ELEM_NODO);
    ASSERT_EQ(nodos.size(), 2u);
    EXPECT_EQ(NodoEn(nodos[0], "geometry")->GetNodo()->tipo, "Box");
    EXPECT_EQ(NodoEn(nodos[0], "appearance")->GetNodo()->tipo, "Appearance");
    NodoArbol* hijos = Campo(nodos[1], "children");
    EXPECT_EQ(Hijos(hijos, ELEM_NODO).size(), 2u);
    EXPECT_EQ(Comentarios(hijos), std::vector<std::string>{" in between "});
    // A ROUTE in a node's body stays in that node.
    EXPECT_EQ(Hijos(nodos[1], ELEM_RUTADO).size(), 1u);
    EXPECT_TRUE(Hijos(l.raiz.get(), ELEM_RUTADO).empty());
}

namespace {

// The children of an element in slot order, one word each: a node's type, "USE", "ROUTE",
// "#" for a comment.
std::vector<std::string> Secuencia(const NodoArbol* e) {
    std::vector<std::string> r;
    // A null element gives an empty list. UltimoIndice is the last index, hence the inclusive
    // bound; empty slots and field entries are passed over, so what remains is the element's own
    // nodes, USEs, routes and comments.
    for (int32_t i = 0; e && i <= e->hijos.UltimoIndice(); ++i) {
        const NodoArbol* h = e->hijos.Obtener(i);
        if (!h || h->EsCampo()) continue;
        r.push_back(h->EsNodo()         ? h->GetNodo()->tipo
                    : h->EsUSE()        ? "USE"
                    : h->EsRutado()     ? "ROUTE"
                    : h->EsComentario() ? "#"
                                        : "?");
    }
    return r;
}

} // namespace

TEST_F(LectorXmlTest, TopLevelKeepsDocumentOrder) {
    const std::string ruta = "<ROUTE fromNode='A' fromField='b' toNode='C' toField='d'/>\n";
    // Mixes nodes, a USE, routes and comments with elements that are kept raw, such as the
    // prototypes and EXPORT. A containerField means nothing at the top level: it neither moves a
    // node nor gives a problem.
    Lectura l =
        Leer(Escena("<!-- first -->\n" + ruta +
                    "<Viewpoint containerField='x'/>\n"
                    "<ProtoDeclare name='P'><ProtoBody><Group/></ProtoBody></ProtoDeclare>\n"
                    "<Shape USE='S'/>\n<NurbsCurve/>\n<Group DEF='A'/>\n" +
                    ruta +
                    "<ProtoInstance name='P'/>\n<EXPORT localDEF='A' AS='B'/>\n"
                    "<ExternProtoDeclare name='E' url='\"e.x3d\"'/>\n"
                    "<Viewpoint/>\n<Group containerField='y'/>\n<!-- last -->"));
    EXPECT_TRUE(l.problemas.empty()) << l.problemas[0];
    EXPECT_EQ(Secuencia(l.raiz.get()),
              (std::vector<std::string>{"#", "ROUTE", "Viewpoint", "ProtoDeclare", "USE",
                                        "NurbsCurve", "Group", "ROUTE", "ProtoInstance", "EXPORT",
                                        "ExternProtoDeclare", "Viewpoint", "Group", "#"}));
}

TEST_F(LectorXmlTest, RoutesStayWhereTheyStandInsideNodes) {
    const std::string ruta = "<ROUTE fromNode='A' fromField='b' toNode='C' toField='d'/>";
    // Three places for a ROUTE: among the nodes of a list, before the child of an Appearance, and
    // between two different fields.
    Lectura l = Leer(Escena("<Group><Shape/>" + ruta + "<Transform/>" + ruta +
                            "</Group>\n"
                            "<Shape><Appearance>" +
                            ruta +
                            "<Material/></Appearance></Shape>\n"
                            "<Group><MetadataString containerField='metadata'/>" +
                            ruta + "<Shape/></Group>"));
    EXPECT_TRUE(l.problemas.empty()) << l.problemas[0];
    auto nodos = Hijos(l.raiz.get(), ELEM_NODO);
    ASSERT_EQ(nodos.size(), 3u);
    EXPECT_TRUE(Hijos(l.raiz.get(), ELEM_RUTADO).empty());
    // Among the nodes of a list, in place.
    EXPECT_EQ(Secuencia(Campo(nodos[0], "children")),
              (std::vector<std::string>{"Shape", "ROUTE", "Transform", "ROUTE"}));
    // In a node that is no grouping node.
    NodoArbol* aspecto = NodoEn(nodos[1], "appearance");
    EXPECT_EQ(Hijos(aspecto, ELEM_RUTADO).size(), 1u);
    EXPECT_NE(NodoEn(aspecto, "material"), nullptr);
    // Between two fields: in the node's body.
    EXPECT_EQ(Hijos(nodos[2], ELEM_RUTADO).size(), 1u);
    EXPECT_NE(NodoEn(nodos[2], "metadata"), nullptr);
    EXPECT_NE(NodoEn(nodos[2], "children"), nullptr);
}

TEST_F(LectorXmlTest, ANodeForAFieldThatHoldsNoNodesStaysRawInTheBody) {
    // translation holds numbers, so it cannot take the Group. The element stays as raw text in the
    // Transform, and the field keeps its default 0 0 0. The NurbsCurve fares the same with
    // rotation but adds no problem line, as the single entry below shows.
    Lectura l = Leer(Escena("<Transform DEF='T'><Group containerField='translation'/>"
                            "<Shape/></Transform>\n"
                            "<Transform><NurbsCurve containerField='rotation'/></Transform>"));
    EXPECT_EQ(l.problemas, ListaLineas{"\\Transform:T Can not create the field translation"});
    auto nodos = Hijos(l.raiz.get(), ELEM_NODO);
    ASSERT_EQ(nodos.size(), 2u);
    EXPECT_EQ(Valor(nodos[0], "translation"), "0 0 0");
    auto crudos = Hijos(nodos[0], ELEM_NODO);
    ASSERT_EQ(crudos.size(), 1u);
    EXPECT_EQ(Valor(crudos[0], "code"), "<Group containerField='translation'/>");
    EXPECT_NE(NodoEn(nodos[0], "children"), nullptr);
    auto otros = Hijos(nodos[1], ELEM_NODO);
    ASSERT_EQ(otros.size(), 1u);
    EXPECT_EQ(Valor(otros[0], "code"), "<NurbsCurve containerField='rotation'/>");
    EXPECT_EQ(Valor(nodos[1], "rotation"), "0 0 1 0");
}

TEST_F(LectorXmlTest, ARawElementWithoutItsEndTagEndsBeforeTheEndTagOfItsParent) {
    // The Script never closes. Its raw text ends before the end tag of the Group, so Group and
    // Transform close normally and the Viewpoint is read too. The line break behind the field
    // element is not part of the text.
    Lectura l = Leer(Escena("<Transform><Group><Script DEF='S'><field name='a'/>\n"
                            "</Group><Shape/></Transform><Viewpoint/>"));
    EXPECT_EQ(l.problemas, ListaLineas{"\\Transform\\Group\\Script XML error."});
    auto nodos = Hijos(l.raiz.get(), ELEM_NODO);
    ASSERT_EQ(nodos.size(), 2u); // the rest of the scene reads on
    NodoArbol* grupo = NodoEn(nodos[0], "children");
    ASSERT_NE(grupo, nullptr);
    EXPECT_EQ(Valor(NodoEn(grupo, "children"), "code"), "\"<Script DEF='S'><field name='a'/>\"");
    EXPECT_EQ(NodoEn(nodos[0], "children", 1)->GetNodo()->tipo, "Shape");
    EXPECT_EQ(nodos[1]->GetNodo()->tipo, "Viewpoint");
}

TEST_F(LectorXmlTest, CommentsKeepAllTheirLines) {
    // Blanks, number signs and braces in a comment are kept as they stand; just the line ends
    // change. The break before the closing marker counts as text, so the third comment ends in CR
    // LF.
    Lectura l = Leer(Escena("<!--   one line   -->\n<!--#hash-->\n"
                            "<!-- Licence:\n     line two {x}\n  # three\n-->\n<Group/>"));
    EXPECT_TRUE(l.problemas.empty()) << l.problemas[0];
    EXPECT_EQ(Comentarios(l.raiz.get()),
              (std::vector<std::string>{"   one line   ", "#hash",
                                        " Licence:\r\n     line two {x}\r\n  # three\r\n"}));
    EXPECT_EQ(Hijos(l.raiz.get(), ELEM_NODO).size(), 1u);
}

TEST_F(LectorXmlTest, RawElementsReachTheirCodeFieldVerbatim) {
    // The script holds what could end the raw text too soon: a number sign in the url, a less-than
    // sign in CDATA, and a brace inside a quoted string. The element must be copied up to its own
    // end tag.
    std::string script = "<Script DEF='S' url='\"a.js#main\"'>\n"
                         "      <field name='x' type='SFFloat' accessType='inputOnly'/>\n"
                         "      <![CDATA[ecmascript:\n"
                         "function x(v) { if (v < 1) { s = \"}#\"; } }\n"
                         "]]>\n"
                         "    </Script>";
    // ProtoInstance elements nest here: one closes itself, one has an end tag. The scan has to
    // pair start and end tags, or the outer element would stop at the end tag of Inner2.
    std::string instancia = "<ProtoInstance name='Outer'>\n"
                            "      <fieldValue name='child'>\n"
                            "        <ProtoInstance name='Inner'/>\n"
                            "        <ProtoInstance name='Inner2'></ProtoInstance>\n"
                            "      </fieldValue>\n"
                            "    </ProtoInstance>";
    Lectura l =
        Leer(Escena("    " + script + "\n    " + instancia + "\n    <NurbsCurve order='3'/>"));
    EXPECT_TRUE(l.problemas.empty()) << l.problemas[0];
    auto nodos = Hijos(l.raiz.get(), ELEM_NODO);
    ASSERT_EQ(nodos.size(), 3u);
    // Puts a CR before each LF. For a, LF, b the LF is found at 1, the insert moves it to 2 and
    // the search goes on at 3; without the step of two it would find the same LF again and never
    // end.
    auto crlf = [](std::string t) {
        for (size_t p = 0; (p = t.find('\n', p)) != std::string::npos; p += 2)
            t.insert(p, "\r");
        return t;
    };
    EXPECT_EQ(nodos[0]->GetNodo()->tipo, "Script");
    EXPECT_EQ(nodos[0]->GetNodo()->estado, 0);
    // A Script's code is wrapped in double quotes, while the other raw elements here keep bare
    // text. The blanks before the element are not part of it.
    EXPECT_EQ(Valor(nodos[0], "code"), "\"" + crlf(script) + "\"");
    EXPECT_EQ(nodos[1]->GetNodo()->tipo, "ProtoInstance");
    EXPECT_EQ(nodos[1]->GetNodo()->estado, 1);
    EXPECT_EQ(Valor(nodos[1], "code"), crlf(instancia));
    EXPECT_EQ(Valor(nodos[2], "code"), "<NurbsCurve order='3'/>");
    // Prototype statements are no unregistered node types; NurbsCurve is one.
    EXPECT_EQ(l.noRegistrados, " NurbsCurve ");
    EXPECT_EQ(l.numNoRegistrados, 1);
}

TEST_F(LectorXmlTest, RawElementsFindTheirContainerField) {
    Lectura l = Leer(Escena("<Group><NurbsCurve/></Group>\n<Shape><NurbsCurve/></Shape>\n"
                            "<Shape><NurbsCurve containerField='geometry'/></Shape>\n<Group/>"));
    EXPECT_TRUE(l.problemas.empty()) << l.problemas[0];
    EXPECT_EQ(l.noRegistrados, " NurbsCurve ");
    auto nodos = Hijos(l.raiz.get(), ELEM_NODO);
    ASSERT_EQ(nodos.size(), 4u);
    EXPECT_EQ(NodoEn(nodos[0], "children")->GetNodo()->tipo, "NurbsCurve");
    // Without a containerField the NurbsCurve does not reach geometry, since nothing says which
    // field of the Shape is meant; the Group above takes it in children without one.
    EXPECT_EQ(NodoEn(nodos[1], "geometry"), nullptr);
    EXPECT_EQ(NodoEn(nodos[2], "geometry")->GetNodo()->tipo, "NurbsCurve");
}

TEST_F(LectorXmlTest, UnregisteredNodesNoFieldHoldsStayInTheBodyInPlace) {
    // No field of Appearance takes them: no containerField, a field name the catalogue
    // lacks (twice, so lowered as a list), a USE. They keep document order.
    Lectura l =
        Leer(Escena("<Shape><Appearance>\n"
                    "<PhysicalMaterial baseColor='1 0 0'/>\n"
                    "<!-- shaders -->\n"
                    "<ComposedShader DEF='S' containerField='shaders'><field/></ComposedShader>\n"
                    "<ComposedShader containerField='shaders'/>\n"
                    "<ImageTexture url='\"a.png\"'/>\n"
                    "<UnlitMaterial USE='U'/>\n"
                    "</Appearance><Box/></Shape><Group/>"));
    EXPECT_TRUE(l.problemas.empty()) << l.problemas[0];
    // Names stand in the order of their first appearance; ComposedShader occurs twice and is
    // listed once.
    EXPECT_EQ(l.noRegistrados, " PhysicalMaterial ComposedShader UnlitMaterial ");
    auto nodos = Hijos(l.raiz.get(), ELEM_NODO);
    ASSERT_EQ(nodos.size(), 2u); // the rest of the scene reads on
    NodoArbol* aspecto = NodoEn(nodos[0], "appearance");
    ASSERT_NE(aspecto, nullptr);
    auto crudos = Hijos(aspecto, ELEM_NODO);
    // Four raw nodes: PhysicalMaterial, both ComposedShader elements and the UnlitMaterial USE.
    // ImageTexture is not among them because Appearance has a field for it.
    ASSERT_EQ(crudos.size(), 4u);
    EXPECT_EQ(crudos[0]->GetNodo()->tipo, "PhysicalMaterial");
    EXPECT_EQ(crudos[0]->GetNodo()->estado, 1);
    EXPECT_EQ(Valor(crudos[0], "code"), "<PhysicalMaterial baseColor='1 0 0'/>");
    EXPECT_EQ(Valor(crudos[1], "code"),
              "<ComposedShader DEF='S' containerField='shaders'><field/></ComposedShader>");
    EXPECT_EQ(Valor(crudos[2], "code"), "<ComposedShader containerField='shaders'/>");
    EXPECT_EQ(Valor(crudos[3], "code"), "<UnlitMaterial USE='U'/>");
    // The comment stays between the nodes it stood between; the texture is in its field.
    ASSERT_EQ(Hijos(aspecto, ELEM_COMENTARIO).size(), 1u);
    EXPECT_EQ(Valor(NodoEn(aspecto, "texture"), "url"), "\"a.png\"");
    EXPECT_EQ(NodoEn(nodos[0], "geometry")->GetNodo()->tipo, "Box");
}

TEST_F(LectorXmlTest, RegisteredNodesForAFieldTheParentLacksStayRawInTheBody) {
    // A named field the parent lacks, a default container field it lacks (a USE too), a
    // Script; each one problem, kept verbatim in place and not taken for an unregistered type.
    Lectura l = Leer(Escena("<Shape><Appearance>\n"
                            "<Material containerField='backMaterial' diffuseColor='1 0 0'>\n"
                            "  <ImageTexture containerField='normalTexture' url='\"n.png\"'/>\n"
                            "</Material>\n"
                            "<ImageTexture url='\"a.png\"'/>\n"
                            "</Appearance></Shape>\n"
                            "<LoadSensor><Inline USE='I'/><Script/></LoadSensor><Group/>"));
    // The two equal lines come from one parent: LoadSensor has no children field, and the USE and
    // the Script are each reported. The ImageTexture inside the raw Material adds no line, since
    // it is just part of that text.
    EXPECT_EQ(l.problemas, (ListaLineas{"\\Shape\\Appearance Can not create the field backMaterial",
                                        "\\LoadSensor Can not create the field children",
                                        "\\LoadSensor Can not create the field children"}));
    EXPECT_EQ(l.noRegistrados, " ");
    auto nodos = Hijos(l.raiz.get(), ELEM_NODO);
    ASSERT_EQ(nodos.size(), 3u);
    NodoArbol* aspecto = NodoEn(nodos[0], "appearance");
    auto crudos = Hijos(aspecto, ELEM_NODO);
    ASSERT_EQ(crudos.size(), 1u);
    EXPECT_EQ(crudos[0]->GetNodo()->tipo, "Material");
    EXPECT_EQ(crudos[0]->GetNodo()->estado, 1);
    EXPECT_EQ(Valor(crudos[0], "code"),
              "<Material containerField='backMaterial' diffuseColor='1 0 0'>\r\n"
              "  <ImageTexture containerField='normalTexture' url='\"n.png\"'/>\r\n"
              "</Material>");
    // A field the parent lacks is not replaced by the type's default field: material stays empty.
    EXPECT_EQ(NodoEn(aspecto, "material"), nullptr);
    EXPECT_EQ(Valor(NodoEn(aspecto, "texture"), "url"), "\"a.png\"");
    auto vigilados = Hijos(nodos[1], ELEM_NODO);
    ASSERT_EQ(vigilados.size(), 2u);
    EXPECT_EQ(Valor(vigilados[0], "code"), "<Inline USE='I'/>");
    EXPECT_EQ(Valor(vigilados[1], "code"), "<Script/>");
    EXPECT_EQ(nodos[2]->GetNodo()->tipo, "Group");
}

TEST_F(LectorXmlTest, ThousandsOfNodesOutsideAnyFieldGiveAtMostTheParsersProblems) {
    std::string cuerpo = "<Material>";
    for (int i = 0; i < 2000; ++i)
        cuerpo += "<ImageTexture containerField='normalTexture'/>";
    Lectura l = Leer(Escena(cuerpo + "</Material><Group/>"));
    // Each of the 2000 textures asks for a field that Material lacks. Twenty-five problems are
    // listed, then one summary line counts the other 2000 - 25 = 1975, which makes 26 entries.
    ASSERT_EQ(l.problemas.size(), 26u);
    EXPECT_EQ(l.problemas.back(), "\\ ... and 1975 more problems.");
    auto nodos = Hijos(l.raiz.get(), ELEM_NODO);
    ASSERT_EQ(nodos.size(), 2u);
    EXPECT_EQ(Hijos(nodos[0], ELEM_NODO).size(), 2000u);
}

TEST_F(LectorXmlTest, MetadataInsideAMetadataSetGoToItsValue) {
    // Inside a MetadataSet a metadata node goes to value by default, whereas in the WorldInfo it
    // goes to metadata. The containerField of e overrides that default.
    Lectura l = Leer(Escena("<WorldInfo><MetadataSet name='a'>"
                            "<MetadataSet name='b'><MetadataString name='c'/></MetadataSet>"
                            "<MetadataString name='d'/>"
                            "<MetadataString name='e' containerField='metadata'/>"
                            "</MetadataSet></WorldInfo>"));
    EXPECT_TRUE(l.problemas.empty()) << l.problemas[0];
    NodoArbol* conjunto = NodoEn(Hijos(l.raiz.get(), ELEM_NODO)[0], "metadata");
    ASSERT_NE(conjunto, nullptr);
    auto valores = Hijos(Campo(conjunto, "value"), ELEM_NODO);
    ASSERT_EQ(valores.size(), 2u);
    EXPECT_EQ(Valor(valores[0], "name"), "b");
    EXPECT_EQ(Valor(NodoEn(valores[0], "value"), "name"), "c");
    EXPECT_EQ(Valor(valores[1], "name"), "d");
    EXPECT_EQ(Valor(NodoEn(conjunto, "metadata"), "name"), "e");
}

TEST_F(LectorXmlTest, TextAfterTheClosingSceneTagIsKept) {
    Lectura l = Leer(std::string(CABECERA) + "<Group/>\n  </Scene>\n<ds:Signature>\n"
                                             "<ds:Value>x</ds:Value>\n</ds:Signature></X3D>\n\n");
    EXPECT_TRUE(l.problemas.empty()) << l.problemas[0];
    // The break behind the Scene end tag and the blank lines at the end of the file are dropped;
    // the breaks in between become CR LF.
    EXPECT_EQ(l.raiz->GetRaiz()->pie, "<ds:Signature>\r\n<ds:Value>x</ds:Value>\r\n"
                                      "</ds:Signature></X3D>");
    // A footer of nothing but the X3D end tag counts as none: pie is empty with it and without it,
    // whatever the line breaks around it.
    for (const char* cola : {"</Scene>\n</X3D>\n", "</Scene></X3D>", "</Scene>"})
        EXPECT_EQ(Leer(std::string(CABECERA) + "<Group/>\n" + cola).raiz->GetRaiz()->pie, "")
            << cola;
}

TEST_F(LectorXmlTest, AStopBeforeTheEndIsAnXmlErrorAtItsElement) {
    struct Caso {
        std::string cuerpo;
        ListaLineas problemas;
        // Counts the nodes at the root: one that was begun counts even if reading stopped inside
        // it. In the first case the less-than sign in the text ends the reading, so the second
        // Group is missing and the count is 1.
        size_t nodos;
    } casos[] = {
        {"<Group DEF='G'><Shape>a < b</Shape></Group><Group/>", {"\\Group:G\\Shape XML error."}, 1},
        // Stray text between elements is dropped with a problem; the rest is read.
        {"<Group DEF='G'><Shape/>></Group><Group/>", {"\\Group:G XML error."}, 2},
        {"<Group><?pi x?></Group>", {"\\Group XML error."}, 1},
        {"<Group/><!DOCTYPE x>", {"\\ XML error."}, 1},
        {"<Group/></Transform><Group/>", {"\\ XML error."}, 1},
        {"<Group><Shape/>", {"\\Group XML error."}, 1},
        {"<Group><![CDATA[x]]></Group>", {"\\Group XML error."}, 1},
        {"<Group><Shape", {"\\Group XML error."}, 1},
    };
    for (const auto& c : casos) {
        Lectura l = Leer(Escena(c.cuerpo));
        EXPECT_EQ(l.problemas, c.problemas) << c.cuerpo;
        EXPECT_EQ(Hijos(l.raiz.get(), ELEM_NODO).size(), c.nodos) << c.cuerpo;
    }
    // A file cut short keeps its header and what was read.
    Lectura cortado = Leer(std::string(CABECERA) + "<Group DEF='A'>\n<Transform");
    // The Transform tag is incomplete, so it opens nothing: the error belongs to Group:A, the last
    // element that was open.
    EXPECT_EQ(cortado.problemas, ListaLineas{"\\Group:A XML error."});
    EXPECT_EQ(Hijos(cortado.raiz.get(), ELEM_NODO).size(), 1u);
    EXPECT_NE(cortado.raiz->GetRaiz()->cabecera, "NO\r\n");
    Lectura crudo = Leer(std::string(CABECERA) + "<Script>\n<field/>\n");
    EXPECT_EQ(crudo.problemas, ListaLineas{"\\Script XML error."});
    // An unclosed raw element stops at the closing Scene tag.
    Lectura sinCierre = Leer(Escena("<Script>\n<field/>"));
    EXPECT_EQ(sinCierre.problemas, ListaLineas{"\\Script XML error."});
    EXPECT_EQ(Valor(Hijos(sinCierre.raiz.get(), ELEM_NODO)[0], "code"), "\"<Script>\r\n<field/>\"");
    // The leading comma and blank do not keep the text from the XML reader, as the XML error
    // shows. The DOCTYPE then stops the reading before the Group.
    Lectura nada = Leer(", <!DOCTYPE x><Group/>");
    EXPECT_EQ(nada.problemas, ListaLineas{"\\ XML error."});
}

TEST_F(LectorXmlTest, MessagesAboutUnregisteredNodes) {
    InteraccionGrabadora grabadora;
    ListaLineas lineas = Lineas(Escena("<Group><FooNode/></Group>"));
    ListaLineas problemas;
    int cuenta = 0;
    RaizEscena uno(gestor.LeerEscena(&lineas, &problemas, true, &cuenta, true, 0, ""));
    EXPECT_EQ(cuenta, 1);
    EXPECT_EQ(grabadora.Textos(),
              (std::vector<std::string>{"The following node is not registered:  FooNode ",
                                        "To register nodes you can use the setting window."}));
    grabadora.mensajes.clear();
    std::string once;
    // Eleven different names are too many to spell out: the message turns into a general warning,
    // followed by the information line.
    for (int i = 0; i < 11; ++i)
        once += "<Node" + std::to_string(i) + "/>";
    lineas = Lineas(Escena(once));
    RaizEscena muchos(gestor.LeerEscena(&lineas, &problemas, true, &cuenta, true, 0, ""));
    EXPECT_EQ(cuenta, 11);
    ASSERT_EQ(grabadora.mensajes.size(), 2u);
    EXPECT_EQ(grabadora.mensajes[0].texto, "The file constains unregistered nodes.");
    EXPECT_EQ(grabadora.mensajes[0].tipo, TipoMensaje::Advertencia);
    EXPECT_EQ(grabadora.mensajes[1].tipo, TipoMensaje::Informacion);
}

TEST_F(LectorXmlTest, AnEmptyListGivesNoTree) {
    // Filled with leftovers on purpose: even without a result the reader has to empty problemas
    // and set cuenta to 0, so a caller does not see values of an earlier reading.
    ListaLineas lineas, problemas{"old"};
    int cuenta = 7;
    EXPECT_EQ(gestor.LeerEscena(&lineas, &problemas, true, &cuenta, false, 0, ""), nullptr);
    EXPECT_TRUE(lineas.empty());
    EXPECT_TRUE(problemas.empty());
    EXPECT_EQ(cuenta, 0);
    EXPECT_EQ(gestor.LeerEscena(nullptr, &problemas, true, &cuenta, false, 0, ""), nullptr);
}

TEST(ArbolXML, LowersGroupsFieldLinesAndMarks) {
    // Without a catalogue no type is registered, so A and B come out as raw elements, each lowered
    // to a node with the prefix NotRegisteredNode_.
    IndiceCatalogo indice(nullptr);
    ListaLineas problemas;
    LectorXml lector(indice, problemas);
    lector.ConstruirArbol("<A containerField='x'/><!-- c --><B DEF='d'/>", false);
    EXPECT_TRUE(problemas.empty());
    ASSERT_EQ(lector.Arbol().hijos.size(), 3u);
    EXPECT_TRUE(lector.Arbol().hijos[0]->crudo);
    EXPECT_EQ(lector.Arbol().hijos[0]->containerField, "x");
    std::string texto;
    std::vector<std::string> textos;
    lector.Bajar(texto, textos);
    // Free text does not appear in the lowered form. In its place stands an index between the
    // bytes 1 and 2, which points into textos: 0 for A, 1 for the comment, 2 for B. The literals
    // are split after the first byte because a hex escape would swallow the digit that follows.
    EXPECT_EQ(texto, "\nNotRegisteredNode_A {\n\x01"
                     "0\x02\n}\n#\x01"
                     "1\x02\n"
                     "NotRegisteredNode_B {\n\x01"
                     "2\x02\n}\n");
    EXPECT_EQ(textos, (std::vector<std::string>{"<A containerField='x'/>", " c ", "<B DEF='d'/>"}));
    lector.Arbol().Reiniciar();
    EXPECT_TRUE(lector.Arbol().hijos.empty());
    EXPECT_EQ(lector.Arbol().nombre, "Escena");
}

namespace {

// The written lines as text for the reader: entries that hold CR LF become several lines.
std::string Texto(const ListaLineas& lineas) {
    std::string r;
    for (const auto& l : lineas)
        r += l + "\n";
    // Each pass removes the CR of the first CR LF left and searches again from the start, so the
    // loop ends when no pair remains. An entry a, CR LF, b becomes the two lines a and b; a CR on
    // its own stays.
    for (size_t p; (p = r.find("\r\n")) != std::string::npos;)
        r.erase(p, 1);
    return r;
}

} // namespace

// Written and read again, then written again: the same tree, the same text and no problem.
class LectorXmlVuelta : public LectorXmlTest {
protected:
    ListaLineas Escribir(const Lectura& l) {
        ListaLineas escrito;
        EXPECT_TRUE(gestor.EscribirEscena(l.raiz.get(), &escrito, 0));
        return escrito;
    }
    // Compares the trees as well as the two writings, which shows that reading restores what was
    // written and that the written form is stable. Returns the first writing, so that the caller
    // can check its text further.
    ListaLineas Vuelta(const Lectura& l, const std::string& caso) {
        ListaLineas escrito = Escribir(l);
        Lectura otra = Leer(Texto(escrito));
        // Without a tree the lines below would follow a null pointer. ADD_FAILURE records the
        // failure and, unlike FAIL, can be used in a function that returns a value.
        if (!otra.raiz) {
            ADD_FAILURE() << caso << ": the written text reads as nothing";
            return escrito;
        }
        EXPECT_TRUE(otra.problemas.empty()) << caso << ": " << otra.problemas[0];
        // The file name is not part of the scene text, so it is copied over to keep it from making
        // the two dumps differ.
        otra.raiz->GetRaiz()->fichero = l.raiz->GetRaiz()->fichero;
        EXPECT_EQ(VolcarArbol(otra.raiz.get()), VolcarArbol(l.raiz.get())) << caso;
        EXPECT_EQ(Escribir(otra), escrito) << caso;
        return escrito;
    }
};

TEST_F(LectorXmlVuelta, TheSceneTagIsTheFirstSceneElementTheScannerSees) {
    const std::string xml = "<?xml version='1.0'?>\n", cab = "<?xml version='1.0'?>\r\n";
    struct Caso {
        std::string texto, cabecera, pie;
        size_t nodos;
    } casos[] = {
        // Markup that only looks like the tag is text, wherever it stands.
        {xml + "<X3D><Scene>\n<!-- <Scene> -->\n<Group/>\n</Scene></X3D>", cab + "<X3D><Scene>\r\n",
         "", 1},
        {xml + "<!-- a <Scene> first\n -->\n<X3D>\n<Scene>\n<Group/>\n</Scene></X3D>",
         cab + "<!-- a <Scene> first\r\n -->\r\n<X3D>\r\n<Scene>\r\n", "", 1},
        {xml + "<X3D><Scene>\n<Script><![CDATA[ s = '<Scene>'; ]]></Script>\n</Scene></X3D>",
         cab + "<X3D><Scene>\r\n", "", 1},
        {xml + "<?note <Scene> ?>\n<X3D><Scene>\n<WorldInfo info='\"<Scene> </Scene>\"'/>\n"
               "</Scene></X3D>",
         cab + "<?note <Scene> ?>\r\n<X3D><Scene>\r\n", "", 1},
        {xml + "<X3D a='<Scene>'><Scene><Group/></Scene></X3D>",
         cab + "<X3D a='<Scene>'><Scene>\r\n", "", 1},
        // Other forms of the tag; attributes stay on it.
        {xml + "<X3D><Scene >\n<Group/>\n</Scene >\n</X3D>", cab + "<X3D><Scene >\r\n", "", 1},
        {xml + "<X3D><Scene\n  DEF='s'\n>\n<Group/></Scene></X3D>",
         cab + "<X3D><Scene\r\n  DEF='s'\r\n>\r\n", "", 1},
        // The closing tag the same way: what follows it is kept.
        {xml + "<X3D><Scene><Group/></Scene>\n<!-- end of </Scene> -->\n</X3D>",
         cab + "<X3D><Scene>\r\n", "<!-- end of </Scene> -->\r\n</X3D>", 1},
        {xml + "<X3D><Scene><Group/>\n<!-- </Scene> --><Group/></Scene></X3D>",
         cab + "<X3D><Scene>\r\n", "", 2},
        // An empty scene keeps its whole header and is written as start and end tags.
        {xml + "<!DOCTYPE X3D>\n<X3D profile='Interchange'>\n  <Scene/>\n</X3D>",
         cab + "<!DOCTYPE X3D>\r\n<X3D profile='Interchange'>\r\n  <Scene>\r\n", "", 0},
        {xml + "<X3D><Scene DEF='s' /></X3D>", cab + "<X3D><Scene DEF='s' >\r\n", "", 0},
    };
    for (const auto& c : casos) {
        Lectura l = Leer(c.texto);
        EXPECT_TRUE(l.problemas.empty()) << c.texto << ": " << l.problemas[0];
        // A self-closing Scene tag loses its slash here and nothing else, so the written header
        // opens a scene that an end tag can close.
        EXPECT_EQ(l.raiz->GetRaiz()->cabecera, c.cabecera) << c.texto;
        EXPECT_EQ(l.raiz->GetRaiz()->pie, c.pie) << c.texto;
        EXPECT_EQ(Hijos(l.raiz.get(), ELEM_NODO).size(), c.nodos) << c.texto;
        ListaLineas escrito = Vuelta(l, c.texto);
        ASSERT_FALSE(escrito.empty());
        // The writer puts the whole header into one list entry, with its inner CR LF pairs
        // included and the last one left off.
        EXPECT_EQ(escrito.front() + "\r\n", c.cabecera) << c.texto;
    }
    // A comment or CDATA that does not end is never cut: no tag is found in it.
    for (const char* abre : {"<!-- ", "<![CDATA[ "}) {
        Lectura abierto = Leer(xml + "<X3D>" + abre + "<Scene>\n<Group/>\n</Scene></X3D>");
        // The unclosed markup swallows the rest of the text, Scene tag included, so the text
        // counts as one without a header and also gives a problem.
        EXPECT_EQ(abierto.raiz->GetRaiz()->cabecera, "NO\r\n") << abre;
        EXPECT_FALSE(abierto.problemas.empty()) << abre;
    }
    // A byte-order mark stays in the header.
    Lectura bom = Leer("\xEF\xBB\xBF<X3D><Scene><Group/></Scene></X3D>");
    EXPECT_TRUE(bom.problemas.empty()) << bom.problemas[0];
    EXPECT_EQ(bom.raiz->GetRaiz()->cabecera, "\xEF\xBB\xBF<X3D><Scene>\r\n");
    Vuelta(bom, "byte-order mark");
}

TEST_F(LectorXmlVuelta, CommentsInsideElementsWithoutChildrenStayNextToThem) {
    // A USE and a ROUTE keep no children of their own in the tree, so a comment inside them moves
    // out to what surrounds them: the children list, the body of the Shape, and the root.
    Lectura l = Leer(Escena("<Group><Shape DEF='S'/><Shape USE='S'><!-- in the USE --></Shape>"
                            "<Group/></Group>\n"
                            "<Shape><Appearance USE='A'>\n<!-- one -->\n<!-- two -->\n"
                            "</Appearance><Box/></Shape>\n"
                            "<ROUTE fromNode='a' fromField='b' toNode='c' toField='d'>"
                            "<!-- in the ROUTE --></ROUTE>"));
    EXPECT_TRUE(l.problemas.empty()) << l.problemas[0];
    auto nodos = Hijos(l.raiz.get(), ELEM_NODO);
    ASSERT_EQ(nodos.size(), 2u);
    NodoArbol* hijos = Campo(nodos[0], "children");
    ASSERT_EQ(hijos->hijos.Contar(), 4);
    EXPECT_TRUE(hijos->hijos.Obtener(1)->EsUSE());
    ASSERT_TRUE(hijos->hijos.Obtener(2)->EsComentario());
    EXPECT_EQ(hijos->hijos.Obtener(2)->GetComentario()->texto, " in the USE ");
    EXPECT_EQ(Comentarios(nodos[1]), (std::vector<std::string>{" one ", " two "}));
    EXPECT_EQ(Comentarios(l.raiz.get()), std::vector<std::string>{" in the ROUTE "});
    Vuelta(l, "comments next to their elements");
    // Other elements cannot stay there: they are reported.
    Lectura dentro = Leer(Escena("<Group><Shape USE='S'><Box/><Box/></Shape></Group>"
                                 "<ROUTE fromNode='a' fromField='b' toNode='c' toField='d'>"
                                 "<Group/></ROUTE>"));
    // One problem per element, not per child: the USE holds two Box elements and is reported once.
    EXPECT_EQ(dentro.problemas, (ListaLineas{"\\Group\\Shape XML error.", "\\ROUTE XML error."}));
}

TEST_F(LectorXmlVuelta, CommentTextsComeBackUnchanged) {
    // The text is the comment trimmed, with one space in front, whatever it begins with.
    struct Caso {
        // What stands between the markers comes back as it is, blanks included; just LF becomes CR
        // LF.
        const char* comentario;
        const char* texto;
    } casos[] = {
        {"<!--#x-->", "#x"},
        {"<!-- #x -->", " #x "},
        {"<!--##-->", "##"},
        {"<!--#-->", "#"},
        {"<!---->", ""},
        {"<!--   -->", "   "},
        {"<!-- a - b -->", " a - b "},
        {"<!--x-y-->", "x-y"},
        {"<!-- - -->", " - "},
        {"<!--# one\n  # two\n-->", "# one\r\n  # two\r\n"},
    };
    for (const auto& c : casos) {
        Lectura l =
            Leer(Escena(std::string("<Group>") + c.comentario + "</Group>\n" + c.comentario));
        EXPECT_TRUE(l.problemas.empty()) << c.comentario;
        auto grupo = Hijos(l.raiz.get(), ELEM_NODO);
        ASSERT_EQ(grupo.size(), 1u);
        EXPECT_EQ(Comentarios(grupo[0]), std::vector<std::string>{c.texto}) << c.comentario;
        EXPECT_EQ(Comentarios(l.raiz.get()), std::vector<std::string>{c.texto}) << c.comentario;
        Vuelta(l, c.comentario);
    }
    // "--" cannot stand in a comment: the first write parts the dashes, and that stays.
    Lectura guiones = Leer(Escena("<!-- a -- b --- c- -->"));
    EXPECT_EQ(Comentarios(guiones.raiz.get()), std::vector<std::string>{" a -- b --- c- "});
    // Neighbouring dashes are parted by blanks, so the three in a row become three single ones.
    // This first write changes the text; the round trip therefore starts from the second tree, not
    // from guiones.
    Lectura escrito = Leer(Texto(Escribir(guiones)));
    EXPECT_EQ(Comentarios(escrito.raiz.get()), std::vector<std::string>{" a - - b - - - c- "});
    Vuelta(escrito, "dashes");
}

TEST_F(LectorXmlVuelta, ReferencesTheReaderDoesNotReplaceAreWrittenBackAsTheyStood) {
    Lectura l =
        Leer("<?xml version='1.0'?>\n<!DOCTYPE X3D [\n  <!ENTITY red '1 0 0'>\n]>\n<X3D><Scene>\n"
             "<Shape><Appearance><Material diffuseColor='&red;'/></Appearance></Shape>\n"
             "<WorldInfo DEF='W&amp;co' title='one&#10;two&#xD;&#xA;&#9;three &amp; &lt;4&gt;'"
             " info='\"&amp;red; &amp;#10; &#38;amp; &#0; AT&amp;T\"'/>\n"
             "</Scene></X3D>");
    EXPECT_TRUE(l.problemas.empty()) << l.problemas[0];
    auto nodos = Hijos(l.raiz.get(), ELEM_NODO);
    ASSERT_EQ(nodos.size(), 2u);
    // The entity is declared in the header, but the reader does not expand it: its reference stays
    // in the value as text.
    EXPECT_EQ(Valor(NodoEn(NodoEn(nodos[0], "appearance"), "material"), "diffuseColor"), "&red;");
    // Line breaks and tabs from references stay references: the value's own line breaks
    // are its lines.
    EXPECT_EQ(Valor(nodos[1], "title"), "one&#10;two&#xD;&#xA;&#9;three & <4>");
    // An "&" that would begin a reference keeps the reference that gave it.
    EXPECT_EQ(Valor(nodos[1], "info"), "\"&amp;red; &amp;#10; &#38;amp; &#0; AT&T\"");
    EXPECT_EQ(nodos[1]->GetNodo()->def, "W&co");
    ListaLineas escrito = Vuelta(l, "references");
    std::string texto = Texto(escrito);
    EXPECT_NE(texto.find("diffuseColor = '&red;'"), std::string::npos) << texto;
    EXPECT_NE(texto.find("DEF='W&amp;co'"), std::string::npos) << texto;
    // The written text need not equal the source: the greater-than sign came in as a reference and
    // goes out bare, which XML allows in an attribute and which reads back the same.
    EXPECT_NE(texto.find("title = 'one&#10;two&#xD;&#xA;&#9;three &amp; &lt;4>'"),
              std::string::npos)
        << texto;
    EXPECT_NE(texto.find("info = '\"&amp;red; &amp;#10; &#38;amp; &#0; AT&amp;T\"'"),
              std::string::npos)
        << texto;
}

// Text inside a raw element that looks like a DEF (here a tag left open) does not rename a
// USE read from XML: the USE keeps the element name it was read with.
TEST_F(LectorXmlVuelta, AUseKeepsItsElementNameWhateverRawTextHolds) {
    Lectura l = Leer(Escena("<Group><Shape><t><bFontStyle DEF='CJ'</t></Shape>"
                            "<Shape><Text><FontStyle USE='CJ'/></Text></Shape></Group>"));
    ListaLineas escrito = Vuelta(l, "use after raw text");
    const std::string texto = Texto(escrito);
    // Both sides are checked: the USE is written as FontStyle, and no USE carries the name found
    // in the raw text.
    EXPECT_NE(texto.find("<FontStyle USE='CJ'"), std::string::npos) << texto;
    EXPECT_EQ(texto.find("<bFontStyle USE"), std::string::npos) << texto;
}
