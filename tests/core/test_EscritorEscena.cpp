#include "base/InteraccionGrabadora.h"
#include "model/EscritorEscena.h"
#include "model/NodoArbol.h"
#include "model/VocabularioX3D.h"
#include "tests/support/CatalogosPrueba.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Builds scene trees by hand, with the field elements of a registered node as the reader
// makes them: one per catalogue field, holding its default.
class EscritorTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { catalogos = new CatalogosPrueba(); }
    static void TearDownTestSuite() {
        delete catalogos;
        catalogos = nullptr;
    }

    void SetUp() override {
        anidamiento = configuracion->anidamiento;
        sinAnidamiento = configuracion->nodosSinAnidamiento;
        // The expected lines are laid out for two blanks a level, so the setting is fixed here
        // whatever the configuration held.
        configuracion->anidamiento = 2;
        raiz = NodoArbol::CrearElemento(ELEM_RAIZ);
        // In XML this header value leaves out both the header and the closing lines, so a test
        // sees only the lines of its own elements.
        raiz->GetRaiz()->cabecera = "NO\r\n";
    }
    void TearDown() override {
        // Frees everything attached to the root. A test has to delete by hand only what it never
        // attached, and this also runs after an ASSERT has ended the test early.
        NodoArbol::BorrarSubarbol(raiz);
        configuracion->anidamiento = anidamiento;
        configuracion->nodosSinAnidamiento = sinAnidamiento;
    }

    NodoArbol* Nodo(NodoArbol* padre, const std::string& tipo, const std::string& def = "") {
        NodoArbol* e = NodoArbol::CrearElemento(ELEM_NODO);
        e->GetNodo()->tipo = tipo;
        e->GetNodo()->def = def;
        const GestorNodos& nodos =
            raiz->GetRaiz()->tipoEscena == 1 ? *catalogos->nodosQVR : *catalogos->nodosX3D;
        const ::Nodo* entrada = nodos.BuscarNodo(tipo);
        e->GetNodo()->nodo = entrada ? entrada : &nodos.nodoGenerico;
        e->GetNodo()->estado = entrada ? 0 : 1;
        padre->AnadirHijo(e);
        for (const auto& campo : e->GetNodo()->nodo->campos) {
            NodoArbol* f = NodoArbol::CrearElemento(ELEM_CAMPO);
            TipoCampo* c = f->GetCampo();
            c->nombre = campo->nombre;
            c->campo = campo.get();
            c->valor = campo->valorDefecto;
            c->clase = campo->tipo ? static_cast<uint8_t>(campo->tipo->hijos) : 0;
            e->AnadirHijo(f);
        }
        return e;
    }
    static NodoArbol* Campo(NodoArbol* nodo, const std::string& nombre) {
        for (int i = 0; NodoArbol* h = nodo->Hijo(i, ELEM_CAMPO); ++i)
            if (h->GetCampo()->nombre == nombre) return h;
        return nullptr;
    }
    static void Valor(NodoArbol* nodo, const std::string& nombre, const std::string& valor) {
        Campo(nodo, nombre)->GetCampo()->valor = valor;
    }
    template <class T> static T* Elemento(NodoArbol* padre, uint8_t tipo) {
        NodoArbol* e = NodoArbol::CrearElemento(tipo);
        padre->AnadirHijo(e);
        return static_cast<T*>(e->datos.get());
    }
    // The settings as the program takes them from its configuration, which the tests set.
    static AjustesEscritura Ajustes() { return AjustesEscritura::Actuales(); }
    ListaLineas Escribir() {
        ListaLineas l;
        EXPECT_TRUE(escritor.EscribirEscena(raiz, &l, 1, Ajustes()));
        return l;
    }

    static CatalogosPrueba* catalogos;
    // These pointers are taken when each test's fixture object is built, which works because the
    // suite's set-up has created the catalogues by then.
    EscritorEscena escritor{catalogos->nodosX3D.get(), catalogos->nodosQVR.get()};
    NodoArbol* raiz = nullptr;
    int anidamiento = 0;
    std::string sinAnidamiento;
};

CatalogosPrueba* EscritorTest::catalogos = nullptr;

} // namespace

