// The QVR catalogue import on the sample API text files of tests/data/qvr: the blocks it
// builds, the catalogue reader on its output, and a failed write that leaves the old file.
#include "base/InteraccionGrabadora.h"
#include "catalog/ImportacionQVR.h"
#include "tests/support/CatalogosPrueba.h"
#include "tests/support/LimiteTamano.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace fs = std::filesystem;

namespace {

const std::string MUESTRAS = TRAMOYA_SOURCE_DIR "/tests/data/qvr";

// The lines of the block of the node, from its name line to the next separator.
ListaLineas Bloque(const ListaLineas& lineas, const std::string& nombre) {
    // The whole line has to match, indentation and padding included, so a name that merely begins
    // the same is not taken, and a shifted column yields an empty block.
    auto it = std::find(lineas.begin(), lineas.end(), "    Nombre:      " + nombre);
    if (it == lineas.end()) return {};
    // A separator is exactly 88 dashes. The block stops before it; without one further down, find
    // returns the end and the block takes the rest of the list.
    auto fin = std::find(it, lineas.end(), std::string(88, '-'));
    return ListaLineas(it, fin);
}

std::vector<std::string> Nombres(const ListaLineas& lineas) {
    std::vector<std::string> nombres;
    // Names come out in file order, duplicates included. The prefix is 4 blanks plus the 7
    // characters of Nombre:, hence the cut at 11 before the padding is trimmed.
    for (const std::string& l : lineas)
        if (l.rfind("    Nombre:", 0) == 0) nombres.push_back(Recortar(l.substr(11)));
    return nombres;
}

} // namespace

class ImportacionQVRTest : public ::testing::Test {
protected:
    // Writes the catalogue into the temporary program and reads it back from disk, so the tests
    // see what reached the file. The checks are EXPECT because a googletest ASSERT returns without
    // a value and cannot stand in a function that returns one.
    ListaLineas Importar() {
        const std::string destino = catalogos.programa.Ruta("Config/Nodos QVR.cfg");
        EXPECT_EQ(ImportacionQVR(catalogos.nodosQVR.get()).Importar(MUESTRAS, destino),
                  ImportacionQVR::Resultado::Hecho);
        ListaLineas lineas;
        EXPECT_TRUE(CargarLineas(lineas, destino, false));
        return lineas;
    }

    CatalogosPrueba catalogos;
    InteraccionGrabadora grabadora;
};

TEST_F(ImportacionQVRTest, TheBlocksOfTheSampleFiles) {
    const ListaLineas lineas = Importar();
    EXPECT_TRUE(grabadora.mensajes.empty());
    // Known nodes in catalogue order, the new one after them, the fixed blocks last.
    EXPECT_EQ(Nombres(lineas),
              (std::vector<std::string>{"Box", "IndexedFaceSet", "Sphere", "HapticGlove", "field",
                                        "Script", "IMPORT"}));
    EXPECT_EQ(Bloque(lineas, "Sphere"),
              (ListaLineas{
                  "    Nombre:      Sphere",
                  "    Descripción: -",
                  "    Tipo:        Geometries",
                  "    Icono:       -",
                  "    Imagen:      -",
                  "    Campos VRML:",
                  "      Rutado   Nombre             Tipo               Val.Defecto",
                  "     -------- --------           ------             -------------",
                  "        -     containerField     SFString           geometry",
                  "       <->    metadata           SFNode             NULL",
                  "        -     radius             SFFloat            1.5",
                  "        -     solid              SFBool             TRUE",
              }));
    // The first column tells how a field can be routed: a double arrow for both ways, a right
    // arrow for output, a left arrow for input, a lone dash for none. A field without a default
    // ends right after its type; lines are compared whole, so blanks after it would fail the
    // check.
    EXPECT_EQ(Bloque(lineas, "HapticGlove"),
              (ListaLineas{
                  "    Nombre:      HapticGlove",
                  "    Descripción: -",
                  "    Tipo:        Others",
                  "    Icono:       -",
                  "    Imagen:      -",
                  "    Campos VRML:",
                  "      Rutado   Nombre             Tipo               Val.Defecto",
                  "     -------- --------           ------             -------------",
                  "        -     containerField     SFString           children",
                  "       <->    metadata           SFNode",
                  "       <->    forceScale         SFFloat            0.75",
                  "        ->    fingerPositions    MFVec3f",
                  "       <-     set_enabled        SFBool",
                  "        -     deviceName         SFString           \"glove0\"",
                  "       <->    fields             MFNode",
              }));
    // Without a metadata field of its own, IndexedFaceSet gets one.
    const ListaLineas ifs = Bloque(lineas, "IndexedFaceSet");
    EXPECT_NE(std::find(ifs.begin(), ifs.end(), "       <->    metadata           SFNode"),
              ifs.end());
    EXPECT_NE(std::find(ifs.begin(), ifs.end(),
                        "       <->    coord              SFNode             NULL"),
              ifs.end());
    EXPECT_EQ(Bloque(lineas, "IMPORT").back(),
              "        -     containerField     SFString           children");
}

