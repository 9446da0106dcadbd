/*
 * Turns the events told by a reader (nodes, values, declarations, prototypes, connections) into
 * X3D XML text. Open nodes, declarations and prototypes are frames on a stack, and a frame's
 * destino points to the string it writes to: the output itself or a buffer of an enclosing frame.
 * Start calls push a frame and end calls pop it, so they must be paired. Start tags stay open
 * until content arrives, and late parts are inserted at offsets remembered in the frame. A frame
 * marked retenido gathers its parts in separate strings and joins them at its end; one written
 * directly that meets an order it cannot honour is marcado, and its number is reported when it
 * closes.
 */
#include "model/EscritorXmlConversion.h"

#include "base/Utilidad.h"
#include "model/ValoresConversion.h"
#include "model/VocabularioX3D.h"

#include <algorithm>

using namespace ValoresConversion;

EscritorXmlConversion::EscritorXmlConversion(TiposConversion& tipos, std::string_view fin,
                                             int anidamiento, const AnticipoConversion& anticipo,
                                             bool codigoEnUrl)
    : EscritorConversion(tipos, fin, anidamiento, anticipo), codigoEnUrl(codigoEnUrl) {
    // The root frame stays at the bottom of the stack, so Arriba() has a frame to return even
    // between top-level elements.
    Marco raiz;
    raiz.tipo = TipoMarco::Raiz;
    raiz.destino = &salida.texto;
    // The stack is a deque because references to parent frames, and destino pointers into their
    // buffers, must survive later pushes. A vector would move the frames when it grows.
    marcos.push_back(std::move(raiz));
}

void EscritorXmlConversion::Atributo(std::string& s, std::string_view nombre,
                                     const ValorConversion& v) {
    // The leading space lets attributes be appended one after another to a start tag that is still
    // open.
    s += ' ';
    s += nombre;
    s += "='";
    const std::string_view tipo = v.tipo;
    if (tipo == "SFString") {
        // A single string is written without inner quotes, and a missing one gives an empty
        // attribute.
        if (!v.cadenas.empty()) s += EscaparXml(v.cadenas.front());
    } else if (tipo == "MFString" || (!v.cadenas.empty() && v.texto.empty())) {
        // Also taken by a value of another or no type that has strings but no text. The strings
        // are quoted and joined with spaces first and escaped for XML once at the end, so the
        // quotes added by CitarClasica are escaped too.
        std::string t;
        for (size_t i = 0; i < v.cadenas.size(); ++i) {
            if (i) t += ' ';
            t += CitarClasica(v.cadenas[i]);
        }
        s += EscaparXml(t);
    } else if (tipo == "SFBool" || tipo == "MFBool") {
        s += Booleanos(v.texto, true);
    } else {
        EscaparNumeros(RecortarVista(v.texto), s);
    }
    s += '\'';
}

