// Reads a scene in the XML encoding and tells it part by part to a consumer: values as the
// types of their fields give them, what has no classic form listed as a problem. It keeps
// only the elements open around the one it reads.
#pragma once

#include "model/ConsumidorConversion.h"
#include "model/RutaConversion.h"
#include "model/TiposConversion.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class EscanerXml;

class LectorXmlConversion {
public:
    LectorXmlConversion(TiposConversion& tipos, RutaConversion& ruta,
                        ConsumidorConversion& consumidor)
        : tipos(tipos), ruta(ruta), consumidor(consumidor) {}

    void Leer(std::string_view texto);

private:
    enum class Clase : uint8_t { Nodo, Declaracion, Proto, ExternProto };
    // A node, declaration or prototype being read: what its children ask of it.
    struct Elemento {
        Clase clase;
        std::string nombre; // node type or prototype name, field name
        bool instancia = false;
        bool codigoVacio = true;
        int zona = 0; // of a prototype: 0 its interface, 1 its body (as last told)
        std::vector<CampoPropio> campos; // a node's own fields, a prototype's interface
    };
    // An open XML element.
    struct Abierto {
        std::string nombre;
        int e = -1;        // the element its children belong to (index in elementos), if any
        int listaDe = -1;  // the element whose list its children join (-1: the scene's)
        bool lista = true; // whether children may stand in it at all
        int zona = -1;     // the part of a prototype its children join, if it is one
        bool nodo = false;
        bool propio = false; // it made the element e, which ends with it
    };

    void Parte(EscanerXml& esc);
    Abierto Abrir(EscanerXml& esc, const Abierto& arriba);
    bool AbrirCabecera(const EscanerXml& esc, const std::string& nombre, const Abierto& arriba,
                       Abierto& nuevo);
    void AbrirSentencia(const EscanerXml& esc, const std::string& nombre);
    void AbrirProto(const EscanerXml& esc, const std::string& nombre, Abierto& nuevo);
    void AbrirCampo(const EscanerXml& esc, const std::string& nombre, const Abierto& arriba,
                    Abierto& nuevo);
    void AbrirNodo(EscanerXml& esc, const std::string& nombre, const Abierto& arriba,
                   Abierto& nuevo);
    int NuevoElemento(Clase clase, std::string nombre, bool instancia);
    void Documentacion(const EscanerXml& esc, const std::string& de);
    void Cerrar(const Abierto& a);
    // Tells the consumer the part of the prototype the children of a join, when it changes.
    void Zona(const Abierto& a);

    static std::string Atr(const EscanerXml& esc, std::string_view nombre);
    // An attribute value in the form of its type.
    ValorConversion Valor(std::string_view tipo, const std::string& valor);
    // The character references the scanner keeps (a tab, a line break) are the characters
    // here, and so is "&amp;" before another reference.
    static void Decodificar(std::string_view v, std::string& r);

    TiposConversion& tipos;
    RutaConversion& ruta;
    ConsumidorConversion& consumidor;
    CabeceraConversion cabecera;
    std::vector<Abierto> pila;
    std::vector<Elemento> elementos;
    int saltados = 0;
    bool avisado = false;
    std::string decodificado;         // a value with its references replaced
    std::vector<std::string> cadenas; // the strings of a value
};