TEST_F(ImportacionQVRTest, TheCatalogueReaderLoadsTheImport) {
    Importar();
    GestorNodos leido;
    leido.Cargar(catalogos.programa.Ruta("Config/Nodos QVR.cfg"), 1, catalogos.tiposQVR);
    // Seven matches the names in the block test: three known nodes, the new one and the three
    // fixed blocks.
    ASSERT_EQ(leido.NumNodos(), 7);
    EXPECT_EQ(leido.ContainerFieldPorDefecto("Box"), "geometry");
    EXPECT_EQ(leido.ContainerFieldPorDefecto("HapticGlove"), "children");
    const Nodo* guante = leido.BuscarNodo("HapticGlove");
    ASSERT_TRUE(guante);
    EXPECT_EQ(guante->categoria, "Others");
    struct Esperado {
        const char* nombre;
        const char* tipo;
        uint8_t rutado;
        const char* defecto;
    };
    // The same seven rows as in the HapticGlove text block, in the same order. An empty defecto
    // stands for a row without a default, and the quotes around glove0 belong to the value.
    const Esperado campos[] = {
        {"containerField", "SFString", RUTADO_NINGUNO, "children"},
        {"metadata", "SFNode", RUTADO_ENTRADA_SALIDA, ""},
        {"forceScale", "SFFloat", RUTADO_ENTRADA_SALIDA, "0.75"},
        {"fingerPositions", "MFVec3f", RUTADO_SALIDA, ""},
        {"set_enabled", "SFBool", RUTADO_ENTRADA, ""},
        {"deviceName", "SFString", RUTADO_NINGUNO, "\"glove0\""},
        {"fields", "MFNode", RUTADO_ENTRADA_SALIDA, ""},
    };
    // An ASSERT, since the loop takes its bound from the node but also indexes campos: an extra
    // field would read past the table.
    ASSERT_EQ(guante->NumCampos(), static_cast<int>(std::size(campos)));
    for (int i = 0; i < guante->NumCampos(); ++i) {
        const Campo* c = guante->DameCampo(i);
        EXPECT_EQ(c->nombre, campos[i].nombre);
        EXPECT_EQ(c->tipo->nombre, campos[i].tipo) << c->nombre;
        EXPECT_TRUE(c->nombreTipo.empty()) << c->nombre; // every type is known
        EXPECT_EQ(c->rutado, campos[i].rutado) << c->nombre;
        EXPECT_EQ(c->valorDefecto, campos[i].defecto) << c->nombre;
    }
    // A default runs to the end of its line, so the blanks inside 2 2 2 survive the reader.
    EXPECT_EQ(leido.BuscarNodo("Box")->BuscarCampo("size")->valorDefecto, "2 2 2");
    EXPECT_TRUE(grabadora.mensajes.empty());
}

TEST_F(ImportacionQVRTest, AFailedImportLeavesTheOldCatalogue) {
    const std::string destino = catalogos.programa.Ruta("Config/Nodos QVR.cfg");
    const std::string viejo = ProgramaTemporal::Leer(destino);
    ImportacionQVR importacion(catalogos.nodosQVR.get());
    {
        // The write of the new catalogue stops part way.
        LimiteTamano limite(1000);
        // limite lives only inside this inner block, so it is gone before the old file is compared
        // and before the sample folders below are written.
        EXPECT_EQ(importacion.Importar(MUESTRAS, destino), ImportacionQVR::Resultado::Fallo);
    }
    EXPECT_EQ(ProgramaTemporal::Leer(destino), viejo);
    ASSERT_EQ(grabadora.mensajes.size(), 1u);
    EXPECT_EQ(grabadora.mensajes[0].tipo, TipoMensaje::Error);
    EXPECT_EQ(
        grabadora.mensajes[0].texto.rfind("An error occurred while saving the file:" + destino, 0),
        0u);
    // A failed write must also leave no partial file behind: no name in the catalogue's folder may
    // contain .tmp.
    for (const auto& e : fs::directory_iterator(fs::path(destino).parent_path()))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();

    // A folder without text files writes nothing.
    grabadora.mensajes.clear();
    // A folder whose name ends in .txt must not count as a text file, nor does a file with another
    // extension. The missing folder none gives the same result.
    fs::create_directories(catalogos.programa.Ruta("vacia/sub.txt"));
    ProgramaTemporal::Escribir(catalogos.programa.Ruta("vacia/notes.md"), "x");
    EXPECT_EQ(importacion.Importar(catalogos.programa.Ruta("vacia"), destino),
              ImportacionQVR::Resultado::SinFicheros);
    EXPECT_EQ(importacion.Importar(catalogos.programa.Ruta("none"), destino),
              ImportacionQVR::Resultado::SinFicheros);
    EXPECT_EQ(ProgramaTemporal::Leer(destino), viejo);
    EXPECT_TRUE(grabadora.mensajes.empty());
}

