#include "model/ParserClasico.h"

#include "model/RutaProblema.h"

#include "base/Interaccion.h"
#include "catalog/Campo.h"
#include "catalog/Nodo.h"
#include "model/CamposPendientes.h"
#include "model/NodoArbol.h"

#include <cctype>
#include <charconv>

namespace {

// A mark "MARCA_INICIO digits MARCA_FIN" at the start of the text: its index and length.
bool EsMarca(std::string_view texto, size_t& indice, size_t& longitud) {
    if (texto.size() < 3 || texto[0] != MARCA_INICIO) return false;
    size_t fin = texto.find(MARCA_FIN, 1);
    if (fin == std::string_view::npos || fin == 1) return false;
    auto [p, ec] = std::from_chars(texto.data() + 1, texto.data() + fin, indice);
    if (ec != std::errc() || p != texto.data() + fin) return false;
    longitud = fin + 1;
    return true;
}

void QuitarSeparadoresFinales(std::string& texto) {
    size_t n = texto.size();
    while (n > 0 && EsSeparador(texto[n - 1]))
        --n;
    texto.resize(n);
}

// The access words of a field declared in a node's own text.
bool EsAccesoDeclaracion(std::string_view p) {
    return p == "eventIn" || p == "eventOut" || p == "field" || p == "exposedField" ||
           p == "inputOnly" || p == "outputOnly" || p == "initializeOnly" || p == "inputOutput";
}

// Access words whose declaration carries a value.
bool AccesoConValor(std::string_view p) {
    return p == "field" || p == "exposedField" || p == "initializeOnly" || p == "inputOutput";
}

// Node types whose body may declare fields of their own.
bool AdmiteDeclaraciones(const IndiceCatalogo::Entrada* entrada) {
    if (!entrada) return false;
    const std::string& t = entrada->nodo->nombre;
    return t == "Script" || t == "ComposedShader" || t == "PackagedShader" || t == "ShaderProgram";
}

// The field that a VRML97 name stands for in the node: Switch choice and LOD level are
// children; empty for every other name.
std::string_view CampoDeNombreVrml97(const IndiceCatalogo::Entrada* entrada, std::string_view p) {
    if (!entrada) return {};
    const std::string& t = entrada->nodo->nombre;
    if ((t == "Switch" && p == "choice") || (t == "LOD" && p == "level")) return "children";
    return {};
}

bool EsSentenciaCabecera(std::string_view p) {
    return p == "PROFILE" || p == "COMPONENT" || p == "UNIT" || p == "META";
}

} // namespace

bool EsCaracterPalabra(char c) {
    signed char s = static_cast<signed char>(c);
    if ((s >= 'a' && s <= 'z') || (s >= 'A' && s <= 'Z') || (s >= '0' && s <= '9')) return true;
    switch (s) {
    case '"':
    case '#':
    case '\'':
    case ',':
    case '.':
    case '[':
    case '\\':
    case ']':
    case '{':
    case '}':
    case '(':
    case ')':
    case 127:
        return false;
    default:
        return !(s >= 0 && s <= 32);
    }
}

std::string MarcaTexto(size_t n) {
    std::string marca(1, MARCA_INICIO);
    marca += std::to_string(n);
    marca += MARCA_FIN;
    return marca;
}

ParserClasico::ParserClasico(IndiceCatalogo& indice, ListaLineas& problemas, bool progreso)
    : indice(indice), problemas(problemas), progreso(progreso),
      numProblemas(static_cast<int>(problemas.size())) {}

void ParserClasico::AnadirProblema(const NodoArbol* elemento, const std::string& mensaje) {
    // Past the maximum the problems are only counted: the parse goes on to the end.
    if (numProblemas++ >= MAXIMO_PROBLEMAS) return;
    problemas.push_back(RutaProblema(elemento) + mensaje);
}

void ParserClasico::CortarProblemas() {
    // The lines already in the list were counted at the start.
    CortarProblemas(problemas, static_cast<size_t>(numProblemas));
}

void ParserClasico::CortarProblemas(ListaLineas& problemas, size_t total) {
    if (total <= MAXIMO_PROBLEMAS) return;
    problemas.resize(MAXIMO_PROBLEMAS);
    problemas.push_back("\\ ... and " + std::to_string(total - MAXIMO_PROBLEMAS) +
                        " more problems.");
}

// ---------------------------------------------------------------------------------------
// Cursor

void ParserClasico::IrALinea(size_t n) {
    static unsigned long cambiosDeLinea = 0; // over the whole run of the program
    numLinea = n;
    linea = (*lineas)[n];
    pos = 0;
    if (progreso && ++cambiosDeLinea % 500 == 0)
        interaccion().AvanzarProgreso(static_cast<int>(n), "");
}

char ParserClasico::SiguienteCaracter(bool saltoCR) {
    if (pos < linea.size()) return linea[pos++];
    if (pos == linea.size() && numLinea < ultimaLinea) {
        IrALinea(numLinea + 1);
        return saltoCR ? '\r' : ' ';
    }
    pos = linea.size() + 1; // past the end, so that DevolverCaracter undoes this read
    finTexto = true;
    return 0;
}

