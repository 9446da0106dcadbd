// The one reader and writer of scene text. Reading: X3D XML is scanned into an
// intermediate element tree, lowered to the classic encoding and parsed into a NodoArbol
// tree; classic-encoding text is parsed directly. Writing is done by EscritorEscena.
// One object exists in the program; it is not re-entered (a read or a write at a time).
#pragma once

#include "base/Utilidad.h"
#include "catalog/AjustesLectura.h"
#include "catalog/ClaseEscena.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class DestinoLineas;
class CargaAdelantada;
class EscritorEscena;
class GestorNodos;
class GestorTipos;
class NodoArbol;
class TipoRaiz;

// Deletes a whole scene tree (BorrarSubarbol on its root).
struct BorrarArbol {
    void operator()(NodoArbol* raiz) const;
};
using RaizEscena = std::unique_ptr<NodoArbol, BorrarArbol>;

// How a file is opened: the kinds of the Open commands.
enum class AperturaEscena : uint8_t {
    Automatica = 0, // read as X3D and as QVR and keep the kind that reads cleanly
    X3D = 1,
    QVR = 2
};

// A file read as the Open command reads it.
struct LecturaFichero {
    bool cargado = false; // false: the file could not be loaded (the message has been shown)
    RaizEscena raiz;      // null only for a file without lines
    uint8_t tipoEscena = ESCENA_X3D;
    ListaLineas problemas;
    std::string noRegistrados; // unregistered node type names, each between spaces
    int numNoRegistrados = 0;
};

class GestorVRML {
public:
    GestorVRML();
    ~GestorVRML();
    GestorVRML(const GestorVRML&) = delete;
    GestorVRML& operator=(const GestorVRML&) = delete;

    // The catalogues of a scene kind (ESCENA_X3D or ESCENA_QVR), borrowed: they must stay
    // loaded while trees read with them are in use.
    void PonerCatalogos(uint8_t tipoEscena, const GestorNodos* nodos, const GestorTipos* tipos);
    const GestorNodos* Nodos(uint8_t tipoEscena) const;
    const GestorTipos* Tipos(uint8_t tipoEscena) const;

    // Reads the text into a new scene tree, owned by the caller (BorrarSubarbol). Null only
    // when a list is missing or the text has no lines; otherwise a root even when problems
    // were found. problemas is emptied first and gets one line per problem (element path +
    // message). lineas holds the text it had at the call again on return.
    // saltarPrimeraLinea: for X3D scenes the first line is skipped when it is the file's
    // header comment (it begins with "#"); in classic text it is kept in the root's
    // primeraLinea.
    // numNoRegistrados (may be null) gets the number of distinct unregistered node types;
    // mostrarMensajes shows the messages about them.
    NodoArbol* LeerEscena(ListaLineas* lineas, ListaLineas* problemas, bool saltarPrimeraLinea,
                          int* numNoRegistrados, bool mostrarMensajes, uint8_t tipoEscena,
                          const std::string& fichero);
    // The unregistered node type names met by the last read, each with a space before and
    // after (" " when there were none).
    const std::string& NombresNoRegistrados() const { return nombresNoRegistrados; }

    // Writes the scene (header, nodes, closing lines) into the empty list; false when the
    // root or the list is missing.
    bool EscribirEscena(NodoArbol* raiz, ListaLineas* lineas, int numElementos);
    // The same into a destination (a file written as the lines come), closed at the end.
    bool EscribirEscena(NodoArbol* raiz, DestinoLineas& destino, int numElementos);
    // Writes one element and its descendants, in the encoding and with the catalogues of
    // the scene whose root payload is given, without header.
    bool EscribirSubarbol(NodoArbol* elemento, ListaLineas* lineas, const TipoRaiz* raiz);

    // Reads a file as the Open command does: its text as bytes (inflated from gzip form,
    // which the root remembers; its line ends read as CR LF, as the lines LeerEscena takes),
    // skip first line on, the messages about unregistered nodes only when asked. The file is
    // loaded once; only a second kind's read without elegir, which is rare, loads it again. A file
    // that cannot be loaded or holds no text is not read (cargado false, after its message).
    // Automatic: the file is read as X3D and as QVR and the kind that reads without problems and
    // without unregistered nodes is kept; when both or neither do, elegir decides (given whether
    // both read cleanly) or, without it, the settings' tipoEscenaPorDefecto. Without elegir, a
    // file that reads cleanly as the default kind is read only once.
    LecturaFichero LeerFichero(const std::string& ruta, AperturaEscena apertura,
                               bool mostrarMensajes = false,
                               const std::function<uint8_t(bool ambasLimpias)>& elegir = {});

    // Where each read takes the settings it follows from (the general settings, which may
    // change between reads); without it, the defaults of AjustesLectura.
    void FijarAjustes(std::function<AjustesLectura()> fuente) { ajustes = std::move(fuente); }
    // XML scenes are built straight from their elements where they can be (the default),
    // or always through the classic text they lower to; both give the same tree.
    void FijarLecturaDirecta(bool directa) { lecturaDirecta = directa; }
    // Whether the last XML read was built straight from its elements.
    bool UltimaLecturaDirecta() const { return ultimaDirecta; }
    // The next LeerFichero of the file the load names takes its text from it when it was
    // read there; otherwise it loads the file as always.
    void UsarCargaAdelantada(CargaAdelantada* carga) { adelantada = carga; }

private:
    // The text a read takes: XML as one string of lines each ended by CR LF (freed once the
    // intermediate tree is built), classic as views of its lines.
    struct TextoEscena {
        bool xml = false;
        size_t numLineas = 0;
        std::string cuerpo;
        std::vector<std::string_view> lineas;
    };
    NodoArbol* Leer(TextoEscena& texto, ListaLineas* problemas, bool saltarPrimeraLinea,
                    int* numNoRegistrados, bool mostrarMensajes, uint8_t tipoEscena,
                    const std::string& fichero);
    AjustesLectura Ajustes() const { return ajustes ? ajustes() : AjustesLectura(); }
    // The end of a read: the unregistered names kept and told about.
    NodoArbol* Terminar(NodoArbol* raiz, ListaLineas* problemas, const std::string& nombres,
                        int* numNoRegistrados, bool mostrarMensajes);

    struct Catalogos {
        const GestorNodos* nodos = nullptr;
        const GestorTipos* tipos = nullptr;
    };
    Catalogos catalogos[2];
    std::string nombresNoRegistrados = " ";
    bool lecturaDirecta = true;
    CargaAdelantada* adelantada = nullptr;
    std::function<AjustesLectura()> ajustes;
    bool ultimaDirecta = false;
    std::unique_ptr<EscritorEscena> escritor;
};
