// The tree editing operations on scenes read from text: where inserted, pasted and moved
// elements go, what deleting decides, what is copied, the messages, and that each
// operation is one edit that undoes to the very same tree.
#include "base/InteraccionGrabadora.h"
#include "editing/EdicionArbol.h"
#include "editing/EscenaAbierta.h"
#include "editing/PeticionesEdicion.h"
#include "tests/support/HistorialEdicion.h"
#include "tests/support/HuellaArbol.h"
#include "tests/support/LecturaPrueba.h"

namespace {

// Wraps the body in the least X3D text these tests read, so each test spells out only the elements
// it is about.
std::string Escena(const std::string& cuerpo) {
    return "<X3D><Scene>" + cuerpo + "</Scene></X3D>";
}

// The common tail of the messages for unknown nodes and unknown fields; the tests put the start in
// front.
const std::string kMensajeNoRegistrado =
    " is not registered. You can use the settings window to register types and nodes.";

} // namespace

// Opens a scene from text and wires a history, a door and the editing operations to it. A test
// calls Abrir first, edits through edicion, and usually ends with DeshacerYRehacerTodo, which
// compares against the text and print that Abrir stored.
class EdicionArbolTest : public LecturaPrueba {
protected:
    // The ASSERTs leave only this function, not the test that called it, so a test whose text does
    // not read goes on after the failure is reported.
    void Abrir(const std::string& texto, uint8_t tipo = ESCENA_X3D) {
        Lectura l = Leer(texto, tipo);
        ASSERT_TRUE(l.raiz);
        // front() is evaluated only when the assertion fails, that is when the list has an entry.
        ASSERT_TRUE(l.problemas.empty()) << l.problemas.front();
        // Relies on ESCENA_X3D being zero and the QVR kind nonzero. Both catalogues must belong to
        // the kind of scene that was read, as they decide which types can be inserted.
        escena.catalogoNodos = tipo ? catalogos->nodosQVR.get() : catalogos->nodosX3D.get();
        escena.catalogoTipos = tipo ? &catalogos->tiposQVR : &catalogos->tiposX3D;
        escena.PonerRaiz(l.raiz.release());
        // The writer stores the containerField it writes: the print follows a write.
        textoInicial = Texto();
        huellaInicial = HuellaArbol(escena.raiz);
    }
    std::string Texto() {
        ListaLineas lineas;
        gestor.EscribirEscena(escena.raiz, &lineas, 0);
        std::string r;
        for (const auto& l : lineas)
            r += l + "\n";
        return r;
    }
    NodoArbol* Def(const std::string& def) { return escena.BuscarPorDEF(def); }
    // Describes the children in slot order, one text each: the type of a node, "#" and the text of
    // a comment, "USE " and the name, or "ROUTE". Anything else, such as a field, gives "?". Empty
    // slots are skipped, so holes left by deletions don't show here and tests that care look at
    // the slots themselves.
    std::vector<std::string> Tipos(const NodoArbol* e) {
        std::vector<std::string> r;
        // UltimoIndice is the last slot, not a count, and is -1 for an empty list, which makes the
        // loop do nothing.
        for (int32_t i = 0; i <= e->hijos.UltimoIndice(); ++i)
            if (const NodoArbol* h = e->hijos.Obtener(i))
                r.push_back(h->EsNodo()         ? h->GetNodo()->tipo
                            : h->EsComentario() ? "#" + h->GetComentario()->texto
                            : h->EsUSE()        ? "USE " + h->GetUSE()->def
                            : h->EsRutado()     ? "ROUTE"
                                                : "?");
        return r;
    }
    // Despite the nodes in its name, comments, USE and ROUTEs stay in the list; only the "?"
    // entries are dropped.
    std::vector<std::string> NodosDe(const NodoArbol* e) {
        std::vector<std::string> r;
        for (const std::string& t : Tipos(e))
            if (t != "?") r.push_back(t);
        return r;
    }
    // Undoes everything and checks the tree and the text came back; redoes everything and
    // checks the edited state came back too.
    void DeshacerYRehacerTodo() {
        const std::string textoEditado = Texto();
        const std::string huellaEditada = HuellaArbol(escena.raiz);
        while (historial.Deshacer(puerta)) {
        }
        // Text first, print second, as in Abrir: the write settles the containerField that the
        // print then includes.
        EXPECT_EQ(Texto(), textoInicial);
        EXPECT_EQ(HuellaArbol(escena.raiz), huellaInicial);
        while (historial.Rehacer(puerta)) {
        }
        EXPECT_EQ(Texto(), textoEditado);
        EXPECT_EQ(HuellaArbol(escena.raiz), huellaEditada);
    }

