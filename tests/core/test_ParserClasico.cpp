/*
 * Reads classic scene text through the fixture's Leer and checks what comes back: the tree, the
 * problem lines and the names of unregistered nodes. Hijos lists an element's direct children of
 * one kind, while Campo, NodoEn and Valor reach a field, a node inside a field and a field's text.
 * The element pointers belong to the tree of their Lectura, which has to stay alive while they are
 * used. Problem lists are compared whole, so they also fix how the parser picks up the text after
 * an error.
 */
#include "catalog/Configuracion.h"
#include "catalog/Nodo.h"
#include "model/ParserClasico.h"
#include "tests/support/LecturaPrueba.h"

#include <gtest/gtest.h>

using ParserClasicoTest = LecturaPrueba;

TEST(EsCaracterPalabra, LettersDigitsAndPrintablePunctuation) {
    // Bytes above 127 count as letters of a word, also where char is signed and they are negative,
    // so a name with UTF-8 characters is not split.
    for (char c : std::string("azAZ09=-_+:;!?@$%&*/<>|~^`\x80\xFF"))
        EXPECT_TRUE(EsCaracterPalabra(c)) << c;
    for (char c : std::string(" \t\r\n\"#',.[\\]{}()\x7F\x01\x1F"))
        EXPECT_FALSE(EsCaracterPalabra(c)) << int(c);
    // Checked apart because a string built from a literal ends at its first zero and would never
    // hand this character to the loop.
    EXPECT_FALSE(EsCaracterPalabra('\0'));
}

TEST_F(ParserClasicoTest, DefNodeGetsEveryCatalogueFieldWithItsDefault) {
    Lectura l = Leer("DEF T1 Transform { }");
    EXPECT_TRUE(l.problemas.empty());
    ASSERT_EQ(Hijos(l.raiz.get(), ELEM_NODO).size(), 1u);
    NodoArbol* t = Hijos(l.raiz.get(), ELEM_NODO)[0];
    const TipoNodo* n = t->GetNodo();
    EXPECT_EQ(n->tipo, "Transform");
    EXPECT_EQ(n->def, "T1");
    EXPECT_EQ(n->estado, 0);
    ASSERT_NE(n->nodo, nullptr);
    auto campos = Hijos(t, ELEM_CAMPO);
    // Nothing was written in the body, so each of these fields was added by the parser. The
    // comparison by index below also requires the order of the catalogue.
    ASSERT_EQ(static_cast<int>(campos.size()), n->nodo->NumCampos());
    for (size_t i = 0; i < campos.size(); ++i) {
        const TipoCampo* c = campos[i]->GetCampo();
        EXPECT_EQ(c->campo, n->nodo->campos[i].get());
        EXPECT_EQ(c->valor, c->campo->valorDefecto);
        // The class follows the children the field's type takes: 1 for a single node, 2 for a list
        // of nodes and 0 for a plain value.
        EXPECT_EQ(c->clase, c->campo->tipo->hijos == 1 ? 1 : c->campo->tipo->hijos == 2 ? 2 : 0);
    }
    EXPECT_EQ(l.raiz->GetRaiz()->codificacion, "VRML");
}

TEST_F(ParserClasicoTest, FieldsWrittenComeFirstInTextOrder) {
    // The two fields are written in an order of their own, and it is this order that the first two
    // positions must show, each value without the blanks around it.
    Lectura l = Leer("Transform { translation 1 2 3 rotation 0 1 0 1.57 }");
    EXPECT_TRUE(l.problemas.empty());
    NodoArbol* t = Hijos(l.raiz.get(), ELEM_NODO)[0];
    auto campos = Hijos(t, ELEM_CAMPO);
    EXPECT_EQ(campos[0]->GetCampo()->nombre, "translation");
    EXPECT_EQ(campos[0]->GetCampo()->valor, "1 2 3");
    EXPECT_EQ(campos[1]->GetCampo()->nombre, "rotation");
    EXPECT_EQ(campos[1]->GetCampo()->valor, "0 1 0 1.57");
}

TEST_F(ParserClasicoTest, AValueEndsAtANameThatOpensAListOrABody) {
    // A field the node lacks (an older name, a node without a field) after a value: the
    // value keeps its own text and the rest of the scene reads on.
    for (const char* texto : {"Switch { whichChoice 1\n choice [ Shape { } ] }\nGroup { }",
                              "Switch { whichChoice 1 choice\t{ } }\nGroup { }"}) {
        // The unknown field is passed over together with its bracketed or braced value. That gives
        // one problem line, and the Shape inside does not turn up as a node of the scene.
        Lectura l = Leer(texto);
        EXPECT_EQ(l.problemas, ListaLineas{"\\Switch Can not create the field choice"}) << texto;
        auto nodos = Hijos(l.raiz.get(), ELEM_NODO);
        ASSERT_EQ(nodos.size(), 2u) << texto;
        EXPECT_EQ(Valor(nodos[0], "whichChoice"), "1") << texto;
    }
    // A number before a bracket stays in the value it belongs to.
    Lectura l = Leer("Transform { translation 1 2 3 children [ ] }");
    // Only a name ends a value this way. Here children opens a list and ends the translation, and
    // the 3 before it stays.
    EXPECT_TRUE(l.problemas.empty()) << l.problemas[0];
    EXPECT_EQ(Valor(Hijos(l.raiz.get(), ELEM_NODO)[0], "translation"), "1 2 3");
}