TEST_F(EscritorTest, TransformWithShapeAndBox) {
    NodoArbol* t = Nodo(raiz, "Transform", "T1");
    Valor(t, "translation", "1 2 3");
    NodoArbol* s = Nodo(Campo(t, "children"), "Shape");
    Nodo(Campo(s, "geometry"), "Box");
    // The 20 blanks before translation are the node's own 4, two more levels (4), the 9 letters of
    // Transform and 3 more. Box hangs under a field that takes a single node and stands one blank
    // short of its level, at 11 instead of 12.
    ListaLineas esperado = {
        "    <Transform   DEF='T1' ", std::string(20, ' ') + "translation = '1 2 3' >",
        "        <Shape  >",          std::string(11, ' ') + "<Box  />",
        "        </Shape>",           "    </Transform>",
    };
    EXPECT_EQ(Escribir(), esperado);
    // The writer fills in the containerField of nodes under node-valued fields.
    EXPECT_EQ(Campo(s, "containerField")->GetCampo()->valor, "children");
}

TEST_F(EscritorTest, DefaultsAndEmptyValuesAreLeftOut) {
    NodoArbol* g = Nodo(raiz, "Transform");
    Valor(g, "scale", " 1 1 1 ");     // the default once trimmed
    Valor(g, "bboxSize", "");         // empty, although the default is not
    Valor(g, "center", "\r\n  \r\n"); // nothing but line ends
    EXPECT_EQ(Escribir(), ListaLineas{"    <Transform  />"});
}

TEST_F(EscritorTest, AttributeValuesAreEscapedAndCommentsKeepWellFormed) {
    NodoArbol* w = Nodo(raiz, "WorldInfo");
    Valor(w, "title", "\"Tom's <b> & co\"");
    Elemento<TipoComentario>(raiz, ELEM_COMENTARIO)->texto = " a -- b --- c-";
    ListaLineas l = Escribir();
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[1], std::string(20, ' ') + "title = '\"Tom&apos;s &lt;b> &amp; co\"' />");
    EXPECT_EQ(l[2], "    <!-- a - - b - - - c- -->");
    EXPECT_EQ(EscaparAtributo("plain"), "plain");
}

TEST_F(EscritorTest, MultiLineValuesGetThePrefixOnEveryLine) {
    NodoArbol* c = Nodo(raiz, "Coordinate");
    Valor(c, "point", "[ 0 0 0,\r\n1 1 1\r\n]\r\n0 2 0]");
    // Here the 21 blanks are 4 for the node, 4 for two levels, the 10 letters of Coordinate and 3.
    // From the line that holds only the closing bracket onwards, the value's lines get 8 blanks
    // instead.
    std::string prefijo(8 + 13, ' ');
    ListaLineas esperado = {"    <Coordinate ", prefijo + "point = '[ 0 0 0,", prefijo + "1 1 1",
                            "        ]", "        0 2 0]' />"};
    EXPECT_EQ(Escribir(), esperado);
}

TEST_F(EscritorTest, NonNestedNodesLoseTheIndentationButKeepTheAttributeSpaces) {
    // The setting reaches the nodes below as well: Transform is not listed but stands at column
    // zero inside Group. What remains before translation is 9 letters plus 3, so 12 blanks.
    configuracion->nodosSinAnidamiento = " Group ";
    NodoArbol* g = Nodo(raiz, "Group");
    NodoArbol* t = Nodo(Campo(g, "children"), "Transform");
    Valor(t, "translation", "1 2 3");
    ListaLineas esperado = {"<Group  >", "<Transform ",
                            std::string(12, ' ') + "translation = '1 2 3' />", "</Group>"};
    EXPECT_EQ(Escribir(), esperado);
}

