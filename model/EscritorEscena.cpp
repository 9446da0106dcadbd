#include "model/EscritorEscena.h"

#include "base/DestinoLista.h"
#include "base/Utilidad.h"

#include "base/Interaccion.h"
#include "catalog/Configuracion.h"
#include "catalog/GestorNodos.h"
#include "model/EscanerXml.h"
#include "model/NodoArbol.h"
#include "model/VocabularioXml.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr int ELEMENTOS_PROGRESO = 500;
constexpr int PASO_PROGRESO = 256;
constexpr int NIVEL_MAXIMO_SANGRIA = 60;

// Raw elements: written back as the XML text that was read.
bool EsTipoCrudo(std::string_view tipo) {
    return tipo == "ProtoDeclare" || tipo == "ProtoInstance" || tipo == "ExternProtoDeclare" ||
           tipo == "Script";
}

const std::string& NombreCampo(const TipoCampo* c) {
    return c->campo ? c->campo->nombre : c->nombre;
}

const std::string& DefectoCampo(const TipoCampo* c) {
    static const std::string vacio;
    return c->campo ? c->campo->valorDefecto : vacio;
}

// A value field whose value is worth writing: not empty and not the default.
bool ValorEscribible(const TipoCampo* c) {
    std::string_view v = RecortarVista(c->valor);
    return !v.empty() && v != DefectoCampo(c);
}

// Calls f for each part of the text split at every CR that ends it or is followed by LF;
// a line end at the very end does not start another part.
template <class F> void PartirLineas(std::string_view texto, F&& f) {
    size_t inicio = 0;
    while (inicio < texto.size()) {
        size_t cr = texto.find('\r', inicio);
        while (cr != std::string_view::npos && cr + 1 < texto.size() && texto[cr + 1] != '\n')
            cr = texto.find('\r', cr + 1);
        if (cr == std::string_view::npos) {
            f(texto.substr(inicio));
            return;
        }
        f(texto.substr(inicio, cr - inicio));
        inicio = cr + 1 < texto.size() ? cr + 2 : cr + 1;
    }
    if (texto.empty()) f(texto);
}

// Statements that cannot stand inside the brackets of a classic node list.
bool EsSentencia(const NodoArbol* e) {
    return e->EsRutado() || e->EsProto() || e->EsExternProto();
}

// Whether every child of the element is such a statement.
bool SoloSentencias(const NodoArbol* e) {
    for (int32_t i = 0; i <= e->hijos.UltimoIndice(); ++i)
        if (const NodoArbol* h = e->hijos.Obtener(i); h && !EsSentencia(h)) return false;
    return true;
}

bool EsContainerField(const TipoCampo* c) {
    return c->clase == HIJOS_NINGUNO && std::string_view(NombreCampo(c)) ==
                                            std::string_view(GestorNodos::NOMBRE_CONTAINER_FIELD);
}

// The "containerField" value field of a node element, none when it has none.
TipoCampo* CampoContainerField(NodoArbol* nodo) {
    for (int32_t i = 0; i <= nodo->hijos.UltimoIndice(); ++i) {
        NodoArbol* h = nodo->hijos.Obtener(i);
        if (!h || !h->EsCampo()) continue;
        if (TipoCampo* c = h->GetCampo(); EsContainerField(c)) return c;
    }
    return nullptr;
}

// The last slot of the container that holds a node or a USE, -1 when none does.
int32_t UltimoNodo(const NodoArbol* contenedor) {
    for (int32_t i = contenedor->hijos.UltimoIndice(); i >= 0; --i) {
        const NodoArbol* h = contenedor->hijos.Obtener(i);
        if (h && (h->EsNodo() || h->EsUSE())) return i;
    }
    return -1;
}

} // namespace

// ---------------------------------------------------------------------------------------
// X3D XML.

class EscritorXml {
public:
    explicit EscritorXml(EscritorEscena& e) : esc(&e) {}

    // The children of the root at level 2.
    void EscribirRaiz(NodoArbol* raiz) {
        pila.push_back({raiz, 1, false, false});
        Recorrer();
    }

    void Escribir(NodoArbol* elemento, int nivel, bool sinAnidar) {
        Visitar(elemento, nivel, false, sinAnidar);
        Recorrer();
    }

private:
    // Where the walk stands in one element.
    struct Marco {
        NodoArbol* e;
        int nivel;
        bool enLinea;
        bool sinAnidar;
        int32_t siguiente = 0;
        bool empezado = false; // single-node field: a comment came first
    };

    void Recorrer() {
        while (!pila.empty()) {
            Marco& m = pila.back();
            NodoArbol* hijo = nullptr;
            while (!hijo && m.siguiente <= m.e->hijos.UltimoIndice())
                hijo = m.e->hijos.Obtener(m.siguiente++);
            if (!hijo) {
                Cerrar(m);
                pila.pop_back();
                continue;
            }
            if (m.e->EsNodo())
                HijoDeNodo(m, hijo);
            else
                HijoDeCampo(m, hijo);
        }
    }

