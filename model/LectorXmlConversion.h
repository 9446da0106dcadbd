// Reads a scene in the XML encoding into the converter's scene form, its values as the
// types of their fields give them, listing what has no classic form.
#pragma once

#include "model/EscenaConversion.h"
#include "model/RutaConversion.h"
#include "model/TiposConversion.h"

#include <string>
#include <string_view>
#include <vector>

class EscanerXml;

class LectorXmlConversion {
public:
    LectorXmlConversion(TiposConversion& tipos, RutaConversion& ruta) : tipos(tipos), ruta(ruta) {}

    void Leer(std::string_view texto, EscenaConversion& escena);

private:
    struct Abierto {
        std::string nombre;
        ElementoConversion* e; // the element its children belong to, if any
        ListaElementos* lista; // where children go; null where none may stand
        bool nodo;
    };

    Abierto Abrir(EscanerXml& esc, EscenaConversion& escena, const Abierto& arriba);

    void AbrirCampo(const EscanerXml& esc, const std::string& nombre, const Abierto& arriba,
                    Abierto& nuevo);
    void AbrirNodo(EscanerXml& esc, const std::string& nombre, const Abierto& arriba,
                   Abierto& nuevo);
    void Documentacion(const EscanerXml& esc, const std::string& de);

    void Cerrar(const Abierto& a);

    static std::string Atr(const EscanerXml& esc, std::string_view nombre);

    // An attribute value into the form of its type.
    static void PonerValor(ElementoConversion& e, std::string_view tipo, std::string valor);

    // The character references the scanner keeps (a tab, a line break) are the characters
    // here, and so is "&amp;" before another reference.
    static void Decodificar(std::string& v);

    TiposConversion& tipos;
    RutaConversion& ruta;
    std::vector<Abierto> pila;
    int saltados = 0;
    bool avisado = false;
};
