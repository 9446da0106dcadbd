/*
 * Turns the parts EscanerXml delivers into calls on consumidor, with two stacks: pila holds the
 * open XML elements, elementos the nodes, declarations and prototypes that some of them made. A
 * start tag goes through Parte and Abrir, which picks the function for its name; an end tag goes
 * to Cerrar, which makes the matching Fin call. What a child may be depends on the Abierto above
 * it, which refers to elementos by index. Field types come from tipos, which learns interfaces and
 * DEF names along the way, so document order matters. Problems go to ruta and reading continues.
 */
#include "model/LectorXmlConversion.h"

#include "base/Utilidad.h"
#include "model/EscanerXml.h"
#include "model/ValoresConversion.h"

#include <cstdlib>

using namespace ValoresConversion;

void LectorXmlConversion::Leer(std::string_view texto) {
    EscanerXml esc(texto);
    pila.clear();
    elementos.clear();
    // The bottom entry stands for the scene: its defaults (e -1, lista true) let children stand in
    // it. It is never popped, so pila.back() is valid throughout the reading.
    pila.push_back({});
    while (esc.Siguiente())
        Parte(esc);
    // Elements that the text left open are closed innermost first, so the consumer still gets
    // their Fin calls before the final one.
    while (pila.size() > 1) {
        // Moved out and popped before Cerrar, which takes pila.back() to be the element around the
        // closed one.
        const Abierto a = std::move(pila.back());
        pila.pop_back();
        Cerrar(a);
    }
    consumidor.Fin();
}

void LectorXmlConversion::Parte(EscanerXml& esc) {
    const ParteXml p = esc.Parte();
    const Abierto& arriba = pila.back();
    if (p == ParteXml::Comentario) {
        if (arriba.lista) consumidor.Comentario(esc.Contenido());
        return;
    }
    if (p == ParteXml::Cdata || p == ParteXml::Texto) {
        if (arriba.e >= 0 && arriba.nodo) {
            Elemento& e = elementos[arriba.e];
            // CDATA is passed on whatever came before it, plain text only while the content so far
            // is empty. After a CDATA of "abc" a line break before the end tag is dropped, but a
            // second CDATA still gets through.
            if (p == ParteXml::Cdata || e.codigoVacio) {
                consumidor.Codigo(esc.Contenido());
                e.codigoVacio = e.codigoVacio && esc.Contenido().empty();
            }
        }
        return;
    }
    if (p == ParteXml::Erronea) {
        ruta.Problema("XML error.");
        return;
    }
    if (saltados > 0) { // inside an element too deep to keep
        // Counts the open levels of the skipped subtree: from 1, a nested start tag makes 2, and
        // two end tags bring it back to 0, where normal reading resumes. An empty element leaves
        // it as it is.
        if (p == ParteXml::Inicio) ++saltados;
        if (p == ParteXml::Fin) --saltados;
        return;
    }
    // Tested before the push, so pila holds at most PROFUNDIDAD_MAXIMA + 1 entries, the scene's
    // included. The problem is told once, while the skipping happens for each such element.
    if (p == ParteXml::Inicio && pila.size() > PROFUNDIDAD_MAXIMA) {
        if (!avisado) ruta.Problema(DEMASIADO_PROFUNDO);
        avisado = true;
        saltados = 1;
        return;
    }
    if (p == ParteXml::Fin) {
        // With only the scene's entry left, an end tag has nothing to close and is ignored.
        if (pila.size() > 1) {
            const Abierto a = std::move(pila.back());
            pila.pop_back();
            Cerrar(a);
        }
        return;
    }
    if (p != ParteXml::Inicio && p != ParteXml::Vacio) return;
    // arriba refers into pila, so Abrir has to finish with it before push_back, which may move the
    // entries.
    Abierto nuevo = Abrir(esc, arriba);
    if (p == ParteXml::Inicio) {
        pila.push_back(std::move(nuevo));
        Zona(pila.back());
    } else {
        // An empty element is never pushed, so pila.back() is already its parent when Cerrar looks
        // there. Zona still runs, so that even an empty ProtoBody is told to the consumer.
        Zona(nuevo);
        Cerrar(nuevo);
    }
}

