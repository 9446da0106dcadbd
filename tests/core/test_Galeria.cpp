// The galleries without their window: categories and elements read from folders, the
// thumbnail files, the label that fits, the moves over the grid, and a chosen file going
// into X3D and QVR scenes (XML and classic) with a url value that reads back the same path.
#include "base/InteraccionGrabadora.h"
#include "editing/EdicionArbol.h"
#include "editing/EscenaAbierta.h"
#include "tests/support/HistorialEdicion.h"
#include "tests/support/LecturaPrueba.h"
#include "tests/support/ProgramaTemporal.h"
#include "tools/galerias/Galeria.h"
#include "tools/galerias/InsercionGaleria.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Builds a throwaway gallery tree on disk for the tests below. Paths go in relative to raiz, and
// Relativas turns the absolute paths that Galeria returns back into that form, so expected lists
// can be written without the temporary folder.
class CarpetaGaleria {
public:
    // Only raiz is initialised here; programa comes from its default initialiser. The folder is
    // created at once so that a gallery with nothing in it can still be listed.
    CarpetaGaleria() : raiz(programa.Ruta("Galleries/Objects")) { fs::create_directories(raiz); }
    // Parent folders are made on the way, so "B/z.x3d" also creates category B. The content is a
    // single letter, because the tests that use these files check names and paths and do not read
    // them as scenes.
    void Fichero(const std::string& relativa) {
        fs::create_directories(fs::path(raiz + "/" + relativa).parent_path());
        ProgramaTemporal::Escribir(raiz + "/" + relativa, "x");
    }
    void Carpeta(const std::string& relativa) { fs::create_directories(raiz + "/" + relativa); }
    // Cuts raiz and the slash after it from each path, keeping the order: with raiz "/t/G",
    // "/t/G/B/z.x3d" becomes "B/z.x3d". Every path must lie below raiz; one as short as raiz
    // itself would make substr throw.
    std::vector<std::string> Relativas(const std::vector<std::string>& rutas) const {
        std::vector<std::string> r;
        for (const auto& ruta : rutas)
            r.push_back(ruta.substr(raiz.size() + 1));
        return r;
    }

    // Must stay declared before raiz, whose initialiser calls programa.Ruta; members are built in
    // declaration order.
    ProgramaTemporal programa{false};
    std::string raiz;
};

using Lista = std::vector<std::string>;

} // namespace

TEST(Galeria, TheKindsNameTheirFoldersAndTheHelpTopics) {
    ProgramaTemporal programa(false);
    EXPECT_EQ(Galeria::Carpeta(GALERIA_SONIDOS), programa.Ruta("Galleries/Sounds"));
    EXPECT_STREQ(Galeria::Datos(GALERIA_TEXTURAS)->titulo, "Texture Gallery");
    EXPECT_STREQ(Galeria::Datos(GALERIA_OBJETOS)->nombreTipo, "Objetos");
    // The values on both sides of the valid kinds, 0 and 4, give a null entry, and Carpeta answers
    // an unknown kind with an empty string, so callers have to check before using either.
    EXPECT_EQ(Galeria::Datos(0), nullptr);
    EXPECT_EQ(Galeria::Datos(4), nullptr);
    EXPECT_EQ(Galeria::Carpeta(4), "");
}

TEST(Galeria, CategoriesAreTheVisibleSubfoldersSortedWithoutCaseThenAll) {
    CarpetaGaleria g;
    g.Carpeta("b");
    g.Carpeta("A");
    g.Carpeta("C c");
    g.Carpeta(".oculta");
    g.Fichero("suelto.x3d");
    // A byte-wise sort would give "A", "C c", "b", since capitals come first. "All" is appended
    // after the sorting: it stands last although it would sort before "b".
    EXPECT_EQ(Galeria::ListarCategorias(g.raiz), (Lista{"A", "b", "C c", "All"}));
    // A folder that does not exist gives a list that is empty altogether, without even "All".
    EXPECT_EQ(Galeria::ListarCategorias(g.raiz + "/no"), Lista{});
}

