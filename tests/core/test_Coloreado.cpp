// Colouring golden cases: each input is shown as tagged text, "[CATEGORY|text]" for every
// run that is not NORMAL and "[sin color|text]" for characters that no run covers.
#include "codeeditor/Coloreado.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

// Lookups are exact and case-sensitive against three small fixed sets, so the golden cases do not
// depend on any catalogue. X3D and Scene are left out of nodos on purpose of the SceneYX3D case:
// it still expects them as NODO, which shows that the colouring knows them without asking the
// vocabulary.
class VocabularioPrueba : public VocabularioCodigo {
public:
    // The copy to std::string is needed because std::set<std::string> with its default comparator
    // cannot be searched with a string_view.
    bool EsNodo(std::string_view p) const override { return nodos.count(std::string(p)) > 0; }
    bool EsCampo(std::string_view p) const override { return campos.count(std::string(p)) > 0; }
    bool EsReservada(std::string_view p) const override {
        return reservadas.count(std::string(p)) > 0;
    }

    std::set<std::string> nodos{"Transform", "Shape", "Box", "Appearance", "Material", "Text"};
    std::set<std::string> campos{"translation", "children", "size", "diffuseColor", "string"};
    std::set<std::string> reservadas{"DEF",      "EXTERNPROTO", "FALSE",  "IS",     "NULL",
                                     "PROTO",    "ROUTE",       "TO",     "TRUE",   "USE",
                                     "fromNode", "fromField",   "toNode", "toField"};
};

// Rebuilds the text from inicio to fin out of its runs, so that one string comparison checks
// positions, lengths and categories together. The runs must come in ascending order. If two
// overlapped, the shared characters would be written twice and the result would no longer match
// the golden text.
std::string Etiquetado(std::string_view texto, size_t inicio, size_t fin,
                       const std::vector<TramoColor>& tramos) {
    std::string salida;
    // p is the first character not yet written. Anything between p and the start of the next run
    // was covered by no run.
    size_t p = inicio;
    auto sinColor = [&](size_t hasta) {
        // With p at 5 and hasta at 6, as for the lone quote in ComillaSinCerrar, this writes one
        // tagged character. When hasta is not beyond p it writes nothing.
        if (hasta > p) salida += "[sin color|" + std::string(texto.substr(p, hasta - p)) + "]";
        p = std::max(p, hasta);
    };
    for (const TramoColor& t : tramos) {
        sinColor(t.inicio);
        const std::string trozo(texto.substr(t.inicio, t.longitud));
        salida +=
            t.categoria == NORMAL ? trozo : "[" + NombreCategoria(t.categoria) + "|" + trozo + "]";
        p = t.inicio + t.longitud;
    }
    // Shows the uncovered tail. A last run that ends beyond fin has already moved p past it, so
    // nothing is added then.
    sinColor(fin);
    return salida;
}

std::string Etiquetado(std::string_view texto) {
    return Etiquetado(texto, 0, texto.size(), Colorear(texto, VocabularioPrueba()));
}

