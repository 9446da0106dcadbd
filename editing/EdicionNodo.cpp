/*
 * Turns what the person types or views in the node editor into texts, checks and single edits of
 * the tree. The display functions read an element and return its text without changing anything.
 * The two renames share one course: validate the text, ask the questions, then open one edit on
 * the door, make the changes and close it. Every refusal comes before the edit is opened, so a
 * cancelled rename leaves the tree as it was. A DEF rename walks the tree once to count the
 * references and again to change those the person agreed to update.
 */
#include "editing/EdicionNodo.h"

#include "base/Fichero.h"
#include "base/Interaccion.h"
#include "base/Utilidad.h"
#include "catalog/Campo.h"
#include "editing/EscenaAbierta.h"
#include "editing/PuertaArbol.h"
#include "model/NodoArbol.h"
#include "model/RecorridoArbol.h"

namespace {

// Folds just A to Z, whatever the locale, and leaves other bytes alone; RutaRaiz uses it to find
// the extension in any case.
std::string Minusculas(std::string texto) {
    for (char& c : texto)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return texto;
}

// The node being renamed is skipped by pointer, so its own name never counts as a clash.
bool HayOtroDEF(NodoArbol* raiz, const NodoArbol* nodo, const std::string& def) {
    RecorridoArbol r(raiz, ELEM_NODO, false);
    for (NodoArbol* e = r.Siguiente(); e; e = r.Siguiente())
        if (e != nodo && e->GetNodo()->def == def) return true;
    return false;
}

std::string Plural(int n) {
    return n == 1 ? "" : "s";
}

} // namespace

// The order of the tests matters: an event gives "(Event)" whatever its class, and node fields are
// settled before the value is looked at. A value with a line break is replaced by a hint, the same
// values that EditableEnLinea refuses.
std::string EdicionNodo::TextoCampo(const NodoArbol* campo) {
    const TipoCampo* c = campo ? campo->GetCampo() : nullptr;
    if (!c) return {};
    if (campo->EsCampoEvento()) return "(Event)";
    if (c->clase == HIJOS_SFNODE) {
        // The first child that is a node gives the text, so a field holding a Box shows "[Box]";
        // with no such child it shows "NULL".
        for (int32_t i = 0; i <= campo->hijos.UltimoIndice(); ++i)
            if (const NodoArbol* h = campo->hijos.Obtener(i); h && h->EsNodo())
                return "[" + h->GetNodo()->tipo + "]";
        return "NULL";
    }
    if (c->clase == HIJOS_MFNODE) return "(MFNode)";
    if (c->valor.find_first_of("\r\n") != std::string::npos) return "(CTRL+Enter)";
    return c->valor;
}

bool EdicionNodo::EditableEnLinea(const NodoArbol* campo) {
    const TipoCampo* c = campo ? campo->GetCampo() : nullptr;
    return c && !campo->EsCampoEvento() && c->clase == HIJOS_NINGUNO &&
           c->valor.find_first_of("\r\n") == std::string::npos;
}

std::string EdicionNodo::TextoEstado(const NodoArbol* nodo) {
    if (!nodo || !nodo->EsNodo()) return {};
    int total = 0, cuentas[4] = {0, 0, 0, 0};
    for (int32_t i = 0; i <= nodo->hijos.UltimoIndice(); ++i) {
        const NodoArbol* h = nodo->hijos.Obtener(i);
        const TipoCampo* c = h ? h->GetCampo() : nullptr;
        if (!c) continue;
        ++total;
        // The bound keeps the routing value inside the four counters. A field without a catalogue
        // entry adds to the total alone, so the total can be larger than the sum of the other
        // figures.
        if (c->campo && c->campo->rutado <= RUTADO_ENTRADA_SALIDA) ++cuentas[c->campo->rutado];
    }
    return "Total Fields:" + std::to_string(total) + " -> " + std::to_string(cuentas[0]) +
           " fields, " + std::to_string(cuentas[3]) + " expfld, " + std::to_string(cuentas[2]) +
           " eventIn, " + std::to_string(cuentas[1]) + " eventOut.";
}

std::string EdicionNodo::ProblemaDEF(const std::string& nombre) {
    // Read as unsigned so that bytes above 127, as in accented letters, are not negative and do
    // not fall under the blank test, which also takes in the control characters.
    for (unsigned char c : nombre) {
        if (c == '"' || c == '\'') return "A DEF name cannot hold quotes.";
        if (c <= ' ') return "A DEF name cannot hold blanks.";
        if (c == '<' || c == '&') return "A DEF name cannot hold the characters < and &.";
    }
    return {};
}

EdicionNodo::Referencias EdicionNodo::Contar(NodoArbol* raiz, const std::string& def) {
    Referencias r;
    RecorridoArbol recorrido(raiz, ELEM_NINGUNO, true);
    for (NodoArbol* e = recorrido.Siguiente(); e; e = recorrido.Siguiente()) {
        if (const TipoRutado* ruta = e->GetRutado()) {
            // A ROUTE with both ends on the name counts once, so the question speaks of links and
            // not of ends.
            if (ruta->fromNode == def || ruta->toNode == def) ++r.rutas;
        } else if (const TipoUSE* uso = e->GetUSE()) {
            if (uso->def == def) ++r.usos;
        }
    }
    return r;
}