TEST(Galeria, AllHoldsTheLooseFilesAndEveryCategorySortedByPath) {
    CarpetaGaleria g;
    g.Fichero("B/z.x3d");
    g.Fichero("B/Y.X3D"); // the pattern in any case
    g.Fichero("a/m.x3d");
    g.Fichero("a/m.jpg");
    g.Fichero("a/x3d");   // no dot: not a scene
    g.Carpeta("a/d.x3d"); // a folder with a matching name is no element
    g.Fichero("suelto.x3d");
    g.Fichero(".oculta/h.x3d");
    const Lista categorias = Galeria::ListarCategorias(g.raiz);
    ASSERT_EQ(categorias, (Lista{"a", "B", "All"}));
    // Index 2 is "All", the last entry. The order ignores case over the whole relative path, so
    // "a/m.x3d" comes before "B/Y.X3D" and the loose file falls in by its own name. The file in
    // the hidden folder is left out, as that folder is no category.
    EXPECT_EQ(g.Relativas(Galeria::Elementos(g.raiz, categorias, 2, ".x3d")),
              (Lista{"a/m.x3d", "B/Y.X3D", "B/z.x3d", "suelto.x3d"}));
    EXPECT_EQ(g.Relativas(Galeria::Elementos(g.raiz, categorias, 1, ".x3d")),
              (Lista{"B/Y.X3D", "B/z.x3d"}));
    // Index 3 is one past the end of the three categories and -1 stands for no choice; both give
    // an empty list.
    EXPECT_EQ(Galeria::Elementos(g.raiz, categorias, 3, ".x3d"), Lista{});
    EXPECT_EQ(Galeria::Elementos(g.raiz, categorias, -1, ".x3d"), Lista{});
    EXPECT_EQ(Galeria::CarpetaCategoria(g.raiz, categorias, 1), g.raiz + "/B");
    // "All" has no folder of its own, so its index maps to the gallery root.
    EXPECT_EQ(Galeria::CarpetaCategoria(g.raiz, categorias, 2), g.raiz);
    // A category gone between the listing and the look: nothing, no failure.
    fs::remove_all(g.raiz + "/a");
    EXPECT_EQ(Galeria::Elementos(g.raiz, categorias, 0, ".x3d"), Lista{});
}

TEST(Galeria, ThumbnailIsTheJpgOfTheFilesOwnNameLowerExtensionFirst) {
    CarpetaGaleria g;
    for (const char* f : {"a.x3d", "a.jpg", "b.x3d", "b.JPG", "Tree.x3d", "TREE.jpg", "d.e.x3d",
                          "d.e.jpg", "s.wav", "s.jpg"})
        g.Fichero(f);
    // Only the last extension is replaced, so "d.e.x3d" looks for "d.e.jpg". The rest of the name
    // must match in case: "TREE.jpg" does not serve "Tree.x3d". Sounds get no thumbnail even with
    // "s.jpg" beside them. "a.png" was never created, yet "a.jpg" is found: the element itself
    // need not exist.
    struct Caso {
        int tipo;
        const char* fichero;
        const char* miniatura;
    } casos[] = {
        {GALERIA_OBJETOS, "a.x3d", "a.jpg"},  {GALERIA_OBJETOS, "b.x3d", "b.JPG"},
        {GALERIA_OBJETOS, "Tree.x3d", ""},    {GALERIA_OBJETOS, "d.e.x3d", "d.e.jpg"},
        {GALERIA_TEXTURAS, "a.png", "a.jpg"}, {GALERIA_SONIDOS, "s.wav", ""},
        {GALERIA_OBJETOS, "nada.x3d", ""},
    };
    for (const Caso& c : casos) {
        // An empty miniatura means none is expected, so it must stay empty and not turn into the
        // root path with a slash.
        const std::string esperada = *c.miniatura ? g.raiz + "/" + c.miniatura : "";
        EXPECT_EQ(Galeria::Miniatura(c.tipo, g.raiz + "/" + c.fichero), esperada) << c.fichero;
    }
    // With both, the lower-case extension serves.
    g.Fichero("a.JPG");
    EXPECT_EQ(Galeria::Miniatura(GALERIA_OBJETOS, g.raiz + "/a.x3d"), g.raiz + "/a.jpg");
}

