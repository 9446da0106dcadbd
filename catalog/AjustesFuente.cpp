/*
 * Copies the font-related settings and eight scheme elements out of a configuration and back,
 * matching them by position through one shared element table. Desde and Aplicar mirror each other,
 * so a field added to one must be added to the other.
 */
#include "catalog/AjustesFuente.h"

const std::array<ElementoEsquema, AjustesFuente::NUM_ELEMENTOS> AjustesFuente::elementos = {
    COMENTARIO, CADENA, NORMAL, LLAVES_Y_CORCHETES, NODO, CAMPO, PALABRA_RESERVADA, IDENTIFICADOR};
const std::array<const char*, AjustesFuente::NUM_ELEMENTOS> AjustesFuente::nombres = {
    "Comments",   "Strings",     "Default Format", "Block markers",
    "Node Names", "Field Names", "Reserved Words", "Identifiers"};

AjustesFuente AjustesFuente::Desde(const Configuracion& c) {
    AjustesFuente a;
    a.textoEnriquecido = c.textoEnriquecido;
    a.fuente = c.fuente;
    a.tamFuenteEditor = c.tamFuenteEditor;
    a.tamFuenteCodigo = c.tamFuenteCodigo;
    a.colorFondo = c.colorFondo;
    a.general = c.esquema[GENERAL];
    for (int i = 0; i < NUM_ELEMENTOS; ++i)
        a.registros[i] = c.esquema[elementos[i]];
    return a;
}

// The scheme parser writes straight into the configuration, so both sizes, the background and the
// scheme are saved first and put back once the copy is taken. The font and rich-text flag are not
// part of the scheme text and need no restoring.
AjustesFuente AjustesFuente::Defecto(Configuracion& c) {
    const int editor = c.tamFuenteEditor, codigo = c.tamFuenteCodigo;
    const ColorTexto fondo = c.colorFondo;
    const auto esquema = c.esquema;
    c.LeerEsquemaColores(Configuracion::ESQUEMA_DEFECTO);
    AjustesFuente a = Desde(c);
    c.tamFuenteEditor = editor;
    c.tamFuenteCodigo = codigo;
    c.colorFondo = fondo;
    c.esquema = esquema;
    return a;
}

void AjustesFuente::Aplicar(Configuracion& c) const {
    c.textoEnriquecido = textoEnriquecido;
    c.fuente = fuente;
    c.tamFuenteEditor = tamFuenteEditor;
    c.tamFuenteCodigo = tamFuenteCodigo;
    c.colorFondo = colorFondo;
    c.esquema[GENERAL] = general;
    for (int i = 0; i < NUM_ELEMENTOS; ++i)
        c.esquema[elementos[i]] = registros[i];
}
