/*
 * Turns a sequence of reader events into classic text as they arrive, on a stack of frames where
 * each Inicio call pushes one and the matching Fin call pops it. Lugar chooses where the text of
 * the top frame goes: straight to its destination while the order allows it, otherwise into pieces
 * that CerrarNodo joins. Written text is not changed afterwards, so a node or prototype whose
 * parts came in an unsuitable order is marked and reported by its number when it closes; one that
 * is held from its opening buffers those parts instead. Fin comes last.
 */
#include "model/EscritorClasicoConversion.h"

#include "base/Utilidad.h"
#include "model/ValoresConversion.h"

#include <algorithm>

using namespace ValoresConversion;

EscritorClasicoConversion::EscritorClasicoConversion(TiposConversion& tipos, std::string_view fin,
                                                     int anidamiento,
                                                     const AnticipoConversion& anticipo)
    : EscritorConversion(tipos, fin, anidamiento, anticipo) {
    // The root frame stays at the bottom for the whole conversion, so the top of the stack can be
    // read at any time as long as the Inicio and Fin calls are paired.
    Marco raiz;
    raiz.tipo = TipoMarco::Raiz;
    raiz.destino = &salida;
    marcos.push_back(std::move(raiz));
}

// Besides an explicit discard frame, a declaration in mode Ninguno drops what comes inside it: its
// line is already complete and has no room for elements.
bool EscritorClasicoConversion::Descartando() const {
    const Marco& m = marcos.back();
    return m.tipo == TipoMarco::Descarte ||
           (m.tipo == TipoMarco::Declaracion && m.modo == ModoCampo::Ninguno);
}

void EscritorClasicoConversion::Descartar() {
    // A dropped element still gets a frame, so that its Fin call pops this one and not the frame
    // of its parent.
    Marco d;
    d.tipo = TipoMarco::Descarte;
    marcos.push_back(std::move(d));
}

int EscritorClasicoConversion::NivelHijo(const Marco& m) const {
    switch (m.tipo) {
    case TipoMarco::Raiz:
        return 0;
    case TipoMarco::Declaracion:
        // In mode Uno the node continues the line of the field name, so the content counts from
        // the field's level; a list puts it one level deeper.
        return m.modo == ModoCampo::Uno ? m.nivel : m.nivel + 1;
    default:
        return m.nivel + 1;
    }
}

// Gives the place for the next text of the frame, and prepares it: the call may write the header,
// the "] {" of a prototype or the "[" of an undecided field. Call it before writing anything for
// the frame. Comments at the root that precede the header are kept apart, since the "#X3D" line
// has to be the first.
TramoConversion& EscritorClasicoConversion::Lugar(Marco& m, bool comentario) {
    switch (m.tipo) {
    case TipoMarco::Raiz:
        if (ConCabecera()) return salida;
        if (comentario) return comentariosIniciales;
        EscribirCabecera();
        return salida;
    case TipoMarco::Nodo:
        return LugarNodo(m);
    case TipoMarco::Proto:
        return LugarProto(m);
    default:
        if (m.modo == ModoCampo::Indeciso) { // an untyped field value given elements: a list
            m.modo = ModoCampo::Varios;
            Linea(m.destino->texto, m.nivel, m.cabeza + " [");
        }
        return *m.destino;
    }
}

TramoConversion& EscritorClasicoConversion::LugarNodo(Marco& m) {
    // Text goes straight out only while no list is open and no piece waits. After that it must
    // queue: with "children [" open, a later field line would otherwise land inside the brackets.
    if (!m.retenido && !m.grupoDirecto && m.piezas.empty()) {
        // Something now follows the last single-node field, so a problem about that field can no
        // longer be added in its proper order.
        m.colaSimple.clear();
        return *m.destino;
    }
    // Consecutive text shares one piece; a group or declaration in between starts a new one, which
    // keeps the pieces in input order.
    if (m.piezas.empty() || m.piezas.back().clase != Pieza::Clase::Texto)
        m.piezas.push_back({Pieza::Clase::Texto, {}, {}, true, {}});
    return m.piezas.back().tramo;
}

