/*
 * Writes a tree of NodoArbol elements as classic text through an EmisorLineas. Escribir visits the
 * root and then drives a stack of frames: Visitar sends an element to the method for its type,
 * nodes and node-holding fields push a frame unless they can be written whole, Hijo hands the next
 * child back to Visitar, and Cerrar writes the closing bracket when the slots run out. Routes,
 * prototypes, comments and USE are written at once and push nothing. The level and the flag that
 * turns indentation off travel down with the frames.
 */
#include "model/EscritorClasico.h"

#include "base/Utilidad.h"
#include "model/CampoEscrito.h"
#include "model/EmisorLineas.h"
#include "model/NodoArbol.h"

namespace {

// Statements that cannot stand inside the brackets of a classic node list.
bool EsSentencia(const NodoArbol* e) {
    // A comment is not a statement, so a list with a comment in it keeps its brackets.
    return e->EsRutado() || e->EsProto() || e->EsExternProto();
}

// Whether every child of the element is such a statement.
bool SoloSentencias(const NodoArbol* e) {
    // Null slots are skipped and an element without children gives true, which is why AbrirCampo
    // tests for an empty list first.
    for (int32_t i = 0; i <= e->hijos.UltimoIndice(); ++i)
        if (const NodoArbol* h = e->hijos.Obtener(i); h && !EsSentencia(h)) return false;
    return true;
}

// The last slot of the container that holds a node or a USE, -1 when none does.
int32_t UltimoNodo(const NodoArbol* contenedor) {
    for (int32_t i = contenedor->hijos.UltimoIndice(); i >= 0; --i) {
        const NodoArbol* h = contenedor->hijos.Obtener(i);
        if (h && (h->EsNodo() || h->EsUSE())) return i;
    }
    return -1;
}

// An IMPORT or EXPORT statement read from classic text: the code field holding it.
const TipoCampo* Sentencia(const NodoArbol* e) {
    const TipoNodo* n = e->GetNodo();
    if (n->estado != NODO_CRUDO || (n->tipo != "IMPORT" && n->tipo != "EXPORT")) return nullptr;
    for (int32_t i = 0; i <= e->hijos.UltimoIndice(); ++i) {
        const NodoArbol* h = e->hijos.Obtener(i);
        const TipoCampo* c = h ? h->GetCampo() : nullptr;
        // The first code field decides. Its trimmed text must begin with the node type: a raw
        // IMPORT node with the code "IMPORT a.b AS c" gives this field, while with other text
        // AbrirNodo writes an ordinary body.
        if (c && c->clase == HIJOS_NINGUNO && NombreCampo(c) == "code")
            return RecortarVista(c->valor).starts_with(n->tipo) ? c : nullptr;
    }
    return nullptr;
}

} // namespace

EscritorClasico::EscritorClasico(EmisorLineas& emisor, bool vrml97)
    : emisor(emisor), vrml97(vrml97) {}

void EscritorClasico::Escribir(NodoArbol* elemento, int nivel, bool sinAnidar) {
    Visitar(elemento, nivel, false, sinAnidar);
    while (!pila.empty()) {
        Marco& m = pila.back();
        NodoArbol* hijo = nullptr;
        while (!hijo && m.siguiente <= m.e->hijos.UltimoIndice())
            hijo = m.e->hijos.Obtener(m.siguiente++);
        // Hijo may push a frame and so move the one m refers to. The slot index is therefore
        // advanced before the call, and the loop takes pila.back() afresh.
        if (hijo) {
            Hijo(m, hijo);
            continue;
        }
        // Cerrar must leave the stack as it is, because the pop after it has to remove this same
        // frame. The statements it visits are routes and prototypes, which push nothing.
        Cerrar(m);
        pila.pop_back();
    }
}

void EscritorClasico::Hijo(Marco& m, NodoArbol* hijo) {
    // Copied first: once Visitar has pushed onto pila, m may no longer be valid.
    const int nivel = m.nivel;
    const bool sinAnidar = m.sinAnidar;
    const TipoCampo* c = m.e->GetCampo();
    if (c && c->clase == HIJOS_SFNODE && (hijo->EsNodo() || hijo->EsUSE())) {
        // The field name waits for its node, so it is written here and not in AbrirCampo. The node
        // continues that line, as in "geometry Box {", unless a comment came first; then it starts
        // a line of its own.
        bool enLinea = !m.empezado;
        std::string linea = Sangria(nivel, sinAnidar);
        linea += NombreEscrito(m.e);
        linea += ' ';
        emisor.Emitir(linea, false);
        Visitar(hijo, nivel + 1, enLinea, sinAnidar);
        return;
    }
    if (c && c->clase == HIJOS_SFNODE && hijo->EsComentario()) m.empezado = true;
    // Inside the brackets of a node list no statement can stand: they follow the list, in
    // the body of the node that holds it.
    if (c && c->clase == HIJOS_MFNODE && EsSentencia(hijo)) {
        m.sentencias.push_back(hijo);
        return;
    }
    Visitar(hijo, nivel + 1, false, sinAnidar);
}