void ParserClasico::DevolverCaracter() {
    finTexto = false;
    if (pos > 0) {
        --pos;
    } else if (numLinea > 0) {
        numLinea--;
        linea = (*lineas)[numLinea];
        pos = linea.size();
    }
}

std::string ParserClasico::RestoDeLinea() {
    std::string resto = pos < linea.size() ? std::string(linea.substr(pos)) : std::string();
    size_t n = numLinea + 1;
    while (n <= ultimaLinea && (*lineas)[n].empty())
        ++n;
    if (n <= ultimaLinea) {
        IrALinea(n);
    } else {
        if (ultimaLinea > numLinea) IrALinea(ultimaLinea);
        pos = linea.size();
    }
    return resto;
}

void ParserClasico::SaltarSeparadores(NodoArbol* elemento) {
    for (;;) {
        while (pos < linea.size() && EsSeparador(linea[pos]))
            ++pos;
        if (pos < linea.size()) {
            if (linea[pos] != '#') return;
            LeerComentario(elemento);
            continue;
        }
        char c = SiguienteCaracter(false);
        if (c == 0 && finTexto) {
            DevolverCaracter();
            return;
        }
    }
}

std::string ParserClasico::LeerPalabra(NodoArbol* elemento) {
    SaltarSeparadores(elemento);
    size_t inicio = pos;
    while (pos < linea.size() && EsCaracterPalabra(linea[pos]))
        ++pos;
    return inicio < pos ? std::string(linea.substr(inicio, pos - inicio)) : std::string();
}

void ParserClasico::LeerComentario(NodoArbol* elemento) {
    std::string texto = RestoDeLinea();
    if (!texto.empty() && texto[0] == '#') texto.erase(0, 1);
    size_t n, longitud;
    if (textos && EsMarca(texto, n, longitud) && n < textos->size()) texto = (*textos)[n];
    NodoArbol* comentario = NodoArbol::CrearElemento(ELEM_COMENTARIO);
    comentario->GetComentario()->texto = std::move(texto);
    if (elemento)
        elemento->AnadirHijo(comentario);
    else
        NodoArbol::BorrarSubarbol(comentario);
}

bool ParserClasico::HayMarca() {
    size_t n, longitud;
    return textos && pos < linea.size() && EsMarca(linea.substr(pos), n, longitud);
}

bool ParserClasico::LeerMarca(size_t& n) {
    size_t longitud;
    if (!textos || pos >= linea.size() || !EsMarca(linea.substr(pos), n, longitud)) return false;
    pos += longitud;
    return n < textos->size();
}

std::string ParserClasico::LeerNombre(NodoArbol* elemento) {
    std::string palabra = LeerPalabra(elemento);
    size_t n;
    if (palabra.empty() && LeerMarca(n)) return (*textos)[n];
    return palabra;
}

void ParserClasico::SaltarEspaciosLinea() {
    while (pos < linea.size() && (linea[pos] == ' ' || linea[pos] == '\t'))
        ++pos;
}

// ---------------------------------------------------------------------------------------
// Statements

void ParserClasico::Parsear(const std::vector<std::string_view>& texto, NodoArbol* raiz,
                            bool saltarPrimeraLinea, std::vector<std::string>* tabla) {
    lineas = &texto;
    textos = tabla;
    ultimaLinea = texto.empty() ? 0 : texto.size() - 1;
    numLinea = 0;
    linea = texto.empty() ? std::string_view() : texto[0];
    pos = linea.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    finTexto = false;
    datosRaiz = raiz->GetRaiz();
    qvr = datosRaiz && datosRaiz->tipoEscena == ESCENA_QVR;
    vrml97 = !tabla && datosRaiz && EsPrimeraLineaVrml97(datosRaiz->primeraLinea);
    if (saltarPrimeraLinea && !qvr) RestoDeLinea();

    while (!finTexto) {
        std::string palabra = LeerPalabra(raiz);
        if (palabra.empty()) {
            char c = SiguienteCaracter(false);
            if ((c == 0 && finTexto) || EsSeparador(c)) continue;
            AnadirProblema(nullptr, "Unexpected character (ASCII:" +
                                        std::to_string(static_cast<unsigned char>(c)) + ")");
        } else if (palabra == "PROTO") {
            if (qvr)
                AnadirProblema(nullptr, "PROTO sentences not allowed in QVR scenes");
            else
                LeerProto(raiz);
        } else if (palabra == "EXTERNPROTO") {
            if (qvr)
                AnadirProblema(nullptr, "EXTERNPROTO sentences not allowed in QVR scenes.");
            else
                LeerExternProto(raiz);
        } else if (palabra == "ROUTE") {
            LeerRuta(raiz, false);
        } else if (palabra == "ROUTEANDTOUCH") {
            if (qvr)
                LeerRuta(raiz, true);
            else
                AnadirProblema(nullptr, "ROUTEANDTOUCH sentences are not supported");
        } else if (!textos && EsSentenciaCabecera(palabra) &&
                   LeerSentenciaCabecera(raiz, palabra)) {
        } else if (!textos && (palabra == "IMPORT" || palabra == "EXPORT") &&
                   LeerImportExport(raiz, palabra)) {
        } else if (NodoArbol* nodo = LeerNodo(raiz, palabra)) {
            LeerCuerpos(nodo, raiz);
        }
    }
    pendientes.Completar();
    CortarProblemas();
    lineas = nullptr;
    textos = nullptr;
    datosRaiz = nullptr;
}

