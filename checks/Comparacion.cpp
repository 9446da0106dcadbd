/*
 * Judges the elements of a scene tree against a second node catalogue. Contar takes the totals
 * first; then Recorrer hands the elements it reaches to their checks, which describe findings
 * through Fila and ask Quitar for removals. The informe flag decides which of the two takes
 * effect, so listing and applying follow the same decisions. Nodes that stay leave their DEF names
 * in defs, where later ROUTEs and USEs look them up, so a removed node also takes down the links
 * to it.
 */
#include "checks/Comparacion.h"

#include "base/Utilidad.h"
#include "catalog/Campo.h"
#include "catalog/GestorNodos.h"
#include "catalog/Nodo.h"
#include "checks/ComprobacionValores.h"
#include "model/NodoArbol.h"
#include "model/RutaProblema.h"

#include <utility>

namespace {

const char* NombreKind(int tipoEscena) {
    return tipoEscena == ESCENA_QVR ? "QVR" : "X3D";
}

// A missing field or a field without a type counts as holding no nodes, so callers can compare two
// results without testing for null.
int32_t Hijos(const Campo* campo) {
    return campo && campo->tipo ? campo->tipo->hijos : HIJOS_NINGUNO;
}

const char* NombreHijos(int32_t hijos) {
    return hijos == HIJOS_SFNODE ? "SFNode" : hijos == HIJOS_MFNODE ? "MFNode" : "Normal";
}

std::string NombreTipo(const Campo* campo) {
    return campo && campo->tipo ? campo->tipo->nombre : std::string();
}

// A node kept as raw text: unregistered, or an instance of a PROTO of the scene.
bool EsNodoCrudo(const NodoArbol* nodo) {
    // Null and elements that are not nodes give false, so a true result guarantees that GetNodo
    // returns data.
    const TipoNodo* d = nodo ? nodo->GetNodo() : nullptr;
    return d && d->estado != NODO_REGISTRADO;
}

// The attribute names of the start tag of raw XML text ("<IMPORT inlineDEF='a' AS='b'/>").
std::vector<std::string> AtributosCrudos(std::string_view texto) {
    // Only the first tag is read. The example above gives inlineDEF and AS; broken text ends the
    // scan and returns the names found so far.
    std::vector<std::string> nombres;
    size_t i = texto.find('<');
    if (i == std::string_view::npos) return nombres;
    // Steps over '<' and the tag name, which is not an attribute.
    while (++i < texto.size() && texto[i] > ' ' && texto[i] != '>' && texto[i] != '/') {
    }
    while (i < texto.size() && texto[i] != '>') {
        while (i < texto.size() && (texto[i] <= ' ' || texto[i] == '/'))
            ++i;
        size_t inicio = i;
        while (i < texto.size() && texto[i] != '=' && texto[i] > ' ' && texto[i] != '>')
            ++i;
        // An empty name means the scan stands on '>', a stray '=' or the end of the text. Stopping
        // here also keeps the loop from spinning without advancing.
        if (i == inicio) break;
        nombres.emplace_back(texto.substr(inicio, i - inicio));
        while (i < texto.size() && texto[i] != '\'' && texto[i] != '"' && texto[i] != '>')
            ++i;
        if (i >= texto.size() || texto[i] == '>') break;
        // The value ends at the same quote character that opened it, so a '>' or the other kind of
        // quote inside it does not cut the tag short.
        size_t fin = texto.find(texto[i], i + 1);
        if (fin == std::string_view::npos) break;
        i = fin + 1;
    }
    return nombres;
}

} // namespace

// Both catalogues are kept by reference and must outlive this object; the two affixes are owned
// copies.
Comparacion::Comparacion(const GestorNodos& origen, const GestorNodos& destino, std::string prefijo,
                         std::string sufijo)
    : origen(origen), destino(destino), nombreOrigen(NombreKind(origen.tipoEscena)),
      nombreDestino(NombreKind(destino.tipoEscena)), prefijo(std::move(prefijo)),
      sufijo(std::move(sufijo)) {}

int Comparacion::NumFilas(ResultadoComparacion resultado) const {
    int n = 0;
    for (const FilaComparacion& f : filas)
        if (f.resultado == resultado) ++n;
    return n;
}

