/*
 * Exercises the catalogue of node types that is kept in a text configuration file. Cargar parses
 * the file against a catalogue of types loaded beforehand, since fields point to its entries;
 * lookups and edits then work by index or name, and Guardar writes fixed columns that Cargar can
 * read back. Helper functions build a correct file from blocks, and tests damage it by replacing a
 * piece of text. Messages are recorded instead of shown, and a fatal error arrives as a
 * FinPrograma exception that carries the exit code.
 */
#include "catalog/Configuracion.h"
#include "catalog/GestorNodos.h"
#include "catalog/GestorTipos.h"
#include "base/InteraccionGrabadora.h"
#include "tests/support/ProgramaTemporal.h"

#include <gtest/gtest.h>

namespace {

// Serves both as input and as part of the expected output, so it must match what Guardar writes
// byte for byte, spaces and line ends included.
const std::string CABECERA_CAMPOS = "      Rutado   Nombre             Tipo               "
                                    "Val.Defecto\r\n     -------- --------           ------    "
                                    "         -------------\r\n";

// A node block as a person might write it; the field lines follow the two header lines.
std::string Bloque(const std::string& nombre, const std::string& categoria,
                   const std::string& campos) {
    // The file uses one byte per character, so "ó" is written as the byte F3. The escape ends by
    // itself at the n, which is no hexadecimal digit. With empty campos the block ends right after
    // the two header lines.
    return "-----\r\n<<<Nodo>>>\r\n    Nombre:      " + nombre + "\r\n    Descripci\xF3n: About " +
           nombre + "\r\n    Tipo:        " + categoria +
           "\r\n    Icono:       i.bmp\r\n    Imagen:      p.bmp\r\n    Campos VRML:\r\n" +
           CABECERA_CAMPOS + campos;
}

std::string FicheroNodos(const std::string& bloques) {
    // The text before the list marker is skipped by the reader, so each file built here also
    // checks that.
    return "free comment text\r\n<<<LISTADO DE NODOS>>>\r\n" + bloques;
}

// Replaces the first occurrence only. The text de must be present: otherwise find gives npos and
// replace throws out_of_range.
std::string Sustituir(std::string s, const std::string& de, const std::string& a) {
    s.replace(s.find(de), de.size(), a);
    return s;
}

} // namespace

class GestorNodosTest : public ::testing::Test {
protected:
    // The types get their indexes by line order: 0 SFString, 1 SFNode, 2 MFNode, and 3 and 4 both
    // SFVec3f. The repeated name shows that a field takes the first match. The configurations must
    // exist before the catalogues are made.
    void SetUp() override {
        CrearConfiguraciones();
        ProgramaTemporal::Escribir(rutaTipos, "<<<LISTADO DE TIPOS>>>\r\n\r\n\r\n\r\n"
                                              "SFString a\r\nSFNode b SFNode\r\nMFNode c "
                                              "MFNode\r\nSFVec3f d\r\nSFVec3f e\r\n");
        ASSERT_TRUE(tipos.Cargar(rutaTipos, 0));
        nodos = std::make_unique<GestorNodos>();
    }
    // Undoes SetUp backwards: the node catalogue goes while the configurations still exist.
    void TearDown() override {
        nodos.reset();
        DestruirConfiguraciones();
    }

    // Goes through a real file, as the parser takes a path. A tipoEscena of 0 stands for the X3D
    // set and 1 for the QVR set.
    void Cargar(const std::string& contenido, int tipoEscena = 0) {
        ProgramaTemporal::Escribir(ruta, contenido);
        nodos->Cargar(ruta, tipoEscena, tipos);
    }
    // Gives the exit code if loading ended the program, or -1 if it went through.
    int Fin(const std::string& contenido) {
        try {
            Cargar(contenido);
        } catch (const FinPrograma& fin) {
            return fin.codigo;
        }
        return -1;
    }

