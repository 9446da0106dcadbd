/*
 * Checks the XML scanner as a forward reader: Siguiente moves to the next part, and the kind,
 * name, raw text, offsets and attributes read afterwards belong to that part until the next call.
 * The Partes helper flattens a whole scan into strings, so that a test can compare the full
 * sequence at once. The other tests drive a scanner directly to look at attribute values and
 * offsets. Besides well-formed text they cover fragments, cut markup and binary bytes, where the
 * scan must still end, and references that have to survive unchanged.
 */
#include "model/EscanerXml.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each part as "kind name" (or "kind [raw]" for parts without a name).
std::vector<std::string> Partes(std::string_view texto) {
    // Indexed by the numeric value of ParteXml, so the names must stay in the order of that
    // enumeration; a kind added in its middle shifts the later names.
    static const char* const tipos[] = {"Ninguna",     "Prologo", "Comentario", "Instruccion",
                                        "Declaracion", "Inicio",  "Vacio",      "Fin",
                                        "Texto",       "Cdata",   "Erronea"};
    std::vector<std::string> r;
    EscanerXml e(texto);
    while (e.Siguiente()) {
        std::string p = tipos[static_cast<int>(e.Parte())];
        if (!e.Nombre().empty())
            p += " " + std::string(e.Nombre());
        else
            p += " [" + std::string(e.Crudo()) + "]";
        r.push_back(p);
        if (r.size() > 1000) break; // a scanner that does not move on
    }
    return r;
}

} // namespace

TEST(EscanerXml, EveryKindOfPartWithItsRawRange) {
    // The ">" inside the quoted 'b>' and the one closing the ENTITY must not end the DOCTYPE,
    // which runs to the "]>". The line breaks between the parts give no Texto part.
    std::string texto = "<?xml version='1.0'?>\r\n<!DOCTYPE X3D [ <!ENTITY a 'b>'> ]>"
                        "<!-- note -->\r\n  <?pi data?><Group DEF='G'>\r\n"
                        "<Box size='1 2 3'/>text<![CDATA[ a<b ]]></Group>";
    EXPECT_EQ(Partes(texto),
              (std::vector<std::string>{
                  "Prologo xml", "Declaracion [<!DOCTYPE X3D [ <!ENTITY a 'b>'> ]>]",
                  "Comentario [<!-- note -->]", "Instruccion pi", "Inicio Group", "Vacio Box",
                  "Texto [text]", "Cdata [<![CDATA[ a<b ]]>]", "Fin Group"}));
    EscanerXml e(texto);
    // The condition does all the work and the body stays empty. The second loop goes on with the
    // same scanner, which only moves forward, so the comment has to be looked for before the Box.
    while (e.Siguiente() && e.Parte() != ParteXml::Comentario) {
    }
    EXPECT_EQ(e.Contenido(), " note ");
    while (e.Siguiente() && e.Parte() != ParteXml::Vacio) {
    }
    // Inicio and Fin are offsets into the scanned text, with Fin one past the last character, so
    // their difference is the length of the part.
    EXPECT_EQ(texto.substr(e.Inicio(), e.Fin() - e.Inicio()), "<Box size='1 2 3'/>");
    ASSERT_EQ(e.Atributos().size(), 1u);
    EXPECT_EQ(e.Atributos()[0].nombre, "size");
    EXPECT_EQ(e.Atributos()[0].valor, "1 2 3");
}

TEST(EscanerXml, AttributeValuesGetReferencesReplaced) {
    EscanerXml e("<WorldInfo title=\"a &lt;b&gt; &amp; &apos;c&quot; &#65;&#x42; &#x20AC; &#233;\""
                 " info='&unknown; & &#xZZ; &#0;' mixed = \"x'y\" empty='' />");
    ASSERT_TRUE(e.Siguiente());
    EXPECT_EQ(e.Parte(), ParteXml::Vacio);
    ASSERT_EQ(e.Atributos().size(), 4u);
    // Named, decimal and hexadecimal references are all replaced, and the numeric ones become
    // UTF-8: &#233; gives the two bytes C3 A9.
    EXPECT_EQ(e.Atributos()[0].valor, "a <b> & 'c\" AB \xE2\x82\xAC \xC3\xA9");
    // Nothing here can be replaced: an unknown name, a lone "&", digits that are not hexadecimal
    // and the number 0. Each stays as written instead of being dropped.
    EXPECT_EQ(e.Atributos()[1].valor, "&unknown; & &#xZZ; &#0;");
    EXPECT_EQ(e.Atributos()[2].valor, "x'y");
    EXPECT_EQ(e.Atributos()[3].valor, "");
    ASSERT_NE(e.Atributo("mixed"), nullptr);
    EXPECT_EQ(*e.Atributo("mixed"), "x'y");
    // A null pointer means that the attribute is absent; one that is present but empty gives a
    // pointer to an empty string.
    EXPECT_EQ(e.Atributo("missing"), nullptr);
    // The raw range keeps the references as written.
    EXPECT_NE(e.Crudo().find("&lt;b&gt;"), std::string_view::npos);
}

