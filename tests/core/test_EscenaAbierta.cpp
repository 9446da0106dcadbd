#include "editing/EscenaAbierta.h"

#include "base/InteraccionGrabadora.h"
#include "catalog/Campo.h"
#include "catalog/Configuracion.h"
#include "catalog/GestorTipos.h"
#include "model/NodoArbol.h"
#include "model/RecorridoArbol.h"
#include "tests/support/ProgramaTemporal.h"

#include <gtest/gtest.h>

namespace {

// With a null parent the element stays loose, and the caller has to free it with BorrarSubarbol;
// otherwise it goes with the tree it was added to.
NodoArbol* Hijo(NodoArbol* padre, uint8_t tipo) {
    NodoArbol* e = NodoArbol::CrearElemento(tipo);
    if (padre) padre->AnadirHijo(e);
    return e;
}

NodoArbol* NuevoNodo(NodoArbol* padre, const std::string& tipo, const std::string& def = "") {
    NodoArbol* e = Hijo(padre, ELEM_NODO);
    e->GetNodo()->tipo = tipo;
    e->GetNodo()->def = def;
    return e;
}

// In this scene clase is 0 for a field with a plain value, 1 for geometry, which holds one node,
// and 2 for children, which holds a list.
NodoArbol* NuevoCampo(NodoArbol* padre, const std::string& nombre, const std::string& valor = "",
                      uint8_t clase = 0) {
    NodoArbol* e = Hijo(padre, ELEM_CAMPO);
    e->GetCampo()->nombre = nombre;
    e->GetCampo()->valor = valor;
    e->GetCampo()->clase = clase;
    return e;
}

NodoArbol* Comentario(NodoArbol* padre, const std::string& texto) {
    NodoArbol* e = Hijo(padre, ELEM_COMENTARIO);
    e->GetComentario()->texto = texto;
    return e;
}

// The element carries just the name; nothing links it to the node that defines it, so lookups by
// DEF must tell the two apart by kind.
NodoArbol* Uso(NodoArbol* padre, const std::string& def) {
    NodoArbol* e = Hijo(padre, ELEM_USE);
    e->GetUSE()->def = def;
    return e;
}

// The field names are fixed, so that the texts expected for the route can be written out in full.
NodoArbol* Ruta(NodoArbol* padre, const std::string& de, const std::string& a) {
    NodoArbol* e = Hijo(padre, ELEM_RUTADO);
    auto* r = e->GetRutado();
    r->fromNode = de;
    r->fromField = "fraction_changed";
    r->toNode = a;
    r->toField = "set_fraction";
    return e;
}

// A small scene:
//   root
//     comment "top"
//     Transform T1 { translation "0 1 0", children [ Shape S1 { geometry [Box] }, USE S1 ] }
//     (hole)
//     Transform T2 { translation "" }
//     ROUTE Clock.fraction_changed ---> T1.set_fraction
//     PROTO Shape
struct Escena {
    // The tree is handed to this object at the end of the constructor. The pointers below are
    // shortcuts into it, and no test frees them.
    EscenaAbierta escena;
    NodoArbol *comentario, *t1, *traslacion, *hijos, *s1, *geometria, *caja, *uso, *t2, *ruta,
        *proto;

