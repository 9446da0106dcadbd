/*
 * Colorear walks the range once from left to right, and the character at the current position
 * picks the branch: numbers and separators, a quoted value, a comment, a bracket or a word. Words
 * are classified by the VocabularioCodigo passed in, which VocabularioCatalogo answers from the
 * node catalogue and the list of reserved words. The last word read is remembered, because it
 * decides the category of a quoted value after it. Tramos collects the runs and joins neighbours
 * of one category.
 */
#include "codeeditor/Coloreado.h"

#include "catalog/GestorNodos.h"
#include "base/Utilidad.h"

#include <algorithm>
#include <array>

namespace {

// Separators count as numeric, so "-1.5 2" is a single run and does not break at the blank.
bool EsNumerico(char c) {
    return EsSeparador(c) || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

bool EsComilla(char c) {
    return c == '"' || c == '\'';
}

bool EsLlave(char c) {
    switch (c) {
    case '{':
    case '}':
    case '<':
    case '>':
    case '/':
    case '=':
    case '[':
    case ']':
        return true;
    default:
        return false;
    }
}

// "/" ends a word too, so that the node name of a self-closing tag ("<Box/>") is found.
bool TerminaPalabra(char c) {
    return EsSeparador(c) || c == '#' || c == '"' || c == '{' || c == '}' || c == '[' || c == ']' ||
           c == '<' || c == '>' || c == '=' || c == '/';
}

// Words after which a quoted value names a node, a field or a prototype.
bool IntroduceIdentificador(std::string_view palabra) {
    // The comparison is exact, so "def" does not introduce an identifier.
    static constexpr std::array<std::string_view, 10> kPalabras = {
        "DEF",      "EXTERNPROTO", "PROTO",  "ROUTE",   "TO",
        "fromNode", "fromField",   "toNode", "toField", "USE"};
    return std::find(kPalabras.begin(), kPalabras.end(), palabra) != kPalabras.end();
}

class Tramos {
public:
    // Comparing with the last run is enough to join neighbours because Colorear adds runs in text
    // order.
    void Anadir(size_t inicio, size_t longitud, ElementoEsquema categoria) {
        if (longitud == 0) return;
        if (!lista.empty()) {
            TramoColor& ultimo = lista.back();
            if (ultimo.categoria == categoria && ultimo.inicio + ultimo.longitud == inicio) {
                ultimo.longitud += longitud;
                return;
            }
        }
        lista.push_back({inicio, longitud, categoria});
    }
    std::vector<TramoColor> lista;
};

} // namespace

VocabularioCatalogo::VocabularioCatalogo(const GestorNodos* nodos,
                                         const std::vector<std::string>* reservadas)
    : nodos(nodos), reservadas(reservadas) {}

bool VocabularioCatalogo::EsNodo(std::string_view palabra) const {
    return nodos && nodos->BuscarNodo(palabra) != nullptr;
}

bool VocabularioCatalogo::EsCampo(std::string_view palabra) const {
    return nodos && nodos->EsNombreDeCampo(palabra);
}

bool VocabularioCatalogo::EsReservada(std::string_view palabra) const {
    // An empty word is refused first, so a blank entry in the list cannot match.
    return reservadas && !palabra.empty() &&
           std::find(reservadas->begin(), reservadas->end(), palabra) != reservadas->end();
}

std::vector<TramoColor> Colorear(std::string_view texto, size_t inicio, size_t fin,
                                 const VocabularioCodigo& vocabulario) {
    // An inicio at or beyond the clamped fin skips the loop and gives an empty list.
    fin = std::min(fin, texto.size());
    Tramos tramos;
    std::string_view ultimaPalabra;
    size_t p = inicio;
    while (p < fin) {
        const char c = texto[p];
        if (EsNumerico(c)) {
            size_t q = p;
            while (q < fin && EsNumerico(texto[q]))
                ++q;
            tramos.Anadir(p, q - p, NORMAL);
            p = q;
        } else if (EsComilla(c)) {
            // Either kind of quote closes the value, unless a backslash escapes it.
            size_t q = p + 1;
            bool finDeLinea = false;
            while (q < fin) {
                const char d = texto[q];
                if (d == '\r' || d == '\n') {
                    finDeLinea = true;
                    break;
                }
                if (EsComilla(d) && texto[q - 1] != '\\') break;
                ++q;
            }
            // Just the quote is skipped, so the rest of the line is coloured as ordinary code
            // instead of as one long string.
            if (finDeLinea) {
                ++p;
                continue;
            }
            // The closing quote belongs to the run; without one before fin the run ends at fin.
            const size_t hasta = q < fin ? q + 1 : fin;
            // In DEF='Caja' the "=" leaves ultimaPalabra alone, so the value still sees DEF and
            // becomes IDENTIFICADOR.
            tramos.Anadir(p, hasta - p,
                          IntroduceIdentificador(ultimaPalabra) ? IDENTIFICADOR : CADENA);
            p = hasta;
        } else if (c == '!' && p > 0 && texto[p - 1] == '<' && p + 2 < fin && texto[p + 1] == '-' &&
                   texto[p + 2] == '-') {
            // The "<" has already been added as a bracket, so the comment run starts at "!":
            // "<!--a-->" gives a bracket run of length 1 and a comment run of length 7. Cutting
            // the text at fin keeps the search inside the range.
            const size_t cierre = texto.substr(0, fin).find("-->", p + 3);
            const size_t hasta = cierre == std::string_view::npos ? fin : cierre + 3;
            tramos.Anadir(p, hasta - p, COMENTARIO);
            p = hasta;
        } else if (EsLlave(c)) {
            tramos.Anadir(p, 1, LLAVES_Y_CORCHETES);
            ++p;
        } else {
            size_t q = p;
            // The bound is the whole text, not fin, so a word cut by the range is still looked up
            // complete. p may then pass fin, which simply ends the loop.
            while (q < texto.size() && !TerminaPalabra(texto[q]))
                ++q;
            if (q == p) {
                ++p; // a lone "#" or a quote that ends a word: nothing to colour
                continue;
            }
            const std::string_view palabra = texto.substr(p, q - p);
            ElementoEsquema categoria = NORMAL;
            // The first match wins: a word that is both a node and a field is coloured as a node.
            // Scene and X3D are nodes even without a catalogue.
            if (palabra == "Scene" || palabra == "X3D" || vocabulario.EsNodo(palabra))
                categoria = NODO;
            else if (vocabulario.EsCampo(palabra))
                categoria = CAMPO;
            else if (vocabulario.EsReservada(palabra))
                categoria = PALABRA_RESERVADA;
            tramos.Anadir(p, q - p, categoria);
            ultimaPalabra = palabra;
            p = q;
        }
    }
    // The list is a member of a local object, so without std::move the return would copy it.
    return std::move(tramos.lista);
}

std::string NombreCategoria(ElementoEsquema categoria) {
    std::string etiqueta = Configuracion::EtiquetaElemento(categoria);
    if (!etiqueta.empty() && etiqueta.back() == ':') etiqueta.pop_back();
    return etiqueta;
}