// The interface is written out; so is the body, unless the prototype is held whole (an
// interface part may come after a body part in XML).
TramoConversion& EscritorClasicoConversion::LugarProto(Marco& m) {
    if (!m.cuerpo) {
        // The "] {" is already out, so this interface part lands in the body. The mark makes
        // FinProto report the prototype for holding.
        if (m.cuerpoEmpezado && !m.retenido) m.marcado = true;
        return *m.destino;
    }
    if (!m.cuerpoEmpezado) {
        m.cuerpoEmpezado = true;
        // The interface of an EXTERNPROTO declares fields without values; in a body the
        // declarations take values again.
        externaAbierta = false;
        if (!m.retenido) Linea(m.destino->texto, m.nivel, "] {");
    }
    return m.retenido ? m.cuerpoRetenido : *m.destino;
}

void EscritorClasicoConversion::EscribirCabecera() {
    const CabeceraConversion& c = CabeceraEscrita();
    std::string& s = salida.texto;
    Linea(s, 0, "#X3D V" + c.version + " utf8");
    // The classic header must name a profile, so a scene without one gets Immersive.
    Linea(s, 0, "PROFILE " + (c.perfil.empty() ? std::string("Immersive") : c.perfil));
    for (const std::string& x : c.componentes)
        Linea(s, 0, "COMPONENT " + x);
    for (const std::string& u : c.unidades)
        Linea(s, 0, "UNIT " + u);
    for (const auto& [n, x] : c.metas)
        Linea(s, 0, "META " + CitarClasica(n) + " " + CitarClasica(x));
    FinLinea(s);
    // The comments met before the header follow it, after a blank line.
    salida.Anadir(std::move(comentariosIniciales));
}

void EscritorClasicoConversion::LineasComentario(TramoConversion& t, int nivel,
                                                 std::string_view texto) const {
    std::string_view resto = RecortarVista(texto);
    while (true) {
        // Each line needs its own "#", or the second line of a comment would be read as scene
        // code. "a\nb" gives "# a" and "# b"; the loop runs at least once, so an empty comment
        // still leaves a line.
        const size_t q = resto.find('\n');
        std::string_view parte = resto.substr(0, q);
        if (!parte.empty() && parte.back() == '\r') parte.remove_suffix(1);
        Linea(t.texto, nivel, "# " + std::string(RecortarVista(parte)));
        if (q == std::string_view::npos) break;
        resto.remove_prefix(q + 1);
    }
}

void EscritorClasicoConversion::EscribirValor(std::string& s, const ValorConversion& v) const {
    const std::string_view tipo = v.tipo;
    if (tipo == "SFString") {
        s += CitarClasica(v.cadenas.empty() ? std::string() : v.cadenas.front());
        return;
    }
    // Strings without text are written as a list even when the type is not MFString, which covers
    // a field of unknown type.
    if (tipo == "MFString" || (!v.cadenas.empty() && v.texto.empty())) {
        s += '[';
        for (size_t i = 0; i < v.cadenas.size(); ++i) {
            if (i) s += ' ';
            s += CitarClasica(v.cadenas[i]);
        }
        s += ']';
        return;
    }
    // An unknown type is treated as a list: "1 0 0" becomes "[ 1 0 0 ]", while for SFVec3f it
    // stays "1 0 0".
    const bool mf = EsMF(tipo) || tipo.empty();
    if (mf) s += "[ ";
    if (tipo == "SFBool" || tipo == "MFBool")
        s += Booleanos(v.texto, false);
    else
        s += RecortarVista(v.texto);
    if (mf) s += " ]";
}

