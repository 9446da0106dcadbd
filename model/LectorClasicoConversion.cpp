/*
 * Turns classic-encoding scene text into calls on consumidor, in one pass with a single cursor,
 * pos, over a view of the text. The loop in Leer takes the header statements and leaves the rest
 * to Sentencia, which descends through Nodo, Campos and Campo to the values. How a field is read
 * depends on its type, so tipos collects DEF names and prototype interfaces as they are met, and a
 * declaration has to stand before its uses. Faults in the text are reported through ruta and
 * reading goes on.
 */
#include "model/LectorClasicoConversion.h"

#include "base/Utilidad.h"
#include "model/ValoresConversion.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

using namespace ValoresConversion;

void LectorClasicoConversion::Leer(std::string_view t) {
    texto = t;
    // The three bytes of a UTF-8 byte order mark are passed over, or the first line would not be
    // seen to begin with "#X3D".
    pos = texto.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    PrimeraLinea();
    while (true) {
        Saltar(true);
        if (pos >= texto.size()) break;
        const std::string_view w = Palabra();
        if (SentenciaCabecera(w)) {
            consumidor.Cabecera(cabecera);
        } else if (!Sentencia()) {
            Inesperado();
        }
    }
    consumidor.Fin();
}

// From "#X3D V3.3 utf8" the version kept is "3.3". A recognised line is stepped over here, so that
// Saltar does not hand it on as a comment; another first line beginning with "#" is left in place
// and does become one.
void LectorClasicoConversion::PrimeraLinea() {
    size_t finPrimera = texto.find_first_of("\r\n", pos);
    if (finPrimera == std::string_view::npos) finPrimera = texto.size();
    const std::string_view primera = texto.substr(pos, finPrimera - pos);
    if (primera.starts_with("#X3D")) {
        std::string_view v = RecortarVista(primera.substr(4));
        if (v.starts_with("V")) v.remove_prefix(1);
        v = v.substr(0, v.find_first_of(" \t"));
        if (!v.empty()) {
            cabecera.version = std::string(v);
            consumidor.Cabecera(cabecera);
        }
        pos = finPrimera;
    } else if (primera.starts_with("#VRML")) {
        pos = finPrimera;
    }
}

// The fields of cabecera add up over the statements, and Leer passes the whole of it on after each
// one, so a consumer sees the earlier entries again. On false pos has not moved and Leer can try
// the same word as a scene statement.
bool LectorClasicoConversion::SentenciaCabecera(std::string_view w) {
    if (w == "PROFILE") {
        pos += w.size();
        cabecera.perfil = std::string(SiguientePalabra());
    } else if (w == "COMPONENT") {
        pos += w.size();
        std::string c(SiguientePalabra());
        Saltar(false);
        // A colon does not end a word, so "Geometry3D:2" has already come whole; the spaced form
        // is joined here to the same text.
        if (pos < texto.size() && texto[pos] == ':') { // "name : level"
            ++pos;
            c += ":" + std::string(SiguientePalabra());
        }
        cabecera.componentes.push_back(c);
    } else if (w == "UNIT") {
        pos += w.size();
        std::string u(SiguientePalabra());
        u += " " + std::string(SiguientePalabra());
        u += " " + std::string(SiguientePalabra());
        cabecera.unidades.push_back(u);
    } else if (w == "META") {
        pos += w.size();
        // Two statements fix the order of the reads; as arguments of one call they could be
        // evaluated in either order.
        std::string a = Cadena();
        std::string b = Cadena();
        cabecera.metas.emplace_back(a, b);
    } else {
        return false;
    }
    return true;
}

// Moving by one character guarantees progress in the loops that call this. The rest of the word is
// tried again: among a node's fields "12abc" gives a problem for "1", one for "2", and then "abc"
// is taken as a field name.
void LectorClasicoConversion::Inesperado() {
    ruta.Problema("Unexpected text " + std::string(texto.substr(pos, 1)) + ".");
    ++pos;
}

