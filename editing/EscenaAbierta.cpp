/*
 * Keeps one scene tree and answers what the windows ask of it: titles, element texts and icons,
 * counts, DEF lookups and searches. The tree belongs to this object from PonerRaiz until it is
 * replaced, released with SoltarRaiz or destroyed. PonerBusqueda stores the search that
 * HayBusqueda and BuscarDesde then read, and Coincide judges each element. LeerConRevision runs
 * the loop of reading, listing problems and correcting the text, using LocalizarProblema to open
 * the editor at the right place; it returns the tree without installing it, which is left to its
 * caller.
 */
#include "editing/EscenaAbierta.h"

#include "catalog/Campo.h"
#include "catalog/Configuracion.h"
#include "catalog/GestorTipos.h"
#include "editing/RevisionProblemas.h"
#include "model/NodoArbol.h"
#include "model/RecorridoArbol.h"
#include "running/Ejecucion.h"

#include <filesystem>

EscenaAbierta::~EscenaAbierta() {
    BorrarArbol();
}

// Takes ownership of the new tree and frees the old one. Passing the current root again changes
// nothing; without that test the tree would be freed while still in use. A null root empties the
// scene.
void EscenaAbierta::PonerRaiz(NodoArbol* nueva) {
    if (raiz && raiz != nueva) NodoArbol::BorrarSubarbol(raiz);
    raiz = nueva;
}

// The caller becomes the owner. The pointer is cleared so that a later PonerRaiz does not free a
// tree that was given away.
NodoArbol* EscenaAbierta::SoltarRaiz() {
    NodoArbol* r = raiz;
    raiz = nullptr;
    return r;
}

std::string EscenaAbierta::Fichero() const {
    const TipoRaiz* r = raiz ? raiz->GetRaiz() : nullptr;
    return r ? r->fichero : std::string();
}

// True when the destination is the file recorded as read with problems, where saving would replace
// content that the tree lacks. Equal texts settle it at once; MismoFichero is asked only when the
// spellings differ.
bool EscenaAbierta::PierdeAlGuardar(const std::string& destino) const {
    if (ficheroConProblemas.empty()) return false;
    return destino == ficheroConProblemas || MismoFichero(destino, ficheroConProblemas);
}

std::string EscenaAbierta::Titulo() const {
    return std::string("Scene ") + (modificada ? "* " : " ") + NombreFichero(Fichero());
}

std::string EscenaAbierta::TextoElemento(const NodoArbol* e) {
    // An element without data gives an empty text, which lets the cases below use their data
    // without testing it.
    if (!e || !e->datos) return {};
    switch (e->tipo) {
    case ELEM_RAIZ: {
        const TipoRaiz* r = e->GetRaiz();
        return (r->tipoEscena == ESCENA_QVR ? "QVR:" : "X3D:") + NombreFichero(r->fichero);
    }
    case ELEM_NODO: {
        const TipoNodo* n = e->GetNodo();
        // Names are shown when there is no configuration at all. A DEF of blanks alone counts as
        // no name.
        const bool nombres = !configuracion || configuracion->mostrarNombres;
        if (nombres && !Recortar(n->def).empty()) return n->tipo + ": " + n->def;
        return n->tipo;
    }
    case ELEM_CAMPO:
        return e->GetCampo()->nombre;
    case ELEM_RUTADO: {
        const TipoRutado* r = e->GetRutado();
        return r->fromNode + "." + r->fromField + " ---> " + r->toNode + "." + r->toField;
    }
    case ELEM_PROTO:
        return "PROTO: " + e->GetProto()->nombre;
    case ELEM_EXTERNPROTO:
        return "EXTERNPROTO: " + e->GetExternProto()->nombre;
    case ELEM_COMENTARIO: {
        // Changed in a copy, so the comment in the tree keeps its line breaks while the shown text
        // stays on one line.
        std::string t = e->GetComentario()->texto;
        for (char& c : t)
            if (c == '\r' || c == '\n') c = ' ';
        return t;
    }
    case ELEM_USE:
        return "USE: " + e->GetUSE()->def;
    default:
        return {};
    }
}