std::string EscritorClasicoConversion::ValorPorDefecto(std::string_view tipo) {
    if (EsMF(tipo)) return "[]";
    if (tipo == "SFNode") return "NULL";
    if (tipo == "SFString") return "\"\"";
    if (tipo == "SFBool") return "FALSE";
    // Plain zeros would give a rotation without an axis, and for the matrices below a zero matrix
    // instead of the identity.
    if (tipo == "SFRotation") return "0 0 1 0";
    if (tipo == "SFImage") return "0 0 0";
    if (tipo == "SFMatrix3f" || tipo == "SFMatrix3d") return "1 0 0 0 1 0 0 0 1";
    if (tipo == "SFMatrix4f" || tipo == "SFMatrix4d") return "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1";
    std::string r = "0";
    // One zero for each component, so three components give "0 0 0"; a type with one component or
    // fewer gives "0".
    for (int i = 1; i < Componentes(tipo); ++i)
        r += " 0";
    return r;
}

void EscritorClasicoConversion::Comentario(std::string_view texto) {
    if (Descartando()) return;
    Marco& m = Arriba();
    TramoConversion& t = Lugar(m, true);
    LineasComentario(t, NivelHijo(m), texto);
}

void EscritorClasicoConversion::Ruta(std::string_view deNodo, std::string_view deCampo,
                                     std::string_view aNodo, std::string_view aCampo) {
    if (Descartando()) return;
    Marco& m = Arriba();
    TramoConversion& t = Lugar(m);
    Linea(t.texto, NivelHijo(m),
          "ROUTE " + std::string(deNodo) + "." + std::string(deCampo) + " TO " +
              std::string(aNodo) + "." + std::string(aCampo));
}

void EscritorClasicoConversion::Importar(std::string_view deInline, std::string_view importado,
                                         std::string_view como) {
    if (Descartando()) return;
    Marco& m = Arriba();
    TramoConversion& t = Lugar(m);
    Linea(t.texto, NivelHijo(m),
          "IMPORT " + std::string(deInline) + "." + std::string(importado) +
              (como.empty() ? "" : " AS " + std::string(como)));
}

void EscritorClasicoConversion::Exportar(std::string_view local, std::string_view como) {
    if (Descartando()) return;
    Marco& m = Arriba();
    TramoConversion& t = Lugar(m);
    Linea(t.texto, NivelHijo(m),
          "EXPORT " + std::string(local) + (como.empty() ? "" : " AS " + std::string(como)));
}

void EscritorClasicoConversion::Valor(std::string_view campo, const ValorConversion& valor) {
    if (Descartando()) return;
    Marco& m = Arriba();
    // Counted so that CerrarNodo can report a url that stands beside code. The frame on top has to
    // be a node, because LugarNodo is used without testing its type.
    if (campo == "url") ++m.urls;
    std::string& s = LugarNodo(m).texto;
    Sangria(s, m.nivel + 1);
    s += campo;
    s += ' ';
    EscribirValor(s, valor);
    FinLinea(s);
}

void EscritorClasicoConversion::Conexion(std::string_view campoNodo, std::string_view campoProto) {
    if (Descartando()) return;
    Marco& m = Arriba();
    const std::string linea = std::string(campoNodo) + " IS " + std::string(campoProto);
    if (m.tipo != TipoMarco::Nodo) {
        TramoConversion& t = Lugar(m);
        Linea(t.texto, NivelHijo(m), linea);
        return;
    }
    // Kept even when the line is written at once: CerrarPiezas looks here for the IS of each
    // declaration.
    m.conexiones.emplace_back(campoNodo, campoProto);
    // the IS of a declared field joins its declaration
    for (const CampoPropio& d : m.propios)
        if (d.nombre == campoNodo) return;
    Linea(LugarNodo(m).texto, m.nivel + 1, linea);
    // If a declaration of this field comes later, AbrirDeclaracion finds the name here and marks
    // the node, since the separate IS line is already out.
    if (!m.retenido) m.escritas.emplace_back(campoNodo);
}

void EscritorClasicoConversion::Codigo(std::string_view texto) {
    if (Descartando()) return;
    // The code may come in several parts; it is joined here and written by CerrarNodo.
    Arriba().codigo += texto;
}