    Escena() {
        NodoArbol* raiz = NodoArbol::CrearElemento(ELEM_RAIZ);
        raiz->GetRaiz()->fichero = "/tmp/worlds/room.x3d";
        comentario = Comentario(raiz, "top");
        t1 = NuevoNodo(raiz, "Transform", "T1");
        traslacion = NuevoCampo(t1, "translation", "0 1 0");
        hijos = NuevoCampo(t1, "children", "", 2);
        s1 = NuevoNodo(hijos, "Shape", "S1");
        // The value "NULL" is not empty, so this field counts in a search of field contents, while
        // children with its empty value does not.
        geometria = NuevoCampo(s1, "geometry", "NULL", 1);
        caja = NuevoNodo(geometria, "Box");
        uso = Uso(hijos, "S1");
        // Adding a comment and deleting it again leaves an empty place among the root's children.
        // Walks must step over it, and the statistics must count one comment, not two.
        NodoArbol* hueco = Comentario(raiz, "gone");
        NodoArbol::BorrarSubarbol(hueco);
        t2 = NuevoNodo(raiz, "Transform", "T2");
        NuevoCampo(t2, "translation");
        ruta = Ruta(raiz, "Clock", "T1");
        proto = Hijo(raiz, ELEM_PROTO);
        // It has the same name as a node type on purpose: a search for "Shape" must find the node
        // S1 and never this element.
        proto->GetProto()->nombre = "Shape";
        escena.PonerRaiz(raiz);
    }
};

// The default arguments walk all the elements; with a kind and false, only those of that kind are
// returned. The walk ends at the first null pointer.
std::vector<NodoArbol*> Todos(NodoArbol* raiz, uint8_t tipo = ELEM_NINGUNO, bool todos = true) {
    std::vector<NodoArbol*> v;
    RecorridoArbol r(raiz, tipo, todos);
    for (NodoArbol* e = r.Siguiente(); e; e = r.Siguiente())
        v.push_back(e);
    return v;
}

} // namespace

TEST(EscenaAbierta, WalksInItemOrderSkippingHolesAndFiltersByKind) {
    Escena s;
    NodoArbol* raiz = s.escena.raiz;
    const std::vector<NodoArbol*> orden = Todos(raiz);
    // The 13 are the root, the comment, T1 with its translation and children, S1, geometry, Box,
    // USE, T2 with its translation, the ROUTE and the PROTO. A parent comes before its children,
    // so S1 stands at index 5, ahead of T2 at 9.
    ASSERT_EQ(orden.size(), 13u);
    EXPECT_EQ(orden[0], raiz);
    EXPECT_EQ(orden[1], s.comentario);
    EXPECT_EQ(orden[2], s.t1);
    EXPECT_EQ(orden[3], s.traslacion);
    EXPECT_EQ(orden[5], s.s1);
    EXPECT_EQ(orden[7], s.caja);
    EXPECT_EQ(orden[8], s.uso);
    EXPECT_EQ(orden[9], s.t2);
    EXPECT_EQ(orden.back(), s.proto);
    EXPECT_EQ(Todos(raiz, ELEM_NODO, false), (std::vector<NodoArbol*>{s.t1, s.s1, s.caja, s.t2}));
    // Walking from a null root is allowed and gives nothing.
    EXPECT_TRUE(Todos(nullptr).empty());
    EXPECT_EQ(s.escena.NumeroElementos(), 13);
}

TEST(EscenaAbierta, ItemTextsByKind) {
    Escena s;
    NodoArbol* raiz = s.escena.raiz;
    EXPECT_EQ(EscenaAbierta::TextoElemento(raiz), "X3D:room.x3d");
    raiz->GetRaiz()->tipoEscena = 1;
    // The "?:\" before the name is cut off like a folder, although its separator is a backslash.
    // The prefix comes from tipoEscena: 0 gives X3D and 1 gives QVR.
    raiz->GetRaiz()->fichero = "?:\\New Scene.x3d";
    EXPECT_EQ(EscenaAbierta::TextoElemento(raiz), "QVR:New Scene.x3d");
    EXPECT_EQ(EscenaAbierta::TextoElemento(s.t1), "Transform: T1");
    EXPECT_EQ(EscenaAbierta::TextoElemento(s.caja), "Box");
    EXPECT_EQ(EscenaAbierta::TextoElemento(s.traslacion), "translation");
    EXPECT_EQ(EscenaAbierta::TextoElemento(s.ruta), "Clock.fraction_changed ---> T1.set_fraction");
    EXPECT_EQ(EscenaAbierta::TextoElemento(s.proto), "PROTO: Shape");
    EXPECT_EQ(EscenaAbierta::TextoElemento(s.uso), "USE: S1");
    s.comentario->GetComentario()->texto = "one\r\ntwo\nthree\rfour";
    // Each CR and each LF becomes one blank, so the item stays on one line; the CR LF pair after
    // "one" therefore gives two blanks.
    EXPECT_EQ(EscenaAbierta::TextoElemento(s.comentario), "one  two three four");
    NodoArbol* externo = NodoArbol::CrearElemento(ELEM_EXTERNPROTO);
    externo->GetExternProto()->nombre = "Far";
    EXPECT_EQ(EscenaAbierta::TextoElemento(externo), "EXTERNPROTO: Far");
    NodoArbol* ninguno = NodoArbol::CrearElemento(ELEM_NINGUNO);
    EXPECT_EQ(EscenaAbierta::TextoElemento(ninguno), "");
    EXPECT_EQ(EscenaAbierta::TextoElemento(nullptr), "");
    // These two were never added to the scene, so they must be freed here.
    NodoArbol::BorrarSubarbol(externo);
    NodoArbol::BorrarSubarbol(ninguno);
}

