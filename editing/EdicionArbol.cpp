/*
 * Carries out the editing operations on the open scene: inserting, deleting, copying, cutting,
 * pasting, moving and changing texts. Changes to the open tree go through puerta while an Edicion
 * object is alive, and operations that call one another nest these objects. New elements are built
 * loose and handed to puerta once their place is known. Pasting reads the text into a temporary
 * scene and transfers its top elements one by one. In a QVR scene, inserting or pasting nodes can
 * also bring in the Import that UI Toolkit nodes go with.
 */
#include "editing/EdicionArbol.h"

#include "base/Interaccion.h"
#include "catalog/Configuracion.h"
#include "catalog/GestorNodos.h"
#include "catalog/Nodo.h"
#include "editing/EscenaAbierta.h"
#include "editing/ObservadorArbol.h"
#include "editing/PeticionesEdicion.h"
#include "editing/PuertaArbol.h"
#include "editing/RecuentoEscena.h"
#include "model/GestorVRML.h"
#include "model/NodoArbol.h"
#include "model/RecorridoArbol.h"

#include <unordered_set>
#include <vector>

namespace {

// Opens an edit for the lifetime of the object.
class Edicion {
public:
    Edicion(PuertaArbol& puerta, const std::string& texto) : puerta(puerta) {
        puerta.Empezar(texto);
    }
    // Closing in the destructor keeps Empezar and Terminar paired on early returns too, as in
    // InsertarNodoConCampo, which can leave from several places after opening.
    ~Edicion() { puerta.Terminar(); }
    // A copy would call Terminar a second time for a single Empezar.
    Edicion(const Edicion&) = delete;
    Edicion& operator=(const Edicion&) = delete;

private:
    PuertaArbol& puerta;
};

// The result is stored in TipoCampo::clase, which the other methods compare with the HIJOS_
// constants, so these numbers have to agree with them. A field without a catalogue entry or
// without a type counts as holding no nodes.
uint8_t ClaseDeCampo(const Campo* campo) {
    if (!campo || !campo->tipo) return 0;
    if (campo->tipo->hijos == HIJOS_SFNODE) return 1;
    if (campo->tipo->hijos == HIJOS_MFNODE) return 2;
    return 0;
}

// Accepts null, and refuses event fields even when their type is a node type, since they can't
// have children.
bool EsCampoDeNodos(const NodoArbol* e) {
    const TipoCampo* c = e ? e->GetCampo() : nullptr;
    return c && (c->clase == HIJOS_SFNODE || c->clase == HIJOS_MFNODE) && !e->EsCampoEvento();
}

// A node whose type has no catalogue entry has no category either and counts as not being of the
// toolkit.
bool EsNodoToolkit(const NodoArbol* e) {
    const Nodo* entrada = e->GetNodo() ? e->GetNodo()->nodo : nullptr;
    return entrada && entrada->categoria == "UI Toolkit";
}

bool TieneHijo(const NodoArbol* e, uint8_t tipo) {
    return e->Hijo(0, tipo) != nullptr;
}

// The line break goes between lines and not after the last: "a" and "b" give "a\r\nb", and an
// empty list gives an empty text.
std::string Unir(const ListaLineas& lineas) {
    std::string texto;
    for (size_t i = 0; i < lineas.size(); ++i) {
        if (i) texto += "\r\n";
        texto += lineas[i];
    }
    return texto;
}

// A url as compared: without its quotes and the blanks around it.
std::string UrlSinComillas(const std::string& url) {
    std::string sin;
    for (char c : url)
        if (c != '"') sin += c;
    // The quotes are already gone here, so blanks just inside them are trimmed as well: the text "
    // a.x " in quotes becomes a.x. Blanks between two quoted parts stay.
    size_t a = 0, b = sin.size();
    auto blanco = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (a < b && blanco(sin[a]))
        ++a;
    while (b > a && blanco(sin[b - 1]))
        --b;
    return sin.substr(a, b - a);
}

} // namespace

EdicionArbol::EdicionArbol(EscenaAbierta& escena, PuertaArbol& puerta, GestorVRML* gestor)
    : escena(escena), puerta(puerta), gestor(gestor) {}