TEST_F(EscritorTest, RawElementsAreWrittenBackAsTheyWereRead) {
    NodoArbol* t = Nodo(raiz, "Transform");
    NodoArbol* s = Nodo(Campo(t, "children"), "Script");
    // Only the first line of the raw text gets the indentation of its place in the tree, 8 blanks
    // here. The other lines keep their own blanks, as added ones would become part of the script
    // inside the CDATA section, and the < there is not escaped.
    const std::string crudo = "<Script DEF='S'>\r\n"
                              "  <field name='a' type='SFBool' accessType='inputOnly'/>\r\n"
                              "<![CDATA[\r\necmascript:\r\n  function a(v) { x = '<'; }\r\n]]>\r\n"
                              "    </Script>";
    // Registered raw names arrive quoted, unregistered ones as they are.
    Valor(s, "code", "\"" + crudo + "\"");
    NodoArbol* u = Nodo(Campo(t, "children"), "MyNode");
    Valor(u, "code", "<MyNode a='1'/>");
    ListaLineas l = Escribir();
    ListaLineas esperado = {"    <Transform  >",
                            "        <Script DEF='S'>",
                            "  <field name='a' type='SFBool' accessType='inputOnly'/>",
                            "<![CDATA[",
                            "ecmascript:",
                            "  function a(v) { x = '<'; }",
                            "]]>",
                            "    </Script>",
                            "        <MyNode a='1'/>",
                            "    </Transform>"};
    EXPECT_EQ(l, esperado);
}

TEST_F(EscritorTest, Headers) {
    Nodo(raiz, "Group");
    // A header that was read loses the blanks and line end at its end and goes out as one list
    // entry with its inner line ends kept, followed by the closing tags. An empty header stands
    // for a new scene and gets the default one, one entry per line.
    struct Caso {
        std::string cabecera;
        ListaLineas esperado;
    } casos[] = {
        {"NO\r\n", {"    <Group  />"}},
        {"<?xml version='1.0'?>\r\n<X3D>\r\n<Scene>  \r\n",
         {"<?xml version='1.0'?>\r\n<X3D>\r\n<Scene>", "    <Group  />", "  </Scene>", "</X3D>"}},
        {"",
         {"<?xml version=\"1.0\" encoding=\"utf-8\"?>",
          "<!DOCTYPE X3D PUBLIC \"ISO//Web3D//DTD X3D 3.0//EN\" "
          "\"http://www.web3d.org/specifications/x3d-3.0.dtd\">",
          "<X3D version='3.0' profile='Immersive'>", "  <Scene>", "    <Group  />", "  </Scene>",
          "</X3D>"}},
    };
    for (const auto& c : casos) {
        raiz->GetRaiz()->cabecera = c.cabecera;
        EXPECT_EQ(Escribir(), c.esperado) << c.cabecera;
    }
    raiz->GetRaiz()->codificacion = "VRML";
    // In the classic encoding the header follows the first line, and no closing lines are written.
    raiz->GetRaiz()->cabecera = "PROFILE Immersive\r\n";
    EXPECT_EQ(Escribir(), (ListaLineas{"#VRML V2.0 utf8", "PROFILE Immersive", "    Group { }"}));
    raiz->GetRaiz()->cabecera = "NO\r\n";
    raiz->GetRaiz()->tipoEscena = 1; // QVR without a first line: the first statement is
    // Deleting the node also takes it out of the root's children, so the comment added next is the
    // only thing left to write.
    NodoArbol::BorrarSubarbol(raiz->Hijo(0, ELEM_NODO));
    Elemento<TipoComentario>(raiz, ELEM_COMENTARIO)->texto = "x";
    EXPECT_EQ(Escribir(), ListaLineas{"#x"});
}

TEST_F(EscritorTest, UseTakesItsNameFromTheDefNamesThenTheTreeThenItsOwnType) {
    NodoArbol* g = Nodo(raiz, "Group");
    NodoArbol* hijos = Campo(g, "children");
    Elemento<TipoUSE>(hijos, ELEM_USE)->def = "Later"; // before its DEF: found in the tree
    Nodo(hijos, "Shape", "Later");
    Elemento<TipoUSE>(hijos, ELEM_USE)->def = "Later";
    TipoUSE* propio = Elemento<TipoUSE>(raiz, ELEM_USE);
    propio->def = "Nowhere";
    propio->tipo = "Box";
    Elemento<TipoUSE>(raiz, ELEM_USE)->def = "Unknown";
    ListaLineas l = Escribir();
    ASSERT_EQ(l.size(), 7u);
    EXPECT_EQ(l[1], "        <Shape USE='Later' containerField ='children' />");
    EXPECT_EQ(l[3], "        <Shape USE='Later' containerField ='children' />");
    EXPECT_EQ(l[5], "    <Box USE='Nowhere' />");
    EXPECT_EQ(l[6], "    < USE='Unknown' />");

    // A copy of a detached USE still finds the type of a DEF name written before.
    NodoArbol* suelto = NodoArbol::CrearElemento(ELEM_USE);
    suelto->GetUSE()->def = "Later";
    ListaLineas copia;
    ASSERT_TRUE(escritor.EscribirSubarbol(suelto, &copia, raiz->GetRaiz(), Ajustes()));
    EXPECT_EQ(copia, ListaLineas{"<Shape USE='Later' />"});
    NodoArbol::BorrarSubarbol(suelto);
}