TEST(EscenaAbierta, NodeTextFollowsTheShowNamesSetting) {
    ProgramaTemporal programa;
    InteraccionGrabadora grabadora;
    // The setting can be changed only once the configuration exists. ItemTextsByKind creates none
    // and expects the names to be shown.
    CrearConfiguraciones();
    NodoArbol* n = NuevoNodo(nullptr, "Transform", "Box1");
    configuracion->mostrarNombres = false;
    EXPECT_EQ(EscenaAbierta::TextoElemento(n), "Transform");
    configuracion->mostrarNombres = true;
    EXPECT_EQ(EscenaAbierta::TextoElemento(n), "Transform: Box1");
    n->GetNodo()->def = "   ";
    // A DEF name made of blanks counts as no name, so no colon is added either.
    EXPECT_EQ(EscenaAbierta::TextoElemento(n), "Transform");
    NodoArbol::BorrarSubarbol(n);
    DestruirConfiguraciones();
}

TEST(EscenaAbierta, CaptionAndStatistics) {
    Escena s;
    EXPECT_EQ(s.escena.Titulo(), "Scene  room.x3d");
    s.escena.modificada = true;
    EXPECT_EQ(s.escena.Titulo(), "Scene * room.x3d");
    s.escena.Estadistica();
    // The nodes are T1, S1, Box and T2, but Box has no name, which leaves 3 DEF. The four fields
    // include those with an empty value; the root and the PROTO appear in none of the counts.
    EXPECT_EQ(s.escena.estadistica,
              " Nodes: 4    Fields: 4    ROUTE: 1    USE: 1    DEF: 3    Comments: 1");
    // A scene without a root must still answer, with the bare caption prefix and zeros.
    EscenaAbierta vacia;
    EXPECT_EQ(vacia.Titulo(), "Scene  ");
    vacia.Estadistica();
    EXPECT_EQ(vacia.estadistica,
              " Nodes: 0    Fields: 0    ROUTE: 0    USE: 0    DEF: 0    Comments: 0");
}