// Does not require the element to have data: each case tests its own and falls back to a general
// icon.
int EscenaAbierta::IconoElemento(const NodoArbol* e) const {
    if (!e) return ICONO_BLANCO;
    switch (e->tipo) {
    case ELEM_RAIZ: {
        const TipoRaiz* r = e->GetRaiz();
        return r && r->tipoEscena == ESCENA_QVR ? ICONO_RAIZ_QVR : ICONO_RAIZ_X3D;
    }
    case ELEM_NODO: {
        const TipoNodo* n = e->GetNodo();
        return n && n->estado == NODO_CRUDO ? ICONO_NODO_GENERICO : ICONO_NODO;
    }
    case ELEM_RUTADO:
        return ICONO_RUTADO;
    case ELEM_CAMPO: {
        const TipoCampo* c = e->GetCampo();
        if (!c) return ICONO_BLANCO;
        if (c->clase == HIJOS_SFNODE || c->clase == HIJOS_MFNODE) return ICONO_NODO;
        if (!catalogoTipos || !c->campo || !c->campo->tipo) return ICONO_TIPO;
        // Type icons follow ICONO_PRIMER_TIPO in the order of the type catalogue, so the two
        // orders must stay in step. A type at index 2 gets the third icon; a type that is not
        // found gets the general one.
        const int indice = catalogoTipos->IndiceTipo(c->campo->tipo->nombre);
        return indice < 0 ? ICONO_TIPO : ICONO_PRIMER_TIPO + indice;
    }
    case ELEM_COMENTARIO:
        return ICONO_COMENTARIO;
    case ELEM_USE:
        return ICONO_USE;
    case ELEM_PROTO:
    case ELEM_EXTERNPROTO:
        return ICONO_PROTO;
    default:
        return ICONO_BLANCO;
    }
}

// Rebuilds the stored text from a full walk, so it goes stale after an edit until called again.
// Nodes with a DEF are counted among the nodes as well, and prototypes enter none of the figures.
void EscenaAbierta::Estadistica() {
    long nodos = 0, conDef = 0, campos = 0, rutados = 0, usos = 0, comentarios = 0;
    RecorridoArbol r(raiz, ELEM_NINGUNO, true);
    for (NodoArbol* e = r.Siguiente(); e; e = r.Siguiente()) {
        switch (e->tipo) {
        case ELEM_NODO:
            ++nodos;
            if (e->GetNodo() && !e->GetNodo()->def.empty()) ++conDef;
            break;
        case ELEM_CAMPO:
            ++campos;
            break;
        case ELEM_RUTADO:
            ++rutados;
            break;
        case ELEM_USE:
            ++usos;
            break;
        case ELEM_COMENTARIO:
            ++comentarios;
            break;
        default:
            break;
        }
    }
    estadistica = " Nodes: " + std::to_string(nodos) + "    Fields: " + std::to_string(campos) +
                  "    ROUTE: " + std::to_string(rutados) + "    USE: " + std::to_string(usos) +
                  "    DEF: " + std::to_string(conDef) +
                  "    Comments: " + std::to_string(comentarios);
}

// Counts by walking the whole tree on each call; nothing is cached.
int EscenaAbierta::NumeroElementos() const {
    int n = 0;
    RecorridoArbol r(raiz, ELEM_NINGUNO, true);
    while (r.Siguiente())
        ++n;
    return n;
}

bool EscenaAbierta::ExisteDEF(const std::string& nombre) const {
    return BuscarPorDEF(nombre) != nullptr;
}

NodoArbol* EscenaAbierta::BuscarPorDEF(const std::string& nombre) const {
    // Unnamed nodes hold an empty DEF, so without this test an empty name would find the first of
    // them.
    if (nombre.empty()) return nullptr;
    RecorridoArbol r(raiz, ELEM_NODO, false);
    for (NodoArbol* e = r.Siguiente(); e; e = r.Siguiente())
        if (e->GetNodo() && e->GetNodo()->def == nombre) return e;
    return nullptr;
}

