// The cursor of the classic-encoding parser over the lines of the text: words, quoted
// strings, separators and "#" comments (each made a comment element of the element being
// read), and in the lowered XML the marks that stand for entries of its table of texts.
// The cursor never moves past the last line; at a line end it gives a blank (or a line
// break, inside values), at the end of the text 0 with Fin() true.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class NodoArbol;
class ProblemasLectura;

// Letters, digits and the printable punctuation that may form names and numbers.
bool EsCaracterPalabra(char c);

constexpr char MARCA_INICIO = '\x01';
constexpr char MARCA_FIN = '\x02';
// The mark that stands for entry n of the table of texts.
std::string MarcaTexto(size_t n);

class LexicoClasico {
public:
    // Unclosed strings are reported to problemas. progreso: the progress page follows the
    // lines read.
    LexicoClasico(ProblemasLectura& problemas, bool progreso)
        : problemas(problemas), progreso(progreso) {}

    // The cursor at the start of the lines (after a byte-order mark). textos: the table of
    // the lowered XML's texts, null for classic-encoding text.
    void Empezar(const std::vector<std::string_view>& lineas, std::vector<std::string>* textos);
    void Terminar();
    std::vector<std::string>* Textos() const { return textos; }
    // The end of the text was read.
    bool Fin() const { return finTexto; }

    // The next character; at a line end '\r' when saltoCR, else ' '.
    char SiguienteCaracter(bool saltoCR) {
        if (pos < linea.size()) return linea[pos++];
        return CambiarDeLinea(saltoCR);
    }
    // Undoes the last SiguienteCaracter.
    void DevolverCaracter() {
        finTexto = false;
        if (pos > 0)
            --pos;
        else
            VolverALineaAnterior();
    }

    // What the line holds from the cursor on, without moving.
    std::string_view Resto() const {
        return pos < linea.size() ? std::string_view(linea.data() + pos, linea.size() - pos)
                                  : std::string_view();
    }
    bool Sigue(char c) const { return pos < linea.size() && linea[pos] == c; }
    // Moves on n characters of the line.
    void Avanzar(size_t n) { pos += n; }
    // Whether the word begins at the cursor (whole).
    bool SiguePalabra(std::string_view palabra) const;
    // The word that begins at the cursor, without moving; empty when none does.
    std::string_view PalabraEnCursor() const;
    // Whether a '[' or a '{' follows the n characters after the cursor, past blanks of
    // the line.
    bool SigueApertura(size_t n) const;
    // The cursor is at the end of the last line.
    bool AlFinalDelTexto() const { return pos == linea.size() && numLinea >= ultimaLinea; }

    size_t NumLinea() const { return numLinea; }
    size_t Columna() const { return pos; }
    std::string_view Linea(size_t n) const { return (*lineas)[n]; }
    struct Posicion {
        size_t linea = 0;
        size_t columna = 0;
    };
    Posicion Donde() const { return {numLinea, pos}; }
    // Back to a place read before.
    void Volver(Posicion p);

    // The rest of the line; the cursor goes to the next line that is not empty.
    std::string RestoDeLinea();
    // Separators and comments; each comment becomes a child of elemento (dropped when null).
    void SaltarSeparadores(NodoArbol* elemento);
    // A "#" comment at the cursor, to its line end.
    void LeerComentario(NodoArbol* elemento);
    // After separators and comments: whether a body in braces follows.
    bool SigueCuerpo(NodoArbol* elemento);
    void SaltarEspaciosLinea() {
        while (pos < linea.size() && (linea[pos] == ' ' || linea[pos] == '\t'))
            ++pos;
    }
    // After separators and comments; empty when no word follows.
    std::string LeerPalabra(NodoArbol* elemento);
    // A word, or the text of a mark.
    std::string LeerNombre(NodoArbol* elemento);
    // A word, a number or a quoted string (with its quotes).
    std::string LeerFicha(NodoArbol* elemento);
    // A quoted string at the cursor, with its quotes and its escapes as written; empty
    // when none begins there or it is not closed (reported).
    std::string LeerCadena();
    // A mark at the cursor: moves past it; true when its index is in the table.
    bool LeerMarca(size_t& indice);

private:
    char CambiarDeLinea(bool saltoCR) {
        if (pos == linea.size() && numLinea < ultimaLinea) {
            IrALinea(numLinea + 1);
            return saltoCR ? '\r' : ' ';
        }
        pos = linea.size() + 1; // past the end, so that DevolverCaracter undoes this read
        finTexto = true;
        return 0;
    }
    void VolverALineaAnterior();
    void IrALinea(size_t n) {
        numLinea = n;
        linea = (*lineas)[n];
        pos = 0;
        if (progreso) AvanzarProgreso();
    }
    // Every 500 lines gone to over the whole run of the program, the progress page moves on.
    void AvanzarProgreso();

    ProblemasLectura& problemas;
    bool progreso;
    const std::vector<std::string_view>* lineas = nullptr;
    std::vector<std::string>* textos = nullptr;
    size_t numLinea = 0;
    size_t ultimaLinea = 0; // the cursor does not go past this line
    std::string_view linea;
    size_t pos = 0;
    bool finTexto = false;
};
