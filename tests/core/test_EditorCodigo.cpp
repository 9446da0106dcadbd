// The code editor's core pieces: the auto-completion list from the installed catalogue,
// the word before the caret, the insertion of an item's lines and bookmarks across edits.
#include "base/InteraccionGrabadora.h"
#include "codeeditor/InsercionTexto.h"
#include "codeeditor/ListaAutocompletar.h"
#include "codeeditor/MarcasTexto.h"
#include "tests/support/CatalogosPrueba.h"

#include <gtest/gtest.h>

TEST(ListaAutocompletar, EtiquetasDelCatalogo) {
    InteraccionGrabadora grabadora;
    CatalogosPrueba catalogos;
    ListaAutocompletar lista;
    lista.Construir(catalogos.nodosX3D.get(), 4);
    const auto& items = lista.Items();
    ASSERT_GT(items.size(), 100u);
    for (size_t i = 1; i < items.size(); ++i)
        EXPECT_LT(items[i - 1].etiqueta, items[i].etiqueta); // sorted and unique
    const std::string dots = "\xC2\xB7";
    std::string etiqueta = "Transform";
    for (int i = 9; i < 38 - 9; ++i)
        etiqueta += dots;
    EXPECT_EQ(ListaAutocompletar::Etiqueta("Transform", "Node(DEF)"), etiqueta + "Node(DEF)");
    EXPECT_EQ(ListaAutocompletar::Etiqueta(std::string(30, 'a'), "Node(DEF)"), "");

    const int i = lista.Buscar("transform");
    ASSERT_GE(i, 0);
    EXPECT_TRUE(items[i].etiqueta.starts_with("Transform"));
    // The element items: fields that take a value, indented, then the closing line.
    bool conDEF = false;
    for (const auto& item : items)
        if (item.etiqueta == etiqueta + "Node(DEF)") {
            conDEF = true;
            EXPECT_TRUE(item.texto.starts_with("<Transform DEF='Identifier'\r\n    "));
            EXPECT_TRUE(item.texto.find("    translation = '0 0 0'\r\n") != std::string::npos);
            EXPECT_EQ(item.texto.find("addChildren"), std::string::npos); // inputOnly
            EXPECT_TRUE(item.texto.ends_with("/>\r\n"));
        }
    EXPECT_TRUE(conDEF);
    EXPECT_GE(lista.Buscar("*ROUTE"), 0);
    EXPECT_EQ(lista.Buscar("Zzzz"), -1);
    EXPECT_EQ(lista.Buscar(""), -1);
}

TEST(ListaAutocompletar, PalabraAntes) {
    EXPECT_EQ(ListaAutocompletar::PalabraAntes("  <Tra", 6), "Tra");
    EXPECT_EQ(ListaAutocompletar::PalabraAntes("  <Tra", 4), "T");
    EXPECT_EQ(ListaAutocompletar::PalabraAntes("a b_c", 5), "b_c");
    EXPECT_EQ(ListaAutocompletar::PalabraAntes("x1", 2), "");
    // Words of 10 and 11 letters are looked up whole; the limit is the label width.
    EXPECT_EQ(ListaAutocompletar::PalabraAntes("<IndexedFac", 11), "IndexedFac");
    EXPECT_EQ(ListaAutocompletar::PalabraAntes(" " + std::string(50, 'a'), 51),
              std::string(38, 'a'));
}

TEST(InsercionTexto, LineasSangradas) {
    const auto i = InsercionTexto::Preparar("<Box\r\n   size = '2 2 2'\r\n\r\n/>\r\n", 4);
    EXPECT_EQ(i.primera, "<Box");
    EXPECT_EQ(i.siguientes, (std::vector<std::string>{"       size = '2 2 2'", " ", "    />"}));
    EXPECT_EQ(InsercionTexto::Preparar("Transform", 2).siguientes.size(), 0u);
    EXPECT_EQ(InsercionTexto::Preparar("", 2).primera, "");
}

TEST(MarcasTexto, SiguenLasEdiciones) {
    MarcasTexto marcas;
    marcas.Poner(0, 100);
    marcas.Poner(1, 10);
    marcas.Poner(2, 50);
    marcas.Ajustar(20, 0, 5, 205); // 5 characters typed on an earlier line
    EXPECT_EQ(marcas.Dar(0), 105);
    EXPECT_EQ(marcas.Dar(1), 10);
    EXPECT_EQ(marcas.Dar(2), 55);
    marcas.Ajustar(40, 30, 0, 175); // a cut over mark 2
    EXPECT_EQ(marcas.Dar(0), 75);
    EXPECT_EQ(marcas.Dar(2), 40);
    marcas.Ajustar(0, 175, 0, 0); // everything removed
    EXPECT_EQ(marcas.Dar(0), 0);
    EXPECT_EQ(marcas.Dar(3), 0);
}