void EscenaAbierta::PonerBusqueda(const std::string& texto, int ambito, bool mayusculas) {
    textoBusqueda = texto;
    ambitoBusqueda = ambito;
    distinguirMayusculas = mayusculas;
}

// An empty text is still a search when the scope is narrowed: it then means any element of that
// kind. Empty text over everything is no search.
bool EscenaAbierta::HayBusqueda() const {
    return raiz && !(ambitoBusqueda == BUSCAR_TODO && textoBusqueda.empty());
}

// Looks from the element after the selected one to the end of the walk and does not wrap round, so
// null after the last match means there are no more.
NodoArbol* EscenaAbierta::BuscarDesde(const NodoArbol* seleccionado) const {
    if (!HayBusqueda()) return nullptr;
    RecorridoArbol r(raiz, ELEM_NINGUNO, true);
    NodoArbol* e = r.Siguiente();
    // A null selection, or one that is not in the tree, runs this loop to the end, and the search
    // then starts again from the first element.
    while (e && e != seleccionado)
        e = r.Siguiente();
    if (e) {
        e = r.Siguiente();
    } else {
        r.Empezar(raiz, ELEM_NINGUNO, true);
        e = r.Siguiente();
    }
    for (; e; e = r.Siguiente())
        if (Coincide(e, textoBusqueda, ambitoBusqueda, distinguirMayusculas)) return e;
    return nullptr;
}

namespace {

bool Contiene(const std::string& donde, const std::string& que, bool mayusculas) {
    if (mayusculas) return donde.find(que) != std::string::npos;
    return EnMayusculas(donde).find(EnMayusculas(que)) != std::string::npos;
}

bool EnAmbito(int ambito, int propio) {
    return ambito == BUSCAR_TODO || ambito == propio;
}

} // namespace

bool EscenaAbierta::Coincide(const NodoArbol* e, const std::string& texto, int ambito,
                             bool mayusculas) {
    if (!e || !e->datos) return false;
    // Without a text, the scope alone decides: the element must be of that kind and, for DEF names
    // and field values, must not be empty there.
    if (texto.empty()) {
        switch (ambito) {
        case BUSCAR_TIPOS_NODO:
            return e->EsNodo();
        case BUSCAR_DEF:
            return e->EsNodo() && !e->GetNodo()->def.empty();
        case BUSCAR_USE:
            return e->EsUSE();
        case BUSCAR_NOMBRES_CAMPO:
            return e->EsCampo();
        case BUSCAR_VALORES_CAMPO:
            return e->EsCampo() && !e->GetCampo()->valor.empty();
        case BUSCAR_RUTADOS:
            return e->EsRutado();
        case BUSCAR_COMENTARIOS:
            return e->EsComentario();
        default:
            return false;
        }
    }
    switch (e->tipo) {
    case ELEM_NODO:
        return (EnAmbito(ambito, BUSCAR_TIPOS_NODO) &&
                Contiene(e->GetNodo()->tipo, texto, mayusculas)) ||
               (EnAmbito(ambito, BUSCAR_DEF) && Contiene(e->GetNodo()->def, texto, mayusculas));
    case ELEM_USE:
        return EnAmbito(ambito, BUSCAR_USE) && Contiene(e->GetUSE()->def, texto, mayusculas);
    case ELEM_CAMPO:
        return (EnAmbito(ambito, BUSCAR_NOMBRES_CAMPO) &&
                Contiene(e->GetCampo()->nombre, texto, mayusculas)) ||
               (EnAmbito(ambito, BUSCAR_VALORES_CAMPO) &&
                Contiene(e->GetCampo()->valor, texto, mayusculas));
    // Matched against the whole displayed text, so a search can span the arrow, as in "A.x --->
    // B.y".
    case ELEM_RUTADO:
        return EnAmbito(ambito, BUSCAR_RUTADOS) && Contiene(TextoElemento(e), texto, mayusculas);
    case ELEM_COMENTARIO:
        return EnAmbito(ambito, BUSCAR_COMENTARIOS) &&
               Contiene(e->GetComentario()->texto, texto, mayusculas);
    default:
        return false;
    }
}