TEST_F(ParserClasicoTest, MultiLineValuesLoseTheirIndentationUnlessNonNested) {
    Lectura l = Leer("Transform {\n  translation 1,\n      2\n\t 3 ,\n}");
    EXPECT_TRUE(l.problemas.empty());
    // The comma after 1 stays because more of the value follows, but the one after 3 goes with the
    // blanks at the end. Line ends become a carriage return and a line feed.
    EXPECT_EQ(Valor(Hijos(l.raiz.get(), ELEM_NODO)[0], "translation"), "1,\r\n2\r\n3");

    // The configuration is shared with the other tests, so the old text is put back right after
    // the read, before the checks.
    std::string antes = configuracion->nodosSinAnidamiento;
    configuracion->nodosSinAnidamiento = " Transform ";
    Lectura s = Leer("Transform {\n  translation 1\n      2 3\n  scale [ 1\n   2 ] }");
    configuracion->nodosSinAnidamiento = antes;
    NodoArbol* t = Hijos(s.raiz.get(), ELEM_NODO)[0];
    // For a node type in that list the value keeps its text as written, with the blank before it
    // and the indentation of its later lines.
    EXPECT_EQ(Valor(t, "translation"), " 1\r\n      2 3");
    EXPECT_EQ(Valor(t, "scale"), " [ 1\r\n   2 ]");
}

TEST_F(ParserClasicoTest, NodeFieldsWithAndWithoutBracketsAndNull) {
    Lectura l = Leer("Group { children [ Shape { } DEF S Shape { geometry NULL } USE S ] }\n"
                     "Group { children Shape { geometry Box { } } }");
    EXPECT_TRUE(l.problemas.empty());
    auto grupos = Hijos(l.raiz.get(), ELEM_NODO);
    ASSERT_EQ(grupos.size(), 2u);
    NodoArbol* hijos = Campo(grupos[0], "children");
    // A USE is an element of its own kind, so the list holds two nodes and one USE, not three
    // nodes.
    EXPECT_EQ(Hijos(hijos, ELEM_NODO).size(), 2u);
    ASSERT_EQ(Hijos(hijos, ELEM_USE).size(), 1u);
    EXPECT_EQ(Hijos(hijos, ELEM_USE)[0]->GetUSE()->def, "S");
    NodoArbol* geometria = Campo(NodoEn(grupos[0], "children", 1), "geometry");
    // NULL stays as the text of the field, and the field has no node below it.
    EXPECT_EQ(geometria->GetCampo()->valor, "NULL");
    EXPECT_TRUE(Hijos(geometria, ELEM_NODO).empty());
    // One node without brackets must end up in the list field just as a bracketed one does.
    NodoArbol* forma = NodoEn(grupos[1], "children");
    ASSERT_NE(forma, nullptr);
    ASSERT_NE(NodoEn(forma, "geometry"), nullptr);
    EXPECT_EQ(NodoEn(forma, "geometry")->GetNodo()->tipo, "Box");
}

TEST_F(ParserClasicoTest, CommentsInValuesAndInLists) {
    Lectura l = Leer("# top\nTransform { translation 1 2 3 # moved\n"
                     "  children [ # first\n Shape { } ] }\n"
                     "Coordinate { point [ 1 2 3 # kept\n 4 5 6 ] }");
    EXPECT_TRUE(l.problemas.empty());
    EXPECT_EQ(Comentarios(l.raiz.get()), std::vector<std::string>{" top"});
    auto nodos = Hijos(l.raiz.get(), ELEM_NODO);
    EXPECT_EQ(Valor(nodos[0], "translation"), "1 2 3");
    // Where a comment goes depends on where it stands. After a finished value it belongs to the
    // node, after the opening bracket of a node list to that field, and inside a bracketed list of
    // numbers it stays in the value's text.
    EXPECT_EQ(Comentarios(nodos[0]), std::vector<std::string>{" moved"});
    EXPECT_EQ(Comentarios(Campo(nodos[0], "children")), std::vector<std::string>{" first"});
    EXPECT_EQ(Valor(nodos[1], "point"), "[ 1 2 3 # kept\r\n4 5 6 ]");
    // After a comment the next line loses its indentation as after any line end.
    Lectura d = Leer("NavigationInfo {\n  speed 20\n# a\n  unknownWord 3\n}");
    // The comment is taken out of the value, but the value goes on after it: unknownWord is
    // followed by a number and not by a bracket or a brace, so it does not end the value of speed.
    EXPECT_EQ(Valor(Hijos(d.raiz.get(), ELEM_NODO)[0], "speed"), "20\r\nunknownWord 3");
}

TEST_F(ParserClasicoTest, StringsKeepQuotesAndEscapes) {
    Lectura l = Leer("WorldInfo { title \"a \\\"b\\\" } c\" info [ \"C:\\\\\" \"x\ny\" ] }");
    EXPECT_TRUE(l.problemas.empty()) << l.problemas[0];
    NodoArbol* w = Hijos(l.raiz.get(), ELEM_NODO)[0];
    // The escaped quotes do not end the string, so the brace inside it does not end the node. The
    // value keeps its quotes and backslashes as written.
    EXPECT_EQ(Valor(w, "title"), "\"a \\\"b\\\" } c\"");
    // An escaped backslash does not escape the closing quote.
    EXPECT_EQ(Valor(w, "info"), "[ \"C:\\\\\" \"x\r\ny\" ]");
}

