#include "model/LectorClasicoConversion.h"

#include "base/Utilidad.h"
#include "catalog/GestorNodos.h"
#include "model/ValoresConversion.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

using namespace ValoresConversion;

void LectorClasicoConversion::Leer(std::string_view t, EscenaConversion& escena) {
    texto = t;
    pos = texto.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    // The first line names the encoding and its version.
    size_t finPrimera = texto.find_first_of("\r\n", pos);
    if (finPrimera == std::string_view::npos) finPrimera = texto.size();
    const std::string_view primera = texto.substr(pos, finPrimera - pos);
    if (primera.starts_with("#X3D")) {
        std::string_view v = RecortarVista(primera.substr(4));
        if (v.starts_with("V")) v.remove_prefix(1);
        v = v.substr(0, v.find_first_of(" \t"));
        if (!v.empty()) escena.version = std::string(v);
        pos = finPrimera;
    } else if (primera.starts_with("#VRML")) {
        pos = finPrimera;
    }
    while (true) {
        Saltar(&escena.cuerpo);
        if (pos >= texto.size()) break;
        const std::string_view w = Palabra();
        if (w == "PROFILE") {
            pos += w.size();
            escena.perfil = std::string(SiguientePalabra());
        } else if (w == "COMPONENT") {
            pos += w.size();
            std::string c(SiguientePalabra());
            Saltar(nullptr);
            if (pos < texto.size() && texto[pos] == ':') { // "name : level"
                ++pos;
                c += ":" + std::string(SiguientePalabra());
            }
            escena.componentes.push_back(c);
        } else if (w == "UNIT") {
            pos += w.size();
            std::string u(SiguientePalabra());
            u += " " + std::string(SiguientePalabra());
            u += " " + std::string(SiguientePalabra());
            escena.unidades.push_back(u);
        } else if (w == "META") {
            pos += w.size();
            std::string a = Cadena();
            std::string b = Cadena();
            escena.metas.emplace_back(a, b);
        } else if (!Sentencia(escena.cuerpo)) {
            Inesperado();
        }
    }
}

void LectorClasicoConversion::Inesperado() {
    ruta.Problema("Unexpected text " + std::string(texto.substr(pos, 1)) + ".");
    ++pos;
}

void LectorClasicoConversion::Saltar(ListaElementos* comentarios) {
    while (pos < texto.size()) {
        const char c = texto[pos];
        if (EsSeparador(c)) {
            ++pos;
        } else if (c == '#') {
            size_t fin = texto.find_first_of("\r\n", pos);
            if (fin == std::string_view::npos) fin = texto.size();
            if (comentarios) {
                auto e = Nuevo(ClaseElemento::Comentario);
                e->nombre = std::string(texto.substr(pos + 1, fin - pos - 1));
                comentarios->push_back(std::move(e));
            }
            pos = fin;
        } else {
            break;
        }
    }
}

bool LectorClasicoConversion::EsFinPalabra(char c) {
    return EsSeparador(c) || c == '{' || c == '}' || c == '[' || c == ']' || c == '"' || c == '#';
}

std::string_view LectorClasicoConversion::Palabra() const {
    if (pos >= texto.size()) return {};
    size_t i = pos;
    if (i < texto.size() &&
        (texto[i] == '{' || texto[i] == '}' || texto[i] == '[' || texto[i] == ']'))
        return texto.substr(i, 1);
    while (i < texto.size() && !EsFinPalabra(texto[i]))
        ++i;
    return texto.substr(pos, i - pos);
}

std::string_view LectorClasicoConversion::Mirar() {
    Saltar(nullptr);
    return Palabra();
}

std::string_view LectorClasicoConversion::SiguientePalabra() {
    Saltar(nullptr);
    const std::string_view w = Palabra();
    pos += w.size();
    return w;
}

bool LectorClasicoConversion::Espera(char c) {
    Saltar(nullptr);
    if (pos < texto.size() && texto[pos] == c) {
        ++pos;
        return true;
    }
    ruta.Problema(std::string("Expected ") + c + ".");
    return false;
}

std::string LectorClasicoConversion::Cadena() {
    Saltar(nullptr);
    if (pos >= texto.size() || texto[pos] != '"') return std::string(SiguientePalabra());
    std::string s;
    ++pos;
    while (pos < texto.size() && texto[pos] != '"') {
        if (texto[pos] == '\\' && pos + 1 < texto.size()) ++pos;
        s += texto[pos++];
    }
    if (pos >= texto.size())
        ruta.Problema("A string does not end.");
    else
        ++pos; // the closing quote
    return s;
}

