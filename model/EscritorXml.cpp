/*
 * Walks a tree depth first and writes it as XML, keeping the open elements in pila instead of
 * calling itself. Recorrer takes the children one by one, Visitar writes or opens each, and Cerrar
 * writes a node's end tag after its last descendant. Value fields become attributes of the start
 * tag; node-valued fields have no tag and pass their name to the nodes below as containerField.
 * Raw elements and nodes without a catalogue entry go out as the text they hold. Writing also
 * changes the tree, because containerField values are overwritten on the way.
 */
#include "model/EscritorXml.h"

#include "base/Utilidad.h"
#include "catalog/GestorNodos.h"
#include "model/CampoEscrito.h"
#include "model/EmisorLineas.h"
#include "model/NodoArbol.h"
#include "model/TiposDEF.h"
#include "model/VocabularioX3D.h"

#include <utility>

namespace {

// Raw elements: written back as the XML text that was read.
bool EsTipoCrudo(std::string_view tipo) {
    return tipo == "ProtoDeclare" || tipo == "ProtoInstance" || tipo == "ExternProtoDeclare" ||
           tipo == "Script";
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

} // namespace

EscritorXml::EscritorXml(EmisorLineas& emisor, TiposDEF& defs, const GestorNodos* nodos)
    : emisor(emisor), defs(defs), nodos(nodos) {}

void EscritorXml::EscribirRaiz(NodoArbol* raiz) {
    // The root gets a frame without being visited, so it is neither counted nor written. Its level
    // 1 puts its children at level 2, inside Scene.
    pila.push_back({raiz, 1, false, false});
    Recorrer();
}

void EscritorXml::Escribir(NodoArbol* elemento, int nivel, bool sinAnidar) {
    Visitar(elemento, nivel, false, sinAnidar);
    Recorrer();
}

void EscritorXml::Recorrer() {
    while (!pila.empty()) {
        Marco& m = pila.back();
        NodoArbol* hijo = nullptr;
        // Empty slots are skipped, and siguiente moves on before the child is visited. When the
        // child's own frame is done, this one resumes with the next child.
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

// Elements with children to go through get a frame and are finished later by Recorrer; ROUTEs,
// comments, USEs and raw nodes are complete on return.
void EscritorXml::Visitar(NodoArbol* e, int nivel, bool enLinea, bool sinAnidar) {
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
    default: // PROTO and EXTERNPROTO have no XML form here; nothing else is written
        break;
    }
}

// Hands out one shared buffer: a second call wipes the first text, so a piece must be emitted
// before the next is begun.
std::string& EscritorXml::Trozo(int nivel, bool sinAnidar) {
    trozo.clear();
    if (!sinAnidar) emisor.Indentar(trozo, nivel);
    return trozo;
}

void EscritorXml::AbrirNodo(NodoArbol* e, int nivel, bool enLinea, bool sinAnidar) {
    TipoNodo* n = e->GetNodo();
    // The field that holds the node is its containerField: the tree takes it.
    const std::string* contenedor = std::exchange(campoDelPadre, nullptr);
    // The flag is stored in the frame and handed to the children, so once set it holds for all
    // descendants.
    sinAnidar = sinAnidar || emisor.EsSinAnidamiento(n->tipo);
    if (EsTipoCrudo(n->tipo) || !EntradaCatalogo(e)) {
        NodoCrudo(e, nivel, sinAnidar, contenedor);
        return;
    }
    std::string& pieza = Trozo(nivel, enLinea || sinAnidar);
    // The trimmed view decides only whether there is a DEF, so one of blanks counts as none; the
    // name itself is written and noted as stored.
    std::string_view def = RecortarVista(n->def);
    pieza += '<';
    pieza += n->tipo;
    if (!def.empty()) {
        pieza += "   DEF='";
        pieza += EscaparAtributo(n->def);
        pieza += "' ";
        defs.Anotar(n->def, n->tipo);
    } else {
        pieza += ' ';
    }
    emisor.Emitir(pieza, enLinea);
    // The attributes must go out first, because their result decides how the tag ends. A node
    // without content closes itself and gets no frame, so Cerrar adds no end tag for it.
    if (!Atributos(e, nivel, sinAnidar, contenedor)) {
        emisor.Emitir("/>", true);
        return;
    }
    emisor.Emitir(">", true);
    pila.push_back({e, nivel, enLinea, sinAnidar});
}

void EscritorXml::NodoCrudo(NodoArbol* e, int nivel, bool sinAnidar,
                            const std::string* contenedor) {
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
        // A leading quote means the text is held quoted, and its first and last characters are
        // dropped: 10 characters give substr(1, 8). A lone quote gives an empty text instead of a
        // negative length.
        if (v.front() == '"') v = v.substr(1, v.size() >= 2 ? v.size() - 2 : 0);
        emisor.EscribirTextoCrudo(v, sinAnidar ? -1 : nivel);
    }
    // ROUTEs and comments put inside it follow its text, where a read finds them.
    for (int32_t i = 0; i <= e->hijos.UltimoIndice(); ++i)
        if (NodoArbol* h = e->hijos.Obtener(i); h && (h->EsRutado() || h->EsComentario()))
            Visitar(h, nivel, false, sinAnidar);
}

// Writes the value fields as attributes and returns whether anything is left for the body: a
// comment, a ROUTE, a node, or a node-valued field with children.
bool EscritorXml::Atributos(NodoArbol* e, int nivel, bool sinAnidar,
                            const std::string* contenedor) {
    bool contenido = false;
    const int espacios = static_cast<int>(e->GetNodo()->tipo.size()) + 3;
    for (int32_t i = 0; i <= e->hijos.UltimoIndice(); ++i) {
        NodoArbol* h = e->hijos.Obtener(i);
        if (!h) continue;
        if (h->EsComentario() || h->EsRutado() || h->EsNodo()) {
            contenido = true; // a node in the body: raw XML that no field holds
            continue;
        }
        if (!h->EsCampo()) continue;
        TipoCampo* c = h->GetCampo();
        if (c->clase != HIJOS_NINGUNO) {
            if (h->hijos.Contar() > 0) contenido = true;
            continue;
        }
        if (contenedor && EsContainerField(c)) {
            c->valor = *contenedor; // the first one only, as it was found
            contenedor = nullptr;
        }
        // Tested after containerField has taken the holding field's name, so the new value decides
        // whether it is written.
        if (!ValorEscribible(c)) continue;
        // Declared outside the block below because valor may end up pointing into it until the
        // attribute is written.
        std::string escapado;
        std::string_view valor = c->valor;
        if (NecesitaEscape(valor)) {
            escapado = EscaparAtributo(valor);
            valor = escapado;
        }
        std::string& cabeza = Trozo(0, true);
        cabeza += NombreCampo(c);
        cabeza += " = '";
        emisor.EscribirMultilinea(cabeza, valor, "'", sinAnidar ? -1 : nivel + 2, espacios);
    }
    return contenido;
}

void EscritorXml::AbrirCampo(NodoArbol* e, int nivel, bool sinAnidar) {
    NodoArbol* padre = e->padre;
    TipoNodo* n = padre ? padre->GetNodo() : nullptr;
    TipoCampo* c = e->GetCampo();
    // Fields of these nodes hold their own lines of text, so the value is copied out and no frame
    // is pushed.
    if (n && (n->estado == NODO_CRUDO || n->estado == NODO_INSTANCIA_PROTO)) {
        emisor.EscribirLineas(c->valor);
        return;
    }
    if (c->clase == HIJOS_NINGUNO) return; // written as an attribute of its node
    // Agrees with Atributos, which does not count an empty field as content.
    if (c->clase == HIJOS_MFNODE && e->hijos.Contar() == 0) return;
    // The field writes nothing itself but takes a level: under a node at level 2 it stands at 3
    // and its nodes at 4.
    pila.push_back({e, nivel, false, sinAnidar});
}

void EscritorXml::HijoDeNodo(Marco& m, NodoArbol* hijo) {
    // Atributos has already written this field; it is only counted here, as Visitar would have
    // done, to keep the progress in step.
    if (hijo->EsCampo() && hijo->GetCampo()->clase == HIJOS_NINGUNO) {
        emisor.ContarElemento();
        return;
    }
    Visitar(hijo, m.nivel + 1, false, m.sinAnidar);
}

void EscritorXml::HijoDeCampo(Marco& m, NodoArbol* hijo) {
    const int nivel = m.nivel;
    const bool sinAnidar = m.sinAnidar;
    // The root has to be handled before GetCampo, since it is not a field.
    if (m.e->EsRaiz()) {
        Visitar(hijo, nivel + 1, false, sinAnidar);
        return;
    }
    TipoCampo* c = m.e->GetCampo();
    if (hijo->EsComentario()) {
        // A comment before the node takes the line the node would have continued, so the node must
        // start its own.
        if (c->clase == HIJOS_SFNODE) m.empezado = true;
        Visitar(hijo, nivel + 1, false, sinAnidar);
        return;
    }
    if (!hijo->EsNodo() && !hijo->EsUSE()) {
        Visitar(hijo, nivel + 1, false, sinAnidar);
        return;
    }
    // Left for AbrirNodo, which takes it and clears it at once, so the name reaches this node and
    // not those deeper down. A USE reads its parent field's name itself.
    if (hijo->EsNodo()) campoDelPadre = &NombreCampo(c);
    if (c->clase == HIJOS_SFNODE) {
        bool enLinea = !m.empezado;
        // Emits just the field's indentation; a node in line then adds its start tag to it without
        // indenting again.
        emisor.Emitir(Trozo(nivel, sinAnidar), false);
        Visitar(hijo, nivel + 1, enLinea, sinAnidar);
    } else {
        Visitar(hijo, nivel + 1, false, sinAnidar);
    }
}

void EscritorXml::Cerrar(const Marco& m) {
    if (!m.e->EsNodo()) return;
    // A node in line began at its field's indentation, one level less than its own: at level 4 it
    // started at 3, so its end tag goes back to 3.
    int nivel = m.enLinea && m.nivel > 0 ? m.nivel - 1 : m.nivel;
    std::string& linea = Trozo(nivel, m.sinAnidar);
    linea += "</";
    linea += m.e->GetNodo()->tipo;
    linea += '>';
    emisor.Emitir(linea, false);
}

void EscritorXml::Rutado(NodoArbol* e, int nivel, bool sinAnidar) {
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
    emisor.Emitir(linea, false);
}

void EscritorXml::Comentario(NodoArbol* e, int nivel, bool sinAnidar) {
    std::string& linea = Trozo(nivel, sinAnidar);
    linea += "<!--";
    linea += EscaparComentario(e->GetComentario()->texto);
    linea += "-->";
    emisor.Emitir(linea, false);
}

void EscritorXml::Use(NodoArbol* e, int nivel, bool enLinea, bool sinAnidar) {
    const TipoUSE* u = e->GetUSE();
    std::string& pieza = Trozo(nivel, enLinea || sinAnidar);
    pieza += '<';
    // A USE does not hold the type of the node it names, so the element name comes from the DEFs
    // noted so far.
    pieza += defs.DeUSE(e);
    pieza += " USE='";
    pieza += EscaparAtributo(u->def);
    pieza += '\'';
    if (e->padre && e->padre->EsCampo()) {
        pieza += " containerField ='";
        pieza += EscaparAtributo(NombreCampo(e->padre->GetCampo()));
        pieza += '\'';
    }
    pieza += " />";
    emisor.Emitir(pieza, enLinea);
}

// Finds the catalogue entry that allows a node to be written field by field; null makes AbrirNodo
// write its raw text.
const Nodo* EscritorXml::EntradaCatalogo(const NodoArbol* nodo) const {
    const TipoNodo* n = nodo->GetNodo();
    if (!nodos)
        return n->estado == NODO_REGISTRADO ? n->nodo
                                            : nullptr; // no catalogue given: trust the tree
    // The entry held by the node counts only while its name equals the node's type. Otherwise the
    // type name is looked up below.
    if (n->nodo && n->nodo != &nodos->nodoGenerico && n->nodo->nombre == n->tipo) return n->nodo;
    // Raw text kept in the generic node is the node's whole text, whatever its type name.
    if (n->estado != NODO_REGISTRADO && n->nodo == &nodos->nodoGenerico) return nullptr;
    return nodos->BuscarNodo(n->tipo);
}
