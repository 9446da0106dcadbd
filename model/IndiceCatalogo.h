// Lookups into one node catalogue for the length of a read: node entries by name and the
// fields of an entry by name, each indexed the first time its name is met, so that a
// large scene costs no linear search per node or per field.
#pragma once

#include "base/Utilidad.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class GestorNodos;
struct Nodo;
struct Campo;

class IndiceCatalogo {
public:
    struct Entrada {
        const Nodo* nodo = nullptr;
        // Field name -> index of the first catalogue field of that name: an open table on a
        // cheap mix of the name's length and letters, as a node has a few dozen fields at most.
        struct Ranura {
            std::string_view nombre; // the catalogue field's own name
            int indice = -1;         // -1: the slot is free
        };
        std::vector<Ranura> campos; // a power of two in size, at most half full
        // For each catalogue field, the index of the first field of the same name.
        std::vector<int> primerIndice;
        bool sinAnidamiento = false; // listed among the nodes that keep their indentation
        bool tieneChildren = false;  // has a field named "children"
        std::string containerField;  // ContainerFieldPorDefecto of the name

        // Index of the first field of that name, -1 when there is none.
        int IndiceCampo(std::string_view nombre) const {
            if (campos.empty()) return -1;
            const size_t mascara = campos.size() - 1;
            for (size_t i = MezclaNombre(nombre) & mascara;; i = (i + 1) & mascara) {
                const Ranura& r = campos[i];
                if (r.indice < 0) return -1;
                if (r.nombre.size() == nombre.size() &&
                    std::char_traits<char>::compare(r.nombre.data(), nombre.data(),
                                                    nombre.size()) == 0)
                    return r.indice;
            }
        }
        // The node class of the field of that name: HIJOS_SFNODE or HIJOS_MFNODE, or
        // HIJOS_NINGUNO when it has no such field or the field holds no nodes.
        int32_t ClaseCampo(std::string_view nombre) const;
        // Indexes the field names of the entry's node.
        void IndexarCampos();
    };

    // The catalogue may be null: then no name is registered. sinAnidamiento: the names of
    // the nodes whose values keep their indentation, each between spaces.
    explicit IndiceCatalogo(const GestorNodos* nodos, std::string sinAnidamiento = {});
    ~IndiceCatalogo();

    // The entry of a registered name, or null (never for an empty name).
    const Entrada* Buscar(std::string_view nombre);
    // The catalogue's generic entry for unregistered nodes.
    const Nodo* Generico() const;
    const GestorNodos* Catalogo() const { return nodos; }
    bool EsQVR() const;

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    const GestorNodos* nodos;
    std::string sinAnidamiento;
    std::unordered_map<std::string, std::unique_ptr<Entrada>, Hash, std::equal_to<>> entradas;
    // The names met last, by the cheap mix of their length and letters, with their entries (null
    // for unregistered names): a scene repeats a few names, which then need no hashing.
    struct Reciente {
        std::string_view nombre; // the map's own key; no data while the slot is unused
        const Entrada* entrada = nullptr;
    };
    static constexpr size_t RECIENTES = 64;
    Reciente recientes[RECIENTES];
};