    InteraccionGrabadora grabadora;
    HistorialEdicion historial;
    EscenaAbierta escena;
    PuertaArbol puerta{&historial};
    // Holds on to escena and puerta, so both are declared before it.
    EdicionArbol edicion{escena, puerta, &gestor};
    std::string huellaInicial, textoInicial;
};

TEST_F(EdicionArbolTest, ANodeInASingleNodeFieldReplacesItsNode) {
    Abrir(Escena("<Shape DEF='S'><!--g--><Sphere containerField='geometry'/></Shape>"));
    NodoArbol* geometria = Campo(Def("S"), "geometry");
    NodoArbol* caja = edicion.InsertarNodo("Box", geometria);
    ASSERT_TRUE(caja);
    EXPECT_EQ(caja->padre, geometria);
    // The node goes in front of the comment of slot 0; the items follow slot order.
    EXPECT_EQ(Tipos(geometria), (std::vector<std::string>{"Box"}));
    // Taking the Sphere out and putting the Box in is a single entry, so one undo brings the
    // Sphere back.
    EXPECT_EQ(historial.Hechos(), 1u);
    DeshacerYRehacerTodo();
}

TEST_F(EdicionArbolTest, ACommentInSlotZeroOfASingleNodeFieldStaysBehindTheNewNode) {
    Abrir(Escena("<Shape DEF='S'/>"));
    NodoArbol* geometria = Campo(Def("S"), "geometry");
    // A comment in the field (as a reader leaves one), then two nodes.
    NodoArbol* comentario = NodoArbol::CrearElemento(ELEM_COMENTARIO);
    comentario->GetComentario()->texto = "kept";
    // Put in through the door rather than straight into the tree, so that it is recorded and
    // undoing everything gets back to the empty Shape.
    puerta.Anadir(comentario, geometria);
    edicion.InsertarNodo("Sphere", geometria);
    edicion.InsertarNodo("Box", geometria);
    // The Box took the place of the Sphere, and the comment survived both insertions.
    EXPECT_EQ(Tipos(geometria), (std::vector<std::string>{"Box", "#kept"}));
    DeshacerYRehacerTodo();
}

TEST_F(EdicionArbolTest, InsertingWithANodeSelectedAppendsToTheListThatHoldsIt) {
    Abrir(Escena("<Transform DEF='A'><Transform DEF='B'/><Shape/></Transform><Group DEF='C'/>"));
    historial.seleccionado = Def("B");
    // With a null target the selected element decides. B lies in the children of A, so the new
    // node goes to the end of that list, behind the Shape, and not into B.
    NodoArbol* nuevo = edicion.InsertarNodo("Group", nullptr);
    EXPECT_EQ(NodosDe(Campo(Def("A"), "children")),
              (std::vector<std::string>{"Transform", "Shape", "Group"}));
    // The default name is the type and the first free number; A, B and C don't take one.
    EXPECT_EQ(nuevo->GetNodo()->def, "Group01");
    // A target that is given decides by itself: C sits directly in the root, so the new Group is
    // appended there.
    edicion.InsertarNodo("Group", Def("C"));
    EXPECT_EQ(NodosDe(escena.raiz), (std::vector<std::string>{"Transform", "Group", "Group"}));
    DeshacerYRehacerTodo();
}

TEST_F(EdicionArbolTest, DefaultNamesTakeTwoDigitsUpTo99ThenPlainNumbers) {
    std::string cuerpo;
    // Takes every name from Group01 to Group99 except Group07, with the same zero in front that
    // the default names have.
    for (int i = 1; i <= 99; ++i)
        if (i != 7)
            cuerpo +=
                "<Group DEF='Group" + std::string(i < 10 ? "0" : "") + std::to_string(i) + "'/>";
    Abrir(Escena(cuerpo));
    // The gap is filled first. After that all two-digit names are taken, so counting goes on with
    // 100 and 101 without padding.
    EXPECT_EQ(edicion.InsertarNodo("Group", escena.raiz)->GetNodo()->def, "Group07");
    EXPECT_EQ(edicion.InsertarNodo("Group", escena.raiz)->GetNodo()->def, "Group100");
    EXPECT_EQ(edicion.InsertarNodo("Group", escena.raiz)->GetNodo()->def, "Group101");
}

