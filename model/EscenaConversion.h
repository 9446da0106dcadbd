// The scene between the two encodings as the converter holds it: the elements a reader
// makes and a writer walks, and the header parts of the scene.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

enum class ClaseElemento : uint8_t {
    Nodo,        // a node, a USE (use set) or a prototype instance (instancia)
    Valor,       // a field with a value that holds no nodes
    Comentario,  // nombre: the text
    Ruta,        // partes: fromNode fromField toNode toField
    Importar,    // partes: inlineDEF importedDEF AS
    Exportar,    // partes: localDEF AS
    Proto,       // nombre; interfaz; hijos: the body
    ExternProto, // nombre; interfaz; cadenas: the url
    Conexion,    // partes: nodeField protoField
    Declaracion, // acceso tipoCampo nombre, maybe a value (cadenas / texto / hijos nodes)
};

struct ElementoConversion {
    ClaseElemento clase = ClaseElemento::Nodo;
    std::string nombre; // node type, prototype name, field name or comment text
    std::string def, use;
    std::string contenedor; // the field of the parent that holds this node
    bool instancia = false;
    std::string tipoCampo, acceso;
    bool conValor = false;
    std::string texto;      // value text (numbers, words), without brackets
    std::string_view crudo; // or the same in the text being converted
    std::string_view Texto() const { return crudo.empty() ? std::string_view(texto) : crudo; }
    std::vector<std::string> cadenas; // SFString / MFString values, without escapes
    std::string partes[4];
    std::string codigo; // a Script's code (XML: its CDATA)
    std::vector<std::unique_ptr<ElementoConversion>> hijos;
    std::vector<std::unique_ptr<ElementoConversion>> interfaz;
};

using ListaElementos = std::vector<std::unique_ptr<ElementoConversion>>;

inline std::unique_ptr<ElementoConversion> Nuevo(ClaseElemento c) {
    auto e = std::make_unique<ElementoConversion>();
    e->clase = c;
    return e;
}

struct EscenaConversion {
    std::string version = "3.0";
    std::string perfil;
    std::vector<std::string> componentes; // "name:level"
    std::vector<std::string> unidades;    // "category name factor"
    std::vector<std::pair<std::string, std::string>> metas;
    ListaElementos cuerpo;
};