    void Visitar(NodoArbol* e, int nivel, bool enLinea, bool sinAnidar) {
        esc->ContarElemento();
        switch (e->tipo) {
        case ELEM_NODO:
            AbrirNodo(e, nivel, enLinea, sinAnidar);
            break;
        case ELEM_CAMPO:
            AbrirCampo(e, nivel, sinAnidar);
            break;
        case ELEM_RUTADO:
            Rutado(e, nivel, sinAnidar);
            break;
        case ELEM_COMENTARIO:
            Comentario(e, nivel, sinAnidar);
            break;
        case ELEM_USE:
            Use(e, nivel, enLinea, sinAnidar);
            break;
        default: // PROTO and EXTERNPROTO have no XML form here; nothing else is written
            break;
        }
    }

    // The piece being made, emptied and given the indentation of the level (none when
    // sinAnidar): its room is kept from piece to piece.
    std::string& Trozo(int nivel, bool sinAnidar) {
        trozo.clear();
        if (!sinAnidar) esc->Indentar(trozo, nivel);
        return trozo;
    }

    void AbrirNodo(NodoArbol* e, int nivel, bool enLinea, bool sinAnidar) {
        TipoNodo* n = e->GetNodo();
        // The field that holds the node is its containerField: the tree takes it.
        const std::string* contenedor = std::exchange(campoDelPadre, nullptr);
        sinAnidar = sinAnidar || esc->EsSinAnidamiento(n->tipo);
        if (EsTipoCrudo(n->tipo) || !esc->EntradaCatalogo(e)) {
            if (contenedor)
                if (TipoCampo* cf = CampoContainerField(e)) cf->valor = *contenedor;
            // The raw XML held in the code field is the node's whole text.
            for (int32_t i = 0; i <= e->hijos.UltimoIndice(); ++i) {
                NodoArbol* h = e->hijos.Obtener(i);
                if (!h || !h->EsCampo()) continue;
                TipoCampo* c = h->GetCampo();
                if (c->clase != HIJOS_NINGUNO || NombreCampo(c) != "code") continue;
                std::string_view v = RecortarVista(c->valor);
                if (v.empty() || v == DefectoCampo(c)) continue;
                if (v.front() == '"') v = v.substr(1, v.size() >= 2 ? v.size() - 2 : 0);
                esc->EscribirTextoCrudo(v, sinAnidar ? -1 : nivel);
            }
            // ROUTEs and comments put inside it follow its text, where a read finds them.
            for (int32_t i = 0; i <= e->hijos.UltimoIndice(); ++i)
                if (NodoArbol* h = e->hijos.Obtener(i); h && (h->EsRutado() || h->EsComentario()))
                    Visitar(h, nivel, false, sinAnidar);
            return;
        }
        std::string& pieza = Trozo(nivel, enLinea || sinAnidar);
        std::string_view def = RecortarVista(n->def);
        pieza += '<';
        pieza += n->tipo;
        if (!def.empty()) {
            pieza += "   DEF='";
            pieza += EscaparAtributo(n->def);
            pieza += "' ";
            esc->AnotarDEF(n->def, n->tipo);
        } else {
            pieza += ' ';
        }
        esc->Emitir(pieza, enLinea);

        bool contenido = false;
        const int espacios = static_cast<int>(n->tipo.size()) + 3;
        for (int32_t i = 0; i <= e->hijos.UltimoIndice(); ++i) {
            NodoArbol* h = e->hijos.Obtener(i);
            if (!h) continue;
            if (h->EsComentario() || h->EsRutado() || h->EsNodo()) {
                contenido = true; // a node in the body: raw XML that no field holds
            } else if (h->EsCampo()) {
                TipoCampo* c = h->GetCampo();
                if (c->clase != HIJOS_NINGUNO) {
                    if (h->hijos.Contar() > 0) contenido = true;
                    continue;
                }
                if (contenedor && EsContainerField(c)) {
                    c->valor = *contenedor; // the first one only, as it was found
                    contenedor = nullptr;
                }
                if (ValorEscribible(c)) {
                    std::string escapado;
                    std::string_view valor = c->valor;
                    if (NecesitaEscape(valor)) {
                        escapado = EscaparAtributo(valor);
                        valor = escapado;
                    }
                    std::string& cabeza = Trozo(0, true);
                    cabeza += NombreCampo(c);
                    cabeza += " = '";
                    esc->EscribirMultilinea(cabeza, valor, "'", sinAnidar ? -1 : nivel + 2,
                                            espacios);
                }
            }
        }
        if (!contenido) {
            esc->Emitir("/>", true);
            return;
        }
        esc->Emitir(">", true);
        pila.push_back({e, nivel, enLinea, sinAnidar});
    }