TEST_F(EdicionArbolTest, AnEventFieldSendsTheNodeToTheListAboveWithAMessage) {
    Abrir(Escena("<Group DEF='G'><Anchor DEF='A'/></Group><Anchor DEF='R'/>"));
    // A lies in the children of G, so that is the list above its event field. R lies in the root,
    // so its node goes there and the message ends differently. Both insertions succeed all the
    // same.
    NodoArbol* nuevo = edicion.InsertarNodo("Box", Campo(Def("A"), "addChildren"));
    ASSERT_TRUE(nuevo);
    EXPECT_EQ(nuevo->padre, Campo(Def("G"), "children"));
    nuevo = edicion.InsertarNodo("Box", Campo(Def("R"), "addChildren"));
    EXPECT_EQ(nuevo->padre, escena.raiz);
    EXPECT_EQ(grabadora.Textos(),
              (std::vector<std::string>{
                  "The selected field is an event and it can't have children. The node will be "
                  "added in children.",
                  "The selected field is an event and it can't have children. The node will be "
                  "added in the root."}));
    DeshacerYRehacerTodo();
}

TEST_F(EdicionArbolTest, FailedInsertionsChangeNothing) {
    Abrir(Escena("<Group DEF='G'/>"));
    EXPECT_EQ(edicion.InsertarNodo("Nada", nullptr), nullptr);
    // The inner type is checked before the Transform goes in.
    EXPECT_EQ(edicion.InsertarEnTransform("Nada", nullptr), nullptr);
    // An empty type, a ROUTE aimed at a children field and a ROUTE with an empty field name are
    // refused without a message, which is why only the two "Nada" calls show up below.
    EXPECT_EQ(edicion.InsertarNodo("", nullptr), nullptr);
    edicion.InsertarRuta(Campo(Def("G"), "children"), "a", "b", "c", "d");
    edicion.InsertarRuta(escena.raiz, "a", "", "c", "d");
    // The print is compared and not only the history, so a change that went in without being
    // recorded would show as well.
    EXPECT_EQ(HuellaArbol(escena.raiz), huellaInicial);
    EXPECT_EQ(historial.Hechos(), 0u);
    EXPECT_EQ(grabadora.mensajes,
              (std::vector<InteraccionGrabadora::Mensaje>{
                  {TipoMensaje::Error, "The node Nada" + kMensajeNoRegistrado},
                  {TipoMensaje::Error, "The node Nada" + kMensajeNoRegistrado}}));
}

TEST_F(EdicionArbolTest, InsideATransformAndWithAFieldSetAreOneEditEach) {
    Abrir(Escena("<Group DEF='G'/>"));
    // The result is the inner node, not the Transform: one step up is the children field, two
    // steps up the Transform itself.
    NodoArbol* caja = edicion.InsertarEnTransform("Box", nullptr);
    ASSERT_TRUE(caja);
    EXPECT_EQ(caja->padre->GetCampo()->nombre, "children");
    EXPECT_EQ(caja->padre->padre->GetNodo()->tipo, "Transform");
    NodoArbol* imagen = edicion.InsertarNodoConCampo("ImageTexture", "url", "\"a.png\"");
    ASSERT_TRUE(imagen);
    EXPECT_EQ(Valor(imagen, "url"), "\"a.png\"");
    // The Transform with its Box is one entry, and the ImageTexture with its url set is the other.
    EXPECT_EQ(historial.Hechos(), 2u);
    // Refused values leave the node in, with the message.
    EXPECT_FALSE(edicion.InsertarNodoConCampo("Shape", "geometry", "x"));
    EXPECT_FALSE(edicion.InsertarNodoConCampo("Shape", "colour", "x"));
    EXPECT_EQ(grabadora.Textos(),
              (std::vector<std::string>{
                  "The value x can't be assigned to the field geometry of the node Shape.",
                  "The field colour of the node Shape" + kMensajeNoRegistrado}));
    EXPECT_EQ(NodosDe(escena.raiz),
              (std::vector<std::string>{"Group", "Transform", "ImageTexture", "Shape", "Shape"}));
    DeshacerYRehacerTodo();
}