std::string Comparacion::Porcentaje(int compatibles, int total) {
    if (total == 0) return "-";
    // The product is widened before multiplying so that large counts do not overflow an int. The
    // division drops the fraction: 2 of 3 gives 66%, and 199 of 200 gives 99%, so 100% appears
    // only when nothing is missing.
    return std::to_string(static_cast<long long>(compatibles) * 100 / total) + "%";
}

bool Comparacion::PonerPrimeraLinea(NodoArbol* raiz, const std::string& linea) {
    const TipoRaiz* datos = raiz ? raiz->GetRaiz() : nullptr;
    if (!datos || datos->tipoEscena != ESCENA_QVR) return false;
    NodoArbol* primero = raiz->Hijo(0, ELEM_NINGUNO);
    // Read back from XML a comment keeps a blank in front: the texts compare trimmed, so
    // that applying again adds no second comment.
    if (primero && primero->EsComentario() &&
        Recortar(primero->GetComentario()->texto) == Recortar(linea))
        return false;
    NodoArbol* comentario = NodoArbol::CrearElemento(ELEM_COMENTARIO);
    comentario->GetComentario()->texto = linea;
    // Makes room in slot 0 by copying each slot to the next, from the last down. With children A
    // and B, B goes to slot 2 before A goes to slot 1; the other direction would overwrite B with
    // A.
    for (int32_t i = raiz->hijos.UltimoIndice(); i >= 0; --i)
        raiz->hijos.Poner(raiz->hijos.Obtener(i), i + 1);
    raiz->hijos.Poner(comentario, 0);
    comentario->padre = raiz;
    return true;
}

bool Comparacion::Informe(NodoArbol* raiz) {
    informe = true;
    filas.clear();
    quitar = nullptr;
    Contar(raiz);
    if (totalNodos == 0 && totalCampos == 0 && totalRutas == 0) return false;
    Recorrer(raiz);
    return true;
}

// The totals are taken before anything is removed, so they describe the scene as it was. The rows
// of an earlier Informe are left in filas.
void Comparacion::Aplicar(NodoArbol* raiz, const std::function<void(NodoArbol*)>& quitarElemento) {
    informe = false;
    quitar = quitarElemento;
    Contar(raiz);
    if (totalNodos == 0 && totalCampos == 0 && totalRutas == 0) return;
    Recorrer(raiz);
    quitar = nullptr;
    informe = true;
}

// Counts with its own stack instead of recursion, so deep scenes do not use up the call stack. Raw
// nodes and nodes that will be removed are counted with their contents: a lost node with three
// plain fields adds 1 and 3 to the totals and nothing to the compatible counts.
void Comparacion::Contar(NodoArbol* raiz) {
    totalNodos = totalCampos = totalRutas = 0;
    if (!raiz) return;
    std::vector<NodoArbol*> pila{raiz};
    while (!pila.empty()) {
        NodoArbol* e = pila.back();
        pila.pop_back();
        bool visitar = e->EsRaiz();
        if (e->EsNodo()) {
            ++totalNodos;
            visitar = true;
        } else if (const TipoCampo* c = e->GetCampo()) {
            ++totalCampos;
            // Only fields that can hold nodes are descended into; event fields are counted but not
            // entered.
            visitar = !e->EsCampoEvento() && (c->clase == HIJOS_SFNODE || c->clase == HIJOS_MFNODE);
        } else if (e->EsRutado()) {
            ++totalRutas;
        }
        if (!visitar) continue;
        for (int32_t i = e->hijos.UltimoIndice(); i >= 0; --i)
            if (NodoArbol* h = e->hijos.Obtener(i)) pila.push_back(h);
    }
}