    // Comes before the two paths, whose initial values are made from it.
    ProgramaTemporal programa;
    InteraccionGrabadora grabadora;
    std::string ruta = programa.Ruta("Config/nodos.cfg");
    std::string rutaTipos = programa.Ruta("Config/tipos.cfg");
    GestorTipos tipos;
    std::unique_ptr<GestorNodos> nodos;
};

TEST_F(GestorNodosTest, BlocksAndFieldLines) {
    // Five field lines give four fields: the last one has a tab after its arrow instead of spaces
    // and is dropped without a message. In the first one the spaces after the value are cut, but
    // the double space inside "0 0  1.5" is kept.
    Cargar(FicheroNodos(Bloque("Transform", "Grouping",
                               "       <->    translation        SFVec3f            0 0  1.5   \r\n"
                               "       <-     addChildren        MFNode\r\n"
                               "        ->    changed            SFFooBar           x\r\n"
                               "        -     containerField     SFString           children\r\n"
                               "       <->\tnot a field line\r\n") +
                        Bloque("Empty Name Node", "grouping", "") +
                        Bloque("Box", "Geometries", "")));
    ASSERT_EQ(nodos->NumNodos(), 3);
    const Nodo* t = nodos->DameNodo(0);
    EXPECT_EQ(t->nombre, "Transform");
    EXPECT_EQ(t->descripcion, "About Transform");
    EXPECT_EQ(t->categoria, "Grouping");
    EXPECT_EQ(t->icono, "i.bmp");
    EXPECT_EQ(t->imagen, "p.bmp");
    ASSERT_EQ(t->NumCampos(), 4);
    // A known type leaves nombreTipo empty. An unknown one such as SFFooBar points to
    // tipoIndefinido and keeps its written name in nombreTipo, so that saving doesn't lose it.
    struct Esperado {
        const char* nombre;
        uint8_t rutado;
        const Tipo* tipo;
        const char* nombreTipo;
        const char* valor;
    } esperados[] = {
        {"translation", RUTADO_ENTRADA_SALIDA, tipos.DameTipo(3), "", "0 0  1.5"},
        {"addChildren", RUTADO_ENTRADA, tipos.DameTipo(2), "", ""},
        {"changed", RUTADO_SALIDA, &nodos->tipoIndefinido, "SFFooBar", "x"},
        {"containerField", RUTADO_NINGUNO, tipos.DameTipo(0), "", "children"},
    };
    for (int i = 0; i < 4; ++i) {
        const Campo* c = t->DameCampo(i);
        EXPECT_EQ(c->nombre, esperados[i].nombre);
        EXPECT_EQ(c->rutado, esperados[i].rutado) << i;
        EXPECT_EQ(c->tipo, esperados[i].tipo) << i;
        EXPECT_EQ(c->nombreTipo, esperados[i].nombreTipo) << i;
        EXPECT_EQ(c->valorDefecto, esperados[i].valor) << i;
    }
    EXPECT_EQ(nodos->DameNodo(1)->nombre, "Empty Name Node");
    EXPECT_EQ(nodos->DameNodo(1)->NumCampos(), 0);
    EXPECT_TRUE(nodos->DameNodo(1)->campos.empty());
    // "Grouping" and "grouping" count as one category, under the spelling found first.
    EXPECT_EQ(nodos->categorias, (std::vector<std::string>{"Grouping", "Geometries"}));
    EXPECT_EQ(nodos->nombresCampos, (std::vector<std::string>{"translation", "addChildren",
                                                              "changed", "containerField"}));
    // Field names are looked up without case. The text "children" is the default value of a field
    // and not a name, so it isn't found.
    EXPECT_TRUE(nodos->EsNombreDeCampo("ADDCHILDREN"));
    EXPECT_FALSE(nodos->EsNombreDeCampo("children"));
    // The answer is the default value of the node's containerField; Box has no such field and
    // gives an empty text.
    EXPECT_EQ(nodos->ContainerFieldPorDefecto("Transform"), "children");
    EXPECT_EQ(nodos->ContainerFieldPorDefecto("Box"), "");
    EXPECT_TRUE(grabadora.mensajes.empty());
}

