// The XML side of the scene reader: builds the intermediate element tree (ArbolXML of
// NodoXml) from the scene body with EscanerXml, and lowers it into text in the classic
// encoding for ParserClasico. Texts taken from the XML (attribute values, comments, raw
// elements, DEF and USE names, ROUTE ends) go into a table and the lowered text refers to
// them by mark, so the parser takes them whole. Building, lowering and destroying the
// tree use explicit stacks, so deep nesting cannot exhaust the call stack.
#pragma once

#include "base/ArenaLectura.h"
#include "base/PoolBloques.h"
#include "base/Utilidad.h"
#include "model/DestinoBajada.h"
#include "model/EscanerXml.h"
#include "model/IndiceCatalogo.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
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

class LectorXml {
public:
    // "XML error." lines go to problemas.
    LectorXml(IndiceCatalogo& indice, ListaLineas& problemas);

    // Builds the intermediate tree from the body text (not copied), up to its first closing
    // Scene tag. cierreEscena: the body must hold that tag. When the scan stops at a part it does
    // not take, or the body ends with elements still open, the problem "XML error." is recorded
    // with the path of the element where reading stopped.
    void ConstruirArbol(std::string_view cuerpo, bool cierreEscena);
    ArbolXML& Arbol() { return arbol; }
    // Where the first closing Scene tag of the last body ends, npos when it has none: what
    // follows it is no body.
    size_t FinCierreEscena() const { return finCierreEscena; }

    // Lowers the tree: the lines, separated by "\n", are appended to texto; the texts the
    // marks refer to go into textos.
    void Bajar(std::string& texto, std::vector<std::string>& textos);
    // Lowers the tree into the destination, until it stops taking. The attributes, texts
    // and names are left in the tree, except what the destination takes from it.
    void Bajar(DestinoBajada& destino);
    // The tree as before any lowering, for another one.
    void DesmarcarLeidos();
    // Elements and comments in the tree built last.
    size_t NumElementos() const { return numElementos; }

    // An attribute value as a field value: trimmed, its line breaks as CR LF and, unless the
    // node keeps its indentation (sinAnidamiento), without the indentation of its
    // continuation lines; no separators at the end. Line breaks and tabs given by character
    // references are still references here ("&#10;", see EscanerXml::ReemplazarReferencias),
    // so they are neither lines nor blanks and the writer gives them back as they were.
    static std::string ValorDeCampo(std::string valor, bool sinAnidamiento);

    // A path as the parser writes it: "\" + name (+ ":" + DEF) per element from the top.
    static std::string RutaXml(const NodoXml* elemento);

private:
    NodoXml* AbrirElemento(NodoXml* actual, std::string_view cuerpo, bool& detener);
    void ErrorXml(const NodoXml* donde);
    std::string ContainerFieldCrudo(std::string_view nombre, bool registrado, const NodoXml* padre);

    IndiceCatalogo& indice;
    ListaLineas& problemas;
    EscanerXml escaner;
    ArbolXML arbol;
    size_t finCierreEscena = std::string_view::npos;
    size_t numElementos = 0;
    // The open elements of the tree being built, by name.
    std::unordered_map<std::string_view, int, HashNombre> abiertosArbol;
    // The part scanned last is still to be read: it ended a raw element cut short.
    bool repetirParte = false;
};