TEST_F(ParserClasicoTest, StatementsStayInTheNodeBodyOrListThatHoldsThem) {
    Lectura l =
        Leer("Group { children [ DEF T TimeSensor { ROUTE T.fraction_changed TO I.set_fraction"
             " } ] }\nROUTE A.b TO C.d\n"
             "Shape { appearance Appearance { ROUTE a.b TO c.d material Material { } } }\n"
             "Group { children [ Transform { PROTO P [ ] { Group { } } EXTERNPROTO X [ ] \"x.wrl\""
             " } ] }\n"
             "Group { children [ Shape { } ROUTE e.f TO g.h Shape { } ] }");
    EXPECT_TRUE(l.problemas.empty()) << l.problemas[0];
    auto nodos = Hijos(l.raiz.get(), ELEM_NODO);
    // Four nodes at the top, as the ROUTE between the first two is counted apart. A statement that
    // slipped out of its node would show in these counts.
    ASSERT_EQ(nodos.size(), 4u);
    ASSERT_EQ(Hijos(l.raiz.get(), ELEM_RUTADO).size(), 1u);
    // The ROUTE is written inside the TimeSensor, so it belongs to that node and not to the list
    // of the Group around it.
    auto rutas = Hijos(NodoEn(nodos[0], "children"), ELEM_RUTADO);
    ASSERT_EQ(rutas.size(), 1u);
    EXPECT_EQ(rutas[0]->GetRutado()->fromNode, "T");
    EXPECT_EQ(rutas[0]->GetRutado()->fromField, "fraction_changed");
    EXPECT_EQ(rutas[0]->GetRutado()->toNode, "I");
    EXPECT_EQ(rutas[0]->GetRutado()->toField, "set_fraction");
    EXPECT_TRUE(Hijos(Campo(nodos[0], "children"), ELEM_RUTADO).empty());
    // In a node that is no grouping node.
    NodoArbol* aspecto = NodoEn(nodos[1], "appearance");
    EXPECT_EQ(Hijos(aspecto, ELEM_RUTADO).size(), 1u);
    // The field after the ROUTE must still be read, so the statement may take no more than its own
    // words.
    EXPECT_NE(NodoEn(aspecto, "material"), nullptr);
    // Prototypes declared in a node of a list.
    NodoArbol* transformacion = NodoEn(nodos[2], "children");
    ASSERT_EQ(Hijos(transformacion, ELEM_PROTO).size(), 1u);
    EXPECT_EQ(Hijos(transformacion, ELEM_EXTERNPROTO).size(), 1u);
    EXPECT_TRUE(Hijos(Campo(nodos[2], "children"), ELEM_PROTO).empty());
    // Among the nodes of a list, in place.
    NodoArbol* lista = Campo(nodos[3], "children");
    // The list holds Shape, ROUTE and Shape in the order they were written, with the ROUTE at
    // index 1.
    ASSERT_EQ(lista->hijos.Contar(), 3);
    EXPECT_TRUE(lista->hijos.Obtener(1)->EsRutado());
}

TEST_F(ParserClasicoTest, ProtoInstancesAndUnregisteredNodesKeepTheirBodies) {
    Lectura l = Leer("PROTO MyProto [ field SFFloat a 1 ] { Group { } }\n"
                     "MyProto { a 2 }\nOtherNode { x [ 1 { 2 } ] \"}\" }");
    EXPECT_TRUE(l.problemas.empty());
    auto protos = Hijos(l.raiz.get(), ELEM_PROTO);
    ASSERT_EQ(protos.size(), 1u);
    EXPECT_EQ(protos[0]->GetProto()->nombre, "MyProto");
    // The interface and the body are kept as raw text, with the blank after the opening bracket
    // and without the one before the closing one.
    EXPECT_EQ(protos[0]->GetProto()->interfaz, " field SFFloat a 1");
    EXPECT_EQ(protos[0]->GetProto()->cuerpo, " Group { }");
    auto nodos = Hijos(l.raiz.get(), ELEM_NODO);
    ASSERT_EQ(nodos.size(), 2u);
    // The state is 2 for an instance of a declared prototype and 1 for a node that nothing
    // declares; a registered node has 0. Both unusual kinds keep their body as text in a field
    // called code.
    EXPECT_EQ(nodos[0]->GetNodo()->estado, 2);
    EXPECT_EQ(Valor(nodos[0], "code"), " a 2");
    EXPECT_EQ(nodos[1]->GetNodo()->estado, 1);
    EXPECT_EQ(Valor(nodos[1], "code"), " x [ 1 { 2 } ] \"}\"");
    // An instance of a known prototype is not counted as unregistered. The list of names has a
    // blank on both sides of the name.
    EXPECT_EQ(l.numNoRegistrados, 1);
    EXPECT_EQ(l.noRegistrados, " OtherNode ");
}

TEST_F(ParserClasicoTest, RawBodiesEndAtTheirBraceAndBodiesCutShortAreClosed) {
    // A string right after the brace, an escaped backslash before a closing quote.
    Lectura l = Leer("Foo {\"a}\"}\nBar { \"C:\\\\\" }\nGroup { }");
    EXPECT_TRUE(l.problemas.empty()) << l.problemas[0];
    auto nodos = Hijos(l.raiz.get(), ELEM_NODO);
    // Three nodes show that each raw body ended at its own brace. Had the brace in the first
    // string counted, or the escaped backslash kept the second string open, the nodes after it
    // would be lost or misread.
    ASSERT_EQ(nodos.size(), 3u);
    EXPECT_EQ(Valor(nodos[0], "code"), "\"a}\"");
    EXPECT_EQ(Valor(nodos[1], "code"), " \"C:\\\\\"");
    EXPECT_EQ(nodos[2]->GetNodo()->tipo, "Group");
    // Cut short by the end of the text: the open string, comment and braces are closed.
    struct Caso {
        const char* texto;
        const char* codigo;
    } casos[] = {
        {"Foo { \"abc", " \"abc\""},
        {"Foo { \"abc\\", " \"abc\\\\\""},
        {"Foo { Bar { x", " Bar { x}"},
        {"Foo { Bar { # x", " Bar { # x\r\n}"},
    };
    for (const auto& c : casos) {
        Lectura corta = Leer(c.texto);
        // The repaired text does not hide the cut: each case still gives one problem line.
        EXPECT_EQ(corta.problemas, ListaLineas{"\\ Error (end of node expected)."}) << c.texto;
        auto n = Hijos(corta.raiz.get(), ELEM_NODO);
        ASSERT_EQ(n.size(), 1u) << c.texto;
        EXPECT_EQ(Valor(n[0], "code"), c.codigo) << c.texto;
    }
}