void EscritorClasicoConversion::InicioNodo(const NodoConversion& nodo) {
    // The number is taken before the discard test, so dropped nodes are numbered too and a node's
    // number does not depend on what was dropped before it.
    const size_t numero = NuevoNodo();
    if (Descartando()) {
        Descartar();
        return;
    }
    Marco& m = Arriba();
    if (m.tipo == TipoMarco::Nodo) {
        NodoEnNodo(m, nodo, numero);
    } else if (m.tipo == TipoMarco::Declaracion) {
        NodoEnCampo(m, nodo, numero);
    } else {
        TramoConversion& t = Lugar(m);
        AbrirNodo(nodo, numero, t, NivelHijo(m), false);
    }
}

void EscritorClasicoConversion::NodoEnNodo(Marco& m, const NodoConversion& n, size_t numero) {
    const std::string campo = n.contenedor.empty() ? tipos.ContenedorEscrito(n.nombre, n.instancia)
                                                   : std::string(n.contenedor);
    const std::string otro = "More than one node in the single-node field " + campo + ".";
    // The field already has a node. A list still open in the destination or waiting as a piece
    // takes another one; a single-node field keeps its first node and the new one is dropped with
    // a problem.
    if (std::find(m.campos.begin(), m.campos.end(), campo) != m.campos.end()) {
        if (m.grupoDirecto && m.campoDirecto == campo) {
            AbrirNodo(n, numero, *m.destino, m.nivel + 2, false);
            return;
        }
        for (Pieza& p : m.piezas)
            if (p.clase == Pieza::Clase::Grupo && p.campo == campo) {
                if (p.varios) {
                    AbrirNodo(n, numero, p.tramo, m.nivel + 2, false);
                } else {
                    p.tramo.problemas.push_back(camino.Con(otro));
                    Descartar();
                }
                return;
            }
        // a single-node field written out: its problem still goes last, or the node waits
        if (m.colaSimple == campo)
            m.destino->problemas.push_back(camino.Con(otro));
        else
            m.marcado = true;
        // The extra node is dropped in both cases; the mark only serves to get its problem into
        // the right place.
        Descartar();
        return;
    }
    const std::string tipo = tipos.DeCampoEscrito(m.nombre, m.instancia, m.propios, campo);
    // An unknown type counts as a list, so that no node is lost when several come for the field.
    const bool varios = tipo != "SFNode";
    m.campos.push_back(campo);
    TramoConversion* t = m.destino;
    // The first group may go straight out if nothing is waiting. A list then stays open until
    // CerrarNodo, so later nodes of that field can join it; a single-node field is complete after
    // its node and leaves the way free.
    if (!m.retenido && !m.grupoDirecto && m.piezas.empty()) {
        m.grupoDirecto = varios;
        m.campoDirecto = varios ? campo : std::string();
        m.colaSimple = varios ? std::string() : campo;
    } else {
        // The reference into the piece stays good while the child is open, because events then go
        // to the child's frame and add no pieces here.
        m.piezas.push_back({Pieza::Clase::Grupo, {}, campo, varios, {}});
        t = &m.piezas.back().tramo;
    }
    // Reported only when the parent's type is known; for an unknown parent type an unknown field
    // says nothing new.
    if (tipo.empty() && tipos.ConocidoEscrito(m.nombre, m.instancia))
        t->problemas.push_back(camino.Con("The field " + campo + " of " + m.nombre +
                                          " is unknown: its type is not known."));
    if (!tipo.empty() && !EsTipoNodo(tipo))
        t->problemas.push_back(
            camino.Con("The field " + campo + " of " + m.nombre + " holds no nodes."));
    // With the parent at level 0, "children [" stands at level 1 and its nodes at level 2, while a
    // single node shares the line and level 1 of its field name.
    if (varios) {
        Linea(t->texto, m.nivel + 1, campo + " [");
        AbrirNodo(n, numero, *t, m.nivel + 2, false);
    } else {
        Sangria(t->texto, m.nivel + 1);
        t->texto += campo + " ";
        AbrirNodo(n, numero, *t, m.nivel + 1, true);
    }
}