// Gives 0 when no scene is open or the root carries no payload.
uint8_t EdicionArbol::TipoEscena() const {
    const TipoRaiz* r = escena.raiz ? escena.raiz->GetRaiz() : nullptr;
    return r ? r->tipoEscena : 0;
}

// The search starts at e itself, so a root or an MFNode field is its own container. An SFNode
// field is passed over, because it has no room for a list of children. With null the answer is the
// scene root.
NodoArbol* EdicionArbol::Contenedor(NodoArbol* e) const {
    for (; e; e = e->padre)
        if (e->EsRaiz() || e->EsCampoMFNode()) return e;
    return escena.raiz;
}

// Tries numbers from 1 up and returns the first free name: with Box01 and Box02 in use, Box gets
// Box03. The name is empty when there is no configuration or the option is off. The door's count
// of DEF names answers when there is one; otherwise the scene is walked.
std::string EdicionArbol::NombrePorDefecto(const std::string& tipo) const {
    if (!configuracion || !configuracion->nombrePorDefecto) return {};
    // Only numbers below ten are padded: Box09 is followed by Box10.
    auto nombre = [&tipo](int i) { return tipo + (i < 10 ? "0" : "") + std::to_string(i); };
    if (RecuentoEscena* recuento = puerta.Recuento()) {
        recuento->Asegurar(escena.raiz);
        for (int i = 1;; ++i)
            if (!recuento->ExisteDEF(nombre(i))) return nombre(i);
    }
    // One walk over the scene instead of one per number tried.
    std::unordered_set<std::string> usados;
    RecorridoArbol r(escena.raiz, ELEM_NODO, false);
    for (NodoArbol* e = r.Siguiente(); e; e = r.Siguiente()) {
        const std::string& def = e->GetNodo()->def;
        // The prefix test just keeps the set small. Names of longer types that begin the same way
        // also get in, but do no harm, because the lookup below compares whole names.
        if (def.compare(0, tipo.size(), tipo) == 0) usados.insert(def);
    }
    for (int i = 1;; ++i)
        if (!usados.count(nombre(i))) return nombre(i);
}

// Builds a loose node with one child per catalogue field, in catalogue order and with the default
// values. The caller must pass an entry that is not null, and must put the node into a tree.
NodoArbol* EdicionArbol::CrearNodo(const std::string& tipo, const Nodo* entrada) {
    NodoArbol* nodo = NodoArbol::CrearElemento(ELEM_NODO);
    nodo->GetNodo()->tipo = tipo;
    nodo->GetNodo()->nodo = entrada;
    for (const auto& c : entrada->campos) {
        NodoArbol* campo = NodoArbol::CrearElemento(ELEM_CAMPO);
        TipoCampo* datos = campo->GetCampo();
        datos->nombre = c->nombre;
        // This points into the catalogue entry, so the entry has to outlive the node.
        datos->campo = c.get();
        datos->valor = c->valorDefecto;
        datos->clase = ClaseDeCampo(c.get());
        nodo->AnadirHijo(campo);
    }
    return nodo;
}