// Depth-first walk in document order. A DEF becomes known when its node is passed, so a ROUTE or
// USE placed before that node does not find it. Ancestors are judged before their descendants, so
// a node entered in defs is not removed by a later step and its pointer stays good for the whole
// walk.
void Comparacion::Recorrer(NodoArbol* raiz) {
    nodosCompatibles = camposCompatibles = rutasCompatibles = 0;
    cambios = 0;
    defs.clear();
    if (!raiz) return;
    // Children in slot order, each examined before its own children; an element removed
    // by the apply walk leaves a hole and is not entered.
    std::vector<std::pair<NodoArbol*, int32_t>> pila{{raiz, 0}};
    while (!pila.empty()) {
        // These are references into the top entry of the stack, so advancing siguiente is
        // remembered for the next turn. They become invalid when the stack grows, which is why the
        // push comes last in the loop.
        auto& [padre, siguiente] = pila.back();
        NodoArbol* hijo = nullptr;
        // Skips holes. The index moves past the child before it is examined, so removing that
        // child does not disturb the position.
        while (!hijo && siguiente <= padre->hijos.UltimoIndice())
            hijo = padre->hijos.Obtener(siguiente++);
        if (!hijo) {
            pila.pop_back();
            continue;
        }
        bool entrar = false;
        switch (hijo->tipo) {
        case ELEM_NODO:
            entrar = ComprobarNodo(hijo);
            break;
        case ELEM_CAMPO:
            entrar = ComprobarCampo(hijo);
            break;
        case ELEM_RUTADO:
            ComprobarRuta(hijo);
            break;
        case ELEM_USE:
            ComprobarUSE(hijo);
            break;
        case ELEM_PROTO:
        case ELEM_EXTERNPROTO:
            Fila(hijo, hijo->EsProto() ? "Proto:" : "ExternProto:", "Not compatible Element",
                 "Delete Element", ResultadoComparacion::Error);
            Quitar(hijo);
            break;
        default:
            break;
        }
        if (entrar) pila.emplace_back(hijo, 0);
    }
}

void Comparacion::Fila(const NodoArbol* e, std::string elemento, std::string comentario,
                       std::string accion, ResultadoComparacion resultado) {
    // While applying, no rows are added. A row borrows its element pointer from the tree and does
    // not own it, so it can be followed only as long as that element exists.
    if (!informe) return;
    filas.push_back({std::move(elemento), std::move(comentario), std::move(accion), resultado,
                     RutaProblema(e), e});
}

void Comparacion::Quitar(NodoArbol* elemento) {
    // Counted in both modes, which lets HayCambios answer after a report alone. A removal counts
    // once, whatever the size of the subtree.
    ++cambios;
    if (informe) return;
    if (quitar)
        quitar(elemento);
    else
        NodoArbol::BorrarSubarbol(elemento);
}

// Empties the field but keeps the field element itself. A plain value counts as one change, and a
// list of three nodes as three, one for each removed child.
void Comparacion::QuitarValor(NodoArbol* campo) {
    TipoCampo* c = campo->GetCampo();
    if (c->clase == HIJOS_NINGUNO) {
        ++cambios;
        if (!informe) c->valor.clear();
        return;
    }
    for (int32_t i = 0; i <= campo->hijos.UltimoIndice(); ++i)
        if (NodoArbol* h = campo->hijos.Obtener(i)) Quitar(h);
}

// Ignores case and surrounding blanks. With duplicated names the first node passed wins, so links
// resolve to that one.
NodoArbol* Comparacion::BuscarDEF(const std::string& nombre) const {
    std::string buscado = Recortar(nombre);
    for (const EntradaDEF& d : defs)
        if (IgualesSinMayusculas(d.nombre, buscado)) return d.nodo;
    return nullptr;
}