// With guardar the comments met go to the consumer, without their "#"; the callers between
// statements and list items ask for that. Inside a statement they are dropped. A "#" within a
// quoted string is not met here, as Cadena reads the string whole.
void LectorClasicoConversion::Saltar(bool guardar) {
    while (pos < texto.size()) {
        const char c = texto[pos];
        if (EsSeparador(c)) {
            ++pos;
        } else if (c == '#') {
            size_t fin = texto.find_first_of("\r\n", pos);
            if (fin == std::string_view::npos) fin = texto.size();
            if (guardar) consumidor.Comentario(texto.substr(pos + 1, fin - pos - 1));
            pos = fin;
        } else {
            break;
        }
    }
}

bool LectorClasicoConversion::EsFinPalabra(char c) {
    return EsSeparador(c) || c == '{' || c == '}' || c == '[' || c == ']' || c == '"' || c == '#';
}

// Neither skips blanks nor moves pos, so callers skip first and add the word's size afterwards. A
// bracket or brace is a word by itself, even in "[1". The result is empty at the end of the text
// and at a quote.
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

// Peeks at the next word, but pos does move over blanks and comments, and those comments are lost
// to the consumer.
std::string_view LectorClasicoConversion::Mirar() {
    Saltar(false);
    return Palabra();
}

std::string_view LectorClasicoConversion::SiguientePalabra() {
    Saltar(false);
    const std::string_view w = Palabra();
    pos += w.size();
    return w;
}

// On a mismatch pos stays before the other character, which is then read as whatever follows.
bool LectorClasicoConversion::Espera(char c) {
    Saltar(false);
    if (pos < texto.size() && texto[pos] == c) {
        ++pos;
        return true;
    }
    ruta.Problema(std::string("Expected ") + c + ".");
    return false;
}

