/*
 * Writes a scene or a single subtree as text, choosing the classic writer when codificacion is
 * "VRML" and the XML writer otherwise. For a scene the header goes out first, then the elements
 * under the root, then the XML closing lines, and the destination is closed last. Both entry
 * points bracket the writing with defs.Empezar and defs.Terminar on the shared member, so two
 * writes must not overlap on one object.
 */
#include "model/EscritorEscena.h"

#include "base/DestinoLista.h"
#include "model/EmisorLineas.h"
#include "model/EscritorClasico.h"
#include "model/EscritorXml.h"
#include "model/NodoArbol.h"

namespace {

constexpr int ELEMENTOS_PROGRESO = 500;

// A scene read without header or first lines, written the same way.
bool SinCabecera(const TipoRaiz* r) {
    return r->cabecera == "NO\r\n";
}

} // namespace

EscritorEscena::EscritorEscena(const GestorNodos* nodosX3D, const GestorNodos* nodosQVR)
    : nodosX3D(nodosX3D), nodosQVR(nodosQVR) {}

void EscritorEscena::Catalogos(const GestorNodos* x3d, const GestorNodos* qvr) {
    nodosX3D = x3d;
    nodosQVR = qvr;
}

const GestorNodos* EscritorEscena::Nodos(const TipoRaiz* raiz) const {
    return raiz->tipoEscena == ESCENA_QVR ? nodosQVR : nodosX3D;
}

bool EscritorEscena::EscribirEscena(NodoArbol* raiz, ListaLineas* salida, int numElementos,
                                    const AjustesEscritura& ajustes) {
    if (!raiz || !salida || !raiz->GetRaiz()) return false;
    DestinoLista lista(*salida);
    return EscribirEscena(raiz, lista, numElementos, ajustes);
}

bool EscritorEscena::EscribirEscena(NodoArbol* raiz, DestinoLineas& salida, int numElementos,
                                    const AjustesEscritura& ajustes) {
    if (!raiz || !raiz->GetRaiz()) return false;
    const TipoRaiz* r = raiz->GetRaiz();
    EmisorLineas emisor(salida, ajustes);
    defs.Empezar(raiz);
    if (numElementos >= ELEMENTOS_PROGRESO) emisor.MostrarProgreso(numElementos);
    const bool xml = r->codificacion != "VRML";
    if (xml) {
        CabeceraXml(r, emisor);
        EscritorXml(emisor, defs, Nodos(r)).EscribirRaiz(raiz);
        // The closing lines follow the same test as the header, so a scene read without one gets
        // neither. An empty pie falls back to the plain end tag that matches the default header.
        if (!SinCabecera(r)) {
            emisor.Emitir("  </Scene>", false);
            emisor.Emitir(r->pie.empty() ? std::string("</X3D>") : r->pie, false);
        }
    } else {
        // The header is written while the constructor's argument is evaluated, so it precedes the
        // first child, and its result tells the writer which kind of first line was used.
        EscritorClasico clasico(emisor, CabeceraClasica(raiz, salida, emisor, ajustes));
        for (int32_t i = 0; i <= raiz->hijos.UltimoIndice(); ++i)
            if (NodoArbol* h = raiz->hijos.Obtener(i)) clasico.Escribir(h, 2, false);
    }
    salida.Cerrar();
    defs.Terminar();
    return true;
}

bool EscritorEscena::CabeceraClasica(NodoArbol* raiz, DestinoLineas& salida, EmisorLineas& emisor,
                                     const AjustesEscritura& ajustes) {
    const TipoRaiz* r = raiz->GetRaiz();
    // Without a first line or header the file starts with its first statement, at the start
    // of the line.
    salida.SinSangriaInicial();
    // The first line as read; a new scene gets the configured one. A QVR scene keeps its
    // first line as a comment: the configured line is not written twice.
    std::string primera = r->primeraLinea;
    if (primera.empty())
        primera = r->tipoEscena == ESCENA_QVR ? ajustes.primeraLineaQVR : ajustes.primeraLineaX3D;
    if (r->tipoEscena == ESCENA_QVR && r->primeraLinea.empty())
        for (int32_t i = 0; i <= raiz->hijos.UltimoIndice(); ++i)
            if (const NodoArbol* h = raiz->hijos.Obtener(i)) {
                // Compares with the comment as it would be written: text "abc" matches a
                // configured "#abc", and the line is then left to the comment itself. The search
                // stops at the first child present, since a later comment would not stand at the
                // top.
                if (h->EsComentario() && "#" + h->GetComentario()->texto == primera)
                    primera.clear();
                break;
            }
    if (!primera.empty()) emisor.Emitir(primera, false);
    if (!SinCabecera(r)) emisor.EscribirLineas(r->cabecera);
    return EsPrimeraLineaVrml97(primera);
}

void EscritorEscena::CabeceraXml(const TipoRaiz* r, EmisorLineas& emisor) {
    // The default header already opens Scene, which EscribirEscena closes.
    if (r->cabecera.empty()) {
        emisor.Emitir("<?xml version=\"1.0\" encoding=\"utf-8\"?>", false);
        emisor.Emitir("<!DOCTYPE X3D PUBLIC \"ISO//Web3D//DTD X3D 3.0//EN\" "
                      "\"http://www.web3d.org/specifications/x3d-3.0.dtd\">",
                      false);
        emisor.Emitir("<X3D version='3.0' profile='Immersive'>", false);
        emisor.Emitir("  <Scene>", false);
    } else if (!SinCabecera(r)) {
        // Trailing blanks and line ends are cut before the header is emitted, so "<Scene>\r\n"
        // goes out as "<Scene>". A header of nothing but those characters writes nothing.
        size_t fin = r->cabecera.find_last_not_of(" \r\n");
        if (fin != std::string::npos) emisor.Emitir(r->cabecera.substr(0, fin + 1), false);
    }
}

bool EscritorEscena::EscribirSubarbol(NodoArbol* elemento, ListaLineas* salida,
                                      const TipoRaiz* raiz, const AjustesEscritura& ajustes) {
    if (!elemento || !salida || !raiz) return false;
    DestinoLista lista(*salida);
    EmisorLineas emisor(lista, ajustes);
    defs.Empezar(elemento);
    // In a whole scene this flag comes down from node to node. A subtree starts below its
    // ancestors, so they are searched here; one ancestor of a type that is not nested is enough.
    bool sinAnidar = false;
    for (const NodoArbol* a = elemento->padre; a && !sinAnidar; a = a->padre)
        if (a->EsNodo()) sinAnidar = emisor.EsSinAnidamiento(a->GetNodo()->tipo);
    if (raiz->codificacion != "VRML")
        EscritorXml(emisor, defs, Nodos(raiz)).Escribir(elemento, 0, sinAnidar);
    else
        EscritorClasico(emisor).Escribir(elemento, 0, sinAnidar);
    lista.Cerrar();
    defs.Terminar();
    return true;
}