TEST(Galeria, ChangedListsAreFoundByCountOrAShownNameMissingCaseIgnored) {
    // Order does not matter and neither does case. Equal counts are not enough: the fifth case has
    // two names on each side, but the shown "/g/b" is missing from the new list.
    struct Caso {
        Lista nuevos, mostrados;
        bool misma;
    } casos[] = {
        {{"/g/a", "/g/b"}, {"/g/b", "/g/a"}, true},
        {{"/g/A", "/g/b"}, {"/g/a", "/g/B"}, true},
        {{"/g/a", "/g/b", "/g/c"}, {"/g/a", "/g/b"}, false},
        {{"/g/a"}, {"/g/a", "/g/b"}, false},
        {{"/g/a", "/g/c"}, {"/g/a", "/g/b"}, false},
        {{}, {}, true},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Galeria::MismaLista(c.nuevos, c.mostrados), c.misma) << c.nuevos.size();
    // Unlike MismaLista, IndiceDe compares the exact case, and it answers -1 when the path is not
    // there.
    EXPECT_EQ(Galeria::IndiceDe({"/g/a", "/g/b"}, "/g/b"), 1);
    EXPECT_EQ(Galeria::IndiceDe({"/g/a", "/g/b"}, "/g/B"), -1);
}

TEST(Galeria, TheGridPlacesFourThumbnailsARow) {
    EXPECT_EQ(Galeria::Izquierda(0), 15);
    EXPECT_EQ(Galeria::Arriba(0), 15);
    // Column is index modulo 4 and row is index divided by 4, with a margin of 15 and steps of 135
    // across and 145 down. Index 3 is the last column: 15 + 405 = 420.
    EXPECT_EQ(Galeria::Izquierda(3), 15 + 3 * 135);
    // Thirteen elements make four rows: element 12 starts the fourth.
    EXPECT_EQ(Galeria::Izquierda(12), 15);
    EXPECT_EQ(Galeria::Arriba(12), 15 + 3 * 145);
}

TEST(Galeria, MovesThatLeaveTheListChangeNothing) {
    using M = MovimientoGaleria;
    // Arrow moves that would leave the list keep the current element: down from 10 of 12 would be
    // 14, so it stays at 10. Page moves go filas rows of four and are clamped instead: from 5 with
    // two rows, 13 becomes 11 and -3 becomes 0. With nothing selected (-1), right goes to 0, while
    // an empty list keeps -1. Zero rows make a page move do nothing.
    struct Caso {
        int actual, cuenta;
        M movimiento;
        int filas, esperado;
    } casos[] = {
        {10, 12, M::Abajo, 2, 10},   {10, 12, M::Derecha, 2, 11}, {7, 12, M::Abajo, 2, 11},
        {0, 12, M::Izquierda, 2, 0}, {2, 12, M::Arriba, 2, 2},    {6, 12, M::Arriba, 2, 2},
        {5, 12, M::Inicio, 2, 0},    {5, 12, M::Fin, 2, 11},      {1, 12, M::AvPag, 2, 9},
        {5, 12, M::AvPag, 2, 11},    {9, 12, M::RePag, 2, 1},     {5, 12, M::RePag, 2, 0},
        {-1, 12, M::Derecha, 2, 0},  {-1, 0, M::Fin, 2, -1},      {-1, 0, M::Inicio, 2, -1},
        {3, 12, M::AvPag, 0, 3},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Galeria::Mover(c.actual, c.cuenta, c.movimiento, c.filas), c.esperado)
            << c.actual << " of " << c.cuenta << " move " << static_cast<int>(c.movimiento);
}