// Works out the place, looks the type up and only then builds the node, so an unregistered type
// returns null with the tree untouched.
NodoArbol* EdicionArbol::InsertarNodo(const std::string& tipo, NodoArbol* destino) {
    if (tipo.empty() || !escena.raiz) return nullptr;
    ObservadorArbol* observador = puerta.Observador();
    // Without a destination the view's selection is used, and without a view or a selection the
    // root.
    if (!destino && observador) destino = observador->Seleccionado();
    if (!destino) destino = escena.raiz;
    NodoArbol* contenedor = Contenedor(destino);
    if (destino->EsCampoEvento())
        Mensaje("The selected field is an event and it can't have children. The node will be "
                "added in " +
                    (contenedor == escena.raiz ? std::string("the root")
                                               : EscenaAbierta::TextoElemento(contenedor)) +
                    ".",
                TipoMensaje::Informacion);
    // A field that can hold nodes takes the new node itself. For other targets, such as a plain
    // field, a comment or a node, it goes into the nearest container, which is the target itself
    // when that is the root.
    NodoArbol* lugar = EsCampoDeNodos(destino) ? destino : contenedor;
    const Nodo* entrada = escena.catalogoNodos ? escena.catalogoNodos->BuscarNodo(tipo) : nullptr;
    if (!entrada) {
        Mensaje("The node " + tipo +
                    " is not registered. You can use the settings window to register types and "
                    "nodes.",
                TipoMensaje::Error);
        return nullptr;
    }
    NodoArbol* nodo = CrearNodo(tipo, entrada);
    nodo->GetNodo()->def = NombrePorDefecto(tipo);

    Edicion edicion(puerta, "Insert " + tipo);
    if (const TipoCampo* c = lugar->GetCampo(); c && c->clase == HIJOS_SFNODE) {
        // A single-node field gives up its node and its USE; a comment in front stays.
        if (NodoArbol* viejo = lugar->Hijo(0, ELEM_NODO)) puerta.Quitar(viejo);
        if (NodoArbol* uso = lugar->Hijo(0, ELEM_USE)) puerta.Quitar(uso);
        puerta.Insertar(nodo, lugar, 0, false);
    } else {
        puerta.Anadir(nodo, lugar);
    }
    if (observador) {
        observador->Expandir(lugar, false);
        observador->Expandir(nodo, true);
    }
    // The new node is tested first because that is cheap, while HayNodoUIToolkit may walk the
    // whole scene. The call comes while the insertion's edit is still open.
    if (TipoEscena() == ESCENA_QVR && (EsNodoToolkit(nodo) || HayNodoUIToolkit())) AsegurarImport();
    return nodo;
}

NodoArbol* EdicionArbol::InsertarEnTransform(const std::string& tipo, NodoArbol* destino) {
    if (!escena.raiz) return nullptr;
    // The inner type first, so that a missing one leaves no empty Transform behind.
    if (!escena.catalogoNodos || !escena.catalogoNodos->BuscarNodo(tipo)) {
        Mensaje("The node " + tipo +
                    " is not registered. You can use the settings window to register types and "
                    "nodes.",
                TipoMensaje::Error);
        return nullptr;
    }
    // This edit stays open around both insertions, each of which opens its own inside it, so the
    // Transform and the inner node belong to one operation.
    Edicion edicion(puerta, "Insert " + tipo);
    NodoArbol* transform = InsertarNodo("Transform", destino);
    if (!transform) {
        Mensaje("The Transform node is not registered.", TipoMensaje::Advertencia);
        return nullptr;
    }
    // Slots can be empty, so each child is tested for null before it is used.
    for (int32_t i = 0; i <= transform->hijos.UltimoIndice(); ++i) {
        NodoArbol* h = transform->hijos.Obtener(i);
        if (h && h->EsCampoMFNode() && h->GetCampo()->nombre == "children")
            return InsertarNodo(tipo, h);
    }
    Mensaje("The children field of the Transform node is not registered.",
            TipoMensaje::Advertencia);
    return nullptr;
}

// Inserts at the current selection and then sets one field. The checks on the field need the
// node's children, so they come after the insertion: null can mean that the value was refused
// while the node is in the scene.
NodoArbol* EdicionArbol::InsertarNodoConCampo(const std::string& tipo, const std::string& campo,
                                              const std::string& valor) {
    Edicion edicion(puerta, "Insert " + tipo);
    NodoArbol* nodo = InsertarNodo(tipo, nullptr);
    if (!nodo) return nullptr;
    for (int32_t i = 0; i <= nodo->hijos.UltimoIndice(); ++i) {
        NodoArbol* h = nodo->hijos.Obtener(i);
        if (!h || !h->EsCampo() || h->GetCampo()->nombre != campo) continue;
        const std::string inicio = "The value " + valor + " can't be assigned to the field " +
                                   campo + " of the node " + tipo;
        // A field of a node type keeps its content as child elements and not as text, so a text
        // value has no meaning for it.
        if (h->GetCampo()->clase == HIJOS_SFNODE || h->GetCampo()->clase == HIJOS_MFNODE) {
            Mensaje(inicio + ".", TipoMensaje::Informacion);
            return nullptr;
        }
        if (h->EsCampoEvento()) {
            Mensaje(inicio + " because it is an event.", TipoMensaje::Informacion);
            return nullptr;
        }
        puerta.Cambiar(h, &TipoCampo::valor, valor);
        return nodo;
    }
    Mensaje("The field " + campo + " of the node " + tipo +
                " is not registered. You can use the settings window to register types and "
                "nodes.",
            TipoMensaje::Advertencia);
    return nullptr;
}