struct CasoColoreado {
    const char* nombre;
    const char* texto;
    const char* esperado;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name for the
// parameter, instead of a dump of three pointers.
void PrintTo(const CasoColoreado& caso, std::ostream* os) {
    *os << caso.nombre;
}

// Tags are written out by hand, so the plain text of a case is its golden text with the tags taken
// away. In ComillasMezcladas the single quote opens a value that the next double quote closes,
// which leaves a and b outside as words. In Clasico the name after DEF stays plain, since only a
// quoted value after such a word becomes IDENTIFICADOR. In ComentarioXml the opening < is a
// bracket of its own and the comment starts at the exclamation mark.
const CasoColoreado kCasos[] = {
    {"TransformConDEF", R"(<Transform DEF="Caja" translation="0 1 2">)",
     R"([LLAVES_Y_CORCHETES|<][NODO|Transform] [PALABRA_RESERVADA|DEF][LLAVES_Y_CORCHETES|=])"
     R"([IDENTIFICADOR|"Caja"] [CAMPO|translation][LLAVES_Y_CORCHETES|=][CADENA|"0 1 2"])"
     R"([LLAVES_Y_CORCHETES|>])"},
    {"ComillaEscapada", R"(<Text string="say \"hi\" now"/>)",
     R"([LLAVES_Y_CORCHETES|<][NODO|Text] [CAMPO|string][LLAVES_Y_CORCHETES|=])"
     R"([CADENA|"say \"hi\" now"][LLAVES_Y_CORCHETES|/>])"},
    // Either kind of quote closes a value.
    {"ComillasMezcladas", R"(string='"a" "b"')",
     R"([CAMPO|string][LLAVES_Y_CORCHETES|=][CADENA|'"]a[CADENA|" "]b[CADENA|"'])"},
    // Not closed on its line: the quote stays as it was and the rest is read as words.
    {"ComillaSinCerrar", "size=\"2 2\nBox",
     "[CAMPO|size][LLAVES_Y_CORCHETES|=][sin color|\"]2 2\n[NODO|Box]"},
    {"ComillaSinCerrarAlFinal", "a 'abc", "a [CADENA|'abc]"},
    {"ComentarioClasico", "Transform { # a Box here\n}",
     "[NODO|Transform] [LLAVES_Y_CORCHETES|{] [sin color|#] a [NODO|Box] here\n"
     "[LLAVES_Y_CORCHETES|}]"},
    {"ComentarioXml", "<!-- a \"Box\"\n Transform --><Shape>",
     "[LLAVES_Y_CORCHETES|<][COMENTARIO|!-- a \"Box\"\n Transform -->]"
     "[LLAVES_Y_CORCHETES|<][NODO|Shape][LLAVES_Y_CORCHETES|>]"},
    {"ComentarioSinCerrar", "<!-- Box", "[LLAVES_Y_CORCHETES|<][COMENTARIO|!-- Box]"},
    {"ComentarioCorto", "<!-", "[LLAVES_Y_CORCHETES|<]!-"},
    {"SceneYX3D", "<X3D><Scene></Scene>",
     "[LLAVES_Y_CORCHETES|<][NODO|X3D][LLAVES_Y_CORCHETES|><][NODO|Scene]"
     "[LLAVES_Y_CORCHETES|></][NODO|Scene]"
     "[LLAVES_Y_CORCHETES|>]"},
    {"EtiquetaVacia", "<Box/>", "[LLAVES_Y_CORCHETES|<][NODO|Box][LLAVES_Y_CORCHETES|/>]"},
    {"Rutado", R"(<ROUTE fromNode='T' fromField='x' toNode='U' toField='y'/>)",
     R"([LLAVES_Y_CORCHETES|<][PALABRA_RESERVADA|ROUTE] [PALABRA_RESERVADA|fromNode])"
     R"([LLAVES_Y_CORCHETES|=][IDENTIFICADOR|'T'] [PALABRA_RESERVADA|fromField])"
     R"([LLAVES_Y_CORCHETES|=][IDENTIFICADOR|'x'] [PALABRA_RESERVADA|toNode])"
     R"([LLAVES_Y_CORCHETES|=][IDENTIFICADOR|'U'] [PALABRA_RESERVADA|toField])"
     R"([LLAVES_Y_CORCHETES|=][IDENTIFICADOR|'y'][LLAVES_Y_CORCHETES|/>])"},
    // The last word seen decides: a value after another word is a plain value again.
    {"IdentificadorTrasOtraPalabra", R"(USE="a" name="b")",
     R"([PALABRA_RESERVADA|USE][LLAVES_Y_CORCHETES|=][IDENTIFICADOR|"a"] name)"
     R"([LLAVES_Y_CORCHETES|=][CADENA|"b"])"},
    {"Clasico", "DEF Caja Transform { children [ Box { size 1 -2.5e3 } ] }",
     "[PALABRA_RESERVADA|DEF] Caja [NODO|Transform] [LLAVES_Y_CORCHETES|{] [CAMPO|children] "
     "[LLAVES_Y_CORCHETES|[] [NODO|Box] [LLAVES_Y_CORCHETES|{] [CAMPO|size] 1 -2.5e3 "
     "[LLAVES_Y_CORCHETES|}] [LLAVES_Y_CORCHETES|]] [LLAVES_Y_CORCHETES|}]"},
    {"PalabrasSinSeparar", "Box,Shape\tsize_x set_size",
     "[NODO|Box],[NODO|Shape]\tsize_x set_size"},
    {"Vacio", "", ""},
};

