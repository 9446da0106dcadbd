// Turns a scene tree back into text lines, as X3D XML or in the classic encoding, by the
// root's codificacion. Each encoding walks the tree with its own explicit stack, so deep
// scenes never exhaust the call stack. Values equal to their catalogue default are left out.
#pragma once

#include "base/DestinoLineas.h"
#include "base/Utilidad.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

class GestorNodos;
class NodoArbol;
class TipoRaiz;
struct Nodo;

class EscritorEscena {
public:
    EscritorEscena(const GestorNodos* nodosX3D = nullptr, const GestorNodos* nodosQVR = nullptr);

    void Catalogos(const GestorNodos* nodosX3D, const GestorNodos* nodosQVR);

    // The whole scene with its header and closing lines; the progress page is shown from
    // 500 elements. False when the root or the list is missing. The list is emptied first.
    // Nodes under node-valued fields get that field's name as their containerField value.
    bool EscribirEscena(NodoArbol* raiz, ListaLineas* salida, int numElementos);
    // The same into a destination, which is closed at the end (LineasAFichero: a save that
    // never holds the whole text).
    bool EscribirEscena(NodoArbol* raiz, DestinoLineas& salida, int numElementos);
    // One element and its descendants at level 0, without header and without progress.
    bool EscribirSubarbol(NodoArbol* elemento, ListaLineas* salida, const TipoRaiz* raiz);

    // The text as it reads back from an XML attribute value in single quotes: "'", "<"
    // and every "&" that begins no reference are escaped; a reference the reader kept in
    // the value is written as it stands (EscanerXml::ReemplazarReferencias).
    // The text of an XML comment: "--" may not occur inside it.
    static std::string EscaparComentario(std::string_view texto);

private:
    friend class EscritorXml;
    friend class EscritorClasico;

    // Emitting: a new line, or joined to the last line after a space.
    void Emitir(std::string_view pieza, bool unir);
    // The text head + body + tail split at its line ends, each part a new line after the
    // prefix of the level and the extra spaces; after a "]", a one-character part gets the
    // bare indentation. With respetarCadenas, a part that goes on a double-quoted string
    // gets no prefix.
    void EscribirMultilinea(std::string_view cabeza, std::string_view cuerpo, std::string_view cola,
                            int nivel, int espacios, bool respetarCadenas = false);
    // The text split at its line ends, each part a new line without prefix.
    void EscribirLineas(std::string_view texto);
    // The first line after the indentation of the level, the others as they are.
    void EscribirTextoCrudo(std::string_view texto, int nivel);
    // Appends the indentation of the level, which stops growing after 60 levels.
    void Indentar(std::string& linea, int nivel) const;

    bool EsSinAnidamiento(std::string_view tipo) const;
    // The catalogue entry of the type, none when the selected catalogue lacks it.
    const Nodo* EntradaCatalogo(const NodoArbol* nodo) const;
    // The element name of a USE: the DEF names written, then its own type (the element name
    // it was read with), then the tree (raw XML included), then earlier writes.
    std::string TipoDeUSE(const NodoArbol* use);
    void AnotarDEF(const std::string& def, const std::string& tipo);
    // The DEF names of the elements inside raw XML text, with their element names.
    void AnotarDEFsCrudos(std::string_view texto);

    void Empezar(const TipoRaiz* raiz, DestinoLineas* salida, NodoArbol* arbol);
    void Terminar();
    void ContarElemento();

    const GestorNodos* nodosX3D;
    const GestorNodos* nodosQVR;

    // State of one write.
    const GestorNodos* nodos = nullptr;
    DestinoLineas* lineas = nullptr;
    NodoArbol* arbol = nullptr; // the top of the tree being written, for USE look-ups
    int anidamiento = 3;
    std::string sinAnidamiento;
    bool progreso = false;
    int contador = 0;
    std::unordered_map<std::string, std::string> defsEscritura; // written in this write
    std::unordered_map<std::string, std::string> defsArbol;     // all DEF names of the tree
    bool defsArbolLeidos = false;

    // DEF names written by earlier writes of the program's run, the latest type of each.
    std::unordered_map<std::string, std::string> defsAnteriores;
    // Room for the line being made, kept from line to line.
    std::string linea, prefijo, desnudo;
};
