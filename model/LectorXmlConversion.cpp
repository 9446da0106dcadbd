#include "model/LectorXmlConversion.h"

#include "base/Utilidad.h"
#include "model/EscanerXml.h"
#include "model/ValoresConversion.h"

#include <cstdlib>

using namespace ValoresConversion;

void LectorXmlConversion::Leer(std::string_view texto, EscenaConversion& escena) {
    EscanerXml esc(texto);
    pila.clear();
    pila.push_back({"", nullptr, &escena.cuerpo, false});
    while (esc.Siguiente()) {
        const ParteXml p = esc.Parte();
        Abierto& arriba = pila.back();
        if (p == ParteXml::Comentario) {
            if (arriba.lista) {
                auto c = Nuevo(ClaseElemento::Comentario);
                c->nombre = std::string(esc.Contenido());
                arriba.lista->push_back(std::move(c));
            }
            continue;
        }
        if (p == ParteXml::Cdata || p == ParteXml::Texto) {
            if (arriba.e && arriba.nodo && (p == ParteXml::Cdata || arriba.e->codigo.empty()))
                arriba.e->codigo += esc.Contenido();
            continue;
        }
        if (p == ParteXml::Erronea) {
            ruta.Problema("XML error.");
            continue;
        }
        if (saltados > 0) { // inside an element too deep to keep
            if (p == ParteXml::Inicio) ++saltados;
            if (p == ParteXml::Fin) --saltados;
            continue;
        }
        if (p == ParteXml::Inicio && pila.size() > PROFUNDIDAD_MAXIMA) {
            if (!avisado) ruta.Problema(DEMASIADO_PROFUNDO);
            avisado = true;
            saltados = 1;
            continue;
        }
        if (p == ParteXml::Fin) {
            if (pila.size() > 1) {
                Cerrar(pila.back());
                pila.pop_back();
            }
            continue;
        }
        if (p != ParteXml::Inicio && p != ParteXml::Vacio) continue;
        Abierto nuevo = Abrir(esc, escena, arriba);
        if (p == ParteXml::Inicio)
            pila.push_back(std::move(nuevo));
        else
            Cerrar(nuevo);
    }
    while (pila.size() > 1) {
        Cerrar(pila.back());
        pila.pop_back();
    }
}

