// Bad input never crashes or hangs the reader: it gives problem lines and a partial
// tree. Run under AddressSanitizer too (build with TRAMOYA_ASAN).
#include "tests/support/LecturaPrueba.h"

#include <gtest/gtest.h>

#include <random>

using LecturaRobusta = LecturaPrueba;

namespace {

// Holds a comment over two lines, a CDATA section with a bare less-than sign, nested single
// fields, a ProtoInstance and a ROUTE, so the cuts fall inside each of these.
const char* const ESCENA =
    "<?xml version='1.0' encoding='UTF-8'?>\n"
    "<X3D profile='Immersive' version='3.0'>\n<Scene>\n"
    "<!-- a comment\n of two lines -->\n"
    "<Transform DEF='T' translation='1 2 3'>\n"
    "  <Shape><Appearance><Material diffuseColor='1 0 0'/></Appearance>\n"
    "    <IndexedFaceSet coordIndex='0 1 2 -1'><Coordinate point='0 0 0, 1 0 0, 0 1 0'/>"
    "</IndexedFaceSet></Shape>\n"
    "  <Script DEF='S'><![CDATA[ecmascript: function f(v) { if (v < 1) {} }]]></Script>\n"
    "  <ProtoInstance name='P'><fieldValue name='a' value='1'/></ProtoInstance>\n"
    "</Transform>\n"
    "<ROUTE fromNode='S' fromField='out' toNode='T' toField='set_translation'/>\n"
    "</Scene>\n</X3D>\n";

// The classic counterpart. It has a closing brace inside a string of an unregistered node, escaped
// quotes, a trailing comment and a ROUTE in a node body, all places where a cut can leave
// something open.
const char* const CLASICA = "#VRML V2.0 utf8\n"
                            "PROTO P [ field SFFloat a 1 ] { Group { } }\n"
                            "DEF T Transform { translation 1 2 3 # moved\n"
                            "  children [ Shape { geometry Box { size 1 1 1 } }\n"
                            "    P { a 2 } Unknown { x \"}\" } ]\n"
                            "  ROUTE A.b TO C.d }\n"
                            "EXTERNPROTO E [ ] [ \"e.wrl#E\" ]\n"
                            "WorldInfo { title \"a \\\"b\\\"\" info [ \"x\" \"y\" ] }\n";

} // namespace

TEST_F(LecturaRobusta, EveryCutOfAFileReadsToAPartialTree) {
    for (const char* texto : {ESCENA, CLASICA}) {
        std::string entero = texto;
        // The whole text must read without problems first, so that what the cuts report comes from
        // the cutting. The first problem is looked up only when the check fails, and then the list
        // is not empty.
        Lectura completa = Leer(entero);
        EXPECT_TRUE(completa.problemas.empty()) << completa.problemas[0];
        // Runs from one character up to one short of the whole, so the empty text and the complete
        // one are left out.
        for (size_t n = 1; n < entero.size(); ++n) {
            for (uint8_t tipo : {ESCENA_X3D, ESCENA_QVR}) {
                Lectura l = Leer(entero.substr(0, n), tipo, true);
                ASSERT_TRUE(l.raiz) << n;
                // No cut is required to give a problem, because some end where the text is still
                // complete, such as right after the header line. What is checked is that the list
                // stays bounded.
                EXPECT_LE(l.problemas.size(), 27u);
            }
        }
    }
}

TEST_F(LecturaRobusta, UnclosedStringsBracketsAndElementsAreProblems) {
    // The XML cases are bare fragments with no X3D or Scene around them. Each entry must give a
    // root and at least one problem, so a text that the reader accepts does not belong here.
    const char* casos[] = {
        "<Group><Shape>",
        "<Group><Shape></Group>",
        "<WorldInfo title='open/>",
        "<WorldInfo title=\"open\n\n\n",
        "<Group><!-- open comment",
        "<Group><![CDATA[ open",
        "<Script><field name='a'/>",
        "<ProtoInstance><ProtoInstance></ProtoInstance>",
        "<Group>&amp;&#xFFFFFFFF;&#;<Box/></Group>",
        "<Group>>><<Box/>",
        "Group { children [ Shape {",
        "Group { children [ Shape { } ",
        "WorldInfo { title \"open",
        "Coordinate { point [ 1 2 3",
        "PROTO P [ field SFFloat a 1",
        "PROTO P [ ] { Group {",
        "EXTERNPROTO E [ ] [ \"open",
        "Unknown { x [ { \" ",
        "ROUTE a.",
        "DEF",
        "}}}]]]))) ... ,,,",
        "Transform { translation 1 2 3 rotation",
    };
    for (const char* caso : casos) {
        Lectura l = Leer(caso);
        ASSERT_TRUE(l.raiz) << caso;
        EXPECT_FALSE(l.problemas.empty()) << caso;
    }
}

