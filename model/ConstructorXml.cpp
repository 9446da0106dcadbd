/*
 * Turns the events of the lowering into scene elements, using a stack of open frames for the root,
 * nodes, lists and raw elements. A new element goes into the field that waits for its single
 * value, if there is one, and otherwise into the frame on top. Long texts are not moved at once:
 * pairs of source and destination are noted, and carried out only when the stack is back to the
 * root alone. A form that cannot be taken sets a stop flag, after which events add nothing more to
 * the tree and the caller has to undo what was built.
 */
#include "model/ConstructorXml.h"

#include "base/Interaccion.h"
#include "base/Utilidad.h"
#include "catalog/Campo.h"
#include "catalog/Nodo.h"
#include "model/LectorXml.h"
#include "model/NodoArbol.h"
#include "model/ParserClasico.h"

#include <string_view>
#include <utility>

namespace {

// A name that the parser reads whole as the word it is: not one of its own words.
bool PalabraLeible(std::string_view nombre) {
    if (nombre.empty()) return false;
    for (char c : nombre)
        if (!EsCaracterPalabra(c)) return false;
    // These are the first letters of the reserved words, so a name such as Shape passes at once,
    // while Transform is compared with the list and passes there. A word added to the list needs
    // its first letter here too.
    if (std::string_view("PERUDNIT").find(nombre[0]) == std::string_view::npos) return true;
    static const std::string_view reservadas[] = {
        "PROTO", "EXTERNPROTO", "ROUTE", "ROUTEANDTOUCH", "USE", "DEF", "NULL", "IS", "TO"};
    for (std::string_view r : reservadas)
        if (nombre == r) return false;
    return true;
}

// These types are kept raw as well, but are left out of the list of unregistered names.
bool EsSentenciaProto(std::string_view tipo) {
    return tipo == "ProtoDeclare" || tipo == "ExternProtoDeclare" || tipo == "ProtoInstance";
}

} // namespace

ConstructorXml::ConstructorXml(IndiceCatalogo& indice, NodoArbol* raiz, bool progreso,
                               size_t previstos)
    : indice(indice), raiz(raiz), progreso(progreso) {
    traslados.reserve(previstos);
    pendientes.Reservar(previstos);
    // The root frame is never popped, since both closing methods refuse its class; pila.back() is
    // therefore valid in every event.
    pila.push_back({raiz, nullptr, 0, Clase::Raiz});
}

void ConstructorXml::Avanzar() {
    // Elements are counted only when progress is shown, and the page is told at 500, 1000 and so
    // on.
    if (progreso && ++elementos % 500 == 0)
        interaccion().AvanzarProgreso(static_cast<int>(elementos), "");
}

NodoArbol* ConstructorXml::NuevoCampo(const Marco& m, int i, bool conDefecto) {
    // marcas is an offset and not a pointer because creados may be reallocated when nested nodes
    // add their own marks.
    uint8_t& creado = creados[m.marcas + static_cast<size_t>(i)];
    if (creado) {
        Detener();
        return nullptr;
    }
    creado = 1;
    NodoArbol* campo = CamposPendientes::NuevoCampo(
        m.entrada->nodo->campos[static_cast<size_t>(i)].get(), conDefecto);
    m.elemento->AnadirHijo(campo);
    return campo;
}

void ConstructorXml::Atributos(const Marco& m, NodoXml& e, bool sinAnidamiento) {
    for (auto& [nombre, valor] : e.atributos) {
        const int i = m.entrada->IndiceCampo(nombre);
        NodoArbol* campo = i < 0 ? nullptr : NuevoCampo(m, i, false);
        if (!campo) {
            Detener();
            return;
        }
        TipoCampo* datos = campo->GetCampo();
        if (datos->clase == HIJOS_NINGUNO) {
            // Both addresses must stay valid until Terminar: the attribute list may not be
            // changed, nor the field deleted, while the pair is pending.
            traslados.push_back({&datos->valor, &valor,
                                 sinAnidamiento ? Forma::ValorSinAnidamiento : Forma::Valor});
        } else if (std::string v = Recortar(LectorXml::ValorDeCampo(valor, sinAnidamiento));
                   v == "NULL") {
            // ValorDeCampo was given a copy, so the attribute is still whole if the lowered text
            // has to be made after a stop. A blank text takes neither branch and leaves the field
            // its catalogue default.
            datos->valor = "NULL";
        } else if (!v.empty()) {
            Detener(); // a node field given a text
            return;
        }
    }
}

