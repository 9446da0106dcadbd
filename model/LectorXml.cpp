#include "model/LectorXml.h"

#include "model/RutaProblema.h"

#include "catalog/Campo.h"
#include "catalog/Nodo.h"
#include "model/IndiceCatalogo.h"
#include "model/ParserClasico.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace {

bool EsBlancoOControl(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

// Blanks and control characters at both ends removed.
std::string_view Recortado(std::string_view texto) {
    size_t i = 0, n = texto.size();
    while (i < n && EsBlancoOControl(texto[i]))
        ++i;
    while (n > i && EsBlancoOControl(texto[n - 1]))
        --n;
    return texto.substr(i, n - i);
}

void RecortarBlancos(std::string& texto) {
    size_t n = texto.size();
    while (n > 0 && EsBlancoOControl(texto[n - 1]))
        --n;
    texto.resize(n);
    size_t i = 0;
    while (i < texto.size() && EsBlancoOControl(texto[i]))
        ++i;
    if (i > 0) texto.erase(0, i);
}

// A comment as a comment element holds it: the text between its markers as it stands, so
// that writing it gives back the same comment. A "#" of its own is text like any other.
std::string TextoComentario(std::string_view texto) {
    return std::string(texto);
}

bool EsSentenciaCruda(std::string_view nombre) {
    return nombre == "ProtoDeclare" || nombre == "ProtoInstance" ||
           nombre == "ExternProtoDeclare" || nombre == "Script";
}

// The lowered text and its table of texts.
class Bajada : public DestinoBajada {
public:
    Bajada(std::string& texto, std::vector<std::string>& textos) : texto(texto), textos(textos) {
        Linea(""); // the body of the top level, which has no attributes
    }

    bool Elemento(NodoXml& e) override { return Cabeza(e); }
    void Campo(std::string_view nombre, bool lista) override {
        Linea(lista ? std::string(nombre) + " [ " : std::string(nombre));
    }
    void CerrarLista() override { Linea("]"); }
    void CerrarNodo() override { Linea("}"); }

private:
    void Linea(std::string_view linea) {
        texto.append(linea);
        texto += '\n';
    }
    std::string Marca(std::string t) {
        size_t n = textos.size();
        textos.push_back(std::move(t));
        return MarcaTexto(n);
    }
    // A field and its value, as one mark of two texts on a line of its own.
    void Atributo(std::string nombre, std::string valor) {
        size_t n = textos.size();
        textos.push_back(std::move(nombre));
        textos.push_back(std::move(valor));
        Linea(MarcaTexto(n));
    }
    // The head line of the element and the lines of its own body; true when its
    // children and closing brace follow.
    bool Cabeza(NodoXml& e);

    std::string& texto;
    std::vector<std::string>& textos;
};

bool Bajada::Cabeza(NodoXml& e) {
    if (!e.use.empty()) { // the name and the element's type, which the writer falls back on
        size_t n = textos.size();
        textos.push_back(e.use);
        textos.push_back(e.nombre);
        Linea("USE " + MarcaTexto(n));
        return false;
    }
    if (e.comentario) {
        Linea("#" + Marca(TextoComentario(e.texto)));
        return false;
    }
    if (!e.crudo && e.nombre == "ROUTE") {
        size_t n = textos.size();
        for (auto& extremo : e.atributos)
            textos.push_back(std::move(extremo.second));
        textos.resize(n + 4);
        Linea("ROUTE " + MarcaTexto(n));
        return false;
    }
    std::string tipo = e.registrado ? e.nombre : "NotRegisteredNode_" + e.nombre;
    if (!e.def.empty())
        Linea("DEF " + Marca(e.def) + " " + tipo + " {");
    else
        Linea(tipo + " {");
    if (e.crudo) {
        if (e.registrado)
            Atributo("code", "\"" + e.texto + "\"");
        else
            Linea(Marca(std::move(e.texto)));
        return true;
    }
    const IndiceCatalogo::Entrada* entrada = e.entrada;
    bool sinAnidamiento = entrada && entrada->sinAnidamiento;
    for (auto& [nombre, valor] : e.atributos)
        Atributo(std::move(nombre), LectorXml::ValorDeCampo(std::move(valor), sinAnidamiento));
    return true;
}

// The node class of the entry's field of that name: HIJOS_SFNODE or HIJOS_MFNODE, or
// HIJOS_NINGUNO when it has no such field or the field holds no nodes.
int32_t ClaseCampo(const IndiceCatalogo::Entrada& entrada, std::string_view nombre) {
    const int i = entrada.IndiceCampo(nombre);
    if (i < 0) return HIJOS_NINGUNO;
    const Tipo* tipo = entrada.nodo->campos[static_cast<size_t>(i)]->tipo;
    return tipo ? tipo->hijos : HIJOS_NINGUNO;
}

bool CampoDeNodos(const IndiceCatalogo::Entrada& entrada, std::string_view nombre) {
    return ClaseCampo(entrada, nombre) != HIJOS_NINGUNO;
}

// The field of the parent that holds a node without a containerField attribute: the
// type's default, except for metadata inside a MetadataSet, which go into its "value".
std::string ContainerFieldDe(const IndiceCatalogo::Entrada& entrada,
                             const IndiceCatalogo::Entrada& delPadre) {
    if (entrada.containerField == "metadata" && delPadre.nodo->nombre == "MetadataSet")
        return "value";
    return entrada.containerField;
}

} // namespace

