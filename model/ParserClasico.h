// The classic-encoding parser: builds the scene tree from text in the classic encoding
// (node types with bodies in braces, fields and values, DEF and USE, ROUTE, PROTO,
// EXTERNPROTO, "#" comments). Node types and field names are checked against the node
// catalogue, every registered node gets all its field elements with the catalogue's
// defaults, unregistered nodes and PROTO instances keep their bodies as raw text, and
// every problem becomes a line (element path + message); reading goes on to the end, and
// the list keeps the first 25 problems and a line telling how many more there were.
// Nesting is followed with an explicit stack, so deep scenes cannot exhaust the call stack.
// Here are the grammar's productions, each named after what it reads; the cursor over the
// text is LexicoClasico, the raw bodies and lists BloquesCrudos.
//
// The XML reader hands its lowered text to the same parser. There, every text taken from
// the XML (attribute values, comments, raw elements, DEF and USE names, ROUTE ends) stands
// as a mark MARCA_INICIO + index + MARCA_FIN into a table of texts, and is taken whole.
#pragma once

#include "base/Utilidad.h"
#include "model/BloquesCrudos.h"
#include "model/CamposPendientes.h"
#include "model/IndiceCatalogo.h"
#include "model/LexicoClasico.h"
#include "model/ProblemasLectura.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

class NodoArbol;
class TipoRaiz;
class TipoCampo;
struct Nodo;

// The lowered XML names an unregistered node so.
constexpr std::string_view PREFIJO_NO_REGISTRADO = "NotRegisteredNode_";

class ParserClasico {
public:
    // problemas receives the problem lines; the lines already in it count towards the
    // maximum. progreso: the progress page is shown and follows the lines read.
    ParserClasico(IndiceCatalogo& indice, ListaLineas& problemas, bool progreso);

    // Parses the lines into children of raiz (the top-level parent). textos is the table
    // of the lowered XML text, null for classic-encoding text.
    void Parsear(const std::vector<std::string_view>& lineas, NodoArbol* raiz,
                 bool saltarPrimeraLinea, std::vector<std::string>* textos);

    // An unregistered node or PROTO instance of the type, appended to padre, with its code
    // field (the catalogue's generic node's first field), whose value is to be its text.
    static NodoArbol* NuevoNodoCrudo(NodoArbol* padre, const Nodo* generico, std::string tipo,
                                     std::string def, TipoCampo*& codigo);

    // The unregistered node type names met, each with a space before and after.
    const std::string& NombresNoRegistrados() const { return nombresNoRegistrados; }
    // The declared PROTO names, each with a space before and after.
    const std::string& NombresProto() const { return nombresProto; }

private:
    struct Marco {
        NodoArbol* elemento; // the node whose body is read, or the field whose list is read
        NodoArbol* padre;    // the node's parent (its path heads some problems)
        const IndiceCatalogo::Entrada* entrada; // the node's catalogue entry
        size_t marcas;                          // start of the node's marks in creados
        bool lista;
        size_t lugar = 0; // the node's place among the pending fields
    };

    // The lowered XML's table of texts, null for classic-encoding text.
    bool DeXml() const { return lexico.Textos() != nullptr; }
    std::string& Texto(size_t n) { return (*lexico.Textos())[n]; }
    size_t NumTextos() const { return lexico.Textos()->size(); }

    // The node the word begins (USE, DEF, a node type) appended to padre; the new
    // registered node, whose body is to be read, or null.
    NodoArbol* LeerNodo(NodoArbol* padre, const std::string& palabra);
    void LeerUSE(NodoArbol* padre);
    // An unregistered node or PROTO instance, its body kept as text.
    void LeerNodoCrudo(NodoArbol* padre, const std::string& tipo, std::string def);
    // The node's body and all the bodies and lists within it, through the stack.
    void LeerCuerpos(NodoArbol* nodo, NodoArbol* padre);
    // One step in the body on top of the stack, or in its node list.
    void PasoCuerpo();
    // Where no word follows: a mark of the lowered XML (an attribute), or the body's end.
    void LeerAtributoOFin(const Marco& marco);
    // A word that is no field of the node, reported and passed over.
    void LeerSinCampo(const Marco& marco, const std::string& palabra);
    void PasoLista();
    void TerminarCuerpo();
    void LeerAtributo(const Marco& marco, size_t indice);
    void LeerValorCampo(NodoArbol* nodo, const IndiceCatalogo::Entrada* entrada, NodoArbol* campo);
    void LeerNodoDeCampo(NodoArbol* campo, const std::string& palabra);
    void LeerValor(NodoArbol* nodo, const IndiceCatalogo::Entrada* entrada, std::string& valor);
    void LeerLista(NodoArbol* nodo, bool sinAnidamiento, std::string& valor);
    void LeerROUTE(NodoArbol* padre, bool toque);
    // PROFILE, COMPONENT, UNIT and META at the top level, kept in the root's header; false
    // (nothing read) when a body follows, as for a node of that name.
    bool LeerSentenciaCabecera(NodoArbol* raiz, const std::string& palabra);
    // IMPORT and EXPORT at the top level; false when a body follows.
    bool LeerIMPORToEXPORT(NodoArbol* raiz, const std::string& palabra);
    // A field declared in a Script's body.
    void LeerDeclaracion(NodoArbol* nodo, const IndiceCatalogo::Entrada* entrada,
                         const std::string& acceso);
    void AnotarPROTO(const std::string& nombre);
    // The name and the interface in brackets of a PROTO or an EXTERNPROTO; false, after the
    // error, when no interface follows the name.
    bool LeerNombreEInterfaz(NodoArbol* padre, const std::string& error, std::string& nombre,
                             std::string& interfaz, bool& completo);
    void LeerPROTO(NodoArbol* padre);
    void LeerEXTERNPROTO(NodoArbol* padre);
    void SaltarNodoSinCampo(const std::string& palabra);
    void SaltarValorSinCampo(NodoArbol* nodo, const IndiceCatalogo::Entrada* entrada);
    NodoArbol* CrearCampo(NodoArbol* nodo, const IndiceCatalogo::Entrada* entrada,
                          std::string_view nombre, size_t marcas, bool conDefecto = true);
    // The field of the entry's index i. conDefecto false: a value field gets no value, as
    // its value is given next.
    NodoArbol* CrearCampoDeIndice(NodoArbol* nodo, const IndiceCatalogo::Entrada* entrada, int i,
                                  size_t marcas, bool conDefecto);

    IndiceCatalogo& indice;
    ProblemasLectura problemas;
    LexicoClasico lexico;
    BloquesCrudos bloques;
    bool qvr = false;
    bool vrml97 = false; // a classic file whose first line is "#VRML V2.0"
    TipoRaiz* datosRaiz = nullptr;

    std::string nombresNoRegistrados = " ";
    std::string nombresProto = " ";
    // The same names, to look them up.
    std::unordered_set<std::string> noRegistrados;
    std::unordered_set<std::string> protos;
    std::vector<Marco> pila;
    std::vector<uint8_t> creados; // per open node body: which catalogue fields it has
    // The fields that the bodies read did not give, made at the end.
    CamposPendientes pendientes;
};
