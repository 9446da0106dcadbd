// Reads a scene in the classic encoding into the converter's scene form: values by the
// types of their fields, comments kept where they stand, what cannot be read listed.
#pragma once

#include "model/EscenaConversion.h"
#include "model/RutaConversion.h"
#include "model/TiposConversion.h"

#include <string>
#include <string_view>
#include <vector>

class LectorClasicoConversion {
public:
    LectorClasicoConversion(TiposConversion& tipos, RutaConversion& ruta)
        : tipos(tipos), ruta(ruta) {}

    void Leer(std::string_view t, EscenaConversion& escena);

private:
    void Inesperado();

    // Blanks and comments; the comments go to the list when one is given.
    void Saltar(ListaElementos* comentarios);
    static bool EsFinPalabra(char c);
    // The word at the cursor, not consumed; a bracket or brace is a word of one character.
    std::string_view Palabra() const;
    // The word after the blanks, not consumed.
    std::string_view Mirar();
    std::string_view SiguientePalabra();
    bool Espera(char c);
    std::string Cadena();

    static void Partir(std::string_view w, std::string& a, std::string& b);

    // A statement or a node at the cursor, appended to the list; false when there is none.
    bool Sentencia(ListaElementos& lista);

    // Past blanks and comments (kept in comentarios): true at the end of a list, its closing
    // character passed over; the end of the text before it is a problem.
    bool FinDeLista(char cierre, ListaElementos* comentarios);

    // Statements up to the closing brace.
    void Cuerpo(ListaElementos& lista);

    void Interfaz(ElementoConversion& proto);

    static bool EsNombre(std::string_view w);

    // A node, "USE name" or "DEF name node"; null when none begins at the cursor.
    std::unique_ptr<ElementoConversion> Nodo();

    void Campos(ElementoConversion& n, bool conocido);

    void Conexion(ElementoConversion& n, const std::string& campo);

    // Whether a node (or USE, or NULL, or a list of them) begins at the cursor.
    bool SiguienteEsNodo();

    // The nodes of a node-valued field, each with the field as its container.
    void Nodos(ListaElementos& lista, const std::string& campo, bool varios);

    // A value by its type; node-valued declarations take nodes.
    void Valor(ElementoConversion& e, const std::string& tipo);

    // The node body at the cursor, its braces, strings and comments balanced.
    void SaltarBloque();

    TiposConversion& tipos;
    RutaConversion& ruta;
    std::string_view texto;
    size_t pos = 0;
    bool avisado = false;
};
