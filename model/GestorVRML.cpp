#include "model/GestorVRML.h"

#include "base/CargaAdelantada.h"
#include "base/Interaccion.h"
#include "base/PoolBloques.h"
#include "catalog/AjustesEscritura.h"
#include "model/ConstructorXml.h"
#include "model/EscanerXml.h"
#include "model/EscritorEscena.h"
#include "model/IndiceCatalogo.h"
#include "model/LectorXml.h"
#include "model/NodoArbol.h"
#include "model/ParserClasico.h"
#include "model/ProblemasLectura.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace {

constexpr std::string_view BOM = "\xEF\xBB\xBF";

// The first character of the text that is not a separator (a line end counts as one),
// after a byte-order mark at the very start; 0 when there is none. The text in pieces: its
// lines, or the whole text.
template <class Piezas> char PrimerCaracter(const Piezas& piezas) {
    bool primera = true;
    for (std::string_view l : piezas) {
        if (primera && l.starts_with(BOM)) l.remove_prefix(BOM.size());
        primera = false;
        for (char c : l)
            if (!EsSeparador(c)) return c;
    }
    return 0;
}

// The first character that is not a space, tab, CR or LF among the first 2000 characters
// of the text (after a byte-order mark); 0 when there is none.
char PrimerCaracterMarcado(std::string_view texto) {
    if (texto.starts_with(BOM)) texto.remove_prefix(BOM.size());
    texto = texto.substr(0, 2000);
    const size_t i = texto.find_first_not_of(" \t\r\n");
    return i == std::string_view::npos ? 0 : texto[i];
}

// Keeps what follows the closing Scene tag when it is more than the closing X3D tag,
// without the blank lines around it.
void GuardarPie(std::string_view resto, TipoRaiz& raiz) {
    const size_t inicio = resto.find_first_not_of(" \t\r\n");
    const size_t fin = resto.find_last_not_of(" \t\r\n");
    if (inicio == std::string_view::npos || resto.substr(inicio, fin + 1 - inicio) == "</X3D>")
        return;
    resto = resto.substr(0, fin + 1);
    resto.remove_prefix(std::min(resto.find_first_not_of("\r\n"), resto.size()));
    raiz.pie = resto;
}

// Where the Scene element starts in an XML text: the end of its start tag (npos when
// absent), as the scanner sees it, so that markup inside comments, CDATA sections,
// instructions and attribute values is text. Its end tag is found by the body's own read.
struct PartesEscena {
    size_t finInicio = std::string::npos;
    bool vacia = false; // <Scene/>
};

PartesEscena BuscarEscena(std::string_view texto) {
    PartesEscena partes;
    EscanerXml escaner(texto);
    while (escaner.Siguiente()) {
        const ParteXml parte = escaner.Parte();
        if ((parte == ParteXml::Inicio || parte == ParteXml::Vacio) &&
            escaner.Nombre() == "Scene") {
            partes.finInicio = escaner.Fin();
            partes.vacia = parte == ParteXml::Vacio;
            break;
        }
    }
    return partes;
}

// The body of an XML text, from the end of the Scene start tag on; the header before it is
// kept in the root, and what follows <Scene/>. cierreEscena: the body must end with the
// closing Scene tag.
std::string_view SepararCabecera(std::string_view texto, TipoRaiz& raiz, bool& cierreEscena) {
    const PartesEscena partes = BuscarEscena(texto);
    cierreEscena = false;
    std::string_view cuerpo = texto;
    if (partes.finInicio != std::string::npos) {
        raiz.cabecera.assign(texto, 0, partes.finInicio);
        if (partes.vacia) { // written back as start and end tags around the nodes
            raiz.cabecera.erase(raiz.cabecera.size() - 2);
            raiz.cabecera += '>';
        }
        raiz.cabecera += "\r\n";
        if (partes.vacia) GuardarPie(texto.substr(partes.finInicio), raiz);
        // The body runs on to the closing tag, where its read stops; without one the rest
        // is read, and reported as cut short.
        cuerpo = partes.vacia ? std::string_view() : texto.substr(partes.finInicio);
        cierreEscena = !partes.vacia;
    } else {
        raiz.cabecera = "NO\r\n";
    }
    if (cuerpo.starts_with(BOM)) cuerpo.remove_prefix(BOM.size());
    return cuerpo;
}