NodoXml::~NodoXml() {
    // Descendants are released one by one, without recursion.
    HijosXml pendientes = std::move(hijos);
    while (!pendientes.empty()) {
        std::unique_ptr<NodoXml> n = std::move(pendientes.back());
        pendientes.pop_back();
        for (auto& h : n->hijos)
            pendientes.push_back(std::move(h));
        n->hijos.clear();
    }
}

void ArbolXML::Reiniciar() {
    HijosXml viejos = std::move(hijos);
    hijos.clear();
    {
        NodoXml temporal;
        temporal.hijos = std::move(viejos);
    }
    nombre = "Escena";
    containerField.clear();
    texto.clear();
    def.clear();
    use.clear();
    atributos.clear();
    leido = comentario = suelto = crudo = registrado = fueraDeCampo = false;
    entrada = nullptr;
}

std::string LectorXml::ValorDeCampo(std::string valor, bool sinAnidamiento) {
    RecortarBlancos(valor);
    const char* p = valor.data();
    const size_t total = valor.size();
    // The next CR and the next LF, each found with memchr: values run to megabytes.
    auto buscar = [&](char c, size_t desde) {
        const void* q = std::memchr(p + desde, c, total - desde);
        return q ? static_cast<size_t>(static_cast<const char*>(q) - p) : std::string::npos;
    };
    size_t cr = buscar('\r', 0), lf = buscar('\n', 0);
    auto siguienteSalto = [&](size_t desde) {
        if (cr < desde) cr = buscar('\r', desde);
        if (lf < desde) lf = buscar('\n', desde);
        return std::min(cr, lf);
    };
    size_t i = siguienteSalto(0);
    if (i != std::string::npos) {
        // Copied a line at a time: the lists of long values have many.
        std::string lineas;
        lineas.reserve(total + total / 8 + 16);
        size_t desde = 0;
        while (i != std::string::npos) {
            lineas.append(p + desde, i - desde);
            if (p[i] == '\r' && i + 1 < total && p[i + 1] == '\n') ++i;
            lineas += "\r\n";
            ++i;
            if (!sinAnidamiento)
                while (i < total && (p[i] == ' ' || p[i] == '\t'))
                    ++i;
            desde = i;
            i = siguienteSalto(desde);
        }
        lineas.append(p + desde, total - desde);
        valor = std::move(lineas);
    }
    size_t n = valor.size();
    while (n > 0 && EsSeparador(valor[n - 1]))
        --n;
    valor.resize(n);
    return valor;
}

LectorXml::LectorXml(IndiceCatalogo& indice, ListaLineas& problemas)
    : indice(indice), problemas(problemas) {}

std::string LectorXml::RutaXml(const NodoXml* elemento) {
    std::vector<std::pair<std::string_view, std::string_view>> nodos;
    for (const NodoXml* e = elemento; e && e->padre; e = e->padre)
        nodos.emplace_back(e->nombre, e->def);
    return RutaProblema(nodos);
}

