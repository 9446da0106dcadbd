#include "base/InteraccionGrabadora.h"
#include "editing/EscenaAbierta.h"
#include "editing/RevisionProblemas.h"
#include "model/NodoArbol.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>

namespace {

// Problems page and code editor with scripted answers; records what they were shown.
class RevisionGuionizada : public RevisionProblemas {
public:
    std::deque<int> elecciones; // answers of the problems page
    // One per editor opening: edits the lines and says whether the changes are kept.
    std::deque<std::function<bool(ListaLineas&, std::string&, bool&)>> ediciones;
    std::vector<ListaLineas> listas; // the lists shown
    std::vector<std::pair<int, int>> cursores;

    int MostrarProblemas(const ListaLineas& problemas, const std::string& titulo) override {
        EXPECT_EQ(titulo, "Detected Problems while loading the Scene:");
        listas.push_back(problemas);
        // An empty list takes no answer from the queue, so a test that expects a closing empty
        // list scripts answers only for the lists with problems.
        if (problemas.empty()) return -1;
        if (elecciones.empty()) ADD_FAILURE() << "problems page shown once too often";
        // With the queue used up the page answers -1, which gives up, so an unexpected extra round
        // is reported as a failure instead of repeating.
        const int e = elecciones.empty() ? -1 : elecciones.front();
        if (!elecciones.empty()) elecciones.pop_front();
        return e;
    }
    bool EditarCodigo(ListaLineas& lineas, std::string& fichero, int columna, int linea,
                      uint8_t tipoEscena, bool& cambiado) override {
        EXPECT_EQ(tipoEscena, 1);
        cursores.emplace_back(columna, linea);
        if (ediciones.empty()) return false;
        // The function is copied out first, because pop_front destroys the element that front
        // refers to.
        auto edicion = ediciones.front();
        ediciones.pop_front();
        return edicion(lineas, fichero, cambiado);
    }
};

// A reader for the test: one comment element per line; each line holding "BAD" is a
// problem of the element of that line's tag.
struct LectorPrueba {
    int lecturas = 0;
    std::vector<std::string> ficheros;

    EscenaAbierta::LectorEscena Funcion() {
        // The lambda keeps a pointer to this reader, which must therefore outlive it; the fixture
        // holds the reader as a member.
        return [this](ListaLineas& lineas, ListaLineas& problemas, const std::string& fichero) {
            ++lecturas;
            ficheros.push_back(fichero);
            // Starts from nothing, so that problems of an earlier read cannot stay in a list that
            // is passed in again.
            problemas.clear();
            NodoArbol* raiz = NodoArbol::CrearElemento(ELEM_RAIZ);
            raiz->GetRaiz()->fichero = fichero;
            for (const std::string& l : lineas) {
                NodoArbol* c = NodoArbol::CrearElemento(ELEM_COMENTARIO);
                c->GetComentario()->texto = l;
                raiz->AnadirHijo(c);
                // The four characters taken are BAD and its digit: the line with DEF='BAD1' gives
                // \Group:BAD1 Unknown field.
                if (l.find("BAD") != std::string::npos)
                    problemas.push_back("\\Group:" + l.substr(l.find("BAD"), 4) + " Unknown field");
            }
            return raiz;
        };
    }
};

const ListaLineas TEXTO = {
    "<X3D>",    "<Scene>", "  <Group DEF='BAD1'/>", "  <Group DEF='ok'/>", "  <Group DEF='BAD2'/>",
    "</Scene>", "</X3D>"};

bool Corregir(ListaLineas& lineas, std::string& fichero, bool& cambiado) {
    for (std::string& l : lineas)
        if (const size_t p = l.find("BAD"); p != std::string::npos) l.replace(p, 3, "FIX");
    fichero = "/tmp/fixed.x3d";
    cambiado = true;
    return true;
}

// Members are built in this order and destroyed in reverse, so the message recorder is there
// before the scene and outlasts it.
struct Revision : ::testing::Test {
    InteraccionGrabadora grabadora;
    EscenaAbierta escena;
    RevisionGuionizada revision;
    LectorPrueba lector;
    ListaLineas lineas = TEXTO;
    std::string fichero = "/tmp/scene.x3d";
    bool cambiado = false;

    NodoArbol* Leer(bool releer) {
        NodoArbol* arbol = escena.LeerConRevision(lector.Funcion(), lineas, fichero, 1, releer,
                                                  revision, cambiado);
        // The tests go on using the returned pointer after this call, so the scene has to keep
        // this very tree.
        escena.PonerRaiz(arbol);
        return arbol;
    }
};

} // namespace

