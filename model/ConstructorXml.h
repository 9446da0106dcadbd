// Builds the scene tree straight from the lowering of the intermediate XML tree, as the
// classic parser builds it from the lowered text, without writing and reading that text.
// It takes the common forms: registered nodes with the fields of their attributes, their
// children grouped in fields, USE, ROUTE, comments, raw elements. On anything else (a
// field the node lacks, a value a field cannot take, a node no field holds, a name the
// parser would read otherwise) it stops, and the caller removes what was built and reads
// the lowered text instead, which gives the problems their messages.
//
// The texts of the intermediate tree are taken only when the whole tree was built
// (Terminar), so that the lowered text can still be made from it after a stop.
#pragma once

#include "model/CamposPendientes.h"
#include "model/DestinoBajada.h"
#include "model/IndiceCatalogo.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

class NodoArbol;
class TipoCampo;

class ConstructorXml : public DestinoBajada {
public:
    // The elements go under raiz. progreso: the progress page follows the elements, of
    // which there are about previstos (room is made for them).
    ConstructorXml(IndiceCatalogo& indice, NodoArbol* raiz, bool progreso, size_t previstos = 0);

    bool Elemento(NodoXml& e) override;
    void Campo(std::string_view nombre, bool lista) override;
    void CerrarLista() override;
    void CerrarNodo() override;
    bool Detenido() const override { return detenido; }

    // After the lowering: true when the whole tree was built; then the values are moved
    // out of the intermediate tree into their fields. The fields that no attribute gave
    // are still to be made (CompletarCampos), best once the intermediate tree is freed.
    bool Terminar();
    void CompletarCampos() { pendientes.Completar(); }
    // After a stop: the root's children are destroyed; the builder is done with.
    void Deshacer();

    // As the parser's: the unregistered type names met, each with a space before and after.
    const std::string& NombresNoRegistrados() const { return nombresNoRegistrados; }

private:
    enum class Clase : uint8_t { Raiz, Nodo, Lista, Crudo };
    struct Marco {
        NodoArbol* elemento;                    // the root, a node, or the field whose list is open
        const IndiceCatalogo::Entrada* entrada; // the node's
        size_t marcas;                          // start of the node's marks in creados
        Clase clase;
        size_t lugar = 0; // the node's place among the pending fields
    };
    // A text of the intermediate tree that goes into the tree built, at the end.
    enum class Forma : uint8_t { Tal, Valor, ValorSinAnidamiento, Codigo };
    struct Traslado {
        std::string* destino;
        std::string* origen;
        Forma forma;
    };

    void Detener() { detenido = true; }
    // The field of the entry's index i for the node of the frame, or null (and a stop)
    // when the node already has it: the parser would make a second one.
    NodoArbol* NuevoCampo(const Marco& m, int i, bool conDefecto);
    // The attributes of a registered node as its fields.
    void Atributos(const Marco& m, NodoXml& e, bool sinAnidamiento);
    // A registered node or a raw one, under the container; true when a body follows.
    bool AbrirNodo(NodoXml& e, NodoArbol* contenedor, bool enCuerpo);
    void Avanzar();

    IndiceCatalogo& indice;
    NodoArbol* raiz;
    bool progreso;
    size_t elementos = 0;
    bool detenido = false;
    // The field whose one value is the next element, after a field line without a list.
    NodoArbol* valorDe = nullptr;
    std::vector<Marco> pila;
    std::vector<uint8_t> creados;
    std::vector<Traslado> traslados;
    CamposPendientes pendientes;
    std::string nombresNoRegistrados = " ";
    std::unordered_set<std::string> noRegistrados;
};