bool ParserClasico::SigueCuerpo(NodoArbol* elemento) {
    SaltarSeparadores(elemento);
    return pos < linea.size() && linea[pos] == '{';
}

bool ParserClasico::SiguePalabra(std::string_view palabra) {
    return linea.substr(pos).starts_with(palabra) &&
           (pos + palabra.size() == linea.size() ||
            !EsCaracterPalabra(linea[pos + palabra.size()]));
}

std::string ParserClasico::LeerFicha(NodoArbol* elemento) {
    SaltarSeparadores(elemento);
    if (pos < linea.size() && linea[pos] == '"') return LeerCadena();
    size_t inicio = pos;
    while (pos < linea.size() && !EsSeparador(linea[pos]) &&
           std::string_view("#\"{}[]").find(linea[pos]) == std::string_view::npos)
        ++pos;
    return std::string(linea.substr(inicio, pos - inicio));
}

bool ParserClasico::LeerSentenciaCabecera(NodoArbol* raiz, const std::string& palabra) {
    // PROFILE name, COMPONENT name:level, UNIT category name factor, META "key" "value".
    const size_t lineaInicio = numLinea, inicio = pos - palabra.size();
    if (SigueCuerpo(raiz)) return false; // a node of that name
    std::vector<std::string> fichas;
    std::string junto;
    const size_t cuantas = palabra == "PROFILE" ? 1 : palabra == "UNIT" ? 3 : 2;
    size_t lineaFin = lineaInicio, fin = pos; // just after the last piece read
    for (;;) {
        std::string ficha = LeerFicha(raiz);
        if (ficha.empty()) {
            AnadirProblema(nullptr, "Error in " + palabra + " sentence.");
            return true;
        }
        lineaFin = numLinea;
        fin = pos;
        junto += ficha;
        fichas.push_back(std::move(ficha));
        if (palabra == "COMPONENT") {
            // The name and the level may stand apart ("Core:1", "Core : 1", "Core: 1"); some
            // files give no level.
            if (junto.back() == ':') continue;
            if (junto.find(':') != std::string::npos) break;
            SaltarSeparadores(raiz);
            if (pos >= linea.size() || linea[pos] != ':') break;
        } else if (fichas.size() == cuantas) {
            break;
        }
    }
    // As written when it stands on one line, up to its last piece: a comment after it is
    // no part of it (the look for a level may have read one).
    std::string texto;
    if (lineaFin == lineaInicio) {
        texto = std::string((*lineas)[lineaInicio].substr(inicio, fin - inicio));
    } else {
        texto = palabra;
        for (const std::string& f : fichas)
            texto += " " + f;
    }
    QuitarSeparadoresFinales(texto); // the blanks before what follows on its line
    datosRaiz->cabecera += texto + "\r\n";
    return true;
}

bool ParserClasico::LeerImportExport(NodoArbol* raiz, const std::string& palabra) {
    // IMPORT inline.exported [AS local], EXPORT local [AS exported]: kept as the text of a
    // node element of their name, which the classic writer gives back as it is.
    if (SigueCuerpo(raiz)) return false; // a node of that name
    std::string texto = palabra + " " + LeerPalabra(raiz);
    bool bien = texto.size() > palabra.size() + 1;
    if (bien && palabra == "IMPORT") {
        SaltarSeparadores(raiz);
        std::string campo;
        if (pos < linea.size() && linea[pos] == '.') {
            ++pos;
            campo = LeerPalabra(raiz);
        }
        bien = !campo.empty();
        texto += "." + campo;
    }
    if (bien) {
        SaltarSeparadores(raiz);
        if (SiguePalabra("AS")) {
            pos += 2;
            std::string nombre = LeerPalabra(raiz);
            bien = !nombre.empty();
            texto += " AS " + nombre;
        }
    }
    if (!bien) {
        AnadirProblema(nullptr, "Error in " + palabra + " sentence.");
        return true;
    }
    const Nodo* generico = indice.Generico();
    NodoArbol* nodo = NodoArbol::CrearElemento(ELEM_NODO);
    TipoNodo* datos = nodo->GetNodo();
    datos->tipo = palabra;
    datos->nodo = generico;
    datos->estado = 1;
    raiz->AnadirHijo(nodo);
    NodoArbol* code = NodoArbol::CrearElemento(ELEM_CAMPO);
    TipoCampo* campo = code->GetCampo();
    if (const Campo* c = generico ? generico->DameCampo(0) : nullptr) {
        campo->nombre = c->nombre;
        campo->campo = c;
    }
    campo->valor = std::move(texto);
    nodo->AnadirHijo(code);
    return true;
}