    void AbrirCampo(NodoArbol* e, int nivel, bool sinAnidar) {
        NodoArbol* padre = e->padre;
        TipoNodo* n = padre ? padre->GetNodo() : nullptr;
        TipoCampo* c = e->GetCampo();
        if (n && (n->estado == 1 || n->estado == 2)) {
            esc->EscribirLineas(c->valor);
            return;
        }
        if (c->clase == HIJOS_NINGUNO) return; // written as an attribute of its node
        if (c->clase == HIJOS_MFNODE && e->hijos.Contar() == 0) return;
        pila.push_back({e, nivel, false, sinAnidar});
    }

    void HijoDeNodo(Marco& m, NodoArbol* hijo) {
        if (hijo->EsCampo() && hijo->GetCampo()->clase == HIJOS_NINGUNO) {
            esc->ContarElemento();
            return;
        }
        Visitar(hijo, m.nivel + 1, false, m.sinAnidar);
    }

    // Children of a field element, or of the root.
    void HijoDeCampo(Marco& m, NodoArbol* hijo) {
        const int nivel = m.nivel;
        const bool sinAnidar = m.sinAnidar;
        if (m.e->EsRaiz()) {
            Visitar(hijo, nivel + 1, false, sinAnidar);
            return;
        }
        TipoCampo* c = m.e->GetCampo();
        if (hijo->EsComentario()) {
            if (c->clase == HIJOS_SFNODE) m.empezado = true;
            Visitar(hijo, nivel + 1, false, sinAnidar);
            return;
        }
        if (!hijo->EsNodo() && !hijo->EsUSE()) {
            Visitar(hijo, nivel + 1, false, sinAnidar);
            return;
        }
        if (hijo->EsNodo()) campoDelPadre = &NombreCampo(c);
        if (c->clase == HIJOS_SFNODE) {
            bool enLinea = !m.empezado;
            esc->Emitir(Trozo(nivel, sinAnidar), false);
            Visitar(hijo, nivel + 1, enLinea, sinAnidar);
        } else {
            Visitar(hijo, nivel + 1, false, sinAnidar);
        }
    }

    void Cerrar(const Marco& m) {
        if (!m.e->EsNodo()) return;
        int nivel = m.enLinea && m.nivel > 0 ? m.nivel - 1 : m.nivel;
        std::string& linea = Trozo(nivel, m.sinAnidar);
        linea += "</";
        linea += m.e->GetNodo()->tipo;
        linea += '>';
        esc->Emitir(linea, false);
    }

    void Rutado(NodoArbol* e, int nivel, bool sinAnidar) {
        const TipoRutado* r = e->GetRutado();
        std::string& linea = Trozo(nivel, sinAnidar);
        linea += "<ROUTE fromNode='";
        linea += EscaparAtributo(r->fromNode);
        linea += "'  fromField='";
        linea += EscaparAtributo(r->fromField);
        linea += "'  toNode='";
        linea += EscaparAtributo(r->toNode);
        linea += "'  toField='";
        linea += EscaparAtributo(r->toField);
        linea += "'  />";
        esc->Emitir(linea, false);
    }

    void Comentario(NodoArbol* e, int nivel, bool sinAnidar) {
        std::string& linea = Trozo(nivel, sinAnidar);
        linea += "<!--";
        linea += EscritorEscena::EscaparComentario(e->GetComentario()->texto);
        linea += "-->";
        esc->Emitir(linea, false);
    }

    void Use(NodoArbol* e, int nivel, bool enLinea, bool sinAnidar) {
        const TipoUSE* u = e->GetUSE();
        std::string& pieza = Trozo(nivel, enLinea || sinAnidar);
        pieza += '<';
        pieza += esc->TipoDeUSE(e);
        pieza += " USE='";
        pieza += EscaparAtributo(u->def);
        pieza += '\'';
        if (e->padre && e->padre->EsCampo()) {
            pieza += " containerField ='";
            pieza += EscaparAtributo(NombreCampo(e->padre->GetCampo()));
            pieza += '\'';
        }
        pieza += " />";
        esc->Emitir(pieza, enLinea);
    }

    EscritorEscena* esc;
    std::vector<Marco> pila;
    std::string trozo; // see Trozo
    // The name of the field whose node is visited next, which the node's containerField takes.
    const std::string* campoDelPadre = nullptr;
};

// ---------------------------------------------------------------------------------------
// Classic encoding.

class EscritorClasico {
public:
    // vrml97: the scene's first line is "#VRML V2.0": the children of Switch and LOD are
    // written with their VRML97 names.
    explicit EscritorClasico(EscritorEscena& e, bool vrml97 = false) : esc(e), vrml97(vrml97) {}

