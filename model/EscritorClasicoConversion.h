// Writes a scene in the classic encoding as a reader tells it: the nodes of one field
// together under the field where its first node stands, the IS of a declared field on its
// declaration, a Script's code in its url. A node's parts go straight out while nothing
// before them may still change; from the first part that may (a declaration, whose IS can
// come later, or a field's list of nodes that later nodes may join) the node holds what
// follows apart and joins it at its end.
#pragma once

#include "model/EscritorConversion.h"

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class EscritorClasicoConversion : public EscritorConversion {
public:
    EscritorClasicoConversion(TiposConversion& tipos, std::string_view fin, int anidamiento,
                              const AnticipoConversion& anticipo);

    void Comentario(std::string_view texto) override;
    void Ruta(std::string_view deNodo, std::string_view deCampo, std::string_view aNodo,
              std::string_view aCampo) override;
    void Importar(std::string_view deInline, std::string_view importado,
                  std::string_view como) override;
    void Exportar(std::string_view local, std::string_view como) override;
    void InicioNodo(const NodoConversion& nodo) override;
    void Valor(std::string_view campo, const ValorConversion& valor) override;
    void Conexion(std::string_view campoNodo, std::string_view campoProto) override;
    void Codigo(std::string_view texto) override;
    void FinNodo() override;
    void InicioDeclaracion(const DeclaracionConversion& declaracion) override;
    void FinDeclaracion() override;
    void InicioProto(std::string_view nombre, bool externo) override;
    void ZonaProto(bool cuerpo) override;
    void UrlProto(std::span<const std::string> url) override;
    void FinProto() override;
    void Fin() override;

private:
    enum class TipoMarco : uint8_t { Raiz, Nodo, Declaracion, Proto, Descarte };
    // What a node holds apart until its end.
    struct Pieza {
        enum class Clase : uint8_t { Texto, Grupo, Declaracion } clase;
        TramoConversion tramo;
        std::string campo; // of a group: the field; of a declaration: its name
        bool varios = true;
        std::string cabeza; // of a declaration: "access type name"
    };
    // How the nodes of a declaration's value are written.
    enum class ModoCampo : uint8_t { Ninguno, Varios, Uno, Indeciso };
    struct Marco {
        TipoMarco tipo;
        int nivel = 0;
        TramoConversion* destino = nullptr;
        size_t numero = 0;     // of a node or prototype
        bool retenido = false; // all of it held until its end
        bool marcado = false;  // to be held next pass
        // a node
        std::string nombre;
        bool instancia = false;
        std::vector<CampoPropio> propios;
        bool sabidas = false; // propios known ahead, all of them
        std::vector<std::pair<std::string, std::string>> conexiones;
        std::vector<std::string> escritas; // IS lines written for fields not declared yet
        std::vector<std::string> campos;   // the fields whose nodes were begun
        bool grupoDirecto = false;         // a list of nodes written out, its "]" to come
        std::string campoDirecto;
        std::string colaSimple; // a single-node field that ends what was written out
        std::deque<Pieza> piezas;
        std::string codigo;
        int urls = 0;
        // a declaration
        ModoCampo modo = ModoCampo::Ninguno;
        std::string cabeza;
        bool conNodo = false;
        std::string valorTipo, valorTexto; // an undecided field value, kept
        std::vector<std::string> valorCadenas;
        // a prototype
        bool externo = false, cuerpo = false, cuerpoEmpezado = false;
        TramoConversion cuerpoRetenido;
        std::vector<std::string> url;
    };

    Marco& Arriba() { return marcos.back(); }
    bool Descartando() const;
    // Where a part that holds no nodes of a field goes in the frame, and its level.
    TramoConversion& Lugar(Marco& m, bool comentario = false);
    TramoConversion& LugarNodo(Marco& m);
    TramoConversion& LugarProto(Marco& m);
    int NivelHijo(const Marco& m) const;

    void EscribirCabecera();
    void LineasComentario(TramoConversion& t, int nivel, std::string_view texto) const;
    void EscribirValor(std::string& s, const ValorConversion& v) const;
    static std::string ValorPorDefecto(std::string_view tipo);

    // A node in a node: it joins the list of its field, or begins it.
    void NodoEnNodo(Marco& m, const NodoConversion& n, size_t numero);
    // A node in a declaration's list of nodes.
    void NodoEnCampo(Marco& m, const NodoConversion& n, size_t numero);
    void AbrirNodo(const NodoConversion& n, size_t numero, TramoConversion& t, int nivel,
                   bool enLinea);
    void Descartar();
    void CerrarNodo(Marco& m);
    void CerrarPiezas(Marco& m);

    void AbrirDeclaracion(Marco& padre, const DeclaracionConversion& d);
    void EmpezarDeclaracion(Marco& m, const DeclaracionConversion& d);

    std::deque<Marco> marcos;             // references stay: pieces are written through them
    RutaConversion camino{{}, nullptr};   // of the nodes being written, for problems
    TramoConversion comentariosIniciales; // before the header is written
    bool externaAbierta = false;          // writing the interface of an EXTERNPROTO
};