void LectorXml::ErrorXml(const NodoXml* donde) {
    std::string linea = RutaXml(donde) + "XML error.";
    if (problemas.empty() || problemas.back() != linea) problemas.push_back(std::move(linea));
}

void LectorXml::ConstruirArbol(std::string_view cuerpo, bool cierreEscena) {
    arbol.Reiniciar();
    arbol.entrada = indice.Buscar(arbol.nombre);
    numElementos = 0;
    escaner.Cargar(cuerpo);
    abiertosArbol.clear();
    repetirParte = false;
    NodoXml* actual = &arbol;
    NodoXml* sinHijos = nullptr; // the outermost open USE or ROUTE element
    bool detener = false;
    while (!detener && (std::exchange(repetirParte, false) || escaner.Siguiente())) {
        switch (escaner.Parte()) {
        case ParteXml::Prologo:
            break;
        case ParteXml::Comentario: {
            // A USE or a ROUTE holds no children: a comment inside one follows it in its
            // parent, where the element is the last child while it is open.
            NodoXml* destino = sinHijos ? sinHijos->padre : actual;
            ++numElementos;
            auto comentario = std::make_unique<NodoXml>();
            comentario->nombre = "Comentario";
            comentario->comentario = true;
            comentario->suelto = true;
            comentario->containerField = "comentarios";
            comentario->texto = escaner.Contenido();
            comentario->padre = destino;
            destino->hijos.push_back(std::move(comentario));
            break;
        }
        case ParteXml::Inicio:
        case ParteXml::Vacio: {
            // Nothing holds an element inside a USE or a ROUTE: it is reported, not kept.
            if (sinHijos) ErrorXml(sinHijos);
            NodoXml* abierto = AbrirElemento(actual, cuerpo, detener);
            if (abierto != actual && !sinHijos &&
                (!abierto->use.empty() || (!abierto->crudo && abierto->nombre == "ROUTE")))
                sinHijos = abierto;
            actual = abierto;
            break;
        }
        case ParteXml::Fin:
            if (actual == &arbol) {
                // The closing Scene tag ends the body; any other end tag closes nothing.
                if (escaner.Nombre() != "Scene") ErrorXml(actual);
                detener = true;
            } else if (escaner.Nombre() == "Scene" && actual->nombre != "Scene") {
                ErrorXml(actual);
                detener = true;
            } else {
                if (actual == sinHijos) sinHijos = nullptr;
                --abiertosArbol[actual->nombre];
                actual = actual->padre;
            }
            break;
        case ParteXml::Texto:
            // Stray characters between elements: no node holds text content, so a save
            // drops them; the user is told and the rest of the body is still read. A "<"
            // that starts no markup is broken markup and ends the read.
            ErrorXml(actual);
            if (escaner.Contenido().find('<') != std::string_view::npos) detener = true;
            break;
        default: // an instruction, a declaration, CDATA or broken markup
            ErrorXml(actual);
            detener = true;
        }
    }
    if (!detener && (actual != &arbol || cierreEscena)) ErrorXml(actual);
    // A read that stopped before the closing Scene tag still tells where that tag is.
    auto esCierreEscena = [this] {
        return escaner.Parte() == ParteXml::Fin && escaner.Nombre() == "Scene";
    };
    while (!esCierreEscena() && escaner.Siguiente()) {
    }
    finCierreEscena = esCierreEscena() ? escaner.Fin() : std::string_view::npos;
}

std::string LectorXml::ContainerFieldCrudo(std::string_view nombre, bool registrado,
                                           const NodoXml* padre) {
    if (const std::string* atributo = escaner.Atributo("containerField");
        atributo && !atributo->empty())
        return *atributo;
    if (!registrado && nombre != "Comentario") {
        const IndiceCatalogo::Entrada* delPadre = padre->entrada;
        return delPadre && delPadre->tieneChildren ? "children" : "";
    }
    const IndiceCatalogo::Entrada* entrada = indice.Buscar(nombre);
    return entrada ? entrada->containerField : "";
}

