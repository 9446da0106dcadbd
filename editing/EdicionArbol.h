// The operations that change a scene tree: inserting nodes, comments, USE references and
// ROUTEs, deleting, copying and pasting scene text, reordering siblings, editing an
// element and keeping the toolkit import of QVR scenes. They decide what to do first and
// then change the tree only through the door (PuertaArbol), one edit per operation; they
// talk to the person through the person interface.
#pragma once

#include "base/Utilidad.h"

#include <cstdint>
#include <string>

class EscenaAbierta;
class GestorVRML;
class NodoArbol;
class PeticionesEdicion;
class PuertaArbol;

class EdicionArbol {
public:
    // The scene, its door and the reader and writer, borrowed; the routing affixes of the
    // main window, when there are any.
    EdicionArbol(EscenaAbierta& escena, PuertaArbol& puerta, GestorVRML* gestor);

    NodoArbol* InsertarNodo(const std::string& tipo, NodoArbol* destino);
    NodoArbol* InsertarEnTransform(const std::string& tipo, NodoArbol* destino);
    NodoArbol* InsertarNodoConCampo(const std::string& tipo, const std::string& campo,
                                    const std::string& valor);
    NodoArbol* InsertarComentario(NodoArbol* destino, const std::string& texto);
    void InsertarUSE(NodoArbol* destino, const std::string& def, const std::string& tipo);
    void InsertarRuta(NodoArbol* destino, const std::string& fromNode, const std::string& fromField,
                      const std::string& toNode, const std::string& toField);
    void CrearRuta(NodoArbol* padre, NodoArbol* origen, NodoArbol* destino);

    // False when nothing was removed (a value field, an empty field, a PROTO, a refused
    // question).
    bool EliminarElemento(NodoArbol* elemento);
    // The scene text of the element for the clipboard; copiado gets the element whose
    // text it is (the parent node for a value field), which Cortar deletes.
    std::string Copiar(NodoArbol* elemento, NodoArbol** copiado = nullptr);
    std::string Cortar(NodoArbol* elemento);
    // Reads the lines as scene text of the scene's kind and places its top-level elements
    // at the target. False when the text does not read without problems (textoLeido false,
    // nothing said) or when nothing in it could be placed (said so).
    bool PegarLineas(const ListaLineas& lineas, NodoArbol* destino);
    // Moves an element of a pasted tree into the scene; false when it has no place there
    // (a field, a PROTO), and it stays in the pasted tree.
    bool ColocarPegado(NodoArbol* destino, NodoArbol* pegado, bool refrescar);
    // Drag and drop: the element goes in front of its sibling; nothing for other pairs.
    bool MoverDelante(NodoArbol* arrastrado, NodoArbol* hermano);
    // A USE, comment or ROUTE in its dialog; fields, nodes and the root in the node editor.
    void EditarElemento(NodoArbol* elemento, PeticionesEdicion& peticiones);
    // A new value for a value field; repeated values of the same field make one edit.
    void CambiarValor(NodoArbol* campo, const std::string& valor);

    bool HayNodoUIToolkit() const;
    void AsegurarImport();

    // Whether the last PegarLineas read its text without problems.
    bool textoLeido = false;
    const std::string* prefijoRutado = nullptr;
    const std::string* sufijoRutado = nullptr;

    static constexpr const char* PREGUNTA_BORRAR_ESCENA = "Delete the whole scene?";
    static constexpr const char* COMENTARIO_TOOLKIT = "#User Interface ToolKit";

private:
    // A node element of the catalogue entry with all its fields, not linked anywhere.
    NodoArbol* CrearNodo(const std::string& tipo, const struct Nodo* entrada);
    std::string NombrePorDefecto(const std::string& tipo) const;
    // The first element from e upwards that is the root or a node-list field.
    NodoArbol* Contenedor(NodoArbol* e) const;
    uint8_t TipoEscena() const;

    EscenaAbierta& escena;
    PuertaArbol& puerta;
    GestorVRML* gestor;
};