    void Escribir(NodoArbol* elemento, int nivel, bool sinAnidar) {
        Visitar(elemento, nivel, false, sinAnidar);
        while (!pila.empty()) {
            Marco& m = pila.back();
            NodoArbol* hijo = nullptr;
            while (!hijo && m.siguiente <= m.e->hijos.UltimoIndice())
                hijo = m.e->hijos.Obtener(m.siguiente++);
            if (!hijo) {
                Cerrar(pila.back());
                pila.pop_back();
                continue;
            }
            const int nivel = m.nivel;
            const bool sinAnidar = m.sinAnidar;
            const TipoCampo* c = m.e->GetCampo();
            if (c && c->clase == HIJOS_SFNODE && (hijo->EsNodo() || hijo->EsUSE())) {
                bool enLinea = !m.empezado;
                std::string linea = Sangria(nivel, sinAnidar);
                linea += NombreEscrito(m.e);
                linea += ' ';
                esc.Emitir(std::move(linea), false);
                Visitar(hijo, nivel + 1, enLinea, sinAnidar);
                continue;
            }
            if (c && c->clase == HIJOS_SFNODE && hijo->EsComentario()) m.empezado = true;
            // Inside the brackets of a node list no statement can stand: they follow the
            // list, in the body of the node that holds it.
            if (c && c->clase == HIJOS_MFNODE && EsSentencia(hijo)) {
                m.sentencias.push_back(hijo);
                continue;
            }
            Visitar(hijo, nivel + 1, false, sinAnidar);
        }
    }

private:
    struct Marco {
        NodoArbol* e;
        int nivel;
        bool enLinea;
        bool sinAnidar;
        size_t lineasAlAbrir;
        int32_t siguiente = 0;
        bool empezado = false;
        // Node list: the statements written after its closing bracket.
        std::vector<NodoArbol*> sentencias{};
    };

    std::string Sangria(int nivel, bool sinAnidar) const {
        std::string s;
        if (!sinAnidar) esc.Indentar(s, nivel);
        return s;
    }

    void Linea(int nivel, bool sinAnidar, std::string_view texto) {
        std::string linea = Sangria(nivel, sinAnidar);
        linea += texto;
        esc.Emitir(std::move(linea), false);
    }

    // The field's name as written: with its declaration for a declared field, the VRML97
    // name for the children of Switch and LOD in a VRML97 scene.
    std::string NombreEscrito(const NodoArbol* e) const {
        const TipoCampo* c = e->GetCampo();
        if (!c->declaracion.empty()) return c->declaracion.Texto() + " " + c->nombre;
        const TipoNodo* n = e->padre ? e->padre->GetNodo() : nullptr;
        if (vrml97 && n && NombreCampo(c) == "children") {
            if (n->tipo == "Switch") return "choice";
            if (n->tipo == "LOD") return "level";
        }
        return NombreCampo(c);
    }

    // A declared field without nodes: the declaration, the name and the value when there is
    // one ("IS" + a name included).
    void Declaracion(const NodoArbol* e, int nivel, bool sinAnidar) {
        const TipoCampo* c = e->GetCampo();
        std::string cabeza = NombreEscrito(e);
        std::string_view valor = c->valor;
        const bool conValor = !c->declaracion.starts_with("event") &&
                              !c->declaracion.starts_with("inputOnly") &&
                              !c->declaracion.starts_with("outputOnly");
        if (c->clase == HIJOS_MFNODE && RecortarVista(valor).empty() && conValor) valor = "[ ]";
        if (RecortarVista(valor).empty()) {
            Linea(nivel, sinAnidar, cabeza);
            return;
        }
        if (valor.front() != ' ' && valor.front() != '\t') cabeza += ' ';
        esc.EscribirMultilinea(cabeza, valor, "", sinAnidar ? -1 : nivel, 0, true);
    }

    void Rutado(const NodoArbol* e, int nivel, bool sinAnidar) {
        const TipoRutado* r = e->GetRutado();
        std::string t = r->conToque ? "ROUTEANDTOUCH " : "ROUTE ";
        t += r->fromNode;
        t += '.';
        t += r->fromField;
        t += " TO ";
        t += r->toNode;
        t += '.';
        t += r->toField;
        Linea(nivel, sinAnidar, t);
    }