// In the root or an MFNode field the comment becomes the first child. For another target it goes
// into the target's parent, right in front of the target: with the target in slot 3, the comment
// takes slot 3 and the target moves to slot 4.
NodoArbol* EdicionArbol::InsertarComentario(NodoArbol* destino, const std::string& texto) {
    if (!destino || !escena.raiz) return nullptr;
    // Such a target has no parent to hold the comment. The test comes before the comment is
    // created, so nothing is left without an owner.
    if (!destino->EsRaiz() && !destino->EsCampoMFNode() && !destino->padre) return nullptr;
    NodoArbol* comentario = NodoArbol::CrearElemento(ELEM_COMENTARIO);
    comentario->GetComentario()->texto = texto;
    Edicion edicion(puerta, "Insert Comment");
    if (destino->EsRaiz() || destino->EsCampoMFNode())
        puerta.Insertar(comentario, destino, 0, true);
    else
        puerta.Insertar(comentario, destino->padre, PuertaArbol::Indice(destino), true);
    return comentario;
}

void EdicionArbol::InsertarUSE(NodoArbol* destino, const std::string& def,
                               const std::string& tipo) {
    if (!escena.raiz) return;
    if (!destino) destino = escena.raiz;
    NodoArbol* uso = NodoArbol::CrearElemento(ELEM_USE);
    uso->GetUSE()->def = def;
    uso->GetUSE()->tipo = tipo;
    const TipoCampo* c = destino->GetCampo();
    // An MFNode field always has room, an SFNode field only while it has no child at all, not even
    // a comment. In the remaining cases the USE goes to the root; unlike InsertarNodo, this method
    // replaces nothing.
    const bool dentro = c && (c->clase == HIJOS_MFNODE ||
                              (c->clase == HIJOS_SFNODE && destino->hijos.Contar() == 0));
    Edicion edicion(puerta, "Insert USE");
    puerta.Anadir(uso, dentro ? destino : escena.raiz);
}

// Does nothing, without a message, unless destino is the root or a node and all four names are
// filled in. The names are not compared with the nodes of the scene.
void EdicionArbol::InsertarRuta(NodoArbol* destino, const std::string& fromNode,
                                const std::string& fromField, const std::string& toNode,
                                const std::string& toField) {
    if (!destino || !(destino->EsRaiz() || destino->EsNodo())) return;
    if (fromNode.empty() || fromField.empty() || toNode.empty() || toField.empty()) return;
    NodoArbol* ruta = NodoArbol::CrearElemento(ELEM_RUTADO);
    TipoRutado* r = ruta->GetRutado();
    r->fromNode = fromNode;
    r->fromField = fromField;
    r->toNode = toNode;
    r->toField = toField;
    Edicion edicion(puerta, "Insert ROUTE");
    puerta.Anadir(ruta, destino);
}