LectorXmlConversion::Abierto LectorXmlConversion::Abrir(EscanerXml& esc, const Abierto& arriba) {
    const std::string nombre(esc.Nombre());
    Abierto nuevo;
    nuevo.nombre = nombre;
    nuevo.lista = false;
    const Elemento* padre = arriba.e >= 0 ? &elementos[arriba.e] : nullptr;
    // The order of the tests matters: ProtoInterface and ProtoBody must come before the
    // arriba.lista test, because their ProtoDeclare has lista false. This branch is empty since
    // AbrirCabecera has already filled nuevo.
    if (AbrirCabecera(esc, nombre, arriba, nuevo)) {
    } else if ((nombre == "ProtoInterface" || nombre == "ProtoBody") && padre &&
               padre->clase == Clase::Proto) {
        nuevo.e = nuevo.listaDe = arriba.e;
        nuevo.lista = true;
        nuevo.zona = nombre == "ProtoBody" ? 1 : 0;
    } else if (!arriba.lista) {
        // nuevo keeps e -1 and lista false, so a node inside the misplaced element is refused as
        // well.
        ruta.Problema("The element " + nombre + " stands where no node may stand.");
    } else if (nombre == "ROUTE" || nombre == "IMPORT" || nombre == "EXPORT" ||
               nombre == "connect") {
        AbrirSentencia(esc, nombre);
    } else if (nombre == "IS") {
        // IS passes on the place of its parent but not nodo or propio: text inside it is not taken
        // as code, and closing it ends no element.
        nuevo.e = arriba.e;
        nuevo.listaDe = arriba.listaDe;
        nuevo.lista = true;
        nuevo.zona = arriba.zona;
    } else if (nombre == "ProtoDeclare" || nombre == "ExternProtoDeclare") {
        AbrirProto(esc, nombre, nuevo);
    } else if (nombre == "field" || (nombre == "fieldValue" && padre && padre->instancia)) {
        AbrirCampo(esc, nombre, arriba, nuevo);
    } else {
        AbrirNodo(esc, nombre, arriba, nuevo);
    }
    return nuevo;
}

// The elements around the scene and those of its header; false for any other.
bool LectorXmlConversion::AbrirCabecera(const EscanerXml& esc, const std::string& nombre,
                                        const Abierto& arriba, Abierto& nuevo) {
    if (nombre == "X3D" || nombre == "head" || nombre == "Scene") {
        if (nombre == "X3D") {
            const std::string* version = esc.Atributo("version");
            const std::string* perfil = esc.Atributo("profile");
            if (version) cabecera.version = *version;
            if (perfil) cabecera.perfil = *perfil;
            if (version || perfil) consumidor.Cabecera(cabecera);
        }
        // These wrappers hand down the place they stand in, so their children join the same list
        // as they would one level up; e stays -1.
        nuevo.listaDe = arriba.listaDe;
        nuevo.lista = arriba.lista;
        nuevo.zona = arriba.zona;
        return true;
    }
    if (nombre == "component")
        cabecera.componentes.push_back(Atr(esc, "name") + ":" + Atr(esc, "level"));
    else if (nombre == "unit")
        cabecera.unidades.push_back(Atr(esc, "category") + " " + Atr(esc, "name") + " " +
                                    Atr(esc, "conversionFactor"));
    else if (nombre == "meta")
        cabecera.metas.emplace_back(Atr(esc, "name"), Atr(esc, "content"));
    else
        return false;
    // The whole header gathered so far is sent again after each component, unit or meta: the call
    // for a second meta carries both.
    consumidor.Cabecera(cabecera);
    return true;
}