TEST(EscenaAbierta, ImagesByKindAndFieldType) {
    ProgramaTemporal programa;
    InteraccionGrabadora grabadora;
    CrearConfiguraciones();
    {
        // The inner block ends all these objects before DestruirConfiguraciones. The scene is
        // declared last and so goes first, while the catalogue and the types it points to still
        // exist.
        GestorTipos tipos;
        tipos.Cargar(RutaPrograma("Config/Tipos X3D.cfg"), 0);
        ASSERT_GT(tipos.NumTipos(), 2);
        // The position in the catalogue chooses the image: index 1 must give ICONO_PRIMER_TIPO + 1
        // below.
        Tipo* segundo = tipos.DameTipo(1);
        ::Campo conocido;
        conocido.tipo = segundo;
        // This type is not in the catalogue, so it has no position there and its field must fall
        // back to the general ICONO_TIPO.
        Tipo raro;
        raro.nombre = "SFNothing";
        ::Campo desconocido;
        desconocido.tipo = &raro;

        Escena s;
        s.escena.catalogoTipos = &tipos;
        s.traslacion->GetCampo()->campo = &conocido;
        NodoArbol* t2campo = s.t2->Hijo(0, ELEM_CAMPO);
        t2campo->GetCampo()->campo = &desconocido;
        // A node with estado 1 gets the generic node image; the others keep the value they were
        // created with and show ICONO_NODO.
        s.caja->GetNodo()->estado = 1;
        const EscenaAbierta& e = s.escena;
        EXPECT_EQ(e.IconoElemento(e.raiz), ICONO_RAIZ_X3D);
        e.raiz->GetRaiz()->tipoEscena = 1;
        EXPECT_EQ(e.IconoElemento(e.raiz), ICONO_RAIZ_QVR);
        EXPECT_EQ(e.IconoElemento(s.t1), ICONO_NODO);
        EXPECT_EQ(e.IconoElemento(s.caja), ICONO_NODO_GENERICO);
        // Fields that hold nodes, of class 1 or 2, show the node image, even though no catalogue
        // field was assigned to them here.
        EXPECT_EQ(e.IconoElemento(s.hijos), ICONO_NODO);
        EXPECT_EQ(e.IconoElemento(s.geometria), ICONO_NODO);
        EXPECT_EQ(e.IconoElemento(s.traslacion), ICONO_PRIMER_TIPO + 1);
        EXPECT_EQ(e.IconoElemento(t2campo), ICONO_TIPO);
        EXPECT_EQ(e.IconoElemento(s.ruta), ICONO_RUTADO);
        EXPECT_EQ(e.IconoElemento(s.comentario), ICONO_COMENTARIO);
        EXPECT_EQ(e.IconoElemento(s.uso), ICONO_USE);
        EXPECT_EQ(e.IconoElemento(s.proto), ICONO_PROTO);
    }
    DestruirConfiguraciones();
}

TEST(EscenaAbierta, DefLookupsFindTheFirstNodeInItemOrder) {
    Escena s;
    // Added at the end of the root, so it comes after the first T1 in item order and must not be
    // the one found.
    NodoArbol* otro = NuevoNodo(s.escena.raiz, "Group", "T1");
    EXPECT_EQ(s.escena.BuscarPorDEF("T1"), s.t1);
    EXPECT_NE(s.escena.BuscarPorDEF("T1"), otro);
    EXPECT_EQ(s.escena.BuscarPorDEF("S1"), s.s1) << "USE S1 is not a node";
    EXPECT_EQ(s.escena.BuscarPorDEF(""), nullptr) << "Box has an empty DEF name";
    // Names are compared with regard to capitals.
    EXPECT_EQ(s.escena.BuscarPorDEF("t1"), nullptr);
    EXPECT_TRUE(s.escena.ExisteDEF("T2"));
    // Clock is only mentioned in a ROUTE, and a mention does not define it.
    EXPECT_FALSE(s.escena.ExisteDEF("Clock"));
    // A scene without a root has no names, and asking it must not fail.
    EXPECT_FALSE(EscenaAbierta().ExisteDEF("T1"));
}

TEST(EscenaAbierta, SearchStepsForwardWithoutWrappingAround) {
    Escena s;
    EscenaAbierta& e = s.escena;
    // Scope 2 without text: from one DEF node to the next, then the end.
    e.PonerBusqueda("", BUSCAR_DEF, true);
    // The search begins after the element given, which is why passing each result back steps
    // through T1, S1 and T2. Box lies between S1 and T2 but has no DEF name.
    EXPECT_EQ(e.BuscarDesde(e.raiz), s.t1);
    EXPECT_EQ(e.BuscarDesde(s.t1), s.s1);
    EXPECT_EQ(e.BuscarDesde(s.s1), s.t2);
    EXPECT_EQ(e.BuscarDesde(s.t2), nullptr);
    // A selection outside the tree starts again from the first item.
    NodoArbol* suelto = NuevoNodo(nullptr, "Group", "X");
    EXPECT_EQ(e.BuscarDesde(suelto), s.t1);
    EXPECT_EQ(e.BuscarDesde(nullptr), s.t1);
    NodoArbol::BorrarSubarbol(suelto);
    // Scope "All" without text does not search at all.
    e.PonerBusqueda("", BUSCAR_TODO, true);
    // HayBusqueda tells in advance whether a search can find anything; with no text and no scope
    // to narrow it, BuscarDesde gives null at once.
    EXPECT_FALSE(e.HayBusqueda());
    EXPECT_EQ(e.BuscarDesde(e.raiz), nullptr);
    EXPECT_FALSE(EscenaAbierta().HayBusqueda());
}