// Takes the names of both ends from the scene: the DEF of the node that owns each field, and the
// field's own name with its affix where one applies.
void EdicionArbol::CrearRuta(NodoArbol* padre, NodoArbol* origen, NodoArbol* destino) {
    if (!padre || !origen || !destino || !origen->EsCampo() || !destino->EsCampo()) return;
    if (!origen->padre || !destino->padre || !(padre->EsRaiz() || padre->EsNodo())) return;
    auto def = [](const NodoArbol* campo) {
        const TipoNodo* n = campo->padre->GetNodo();
        return n ? n->def : std::string();
    };
    // Only inputOutput fields of an X3D scene take an affix. A field without a catalogue entry
    // keeps its bare name.
    auto entradaSalida = [this](const NodoArbol* campo) {
        const Campo* c = campo->GetCampo()->campo;
        return TipoEscena() == ESCENA_X3D && c && c->rutado == RUTADO_ENTRADA_SALIDA;
    };
    NodoArbol* ruta = NodoArbol::CrearElemento(ELEM_RUTADO);
    TipoRutado* r = ruta->GetRutado();
    r->fromNode = def(origen);
    r->fromField = origen->GetCampo()->nombre;
    // The output end gets the suffix and the input end the prefix. With the affixes set_ and
    // _changed, a route between two translation fields reads translation_changed to
    // set_translation. An affix that isn't set leaves the name bare.
    if (entradaSalida(origen) && sufijoRutado) r->fromField += *sufijoRutado;
    r->toNode = def(destino);
    r->toField = destino->GetCampo()->nombre;
    if (entradaSalida(destino) && prefijoRutado) r->toField = *prefijoRutado + r->toField;
    Edicion edicion(puerta, "Insert ROUTE");
    puerta.Anadir(ruta, padre);
}

// What is removed depends on the element: the root and node fields lose their children but stay,
// while nodes, ROUTEs, comments and USEs go themselves. The result is false when nothing was
// removed, including when the user declines to empty the scene.
bool EdicionArbol::EliminarElemento(NodoArbol* elemento) {
    if (!elemento || !escena.raiz) return false;
    // What goes is decided before anything changes.
    std::vector<NodoArbol*> quitar;
    auto hijos = [&quitar](NodoArbol* e) {
        for (int32_t i = 0; i <= e->hijos.UltimoIndice(); ++i)
            if (NodoArbol* h = e->hijos.Obtener(i)) quitar.push_back(h);
    };
    switch (elemento->tipo) {
    case ELEM_RAIZ:
        if (elemento->hijos.Contar() == 0) return false;
        if (interaccion().Preguntar(PREGUNTA_BORRAR_ESCENA, "Pregunta") != Respuesta::Si)
            return false;
        hijos(elemento);
        break;
    case ELEM_NODO:
    case ELEM_RUTADO:
    case ELEM_COMENTARIO:
    case ELEM_USE:
        quitar.push_back(elemento);
        break;
    case ELEM_CAMPO:
        if (elemento->GetCampo()->clase == HIJOS_NINGUNO) {
            Mensaje("It is not possible to delete the fields of a node.", TipoMensaje::Informacion);
            return false;
        }
        hijos(elemento);
        break;
    default:
        break;
    }
    if (quitar.empty()) return false;

    NodoArbol* seleccion = elemento;
    // The neighbour is looked up now, because the element's index means nothing once it is out. An
    // element in slot 3 passes the selection to slot 2; in slot 0, or after an empty slot, its
    // parent gets it.
    if (NodoArbol* padre = elemento->padre) {
        const int32_t indice = PuertaArbol::Indice(elemento);
        NodoArbol* anterior = indice > 0 ? padre->hijos.Obtener(indice - 1) : nullptr;
        seleccion = anterior ? anterior : padre;
    }
    ObservadorArbol* observador = puerta.Observador();
    // The selection moves away while the element is still in the tree, so the view isn't left on
    // something removed.
    if (observador) observador->Seleccionar(seleccion);
    Edicion edicion(puerta, "Delete");
    const bool lote = quitar.size() > PuertaArbol::FILAS_POR_LOTE;
    if (lote) puerta.EmpezarLote();
    for (NodoArbol* e : quitar)
        puerta.Quitar(e);
    // The root's slots are released last, when its children have been taken out one by one and can
    // each be undone.
    if (elemento->EsRaiz()) puerta.VaciarHijos(elemento);
    if (lote) {
        puerta.TerminarLote();
        if (observador) observador->Seleccionar(seleccion); // the view was built again
    }
    return true;
}