TEST_F(EscritorTest, RoutesAndTouchInBothEncodings) {
    TipoRutado* r = Elemento<TipoRutado>(raiz, ELEM_RUTADO);
    r->fromNode = "A";
    r->fromField = "b";
    r->toNode = "C";
    r->toField = "d";
    // The mark makes no difference in XML; in the classic encoding below it turns ROUTE into
    // ROUTEANDTOUCH.
    r->conToque = 1;
    EXPECT_EQ(Escribir(), ListaLineas{"    <ROUTE fromNode='A'  fromField='b'  toNode='C'  "
                                      "toField='d'  />"});
    raiz->GetRaiz()->codificacion = "VRML";
    raiz->GetRaiz()->tipoEscena = 1;
    EXPECT_EQ(Escribir(), ListaLineas{"ROUTEANDTOUCH A.b TO C.d"});
    r->conToque = 0;
    EXPECT_EQ(Escribir(), ListaLineas{"ROUTE A.b TO C.d"});
}

TEST_F(EscritorTest, ClassicEncodingLayout) {
    raiz->GetRaiz()->codificacion = "VRML";
    TipoProto* p = Elemento<TipoProto>(raiz, ELEM_PROTO);
    p->nombre = "P";
    // Interface and body are kept as plain text and written line by line without added blanks;
    // only the lines with the brackets follow the indentation. An interface left empty, as in X,
    // adds no line.
    p->interfaz = "  field SFFloat f 1";
    p->cuerpo = "  Group { }";
    TipoExternProto* x = Elemento<TipoExternProto>(raiz, ELEM_EXTERNPROTO);
    x->nombre = "X";
    x->url = "\"x.wrl#X\"";
    // A classic comment ends with its line, so each line of the text gets a # of its own: the
    // second already begins with one and comes out as ## two.
    Elemento<TipoComentario>(raiz, ELEM_COMENTARIO)->texto = " one\r\n# two";
    NodoArbol* t = Nodo(raiz, "Transform", "T");
    Valor(t, "translation", "1 2 3");
    NodoArbol* s = Nodo(Campo(t, "children"), "Shape");
    NodoArbol* geo = Campo(s, "geometry");
    NodoArbol* ifs = Nodo(geo, "IndexedFaceSet");
    // The second line of the value gets the blanks of the field it belongs to, 14 here, and not
    // those of the node.
    Valor(ifs, "coordIndex", "[ 0 1 2,\r\n2 3 0 ]");
    Elemento<TipoUSE>(Campo(s, "appearance"), ELEM_USE)->def = "A";
    NodoArbol* u = Nodo(Campo(t, "children"), "MyNode");
    // For an unregistered node the classic writer supplies the name and the braces, while the
    // lines of code go between them with the blanks they have.
    Valor(u, "code", "a 1\r\n    b 2");
    ListaLineas esperado = {
        "#VRML V2.0 utf8",
        "    PROTO P [",
        "  field SFFloat f 1",
        "    ] {",
        "  Group { }",
        "    }",
        "    EXTERNPROTO X [",
        "    ] [",
        "\"x.wrl#X\"",
        "    ]",
        "    # one",
        "    ## two",
        "    DEF T Transform {",
        "      children [",
        "        Shape {",
        "          appearance  USE A",
        "          geometry  IndexedFaceSet {",
        "              coordIndex [ 0 1 2,",
        "              2 3 0 ]",
        "          }",
        "        }",
        "        MyNode {",
        "a 1",
        "    b 2",
        "        }",
        "      ]",
        "      translation 1 2 3",
        "    }",
    };
    EXPECT_EQ(Escribir(), esperado);
}