TEST(EscenaAbierta, SearchMatchesTheTextsOfItsScope) {
    Escena s;
    struct Caso {
        const char* texto;
        int ambito;
        bool mayusculas;
        NodoArbol* esperado;
    };
    // Each search starts at the root, so the expected element is the first match in item order:
    // "S1" in all texts gives the node, not the later USE. Part of a text is enough, as "geo" for
    // geometry or "1 0" within "0 1 0". A route is compared by its whole text, arrow included.
    // Without text, the first element of the scope's kind matches.
    const Caso casos[] = {
        {"shape", BUSCAR_TIPOS_NODO, false, s.s1},
        {"shape", BUSCAR_TIPOS_NODO, true, nullptr}, // the PROTO named Shape never matches
        {"Shape", BUSCAR_TODO, true, s.s1},
        {"S1", BUSCAR_DEF, true, s.s1},
        {"S1", BUSCAR_USE, true, s.uso},
        {"S1", BUSCAR_TODO, true, s.s1},
        {"geo", BUSCAR_NOMBRES_CAMPO, true, s.geometria},
        {"geo", BUSCAR_VALORES_CAMPO, true, nullptr},
        {"1 0", BUSCAR_VALORES_CAMPO, true, s.traslacion},
        {"---> T1", BUSCAR_RUTADOS, true, s.ruta},
        {"TOP", BUSCAR_COMENTARIOS, false, s.comentario},
        {"TOP", BUSCAR_COMENTARIOS, true, nullptr},
        {"room", BUSCAR_TODO, true, nullptr}, // the root never matches
        {"", BUSCAR_TIPOS_NODO, true, s.t1},
        {"", BUSCAR_USE, true, s.uso},
        {"", BUSCAR_NOMBRES_CAMPO, true, s.traslacion},
        {"", BUSCAR_VALORES_CAMPO, true, s.traslacion},
        {"", BUSCAR_RUTADOS, true, s.ruta},
        {"", BUSCAR_COMENTARIOS, true, s.comentario},
    };
    for (const Caso& c : casos) {
        s.escena.PonerBusqueda(c.texto, c.ambito, c.mayusculas);
        EXPECT_EQ(s.escena.BuscarDesde(s.escena.raiz), c.esperado)
            << '"' << c.texto << "\" scope " << c.ambito << " case " << c.mayusculas;
    }
    // An empty value does not count for "Fields (contents)".
    s.escena.PonerBusqueda("", BUSCAR_VALORES_CAMPO, true);
    // The step from children passes S1 and stops at geometry, because "NULL" is a value like
    // another.
    EXPECT_EQ(s.escena.BuscarDesde(s.hijos), s.geometria);
    EXPECT_EQ(s.escena.BuscarDesde(s.geometria), nullptr) << "T2's translation is empty";
}

namespace {

ListaLineas Lineas(std::initializer_list<const char*> l) {
    return ListaLineas(l.begin(), l.end());
}

// Puts the two output values into a pair, column first, so that one comparison checks both and a
// failure prints both.
std::pair<int, int> Localizar(const ListaLineas& lineas, const std::string& problema) {
    int columna = 0, linea = 0;
    EscenaAbierta::LocalizarProblema(lineas, problema, columna, linea);
    return {columna, linea};
}

} // namespace