TEST_F(GestorNodosTest, LabelsAreFoundAnywhereInTheirLines) {
    std::string b = Bloque("A", "Core", "");
    b = Sustituir(b, "    Descripci\xF3n: About A", "    Descripci\xF3n: ");
    // The line is recognised because it contains the label, but the value is whatever follows the
    // first word. Here the x comes first, so the label itself ends up in the category, with its
    // inner and trailing spaces.
    b = Sustituir(b, "    Tipo:        Core", "  \tx Tipo:  My  Category  ");
    // The blank line and the comment line before the label are passed over.
    b = Sustituir(b, "    Icono:       i.bmp", "\r\n  comment\r\nIcono:i.bmp");
    Cargar(FicheroNodos(b));
    ASSERT_EQ(nodos->NumNodos(), 1);
    const Nodo* n = nodos->DameNodo(0);
    EXPECT_EQ(n->descripcion, "");
    EXPECT_EQ(n->categoria, "Tipo:  My  Category  "); // the first word is "\tx"
    EXPECT_EQ(n->icono, "");                          // "Icono:i.bmp" is one word
}

TEST_F(GestorNodosTest, MarkersAndCounting) {
    // The list marker is accepted in lower case, while the block marker below must be written
    // exactly: with <<<NODO>>> no node is found. An empty catalogue gives a message but doesn't
    // end the program.
    Cargar("<<<listado de nodos>>>\r\n" + Bloque("A", "Core", ""));
    EXPECT_EQ(nodos->NumNodos(), 1);
    Cargar(FicheroNodos(Sustituir(Bloque("A", "Core", ""), "<<<Nodo>>>", "<<<NODO>>>")));
    EXPECT_EQ(nodos->NumNodos(), 0);
    EXPECT_EQ(grabadora.Textos(),
              (std::vector<std::string>{"There aren't nodes in the configuration file."}));
    EXPECT_TRUE(nodos->categorias.empty());
    // a block start on the last line is no block
    grabadora.mensajes.clear();
    Cargar(FicheroNodos(Bloque("A", "Core", "") + "<<<Nodo>>>"));
    EXPECT_EQ(nodos->NumNodos(), 1);
    EXPECT_TRUE(grabadora.mensajes.empty());
}

TEST_F(GestorNodosTest, DamagedFilesEndTheProgram) {
    // The list marker missing, or standing on the last line with nothing after it, gives the first
    // message. A missing label inside a block gives the second, which has two spaces before the
    // path. Either way the exit code is 1 and there is a single message.
    struct Caso {
        std::string contenido, mensaje;
    } casos[] = {
        {"no marker\r\n" + Bloque("A", "Core", ""),
         "Format error in the configuration file: " + ruta},
        {Bloque("A", "Core", "") + "<<<LISTADO DE NODOS>>>",
         "Format error in the configuration file: " + ruta},
        {FicheroNodos(Sustituir(Bloque("A", "Core", ""), "Imagen:", "Picture:")),
         "Format error in  " + ruta},
        {FicheroNodos(Bloque("A", "Core", "") +
                      Sustituir(Bloque("B", "Core", ""), "Campos VRML:", "Fields:")),
         "Format error in  " + ruta},
        // a label missing in a block that is not the last one is not taken from the next
        {FicheroNodos(Sustituir(Bloque("A", "Core", ""), "Icono:", "Icon:") +
                      Bloque("B", "Core", "")),
         "Format error in  " + ruta},
    };
    for (const auto& c : casos) {
        grabadora.mensajes.clear();
        EXPECT_EQ(Fin(c.contenido), 1) << c.mensaje;
        EXPECT_EQ(grabadora.Textos(), std::vector<std::string>{c.mensaje});
    }
    grabadora.mensajes.clear();
    try {
        nodos->Cargar(programa.Ruta("Config/none.cfg"), 0, tipos);
        // Without this, a load that returned normally would skip the catch block and its check of
        // the code.
        ADD_FAILURE();
    } catch (const FinPrograma& fin) {
        EXPECT_EQ(fin.codigo, 1);
    }
    // A missing file is reported twice, first as not existing and then as a format error.
    EXPECT_EQ(grabadora.Textos(),
              (std::vector<std::string>{
                  "The following file doesn't exist: " + programa.Ruta("Config/none.cfg"),
                  "Format error in the configuration file: " + programa.Ruta("Config/none.cfg")}));
}

