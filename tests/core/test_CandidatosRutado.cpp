// The node editor's routing side: candidates of the field's type by access with their
// affixes, nodes without a DEF left out, the ROUTEs touching a field, and the field a
// ROUTE end names.
#include "dialogs/CandidatosRutado.h"
#include "model/RecorridoArbol.h"
#include "model/TipoRutado.h"
#include "tests/support/LecturaPrueba.h"

namespace {

// A small scene with one case of each sort: two named sensors linked both ways, a sensor without
// DEF, and a named Transform that must yield no candidate. S.enabled is the target of the second
// ROUTE and the source of none.
const char* kEscena =
    "<X3D><Scene><TouchSensor DEF='S'/><TouchSensor/><TimeSensor DEF='R'/>"
    "<Transform DEF='T'/>"
    "<ROUTE fromNode='S' fromField='isActive' toNode='R' toField='set_enabled'/>"
    "<ROUTE fromNode='R' fromField='enabled_changed' toNode='S' toField='set_enabled'/>"
    "</Scene></X3D>";

std::vector<std::string> Textos(const std::vector<CandidatosRutado::Candidato>& lista) {
    std::vector<std::string> r;
    for (const auto& c : lista)
        r.push_back(c.texto);
    return r;
}

} // namespace

class CandidatosRutadoTest : public LecturaPrueba {
protected:
    void SetUp() override {
        // The base fixture is set up first because Leer, on the next line, comes from it. If the
        // scene gives no root the assertion fails here and the test body is not run.
        LecturaPrueba::SetUp();
        l = Leer(kEscena);
        ASSERT_TRUE(l.raiz);
    }
    // First node in the walk with this DEF, or null if there is none. The pointer belongs to the
    // tree held by l, so it is good for as long as the fixture keeps that reading.
    NodoArbol* Nodo(const std::string& def) {
        RecorridoArbol r(l.raiz.get(), ELEM_NODO, false);
        for (NodoArbol* e = r.Siguiente(); e; e = r.Siguiente())
            if (e->GetNodo()->def == def) return e;
        return nullptr;
    }
    Lectura l;
};

TEST_F(CandidatosRutadoTest, CandidatesOfTheTypeByAccessFromNamedNodes) {
    // This field can be both read and written, so it is offered as an output with "_changed" and
    // as an input with "set_". isActive is output only: it appears under its plain name and must
    // be missing from the inputs.
    NodoArbol* enabled = Campo(Nodo("S"), "enabled");
    ASSERT_TRUE(enabled);
    const auto lista = CandidatosRutado::Buscar(l.raiz.get(), enabled, "set_", "_changed");
    const auto salidas = Textos(lista.salidas), entradas = Textos(lista.entradas);
    // The field itself is among them; the unnamed sensor gives nothing.
    EXPECT_NE(std::find(salidas.begin(), salidas.end(), "S.enabled_changed"), salidas.end());
    EXPECT_NE(std::find(salidas.begin(), salidas.end(), "S.isActive"), salidas.end());
    EXPECT_NE(std::find(entradas.begin(), entradas.end(), "R.set_enabled"), entradas.end());
    EXPECT_EQ(std::find(entradas.begin(), entradas.end(), "S.isActive"), entradas.end());
    for (const auto& c : lista.salidas) {
        // The texts alone don't show the type, so it is compared through the field each candidate
        // points to.
        EXPECT_EQ(c.campo->GetCampo()->campo->tipo, enabled->GetCampo()->campo->tipo);
        EXPECT_FALSE(c.campo->padre->GetNodo()->def.empty());
    }
    // No candidates of another type.
    for (const auto& t : salidas)
        EXPECT_NE(t.rfind("T.", 0), 0u) << t;
}

TEST_F(CandidatosRutadoTest, RoutesTouchingAFieldAndTheFieldsTheirEndsName) {
    NodoArbol* enabled = Campo(Nodo("S"), "enabled");
    const auto rutas = CandidatosRutado::BuscarRutas(l.raiz.get(), enabled, "set_", "_changed");
    // The list names the other end of each ROUTE that arrives at the field, here
    // R.enabled_changed. The first ROUTE also leaves S, but from isActive, so it doesn't count for
    // enabled and hacia is empty.
    EXPECT_EQ(rutas.desde, (std::vector<std::string>{"R.enabled_changed"}));
    EXPECT_TRUE(rutas.hacia.empty());
    EXPECT_EQ(CandidatosRutado::NombreEventos(enabled, "set_", "_changed"),
              "S.(set_)enabled(_changed)");
    RecorridoArbol r(l.raiz.get(), ELEM_RUTADO, false);
    const TipoRutado& primera = *r.Siguiente()->GetRutado();
    // The flag picks the end: false for the source, true for the target. On the target side
    // "set_enabled" has to lead back to the field "enabled".
    EXPECT_EQ(CandidatosRutado::Extremo(l.raiz.get(), primera, false, "set_", "_changed"),
              Campo(Nodo("S"), "isActive"));
    EXPECT_EQ(CandidatosRutado::Extremo(l.raiz.get(), primera, true, "set_", "_changed"),
              Campo(Nodo("R"), "enabled"));
    // Changed on a copy, since primera refers to the ROUTE inside the tree. A DEF that no node
    // carries gives null.
    TipoRutado perdida = primera;
    perdida.fromNode = "Nadie";
    EXPECT_EQ(CandidatosRutado::Extremo(l.raiz.get(), perdida, false, "set_", "_changed"), nullptr);
}