bool EdicionNodo::RenombrarDEF(PuertaArbol& puerta, NodoArbol* raiz, NodoArbol* nodo,
                               const std::string& texto) {
    TipoNodo* n = nodo ? nodo->GetNodo() : nullptr;
    if (!n || texto == n->def) return false;
    // An empty text passes this check and goes on to clear the name.
    if (const std::string problema = ProblemaDEF(texto); !problema.empty()) {
        Mensaje(problema + " The name \"" + texto + "\" has not been taken.",
                TipoMensaje::Advertencia);
        return false;
    }
    if (!texto.empty() && HayOtroDEF(raiz, nodo, texto) &&
        interaccion().Preguntar("The name " + texto +
                                    " is already the DEF name of another node of the scene. "
                                    "Do you wish to use it anyway?",
                                "Pregunta") != Respuesta::Si)
        return false;
    // A copy, because the edit replaces the node's name before the second walk, which still has to
    // recognise the old one.
    const std::string viejo = n->def;
    const Referencias cuenta = Contar(raiz, viejo);
    bool rutas = false, usos = false;
    if (cuenta.rutas > 0)
        rutas = interaccion().Preguntar("The change made in the node's identifier affects to " +
                                            std::to_string(cuenta.rutas) + " ROUTE link" +
                                            Plural(cuenta.rutas) +
                                            ". Do you wish to update the affected links?",
                                        "Pregunta") == Respuesta::Si;
    if (cuenta.usos > 0)
        usos = interaccion().Preguntar("The change made in the node's identifier affects to " +
                                           std::to_string(cuenta.usos) + " USES sentence" +
                                           Plural(cuenta.usos) +
                                           ". Do you wish to update the affected USE sentences?",
                                       "Pregunta") == Respuesta::Si;
    // Clearing the name leaves the references as they are, whatever was answered, since there is
    // no new name to give them.
    const bool actualizar = !Recortar(texto).empty() && (rutas || usos);
    bool cambiados = false;
    // An unnamed node is described by its type, as in "Rename Shape". From here to Terminar there
    // is no early return, so the edit is always closed.
    puerta.Empezar("Rename " + (viejo.empty() ? n->tipo : viejo));
    puerta.Cambiar(nodo, &TipoNodo::def, texto);
    if (actualizar) {
        RecorridoArbol recorrido(raiz, ELEM_NINGUNO, true);
        for (NodoArbol* e = recorrido.Siguiente(); e; e = recorrido.Siguiente()) {
            if (const TipoRutado* ruta = e->GetRutado(); ruta && rutas) {
                if (ruta->fromNode == viejo) {
                    puerta.Cambiar(e, &TipoRutado::fromNode, texto);
                    cambiados = true;
                }
                // Tested apart from the other end: when A becomes B, a ROUTE from A to A needs
                // both ends changed.
                if (ruta->toNode == viejo) {
                    puerta.Cambiar(e, &TipoRutado::toNode, texto);
                    cambiados = true;
                }
            } else if (const TipoUSE* uso = e->GetUSE(); uso && usos && uso->def == viejo) {
                puerta.Cambiar(e, &TipoUSE::def, texto);
                cambiados = true;
            }
        }
    }
    puerta.Terminar();
    if (cambiados) Mensaje(TEXTO_ACTUALIZADOS, TipoMensaje::Informacion);
    return true;
}

// An accepted name is never empty, as it holds at least the extension, so callers can take an
// empty result as a refusal. With the old path "scenes/one.x3d", the text "Two" gives
// "scenes/Two.x3d" and "TWO.X3D" gives "scenes/TWO.X3D".
std::string EdicionNodo::RutaRaiz(const std::string& viejo, const std::string& texto,
                                  std::string& problema) {
    problema.clear();
    const std::string limpio = Recortar(texto);
    if (limpio.empty()) {
        problema = "The scene needs a file name.";
        return {};
    }
    if (texto.find_first_of("/\\") != std::string::npos || texto.find("..") != std::string::npos) {
        problema = "The file name cannot hold \"/\" or \"..\": the scene stays in its folder.";
        return {};
    }
    std::string nombre = texto;
    if (Minusculas(nombre).find(".x3d") == std::string::npos) nombre += ".x3d";
    const size_t barra = viejo.find_last_of("/\\");
    if (barra == std::string::npos) return nombre;
    // The old path is kept up to and including its last separator, of either kind.
    return viejo.substr(0, barra + 1) + nombre;
}

bool EdicionNodo::RenombrarRaiz(PuertaArbol& puerta, NodoArbol* raiz, const std::string& texto) {
    TipoRaiz* r = raiz ? raiz->GetRaiz() : nullptr;
    if (!r || texto == NombreFichero(r->fichero)) return false;
    std::string problema;
    const std::string nueva = RutaRaiz(r->fichero, texto, problema);
    if (nueva.empty()) {
        Mensaje(problema, TipoMensaje::Advertencia);
        return false;
    }
    // Typing "one" for "one.x3d" passes the first comparison but ends in the same path, so there
    // is nothing to edit.
    if (nueva == r->fichero) return false;
    if (Fichero::Existe(nueva) &&
        interaccion().Preguntar("The file " + nueva +
                                    " already exists. Do you wish to give its name to the "
                                    "scene? Saving the scene will replace it.",
                                "Pregunta") != Respuesta::Si)
        return false;
    // Must come before the edit, while the root still holds the old name that the copies are found
    // by.
    EscenaAbierta::BorrarCopiasPrueba(r->fichero);
    puerta.Empezar("Rename scene");
    puerta.Cambiar(raiz, &TipoRaiz::fichero, nueva);
    puerta.Terminar();
    return true;
}
