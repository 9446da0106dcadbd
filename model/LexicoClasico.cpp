/*
 * Reads tokens from lines the caller owns, keeping a line number, a view of that line and a
 * column. The reading functions first pass SaltarSeparadores, which also turns comments into
 * children of the given element, and then cut their token out of the current line; quoted strings
 * may run over several lines. Line changes show up as one character, which DevolverCaracter can
 * undo. Empezar must come before any reading, and the lines and the table must live until
 * Terminar.
 */
#include "model/LexicoClasico.h"

#include "base/Interaccion.h"
#include "base/Utilidad.h"
#include "model/NodoArbol.h"
#include "model/ProblemasLectura.h"

#include <charconv>

namespace {

// A mark "MARCA_INICIO digits MARCA_FIN" at the start of the text: its index and length.
bool EsMarca(std::string_view texto, size_t& indice, size_t& longitud) {
    // The shortest mark is three characters: start, one digit, end.
    if (texto.size() < 3 || texto[0] != MARCA_INICIO) return false;
    size_t fin = texto.find(MARCA_FIN, 1);
    if (fin == std::string_view::npos || fin == 1) return false;
    auto [p, ec] = std::from_chars(texto.data() + 1, texto.data() + fin, indice);
    // All characters between the two ends must be digits, and a number too large for size_t fails
    // too. With the digits 12 between them, indice is 12 and longitud 4.
    if (ec != std::errc() || p != texto.data() + fin) return false;
    longitud = fin + 1;
    return true;
}

} // namespace

bool EsCaracterPalabra(char c) {
    // Bytes from 0x80 on become negative and so pass the last test: the bytes of a UTF-8 letter
    // count as word characters. MARCA_INICIO, being below 32, does not, which is why a word stops
    // before a mark.
    signed char s = static_cast<signed char>(c);
    if ((s >= 'a' && s <= 'z') || (s >= 'A' && s <= 'Z') || (s >= '0' && s <= '9')) return true;
    switch (s) {
    case '"':
    case '#':
    case '\'':
    case ',':
    case '.':
    case '[':
    case '\\':
    case ']':
    case '{':
    case '}':
    case '(':
    case ')':
    case 127:
        return false;
    default:
        return !(s >= 0 && s <= 32);
    }
}

std::string MarcaTexto(size_t n) {
    std::string marca(1, MARCA_INICIO);
    marca += std::to_string(n);
    marca += MARCA_FIN;
    return marca;
}

void LexicoClasico::Empezar(const std::vector<std::string_view>& texto,
                            std::vector<std::string>* tabla) {
    lineas = &texto;
    textos = tabla;
    // For a text without lines this equals numLinea, so CambiarDeLinea reports the end without
    // indexing the empty vector.
    ultimaLinea = texto.empty() ? 0 : texto.size() - 1;
    numLinea = 0;
    linea = texto.empty() ? std::string_view() : texto[0];
    pos = linea.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    finTexto = false;
}

// Linea must not be called after this until the next Empezar, as it reads through the pointer
// dropped here.
void LexicoClasico::Terminar() {
    lineas = nullptr;
    textos = nullptr;
}

void LexicoClasico::AvanzarProgreso() {
    static unsigned long cambiosDeLinea = 0;
    if (++cambiosDeLinea % 500 == 0) interaccion().AvanzarProgreso(static_cast<int>(numLinea), "");
}

void LexicoClasico::VolverALineaAnterior() {
    if (numLinea == 0) return;
    numLinea--;
    linea = (*lineas)[numLinea];
    // Places the cursor at the line end, where the break was read, so the next SiguienteCaracter
    // gives that break again.
    pos = linea.size();
}

void LexicoClasico::Volver(Posicion p) {
    if (numLinea != p.linea) {
        numLinea = p.linea;
        linea = (*lineas)[numLinea];
    }
    pos = p.columna;
    finTexto = false;
}

bool LexicoClasico::SiguePalabra(std::string_view palabra) const {
    const std::string_view resto = Resto();
    // "DEF" matches before a blank, a brace or the line end, but not in "DEFAULT", where the next
    // character continues the word.
    return resto.starts_with(palabra) &&
           (resto.size() == palabra.size() || !EsCaracterPalabra(resto[palabra.size()]));
}

std::string_view LexicoClasico::PalabraEnCursor() const {
    const std::string_view resto = Resto();
    size_t n = 0;
    while (n < resto.size() && EsCaracterPalabra(resto[n]))
        ++n;
    return resto.substr(0, n);
}

bool LexicoClasico::SigueApertura(size_t n) const {
    const std::string_view resto = Resto();
    while (n < resto.size() && (resto[n] == ' ' || resto[n] == '\t'))
        ++n;
    return n < resto.size() && (resto[n] == '[' || resto[n] == '{');
}