TEST_F(EdicionArbolTest, CommentsUSEAndROUTEsGoWhereTheirTargetSays) {
    Abrir(Escena("<Transform DEF='T'><Shape DEF='S'/></Transform>"));
    NodoArbol* hijos = Campo(Def("T"), "children");
    // On a children field the comment goes to the front of the list; on a node, as in the next
    // line, directly before that node. So "first" ends up before "before S", and both before the
    // Shape.
    edicion.InsertarComentario(hijos, "first");
    edicion.InsertarComentario(Def("S"), "before S");
    edicion.InsertarUSE(Campo(Def("S"), "geometry"), "B", "Box");
    edicion.InsertarUSE(Campo(Def("S"), "geometry"), "C", "Box"); // occupied: to the root
    edicion.InsertarUSE(hijos, "S", "Shape");
    // A ROUTE aimed at a node goes into that node, behind its other children, and not into its
    // children field.
    edicion.InsertarRuta(Def("T"), "a", "b", "c", "d");
    EXPECT_EQ(Tipos(hijos), (std::vector<std::string>{"#first", "#before S", "Shape", "USE S"}));
    EXPECT_EQ(Tipos(Campo(Def("S"), "geometry")), (std::vector<std::string>{"USE B"}));
    EXPECT_EQ(Tipos(escena.raiz), (std::vector<std::string>{"Transform", "USE C"}));
    EXPECT_EQ(Tipos(Def("T")).back(), "ROUTE");
    DeshacerYRehacerTodo();
}

TEST_F(EdicionArbolTest, CrearRutaTakesTheAffixesForInputOutputFieldsOfX3D) {
    Abrir(Escena("<TimeSensor DEF='R'/><Transform DEF='T'/>"));
    const std::string prefijo = "set_", sufijo = "_changed";
    // edicion keeps only the addresses, so both strings have to outlive the CrearRuta calls.
    edicion.prefijoRutado = &prefijo;
    edicion.sufijoRutado = &sufijo;
    // fraction_changed is an output already and keeps its name, while translation takes the prefix
    // as a target. In the next call enabled takes the suffix because it is the source.
    edicion.CrearRuta(escena.raiz, Campo(Def("R"), "fraction_changed"),
                      Campo(Def("T"), "translation"));
    edicion.CrearRuta(escena.raiz, Campo(Def("R"), "enabled"), Campo(Def("T"), "scale"));
    // A children field can't hold a ROUTE, so this call adds nothing and only two are listed
    // below.
    edicion.CrearRuta(Campo(Def("T"), "children"), Campo(Def("R"), "enabled"),
                      Campo(Def("T"), "scale"));
    std::vector<std::string> rutas;
    for (NodoArbol* r : Hijos(escena.raiz, ELEM_RUTADO))
        rutas.push_back(EscenaAbierta::TextoElemento(r));
    EXPECT_EQ(rutas, (std::vector<std::string>{"R.fraction_changed ---> T.set_translation",
                                               "R.enabled_changed ---> T.set_scale"}));
    DeshacerYRehacerTodo();
}

TEST_F(EdicionArbolTest, DeletingDecidesFirstAndOnlyRemovalsAreEdits) {
    Abrir(Escena("<ProtoDeclare name='P'><ProtoBody><Group/></ProtoBody></ProtoDeclare>"
                 "<Transform DEF='T'><Shape DEF='A'/><Shape DEF='B'/><Shape DEF='C'/>"
                 "</Transform>"));
    NodoArbol* hijos = Campo(Def("T"), "children");
    // An element whose deletion must be refused, with the message expected; a null message means
    // it is refused silently.
    struct Caso {
        NodoArbol* elemento;
        const char* mensaje;
    };
    for (const Caso& c :
         {Caso{Campo(Def("T"), "translation"),
               "It is not possible to delete the fields of a node."},
          Caso{Campo(Def("T"), "addChildren"), nullptr}, Caso{Campo(Def("A"), "geometry"), nullptr},
          Caso{escena.raiz->Hijo(0, ELEM_PROTO), nullptr}}) {
        // Cleared in each round so that a message is matched with the case that caused it.
        grabadora.mensajes.clear();
        EXPECT_FALSE(edicion.EliminarElemento(c.elemento));
        EXPECT_EQ(grabadora.Textos(),
                  c.mensaje ? std::vector<std::string>{c.mensaje} : std::vector<std::string>{});
    }
    EXPECT_EQ(historial.Hechos(), 0u);
    EXPECT_EQ(HuellaArbol(escena.raiz), huellaInicial);

    // The first of a list selects the field, a later one its previous sibling, and one
    // after a hole the parent.
    NodoArbol* b = Def("B");
    // A, B and C lie in slots 0, 1 and 2. Deleting A leaves slot 0 empty with nothing before it,
    // so the field is selected. Deleting C finds B in slot 1. Deleting B finds the hole in slot 0
    // and goes up to the field.
    EXPECT_TRUE(edicion.EliminarElemento(Def("A")));
    EXPECT_EQ(historial.seleccionado, hijos);
    EXPECT_TRUE(edicion.EliminarElemento(Def("C")));
    EXPECT_EQ(historial.seleccionado, b);
    EXPECT_TRUE(edicion.EliminarElemento(b));
    EXPECT_EQ(historial.seleccionado, hijos);
    // Deleting empties a slot without closing the gap: no elements are left, yet the last index is
    // still 2. Code that walks the slots has to expect null entries.
    EXPECT_EQ(hijos->hijos.Contar(), 0);
    EXPECT_EQ(hijos->hijos.UltimoIndice(), 2);
    DeshacerYRehacerTodo();
}