// The lines of a text held in one string, each ended by fin (the last one may lack it).
std::vector<std::string_view> PartirLineas(std::string_view texto, std::string_view fin) {
    std::vector<std::string_view> lineas;
    size_t inicio = 0;
    while (inicio < texto.size()) {
        size_t final = texto.find(fin, inicio);
        if (final == std::string_view::npos) final = texto.size();
        lineas.push_back(texto.substr(inicio, final - inicio));
        inicio = final + fin.size();
    }
    return lineas;
}

std::string QuitarPrefijo(std::string_view nombres) {
    constexpr std::string_view prefijo = PREFIJO_NO_REGISTRADO;
    std::string r;
    r.reserve(nombres.size());
    for (size_t p = 0;;) {
        const size_t q = nombres.find(prefijo, p);
        r.append(nombres.substr(p, q == std::string_view::npos ? q : q - p));
        if (q == std::string_view::npos) return r;
        p = q + prefijo.size();
    }
}

} // namespace

void BorrarArbol::operator()(NodoArbol* raiz) const {
    NodoArbol::BorrarSubarbol(raiz);
}

GestorVRML::GestorVRML() : escritor(std::make_unique<EscritorEscena>()) {}
GestorVRML::~GestorVRML() = default;

void GestorVRML::PonerCatalogos(uint8_t tipoEscena, const GestorNodos* nodos,
                                const GestorTipos* tipos) {
    if (tipoEscena > ESCENA_QVR) return;
    catalogos[tipoEscena] = {nodos, tipos};
    escritor->Catalogos(catalogos[ESCENA_X3D].nodos, catalogos[ESCENA_QVR].nodos);
}

const GestorNodos* GestorVRML::Nodos(uint8_t tipoEscena) const {
    return tipoEscena <= ESCENA_QVR ? catalogos[tipoEscena].nodos : nullptr;
}

const GestorTipos* GestorVRML::Tipos(uint8_t tipoEscena) const {
    return tipoEscena <= ESCENA_QVR ? catalogos[tipoEscena].tipos : nullptr;
}

NodoArbol* GestorVRML::LeerEscena(ListaLineas* lineas, ListaLineas* problemas,
                                  bool saltarPrimeraLinea, int* numNoRegistrados,
                                  bool mostrarMensajes, uint8_t tipoEscena,
                                  const std::string& fichero) {
    if (!lineas || !problemas) return nullptr;
    // The caller's lines are never changed: the parser reads views of them, or of the text
    // joined here.
    TextoEscena texto;
    texto.numLineas = lineas->size();
    texto.xml = PrimerCaracter(*lineas) == '<';
    if (texto.xml) {
        size_t total = 0;
        for (const std::string& l : *lineas)
            total += l.size() + 2;
        texto.cuerpo.reserve(total);
        for (const std::string& l : *lineas) {
            texto.cuerpo += l;
            texto.cuerpo += "\r\n";
        }
    } else {
        texto.lineas.assign(lineas->begin(), lineas->end());
    }
    return Leer(texto, problemas, saltarPrimeraLinea, numNoRegistrados, mostrarMensajes, tipoEscena,
                fichero);
}

