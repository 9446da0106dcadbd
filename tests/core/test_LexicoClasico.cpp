// The classic parser's cursor and raw blocks on their own: what each reads, where it leaves
// the cursor, and what a block cut short by the end of the text becomes.
#include "model/BloquesCrudos.h"
#include "model/LexicoClasico.h"
#include "model/NodoArbol.h"
#include "model/ProblemasLectura.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

// A cursor with what it depends on. The members are built in the order they are declared: the
// problem list, then the object that writes to it, then the cursor that reports through it, so the
// order matters. The lines are views, so the texts behind them must outlive the Cursor.
struct Cursor {
    explicit Cursor(std::vector<std::string_view> l, std::vector<std::string>* textos = nullptr)
        : lineas(std::move(l)) {
        // Passes the member and not the parameter, which has been moved from by now.
        lexico.Empezar(lineas, textos);
    }
    std::vector<std::string_view> lineas;
    ListaLineas lineasProblema;
    ProblemasLectura problemas{lineasProblema};
    LexicoClasico lexico{problemas, false};
};

// Gathers the comments hung directly on the element, in order and without going deeper. The loop
// includes the last index, and an index that holds no element is skipped.
std::vector<std::string> Comentarios(const NodoArbol* e) {
    std::vector<std::string> r;
    for (int32_t i = 0; i <= e->hijos.UltimoIndice(); ++i)
        if (NodoArbol* h = e->hijos.Obtener(i); h && h->tipo == ELEM_COMENTARIO)
            r.push_back(h->GetComentario()->texto);
    return r;
}

} // namespace

TEST(LexicoClasico, WordsPassSeparatorsAndCommentsAcrossLines) {
    Cursor c({"\xEF\xBB\xBF"
              "DEF A, # one",
              "", "  #two", "Shape{ }"});
    // Comments that the cursor passes are hung on this element. No tree owns it, so the test frees
    // it at its end.
    NodoArbol* nodo = NodoArbol::CrearElemento(ELEM_NODO);
    EXPECT_EQ(c.lexico.LeerPalabra(nodo), "DEF");
    EXPECT_EQ(c.lexico.LeerPalabra(nodo), "A");
    // The answer is no, but asking has moved the cursor past the comma, both comments and the
    // empty line to the next word, as the rest of the line shows.
    EXPECT_FALSE(c.lexico.SigueCuerpo(nodo));
    EXPECT_EQ(Comentarios(nodo), (std::vector<std::string>{" one", "two"}));
    EXPECT_EQ(c.lexico.Resto(), "Shape{ }");
    EXPECT_TRUE(c.lexico.SiguePalabra("Shape"));
    // Only a whole word matches. These questions leave the cursor where it is, so Shape can still
    // be read afterwards.
    EXPECT_FALSE(c.lexico.SiguePalabra("Sha"));
    EXPECT_EQ(c.lexico.PalabraEnCursor(), "Shape");
    // The 5 is the length of Shape: the distance from the cursor to the character that should be
    // the opening brace.
    EXPECT_TRUE(c.lexico.SigueApertura(5));
    EXPECT_EQ(c.lexico.LeerPalabra(nullptr), "Shape");
    EXPECT_TRUE(c.lexico.SigueCuerpo(nullptr));
    NodoArbol::BorrarSubarbol(nodo);
}

TEST(LexicoClasico, LineEndsAndTheEndOfTheTextCanBeReadAgain) {
    Cursor c({"ab", "c"});
    EXPECT_EQ(c.lexico.SiguienteCaracter(false), 'a');
    EXPECT_EQ(c.lexico.SiguienteCaracter(false), 'b');
    // The end of a line reads as a carriage return when the argument is true and as a blank when
    // it is false; the same line end is read both ways here.
    EXPECT_EQ(c.lexico.SiguienteCaracter(true), '\r');
    c.lexico.DevolverCaracter(); // back to the end of the first line
    EXPECT_EQ(c.lexico.NumLinea(), 0u);
    EXPECT_EQ(c.lexico.SiguienteCaracter(false), ' ');
    const LexicoClasico::Posicion antes = c.lexico.Donde();
    EXPECT_EQ(c.lexico.SiguienteCaracter(false), 'c');
    EXPECT_TRUE(c.lexico.AlFinalDelTexto());
    // The end of the text reads as 0. Giving that 0 back clears Fin, and it can then be read once
    // more.
    EXPECT_EQ(c.lexico.SiguienteCaracter(false), 0);
    EXPECT_TRUE(c.lexico.Fin());
    c.lexico.DevolverCaracter();
    EXPECT_FALSE(c.lexico.Fin());
    EXPECT_EQ(c.lexico.SiguienteCaracter(true), 0);
    // Going back to a saved position also leaves the end state, so reading goes on from the c.
    c.lexico.Volver(antes);
    EXPECT_FALSE(c.lexico.Fin());
    EXPECT_EQ(c.lexico.SiguienteCaracter(false), 'c');
}

