#include "model/EscritorClasicoConversion.h"

#include "base/Utilidad.h"
#include "model/ValoresConversion.h"

#include <algorithm>

using namespace ValoresConversion;

void EscritorClasicoConversion::Escribir(const EscenaConversion& e) {
    Linea(0, "#X3D V" + e.version + " utf8");
    Linea(0, "PROFILE " + (e.perfil.empty() ? std::string("Immersive") : e.perfil));
    for (const std::string& c : e.componentes)
        Linea(0, "COMPONENT " + c);
    for (const std::string& u : e.unidades)
        Linea(0, "UNIT " + u);
    for (const auto& [n, c] : e.metas)
        Linea(0, "META " + CitarClasica(n) + " " + CitarClasica(c));
    FinLinea();
    for (const auto& h : e.cuerpo)
        Elem(*h, 0, nullptr);
}

void EscritorClasicoConversion::Valor(const ElementoConversion& v) {
    const std::string_view tipo = v.tipoCampo;
    if (tipo == "SFString") {
        salida += CitarClasica(v.cadenas.empty() ? std::string() : v.cadenas.front());
        return;
    }
    if (tipo == "MFString" || (!v.cadenas.empty() && v.Texto().empty())) {
        salida += '[';
        for (size_t i = 0; i < v.cadenas.size(); ++i) {
            if (i) salida += ' ';
            salida += CitarClasica(v.cadenas[i]);
        }
        salida += ']';
        return;
    }
    const std::string_view t = v.Texto();
    const bool mf = EsMF(tipo) || tipo.empty();
    if (mf) salida += "[ ";
    if (tipo == "SFBool" || tipo == "MFBool")
        salida += Booleanos(t, false);
    else
        salida += RecortarVista(t);
    if (mf) salida += " ]";
}

void EscritorClasicoConversion::Elem(const ElementoConversion& e, int nivel,
                                     const ElementoConversion* padre) {
    switch (e.clase) {
    case ClaseElemento::Comentario: {
        std::string_view t = RecortarVista(e.nombre);
        while (true) {
            const size_t q = t.find('\n');
            std::string_view parte = t.substr(0, q);
            if (!parte.empty() && parte.back() == '\r') parte.remove_suffix(1);
            Linea(nivel, "# " + std::string(RecortarVista(parte)));
            if (q == std::string_view::npos) break;
            t.remove_prefix(q + 1);
        }
        return;
    }
    case ClaseElemento::Ruta:
        Linea(nivel, "ROUTE " + e.partes[0] + "." + e.partes[1] + " TO " + e.partes[2] + "." +
                         e.partes[3]);
        return;
    case ClaseElemento::Importar:
        Linea(nivel, "IMPORT " + e.partes[0] + "." + e.partes[1] +
                         (e.partes[2].empty() ? "" : " AS " + e.partes[2]));
        return;
    case ClaseElemento::Exportar:
        Linea(nivel, "EXPORT " + e.partes[0] + (e.partes[1].empty() ? "" : " AS " + e.partes[1]));
        return;
    case ClaseElemento::Proto:
    case ClaseElemento::ExternProto: {
        const bool externo = e.clase == ClaseElemento::ExternProto;
        Linea(nivel, (externo ? "EXTERNPROTO " : "PROTO ") + e.nombre + " [");
        externaAbierta = externo;
        for (const auto& d : e.interfaz)
            Elem(*d, nivel + 1, nullptr);
        externaAbierta = false;
        if (externo) {
            Sangria(nivel);
            salida += "] ";
            ElementoConversion u;
            u.tipoCampo = "MFString";
            u.cadenas = e.cadenas;
            Valor(u);
            FinLinea();
            return;
        }
        Linea(nivel, "] {");
        for (const auto& h : e.hijos)
            Elem(*h, nivel + 1, nullptr);
        Linea(nivel, "}");
        return;
    }
    case ClaseElemento::Conexion:
        Linea(nivel, e.partes[0] + " IS " + e.partes[1]);
        return;
    case ClaseElemento::Declaracion:
        Declaracion(e, nivel, padre);
        return;
    case ClaseElemento::Valor:
        Sangria(nivel);
        salida += e.nombre;
        salida += ' ';
        Valor(e);
        FinLinea();
        return;
    case ClaseElemento::Nodo:
        Nodo(e, nivel, false);
        return;
    }
}

void EscritorClasicoConversion::CampoNodos(const std::string& cabeza, bool varios,
                                           const std::vector<const ElementoConversion*>& v,
                                           int nivel) {
    if (varios) {
        Linea(nivel, cabeza + " [");
        for (const ElementoConversion* h : v)
            Elem(*h, nivel + 1, nullptr);
        Linea(nivel, "]");
        return;
    }
    bool escrito = false;
    for (const ElementoConversion* h : v) {
        if (h->clase != ClaseElemento::Nodo) {
            Elem(*h, nivel, nullptr);
            continue;
        }
        if (escrito) {
            ruta.Problema("More than one node in the single-node field " + cabeza + ".");
            continue;
        }
        escrito = true;
        Sangria(nivel);
        salida += cabeza + " ";
        Nodo(*h, nivel, true);
    }
    if (!escrito) Linea(nivel, cabeza + " NULL");
}