// Without an opening quote one bare word is taken as the string.
std::string LectorClasicoConversion::Cadena() {
    Saltar(false);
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

// Cuts at the last dot: "A.B.c" gives "A.B" and "c". Without a dot a takes the whole word and b is
// left as it was.
void LectorClasicoConversion::Partir(std::string_view w, std::string& a, std::string& b) {
    const size_t p = w.rfind('.');
    a = std::string(w.substr(0, p));
    if (p != std::string_view::npos) b = std::string(w.substr(p + 1));
}

// False means that no statement could be read here and nothing has been reported yet: that is left
// to the caller. Nodes reached this way have no containing field, hence the empty argument.
bool LectorClasicoConversion::Sentencia() {
    const std::string_view w = Palabra();
    if (w == "ROUTE") {
        pos += w.size();
        SentenciaRuta();
        return true;
    }
    if (w == "IMPORT" || w == "EXPORT") {
        pos += w.size();
        SentenciaImportar(w == "IMPORT");
        return true;
    }
    if (w == "PROTO" || w == "EXTERNPROTO") {
        pos += w.size();
        SentenciaProto(w == "EXTERNPROTO");
        return true;
    }
    if (w.empty() || w == "{" || w == "}" || w == "[" || w == "]") return false;
    return Nodo({});
}

void LectorClasicoConversion::SentenciaRuta() {
    std::string partes[4];
    const std::string_view a = SiguientePalabra();
    // The word in the place of TO is consumed whatever it is, so the second end of the route is
    // still read.
    if (SiguientePalabra() != "TO") ruta.Problema("Expected TO in a ROUTE.");
    const std::string_view b = SiguientePalabra();
    Partir(a, partes[0], partes[1]);
    Partir(b, partes[2], partes[3]);
    consumidor.Ruta(partes[0], partes[1], partes[2], partes[3]);
}

// "IMPORT I.N AS M" fills the three parts with I, N and M; "EXPORT N AS M" fills the first two.
// Without AS the last name stays empty.
void LectorClasicoConversion::SentenciaImportar(bool importar) {
    std::string partes[3];
    if (importar)
        Partir(SiguientePalabra(), partes[0], partes[1]);
    else
        partes[0] = std::string(SiguientePalabra());
    if (Mirar() == "AS") {
        SiguientePalabra();
        partes[importar ? 2 : 1] = std::string(SiguientePalabra());
    }
    if (importar)
        consumidor.Importar(partes[0], partes[1], partes[2]);
    else
        consumidor.Exportar(partes[0], partes[1]);
}

void LectorClasicoConversion::SentenciaProto(bool externo) {
    const std::string nombre(SiguientePalabra());
    consumidor.InicioProto(nombre, externo);
    std::vector<CampoPropio> campos;
    Interfaz(externo, campos);
    // Declared before the body is read, so the prototype's field types are known to what follows.
    tipos.Declarar(nombre, campos);
    if (!externo) {
        if (Espera('{')) {
            consumidor.ZonaProto(true);
            Cuerpo();
        }
    } else {
        // A named variable, as Valor takes the type by reference. This type sends it to
        // ValorCadenas, which accepts a single string as well as a list.
        std::string tipo = "MFString";
        consumidor.UrlProto(Valor(tipo, {}).cadenas);
    }
    consumidor.FinProto();
}

// The end of the text counts as the end of the list, so the loops built on this finish on a
// truncated file; each list still open then reports its own missing bracket.
bool LectorClasicoConversion::FinDeLista(char cierre) {
    Saltar(true);
    if (pos >= texto.size()) {
        ruta.Problema(std::string("Expected ") + cierre + ".");
        return true;
    }
    if (texto[pos] != cierre) return false;
    ++pos;
    return true;
}

void LectorClasicoConversion::Cuerpo() {
    while (!FinDeLista('}')) {
        if (!Sentencia()) Inesperado();
    }
}

void LectorClasicoConversion::Interfaz(bool externo, std::vector<CampoPropio>& campos) {
    if (!Espera('[')) return;
    while (!FinDeLista(']')) {
        const std::string_view acceso = Palabra();
        if (!EsAccesoDeclaracion(acceso)) {
            Inesperado();
            continue;
        }
        pos += acceso.size();
        const std::string tipo(SiguientePalabra());
        const std::string nombre(SiguientePalabra());
        // The interface of an EXTERNPROTO is read without values, whatever the access.
        Declaracion(AccesoX3D(acceso), tipo, nombre, !externo && AccesoConValor(acceso), campos);
    }
}

void LectorClasicoConversion::Declaracion(std::string_view acceso, std::string tipo,
                                          const std::string& nombre, bool conValor,
                                          std::vector<CampoPropio>& campos) {
    // A node value is read between InicioDeclaracion and FinDeclaracion, so its nodes reach the
    // consumer inside the declaration. A plain value is part of d and has to be read before the
    // declaration is announced.
    DeclaracionConversion d{nombre, tipo, acceso, conValor, {}};
    if (conValor && EsTipoNodo(tipo)) {
        consumidor.InicioDeclaracion(d);
        Saltar(false);
        Nodos(nombre, tipo == "MFNode");
    } else {
        if (conValor) {
            d.valor = Valor(tipo, nombre);
            // Taken again because Valor fills in an empty type when it reads strings.
            d.tipo = tipo;
        }
        consumidor.InicioDeclaracion(d);
    }
    consumidor.FinDeclaracion();
    campos.push_back({nombre, tipo});
}

// TRUE and FALSE are excluded because they are values, which matters where a name marks the end of
// a value of unknown type. The cast is needed: isalpha is undefined for a negative char, such as a
// UTF-8 byte can be.
bool LectorClasicoConversion::EsNombre(std::string_view w) {
    return !w.empty() && (std::isalpha(static_cast<unsigned char>(w[0])) || w[0] == '_') &&
           w != "TRUE" && w != "FALSE";
}

bool LectorClasicoConversion::Nodo(std::string_view contenedor) {
    std::string_view w = SiguientePalabra();
    if (w == "USE") {
        const std::string use(SiguientePalabra());
        NodoConversion n{{}, {}, use, contenedor, false};
        // The type comes from the DEF met earlier in the text. When there is none, the USE is
        // still passed on, with an empty node name.
        if (auto it = tipos.defs.find(use); it != tipos.defs.end()) {
            n.nombre = it->second;
            n.instancia = tipos.EsProto(n.nombre);
        } else {
            ruta.Problema("USE " + use + " names no node given before it.");
        }
        consumidor.InicioNodo(n);
        consumidor.FinNodo();
        return true;
    }
    std::string def;
    if (w == "DEF") {
        def = std::string(SiguientePalabra());
        w = SiguientePalabra();
    }
    if (!EsNombre(w)) {
        // Gives back the word just read, so that the caller's problem names it. A DEF and its name
        // before it stay consumed.
        pos -= w.size();
        return false;
    }
    // Nested nodes recurse through Campos, Campo and Nodos, so this limit bounds the stack used.
    // The problem is reported once per reader, while a comment marks each place left out. The
    // result is true because the block has been dealt with.
    if (ruta.nodos.size() >= PROFUNDIDAD_MAXIMA) {
        if (!avisado) ruta.Problema(DEMASIADO_PROFUNDO);
        avisado = true;
        SaltarBloque();
        consumidor.Comentario("nodes nested too deep were left out here");
        return true;
    }
    const std::string nombre(w);
    // A catalogue node wins over a prototype of the same name.
    const bool instancia = tipos.EsProto(nombre) && !tipos.EsNodoCatalogo(nombre);
    // Entered before the fields are read, so a USE within them finds it. A repeated DEF name
    // replaces the earlier type for the USEs after it.
    if (!def.empty()) tipos.defs[def] = nombre;
    ruta.nodos.emplace_back(nombre, def);
    const bool conocido = tipos.Conocido(nombre, instancia);
    if (!conocido)
        ruta.Problema("The node " + nombre +
                      " is not registered: the types of its fields are unknown.");
    consumidor.InicioNodo({nombre, def, {}, contenedor, instancia});
    // Without the brace the node is left without fields, but InicioNodo and FinNodo, like the push
    // and pop on ruta, stay paired.
    if (Espera('{')) Campos(nombre, instancia, conocido);
    consumidor.FinNodo();
    ruta.nodos.pop_back();
    return true;
}

void LectorClasicoConversion::Campos(std::string_view nodo, bool instancia, bool conocido) {
    std::vector<CampoPropio> propios; // the fields the node declares, as they come
    while (!FinDeLista('}')) {
        const std::string_view campo = Palabra();
        if (!EsNombre(campo)) {
            Inesperado();
            continue;
        }
        // Statements such as ROUTE may stand among the fields; tested first, or the word would be
        // taken for a field name.
        if (EsSentenciaClasica(campo)) {
            Sentencia();
            continue;
        }
        pos += campo.size();
        Campo(nodo, instancia, conocido, propios, campo);
    }
}

void LectorClasicoConversion::Campo(std::string_view nodo, bool instancia, bool conocido,
                                    std::vector<CampoPropio>& propios, std::string_view campo) {
    if (EsAccesoDeclaracion(campo)) { // a field of the node's own
        const std::string acceso = AccesoX3D(campo);
        const std::string tipo(SiguientePalabra());
        const std::string nombre(SiguientePalabra());
        // In "initializeOnly SFFloat a IS b" the IS stands where the value would be. The field is
        // then declared without a value, which consumes no text, and the connection is read after
        // it.
        const bool valor = AccesoConValor(acceso) && Mirar() != "IS";
        Declaracion(acceso, tipo, nombre, valor, propios);
        if (!valor && Mirar() == "IS") Conexion(nombre);
        return;
    }
    if (Mirar() == "IS") {
        Conexion(campo);
        return;
    }
    std::string tipo = tipos.DeCampo(nodo, instancia, propios, campo);
    // For an unregistered node Nodo has already reported that the types are unknown, so its fields
    // add no further problems.
    if (tipo.empty() && conocido)
        ruta.Problema("The field " + std::string(campo) + " of " + std::string(nodo) +
                      " is unknown: its type is not known.");
    if (instancia && EsTipoNodo(tipo) && Mirar() == "NULL") {
        // an instance's field given no node: it stays given
        SiguientePalabra();
        consumidor.InicioDeclaracion({campo, tipo, "fieldValue", false, {}});
        consumidor.FinDeclaracion();
        propios.push_back({std::string(campo), tipo});
        return;
    }
    if (EsTipoNodo(tipo) || (tipo.empty() && SiguienteEsNodo())) {
        // An unknown type counts as several nodes, so a list there raises no problem.
        Nodos(campo, tipo != "SFNode");
        return;
    }
    const ValorConversion v = Valor(tipo, campo);
    consumidor.Valor(campo, v);
}

void LectorClasicoConversion::Conexion(std::string_view campo) {
    const std::string nodo(campo);
    SiguientePalabra(); // IS
    consumidor.Conexion(nodo, SiguientePalabra());
}

// Looks ahead to tell nodes from plain values when the type is unknown, then puts pos back. "[
// Shape" is taken for nodes, "[ 1 2" and "[ ]" are not. Outside a list a name needs a "{" after
// it, as it could otherwise be a plain word.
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
        Saltar(false);
        r = pos < texto.size() && texto[pos] == '{';
    }
    pos = guarda;
    return r;
}