NodoXml* LectorXml::AbrirElemento(NodoXml* actual, std::string_view cuerpo, bool& detener) {
    const bool vacio = escaner.Parte() == ParteXml::Vacio;
    std::string_view nombre = escaner.Nombre();
    const IndiceCatalogo::Entrada* entrada = indice.Buscar(nombre);
    ++numElementos;
    auto hijo = std::make_unique<NodoXml>();
    NodoXml* e = hijo.get();
    e->nombre = nombre;
    e->padre = actual;
    e->registrado = entrada != nullptr;
    e->entrada = entrada;
    e->crudo = EsSentenciaCruda(nombre) || (!entrada && nombre != "ROUTE");
    if (entrada && nombre != "ROUTE" && actual != &arbol) {
        // A node for a field that its parent's type lacks is kept as raw XML in the
        // parent's body, as an unregistered node is, and the field is reported.
        if (const IndiceCatalogo::Entrada* delPadre = actual->entrada) {
            const std::string* atributo = escaner.Atributo("containerField");
            std::string campo =
                atributo && !atributo->empty() ? *atributo : ContainerFieldDe(*entrada, *delPadre);
            if (!CampoDeNodos(*delPadre, campo) && campo != "ProtoInstance") {
                // The parser cuts the list to its maximum and counts the rest.
                problemas.push_back(RutaXml(actual) + "Can not create the field " + campo);
                e->crudo = true;
                e->registrado = false;
                e->fueraDeCampo = true;
            }
        }
    }

    if (e->crudo) {
        e->containerField =
            e->fueraDeCampo ? "" : ContainerFieldCrudo(nombre, e->registrado, actual);
        // The raw text runs to the end tag that closes the element, counting the
        // elements of the same name inside it. Without one it ends before the end tag of
        // an element that encloses it, which is then read as usual.
        size_t inicio = escaner.Inicio(), fin = escaner.Fin();
        bool cerrado = vacio, delPadre = false;
        std::vector<std::string_view> abiertos; // elements opened inside the raw text
        std::unordered_map<std::string_view, int> cuantos;
        auto antesDeLaEtiqueta = [&] {
            fin = escaner.Inicio();
            while (fin > inicio && EsBlancoOControl(cuerpo[fin - 1]))
                --fin;
        };
        while (!cerrado && escaner.Siguiente()) {
            const std::string_view nombreParte = escaner.Nombre();
            if (escaner.Parte() == ParteXml::Inicio) {
                abiertos.push_back(nombreParte);
                ++cuantos[nombreParte];
                continue;
            }
            if (escaner.Parte() != ParteXml::Fin) continue;
            if (nombreParte == "Scene") { // the closing Scene tag is never raw text
                antesDeLaEtiqueta();
                break;
            }
            if (auto it = cuantos.find(nombreParte); it != cuantos.end() && it->second > 0) {
                // It closes the innermost element of that name, and what is open inside it.
                for (;;) {
                    std::string_view ultimo = abiertos.back();
                    abiertos.pop_back();
                    --cuantos[ultimo];
                    if (ultimo == nombreParte) break;
                }
            } else if (nombreParte == e->nombre) {
                fin = escaner.Fin();
                cerrado = true;
            } else if (auto it = abiertosArbol.find(nombreParte);
                       it != abiertosArbol.end() && it->second > 0) {
                antesDeLaEtiqueta();
                delPadre = true;
                break;
            }
        }
        if (!cerrado && !delPadre && escaner.Parte() == ParteXml::Ninguna) fin = cuerpo.size();
        e->texto = cuerpo.substr(inicio, fin - inicio);
        actual->hijos.push_back(std::move(hijo));
        if (!cerrado) {
            ErrorXml(e);
            if (delPadre)
                repetirParte = true;
            else
                detener = true;
        }
        return actual;
    }

    if (nombre == "ROUTE") {
        static const char* const extremos[] = {"fromNode", "fromField", "toNode", "toField"};
        for (const char* extremo : extremos) {
            const std::string* valor = escaner.Atributo(extremo);
            e->atributos.emplace_back(extremo, valor ? std::string(Recortado(*valor)) : "");
        }
        e->containerField = "routes";
        e->suelto = true;
    } else {
        e->atributos.reserve(escaner.Atributos().size());
        for (AtributoXml& a : escaner.Atributos()) {
            if (a.nombre == "containerField")
                e->containerField = a.valor;
            else if (a.nombre == "DEF")
                e->def = Recortado(a.valor);
            else if (a.nombre == "USE")
                e->use = Recortado(a.valor);
            else
                e->atributos.emplace_back(std::string(a.nombre), std::move(a.valor));
        }
        if (e->containerField.empty() && entrada) {
            const IndiceCatalogo::Entrada* delPadre = actual == &arbol ? nullptr : actual->entrada;
            e->containerField =
                delPadre ? ContainerFieldDe(*entrada, *delPadre) : entrada->containerField;
        }
    }
    actual->hijos.push_back(std::move(hijo));
    if (vacio) return actual;
    ++abiertosArbol[e->nombre];
    return e;
}