class Coloreado : public testing::TestWithParam<CasoColoreado> {};

// The left side is a std::string, so the comparison with the const char* is by content and not by
// address.
TEST_P(Coloreado, EtiquetadoDorado) {
    EXPECT_EQ(Etiquetado(GetParam().texto), GetParam().esperado);
}

// The case name replaces the default index in the test name. GoogleTest needs these names to be
// unique, not empty and made of letters and digits, so a new entry of kCasos must keep to that.
INSTANTIATE_TEST_SUITE_P(Casos, Coloreado, testing::ValuesIn(kCasos),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST(ColoreadoRango, OnlyTheRangeIsColouredAndValuesStopAtItsEnd) {
    const std::string texto = "<Box size='1'/>\n<Shape>'abc def'\n<Transform/>\n";
    const size_t inicio = texto.find("<Shape");
    // The range is the text <Shape>'abc followed by a space. Its closing quote lies beyond fin,
    // yet the value is still coloured as CADENA and is cut exactly at fin.
    const size_t fin = texto.find("def"); // the range ends inside the quoted value
    const auto tramos = Colorear(texto, inicio, fin, VocabularioPrueba());
    ASSERT_FALSE(tramos.empty());
    // The first and last runs must touch both ends of the range: nothing of the Box line before it
    // is coloured, and the quoted value does not run on to its real end.
    EXPECT_EQ(tramos.front().inicio, inicio);
    EXPECT_EQ(tramos.back().inicio + tramos.back().longitud, fin);
    EXPECT_EQ(Etiquetado(texto, inicio, fin, tramos),
              "[LLAVES_Y_CORCHETES|<][NODO|Shape][LLAVES_Y_CORCHETES|>][CADENA|'abc ]");
}

TEST(ColoreadoRango, AWordRunsPastTheEndOfTheRange) {
    const std::string texto = "a Transform";
    // Position 4 falls after "Tr". Unlike a quoted value, a word is read whole, so the run covers
    // 2 to 11 and the text is rendered up to its full size to show it. A caller must therefore
    // accept a last run that ends after the range it asked for.
    const auto tramos = Colorear(texto, 0, 4, VocabularioPrueba());
    EXPECT_EQ(Etiquetado(texto, 0, texto.size(), tramos), "a [NODO|Transform]");
}

TEST(ColoreadoRango, RunsCoverTheRangeInOrderWithoutOverlap) {
    const std::string texto =
        "<X3D>\r\n<Scene>\r\n  <!-- c -->\r\n  <Transform DEF='T' translation=\"1 2 3\">\r\n"
        "    <Shape><Box size='1 1 1'/></Shape> # x\r\n  </Transform>\r\n"
        "  <ROUTE fromNode='T' fromField='a' toNode='T' toField='b'/>\r\n</Scene>\r\n</X3D>\r\n";
    // Steps of 7 make the colouring start at arbitrary places, such as the middle of a word, a tag
    // or a quoted value. Only the shape of the runs is checked here, not their categories.
    for (size_t inicio = 0; inicio < texto.size(); inicio += 7) {
        const auto tramos = Colorear(texto, inicio, texto.size(), VocabularioPrueba());
        size_t p = inicio;
        for (const TramoColor& t : tramos) {
            // Greater or equal, not equal: gaps are allowed because some characters, such as a
            // lone quote, get no run. A start below p would be an overlap or a run out of order.
            EXPECT_GE(t.inicio, p) << "from " << inicio;
            EXPECT_GT(t.longitud, 0u);
            p = t.inicio + t.longitud;
        }
        EXPECT_LE(p, texto.size());
    }
}

} // namespace