void EscritorClasicoConversion::NodoEnCampo(Marco& m, const NodoConversion& n, size_t numero) {
    // This must come before the test of the mode, since it is Lugar that turns Indeciso into
    // Varios.
    TramoConversion& t = Lugar(m); // an undecided field value becomes a list
    if (m.modo == ModoCampo::Varios) {
        AbrirNodo(n, numero, t, m.nivel + 1, false);
        return;
    }
    if (m.conNodo) {
        t.problemas.push_back(
            camino.Con("More than one node in the single-node field " + m.cabeza + "."));
        Descartar();
        return;
    }
    m.conNodo = true;
    Sangria(t.texto, m.nivel);
    t.texto += m.cabeza + " ";
    AbrirNodo(n, numero, t, m.nivel, true);
}

void EscritorClasicoConversion::AbrirNodo(const NodoConversion& n, size_t numero,
                                          TramoConversion& t, int nivel, bool enLinea) {
    if (!enLinea) Sangria(t.texto, nivel);
    // A USE has no body, so its line is complete here. The discard frame swallows its content, and
    // camino is left alone because FinNodo removes a name only for a real node frame.
    if (!n.use.empty()) {
        t.texto += "USE ";
        t.texto += n.use;
        FinLinea(t.texto);
        Descartar();
        return;
    }
    if (!n.def.empty()) {
        t.texto += "DEF ";
        t.texto += n.def;
        t.texto += ' ';
    }
    t.texto += n.nombre;
    t.texto += " {";
    FinLinea(t.texto);
    camino.nodos.emplace_back(n.nombre, n.def);
    Marco m;
    m.tipo = TipoMarco::Nodo;
    m.nivel = nivel;
    m.destino = &t;
    m.numero = numero;
    m.retenido = NodoRetenido(numero);
    m.nombre = std::string(n.nombre);
    m.instancia = n.instancia;
    // For a held node the declarations are known before its first child, so field types and IS
    // lines can be settled at once. The flag keeps AbrirDeclaracion from adding them a second
    // time.
    if (const std::vector<CampoPropio>* d = m.retenido ? DeclaracionesSabidas(numero) : nullptr) {
        m.propios = *d;
        m.sabidas = true;
    }
    marcos.push_back(std::move(m));
}

void EscritorClasicoConversion::FinNodo() {
    Marco& m = Arriba();
    // A discard frame has nothing to close but must be popped all the same.
    if (m.tipo == TipoMarco::Nodo) CerrarNodo(m);
    marcos.pop_back();
}

void EscritorClasicoConversion::CerrarNodo(Marco& m) {
    TramoConversion& d = *m.destino;
    // The open list has to end before the pieces, which were queued precisely because they stand
    // outside it.
    if (m.grupoDirecto) Linea(d.texto, m.nivel + 1, "]");
    CerrarPiezas(m);
    if (!m.codigo.empty()) {
        // a Script's code is the first string of its url
        Sangria(d.texto, m.nivel + 1);
        d.texto += "url [" + CitarClasica(m.codigo) + "]";
        FinLinea(d.texto);
        // One problem for each url value, added while camino still includes this node.
        for (int i = 0; i < m.urls; ++i)
            d.problemas.push_back(
                camino.Con("The node has both a url and code: both are written."));
    }
    camino.nodos.pop_back();
    Linea(d.texto, m.nivel, "}");
    // A marked node has been written in full anyway; the report carries its number and its
    // declarations, the two things AbrirNodo asks for when it opens a held node.
    if (m.marcado) RetenerNodo(m.numero, m.propios);
}

void EscritorClasicoConversion::CerrarPiezas(Marco& m) {
    TramoConversion& d = *m.destino;
    for (Pieza& p : m.piezas) {
        // Lists kept as pieces stay open until now so that later nodes could join them.
        if (p.clase == Pieza::Clase::Grupo && p.varios) Linea(p.tramo.texto, m.nivel + 1, "]");
        if (p.clase == Pieza::Clase::Declaracion) {
            // the IS of a declared field joins its declaration, in place of its value
            auto c = std::find_if(m.conexiones.begin(), m.conexiones.end(),
                                  [&p](const auto& x) { return x.first == p.campo; });
            if (c != m.conexiones.end()) {
                // The declaration's own text is left out here: "inputOutput SFFloat speed 0" with
                // a connection to "rate" becomes "inputOutput SFFloat speed IS rate".
                Linea(d.texto, m.nivel + 1, p.cabeza + " IS " + c->second);
                continue;
            }
        }
        d.Anadir(std::move(p.tramo));
    }
}

