// A file chosen in a gallery goes into the scene: into the selected url field, or into the
// url field of a new node of the gallery's kind (ImageTexture, Inline, AudioClip or, in a
// QVR scene, SoundBuffer). The path is escaped as a string of a url value first.
#pragma once

#include <cstdint>
#include <string>

class EdicionArbol;
class NodoArbol;

class InsercionGaleria {
public:
    // The url value of the path: in double quotes, each backslash and double quote escaped
    // with a backslash; in the XML encoding an "&" that would begin a reference is written
    // as "&amp;", so that the saved scene reads back the same path.
    static std::string ValorUrl(const std::string& ruta, const std::string& codificacion);
    // The node type that receives a file of the gallery in a scene of the kind (0 X3D,
    // 1 QVR); empty for an unknown gallery.
    static std::string TipoNodo(int galeria, uint8_t tipoEscena);
    // Puts the path into the scene of the root through the editing operations; the element
    // that got the value (the url field or the new node), or none when nothing got it.
    static NodoArbol* Insertar(EdicionArbol& edicion, const NodoArbol* raiz,
                               NodoArbol* seleccionado, int galeria, const std::string& ruta);
};