std::string LexicoClasico::RestoDeLinea() {
    std::string resto(Resto());
    size_t n = numLinea + 1;
    while (n <= ultimaLinea && (*lineas)[n].empty())
        ++n;
    if (n <= ultimaLinea) {
        IrALinea(n);
    } else {
        // Nothing but empty lines remain, so the cursor ends at the end of the last line, where
        // AlFinalDelTexto holds.
        if (ultimaLinea > numLinea) IrALinea(ultimaLinea);
        pos = linea.size();
    }
    return resto;
}

void LexicoClasico::SaltarSeparadores(NodoArbol* elemento) {
    for (;;) {
        while (pos < linea.size() && EsSeparador(linea[pos]))
            ++pos;
        if (pos < linea.size()) {
            if (linea[pos] != '#') return;
            LeerComentario(elemento);
            continue;
        }
        // Moves to the next line and drops the blank that stands for the break. At the end of the
        // text the read is undone, which clears finTexto, so the caller's next read meets the end
        // itself.
        char c = SiguienteCaracter(false);
        if (c == 0 && finTexto) {
            DevolverCaracter();
            return;
        }
    }
}

void LexicoClasico::LeerComentario(NodoArbol* elemento) {
    std::string texto = RestoDeLinea();
    if (!texto.empty() && texto[0] == '#') texto.erase(0, 1);
    size_t n, longitud;
    // A mark right after the '#' is replaced by its table entry, and the rest of the line is
    // dropped. Without a table, or with an index outside it, the text stays as written.
    if (textos && EsMarca(texto, n, longitud) && n < textos->size()) texto = (*textos)[n];
    NodoArbol* comentario = NodoArbol::CrearElemento(ELEM_COMENTARIO);
    comentario->GetComentario()->texto = std::move(texto);
    if (elemento)
        elemento->AnadirHijo(comentario);
    else
        NodoArbol::BorrarSubarbol(comentario);
}

bool LexicoClasico::SigueCuerpo(NodoArbol* elemento) {
    SaltarSeparadores(elemento);
    return Sigue('{');
}

std::string LexicoClasico::LeerPalabra(NodoArbol* elemento) {
    SaltarSeparadores(elemento);
    size_t inicio = pos;
    while (pos < linea.size() && EsCaracterPalabra(linea[pos]))
        ++pos;
    return inicio < pos ? std::string(linea.substr(inicio, pos - inicio)) : std::string();
}

std::string LexicoClasico::LeerNombre(NodoArbol* elemento) {
    std::string palabra = LeerPalabra(elemento);
    size_t n;
    // The word is empty when the cursor stands on a mark. A mark whose index is not in the table
    // is still passed over, and the name comes back empty.
    if (palabra.empty() && LeerMarca(n)) return (*textos)[n];
    return palabra;
}

std::string LexicoClasico::LeerFicha(NodoArbol* elemento) {
    SaltarSeparadores(elemento);
    if (Sigue('"')) return LeerCadena();
    size_t inicio = pos;
    // Unlike a word, a token may hold points and commas that are no separators, so "1.5" is read
    // whole. At a bracket or brace the result is empty and the cursor stays, so a loop over tokens
    // must handle these itself.
    while (pos < linea.size() && !EsSeparador(linea[pos]) &&
           std::string_view("#\"{}[]").find(linea[pos]) == std::string_view::npos)
        ++pos;
    return std::string(linea.substr(inicio, pos - inicio));
}

std::string LexicoClasico::LeerCadena() {
    if (SiguienteCaracter(true) != '"') {
        DevolverCaracter();
        return {};
    }
    std::string cadena = "\"";
    for (;;) {
        // Copies the stretch up to the next quote, backslash or line end in one go; the character
        // read after it decides what happens.
        size_t i = pos;
        while (i < linea.size() && linea[i] != '"' && linea[i] != '\\')
            ++i;
        if (i > pos) {
            cadena.append(linea.substr(pos, i - pos));
            pos = i;
        }
        char c = SiguienteCaracter(true);
        if (c == '"') {
            cadena += '"';
            return cadena;
        }
        // finTexto tells the end of the text from a zero byte in it.
        if (c == 0 && finTexto) break;
        if (c == '\\') { // the escaped character is kept with its backslash
            cadena += '\\';
            c = SiguienteCaracter(true);
            if (c == 0 && finTexto) break;
        }
        // A line inside the string keeps its blanks: they are content.
        if (c == '\r')
            cadena += "\r\n";
        else
            cadena += c;
    }
    // By now the cursor is at the end of the text. Callers can tell this failure from an empty
    // string, which comes back as its two quotes.
    problemas.Anadir(nullptr, "Error. End of string expected.");
    return {};
}

bool LexicoClasico::LeerMarca(size_t& n) {
    size_t longitud;
    if (!textos || pos >= linea.size() || !EsMarca(linea.substr(pos), n, longitud)) return false;
    pos += longitud;
    return n < textos->size();
}
