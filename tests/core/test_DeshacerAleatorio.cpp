// Long random sequences of edits on the example scenes and on the real scenes of the
// corpus (skipped where it is absent): undoing them all gives back the written text byte
// for byte and the very same tree, redoing them all gives back the edited text; the
// statistics kept in step with the edits equal those counted from the tree.
#include "base/InteraccionGrabadora.h"
#include "editing/EdicionArbol.h"
#include "editing/EscenaAbierta.h"
#include "editing/PeticionesEdicion.h"
#include "editing/RecuentoEscena.h"
#include "model/GestorVRML.h"
#include "model/NodoArbol.h"
#include "model/RecorridoArbol.h"
#include "tests/support/CatalogosPrueba.h"
#include "tests/support/HistorialEdicion.h"
#include "tests/support/HuellaArbol.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>

namespace fs = std::filesystem;

namespace {

// Ends each line, the last one too, with CRLF, so two texts compare equal only when the number of
// lines matches as well.
std::string Unir(const ListaLineas& lineas) {
    std::string r;
    for (const auto& l : lineas)
        r += l + "\r\n";
    return r;
}

// Cuts at each CRLF. The test inicio <= size lets a text that ends in CRLF give a last empty line:
// "a\r\n" has size 3, the first cut leaves inicio at 3, and one more round adds "". An empty text
// gives one empty line.
ListaLineas Partir(const std::string& texto) {
    ListaLineas lineas;
    size_t inicio = 0;
    while (inicio <= texto.size()) {
        size_t fin = texto.find("\r\n", inicio);
        if (fin == std::string::npos) fin = texto.size();
        lineas.push_back(texto.substr(inicio, fin - inicio));
        inicio = fin + 2;
    }
    return lineas;
}

// Dialog answers made up from the random source.
class PeticionesAzar : public PeticionesEdicion {
public:
    // Keeps a reference to the caller's generator, not a copy, so the answers draw from the same
    // sequence as the edits and one seed settles both.
    explicit PeticionesAzar(std::mt19937& azar) : azar(azar) {}
    bool PedirUSE(std::string& def, std::string&) override {
        // The text is altered even when the answer that follows is a refusal, so a refused dialog
        // still hands back a changed string.
        def += "U";
        return azar() % 2;
    }
    bool PedirComentario(std::string& texto) override {
        texto = "edited " + std::to_string(azar() % 100);
        return azar() % 2;
    }
    bool PedirRuta(std::string& fromNode, std::string&, std::string&,
                   std::string& toField) override {
        fromNode += "X";
        toField = "set_" + toField;
        return true;
    }
    void EnfocarEditor() override {}

private:
    std::mt19937& azar;
};

// Totals over all the runs of one test; ediciones adds up the steps for which UnaEdicion returned
// true, not the steps tried.
struct Recuento {
    int escenas = 0;
    int ediciones = 0;
    int fusionadas = 0;
};

// One scene with its own history, door and statistics, edited at random from a seed. Building it
// connects the parts, and Comprobar does the whole run.
class Editor {
public:
    Editor(GestorVRML& gestor, NodoArbol* raiz, GestorNodos* nodos, uint32_t semilla)
        : gestor(gestor), azar(semilla), peticiones(azar) {
        escena.catalogoNodos = nodos;
        escena.PonerRaiz(raiz);
        puerta.PonerRecuento(&cuentas);
        // The count needs the tree in place, so it comes after PonerRaiz; from here on cuentas is
        // expected to follow the edits made through puerta without counting again.
        cuentas.Asegurar(escena.raiz);
        edicion.prefijoRutado = &prefijo;
        edicion.sufijoRutado = &sufijo;
    }

    // The statistics counted from the whole tree, against those the door kept in step.
    std::string Estadistica() {
        escena.Estadistica();
        return escena.estadistica;
    }

    std::string Texto() {
        ListaLineas lineas;
        gestor.EscribirEscena(escena.raiz, &lineas, 0);
        return Unir(lineas);
    }