void EscritorClasicoConversion::InicioDeclaracion(const DeclaracionConversion& declaracion) {
    if (Descartando()) {
        Descartar();
        return;
    }
    AbrirDeclaracion(Arriba(), declaracion);
}

void EscritorClasicoConversion::AbrirDeclaracion(Marco& padre, const DeclaracionConversion& d) {
    Marco m;
    m.tipo = TipoMarco::Declaracion;
    m.cabeza = d.acceso == "fieldValue" ? std::string(d.nombre)
                                        : std::string(d.acceso) + " " + std::string(d.tipo) + " " +
                                              std::string(d.nombre);
    if (padre.tipo == TipoMarco::Nodo) {
        // In both cases output already went out without this declaration: an IS on a line of its
        // own, or nodes grouped before the type of their field was known. Unless the node is held,
        // that marks it.
        const bool escrita = std::find(padre.escritas.begin(), padre.escritas.end(), d.nombre) !=
                             padre.escritas.end();
        const bool agrupado =
            std::find(padre.campos.begin(), padre.campos.end(), d.nombre) != padre.campos.end();
        // the type of a field whose nodes were written, or an IS written without it
        if (!padre.retenido && (escrita || agrupado)) padre.marcado = true;
        if (!padre.sabidas) padre.propios.push_back({std::string(d.nombre), std::string(d.tipo)});
        m.nivel = padre.nivel + 1;
        if (d.acceso == "fieldValue") {
            m.destino = &LugarNodo(padre);
        } else { // its IS may come later
            // From here on the node has a piece, so LugarNodo queues all its later text and the
            // order is kept.
            padre.piezas.push_back(
                {Pieza::Clase::Declaracion, {}, std::string(d.nombre), true, m.cabeza});
            m.destino = &padre.piezas.back().tramo;
        }
    } else {
        m.destino = &Lugar(padre);
        m.nivel = NivelHijo(padre);
    }
    marcos.push_back(std::move(m));
    // The local frame has been moved from, so the one on the stack is used.
    EmpezarDeclaracion(marcos.back(), d);
}

void EscritorClasicoConversion::EmpezarDeclaracion(Marco& m, const DeclaracionConversion& d) {
    std::string& s = m.destino->texto;
    const bool nodos = EsTipoNodo(d.tipo);
    if (d.acceso == "fieldValue") { // a value of a prototype instance
        if (nodos) {
            // For a prototype instance every node type except SFNode opens a list.
            m.modo = d.tipo != "SFNode" ? ModoCampo::Varios : ModoCampo::Uno;
        } else if (d.tipo.empty()) { // a list if elements come, else the value
            m.modo = ModoCampo::Indeciso;
            // Nothing is written yet. The value is copied into the frame because FinDeclaracion
            // needs it if no element arrives.
            m.valorTipo = std::string(d.tipo);
            m.valorTexto = std::string(d.valor.texto);
            m.valorCadenas.assign(d.valor.cadenas.begin(), d.valor.cadenas.end());
            return;
        }
    } else if (!d.conValor) {
        // Event fields and the interface of an EXTERNPROTO get no value. The mode stays Ninguno
        // here, so nodes for a field must be announced with conValor or they are dropped.
        if (!AccesoConValor(d.acceso) || externaAbierta)
            Linea(s, m.nivel, m.cabeza);
        else // the classic encoding gives every such field a value
            Linea(s, m.nivel, m.cabeza + " " + ValorPorDefecto(d.tipo));
        return;
    } else if (nodos) {
        // A single-node field writes nothing until its node comes or FinDeclaracion puts NULL.
        m.modo = d.tipo == "MFNode" ? ModoCampo::Varios : ModoCampo::Uno;
    }
    if (m.modo == ModoCampo::Varios) {
        Linea(s, m.nivel, m.cabeza + " [");
    } else if (m.modo == ModoCampo::Ninguno) {
        // The type of the declaration decides the form of the value, whatever type the value
        // itself carries.
        ValorConversion v = d.valor;
        v.tipo = d.tipo;
        Sangria(s, m.nivel);
        s += m.cabeza + " ";
        EscribirValor(s, v);
        FinLinea(s);
    }
}