TEST_F(GestorNodosTest, LookupsTakeTheFirstMatch) {
    // Three entries share the name Box and differ in the case of the category, which makes them
    // one category.
    Cargar(FicheroNodos(Bloque("Box", "Geometries", "") + Bloque("Box", "geometries", "") +
                        Bloque("Box", "GEOMETRIES",
                               "        -     containerField     SFString           geometry\r\n") +
                        Bloque("Sphere", "Geometries", "")));
    EXPECT_EQ(nodos->IndiceNodo("Box"), 0);
    EXPECT_EQ(nodos->BuscarNodo("Box"), nodos->DameNodo(0));
    // Unlike categories and field names, node names are compared with case.
    EXPECT_EQ(nodos->IndiceNodo("box"), -1);
    EXPECT_EQ(nodos->IndiceNodo("Sphere"), 3);
    // The generic entry is kept apart from the list, so its name finds nothing.
    EXPECT_EQ(nodos->BuscarNodo("NodoGenerico"), nullptr);
    EXPECT_EQ(nodos->categorias, std::vector<std::string>{"Geometries"});
    // The first two Box entries have no fields, so the search goes on to the third.
    EXPECT_EQ(nodos->ContainerFieldPorDefecto("Box"), "geometry"); // first entry with fields
    // Even with an entry whose name is empty, looking for an empty name finds nothing.
    nodos->DameNodo(1)->nombre = "";
    EXPECT_EQ(nodos->IndiceNodo(""), -1);
    EXPECT_EQ(nodos->BuscarNodo(""), nullptr);
}

// Both special entries exist from construction, before a file is loaded, and don't count as nodes.
// The generic one has a single field, code, whose type is the undefined one.
TEST_F(GestorNodosTest, UndefinedTypeAndGenericEntry) {
    const Tipo& t = nodos->tipoIndefinido;
    EXPECT_EQ(t.nombre, "<Tipo Indefinido>");
    EXPECT_EQ(t.ficheroImagen, "tipo.bmp");
    EXPECT_EQ(t.imagen, programa.Ruta("Images") + "/tipo.bmp");
    EXPECT_EQ(t.ejemplo, "-");
    EXPECT_EQ(t.hijos, HIJOS_NINGUNO);
    const Nodo& g = nodos->nodoGenerico;
    EXPECT_EQ(g.nombre, "NodoGenerico");
    EXPECT_EQ(g.descripcion, "Se asocia a los nodos no registrados como nodos X3D/QVR.");
    ASSERT_EQ(g.NumCampos(), 1);
    EXPECT_EQ(g.DameCampo(0)->nombre, "code");
    EXPECT_EQ(g.DameCampo(0)->tipo, &t);
    EXPECT_EQ(nodos->NumNodos(), 0);
}

