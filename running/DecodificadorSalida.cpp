/*
 * Scans the bytes in one loop, Anadir, which both public calls share and which appends text to a
 * string of the caller. Decodificar puts the bytes kept in pendiente before the new chunk, and an
 * unfinished sequence at the end goes back into pendiente. Terminar runs the same loop over that
 * rest with final set, so a cut character becomes U+FFFD instead of waiting. trasCR carries the
 * line end state from one call to the next.
 */
#include "running/DecodificadorSalida.h"

namespace {

constexpr std::string_view REEMPLAZO = "\xEF\xBF\xBD"; // U+FFFD
constexpr std::string_view NULO = "\xE2\x90\x80";      // U+2400

// Length of the UTF-8 sequence a lead byte starts; 0 for a byte that starts none.
size_t LongitudSecuencia(unsigned char c) {
    if (c < 0x80) return 1;
    // C0 and C1 are left out because they could only start overlong forms, and F5 to FF because
    // they would pass U+10FFFF.
    if (c >= 0xC2 && c <= 0xDF) return 2;
    if (c >= 0xE0 && c <= 0xEF) return 3;
    if (c >= 0xF0 && c <= 0xF4) return 4;
    return 0;
}

// Whether the second byte may follow the lead byte (no overlong forms, no surrogates).
bool SegundoValido(unsigned char lider, unsigned char c) {
    if ((c & 0xC0) != 0x80) return false;
    // Four lead bytes narrow the range of the second byte: E0 80 would be overlong, ED A0 a
    // surrogate, F0 80 overlong and F4 90 above U+10FFFF.
    if (lider == 0xE0) return c >= 0xA0;
    if (lider == 0xED) return c < 0xA0;
    if (lider == 0xF0) return c >= 0x90;
    if (lider == 0xF4) return c < 0x90;
    return true;
}

} // namespace

void DecodificadorSalida::Anadir(std::string& salida, std::string_view bytes, bool final) {
    size_t i = 0;
    while (i < bytes.size()) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            if (c == '\r') {
                salida += '\n';
                trasCR = true;
            } else {
                // The CR has already written the line end, so an LF right after it adds nothing,
                // even when it opens the next chunk.
                if (!(c == '\n' && trasCR)) {
                    if (c == 0)
                        salida += NULO;
                    else
                        salida += static_cast<char>(c);
                }
                trasCR = false;
            }
            ++i;
            continue;
        }
        trasCR = false;
        const size_t longitud = LongitudSecuencia(c);
        if (longitud == 0) {
            salida += REEMPLAZO;
            ++i;
            continue;
        }
        size_t n = 1;
        bool valida = true;
        while (n < longitud && i + n < bytes.size()) {
            const auto s = static_cast<unsigned char>(bytes[i + n]);
            if (n == 1 ? !SegundoValido(c, s) : (s & 0xC0) != 0x80) {
                valida = false;
                break;
            }
            ++n;
        }
        if (!valida) {
            salida += REEMPLAZO;
            // Skips only the bytes accepted so far; the one that broke the sequence is looked at
            // again as a new start. E2 41 gives U+FFFD and then "A".
            i += n;
            continue;
        }
        if (n < longitud) {
            if (final)
                salida += REEMPLAZO;
            else
                pendiente.assign(bytes.substr(i));
            return;
        }
        salida.append(bytes.substr(i, n));
        i += n;
    }
}

std::string DecodificadorSalida::Decodificar(std::string_view bytes) {
    std::string salida;
    if (!pendiente.empty()) {
        std::string unidos = pendiente + std::string(bytes);
        // Cleared before the scan, because Anadir may store a new unfinished start there.
        pendiente.clear();
        Anadir(salida, unidos, false);
    } else {
        Anadir(salida, bytes, false);
    }
    return salida;
}

std::string DecodificadorSalida::Terminar() {
    std::string salida;
    if (!pendiente.empty()) {
        std::string resto;
        resto.swap(pendiente);
        Anadir(salida, resto, true);
    }
    trasCR = false;
    return salida;
}