NodoArbol* ParserClasico::LeerNodo(NodoArbol* padre, const std::string& palabra) {
    if (palabra == "USE") {
        NodoArbol* use = NodoArbol::CrearElemento(ELEM_USE);
        TipoUSE* datos = use->GetUSE();
        datos->def = LeerPalabra(padre);
        size_t n;
        if (datos->def.empty() && LeerMarca(n)) { // from XML: the name and the element's type
            datos->def = (*textos)[n];
            if (n + 1 < textos->size()) datos->tipo = (*textos)[n + 1];
        }
        padre->AnadirHijo(use);
        return nullptr;
    }
    std::string def, tipo = palabra;
    if (palabra == "DEF") {
        def = LeerNombre(padre);
        tipo = LeerPalabra(padre);
    }
    SaltarSeparadores(padre);
    if (const char c = SiguienteCaracter(false); c != '{') {
        // A word that follows is read again: it may begin the next node (after a stray
        // word), which would otherwise lose its first letter.
        if (EsCaracterPalabra(c)) DevolverCaracter();
        AnadirProblema(padre, "Error in node: " + tipo);
        return nullptr;
    }
    if (const IndiceCatalogo::Entrada* entrada = indice.Buscar(tipo)) {
        NodoArbol* nodo = NodoArbol::CrearElemento(ELEM_NODO);
        TipoNodo* datos = nodo->GetNodo();
        datos->tipo = tipo;
        datos->def = std::move(def);
        datos->nodo = entrada->nodo;
        datos->estado = 0;
        padre->AnadirHijo(nodo);
        return nodo;
    }
    if (tipo.empty()) {
        AnadirProblema(padre, "Can not create the node " + tipo);
        return nullptr;
    }
    TipoCampo* campo = nullptr;
    NodoArbol* nodo = NuevoNodoCrudo(
        padre, indice.Generico(),
        tipo.starts_with(PREFIJO_NO_REGISTRADO) ? tipo.substr(PREFIJO_NO_REGISTRADO.size()) : tipo,
        std::move(def), campo);
    TipoNodo* datos = nodo->GetNodo();

    size_t n;
    if (textos) SaltarSeparadores(nodo);
    if (LeerMarca(n)) { // a raw XML element, taken whole
        campo->valor = std::move((*textos)[n]);
        SaltarSeparadores(nodo);
        if (SiguienteCaracter(false) != '}') DevolverCaracter();
    } else {
        bool completo;
        campo->valor = LeerBloque('{', '}', completo);
        if (!completo) AnadirProblema(padre, "Error (end of node expected).");
    }

    if (protos.contains(tipo)) {
        datos->estado = 2;
    } else {
        datos->estado = 1;
        // The prototype statements of the XML encoding are no node types.
        bool sentenciaProto =
            textos && (datos->tipo == "ProtoDeclare" || datos->tipo == "ExternProtoDeclare" ||
                       datos->tipo == "ProtoInstance");
        // A registered type kept raw has no place in its parent, which was reported.
        bool registrado = textos && indice.Buscar(datos->tipo);
        if (!sentenciaProto && !registrado && noRegistrados.insert(tipo).second)
            nombresNoRegistrados += tipo + " ";
    }
    return nullptr;
}

void ParserClasico::LeerCuerpos(NodoArbol* nodo, NodoArbol* padre) {
    const TipoNodo* datos = nodo->GetNodo();
    const IndiceCatalogo::Entrada* entrada = indice.Buscar(datos->tipo);
    size_t marcas = creados.size();
    creados.resize(marcas + (entrada ? entrada->nodo->campos.size() : 0), 0);
    if (entrada) nodo->hijos.Reservar(static_cast<int32_t>(entrada->nodo->campos.size()));
    pila.push_back({nodo, padre, entrada, marcas, false, entrada ? pendientes.Abrir() : 0});
    while (!pila.empty()) {
        if (pila.back().lista)
            PasoLista();
        else
            PasoCuerpo();
    }
}

void ParserClasico::TerminarCuerpo() {
    Marco marco = pila.back();
    if (marco.entrada)
        pendientes.Anotar(marco.lugar, marco.elemento, *marco.entrada, &creados[marco.marcas]);
    creados.resize(marco.marcas);
    pila.pop_back();
}