TEST(EscenaAbierta, LocalizarProblemaFindsTheElementOfThePath) {
    const ListaLineas texto = Lineas({"<?xml version=\"1.0\"?>",                          // 1
                                      "<X3D profile='Immersive'>",                        // 2
                                      "<Scene>",                                          // 3
                                      "  <!-- <Transform DEF='Fake'> -->",                // 4
                                      "  <Transform DEF='T1'>",                           // 5
                                      "    <Shape><Box size='1 1 1'/></Shape>",           // 6
                                      "    <Script><![CDATA[ if (a<b) x(); ]]></Script>", // 7
                                      "    <Group DEF=\"G\"/>",                           // 8
                                      "  </Transform>",                                   // 9
                                      "  <Transform>",                                    // 10
                                      "  </Transform>",                                   // 11
                                      "</Scene>",                                         // 12
                                      "</X3D>"});
    struct Caso {
        const char* problema;
        int columna, linea;
    } casos[] = {
        // Lines after the first begin at their CR: the first character is column 2.
        {"\\ Unknown node", 4, 5}, // first tag after <Scene>
        {"\\Transform:T1 Wrong field", 4, 5},
        {"\\Transform:T1\\Shape\\Box Bad size", 13, 6},
        {"\\Transform:T1\\Group:G Odd", 6, 8},
        {"\\Transform:T1\\Script Bad script", 6, 7},
        {"\\Transform Field", 4, 10},               // the path closes after Group's "/>"
        {"\\Transform:T1\\Inline:X Missing", 6, 6}, // longest common start
        {"\\Transform:Fake Commented out", 4, 5},
        {"", 1, 1},
        {" \\Transform:T1 leading blank", 4, 5},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Localizar(texto, c.problema), std::make_pair(c.columna, c.linea)) << c.problema;
    // A text without lines must not be read at all and gives the same start position.
    EXPECT_EQ(Localizar({}, "\\Transform x"), std::make_pair(1, 1));
}

TEST(EscenaAbierta, LocalizarProblemaWithoutSceneTagStartsAtTheFirstCharacter) {
    // A fragment (pasted text): the walk starts at once; on line 1 columns count from 0.
    EXPECT_EQ(Localizar(Lineas({"  <Group DEF='A'><Box/></Group>"}), "\\Group:A\\Box x"),
              std::make_pair(17, 1));
    // A tag at index 0 still gives column 1, the same answer as a text without tags.
    EXPECT_EQ(Localizar(Lineas({"<Group/>"}), "\\Group x"), std::make_pair(1, 1));
    EXPECT_EQ(Localizar(Lineas({"no tags here"}), "\\Group x"), std::make_pair(1, 1));
}

// Saving loses something only over the file read with problems, under any name of it.
TEST(EscenaAbierta, PierdeAlGuardarOnlyOverTheFileReadWithProblems) {
    ProgramaTemporal programa(false);
    const std::string leida = programa.Ruta("Config/leida.x3d");
    ProgramaTemporal::Escribir(leida, "<X3D/>");
    // Both files have the same contents, so the answer has to come from which file it is and not
    // from what it holds.
    ProgramaTemporal::Escribir(programa.Ruta("otra.x3d"), "<X3D/>");
    std::filesystem::create_symlink(leida, programa.Ruta("enlace.x3d"));
    EscenaAbierta escena;
    // While no file with problems is noted, nothing can be lost, whatever the target.
    EXPECT_FALSE(escena.PierdeAlGuardar(leida));
    escena.ficheroConProblemas = leida;
    EXPECT_TRUE(escena.PierdeAlGuardar(leida));
    // The link and the path through ".." differ as text from the stored name but lead to the same
    // file, so comparing strings would miss the loss.
    EXPECT_TRUE(escena.PierdeAlGuardar(programa.Ruta("enlace.x3d")));
    EXPECT_TRUE(escena.PierdeAlGuardar(programa.Ruta("Config/../Config/leida.x3d")));
    EXPECT_FALSE(escena.PierdeAlGuardar(programa.Ruta("otra.x3d")));
    // The target of a first save does not exist yet; the comparison has to cope with that and
    // answer false.
    EXPECT_FALSE(escena.PierdeAlGuardar(programa.Ruta("nueva.x3d")));
}
