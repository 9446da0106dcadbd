// The installed catalogues are data checked like code: they load cleanly, their entries
// are complete, and they are exactly what the catalogue writes.
#include "base/InteraccionGrabadora.h"
#include "catalog/Configuracion.h"
#include "catalog/GestorNodos.h"
#include "catalog/GestorTipos.h"
#include "model/GestorVRML.h"
#include "model/NodoArbol.h"
#include "tests/support/ProgramaTemporal.h"

#include <gtest/gtest.h>
#include <set>

namespace {

// Loads each installed pair of catalogues, types first and then the nodes that use them, and
// checks the entries one by one. It then saves both, compares the bytes with the installed files,
// and loads the saved copies to compare them field by field. The general tests run once for X3D
// and once for QVR, each time with a new program folder and new managers. A second suite reuses
// the fixture for X3D alone, to check what that set must contain.
constexpr int NODOS_X3D = 86;

// The paths come without an extension, because the tests add either ".cfg" or " VD.cfg": X3D gives
// "Config/Tipos X3D.cfg" and "Config/Tipos X3D VD.cfg".
struct Juego {
    const char* nombre;
    int tipoEscena;
    std::string Tipos() const { return std::string("Config/Tipos ") + nombre; }
    std::string Nodos() const { return std::string("Config/Nodos ") + nombre; }
};

const Juego juegos[] = {{"X3D", 0}, {"QVR", 1}};

// Empty when the files hold the same bytes, else the first line that differs.
std::string Diferencia(const std::string& a, const std::string& b) {
    const std::string ficheroA = ProgramaTemporal::Leer(a), ficheroB = ProgramaTemporal::Leer(b);
    if (ficheroA == ficheroB) return {};
    // inicio is the offset where the current line begins and linea its number from 1. The scan
    // stops at the first differing byte or at the end of the shorter file, so inicio is never past
    // the end of either and substr cannot throw.
    size_t inicio = 0, linea = 1;
    for (size_t i = 0; i < ficheroA.size() && i < ficheroB.size() && ficheroA[i] == ficheroB[i];
         ++i)
        if (ficheroA[i] == '\n') inicio = i + 1, ++linea;
    auto resto = [&](const std::string& s) {
        // Lines end in \r\n, so the text is cut at the \r. If there is none, the count is huge and
        // substr stops at the end of the string.
        return s.substr(inicio, s.find('\r', inicio) - inicio);
    };
    return "line " + std::to_string(linea) + ":\n  " + resto(ficheroA) + "\n  " + resto(ficheroB);
}

} // namespace

class CatalogosInstaladosTest : public ::testing::TestWithParam<Juego> {
protected:
    void SetUp() override {
        CrearConfiguraciones();
        // Types come first because the nodes are loaded against them.
        ASSERT_TRUE(tipos.Cargar(Ruta(GetParam().Tipos() + ".cfg"), GetParam().tipoEscena));
        nodos = std::make_unique<GestorNodos>();
        nodos->Cargar(Ruta(GetParam().Nodos() + ".cfg"), GetParam().tipoEscena, tipos);
        // Problems in the files arrive as messages, so a single one stops here, and a fatal
        // failure in SetUp keeps the test body from running.
        ASSERT_TRUE(grabadora.mensajes.empty()) << grabadora.Textos()[0];
    }
    void TearDown() override {
        // The nodes are released while the configuration still exists, which is why they are held
        // by pointer; tipos lives until the fixture is destroyed.
        nodos.reset();
        DestruirConfiguraciones();
    }
    std::string Ruta(const std::string& relativa) const { return programa.Ruta(relativa); }

    ProgramaTemporal programa;
    InteraccionGrabadora grabadora;
    GestorTipos tipos;
    std::unique_ptr<GestorNodos> nodos;
};