std::string EscritorClasicoConversion::ValorPorDefecto(std::string_view tipo) {
    if (EsMF(tipo)) return "[]";
    if (tipo == "SFNode") return "NULL";
    if (tipo == "SFString") return "\"\"";
    if (tipo == "SFBool") return "FALSE";
    if (tipo == "SFRotation") return "0 0 1 0";
    if (tipo == "SFImage") return "0 0 0";
    if (tipo == "SFMatrix3f" || tipo == "SFMatrix3d") return "1 0 0 0 1 0 0 0 1";
    if (tipo == "SFMatrix4f" || tipo == "SFMatrix4d") return "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1";
    std::string r = "0";
    for (int i = 1; i < Componentes(tipo); ++i)
        r += " 0";
    return r;
}

void EscritorClasicoConversion::Declaracion(const ElementoConversion& d, int nivel,
                                            const ElementoConversion* nodo) {
    const bool externa = externaAbierta;
    std::vector<const ElementoConversion*> nodos;
    for (const auto& h : d.hijos)
        nodos.push_back(h.get());
    if (d.acceso == "fieldValue") { // a value of a prototype instance
        if (EsTipoNodo(d.tipoCampo) || (!nodos.empty() && d.tipoCampo.empty())) {
            CampoNodos(d.nombre, d.tipoCampo != "SFNode", nodos, nivel);
            return;
        }
        Sangria(nivel);
        salida += d.nombre + " ";
        Valor(d);
        FinLinea();
        return;
    }
    std::string cabeza = d.acceso + " " + d.tipoCampo + " " + d.nombre;
    // the IS of a declared field joins its declaration
    if (nodo)
        for (const auto& c : nodo->hijos)
            if (c->clase == ClaseElemento::Conexion && c->partes[0] == d.nombre) {
                Linea(nivel, cabeza + " IS " + c->partes[1]);
                return;
            }
    if (!d.conValor && (!AccesoConValor(d.acceso) || externa)) {
        Linea(nivel, cabeza);
        return;
    }
    if (!d.conValor) { // the classic encoding gives every such field a value
        Linea(nivel, cabeza + " " + ValorPorDefecto(d.tipoCampo));
        return;
    }
    if (EsTipoNodo(d.tipoCampo)) {
        CampoNodos(cabeza, d.tipoCampo == "MFNode", nodos, nivel);
        return;
    }
    Sangria(nivel);
    salida += cabeza + " ";
    Valor(d);
    FinLinea();
}

void EscritorClasicoConversion::Nodo(const ElementoConversion& n, int nivel, bool enLinea) {
    if (!enLinea) Sangria(nivel);
    if (!n.use.empty()) {
        salida += "USE " + n.use;
        FinLinea();
        return;
    }
    if (!n.def.empty()) salida += "DEF " + n.def + " ";
    salida += n.nombre + " {";
    FinLinea();
    ruta.nodos.emplace_back(n.nombre, n.def);
    std::vector<std::string> escritos;
    for (const auto& h : n.hijos) {
        if (h->clase == ClaseElemento::Conexion) {
            bool declarada = false;
            for (const auto& d : n.hijos)
                declarada = declarada ||
                            (d->clase == ClaseElemento::Declaracion && d->nombre == h->partes[0]);
            if (!declarada) Elem(*h, nivel + 1, &n);
            continue;
        }
        if (h->clase != ClaseElemento::Nodo) {
            Elem(*h, nivel + 1, &n);
            continue;
        }
        const std::string campo = Contenedor(*h);
        if (std::find(escritos.begin(), escritos.end(), campo) != escritos.end()) continue;
        escritos.push_back(campo);
        const std::string tipo = tipos.DeCampo(n, campo);
        if (tipo.empty() && tipos.Conocido(n))
            ruta.Problema("The field " + campo + " of " + n.nombre +
                          " is unknown: its type is not known.");
        if (!tipo.empty() && !EsTipoNodo(tipo))
            ruta.Problema("The field " + campo + " of " + n.nombre + " holds no nodes.");
        std::vector<const ElementoConversion*> delCampo;
        for (const auto& x : n.hijos)
            if (x->clase == ClaseElemento::Nodo && Contenedor(*x) == campo)
                delCampo.push_back(x.get());
        CampoNodos(campo, tipo != "SFNode", delCampo, nivel + 1);
    }
    if (!n.codigo.empty()) {
        // a Script's code is the first string of its url
        Sangria(nivel + 1);
        salida += "url [" + CitarClasica(n.codigo) + "]";
        FinLinea();
        for (const auto& h : n.hijos)
            if (h->clase == ClaseElemento::Valor && h->nombre == "url")
                ruta.Problema("The node has both a url and code: both are written.");
    }
    ruta.nodos.pop_back();
    Linea(nivel, "}");
}
