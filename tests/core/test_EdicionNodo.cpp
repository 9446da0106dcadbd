// The node editor's decisions: the texts of fields and nodes, DEF names refused or asked
// about, the ROUTE and USE questions of a rename with what each answer updates, and the
// scene file rename; each rename is one edit that undoes to the very same tree.
#include "base/InteraccionGrabadora.h"
#include "catalog/Campo.h"
#include "editing/EdicionNodo.h"
#include "editing/EscenaAbierta.h"
#include "model/RecorridoArbol.h"
#include "tests/support/HistorialEdicion.h"
#include "tests/support/HuellaArbol.h"
#include "tests/support/LecturaPrueba.h"
#include "tests/support/ProgramaTemporal.h"

namespace {

// Reads small scenes from strings, runs the node editor's calls on the resulting trees and
// compares the texts, questions, messages and references with the expected ones. Abrir has to come
// first in each test: it hands the tree to escena and records huellaInicial, the state that later
// checks compare with. Renames go through puerta, which is built on historial, so Hechos tells how
// many edits were made and DeshacerTodo can take them back. Answers are queued in
// grabadora.respuestas before a call, and what was asked or told is read from its preguntas and
// mensajes afterwards.
std::string Escena(const std::string& cuerpo) {
    return "<X3D><Scene>" + cuerpo + "</Scene></X3D>";
}

// A node with a ROUTE between two of its own fields, a ROUTE to another node and a USE.
const std::string kReferencias =
    Escena("<TouchSensor DEF='S'/><Transform DEF='T'/><Group DEF='G'><Transform USE='T'/></Group>"
           "<ROUTE fromNode='T' fromField='translation_changed' toNode='T' "
           "toField='set_translation'/>"
           "<ROUTE fromNode='S' fromField='isActive' toNode='T' toField='set_scale'/>");

} // namespace

class EdicionNodoTest : public LecturaPrueba {
protected:
    // Has to be void because ASSERT_TRUE returns without a value. That return leaves Abrir, not
    // the test that called it.
    void Abrir(const std::string& texto) {
        Lectura l = Leer(texto);
        ASSERT_TRUE(l.raiz);
        // Both catalogues are lent as plain pointers; catalogos keeps them, so it has to outlive
        // their use by escena.
        escena.catalogoNodos = catalogos->nodosX3D.get();
        escena.catalogoTipos = &catalogos->tiposX3D;
        // After release() the reading no longer frees the tree, which is reached through
        // escena.raiz from here on.
        escena.PonerRaiz(l.raiz.release());
        // The baseline for DeshacerTodo. A test that alters the tree by hand after Abrir has to
        // take it again.
        huellaInicial = HuellaArbol(escena.raiz);
    }
    NodoArbol* Def(const std::string& def) { return escena.BuscarPorDEF(def); }
    // Lists the references in the order the walk meets them, a ROUTE as "from>to" and a USE as
    // "USE name". The scene kReferencias gives "USE T", "T>T", "S>T"; the expected lists depend on
    // that order.
    std::vector<std::string> Referencias() {
        std::vector<std::string> r;
        RecorridoArbol recorrido(escena.raiz, ELEM_NINGUNO, true);
        for (NodoArbol* e = recorrido.Siguiente(); e; e = recorrido.Siguiente()) {
            if (const TipoRutado* ruta = e->GetRutado())
                r.push_back(ruta->fromNode + ">" + ruta->toNode);
            else if (const TipoUSE* uso = e->GetUSE())
                r.push_back("USE " + uso->def);
        }
        return r;
    }
    // The loop does its work in the condition and stops when Deshacer reports nothing left to
    // undo. The tree must then have the fingerprint taken at the start.
    void DeshacerTodo() {
        while (historial.Deshacer(puerta)) {
        }
        EXPECT_EQ(HuellaArbol(escena.raiz), huellaInicial);
    }

    InteraccionGrabadora grabadora;
    HistorialEdicion historial;
    EscenaAbierta escena;
    // Keeps the address of historial, so a test that wants a fresh history assigns to that member
    // instead of using another object.
    PuertaArbol puerta{&historial};
    std::string huellaInicial;
};