void ParserClasico::PasoCuerpo() {
    const Marco marco = pila.back();
    NodoArbol* nodo = marco.elemento;
    std::string palabra = LeerPalabra(nodo);
    if (vrml97)
        if (std::string_view actual = CampoDeNombreVrml97(marco.entrada, palabra); !actual.empty())
            palabra = actual;
    if (palabra.empty()) {
        size_t n;
        if (LeerMarca(n)) {
            LeerAtributo(marco, n);
            return;
        }
        char c = SiguienteCaracter(false);
        if (c == '}') {
        } else if (c == 0 && finTexto) {
            AnadirProblema(marco.padre, "Error (end of node expected).");
        } else {
            AnadirProblema(marco.padre, std::string("Unexpected character ") + c);
        }
        TerminarCuerpo();
        return;
    }
    // The statements of a node body stay in the node, where they stood.
    if (palabra == "PROTO") {
        LeerProto(nodo);
    } else if (palabra == "EXTERNPROTO") {
        LeerExternProto(nodo);
    } else if (palabra == "ROUTE") {
        LeerRuta(nodo, false);
    } else if (palabra == "ROUTEANDTOUCH") {
        if (indice.EsQVR())
            LeerRuta(nodo, true);
        else
            AnadirProblema(marco.padre, "Error -> ROUTEANDTOUCH sentences are not valid");
    } else if (NodoArbol* campo = CrearCampo(nodo, marco.entrada, palabra, marco.marcas)) {
        LeerValorCampo(nodo, marco.entrada, campo);
    } else if (!textos && EsAccesoDeclaracion(palabra) && AdmiteDeclaraciones(marco.entrada)) {
        LeerDeclaracion(nodo, marco.entrada, palabra);
    } else {
        if (textos && palabra.starts_with(PREFIJO_NO_REGISTRADO)) {
            // An unregistered node that no field of the node holds: its raw text is kept
            // in the node's body, in place, so that writing gives it back. Its type is in
            // the unregistered names.
            LeerNodo(nodo, palabra);
            return;
        }
        size_t prefijo = palabra.find(PREFIJO_NO_REGISTRADO);
        if (prefijo != std::string::npos) {
            std::string resto = palabra;
            resto.erase(prefijo, PREFIJO_NO_REGISTRADO.size());
            AnadirProblema(marco.padre,
                           "Can not create the node " + resto + " (container field needed).");
        } else {
            AnadirProblema(nodo, "Can not create the field " + palabra);
        }
        if (textos)
            SaltarNodoSinCampo(palabra);
        else
            SaltarValorSinCampo(nodo, marco.entrada);
    }
}

void ParserClasico::PasoLista() {
    NodoArbol* campo = pila.back().elemento;
    std::string palabra = LeerPalabra(campo);
    if (palabra == "ROUTE") { // among the nodes of the list, in place
        LeerRuta(campo, false);
        return;
    }
    if (!palabra.empty()) {
        LeerNodoDeCampo(campo, palabra);
        return;
    }
    char c = SiguienteCaracter(false);
    if (c != ']') AnadirProblema(campo, "Not valid character as field value");
    pila.pop_back();
}

void ParserClasico::LeerNodoDeCampo(NodoArbol* campo, const std::string& palabra) {
    if (palabra == "NULL") {
        campo->GetCampo()->valor = "NULL";
        return;
    }
    if (NodoArbol* nodo = LeerNodo(campo, palabra)) {
        const IndiceCatalogo::Entrada* entrada = indice.Buscar(nodo->GetNodo()->tipo);
        size_t marcas = creados.size();
        creados.resize(marcas + entrada->nodo->campos.size(), 0);
        // Every field of the type becomes a child: room for them at once.
        nodo->hijos.Reservar(static_cast<int32_t>(entrada->nodo->campos.size()));
        pila.push_back({nodo, campo, entrada, marcas, false, pendientes.Abrir()});
    }
}

void ParserClasico::LeerDeclaracion(NodoArbol* nodo, const IndiceCatalogo::Entrada* entrada,
                                    const std::string& acceso) {
    // access type name [value | IS name]: a field element of its own, after the fields
    // written before it.
    std::string tipo = LeerPalabra(nodo);
    std::string nombre = tipo.empty() ? std::string() : LeerPalabra(nodo);
    if (nombre.empty()) {
        AnadirProblema(nodo, "Can not create the field " + acceso);
        return;
    }
    NodoArbol* campo = NodoArbol::CrearElemento(ELEM_CAMPO);
    TipoCampo* datos = campo->GetCampo();
    datos->nombre = std::move(nombre);
    datos->clase = tipo == "SFNode"   ? HIJOS_SFNODE
                   : tipo == "MFNode" ? HIJOS_MFNODE
                                      : HIJOS_NINGUNO;
    datos->declaracion = acceso + " " + tipo;
    nodo->AnadirHijo(campo);
    SaltarSeparadores(nodo);
    if (SiguePalabra("IS")) {
        pos += 2;
        datos->valor = "IS " + LeerPalabra(nodo);
    } else if (AccesoConValor(acceso)) {
        LeerValorCampo(nodo, entrada, campo);
    }
}

void ParserClasico::LeerAtributo(const Marco& marco, size_t n) {
    if (n + 1 >= textos->size()) return;
    const std::string& nombre = (*textos)[n];
    std::string& valor = (*textos)[n + 1];
    NodoArbol* campo = CrearCampo(marco.elemento, marco.entrada, nombre, marco.marcas, false);
    if (!campo) {
        AnadirProblema(marco.elemento, "Can not create the field " + nombre);
        return;
    }
    TipoCampo* datos = campo->GetCampo();
    if (datos->clase == HIJOS_NINGUNO) {
        datos->valor = std::move(valor);
    } else if (std::string v = Recortar(valor); v == "NULL") {
        datos->valor = "NULL";
    } else if (!v.empty()) {
        AnadirProblema(campo, "Not valid character as field value");
    }
}