TEST_F(LecturaRobusta, BinaryBytesAndStrayCharacters) {
    // The seed is fixed and the standard defines this generator's output, so a failing round gives
    // the same bytes again on the next run.
    std::mt19937 azar(12345);
    for (int vuelta = 0; vuelta < 40; ++vuelta) {
        std::string bytes(4000, '\0');
        for (char& c : bytes)
            c = static_cast<char>(azar() % 256);
        if (vuelta % 2) bytes[0] = '<'; // the XML path too
        // Rounds 3, 7, 11 and so on pass type 1, the others type 0. Those rounds are odd, so type
        // 1 is tried here only with text that begins with a less-than sign.
        Lectura l = Leer(bytes, static_cast<uint8_t>(vuelta % 4 == 3));
        ASSERT_TRUE(l.raiz);
        EXPECT_FALSE(l.problemas.empty());
    }
    // Marks of the lowered text written in a classic file are plain characters there.
    Lectura marcas = Leer("Group { \x01"
                          "0\x02 children [ ] }\n\x01"
                          "5\x02");
    ASSERT_TRUE(marcas.raiz);
    EXPECT_FALSE(marcas.problemas.empty());
    Lectura enXml = Leer(std::string("<WorldInfo DEF='a\x01"
                                     "0\x02b' title='x\x01"
                                     "1\x02y'>") +
                         "<!--\x01"
                         "9\x02--></WorldInfo>");
    EXPECT_TRUE(enXml.problemas.empty()) << enXml.problemas[0];
    NodoArbol* info = Hijos(enXml.raiz.get(), ELEM_NODO)[0];
    EXPECT_EQ(info->GetNodo()->def, "a\x01"
                                    "0\x02b");
    // The control bytes written inside the attribute come back in the value unchanged, five
    // characters in all: x, 1, the digit, 2 and y.
    EXPECT_EQ(Valor(info, "title"), "x\x01"
                                    "1\x02y");
}

TEST_F(LecturaRobusta, VeryLongLinesAndDeepNesting) {
    std::string numeros = "<Coordinate point='";
    // Each turn adds 12 characters. The value loses the comma and blank after its last number,
    // which is why the expected length is 200000 times 12 less 2.
    for (int i = 0; i < 200000; ++i)
        numeros += "1.5 -2 3e4, ";
    numeros += "'/>";
    Lectura largo = Leer(numeros);
    EXPECT_TRUE(largo.problemas.empty());
    EXPECT_EQ(Valor(Hijos(largo.raiz.get(), ELEM_NODO)[0], "point").size(), 200000u * 12 - 2);

    // One line of 1048576 equal characters for each opening sign, and a single number of as many
    // digits that is never closed. Each must end with a root and with problems.
    for (std::string linea :
         {std::string(1 << 20, '<'), std::string(1 << 20, '['), std::string(1 << 20, '{'),
          std::string(1 << 20, '"'), "Coordinate { point [" + std::string(1 << 20, '9')}) {
        Lectura l = Leer(linea);
        ASSERT_TRUE(l.raiz);
        EXPECT_FALSE(l.problemas.empty());
    }

    const int niveles = 30000; // far deeper than a call stack would take
    std::string xml, clasico;
    for (int i = 0; i < niveles; ++i)
        xml += "<Group>";
    for (int i = 0; i < niveles; ++i)
        clasico += "Group { children [\n";
    // Nothing is closed in these two texts, so problems are expected, yet the nodes that were
    // opened must all be in the tree.
    for (const std::string& texto : {xml, clasico}) {
        Lectura l = Leer(texto);
        ASSERT_TRUE(l.raiz);
        EXPECT_FALSE(l.problemas.empty());
        ASSERT_FALSE(Hijos(l.raiz.get(), ELEM_NODO).empty());
        int profundidad = 0;
        // Walks down the first child of each level in a loop, so the test itself uses no deep call
        // stack. NodoEn gives null at the innermost Group, and the count must then be the 30000
        // levels written.
        for (const NodoArbol* e = Hijos(l.raiz.get(), ELEM_NODO)[0]; e; e = NodoEn(e, "children"))
            ++profundidad;
        EXPECT_EQ(profundidad, niveles);
    }
    // The same nesting with its closing tags reads without problems, so depth alone is not
    // reported.
    std::string cerrado = xml;
    for (int i = 0; i < niveles; ++i)
        cerrado += "</Group>";
    Lectura bien = Leer(cerrado);
    EXPECT_TRUE(bien.problemas.empty());
}