TEST_F(EscritorTest, SubtreesAreWrittenAtLevelZeroWithoutHeader) {
    raiz->GetRaiz()->cabecera = "";
    NodoArbol* g = Nodo(raiz, "Group");
    NodoArbol* b = Nodo(Campo(Nodo(Campo(g, "children"), "Shape"), "geometry"), "Box");
    Valor(b, "size", "1 1 1");
    ListaLineas l;
    ASSERT_TRUE(escritor.EscribirSubarbol(g, &l, raiz->GetRaiz(), Ajustes()));
    EXPECT_EQ(l, (ListaLineas{"<Group  >", "    <Shape  >", "       <Box ",
                              std::string(12 + 6, ' ') + "size = '1 1 1' />", "    </Shape>",
                              "</Group>"}));
    EXPECT_FALSE(escritor.EscribirSubarbol(nullptr, &l, raiz->GetRaiz(), Ajustes()));
    EXPECT_FALSE(escritor.EscribirEscena(raiz, nullptr, 0, Ajustes()));
}

TEST_F(EscritorTest, LargeScenesShowProgressAndDeepOnesDoNotExhaustTheStack) {
    InteraccionGrabadora grabadora;
    configuracion->anidamiento = 0;
    NodoArbol* actual = raiz;
    const int profundidad = 20000;
    for (int i = 0; i < profundidad; ++i)
        actual = Campo(Nodo(actual, "Group"), "children");
    ListaLineas l;
    ASSERT_TRUE(escritor.EscribirEscena(raiz, &l, 600, Ajustes()));
    EXPECT_EQ(l.size(), 2u * profundidad - 1);
    EXPECT_EQ(l.back(), "</Group>");
    ASSERT_FALSE(grabadora.progreso.empty());
    EXPECT_EQ(grabadora.progreso.front(), "inicio Building Scene... 600");
    EXPECT_EQ(grabadora.progreso.back(), "fin");
}

TEST_F(EscritorTest, StatementsAreWrittenWhereTheyStand) {
    auto ruta = [&](NodoArbol* padre, const char* desde) {
        TipoRutado* r = Elemento<TipoRutado>(padre, ELEM_RUTADO);
        r->fromNode = desde;
        r->fromField = "a";
        r->toNode = "B";
        r->toField = "b";
    };
    NodoArbol* hijos = Campo(Nodo(raiz, "Group"), "children");
    Nodo(hijos, "TimeSensor", "T");
    ruta(hijos, "T"); // among the nodes of a list
    NodoArbol* x = Nodo(hijos, "Transform", "X");
    ruta(x, "X");    // in a node body
    ruta(raiz, "G"); // after a grouping node at the top level: stays there
    NodoArbol* crudo = Nodo(raiz, "MyNode");
    Valor(crudo, "code", "<MyNode/>");
    ruta(crudo, "M"); // put inside a raw node: follows its text
    auto xml = [](const char* desde, int sangria) {
        return std::string(sangria, ' ') + "<ROUTE fromNode='" + desde +
               "'  fromField='a'  toNode='B'  toField='b'  />";
    };
    // A route among the nodes of a list stands at their level, 8 blanks, while one in the body of
    // X stands a level deeper, at 10. The one put inside the raw node cannot go into its text, so
    // it follows at the node's own 4.
    ListaLineas esperado = {"    <Group  >", "        <TimeSensor   DEF='T'  />",
                            xml("T", 8),     "        <Transform   DEF='X'  >",
                            xml("X", 10),    "        </Transform>",
                            "    </Group>",  xml("G", 4),
                            "    <MyNode/>", xml("M", 4)};
    EXPECT_EQ(Escribir(), esperado);

    // In the classic encoding no statement can stand inside the brackets of a list: those
    // follow the list, in the body of the node that holds it.
    raiz->GetRaiz()->codificacion = "VRML";
    // The routes now in the tree are written again in the other layout; the raw node goes,
    // together with the route inside it.
    NodoArbol::BorrarSubarbol(crudo);
    NodoArbol* lista = Campo(Nodo(raiz, "Transform"), "children");
    // Added before the USE on purpose: the USE is written inside the brackets and the route after
    // them, with PROTO P behind it in the order they were added.
    ruta(lista, "Y");
    Elemento<TipoUSE>(lista, ELEM_USE)->def = "T";
    TipoProto* p = Elemento<TipoProto>(lista, ELEM_PROTO);
    p->nombre = "P";
    p->cuerpo = "Group { }";
    // X's body is no bracketed list, so this declaration stays where it was added. With neither
    // interface nor body, only its three bracket lines appear.
    TipoProto* q = Elemento<TipoProto>(x, ELEM_PROTO);
    q->nombre = "Q";
    ListaLineas esperadoClasico = {"#VRML V2.0 utf8",
                                   "    Group {",
                                   "      children [",
                                   "        DEF T TimeSensor { }",
                                   "        DEF X Transform {",
                                   "          ROUTE X.a TO B.b",
                                   "          PROTO Q [",
                                   "          ] {",
                                   "          }",
                                   "        }",
                                   "      ]",
                                   "      ROUTE T.a TO B.b",
                                   "    }",
                                   "    ROUTE G.a TO B.b",
                                   "    Transform {",
                                   "      children [",
                                   "        USE T",
                                   "      ]",
                                   "      ROUTE Y.a TO B.b",
                                   "      PROTO P [",
                                   "      ] {",
                                   "Group { }",
                                   "      }",
                                   "    }"};
    EXPECT_EQ(Escribir(), esperadoClasico);
}