// Returns the text of the element, or of its node when the element is a field with nothing of its
// own to copy. copiado receives the element really written, so that Cortar deletes the same one.
std::string EdicionArbol::Copiar(NodoArbol* elemento, NodoArbol** copiado) {
    if (copiado) *copiado = elemento;
    if (!elemento || !escena.raiz || !gestor) return {};
    if (elemento->EsCampo() &&
        (elemento->EsCampoEvento() || elemento->GetCampo()->clase == HIJOS_NINGUNO) &&
        elemento->padre)
        elemento = elemento->padre;
    // An empty node field would give an empty text, so the node that owns it is copied instead.
    if ((elemento->EsCampoMFNode() || elemento->EsCampoSFNode()) && elemento->hijos.Contar() == 0 &&
        elemento->padre)
        elemento = elemento->padre;
    if (copiado) *copiado = elemento;
    if (elemento->EsComentario()) return "<!--" + elemento->GetComentario()->texto + "-->";
    ListaLineas lineas;
    if (elemento->EsRaiz()) {
        gestor->EscribirEscena(elemento, &lineas, escena.NumeroElementos());
        return Unir(lineas);
    }
    const TipoRaiz* raiz = escena.raiz->GetRaiz();
    // The children are written one by one and joined; the field's own name is not part of the
    // text.
    if (elemento->EsCampoMFNode() || elemento->EsCampoSFNode()) {
        ListaLineas entradas;
        for (int32_t i = 0; i <= elemento->hijos.UltimoIndice(); ++i) {
            NodoArbol* h = elemento->hijos.Obtener(i);
            if (!h) continue;
            lineas.clear();
            gestor->EscribirSubarbol(h, &lineas, raiz);
            entradas.push_back(Unir(lineas));
        }
        return Unir(entradas);
    }
    gestor->EscribirSubarbol(elemento, &lineas, raiz);
    return Unir(lineas);
}

// Deletes what Copiar chose and not what was passed in: cutting a plain field takes its whole
// node. The text is returned whether or not EliminarElemento removes anything.
std::string EdicionArbol::Cortar(NodoArbol* elemento) {
    NodoArbol* copiado = nullptr;
    std::string texto = Copiar(elemento, &copiado);
    Edicion edicion(puerta, "Cut");
    EliminarElemento(copiado);
    return texto;
}

// False covers both text that can't be read and text from which nothing could be placed;
// textoLeido tells them apart, as it turns true only after a reading without problems. Without an
// open scene there is nothing to do and the answer is true.
bool EdicionArbol::PegarLineas(const ListaLineas& lineas, NodoArbol* destino) {
    textoLeido = false;
    if (!escena.raiz) return true;
    if (!gestor) return false;
    if (!destino) destino = escena.raiz;
    ListaLineas texto = lineas;
    ListaLineas problemas;
    RaizEscena temporal(
        gestor->LeerEscena(&texto, &problemas, false, nullptr, true, TipoEscena(), ""));
    if (!temporal || !problemas.empty()) return false;
    textoLeido = true;
    // The pieces are listed before the first is placed, because ColocarPegado takes each one out
    // of its slot in the temporary scene.
    std::vector<NodoArbol*> arriba;
    for (int32_t i = 0; i <= temporal->hijos.UltimoIndice(); ++i)
        if (NodoArbol* h = temporal->hijos.Obtener(i)) arriba.push_back(h);
    int colocados = 0;
    {
        Edicion edicion(puerta, "Paste");
        const bool lote = arriba.size() > PuertaArbol::FILAS_POR_LOTE;
        if (lote) puerta.EmpezarLote();
        NodoArbol* ultimo = nullptr;
        for (NodoArbol* e : arriba)
            if (ColocarPegado(destino, e, true)) ++colocados, ultimo = e;
        if (lote) {
            puerta.TerminarLote();
            // As in EliminarElemento, the selection has to be set again after a batch, here to the
            // last piece placed.
            if (ultimo && puerta.Observador()) puerta.Observador()->Seleccionar(ultimo);
        }
        // Checked once for the whole paste, after the pieces are in, so that toolkit nodes deep
        // inside them are found too.
        if (colocados > 0 && TipoEscena() == ESCENA_QVR && HayNodoUIToolkit()) AsegurarImport();
    }
    if (colocados == 0) {
        Mensaje("The text holds nothing that can be placed in the scene.",
                TipoMensaje::Advertencia);
        return false;
    }
    return true;
}

