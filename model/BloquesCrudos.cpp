#include "model/BloquesCrudos.h"

#include "base/Utilidad.h"
#include "model/LexicoClasico.h"

namespace {

// What a block cut short by the end of the text still has open, closed.
void CerrarCortado(std::string& texto, char cierra, int profundidad, bool cadena, bool comentario,
                   bool escapado) {
    if (comentario && profundidad > 0) texto += "\r\n";
    if (cadena) texto += escapado ? "\\\"" : "\"";
    texto.append(static_cast<size_t>(profundidad), cierra);
}

// Separators at the end removed, and a first line of blanks alone.
void QuitarBordes(std::string& texto) {
    size_t n = texto.size();
    while (n > 0 && EsSeparador(texto[n - 1]))
        --n;
    texto.resize(n);
    size_t i = 0;
    while (i < texto.size() && (texto[i] == ' ' || texto[i] == '\t'))
        ++i;
    if (texto.compare(i, 2, "\r\n") == 0 && i + 2 < texto.size()) texto.erase(0, i + 2);
}

} // namespace

std::string BloquesCrudos::Leer(char abre, char cierra, bool& completo) {
    std::string texto;
    completo = false;
    int profundidad = 0;
    bool cadena = false, comentario = false;
    bool escapado = false; // the character follows a backslash that escapes it
    for (;;) {
        // Runs of characters that change no state are copied at once.
        const std::string_view resto = lexico.Resto();
        size_t i = 0;
        while (i < resto.size()) {
            char d = resto[i];
            if (d == '#' || d == '"' || d == '\\' || d == '\r' || d == abre || d == cierra) break;
            ++i;
        }
        if (i > 0) {
            texto.append(resto.substr(0, i));
            escapado = false;
            lexico.Avanzar(i);
        }
        char c = lexico.SiguienteCaracter(true);
        if (c == 0 && lexico.Fin()) break;
        // A "#" inside a string starts no comment, and a quote inside a comment starts no
        // string: a URL such as "file.wrl#Name" must not swallow the rest of the text.
        if (c == '#' && !cadena)
            comentario = true;
        else if (c == '\r')
            comentario = false;
        if (c == '"' && !comentario && !escapado) cadena = !cadena;
        if (!cadena && !comentario) {
            if (c == abre) {
                ++profundidad;
            } else if (c == cierra) {
                if (profundidad == 0) {
                    completo = true;
                    break;
                }
                --profundidad;
            }
        }
        texto += c;
        if (c == '\r' && !lexico.Sigue('\n')) texto += '\n';
        escapado = c == '\\' && !escapado && !comentario;
    }
    if (!completo) CerrarCortado(texto, cierra, profundidad, cadena, comentario, escapado);
    QuitarBordes(texto);
    return texto;
}

void BloquesCrudos::SaltarCuerpo() {
    int profundidad = 0;
    for (;;) {
        char c = lexico.SiguienteCaracter(false);
        if (c == 0 && lexico.Fin()) return;
        if (c == '{') ++profundidad;
        if (c == '}' && profundidad-- == 0) return;
    }
}