void LectorClasicoConversion::Nodos(std::string_view campo, bool varios) {
    const std::string contenedor(campo);
    Saltar(true);
    if (Palabra() == "NULL") {
        pos += 4;
        return;
    }
    if (pos >= texto.size() || texto[pos] != '[') {
        if (!Nodo(contenedor)) ruta.Problema("Expected a node in " + contenedor + ".");
        return;
    }
    // Reported, yet the list is read to its end, so that its nodes are kept and the text after it
    // stays in step.
    if (!varios) ruta.Problema("A list given to the single-node field " + contenedor + ".");
    ++pos;
    while (!FinDeLista(']')) {
        const std::string_view w = Palabra();
        if (EsSentenciaClasica(w)) {
            Sentencia();
        } else if (w == "NULL") {
            pos += 4;
        } else if (!Nodo(contenedor)) {
            Inesperado();
        }
    }
}

ValorConversion LectorClasicoConversion::Valor(std::string& tipo, std::string_view nombre) {
    Saltar(false);
    const bool lista = pos < texto.size() && texto[pos] == '[';
    ValorConversion r;
    // Strings are tried before lists because ValorLista stops at the first "]", which a string may
    // contain.
    if (EsTipoCadena(tipo) || (tipo.empty() && pos < texto.size() && texto[pos] == '"'))
        r = ValorCadenas(tipo, nombre);
    else if (lista)
        r = ValorLista(tipo, nombre);
    else if (tipo == "SFImage" || tipo == "MFImage")
        r = ValorImagen();
    else
        r = ValorPalabras(tipo);
    // Set last, since ValorCadenas may have changed an empty type.
    r.tipo = tipo;
    return r;
}