TEST_F(EdicionArbolTest, DeletingTheRootAsksAndEmptiesTheScene) {
    Abrir(Escena("<Group/><!--c--><Shape/>"));
    // The answers are used in order, so the first deletion is refused and the second goes ahead.
    grabadora.respuestas = {Respuesta::No, Respuesta::Si};
    EXPECT_FALSE(edicion.EliminarElemento(escena.raiz));
    EXPECT_EQ(historial.Hechos(), 0u);
    EXPECT_TRUE(edicion.EliminarElemento(escena.raiz));
    EXPECT_EQ(grabadora.preguntas,
              (std::vector<std::string>{"Delete the whole scene?", "Delete the whole scene?"}));
    // Unlike deleting single elements, this leaves no empty slots behind, and the whole scene
    // counts as one edit.
    EXPECT_EQ(escena.raiz->hijos.UltimoIndice(), -1);
    EXPECT_EQ(historial.Hechos(), 1u);
    DeshacerYRehacerTodo();
    // An empty scene asks nothing.
    EXPECT_FALSE(edicion.EliminarElemento(escena.raiz));
    EXPECT_EQ(grabadora.preguntas.size(), 2u);
}

TEST_F(EdicionArbolTest, CopyTakesTheNodeOfAValueOrEmptyFieldAndCutDeletesIt) {
    Abrir(Escena("<Transform DEF='T' translation='1 2 3'><!--note--></Transform>"
                 "<Shape DEF='S'><Box/></Shape>"));
    NodoArbol* copiado = nullptr;
    const std::string transform = edicion.Copiar(Def("T"));
    // A field that holds no node stands for the node it belongs to; the optional second argument
    // tells which element was really copied.
    EXPECT_EQ(edicion.Copiar(Campo(Def("T"), "translation"), &copiado), transform);
    EXPECT_EQ(copiado, Def("T"));
    // The note is a child of the Transform itself, so the children field is empty and copying it
    // also gives the whole Transform.
    EXPECT_EQ(edicion.Copiar(Campo(Def("T"), "children")), transform);
    NodoArbol* nota = Def("T")->Hijo(0, ELEM_COMENTARIO);
    EXPECT_EQ(edicion.Copiar(nota), "<!--" + nota->GetComentario()->texto + "-->");
    // This field is filled, so it gives the node inside it and not the Shape around it.
    EXPECT_NE(edicion.Copiar(Campo(Def("S"), "geometry")).find("<Box"), std::string::npos);
    EXPECT_EQ(historial.Hechos(), 0u);

    // Cutting follows the same rule as copying: on the translation field it returns and removes
    // the whole Transform, as one edit.
    EXPECT_EQ(edicion.Cortar(Campo(Def("T"), "translation")), transform);
    EXPECT_EQ(NodosDe(escena.raiz), (std::vector<std::string>{"Shape"}));
    EXPECT_EQ(historial.Hechos(), 1u);
    DeshacerYRehacerTodo();
}