bool Comparacion::ComprobarNodo(NodoArbol* nodo) {
    TipoNodo* d = nodo->GetNodo();
    const std::string elemento = "Node:" + d->tipo + " " + d->def;
    bool entrar = true;
    const Nodo* enDestino = destino.BuscarNodo(d->tipo);
    if (EsNodoCrudo(nodo) && enDestino) {
        // Raw XML of a type the other kind knows is read there with its fields: an
        // attribute the other kind lacks would not read.
        const NodoArbol* code = nodo->Hijo(0, ELEM_CAMPO);
        // Without a code field the text is empty, no attribute is found and the node goes on to
        // the raw case below.
        for (const std::string& a : AtributosCrudos(code ? code->GetCampo()->valor : "")) {
            // These four names are accepted without a catalogue lookup because XML allows them on
            // nodes of any type.
            if (a == "DEF" || a == "USE" || a == "containerField" || a == "class" ||
                enDestino->BuscarCampo(a))
                continue;
            Fila(nodo, elemento, "Field(" + a + ")doesn't exist as " + nombreDestino + " field",
                 "Delete node", ResultadoComparacion::Error);
            Quitar(nodo);
            // The first unknown attribute settles it. The node may be destroyed by now, so nothing
            // after this point may touch it or d.
            return false;
        }
    }
    if (EsNodoCrudo(nodo)) {
        // Its whole body is its code: emptying that would delete the node from the file.
        Fila(nodo, elemento,
             d->estado == NODO_INSTANCIA_PROTO ? "Instance of a PROTO: kept as written"
                                               : "Not registered node: kept as written",
             "", ResultadoComparacion::Aviso);
        // The walk does not enter a raw node, so its fields are credited here. Names found in the
        // text are tied to this outer node; a ROUTE to one of them therefore meets a raw node and
        // is kept unchecked.
        for (int32_t i = 0; i <= nodo->hijos.UltimoIndice(); ++i) {
            NodoArbol* h = nodo->hijos.Obtener(i);
            if (!h || !h->EsCampo()) continue;
            ++camposCompatibles;
            // The DEF names inside the raw text stay in the scene with it.
            for (const std::string& nombre :
                 ComprobacionValores::NombresCrudos(h->GetCampo()->valor))
                if (!nombre.empty() && !BuscarDEF(nombre)) defs.push_back({nombre, nodo});
        }
        entrar = false;
    } else if (!enDestino) {
        Fila(nodo, elemento, "doesn't exist in " + nombreDestino + " scenes", "Delete node",
             ResultadoComparacion::Error);
        Quitar(nodo);
        return false;
    } else {
        Fila(nodo, elemento, "Exists in " + nombreDestino + " scenes", "",
             ResultadoComparacion::OK);
    }
    // Reached by raw nodes and by known types alike; removed nodes have returned before and leave
    // no DEF behind.
    ++nodosCompatibles;
    std::string def = Recortar(d->def);
    if (!def.empty()) {
        if (BuscarDEF(def))
            Fila(nodo, "Node:" + d->tipo + " " + def, def + "->Duplicated identifier.", "",
                 ResultadoComparacion::Aviso);
        defs.push_back({def, nodo});
    }
    return entrar;
}

// The tests for declared, empty and default fields come before the lookup in the other catalogue.
// A field the other kind lacks thus stays when it carries nothing of its own.
bool Comparacion::ComprobarCampo(NodoArbol* campo) {
    TipoCampo* c = campo->GetCampo();
    const Campo* fuente = c->campo;
    const std::string elemento = "Field:" + c->nombre;
    auto compatible = [&](const char* comentario, ResultadoComparacion r) {
        Fila(campo, elemento, comentario, "", r);
        ++camposCompatibles;
    };
    if (!fuente || !c->declaracion.empty()) {
        compatible("Declared in its node: kept as written", ResultadoComparacion::Aviso);
        return false;
    }
    const std::string valor = Recortar(c->valor);
    if (c->clase == HIJOS_NINGUNO && valor.empty()) {
        compatible("Is empty", ResultadoComparacion::OK);
        return false;
    }
    // The comparison is textual: "1.0 1 1" is not taken for a default of "1 1 1" and goes on to
    // the lookup.
    if (c->clase == HIJOS_NINGUNO && valor == fuente->valorDefecto) {
        compatible("Contains the default value", ResultadoComparacion::OK);
        return false;
    }
    if (c->clase != HIJOS_NINGUNO && campo->hijos.Contar() == 0) {
        compatible("Is empty", ResultadoComparacion::OK);
        return false;
    }
    // A missing parent or catalogue entry leaves objetivo null, which ends in the same error as a
    // missing field.
    const TipoNodo* padre = campo->padre ? campo->padre->GetNodo() : nullptr;
    const Nodo* entrada = padre ? destino.BuscarNodo(padre->tipo) : nullptr;
    const Campo* objetivo = entrada ? entrada->BuscarCampo(c->nombre) : nullptr;
    std::string error;
    if (!objetivo)
        error = "Doesn't exist as " + nombreDestino + " field";
    else if (objetivo->rutado == RUTADO_SALIDA || objetivo->rutado == RUTADO_ENTRADA)
        error = "The associated " + nombreDestino + " field is an event";
    else if (Hijos(fuente) != Hijos(objetivo))
        error = std::string("Is ") + NombreHijos(Hijos(fuente)) + " and its associated " +
                nombreDestino + " field is " + NombreHijos(Hijos(objetivo));
    if (!error.empty()) {
        Fila(campo, elemento, error, "Delete its value", ResultadoComparacion::Error);
        QuitarValor(campo);
        return false;
    }
    // A different type name only gives a notice: the field counts as compatible and its value is
    // kept.
    ++camposCompatibles;
    if (NombreTipo(fuente) != NombreTipo(objetivo))
        Fila(campo, elemento,
             "Diferent types " + NombreTipo(fuente) + " Vs " + NombreTipo(objetivo), "",
             ResultadoComparacion::Aviso);
    else
        Fila(campo, elemento, "Is compatible with its associated " + nombreDestino + " field", "",
             ResultadoComparacion::OK);
    // Node-valued fields are examined below even when their type names differ.
    return true;
}