TEST_F(GestorNodosTest, EditingOperations) {
    Cargar(FicheroNodos(Bloque("A", "Core", "") + Bloque("B", "Core", "")));
    Nodo* nuevo = nodos->AnadirNodo();
    EXPECT_EQ(nodos->NumNodos(), 3);
    EXPECT_EQ(nuevo, nodos->DameNodo(2));
    EXPECT_TRUE(nuevo->nombre.empty() && nuevo->campos.empty());
    nodos->AnadirCampo(2, "size", tipos.BuscarTipo("SFVec3f"), RUTADO_NINGUNO, "2 2 2");
    // A null type is replaced by tipoIndefinido, so the field's type pointer can be followed.
    nodos->AnadirCampo(2, "other", nullptr, RUTADO_SALIDA, "");
    // There are three nodes, so index 7 is out of range and the call does nothing.
    nodos->AnadirCampo(7, "lost", nullptr, RUTADO_SALIDA, "");
    ASSERT_EQ(nuevo->NumCampos(), 2);
    EXPECT_EQ(nuevo->DameCampo(1)->tipo, &nodos->tipoIndefinido);
    EXPECT_FALSE(nodos->EsNombreDeCampo("size")); // only Cargar fills the names
    const Campo* otro = nuevo->DameCampo(1);
    // Index 2 is one past the last of two fields, and node 5 doesn't exist: neither call changes
    // anything. Deleting field 0 then moves "other" down to index 0.
    nodos->BorrarCampo(2, 2);
    nodos->BorrarCampo(5, 0);
    nodos->BorrarCampo(2, 0);
    // The same pointer shows that deleting a neighbour doesn't move the remaining field in memory.
    EXPECT_EQ(nuevo->DameCampo(0), otro);
    nodos->BorrarCampo(2, 0);
    EXPECT_EQ(nuevo->NumCampos(), 0);

    // Index 3 equals the count and is ignored. Deleting node 0 then shifts the new node from index
    // 2 to 1, and the pointer from AnadirNodo still refers to it.
    nodos->BorrarNodo(3);
    nodos->BorrarNodo(0);
    EXPECT_EQ(nodos->DameNodo(1), nuevo);
    nodos->BorrarNodo(0);
    nodos->BorrarNodo(0);
    EXPECT_EQ(nodos->NumNodos(), 0);
    EXPECT_EQ(nodos->DameNodo(0), nullptr);
    EXPECT_EQ(nodos->categorias, std::vector<std::string>{"Core"}); // rebuilt only by Cargar
    nodos->BorrarTodo();
    EXPECT_TRUE(nodos->categorias.empty());
}