namespace {

// Removes the last component of a path, from its last "\" on.
void CerrarElemento(std::string& ruta) {
    const size_t p = ruta.rfind('\\');
    // Without a separator the whole path goes, so surplus end tags, such as the one of the Scene
    // itself, simply leave it empty.
    ruta.erase(p == std::string::npos ? 0 : p);
}

// The DEF name in a start tag's text (without "<" and ">"), empty when it has none.
std::string DefDeEtiqueta(std::string_view etiqueta) {
    const size_t d = etiqueta.find("DEF");
    if (d == std::string_view::npos) return {};
    const size_t abre = etiqueta.find_first_of("'\"", d + 3);
    if (abre == std::string_view::npos) return {};
    // The name ends at the same kind of quote that opened it, so the other kind may appear inside.
    const size_t cierra = etiqueta.find(etiqueta[abre], abre + 1);
    if (cierra == std::string_view::npos) return {};
    return std::string(etiqueta.substr(abre + 1, cierra - abre - 1));
}

} // namespace

void EscenaAbierta::LocalizarProblema(const ListaLineas& lineas, const std::string& problema,
                                      int& columna, int& linea) {
    columna = 1;
    linea = 1;
    std::string resto = problema;
    const std::string buscada = ExtraerPalabra(resto);
    std::string texto;
    // Joined into one string because a tag can run over several lines.
    for (const std::string& l : lineas) {
        texto += l;
        texto += "\r\n";
    }
    if (buscada.empty() || lineas.empty()) return;

    size_t i = 0;
    const size_t escena = texto.find("<Scene");
    if (escena != std::string::npos) {
        const size_t fin = texto.find('>', escena);
        // Paths begin below the Scene, so its own tag is skipped. If that tag is never closed, the
        // scan finds nothing and the start of the text is reported.
        i = fin == std::string::npos ? texto.size() : fin + 1;
    }

    std::string ruta;
    size_t mejor = 0;
    int mejorLongitud = -1;
    bool encontrada = false;
    while (!encontrada && (i = texto.find('<', i)) != std::string::npos) {
        const size_t inicio = i;
        const char siguiente = i + 1 < texto.size() ? texto[i + 1] : '\0';
        if (siguiente == '!') {
            // Comments and character data may hold "<" of their own.
            size_t fin;
            // For comments and character data the end is moved on to the closing ">", so that one
            // step past it works for all three forms. A missing end stays npos and stops the scan
            // with the best place so far.
            if (texto.compare(i, 4, "<!--") == 0)
                fin = texto.find("-->", i + 4), fin = fin == std::string::npos ? fin : fin + 2;
            else if (texto.compare(i, 9, "<![CDATA[") == 0)
                fin = texto.find("]]>", i + 9), fin = fin == std::string::npos ? fin : fin + 2;
            else
                fin = texto.find('>', i + 2);
            if (fin == std::string::npos) break;
            i = fin + 1;
            continue;
        }
        if (siguiente == '?') {
            const size_t fin = texto.find("?>", i + 2);
            if (fin == std::string::npos) break;
            i = fin + 2;
            continue;
        }
        const size_t fin = texto.find('>', i + 1);
        const size_t finEtiqueta = fin == std::string::npos ? texto.size() : fin;
        if (siguiente == '/') {
            CerrarElemento(ruta);
            i = finEtiqueta + 1;
            continue;
        }
        size_t n = i + 1;
        while (n < finEtiqueta && EsSeparador(texto[n]))
            ++n;
        size_t m = n;
        while (m < finEtiqueta && !EsSeparador(texto[m]) && texto[m] != '/')
            ++m;
        const std::string_view etiqueta(texto.data() + m, finEtiqueta - m);
        const std::string def = DefDeEtiqueta(etiqueta);
        // Inside "\Group", the tag <Shape DEF='S'> makes the path "\Group\Shape:S".
        ruta += "\\" + texto.substr(n, m - n);
        if (!def.empty()) ruta += ":" + def;
        if (ruta == buscada) {
            mejor = inicio;
            encontrada = true;
            break;
        }
        // For "\Transform:A\Box", the path "\Transform:A" shares 12 characters and "\Group" only
        // 1, so the first wins. Ties keep the earlier tag, and the starting length of -1 lets the
        // first tag through even with nothing in common.
        const int comun = PrefijoComun(ruta, buscada);
        if (comun > mejorLongitud) {
            mejorLongitud = comun;
            mejor = inicio;
        }
        // Closed after the comparison, so that a self-closing element can itself be the one
        // sought; its siblings then start from the parent's path.
        if (finEtiqueta > i + 1 && finEtiqueta < texto.size() && texto[finEtiqueta - 1] == '/')
            CerrarElemento(ruta);
        i = finEtiqueta + 1;
    }

    // Lines begin at a CR, or at an LF that does not follow a CR; the column counts from
    // the character that begins the line.
    int col = 1;
    for (size_t k = 1; k <= mejor && k < texto.size(); ++k) {
        const char c = texto[k];
        if (c == '\r' || (c == '\n' && texto[k - 1] != '\r')) {
            ++linea;
            col = 1;
        } else {
            ++col;
        }
    }
    columna = col > 1 ? col - 1 : col;
}

