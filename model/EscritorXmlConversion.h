// Writes a scene in the XML encoding as a reader tells it: values as attributes, the
// declarations of a node first, its IS connections together, a Script's code as CDATA, the
// nodes of a prototype instance's field inside one fieldValue. A node's parts go straight
// out; a value that comes after the node's content (the classic text allows it) joins its
// start tag, and declarations and IS connections that come late join theirs, when the node
// or the declaration ends: the text after them moves, which is the node's own.
#pragma once

#include "model/EscritorConversion.h"
#include "model/VocabularioX3D.h"

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

class EscritorXmlConversion : public EscritorConversion {
public:
    // codigoEnUrl: a Script's code comes as the one string of its url (classic text).
    EscritorXmlConversion(TiposConversion& tipos, std::string_view fin, int anidamiento,
                          const AnticipoConversion& anticipo, bool codigoEnUrl);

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
    enum class TipoMarco : uint8_t { Raiz, Nodo, Declaracion, Proto, ExternProto };
    // Of a node held whole: the part of its rest for one field of an instance (campo) or
    // for the other elements (campo empty).
    struct Pieza {
        std::string campo, texto;
    };
    struct Marco {
        TipoMarco tipo;
        int nivel = 0;
        std::string* destino = nullptr;
        size_t numero = 0;
        bool retenido = false, marcado = false;
        bool etiquetaAbierta = true; // of a node or declaration: its ">" or "/>" to come
        // a node
        std::string elemento, nombre;
        bool instancia = false;
        bool contenido = false; // more than values
        size_t finEtiqueta = 0; // where values that come late go
        std::string tardios;    // those values
        bool restoEmpezado = false;
        size_t finDeclaraciones = 0;
        std::string conexiones, conexionesTardias; // connect lines
        bool isEscrito = false;
        size_t finIs = 0;
        std::string codigo;
        bool urlTomada = false;
        std::vector<std::string> grupos; // the fields of an instance given nodes
        bool grupoAbierto = false;       // the last of them, its fieldValue open
        std::string declaracionTardia;   // one after the node's other elements
        std::string declaraciones;       // held whole: the declarations
        std::deque<Pieza> resto;         // and the rest
        // a declaration
        const char* cierre = "";
        bool tardia = false; // it joins the node's declarations at its end
        // a prototype
        bool cuerpo = false, cuerpoEmpezado = false;
        std::string cuerpoRetenido;
        bool conUrl = false;
        std::string nombreProto, antesDeUrl;
    };

    static std::string Citar(std::string_view v) { return "'" + EscaparXml(v) + "'"; }
    static void Atributo(std::string& s, std::string_view nombre, const ValorConversion& v);
    void EscribirCabecera();

    Marco& Arriba() { return marcos.back(); }
    // Where an element goes in the frame, and its level.
    std::string& Lugar(Marco& m, bool comentario = false);
    int NivelHijo(const Marco& m) const;
    // In a node: what is more than a value closes its start tag.
    void Contenido(Marco& m);
    std::string& LugarDeclaracion(Marco& m);
    std::string& LugarResto(Marco& m);
    std::string& LugarGrupo(Marco& m, const std::string& campo);
    void EmpezarResto(Marco& m);
    void CerrarGrupo(Marco& m);
    std::string BloqueIs(const Marco& m, const std::string& conexiones) const;
    void CerrarNodo(Marco& m);
    void CerrarRetenido(Marco& m);
    void EscribirCodigo(const Marco& m, std::string& d) const;
    // An element of one line, where it goes in the frame above.
    void Elemento(std::string_view linea, bool comentario = false);

    std::deque<Marco> marcos;
    std::string comentariosIniciales; // before the header is written
    bool codigoEnUrl;
};