// A missing attribute arrives as an empty string and is not reported here. Statements make no
// entry in elementos, so they get no Fin call.
void LectorXmlConversion::AbrirSentencia(const EscanerXml& esc, const std::string& nombre) {
    if (nombre == "ROUTE")
        consumidor.Ruta(Atr(esc, "fromNode"), Atr(esc, "fromField"), Atr(esc, "toNode"),
                        Atr(esc, "toField"));
    else if (nombre == "IMPORT")
        consumidor.Importar(Atr(esc, "inlineDEF"), Atr(esc, "importedDEF"), Atr(esc, "AS"));
    else if (nombre == "EXPORT")
        consumidor.Exportar(Atr(esc, "localDEF"), Atr(esc, "AS"));
    else
        consumidor.Conexion(Atr(esc, "nodeField"), Atr(esc, "protoField"));
}

void LectorXmlConversion::AbrirProto(const EscanerXml& esc, const std::string& nombre,
                                     Abierto& nuevo) {
    const bool externo = nombre == "ExternProtoDeclare";
    const std::string proto = Atr(esc, "name");
    Documentacion(esc, "prototype " + proto);
    consumidor.InicioProto(proto, externo);
    if (externo) {
        const std::string* u = esc.Atributo("url");
        consumidor.UrlProto(u ? CadenasDeTexto(*u) : std::vector<std::string>());
    }
    nuevo.e = nuevo.listaDe =
        NuevoElemento(externo ? Clase::ExternProto : Clase::Proto, proto, false);
    nuevo.propio = true;
    nuevo.lista = externo; // a declaration's children stand in its interface or its body
    // -1 keeps Zona silent for the ProtoDeclare itself, while 0 makes the fields of an
    // ExternProtoDeclare count as interface fields in AbrirCampo.
    nuevo.zona = externo ? 0 : -1;
}

// A field declaration, or the value of a prototype instance's field.
void LectorXmlConversion::AbrirCampo(const EscanerXml& esc, const std::string& nombre,
                                     const Abierto& arriba, Abierto& nuevo) {
    const Elemento* padre = arriba.e >= 0 ? &elementos[arriba.e] : nullptr;
    const std::string campo = Atr(esc, "name");
    std::string tipo, acceso;
    if (nombre == "field") {
        tipo = Atr(esc, "type");
        acceso = AccesoX3D(Atr(esc, "accessType"));
    } else {
        acceso = "fieldValue";
        // padre cannot be null here, since Abrir sends a fieldValue this way only under a
        // prototype instance.
        tipo = tipos.DeCampo(padre->nombre, padre->instancia, padre->campos, campo);
        if (tipo.empty())
            ruta.Problema("The type of the field " + campo + " of " + padre->nombre +
                          " is unknown.");
    }
    Documentacion(esc, "field " + campo);
    DeclaracionConversion d{campo, tipo, acceso, false, {}};
    if (const std::string* v = esc.Atributo("value")) {
        d.conValor = true;
        d.valor = Valor(tipo, *v);
    } else if (EsTipoNodo(tipo) && AccesoConValor(acceso) &&
               !(padre && padre->clase == Clase::ExternProto)) {
        // Without a value attribute, a field of node type is still marked as having a value; valor
        // stays empty because its nodes follow as child elements. Fields of an ExternProto are
        // left out of this.
        d.conValor = true;
    }
    // the declaration joins the list of its element: a node's fields, a prototype's
    // interface
    if (arriba.listaDe >= 0) {
        Elemento& lista = elementos[arriba.listaDe];
        // A prototype takes only fields from zona 0, so one standing directly in a ProtoBody does
        // not become part of the interface that Cerrar declares.
        if (lista.clase == Clase::Nodo || (lista.clase != Clase::Declaracion && arriba.zona == 0))
            lista.campos.push_back({campo, tipo});
    }
    consumidor.InicioDeclaracion(d);
    nuevo.e = nuevo.listaDe = NuevoElemento(Clase::Declaracion, campo, false);
    nuevo.lista = true;
    nuevo.propio = true;
}

