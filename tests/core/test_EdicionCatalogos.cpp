/*
 * Exercises an editable copy of the node and type catalogues. Fields refer to their types by
 * pointer, so adding, deleting, renaming or reloading types has to re-point them, and a field
 * whose type is absent points to a shared undefined type while keeping the type's name. Two flags
 * record which half of the copy has changed; saving a half writes its file and clears its flag.
 * The tests edit the copy, then look at the pointers, the flags, the recorded messages or a second
 * copy loaded from the files.
 */
#include "base/InteraccionGrabadora.h"
#include "catalog/CargaCatalogos.h"
#include "catalog/Configuracion.h"
#include "catalog/EdicionCatalogos.h"
#include "tests/support/ProgramaTemporal.h"

#include <gtest/gtest.h>

class EdicionCatalogosTest : public ::testing::Test {
protected:
    void SetUp() override {
        CrearConfiguraciones();
        // The copy is built once the configurations exist, and TearDown resets it before they are
        // destroyed, so it never outlives them.
        edicion = std::make_unique<EdicionCatalogos>(0);
        ASSERT_TRUE(edicion->Cargar(false));
        // Drops whatever loading recorded, so that tests can compare the whole message list with
        // their own actions.
        grabadora.mensajes.clear();
    }
    void TearDown() override {
        edicion.reset();
        DestruirConfiguraciones();
    }
    // Both names must exist in the copy, because the results of the two lookups are dereferenced.
    const Campo& CampoDe(const std::string& nodo, const std::string& campo) {
        const Nodo* n = edicion->Nodos().BuscarNodo(nodo);
        EXPECT_NE(n, nullptr);
        return *n->BuscarCampo(campo);
    }

    ProgramaTemporal programa;
    InteraccionGrabadora grabadora;
    std::unique_ptr<EdicionCatalogos> edicion;
};

TEST_F(EdicionCatalogosTest, FieldTypesAreNeverNull) {
    // The name is trimmed, while in the description \r and \n each turn into one space, hence the
    // two spaces expected between the words.
    int nodo = edicion->AnadirNodo({"  Gizmo ", "Others", "NOthers.bmp", "", "two\r\nlines"});
    edicion->AnadirCampo(nodo, "size", "SFVec3f", RUTADO_ENTRADA_SALIDA, "1 1 1");
    edicion->AnadirCampo(nodo, "mystery", "SFNoSuchType", RUTADO_SALIDA, "");
    const Nodo* gizmo = edicion->Nodos().DameNodo(nodo);
    EXPECT_EQ(gizmo->nombre, "Gizmo");
    EXPECT_EQ(gizmo->descripcion, "two  lines");
    EXPECT_EQ(gizmo->campos[0]->tipo, edicion->Tipos().BuscarTipo("SFVec3f"));
    // The address is compared, not the name: an unknown type gives the field the undefined type
    // that belongs to this copy's node catalogue, and the name asked for is kept beside it.
    EXPECT_EQ(gizmo->campos[1]->tipo, &edicion->Nodos().tipoIndefinido);
    EXPECT_EQ(EdicionCatalogos::NombreTipoCampo(*gizmo->campos[1]), "SFNoSuchType");

    // a type of the kept name, added later, is taken by the field
    edicion->AnadirTipo("SFNoSuchType", "", "x", HIJOS_NINGUNO);
    EXPECT_EQ(gizmo->campos[1]->tipo, edicion->Tipos().BuscarTipo("SFNoSuchType"));
    // The kept name is cleared once a real type is attached, since the name then comes from the
    // type itself.
    EXPECT_EQ(gizmo->campos[1]->nombreTipo, "");

    // deleting a type re-points its fields to the undefined type with the old name
    edicion->BorrarTipo(edicion->Tipos().IndiceTipo("SFVec3f"));
    // This is the translation field of Transform, which came from the loaded catalogue, so the
    // deletion is seen to reach loaded nodes as well as the new Gizmo.
    const Campo& size = CampoDe("Transform", "translation");
    EXPECT_EQ(size.tipo, &edicion->Nodos().tipoIndefinido);
    EXPECT_EQ(EdicionCatalogos::NombreTipoCampo(size), "SFVec3f");
    EXPECT_EQ(gizmo->campos[0]->tipo, &edicion->Nodos().tipoIndefinido);

    // renaming a type renames it for every field that holds it, in the node file too
    edicion->nodosModificados = false;
    // Same name, so the node catalogue is unaffected and its flag stays false. The next call turns
    // SFFloat into SFReal, which does change what the nodes refer to and sets the flag.
    edicion->CambiarTipo(edicion->Tipos().IndiceTipo("SFTime"), "SFTime", "TSFTime.bmp", "0",
                         HIJOS_NINGUNO);
    EXPECT_FALSE(edicion->nodosModificados);
    edicion->CambiarTipo(edicion->Tipos().IndiceTipo("SFFloat"), "SFReal", "TSFFloat.bmp", "1.5",
                         HIJOS_NINGUNO);
    EXPECT_EQ(EdicionCatalogos::NombreTipoCampo(CampoDe("Material", "shininess")), "SFReal");
    EXPECT_TRUE(edicion->nodosModificados);

    edicion->BorrarTodosTipos();
    EXPECT_EQ(edicion->Tipos().NumTipos(), 0);
    // With no types left, each field of each node must still have a usable type pointer and a name
    // that can be written to the file.
    for (int n = 0; n < edicion->Nodos().NumNodos(); ++n)
        for (const auto& c : edicion->Nodos().DameNodo(n)->campos) {
            ASSERT_EQ(c->tipo, &edicion->Nodos().tipoIndefinido);
            ASSERT_FALSE(c->nombreTipo.empty()) << c->nombre;
        }
    EXPECT_TRUE(edicion->tiposModificados);
    EXPECT_TRUE(edicion->nodosModificados);
}