void ParserClasico::LeerValorCampo(NodoArbol* nodo, const IndiceCatalogo::Entrada* entrada,
                                   NodoArbol* campo) {
    TipoCampo* datos = campo->GetCampo();
    if (datos->clase == HIJOS_SFNODE) {
        std::string palabra = LeerPalabra(nodo);
        if (!palabra.empty()) LeerNodoDeCampo(campo, palabra);
    } else if (datos->clase == HIJOS_MFNODE) {
        std::string palabra = LeerPalabra(campo);
        if (!palabra.empty()) {
            LeerNodoDeCampo(campo, palabra);
        } else if (SiguienteCaracter(false) == '[') {
            pila.push_back({campo, nodo, nullptr, 0, true});
        } else {
            AnadirProblema(campo, "Not valid character as field value");
        }
    } else {
        LeerValor(nodo, entrada, datos->valor);
        QuitarSeparadoresFinales(datos->valor);
    }
}

void ParserClasico::LeerValor(NodoArbol* nodo, const IndiceCatalogo::Entrada* entrada,
                              std::string& valor) {
    const bool sinAnidamiento = entrada && entrada->sinAnidamiento;
    valor.clear();
    if (!sinAnidamiento) SaltarSeparadores(nodo);
    char c = SiguienteCaracter(true);
    if (c == '[') {
        LeerLista(nodo, sinAnidamiento, valor);
        return;
    }
    bool trasSeparador = true;
    for (;; c = SiguienteCaracter(true)) {
        if (c == 0 && finTexto) {
            AnadirProblema(nodo, "Unexpected end of file.");
            return;
        }
        if (c == '#') {
            // The comment runs to its line end: the next line starts as after a line end.
            DevolverCaracter();
            LeerComentario(nodo);
            if (!sinAnidamiento) SaltarEspaciosLinea();
            trasSeparador = true;
        } else if (c == '"') {
            DevolverCaracter();
            valor += LeerCadena();
            trasSeparador = false;
        } else if (c == '\r') {
            valor += "\r\n";
            if (!sinAnidamiento) SaltarEspaciosLinea();
            trasSeparador = true;
        } else if (c == '}') {
            DevolverCaracter();
            return;
        } else if (trasSeparador && EsCaracterPalabra(c)) {
            // A word: a field name of the node or ROUTE ends the value.
            size_t inicio = pos - 1, fin = pos;
            while (fin < linea.size() && EsCaracterPalabra(linea[fin]))
                ++fin;
            std::string_view palabra = linea.substr(inicio, fin - inicio);
            // A name before a bracket or a brace opens the next field, even one the node
            // lacks: a value holds neither.
            size_t siguiente = fin;
            while (siguiente < linea.size() &&
                   (linea[siguiente] == ' ' || linea[siguiente] == '\t'))
                ++siguiente;
            const bool abreValor = siguiente < linea.size() &&
                                   (linea[siguiente] == '[' || linea[siguiente] == '{') &&
                                   !std::isdigit(static_cast<unsigned char>(palabra.front()));
            if (palabra == "ROUTE" || abreValor ||
                (entrada && entrada->IndiceCampo(palabra) >= 0) ||
                (EsAccesoDeclaracion(palabra) && AdmiteDeclaraciones(entrada)) ||
                !CampoDeNombreVrml97(entrada, palabra).empty()) {
                pos = inicio;
                return;
            }
            valor.append(palabra);
            pos = fin;
            if (fin == linea.size() && numLinea >= ultimaLinea) {
                AnadirProblema(nodo, "Error. End of node expected.");
                return;
            }
            trasSeparador = false;
        } else {
            valor += c;
            trasSeparador = EsSeparador(c);
        }
    }
}

void ParserClasico::LeerLista(NodoArbol* nodo, bool sinAnidamiento, std::string& valor) {
    valor = "[";
    for (;;) {
        size_t i = pos;
        while (i < linea.size() && linea[i] != '"' && linea[i] != ']' && linea[i] != '}')
            ++i;
        if (i > pos) valor.append(linea.substr(pos, i - pos));
        if (i > pos) pos = i;
        char c = SiguienteCaracter(true);
        if (c == '"') {
            DevolverCaracter();
            valor += LeerCadena();
        } else if (c == ']') {
            valor += ']';
            return;
        } else if (c == '}' || (c == 0 && finTexto)) {
            if (c == '}') DevolverCaracter();
            AnadirProblema(nodo, "Error. End of MFNode expected.");
            return;
        } else if (c == '\r') {
            valor += "\r\n";
            if (!sinAnidamiento) SaltarEspaciosLinea();
        } else {
            valor += c;
        }
    }
}

std::string ParserClasico::LeerCadena() {
    if (SiguienteCaracter(true) != '"') {
        DevolverCaracter();
        return {};
    }
    std::string cadena = "\"";
    for (;;) {
        size_t i = pos;
        while (i < linea.size() && linea[i] != '"' && linea[i] != '\\')
            ++i;
        if (i > pos) {
            cadena.append(linea.substr(pos, i - pos));
            pos = i;
        }
        char c = SiguienteCaracter(true);
        if (c == '"') {
            cadena += '"';
            return cadena;
        }
        if (c == 0 && finTexto) break;
        if (c == '\\') { // the escaped character is kept with its backslash
            cadena += '\\';
            c = SiguienteCaracter(true);
            if (c == 0 && finTexto) break;
        }
        // A line inside the string keeps its blanks: they are content.
        if (c == '\r')
            cadena += "\r\n";
        else
            cadena += c;
    }
    AnadirProblema(nullptr, "Error. End of string expected.");
    return {};
}