// A node or a prototype instance, its attributes the values of its fields.
void LectorXmlConversion::AbrirNodo(EscanerXml& esc, const std::string& nombre,
                                    const Abierto& arriba, Abierto& nuevo) {
    // Points into elementos, so it must not be used after NuevoElemento, whose push_back may move
    // the vector.
    const Elemento* padre = arriba.e >= 0 ? &elementos[arriba.e] : nullptr;
    const bool instancia = nombre == "ProtoInstance";
    const std::string tipo = instancia ? Atr(esc, "name") : nombre;
    // Paired with the pop_back in Cerrar, which depends on nuevo.nodo being set below.
    ruta.nodos.emplace_back(tipo, Atr(esc, "DEF"));
    const bool conocido = tipos.Conocido(tipo, instancia);
    if (!conocido && esc.Atributo("USE") == nullptr)
        ruta.Problema("The node " + tipo +
                      " is not registered: the types of its fields are unknown.");
    NodoConversion n{tipo, {}, {}, {}, instancia};
    // A first pass over the attributes, because InicioNodo needs DEF, USE and containerField
    // before any value, whatever order they were written in.
    for (const AtributoXml& a : esc.Atributos()) {
        if (a.nombre == "DEF")
            n.def = a.valor;
        else if (a.nombre == "USE")
            n.use = a.valor;
        else if (a.nombre == "containerField")
            n.contenedor = a.valor;
    }
    // A node inside a field declaration belongs to that field unless its own containerField says
    // otherwise.
    if (n.contenedor.empty() && padre && padre->clase == Clase::Declaracion)
        n.contenedor = padre->nombre;
    consumidor.InicioNodo(n);
    // Attributes are read before any child field, so the node has no fields of its own to look up
    // yet.
    static const std::vector<CampoPropio> ninguno;
    for (const AtributoXml& a : esc.Atributos()) {
        if (a.nombre == "DEF" || a.nombre == "USE" || a.nombre == "containerField" ||
            (instancia && a.nombre == "name"))
            continue;
        if (a.nombre == "class" || a.nombre.starts_with("xmlns") ||
            a.nombre.find(':') != std::string_view::npos) {
            ruta.Problema("The attribute " + std::string(a.nombre) + " has no classic form.");
            continue;
        }
        const std::string t = tipos.DeCampo(tipo, instancia, ninguno, a.nombre);
        // For an unregistered type the problem was already told once for the node, so it is not
        // repeated for each attribute. The value is passed on in either case, with an empty type.
        if (t.empty() && conocido)
            ruta.Problema("The field " + std::string(a.nombre) + " of " + tipo +
                          " is unknown: its type is not known.");
        consumidor.Valor(a.nombre, Valor(t, a.valor));
    }
    // A later node with the same DEF name replaces the type stored for it.
    if (!n.def.empty()) tipos.defs[std::string(n.def)] = tipo;
    nuevo.e = nuevo.listaDe = NuevoElemento(Clase::Nodo, tipo, instancia);
    nuevo.lista = true;
    nuevo.nodo = true;
    nuevo.propio = true;
}

int LectorXmlConversion::NuevoElemento(Clase clase, std::string nombre, bool instancia) {
    // A new prototype starts in zona 0, its interface, so Zona has nothing to tell until a body
    // opens.
    elementos.push_back({clase, std::move(nombre), instancia, true, 0, {}});
    return static_cast<int>(elementos.size()) - 1;
}

void LectorXmlConversion::Documentacion(const EscanerXml& esc, const std::string& de) {
    for (const char* a : {"appinfo", "documentation"})
        if (esc.Atributo(a))
            ruta.Problema(std::string("The ") + a + " of the " + de + " has no classic form.");
}

