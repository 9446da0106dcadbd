// The scene between the two encodings, as a stream: a reader tells each part of the scene in
// the order of its text to a consumer (the writer of the other encoding), which writes it as
// it comes. The views and spans passed are valid during the call only: they point into the
// text being converted or into a small buffer of the reader's own.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The header of the scene: the encoding's version, its profile, components, units and metas.
struct CabeceraConversion {
    std::string version = "3.0";
    std::string perfil;
    std::vector<std::string> componentes; // "name:level"
    std::vector<std::string> unidades;    // "category name factor"
    std::vector<std::pair<std::string, std::string>> metas;

    bool operator==(const CabeceraConversion&) const = default;
};

// The start of a node, of a USE or of a prototype instance.
struct NodoConversion {
    std::string_view nombre; // node type or prototype name
    std::string_view def, use;
    std::string_view contenedor; // the field of the parent that holds it, when the text says
    bool instancia = false;
};

// A value that holds no nodes: words and numbers, or strings for the string types.
struct ValorConversion {
    std::string_view tipo;                // of the field; empty when unknown
    std::string_view texto;               // without brackets
    std::span<const std::string> cadenas; // SFString, MFString: without quotes and escapes
};

// A field declared by a prototype or a node, or a prototype instance's field value
// (acceso "fieldValue").
struct DeclaracionConversion {
    std::string_view nombre, tipo;
    std::string_view acceso; // the X3D access type, or "fieldValue"
    bool conValor = false;   // a value is given (its nodes follow for the node types)
    ValorConversion valor;   // the value of the other types
};

class ConsumidorConversion {
public:
    virtual ~ConsumidorConversion() = default;

    // The header as read so far, each time a part of it is read.
    virtual void Cabecera(const CabeceraConversion& cabecera) = 0;

    virtual void Comentario(std::string_view texto) = 0;
    virtual void Ruta(std::string_view deNodo, std::string_view deCampo, std::string_view aNodo,
                      std::string_view aCampo) = 0;
    virtual void Importar(std::string_view deInline, std::string_view importado,
                          std::string_view como) = 0;
    virtual void Exportar(std::string_view local, std::string_view como) = 0;

    // A node, its values, its IS connections, its code (a Script's) and the elements inside
    // it (the nodes of its fields among them), then its end.
    virtual void InicioNodo(const NodoConversion& nodo) = 0;
    virtual void Valor(std::string_view campo, const ValorConversion& valor) = 0;
    virtual void Conexion(std::string_view campoNodo, std::string_view campoProto) = 0;
    virtual void Codigo(std::string_view texto) = 0;
    virtual void FinNodo() = 0;

    // A declaration; the nodes of its value come before its end.
    virtual void InicioDeclaracion(const DeclaracionConversion& declaracion) = 0;
    virtual void FinDeclaracion() = 0;

    // A prototype: what follows goes to its interface or to its body as ZonaProto tells
    // (the interface first), an external one's url at any point, then its end.
    virtual void InicioProto(std::string_view nombre, bool externo) = 0;
    virtual void ZonaProto(bool cuerpo) = 0;
    virtual void UrlProto(std::span<const std::string> url) = 0;
    virtual void FinProto() = 0;

    // The end of the text.
    virtual void Fin() = 0;
};