TEST_F(EdicionArbolTest, PastedElementsGoWhereTheirKindBelongs) {
    Abrir(Escena("<Transform DEF='T'><Shape DEF='S'/><Group/></Transform>"));
    NodoArbol* hijos = Campo(Def("T"), "children");
    // Pasting on a node appends to the list that holds it, so both elements go behind the Group
    // and not next to S. The last one pasted becomes the selection.
    ASSERT_TRUE(edicion.PegarLineas(Lineas("<Box/>\n<Sphere/>"), Def("S")));
    EXPECT_EQ(NodosDe(hijos), (std::vector<std::string>{"Shape", "Group", "Box", "Sphere"}));
    EXPECT_EQ(historial.seleccionado->GetNodo()->tipo, "Sphere");
    // The target is a field deep in the scene, but a ROUTE pasted there goes to the end of the
    // root.
    ASSERT_TRUE(edicion.PegarLineas(Lineas("<ROUTE fromNode='a' fromField='b' toNode='c' "
                                           "toField='d'/>"),
                                    Campo(Def("T"), "translation")));
    EXPECT_EQ(Tipos(escena.raiz).back(), "ROUTE");
    // A comment on a value field goes in front of it.
    ASSERT_TRUE(edicion.PegarLineas(Lineas("<!--pasted-->"), Campo(Def("S"), "geometry")));
    EXPECT_TRUE(Def("S")->Hijo(0, ELEM_COMENTARIO));
    // Indice gives the slot of the field within S; the comment must be in the slot just before it.
    EXPECT_EQ(Def("S")->hijos.Obtener(PuertaArbol::Indice(Campo(Def("S"), "geometry")) - 1),
              Def("S")->Hijo(0, ELEM_COMENTARIO));
    // A free single-node field takes the node; an occupied one sends it to the list above.
    ASSERT_TRUE(edicion.PegarLineas(Lineas("<Box/>"), Campo(Def("S"), "geometry")));
    ASSERT_TRUE(edicion.PegarLineas(Lineas("<Cone/>"), Campo(Def("S"), "geometry")));
    EXPECT_EQ(NodosDe(Campo(Def("S"), "geometry")), (std::vector<std::string>{"Box"}));
    EXPECT_EQ(NodosDe(hijos).back(), "Cone");
    // Five pastes, five entries: the first placed two elements and still counts once.
    EXPECT_EQ(historial.Hechos(), 5u);
    DeshacerYRehacerTodo();
}

TEST_F(EdicionArbolTest, PasteThatPlacesNothingSaysSoAndIsNoEdit) {
    Abrir(Escena("<Group DEF='G'/>"));
    // Both calls return false, and textoLeido tells them apart. Here the text could not be read,
    // and edicion itself shows no message.
    EXPECT_FALSE(edicion.PegarLineas(Lineas("<Group><Shape"), Def("G")));
    EXPECT_FALSE(edicion.textoLeido);
    EXPECT_TRUE(grabadora.mensajes.empty());
    // This text does read, but a PROTO declaration is nothing that can be placed, so the message
    // is shown.
    EXPECT_FALSE(
        edicion.PegarLineas(Lineas("PROTO P [ field SFInt32 n 1 ] { Group { } }"), Def("G")));
    EXPECT_TRUE(edicion.textoLeido);
    EXPECT_EQ(grabadora.Textos(), (std::vector<std::string>{
                                      "The text holds nothing that can be placed in the scene."}));
    EXPECT_EQ(historial.Hechos(), 0u);
    EXPECT_EQ(HuellaArbol(escena.raiz), huellaInicial);
}

TEST_F(EdicionArbolTest, DragOnlyReordersSiblings) {
    Abrir(Escena("<Group DEF='G'><Shape DEF='A'/><Shape DEF='B'/><Shape DEF='C'/></Group>"
                 "<Group DEF='H'/>"));
    NodoArbol* hijos = Campo(Def("G"), "children");
    // H is not a sibling of C, and an element can't be moved in front of itself; both are refused.
    EXPECT_FALSE(edicion.MoverDelante(Def("C"), Def("H")));
    EXPECT_FALSE(edicion.MoverDelante(Def("C"), Def("C")));
    EXPECT_TRUE(edicion.MoverDelante(Def("C"), Def("A")));
    std::vector<std::string> defs;
    for (NodoArbol* n : Hijos(hijos, ELEM_NODO))
        defs.push_back(n->GetNodo()->def);
    EXPECT_EQ(defs, (std::vector<std::string>{"C", "A", "B"}));
    // C goes in at slot 0 and pushes A, B and its own old place up to 1, 2 and 3. Its old place is
    // then emptied and not removed, so the last index grows from 2 to 3 with null in that slot.
    EXPECT_EQ(hijos->hijos.UltimoIndice(), 3);
    EXPECT_EQ(hijos->hijos.Obtener(3), nullptr);
    DeshacerYRehacerTodo();
}