TEST(EscanerXml, LenientWithFragmentsAndSloppyTags) {
    // Several top elements, a stray end tag, white space only text (not reported), an
    // unquoted value, an attribute without value and a "<" that starts no markup.
    EXPECT_EQ(Partes("<A/>\r\n \t<B x=1 flag y = '2'>\r\n</C></B> a < b "),
              (std::vector<std::string>{"Vacio A", "Inicio B", "Fin C", "Fin B", "Texto [ a ]",
                                        "Texto [< b ]"}));
    EscanerXml e("<B x=1 flag y = '2'>");
    ASSERT_TRUE(e.Siguiente());
    ASSERT_EQ(e.Atributos().size(), 3u);
    EXPECT_EQ(e.Atributos()[0].valor, "1");
    EXPECT_EQ(e.Atributos()[1].nombre, "flag");
    // An attribute without a value is still listed, with an empty value.
    EXPECT_EQ(e.Atributos()[1].valor, "");
    EXPECT_EQ(e.Atributos()[2].valor, "2");
}

TEST(EscanerXml, BrokenMarkupIsOnePartAndTheScanEnds) {
    // A part cut by the end of the text takes all that is left as its raw text. A tag broken by
    // another "<" ends just before it, so "<Box <Sphere/>" gives one Erronea and still reports the
    // Sphere. A single "<" counts as text.
    struct Caso {
        const char* texto;
        std::vector<std::string> partes;
    } casos[] = {
        {"<Box size='1 2", {"Erronea [<Box size='1 2]"}},
        {"<Box size='1'", {"Erronea [<Box size='1']"}},
        {"<Box <Sphere/>", {"Erronea [<Box ]", "Vacio Sphere"}},
        {"<!-- open", {"Erronea [<!-- open]"}},
        {"<![CDATA[ open", {"Erronea [<![CDATA[ open]"}},
        {"<?pi", {"Erronea [<?pi]"}},
        {"<!DOCTYPE x [", {"Erronea [<!DOCTYPE x []"}},
        {"</Group", {"Erronea [</Group]"}},
        {"<", {"Texto [<]"}},
        {"", {}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Partes(c.texto), c.partes) << c.texto;
}

TEST(EscanerXml, BinaryBytesGiveAFiniteSequence) {
    std::string basura;
    // The bytes come from a formula, so each run scans the same data and a failure can be
    // repeated.
    for (int i = 0; i < 20000; ++i)
        basura += static_cast<char>((i * 7919 + i / 13) % 256);
    basura += "<<<>>>&&&'\"\"<!<?</";
    EscanerXml e(basura);
    size_t partes = 0, ultimoFin = 0;
    while (e.Siguiente()) {
        ASSERT_GE(e.Fin(), ultimoFin);
        ASSERT_LE(e.Fin(), basura.size());
        ultimoFin = e.Fin();
        // Each part has to take up some text, so there must be fewer parts than bytes. The check
        // also stops the loop if the scanner stays in place.
        ASSERT_LT(++partes, basura.size());
    }
}

TEST(EscanerXml, ReferencesThatCannotBeReplacedWithoutLossStayAsWritten) {
    struct Caso {
        const char* valor;
        const char* esperado;
    } casos[] = {
        // Entities the scanner does not know, as from an internal subset.
        {"&red; &a.b-c_d:e;", "&red; &a.b-c_d:e;"},
        // Line breaks and tabs, in any form, against the value's own line breaks.
        {"a&#10;b&#13;c&#9;d&#xA;e&#xd;f&#x09;g&#010;",
         "a&#10;b&#13;c&#9;d&#xA;e&#xd;f&#x09;g&#010;"},
        // An "&" that would begin a reference keeps the reference that gave it.
        {"&amp;red; &amp;#10; &#38;lt; &#x26;#x41;", "&amp;red; &amp;#10; &#38;lt; &#x26;#x41;"},
        // Any other "&" is the character.
        {"&amp; &amp;; &amp;#; &amp;#x; &amp;1a; &amp;", "& &; &#; &#x; &1a; &"},
        {"&#65;&#x42; &lt;&gt;&apos;&quot;", "AB <>'\""},
    };
    for (const auto& c : casos) {
        std::string salida;
        // For example "&amp;red;" would turn into "&red;", which reads as a reference, so it is
        // kept. "&amp;1a;" may become "&1a;", because a name cannot begin with a digit.
        EscanerXml::ReemplazarReferencias(c.valor, salida);
        EXPECT_EQ(salida, c.esperado) << c.valor;
    }
    // The length counts from the "&" to the ";" inclusive, 5 for "&red;". The reference must stand
    // at the very start, so "x&red;" gives 0, as does one without its ";".
    EXPECT_EQ(EscanerXml::LongitudReferencia("&red; x"), 5u);
    EXPECT_EQ(EscanerXml::LongitudReferencia("&#x1F;"), 6u);
    for (const char* no : {"&", "&;", "& a;", "&#;", "&#x;", "&#1a;", "&1a;", "&red", "x&red;"})
        EXPECT_EQ(EscanerXml::LongitudReferencia(no), 0u) << no;
}