LectorXmlConversion::Abierto LectorXmlConversion::Abrir(EscanerXml& esc, EscenaConversion& escena,
                                                        const Abierto& arriba) {
    const std::string nombre(esc.Nombre());
    Abierto nuevo{nombre, nullptr, nullptr, false};
    ElementoConversion* padre = arriba.e;
    ListaElementos* lista = arriba.lista;
    if (nombre == "X3D") {
        if (auto v = esc.Atributo("version")) escena.version = *v;
        if (auto v = esc.Atributo("profile")) escena.perfil = *v;
        nuevo.lista = lista;
    } else if (nombre == "head" || nombre == "Scene") {
        nuevo.lista = lista;
    } else if (nombre == "component") {
        escena.componentes.push_back(Atr(esc, "name") + ":" + Atr(esc, "level"));
    } else if (nombre == "unit") {
        escena.unidades.push_back(Atr(esc, "category") + " " + Atr(esc, "name") + " " +
                                  Atr(esc, "conversionFactor"));
    } else if (nombre == "meta") {
        escena.metas.emplace_back(Atr(esc, "name"), Atr(esc, "content"));
    } else if (nombre == "ProtoInterface" && padre && padre->clase == ClaseElemento::Proto) {
        nuevo.e = padre;
        nuevo.lista = &padre->interfaz;
    } else if (nombre == "ProtoBody" && padre && padre->clase == ClaseElemento::Proto) {
        nuevo.e = padre;
        nuevo.lista = &padre->hijos;
    } else if (!lista) {
        ruta.Problema("The element " + nombre + " stands where no node may stand.");
    } else if (nombre == "ROUTE") {
        auto r = Nuevo(ClaseElemento::Ruta);
        r->partes[0] = Atr(esc, "fromNode");
        r->partes[1] = Atr(esc, "fromField");
        r->partes[2] = Atr(esc, "toNode");
        r->partes[3] = Atr(esc, "toField");
        lista->push_back(std::move(r));
    } else if (nombre == "IMPORT") {
        auto r = Nuevo(ClaseElemento::Importar);
        r->partes[0] = Atr(esc, "inlineDEF");
        r->partes[1] = Atr(esc, "importedDEF");
        r->partes[2] = Atr(esc, "AS");
        lista->push_back(std::move(r));
    } else if (nombre == "EXPORT") {
        auto r = Nuevo(ClaseElemento::Exportar);
        r->partes[0] = Atr(esc, "localDEF");
        r->partes[1] = Atr(esc, "AS");
        lista->push_back(std::move(r));
    } else if (nombre == "IS") {
        nuevo.e = padre;
        nuevo.lista = lista;
    } else if (nombre == "connect") {
        auto r = Nuevo(ClaseElemento::Conexion);
        r->partes[0] = Atr(esc, "nodeField");
        r->partes[1] = Atr(esc, "protoField");
        lista->push_back(std::move(r));
    } else if (nombre == "ProtoDeclare" || nombre == "ExternProtoDeclare") {
        auto r =
            Nuevo(nombre == "ProtoDeclare" ? ClaseElemento::Proto : ClaseElemento::ExternProto);
        r->nombre = Atr(esc, "name");
        if (auto u = esc.Atributo("url")) r->cadenas = CadenasDeTexto(*u);
        Documentacion(esc, "prototype " + r->nombre);
        nuevo.e = r.get();
        nuevo.lista = r->clase == ClaseElemento::Proto ? nullptr : &r->interfaz;
        lista->push_back(std::move(r));
    } else if (nombre == "field" || (nombre == "fieldValue" && padre && padre->instancia)) {
        AbrirCampo(esc, nombre, arriba, nuevo);
    } else {
        AbrirNodo(esc, nombre, arriba, nuevo);
    }
    return nuevo;
}

// A field declaration, or the value of a prototype instance's field.
void LectorXmlConversion::AbrirCampo(const EscanerXml& esc, const std::string& nombre,
                                     const Abierto& arriba, Abierto& nuevo) {
    ElementoConversion* padre = arriba.e;
    auto d = Nuevo(ClaseElemento::Declaracion);
    d->nombre = Atr(esc, "name");
    if (nombre == "field") {
        d->tipoCampo = Atr(esc, "type");
        d->acceso = AccesoX3D(Atr(esc, "accessType"));
    } else {
        d->acceso = "fieldValue";
        d->tipoCampo = tipos.DeCampo(*padre, d->nombre);
        if (d->tipoCampo.empty())
            ruta.Problema("The type of the field " + d->nombre + " of " + padre->nombre +
                          " is unknown.");
    }
    Documentacion(esc, "field " + d->nombre);
    if (const std::string* v = esc.Atributo("value")) {
        d->conValor = true;
        PonerValor(*d, d->tipoCampo, *v);
    } else if (EsTipoNodo(d->tipoCampo) && AccesoConValor(d->acceso) &&
               !(padre && padre->clase == ClaseElemento::ExternProto)) {
        d->conValor = true;
    }
    nuevo.e = d.get();
    nuevo.lista = &d->hijos;
    arriba.lista->push_back(std::move(d));
}