void EscritorClasico::Visitar(NodoArbol* e, int nivel, bool enLinea, bool sinAnidar) {
    emisor.ContarElemento();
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
    case ELEM_PROTO:
        Proto(e, nivel, sinAnidar);
        break;
    case ELEM_EXTERNPROTO:
        ExternProto(e, nivel, sinAnidar);
        break;
    default:
        break;
    }
}

void EscritorClasico::AbrirNodo(NodoArbol* e, int nivel, bool enLinea, bool sinAnidar) {
    TipoNodo* n = e->GetNodo();
    // Once a node type turns nesting off, the descendants inherit it through the frames; nothing
    // sets it back to false on the way down.
    sinAnidar = sinAnidar || emisor.EsSinAnidamiento(n->tipo);
    if (const TipoCampo* sentencia = Sentencia(e)) {
        emisor.EscribirTextoCrudo(sentencia->valor, sinAnidar ? -1 : nivel);
        return;
    }
    std::string pieza = enLinea ? std::string() : Sangria(nivel, sinAnidar);
    if (!n->def.empty()) {
        pieza += "DEF ";
        pieza += n->def;
        pieza += ' ';
    }
    pieza += n->tipo;
    pieza += " {";
    emisor.Emitir(pieza, enLinea);
    // The line count is taken after the header is out, so that Cerrar can recognise an empty body
    // by an unchanged count.
    pila.push_back({e, nivel, enLinea, sinAnidar, emisor.Cuenta()});
}

void EscritorClasico::AbrirCampo(NodoArbol* e, int nivel, bool sinAnidar) {
    TipoCampo* c = e->GetCampo();
    TipoNodo* n = e->padre ? e->padre->GetNodo() : nullptr;
    // The fields of these nodes hold body text: it goes out without a field name, and the children
    // of the field are not walked.
    if (n && (n->estado == NODO_CRUDO || n->estado == NODO_INSTANCIA_PROTO)) {
        emisor.EscribirLineas(c->valor);
        return;
    }
    // A declared field that does hold a node passes on to the code below, where NombreEscrito puts
    // the declaration in front of the name.
    if (!c->declaracion.empty() && (c->clase == HIJOS_NINGUNO || UltimoNodo(e) < 0)) {
        Declaracion(e, nivel, sinAnidar);
        return;
    }
    if (c->clase == HIJOS_NINGUNO) {
        if (!ValorEscribible(c)) return;
        // A value that keeps its leading blank (non-nested nodes do) needs no other.
        std::string cabeza = NombreCampo(c);
        if (c->valor.empty() || (c->valor[0] != ' ' && c->valor[0] != '\t')) cabeza += ' ';
        emisor.EscribirMultilinea(cabeza, c->valor, "", sinAnidar ? -1 : nivel, 0, true);
        return;
    }
    if (c->clase == HIJOS_MFNODE) {
        if (e->hijos.Contar() == 0) return;
        // The statements take the level of the field itself, not the deeper one of list items, and
        // no frame is needed.
        if (SoloSentencias(e)) { // no list to write: the statements stand in the body
            for (int32_t i = 0; i <= e->hijos.UltimoIndice(); ++i)
                if (NodoArbol* h = e->hijos.Obtener(i)) Visitar(h, nivel, false, sinAnidar);
            return;
        }
        Linea(nivel, sinAnidar, NombreEscrito(e) + " [");
    }
    // A single-node field has written nothing at this point, so one without children leaves no
    // text at all.
    pila.push_back({e, nivel, false, sinAnidar, emisor.Cuenta()});
}