TEST_F(EdicionCatalogosTest, SavedCopiesAreReadBackAndTheCataloguesInUseStay) {
    edicion->AnadirTipo("SFWidget", "TSFBool.bmp", "a b", HIJOS_SFNODE);
    int nodo = edicion->AnadirNodo({"Gizmo", "Others", "NOthers.bmp", "POthers.bmp", "A thing."});
    edicion->AnadirCampo(nodo, "part", "SFWidget", RUTADO_SALIDA, "");
    // No type SFOdd is added, so this field tests that an unresolved name survives saving and
    // loading, next to one whose type is saved with it.
    edicion->AnadirCampo(nodo, "odd", "SFOdd", RUTADO_NINGUNO, "7");
    ASSERT_TRUE(edicion->GuardarTipos());
    ASSERT_TRUE(edicion->GuardarNodos());
    // One notice per save, in the order of the calls: types, then nodes.
    EXPECT_EQ(grabadora.Textos(),
              (std::vector<std::string>{
                  "The changes made in types will take effect the next time you run Tramoya.",
                  "The changes made in nodes will take effect the next time you run Tramoya."}));
    EXPECT_FALSE(edicion->tiposModificados || edicion->nodosModificados);

    // A second object with the same catalogue number reads the files just written, so nothing
    // checked below can come from the memory of the first.
    EdicionCatalogos leida(0);
    ASSERT_TRUE(leida.Cargar(false));
    const Nodo* gizmo = leida.Nodos().BuscarNodo("Gizmo");
    ASSERT_NE(gizmo, nullptr);
    EXPECT_EQ(gizmo->descripcion, "A thing.");
    ASSERT_EQ(gizmo->NumCampos(), 2);
    EXPECT_EQ(gizmo->campos[0]->tipo->nombre, "SFWidget");
    EXPECT_EQ(gizmo->campos[0]->tipo->hijos, HIJOS_SFNODE);
    EXPECT_EQ(gizmo->campos[0]->rutado, RUTADO_SALIDA);
    EXPECT_EQ(EdicionCatalogos::NombreTipoCampo(*gizmo->campos[1]), "SFOdd");
    // Fixes the column layout of a field line in the node file, spaces included.
    EXPECT_NE(ProgramaTemporal::Leer(EdicionCatalogos::RutaNodos(0, false))
                  .find("        ->    part               SFWidget"),
              std::string::npos);
}

