// The 3D preview dock: the open scene drawn in-process, kept in step with the edits. A
// changed value of a node the preview knows is set in place; any other change writes the
// preview text again after a short pause. A click on a shape selects its element; the
// selected element is outlined. A scene the reader refuses shows the reader's message.
#pragma once

#include "preview/EscritorVista.h"
#include "preview/TablasCoin.h"

#include <QDockWidget>

#include <functional>
#include <string>

class NodoArbol;
class QComboBox;
class QLabel;
class QTimer;
class TLienzoVista;

class TfrmVista3D : public QDockWidget {
    Q_OBJECT
public:
    // raizActual gives the scene's root at each write (it may change under the dock).
    TfrmVista3D(std::function<NodoArbol*()> raizActual, QWidget* parent = nullptr);

    // A new tree: written at once.
    void EscenaNueva();
    // An element changed (valor: one of its texts) or the tree's shape changed (elemento
    // null: many changes at once).
    void Cambio(NodoArbol* elemento, bool valor);
    void Seleccionar(const NodoArbol* elemento);
    // Writes and reads the preview now, when a write is pending (or always with forzar).
    void Actualizar(bool forzar = false);

    TLienzoVista* Lienzo() { return lienzo; }
    QString Mensaje() const;
    const TextoVista& Texto() const { return texto; }
    static constexpr int PAUSA_MS = 120;

signals:
    void Elegido(NodoArbol* elemento);

private:
    void Elegir(const std::vector<int32_t>& camino);
    void PonerPuntosVista();

    std::function<NodoArbol*()> raizActual;
    TablasCoin tablas;
    TextoVista texto;
    const NodoArbol* raizEscrita = nullptr;
    const NodoArbol* seleccionado = nullptr;
    TLienzoVista* lienzo;
    QComboBox* puntosVista;
    QLabel* mensaje;
    QTimer* pausa;
    bool pendiente = false;
};