TEST_F(ParserClasicoTest, ExternProtoWithBracketsOrOneString) {
    // A "#" inside a string is no comment: the block ends at its bracket.
    Lectura l = Leer("EXTERNPROTO A [ field SFInt32 x # \"quoted\n ] [ \"a.wrl#A\" ]\n"
                     "EXTERNPROTO B [ ] \"b.wrl#B\"\nGroup { }");
    EXPECT_TRUE(l.problemas.empty());
    auto ep = Hijos(l.raiz.get(), ELEM_EXTERNPROTO);
    ASSERT_EQ(ep.size(), 2u);
    // The other way round too: a quote inside a comment opens no string, so the bracket on the
    // next line ends the interface.
    EXPECT_EQ(ep[0]->GetExternProto()->interfaz, " field SFInt32 x # \"quoted");
    EXPECT_EQ(ep[0]->GetExternProto()->url, " \"a.wrl#A\"");
    // A single string is kept without a blank before it, while the bracketed form above keeps the
    // blank that follows its bracket.
    EXPECT_EQ(ep[1]->GetExternProto()->url, "\"b.wrl#B\"");
    EXPECT_EQ(Hijos(l.raiz.get(), ELEM_NODO).size(), 1u);
}

TEST_F(ParserClasicoTest, LinesInsideAStringKeepTheirBlanks) {
    // The lines of a value lose their indentation; the lines of a string are content.
    Lectura l = Leer("Script {\n  url [ \"ecmascript:\n      function f() {\n\t  }\"\n  ]\n"
                     "  mustEvaluate\n    TRUE }\nWorldInfo { title \"a\n   b\" }");
    EXPECT_TRUE(l.problemas.empty());
    auto nodos = Hijos(l.raiz.get(), ELEM_NODO);
    // Inside the string the blanks and the tab stay. The line with the closing bracket is outside
    // it and loses its indentation.
    EXPECT_EQ(Valor(nodos[0], "url"), "[ \"ecmascript:\r\n      function f() {\r\n\t  }\"\r\n]");
    // A value may start on the line after its field name; neither the line end nor the blanks
    // become part of it.
    EXPECT_EQ(Valor(nodos[0], "mustEvaluate"), "TRUE");
    EXPECT_EQ(Valor(nodos[1], "title"), "\"a\r\n   b\"");
}