TEST(Galeria, ALabelTooWideLosesWholeCharactersAndGetsDots) {
    // One unit per character, counting UTF-8 sequences as one.
    auto medida = [](const std::string& t) {
        int n = 0;
        // UTF-8 continuation bytes have 10 as their top bits; skipping them counts each character
        // once, at its leading byte.
        for (unsigned char c : t)
            n += (c & 0xC0) != 0x80;
        return n;
    };
    EXPECT_EQ(Galeria::Etiqueta("Table.x3d", 9, medida), "Table.x3d");
    // The dots count towards the width: six characters and three dots make 9.
    EXPECT_EQ(Galeria::Etiqueta("Bookshelf.x3d", 9, medida), "Booksh...");
    EXPECT_EQ(Galeria::Etiqueta("Canción.wav", 8, medida), "Canci...");
    // Here ñ takes two bytes but one unit, so three characters and the dots fill exactly 6.
    // Cutting by bytes would lose a character or split one.
    EXPECT_EQ(Galeria::Etiqueta("Cañón.wav", 6, medida), "Cañ...");
    // When not even the dots fit, they are returned all the same, so the result may be wider than
    // the limit.
    EXPECT_EQ(Galeria::Etiqueta("abc", 2, medida), "...");
}

TEST(Galeria, TheUrlValueEscapesQuotesBackslashesAndXmlReferences) {
    // Quotes and backslashes get a backslash in both encodings. Only XML also turns the & of
    // something that reads as a reference, such as "&lt;", into "&amp;"; otherwise the path would
    // come back with a "<". A lone & as in "R&B", apostrophes and angle brackets stay as they are
    // here.
    struct Caso {
        const char* ruta;
        const char* xml;
        const char* clasica;
    } casos[] = {
        {"/g/Tree.x3d", R"("/g/Tree.x3d")", R"("/g/Tree.x3d")"},
        {R"(/g/a"b.png)", R"("/g/a\"b.png")", R"("/g/a\"b.png")"},
        {R"(C:\g\a.png)", R"("C:\\g\\a.png")", R"("C:\\g\\a.png")"},
        {"/g/R&B.wav", R"("/g/R&B.wav")", R"("/g/R&B.wav")"},
        {"/g/a&lt;b.png", R"("/g/a&amp;lt;b.png")", R"("/g/a&lt;b.png")"},
        {"/g/it's <x>.png", R"("/g/it's <x>.png")", R"("/g/it's <x>.png")"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(InsercionGaleria::ValorUrl(c.ruta, "XML"), c.xml);
        EXPECT_EQ(InsercionGaleria::ValorUrl(c.ruta, "VRML"), c.clasica);
    }
}

// Holds an open scene with its edit history, so a test can insert through EdicionArbol, look at
// the tree, and write and reread the text. Abrir has to come first, since it sets the root and the
// catalogues.
class InsercionGaleriaTest : public LecturaPrueba {
protected:
    // A nonzero tipo picks the QVR catalogues, and the scene must use those of the kind it was
    // read as. The scene takes over the root from the reader. The fatal checks leave only this
    // helper, not the test that called it.
    void Abrir(const std::string& texto, uint8_t tipo) {
        Lectura l = Leer(texto, tipo);
        ASSERT_TRUE(l.raiz);
        ASSERT_TRUE(l.problemas.empty()) << l.problemas.front();
        escena.catalogoNodos = tipo ? catalogos->nodosQVR.get() : catalogos->nodosX3D.get();
        escena.catalogoTipos = tipo ? &catalogos->tiposQVR : &catalogos->tiposX3D;
        escena.PonerRaiz(l.raiz.release());
    }
    std::string Texto() {
        ListaLineas lineas;
        gestor.EscribirEscena(escena.raiz, &lineas, 0);
        std::string r;
        for (const auto& l : lineas)
            r += l + "\n";
        return r;
    }
    // The url values of the nodes of the type after the scene was written and read again.
    std::vector<std::string> UrlsReleidas(const std::string& tipoNodo, uint8_t tipo) {
        // The reread tree lives only inside this method, so the values are copied out as strings.
        // A fatal check cannot be used in a function that returns a value, hence the plain checks
        // and the early return on a null root.
        Lectura l = Leer(Texto(), tipo);
        EXPECT_TRUE(l.raiz);
        EXPECT_TRUE(l.problemas.empty()) << (l.problemas.empty() ? "" : l.problemas.front());
        std::vector<std::string> urls;
        if (!l.raiz) return urls;
        RecorridoArbol r(l.raiz.get(), ELEM_NODO, false);
        for (NodoArbol* e = r.Siguiente(); e; e = r.Siguiente())
            if (e->GetNodo()->tipo == tipoNodo) urls.push_back(Valor(e, "url"));
        return urls;
    }

    // Not handed to the other members, yet the messages raised during an insertion are read from
    // its mensajes.
    InteraccionGrabadora grabadora;
    HistorialEdicion historial;
    EscenaAbierta escena;
    // Takes the address of historial, and edicion below refers to escena and puerta, so these
    // members must keep this order.
    PuertaArbol puerta{&historial};
    EdicionArbol edicion{escena, puerta, &gestor};
};

TEST_F(InsercionGaleriaTest, EachGalleryInsertsItsNodeInEachKindOfScene) {
    // One path with every awkward case together: an apostrophe, double quotes, a backslash, text
    // that looks like references, and a lone &.
    const std::string ruta = R"(/opt/g/Sky/it's "a\b" &lt;1&gt; & co.png)";
    // The writer adds its own layer in XML: the apostrophe becomes "&apos;" because it delimits
    // the attribute, and the lone & becomes "&amp;", while the "&amp;lt;" made by ValorUrl is left
    // as it stands and not escaped twice. The classic form has only the backslashes.
    struct Caso {
        const char* nombre;
        std::string texto;
        uint8_t tipo;
        const char* codificacion;
        const char* escrito; // the value as the saved file holds it
    } casos[] = {
        {"X3D XML", "<X3D><Scene><Group/></Scene></X3D>", ESCENA_X3D, "XML",
         R"(url = '"/opt/g/Sky/it&apos;s \"a\\b\" &amp;lt;1&amp;gt; &amp; co.png"')"},
        {"X3D classic", "#X3D V3.0 utf8\nGroup { }\n", ESCENA_X3D, "VRML",
         R"(url "/opt/g/Sky/it's \"a\\b\" &lt;1&gt; & co.png")"},
        {"QVR", "<X3D><Scene><Group/></Scene></X3D>", ESCENA_QVR, "XML",
         R"(url = '"/opt/g/Sky/it&apos;s \"a\\b\" &amp;lt;1&amp;gt; &amp; co.png"')"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Abrir(c.texto, c.tipo);
        // ValorUrl chooses its escaping by this string, so the reader must have recorded the right
        // encoding before the values are compared.
        ASSERT_EQ(escena.raiz->GetRaiz()->codificacion, c.codificacion);
        const std::string valor = InsercionGaleria::ValorUrl(ruta, c.codificacion);
        const struct {
            int galeria;
            const char* nodo;
        } galerias[] = {{GALERIA_TEXTURAS, "ImageTexture"},
                        {GALERIA_OBJETOS, "Inline"},
                        {GALERIA_SONIDOS, c.tipo ? "SoundBuffer" : "AudioClip"}};
        // The three nodes pile up in one scene. Each gallery gives a different node type, so
        // picking by type after rereading still returns exactly one url.
        for (const auto& g : galerias) {
            NodoArbol* nuevo =
                InsercionGaleria::Insertar(edicion, escena.raiz, nullptr, g.galeria, ruta);
            ASSERT_TRUE(nuevo) << g.nodo;
            EXPECT_EQ(nuevo->GetNodo()->tipo, g.nodo);
            EXPECT_EQ(nuevo->padre, escena.raiz);
            EXPECT_EQ(Valor(nuevo, "url"), valor);
            EXPECT_NE(Texto().find(c.escrito), std::string::npos) << Texto();
            EXPECT_EQ(UrlsReleidas(g.nodo, c.tipo), std::vector<std::string>{valor}) << Texto();
        }
        // The streamed part is evaluated only when the check fails, that is, when there is a first
        // message to show.
        EXPECT_TRUE(grabadora.mensajes.empty()) << grabadora.mensajes.front().texto;
    }
}

TEST_F(InsercionGaleriaTest, AUrlFieldSelectedGetsThePathAndOtherFieldsGetANewNode) {
    Abrir("<X3D><Scene><Shape DEF='S'><Appearance><ImageTexture DEF='T' url='\"old.png\"'/>"
          "</Appearance></Shape></Scene></X3D>",
          ESCENA_X3D);
    NodoArbol* textura = escena.BuscarPorDEF("T");
    NodoArbol* url = Campo(textura, "url");
    ASSERT_TRUE(url);
    // With a url field selected, the field itself is returned instead of a new node. Its old value
    // is replaced whole, not extended, and the change counts as one step in the history.
    EXPECT_EQ(InsercionGaleria::Insertar(edicion, escena.raiz, url, GALERIA_TEXTURAS, "/g/n.png"),
              url);
    EXPECT_EQ(Valor(textura, "url"), "\"/g/n.png\"");
    EXPECT_EQ(historial.Hechos(), 1u);
    // Any other field: a new node, the field stays.
    NodoArbol* repetir = Campo(textura, "repeatS");
    NodoArbol* nuevo =
        InsercionGaleria::Insertar(edicion, escena.raiz, repetir, GALERIA_OBJETOS, "/g/o.x3d");
    ASSERT_TRUE(nuevo);
    EXPECT_EQ(nuevo->GetNodo()->tipo, "Inline");
    EXPECT_EQ(Valor(textura, "repeatS"), "TRUE");
    // An empty path or an unknown gallery changes nothing.
    EXPECT_EQ(InsercionGaleria::Insertar(edicion, escena.raiz, url, GALERIA_TEXTURAS, ""), nullptr);
    EXPECT_EQ(InsercionGaleria::Insertar(edicion, escena.raiz, url, 7, "/g/x"), nullptr);
    EXPECT_EQ(Valor(textura, "url"), "\"/g/n.png\"");
    // One step for the url change and one for the new Inline; the two refused calls added none.
    EXPECT_EQ(historial.Hechos(), 2u);
}

TEST_F(InsercionGaleriaTest, ANodeTypeMissingFromTheCatalogueIsSaidAndNothingInserted) {
    Abrir("<X3D><Scene><Group/></Scene></X3D>", ESCENA_X3D);
    // The scene keeps only a pointer to this empty catalogue, so it must live through the
    // insertion. It is swapped in after Abrir, which sets the real catalogue and needs it to read
    // the text.
    GestorNodos vacio;
    escena.catalogoNodos = &vacio;
    EXPECT_EQ(
        InsercionGaleria::Insertar(edicion, escena.raiz, nullptr, GALERIA_SONIDOS, "/g/s.wav"),
        nullptr);
    ASSERT_EQ(grabadora.mensajes.size(), 1u);
    EXPECT_EQ(grabadora.mensajes[0].texto,
              "The node AudioClip is not registered. You can use the settings window to register "
              "types and nodes.");
    // The refusal comes before anything is recorded, so there is no empty step to undo.
    EXPECT_EQ(historial.Hechos(), 0u);
}

TEST_F(InsercionGaleriaTest, EveryInstalledObjectReadsWithoutProblems) {
    std::vector<std::string> rutas;
    const std::string carpeta = std::string(TRAMOYA_DATA_DIR) + "/Galleries/Objects";
    const Lista categorias = Galeria::ListarCategorias(carpeta);
    // The last category is "All", so its index gathers the objects of every folder in one call.
    rutas =
        Galeria::Elementos(carpeta, categorias, static_cast<int>(categorias.size()) - 1, ".x3d");
    // A minimum count keeps the loop from passing on an empty or misplaced folder.
    ASSERT_GE(rutas.size(), 12u);
    for (const std::string& ruta : rutas) {
        ListaLineas lineas;
        ASSERT_TRUE(CargarLineas(lineas, ruta, false, Codificacion::Bytes)) << ruta;
        std::string texto;
        for (const auto& l : lineas)
            texto += l + "\n";
        Lectura l = Leer(texto, ESCENA_X3D);
        EXPECT_TRUE(l.raiz) << ruta;
        EXPECT_TRUE(l.problemas.empty()) << ruta << ": " << l.problemas.front();
        // Checked apart from the problems list, so that types or nodes the catalogue does not know
        // also fail the test.
        EXPECT_EQ(l.numNoRegistrados, 0) << ruta;
    }
}