TEST_F(EdicionNodoTest, FieldTextsAndInlineEditing) {
    Abrir(Escena("<Shape DEF='S'><Box/></Shape><Shape DEF='V'/><Group DEF='G'/>"
                 "<TouchSensor DEF='E'/><Shape DEF='U'><Box USE='B'/></Shape>"));
    struct Caso {
        const char* def;
        const char* campo;
        const char* texto;
        bool editable;
    };
    // S shows the type of its child in brackets. U does hold a Box, but as a USE of B, a name this
    // scene never defines, and its geometry reads NULL like that of the empty V. Of the six, only
    // the plain value of enabled can be edited in line.
    for (const Caso& c :
         {Caso{"S", "geometry", "[Box]", false}, Caso{"V", "geometry", "NULL", false},
          Caso{"U", "geometry", "NULL", false}, Caso{"G", "children", "(MFNode)", false},
          Caso{"E", "isActive", "(Event)", false}, Caso{"E", "enabled", "TRUE", true}}) {
        NodoArbol* campo = Campo(Def(c.def), c.campo);
        ASSERT_TRUE(campo) << c.def << "." << c.campo;
        EXPECT_EQ(EdicionNodo::TextoCampo(campo), c.texto) << c.def << "." << c.campo;
        EXPECT_EQ(EdicionNodo::EditableEnLinea(campo), c.editable) << c.def << "." << c.campo;
    }
    NodoArbol* enabled = Campo(Def("E"), "enabled");
    // Written straight into the node, past puerta, so no edit is recorded. The line break alone
    // turns a field that was editable a moment ago into one that is not.
    enabled->GetCampo()->valor = "TRUE\r\nFALSE";
    EXPECT_EQ(EdicionNodo::TextoCampo(enabled), "(CTRL+Enter)");
    EXPECT_FALSE(EdicionNodo::EditableEnLinea(enabled));
}

TEST_F(EdicionNodoTest, StatusLineCountsFieldsByAccess) {
    Abrir(Escena("<TouchSensor DEF='E'/>"));
    NodoArbol* nodo = Def("E");
    int total = 0, cuentas[4] = {0, 0, 0, 0};
    for (NodoArbol* c : Hijos(nodo, ELEM_CAMPO)) {
        ++total;
        // The field's rutado is the index, so it must lie between 0 and 3. A field without a
        // catalogue entry counts in the total only, and the four counts may then add up to less
        // than it.
        if (c->GetCampo()->campo) ++cuentas[c->GetCampo()->campo->rutado];
    }
    // Makes sure the sensor really has output events, so the comparison below isn't made with
    // zeros alone. The text names the counts in the order 0, 3, 2, 1, not by index.
    ASSERT_GT(cuentas[1], 0);
    EXPECT_EQ(EdicionNodo::TextoEstado(nodo), "Total Fields:" + std::to_string(total) + " -> " +
                                                  std::to_string(cuentas[0]) + " fields, " +
                                                  std::to_string(cuentas[3]) + " expfld, " +
                                                  std::to_string(cuentas[2]) + " eventIn, " +
                                                  std::to_string(cuentas[1]) + " eventOut.");
    EXPECT_EQ(EdicionNodo::TextoEstado(escena.raiz), "");
}

