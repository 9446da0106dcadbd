// Reads a scene in the classic encoding and tells it part by part to a consumer: values by
// the types of their fields, comments where they stand, what cannot be read listed as a
// problem. It descends the text as its grammar nests, keeping nothing of what it has told.
#pragma once

#include "model/ConsumidorConversion.h"
#include "model/RutaConversion.h"
#include "model/TiposConversion.h"

#include <string>
#include <string_view>
#include <vector>

class LectorClasicoConversion {
public:
    LectorClasicoConversion(TiposConversion& tipos, RutaConversion& ruta,
                            ConsumidorConversion& consumidor)
        : tipos(tipos), ruta(ruta), consumidor(consumidor) {}

    void Leer(std::string_view t);

private:
    // The first line: the encoding and its version.
    void PrimeraLinea();
    // A header statement at the cursor (PROFILE, COMPONENT, UNIT, META); false for others.
    bool SentenciaCabecera(std::string_view w);
    void Inesperado();

    // Blanks and comments; the comments are told when guardar is set.
    void Saltar(bool guardar);
    static bool EsFinPalabra(char c);
    // The word at the cursor, not consumed; a bracket or brace is a word of one character.
    std::string_view Palabra() const;
    // The word after the blanks, not consumed.
    std::string_view Mirar();
    std::string_view SiguientePalabra();
    bool Espera(char c);
    std::string Cadena();

    static void Partir(std::string_view w, std::string& a, std::string& b);

    // A statement or a node at the cursor; false when there is none.
    bool Sentencia();
    void SentenciaRuta();
    void SentenciaImportar(bool importar);
    void SentenciaProto(bool externo);

    // Past blanks and comments (told): true at the end of a list, its closing character
    // passed over; the end of the text before it is a problem.
    bool FinDeLista(char cierre);

    // Statements up to the closing brace.
    void Cuerpo();

    // A prototype's interface; its fields are kept in campos.
    void Interfaz(bool externo, std::vector<CampoPropio>& campos);
    // A declared field after its access, type and name, with its value when conValor.
    void Declaracion(std::string_view acceso, std::string tipo, const std::string& nombre,
                     bool conValor, std::vector<CampoPropio>& campos);

    static bool EsNombre(std::string_view w);

    // A node, "USE name" or "DEF name node", held by the field contenedor; false when none
    // begins at the cursor.
    bool Nodo(std::string_view contenedor);
    void Campos(std::string_view nodo, bool instancia, bool conocido);
    // A field of the node after its name: a declaration, an IS, nodes or a value.
    void Campo(std::string_view nodo, bool instancia, bool conocido,
               std::vector<CampoPropio>& propios, std::string_view campo);

    void Conexion(std::string_view campo);

    // Whether a node (or USE, or NULL, or a list of them) begins at the cursor.
    bool SiguienteEsNodo();

    // The nodes of a node-valued field, each with the field as its container.
    void Nodos(std::string_view campo, bool varios);

    // A value that holds no nodes, by its type; an unknown type becomes MFString when the
    // value is a string.
    ValorConversion Valor(std::string& tipo, std::string_view nombre);
    ValorConversion ValorCadenas(std::string& tipo, std::string_view nombre);
    ValorConversion ValorLista(const std::string& tipo, std::string_view nombre);
    ValorConversion ValorImagen();
    ValorConversion ValorPalabras(const std::string& tipo);

    // The node body at the cursor, its braces, strings and comments balanced.
    void SaltarBloque();

    TiposConversion& tipos;
    RutaConversion& ruta;
    ConsumidorConversion& consumidor;
    CabeceraConversion cabecera;
    std::string_view texto;
    size_t pos = 0;
    bool avisado = false;
    std::string valor;                // a value's words when they are not the text's own
    std::vector<std::string> cadenas; // a value's strings
};
