// Turns a scene tree back into text lines with the scene's first lines and closing lines:
// as X3D XML (EscritorXml) or in the classic encoding (EscritorClasico), by the root's
// codificacion. The DEF names written are kept from write to write, for the element names
// of later USEs.
#pragma once

#include "base/Utilidad.h"
#include "catalog/AjustesEscritura.h"
#include "model/TiposDEF.h"

#include <string>
#include <string_view>

class DestinoLineas;
class EmisorLineas;
class GestorNodos;
class NodoArbol;
class TipoRaiz;

class EscritorEscena {
public:
    EscritorEscena(const GestorNodos* nodosX3D = nullptr, const GestorNodos* nodosQVR = nullptr);

    void Catalogos(const GestorNodos* nodosX3D, const GestorNodos* nodosQVR);

    // The whole scene with its header and closing lines; the progress page is shown from
    // 500 elements. False when the root or the list is missing. The list is emptied first.
    // Nodes under node-valued fields get that field's name as their containerField value.
    // Without settings: indentation 3, every node nested, the standard first line.
    bool EscribirEscena(NodoArbol* raiz, ListaLineas* salida, int numElementos,
                        const AjustesEscritura& ajustes = {});
    // The same into a destination, which is closed at the end (LineasAFichero: a save that
    // never holds the whole text).
    bool EscribirEscena(NodoArbol* raiz, DestinoLineas& salida, int numElementos,
                        const AjustesEscritura& ajustes = {});
    // One element and its descendants at level 0, without header and without progress.
    bool EscribirSubarbol(NodoArbol* elemento, ListaLineas* salida, const TipoRaiz* raiz,
                          const AjustesEscritura& ajustes = {});

private:
    // The first line and header of a classic scene; whether the first line is VRML97's.
    bool CabeceraClasica(NodoArbol* raiz, DestinoLineas& salida, EmisorLineas& emisor,
                         const AjustesEscritura& ajustes);
    void CabeceraXml(const TipoRaiz* r, EmisorLineas& emisor);
    // The catalogue of the scene's kind.
    const GestorNodos* Nodos(const TipoRaiz* raiz) const;

    const GestorNodos* nodosX3D;
    const GestorNodos* nodosQVR;
    TiposDEF defs;
};