TEST_P(CatalogosInstaladosTest, EntriesAreComplete) {
    const std::string imagenes = CarpetaImagenes();
    for (int i = 0; i < tipos.NumTipos(); ++i) {
        const Tipo* t = tipos.DameTipo(i);
        // A name leads to one index only, so of two entries with the same name at least one fails
        // here.
        EXPECT_EQ(tipos.IndiceTipo(t->nombre), i) << "type listed twice: " << t->nombre;
        EXPECT_EQ(t->imagen, imagenes + t->ficheroImagen) << "no icon for " << t->nombre;
        EXPECT_FALSE(t->ejemplo.empty()) << t->nombre;
        // Only the two node types accept children: 1 stands for SFNode, 2 for MFNode and 0 for the
        // rest.
        EXPECT_EQ(t->hijos, t->nombre == "SFNode" ? 1 : t->nombre == "MFNode" ? 2 : 0);
    }
    ASSERT_GT(nodos->NumNodos(), 0);
    for (int i = 0; i < nodos->NumNodos(); ++i) {
        const Nodo* n = nodos->DameNodo(i);
        SCOPED_TRACE(n->nombre);
        EXPECT_EQ(nodos->IndiceNodo(n->nombre), i) << "node listed twice";
        EXPECT_FALSE(n->descripcion.empty());
        EXPECT_FALSE(n->categoria.empty());
        EXPECT_TRUE(ExisteFichero(imagenes + n->icono, false)) << n->icono;
        EXPECT_TRUE(ExisteFichero(imagenes + n->imagen, false)) << n->imagen;
        std::set<std::string> nombres;
        for (const auto& c : n->campos) {
            // insert reports false in second when the name was already in the set.
            EXPECT_TRUE(nombres.insert(c->nombre).second) << "field listed twice: " << c->nombre;
            EXPECT_NE(c->tipo, &nodos->tipoIndefinido) << c->nombre << " " << c->nombreTipo;
        }
        // Each node must carry this field, because its default names the parent's field that the
        // node goes into, such as geometry for Box. It is a plain string that takes no part in
        // routes.
        const Campo* contenedor = n->BuscarCampo("containerField");
        ASSERT_NE(contenedor, nullptr);
        EXPECT_EQ(contenedor->tipo->nombre, "SFString");
        EXPECT_EQ(contenedor->rutado, RUTADO_NINGUNO);
        EXPECT_FALSE(contenedor->valorDefecto.empty());
    }
    // Script may be absent only from the QVR catalogue; in the X3D one its absence is a failure.
    if (const Nodo* script = nodos->BuscarNodo("Script")) {
        const Campo* code = script->BuscarCampo("code");
        ASSERT_NE(code, nullptr);
        EXPECT_EQ(code->tipo->nombre, "MFString");
        EXPECT_EQ(code->rutado, RUTADO_NINGUNO);
        EXPECT_EQ(code->valorDefecto, "");
    } else {
        EXPECT_EQ(GetParam().tipoEscena, 1) << "the X3D catalogue lacks Script";
    }
}

TEST_P(CatalogosInstaladosTest, FilesAreWhatTheWriterWrites) {
    // The VD copy must hold the same bytes as the working file, so a change to one has to be made
    // in both.
    for (const auto& base : {GetParam().Tipos(), GetParam().Nodos()})
        EXPECT_EQ(Diferencia(Ruta(base + " VD.cfg"), Ruta(base + ".cfg")), "") << base;
    // Saved under new names, so the installed files remain to compare with.
    ASSERT_TRUE(tipos.Guardar(Ruta("Config/tipos.cfg")));
    EXPECT_EQ(Diferencia(Ruta("Config/tipos.cfg"), Ruta(GetParam().Tipos() + ".cfg")), "");
    ASSERT_TRUE(nodos->Guardar(Ruta("Config/nodos.cfg")));
    EXPECT_EQ(Diferencia(Ruta("Config/nodos.cfg"), Ruta(GetParam().Nodos() + ".cfg")), "");

    // The second load shows that the reader recovers from the saved files what the writer put in
    // them. It uses its own types, so the nodes do not lean on the first set.
    GestorTipos otrosTipos;
    ASSERT_TRUE(otrosTipos.Cargar(Ruta("Config/tipos.cfg"), GetParam().tipoEscena));
    // The counts are asserted first because the loop uses the same index in both lists.
    ASSERT_EQ(otrosTipos.NumTipos(), tipos.NumTipos());
    for (int i = 0; i < tipos.NumTipos(); ++i) {
        const Tipo *a = tipos.DameTipo(i), *b = otrosTipos.DameTipo(i);
        EXPECT_EQ(std::tie(a->nombre, a->ficheroImagen, a->imagen, a->ejemplo, a->hijos),
                  std::tie(b->nombre, b->ficheroImagen, b->imagen, b->ejemplo, b->hijos));
    }
    GestorNodos otros;
    otros.Cargar(Ruta("Config/nodos.cfg"), GetParam().tipoEscena, otrosTipos);
    ASSERT_EQ(otros.NumNodos(), nodos->NumNodos());
    EXPECT_EQ(otros.categorias, nodos->categorias);
    EXPECT_EQ(otros.nombresCampos, nodos->nombresCampos);
    for (int i = 0; i < nodos->NumNodos(); ++i) {
        const Nodo *a = nodos->DameNodo(i), *b = otros.DameNodo(i);
        EXPECT_EQ(std::tie(a->nombre, a->descripcion, a->categoria, a->icono, a->imagen),
                  std::tie(b->nombre, b->descripcion, b->categoria, b->icono, b->imagen));
        ASSERT_EQ(a->NumCampos(), b->NumCampos()) << a->nombre;
        for (int j = 0; j < a->NumCampos(); ++j) {
            const Campo *x = a->DameCampo(j), *y = b->DameCampo(j);
            // Types are compared by name, since each load has its own Tipo objects and the
            // pointers would differ.
            EXPECT_EQ(
                std::tie(x->nombre, x->tipo->nombre, x->rutado, x->valorDefecto, x->nombreTipo),
                std::tie(y->nombre, y->tipo->nombre, y->rutado, y->valorDefecto, y->nombreTipo));
        }
    }
    EXPECT_TRUE(grabadora.mensajes.empty());
}