namespace {

// A classic text, the kind of scene it is read as and every problem line it gives.
struct CasoMensaje {
    const char* texto;
    uint8_t tipo;
    // The lines in the order they are reported, the path first. The path names the nodes open at
    // that point from the outside in, with the DEF name after a colon, as in Transform:T1 and
    // Shape:S; at the top of the scene it is a lone backslash.
    std::vector<std::string> problemas;
};
// The rows fix the whole chain of problems that one mistake sets off. The numbers are character
// codes: 91 and 93 are the square brackets, 123 and 125 the braces. A "[" right after a stray word
// goes with that word's problem and gets no line of its own, so "Group [ ]" reports Group and then
// only 93. A text cut short gives one line for each level that finds its end missing. A change in
// how far the parser skips after an error shows here as added or missing lines.
const CasoMensaje CASOS_MENSAJES[] = {
    // In a QVR scene the declaration is then read as ordinary words.
    {"PROTO P [ ] { }",
     1,
     {"\\ PROTO sentences not allowed in QVR scenes", "\\ Error in node: P",
      "\\ Unexpected character (ASCII:93)", "\\ Unexpected character (ASCII:123)",
      "\\ Unexpected character (ASCII:125)"}},
    {"EXTERNPROTO P [ ] [ ]",
     1,
     {"\\ EXTERNPROTO sentences not allowed in QVR scenes.", "\\ Error in node: P",
      "\\ Unexpected character (ASCII:93)", "\\ Unexpected character (ASCII:91)",
      "\\ Unexpected character (ASCII:93)"}},
    {"ROUTEANDTOUCH a.b TO c.d",
     0,
     // After a word without a body the next word is read whole.
     {"\\ ROUTEANDTOUCH sentences are not supported", "\\ Error in node: a", "\\ Error in node: b",
      "\\ Error in node: TO", "\\ Error in node: c", "\\ Error in node: d"}},
    {"Group { ROUTEANDTOUCH a.b TO c.d }",
     0,
     {"\\ Error -> ROUTEANDTOUCH sentences are not valid", "\\Group Can not create the field a",
      "\\ Unexpected character .", "\\ Error in node: b", "\\ Error in node: TO",
      "\\ Error in node: c", "\\ Error in node: d"}},
    {"}", 0, {"\\ Unexpected character (ASCII:125)"}},
    {"Group { children [ DEF G Group { ) } ] }",
     0,
     {"\\Group Unexpected character )", "\\Group Not valid character as field value",
      "\\ Unexpected character ]", "\\ Unexpected character (ASCII:125)"}},
    {"Group [ ]", 0, {"\\ Error in node: Group", "\\ Unexpected character (ASCII:93)"}},
    {"Group { children [ Shape {",
     0,
     {"\\Group Error (end of node expected).", "\\Group Not valid character as field value",
      "\\ Error (end of node expected)."}},
    {"DEF D { }", 0, {"\\ Can not create the node ", "\\ Unexpected character (ASCII:125)"}},
    {"Group { NotRegisteredNode_Foo { } }",
     0,
     {"\\ Can not create the node Foo (container field needed)."}},
    // The value of an unknown field is passed over whole: the rest reads as written.
    {"Group { colour 1 }", 0, {"\\Group Can not create the field colour"}},
    {"Appearance { shaders [ ComposedShader { language \"GLSL\" } ] material Material { } }",
     0,
     {"\\Appearance Can not create the field shaders"}},
    {"Appearance { ComposedShader { language \"GLSL\" } material Material { } }",
     0,
     {"\\Appearance Can not create the field ComposedShader"}},
    {"Appearance { shader DEF S ComposedShader { } other USE S } Group { }",
     0,
     {"\\Appearance Can not create the field shader",
      "\\Appearance Can not create the field other"}},
    {"Group { children Box }",
     0,
     {"\\Group Error in node: Box", "\\ Error (end of node expected)."}},
    {"Group { children 5 }", 0, {"\\Group Error in node: 5", "\\ Error (end of node expected)."}},
    {"Group { children ( }", 0, {"\\Group Not valid character as field value"}},
    {"Coordinate { point [ 1 2 }", 0, {"\\Coordinate Error. End of MFNode expected."}},
    {"Coordinate { point [ 1 2",
     0,
     {"\\Coordinate Error. End of MFNode expected.", "\\ Error (end of node expected)."}},
    {"Transform { translation 1 2",
     0,
     {"\\Transform Error. End of node expected.", "\\ Error (end of node expected)."}},
    {"Transform { translation 1 2 ",
     0,
     {"\\Transform Unexpected end of file.", "\\ Error (end of node expected)."}},
    {"WorldInfo { title \"open",
     0,
     {"\\ Error. End of string expected.", "\\WorldInfo Unexpected end of file.",
      "\\ Error (end of node expected)."}},
    {"ROUTE a.b FROM c.d",
     0,
     {"\\ Error in ROUTE sentence", "\\ Error in node: c", "\\ Error in node: d"}},
    {"ROUTE a b.c TO d.e",
     0,
     {"\\ Error in node: b", "\\ Error in node: c", "\\ Error in node: TO", "\\ Error in node: d",
      "\\ Error in node: e"}},
    // A stray word before a node: the node is read whole.
    {"*/ DEF C Group { } Stray\nGroup { }", 0, {"\\ Error in node: */", "\\ Error in node: Stray"}},
    {"PROTO P { }",
     0,
     {"\\ Error in PROTO sentence.", "\\ Unexpected character (ASCII:123)",
      "\\ Unexpected character (ASCII:125)"}},
    {"PROTO P [ ] Group", 0, {"\\ Error in PROTO sentence.", "\\ Error in node: Group"}},
    {"EXTERNPROTO P [ ] url", 0, {"\\ Error in EXTERNPROTO sentence.", "\\ Error in node: url"}},
    {"EXTERNPROTO P url", 0, {"\\ Error in EXTERNPROTO sentence.", "\\ Error in node: url"}},
    {"DEF T1 Transform { children [ DEF S Shape { colour 1 } ] }",
     0,
     {"\\Transform:T1\\Shape:S Can not create the field colour"}},
};

} // namespace

TEST_F(ParserClasicoTest, EveryMessageWithItsPath) {
    for (const auto& c : CASOS_MENSAJES) {
        Lectura l = Leer(c.texto, c.tipo);
        // Compares number, order and wording at once, so a correct first message followed by an
        // extra one also fails.
        EXPECT_EQ(l.problemas, c.problemas) << c.texto;
    }
}

TEST_F(ParserClasicoTest, AStrayWordLosesNoLetterOfTheNodeAfterIt) {
    // The number sign right after the stray word starts an empty comment, and the next line begins
    // with DEF. The checks below show that the definition is read from its first letter.
    Lectura l = Leer("Group { }\n*/#\nDEF CONE_0 Transform { }");
    EXPECT_EQ(l.problemas, ListaLineas{"\\ Error in node: */"});
    auto nodos = Hijos(l.raiz.get(), ELEM_NODO);
    ASSERT_EQ(nodos.size(), 2u);
    EXPECT_EQ(nodos[1]->GetNodo()->def, "CONE_0");
    EXPECT_EQ(nodos[1]->GetNodo()->tipo, "Transform");
}