// Returns the first match in slot order. With "set_" and "_changed" as affixes, an inputOutput
// field translation in an X3D scene answers to "set_translation" as input, to
// "translation_changed" as output and to its bare name at either end.
NodoArbol* Comparacion::CampoDeRuta(NodoArbol* nodo, const std::string& nombre, bool salida) const {
    const bool x3d = origen.tipoEscena == ESCENA_X3D;
    for (int32_t i = 0; i <= nodo->hijos.UltimoIndice(); ++i) {
        NodoArbol* h = nodo->hijos.Obtener(i);
        const TipoCampo* c = h ? h->GetCampo() : nullptr;
        if (!c) continue;
        if (c->nombre == nombre) return h;
        if (x3d && c->campo && c->campo->rutado == RUTADO_ENTRADA_SALIDA &&
            (salida ? c->nombre + sufijo : prefijo + c->nombre) == nombre)
            return h;
    }
    return nullptr;
}

void Comparacion::ComprobarRuta(NodoArbol* ruta) {
    TipoRutado* r = ruta->GetRutado();
    const std::string elemento =
        "Route:" + r->fromNode + "." + r->fromField + " TO " + r->toNode + "." + r->toField;
    // Each use returns at once, because Quitar may have destroyed the ROUTE and r with it.
    auto fallo = [&](const std::string& comentario) {
        Fila(ruta, elemento, comentario, "Delete Element", ResultadoComparacion::Error);
        Quitar(ruta);
    };
    NodoArbol* nodoSalida = BuscarDEF(r->fromNode);
    if (!nodoSalida) return fallo("Output node not found in the scene");
    NodoArbol* nodoEntrada = BuscarDEF(r->toNode);
    if (!nodoEntrada) return fallo("Input node not found in the scene");
    if (EsNodoCrudo(nodoSalida) || EsNodoCrudo(nodoEntrada)) {
        // The fields of a node kept as raw text are not known: the ROUTE stays as it is.
        Fila(ruta, elemento, "Its node is kept as written: not checked", "",
             ResultadoComparacion::Aviso);
        ++rutasCompatibles;
        return;
    }
    NodoArbol* campoSalida = CampoDeRuta(nodoSalida, r->fromField, true);
    if (!campoSalida) return fallo("Field(" + r->fromField + ")isn't a child of " + r->fromNode);
    NodoArbol* campoEntrada = CampoDeRuta(nodoEntrada, r->toField, false);
    if (!campoEntrada) return fallo("Field(" + r->toField + ")isn't child of " + r->toNode);
    const TipoCampo* salida = campoSalida->GetCampo();
    const TipoCampo* entrada = campoEntrada->GetCampo();
    const Campo* fuenteSalida = salida->campo;
    const Campo* fuenteEntrada = entrada->campo;
    // Fields without a catalogue entry cannot be compared with the other kind, so the ROUTE is
    // kept and counted as compatible.
    if (!fuenteSalida || !fuenteEntrada) {
        Fila(ruta, elemento, "Its field is declared in its node: not checked", "",
             ResultadoComparacion::Aviso);
        ++rutasCompatibles;
        return;
    }
    const Nodo* destinoSalida = destino.BuscarNodo(nodoSalida->GetNodo()->tipo);
    const Nodo* destinoEntrada = destino.BuscarNodo(nodoEntrada->GetNodo()->tipo);
    const Campo* objetivoSalida =
        destinoSalida ? destinoSalida->BuscarCampo(salida->nombre) : nullptr;
    if (!objetivoSalida)
        return fallo("Output field(" + salida->nombre + ")doesn't exist in " + nombreDestino +
                     " scenes");
    const Campo* objetivoEntrada =
        destinoEntrada ? destinoEntrada->BuscarCampo(entrada->nombre) : nullptr;
    if (!objetivoEntrada)
        return fallo("Input Field(" + entrada->nombre + ")doesn't exist in " + nombreDestino +
                     " scenes");
    const std::string& ns = salida->nombre;
    const std::string& ne = entrada->nombre;
    // Both catalogues must agree on the direction: the output end may not be a plain field or an
    // input event in either, and the input end may not be a plain field or an output event in
    // either.
    if (fuenteSalida->rutado == RUTADO_NINGUNO) return fallo("Wrong Output field(" + ns + ")FIELD");
    if (fuenteSalida->rutado == RUTADO_ENTRADA)
        return fallo("Wrong Output Field(" + ns + ")EventIn");
    if (objetivoSalida->rutado == RUTADO_NINGUNO)
        return fallo("Wrong Output Field(" + ns + ")FIELD");
    if (objetivoSalida->rutado == RUTADO_ENTRADA)
        return fallo("Wrong Output field(" + ns + ")EventIn");
    if (fuenteEntrada->rutado == RUTADO_NINGUNO) return fallo("Wrong Input Field(" + ne + ")FIELD");
    if (fuenteEntrada->rutado == RUTADO_SALIDA)
        return fallo("Wrong input field(" + ne + ")EventOut");
    if (objetivoEntrada->rutado == RUTADO_NINGUNO)
        return fallo("Wrong Input field(" + ne + ")FIELD");
    if (objetivoEntrada->rutado == RUTADO_SALIDA)
        return fallo("Wrong input Field(" + ne + ")EventOut");

    // From here on the ROUTE stays, even when types differ; each end with a different type adds
    // its own notice.
    ++rutasCompatibles;
    bool diferentes = false;
    if (NombreTipo(fuenteSalida) != NombreTipo(objetivoSalida)) {
        Fila(ruta, elemento,
             "Output field:Types " + nombreOrigen + "~" + nombreDestino + " different(" +
                 NombreTipo(fuenteSalida) + "-" + NombreTipo(objetivoSalida) + ")",
             "Delete Element", ResultadoComparacion::Aviso);
        diferentes = true;
    }
    if (NombreTipo(fuenteEntrada) != NombreTipo(objetivoEntrada)) {
        Fila(ruta, elemento,
             "Input Field:Types " + nombreOrigen + "~" + nombreDestino + " different(" +
                 NombreTipo(fuenteEntrada) + "-" + NombreTipo(objetivoEntrada) + ")",
             "Delete Element", ResultadoComparacion::Aviso);
        diferentes = true;
    }
    if (!diferentes) Fila(ruta, elemento, "Compatible Element", "", ResultadoComparacion::OK);

    // Works out the names the other kind expects. Towards X3D, "a.translation TO b.translation"
    // becomes "a.translation_changed TO b.set_translation" with those affixes, while pure events
    // keep their written name. Towards QVR the bare catalogue names are used.
    std::string desde = r->fromField, hasta = r->toField;
    if (destino.tipoEscena == ESCENA_X3D) {
        if (objetivoSalida->rutado == RUTADO_ENTRADA_SALIDA)
            desde = objetivoSalida->nombre + sufijo;
        if (objetivoEntrada->rutado == RUTADO_ENTRADA_SALIDA)
            hasta = prefijo + objetivoEntrada->nombre;
    } else {
        desde = objetivoSalida->nombre;
        hasta = objetivoEntrada->nombre;
    }
    if (desde == r->fromField && hasta == r->toField) return;
    // One change per ROUTE, even when both ends are renamed; a report stops after counting it.
    ++cambios;
    if (informe) return;
    r->fromField = std::move(desde);
    r->toField = std::move(hasta);
}

// A USE whose DEF belonged to a removed node fails here too, since that name was not recorded.
void Comparacion::ComprobarUSE(NodoArbol* use) {
    const TipoUSE* u = use->GetUSE();
    if (BuscarDEF(u->def)) {
        Fila(use, "USE:" + u->def, "Compatible Element", "", ResultadoComparacion::OK);
        return;
    }
    Fila(use, "USE:" + u->def, "Doesn't exist in the scene", "Delete Element",
         ResultadoComparacion::Error);
    Quitar(use);
}