ValorConversion LectorClasicoConversion::ValorPalabras(const std::string& tipo) {
    valor.clear();
    if (tipo.empty()) { // unknown type, a best guess: the words up to the next name
        // The first word is taken whatever it is. From "1 0 TRUE size" the value is "1 0 TRUE":
        // TRUE does not count as a name, and size ends the loop.
        valor = std::string(SiguientePalabra());
        for (std::string_view w = Mirar();
             !w.empty() && !EsNombre(w) && w != "{" && w != "}" && w != "[" && w != "]";
             w = Mirar()) {
            valor += ' ';
            valor += SiguientePalabra();
        }
        return {{}, valor, {}};
    }
    // The component count of the type says how many words belong to the value; line breaks and
    // comments between them become single blanks.
    for (int i = 0; i < Componentes(tipo); ++i) {
        if (i) valor += ' ';
        valor += SiguientePalabra();
    }
    return {{}, valor, {}};
}

ValorConversion LectorClasicoConversion::ValorCadenas(std::string& tipo, std::string_view nombre) {
    const bool lista = pos < texto.size() && texto[pos] == '[';
    if (tipo.empty()) tipo = "MFString";
    cadenas.clear();
    if (!lista) {
        cadenas.push_back(Cadena());
        return {{}, {}, cadenas};
    }
    if (tipo == "SFString")
        ruta.Problema("A list given to the string " + std::string(nombre) + ".");
    ++pos;
    // Every turn moves pos: after Saltar a word can be empty only at a quote, and there Cadena
    // reads a string.
    while (true) {
        Saltar(false);
        if (pos >= texto.size() || texto[pos] == ']') break;
        cadenas.push_back(Cadena());
    }
    if (pos < texto.size())
        ++pos; // the closing bracket
    else
        ruta.Problema("Expected ].");
    return {{}, {}, cadenas};
}