TEST_F(ParserClasicoTest, TheProblemLimitCutsTheListNotTheScene) {
    std::string texto = "Group {\n";
    // Each line gives one problem, because an unknown field is passed over with its brackets. Of
    // the 37 problems the first 25, w0 to w24, are listed and the other 12 are only counted in the
    // last line, which makes 26 lines.
    for (int i = 0; i < 37; ++i)
        texto += " w" + std::to_string(i) + " [ ]\n";
    texto += "}\nDEF LATER Group { }";
    Lectura l = Leer(texto);
    ASSERT_EQ(l.problemas.size(), 26u);
    EXPECT_EQ(l.problemas[24], "\\Group Can not create the field w24");
    EXPECT_EQ(l.problemas[25], "\\ ... and 12 more problems.");
    auto nodos = Hijos(l.raiz.get(), ELEM_NODO);
    ASSERT_EQ(nodos.size(), 2u);
    // The node after the last unlisted problem is in the tree, so reading goes on after the list
    // is full.
    EXPECT_EQ(nodos[1]->GetNodo()->def, "LATER");

    // Exactly at the limit there is no last line.
    texto = "Group {\n";
    // 25 problems just fill the list, and no line with a count is added.
    for (int i = 0; i < 25; ++i)
        texto += " w" + std::to_string(i) + " [ ]\n";
    EXPECT_EQ(Leer(texto + "}").problemas.size(), 25u);
}

TEST_F(ParserClasicoTest, FirstLineSkippedOnlyForX3DScenesAndByteOrderMarkPassedOver) {
    // With type 0 and the third argument true, the header line is kept in the root as it was
    // written and does not become a comment.
    Lectura x3d = Leer("#VRML V2.0 utf8\nGroup { }", 0, true);
    EXPECT_TRUE(Comentarios(x3d.raiz.get()).empty());
    EXPECT_EQ(x3d.raiz->GetRaiz()->primeraLinea, "#VRML V2.0 utf8");
    // The same text read as QVR keeps its first line as an ordinary comment, without the number
    // sign.
    Lectura qvr = Leer("#VRML V2.0 utf8\nGroup { }", 1, true);
    EXPECT_EQ(Comentarios(qvr.raiz.get()), std::vector<std::string>{"VRML V2.0 utf8"});
    Lectura bom = Leer("\xEF\xBB\xBFGroup { }");
    EXPECT_TRUE(bom.problemas.empty());
    EXPECT_EQ(Hijos(bom.raiz.get(), ELEM_NODO).size(), 1u);
    EXPECT_EQ(bom.raiz->GetRaiz()->codificacion, "VRML");

    // Only the header comment is skipped: a first line with content is read, one-line
    // files included.
    for (const char* texto :
         {"Group { }", "\xEF\xBB\xBFGroup { }", "DEF A Group { } Group { }\n"}) {
        Lectura l = Leer(texto, 0, true);
        EXPECT_TRUE(l.problemas.empty()) << texto;
        EXPECT_FALSE(Hijos(l.raiz.get(), ELEM_NODO).empty()) << texto;
        // With no header line to keep, this stays empty, so a first line is never both kept here
        // and read as content.
        EXPECT_EQ(l.raiz->GetRaiz()->primeraLinea, "") << texto;
    }
    Lectura marcada = Leer("\xEF\xBB\xBF#X3D V3.0 utf8 # made by hand\nGroup { }", 0, true);
    // The whole line is kept, with the byte order mark before it and the second comment at its
    // end.
    EXPECT_EQ(marcada.raiz->GetRaiz()->primeraLinea, "\xEF\xBB\xBF#X3D V3.0 utf8 # made by hand");
    EXPECT_TRUE(Comentarios(marcada.raiz.get()).empty());
}

TEST_F(ParserClasicoTest, ClassicHeaderLinesMoveToTheRoot) {
    Lectura l = Leer("#X3D V3.0 utf8\nPROFILE Immersive\nCOMPONENT NURBS:1\n"
                     "META \"a\" \"b\"\nGroup { }",
                     0, true);
    EXPECT_TRUE(l.problemas.empty());
    // Each statement goes on a line of its own, in the order of the text and closed by a carriage
    // return and a line feed. None of them is left in the tree as a node or reported.
    EXPECT_EQ(l.raiz->GetRaiz()->cabecera,
              "PROFILE Immersive\r\nCOMPONENT NURBS:1\r\nMETA \"a\" \"b\"\r\n");
    EXPECT_EQ(Hijos(l.raiz.get(), ELEM_NODO).size(), 1u);

    // UNIT statements begin their line; the word elsewhere stays in the body.
    Lectura unidades = Leer("#X3D V3.3 utf8\nPROFILE Full\n  UNIT length foot 0.3048\n"
                            "DEF UNIT_A WorldInfo { title\n\"UNIT test\" }",
                            0, true);
    EXPECT_TRUE(unidades.problemas.empty()) << unidades.problemas[0];
    // The indentation before UNIT is not kept.
    EXPECT_EQ(unidades.raiz->GetRaiz()->cabecera, "PROFILE Full\r\nUNIT length foot 0.3048\r\n");
    NodoArbol* info = Hijos(unidades.raiz.get(), ELEM_NODO)[0];
    // The DEF name begins with the same letters and the title's string begins its line with the
    // word. Neither is taken as a statement.
    EXPECT_EQ(info->GetNodo()->def, "UNIT_A");
    EXPECT_EQ(Valor(info, "title"), "\"UNIT test\"");
}