namespace {

// Scripted answers: aceptar decides whether each dialog is confirmed. The texts are changed either
// way, so a refused round shows whether they reach the tree regardless.
class PeticionesGuion : public PeticionesEdicion {
public:
    bool PedirUSE(std::string& def, std::string& tipo) override {
        def = "Nuevo", tipo = "Box";
        return aceptar;
    }
    bool PedirComentario(std::string& texto) override {
        texto += "!";
        return aceptar;
    }
    bool PedirRuta(std::string& fromNode, std::string&, std::string&, std::string&) override {
        fromNode = "X";
        return aceptar;
    }
    // Counts the calls, since the focus leaves no trace in the tree.
    void EnfocarEditor() override { ++enfoques; }
    bool aceptar = true;
    int enfoques = 0;
};

} // namespace

TEST_F(EdicionArbolTest, EditingAnElementChangesItsTextsAsOneEdit) {
    Abrir(Escena("<Group DEF='G'/><!--c--><Group USE='G'/>"
                 "<ROUTE fromNode='G' fromField='a' toNode='G' toField='b'/>"));
    PeticionesGuion peticiones;
    peticiones.aceptar = false;
    // The four slots hold a node, a comment, a USE and a ROUTE. The node opens no dialog but sends
    // the focus to the editor, hence one call; the other three are refused and leave no edit.
    for (int i = 0; i <= escena.raiz->hijos.UltimoIndice(); ++i)
        edicion.EditarElemento(escena.raiz->hijos.Obtener(i), peticiones);
    EXPECT_EQ(historial.Hechos(), 0u);
    EXPECT_EQ(peticiones.enfoques, 1);
    peticiones.aceptar = true;
    for (int i = 0; i <= escena.raiz->hijos.UltimoIndice(); ++i)
        edicion.EditarElemento(escena.raiz->hijos.Obtener(i), peticiones);
    // The node gives no edit in this round either, so three elements make three entries.
    EXPECT_EQ(historial.Hechos(), 3u);
    EXPECT_EQ(escena.raiz->Hijo(0, ELEM_USE)->GetUSE()->def, "Nuevo");
    // One "!" only: had the refused round got through, the text would now end in "!!". Recortar
    // takes off the blanks around the text.
    EXPECT_EQ(Recortar(escena.raiz->Hijo(0, ELEM_COMENTARIO)->GetComentario()->texto), "c!");
    EXPECT_EQ(escena.raiz->Hijo(0, ELEM_RUTADO)->GetRutado()->fromNode, "X");
    DeshacerYRehacerTodo();
}

TEST_F(EdicionArbolTest, RepeatedValuesOfOneFieldMergeIntoOneEdit) {
    Abrir(Escena("<Transform DEF='T'/>"));
    NodoArbol* traslacion = Campo(Def("T"), "translation");
    NodoArbol* escala = Campo(Def("T"), "scale");
    edicion.CambiarValor(traslacion, "1 0 0");
    edicion.CambiarValor(traslacion, "1 2 0");
    edicion.CambiarValor(traslacion, "1 2 3");
    edicion.CambiarValor(escala, "2 2 2");
    edicion.CambiarValor(escala, "2 2 2"); // no change, no edit
    // The three translations make one entry and the scale another. A new field starts a new entry,
    // and setting a value that is already there adds none.
    EXPECT_EQ(historial.Hechos(), 2u);
    DeshacerYRehacerTodo();
    // Everything is redone at this point, so the first undo takes back the scale and leaves the
    // translation alone. The second goes from "1 2 3" straight to the default, without stopping at
    // the values in between.
    historial.Deshacer(puerta);
    EXPECT_EQ(traslacion->GetCampo()->valor, "1 2 3");
    historial.Deshacer(puerta);
    EXPECT_EQ(traslacion->GetCampo()->valor, "0 0 0");
}

