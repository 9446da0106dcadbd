// The editing of the scene window: the tree's door, the editing operations and one undo
// stack per scene. It keeps the tree view in step with every change the door reports,
// makes the modified flag follow the stack's clean state and answers the operations'
// dialogs with the utility dialog's pages.
#pragma once

#include "editing/EdicionArbol.h"
#include "editing/ObservadorArbol.h"
#include "editing/PeticionesEdicion.h"
#include "editing/PuertaArbol.h"
#include "editing/RecuentoEscena.h"

#include <QObject>

#include <string>

class QUndoStack;
class TfrmEscena;
class TModeloArbol;
struct ServiciosEscena;

class TEdicionEscena : public QObject, public ObservadorArbol, public PeticionesEdicion {
    Q_OBJECT
public:
    TEdicionEscena(TfrmEscena& ventana, EscenaAbierta& escena, TModeloArbol& modelo,
                   const ServiciosEscena& servicios);
    ~TEdicionEscena() override;

    EdicionArbol& Edicion() { return edicion; }
    PuertaArbol& Puerta() { return puerta; }
    QUndoStack& Pila() { return *pila; }

    void Deshacer();
    void Rehacer();
    bool PuedeDeshacer() const;
    bool PuedeRehacer() const;
    // A scene just started or read, or a tree replaced: no undo, the statistics counted
    // again, and the stack is clean only when the scene is not modified.
    void Limpiar();
    // The scene was saved when it is no longer modified: the stack is clean here.
    void SeguirGuardado();
    // The statistics line, kept in step with the edits.
    std::string TextoEstadistica();
    // The tree was changed without the door: the statistics are counted again.
    void Recontar() { recuento.Invalidar(); }
    // The tree changed since the code page was last written.
    bool CodigoAtrasado() const { return codigoAtrasado; }
    void CodigoAlDia() { codigoAtrasado = false; }

    // The commands on the selected element.
    void EliminarSeleccionado();
    std::string CopiarSeleccionado(bool cortar);
    void PegarTexto(const std::string& texto);
    void EditarSeleccionado();
    void PedirInsertarComentario();
    void PedirInsertarUSE();
    void PedirInsertarRuta();

    // ObservadorArbol
    void Insertado(NodoArbol* elemento) override;
    void AQuitar(NodoArbol* elemento) override;
    void Cambiado(NodoArbol* elemento) override;
    void Registrar(std::unique_ptr<ComandoEdicion> comando) override;
    void EmpezarLote() override;
    void TerminarLote() override;
    NodoArbol* Seleccionado() override;
    void Seleccionar(NodoArbol* elemento) override;
    void Expandir(NodoArbol* elemento, bool subarbol) override;

    // PeticionesEdicion
    bool PedirUSE(std::string& def, std::string& tipo) override;
    bool PedirComentario(std::string& texto) override;
    bool PedirRuta(std::string& fromNode, std::string& fromField, std::string& toNode,
                   std::string& toField) override;
    void EnfocarEditor() override;

signals:
    // Every change the door reports (valor: one text of the element), and the end of a
    // batch of changes (elemento null), for the views that follow the tree.
    void ArbolCambiado(NodoArbol* elemento, bool valor);

private:
    // The code page or the tree texts, the statistics and the caption after a change.
    void Actualizar();

    TfrmEscena& ventana;
    EscenaAbierta& escena;
    TModeloArbol& modelo;
    const ServiciosEscena& servicios;
    PuertaArbol puerta;
    RecuentoEscena recuento;
    EdicionArbol edicion;
    QUndoStack* pila;
    bool enLote = false;
    bool limpiando = false;
    bool codigoAtrasado = false;
};