void EscritorClasico::Cerrar(const Marco& m) {
    if (m.e->EsCampo()) {
        // The bracket comes before the statements put aside by Hijo, which then stand beside the
        // list at its own level.
        if (m.e->GetCampo()->clase == HIJOS_MFNODE) Linea(m.nivel, m.sinAnidar, "]");
        for (NodoArbol* h : m.sentencias)
            Visitar(h, m.nivel, false, m.sinAnidar);
        return;
    }
    // Nothing was written since the header, so the brace closes the body on the same line.
    if (emisor.Cuenta() == m.lineasAlAbrir) {
        emisor.Emitir("}", true);
        return;
    }
    // An inline node was visited one level deeper than its field, so the brace steps back to line
    // up with the field name: with "geometry" at level 2 the node has level 3 and its "}" goes to
    // level 2.
    int nivel = m.enLinea && m.nivel > 0 ? m.nivel - 1 : m.nivel;
    Linea(nivel, m.sinAnidar, "}");
}

void EscritorClasico::Declaracion(const NodoArbol* e, int nivel, bool sinAnidar) {
    const TipoCampo* c = e->GetCampo();
    std::string cabeza = NombreEscrito(e);
    std::string_view valor = c->valor;
    // The first test covers eventIn and eventOut but not exposedField, which has a value. The
    // result matters for an empty node list: "field MFNode x" needs "[ ]" after it, "eventIn
    // MFNode x" must have nothing.
    const bool conValor = !c->declaracion.starts_with("event") &&
                          !c->declaracion.starts_with("inputOnly") &&
                          !c->declaracion.starts_with("outputOnly");
    if (c->clase == HIJOS_MFNODE && RecortarVista(valor).empty() && conValor) valor = "[ ]";
    if (RecortarVista(valor).empty()) {
        Linea(nivel, sinAnidar, cabeza);
        return;
    }
    // Reading front() relies on the blank test above, which has already returned for an empty
    // value.
    if (valor.front() != ' ' && valor.front() != '\t') cabeza += ' ';
    emisor.EscribirMultilinea(cabeza, valor, "", sinAnidar ? -1 : nivel, 0, true);
}

void EscritorClasico::Rutado(const NodoArbol* e, int nivel, bool sinAnidar) {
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

void EscritorClasico::Comentario(const NodoArbol* e, int nivel, bool sinAnidar) {
    // Every line gets its own "#": the reader takes exactly one away, so a text that begins
    // with "#" keeps it.
    EmisorLineas::PartirLineas(e->GetComentario()->texto, [&](std::string_view parte) {
        std::string t = "#";
        t += parte;
        Linea(nivel, sinAnidar, t);
    });
}

void EscritorClasico::Use(const NodoArbol* e, int nivel, bool enLinea, bool sinAnidar) {
    std::string pieza = enLinea ? std::string() : Sangria(nivel, sinAnidar);
    pieza += "USE ";
    pieza += e->GetUSE()->def;
    emisor.Emitir(pieza, enLinea);
}

void EscritorClasico::Proto(const NodoArbol* e, int nivel, bool sinAnidar) {
    const TipoProto* p = e->GetProto();
    Linea(nivel, sinAnidar, "PROTO " + p->nombre + " [");
    // The interface and the body are stored text; just the lines with the brackets get their
    // indentation here.
    emisor.EscribirLineas(p->interfaz);
    Linea(nivel, sinAnidar, "] {");
    emisor.EscribirLineas(p->cuerpo);
    Linea(nivel, sinAnidar, "}");
}

void EscritorClasico::ExternProto(const NodoArbol* e, int nivel, bool sinAnidar) {
    const TipoExternProto* p = e->GetExternProto();
    Linea(nivel, sinAnidar, "EXTERNPROTO " + p->nombre + " [");
    emisor.EscribirLineas(p->interfaz);
    Linea(nivel, sinAnidar, "] [");
    emisor.EscribirLineas(p->url);
    Linea(nivel, sinAnidar, "]");
}

std::string EscritorClasico::Sangria(int nivel, bool sinAnidar) const {
    std::string s;
    if (!sinAnidar) emisor.Indentar(s, nivel);
    return s;
}

void EscritorClasico::Linea(int nivel, bool sinAnidar, std::string_view texto) {
    std::string linea = Sangria(nivel, sinAnidar);
    linea += texto;
    emisor.Emitir(linea, false);
}

std::string EscritorClasico::NombreEscrito(const NodoArbol* e) const {
    const TipoCampo* c = e->GetCampo();
    // The declaration is tested before the VRML97 names, so a declared field called "children"
    // keeps that name even in a Switch or LOD.
    if (!c->declaracion.empty()) return c->declaracion.Texto() + " " + c->nombre;
    const TipoNodo* n = e->padre ? e->padre->GetNodo() : nullptr;
    if (vrml97 && n && NombreCampo(c) == "children") {
        if (n->tipo == "Switch") return "choice";
        if (n->tipo == "LOD") return "level";
    }
    return NombreCampo(c);
}