// Moves one element from the tree it was read into to the open scene. It must have a parent there,
// since its slot is emptied here and filled again if the element can't be placed.
bool EdicionArbol::ColocarPegado(NodoArbol* destino, NodoArbol* pegado, bool /*refrescar*/) {
    if (!pegado || pegado->EsRaiz() || !pegado->padre || !escena.raiz) return false;
    if (!destino) destino = escena.raiz;
    // Starting from the parent leaves destino out, so this is the container around it; for the
    // root, which has no parent, it is the scene root again.
    NodoArbol* arriba = Contenedor(destino->padre);
    NodoArbol* origen = pegado->padre;
    const int32_t indice = PuertaArbol::Indice(pegado);
    // The source is not the open scene, so the element is detached directly and not through
    // puerta, and undo knows nothing of it.
    origen->hijos.Poner(nullptr, indice);
    pegado->padre = nullptr;

    Edicion edicion(puerta, "Paste");
    switch (pegado->tipo) {
    case ELEM_COMENTARIO:
        if (destino->EsRaiz() || destino->EsNodo() || destino->EsCampoMFNode())
            puerta.Insertar(pegado, destino, 0, true);
        else
            puerta.Insertar(pegado, destino->padre, PuertaArbol::Indice(destino), true);
        break;
    case ELEM_RUTADO:
        puerta.Anadir(pegado,
                      destino->EsNodo() || destino->EsCampoMFNode() ? destino : escena.raiz);
        break;
    case ELEM_NODO:
    case ELEM_USE: {
        NodoArbol* lugar = arriba;
        // A node field takes the piece when it is of several nodes, or of a single one and holds
        // neither node nor USE. An occupied single field is left alone and the piece goes to the
        // container around it, whereas InsertarNodo would replace the content.
        if (EsCampoDeNodos(destino)) {
            const uint8_t clase = destino->GetCampo()->clase;
            if (clase == HIJOS_MFNODE ||
                (!TieneHijo(destino, ELEM_NODO) && !TieneHijo(destino, ELEM_USE)))
                lugar = destino;
        }
        puerta.Anadir(pegado, lugar);
        break;
    }
    default:
        // An element of another kind goes back to its old slot, so the temporary scene has it
        // again and the edit closes without a change.
        origen->hijos.Poner(pegado, indice);
        pegado->padre = origen;
        return false;
    }
    if (ObservadorArbol* observador = puerta.Observador()) observador->Seleccionar(pegado);
    return true;
}

// Reorders siblings only; elements with different parents are refused.
bool EdicionArbol::MoverDelante(NodoArbol* arrastrado, NodoArbol* hermano) {
    if (!arrastrado || !hermano || arrastrado == hermano || !arrastrado->padre ||
        hermano->padre != arrastrado->padre)
        return false;
    {
        Edicion edicion(puerta, "Move");
        // The sibling's index is read while the dragged element is still in place: dragging slot 1
        // in front of slot 4 passes 4.
        puerta.Mover(arrastrado, hermano->padre, PuertaArbol::Indice(hermano), true);
    }
    if (ObservadorArbol* observador = puerta.Observador()) observador->Seleccionar(arrastrado);
    return true;
}

