// The intermediate element tree of an XML scene body (ArbolXML of NodoXml), as LectorXml
// builds it and lowers it: each element with its name, the field of its parent that holds it,
// its DEF or USE name, its attributes in order and its children. One read makes and frees
// its elements, from a pool and an arena of the read; a tree is freed without recursion.
#pragma once

#include "base/ArenaLectura.h"
#include "base/PoolBloques.h"
#include "model/IndiceCatalogo.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

struct NodoXml;
using AtributosXml = std::vector<std::pair<std::string, std::string>,
                                 AsignadorLectura<std::pair<std::string, std::string>>>;
using HijosXml = std::vector<std::unique_ptr<NodoXml>, AsignadorLectura<std::unique_ptr<NodoXml>>>;

struct NodoXml {
    NodoXml() = default;
    ~NodoXml();
    NodoXml(const NodoXml&) = delete;
    NodoXml& operator=(const NodoXml&) = delete;
    TRAMOYA_POOL_BLOQUES_DEVOLVIBLE(NodoXml) // made and freed by one read

    std::string nombre;         // element name; "Comentario" for comments
    std::string containerField; // the parent's field that holds it; "comentarios", "routes"
    std::string texto;          // comment text, or the raw XML text of a raw element
    std::string def;
    std::string use;
    bool leido = false; // lowered already
    bool comentario = false;
    bool suelto = false;     // a comment or a ROUTE: it stays where it stands among the nodes
    bool crudo = false;      // kept as raw XML text
    bool registrado = false; // its name is in the node catalogue
    // The catalogue entry of its name, null when the name is not registered.
    const IndiceCatalogo::Entrada* entrada = nullptr;
    // Kept raw because its parent's type has no field for it; its name is registered.
    bool fueraDeCampo = false;
    // The attributes to lower as fields, in order; for ROUTE the four ends
    // (fromNode, fromField, toNode, toField).
    AtributosXml atributos;
    NodoXml* padre = nullptr;
    HijosXml hijos;
};

// The root of the intermediate tree.
class ArbolXML : public NodoXml {
public:
    ArbolXML() { nombre = "Escena"; }
    // Children destroyed, texts emptied, the name back to "Escena".
    void Reiniciar();
};