void EscritorClasicoConversion::FinDeclaracion() {
    Marco& m = Arriba();
    if (m.tipo == TipoMarco::Declaracion) {
        std::string& s = m.destino->texto;
        if (m.modo == ModoCampo::Varios) {
            Linea(s, m.nivel, "]");
        } else if (m.modo == ModoCampo::Uno && !m.conNodo) {
            // No node came, and a field name without a value would make the next word its value.
            Linea(s, m.nivel, m.cabeza + " NULL");
        } else if (m.modo == ModoCampo::Indeciso) {
            Sangria(s, m.nivel);
            s += m.cabeza + " ";
            // No element came, so the saved value is written after all; with its empty type it
            // goes out in brackets.
            EscribirValor(s, {m.valorTipo, m.valorTexto, m.valorCadenas});
            FinLinea(s);
        }
    }
    marcos.pop_back();
}

void EscritorClasicoConversion::InicioProto(std::string_view nombre, bool externo) {
    const size_t numero = NuevoProto();
    if (Descartando()) {
        Descartar();
        return;
    }
    Marco& padre = Arriba();
    Marco m;
    m.tipo = TipoMarco::Proto;
    m.destino = &Lugar(padre);
    m.nivel = NivelHijo(padre);
    m.numero = numero;
    m.retenido = ProtoRetenido(numero);
    m.externo = externo;
    Linea(m.destino->texto, m.nivel,
          (externo ? "EXTERNPROTO " : "PROTO ") + std::string(nombre) + " [");
    // Set after the call to Lugar, which may begin the body of an enclosing prototype and clear
    // the flag.
    externaAbierta = externo;
    marcos.push_back(std::move(m));
}

void EscritorClasicoConversion::ZonaProto(bool cuerpo) {
    // Only the zone changes; the "] {" is written when the first part of the body asks for its
    // place.
    if (Arriba().tipo == TipoMarco::Proto) Arriba().cuerpo = cuerpo;
}

void EscritorClasicoConversion::UrlProto(std::span<const std::string> url) {
    // Kept until FinProto, because the url list comes after the closing bracket of the interface.
    if (Arriba().tipo == TipoMarco::Proto) Arriba().url.assign(url.begin(), url.end());
}

void EscritorClasicoConversion::FinProto() {
    Marco& m = Arriba();
    if (m.tipo == TipoMarco::Proto) {
        TramoConversion& d = *m.destino;
        if (m.externo) {
            externaAbierta = false;
            Sangria(d.texto, m.nivel);
            d.texto += "] ";
            EscribirValor(d.texto, {"MFString", {}, m.url});
            FinLinea(d.texto);
        } else {
            if (!m.cuerpoEmpezado) externaAbierta = false;
            // Without a body part nobody has written this line yet, and a held prototype delays it
            // so that late interface parts still come before it. An empty prototype thus ends as
            // "] {" and "}".
            if (!m.cuerpoEmpezado || m.retenido) Linea(d.texto, m.nivel, "] {");
            if (m.retenido) d.Anadir(std::move(m.cuerpoRetenido));
            Linea(d.texto, m.nivel, "}");
        }
        if (m.marcado) RetenerProto(m.numero);
    }
    marcos.pop_back();
}

void EscritorClasicoConversion::Fin() {
    // A scene with no elements, or with comments alone, reaches this point without a header;
    // writing it also brings out the comments that were waiting.
    if (!ConCabecera()) EscribirCabecera();
    FinLectura();
}