    // Takes the text and print before and after the random steps, then undoes everything and
    // redoes everything, comparing at each end. The statistics are compared in the edited state
    // and again once all is undone. The checks are EXPECTs, so a failing scene is named and the
    // run goes on.
    void Comprobar(int pasos, Recuento& recuento, const std::string& nombre) {
        // The text comes before the print at each stage, because writing stores the containerField
        // in the tree and so may change what the print sees.
        const std::string original = Texto();
        const std::string huellaOriginal = HuellaArbol(escena.raiz);
        int hechas = 0;
        for (int i = 0; i < pasos; ++i)
            if (UnaEdicion()) ++hechas;
        // What was undone at the end is dropped, as the next edit would drop it.
        historial.hechos.resize(historial.Hechos());
        historial.deshechos = 0;
        const std::string editado = Texto();
        const std::string huellaEditada = HuellaArbol(escena.raiz);
        EXPECT_EQ(Estadistica(), cuentas.Texto()) << nombre;
        // The loop has no body: Deshacer does the work and returns false once nothing is left to
        // undo.
        while (historial.Deshacer(puerta)) {
        }
        EXPECT_EQ(Estadistica(), cuentas.Texto()) << nombre;
        EXPECT_EQ(Texto(), original) << nombre;
        EXPECT_EQ(HuellaArbol(escena.raiz), huellaOriginal) << nombre;
        while (historial.Rehacer(puerta)) {
        }
        EXPECT_EQ(Texto(), editado) << nombre;
        EXPECT_EQ(HuellaArbol(escena.raiz), huellaEditada) << nombre;
        ++recuento.escenas;
        recuento.ediciones += hechas;
        recuento.fusionadas += hechas - static_cast<int>(historial.Hechos());
    }

private:
    // v must not be empty, as the modulo would divide by zero; the draws from nodos and campos are
    // guarded for that reason.
    template <class T> T& Uno(std::vector<T>& v) { return v[azar() % v.size()]; }

    // Gathers the elements into a list first, so the tree can be changed afterwards without a
    // traversal in progress. The pointers hold for the tree as it is now, which is why UnaEdicion
    // gathers them again at each step.
    std::vector<NodoArbol*> Elementos(uint8_t tipo, bool todos) {
        std::vector<NodoArbol*> r;
        RecorridoArbol recorrido(escena.raiz, tipo, todos);
        for (NodoArbol* e = recorrido.Siguiente(); e; e = recorrido.Siguiente())
            r.push_back(e);
        return r;
    }

    // One edit of a random kind on random elements; true when it changed the tree.
    bool UnaEdicion() {
        // "Nada" is a type that is not registered, so refused insertions take part too; "Frame" is
        // one that brings the toolkit import along in a QVR scene.
        static const std::vector<std::string> tipos = {
            "Group",      "Transform", "Shape",      "Box",   "Sphere",
            "Appearance", "Material",  "TimeSensor", "Frame", "Nada"};
        std::vector<NodoArbol*> todos = Elementos(ELEM_NINGUNO, true);
        std::vector<NodoArbol*> nodos = Elementos(ELEM_NODO, false);
        std::vector<NodoArbol*> campos = Elementos(ELEM_CAMPO, false);
        NodoArbol* e = Uno(todos);
        // The selection is drawn anew from the elements now in the tree, apart from the target e,
        // so it does not stay on something an earlier step removed.
        historial.seleccionado = Uno(todos);
        // One answer is ready for a question such as the one asked before the whole scene is
        // deleted, yes or no with equal chance.
        grabadora.respuestas = {azar() % 2 ? Respuesta::Si : Respuesta::No};
        const size_t antes = historial.Hechos();
        const size_t deshechos = historial.deshechos;
        // Now and then an undo or a redo in between.
        switch (azar() % 14) {
        case 0:
            // Uno takes a non-const vector, hence the cast on the constant list.
            edicion.InsertarNodo(Uno(const_cast<std::vector<std::string>&>(tipos)), e);
            break;
        case 1:
            edicion.InsertarEnTransform(Uno(const_cast<std::vector<std::string>&>(tipos)), e);
            break;
        case 2:
            edicion.InsertarComentario(e, "comment " + std::to_string(azar() % 1000));
            break;
        case 3:
            if (!nodos.empty())
                edicion.InsertarUSE(e, Uno(nodos)->GetNodo()->def, Uno(nodos)->GetNodo()->tipo);
            break;
        case 4:
            edicion.InsertarRuta(e, "A", "b", "C", "d");
            break;
        case 5:
            if (!campos.empty()) edicion.CrearRuta(escena.raiz, Uno(campos), Uno(campos));
            break;
        case 6:
            edicion.EliminarElemento(e);
            break;
        case 7:
            // The root is left out here and in the paste below; EliminarElemento above does
            // receive it.
            if (!e->EsRaiz()) edicion.Cortar(e);
            break;
        case 8:
            if (!e->EsRaiz()) edicion.PegarLineas(Partir(edicion.Copiar(e)), Uno(todos));
            break;
        case 9:
            edicion.MoverDelante(e, Uno(todos));
            // Two elements drawn from the whole tree are seldom siblings, and a move between
            // others is refused, so a second try aims at one of the first four children of the
            // same parent.
            if (e->padre) {
                NodoArbol* hermano = e->padre->Hijo(static_cast<int>(azar() % 4), ELEM_NINGUNO);
                edicion.MoverDelante(e, hermano);
            }
            break;
        case 10:
            if (!campos.empty()) {
                NodoArbol* campo = Uno(campos);
                edicion.CambiarValor(campo, std::to_string(azar() % 10) + " 0 1");
                // A second value straight after the first on the same field exercises the merging
                // of values into one history entry.
                if (azar() % 2) edicion.CambiarValor(campo, std::to_string(azar() % 10));
            }
            break;
        case 11:
            edicion.EditarElemento(e, peticiones);
            break;
        case 12:
            historial.Deshacer(puerta);
            return false;
        default:
            historial.Rehacer(puerta);
            return false;
        }
        // A refused or empty edit leaves both counters as they were; undo and redo steps have
        // already returned false above.
        return historial.Hechos() != antes || historial.deshechos != deshechos;
    }