    void Visitar(NodoArbol* e, int nivel, bool enLinea, bool sinAnidar) {
        esc.ContarElemento();
        switch (e->tipo) {
        case ELEM_NODO: {
            TipoNodo* n = e->GetNodo();
            sinAnidar = sinAnidar || esc.EsSinAnidamiento(n->tipo);
            if (const TipoCampo* sentencia = Sentencia(e)) {
                esc.EscribirTextoCrudo(sentencia->valor, sinAnidar ? -1 : nivel);
                break;
            }
            std::string pieza = enLinea ? std::string() : Sangria(nivel, sinAnidar);
            if (!n->def.empty()) {
                pieza += "DEF ";
                pieza += n->def;
                pieza += ' ';
            }
            pieza += n->tipo;
            pieza += " {";
            esc.Emitir(std::move(pieza), enLinea);
            pila.push_back({e, nivel, enLinea, sinAnidar, esc.lineas->Cuenta()});
            break;
        }
        case ELEM_CAMPO:
            AbrirCampo(e, nivel, sinAnidar);
            break;
        case ELEM_RUTADO:
            Rutado(e, nivel, sinAnidar);
            break;
        case ELEM_COMENTARIO:
            // Every line gets its own "#": the reader takes exactly one away, so a text
            // that begins with "#" keeps it.
            PartirLineas(e->GetComentario()->texto, [&](std::string_view parte) {
                std::string t = "#";
                t += parte;
                Linea(nivel, sinAnidar, t);
            });
            break;
        case ELEM_USE: {
            std::string pieza = enLinea ? std::string() : Sangria(nivel, sinAnidar);
            pieza += "USE ";
            pieza += e->GetUSE()->def;
            esc.Emitir(std::move(pieza), enLinea);
            break;
        }
        case ELEM_PROTO: {
            const TipoProto* p = e->GetProto();
            Linea(nivel, sinAnidar, "PROTO " + p->nombre + " [");
            esc.EscribirLineas(p->interfaz);
            Linea(nivel, sinAnidar, "] {");
            esc.EscribirLineas(p->cuerpo);
            Linea(nivel, sinAnidar, "}");
            break;
        }
        case ELEM_EXTERNPROTO: {
            const TipoExternProto* p = e->GetExternProto();
            Linea(nivel, sinAnidar, "EXTERNPROTO " + p->nombre + " [");
            esc.EscribirLineas(p->interfaz);
            Linea(nivel, sinAnidar, "] [");
            esc.EscribirLineas(p->url);
            Linea(nivel, sinAnidar, "]");
            break;
        }
        default:
            break;
        }
    }

    // An IMPORT or EXPORT statement read from classic text: the code field holding it.
    static const TipoCampo* Sentencia(const NodoArbol* e) {
        const TipoNodo* n = e->GetNodo();
        if (n->estado != 1 || (n->tipo != "IMPORT" && n->tipo != "EXPORT")) return nullptr;
        for (int32_t i = 0; i <= e->hijos.UltimoIndice(); ++i) {
            const NodoArbol* h = e->hijos.Obtener(i);
            const TipoCampo* c = h ? h->GetCampo() : nullptr;
            if (c && c->clase == HIJOS_NINGUNO && NombreCampo(c) == "code")
                return RecortarVista(c->valor).starts_with(n->tipo) ? c : nullptr;
        }
        return nullptr;
    }

    void AbrirCampo(NodoArbol* e, int nivel, bool sinAnidar) {
        TipoCampo* c = e->GetCampo();
        TipoNodo* n = e->padre ? e->padre->GetNodo() : nullptr;
        if (n && (n->estado == 1 || n->estado == 2)) {
            esc.EscribirLineas(c->valor);
            return;
        }
        if (!c->declaracion.empty() && (c->clase == HIJOS_NINGUNO || UltimoNodo(e) < 0)) {
            Declaracion(e, nivel, sinAnidar);
            return;
        }
        if (c->clase == HIJOS_NINGUNO) {
            if (!ValorEscribible(c)) return;
            // A value that keeps its leading blank (non-nested nodes do) needs no other.
            std::string cabeza = NombreCampo(c);
            if (c->valor.empty() || (c->valor[0] != ' ' && c->valor[0] != '\t')) cabeza += ' ';
            esc.EscribirMultilinea(cabeza, c->valor, "", sinAnidar ? -1 : nivel, 0, true);
            return;
        }
        if (c->clase == HIJOS_MFNODE) {
            if (e->hijos.Contar() == 0) return;
            if (SoloSentencias(e)) { // no list to write: the statements stand in the body
                for (int32_t i = 0; i <= e->hijos.UltimoIndice(); ++i)
                    if (NodoArbol* h = e->hijos.Obtener(i)) Visitar(h, nivel, false, sinAnidar);
                return;
            }
            Linea(nivel, sinAnidar, NombreEscrito(e) + " [");
        }
        pila.push_back({e, nivel, false, sinAnidar, esc.lineas->Cuenta()});
    }

    void Cerrar(const Marco& m) {
        if (m.e->EsCampo()) {
            if (m.e->GetCampo()->clase == HIJOS_MFNODE) Linea(m.nivel, m.sinAnidar, "]");
            for (NodoArbol* h : m.sentencias)
                Visitar(h, m.nivel, false, m.sinAnidar);
            return;
        }
        if (esc.lineas->Cuenta() == m.lineasAlAbrir) {
            esc.Emitir("}", true);
            return;
        }
        int nivel = m.enLinea && m.nivel > 0 ? m.nivel - 1 : m.nivel;
        Linea(nivel, m.sinAnidar, "}");
    }

    EscritorEscena& esc;
    bool vrml97;
    std::vector<Marco> pila;
};

// ---------------------------------------------------------------------------------------

EscritorEscena::EscritorEscena(const GestorNodos* nodosX3D, const GestorNodos* nodosQVR)
    : nodosX3D(nodosX3D), nodosQVR(nodosQVR) {}