// A node or a prototype instance, its attributes the values of its fields.
void LectorXmlConversion::AbrirNodo(EscanerXml& esc, const std::string& nombre,
                                    const Abierto& arriba, Abierto& nuevo) {
    ElementoConversion* padre = arriba.e;
    auto n = Nuevo(ClaseElemento::Nodo);
    n->instancia = nombre == "ProtoInstance";
    n->nombre = n->instancia ? Atr(esc, "name") : nombre;
    ruta.nodos.emplace_back(n->nombre, Atr(esc, "DEF"));
    const bool conocido = tipos.Conocido(*n);
    if (!conocido && esc.Atributo("USE") == nullptr)
        ruta.Problema("The node " + n->nombre +
                      " is not registered: the types of its fields are unknown.");
    for (AtributoXml& a : esc.Atributos()) {
        if (a.nombre == "DEF") {
            n->def = a.valor;
        } else if (a.nombre == "USE") {
            n->use = a.valor;
        } else if (a.nombre == "containerField") {
            n->contenedor = a.valor;
        } else if (n->instancia && a.nombre == "name") {
        } else if (a.nombre == "class" || a.nombre.starts_with("xmlns") ||
                   a.nombre.find(':') != std::string_view::npos) {
            ruta.Problema("The attribute " + std::string(a.nombre) + " has no classic form.");
        } else {
            auto v = Nuevo(ClaseElemento::Valor);
            v->nombre = std::string(a.nombre);
            v->tipoCampo = tipos.DeCampo(*n, v->nombre);
            if (v->tipoCampo.empty() && conocido)
                ruta.Problema("The field " + v->nombre + " of " + n->nombre +
                              " is unknown: its type is not known.");
            PonerValor(*v, v->tipoCampo, std::move(a.valor));
            n->hijos.push_back(std::move(v));
        }
    }
    if (!n->def.empty()) tipos.defs[n->def] = n->nombre;
    if (n->contenedor.empty() && padre && padre->clase == ClaseElemento::Declaracion)
        n->contenedor = padre->nombre;
    nuevo.e = n.get();
    nuevo.lista = &n->hijos;
    nuevo.nodo = true;
    arriba.lista->push_back(std::move(n));
}

void LectorXmlConversion::Documentacion(const EscanerXml& esc, const std::string& de) {
    for (const char* a : {"appinfo", "documentation"})
        if (esc.Atributo(a))
            ruta.Problema(std::string("The ") + a + " of the " + de + " has no classic form.");
}

void LectorXmlConversion::Cerrar(const Abierto& a) {
    if (a.nodo) ruta.nodos.pop_back();
    if (a.e && ((a.e->clase == ClaseElemento::Proto && a.nombre == "ProtoInterface") ||
                (a.e->clase == ClaseElemento::ExternProto && a.nombre == "ExternProtoDeclare")))
        tipos.Declarar(*a.e);
}

std::string LectorXmlConversion::Atr(const EscanerXml& esc, std::string_view nombre) {
    const std::string* v = esc.Atributo(nombre);
    return v ? *v : std::string();
}

void LectorXmlConversion::PonerValor(ElementoConversion& e, std::string_view tipo,
                                     std::string valor) {
    Decodificar(valor);
    if (tipo == "SFString")
        e.cadenas.push_back(std::move(valor));
    else if (tipo == "MFString")
        e.cadenas = CadenasDeTexto(valor);
    else
        e.texto = std::move(valor);
}

void LectorXmlConversion::Decodificar(std::string& v) {
    if (v.find('&') == std::string::npos) return;
    std::string r;
    r.reserve(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        const std::string_view resto = std::string_view(v).substr(i);
        const size_t n = v[i] == '&' ? EscanerXml::LongitudReferencia(resto) : 0;
        if (n == 0) {
            r += v[i];
            continue;
        }
        if (resto.starts_with("&amp;")) {
            r += '&';
        } else if (v[i + 1] == '#') {
            const bool hex = v[i + 2] == 'x' || v[i + 2] == 'X';
            const std::string digitos(resto.substr(hex ? 3 : 2, n - (hex ? 4 : 3)));
            const long codigo = std::strtol(digitos.c_str(), nullptr, hex ? 16 : 10);
            if (codigo > 0 && codigo < 128)
                r += static_cast<char>(codigo);
            else
                r += resto.substr(0, n);
        } else {
            r += resto.substr(0, n);
        }
        i += n - 1;
    }
    v = std::move(r);
}
