/*
 * Cuts an XML text into consecutive parts, one per call of Siguiente, without building a tree.
 * Cargar sets the text and resets the state; Siguiente then looks at the characters at posicion
 * and hands over to the matching reader, which ends in Marcar or Erronea, and these set the kind
 * and bounds of the part and move posicion past it. Names and contents are views into the loaded
 * text, which must therefore outlive the scan, while attribute values are copies with their
 * references replaced, held in slots that the next tag overwrites. Malformed markup becomes a part
 * of kind Erronea and the scan goes on after it.
 */
#include "model/EscanerXml.h"

#include "model/VocabularioX3D.h"

#include <cctype>
#include <cstring>

namespace {

// Bytes from 0x80 up count as letters without being decoded, so a name with accented UTF-8 letters
// stays whole. The cast matters: where char is signed, those bytes would be negative and fail the
// comparison.
bool EsInicioNombre(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '_' || u == ':' || u >= 0x80;
}

bool EsCaracterNombre(char c) {
    return EsInicioNombre(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// Appends the code point as one to four UTF-8 bytes: 0xE9 gives 0xC3 0xA9. Surrogates and values
// over 0x10FFFF are not checked here; Referencia rejects them before the call.
void AnadirUtf8(uint32_t cp, std::string& salida) {
    if (cp < 0x80) {
        salida += static_cast<char>(cp);
    } else if (cp < 0x800) {
        salida += static_cast<char>(0xC0 | (cp >> 6));
        salida += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        salida += static_cast<char>(0xE0 | (cp >> 12));
        salida += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        salida += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        salida += static_cast<char>(0xF0 | (cp >> 18));
        salida += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        salida += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        salida += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The replacement of the reference that starts at texto[0] ("&..."), and its length;
// 0 when it is no reference we know.
size_t Referencia(std::string_view texto, std::string& salida) {
    size_t fin = texto.find(';', 1);
    // The ";" may stand at index 12 at the latest, so a number padded with many zeros counts as
    // unknown and the caller leaves it as written.
    if (fin == std::string_view::npos || fin > 12) return 0;
    std::string_view cuerpo = texto.substr(1, fin - 1);
    static const struct {
        const char* nombre;
        char caracter;
    } nombradas[] = {{"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"apos", '\''}, {"quot", '"'}};
    for (const auto& n : nombradas)
        if (cuerpo == n.nombre) {
            salida += n.caracter;
            return fin + 1;
        }
    if (cuerpo.size() < 2 || cuerpo[0] != '#') return 0;
    bool hexadecimal = cuerpo[1] == 'x' || cuerpo[1] == 'X';
    std::string_view cifras = cuerpo.substr(hexadecimal ? 2 : 1);
    if (cifras.empty()) return 0;
    uint32_t cp = 0;
    for (char c : cifras) {
        uint32_t d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (hexadecimal && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (hexadecimal && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return 0;
        cp = cp * (hexadecimal ? 16 : 10) + d;
        // Testing after each digit also prevents overflow: cp is at most 0x10FFFF before the next
        // multiplication by 16, which fits in 32 bits.
        if (cp > 0x10FFFF) return 0;
    }
    // Zero and the surrogate range are no XML characters, so such a reference is reported as
    // unknown.
    if (cp == 0 || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    AnadirUtf8(cp, salida);
    return fin + 1;
}

// The length of a reference that begins with an "&" just before the text, counting the
// "&": "name;", "#digits;" or "#xhex;" follows it. 0 when none does.
size_t LongitudTrasAmpersand(std::string_view texto) {
    // Checks the form alone, not whether the name is known or the number valid: "&#0;" has a
    // length here, yet Referencia refuses it.
    size_t i = 0;
    if (!texto.empty() && texto[0] == '#') {
        const bool hexadecimal = texto.size() > 1 && (texto[1] == 'x' || texto[1] == 'X');
        i = hexadecimal ? 2 : 1;
        const size_t cifras = i;
        while (i < texto.size() &&
               (hexadecimal ? std::isxdigit(static_cast<unsigned char>(texto[i])) != 0
                            : texto[i] >= '0' && texto[i] <= '9'))
            ++i;
        if (i == cifras) return 0;
    } else {
        if (texto.empty() || !EsInicioNombre(texto[0])) return 0;
        while (i < texto.size() && EsCaracterNombre(texto[i]))
            ++i;
    }
    // The 2 stands for the "&" before the text and the ";" after the name: for "amp;" i is 3 and
    // the result 5, the length of "&amp;".
    return i < texto.size() && texto[i] == ';' ? i + 2 : 0;
}

} // namespace

size_t EscanerXml::LongitudReferencia(std::string_view texto) {
    return !texto.empty() && texto[0] == '&' ? LongitudTrasAmpersand(texto.substr(1)) : 0;
}

// Appends to salida without clearing it. The text is passed over once, so a replaced character is
// not read again as the start of another reference.
void EscanerXml::ReemplazarReferencias(std::string_view texto, std::string& salida) {
    size_t i = 0;
    while (i < texto.size()) {
        size_t amp = texto.find('&', i);
        if (amp == std::string_view::npos) {
            salida.append(texto.substr(i));
            return;
        }
        salida.append(texto.substr(i, amp - i));
        const size_t n = LongitudReferencia(texto.substr(amp));
        if (n == 0) { // an "&" that begins no reference is the character
            salida += '&';
            i = amp + 1;
            continue;
        }
        // A reference stays as written when its character could not be told apart from
        // the value's own text: a line break or tab (the value's own line breaks are its
        // lines), an "&" that would begin a reference, or when it is none we know.
        const size_t antes = salida.size();
        std::string_view caracter;
        // A refused reference has appended nothing, so caracter stays empty and counts as
        // ambiguous below. The view points into salida and must not be used after the resize.
        if (Referencia(texto.substr(amp, n), salida) == n)
            caracter = std::string_view(salida).substr(antes);
        // "a &amp; b" becomes "a & b", but "&amp;lt;" stays as it is: replaced, it would read
        // "&lt;" and look like a reference to "<".
        const bool ambiguo = caracter.empty() || caracter == "\t" || caracter == "\n" ||
                             caracter == "\r" ||
                             (caracter == "&" && LongitudTrasAmpersand(texto.substr(amp + n)) > 0);
        if (ambiguo) {
            salida.resize(antes);
            salida.append(texto.substr(amp, n));
        }
        i = amp + n;
    }
}

void EscanerXml::Cargar(std::string_view nuevo) {
    texto = nuevo;
    posicion = 0;
    parte = ParteXml::Ninguna;
    inicio = fin = 0;
    nombre = contenido = {};
    numAtributos = 0;
}

// With a repeated attribute the first one wins. Null means absent, which differs from a present
// but empty value. Slots past numAtributos may hold leftovers of earlier tags, hence the bound.
const std::string* EscanerXml::Atributo(std::string_view nombreAtributo) const {
    for (size_t i = 0; i < numAtributos; ++i)
        if (atributos[i].nombre == nombreAtributo) return &atributos[i].valor;
    return nullptr;
}

void EscanerXml::Marcar(ParteXml tipo, size_t desde, size_t hasta) {
    parte = tipo;
    inicio = desde;
    fin = hasta;
    posicion = hasta;
}

// Takes at least one character, so that Siguiente advances even when hasta is not past the start,
// and then cuts the end back to the size of the text.
void EscanerXml::Erronea(size_t hasta) {
    size_t desde = posicion;
    Marcar(ParteXml::Erronea, desde, hasta > desde ? hasta : desde + 1);
    if (fin > texto.size()) fin = posicion = texto.size();
    contenido = Crudo();
}

// Slots are reused from tag to tag to keep their strings' memory. The value is cleared because an
// attribute written without one would otherwise show that of an earlier tag; the caller sets the
// name.
AtributoXml& EscanerXml::NuevoAtributo() {
    if (numAtributos == atributos.size()) atributos.emplace_back();
    AtributoXml& a = atributos[numAtributos++];
    a.valor.clear();
    return a;
}

bool EscanerXml::Siguiente() {
    nombre = contenido = {};
    numAtributos = 0;
    for (;;) {
        if (posicion >= texto.size()) {
            parte = ParteXml::Ninguna;
            inicio = fin = texto.size();
            return false;
        }
        if (texto[posicion] != '<') {
            LeerTexto();
            if (parte == ParteXml::Ninguna) continue; // only white space
            return true;
        }
        std::string_view resto = texto.substr(posicion);
        // The longer openings are tested first: comments and CDATA also begin with "<!" and would
        // otherwise be read as declarations.
        if (resto.starts_with("<!--")) {
            LeerHasta(ParteXml::Comentario, "-->", 4);
        } else if (resto.starts_with("<![CDATA[")) {
            LeerHasta(ParteXml::Cdata, "]]>", 9);
        } else if (resto.starts_with("<!")) {
            LeerDeclaracion();
        } else if (resto.starts_with("<?")) {
            LeerHasta(ParteXml::Instruccion, "?>", 2);
            // LeerHasta may have marked an unclosed instruction as Erronea, which gets no name.
            if (parte == ParteXml::Instruccion) {
                size_t n = 0;
                while (n < contenido.size() && EsCaracterNombre(contenido[n]))
                    ++n;
                nombre = contenido.substr(0, n);
                // The whole name must match: "<?xml-stylesheet" remains an instruction, since "-"
                // belongs to the name.
                if (nombre == "xml") parte = ParteXml::Prologo;
            }
        } else if (resto.starts_with("</")) {
            LeerEtiquetaFin();
        } else if (resto.size() > 1 && EsInicioNombre(resto[1])) {
            LeerEtiqueta();
        } else {
            LeerTexto(); // a "<" that starts no markup is text
            if (parte == ParteXml::Ninguna) continue;
        }
        return true;
    }
}

void EscanerXml::LeerTexto() {
    size_t desde = posicion;
    // The search starts one character on because the text may itself begin with a "<" that opens
    // no markup. "a < b" thus comes as two text parts, "a " and "< b".
    size_t hasta = texto.find('<', desde + 1);
    if (hasta == std::string_view::npos) hasta = texto.size();
    bool blanco = true;
    for (size_t i = desde; i < hasta && blanco; ++i)
        blanco = EsBlancoXml(texto[i]);
    Marcar(blanco ? ParteXml::Ninguna : ParteXml::Texto, desde, hasta);
    contenido = blanco ? std::string_view{} : Crudo();
}

void EscanerXml::LeerHasta(ParteXml tipo, std::string_view cierre, size_t saltoInicial) {
    size_t desde = posicion;
    // Skipping the opening keeps its own characters from serving as the close: in "<!-->" the
    // dashes do not end the comment.
    size_t hasta = texto.find(cierre, desde + saltoInicial);
    if (hasta == std::string_view::npos) {
        Erronea(texto.size());
        return;
    }
    Marcar(tipo, desde, hasta + cierre.size());
    contenido = texto.substr(desde + saltoInicial, hasta - desde - saltoInicial);
}

void EscanerXml::LeerDeclaracion() {
    // <!DOCTYPE ...> may hold quoted strings and an internal subset in square brackets.
    size_t desde = posicion;
    int corchetes = 0;
    char comilla = 0;
    for (size_t i = desde + 2; i < texto.size(); ++i) {
        char c = texto[i];
        // Quotes are handled first, so brackets and ">" inside a string do not count. Inside the
        // square brackets a ">" ends an inner declaration, not this one.
        if (comilla) {
            if (c == comilla) comilla = 0;
        } else if (c == '"' || c == '\'') {
            comilla = c;
        } else if (c == '[') {
            ++corchetes;
        } else if (c == ']') {
            // A stray "]" must not take the count below zero, or the closing ">" would not be
            // recognised.
            if (corchetes > 0) --corchetes;
        } else if (c == '>' && corchetes == 0) {
            Marcar(ParteXml::Declaracion, desde, i + 1);
            contenido = Crudo();
            return;
        }
    }
    Erronea(texto.size());
}

void EscanerXml::LeerEtiquetaFin() {
    size_t desde = posicion;
    size_t n = desde + 2;
    while (n < texto.size() && EsCaracterNombre(texto[n]))
        ++n;
    size_t cierre = texto.find('>', n);
    size_t otra = texto.find('<', n);
    // A "<" before the ">" means the tag was not closed: "</a <b>" gives the erroneous part "</a "
    // and then the tag b. With no "<" left, otra is npos, the largest value, and the comparison
    // fails as needed. Whatever stands between the name and ">" is ignored.
    if (cierre == std::string_view::npos || otra < cierre) {
        Erronea(otra == std::string_view::npos ? texto.size() : otra);
        return;
    }
    Marcar(ParteXml::Fin, desde, cierre + 1);
    nombre = texto.substr(desde + 2, n - desde - 2);
}

// Attributes are gathered before the end of the tag is known. The name is set when the tag closes,
// and the failing exits drop the attributes, so an erroneous part carries neither.
void EscanerXml::LeerEtiqueta() {
    size_t desde = posicion;
    size_t i = desde + 1;
    const size_t tam = texto.size();
    while (i < tam && EsCaracterNombre(texto[i]))
        ++i;
    std::string_view nombreEtiqueta = texto.substr(desde + 1, i - desde - 1);
    for (;;) {
        while (i < tam && EsBlancoXml(texto[i]))
            ++i;
        if (i >= tam) break;
        char c = texto[i];
        if (c == '>') {
            Marcar(ParteXml::Inicio, desde, i + 1);
            nombre = nombreEtiqueta;
            return;
        }
        if (c == '/' && i + 1 < tam && texto[i + 1] == '>') {
            Marcar(ParteXml::Vacio, desde, i + 2);
            nombre = nombreEtiqueta;
            return;
        }
        if (c == '<') { // the tag never ended: it stops before the next markup
            numAtributos = 0;
            Erronea(i);
            return;
        }
        if (!EsCaracterNombre(c)) { // a stray character inside the tag
            ++i;
            continue;
        }
        size_t inicioNombre = i;
        while (i < tam && EsCaracterNombre(texto[i]))
            ++i;
        AtributoXml& atributo = NuevoAtributo();
        atributo.nombre = texto.substr(inicioNombre, i - inicioNombre);
        size_t j = i;
        while (j < tam && EsBlancoXml(texto[j]))
            ++j;
        // The attribute stays in the list with an empty value, and the loop resumes right after
        // its name.
        if (j >= tam || texto[j] != '=') continue; // an attribute without a value
        ++j;
        while (j < tam && EsBlancoXml(texto[j]))
            ++j;
        if (j >= tam) break;
        char comilla = texto[j];
        if (comilla == '"' || comilla == '\'') {
            const char* hallada =
                static_cast<const char*>(std::memchr(texto.data() + j + 1, comilla, tam - j - 1));
            if (!hallada) break; // an unclosed string
            size_t cierre = hallada - texto.data();
            std::string_view valor = texto.substr(j + 1, cierre - j - 1);
            if (valor.find('&') == std::string_view::npos)
                atributo.valor.assign(valor);
            else
                ReemplazarReferencias(valor, atributo.valor);
            i = cierre + 1;
        } else { // an unquoted value runs to white space or the end of the tag
            // A "/" ends the value just when ">" follows, so url=a/b/> gives "a/b" and an empty
            // element.
            size_t k = j;
            while (k < tam && !EsBlancoXml(texto[k]) && texto[k] != '>' && texto[k] != '<' &&
                   !(texto[k] == '/' && k + 1 < tam && texto[k + 1] == '>'))
                ++k;
            ReemplazarReferencias(texto.substr(j, k - j), atributo.valor);
            i = k;
        }
    }
    // Reached when the text ends inside the tag, after an "=" or in an unclosed string: the rest
    // of the text becomes one erroneous part.
    numAtributos = 0;
    Erronea(tam);
}