void EscritorXmlConversion::EscribirCabecera() {
    const CabeceraConversion& e = CabeceraEscrita();
    std::string& s = salida.texto;
    const std::string& v = e.version;
    Linea(s, 0, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    Linea(s, 0,
          "<!DOCTYPE X3D PUBLIC \"ISO//Web3D//DTD X3D " + v +
              "//EN\" \"http://www.web3d.org/specifications/x3d-" + v + ".dtd\">");
    Linea(s, 0,
          "<X3D profile=" + Citar(e.perfil.empty() ? "Immersive" : e.perfil) +
              " version=" + Citar(v) +
              " xmlns:xsd='http://www.w3.org/2001/XMLSchema-instance' "
              "xsd:noNamespaceSchemaLocation='http://www.web3d.org/specifications/x3d-" +
              v + ".xsd'>");
    if (!e.componentes.empty() || !e.unidades.empty() || !e.metas.empty()) {
        Linea(s, 1, "<head>");
        for (const std::string& c : e.componentes) {
            // An entry is a name and a level around a colon: "Geometry3D:2" gives name Geometry3D
            // and level 2. Without a colon the whole entry is the name and the level is empty.
            const size_t p = c.find(':');
            Linea(s, 2,
                  "<component name=" + Citar(c.substr(0, p)) +
                      " level=" + Citar(p == std::string::npos ? "" : c.substr(p + 1)) + "/>");
        }
        for (const std::string& u : e.unidades) {
            // The first two spaces separate category, name and factor: "length foot 0.3048" splits
            // at 6 and 11. Without the second space the rest is the name and the factor is left
            // empty.
            const size_t a = u.find(' '), b = u.find(' ', a + 1);
            Linea(s, 2,
                  "<unit category=" + Citar(u.substr(0, a)) +
                      " name=" + Citar(u.substr(a + 1, b - a - 1)) + " conversionFactor=" +
                      Citar(b == std::string::npos ? "" : u.substr(b + 1)) + "/>");
        }
        for (const auto& [n, c] : e.metas)
            Linea(s, 2, "<meta name=" + Citar(n) + " content=" + Citar(c) + "/>");
        Linea(s, 1, "</head>");
    }
    Linea(s, 1, "<Scene>");
    // Comments that came before the header were already indented for level 2, so they fit
    // unchanged as the first content of the scene.
    s += comentariosIniciales;
    comentariosIniciales.clear();
}

int EscritorXmlConversion::NivelHijo(const Marco& m) const {
    switch (m.tipo) {
    case TipoMarco::Raiz:
        return 2;
    case TipoMarco::Proto:
        // One level more than elsewhere, because the interface or body element stands between the
        // declaration and its contents.
        return m.nivel + 2;
    default:
        return m.nivel + 1;
    }
}

// Returns the string where the next child of the frame goes, and first writes whatever must
// precede it: the header, the end of an open start tag, or the change from interface to body. Call
// it before appending anything for the child.
std::string& EscritorXmlConversion::Lugar(Marco& m, bool comentario) {
    switch (m.tipo) {
    case TipoMarco::Raiz:
        // A comment does not force the header out, as header data may still follow it; any other
        // element does.
        if (!ConCabecera()) {
            if (comentario) return comentariosIniciales;
            EscribirCabecera();
        }
        return salida.texto;
    case TipoMarco::Nodo:
        Contenido(m);
        return LugarResto(m);
    case TipoMarco::Declaracion:
        if (m.etiquetaAbierta) {
            *m.destino += '>';
            FinLinea(*m.destino);
            m.etiquetaAbierta = false;
        }
        return *m.destino;
    case TipoMarco::Proto:
        if (!m.cuerpo) {
            // In direct writing the interface is already closed here, so this element lands in the
            // body and the prototype is marked. A retained one has no such trouble, since its body
            // is kept in cuerpoRetenido.
            if (m.cuerpoEmpezado && !m.retenido) m.marcado = true; // the interface after the body
            return *m.destino;
        }
        if (!m.cuerpoEmpezado) {
            m.cuerpoEmpezado = true;
            if (!m.retenido) {
                Linea(*m.destino, m.nivel + 1, "</ProtoInterface>");
                Linea(*m.destino, m.nivel + 1, "<ProtoBody>");
            }
        }
        return m.retenido ? m.cuerpoRetenido : *m.destino;
    case TipoMarco::ExternProto:
        // The start tag cannot be written without its url, so interface elements that come earlier
        // wait in antesDeUrl.
        return m.conUrl ? *m.destino : m.antesDeUrl;
    }
    return *m.destino;
}

void EscritorXmlConversion::Contenido(Marco& m) {
    // A retained node only notes that it has content. Its tag stays open to the end, and as its
    // children go to its own buffers, later values can still be appended to destino as attributes.
    m.contenido = true;
    if (m.retenido || !m.etiquetaAbierta) return;
    *m.destino += '>';
    FinLinea(*m.destino);
    m.etiquetaAbierta = false;
}

// A declaration after the node's other elements (a comment between a Script's fields, say)
// is written apart and joins the declarations at its end.
std::string& EscritorXmlConversion::LugarDeclaracion(Marco& m) {
    if (m.retenido) return m.declaraciones;
    return m.restoEmpezado ? m.declaracionTardia : *m.destino;
}

std::string& EscritorXmlConversion::LugarResto(Marco& m) {
    if (m.retenido) {
        // A new unnamed piece starts only after a piece that belongs to a field. A comment, a node
        // of a field and another comment thus make three pieces, and their order is kept.
        if (m.resto.empty() || !m.resto.back().campo.empty()) m.resto.push_back({});
        return m.resto.back().texto;
    }
    EmpezarResto(m);
    CerrarGrupo(m);
    return *m.destino;
}

// The nodes of one field of an instance, in one fieldValue.
std::string& EscritorXmlConversion::LugarGrupo(Marco& m, const std::string& campo) {
    if (m.retenido) {
        // Nodes for fields a, b and a again go to two pieces, the third node joining the first.
        // The closing tag is left to CerrarRetenido, so a piece can be extended until then.
        for (Pieza& p : m.resto)
            if (p.campo == campo) return p.texto;
        m.resto.push_back({campo, {}});
        Linea(m.resto.back().texto, m.nivel + 1, "<fieldValue name=" + Citar(campo) + ">");
        return m.resto.back().texto;
    }
    EmpezarResto(m);
    // In direct writing the same sequence a, b, a closes a when b starts. The third node then
    // needs a second fieldValue for a, which is why the node is marked.
    if (m.grupoAbierto && m.grupos.back() == campo) return *m.destino;
    if (std::find(m.grupos.begin(), m.grupos.end(), campo) != m.grupos.end())
        m.marcado = true; // a field whose fieldValue was closed
    CerrarGrupo(m);
    m.grupos.push_back(campo);
    m.grupoAbierto = true;
    Linea(*m.destino, m.nivel + 1, "<fieldValue name=" + Citar(campo) + ">");
    return *m.destino;
}

// The node's declarations are written: its IS connections so far follow them.
void EscritorXmlConversion::EmpezarResto(Marco& m) {
    if (m.restoEmpezado) return;
    m.restoEmpezado = true;
    // Late declarations are inserted at this offset, and so is a late IS block when none has been
    // written.
    m.finDeclaraciones = m.destino->size();
    if (m.conexiones.empty()) return;
    Linea(*m.destino, m.nivel + 1, "<IS>");
    *m.destino += m.conexiones;
    // Taken before the closing tag, so that late connections land inside the block.
    m.finIs = m.destino->size();
    Linea(*m.destino, m.nivel + 1, "</IS>");
    m.isEscrito = true;
}

void EscritorXmlConversion::CerrarGrupo(Marco& m) {
    if (!m.grupoAbierto) return;
    Linea(*m.destino, m.nivel + 1, "</fieldValue>");
    m.grupoAbierto = false;
}

std::string EscritorXmlConversion::BloqueIs(const Marco& m, const std::string& conexiones) const {
    std::string s;
    Linea(s, m.nivel + 1, "<IS>");
    s += conexiones;
    Linea(s, m.nivel + 1, "</IS>");
    return s;
}

void EscritorXmlConversion::Elemento(std::string_view linea, bool comentario) {
    Marco& m = Arriba();
    std::string& s = Lugar(m, comentario);
    Linea(s, NivelHijo(m), linea);
}

void EscritorXmlConversion::Comentario(std::string_view texto) {
    Elemento("<!-- " + EscaparComentario(RecortarVista(texto)) + " -->", true);
}

void EscritorXmlConversion::Ruta(std::string_view deNodo, std::string_view deCampo,
                                 std::string_view aNodo, std::string_view aCampo) {
    Elemento("<ROUTE fromNode=" + Citar(deNodo) + " fromField=" + Citar(deCampo) +
             " toNode=" + Citar(aNodo) + " toField=" + Citar(aCampo) + "/>");
}

void EscritorXmlConversion::Importar(std::string_view deInline, std::string_view importado,
                                     std::string_view como) {
    Elemento("<IMPORT inlineDEF=" + Citar(deInline) + " importedDEF=" + Citar(importado) +
             (como.empty() ? "" : " AS=" + Citar(como)) + "/>");
}

void EscritorXmlConversion::Exportar(std::string_view local, std::string_view como) {
    Elemento("<EXPORT localDEF=" + Citar(local) + (como.empty() ? "" : " AS=" + Citar(como)) +
             "/>");
}

void EscritorXmlConversion::Valor(std::string_view campo, const ValorConversion& valor) {
    Marco& m = Arriba();
    // An instance has no attributes for its fields: a value becomes a child element, which closes
    // the start tag and any open fieldValue group.
    if (m.instancia) {
        Contenido(m);
        std::string& s = LugarResto(m);
        Sangria(s, m.nivel + 1);
        s += "<fieldValue name=" + Citar(campo);
        Atributo(s, "value", valor);
        s += "/>";
        FinLinea(s);
        return;
    }
    // a Script's code in its url becomes its CDATA; the other strings stay in the url
    if (codigoEnUrl && !m.urlTomada && m.nombre == "Script" && campo == "url" &&
        valor.cadenas.size() == 1 && EsCodigoScript(valor.cadenas.front())) {
        m.codigo = valor.cadenas.front();
        // Only the first such url is taken as code; a later one is written as an ordinary
        // attribute.
        m.urlTomada = true;
        return;
    }
    if (m.retenido || m.etiquetaAbierta) {
        Atributo(*m.destino, campo, valor);
        // The end of the attributes moves with each value written, so late values follow the early
        // ones.
        m.finEtiqueta = m.destino->size();
    } else { // after the node's content: it joins the start tag at the node's end
        Atributo(m.tardios, campo, valor);
    }
}

void EscritorXmlConversion::Conexion(std::string_view campoNodo, std::string_view campoProto) {
    const std::string linea =
        "<connect nodeField=" + Citar(campoNodo) + " protoField=" + Citar(campoProto) + "/>";
    Marco& m = Arriba();
    // Connections outside a node's own frame are written at once as plain elements, with no IS
    // block around them.
    if (m.tipo != TipoMarco::Nodo) {
        Elemento(linea);
        return;
    }
    Contenido(m);
    // Connections are gathered instead of written, so those scattered among the declarations share
    // one IS block. Once the rest has started that block may already be out, and later ones wait
    // for CerrarNodo.
    std::string& s = m.retenido || !m.restoEmpezado ? m.conexiones : m.conexionesTardias;
    Linea(s, m.nivel + 2, linea);
}

void EscritorXmlConversion::Codigo(std::string_view texto) {
    Arriba().codigo += texto;
}

void EscritorXmlConversion::InicioNodo(const NodoConversion& n) {
    // The number identifies the node both when asking whether it is retained and when reporting it
    // in FinNodo, so it is taken once for each node started.
    const size_t numero = NuevoNodo();
    Marco& padre = Arriba();
    Marco m;
    m.tipo = TipoMarco::Nodo;
    bool conContenedor = false; // whether its containerField may be written
    if (padre.tipo == TipoMarco::Nodo && padre.instancia) {
        Contenido(padre);
        // When the reader names no field, the type's usual container is used. The level is two
        // deeper because the fieldValue element lies between the instance and the node.
        m.destino =
            &LugarGrupo(padre, n.contenedor.empty() ? tipos.ContenedorEscrito(n.nombre, n.instancia)
                                                    : std::string(n.contenedor));
        m.nivel = padre.nivel + 2;
    } else {
        m.destino = &Lugar(padre);
        m.nivel = NivelHijo(padre);
        // Only a node directly inside an ordinary node may need containerField; inside an instance
        // the fieldValue already names the field.
        conContenedor = padre.tipo == TipoMarco::Nodo;
    }
    m.numero = numero;
    m.retenido = NodoRetenido(numero);
    m.instancia = n.instancia;
    m.nombre = std::string(n.nombre);
    m.elemento = n.instancia ? "ProtoInstance" : m.nombre;
    std::string& s = *m.destino;
    Sangria(s, m.nivel);
    s += '<';
    s += m.elemento;
    if (n.instancia) s += " name=" + Citar(n.nombre);
    if (!n.def.empty()) s += " DEF=" + Citar(n.def);
    if (!n.use.empty()) s += " USE=" + Citar(n.use);
    // the field that holds it, where the node's default does not tell it
    if (conContenedor && !n.contenedor.empty() &&
        n.contenedor != tipos.ContenedorEscrito(n.nombre, n.instancia))
        s += " containerField=" + Citar(n.contenedor);
    m.finEtiqueta = s.size();
    marcos.push_back(std::move(m));
}

void EscritorXmlConversion::FinNodo() {
    Marco& m = Arriba();
    if (m.retenido)
        CerrarRetenido(m);
    else
        CerrarNodo(m);
    // The mark is set by LugarGrupo while the node is open, so it can be reported only here,
    // before the frame goes away.
    if (m.marcado) RetenerNodo(m.numero, {});
    marcos.pop_back();
}

void EscritorXmlConversion::CerrarNodo(Marco& m) {
    std::string& d = *m.destino;
    // A tag still open means there was no content. With code waiting it is closed as a start tag,
    // and the steps below write the code and the end tag.
    if (m.etiquetaAbierta) {
        d += m.codigo.empty() ? "/>" : ">";
        FinLinea(d);
        if (m.codigo.empty()) return;
        m.etiquetaAbierta = false;
    }
    // A node with only declarations or connections has not started its rest yet; without this call
    // its IS block would be lost.
    if (!m.restoEmpezado) EmpezarResto(m);
    CerrarGrupo(m);
    if (!m.conexionesTardias.empty()) {
        // Late connections join the existing block just before its end tag. Otherwise a new block
        // goes after the declarations, whose end offset already counts any late ones.
        if (m.isEscrito)
            d.insert(m.finIs, m.conexionesTardias);
        else
            d.insert(m.finDeclaraciones, BloqueIs(m, m.conexionesTardias));
    }
    EscribirCodigo(m, d);
    Linea(d, m.nivel, "</" + m.elemento + ">");
    // Must be the last insertion: the start tag lies before the other offsets. With finEtiqueta at
    // 20 and finIs at 80, inserting 10 characters at 20 first would leave finIs 10 short.
    if (!m.tardios.empty()) d.insert(m.finEtiqueta, m.tardios);
}

void EscritorXmlConversion::CerrarRetenido(Marco& m) {
    std::string& d = *m.destino;
    const bool contenido = m.contenido || !m.codigo.empty();
    d += contenido ? ">" : "/>";
    FinLinea(d);
    if (!contenido) return;
    // The attributes are already in the destination; declarations, connections, the rest and the
    // code follow in that order, whatever order they came in.
    d += m.declaraciones;
    if (!m.conexiones.empty()) d += BloqueIs(m, m.conexiones);
    for (const Pieza& p : m.resto) {
        d += p.texto;
        if (!p.campo.empty()) Linea(d, m.nivel + 1, "</fieldValue>");
    }
    EscribirCodigo(m, d);
    Linea(d, m.nivel, "</" + m.elemento + ">");
}

void EscritorXmlConversion::EscribirCodigo(const Marco& m, std::string& d) const {
    if (m.codigo.empty()) return;
    std::string c = m.codigo;
    // Code may contain the mark that ends a CDATA section, so the mark is split across two
    // sections. The replacement is 15 characters long and itself contains the mark, so the search
    // resumes after it; otherwise the loop would never end.
    for (size_t p = c.find("]]>"); p != std::string::npos; p = c.find("]]>", p + 15))
        c.replace(p, 3, "]]]]><![CDATA[>");
    Linea(d, m.nivel + 1, "<![CDATA[" + c + "]]>");
}

void EscritorXmlConversion::InicioDeclaracion(const DeclaracionConversion& d) {
    Marco& padre = Arriba();
    Marco m;
    m.tipo = TipoMarco::Declaracion;
    if (padre.tipo == TipoMarco::Nodo) {
        Contenido(padre);
        m.destino = &LugarDeclaracion(padre);
        // Comparing addresses tells whether the parent sent this declaration to its late buffer,
        // which FinDeclaracion must then move into place.
        m.tardia = m.destino == &padre.declaracionTardia;
        m.nivel = padre.nivel + 1;
    } else {
        m.destino = &Lugar(padre);
        m.nivel = NivelHijo(padre);
    }
    const bool valorFijo = d.acceso == "fieldValue";
    m.cierre = valorFijo ? "</fieldValue>" : "</field>";
    std::string& s = *m.destino;
    Sangria(s, m.nivel);
    s += valorFijo ? "<fieldValue name=" : "<field name=";
    s += Citar(d.nombre);
    if (!valorFijo) s += " type=" + Citar(d.tipo) + " accessType=" + Citar(d.acceso);
    // Values of node types are not attributes: their nodes arrive as children of this frame.
    if (d.conValor && !EsTipoNodo(d.tipo)) {
        ValorConversion v = d.valor;
        // The declared type decides the formatting in Atributo, whatever type the value came with.
        v.tipo = d.tipo;
        Atributo(s, "value", v);
    }
    marcos.push_back(std::move(m));
}

void EscritorXmlConversion::FinDeclaracion() {
    Marco& m = Arriba();
    if (m.etiquetaAbierta) {
        *m.destino += "/>";
        FinLinea(*m.destino);
    } else {
        Linea(*m.destino, m.nivel, m.cierre);
    }
    // Copied first, because pop_back destroys the frame that m refers to.
    const bool tardia = m.tardia;
    marcos.pop_back();
    if (!tardia) return;
    Marco& nodo = Arriba();
    // The late text is inserted after the earlier declarations and the offsets behind it move
    // along. With finDeclaraciones at 100, finIs at 160 and 30 characters inserted, they become
    // 130 and 190. finEtiqueta lies before the insertion and stays valid.
    nodo.destino->insert(nodo.finDeclaraciones, nodo.declaracionTardia);
    nodo.finDeclaraciones += nodo.declaracionTardia.size();
    if (nodo.isEscrito) nodo.finIs += nodo.declaracionTardia.size();
    nodo.declaracionTardia.clear();
}

void EscritorXmlConversion::InicioProto(std::string_view nombre, bool externo) {
    const size_t numero = NuevoProto();
    Marco& padre = Arriba();
    Marco m;
    m.tipo = externo ? TipoMarco::ExternProto : TipoMarco::Proto;
    m.destino = &Lugar(padre);
    m.nivel = NivelHijo(padre);
    m.numero = numero;
    m.retenido = ProtoRetenido(numero);
    m.nombreProto = std::string(nombre);
    // An external prototype writes nothing yet; UrlProto writes its start tag.
    if (!externo) {
        Linea(*m.destino, m.nivel, "<ProtoDeclare name=" + Citar(nombre) + ">");
        Linea(*m.destino, m.nivel + 1, "<ProtoInterface>");
    }
    marcos.push_back(std::move(m));
}

void EscritorXmlConversion::ZonaProto(bool cuerpo) {
    // Only the zone is recorded. The tags between interface and body are written by Lugar at the
    // first body element, or by FinProto when there is none.
    Arriba().cuerpo = cuerpo;
}

// An external prototype's start tag waits for its url (the classic text gives it last).
void EscritorXmlConversion::UrlProto(std::span<const std::string> url) {
    Marco& m = Arriba();
    // The first url wins, so the call from FinProto has no effect when one was already given.
    if (m.tipo != TipoMarco::ExternProto || m.conUrl) return;
    std::string& s = *m.destino;
    Sangria(s, m.nivel);
    s += "<ExternProtoDeclare name=" + Citar(m.nombreProto);
    Atributo(s, "url", {"MFString", {}, url});
    s += '>';
    FinLinea(s);
    s += m.antesDeUrl;
    m.antesDeUrl.clear();
    m.conUrl = true;
}

void EscritorXmlConversion::FinProto() {
    Marco& m = Arriba();
    std::string& d = *m.destino;
    if (m.tipo == TipoMarco::ExternProto) {
        // Writes the start tag with an empty url if none came, which also releases the interface
        // elements held in antesDeUrl.
        UrlProto({});
        Linea(d, m.nivel, "</ExternProtoDeclare>");
    } else {
        // Lugar has not written these tags when the body stayed empty or the prototype is
        // retained, so the interface is closed and the body opened here.
        if (!m.cuerpoEmpezado || m.retenido) {
            Linea(d, m.nivel + 1, "</ProtoInterface>");
            Linea(d, m.nivel + 1, "<ProtoBody>");
        }
        // Empty in direct writing, where the body elements are already in the destination.
        d += m.cuerpoRetenido;
        Linea(d, m.nivel + 1, "</ProtoBody>");
        Linea(d, m.nivel, "</ProtoDeclare>");
    }
    if (m.marcado) RetenerProto(m.numero);
    marcos.pop_back();
}

void EscritorXmlConversion::Fin() {
    std::string& s = salida.texto;
    // A scene with no elements, or only comments, has not triggered the header yet; writing it
    // here also brings out those comments.
    if (!ConCabecera()) EscribirCabecera();
    Linea(s, 1, "</Scene>");
    Linea(s, 0, "</X3D>");
    FinLectura();
}