void EscritorEscena::Catalogos(const GestorNodos* x3d, const GestorNodos* qvr) {
    nodosX3D = x3d;
    nodosQVR = qvr;
}

std::string EscritorEscena::EscaparComentario(std::string_view texto) {
    std::string r;
    r.reserve(texto.size());
    for (char c : texto) {
        if (c == '-' && !r.empty() && r.back() == '-') r += ' ';
        r += c;
    }
    if (!r.empty() && r.back() == '-') r += ' '; // "--->" would end it badly
    return r;
}

void EscritorEscena::Emitir(std::string_view pieza, bool unir) {
    if (unir && lineas->Cuenta() > 0) {
        std::string& ultima = lineas->Ultima();
        ultima += ' ';
        ultima += pieza;
    } else {
        lineas->AnadirTexto(pieza);
    }
}

void EscritorEscena::Indentar(std::string& linea, int nivel) const {
    // Deeper levels get the indentation of the last one, so that a deep scene is written
    // in a size that grows with its elements; the readers take no meaning from it.
    nivel = std::min(nivel, NIVEL_MAXIMO_SANGRIA);
    if (nivel > 0 && anidamiento > 0) linea.append(static_cast<size_t>(nivel) * anidamiento, ' ');
}

void EscritorEscena::EscribirMultilinea(std::string_view cabeza, std::string_view cuerpo,
                                        std::string_view cola, int nivel, int espacios,
                                        bool respetarCadenas) {
    prefijo.clear();
    Indentar(prefijo, nivel);
    auto sinCorchete = [](std::string_view t) { return t.find(']') == std::string_view::npos; };
    if (cuerpo.find('\r') == std::string_view::npos && sinCorchete(cabeza) && sinCorchete(cuerpo) &&
        sinCorchete(cola)) {
        // One line and no bracket: the prefix of the level and the spaces, then the texts.
        linea = prefijo;
        linea.append(static_cast<size_t>(std::max(espacios, 0)), ' ');
        linea += cabeza;
        linea += cuerpo;
        linea += cola;
        lineas->AnadirTexto(linea);
        return;
    }
    desnudo = prefijo;
    prefijo.append(static_cast<size_t>(std::max(espacios, 0)), ' ');
    const std::string vacio;
    bool corchete = false;
    bool desnudar = false;
    bool enCadena = false;
    bool escapado = false; // inside a string, after a backslash that escapes the next character
    bool primera = true;
    // The parts of the line's text: the head joins the first part, the tail the last one.
    auto emitir = [&](std::string_view a, std::string_view b, std::string_view c) {
        const std::string_view trozos[3] = {a, b, c};
        if (!corchete)
            for (std::string_view t : trozos)
                if (t.find(']') != std::string_view::npos) corchete = true;
        if (corchete && !desnudar) {
            size_t visibles = 0;
            for (std::string_view t : trozos)
                visibles += RecortarVista(t).empty() ? 0 : 1;
            size_t total = 0;
            for (std::string_view t : trozos)
                total += RecortarVista(t).size();
            if (visibles == 1 && total == 1) desnudar = true;
        }
        // A line that goes on a string keeps its own blanks: the reader keeps them.
        const std::string& p = enCadena ? vacio : desnudar ? desnudo : prefijo;
        if (respetarCadenas) {
            for (std::string_view t : trozos) {
                for (size_t i = 0; i < t.size(); ++i) {
                    if (escapado)
                        escapado = false;
                    else if (enCadena && t[i] == '\\')
                        escapado = true;
                    else if (t[i] == '"')
                        enCadena = !enCadena;
                }
            }
        }
        linea.clear();
        linea += p;
        linea += a;
        linea += b;
        linea += c;
        lineas->AnadirTexto(linea);
    };
    std::string_view pendiente;
    bool hayPendiente = false;
    PartirLineas(cuerpo, [&](std::string_view parte) {
        if (hayPendiente) {
            emitir(primera ? cabeza : std::string_view(), pendiente, {});
            primera = false;
        }
        pendiente = parte;
        hayPendiente = true;
    });
    emitir(primera ? cabeza : std::string_view(), hayPendiente ? pendiente : std::string_view(),
           cola);
}

void EscritorEscena::EscribirLineas(std::string_view texto) {
    if (texto.empty()) return;
    PartirLineas(texto, [&](std::string_view parte) { lineas->Anadir(std::string(parte)); });
}

void EscritorEscena::EscribirTextoCrudo(std::string_view texto, int nivel) {
    bool primera = true;
    PartirLineas(texto, [&](std::string_view parte) {
        std::string linea;
        if (primera) Indentar(linea, nivel);
        primera = false;
        linea += parte;
        lineas->Anadir(std::move(linea));
    });
}