NodoArbol* GestorVRML::Leer(TextoEscena& texto, ListaLineas* problemas, bool saltarPrimeraLinea,
                            int* numNoRegistrados, bool mostrarMensajes, uint8_t tipoEscena,
                            const std::string& fichero) {
    problemas->clear();
    nombresNoRegistrados.assign(1, ' ');
    ultimaDirecta = false;
    if (numNoRegistrados) *numNoRegistrados = 0;
    if (texto.numLineas == 0) return nullptr;
    if (tipoEscena > ESCENA_QVR) tipoEscena = ESCENA_X3D;

    bool progreso = texto.numLineas > 4999;
    if (progreso) interaccion().IniciarProgreso("Processing Data...", 1, false, "");

    IndiceCatalogo indice(catalogos[tipoEscena].nodos, Ajustes().sinAnidamiento);
    NodoArbol* raiz = NodoArbol::CrearElemento(ELEM_RAIZ);
    TipoRaiz* datosRaiz = raiz->GetRaiz();
    datosRaiz->fichero = fichero;
    datosRaiz->tipoEscena = tipoEscena;

    // The parser reads the classic lines, or the text lowered from the XML, which lives here.
    std::vector<std::string_view> lineasParser;
    std::string bajado;
    std::vector<std::string> textos;
    const bool xml = texto.xml;
    if (!xml) {
        datosRaiz->codificacion = "VRML";
        lineasParser = std::move(texto.lineas);
        // The file's header comment is kept for the writer; a first line with anything
        // else is read. The header statements are taken by the parser.
        std::string_view primera = lineasParser[0];
        if (primera.starts_with(BOM)) primera.remove_prefix(BOM.size());
        if (saltarPrimeraLinea && tipoEscena == ESCENA_X3D && primera.starts_with('#')) {
            datosRaiz->primeraLinea = lineasParser[0];
            lineasParser[0] = {};
        }
    } else {
        datosRaiz->codificacion = "XML";
        std::string& cuerpo = texto.cuerpo;
        // The header runs to the Scene start tag itself, the body from there to the end
        // tag; what follows that is kept.
        bool cierreEscena = false;
        const std::string_view vistaCuerpo = SepararCabecera(cuerpo, *datosRaiz, cierreEscena);

        LectorXml lector(indice, *problemas);
        lector.ConstruirArbol(vistaCuerpo, cierreEscena);
        if (cierreEscena && lector.FinCierreEscena() != std::string_view::npos)
            GuardarPie(vistaCuerpo.substr(lector.FinCierreEscena()), *datosRaiz);
        if (lector.Arbol().hijos.empty() && problemas->empty() &&
            PrimerCaracterMarcado(cuerpo) != '<')
            problemas->push_back("\\ XML error.");
        // The tree holds copies of what it needs from the body.
        std::string().swap(cuerpo);
        // The scene tree is built from the intermediate one where it can be; otherwise the
        // parser reads the lowered text.
        if (progreso)
            interaccion().IniciarProgreso("Processing Data...",
                                          static_cast<int>(lector.NumElementos()), false, "");
        ConstructorXml constructor(indice, raiz, progreso, lector.NumElementos());
        if (lecturaDirecta) lector.Bajar(constructor);
        if (lecturaDirecta && constructor.Terminar()) {
            ultimaDirecta = true;
            lector.Arbol().Reiniciar();
            constructor.CompletarCampos();
            ProblemasLectura::Cortar(*problemas, problemas->size());
            if (progreso) interaccion().TerminarProgreso();
            return Terminar(raiz, problemas, constructor.NombresNoRegistrados(), numNoRegistrados,
                            mostrarMensajes);
        }
        constructor.Deshacer();
        lector.DesmarcarLeidos();
        lector.Bajar(bajado, textos);
        lector.Arbol().Reiniciar();
        lineasParser = PartirLineas(bajado, "\n");
    }

    if (progreso)
        interaccion().IniciarProgreso("Processing Data...", static_cast<int>(lineasParser.size()),
                                      false, "");
    ParserClasico parser(indice, *problemas, progreso);
    parser.Parsear(lineasParser, raiz, saltarPrimeraLinea && xml, xml ? &textos : nullptr);
    if (progreso) interaccion().TerminarProgreso();
    return Terminar(raiz, problemas, parser.NombresNoRegistrados(), numNoRegistrados,
                    mostrarMensajes);
}

NodoArbol* GestorVRML::Terminar(NodoArbol* raiz, ListaLineas* problemas, const std::string& nombres,
                                int* numNoRegistrados, bool mostrarMensajes) {
    SoltarTramosGuardados(); // what the tree did not take of the read's memory
    nombresNoRegistrados = QuitarPrefijo(nombres);
    int cuenta = NumPalabras(nombresNoRegistrados);
    if (numNoRegistrados) *numNoRegistrados = cuenta;
    if (mostrarMensajes && cuenta > 0 && problemas->empty()) {
        if (cuenta > 10)
            Mensaje("The file constains unregistered nodes.", TipoMensaje::Advertencia);
        else
            Mensaje((cuenta == 1 ? "The following node is not registered: "
                                 : "The following nodes are not registered: ") +
                        nombresNoRegistrados,
                    TipoMensaje::Advertencia);
        Mensaje("To register nodes you can use the setting window.", TipoMensaje::Informacion);
    }
    return raiz;
}

bool GestorVRML::EscribirEscena(NodoArbol* raiz, ListaLineas* lineas, int numElementos) {
    return escritor->EscribirEscena(raiz, lineas, numElementos, AjustesEscritura::Actuales());
}

bool GestorVRML::EscribirEscena(NodoArbol* raiz, DestinoLineas& destino, int numElementos) {
    return escritor->EscribirEscena(raiz, destino, numElementos, AjustesEscritura::Actuales());
}

bool GestorVRML::EscribirSubarbol(NodoArbol* elemento, ListaLineas* lineas, const TipoRaiz* raiz) {
    return escritor->EscribirSubarbol(elemento, lineas, raiz, AjustesEscritura::Actuales());
}