TEST_F(ParserClasicoTest, HeaderStatementsAreWholeWordsAtTheTopLevelOnly) {
    // Names and texts holding the words stay where they are, in the tree.
    Lectura l = Leer("#X3D V3.0 utf8\n"
                     "PROFILE Immersive COMPONENT Core : 1 # the core\n"
                     "# META \"in\" \"a comment\"\n"
                     "Shape { appearance Appearance { material DEF METAL Material { } } }\n"
                     "WorldInfo { info [ \"PROFILE test\"\n\"COMPONENT x:1\" ] title \"META\" }\n"
                     "DEF PROFILE_B Group { }\n"
                     "META \"author\"\n  \"Someone\" UNIT angle degree 0.0174532925199433\n"
                     "COMPONENT Own\nGroup { }",
                     0, true);
    EXPECT_TRUE(l.problemas.empty()) << l.problemas[0];
    // A statement ends where its own parts end, not at the line end. The two parts of META on
    // separate lines are joined by one blank, and UNIT, which follows on the same line, gets its
    // own line. The blanks around the colon of COMPONENT stay.
    EXPECT_EQ(l.raiz->GetRaiz()->cabecera,
              "PROFILE Immersive\r\nCOMPONENT Core : 1\r\nMETA \"author\" \"Someone\"\r\n"
              "UNIT angle degree 0.0174532925199433\r\nCOMPONENT Own\r\n");
    // Comments after or between header statements go to the root's comments, and one that holds a
    // statement's word is still just a comment.
    EXPECT_EQ(Comentarios(l.raiz.get()),
              (std::vector<std::string>{" the core", " META \"in\" \"a comment\""}));
    auto nodos = Hijos(l.raiz.get(), ELEM_NODO);
    ASSERT_EQ(nodos.size(), 4u);
    // METAL begins with the letters of META but is a longer word, so it stays a DEF name.
    EXPECT_EQ(NodoEn(NodoEn(nodos[0], "appearance"), "material")->GetNodo()->def, "METAL");
    EXPECT_EQ(Valor(nodos[1], "info"), "[ \"PROFILE test\"\r\n\"COMPONENT x:1\" ]");
    EXPECT_EQ(Valor(nodos[1], "title"), "\"META\"");
    EXPECT_EQ(nodos[2]->GetNodo()->def, "PROFILE_B");

    // The blanks between a statement and what follows it on its line are not kept, so a
    // second save writes what the first did.
    EXPECT_EQ(Leer("COMPONENT Core    DEF R Transform { }").raiz->GetRaiz()->cabecera,
              "COMPONENT Core\r\n");
    Lectura comentada = Leer("COMPONENT Scripting # the level is elsewhere\nGroup { }");
    // The level after the colon may be missing. The statement then ends at the name, and the
    // comment is not part of it.
    EXPECT_EQ(comentada.raiz->GetRaiz()->cabecera, "COMPONENT Scripting\r\n");
    EXPECT_EQ(Comentarios(comentada.raiz.get()),
              std::vector<std::string>{" the level is elsewhere"});

    // Inside a node body the word is no statement; a statement cut short is reported.
    EXPECT_EQ(Leer("Group { PROFILE Full }").problemas,
              (ListaLineas{"\\Group Can not create the field PROFILE"}));
    // UNIT needs a category, a name and a factor. Here the text ends after the first of them.
    EXPECT_EQ(Leer("Group { }\nUNIT length").problemas,
              (ListaLineas{"\\ Error in UNIT sentence."}));
}

TEST_F(ParserClasicoTest, QvrRoutesWithTouch) {
    // The type is 1 because these statements are read only in QVR scenes; with type 0 the table of
    // messages above has them reported as problems.
    Lectura l =
        Leer("Group { children [ ] ROUTEANDTOUCH a.b TO c.d }\nROUTEANDTOUCH e.f TO g.h", 1);
    EXPECT_TRUE(l.problemas.empty());
    // The first statement stands in the body of the Group after its closed list, so it is a child
    // of the Group itself.
    auto rutas = Hijos(Hijos(l.raiz.get(), ELEM_NODO)[0], ELEM_RUTADO);
    ASSERT_EQ(rutas.size(), 1u);
    EXPECT_EQ(rutas[0]->GetRutado()->conToque, 1);
    rutas = Hijos(l.raiz.get(), ELEM_RUTADO);
    ASSERT_EQ(rutas.size(), 1u);
    EXPECT_EQ(rutas[0]->GetRutado()->conToque, 1);
    EXPECT_EQ(rutas[0]->GetRutado()->fromNode, "e");
}

