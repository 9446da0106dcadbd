// The preview writer on small scenes, against a table of what a reader knows.
#include "preview/EscritorVista.h"
#include "preview/TablasVista.h"
#include "tests/support/LecturaPrueba.h"

#include <map>
#include <set>

namespace {

// A reader that knows a few VRML97 nodes with a few fields each.
class TablasPrueba : public TablasVista {
public:
    // The set is keyed by std::string with the plain ordering, which cannot search by string_view,
    // so both lookups build a string first.
    bool ConoceNodo(std::string_view tipo) const override {
        return campos.count(std::string(tipo)) > 0;
    }
    // An unknown type answers false instead of adding an empty entry, so asking about a field
    // never makes a node known.
    bool ConoceCampo(std::string_view tipo, std::string_view campo) const override {
        auto it = campos.find(std::string(tipo));
        return it != campos.end() && it->second.count(std::string(campo));
    }
    // What is absent matters as much as what is listed. Transform has no scale, and Billboard,
    // Sphere and the triangle and line sets of X3D are missing, because the tests below expect
    // those to be dropped, declared or converted. Adding one of them here changes what its test
    // exercises.
    std::map<std::string, std::set<std::string>> campos{
        {"Transform", {"children", "translation", "rotation"}},
        {"Group", {"children"}},
        {"Switch", {"choice", "whichChoice"}},
        {"Shape", {"appearance", "geometry"}},
        {"Appearance", {"material", "texture"}},
        {"Material", {"diffuseColor", "transparency"}},
        {"ImageTexture", {"url"}},
        {"Box", {"size"}},
        {"IndexedFaceSet", {"coord", "coordIndex", "solid", "colorPerVertex"}},
        {"IndexedLineSet", {"coord", "coordIndex"}},
        {"Coordinate", {"point"}},
        {"WorldInfo", {"title", "info"}},
        {"NavigationInfo", {"headlight", "type"}},
        {"TimeSensor", {"loop", "enabled"}},
    };
};

class EscritorVistaTest : public LecturaPrueba {
protected:
    // Wraps the fragment in a whole X3D document whose profile and meta give the writer something
    // it must leave out. Each call replaces the tree in lectura, so elements taken from an earlier
    // result must not be used afterwards.
    TextoVista Escribir(std::string_view cuerpo, std::string carpeta = {}) {
        lectura = Leer("<X3D profile='Immersive' version='3.0'><head><meta name='a' "
                       "content='b'/></head><Scene>" +
                       std::string(cuerpo) + "</Scene></X3D>");
        // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns
        // a value. The message is evaluated only on failure, when the list has a front.
        EXPECT_TRUE(lectura.problemas.empty()) << lectura.problemas.front();
        return EscritorVista(tablas, carpeta).Escribir(lectura.raiz.get());
    }
    TablasPrueba tablas;
    // Owns the tree that the elements of a TextoVista point into, so it has to outlive the result
    // a test is examining.
    Lectura lectura;
};

TEST_F(EscritorVistaTest, WritesVrml97WithGeneratedIdsAndOnlyWhatTheReaderKnows) {
    const TextoVista t =
        Escribir("<Transform DEF='Caña' translation='1 2 3' scale='2 2 2'><Shape DEF='S'>"
                 "<Appearance><Material diffuseColor='1 0 0'/></Appearance><Box/></Shape>"
                 "<Shape USE='S'/></Transform><WorldInfo title='a \"b\"' info='\"x\" \"y\"'/>"
                 "<NavigationInfo headlight='false'/><ROUTE fromNode='S' fromField='a' toNode='S' "
                 "toField='b'/>");
    EXPECT_TRUE(t.texto.starts_with("#VRML V2.0 utf8\n")) << t.texto;
    // PROFILE and META are X3D statements, scale is not among the table's Transform fields, and
    // both DEF names must have given way to generated ones.
    for (const char* fuera : {"PROFILE", "META", "Caña", "scale", "ROUTE", "DEF S "})
        EXPECT_EQ(t.texto.find(fuera), std::string::npos) << fuera << " in\n" << t.texto;
    // The number after N is the element's place in elementos: the Transform is 0 and the Shape 1,
    // and the USE repeats N1. Inner quotes of a single string come out escaped, while the two
    // strings of info stay separate values.
    for (const char* dentro :
         {"DEF N0 Transform {", "translation 1 2 3", "DEF N1 Shape {", "USE N1",
          "diffuseColor 1 0 0", "title \"a \\\"b\\\"\"", "info [ \"x\" \"y\" ]", "headlight FALSE"})
        EXPECT_NE(t.texto.find(dentro), std::string::npos) << dentro << " not in\n" << t.texto;
    ASSERT_GE(t.elementos.size(), 2u);
    EXPECT_EQ(t.elementos[0]->GetNodo()->def, "Caña");
    // A pick through the USE'd copy gives the USE element, the first copy its node.
    NodoArbol* use = t.ElementoElegido({0, 1});
    // Both copies hang from the same Transform, so both have the path 0, 1 and cannot be told
    // apart; the DEF'd one wins.
    EXPECT_EQ(use, t.elementos[1]) << "the written copy comes first in the tree";
    const auto [id, padre] = t.IdsDeSeleccion(t.elementos[1]);
    EXPECT_EQ(id, 1);
    // A DEF'd node has no parent id to narrow the selection, hence -1; a USE gives its parent's id
    // instead.
    EXPECT_EQ(padre, -1);
}

TEST_F(EscritorVistaTest, UseCopiesAreToldApartByTheirPath) {
    const TextoVista t = Escribir("<Group DEF='A'><Shape DEF='S'><Box/></Shape></Group>"
                                  "<Group DEF='B'><Shape USE='S'/></Group>");
    // ids: 0 Group A, 1 Shape S, 2 Box, 3 Group B
    ASSERT_EQ(t.elementos.size(), 4u) << t.texto;
    // The last id of the path decides: 0, 1, 2 goes through Group A and Shape S and ends at the
    // Box. The USE adds no element of its own, so Group B gets 3.
    EXPECT_EQ(t.ElementoElegido({0, 1, 2}), t.elementos[2]);
    NodoArbol* copia = t.ElementoElegido({3, 1});
    ASSERT_NE(copia, nullptr);
    ASSERT_TRUE(copia->EsUSE());
    EXPECT_EQ(copia->GetUSE()->def, "S");
    // The pair is the shared Shape's id and then the id of the Group holding this copy, 1 and 3,
    // the same numbers as the path picked above.
    EXPECT_EQ(t.IdsDeSeleccion(copia), std::make_pair(1, 3));
}

// Every face or line is closed with -1. The fan 0 1 2 3 keeps its first point, giving 0 1 2 and 0
// 2 3. In the strip the second triangle is 2 1 3, not 1 2 3, so that it faces the same way as the
// first. Sets without an index number their points from 0.
TEST_F(EscritorVistaTest, TriangleAndLineSetsBecomeIndexedSets) {
    struct Caso {
        const char* nodo;
        const char* indices;
    } casos[] = {
        {"<IndexedTriangleSet index='0 1 2 2 1 3'>", "coordIndex [ 0 1 2 -1 2 1 3 -1 ]"},
        {"<TriangleSet>", "coordIndex [ 0 1 2 -1 ]"},
        {"<IndexedTriangleFanSet index='0 1 2 3 -1'>", "coordIndex [ 0 1 2 -1 0 2 3 -1 ]"},
        {"<IndexedTriangleStripSet index='0 1 2 3'>", "coordIndex [ 0 1 2 -1 2 1 3 -1 ]"},
        {"<TriangleFanSet fanCount='4'>", "coordIndex [ 0 1 2 -1 0 2 3 -1 ]"},
        {"<TriangleStripSet stripCount='4'>", "coordIndex [ 0 1 2 -1 2 1 3 -1 ]"},
        {"<LineSet vertexCount='2 2'>", "coordIndex [ 0 1 -1 2 3 -1 ]"},
    };
    for (const Caso& c : casos) {
        std::string nodo = c.nodo;
        // Takes the name between "<" and the first space or ">": in "<TriangleSet>" the ">" is at
        // 12, so 11 characters from position 1 are kept. The closing tag is built from it.
        const std::string tipo = nodo.substr(1, nodo.find_first_of(" >") - 1);
        // A TriangleSet takes its points in threes, so it gets exactly one triangle; the other
        // cases refer to points 0 to 3.
        const std::string punto =
            tipo == "TriangleSet" ? "0 0 0 1 0 0 0 1 0" : "0 0 0 1 0 0 0 1 0 1 1 0";
        const TextoVista t = Escribir("<Shape>" + nodo + "<Coordinate point='" + punto + "'/></" +
                                      tipo + "></Shape>");
        const char* escrito = tipo == "LineSet" ? "IndexedLineSet {" : "IndexedFaceSet {";
        EXPECT_NE(t.texto.find(escrito), std::string::npos) << tipo << "\n" << t.texto;
        EXPECT_NE(t.texto.find(c.indices), std::string::npos) << tipo << "\n" << t.texto;
        EXPECT_EQ(t.texto.find(" index "), std::string::npos) << tipo;
        // The conversion rewrites only the indices; the points keep their order and number, or the
        // indices would lead to other places.
        EXPECT_NE(t.texto.find("point [ " + punto + " ]"), std::string::npos) << t.texto;
    }
}

TEST_F(EscritorVistaTest, UnknownNodesBecomeStandInsDeclaredInFront) {
    const TextoVista t = Escribir("<Billboard DEF='G'><Shape><Box/></Shape></Billboard>"
                                  "<Shape><Sphere/></Shape><Transform USE='G'/>");
    const size_t declaracion = t.texto.find("PROTO Billboard [ exposedField MFNode children");
    ASSERT_NE(declaracion, std::string::npos) << t.texto;
    // VRML97 needs a PROTO declared before its first instance.
    EXPECT_LT(declaracion, t.texto.find("DEF N0 Billboard {"));
    EXPECT_NE(t.texto.find("Box {"), std::string::npos) << "its children are drawn";
    // A geometry the reader lacks is left out of its node-valued field.
    EXPECT_EQ(t.texto.find("Sphere"), std::string::npos) << t.texto;
    // The reference is written by generated name alone, so it reaches the Billboard although the
    // USE element is a Transform.
    EXPECT_NE(t.texto.find("USE N0"), std::string::npos) << t.texto;
}

TEST_F(EscritorVistaTest, SwitchChildrenAreItsChoiceAndTextureUrlsGetTheScenesFolder) {
    // X3D calls the children of a Switch children, VRML97 calls them choice. Of the three urls
    // only the relative one gets the folder in front; the web address and the absolute path stay
    // as they are.
    const TextoVista t =
        Escribir("<Switch whichChoice='1'><Shape/><Shape/></Switch><Shape><Appearance>"
                 "<ImageTexture url='\"tex/a.png\" \"http://x/b.png\" "
                 "\"/abs/c.png\"'/></Appearance></Shape>",
                 "/escenas/una");
    EXPECT_NE(t.texto.find("choice ["), std::string::npos) << t.texto;
    EXPECT_NE(t.texto.find("whichChoice 1"), std::string::npos) << t.texto;
    EXPECT_NE(t.texto.find("url [ \"/escenas/una/tex/a.png\" \"http://x/b.png\" \"/abs/c.png\" ]"),
              std::string::npos)
        << t.texto;
}

TEST_F(EscritorVistaTest, ValuesSetInPlaceOnlyWhereTheNodeIsWrittenAsItIs) {
    TextoVista t = Escribir("<Shape><Appearance><Material DEF='M' diffuseColor='1 0 0'/>"
                            "</Appearance><IndexedTriangleSet index='0 1 2'><Coordinate "
                            "point='0 0 0 1 0 0 0 1 0'/></IndexedTriangleSet></Shape>");
    NodoArbol* material = nullptr;
    for (NodoArbol* n : t.elementos)
        if (n->GetNodo()->tipo == "Material") material = n;
    ASSERT_NE(material, nullptr);
    NodoArbol* color = Campo(material, "diffuseColor");
    ASSERT_NE(color, nullptr);
    // Changes the tree only; t still holds the text with 1 0 0, which is the situation of an edit
    // after drawing.
    color->GetCampo()->valor = "0 1 0";
    EscritorVista escritor(tablas);
    int32_t id = -1;
    std::string nombre, valor;
    ASSERT_TRUE(escritor.CampoEnSitio(t, color, id, nombre, valor));
    // The id returned is an index into elementos, the same number the text's generated names
    // carry.
    EXPECT_EQ(t.elementos[id], material);
    EXPECT_EQ(nombre, "diffuseColor");
    EXPECT_EQ(valor, "0 1 0");
    // The index of a set that was written as another set: only a new text shows it.
    NodoArbol* conjunto = nullptr;
    for (NodoArbol* n : t.elementos)
        if (n->GetNodo()->tipo == "IndexedTriangleSet") conjunto = n;
    ASSERT_NE(conjunto, nullptr);
    // Its 0 1 2 went into coordIndex as 0 1 2 -1, so no field of the written node holds the value
    // as the tree has it.
    EXPECT_FALSE(escritor.CampoEnSitio(t, Campo(conjunto, "index"), id, nombre, valor));
}

// Booleans as each encoding writes them, on fields whose default is the other value: a value
// not recognised would be left out and the reader would take the default.
TEST_F(EscritorVistaTest, BooleansOfBothEncodingsKeepTheirValue) {
    struct Caso {
        const char* escena;
        // True when escena is a complete classic file, which goes straight to the reader; the XML
        // cases are fragments that Escribir has to wrap.
        bool clasica;
    } casos[] = {
        {"<TimeSensor loop='true' enabled='false'/>", false},
        {"<TimeSensor loop='TRUE' enabled='FALSE'/>", false},
        {"#X3D V3.0 utf8\nPROFILE Immersive\nTimeSensor { loop TRUE enabled FALSE }\n", true},
    };
    for (const Caso& c : casos) {
        TextoVista t;
        if (c.clasica) {
            lectura = Leer(c.escena, ESCENA_X3D, true);
            ASSERT_TRUE(lectura.problemas.empty()) << lectura.problemas.front();
            t = EscritorVista(tablas).Escribir(lectura.raiz.get());
        } else {
            t = Escribir(c.escena);
        }
        // VRML97 writes booleans in capitals, so the lower case XML values have to be converted
        // and the others kept.
        for (const char* dentro : {"loop TRUE", "enabled FALSE"})
            EXPECT_NE(t.texto.find(dentro), std::string::npos) << dentro << " not in\n" << t.texto;
        // The same value when the field is set in place.
        ASSERT_EQ(t.elementos.size(), 1u) << t.texto;
        EscritorVista escritor(tablas);
        const std::pair<const char*, const char*> valores[] = {{"loop", "TRUE"},
                                                               {"enabled", "FALSE"}};
        for (const auto& [campo, esperado] : valores) {
            int32_t id = -1;
            std::string nombre, valor;
            EXPECT_TRUE(escritor.CampoEnSitio(t, Campo(t.elementos[0], campo), id, nombre, valor))
                << c.escena << " " << campo;
            // The value set in place must be spelled as in the full text, since it is also meant
            // for a VRML97 reader.
            EXPECT_EQ(valor, esperado) << c.escena << " " << campo;
        }
    }
}

} // namespace