void LectorXml::DesmarcarLeidos() {
    std::vector<NodoXml*> pendientes{&arbol};
    while (!pendientes.empty()) {
        NodoXml* e = pendientes.back();
        pendientes.pop_back();
        e->leido = false;
        for (auto& h : e->hijos)
            pendientes.push_back(h.get());
    }
}

void LectorXml::Bajar(std::string& texto, std::vector<std::string>& textos) {
    Bajada bajada(texto, textos);
    Bajar(bajada);
}

void LectorXml::Bajar(DestinoBajada& bajada) {
    // The top level is lowered in document order. In a node body the children are grouped
    // by containerField, each group under one field line at the place of its first member;
    // comments and ROUTEs stay where they stand, in the group being written then. Nodes
    // that no field of the node holds are written alone, without a field line, in place.
    constexpr size_t NINGUNO = static_cast<size_t>(-1);
    struct Grupo {
        std::string_view nombre;
        size_t cuenta = 0;       // its members
        size_t ultimo = NINGUNO; // the child index of its last member so far
        // Members from this position on are all unregistered raw elements.
        size_t crudosDesde = 0;
        bool deNodos = false; // the node has a field of that name that holds nodes
        bool simple = false;  // one that holds one node: each member gets its field line
    };
    // Per child of an element being lowered, from the element's base in the arrays below.
    struct Hijo {
        int grupo = -1;             // its group, -1 for comments and ROUTEs
        size_t posicion = 0;        // its place among the group's members
        size_t siguiente = NINGUNO; // the child index of the group's next member
    };
    struct Paso {
        explicit Paso(NodoXml* e) : elemento(e) {}
        NodoXml* elemento;
        bool preparado = false;
        size_t base = 0;       // its children in hijos
        size_t baseGrupos = 0; // its groups in grupos
        size_t sueltos = 0;    // comments and ROUTEs not yet lowered
        size_t primero = 0;    // first child not yet lowered
        int grupo = -1;        // the group being written
        bool abierto = false;  // its field line opened a bracket
        bool recorrer = false; // it is written walking all children, for the comments among them
        size_t siguiente = 0;  // walk position: a child index (NINGUNO past the last member)
    };
    // The open elements' children and groups, in the order of the elements: an element's
    // are dropped when it is done, so the arrays hold only those of the open ones.
    std::vector<Hijo> hijos;
    std::vector<Grupo> grupos;
    auto preparar = [&](Paso& p) {
        p.preparado = true;
        p.base = hijos.size();
        p.baseGrupos = grupos.size();
        NodoXml* e = p.elemento;
        const size_t n = e->hijos.size();
        if (e == &arbol || n == 0) return;
        const IndiceCatalogo::Entrada* entrada = e->entrada;
        hijos.resize(p.base + n);
        // A few groups are found by looking at each; many, through a map.
        constexpr size_t POCOS = 8;
        std::unordered_map<std::string_view, int> porNombre;
        for (size_t i = 0; i < n; ++i) {
            const NodoXml& h = *e->hijos[i];
            if (h.suelto) { // lowered where it stands, among the nodes of any field
                ++p.sueltos;
                continue;
            }
            const size_t propios = grupos.size() - p.baseGrupos;
            int indiceGrupo = -1;
            if (propios <= POCOS) {
                for (size_t j = 0; j < propios && indiceGrupo < 0; ++j)
                    if (grupos[p.baseGrupos + j].nombre == h.containerField)
                        indiceGrupo = static_cast<int>(j);
            } else if (auto it = porNombre.find(h.containerField); it != porNombre.end()) {
                indiceGrupo = it->second;
            }
            if (indiceGrupo < 0) {
                indiceGrupo = static_cast<int>(propios);
                Grupo& g = grupos.emplace_back();
                g.nombre = h.containerField;
                const int32_t clase = entrada ? ClaseCampo(*entrada, g.nombre) : HIJOS_NINGUNO;
                g.deNodos = clase != HIJOS_NINGUNO;
                g.simple = clase == HIJOS_SFNODE;
                if (propios + 1 == POCOS + 1)
                    for (size_t j = 0; j <= propios; ++j)
                        porNombre.emplace(grupos[p.baseGrupos + j].nombre, static_cast<int>(j));
                else if (propios + 1 > POCOS + 1)
                    porNombre.emplace(g.nombre, indiceGrupo);
            }
            Grupo& g = grupos[p.baseGrupos + static_cast<size_t>(indiceGrupo)];
            Hijo& datos = hijos[p.base + i];
            datos.grupo = indiceGrupo;
            datos.posicion = g.cuenta++;
            if (g.ultimo != NINGUNO) hijos[p.base + g.ultimo].siguiente = i;
            g.ultimo = i;
            if (!h.crudo || h.registrado) g.crudosDesde = g.cuenta;
        }
    };

    std::vector<Paso> pila;
    pila.emplace_back(&arbol);
    while (!pila.empty() && !bajada.Detenido()) {
        Paso& p = pila.back();
        if (!p.preparado) preparar(p);
        NodoXml* e = p.elemento;
        const size_t n = e->hijos.size();
        NodoXml* hijo = nullptr;
        if (p.grupo >= 0) {
            if (p.recorrer) {
                while (!hijo && p.siguiente < n) {
                    const size_t i = p.siguiente++;
                    NodoXml* h = e->hijos[i].get();
                    const int grupo = hijos[p.base + i].grupo;
                    if (!h->leido && (grupo == p.grupo || grupo < 0)) hijo = h;
                }
            } else {
                while (!hijo && p.siguiente != NINGUNO) {
                    const size_t i = p.siguiente;
                    p.siguiente = hijos[p.base + i].siguiente;
                    NodoXml* h = e->hijos[i].get();
                    if (!h->leido) hijo = h;
                }
            }
            if (!hijo) {
                if (p.abierto) bajada.CerrarLista();
                p.grupo = -1;
                continue;
            }
        } else {
            while (p.primero < n && e->hijos[p.primero]->leido)
                ++p.primero;
            if (p.primero == n) {
                if (e != &arbol) bajada.CerrarNodo();
                hijos.resize(p.base);
                grupos.resize(p.baseGrupos);
                pila.pop_back();
                continue;
            }
            const size_t i = p.primero;
            hijo = e->hijos[i].get();
            const int grupo = e == &arbol ? -1 : hijos[p.base + i].grupo;
            if (grupo >= 0) {
                const Grupo& g = grupos[p.baseGrupos + static_cast<size_t>(grupo)];
                const size_t k = hijos[p.base + i].posicion;
                const bool sinCampo = g.nombre.empty() || (!g.deNodos && k >= g.crudosDesde) ||
                                      g.nombre == "comentarios" || g.nombre == "routes";
                if (!sinCampo) {
                    // The field line, then the group's members from here on.
                    p.abierto = false;
                    if (g.nombre != "ProtoInstance" && !g.simple) {
                        p.abierto = k + 1 < g.cuenta;
                        bajada.Campo(g.nombre, p.abierto);
                    }
                    p.grupo = grupo;
                    p.recorrer = p.sueltos > 0;
                    p.siguiente = i;
                    continue;
                }
            }
        }
        hijo->leido = true;
        if (hijo->suelto && p.sueltos > 0) --p.sueltos;
        // A field for one node written with several: each one after the field's name, as
        // the same field named again.
        if (p.grupo >= 0 && !hijo->suelto) {
            const Grupo& g = grupos[p.baseGrupos + static_cast<size_t>(p.grupo)];
            if (g.simple) bajada.Campo(g.nombre, false);
        }
        if (bajada.Elemento(*hijo)) pila.emplace_back(hijo);
    }
}