TEST_F(GestorNodosTest, WritingUsesTheColumnsAndReadsBack) {
    Cargar(FicheroNodos(Bloque("Transform", "Grouping",
                               "       <->    translation        SFVec3f            0 0 1.5\r\n"
                               "       <-     aVeryLongFieldNameOver18 AVeryLongTypeName  x y\r\n"
                               "        ->    changed            SFFooBar\r\n"
                               "        -     containerField     SFString           children\r\n") +
                        Bloque("Shape", "Shape", "")),
           1);
    // Added after loading, so that it has a null type and no type name. It is written with "-" in
    // the type column.
    nodos->AnadirCampo(1, "untyped", nullptr, RUTADO_NINGUNO, "v");
    ASSERT_TRUE(nodos->Guardar(ruta));
    std::string texto = ProgramaTemporal::Leer(ruta);
    // The whole block is compared, up to the start of the next one. The 24-character field name
    // overflows its column and is followed by one space, which keeps the words apart for reading.
    // A field without a value still has its type padded, so that line ends in spaces.
    EXPECT_NE(texto.find(std::string(88, '-') +
                         "\r\n<<<Nodo>>>\r\n"
                         "    Nombre:      Transform\r\n"
                         "    Descripci\xF3n: About Transform\r\n"
                         "    Tipo:        Grouping\r\n"
                         "    Icono:       i.bmp\r\n"
                         "    Imagen:      p.bmp\r\n"
                         "    Campos VRML:\r\n" +
                         CABECERA_CAMPOS +
                         "       <->    translation        SFVec3f            0 0 1.5\r\n"
                         "       <-     aVeryLongFieldNameOver18 AVeryLongTypeName x y\r\n"
                         "        ->    changed            SFFooBar           \r\n"
                         "        -     containerField     SFString           children\r\n" +
                         std::string(88, '-') + "\r\n<<<Nodo>>>\r\n"),
              std::string::npos);
    EXPECT_NE(texto.find("        -     untyped            -                  v\r\n"),
              std::string::npos);
    EXPECT_EQ(texto.substr(texto.size() - 2), "\r\n");
    // No loaded node has this name, so it must come from the text that Guardar puts around the
    // nodes.
    EXPECT_NE(texto.find("HapticDevice"), std::string::npos);
    EXPECT_NE(texto.find("\r\n" + std::string(88, '-') + "\r\n<<<LISTADO DE NODOS>>>\r\n" +
                         std::string(88, '-') + "\r\n<<<Nodo>>>\r\n"),
              std::string::npos);

    GestorNodos leidos;
    // Loaded as the same set, 1, as the first catalogue, so that the second file can match the
    // first in full.
    leidos.Cargar(ruta, 1, tipos);
    ASSERT_EQ(leidos.NumNodos(), 2);
    for (int i = 0; i < 2; ++i) {
        const Nodo* a = nodos->DameNodo(i);
        const Nodo* b = leidos.DameNodo(i);
        EXPECT_EQ(b->nombre, a->nombre);
        EXPECT_EQ(b->descripcion, a->descripcion);
        EXPECT_EQ(b->categoria, a->categoria);
        ASSERT_EQ(b->NumCampos(), a->NumCampos());
        // Shape has just the untyped field, so its count of 1 minus 1 leaves nothing to compare.
        // That field doesn't come back equal: its type name was empty and is now "-", as checked
        // after the loop.
        for (int j = 0; j < a->NumCampos() - (i == 1); ++j) {
            EXPECT_EQ(b->DameCampo(j)->nombre, a->DameCampo(j)->nombre);
            EXPECT_EQ(b->DameCampo(j)->rutado, a->DameCampo(j)->rutado);
            EXPECT_EQ(b->DameCampo(j)->valorDefecto, a->DameCampo(j)->valorDefecto);
            EXPECT_EQ(b->DameCampo(j)->nombreTipo, a->DameCampo(j)->nombreTipo);
            // The pointers to the undefined type differ between the two catalogues, so each side
            // is compared with its own.
            EXPECT_EQ(b->DameCampo(j)->tipo == &leidos.tipoIndefinido,
                      a->DameCampo(j)->tipo == &nodos->tipoIndefinido);
        }
    }
    EXPECT_EQ(leidos.DameNodo(0)->DameCampo(1)->nombreTipo, "AVeryLongTypeName");
    EXPECT_EQ(leidos.DameNodo(1)->DameCampo(0)->nombreTipo, "-");
    ASSERT_TRUE(leidos.Guardar(programa.Ruta("Config/otra.cfg")));
    // Writing what was read gives the same bytes, so the format is stable after the first save,
    // "-" included.
    EXPECT_EQ(ProgramaTemporal::Leer(programa.Ruta("Config/otra.cfg")), texto);
}

TEST_F(GestorNodosTest, TitleLinesOfBothSets) {
    // Guardar takes no scene type, so the title shows that the catalogue remembers the one given
    // to Cargar. The title is the second line: a points just after the first line end, and the
    // text runs up to the next one.
    auto titulo = [&](int tipoEscena) {
        Cargar(FicheroNodos(Bloque("A", "Core", "")), tipoEscena);
        EXPECT_TRUE(nodos->Guardar(ruta));
        std::string texto = ProgramaTemporal::Leer(ruta);
        size_t a = texto.find("\r\n") + 2;
        return texto.substr(a, texto.find("\r\n", a) - a);
    };
    // A single byte, as in the rest of the file; a UTF-8 source character would add a second byte
    // and not match.
    const std::string punto = "\xB7";
    auto puntos = [&](int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += punto;
        return s;
    };
    // The titles differ in the name of the set and in the closing dots, 29 for X3D and 32 for QVR.
    EXPECT_EQ(titulo(0), puntos(11) + "  FICHERO DE CONFIGURACI\xD3N DE NODOS X3D " + puntos(29));
    EXPECT_EQ(titulo(1), puntos(11) + "  FICHERO DE CONFIGURACI\xD3N DE NODOS QVR " + puntos(32));
}