void ParserClasico::LeerRuta(NodoArbol* padre, bool toque) {
    std::string desdeNodo = LeerPalabra(padre), desdeCampo, hastaNodo, hastaCampo;
    size_t n;
    if (desdeNodo.empty() && LeerMarca(n)) { // the four ends taken whole from the XML
        if (n + 3 >= textos->size()) return;
        desdeNodo = (*textos)[n];
        desdeCampo = (*textos)[n + 1];
        hastaNodo = (*textos)[n + 2];
        hastaCampo = (*textos)[n + 3];
    } else {
        SaltarSeparadores(padre);
        if (SiguienteCaracter(false) != '.') {
            DevolverCaracter();
            return;
        }
        desdeCampo = LeerPalabra(padre);
        if (LeerPalabra(padre) != "TO") {
            AnadirProblema(padre, "Error in ROUTE sentence");
            return;
        }
        hastaNodo = LeerPalabra(padre);
        SaltarSeparadores(padre);
        if (SiguienteCaracter(false) != '.') {
            DevolverCaracter();
            return;
        }
        hastaCampo = LeerPalabra(padre);
    }
    NodoArbol* ruta = NodoArbol::CrearElemento(ELEM_RUTADO);
    TipoRutado* datos = ruta->GetRutado();
    datos->fromNode = std::move(desdeNodo);
    datos->fromField = std::move(desdeCampo);
    datos->toNode = std::move(hastaNodo);
    datos->toField = std::move(hastaCampo);
    datos->conToque = toque ? 1 : 0;
    padre->AnadirHijo(ruta);
}

void ParserClasico::AnotarProto(const std::string& nombre) {
    nombresProto += nombre + " ";
    protos.insert(nombre);
}

void ParserClasico::LeerProto(NodoArbol* padre) {
    std::string nombre = LeerPalabra(padre);
    AnotarProto(nombre);
    SaltarSeparadores(padre);
    if (SiguienteCaracter(false) != '[') {
        DevolverCaracter();
        AnadirProblema(padre, "Error in PROTO sentence.");
        return;
    }
    bool completo;
    std::string interfaz = LeerBloque('[', ']', completo);
    SaltarSeparadores(padre);
    if (!completo || SiguienteCaracter(false) != '{') {
        if (completo) DevolverCaracter();
        AnadirProblema(padre, "Error in PROTO sentence.");
        return;
    }
    std::string cuerpo = LeerBloque('{', '}', completo);
    // A body cut short by the end of the text is kept, and reported.
    if (!completo) AnadirProblema(padre, "Error in PROTO sentence.");
    NodoArbol* proto = NodoArbol::CrearElemento(ELEM_PROTO);
    TipoProto* datos = proto->GetProto();
    datos->nombre = std::move(nombre);
    datos->interfaz = std::move(interfaz);
    datos->cuerpo = std::move(cuerpo);
    padre->AnadirHijo(proto);
}

void ParserClasico::LeerExternProto(NodoArbol* padre) {
    std::string nombre = LeerPalabra(padre);
    AnotarProto(nombre);
    SaltarSeparadores(padre);
    if (SiguienteCaracter(false) != '[') {
        DevolverCaracter();
        AnadirProblema(padre, "Error in EXTERNPROTO sentence.");
        return;
    }
    bool completo;
    std::string interfaz = LeerBloque('[', ']', completo);
    if (!completo) {
        AnadirProblema(padre, "Error in EXTERNPROTO sentence.");
        return;
    }
    SaltarSeparadores(padre);
    std::string url;
    char c = SiguienteCaracter(false);
    if (c == '[') {
        url = LeerBloque('[', ']', completo);
        if (!completo) AnadirProblema(padre, "Error in EXTERNPROTO sentence.");
    } else if (c == '"') {
        DevolverCaracter();
        url = LeerCadena();
    } else {
        DevolverCaracter();
        AnadirProblema(padre, "Error in EXTERNPROTO sentence.");
        return;
    }
    NodoArbol* proto = NodoArbol::CrearElemento(ELEM_EXTERNPROTO);
    TipoExternProto* datos = proto->GetExternProto();
    datos->nombre = std::move(nombre);
    datos->interfaz = std::move(interfaz);
    datos->url = std::move(url);
    padre->AnadirHijo(proto);
}