INSTANTIATE_TEST_SUITE_P(Juegos, CatalogosInstaladosTest, ::testing::ValuesIn(juegos),
                         [](const auto& info) { return std::string(info.param.nombre); });

// A type of its own lets these tests be instantiated with the X3D entry only; the tests of the
// base suite are not repeated for it.
class CatalogoX3DTest : public CatalogosInstaladosTest {};

TEST_P(CatalogoX3DTest, HoldsTheImmersiveNodeAndTypeSets) {
    EXPECT_EQ(nodos->NumNodos(), NODOS_X3D);
    // Fifteen names in two forms make 30 types, from SFBool to MFVec3f.
    for (const char* base :
         {"Bool", "Color", "ColorRGBA", "Double", "Float", "Image", "Int32", "Node", "Rotation",
          "String", "Time", "Vec2d", "Vec2f", "Vec3d", "Vec3f"})
        for (const char* forma : {"SF", "MF"})
            EXPECT_NE(tipos.BuscarTipo(std::string(forma) + base), nullptr) << forma << base;
    for (const char* nombre : {"Box", "Cone", "Cylinder", "Sphere", "IndexedFaceSet", "Text"})
        EXPECT_EQ(nodos->BuscarNodo(nombre)->categoria, "Geometries") << nombre;
    // The Text category is for FontStyle; the Text node itself is listed under Geometries above.
    EXPECT_EQ(nodos->BuscarNodo("FontStyle")->categoria, "Text");
    EXPECT_EQ(nodos->ContainerFieldPorDefecto("Box"), "geometry");
    EXPECT_EQ(nodos->ContainerFieldPorDefecto("Transform"), "children");
    const Nodo* box = nodos->BuscarNodo("Box");
    // Defaults are kept as text, so the comparison is exact, spaces and capitals included.
    EXPECT_EQ(box->BuscarCampo("size")->valorDefecto, "2 2 2");
    EXPECT_EQ(box->BuscarCampo("solid")->valorDefecto, "TRUE");
    EXPECT_EQ(box->BuscarCampo("metadata")->valorDefecto, "NULL");
}

// `global` came with X3D 3.1: a 3.0 scene that uses it is reported, in both encodings.
TEST_P(CatalogoX3DTest, LightsHaveNoGlobalField) {
    for (const char* luz : {"DirectionalLight", "PointLight", "SpotLight"}) {
        EXPECT_EQ(nodos->BuscarNodo(luz)->BuscarCampo("global"), nullptr) << luz;
        // Finding on shows that the missing global is not just a failed search.
        EXPECT_NE(nodos->BuscarNodo(luz)->BuscarCampo("on"), nullptr) << luz;
    }
    GestorVRML gestor;
    gestor.PonerCatalogos(ESCENA_X3D, nodos.get(), &tipos);
    const ListaLineas textos[] = {{"<X3D profile='Immersive' version='3.0'>", "<Scene>",
                                   "<DirectionalLight global='TRUE'/><PointLight global='FALSE'/>",
                                   "<SpotLight global='TRUE' on='FALSE'/>", "</Scene>", "</X3D>"},
                                  {"#X3D V3.0 utf8", "PROFILE Immersive",
                                   "DirectionalLight { global TRUE } PointLight { global FALSE }",
                                   "SpotLight { global TRUE on FALSE }"}};
    // Each text is copied, because LeerEscena takes a pointer to lines it may change and textos is
    // const.
    for (ListaLineas lineas : textos) {
        ListaLineas problemas;
        RaizEscena raiz(
            gestor.LeerEscena(&lineas, &problemas, true, nullptr, false, ESCENA_X3D, "luces.x3d"));
        // One problem per light, in the order of the scene, and none for the on field of the
        // SpotLight; both encodings must give the same three lines.
        EXPECT_EQ(problemas, (ListaLineas{"\\DirectionalLight Can not create the field global",
                                          "\\PointLight Can not create the field global",
                                          "\\SpotLight Can not create the field global"}))
            << lineas[0];
    }
}

INSTANTIATE_TEST_SUITE_P(Juegos, CatalogoX3DTest, ::testing::Values(juegos[0]),
                         [](const auto& info) { return std::string(info.param.nombre); });