TEST_F(ParserClasicoTest, ScriptInterfaceDeclarationsAreFieldsOfTheirOwn) {
    Lectura l = Leer("DEF T Transform { }\n"
                     "Script {\n"
                     "  eventIn SFBool touched\n"
                     "  outputOnly SFVec3f moved IS out\n"
                     "  field SFFloat speed 1.5 exposedField MFString names [ \"a\" ]\n"
                     "  initializeOnly SFNode target USE T\n"
                     "  field SFNode none NULL\n"
                     "  inputOutput MFNode parts [ Group { } USE T ]\n"
                     "  url \"s.js\"\n"
                     "}");
    EXPECT_TRUE(l.problemas.empty()) << l.problemas[0];
    EXPECT_EQ(l.numNoRegistrados, 0);
    NodoArbol* s = Hijos(l.raiz.get(), ELEM_NODO)[1];
    // In the order of the Script's body. The access word and the type become the declaration, and
    // what follows the name becomes the value, an IS link included. A node field has an empty
    // value because its nodes are children of the field; only NULL is kept as text.
    struct Esperado {
        const char* nombre;
        const char* declaracion;
        uint8_t clase;
        const char* valor;
    } esperados[] = {
        {"touched", "eventIn SFBool", 0, ""},
        {"moved", "outputOnly SFVec3f", 0, "IS out"},
        {"speed", "field SFFloat", 0, "1.5"},
        {"names", "exposedField MFString", 0, "[ \"a\" ]"},
        {"target", "initializeOnly SFNode", 1, ""},
        {"none", "field SFNode", 1, "NULL"},
        {"parts", "inputOutput MFNode", 2, ""},
    };
    auto campos = Hijos(s, ELEM_CAMPO);
    // One more than the declared fields, so that at least one catalogue field follows them. ASSERT
    // also keeps the indexes used below inside the list.
    ASSERT_GE(campos.size(), std::size(esperados) + 1);
    for (size_t i = 0; i < std::size(esperados); ++i) {
        const TipoCampo* c = campos[i]->GetCampo();
        EXPECT_EQ(c->nombre, esperados[i].nombre);
        EXPECT_EQ(c->declaracion.Texto(), esperados[i].declaracion) << c->nombre;
        EXPECT_EQ(c->clase, esperados[i].clase) << c->nombre;
        EXPECT_EQ(c->valor, esperados[i].valor) << c->nombre;
        // A declared field has no entry in the catalogue, so code that goes through the fields of
        // a Script must expect a null pointer here.
        EXPECT_EQ(c->campo, nullptr) << c->nombre;
    }
    // Positions 4 and 6 are target and parts in the table above.
    EXPECT_EQ(Hijos(campos[4], ELEM_USE).size(), 1u);
    EXPECT_EQ(Hijos(campos[6], ELEM_NODO).size(), 1u);
    EXPECT_EQ(Hijos(campos[6], ELEM_USE).size(), 1u);
    // The catalogue fields follow, the url written among them.
    EXPECT_EQ(Valor(s, "url"), "\"s.js\"");
    // This field is not written in the Script, so it was added from the catalogue as in other
    // nodes.
    EXPECT_NE(Campo(s, "mustEvaluate"), nullptr);

    // Elsewhere the words are no declarations.
    EXPECT_EQ(Leer("Group { field SFInt32 x 1 }").problemas,
              (ListaLineas{"\\Group Can not create the field field"}));
}

TEST_F(ParserClasicoTest, ImportAndExportStatementsAreKeptInPlace) {
    // The first IMPORT goes on over a line end, and two EXPORT statements share a line, so the end
    // of a statement cannot be taken from the end of its line.
    Lectura l = Leer("DEF I Inline { url \"a.x3dv\" }\nIMPORT I.Door\n  AS Entry\n"
                     "Group { }\nEXPORT Entry AS Outer EXPORT Other\nIMPORT I.Window",
                     0, true);
    EXPECT_TRUE(l.problemas.empty()) << l.problemas[0];
    EXPECT_EQ(l.numNoRegistrados, 0);
    auto nodos = Hijos(l.raiz.get(), ELEM_NODO);
    // The Inline, the Group and the four statements, each as a node in its place. The statements
    // have the state of an unregistered node but are not counted as unregistered.
    ASSERT_EQ(nodos.size(), 6u);
    const char* esperados[] = {"IMPORT I.Door AS Entry", "EXPORT Entry AS Outer", "EXPORT Other",
                               "IMPORT I.Window"};
    // Positions 0 and 2 are the Inline and the Group.
    const size_t posiciones[] = {1, 3, 4, 5};
    for (size_t i = 0; i < 4; ++i) {
        const TipoNodo* n = nodos[posiciones[i]]->GetNodo();
        EXPECT_EQ(n->estado, 1);
        // IMPORT and EXPORT both have six letters, so the first six characters of the statement
        // are its node type.
        EXPECT_EQ(n->tipo, std::string(esperados[i]).substr(0, 6));
        // The statement is kept whole in the code field, its words joined by single blanks even
        // where the text had a line end.
        EXPECT_EQ(Valor(nodos[posiciones[i]], "code"), esperados[i]);
    }
    // An IMPORT needs a name after the Inline's, joined by a point; an EXPORT with AS needs the
    // second name.
    EXPECT_EQ(Leer("IMPORT I").problemas, (ListaLineas{"\\ Error in IMPORT sentence."}));
    EXPECT_EQ(Leer("EXPORT A AS").problemas, (ListaLineas{"\\ Error in EXPORT sentence."}));
}

TEST_F(ParserClasicoTest, Vrml97ChoiceAndLevelAreReadIntoChildren) {
    // Covers both forms: choice with one node and no brackets, level with a list of two.
    const std::string cuerpo = "Switch { whichChoice 0 choice Shape { } }\n"
                               "LOD { range [ 1 ] level [ Group { } Shape { } ] }";
    // The first line decides how the two names are read. A byte order mark before it or a comment
    // after it must not keep it from being recognised.
    for (const char* primera : {"#VRML V2.0 utf8\n", "\xEF\xBB\xBF#VRML V2.0 utf8 # VRML97\n"}) {
        Lectura l = Leer(primera + cuerpo, 0, true);
        EXPECT_TRUE(l.problemas.empty()) << l.problemas[0];
        auto nodos = Hijos(l.raiz.get(), ELEM_NODO);
        ASSERT_EQ(nodos.size(), 2u);
        EXPECT_EQ(Valor(nodos[0], "whichChoice"), "0");
        // The nodes are in the children field although the text never names it. The same body
        // under an X3D header gives a problem line for each of the two names instead.
        EXPECT_EQ(Hijos(Campo(nodos[0], "children"), ELEM_NODO).size(), 1u);
        EXPECT_EQ(Hijos(Campo(nodos[1], "children"), ELEM_NODO).size(), 2u);
    }
    // In an X3D file the names are no fields.
    EXPECT_EQ(Leer("#X3D V3.0 utf8\n" + cuerpo, 0, true).problemas,
              (ListaLineas{"\\Switch Can not create the field choice",
                           "\\LOD Can not create the field level"}));
}
