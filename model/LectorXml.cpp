#include "model/LectorXml.h"

#include "model/RutaProblema.h"

#include "catalog/Nodo.h"
#include "model/IndiceCatalogo.h"
#include "model/ParserClasico.h"

namespace {

bool EsBlanco(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

// Blanks and control characters at both ends removed.
std::string_view Recortado(std::string_view texto) {
    size_t i = 0, n = texto.size();
    while (i < n && EsBlanco(texto[i]))
        ++i;
    while (n > i && EsBlanco(texto[n - 1]))
        --n;
    return texto.substr(i, n - i);
}

void RecortarBlancos(std::string& texto) {
    size_t n = texto.size();
    while (n > 0 && EsBlanco(texto[n - 1]))
        --n;
    texto.resize(n);
    size_t i = 0;
    while (i < texto.size() && EsBlanco(texto[i]))
        ++i;
    if (i > 0) texto.erase(0, i);
}

// An attribute value as a field value: trimmed, its line breaks as CR LF and, unless the
// node keeps its indentation, without the indentation of its continuation lines; no
// separators at the end. Line breaks and tabs given by character references are still
// references here ("&#10;", see EscanerXml::ReemplazarReferencias), so they are neither
// lines nor blanks and the writer gives them back as they were.
std::string ValorDeCampo(std::string valor, bool sinAnidamiento) {
    RecortarBlancos(valor);
    if (valor.find_first_of("\r\n") != std::string::npos) {
        std::string lineas;
        lineas.reserve(valor.size() + 16);
        for (size_t i = 0; i < valor.size(); ++i) {
            char c = valor[i];
            if (c != '\r' && c != '\n') {
                lineas += c;
                continue;
            }
            if (c == '\r' && i + 1 < valor.size() && valor[i + 1] == '\n') ++i;
            lineas += "\r\n";
            if (!sinAnidamiento)
                while (i + 1 < valor.size() && (valor[i + 1] == ' ' || valor[i + 1] == '\t'))
                    ++i;
        }
        valor = std::move(lineas);
    }
    size_t n = valor.size();
    while (n > 0 && EsSeparador(valor[n - 1]))
        --n;
    valor.resize(n);
    return valor;
}

// A comment as a comment element holds it: trimmed, with one space in front, as a
// classic "# text" line gives it. A "#" of its own is text like any other.
std::string TextoComentario(std::string_view texto) {
    return " " + std::string(Recortado(texto));
}

bool EsSentenciaCruda(std::string_view nombre) {
    return nombre == "ProtoDeclare" || nombre == "ProtoInstance" ||
           nombre == "ExternProtoDeclare" || nombre == "Script";
}

// The lowered text and its table of texts.
class Bajada {
public:
    Bajada(std::string& texto, std::vector<std::string>& textos) : texto(texto), textos(textos) {}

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
    bool Cabeza(NodoXml& e, IndiceCatalogo& indice);

private:
    std::string& texto;
    std::vector<std::string>& textos;
};

bool Bajada::Cabeza(NodoXml& e, IndiceCatalogo& indice) {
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
    const IndiceCatalogo::Entrada* entrada = indice.Buscar(e.nombre);
    bool sinAnidamiento = entrada && entrada->sinAnidamiento;
    for (auto& [nombre, valor] : e.atributos)
        Atributo(std::move(nombre), ValorDeCampo(std::move(valor), sinAnidamiento));
    return true;
}

// Whether the group names no field of the registered element and holds only unregistered
// raw elements: those are lowered without a field line and kept in the element's body.
bool SinCampoParaCrudos(const NodoXml& e, std::string_view grupo, size_t desde,
                        IndiceCatalogo& indice) {
    const IndiceCatalogo::Entrada* entrada = indice.Buscar(e.nombre);
    if (!entrada || entrada->IndiceCampo(grupo) >= 0) return false;
    for (size_t j = desde; j < e.hijos.size(); ++j) {
        const NodoXml& h = *e.hijos[j];
        if (!h.leido && h.containerField == grupo && (!h.crudo || h.registrado)) return false;
    }
    return true;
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
    std::vector<std::unique_ptr<NodoXml>> pendientes = std::move(hijos);
    while (!pendientes.empty()) {
        std::unique_ptr<NodoXml> n = std::move(pendientes.back());
        pendientes.pop_back();
        for (auto& h : n->hijos)
            pendientes.push_back(std::move(h));
        n->hijos.clear();
    }
}

void ArbolXML::Reiniciar() {
    std::vector<std::unique_ptr<NodoXml>> viejos = std::move(hijos);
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
    leido = comentario = crudo = registrado = fueraDeCampo = false;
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
    escaner.Cargar(cuerpo);
    NodoXml* actual = &arbol;
    NodoXml* sinHijos = nullptr; // the outermost open USE or ROUTE element
    bool detener = false;
    while (!detener && escaner.Siguiente()) {
        switch (escaner.Parte()) {
        case ParteXml::Prologo:
            break;
        case ParteXml::Comentario: {
            // A USE or a ROUTE holds no children: a comment inside one follows it in its
            // parent, where the element is the last child while it is open.
            NodoXml* destino = sinHijos ? sinHijos->padre : actual;
            auto comentario = std::make_unique<NodoXml>();
            comentario->nombre = "Comentario";
            comentario->comentario = true;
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
}

std::string LectorXml::ContainerFieldCrudo(std::string_view nombre, bool registrado,
                                           const NodoXml* padre) {
    if (const std::string* atributo = escaner.Atributo("containerField");
        atributo && !atributo->empty())
        return *atributo;
    if (!registrado && nombre != "Comentario") {
        const IndiceCatalogo::Entrada* delPadre = indice.Buscar(padre->nombre);
        return delPadre && delPadre->tieneChildren ? "children" : "";
    }
    const IndiceCatalogo::Entrada* entrada = indice.Buscar(nombre);
    return entrada ? entrada->containerField : "";
}

NodoXml* LectorXml::AbrirElemento(NodoXml* actual, std::string_view cuerpo, bool& detener) {
    const bool vacio = escaner.Parte() == ParteXml::Vacio;
    std::string_view nombre = escaner.Nombre();
    const IndiceCatalogo::Entrada* entrada = indice.Buscar(nombre);
    auto hijo = std::make_unique<NodoXml>();
    NodoXml* e = hijo.get();
    e->nombre = nombre;
    e->padre = actual;
    e->registrado = entrada != nullptr;
    e->crudo = EsSentenciaCruda(nombre) || (!entrada && nombre != "ROUTE");
    if (entrada && nombre != "ROUTE" && actual != &arbol) {
        // A node for a field that its parent's type lacks is kept as raw XML in the
        // parent's body, as an unregistered node is, and the field is reported.
        if (const IndiceCatalogo::Entrada* delPadre = indice.Buscar(actual->nombre)) {
            const std::string* atributo = escaner.Atributo("containerField");
            std::string campo =
                atributo && !atributo->empty() ? *atributo : ContainerFieldDe(*entrada, *delPadre);
            if (delPadre->IndiceCampo(campo) < 0 && campo != "ProtoInstance") {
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
        // elements of the same name inside it.
        size_t inicio = escaner.Inicio(), fin = escaner.Fin();
        bool cerrado = vacio;
        int profundidad = 1;
        while (!cerrado && escaner.Siguiente()) {
            if (escaner.Parte() == ParteXml::Fin && escaner.Nombre() == "Scene") {
                fin = escaner.Inicio(); // the closing Scene tag is never raw text
                while (fin > inicio && EsBlanco(cuerpo[fin - 1]))
                    --fin;
                break;
            }
            if (escaner.Nombre() != e->nombre) continue;
            if (escaner.Parte() == ParteXml::Inicio) {
                ++profundidad;
            } else if (escaner.Parte() == ParteXml::Fin && --profundidad == 0) {
                fin = escaner.Fin();
                cerrado = true;
            }
        }
        if (!cerrado && escaner.Parte() == ParteXml::Ninguna) fin = cuerpo.size();
        e->texto = cuerpo.substr(inicio, fin - inicio);
        actual->hijos.push_back(std::move(hijo));
        if (!cerrado) {
            ErrorXml(e);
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
    } else {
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
            const IndiceCatalogo::Entrada* delPadre =
                actual == &arbol ? nullptr : indice.Buscar(actual->nombre);
            e->containerField =
                delPadre ? ContainerFieldDe(*entrada, *delPadre) : entrada->containerField;
        }
    }
    actual->hijos.push_back(std::move(hijo));
    return vacio ? actual : e;
}

void LectorXml::Bajar(std::string& texto, std::vector<std::string>& textos) {
    Bajada bajada(texto, textos);
    bajada.Linea(""); // the body of the top level, which has no attributes

    struct Paso {
        explicit Paso(NodoXml* e) : elemento(e) {}
        NodoXml* elemento;
        size_t primero = 0;   // first child not yet lowered
        size_t siguiente = 0; // walk position of the current pass
        bool enPase = false;
        bool grupoActivo = false;
        bool abierto = false;  // the group's field line opened a bracket
        bool sinCampo = false; // the group has no field line in a node body
        std::string_view grupo;
    };
    std::vector<Paso> pila;
    pila.emplace_back(&arbol);
    while (!pila.empty()) {
        Paso& p = pila.back();
        NodoXml* e = p.elemento;
        const bool esRaiz = e == &arbol;
        const size_t n = e->hijos.size();
        if (!p.enPase) {
            while (p.primero < n && e->hijos[p.primero]->leido)
                ++p.primero;
            if (p.primero == n) {
                if (!esRaiz) bajada.Linea("}");
                pila.pop_back();
                continue;
            }
            p.enPase = true;
            p.siguiente = p.primero;
            p.grupoActivo = p.abierto = false;
        }
        // One pass: the children of one containerField group (and the comments among
        // them) are written under one field line.
        NodoXml* conCuerpo = nullptr;
        while (p.siguiente < n && !conCuerpo) {
            NodoXml* hijo = e->hijos[p.siguiente].get();
            if (hijo->leido) {
                ++p.siguiente;
                continue;
            }
            if (!p.grupoActivo) {
                p.grupo = hijo->containerField;
                p.grupoActivo = true;
                p.sinCampo = !esRaiz && (p.grupo.empty() ||
                                         SinCampoParaCrudos(*e, p.grupo, p.siguiente, indice));
                if (!esRaiz && !p.sinCampo && p.grupo != "comentarios" && p.grupo != "routes" &&
                    p.grupo != "ProtoInstance") {
                    bool varios = false;
                    for (size_t j = p.siguiente + 1; j < n && !varios; ++j)
                        varios = e->hijos[j]->containerField == p.grupo;
                    if (varios) {
                        bajada.Linea(std::string(p.grupo) + " [ ");
                        p.abierto = true;
                    } else {
                        bajada.Linea(p.grupo);
                    }
                }
            }
            ++p.siguiente;
            bool escribir = hijo->containerField == p.grupo || hijo->comentario ||
                            (!hijo->use.empty() && p.grupo.empty());
            if (!escribir) continue;
            hijo->leido = true;
            // Nodes kept in the body without a field stay in document order.
            if (p.grupo == "routes" || p.grupo == "comentarios" || p.sinCampo)
                p.grupoActivo = false;
            if (bajada.Cabeza(*hijo, indice)) conCuerpo = hijo;
        }
        if (conCuerpo) {
            pila.emplace_back(conCuerpo);
            continue;
        }
        if (p.abierto) bajada.Linea("]");
        p.enPase = false;
    }
}