void LectorClasicoConversion::Partir(std::string_view w, std::string& a, std::string& b) {
    const size_t p = w.rfind('.');
    a = std::string(w.substr(0, p));
    if (p != std::string_view::npos) b = std::string(w.substr(p + 1));
}

bool LectorClasicoConversion::Sentencia(ListaElementos& lista) {
    const std::string_view w = Palabra();
    if (w == "ROUTE") {
        pos += w.size();
        auto r = Nuevo(ClaseElemento::Ruta);
        const std::string_view a = SiguientePalabra();
        if (SiguientePalabra() != "TO") ruta.Problema("Expected TO in a ROUTE.");
        const std::string_view b = SiguientePalabra();
        Partir(a, r->partes[0], r->partes[1]);
        Partir(b, r->partes[2], r->partes[3]);
        lista.push_back(std::move(r));
        return true;
    }
    if (w == "IMPORT" || w == "EXPORT") {
        pos += w.size();
        auto r = Nuevo(w == "IMPORT" ? ClaseElemento::Importar : ClaseElemento::Exportar);
        if (r->clase == ClaseElemento::Importar)
            Partir(SiguientePalabra(), r->partes[0], r->partes[1]);
        else
            r->partes[0] = std::string(SiguientePalabra());
        if (Mirar() == "AS") {
            SiguientePalabra();
            r->partes[r->clase == ClaseElemento::Importar ? 2 : 1] =
                std::string(SiguientePalabra());
        }
        lista.push_back(std::move(r));
        return true;
    }
    if (w == "PROTO" || w == "EXTERNPROTO") {
        pos += w.size();
        auto r = Nuevo(w == "PROTO" ? ClaseElemento::Proto : ClaseElemento::ExternProto);
        r->nombre = std::string(SiguientePalabra());
        Interfaz(*r);
        tipos.Declarar(*r);
        if (r->clase == ClaseElemento::Proto) {
            if (Espera('{')) Cuerpo(r->hijos);
        } else {
            Valor(*r, "MFString");
        }
        lista.push_back(std::move(r));
        return true;
    }
    if (w.empty() || w == "{" || w == "}" || w == "[" || w == "]") return false;
    auto n = Nodo();
    if (!n) return false;
    lista.push_back(std::move(n));
    return true;
}

bool LectorClasicoConversion::FinDeLista(char cierre, ListaElementos* comentarios) {
    Saltar(comentarios);
    if (pos >= texto.size()) {
        ruta.Problema(std::string("Expected ") + cierre + ".");
        return true;
    }
    if (texto[pos] != cierre) return false;
    ++pos;
    return true;
}

void LectorClasicoConversion::Cuerpo(ListaElementos& lista) {
    while (!FinDeLista('}', &lista)) {
        if (!Sentencia(lista)) Inesperado();
    }
}

void LectorClasicoConversion::Interfaz(ElementoConversion& proto) {
    if (!Espera('[')) return;
    while (!FinDeLista(']', &proto.interfaz)) {
        const std::string_view acceso = Palabra();
        if (!EsAcceso(acceso)) {
            Inesperado();
            continue;
        }
        pos += acceso.size();
        auto d = Nuevo(ClaseElemento::Declaracion);
        d->acceso = AccesoX3D(acceso);
        d->tipoCampo = std::string(SiguientePalabra());
        d->nombre = std::string(SiguientePalabra());
        if (proto.clase == ClaseElemento::Proto && AccesoConValor(d->acceso)) {
            d->conValor = true;
            Valor(*d, d->tipoCampo);
        }
        proto.interfaz.push_back(std::move(d));
    }
}

bool LectorClasicoConversion::EsNombre(std::string_view w) {
    return !w.empty() && (std::isalpha(static_cast<unsigned char>(w[0])) || w[0] == '_') &&
           w != "TRUE" && w != "FALSE";
}