TEST_F(EdicionArbolTest, AToolkitNodeBringsTheImportOnceAtTheTopOfAQVRScene) {
    const std::string url = configuracion->urlToolkit;
    Abrir("<Group DEF='G'/>", ESCENA_QVR);
    ASSERT_TRUE(edicion.InsertarNodo("Frame", escena.raiz));
    // The first "#" comes from Tipos, the second belongs to the comment's own text. The comment
    // and the Import go in front of what the scene held, the Frame at the end.
    EXPECT_EQ(Tipos(escena.raiz),
              (std::vector<std::string>{"##User Interface ToolKit", "Import", "Group", "Frame"}));
    // Hijo counts only elements of the kind asked for, so index 0 skips the comment and gives the
    // Import.
    EXPECT_EQ(Valor(escena.raiz->Hijo(0, ELEM_NODO), "url"), url);
    ASSERT_TRUE(edicion.InsertarNodo("Frame", escena.raiz));
    // Four elements and one more Frame: the Import already there is recognised and not added
    // again. The history has two entries, as the first Frame and its import are a single edit.
    EXPECT_EQ(Tipos(escena.raiz).size(), 5u);
    EXPECT_EQ(historial.Hechos(), 2u);
    DeshacerYRehacerTodo();
}

TEST_F(EdicionArbolTest, AnImportReadFromAFileWithQuotesCountsAsTheToolkitImport) {
    Abrir("Import { url \"" + configuracion->urlToolkit + "\" }\nGroup {}", ESCENA_QVR);
    ASSERT_TRUE(edicion.InsertarNodo("Frame", escena.raiz));
    // Neither a second Import nor the comment that comes with a new one appears.
    EXPECT_EQ(Tipos(escena.raiz), (std::vector<std::string>{"Import", "Group", "Frame"}));
}

// Makes one edit of several kinds on a shipped example, writes the scene, reads that text and
// writes it again. The two writings must agree, and a few searches in the text confirm that the
// edits are in it.
TEST_F(EdicionArbolTest, AnEditedSceneSavedAndReadAgainShowsTheEdits) {
    ListaLineas lineas;
    ASSERT_TRUE(CargarLineas(lineas, std::string(TRAMOYA_DATA_DIR) + "/Examples/Example1.x3d",
                             false, Codificacion::Bytes));
    std::string texto;
    for (const auto& l : lineas)
        texto += l + "\n";
    Abrir(texto);
    NodoArbol* caja = Def("Caja");
    ASSERT_TRUE(caja);
    edicion.InsertarEnTransform("Sphere", Campo(caja, "children"));
    // Read comments keep the blank after "<!--", which the writer puts in.
    edicion.InsertarComentario(caja, " moved up");
    edicion.MoverDelante(caja, escena.raiz->Hijo(0, ELEM_NODO));
    edicion.CambiarValor(Campo(caja, "translation"), "0 2 0");
    edicion.EliminarElemento(Def("Arriba"));
    edicion.CrearRuta(escena.raiz, Campo(Def("Pulsar"), "touchTime"),
                      Campo(Def("Caja"), "translation"));
    // Taken after the last edit; the checks below compare texts and don't go back to the edited
    // tree.
    const std::string escrito = Texto();

    Lectura otra = Leer(escrito);
    ASSERT_TRUE(otra.raiz);
    EXPECT_TRUE(otra.problemas.empty()) << otra.problemas.front();
    ListaLineas segunda;
    gestor.EscribirEscena(otra.raiz.get(), &segunda, 0);
    std::string reescrito;
    for (const auto& l : segunda)
        reescrito += l + "\n";
    // The header's line ends are the reader's business: the scenes compare from <Scene> on.
    EXPECT_EQ(reescrito.substr(reescrito.find("<Scene>")), escrito.substr(escrito.find("<Scene>")));
    // The inserted Sphere got its default name, the new translation was written and the deleted
    // node left no mention, not even in a ROUTE.
    EXPECT_NE(escrito.find("Sphere01"), std::string::npos);
    EXPECT_NE(escrito.find("0 2 0"), std::string::npos);
    EXPECT_EQ(escrito.find("Arriba"), std::string::npos);
    // Positions in the text stand for the order in the tree: the box was moved in front of the
    // first node, and the new comment comes after the one already there.
    EXPECT_LT(escrito.find("DEF='Caja'"), escrito.find("NavigationInfo"));
    EXPECT_GT(escrito.find("moved up"), escrito.find("The box that turns"));
}