TEST_F(EdicionNodoTest, NamesWithQuotesBlanksOrMarkupAreRefusedAndNothingChanges) {
    Abrir(kReferencias);
    for (const std::string nombre : {"a'b", "a\"b", "a b", "a\tb", "a<b", "a&b", " T2"}) {
        EXPECT_FALSE(EdicionNodo::ProblemaDEF(nombre).empty()) << nombre;
        // Cleared for each name, so that the size check below means one message per refusal.
        grabadora.mensajes.clear();
        EXPECT_FALSE(EdicionNodo::RenombrarDEF(puerta, escena.raiz, Def("T"), nombre)) << nombre;
        ASSERT_EQ(grabadora.mensajes.size(), 1u) << nombre;
        EXPECT_NE(grabadora.mensajes[0].texto.find("has not been taken"), std::string::npos);
    }
    EXPECT_TRUE(grabadora.preguntas.empty());
    EXPECT_EQ(historial.Hechos(), 0u);
    EXPECT_EQ(HuellaArbol(escena.raiz), huellaInicial);
    // The empty name passes too: it is how a DEF is removed.
    for (const std::string nombre : {"", "T_2", "Caja-1", "x.y"})
        EXPECT_EQ(EdicionNodo::ProblemaDEF(nombre), "") << nombre;
}

TEST_F(EdicionNodoTest, ANameAlreadyUsedIsAskedAboutFirst) {
    Abrir(kReferencias);
    // Only one answer is queued, since a No ends the rename before the ROUTE question.
    grabadora.respuestas = {Respuesta::No};
    EXPECT_FALSE(EdicionNodo::RenombrarDEF(puerta, escena.raiz, Def("S"), "G"));
    ASSERT_EQ(grabadora.preguntas.size(), 1u);
    EXPECT_NE(grabadora.preguntas[0].find("already the DEF name"), std::string::npos);
    EXPECT_EQ(HuellaArbol(escena.raiz), huellaInicial);
    // Yes takes it; then the ROUTE question (No).
    grabadora.respuestas = {Respuesta::Si, Respuesta::No};
    // Held by pointer because after the rename two nodes are called G and a search by name could
    // give either.
    NodoArbol* sensor = Def("S");
    EXPECT_TRUE(EdicionNodo::RenombrarDEF(puerta, escena.raiz, sensor, "G"));
    EXPECT_EQ(sensor->GetNodo()->def, "G");
    DeshacerTodo();
}

TEST_F(EdicionNodoTest, TheAnswersDecideWhichReferencesFollowTheRename) {
    struct Caso {
        Respuesta rutas, usos;
        std::vector<std::string> referencias;
        bool informado;
    };
    // The first answer governs the ROUTEs, the second the USEs. With Yes and No, "T>T" becomes
    // "N>N" at both ends and "S>T" becomes "S>N", while "USE T" stays. A message is expected only
    // when at least one kind was updated.
    for (const Caso& c : {Caso{Respuesta::Si, Respuesta::Si, {"USE N", "N>N", "S>N"}, true},
                          Caso{Respuesta::Si, Respuesta::No, {"USE T", "N>N", "S>N"}, true},
                          Caso{Respuesta::No, Respuesta::Si, {"USE N", "T>T", "S>T"}, true},
                          Caso{Respuesta::No, Respuesta::No, {"USE T", "T>T", "S>T"}, false}}) {
        Abrir(kReferencias);
        grabadora.preguntas.clear();
        grabadora.mensajes.clear();
        grabadora.respuestas = {c.rutas, c.usos};
        NodoArbol* t = Def("T");
        ASSERT_TRUE(EdicionNodo::RenombrarDEF(puerta, escena.raiz, t, "N"));
        EXPECT_EQ(t->GetNodo()->def, "N");
        ASSERT_EQ(grabadora.preguntas.size(), 2u);
        // The ROUTE from T to itself counts as one link although it names T twice, which makes 2
        // and not 3.
        EXPECT_EQ(grabadora.preguntas[0],
                  "The change made in the node's identifier affects to 2 ROUTE links. Do you "
                  "wish to update the affected links?");
        EXPECT_EQ(grabadora.preguntas[1],
                  "The change made in the node's identifier affects to 1 USES sentence. Do you "
                  "wish to update the affected USE sentences?");
        EXPECT_EQ(Referencias(), c.referencias);
        EXPECT_EQ(!grabadora.mensajes.empty(), c.informado);
        EXPECT_EQ(historial.Hechos(), 1u) << "a rename is one edit";
        DeshacerTodo();
        // Undo gives the name back to the same node object, so pointers held across the rename
        // stay good.
        EXPECT_EQ(Def("T"), t);
        // Assigned in place, so puerta still points to it; the next round's count of edits starts
        // from 0.
        historial = HistorialEdicion();
    }
}

