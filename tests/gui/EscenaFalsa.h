// A scene window for the main window's tests: holds a scene with just a root and records
// the operations the commands ask for.
#pragma once

#include "editing/EscenaAbierta.h"
#include "editing/VentanaEscena.h"
#include "model/NodoArbol.h"

#include <QWidget>
#include <string>
#include <vector>

// Holds a real EscenaAbierta whose tree is just a root, and notes many of the requests it gets as
// text in ordenes, in the order they come, for a test to compare. Nueva builds that tree for the
// constructor, NuevaEscena and AbrirComo, and no file is read. The public fields at the end serve
// both ways: a test sets answers such as puedeCerrar or seleccion beforehand, and reads ordenes
// and codigo afterwards.
class EscenaFalsa : public QWidget, public VentanaEscena {
public:
    EscenaFalsa() { Nueva("?:\\New Scene.x3d", 0); }

    void Nueva(const std::string& fichero, int tipo) {
        NodoArbol* raiz = NodoArbol::CrearElemento(ELEM_RAIZ);
        raiz->GetRaiz()->fichero = fichero;
        raiz->GetRaiz()->tipoEscena = static_cast<uint8_t>(tipo);
        escena.PonerRaiz(raiz);
        // A new scene starts out modified; AbrirComo has to clear the flag after its call to this
        // method, not before.
        escena.modificada = true;
    }

    EscenaAbierta& Escena() override { return escena; }
    void NuevaEscena(GestorNodos* nodos, GestorTipos*) override {
        ordenes.push_back("NuevaEscena");
        Nueva("?:\\New Scene.x3d", nodos ? nodos->tipoEscena : 0);
    }
    void AbrirComo(const std::string& fichero, int tipo, NodoArbol* arbol) override {
        ordenes.push_back("AbrirComo " + fichero + " " + std::to_string(tipo) +
                          (arbol ? " arbol" : ""));
        // A tree passed in is deleted, not shown, so the caller must not use it afterwards. Its
        // presence survives as the " arbol" ending of the recorded order.
        if (arbol) NodoArbol::BorrarSubarbol(arbol);
        Nueva(fichero, tipo);
        escena.modificada = false;
    }
    bool PuedeCerrar() override {
        ordenes.push_back("PuedeCerrar");
        return puedeCerrar;
    }
    void PonerFichero(const std::string& fichero) override {
        escena.raiz->GetRaiz()->fichero = fichero;
        MarcarModificada(false);
    }
    // The argument does not choose the state: any call leaves the scene modified, and so does
    // PonerFichero, which ends here.
    void MarcarModificada(bool) override { escena.modificada = true; }
    bool EstaModificada() override { return escena.modificada; }
    void RefrescarCodigo() override {}
    void RefrescarTextos() override {}
    void Refrescar() override {}
    void BorrarCopiasPrueba(const std::string&) override {}
    void PonerBusqueda(const std::string& texto, int ambito, bool mayusculas) override {
        escena.PonerBusqueda(texto, ambito, mayusculas);
    }
    void BuscarSiguiente() override {
        ordenes.push_back("BuscarSiguiente " + escena.textoBusqueda);
    }
    bool BuscarEnCodigo(const std::string& texto, bool) override {
        ordenes.push_back("BuscarEnCodigo " + texto);
        return true;
    }
    NodoArbol* ElementoSeleccionado() override { return nullptr; }
    bool PaginaCodigoActiva() override { return paginaCodigo; }
    void MostrarCodigo(const ListaLineas& lineas) override { codigo = lineas; }
    std::string SeleccionCodigo() override { return seleccion; }
    int LineaCursor() override { return 4; }
    int NumeroLineas() override { return 20; }
    void ExpandirSeleccionado(bool expandir) override {
        ordenes.push_back(expandir ? "Expandir" : "Ocultar");
    }

    EscenaAbierta escena;
    std::vector<std::string> ordenes;
    bool puedeCerrar = true;
    bool paginaCodigo = false;
    std::string seleccion;
    ListaLineas codigo;
};
