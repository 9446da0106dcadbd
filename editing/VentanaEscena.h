// What the main window's commands ask of the scene window. The scene window holds the
// scene (EscenaAbierta) and keeps tree, view and modified flag in step; the commands
// stay thin and go through these operations only.
#pragma once

#include "base/Utilidad.h"

#include <string>

class EdicionArbol;
class EscenaAbierta;
class GestorNodos;
class GestorTipos;
class NodoArbol;
class PuertaArbol;

class VentanaEscena {
public:
    virtual ~VentanaEscena() = default;

    // The scene held by the window: root, catalogues, modified flag, statistics, search.
    virtual EscenaAbierta& Escena() = 0;

    virtual void NuevaEscena(GestorNodos* nodos, GestorTipos* tipos) = 0;
    // kind 0 X3D, 1 QVR; a tree already read (owned from then on) or none.
    virtual void AbrirComo(const std::string& fichero, int tipo, NodoArbol* arbol) = 0;
    virtual bool PuedeCerrar() = 0;
    virtual void PonerFichero(const std::string& fichero) = 0;
    virtual void MarcarModificada(bool refrescar) = 0;
    virtual bool EstaModificada() = 0;
    virtual void RefrescarCodigo() = 0;
    virtual void RefrescarTextos() = 0;
    virtual void Refrescar() = 0;
    virtual void BorrarCopiasPrueba(const std::string& fichero) = 0;

    virtual void PonerBusqueda(const std::string& texto, int ambito, bool mayusculas) = 0;
    virtual void BuscarSiguiente() = 0;
    // Selects the next match of the text in the code page after its selection; false when
    // there is none.
    virtual bool BuscarEnCodigo(const std::string& texto, bool mayusculas) = 0;

    // The element of the selected item, or none.
    virtual NodoArbol* ElementoSeleccionado() = 0;
    // Selects the element's item and shows it; an element without an item changes nothing.
    virtual void Seleccionar(NodoArbol* /*elemento*/) {}
    // The tree editing and the tree's door of the scene, none while no scene is edited.
    virtual EdicionArbol* EdicionEscena() { return nullptr; }
    virtual PuertaArbol* PuertaEscena() { return nullptr; }
    // Whether the code page (not the tree page) is the active page.
    virtual bool PaginaCodigoActiva() = 0;
    // Puts the lines into the code page, coloured, keeping its selection.
    virtual void MostrarCodigo(const ListaLineas& lineas) = 0;
    // The selected text of the code page.
    virtual std::string SeleccionCodigo() = 0;
    // Caret line of the code page (from 0) and its number of lines.
    virtual int LineaCursor() = 0;
    virtual int NumeroLineas() = 0;
    // Expands or collapses the selected item and everything below it.
    virtual void ExpandirSeleccionado(bool expandir) = 0;

    // Undo and redo of the edits of the scene.
    virtual void Deshacer() {}
    virtual void Rehacer() {}
    virtual bool PuedeDeshacer() { return false; }
    virtual bool PuedeRehacer() { return false; }
    // The editing commands on the selected element. Copy and cut give the scene text for
    // the clipboard; paste reads clipboard text.
    virtual void EliminarSeleccionado() {}
    virtual std::string CopiarSeleccionado(bool /*cortar*/) { return {}; }
    virtual void PegarTexto(const std::string& /*texto*/) {}
    virtual void EditarSeleccionado() {}
    virtual void PedirInsertarComentario() {}
    virtual void PedirInsertarUSE() {}
    virtual void PedirInsertarRuta() {}
};