TEST_F(EscritorTest, ClassicValuesThatKeepTheirLeadingBlankGetNoOther) {
    raiz->GetRaiz()->codificacion = "VRML";
    configuracion->nodosSinAnidamiento = " Group ";
    NodoArbol* b = Nodo(raiz, "Box");
    // One blank normally parts the field name from its value; as this value brings its own, the
    // line must read size 1 2 3 with a single blank.
    Valor(b, "size", " 1 2 3"); // as a non-nested node's value is read
    Nodo(Campo(Nodo(raiz, "Group"), "children"), "Sphere");
    EXPECT_EQ(Escribir(), (ListaLineas{"#VRML V2.0 utf8", "    Box {", "      size 1 2 3", "    }",
                                       "Group {", "children [", "Sphere { }", "]", "}"}));
}

// An escaped backslash before a quote ends the string: the lines after it are no string
// and get their prefix, the lines inside the next string none.
TEST_F(EscritorTest, AnEscapedBackslashEndsTheStringBeforeTheNextLine) {
    raiz->GetRaiz()->codificacion = "VRML";
    NodoArbol* w = Nodo(raiz, "WorldInfo");
    Valor(w, "info", "[ \"a \\\\\"\r\n\"b\r\n  c\" ]");
    EXPECT_EQ(Escribir(),
              (ListaLineas{"#VRML V2.0 utf8", "    WorldInfo {", "      info [ \"a \\\\\"",
                           "      \"b", "  c\" ]", "    }"}));
}

TEST_F(EscritorTest, ClassicLinesInsideAStringKeepTheirOwnBlanks) {
    raiz->GetRaiz()->codificacion = "VRML";
    NodoArbol* w = Nodo(raiz, "WorldInfo");
    // The escaped quote does not close the first string, which runs on until after three. Blanks
    // added to those lines would become part of the string, so only the line with y, which begins
    // outside, gets 6.
    Valor(w, "info", "[ \"one\r\n  two \\\" still\r\nthree\", \"x\"\r\n\"y\" ]");
    ListaLineas esperado = {"#VRML V2.0 utf8",
                            "    WorldInfo {",
                            "      info [ \"one",
                            "  two \\\" still",
                            "three\", \"x\"",
                            "      \"y\" ]",
                            "    }"};
    EXPECT_EQ(Escribir(), esperado);
}