std::unique_ptr<ElementoConversion> LectorClasicoConversion::Nodo() {
    auto n = Nuevo(ClaseElemento::Nodo);
    std::string_view w = SiguientePalabra();
    if (w == "USE") {
        n->use = std::string(SiguientePalabra());
        if (auto it = tipos.defs.find(n->use); it != tipos.defs.end()) {
            n->nombre = it->second;
            n->instancia = tipos.protos.count(n->nombre) > 0;
        } else {
            ruta.Problema("USE " + n->use + " names no node given before it.");
        }
        return n;
    }
    if (w == "DEF") {
        n->def = std::string(SiguientePalabra());
        w = SiguientePalabra();
    }
    if (!EsNombre(w)) {
        pos -= w.size();
        return nullptr;
    }
    if (ruta.nodos.size() >= PROFUNDIDAD_MAXIMA) {
        if (!avisado) ruta.Problema(DEMASIADO_PROFUNDO);
        avisado = true;
        SaltarBloque();
        auto c = Nuevo(ClaseElemento::Comentario);
        c->nombre = "nodes nested too deep were left out here";
        return c;
    }
    n->nombre = std::string(w);
    n->instancia =
        tipos.protos.count(n->nombre) > 0 && !(tipos.nodos && tipos.nodos->BuscarNodo(n->nombre));
    if (!n->def.empty()) tipos.defs[n->def] = n->nombre;
    ruta.nodos.emplace_back(n->nombre, n->def);
    const bool conocido = tipos.Conocido(*n);
    if (!conocido)
        ruta.Problema("The node " + n->nombre +
                      " is not registered: the types of its fields are unknown.");
    if (Espera('{')) Campos(*n, conocido);
    ruta.nodos.pop_back();
    return n;
}

void LectorClasicoConversion::Campos(ElementoConversion& n, bool conocido) {
    while (!FinDeLista('}', &n.hijos)) {
        const std::string_view campo = Palabra();
        if (!EsNombre(campo)) {
            Inesperado();
            continue;
        }
        if (EsSentenciaClasica(campo)) {
            Sentencia(n.hijos);
            continue;
        }
        pos += campo.size();
        if (EsAcceso(campo)) { // a field of the node's own
            auto d = Nuevo(ClaseElemento::Declaracion);
            d->acceso = AccesoX3D(campo);
            d->tipoCampo = std::string(SiguientePalabra());
            d->nombre = std::string(SiguientePalabra());
            const std::string nombreCampo = d->nombre;
            const bool valor = AccesoConValor(d->acceso) && Mirar() != "IS";
            if (valor) {
                d->conValor = true;
                Valor(*d, d->tipoCampo);
            }
            n.hijos.push_back(std::move(d));
            if (!valor && Mirar() == "IS") Conexion(n, nombreCampo);
            continue;
        }
        if (Mirar() == "IS") {
            Conexion(n, std::string(campo));
            continue;
        }
        const std::string tipo = tipos.DeCampo(n, campo);
        if (tipo.empty() && conocido)
            ruta.Problema("The field " + std::string(campo) + " of " + n.nombre +
                          " is unknown: its type is not known.");
        if (n.instancia && EsTipoNodo(tipo) && Mirar() == "NULL") {
            // an instance's field given no node: it stays given
            SiguientePalabra();
            auto d = Nuevo(ClaseElemento::Declaracion);
            d->acceso = "fieldValue";
            d->nombre = std::string(campo);
            d->tipoCampo = tipo;
            n.hijos.push_back(std::move(d));
            continue;
        }
        if (EsTipoNodo(tipo) || (tipo.empty() && SiguienteEsNodo())) {
            Nodos(n.hijos, std::string(campo), tipo != "SFNode");
            continue;
        }
        auto v = Nuevo(ClaseElemento::Valor);
        v->nombre = std::string(campo);
        v->tipoCampo = tipo;
        Valor(*v, tipo);
        n.hijos.push_back(std::move(v));
    }
}

void LectorClasicoConversion::Conexion(ElementoConversion& n, const std::string& campo) {
    SiguientePalabra(); // IS
    auto c = Nuevo(ClaseElemento::Conexion);
    c->partes[0] = campo;
    c->partes[1] = std::string(SiguientePalabra());
    n.hijos.push_back(std::move(c));
}

bool LectorClasicoConversion::SiguienteEsNodo() {
    const std::string_view w = Mirar();
    if (w == "NULL" || w == "USE" || w == "DEF") return true;
    const size_t guarda = pos;
    bool r = false;
    if (w == "[") {
        ++pos;
        const std::string_view x = Mirar();
        r = x == "USE" || x == "DEF" || EsNombre(x);
    } else if (EsNombre(w)) {
        pos += w.size();
        Saltar(nullptr);
        r = pos < texto.size() && texto[pos] == '{';
    }
    pos = guarda;
    return r;
}