void LectorXmlConversion::Cerrar(const Abierto& a) {
    if (a.nodo) ruta.nodos.pop_back();
    if (a.e >= 0) {
        const Elemento& e = elementos[a.e];
        // A prototype is declared when its interface closes, not its ProtoDeclare, so that its
        // fields are known by the time a body after it is read. An ExternProto has no such inner
        // element and is declared at its own end.
        if ((e.clase == Clase::Proto && a.nombre == "ProtoInterface") ||
            (e.clase == Clase::ExternProto && a.nombre == "ExternProtoDeclare"))
            tipos.Declarar(e.nombre, e.campos);
    }
    if (a.propio) {
        switch (elementos[a.e].clase) {
        case Clase::Nodo:
            consumidor.FinNodo();
            break;
        case Clase::Declaracion:
            consumidor.FinDeclaracion();
            break;
        case Clase::Proto:
        case Clase::ExternProto:
            consumidor.FinProto();
            break;
        }
        // The element is the last one in elementos, as those opened inside it were closed earlier.
        // Popping from the end keeps the indices held in pila valid.
        elementos.pop_back();
    }
    // The surrounding element is current again, so its prototype part is told anew if the closed
    // one had changed it.
    if (!pila.empty()) Zona(pila.back());
}

void LectorXmlConversion::Zona(const Abierto& a) {
    if (a.zona < 0 || a.listaDe < 0) return;
    Elemento& e = elementos[a.listaDe];
    if (e.clase != Clase::Proto || e.zona == a.zona) return;
    e.zona = a.zona;
    consumidor.ZonaProto(a.zona == 1);
}

std::string LectorXmlConversion::Atr(const EscanerXml& esc, std::string_view nombre) {
    const std::string* v = esc.Atributo(nombre);
    return v ? *v : std::string();
}

ValorConversion LectorXmlConversion::Valor(std::string_view tipo, const std::string& valor) {
    std::string_view v = valor;
    // Most of the work is avoided when no reference is present: v then views the caller's string.
    // Otherwise it views decodificado, which, like cadenas, is overwritten by later calls.
    if (v.find('&') != std::string_view::npos) {
        Decodificar(v, decodificado);
        v = decodificado;
    }
    cadenas.clear();
    // An SFString is one string as it stands, so quotes or commas in it do not split it; an
    // MFString is split by CadenasDeTexto. Other types, the empty one included, keep their text.
    if (tipo == "SFString") {
        cadenas.emplace_back(v);
        return {tipo, {}, cadenas};
    }
    if (tipo == "MFString") {
        cadenas = CadenasDeTexto(v);
        return {tipo, {}, cadenas};
    }
    return {tipo, v, {}};
}

// v must not view r, which is cleared first. The output of a replacement is not scanned again:
// "&amp;#10;" becomes the text "&#10;", not a line break.
void LectorXmlConversion::Decodificar(std::string_view v, std::string& r) {
    r.clear();
    r.reserve(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        const std::string_view resto = v.substr(i);
        const size_t n = v[i] == '&' ? EscanerXml::LongitudReferencia(resto) : 0;
        if (n == 0) {
            r += v[i];
            continue;
        }
        if (resto.starts_with("&amp;")) {
            r += '&';
        } else if (v[i + 1] == '#') {
            const bool hex = v[i + 2] == 'x' || v[i + 2] == 'X';
            // Leaves out the opening "&#" or "&#x" and the final semicolon: "&#10;" has n = 5 and
            // gives the 2 characters "10", while "&#x9;" also has n = 5 and gives "9".
            const std::string digitos(resto.substr(hex ? 3 : 2, n - (hex ? 4 : 3)));
            const long codigo = std::strtol(digitos.c_str(), nullptr, hex ? 16 : 10);
            // Codes 1 to 127 fit in a single char. Others stay as written, as do named references
            // apart from "&amp;".
            if (codigo > 0 && codigo < 128)
                r += static_cast<char>(codigo);
            else
                r += resto.substr(0, n);
        } else {
            r += resto.substr(0, n);
        }
        // The loop's own ++i supplies the last step past the reference.
        i += n - 1;
    }
}