std::string ParserClasico::LeerBloque(char abre, char cierra, bool& completo) {
    std::string texto;
    completo = false;
    int profundidad = 0;
    bool cadena = false, comentario = false;
    bool escapado = false; // the character follows a backslash that escapes it
    for (;;) {
        // Runs of characters that change no state are copied at once.
        size_t i = pos;
        while (i < linea.size()) {
            char d = linea[i];
            if (d == '#' || d == '"' || d == '\\' || d == '\r' || d == abre || d == cierra) break;
            ++i;
        }
        if (i > pos) {
            texto.append(linea.substr(pos, i - pos));
            escapado = false;
            pos = i;
        }
        char c = SiguienteCaracter(true);
        if (c == 0 && finTexto) break;
        // A "#" inside a string starts no comment, and a quote inside a comment starts no
        // string: a URL such as "file.wrl#Name" must not swallow the rest of the text.
        if (c == '#' && !cadena)
            comentario = true;
        else if (c == '\r')
            comentario = false;
        if (c == '"' && !comentario && !escapado) cadena = !cadena;
        if (!cadena && !comentario) {
            if (c == abre) {
                ++profundidad;
            } else if (c == cierra) {
                if (profundidad == 0) {
                    completo = true;
                    break;
                }
                --profundidad;
            }
        }
        texto += c;
        if (c == '\r' && !(pos < linea.size() && linea[pos] == '\n')) texto += '\n';
        escapado = c == '\\' && !escapado && !comentario;
    }
    if (!completo) {
        // Cut short by the end of the text: what is open is closed, so that the text
        // written back reads as this block again.
        if (comentario && profundidad > 0) texto += "\r\n";
        if (cadena) texto += escapado ? "\\\"" : "\"";
        texto.append(static_cast<size_t>(profundidad), cierra);
    }
    QuitarSeparadoresFinales(texto);
    size_t i = 0;
    while (i < texto.size() && (texto[i] == ' ' || texto[i] == '\t'))
        ++i;
    if (texto.compare(i, 2, "\r\n") == 0 && i + 2 < texto.size()) texto.erase(0, i + 2);
    return texto;
}

void ParserClasico::SaltarNodoSinCampo(const std::string& palabra) {
    // Lowered text only: a node written where no field holds it is passed over whole.
    NodoArbol* nodo = pila.back().elemento;
    if (palabra == "USE") {
        LeerNombre(nodo);
        return;
    }
    if (palabra == "DEF") {
        LeerNombre(nodo);
        LeerPalabra(nodo);
    }
    SaltarSeparadores(nodo);
    if (SiguienteCaracter(false) != '{') {
        DevolverCaracter();
        return;
    }
    int profundidad = 0;
    for (;;) {
        char c = SiguienteCaracter(false);
        if (c == 0 && finTexto) return;
        if (c == '{') ++profundidad;
        if (c == '}' && profundidad-- == 0) return;
    }
}

void ParserClasico::SaltarValorSinCampo(NodoArbol* nodo, const IndiceCatalogo::Entrada* entrada) {
    // Classic text: the value of a field the node does not have is passed over whole (a
    // list in brackets, a node with its body, a bare body, or a value up to the next field
    // name), so
    // that the rest of the scene reads as written.
    SaltarSeparadores(nodo);
    bool completo;
    const char c = SiguienteCaracter(false);
    if (c == '[' || c == '{') {
        LeerBloque(c, c == '[' ? ']' : '}', completo);
        return;
    }
    DevolverCaracter();
    if (c == '}' || !EsCaracterPalabra(c)) return;
    const size_t linea0 = numLinea, pos0 = pos;
    std::string palabra = LeerPalabra(nullptr);
    if (palabra == "USE") {
        LeerPalabra(nullptr);
        return;
    }
    if (palabra == "DEF") {
        LeerPalabra(nullptr);
        palabra = LeerPalabra(nullptr);
    }
    SaltarSeparadores(nullptr);
    if (!palabra.empty() && SiguienteCaracter(false) == '{') {
        LeerBloque('{', '}', completo);
        return;
    }
    if (numLinea != linea0) {
        numLinea = linea0;
        linea = (*lineas)[numLinea];
    }
    pos = pos0;
    finTexto = false;
    std::string valor;
    LeerValor(nodo, entrada, valor);
}

NodoArbol* ParserClasico::NuevoNodoCrudo(NodoArbol* padre, const Nodo* generico, std::string tipo,
                                         std::string def, TipoCampo*& codigo) {
    NodoArbol* nodo = NodoArbol::CrearElemento(ELEM_NODO);
    TipoNodo* datos = nodo->GetNodo();
    datos->tipo = std::move(tipo);
    datos->def = std::move(def);
    datos->nodo = generico;
    padre->AnadirHijo(nodo);
    NodoArbol* code = NodoArbol::CrearElemento(ELEM_CAMPO);
    codigo = code->GetCampo();
    if (const Campo* c = generico->DameCampo(0)) {
        codigo->nombre = c->nombre;
        codigo->campo = c;
        codigo->valor = c->valorDefecto;
    }
    codigo->clase = HIJOS_NINGUNO;
    nodo->AnadirHijo(code);
    return nodo;
}

NodoArbol* ParserClasico::CrearCampo(NodoArbol* nodo, const IndiceCatalogo::Entrada* entrada,
                                     std::string_view nombre, size_t marcas, bool conDefecto) {
    int i = entrada ? entrada->IndiceCampo(nombre) : -1;
    if (i < 0) return nullptr;
    return CrearCampoDeIndice(nodo, entrada, i, marcas, conDefecto);
}

NodoArbol* ParserClasico::CrearCampoDeIndice(NodoArbol* nodo,
                                             const IndiceCatalogo::Entrada* entrada, int i,
                                             size_t marcas, bool conDefecto) {
    NodoArbol* campo = CamposPendientes::NuevoCampo(entrada->nodo->campos[i].get(), conDefecto);
    nodo->AnadirHijo(campo);
    creados[marcas + i] = 1;
    return campo;
}
