#include "model/EscritorXmlConversion.h"

#include "base/Utilidad.h"
#include "model/EscritorEscena.h"
#include "model/ValoresConversion.h"
#include "model/VocabularioXml.h"

#include <algorithm>

using namespace ValoresConversion;

void EscritorXmlConversion::Escribir(const EscenaConversion& e) {
    const std::string& v = e.version;
    Linea(0, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    Linea(0, "<!DOCTYPE X3D PUBLIC \"ISO//Web3D//DTD X3D " + v +
                 "//EN\" \"http://www.web3d.org/specifications/x3d-" + v + ".dtd\">");
    Linea(0, "<X3D profile=" + Citar(e.perfil.empty() ? "Immersive" : e.perfil) +
                 " version=" + Citar(v) +
                 " xmlns:xsd='http://www.w3.org/2001/XMLSchema-instance' "
                 "xsd:noNamespaceSchemaLocation='http://www.web3d.org/specifications/x3d-" +
                 v + ".xsd'>");
    if (!e.componentes.empty() || !e.unidades.empty() || !e.metas.empty()) {
        Linea(1, "<head>");
        for (const std::string& c : e.componentes) {
            const size_t p = c.find(':');
            Linea(2, "<component name=" + Citar(c.substr(0, p)) +
                         " level=" + Citar(p == std::string::npos ? "" : c.substr(p + 1)) + "/>");
        }
        for (const std::string& u : e.unidades) {
            const size_t a = u.find(' '), b = u.find(' ', a + 1);
            Linea(2, "<unit category=" + Citar(u.substr(0, a)) +
                         " name=" + Citar(u.substr(a + 1, b - a - 1)) + " conversionFactor=" +
                         Citar(b == std::string::npos ? "" : u.substr(b + 1)) + "/>");
        }
        for (const auto& [n, c] : e.metas)
            Linea(2, "<meta name=" + Citar(n) + " content=" + Citar(c) + "/>");
        Linea(1, "</head>");
    }
    Linea(1, "<Scene>");
    for (const auto& h : e.cuerpo)
        Elem(*h, 2, nullptr);
    Linea(1, "</Scene>");
    Linea(0, "</X3D>");
}

void EscritorXmlConversion::Atributo(std::string_view nombre, const ElementoConversion& v) {
    salida += ' ';
    salida += nombre;
    salida += "='";
    const std::string_view tipo = v.tipoCampo;
    if (tipo == "SFString") {
        if (!v.cadenas.empty()) salida += EscaparXml(v.cadenas.front());
    } else if (tipo == "MFString" || (!v.cadenas.empty() && v.Texto().empty())) {
        std::string t;
        for (size_t i = 0; i < v.cadenas.size(); ++i) {
            if (i) t += ' ';
            t += CitarClasica(v.cadenas[i]);
        }
        salida += EscaparXml(t);
    } else if (tipo == "SFBool" || tipo == "MFBool") {
        salida += Booleanos(v.Texto(), true);
    } else {
        EscaparNumeros(RecortarVista(v.Texto()), salida);
    }
    salida += '\'';
}

void EscritorXmlConversion::Elem(const ElementoConversion& e, int nivel,
                                 const ElementoConversion* padre) {
    switch (e.clase) {
    case ClaseElemento::Comentario:
        Linea(nivel, "<!-- " + EscritorEscena::EscaparComentario(RecortarVista(e.nombre)) + " -->");
        return;
    case ClaseElemento::Ruta:
        Linea(nivel, "<ROUTE fromNode=" + Citar(e.partes[0]) + " fromField=" + Citar(e.partes[1]) +
                         " toNode=" + Citar(e.partes[2]) + " toField=" + Citar(e.partes[3]) + "/>");
        return;
    case ClaseElemento::Importar:
        Linea(nivel, "<IMPORT inlineDEF=" + Citar(e.partes[0]) +
                         " importedDEF=" + Citar(e.partes[1]) +
                         (e.partes[2].empty() ? "" : " AS=" + Citar(e.partes[2])) + "/>");
        return;
    case ClaseElemento::Exportar:
        Linea(nivel, "<EXPORT localDEF=" + Citar(e.partes[0]) +
                         (e.partes[1].empty() ? "" : " AS=" + Citar(e.partes[1])) + "/>");
        return;
    case ClaseElemento::Proto:
    case ClaseElemento::ExternProto:
        Proto(e, nivel);
        return;
    case ClaseElemento::Conexion:
        Linea(nivel, "<connect nodeField=" + Citar(e.partes[0]) +
                         " protoField=" + Citar(e.partes[1]) + "/>");
        return;
    case ClaseElemento::Declaracion:
        Declaracion(e, nivel);
        return;
    case ClaseElemento::Valor:
        return;
    case ClaseElemento::Nodo:
        Nodo(e, nivel, padre);
        return;
    }
}

void EscritorXmlConversion::Declaracion(const ElementoConversion& d, int nivel) {
    const bool valorFijo = d.acceso == "fieldValue";
    Sangria(nivel);
    salida += valorFijo ? "<fieldValue name=" : "<field name=";
    salida += Citar(d.nombre);
    if (!valorFijo) salida += " type=" + Citar(d.tipoCampo) + " accessType=" + Citar(d.acceso);
    if (d.conValor && !EsTipoNodo(d.tipoCampo)) Atributo("value", d);
    if (d.hijos.empty()) {
        salida += "/>";
        FinLinea();
        return;
    }
    salida += '>';
    FinLinea();
    for (const auto& h : d.hijos)
        Elem(*h, nivel + 1, &d);
    Linea(nivel, valorFijo ? "</fieldValue>" : "</field>");
}

void EscritorXmlConversion::Proto(const ElementoConversion& p, int nivel) {
    const bool externo = p.clase == ClaseElemento::ExternProto;
    Sangria(nivel);
    salida += (externo ? "<ExternProtoDeclare name=" : "<ProtoDeclare name=") + Citar(p.nombre);
    if (externo) {
        ElementoConversion u;
        u.tipoCampo = "MFString";
        u.cadenas = p.cadenas;
        Atributo("url", u);
    }
    salida += '>';
    FinLinea();
    if (externo) {
        for (const auto& d : p.interfaz)
            Elem(*d, nivel + 1, nullptr);
        Linea(nivel, "</ExternProtoDeclare>");
        return;
    }
    Linea(nivel + 1, "<ProtoInterface>");
    for (const auto& d : p.interfaz)
        Elem(*d, nivel + 2, nullptr);
    Linea(nivel + 1, "</ProtoInterface>");
    Linea(nivel + 1, "<ProtoBody>");
    for (const auto& h : p.hijos)
        Elem(*h, nivel + 2, nullptr);
    Linea(nivel + 1, "</ProtoBody>");
    Linea(nivel, "</ProtoDeclare>");
}

void EscritorXmlConversion::Nodo(const ElementoConversion& n, int nivel,
                                 const ElementoConversion* padre) {
    const std::string nombre = n.instancia ? "ProtoInstance" : n.nombre;
    Sangria(nivel);
    salida += '<';
    salida += nombre;
    if (n.instancia) salida += " name=" + Citar(n.nombre);
    if (!n.def.empty()) salida += " DEF=" + Citar(n.def);
    if (!n.use.empty()) salida += " USE=" + Citar(n.use);
    // the field that holds it, where the node's default does not tell it
    if (padre && padre->clase == ClaseElemento::Nodo && !n.contenedor.empty() &&
        n.contenedor != tipos.ContenedorPorDefecto(n.nombre, n.instancia))
        salida += " containerField=" + Citar(n.contenedor);
    bool contenido = !n.codigo.empty();
    for (const auto& h : n.hijos) {
        if (h->clase == ClaseElemento::Valor && !n.instancia)
            Atributo(h->nombre, *h);
        else
            contenido = true;
    }
    if (!contenido) {
        salida += "/>";
        FinLinea();
        return;
    }
    salida += '>';
    FinLinea();
    bool conIs = false;
    for (const auto& h : n.hijos) {
        conIs = conIs || h->clase == ClaseElemento::Conexion;
        if (h->clase == ClaseElemento::Declaracion) Elem(*h, nivel + 1, &n);
    }
    if (conIs) {
        Linea(nivel + 1, "<IS>");
        for (const auto& h : n.hijos)
            if (h->clase == ClaseElemento::Conexion) Elem(*h, nivel + 2, &n);
        Linea(nivel + 1, "</IS>");
    }
    std::vector<std::string> camposInstancia;
    for (const auto& h : n.hijos) {
        if (h->clase == ClaseElemento::Conexion || h->clase == ClaseElemento::Declaracion) continue;
        if (n.instancia && h->clase == ClaseElemento::Valor) {
            Sangria(nivel + 1);
            salida += "<fieldValue name=" + Citar(h->nombre);
            Atributo("value", *h);
            salida += "/>";
            FinLinea();
        } else if (n.instancia && h->clase == ClaseElemento::Nodo) {
            // the nodes of one field of an instance, in one fieldValue
            const std::string c = Contenedor(*h);
            if (std::find(camposInstancia.begin(), camposInstancia.end(), c) !=
                camposInstancia.end())
                continue;
            camposInstancia.push_back(c);
            Linea(nivel + 1, "<fieldValue name=" + Citar(c) + ">");
            for (const auto& x : n.hijos)
                if (x->clase == ClaseElemento::Nodo && Contenedor(*x) == c) {
                    // no containerField inside a fieldValue
                    Nodo(*x, nivel + 2, nullptr);
                }
            Linea(nivel + 1, "</fieldValue>");
        } else {
            Elem(*h, nivel + 1, &n);
        }
    }
    if (!n.codigo.empty()) {
        std::string c = n.codigo;
        for (size_t p = c.find("]]>"); p != std::string::npos; p = c.find("]]>", p + 15))
            c.replace(p, 3, "]]]]><![CDATA[>");
        Linea(nivel + 1, "<![CDATA[" + c + "]]>");
    }
    Linea(nivel, "</" + nombre + ">");
}
