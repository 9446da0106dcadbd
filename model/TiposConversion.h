// Types of the fields of the catalogue's nodes, of the scene's prototypes and of the nodes
// with their own declarations; the element name of each DEF name. Filled as a reader meets
// the declarations, asked by the readers and by the writers. Names of nodes that a writer
// asked about are kept, so that a prototype declared with one of those names afterwards
// is seen: the writer then learnt its fields too late (see Tardio).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class GestorNodos;

// A field a node or a prototype declares: its name and type.
struct CampoPropio {
    std::string nombre, tipo;
};

class TiposConversion {
public:
    explicit TiposConversion(const GestorNodos* nodos) : nodos(nodos) {}

    // The type of a field of a node (its own declared fields first); empty when unknown.
    std::string DeCampo(std::string_view nodo, bool instancia,
                        const std::vector<CampoPropio>& propios, std::string_view campo) const;
    // Whether the node's fields are known: a prototype of the scene or a catalogue node.
    bool Conocido(std::string_view nodo, bool instancia) const;
    std::string ContenedorPorDefecto(std::string_view tipo, bool instancia) const;
    // The fields of a prototype, added to those already declared with its name.
    void Declarar(std::string_view proto, const std::vector<CampoPropio>& interfaz);

    // What a writer asks goes through these, which keep the name asked about.
    std::string DeCampoEscrito(std::string_view nodo, bool instancia,
                               const std::vector<CampoPropio>& propios, std::string_view campo);
    bool ConocidoEscrito(std::string_view nodo, bool instancia);
    std::string ContenedorEscrito(std::string_view tipo, bool instancia);
    // A prototype was declared with a name a writer had asked about before.
    bool Tardio() const { return tardio; }

    bool EsProto(std::string_view nombre) const;
    bool EsNodoCatalogo(std::string_view nombre) const;

    // The node type each DEF name stands for.
    std::unordered_map<std::string, std::string> defs;

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    using Campos = std::unordered_map<std::string, std::string, Hash, std::equal_to<>>;

    void Preguntado(std::string_view nombre);

    const GestorNodos* nodos;
    std::unordered_map<std::string, Campos, Hash, std::equal_to<>> protos;
    std::unordered_set<std::string, Hash, std::equal_to<>> preguntados;
    bool tardio = false;
};