TEST_F(EscritorTest, ClassicFirstLineAsReadOrConfiguredNeverBlank) {
    TipoRaiz* r = raiz->GetRaiz();
    r->codificacion = "VRML";
    r->cabecera = "";
    Nodo(raiz, "Group");
    // A new scene: the configured line; no blank line for an empty header.
    EXPECT_EQ(Escribir(), (ListaLineas{configuracion->primeraLineaX3D, "    Group { }"}));
    // A first line that came with the scene takes precedence over the configured one.
    r->primeraLinea = "#X3D V3.0 utf8 # by hand";
    r->cabecera = "PROFILE Core\r\nUNIT length foot 0.3048\r\n";
    EXPECT_EQ(Escribir(), (ListaLineas{"#X3D V3.0 utf8 # by hand", "PROFILE Core",
                                       "UNIT length foot 0.3048", "    Group { }"}));
    // QVR: a first line kept as a comment is not written twice.
    const std::string antes = configuracion->primeraLineaQVR;
    configuracion->primeraLineaQVR = "#QVR";
    r->tipoEscena = 1;
    r->primeraLinea.clear();
    r->cabecera = "NO\r\n";
    NodoArbol::BorrarSubarbol(raiz->Hijo(0, ELEM_NODO));
    // Written with its # the text is exactly the configured line, so one line is expected and not
    // two.
    Elemento<TipoComentario>(raiz, ELEM_COMENTARIO)->texto = "QVR";
    EXPECT_EQ(Escribir(), ListaLineas{"#QVR"});
    configuracion->primeraLineaQVR = antes;
}

TEST_F(EscritorTest, ClassicDeclarationsImportsAndVrml97Names) {
    TipoRaiz* r = raiz->GetRaiz();
    r->codificacion = "VRML";
    r->primeraLinea = "#VRML V2.0 utf8";
    NodoArbol* sw = Nodo(raiz, "Switch");
    Nodo(Campo(sw, "children"), "Group");
    NodoArbol* s = Nodo(raiz, "Script");
    // Adds a declared field behind the ones Script has from the catalogue. The class tells what
    // the field can hold: 0 no nodes, 1 a single node, 2 a list. Elemento returns only the data,
    // so the element itself is fetched as the last child, which lets a node be hung under it.
    auto declarar = [&](const char* nombre, const char* declaracion, uint8_t clase,
                        const char* valor) {
        TipoCampo* c = Elemento<TipoCampo>(s, ELEM_CAMPO);
        c->nombre = nombre;
        c->declaracion = declaracion;
        c->clase = clase;
        c->valor = valor;
        return s->Hijo(s->hijos.Contar() - 1, ELEM_NINGUNO);
    };
    declarar("a", "eventIn SFBool", 0, "");
    // A list without nodes is written as [ ], whereas a single-node field shows its value, NULL,
    // or the node that hangs under it.
    declarar("b", "field MFNode", 2, "");
    declarar("c", "field SFNode", 1, "NULL");
    Nodo(declarar("d", "field SFNode", 1, ""), "Group");
    // The statement is carried as a node whose code is the whole text, and it is written as it
    // stands, without the name and braces an unregistered node gets.
    NodoArbol* imp = Nodo(raiz, "IMPORT");
    Valor(imp, "code", "IMPORT I.e AS f");
    EXPECT_EQ(Escribir(),
              (ListaLineas{"#VRML V2.0 utf8", "    Switch {", "      choice [", "        Group { }",
                           "      ]", "    }", "    Script {", "      eventIn SFBool a",
                           "      field MFNode b [ ]", "      field SFNode c NULL",
                           "      field SFNode d  Group { }", "    }", "    IMPORT I.e AS f"}));
    // The same tree under another first line: the field written as choice for VRML 2.0 gets its
    // own name back, so the choice depends on that line and not on the encoding.
    r->primeraLinea = "#X3D V3.0 utf8";
    EXPECT_EQ(Escribir()[2], "      children [");
}