bool EscritorEscena::EsSinAnidamiento(std::string_view tipo) const {
    if (sinAnidamiento.empty() || tipo.empty()) return false;
    // " tipo " in the list, found without making that text
    const std::string_view lista = sinAnidamiento;
    for (size_t p = lista.find(tipo, 1); p != std::string_view::npos; p = lista.find(tipo, p + 1))
        if (lista[p - 1] == ' ' && p + tipo.size() < lista.size() && lista[p + tipo.size()] == ' ')
            return true;
    return false;
}

const Nodo* EscritorEscena::EntradaCatalogo(const NodoArbol* nodo) const {
    const TipoNodo* n = nodo->GetNodo();
    if (!nodos) return n->estado == 0 ? n->nodo : nullptr; // no catalogue given: trust the tree
    if (n->nodo && n->nodo != &nodos->nodoGenerico && n->nodo->nombre == n->tipo) return n->nodo;
    // Raw text kept in the generic node is the node's whole text, whatever its type name.
    if (n->estado != 0 && n->nodo == &nodos->nodoGenerico) return nullptr;
    return nodos->BuscarNodo(n->tipo);
}

void EscritorEscena::AnotarDEF(const std::string& def, const std::string& tipo) {
    defsEscritura.emplace(std::string(RecortarVista(def)), tipo);
}

void EscritorEscena::AnotarDEFsCrudos(std::string_view texto) {
    auto esNombre = [](char c) {
        return c != '<' && c != '>' && c != '/' && c != '=' && c != '\'' && c != '"' &&
               static_cast<unsigned char>(c) > ' ';
    };
    for (size_t p = texto.find("DEF"); p != std::string_view::npos; p = texto.find("DEF", p + 3)) {
        if (p == 0 || static_cast<unsigned char>(texto[p - 1]) > ' ') continue;
        size_t i = p + 3;
        while (i < texto.size() && static_cast<unsigned char>(texto[i]) <= ' ')
            ++i;
        if (i >= texto.size() || texto[i] != '=') continue;
        ++i;
        while (i < texto.size() && static_cast<unsigned char>(texto[i]) <= ' ')
            ++i;
        if (i >= texto.size() || (texto[i] != '\'' && texto[i] != '"')) continue;
        size_t fin = texto.find(texto[i], i + 1);
        size_t abre = texto.rfind('<', p);
        if (fin == std::string_view::npos || abre == std::string_view::npos) continue;
        size_t n = abre + 1;
        while (n < p && esNombre(texto[n]))
            ++n;
        if (n == abre + 1) continue;
        defsArbol.emplace(std::string(texto.substr(i + 1, fin - i - 1)),
                          std::string(texto.substr(abre + 1, n - abre - 1)));
    }
}

std::string EscritorEscena::TipoDeUSE(const NodoArbol* use) {
    const TipoUSE* u = use->GetUSE();
    if (auto it = defsEscritura.find(u->def); it != defsEscritura.end()) return it->second;
    // A USE read from XML names its element: that is what the file said, whatever text
    // inside a raw element may look like a DEF of that name.
    if (!u->tipo.empty()) return u->tipo;
    if (!defsArbolLeidos) {
        defsArbolLeidos = true;
        std::vector<std::pair<const NodoArbol*, int32_t>> pila;
        if (arbol) pila.emplace_back(arbol, 0);
        if (arbol && arbol->EsNodo() && !arbol->GetNodo()->def.empty())
            defsArbol.emplace(arbol->GetNodo()->def, arbol->GetNodo()->tipo);
        while (!pila.empty()) {
            auto& [e, i] = pila.back();
            if (i > e->hijos.UltimoIndice()) {
                pila.pop_back();
                continue;
            }
            const NodoArbol* h = e->hijos.Obtener(i++);
            if (!h) continue;
            if (h->EsNodo() && !h->GetNodo()->def.empty())
                defsArbol.emplace(std::string(RecortarVista(h->GetNodo()->def)),
                                  h->GetNodo()->tipo);
            if (h->EsCampo() && h->GetCampo()->nombre == "code")
                AnotarDEFsCrudos(h->GetCampo()->valor);
            pila.emplace_back(h, 0);
        }
    }
    if (auto it = defsArbol.find(u->def); it != defsArbol.end()) return it->second;
    if (auto it = defsAnteriores.find(u->def); it != defsAnteriores.end()) return it->second;
    return {};
}

void EscritorEscena::Empezar(const TipoRaiz* raiz, DestinoLineas* salida, NodoArbol* elemento) {
    nodos = raiz->tipoEscena == ESCENA_QVR ? nodosQVR : nodosX3D;
    lineas = salida;
    anidamiento = configuracion ? configuracion->anidamiento : 3;
    sinAnidamiento = configuracion ? configuracion->nodosSinAnidamiento : std::string();
    if (!sinAnidamiento.empty() && sinAnidamiento.front() != ' ') sinAnidamiento.insert(0, 1, ' ');
    if (!sinAnidamiento.empty() && sinAnidamiento.back() != ' ') sinAnidamiento += ' ';
    arbol = elemento;
    while (arbol && arbol->padre)
        arbol = arbol->padre;
    contador = 0;
    progreso = false;
    defsEscritura.clear();
    defsArbol.clear();
    defsArbolLeidos = false;
}