// Each request works on copies of the texts. When it answers false the method returns before an
// edit is opened, and the element stays as it was.
void EdicionArbol::EditarElemento(NodoArbol* elemento, PeticionesEdicion& peticiones) {
    if (!elemento) return;
    switch (elemento->tipo) {
    case ELEM_USE: {
        std::string def = elemento->GetUSE()->def, tipo = elemento->GetUSE()->tipo;
        if (!peticiones.PedirUSE(def, tipo)) return;
        Edicion edicion(puerta, "Edit USE");
        puerta.Cambiar(elemento, &TipoUSE::def, def);
        puerta.Cambiar(elemento, &TipoUSE::tipo, tipo);
        break;
    }
    case ELEM_COMENTARIO: {
        std::string texto = elemento->GetComentario()->texto;
        if (!peticiones.PedirComentario(texto)) return;
        Edicion edicion(puerta, "Edit Comment");
        puerta.Cambiar(elemento, &TipoComentario::texto, texto);
        break;
    }
    case ELEM_RUTADO: {
        TipoRutado* r = elemento->GetRutado();
        std::string fromNode = r->fromNode, fromField = r->fromField, toNode = r->toNode,
                    toField = r->toField;
        if (!peticiones.PedirRuta(fromNode, fromField, toNode, toField)) return;
        Edicion edicion(puerta, "Edit ROUTE");
        puerta.Cambiar(elemento, &TipoRutado::fromNode, fromNode);
        puerta.Cambiar(elemento, &TipoRutado::fromField, fromField);
        puerta.Cambiar(elemento, &TipoRutado::toNode, toNode);
        puerta.Cambiar(elemento, &TipoRutado::toField, toField);
        break;
    }
    // These kinds are edited in the window's own editor, so only the focus moves and no edit is
    // opened.
    case ELEM_CAMPO:
    case ELEM_NODO:
    case ELEM_RAIZ:
        peticiones.EnfocarEditor();
        break;
    default:
        break;
    }
}

// Fields of node types are refused, because their content is child elements and not a text.
void EdicionArbol::CambiarValor(NodoArbol* campo, const std::string& valor) {
    if (!campo || !campo->EsCampo() || campo->GetCampo()->clase != HIJOS_NINGUNO) return;
    Edicion edicion(puerta, "Change " + campo->GetCampo()->nombre);
    puerta.Cambiar(campo, &TipoCampo::valor, valor);
}

bool EdicionArbol::HayNodoUIToolkit() const {
    RecorridoArbol r(escena.raiz, ELEM_NODO, false);
    for (NodoArbol* e = r.Siguiente(); e; e = r.Siguiente()) {
        const Nodo* entrada = e->GetNodo()->nodo;
        if (entrada && entrada->categoria == "UI Toolkit") return true;
    }
    return false;
}

// Leaves the scene alone when an Import node with the configured url is already there. Urls are
// compared without quotes and outer blanks, so a differently quoted one counts as the same.
void EdicionArbol::AsegurarImport() {
    if (!escena.raiz || TipoEscena() != ESCENA_QVR) return;
    const std::string url = configuracion ? configuracion->urlToolkit : std::string();
    const std::string buscada = UrlSinComillas(url);
    RecorridoArbol r(escena.raiz, ELEM_NODO, false);
    for (NodoArbol* e = r.Siguiente(); e; e = r.Siguiente()) {
        if (e->GetNodo()->tipo != "Import") continue;
        for (int32_t i = 0; i <= e->hijos.UltimoIndice(); ++i) {
            const NodoArbol* h = e->hijos.Obtener(i);
            if (h && h->EsCampo() && h->GetCampo()->nombre == "url" &&
                UrlSinComillas(h->GetCampo()->valor) == buscada)
                return;
        }
    }
    const Nodo* entrada =
        escena.catalogoNodos ? escena.catalogoNodos->BuscarNodo("Import") : nullptr;
    if (!entrada) {
        Mensaje("Error: The Import node is not registered.", TipoMensaje::Advertencia);
        return;
    }
    // Built with CrearNodo and not InsertarNodo, which calls this method itself and would also
    // place the node by the selection.
    NodoArbol* import = CrearNodo("Import", entrada);
    for (int32_t i = 0; i <= import->hijos.UltimoIndice(); ++i) {
        NodoArbol* h = import->hijos.Obtener(i);
        // The value is set directly, not through puerta, because the Import is not in the tree
        // yet; undoing its insertion covers it.
        if (h && h->GetCampo()->nombre == "url") h->GetCampo()->valor = url;
    }
    Edicion edicion(puerta, "Insert Import");
    puerta.Insertar(import, escena.raiz, 0, true);
    // Both go to the front of the root, so the order matters: the comment, inserted second, takes
    // slot 0 and pushes the Import to slot 1, and so stands right before it.
    InsertarComentario(escena.raiz, COMENTARIO_TOOLKIT);
}