bool ConstructorXml::AbrirNodo(NodoXml& e, NodoArbol* contenedor, bool enCuerpo) {
    if (e.registrado) {
        // A registered node stands only as the value of a field, or at the top.
        const IndiceCatalogo::Entrada* entrada = e.entrada;
        if (enCuerpo || !entrada || !PalabraLeible(e.nombre)) {
            Detener();
            return false;
        }
        NodoArbol* nodo = NodoArbol::CrearElemento(ELEM_NODO);
        TipoNodo* datos = nodo->GetNodo();
        datos->tipo = e.nombre;
        datos->def = e.def;
        datos->nodo = entrada->nodo;
        datos->estado = NODO_REGISTRADO;
        contenedor->AnadirHijo(nodo);
        // creados grows and shrinks with pila. A parent with 5 fields holds marks 0 to 4, a child
        // with 3 gets 5 to 7, and closing the child cuts the vector back to 5.
        const size_t marcas = creados.size();
        creados.resize(marcas + entrada->nodo->campos.size(), 0);
        nodo->hijos.Reservar(static_cast<int32_t>(entrada->nodo->campos.size()));
        // The place is taken on opening, so a parent comes before its children although it closes
        // after them. The push may move the stack, so references to earlier frames must not be
        // used after it.
        pila.push_back({nodo, entrada, marcas, Clase::Nodo, pendientes.Abrir()});
        const Marco& m = pila.back();
        if (!e.crudo) {
            Atributos(m, e, entrada->sinAnidamiento);
            return !detenido;
        }
        // A raw registered element: its XML text is the value of its code field.
        const int i = entrada->IndiceCampo("code");
        NodoArbol* campo = i < 0 ? nullptr : NuevoCampo(m, i, false);
        if (!campo || campo->GetCampo()->clase != HIJOS_NINGUNO) {
            Detener();
            return false;
        }
        traslados.push_back({&campo->GetCampo()->valor, &e.texto, Forma::Codigo});
        return true;
    }

    // An unregistered raw element, kept whole in a node of the generic entry.
    const std::string tipo = std::string(PREFIJO_NO_REGISTRADO) + e.nombre;
    const Nodo* generico = indice.Generico();
    // The last test refuses a prefixed name that the enclosing node has as a field, since it would
    // be read as that field. enCuerpo implies a node frame, so its entrada is set.
    if (!generico || !PalabraLeible(tipo) || indice.Buscar(tipo) ||
        (enCuerpo && pila.back().entrada->IndiceCampo(tipo) >= 0)) {
        Detener();
        return false;
    }
    TipoCampo* codigo = nullptr;
    NodoArbol* nodo = ParserClasico::NuevoNodoCrudo(contenedor, generico, e.nombre, e.def, codigo);
    traslados.push_back({&codigo->valor, &e.texto, Forma::Tal});
    nodo->GetNodo()->estado = NODO_CRUDO;
    // A registered type kept raw has no place in its parent, which was reported.
    if (!EsSentenciaProto(e.nombre) && !e.entrada && noRegistrados.insert(tipo).second)
        nombresNoRegistrados += tipo + " ";
    // With no entry and this class, the frame accepts nothing but its closing; an element, a field
    // or the end of a list inside it stops the build.
    pila.push_back({nodo, nullptr, 0, Clase::Crudo});
    return true;
}

bool ConstructorXml::Elemento(NodoXml& e) {
    Avanzar();
    if (detenido) return false;
    const Marco& m = pila.back();
    // Taking valorDe also clears it, so a field line without a list receives exactly one element
    // and the next goes to the frame on top.
    NodoArbol* valor = std::exchange(valorDe, nullptr);
    if (m.clase == Clase::Crudo) {
        Detener();
        return false;
    }
    NodoArbol* contenedor = valor ? valor : m.elemento;
    // True only directly between a node's braces, where comments, routes and unregistered raw
    // elements may stand but a USE or a registered node may not.
    const bool enCuerpo = !valor && m.clase == Clase::Nodo;

    if (!e.use.empty()) {
        if (enCuerpo) {
            Detener();
            return false;
        }
        // The names are copied at once instead of being noted for later, which leaves the source
        // intact for the lowered text.
        NodoArbol* use = NodoArbol::CrearElemento(ELEM_USE);
        use->GetUSE()->def = e.use;
        use->GetUSE()->tipo = e.nombre;
        contenedor->AnadirHijo(use);
        return false;
    }
    if (e.suelto) {
        if (valor) { // the parser would read it as the field's value
            Detener();
            return false;
        }
        if (e.comentario) {
            NodoArbol* comentario = NodoArbol::CrearElemento(ELEM_COMENTARIO);
            traslados.push_back({&comentario->GetComentario()->texto, &e.texto, Forma::Tal});
            contenedor->AnadirHijo(comentario);
            return false;
        }
        NodoArbol* ruta = NodoArbol::CrearElemento(ELEM_RUTADO);
        TipoRutado* datos = ruta->GetRutado();
        std::string* extremos[] = {&datos->fromNode, &datos->fromField, &datos->toNode,
                                   &datos->toField};
        // The ends are taken by position, not by attribute name. Those beyond the fourth are
        // ignored, as the lowered text also carries exactly four.
        for (size_t i = 0; i < 4 && i < e.atributos.size(); ++i)
            traslados.push_back({extremos[i], &e.atributos[i].second, Forma::Tal});
        contenedor->AnadirHijo(ruta);
        return false;
    }
    return AbrirNodo(e, contenedor, enCuerpo);
}