TEST(ImportacionQVRPiezasTest, LabelsAndListings) {
    const ListaLineas lineas{"  ", "\t\r", "nodename:  Box  ", "FIELDNAME: size", "", "other"};
    // i is both input and output. From 0 the reader skips the two blank lines, matches nodename:
    // without regard to case, returns the trimmed Box and leaves i at 3. FIELDNAME: then moves it
    // to 4, and X: skips the blank line there and stops on other at 5.
    int i = 0;
    EXPECT_EQ(ImportacionQVR::LeerEtiqueta(&lineas, i, "NODENAME:"), "Box");
    EXPECT_EQ(i, 3);
    EXPECT_EQ(ImportacionQVR::LeerEtiqueta(&lineas, i, "ACCESS TYPE:"), "");
    EXPECT_EQ(i, 3); // stays on the line that does not carry the label
    EXPECT_EQ(ImportacionQVR::LeerEtiqueta(&lineas, i, "FIELDNAME:"), "size");
    EXPECT_EQ(ImportacionQVR::LeerEtiqueta(&lineas, i, "X:"), "");
    EXPECT_EQ(i, 5);
    int negativo = -1, fuera = 99;
    EXPECT_EQ(ImportacionQVR::LeerEtiqueta(&lineas, negativo, "NODENAME:"), "");
    EXPECT_EQ(ImportacionQVR::LeerEtiqueta(&lineas, fuera, "NODENAME:"), "");
    EXPECT_EQ(ImportacionQVR::LeerEtiqueta(nullptr, i, "NODENAME:"), "");

    std::vector<std::string> nombres{"old"};
    // The call replaces what the list held, so old is gone. Names come without their folder and in
    // alphabetical order.
    ImportacionQVR::ListarFicheros(nombres, MUESTRAS, "*.txt", 2);
    EXPECT_EQ(nombres, (std::vector<std::string>{"Box.txt", "HapticGlove.txt", "IndexedFaceSet.txt",
                                                 "Sphere.txt"}));
    ImportacionQVR::ListarFicheros(nombres, MUESTRAS, "*", 1);
    EXPECT_TRUE(nombres.empty());
    // The question mark stands for one character, and the case of the extension does not matter.
    ImportacionQVR::ListarFicheros(nombres, MUESTRAS, "?ox.TXT", 0);
    EXPECT_EQ(nombres, std::vector<std::string>{"Box.txt"});
}

TEST(ImportacionQVRPiezasTest, AFileWithoutNodeNameAndTheLoopOverItsLines) {
    InteraccionGrabadora grabadora;
    ProgramaTemporal programa(false);
    const std::string ruta = programa.Ruta("raro.txt");
    // No NODENAME; a FIELDNAME line as the last line; labels out of their order.
    ProgramaTemporal::Escribir(ruta, "FIELDNAME: a\r\nFIELD TYPE: SFBool\r\nDEFAULT VALUE: TRUE\r\n"
                                     "DEFAULT VALUE: x\r\nFIELDNAME: b.\r\nFIELDNAME: c");
    ListaLineas salida;
    ImportacionQVR importacion(nullptr);
    ASSERT_TRUE(importacion.ImportarFicheroNodo(&salida, ruta));
    ASSERT_GE(salida.size(), 3u);
    EXPECT_EQ(salida[2], "    Nombre:      ");
    // The row of a is the last one, so neither b. nor c gets a row. It has no ACCESS TYPE line,
    // which gives the dash of an unrouted field, and the second DEFAULT VALUE does not replace
    // TRUE.
    EXPECT_EQ(salida.back(), "        -     a                  SFBool             TRUE");
    // No list, or no file: nothing.
    EXPECT_TRUE(importacion.ImportarFicheroNodo(nullptr, ruta));
    const size_t antes = salida.size();
    // A result of true does not mean that a block was written: a missing file also returns it and
    // adds no line.
    EXPECT_TRUE(importacion.ImportarFicheroNodo(&salida, programa.Ruta("none.txt")));
    EXPECT_EQ(salida.size(), antes);
}
