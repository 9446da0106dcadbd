/*
 * Reads classic scene text, or text lowered from XML, into elements under a given root. The
 * top-level loop takes one statement at a time, and the body of a registered node is read in steps
 * over a stack of open bodies and node lists, so nesting in the scene does not nest calls. Marks
 * in lowered text lead to entries of a string table, from which names and values are taken whole.
 * A body flags the catalogue fields it writes and hands the flags to pendientes as it closes, to
 * be completed after the loop. Problems go to a list and reading goes on.
 */
#include "model/ParserClasico.h"

#include "model/VocabularioX3D.h"

#include "catalog/Campo.h"
#include "catalog/Nodo.h"
#include "model/CamposPendientes.h"
#include "model/NodoArbol.h"

#include <cctype>

namespace {

// A text of nothing but separators becomes empty.
void QuitarSeparadoresFinales(std::string& texto) {
    size_t n = texto.size();
    while (n > 0 && EsSeparador(texto[n - 1]))
        --n;
    texto.resize(n);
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

// Whether a word met in a value ends it, as it begins what follows: ROUTE, a field of the
// node, a field declaration, a VRML97 field name, or a name before a bracket or a brace
// (antesDeApertura), which opens the next field even one the node lacks: a value holds
// neither.
bool TerminaValor(const IndiceCatalogo::Entrada* entrada, std::string_view palabra,
                  bool antesDeApertura) {
    // With antesDeApertura set the word must not be empty, since its first character is read. A
    // number before a bracket is no field name, so it does not end the value by this test.
    const bool abreValor =
        antesDeApertura && !std::isdigit(static_cast<unsigned char>(palabra.front()));
    return palabra == "ROUTE" || abreValor || (entrada && entrada->IndiceCampo(palabra) >= 0) ||
           (EsAccesoDeclaracion(palabra) && AdmiteDeclaraciones(entrada)) ||
           !CampoDeNombreVrml97(entrada, palabra).empty();
}

// Words that open a header statement, unless a body follows: then LeerSentenciaCabecera declines
// and the word is read as a node type.
bool EsSentenciaCabecera(std::string_view p) {
    return p == "PROFILE" || p == "COMPONENT" || p == "UNIT" || p == "META";
}

} // namespace

ParserClasico::ParserClasico(IndiceCatalogo& indice, ListaLineas& lineasProblema, bool progreso)
    : indice(indice), problemas(lineasProblema), lexico(problemas, progreso), bloques(lexico) {}

void ParserClasico::Parsear(const std::vector<std::string_view>& texto, NodoArbol* raiz,
                            bool saltarPrimeraLinea, std::vector<std::string>* tabla) {
    lexico.Empezar(texto, tabla);
    datosRaiz = raiz->GetRaiz();
    qvr = datosRaiz && datosRaiz->tipoEscena == ESCENA_QVR;
    vrml97 = !tabla && datosRaiz && EsPrimeraLineaVrml97(datosRaiz->primeraLinea);
    // A QVR scene is read from its first line even when the caller asks to skip it.
    if (saltarPrimeraLinea && !qvr) lexico.RestoDeLinea();

    while (!lexico.Fin()) {
        std::string palabra = lexico.LeerPalabra(raiz);
        if (palabra.empty()) {
            char c = lexico.SiguienteCaracter(false);
            // A zero character counts as the end only when Fin() agrees, so a zero byte inside the
            // text does not stop the loop.
            if ((c == 0 && lexico.Fin()) || EsSeparador(c)) continue;
            // The cast keeps the code positive where char is signed: byte 0xE9 shows as 233, not
            // -23.
            problemas.Anadir(nullptr, "Unexpected character (ASCII:" +
                                          std::to_string(static_cast<unsigned char>(c)) + ")");
        } else if (palabra == "PROTO") {
            if (qvr)
                problemas.Anadir(nullptr, "PROTO sentences not allowed in QVR scenes");
            else
                LeerPROTO(raiz);
        } else if (palabra == "EXTERNPROTO") {
            if (qvr)
                problemas.Anadir(nullptr, "EXTERNPROTO sentences not allowed in QVR scenes.");
            else
                LeerEXTERNPROTO(raiz);
        } else if (palabra == "ROUTE") {
            LeerROUTE(raiz, false);
        } else if (palabra == "ROUTEANDTOUCH") {
            if (qvr)
                LeerROUTE(raiz, true);
            else
                problemas.Anadir(nullptr, "ROUTEANDTOUCH sentences are not supported");
        } else if (!DeXml() && EsSentenciaCabecera(palabra) &&
                   LeerSentenciaCabecera(raiz, palabra)) {
        } else if (!DeXml() && (palabra == "IMPORT" || palabra == "EXPORT") &&
                   LeerIMPORToEXPORT(raiz, palabra)) {
        } else if (NodoArbol* nodo = LeerNodo(raiz, palabra)) {
            // LeerNodo has consumed the opening brace and left the body unread. When it returns
            // null there is no body to open: a USE, a node kept raw or a reported error.
            LeerCuerpos(nodo, raiz);
        }
    }
    // Must follow the loop: by now LeerCuerpos has emptied its stack for every top-level node, so
    // each registered body has handed over its flags.
    pendientes.Completar();
    problemas.Cortar();
    lexico.Terminar();
    datosRaiz = nullptr;
}

// False hands the word back to the caller, which goes on to LeerNodo with it. True means the word
// was dealt with, even if the statement was reported as wrong; a statement cut short adds nothing
// to cabecera.
bool ParserClasico::LeerSentenciaCabecera(NodoArbol* raiz, const std::string& palabra) {
    // PROFILE name, COMPONENT name:level, UNIT category name factor, META "key" "value".
    const size_t lineaInicio = lexico.NumLinea(), inicio = lexico.Columna() - palabra.size();
    if (lexico.SigueCuerpo(raiz)) return false; // a node of that name
    std::vector<std::string> fichas;
    std::string junto;
    // COMPONENT gets a count of 2 here but does not use it: the colon tests below decide when it
    // ends.
    const size_t cuantas = palabra == "PROFILE" ? 1 : palabra == "UNIT" ? 3 : 2;
    size_t lineaFin = lineaInicio, fin = lexico.Columna(); // just after the last piece read
    for (;;) {
        std::string ficha = lexico.LeerFicha(raiz);
        if (ficha.empty()) {
            problemas.Anadir(nullptr, "Error in " + palabra + " sentence.");
            return true;
        }
        lineaFin = lexico.NumLinea();
        fin = lexico.Columna();
        // Joined without blanks, so that the colon tests see one word. Pieces "Core", ":" and "1"
        // make "Core", then "Core:", then "Core:1": the first goes on because a colon follows, the
        // second because it ends in one, and the third stops the loop.
        junto += ficha;
        fichas.push_back(std::move(ficha));
        if (palabra == "COMPONENT") {
            // The name and the level may stand apart ("Core:1", "Core : 1", "Core: 1"); some
            // files give no level.
            if (junto.back() == ':') continue;
            if (junto.find(':') != std::string::npos) break;
            lexico.SaltarSeparadores(raiz);
            if (!lexico.Sigue(':')) break;
        } else if (fichas.size() == cuantas) {
            break;
        }
    }
    // As written when it stands on one line, up to its last piece: a comment after it is
    // no part of it (the look for a level may have read one).
    std::string texto;
    if (lineaFin == lineaInicio) {
        texto = std::string(lexico.Linea(lineaInicio).substr(inicio, fin - inicio));
    } else {
        // Across lines the two columns can not be subtracted, so the pieces are joined with single
        // blanks and the line breaks are lost.
        texto = palabra;
        for (const std::string& f : fichas)
            texto += " " + f;
    }
    QuitarSeparadoresFinales(texto); // the blanks before what follows on its line
    datosRaiz->cabecera += texto + "\r\n";
    return true;
}

// Returns false and true as LeerSentenciaCabecera does. The text is rebuilt from its words, so
// "IMPORT a . b AS c" is kept as "IMPORT a.b AS c".
bool ParserClasico::LeerIMPORToEXPORT(NodoArbol* raiz, const std::string& palabra) {
    // IMPORT inline.exported [AS local], EXPORT local [AS exported]: kept as the text of a
    // node element of their name, which the classic writer gives back as it is.
    if (lexico.SigueCuerpo(raiz)) return false; // a node of that name
    std::string texto = palabra + " " + lexico.LeerPalabra(raiz);
    // The blank is added before the name is known, so a missing name leaves exactly one character
    // more than the word: "IMPORT " has 7, which is 6 + 1, and fails.
    bool bien = texto.size() > palabra.size() + 1;
    if (bien && palabra == "IMPORT") {
        lexico.SaltarSeparadores(raiz);
        std::string campo;
        if (lexico.Sigue('.')) {
            lexico.Avanzar(1);
            campo = lexico.LeerPalabra(raiz);
        }
        bien = !campo.empty();
        texto += "." + campo;
    }
    if (bien) {
        lexico.SaltarSeparadores(raiz);
        // The AS part may be left out, but once the word is there a name must follow.
        if (lexico.SiguePalabra("AS")) {
            lexico.Avanzar(2);
            std::string nombre = lexico.LeerPalabra(raiz);
            bien = !nombre.empty();
            texto += " AS " + nombre;
        }
    }
    if (!bien) {
        problemas.Anadir(nullptr, "Error in " + palabra + " sentence.");
        // Still true: with false the caller would try the same word as a node type and report it a
        // second time.
        return true;
    }
    const Nodo* generico = indice.Generico();
    NodoArbol* nodo = NodoArbol::CrearElemento(ELEM_NODO);
    TipoNodo* datos = nodo->GetNodo();
    datos->tipo = palabra;
    datos->nodo = generico;
    datos->estado = NODO_CRUDO;
    raiz->AnadirHijo(nodo);
    NodoArbol* code = NodoArbol::CrearElemento(ELEM_CAMPO);
    TipoCampo* campo = code->GetCampo();
    // Without a generic node the field has no catalogue link and keeps its initial name; the text
    // is stored in either case.
    if (const Campo* c = generico ? generico->DameCampo(0) : nullptr) {
        campo->nombre = c->nombre;
        campo->campo = c;
    }
    campo->valor = std::move(texto);
    nodo->AnadirHijo(code);
    return true;
}

// Reads a node up to its opening brace. The element returned is of a registered type and already
// attached to padre, and the caller must push a frame for its body. Null means that there is no
// body for the caller: USE is complete, a raw node has been read whole, and errors are reported
// here.
NodoArbol* ParserClasico::LeerNodo(NodoArbol* padre, const std::string& palabra) {
    if (palabra == "USE") {
        LeerUSE(padre);
        return nullptr;
    }
    std::string def, tipo = palabra;
    if (palabra == "DEF") {
        def = lexico.LeerNombre(padre);
        tipo = lexico.LeerPalabra(padre);
    }
    lexico.SaltarSeparadores(padre);
    if (const char c = lexico.SiguienteCaracter(false); c != '{') {
        // A word that follows is read again: it may begin the next node (after a stray
        // word), which would otherwise lose its first letter.
        if (EsCaracterPalabra(c)) lexico.DevolverCaracter();
        problemas.Anadir(padre, "Error in node: " + tipo);
        return nullptr;
    }
    if (const IndiceCatalogo::Entrada* entrada = indice.Buscar(tipo)) {
        NodoArbol* nodo = NodoArbol::CrearElemento(ELEM_NODO);
        TipoNodo* datos = nodo->GetNodo();
        datos->tipo = tipo;
        datos->def = std::move(def);
        datos->nodo = entrada->nodo;
        datos->estado = NODO_REGISTRADO;
        // Attached before its body is read, so what the body adds hangs from the tree at once.
        padre->AnadirHijo(nodo);
        return nodo;
    }
    // Only DEF can leave the type empty, as in "DEF A {": the callers pass a word that is not
    // empty.
    if (tipo.empty()) {
        problemas.Anadir(padre, "Can not create the node " + tipo);
        return nullptr;
    }
    LeerNodoCrudo(padre, tipo, std::move(def));
    return nullptr;
}

void ParserClasico::LeerUSE(NodoArbol* padre) {
    NodoArbol* use = NodoArbol::CrearElemento(ELEM_USE);
    TipoUSE* datos = use->GetUSE();
    datos->def = lexico.LeerPalabra(padre);
    size_t n;
    if (datos->def.empty() && lexico.LeerMarca(n)) { // from XML: the name and the element's type
        datos->def = Texto(n);
        // The type sits in the entry after the name: with the name at 4 it is at 5, and it is left
        // unset when the table ends at 4.
        if (n + 1 < NumTextos()) datos->tipo = Texto(n + 1);
    }
    padre->AnadirHijo(use);
}

// Keeps a node as text in the single field of a generic element, without reading its body into
// elements. Its estado depends on protos, so a node is marked as a prototype instance only if
// AnotarPROTO has noted the name before this point.
void ParserClasico::LeerNodoCrudo(NodoArbol* padre, const std::string& tipo, std::string def) {
    TipoCampo* campo = nullptr;
    NodoArbol* nodo = NuevoNodoCrudo(
        padre, indice.Generico(),
        tipo.starts_with(PREFIJO_NO_REGISTRADO) ? tipo.substr(PREFIJO_NO_REGISTRADO.size()) : tipo,
        std::move(def), campo);
    TipoNodo* datos = nodo->GetNodo();

    size_t n;
    if (DeXml()) lexico.SaltarSeparadores(nodo);
    if (lexico.LeerMarca(n)) { // a raw XML element, taken whole
        // Moved out of the table, which avoids copying a long text but leaves the entry spent: the
        // mark can serve once.
        campo->valor = std::move(Texto(n));
        lexico.SaltarSeparadores(nodo);
        // The closing brace is consumed here because a raw node gets no frame whose step would do
        // it. Any other character goes back for the next reader.
        if (lexico.SiguienteCaracter(false) != '}') lexico.DevolverCaracter();
    } else {
        bool completo;
        // LeerNodo has already consumed the opening brace, so the block is read from just after
        // it. A text that ends too soon is kept as far as it goes.
        campo->valor = bloques.Leer('{', '}', completo);
        if (!completo) problemas.Anadir(padre, "Error (end of node expected).");
    }

    if (protos.contains(tipo)) {
        datos->estado = NODO_INSTANCIA_PROTO;
        return;
    }
    datos->estado = NODO_CRUDO;
    // The prototype statements of the XML encoding are no node types.
    bool sentenciaProto =
        DeXml() && (datos->tipo == "ProtoDeclare" || datos->tipo == "ExternProtoDeclare" ||
                    datos->tipo == "ProtoInstance");
    // A registered type kept raw has no place in its parent, which was reported.
    bool registrado = DeXml() && indice.Buscar(datos->tipo);
    // The insert comes last in the test and succeeds once per name, so a type used ten times is
    // listed once and an exempt one is not recorded at all.
    if (!sentenciaProto && !registrado && noRegistrados.insert(tipo).second)
        nombresNoRegistrados += tipo + " ";
}

// Reads the body of a top-level node and of the nodes nested in it. Each step handles one word or
// character and may push or pop frames; the loop ends when the first frame is popped, so pila is
// empty between calls.
void ParserClasico::LeerCuerpos(NodoArbol* nodo, NodoArbol* padre) {
    const TipoNodo* datos = nodo->GetNodo();
    const IndiceCatalogo::Entrada* entrada = indice.Buscar(datos->tipo);
    // The flags of this body start here, one per catalogue field. If the outer type has 5 fields
    // it owns entries 0 to 4; a child with 3 fields opened inside it owns 5 to 7, and closing the
    // child cuts the vector back to 5.
    size_t marcas = creados.size();
    creados.resize(marcas + (entrada ? entrada->nodo->campos.size() : 0), 0);
    if (entrada) nodo->hijos.Reservar(static_cast<int32_t>(entrada->nodo->campos.size()));
    // The place in pendientes is taken as the body opens, before those of the nodes inside it.
    // Without a catalogue entry the 0 is a filler that TerminarCuerpo does not read.
    pila.push_back({nodo, padre, entrada, marcas, false, entrada ? pendientes.Abrir() : 0});
    while (!pila.empty()) {
        // The top frame is looked up anew at each turn, since the last step may have changed it.
        if (pila.back().lista)
            PasoLista();
        else
            PasoCuerpo();
    }
}

void ParserClasico::TerminarCuerpo() {
    Marco marco = pila.back();
    // The flags are handed over before the resize below drops them. Bodies close innermost first,
    // so this body's stretch is the last one in creados.
    if (marco.entrada)
        pendientes.Anotar(marco.lugar, marco.elemento, *marco.entrada, &creados[marco.marcas]);
    creados.resize(marco.marcas);
    pila.pop_back();
}

void ParserClasico::PasoCuerpo() {
    // A copy, not a reference: reading a field may push a frame, and the vector may then move its
    // elements.
    const Marco marco = pila.back();
    NodoArbol* nodo = marco.elemento;
    std::string palabra = lexico.LeerPalabra(nodo);
    // The name is replaced before the field lookup, so "choice" in a Switch creates and flags the
    // field children.
    if (vrml97)
        if (std::string_view actual = CampoDeNombreVrml97(marco.entrada, palabra); !actual.empty())
            palabra = actual;
    if (palabra.empty()) {
        LeerAtributoOFin(marco);
        return;
    }
    // The statements of a node body stay in the node, where they stood.
    if (palabra == "PROTO") {
        LeerPROTO(nodo);
    } else if (palabra == "EXTERNPROTO") {
        LeerEXTERNPROTO(nodo);
    } else if (palabra == "ROUTE") {
        LeerROUTE(nodo, false);
    } else if (palabra == "ROUTEANDTOUCH") {
        if (indice.EsQVR())
            LeerROUTE(nodo, true);
        else
            problemas.Anadir(marco.padre, "Error -> ROUTEANDTOUCH sentences are not valid");
    } else if (NodoArbol* campo = CrearCampo(nodo, marco.entrada, palabra, marco.marcas)) {
        // For a node value this may just push a frame. The loop then reads that body to its end
        // before it returns to the next word of this one.
        LeerValorCampo(nodo, marco.entrada, campo);
    } else if (!DeXml() && EsAccesoDeclaracion(palabra) && AdmiteDeclaraciones(marco.entrada)) {
        // Reached only when the word is no catalogue field of the node, so a field wins over an
        // access word spelled the same.
        LeerDeclaracion(nodo, marco.entrada, palabra);
    } else {
        LeerSinCampo(marco, palabra);
    }
}

// Called when no word could be read. A mark is an attribute and leaves the body open; anything
// else closes it, be it the brace, the end of the text or a stray character, the last two with a
// report. Closing at the end of the text is what lets the loop in LeerCuerpos finish.
void ParserClasico::LeerAtributoOFin(const Marco& marco) {
    size_t n;
    if (lexico.LeerMarca(n)) {
        LeerAtributo(marco, n);
        return;
    }
    char c = lexico.SiguienteCaracter(false);
    if (c == '}') {
    } else if (c == 0 && lexico.Fin()) {
        problemas.Anadir(marco.padre, "Error (end of node expected).");
    } else {
        problemas.Anadir(marco.padre, std::string("Unexpected character ") + c);
    }
    TerminarCuerpo();
}

// Handles a word that is no statement, field or declaration of the node. Unless it is kept raw, it
// is reported and what follows it is passed over; otherwise the words of its value would be tried
// as fields of this node.
void ParserClasico::LeerSinCampo(const Marco& marco, const std::string& palabra) {
    NodoArbol* nodo = marco.elemento;
    if (DeXml() && palabra.starts_with(PREFIJO_NO_REGISTRADO)) {
        // An unregistered node that no field of the node holds: its raw text is kept in
        // the node's body, in place, so that writing gives it back. Its type is in the
        // unregistered names.
        LeerNodo(nodo, palabra);
        return;
    }
    size_t prefijo = palabra.find(PREFIJO_NO_REGISTRADO);
    // Here the prefix stands inside the word, or at its start in classic text; it is cut out of
    // the name that the message shows.
    if (prefijo != std::string::npos) {
        std::string resto = palabra;
        resto.erase(prefijo, PREFIJO_NO_REGISTRADO.size());
        problemas.Anadir(marco.padre,
                         "Can not create the node " + resto + " (container field needed).");
    } else {
        problemas.Anadir(nodo, "Can not create the field " + palabra);
    }
    if (DeXml())
        SaltarNodoSinCampo(palabra);
    else
        SaltarValorSinCampo(nodo, marco.entrada);
}

// One step of a bracketed node list, whose frame holds the field and not a node. Nodes are added
// to the field one by one, and the body of a registered one gets a frame above this one, so the
// list goes on after that body closes.
void ParserClasico::PasoLista() {
    NodoArbol* campo = pila.back().elemento;
    std::string palabra = lexico.LeerPalabra(campo);
    if (palabra == "ROUTE") { // among the nodes of the list, in place
        LeerROUTE(campo, false);
        return;
    }
    if (!palabra.empty()) {
        LeerNodoDeCampo(campo, palabra);
        return;
    }
    char c = lexico.SiguienteCaracter(false);
    if (c != ']') problemas.Anadir(campo, "Not valid character as field value");
    // Popped on a wrong character too, which also ends the list when the text runs out. A list
    // frame owns no flags and no place, so TerminarCuerpo is not used.
    pila.pop_back();
}

void ParserClasico::LeerNodoDeCampo(NodoArbol* campo, const std::string& palabra) {
    if (palabra == "NULL") {
        campo->GetCampo()->valor = "NULL";
        return;
    }
    if (NodoArbol* nodo = LeerNodo(campo, palabra)) {
        // Not null: LeerNodo returns an element only when this same lookup succeeded.
        const IndiceCatalogo::Entrada* entrada = indice.Buscar(nodo->GetNodo()->tipo);
        size_t marcas = creados.size();
        creados.resize(marcas + entrada->nodo->campos.size(), 0);
        // Every field of the type becomes a child: room for them at once.
        nodo->hijos.Reservar(static_cast<int32_t>(entrada->nodo->campos.size()));
        // The body is left to the next steps. The field goes in as the parent, which the body
        // steps use for their messages.
        pila.push_back({nodo, campo, entrada, marcas, false, pendientes.Abrir()});
    }
}

void ParserClasico::LeerDeclaracion(NodoArbol* nodo, const IndiceCatalogo::Entrada* entrada,
                                    const std::string& acceso) {
    // access type name [value | IS name]: a field element of its own, after the fields
    // written before it.
    std::string tipo = lexico.LeerPalabra(nodo);
    // A missing type leaves the name empty as well, so the one test below covers both.
    std::string nombre = tipo.empty() ? std::string() : lexico.LeerPalabra(nodo);
    if (nombre.empty()) {
        problemas.Anadir(nodo, "Can not create the field " + acceso);
        return;
    }
    NodoArbol* campo = NodoArbol::CrearElemento(ELEM_CAMPO);
    TipoCampo* datos = campo->GetCampo();
    datos->nombre = std::move(nombre);
    // The class decides how LeerValorCampo reads the value: as a single node, as a list of nodes
    // or as text.
    datos->clase = tipo == "SFNode"   ? HIJOS_SFNODE
                   : tipo == "MFNode" ? HIJOS_MFNODE
                                      : HIJOS_NINGUNO;
    datos->declaracion = acceso + " " + tipo;
    // No flag is set in creados, which has entries for the catalogue fields of the type and none
    // for declared ones.
    nodo->AnadirHijo(campo);
    lexico.SaltarSeparadores(nodo);
    // Tested before the kind of access, so a field without a value of its own can still be bound.
    // "IS color" is stored as the value text "IS color".
    if (lexico.SiguePalabra("IS")) {
        lexico.Avanzar(2);
        datos->valor = "IS " + lexico.LeerPalabra(nodo);
    } else if (AccesoConValor(acceso)) {
        LeerValorCampo(nodo, entrada, campo);
    }
}

// The name is entry n and the value entry n + 1; a pair that would pass the end of the table is
// ignored.
void ParserClasico::LeerAtributo(const Marco& marco, size_t n) {
    if (n + 1 >= NumTextos()) return;
    const std::string& nombre = Texto(n);
    std::string& valor = Texto(n + 1);
    // Made without the default value, as the value comes from the table.
    NodoArbol* campo = CrearCampo(marco.elemento, marco.entrada, nombre, marco.marcas, false);
    if (!campo) {
        problemas.Anadir(marco.elemento, "Can not create the field " + nombre);
        return;
    }
    TipoCampo* datos = campo->GetCampo();
    // An attribute can not hold nodes, so a node-valued field accepts NULL or a blank text here;
    // other text is reported and not stored.
    if (datos->clase == HIJOS_NINGUNO) {
        datos->valor = std::move(valor);
    } else if (std::string v = Recortar(valor); v == "NULL") {
        datos->valor = "NULL";
    } else if (!v.empty()) {
        problemas.Anadir(campo, "Not valid character as field value");
    }
}

// Text values are read whole here, while node values go through frames and may still be unread on
// return.
void ParserClasico::LeerValorCampo(NodoArbol* nodo, const IndiceCatalogo::Entrada* entrada,
                                   NodoArbol* campo) {
    TipoCampo* datos = campo->GetCampo();
    if (datos->clase == HIJOS_SFNODE) {
        std::string palabra = lexico.LeerPalabra(nodo);
        if (!palabra.empty()) LeerNodoDeCampo(campo, palabra);
    } else if (datos->clase == HIJOS_MFNODE) {
        std::string palabra = lexico.LeerPalabra(campo);
        // A single node may stand without brackets; it is read as one child and no list frame is
        // pushed.
        if (!palabra.empty()) {
            LeerNodoDeCampo(campo, palabra);
        } else if (lexico.SiguienteCaracter(false) == '[') {
            pila.push_back({campo, nodo, nullptr, 0, true});
        } else {
            problemas.Anadir(campo, "Not valid character as field value");
        }
    } else {
        LeerValor(nodo, entrada, datos->valor);
        QuitarSeparadoresFinales(datos->valor);
    }
}

// Copies a text value up to what follows it. Without brackets nothing marks the end, so it stops
// before a closing brace or before a word that TerminaValor accepts. With "2 2 2 solid" in a node
// that has a field solid, valor becomes "2 2 2 " and the cursor stays before solid; LeerValorCampo
// then trims the last blank.
void ParserClasico::LeerValor(NodoArbol* nodo, const IndiceCatalogo::Entrada* entrada,
                              std::string& valor) {
    // For such types the separators before the value are not skipped, nor are the blanks after
    // each line end.
    const bool sinAnidamiento = entrada && entrada->sinAnidamiento;
    valor.clear();
    if (!sinAnidamiento) lexico.SaltarSeparadores(nodo);
    char c = lexico.SiguienteCaracter(true);
    if (c == '[') {
        LeerLista(nodo, sinAnidamiento, valor);
        return;
    }
    // True where a word can begin. Only there is a word compared with the field names, so the tail
    // of a longer piece is not taken for one.
    bool trasSeparador = true;
    for (;; c = lexico.SiguienteCaracter(true)) {
        if (c == 0 && lexico.Fin()) {
            problemas.Anadir(nodo, "Unexpected end of file.");
            return;
        }
        if (c == '#') {
            // The comment runs to its line end: the next line starts as after a line end.
            lexico.DevolverCaracter();
            lexico.LeerComentario(nodo);
            if (!sinAnidamiento) lexico.SaltarEspaciosLinea();
            trasSeparador = true;
        } else if (c == '"') {
            lexico.DevolverCaracter();
            // Taken whole, so a brace, a hash or a field name inside the quotes does not end the
            // value.
            valor += lexico.LeerCadena();
            trasSeparador = false;
        } else if (c == '\r') {
            valor += "\r\n";
            if (!sinAnidamiento) lexico.SaltarEspaciosLinea();
            trasSeparador = true;
        } else if (c == '}') {
            // The brace closes the node, not the value: it is put back for LeerAtributoOFin.
            lexico.DevolverCaracter();
            return;
        } else if (trasSeparador && EsCaracterPalabra(c)) {
            // A word: a field name of the node or ROUTE ends the value.
            lexico.DevolverCaracter();
            // Looked at without being consumed, so a word that ends the value is still there for
            // PasoCuerpo.
            const std::string_view palabra = lexico.PalabraEnCursor();
            if (TerminaValor(entrada, palabra, lexico.SigueApertura(palabra.size()))) return;
            valor.append(palabra);
            lexico.Avanzar(palabra.size());
            if (lexico.AlFinalDelTexto()) {
                problemas.Anadir(nodo, "Error. End of node expected.");
                return;
            }
            trasSeparador = false;
        } else {
            valor += c;
            trasSeparador = EsSeparador(c);
        }
    }
}

// Copies a list up to its closing bracket, brackets included. The words inside are not compared
// with field names, as the bracket marks the end.
void ParserClasico::LeerLista(NodoArbol* nodo, bool sinAnidamiento, std::string& valor) {
    valor = "[";
    for (;;) {
        const std::string_view resto = lexico.Resto();
        size_t i = 0;
        // Plain stretches are copied in one piece; only quotes, closing signs and line ends go
        // through the character tests below.
        while (i < resto.size() && resto[i] != '"' && resto[i] != ']' && resto[i] != '}')
            ++i;
        if (i > 0) {
            valor.append(resto.substr(0, i));
            lexico.Avanzar(i);
        }
        char c = lexico.SiguienteCaracter(true);
        if (c == '"') {
            lexico.DevolverCaracter();
            valor += lexico.LeerCadena();
        } else if (c == ']') {
            valor += ']';
            return;
        } else if (c == '}' || (c == 0 && lexico.Fin())) {
            // The brace goes back so that a list left open still lets the node close where it was
            // written. What was read so far stays in valor.
            if (c == '}') lexico.DevolverCaracter();
            problemas.Anadir(nodo, "Error. End of MFNode expected.");
            return;
        } else if (c == '\r') {
            valor += "\r\n";
            if (!sinAnidamiento) lexico.SaltarEspaciosLinea();
        } else {
            valor += c;
        }
    }
}

// Reads "A.b TO C.d" or a mark. The element is created after the last early return, so a sentence
// that breaks off at one of them leaves nothing in the tree.
void ParserClasico::LeerROUTE(NodoArbol* padre, bool toque) {
    std::string desdeNodo = lexico.LeerPalabra(padre), desdeCampo, hastaNodo, hastaCampo;
    size_t n;
    if (desdeNodo.empty() && lexico.LeerMarca(n)) { // the four ends taken whole from the XML
        // The ends take entries n to n + 3: in a table of 8 the last usable n is 4.
        if (n + 3 >= NumTextos()) return;
        desdeNodo = Texto(n);
        desdeCampo = Texto(n + 1);
        hastaNodo = Texto(n + 2);
        hastaCampo = Texto(n + 3);
    } else {
        lexico.SaltarSeparadores(padre);
        if (lexico.SiguienteCaracter(false) != '.') {
            lexico.DevolverCaracter();
            return;
        }
        desdeCampo = lexico.LeerPalabra(padre);
        if (lexico.LeerPalabra(padre) != "TO") {
            problemas.Anadir(padre, "Error in ROUTE sentence");
            return;
        }
        hastaNodo = lexico.LeerPalabra(padre);
        lexico.SaltarSeparadores(padre);
        if (lexico.SiguienteCaracter(false) != '.') {
            lexico.DevolverCaracter();
            return;
        }
        hastaCampo = lexico.LeerPalabra(padre);
    }
    NodoArbol* ruta = NodoArbol::CrearElemento(ELEM_RUTADO);
    TipoRutado* datos = ruta->GetRutado();
    datos->fromNode = std::move(desdeNodo);
    datos->fromField = std::move(desdeCampo);
    datos->toNode = std::move(hastaNodo);
    datos->toField = std::move(hastaCampo);
    datos->conToque = toque ? 1 : 0;
    // Added where the sentence stood: padre is the root, a node, or the field whose list is being
    // read.
    padre->AnadirHijo(ruta);
}

// The text repeats a name declared twice, while the set, which LeerNodoCrudo consults, holds it
// once.
void ParserClasico::AnotarPROTO(const std::string& nombre) {
    nombresProto += nombre + " ";
    protos.insert(nombre);
}

// Common start of PROTO and EXTERNPROTO. On false the error is already reported and completo has
// not been set, so callers must test the result before they look at it.
bool ParserClasico::LeerNombreEInterfaz(NodoArbol* padre, const std::string& error,
                                        std::string& nombre, std::string& interfaz,
                                        bool& completo) {
    nombre = lexico.LeerPalabra(padre);
    // Noted before the interface is checked, so later nodes of this type count as instances even
    // if the statement turns out wrong.
    AnotarPROTO(nombre);
    lexico.SaltarSeparadores(padre);
    if (lexico.SiguienteCaracter(false) != '[') {
        lexico.DevolverCaracter();
        problemas.Anadir(padre, error);
        return false;
    }
    interfaz = bloques.Leer('[', ']', completo);
    return true;
}

void ParserClasico::LeerPROTO(NodoArbol* padre) {
    std::string nombre, interfaz;
    bool completo;
    if (!LeerNombreEInterfaz(padre, "Error in PROTO sentence.", nombre, interfaz, completo)) return;
    lexico.SaltarSeparadores(padre);
    // When the interface ran to the end of the text no further character is read, and so none is
    // put back.
    if (!completo || lexico.SiguienteCaracter(false) != '{') {
        if (completo) lexico.DevolverCaracter();
        problemas.Anadir(padre, "Error in PROTO sentence.");
        return;
    }
    std::string cuerpo = bloques.Leer('{', '}', completo);
    // A body cut short by the end of the text is kept, and reported.
    if (!completo) problemas.Anadir(padre, "Error in PROTO sentence.");
    // Interface and body are stored as text: the nodes inside a prototype do not become elements
    // of the tree.
    NodoArbol* proto = NodoArbol::CrearElemento(ELEM_PROTO);
    TipoProto* datos = proto->GetProto();
    datos->nombre = std::move(nombre);
    datos->interfaz = std::move(interfaz);
    datos->cuerpo = std::move(cuerpo);
    padre->AnadirHijo(proto);
}

void ParserClasico::LeerEXTERNPROTO(NodoArbol* padre) {
    std::string nombre, interfaz;
    bool completo;
    if (!LeerNombreEInterfaz(padre, "Error in EXTERNPROTO sentence.", nombre, interfaz, completo))
        return;
    if (!completo) {
        problemas.Anadir(padre, "Error in EXTERNPROTO sentence.");
        return;
    }
    lexico.SaltarSeparadores(padre);
    std::string url;
    char c = lexico.SiguienteCaracter(false);
    if (c == '[') {
        url = bloques.Leer('[', ']', completo);
        // A url list cut short is reported but kept, whereas an interface cut short above drops
        // the whole statement.
        if (!completo) problemas.Anadir(padre, "Error in EXTERNPROTO sentence.");
    } else if (c == '"') {
        lexico.DevolverCaracter();
        url = lexico.LeerCadena();
    } else {
        lexico.DevolverCaracter();
        problemas.Anadir(padre, "Error in EXTERNPROTO sentence.");
        return;
    }
    NodoArbol* proto = NodoArbol::CrearElemento(ELEM_EXTERNPROTO);
    TipoExternProto* datos = proto->GetExternProto();
    datos->nombre = std::move(nombre);
    datos->interfaz = std::move(interfaz);
    datos->url = std::move(url);
    padre->AnadirHijo(proto);
}

void ParserClasico::SaltarNodoSinCampo(const std::string& palabra) {
    // Lowered text only: a node written where no field holds it is passed over whole.
    NodoArbol* nodo = pila.back().elemento;
    if (palabra == "USE") {
        lexico.LeerNombre(nodo);
        return;
    }
    // In "DEF A Box { }" this takes A and Box, which leaves the cursor before the brace, as for a
    // node without DEF.
    if (palabra == "DEF") {
        lexico.LeerNombre(nodo);
        lexico.LeerPalabra(nodo);
    }
    lexico.SaltarSeparadores(nodo);
    if (lexico.SiguienteCaracter(false) != '{') {
        lexico.DevolverCaracter();
        return;
    }
    bloques.SaltarCuerpo();
}

void ParserClasico::SaltarValorSinCampo(NodoArbol* nodo, const IndiceCatalogo::Entrada* entrada) {
    // Classic text: the value of a field the node does not have is passed over whole (a
    // list in brackets, a node with its body, a bare body, or a value up to the next field
    // name), so
    // that the rest of the scene reads as written.
    lexico.SaltarSeparadores(nodo);
    bool completo;
    const char c = lexico.SiguienteCaracter(false);
    if (c == '[' || c == '{') {
        bloques.Leer(c, c == '[' ? ']' : '}', completo);
        return;
    }
    lexico.DevolverCaracter();
    if (c == '}' || !EsCaracterPalabra(c)) return;
    // Whether a node or a plain value follows is known only after its first words. "Box {" is
    // passed over with its body; for "1 0 0" the cursor returns here and LeerValor reads on to the
    // next field.
    const LexicoClasico::Posicion inicio = lexico.Donde();
    std::string palabra = lexico.LeerPalabra(nullptr);
    if (palabra == "USE") {
        lexico.LeerPalabra(nullptr);
        return;
    }
    if (palabra == "DEF") {
        lexico.LeerPalabra(nullptr);
        palabra = lexico.LeerPalabra(nullptr);
    }
    lexico.SaltarSeparadores(nullptr);
    if (!palabra.empty() && lexico.SiguienteCaracter(false) == '{') {
        bloques.Leer('{', '}', completo);
        return;
    }
    lexico.Volver(inicio);
    std::string valor;
    // The text is thrown away; the call is made for where it leaves the cursor.
    LeerValor(nodo, entrada, valor);
}

// Builds a node with one text field and attaches it to padre. codigo returns the payload of that
// field for the caller to fill; it belongs to the field element and must not be freed. generico
// must not be null, as its first field is read.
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

// Null, with nothing created, when there is no catalogue entry or the type lacks the field.
// PasoCuerpo relies on this to tell field names from other words.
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
    // marcas must be the start of this node's own stretch: with marcas 5, field 2 sets entry 7. A
    // field written twice gives two elements and one flag.
    creados[marcas + i] = 1;
    return campo;
}