void ConstructorXml::Campo(std::string_view nombre, bool lista) {
    if (detenido) return;
    const Marco& m = pila.back();
    const int i = m.clase == Clase::Nodo && !valorDe && PalabraLeible(nombre)
                      ? m.entrada->IndiceCampo(nombre)
                      : -1;
    NodoArbol* campo = i < 0 ? nullptr : NuevoCampo(m, i, true);
    const uint8_t clase = campo ? campo->GetCampo()->clase : HIJOS_NINGUNO;
    // A null campo arrives here as HIJOS_NINGUNO, so one test covers an unknown name, a repeated
    // field and a value field. A node list without brackets is accepted and then takes a single
    // element.
    if (clase == HIJOS_NINGUNO || (clase == HIJOS_SFNODE && lista)) {
        Detener();
        return;
    }
    if (lista)
        pila.push_back({campo, nullptr, 0, Clase::Lista});
    else
        valorDe = campo;
}

void ConstructorXml::CerrarLista() {
    if (detenido) return;
    // valorDe still set means that a field line was not followed by its value.
    if (valorDe || pila.back().clase != Clase::Lista) {
        Detener();
        return;
    }
    pila.pop_back();
}

void ConstructorXml::CerrarNodo() {
    if (detenido) return;
    const Marco m = pila.back();
    if (valorDe || (m.clase != Clase::Nodo && m.clase != Clase::Crudo)) {
        Detener();
        return;
    }
    if (m.clase == Clase::Nodo) {
        // The marks have to be read before the cut below drops them. Nested nodes have already cut
        // theirs, so this node's marks are the last in creados.
        pendientes.Anotar(m.lugar, m.elemento, *m.entrada, &creados[m.marcas]);
        creados.resize(m.marcas);
    }
    pila.pop_back();
}

bool ConstructorXml::Terminar() {
    // One frame left means that each node and list opened was also closed. Returning here leaves
    // the source texts untouched.
    if (detenido || valorDe || pila.size() != 1) return false;
    for (const Traslado& t : traslados) {
        switch (t.forma) {
        case Forma::Tal:
            *t.destino = std::move(*t.origen);
            break;
        case Forma::Valor:
        case Forma::ValorSinAnidamiento:
            *t.destino = LectorXml::ValorDeCampo(std::move(*t.origen),
                                                 t.forma == Forma::ValorSinAnidamiento);
            break;
        case Forma::Codigo:
            // The text is copied between two quotes, so 10 characters become 12. As it is not
            // moved, the swap below releases the source, so that a large raw element does not stay
            // in memory twice.
            t.destino->reserve(t.origen->size() + 2);
            *t.destino = '"';
            *t.destino += *t.origen;
            *t.destino += '"';
            std::string().swap(*t.origen);
            break;
        }
    }
    // Swapping with an empty vector gives the memory back, which clear would not do.
    std::vector<Traslado>().swap(traslados);
    return true;
}

// The noted moves still point into the fields destroyed here; after a stop Terminar returns before
// it reaches them.
void ConstructorXml::Deshacer() {
    for (int32_t i = raiz->hijos.UltimoIndice(); i >= 0; --i)
        if (NodoArbol* h = raiz->hijos.Obtener(i)) NodoArbol::BorrarSubarbol(h);
    raiz->hijos.Vaciar();
    pendientes.Olvidar(); // their nodes are gone
}