TEST_F(EscritorTest, AnAmpersandThatBeginsAReferenceIsWrittenAsItIs) {
    struct Caso {
        const char* valor;
        const char* escrito;
    } casos[] = {
        {"&red; &#10;&#xA; &amp;x;", "&red; &#10;&#xA; &amp;x;"},
        {"a & b &", "a &amp; b &amp;"},
        {"&; &#; &#xZZ; &1a; &red", "&amp;; &amp;#; &amp;#xZZ; &amp;1a; &amp;red"},
        {"it's <b>", "it&apos;s &lt;b>"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(EscaparAtributo(c.valor), c.escrito) << c.valor;
        EXPECT_EQ(NecesitaEscape(c.valor), std::string(c.valor) != c.escrito) << c.valor;
    }
}

TEST_F(EscritorTest, IndentationStopsGrowingSoDeepScenesWriteInLinearSize) {
    GestorVRML gestor;
    catalogos->PonerEn(gestor);
    const int profundidad = 20000;
    NodoArbol* actual = raiz;
    for (int i = 0; i < profundidad; ++i) {
        NodoArbol* t = Nodo(actual, "Transform");
        Valor(t, "translation", "1 2 3");
        actual = Campo(t, "children");
    }
    for (const char* codificacion : {"XML", "VRML"}) {
        raiz->GetRaiz()->codificacion = codificacion;
        raiz->GetRaiz()->cabecera = std::string(codificacion) == "XML" ? "NO\r\n" : "";
        ListaLineas l = Escribir();
        size_t total = 0, sangria = 0;
        for (const auto& linea : l) {
            total += linea.size();
            if (size_t n = linea.find_first_not_of(' '); n != std::string::npos)
                sangria = std::max(sangria, n);
        }
        // 60 levels of two spaces, and the attribute's own spaces.
        EXPECT_LE(sangria, 60u * 2 + 2 * 2 + 12) << codificacion;
        EXPECT_LT(total, 1000u * profundidad) << codificacion; // not 20 000 times as much
        // The indentation means nothing to the reader: the scene reads back the same.
        std::string texto;
        for (const auto& linea : l)
            texto += linea + "\r\n";
        ListaLineas lineas;
        for (size_t i = 0, f; i < texto.size(); i = f + 2) {
            f = texto.find("\r\n", i);
            lineas.push_back(texto.substr(i, f - i));
        }
        ListaLineas problemas;
        RaizEscena leida(gestor.LeerEscena(&lineas, &problemas, true, nullptr, false, 0, ""));
        ASSERT_TRUE(leida);
        EXPECT_TRUE(problemas.empty()) << codificacion << ": " << problemas[0];
        ListaLineas otra;
        ASSERT_TRUE(escritor.EscribirEscena(leida.get(), &otra, 0, Ajustes()));
        EXPECT_EQ(otra, l) << codificacion;
    }
}

// The settings come with each write: the configuration the other tests set is not read,
// and a write without settings indents by 3 with every node nested.
TEST_F(EscritorTest, TheSettingsGivenAreTheOnesWritten) {
    configuracion->anidamiento = 7;
    configuracion->nodosSinAnidamiento = " Shape ";
    NodoArbol* g = Nodo(raiz, "Group");
    Nodo(Campo(g, "children"), "Shape");
    struct Caso {
        const char* nombre;
        AjustesEscritura ajustes;
        bool clasica;
        ListaLineas esperado;
    };
    AjustesEscritura cuatro;
    cuatro.anidamiento = 4;
    AjustesEscritura plano = cuatro;
    plano.sinAnidamiento = "Group"; // made by hand, without the blanks around it
    AjustesEscritura primera;
    primera.primeraLineaX3D = "#X3D V3.0 utf8";
    const Caso casos[] = {
        {"none", {}, false, {"      <Group  >", "            <Shape  />", "      </Group>"}},
        {"four",
         cuatro,
         false,
         {"        <Group  >", "                <Shape  />", "        </Group>"}},
        {"flat", plano, false, {"<Group  >", "<Shape  />", "</Group>"}},
        {"classic",
         cuatro,
         true,
         {"#VRML V2.0 utf8", "        Group {", "            children [",
          "                Shape { }", "            ]", "        }"}},
        {"first line",
         primera,
         true,
         {"#X3D V3.0 utf8", "      Group {", "         children [", "            Shape { }",
          "         ]", "      }"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        raiz->GetRaiz()->codificacion = caso.clasica ? "VRML" : "";
        raiz->GetRaiz()->cabecera = caso.clasica ? "" : "NO\r\n";
        ListaLineas l;
        ASSERT_TRUE(escritor.EscribirEscena(raiz, &l, 1, caso.ajustes));
        EXPECT_EQ(l, caso.esperado);
        ListaLineas subarbol;
        ASSERT_TRUE(escritor.EscribirSubarbol(g, &subarbol, raiz->GetRaiz(), caso.ajustes));
        // The same lines at level 0, without the first line.
        ListaLineas esperado(caso.esperado.begin() + (caso.clasica ? 1 : 0), caso.esperado.end());
        const size_t sangria = esperado[0].find_first_not_of(' ');
        for (std::string& linea : esperado)
            linea.erase(0, sangria);
        EXPECT_EQ(subarbol, esperado);
    }
}