    InteraccionGrabadora grabadora;
    GestorVRML& gestor;
    // Must stay declared before peticiones, which is built with a reference to it. Members are
    // built in the order they are declared, whatever the order of the constructor's list.
    std::mt19937 azar;
    PeticionesAzar peticiones;
    HistorialEdicion historial;
    EscenaAbierta escena;
    PuertaArbol puerta{&historial};
    RecuentoEscena cuentas;
    // Built from escena and puerta, and puerta from historial, so these have to stay declared
    // above it.
    EdicionArbol edicion{escena, puerta, &gestor};
    std::string prefijo = "set_", sufijo = "_changed";
};

// The catalogues are built once for the suite and put into each test's own gestor by SetUp.
class DeshacerAleatorio : public ::testing::Test {
protected:
    static void SetUpTestSuite() { catalogos = new CatalogosPrueba(); }
    static void TearDownTestSuite() {
        delete catalogos;
        catalogos = nullptr;
    }
    void SetUp() override { catalogos->PonerEn(gestor); }

    void Escena(const fs::path& fichero, int pasos, uint32_t semilla, Recuento& recuento) {
        InteraccionGrabadora silencio;
        LecturaFichero lectura =
            gestor.LeerFichero(fichero.string(), AperturaEscena::Automatica, false);
        // A file that gives no tree is passed over without a failure and is not counted; the
        // minimum numbers of scenes in the tests are what notices too many of them.
        if (!lectura.raiz) return;
        GestorNodos* nodos = lectura.tipoEscena == ESCENA_QVR ? catalogos->nodosQVR.get()
                                                              : catalogos->nodosX3D.get();
        // release() ends the reader's ownership, so lectura no longer frees the tree the editor
        // works on.
        Editor editor(gestor, lectura.raiz.release(), nodos, semilla);
        editor.Comprobar(pasos, recuento, fichero.filename().string());
    }

    static inline CatalogosPrueba* catalogos = nullptr;
    GestorVRML gestor;
};

// The list is sorted because the file system gives no fixed order and the seeds are handed out by
// position. With the error code, a folder that can't be opened gives an empty list instead of an
// exception.
std::vector<fs::path> Ficheros(const fs::path& carpeta) {
    std::vector<fs::path> r;
    std::error_code ec;
    for (const auto& f : fs::recursive_directory_iterator(carpeta, ec))
        if (f.is_regular_file() && f.path().extension() != ".tsv" && f.path().extension() != ".md")
            r.push_back(f.path());
    std::sort(r.begin(), r.end());
    return r;
}

} // namespace

// Each file is edited ten times with different seeds, so 40 runs need at least four example files
// that read. The seed goes up for unread files too, which keeps the others' seeds independent of
// whether a file reads.
TEST_F(DeshacerAleatorio, ExampleScenesComeBackAfterUndoingEverything) {
    Recuento recuento;
    uint32_t semilla = 1;
    for (const fs::path& f : Ficheros(fs::path(TRAMOYA_DATA_DIR) / "Examples"))
        for (int vuelta = 0; vuelta < 10; ++vuelta)
            Escena(f, 200, semilla++, recuento);
    EXPECT_GE(recuento.escenas, 40);
    std::printf("[ examples ] %d runs, %d edits, %d merged\n", recuento.escenas, recuento.ediciones,
                recuento.fusionadas);
}

// Corpus scenes that read and were edited: fewer means files the reader no longer takes.
constexpr int ESCENAS_MINIMO = 953;

// One run of 60 steps for each file, with seeds from 1000 on in path order; adding a file
// therefore shifts the seeds of those sorted after it.
TEST_F(DeshacerAleatorio, CorpusScenesComeBackAfterUndoingEverything) {
    const fs::path corpus(TRAMOYA_CORPUS_DIR);
    if (!fs::exists(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
    Recuento recuento;
    uint32_t semilla = 1000;
    for (const fs::path& f : Ficheros(corpus))
        Escena(f, 60, semilla++, recuento);
    std::printf("[ corpus ] %d scenes (at least %d), %d edits, %d merged\n", recuento.escenas,
                ESCENAS_MINIMO, recuento.ediciones, recuento.fusionadas);
    EXPECT_GE(recuento.escenas, ESCENAS_MINIMO) << "fewer corpus scenes edited than recorded";
}