// Returns a tree that the caller owns, possibly null or incomplete if the person leaves the list
// with problems pending. The loop ends when a reading leaves no problems or when no problem is
// chosen. The lines can come back edited, since each correction is made in them and read again.
NodoArbol* EscenaAbierta::LeerConRevision(const LectorEscena& leer, ListaLineas& lineas,
                                          std::string& fichero, uint8_t tipoEscena, bool releer,
                                          RevisionProblemas& revision, bool& cambiado) {
    NodoArbol* arbol = leer(lineas, problemas, fichero);
    while (!problemas.empty()) {
        const int elegido = revision.MostrarProblemas(problemas, TITULO_PROBLEMAS);
        // An index outside the list means that no problem was chosen; the tree read so far is
        // kept.
        if (elegido < 0 || elegido >= static_cast<int>(problemas.size())) {
            if (!releer)
                Mensaje("The file contains errors. It hasn't been possible to load the entire "
                        "scene.",
                        TipoMensaje::Advertencia);
            break;
        }
        int columna = 1, linea = 1;
        LocalizarProblema(lineas, problemas[elegido], columna, linea);
        if (!revision.EditarCodigo(lineas, fichero, columna, linea, tipoEscena, cambiado))
            continue; // left without keeping the changes: the list again
        // The text has changed, so the earlier tree is freed before its pointer is overwritten by
        // the new reading.
        if (arbol) NodoArbol::BorrarSubarbol(arbol);
        arbol = leer(lineas, problemas, fichero);
        if (problemas.empty()) {
            Mensaje("The scene has been loaded successfully.", TipoMensaje::Informacion);
            // On a rereading the list is shown once more, now empty, in place of the problems just
            // solved.
            if (releer) revision.MostrarProblemas(problemas, TITULO_PROBLEMAS);
        }
    }
    return arbol;
}

// Ejecucion settles both the name of a test copy and which copies are deleted, so the rule for
// them stays in one place.
std::string EscenaAbierta::NombreCopiaPrueba(const std::string& fichero) {
    return Ejecucion::NombreCopiaPrueba(fichero);
}

void EscenaAbierta::BorrarCopiasPrueba(const std::string& fichero) {
    Ejecucion::BorrarCopiasPrueba(fichero);
}
