/*
 * Converts between Windows-1252 and UTF-8, for single texts and for the lines of a file. LeerUtf8
 * checks one sequence at a time and serves both the validity test and the encoder; the decoder
 * looks bytes up in kAltos, and the encoder searches that table the other way round. The two
 * functions on lists decide once for all the lines, so a single line can change how the rest are
 * treated.
 */
#include "base/CodificacionTexto.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace CodificacionTexto {

namespace {

// Code points of 0x80..0x9F in Windows-1252; the five unassigned bytes map to
// the C1 control with the same number, so every byte survives a round trip.
constexpr std::array<uint16_t, 32> kAltos = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Three bytes are enough here, as the code points passed in come from Windows-1252 bytes and stay
// below 0x10000. The euro sign, 0x20AC, becomes E2 82 AC.
void AnadirUtf8(std::string& s, uint32_t cp) {
    if (cp < 0x80) {
        s.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        s.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        s.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        s.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Decodes one UTF-8 sequence at i; returns its length or 0 when it is not valid.
size_t LeerUtf8(std::string_view s, size_t i, uint32_t& cp) {
    auto b = static_cast<unsigned char>(s[i]);
    size_t n;
    uint32_t minimo;
    if (b < 0x80) {
        cp = b;
        return 1;
    } else if ((b & 0xE0) == 0xC0) {
        n = 2, cp = b & 0x1F, minimo = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        n = 3, cp = b & 0x0F, minimo = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        n = 4, cp = b & 0x07, minimo = 0x10000;
    } else {
        return 0;
    }
    if (i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    // minimo refuses overlong forms: C1 81 would decode to 0x41, which is below 0x80 and belongs
    // in one byte. Surrogates and values past 0x10FFFF are not characters either.
    if (cp < minimo || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

} // namespace

bool EsUtf8Valido(std::string_view bytes) {
    uint32_t cp;
    for (size_t i = 0; i < bytes.size();) {
        size_t n = LeerUtf8(bytes, i, cp);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string DesdeWindows1252(std::string_view bytes) {
    std::string s;
    s.reserve(bytes.size() + bytes.size() / 8);
    size_t i = 0;
    while (i < bytes.size()) {
        size_t ascii = i; // a run of ASCII goes in whole
        while (ascii < bytes.size() && static_cast<unsigned char>(bytes[ascii]) < 0x80)
            ++ascii;
        s.append(bytes.data() + i, ascii - i);
        if (ascii == bytes.size()) break;
        auto b = static_cast<unsigned char>(bytes[ascii]);
        // From 0xA0 on the byte is its own code point (0xE9 is U+00E9); below that the table
        // decides, so 0x93 gives entry 19, U+201C.
        AnadirUtf8(s, b < 0xA0 ? kAltos[b - 0x80] : b);
        i = ascii + 1;
    }
    return s;
}

// Invalid UTF-8 also gives false. After a false, salida holds only the part converted so far and
// is not to be used.
bool AWindows1252(std::string_view utf8, std::string& salida) {
    salida.clear();
    salida.reserve(utf8.size());
    uint32_t cp;
    for (size_t i = 0; i < utf8.size();) {
        size_t n = LeerUtf8(utf8, i, cp);
        if (n == 0) return false;
        i += n;
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            salida.push_back(static_cast<char>(cp));
            continue;
        }
        bool hallado = false;
        for (size_t k = 0; k < kAltos.size(); ++k) {
            // The index gives the byte back: 0x20AC is entry 0, hence 0x80. U+0080 itself is not
            // in the table and so has no Windows-1252 form.
            if (kAltos[k] == cp) {
                salida.push_back(static_cast<char>(0x80 + k));
                hallado = true;
                break;
            }
        }
        if (!hallado) return false;
    }
    return true;
}

void DecodificarLineas(std::vector<std::string>& lineas) {
    bool utf8 = true;
    for (const auto& l : lineas)
        if (!EsUtf8Valido(l)) {
            utf8 = false;
            break;
        }
    if (utf8) return;
    for (auto& l : lineas) // a line of ASCII reads the same in both
        if (std::any_of(l.begin(), l.end(),
                        [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
            l = DesdeWindows1252(l);
}

void CodificarLineas(std::vector<std::string>& lineas) {
    // Kept apart until every line has passed, so that a failure halfway leaves lineas wholly in
    // UTF-8 and not in a mix of both.
    std::vector<std::string> salida(lineas.size());
    for (size_t i = 0; i < lineas.size(); ++i)
        if (!AWindows1252(lineas[i], salida[i])) return; // stays UTF-8
    lineas.swap(salida);
}

} // namespace CodificacionTexto
