// The XML side of the scene reader: builds the intermediate element tree (ArbolXML of
// NodoXml) from the scene body with EscanerXml, and lowers it into text in the classic
// encoding for ParserClasico. Texts taken from the XML (attribute values, comments, raw
// elements, DEF and USE names, ROUTE ends) go into a table and the lowered text refers to
// them by mark, so the parser takes them whole. Building, lowering and destroying the
// tree use explicit stacks, so deep nesting cannot exhaust the call stack.
#pragma once

#include "base/Utilidad.h"
#include "model/DestinoBajada.h"
#include "model/EscanerXml.h"
#include "model/IndiceCatalogo.h"
#include "model/NodoXml.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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
    // The comment scanned last, appended to destino.
    void AnadirComentario(NodoXml* destino);
    // The end tag scanned last closes actual (sinHijos, the outermost open USE or ROUTE,
    // follows); false when it ends the body instead.
    bool CerrarElemento(NodoXml*& actual, NodoXml*& sinHijos);
    // The element of the start tag scanned last, appended to actual; the element open
    // after it (itself, or actual when it is empty or raw). detener: reading must stop.
    NodoXml* AbrirElemento(NodoXml* actual, std::string_view cuerpo, bool& detener);
    // A registered node whose parent's type has no field for it: made raw and reported.
    void ComprobarContainerField(NodoXml& e, const NodoXml& padre);
    // The raw element's text, scanned to its end tag; true when that tag was found.
    // delPadre: the end tag of an element that encloses it ended the text first.
    bool LeerTextoCrudo(NodoXml& e, std::string_view cuerpo, bool vacio, bool& delPadre);
    // The four ends of a ROUTE, trimmed, in order.
    void LeerExtremosROUTE(NodoXml& e);
    // The attributes of a node: containerField, DEF and USE apart, the rest as fields.
    void LeerAtributos(NodoXml& e, const NodoXml& padre);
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