TEST(LexicoClasico, MarksStandForTheTableTextsAndStringsKeepTheirEscapes) {
    std::vector<std::string> textos = {"nombre", "valor"};
    // Kept in named strings because the cursor holds only views of them.
    const std::string lineas[] = {MarcaTexto(1) + " " + MarcaTexto(7) + " " + MarcaTexto(0),
                                  R"("a\"b" "c)", "d"};
    Cursor c({lineas[0], lineas[1], lineas[2]}, &textos);
    size_t n = 0;
    EXPECT_TRUE(c.lexico.LeerMarca(n));
    EXPECT_EQ(n, 1u);
    c.lexico.SaltarSeparadores(nullptr);
    // The table has two texts, so 7 names none of them. The next name read is already the one of
    // mark 0.
    EXPECT_FALSE(c.lexico.LeerMarca(n)) << "past the table";
    EXPECT_EQ(c.lexico.LeerNombre(nullptr), "nombre");
    EXPECT_EQ(c.lexico.LeerFicha(nullptr), R"("a\"b")");
    c.lexico.SaltarSeparadores(nullptr);
    EXPECT_EQ(c.lexico.LeerCadena(), "") << "never closed";
    EXPECT_EQ(c.lineasProblema, ListaLineas{"\\ Error. End of string expected."});
}

TEST(BloquesCrudos, BlocksAsWrittenToTheirClosingCharacter) {
    // The text comes without its outer brackets and without the blanks before the closing one,
    // while those after the opening one stay: "{ a { b } c } d" gives " a { b } c" and leaves "
    // d". Brackets and quotes in strings or comments do not count. In a block cut short, the open
    // string and the inner braces are closed, but not the outer one.
    struct Caso {
        std::vector<std::string_view> lineas; // the first character opens the block
        const char* texto;
        bool completo;
        std::string_view despues; // what the cursor is left at
    } casos[] = {
        {{"{ a { b } c } d"}, " a { b } c", true, " d"},
        {{R"({ url "x}y#z" })"}, R"( url "x}y#z")", true, ""},
        {{R"({ "a\"}" })"}, R"( "a\"}")", true, ""},
        {{"{ # it's \"a }", "b }"}, " # it's \"a }\r\nb", true, ""},
        {{"{  ", "  a", "}"}, "  a", true, ""},
        {{R"([ "a" "b]" ] x)"}, R"( "a" "b]")", true, " x"},
        {{R"({ a { "b)"}, R"( a { "b"})", false, ""},
        {{R"({ a { "b\)"}, R"( a { "b\\"})", false, ""},
        {{"{ a { # c"}, " a { # c\r\n}", false, ""},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.lineas[0]));
        Cursor c(caso.lineas);
        // Leer starts after the opening character, so that character is read here first; it also
        // decides which closing one to look for.
        const char abre = c.lexico.SiguienteCaracter(false);
        BloquesCrudos bloques(c.lexico);
        // Starts at the opposite of the expected answer, so Leer has to set it.
        bool completo = !caso.completo;
        EXPECT_EQ(bloques.Leer(abre, abre == '[' ? ']' : '}', completo), caso.texto);
        EXPECT_EQ(completo, caso.completo);
        EXPECT_EQ(c.lexico.Resto(), caso.despues);
    }
}

TEST(BloquesCrudos, ABodyPassedOverCountsItsBraces) {
    // With the first brace already read, the inner one makes two open. The brace that starts the
    // second line closes one and the next closes the body, which leaves " d".
    Cursor c({"{ a { b", "} c } d"});
    c.lexico.SiguienteCaracter(false);
    BloquesCrudos(c.lexico).SaltarCuerpo();
    EXPECT_EQ(c.lexico.Resto(), " d");
}