void LectorClasicoConversion::Nodos(ListaElementos& lista, const std::string& campo, bool varios) {
    Saltar(&lista);
    if (Palabra() == "NULL") {
        pos += 4;
        return;
    }
    auto poner = [&](std::unique_ptr<ElementoConversion> e) {
        e->contenedor = campo;
        lista.push_back(std::move(e));
    };
    if (pos >= texto.size() || texto[pos] != '[') {
        if (auto n = Nodo())
            poner(std::move(n));
        else
            ruta.Problema("Expected a node in " + campo + ".");
        return;
    }
    if (!varios) ruta.Problema("A list given to the single-node field " + campo + ".");
    ++pos;
    while (!FinDeLista(']', &lista)) {
        const std::string_view w = Palabra();
        if (EsSentenciaClasica(w)) {
            Sentencia(lista);
        } else if (w == "NULL") {
            pos += 4;
        } else if (auto n = Nodo()) {
            poner(std::move(n));
        } else {
            Inesperado();
        }
    }
}

void LectorClasicoConversion::Valor(ElementoConversion& e, const std::string& tipo) {
    Saltar(nullptr);
    if (EsTipoNodo(tipo)) {
        Nodos(e.hijos, e.nombre, tipo == "MFNode");
        return;
    }
    const bool lista = pos < texto.size() && texto[pos] == '[';
    if (EsTipoCadena(tipo) || (tipo.empty() && pos < texto.size() && texto[pos] == '"')) {
        if (tipo.empty()) e.tipoCampo = "MFString";
        if (!lista) {
            e.cadenas.push_back(Cadena());
            return;
        }
        if (tipo == "SFString") ruta.Problema("A list given to the string " + e.nombre + ".");
        ++pos;
        while (true) {
            Saltar(nullptr);
            if (pos >= texto.size() || texto[pos] == ']') break;
            e.cadenas.push_back(Cadena());
        }
        if (pos < texto.size())
            ++pos; // the closing bracket
        else
            ruta.Problema("Expected ].");
        return;
    }
    if (lista) {
        ++pos;
        size_t fin = texto.find(']', pos);
        if (fin == std::string_view::npos) {
            ruta.Problema("Expected ].");
            fin = texto.size();
        }
        const std::string_view v = texto.substr(pos, fin - pos);
        if (v.find('#') == std::string_view::npos) {
            e.crudo = v;
        } else { // the value without the comments in it
            for (size_t i = 0; i < v.size(); ++i) {
                if (v[i] == '#') {
                    const size_t f = v.find_first_of("\r\n", i);
                    i = f == std::string_view::npos ? v.size() : f;
                    e.texto += ' ';
                    if (i < v.size()) e.texto += v[i];
                    continue;
                }
                e.texto += v[i];
            }
        }
        pos = std::min(fin + 1, texto.size());
        if (!EsMF(tipo) && !tipo.empty())
            ruta.Problema("A list given to the single value " + e.nombre + ".");
        return;
    }
    if (tipo == "SFImage" || tipo == "MFImage") {
        // width, height, components, then one number per pixel
        const std::string a(SiguientePalabra()), b(SiguientePalabra()), c(SiguientePalabra());
        e.texto = a + " " + b + " " + c;
        auto medida = [this](const std::string& x) {
            return std::clamp<long long>(std::strtoll(x.c_str(), nullptr, 0), 0,
                                         static_cast<long long>(texto.size()));
        };
        const long long pixeles =
            std::min<long long>(medida(a) * medida(b), static_cast<long long>(texto.size()));
        for (long long i = 0; i < pixeles && pos < texto.size(); ++i) {
            e.texto += ' ';
            e.texto += SiguientePalabra();
        }
        return;
    }
    if (tipo.empty()) { // unknown type, a best guess: the words up to the next name
        e.texto = std::string(SiguientePalabra());
        for (std::string_view w = Mirar();
             !w.empty() && !EsNombre(w) && w != "{" && w != "}" && w != "[" && w != "]";
             w = Mirar()) {
            e.texto += ' ';
            e.texto += SiguientePalabra();
        }
        return;
    }
    for (int i = 0; i < Componentes(tipo); ++i) {
        if (i) e.texto += ' ';
        e.texto += SiguientePalabra();
    }
}

void LectorClasicoConversion::SaltarBloque() {
    Saltar(nullptr);
    int nivel = 0;
    while (pos < texto.size()) {
        const char c = texto[pos];
        if (c == '"') {
            Cadena();
            continue;
        }
        if (c == '#') {
            Saltar(nullptr);
            continue;
        }
        ++pos;
        if (c == '{') ++nivel;
        if (c == '}' && --nivel <= 0) return;
    }
}
