// Our own XML tokenizer for scene text. It cuts a buffer into parts (prolog, comments,
// instructions, declarations, tags, text, CDATA) and gives each part's raw range, its
// element name and its attributes, with the references in the attribute values replaced
// where the text can be given back (see ReemplazarReferencias). It is lenient: nesting
// and names are never checked, text that is only white space is not reported, malformed
// markup becomes one part of kind Erronea, and every call moves forward, so any bytes
// give a finite sequence of parts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class ParteXml : uint8_t {
    Ninguna,     // before the first part and after the last
    Prologo,     // <?xml ... ?>
    Comentario,  // <!-- ... -->
    Instruccion, // <?target ... ?>
    Declaracion, // <!DOCTYPE ...> and other <!...> declarations
    Inicio,      // <name ...>
    Vacio,       // <name .../>
    Fin,         // </name>
    Texto,       // text content that is not only white space
    Cdata,       // <![CDATA[ ... ]]>
    Erronea      // markup that does not end: an unclosed tag, comment, string ...
};

struct AtributoXml {
    std::string_view nombre;
    std::string valor; // references replaced (see ReemplazarReferencias)
};

class EscanerXml {
public:
    EscanerXml() = default;
    explicit EscanerXml(std::string_view texto) { Cargar(texto); }

    // Takes the buffer (not copied: it must outlive the scan) and starts at its beginning.
    void Cargar(std::string_view texto);
    // Scans the next part; false at the end of the buffer.
    bool Siguiente();

    ParteXml Parte() const { return parte; }
    // Element name of a tag, target of an instruction; empty otherwise.
    std::string_view Nombre() const { return nombre; }
    // Attributes of a start or empty-element tag, in order. The values may be moved out.
    std::span<AtributoXml> Atributos() { return {atributos.data(), numAtributos}; }
    std::span<const AtributoXml> Atributos() const { return {atributos.data(), numAtributos}; }
    // The value of the first attribute of that name, or null.
    const std::string* Atributo(std::string_view nombreAtributo) const;

    // Raw range of the part in the buffer: [Inicio(), Fin()).
    size_t Inicio() const { return inicio; }
    size_t Fin() const { return fin; }
    std::string_view Crudo() const { return texto.substr(inicio, fin - inicio); }
    // The text inside the markers of a comment or CDATA section; the whole text content.
    std::string_view Contenido() const { return contenido; }

    // Appends the text with the five named entities and the decimal and hexadecimal
    // character references replaced (a character reference becomes its UTF-8 bytes), so
    // that the writer gets the text back by escaping every "&" that begins no reference.
    // So these stay as written: references to other entities (declared in the document
    // type) or to no character, references to a tab, LF or CR (the value's own line
    // breaks stand for its lines), and a reference to "&" that a reference follows
    // ("&amp;red;"). An "&" that begins no reference is the character.
    static void ReemplazarReferencias(std::string_view texto, std::string& salida);
    // The length of the reference that begins the text ("&name;", "&#digits;" or
    // "&#xhex;", whatever it stands for); 0 when the text begins with none.
    static size_t LongitudReferencia(std::string_view texto);

private:
    void Marcar(ParteXml tipo, size_t desde, size_t hasta);
    void LeerTexto();
    void LeerEtiqueta();
    void LeerEtiquetaFin();
    void LeerHasta(ParteXml tipo, std::string_view cierre, size_t saltoInicial);
    void LeerDeclaracion();
    void Erronea(size_t hasta);
    AtributoXml& NuevoAtributo();

    std::string_view texto;
    size_t posicion = 0;
    ParteXml parte = ParteXml::Ninguna;
    size_t inicio = 0, fin = 0;
    std::string_view nombre, contenido;
    std::vector<AtributoXml> atributos; // kept between parts for their capacity
    size_t numAtributos = 0;
};