void EscritorEscena::Terminar() {
    for (auto& [def, tipo] : defsEscritura)
        defsAnteriores[def] = tipo;
    defsEscritura.clear();
    defsArbol.clear();
    if (progreso) interaccion().TerminarProgreso();
    progreso = false;
    lineas = nullptr;
    nodos = nullptr;
    arbol = nullptr;
}

void EscritorEscena::ContarElemento() {
    ++contador;
    if (progreso && contador % PASO_PROGRESO == 0) interaccion().AvanzarProgreso(contador, "");
}

bool EscritorEscena::EscribirEscena(NodoArbol* raiz, ListaLineas* salida, int numElementos) {
    if (!raiz || !salida || !raiz->GetRaiz()) return false;
    DestinoLista lista(*salida);
    return EscribirEscena(raiz, lista, numElementos);
}

bool EscritorEscena::EscribirEscena(NodoArbol* raiz, DestinoLineas& salida, int numElementos) {
    if (!raiz || !raiz->GetRaiz()) return false;
    const TipoRaiz* r = raiz->GetRaiz();
    Empezar(r, &salida, raiz);
    if (numElementos >= ELEMENTOS_PROGRESO) {
        interaccion().IniciarProgreso("Building Scene...", numElementos, false, "");
        progreso = true;
    }
    const bool xml = r->codificacion != "VRML";
    bool vrml97 = false; // the first line written is "#VRML V2.0"
    const bool sinCabecera = r->cabecera == "NO\r\n";
    if (!xml) {
        // Without a first line or header the file starts with its first statement, at the
        // start of the line.
        salida.SinSangriaInicial();
        // The first line as read; a new scene gets the configured one. A QVR scene keeps
        // its first line as a comment: the configured line is not written twice.
        std::string primera = r->primeraLinea;
        if (primera.empty())
            primera = r->tipoEscena == ESCENA_QVR
                          ? (configuracion ? configuracion->primeraLineaQVR : "")
                          : (configuracion ? configuracion->primeraLineaX3D : "#VRML V2.0 utf8");
        if (r->tipoEscena == ESCENA_QVR && r->primeraLinea.empty())
            for (int32_t i = 0; i <= raiz->hijos.UltimoIndice(); ++i)
                if (const NodoArbol* h = raiz->hijos.Obtener(i)) {
                    if (h->EsComentario() && "#" + h->GetComentario()->texto == primera)
                        primera.clear();
                    break;
                }
        if (!primera.empty()) Emitir(primera, false);
        vrml97 = EsPrimeraLineaVrml97(primera);
        if (!sinCabecera) EscribirLineas(r->cabecera);
    } else if (r->cabecera.empty()) {
        Emitir("<?xml version=\"1.0\" encoding=\"utf-8\"?>", false);
        Emitir("<!DOCTYPE X3D PUBLIC \"ISO//Web3D//DTD X3D 3.0//EN\" "
               "\"http://www.web3d.org/specifications/x3d-3.0.dtd\">",
               false);
        Emitir("<X3D version='3.0' profile='Immersive'>", false);
        Emitir("  <Scene>", false);
    } else if (!sinCabecera) {
        size_t fin = r->cabecera.find_last_not_of(" \r\n");
        if (fin != std::string::npos) Emitir(r->cabecera.substr(0, fin + 1), false);
    }
    if (xml) {
        EscritorXml(*this).EscribirRaiz(raiz);
    } else {
        for (int32_t i = 0; i <= raiz->hijos.UltimoIndice(); ++i)
            if (NodoArbol* h = raiz->hijos.Obtener(i))
                EscritorClasico(*this, vrml97).Escribir(h, 2, false);
    }
    if (xml && !sinCabecera) {
        Emitir("  </Scene>", false);
        Emitir(r->pie.empty() ? std::string("</X3D>") : r->pie, false);
    }
    salida.Cerrar();
    Terminar();
    return true;
}

bool EscritorEscena::EscribirSubarbol(NodoArbol* elemento, ListaLineas* salida,
                                      const TipoRaiz* raiz) {
    if (!elemento || !salida || !raiz) return false;
    DestinoLista lista(*salida);
    Empezar(raiz, &lista, elemento);
    bool sinAnidar = false;
    for (const NodoArbol* a = elemento->padre; a && !sinAnidar; a = a->padre)
        if (a->EsNodo()) sinAnidar = EsSinAnidamiento(a->GetNodo()->tipo);
    if (raiz->codificacion != "VRML")
        EscritorXml(*this).Escribir(elemento, 0, sinAnidar);
    else
        EscritorClasico(*this).Escribir(elemento, 0, sinAnidar);
    lista.Cerrar();
    Terminar();
    return true;
}