TEST_F(EdicionNodoTest, ClearingTheNameAsksButUpdatesNoReference) {
    Abrir(kReferencias);
    // Even with Yes to both questions the references keep T, and no message reports an update.
    grabadora.respuestas = {Respuesta::Si, Respuesta::Si};
    NodoArbol* t = Def("T");
    EXPECT_TRUE(EdicionNodo::RenombrarDEF(puerta, escena.raiz, t, ""));
    EXPECT_EQ(grabadora.preguntas.size(), 2u);
    EXPECT_EQ(t->GetNodo()->def, "");
    EXPECT_EQ(Referencias(), (std::vector<std::string>{"USE T", "T>T", "S>T"}));
    EXPECT_TRUE(grabadora.mensajes.empty());
    DeshacerTodo();
}

TEST_F(EdicionNodoTest, RootFileNames) {
    struct Caso {
        const char* texto;
        const char* ruta; // empty: refused
    };
    // The new name lands in the old file's folder. An ending of .x3d in either case, or .x3dv, is
    // kept; any other gets .x3d added, so "a.wrl" gives "a.wrl.x3d". Separators, ".." and blank
    // names are refused.
    for (const Caso& c :
         {Caso{"mundo", "/d/mundo.x3d"}, Caso{"mundo.X3D", "/d/mundo.X3D"},
          Caso{"a.x3dv", "/d/a.x3dv"}, Caso{"a.wrl", "/d/a.wrl.x3d"}, Caso{"../fuera", ""},
          Caso{"sub/a", ""}, Caso{"..", ""}, Caso{"a\\b", ""}, Caso{"  ", ""}}) {
        std::string problema;
        EXPECT_EQ(EdicionNodo::RutaRaiz("/d/viejo.x3d", c.texto, problema), c.ruta) << c.texto;
        // A problem text must come with a refusal and only then: the right side is true when the
        // expected path has a first character.
        EXPECT_EQ(problema.empty(), *c.ruta != 0) << c.texto;
    }
}

TEST_F(EdicionNodoTest, RenamingTheRootAsksBeforeNamingAnExistingFile) {
    ProgramaTemporal programa(false);
    Abrir(Escena("<Group/>"));
    TipoRaiz* raiz = escena.raiz->GetRaiz();
    raiz->fichero = programa.Ruta("viejo.x3d");
    ProgramaTemporal::Escribir(programa.Ruta("otro.x3d"), "<X3D/>");
    // Taken again because the path was set by hand after Abrir; undoing must lead back to
    // viejo.x3d.
    huellaInicial = HuellaArbol(escena.raiz);
    grabadora.respuestas = {Respuesta::No};
    EXPECT_FALSE(EdicionNodo::RenombrarRaiz(puerta, escena.raiz, "otro"));
    EXPECT_EQ(grabadora.preguntas.size(), 1u);
    EXPECT_EQ(raiz->fichero, programa.Ruta("viejo.x3d"));
    // A refused name gives a message and no question, unlike a name that is taken on disk.
    EXPECT_FALSE(EdicionNodo::RenombrarRaiz(puerta, escena.raiz, "../otro"));
    EXPECT_EQ(grabadora.mensajes.size(), 1u);
    // The name it already has returns false as well and leaves no edit behind.
    EXPECT_FALSE(EdicionNodo::RenombrarRaiz(puerta, escena.raiz, "viejo.x3d"));
    EXPECT_EQ(historial.Hechos(), 0u);
    EXPECT_TRUE(EdicionNodo::RenombrarRaiz(puerta, escena.raiz, "nuevo"));
    EXPECT_EQ(raiz->fichero, programa.Ruta("nuevo.x3d"));
    // Still the one question from "otro": no file is called nuevo.x3d, so nothing had to be asked.
    EXPECT_EQ(grabadora.preguntas.size(), 1u);
    DeshacerTodo();
}