ValorConversion LectorClasicoConversion::ValorLista(const std::string& tipo,
                                                    std::string_view nombre) {
    ++pos;
    size_t fin = texto.find(']', pos);
    if (fin == std::string_view::npos) {
        ruta.Problema("Expected ].");
        fin = texto.size();
    }
    const std::string_view v = texto.substr(pos, fin - pos);
    // Without comments the result is a view straight into the text, so a long list is not copied
    // here. Its numbers are not checked.
    std::string_view r = v;
    if (v.find('#') != std::string_view::npos) { // the value without the comments in it
        valor.clear();
        for (size_t i = 0; i < v.size(); ++i) {
            if (v[i] == '#') {
                const size_t f = v.find_first_of("\r\n", i);
                i = f == std::string_view::npos ? v.size() : f;
                // The blank and the line end keep the numbers on both sides of a comment apart.
                valor += ' ';
                if (i < v.size()) valor += v[i];
                continue;
            }
            valor += v[i];
        }
        r = valor;
    }
    // With the bracket missing fin is the text's size, and the minimum keeps pos from passing it.
    pos = std::min(fin + 1, texto.size());
    if (!EsMF(tipo) && !tipo.empty())
        ruta.Problema("A list given to the single value " + std::string(nombre) + ".");
    return {{}, r, {}};
}

ValorConversion LectorClasicoConversion::ValorImagen() {
    // width, height, components, then one number per pixel
    const std::string a(SiguientePalabra()), b(SiguientePalabra()), c(SiguientePalabra());
    valor = a + " " + b + " " + c;
    // Base 0 accepts hexadecimal as well as decimal. A negative or non-numeric size becomes 0, and
    // none exceeds the length of the text.
    auto medida = [this](const std::string& x) {
        return std::clamp<long long>(std::strtoll(x.c_str(), nullptr, 0), 0,
                                     static_cast<long long>(texto.size()));
    };
    // "2 1 3" announces two pixels, so two more words are read. A pixel needs at least one
    // character, so the text's length is a sufficient upper bound for absurd sizes.
    const long long pixeles =
        std::min<long long>(medida(a) * medida(b), static_cast<long long>(texto.size()));
    for (long long i = 0; i < pixeles && pos < texto.size(); ++i) {
        valor += ' ';
        valor += SiguientePalabra();
    }
    return {{}, valor, {}};
}

// Passes over a node's block, from before its "{" to just after the matching "}". Strings and
// comments are stepped over whole, so braces in them do not count. In "{ a { } }" nivel goes 1, 2,
// 1, 0 and the last brace returns.
void LectorClasicoConversion::SaltarBloque() {
    Saltar(false);
    int nivel = 0;
    while (pos < texto.size()) {
        const char c = texto[pos];
        if (c == '"') {
            Cadena();
            continue;
        }
        if (c == '#') {
            Saltar(false);
            continue;
        }
        ++pos;
        if (c == '{') ++nivel;
        if (c == '}' && --nivel <= 0) return;
    }
}