LecturaFichero GestorVRML::LeerFichero(const std::string& ruta, AperturaEscena apertura,
                                       bool mostrarMensajes,
                                       const std::function<uint8_t(bool)>& elegir) {
    LecturaFichero lectura;
    bool comprimido = false;
    std::string finLinea;
    // The file's text, its line ends made CR LF (a read frees it as it goes).
    std::string bytes;
    size_t numLineas = 0;
    auto cargar = [&] {
        CargaAdelantada::Texto leido;
        CargaAdelantada* carga = std::exchange(adelantada, nullptr);
        const bool adelantado = carga && carga->Tomar(ruta, leido);
        if (adelantado) {
            bytes = std::move(leido.bytes);
            comprimido = leido.comprimido;
            finLinea = std::move(leido.finLinea);
        } else if (!CargarTexto(bytes, ruta, false, Codificacion::Bytes, &comprimido, &finLinea)) {
            return false;
        }
        // Bytes that are no text would read as an empty scene that replaces the file when
        // saved.
        if (adelantado ? leido.binario : PareceBinario(std::string_view(bytes))) {
            Mensaje("It isn't possible to load compressed files.", TipoMensaje::Advertencia);
            return false;
        }
        numLineas = adelantado ? leido.numLineas : NormalizarSaltos(bytes);
        return true;
    };
    auto leer = [&](uint8_t tipo, LecturaFichero& destino, std::string&& cuerpo) {
        TextoEscena texto;
        texto.cuerpo = std::move(cuerpo);
        texto.numLineas = numLineas;
        texto.xml = PrimerCaracter(std::array{std::string_view(texto.cuerpo)}) == '<';
        if (!texto.xml) texto.lineas = PartirLineas(texto.cuerpo, "\r\n");
        destino.cargado = true;
        destino.tipoEscena = tipo;
        destino.raiz.reset(Leer(texto, &destino.problemas, true, &destino.numNoRegistrados,
                                mostrarMensajes, tipo, ruta));
        if (destino.raiz) {
            destino.raiz->GetRaiz()->comprimido = comprimido;
            destino.raiz->GetRaiz()->finLinea = finLinea;
        }
        destino.noRegistrados = nombresNoRegistrados;
    };
    if (!cargar()) return lectura;
    if (apertura == AperturaEscena::X3D || apertura == AperturaEscena::QVR) {
        leer(apertura == AperturaEscena::X3D ? ESCENA_X3D : ESCENA_QVR, lectura, std::move(bytes));
        return lectura;
    }
    const uint8_t porDefecto = Ajustes().tipoEscenaPorDefecto;
    auto limpia = [](const LecturaFichero& l) {
        return l.problemas.empty() && l.numNoRegistrados == 0;
    };
    LecturaFichero lecturas[2];
    // Without a question, the default kind read cleanly is the choice whatever the other
    // kind gives, so the other is read only when needed.
    // With a question both kinds are read, the second from a copy of the text; without
    // one the second is rare, and loads the file again when it comes (a file that cannot
    // be loaded then keeps the first reading).
    const uint8_t primero = elegir ? uint8_t{ESCENA_X3D} : porDefecto;
    std::string copia;
    if (elegir) copia = bytes;
    leer(primero, lecturas[primero], std::move(bytes));
    uint8_t tipo = primero;
    const uint8_t otro = primero == ESCENA_X3D ? ESCENA_QVR : ESCENA_X3D;
    if (elegir || (!limpia(lecturas[primero]) && cargar())) {
        leer(otro, lecturas[otro], elegir ? std::move(copia) : std::move(bytes));
        const bool x3dLimpia = limpia(lecturas[ESCENA_X3D]);
        const bool qvrLimpia = limpia(lecturas[ESCENA_QVR]);
        if (x3dLimpia != qvrLimpia)
            tipo = x3dLimpia ? ESCENA_X3D : ESCENA_QVR;
        else if (elegir)
            tipo = elegir(x3dLimpia);
        else
            tipo = porDefecto;
    }
    LecturaFichero& elegida = lecturas[tipo];
    lectura.cargado = true;
    lectura.tipoEscena = tipo;
    lectura.raiz = std::move(elegida.raiz);
    lectura.problemas = std::move(elegida.problemas);
    lectura.noRegistrados = std::move(elegida.noRegistrados);
    lectura.numNoRegistrados = elegida.numNoRegistrados;
    return lectura;
}