TEST_F(EdicionCatalogosTest, EmptyCopiesAreNotWritten) {
    // Both files are read before the copy is emptied, to prove later that the refused saves left
    // their contents alone.
    const std::string tipos = ProgramaTemporal::Leer(EdicionCatalogos::RutaTipos(0, false));
    const std::string nodos = ProgramaTemporal::Leer(EdicionCatalogos::RutaNodos(0, false));
    edicion->BorrarTodosNodos();
    edicion->BorrarTodosTipos();
    EXPECT_FALSE(edicion->GuardarNodos());
    EXPECT_FALSE(edicion->GuardarTipos());
    // A refused save records two messages, the notice and then the reason, so two saves give four.
    EXPECT_EQ(grabadora.Textos(),
              (std::vector<std::string>{
                  "The changes made in nodes will take effect the next time you run Tramoya.",
                  "You must declare one node at least.",
                  "The changes made in types will take effect the next time you run Tramoya.",
                  "You must declare one type at least."}));
    EXPECT_EQ(ProgramaTemporal::Leer(EdicionCatalogos::RutaTipos(0, false)), tipos);
    EXPECT_EQ(ProgramaTemporal::Leer(EdicionCatalogos::RutaNodos(0, false)), nodos);
}

TEST_F(EdicionCatalogosTest, DefaultsAndMissingFiles) {
    EdicionCatalogos qvr(1);
    ASSERT_TRUE(qvr.Cargar(true));
    // Loading the defaults counts as a change to both halves, although nothing has been edited by
    // hand.
    EXPECT_TRUE(qvr.tiposModificados && qvr.nodosModificados);
    EXPECT_GT(qvr.Nodos().NumNodos(), 0);
    EXPECT_EQ(qvr.Nodos().tipoEscena, 1);

    // One missing file is enough to make the whole load fail, here the node file while the type
    // file is left alone.
    std::filesystem::remove(EdicionCatalogos::RutaNodos(1, false));
    grabadora.mensajes.clear();
    EXPECT_FALSE(qvr.Cargar(false));
    EXPECT_EQ(grabadora.Textos(),
              (std::vector<std::string>{"The following file doesn't exist: " +
                                        EdicionCatalogos::RutaNodos(1, false)}));
    // the copy is left as it was
    EXPECT_GT(qvr.Nodos().NumNodos(), 0);
}

TEST_F(EdicionCatalogosTest, DefaultsOfOnePageLeaveTheOtherCopy) {
    int nodo = edicion->AnadirNodo({"Gizmo", "Others", "", "", ""});
    edicion->AnadirCampo(nodo, "size", "SFVec3f", RUTADO_NINGUNO, "");
    edicion->nodosModificados = false;
    // Leaves Gizmo's size field on the undefined type with SFVec3f as its kept name. Loading the
    // default types brings SFVec3f back, and the field must find it again by that name.
    edicion->BorrarTipo(edicion->Tipos().IndiceTipo("SFVec3f"));
    ASSERT_TRUE(edicion->CargarTiposDefecto());
    EXPECT_TRUE(edicion->tiposModificados);
    EXPECT_EQ(edicion->Nodos().BuscarNodo("Gizmo")->campos[0]->tipo,
              edicion->Tipos().BuscarTipo("SFVec3f"));
    EXPECT_NE(edicion->Tipos().BuscarTipo("SFVec3f"), nullptr);

    // SFExtra marks the edited types: loading the default nodes drops Gizmo but must leave this
    // type in place.
    edicion->AnadirTipo("SFExtra", "", "", HIJOS_NINGUNO);
    ASSERT_TRUE(edicion->CargarNodosDefecto());
    EXPECT_EQ(edicion->Nodos().BuscarNodo("Gizmo"), nullptr);
    EXPECT_NE(edicion->Tipos().BuscarTipo("SFExtra"), nullptr);
    EXPECT_TRUE(edicion->nodosModificados);
}
