#include "model/LectorXml.h"

#include "catalog/Nodo.h"
#include "catalog/Tipo.h"
#include "model/BajadaTexto.h"
#include "model/IndiceCatalogo.h"
#include "model/RecorridoBajada.h"
#include "model/RutaProblema.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace {

bool EsBlancoOControl(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

// Blanks and control characters at both ends removed, in place.
void RecortarBlancos(std::string& texto) {
    const std::string_view recortado = RecortarVista(texto);
    const size_t inicio = static_cast<size_t>(recortado.data() - texto.data());
    texto.resize(inicio + recortado.size());
    texto.erase(0, inicio);
}

bool EsSentenciaCruda(std::string_view nombre) {
    return nombre == "ProtoDeclare" || nombre == "ProtoInstance" ||
           nombre == "ExternProtoDeclare" || nombre == "Script";
}

bool CampoDeNodos(const IndiceCatalogo::Entrada& entrada, std::string_view nombre) {
    return entrada.ClaseCampo(nombre) != HIJOS_NINGUNO;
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
        case ParteXml::Comentario:
            // A USE or a ROUTE holds no children: a comment inside one follows it in its
            // parent, where the element is the last child while it is open.
            AnadirComentario(sinHijos ? sinHijos->padre : actual);
            break;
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
            detener = !CerrarElemento(actual, sinHijos);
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

void LectorXml::AnadirComentario(NodoXml* destino) {
    ++numElementos;
    auto comentario = std::make_unique<NodoXml>();
    comentario->nombre = "Comentario";
    comentario->comentario = true;
    comentario->suelto = true;
    comentario->containerField = "comentarios";
    comentario->texto = escaner.Contenido();
    comentario->padre = destino;
    destino->hijos.push_back(std::move(comentario));
}

bool LectorXml::CerrarElemento(NodoXml*& actual, NodoXml*& sinHijos) {
    if (actual == &arbol) {
        // The closing Scene tag ends the body; any other end tag closes nothing.
        if (escaner.Nombre() != "Scene") ErrorXml(actual);
        return false;
    }
    if (escaner.Nombre() == "Scene" && actual->nombre != "Scene") {
        ErrorXml(actual);
        return false;
    }
    if (actual == sinHijos) sinHijos = nullptr;
    --abiertosArbol[actual->nombre];
    actual = actual->padre;
    return true;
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
    if (entrada && nombre != "ROUTE" && actual != &arbol) ComprobarContainerField(*e, *actual);

    if (e->crudo) {
        e->containerField =
            e->fueraDeCampo ? "" : ContainerFieldCrudo(nombre, e->registrado, actual);
        bool delPadre = false;
        const bool cerrado = LeerTextoCrudo(*e, cuerpo, vacio, delPadre);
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

    if (nombre == "ROUTE")
        LeerExtremosROUTE(*e);
    else
        LeerAtributos(*e, *actual);
    actual->hijos.push_back(std::move(hijo));
    if (vacio) return actual;
    ++abiertosArbol[e->nombre];
    return e;
}

void LectorXml::ComprobarContainerField(NodoXml& e, const NodoXml& padre) {
    // A node for a field that its parent's type lacks is kept as raw XML in the parent's
    // body, as an unregistered node is, and the field is reported.
    const IndiceCatalogo::Entrada* delPadre = padre.entrada;
    if (!delPadre) return;
    const std::string* atributo = escaner.Atributo("containerField");
    std::string campo =
        atributo && !atributo->empty() ? *atributo : ContainerFieldDe(*e.entrada, *delPadre);
    if (CampoDeNodos(*delPadre, campo) || campo == "ProtoInstance") return;
    // The parser cuts the list to its maximum and counts the rest.
    problemas.push_back(RutaXml(&padre) + "Can not create the field " + campo);
    e.crudo = true;
    e.registrado = false;
    e.fueraDeCampo = true;
}

bool LectorXml::LeerTextoCrudo(NodoXml& e, std::string_view cuerpo, bool vacio, bool& delPadre) {
    // The raw text runs to the end tag that closes the element, counting the elements of
    // the same name inside it. Without one it ends before the end tag of an element that
    // encloses it, which is then read as usual.
    size_t inicio = escaner.Inicio(), fin = escaner.Fin();
    bool cerrado = vacio;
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
        } else if (nombreParte == e.nombre) {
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
    e.texto = cuerpo.substr(inicio, fin - inicio);
    return cerrado;
}

void LectorXml::LeerExtremosROUTE(NodoXml& e) {
    static const char* const extremos[] = {"fromNode", "fromField", "toNode", "toField"};
    for (const char* extremo : extremos) {
        const std::string* valor = escaner.Atributo(extremo);
        e.atributos.emplace_back(extremo, valor ? std::string(RecortarVista(*valor)) : "");
    }
    e.containerField = "routes";
    e.suelto = true;
}

void LectorXml::LeerAtributos(NodoXml& e, const NodoXml& padre) {
    e.atributos.reserve(escaner.Atributos().size());
    for (AtributoXml& a : escaner.Atributos()) {
        if (a.nombre == "containerField")
            e.containerField = a.valor;
        else if (a.nombre == "DEF")
            e.def = RecortarVista(a.valor);
        else if (a.nombre == "USE")
            e.use = RecortarVista(a.valor);
        else
            e.atributos.emplace_back(std::string(a.nombre), std::move(a.valor));
    }
    if (e.containerField.empty() && e.entrada) {
        const IndiceCatalogo::Entrada* delPadre = &padre == &arbol ? nullptr : padre.entrada;
        e.containerField =
            delPadre ? ContainerFieldDe(*e.entrada, *delPadre) : e.entrada->containerField;
    }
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
    BajadaTexto bajada(texto, textos);
    Bajar(bajada);
}

void LectorXml::Bajar(DestinoBajada& destino) {
    RecorridoBajada(arbol, destino).Recorrer();
}