TEST_F(Revision, CleanTextIsReadOnceWithoutReview) {
    lineas = {"<Scene>", "<Group/>", "</Scene>"};
    ASSERT_NE(Leer(false), nullptr);
    EXPECT_EQ(lector.lecturas, 1);
    EXPECT_TRUE(revision.listas.empty());
    EXPECT_TRUE(grabadora.mensajes.empty());
    EXPECT_FALSE(cambiado);
}

TEST_F(Revision, GivingUpKeepsThePartialTreeAndWarnsOnlyForAFile) {
    // One answer for each of the two reads below; giving up leaves the text uncorrected, so the
    // second read meets the same problems.
    revision.elecciones = {-1, -1};
    NodoArbol* arbol = Leer(false);
    ASSERT_NE(arbol, nullptr);
    EXPECT_EQ(arbol->hijos.Contar(), 7) << "the tree as read is kept";
    ASSERT_EQ(revision.listas.size(), 1u);
    EXPECT_EQ(revision.listas[0],
              (ListaLineas{"\\Group:BAD1 Unknown field", "\\Group:BAD2 Unknown field"}));
    EXPECT_EQ(grabadora.mensajes,
              (std::vector<InteraccionGrabadora::Mensaje>{
                  {TipoMensaje::Advertencia, "The file contains errors. It hasn't been possible "
                                             "to load the entire scene."}}));

    // Created between the two reads, so it can hold nothing from the first.
    InteraccionGrabadora silencio;
    Leer(true);
    EXPECT_TRUE(silencio.mensajes.empty()) << "text back from the code editor";
}

TEST_F(Revision, LeavingTheEditorShowsTheListAgainWithoutANewRead) {
    // Answers are indexes into the list shown: 1 picks BAD2, and -1 gives up when the list comes
    // back.
    revision.elecciones = {1, -1};
    revision.ediciones = {[](ListaLineas&, std::string&, bool&) { return false; }};
    Leer(false);
    EXPECT_EQ(lector.lecturas, 1);
    EXPECT_EQ(revision.listas.size(), 2u);
    // The caret goes to the chosen problem's element: line 5, where "<Group" begins.
    EXPECT_EQ(revision.cursores, (std::vector<std::pair<int, int>>{{4, 5}}));
    EXPECT_FALSE(cambiado);
}

TEST_F(Revision, CorrectedTextIsReadAgainAndReportedLoaded) {
    revision.elecciones = {0};
    revision.ediciones = {Corregir};
    NodoArbol* arbol = Leer(false);
    EXPECT_EQ(lector.lecturas, 2);
    EXPECT_EQ(lector.ficheros.back(), "/tmp/fixed.x3d");
    EXPECT_EQ(fichero, "/tmp/fixed.x3d");
    EXPECT_EQ(lineas[2], "  <Group DEF='FIX1'/>");
    EXPECT_EQ(arbol->GetRaiz()->fichero, "/tmp/fixed.x3d");
    EXPECT_TRUE(cambiado);
    EXPECT_EQ(revision.cursores, (std::vector<std::pair<int, int>>{{4, 3}}));
    EXPECT_EQ(revision.listas.size(), 1u) << "a file: no empty list afterwards";
    EXPECT_EQ(grabadora.Textos(),
              (std::vector<std::string>{"The scene has been loaded successfully."}));
    EXPECT_EQ(grabadora.mensajes[0].tipo, TipoMensaje::Informacion);
}

TEST_F(Revision, ReadBackClosesWithTheEmptyList) {
    revision.elecciones = {0};
    revision.ediciones = {Corregir};
    Leer(true);
    ASSERT_EQ(revision.listas.size(), 2u);
    EXPECT_TRUE(revision.listas[1].empty());
    EXPECT_EQ(grabadora.Textos(),
              (std::vector<std::string>{"The scene has been loaded successfully."}));
}

TEST_F(Revision, AnEditThatLeavesProblemsShowsTheNewList) {
    // The edit mends only the first problem, so the second read lists BAD2 alone and -1 ends the
    // loop. The changed flag stays true even so, because the edit was kept.
    revision.elecciones = {0, -1};
    revision.ediciones = {[](ListaLineas& l, std::string&, bool& c) {
        l[2] = "  <Group DEF='ok1'/>";
        c = true;
        return true;
    }};
    Leer(false);
    EXPECT_EQ(lector.lecturas, 2);
    ASSERT_EQ(revision.listas.size(), 2u);
    EXPECT_EQ(revision.listas[1], (ListaLineas{"\\Group:BAD2 Unknown field"}));
    EXPECT_EQ(grabadora.Textos().size(), 1u);
    EXPECT_TRUE(cambiado);
}
