/*
 * Joins the scene's edits to the tree view, the undo stack and the modified flag. A command on the
 * selected element goes to edicion; the changes come back through the observer methods, which
 * update the model's rows and emit ArbolCambiado, and Registrar puts the finished command on the
 * stack. Undo and redo run that command through the same door and then refresh the window. The
 * stack's clean state drives escena.modificada, except while Limpiar empties the stack.
 */
#include "shell/TEdicionEscena.h"

#include "dialogs/TfrmUtilidad.h"
#include "editing/ComandoEdicion.h"
#include "model/NodoArbol.h"
#include "shell/TComandoDeshacer.h"
#include "shell/TModeloArbol.h"
#include "shell/TfrmEscena.h"

#include <QTreeView>
#include <QUndoStack>

namespace {

// Clipboard text in lines: CR LF, LF and CR end a line.
ListaLineas Partir(const std::string& texto) {
    ListaLineas lineas;
    std::string linea;
    for (size_t i = 0; i < texto.size(); ++i) {
        const char c = texto[i];
        if (c == '\r' || c == '\n') {
            lineas.push_back(std::move(linea));
            // A moved-from string has an unspecified value, so it is emptied before the next line
            // is gathered.
            linea.clear();
            if (c == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') ++i;
        } else {
            linea += c;
        }
    }
    // A final line end adds no empty line: "a\r\nb\n" gives "a" and "b", while "a\n\n" gives "a"
    // and "". Empty text still gives one empty line, so the result is never empty.
    if (!linea.empty() || lineas.empty()) lineas.push_back(std::move(linea));
    return lineas;
}

} // namespace

// The door is declared before edicion, which takes a reference to it, and so is built first. The
// window, scene, model and services are held by reference and must outlive this object.
TEdicionEscena::TEdicionEscena(TfrmEscena& ventana, EscenaAbierta& escena, TModeloArbol& modelo,
                               const ServiciosEscena& servicios)
    : QObject(&ventana), ventana(ventana), escena(escena), modelo(modelo), servicios(servicios),
      puerta(this), edicion(escena, puerta, servicios.gestor), pila(new QUndoStack(this)) {
    puerta.PonerRecuento(&recuento);
    edicion.prefijoRutado = servicios.prefijoRutado;
    edicion.sufijoRutado = servicios.sufijoRutado;
    // Undoing back to the clean point marks the scene unmodified again, and leaving that point
    // marks it modified.
    connect(pila, &QUndoStack::cleanChanged, this, [this](bool limpia) {
        if (!limpiando) this->escena.modificada = !limpia;
    });
}

TEdicionEscena::~TEdicionEscena() {
    // The commands go before the tree they point into.
    pila->clear();
}

void TEdicionEscena::Actualizar() {
    codigoAtrasado = true;
    if (ventana.PaginaCodigoActiva())
        ventana.RefrescarCodigo();
    else
        ventana.Refrescar();
}

void TEdicionEscena::Deshacer() {
    if (!pila->canUndo()) return;
    pila->undo();
    Actualizar();
}

void TEdicionEscena::Rehacer() {
    if (!pila->canRedo()) return;
    pila->redo();
    Actualizar();
}

bool TEdicionEscena::PuedeDeshacer() const {
    return pila->canUndo();
}

bool TEdicionEscena::PuedeRehacer() const {
    return pila->canRedo();
}

std::string TEdicionEscena::TextoEstadistica() {
    recuento.Asegurar(escena.raiz);
    return recuento.Texto();
}

void TEdicionEscena::Limpiar() {
    recuento.Invalidar();
    // Clearing the stack can emit cleanChanged, which would overwrite the flag; it is saved here,
    // shielded by limpiando and put back at the end.
    const bool modificada = escena.modificada;
    limpiando = true;
    pila->clear();
    // An emptied stack counts as clean. resetClean leaves it with no clean point, so undoing later
    // edits cannot mark a modified scene as unmodified.
    if (modificada) pila->resetClean();
    limpiando = false;
    escena.modificada = modificada;
}

void TEdicionEscena::SeguirGuardado() {
    // Saved after three edits, the clean point is at index 3: one undo makes the scene modified,
    // and the redo makes it unmodified again.
    if (!escena.modificada && !pila->isClean()) pila->setClean();
}

void TEdicionEscena::EliminarSeleccionado() {
    edicion.EliminarElemento(ventana.ElementoSeleccionado());
}

std::string TEdicionEscena::CopiarSeleccionado(bool cortar) {
    NodoArbol* e = ventana.ElementoSeleccionado();
    if (!e) return {};
    return cortar ? edicion.Cortar(e) : edicion.Copiar(e);
}

void TEdicionEscena::PegarTexto(const std::string& texto) {
    NodoArbol* e = ventana.ElementoSeleccionado();
    if (!escena.raiz || !e) return;
    // The warning needs both a failed paste and text that was not read; text that was read but not
    // inserted gives no message here.
    if (!edicion.PegarLineas(Partir(texto), e) && !edicion.textoLeido)
        Mensaje("The text contained in the clipboard is not X3D/QVR code.",
                TipoMensaje::Advertencia);
}

void TEdicionEscena::EditarSeleccionado() {
    edicion.EditarElemento(ventana.ElementoSeleccionado(), *this);
}

void TEdicionEscena::PedirInsertarComentario() {
    NodoArbol* e = ventana.ElementoSeleccionado();
    if (!e) {
        Mensaje("To add a comment, you must select a node.", TipoMensaje::Informacion);
        return;
    }
    std::string texto;
    if (!PedirComentario(texto)) return;
    if (NodoArbol* comentario = edicion.InsertarComentario(e, texto)) Seleccionar(comentario);
}

void TEdicionEscena::PedirInsertarUSE() {
    std::string def, tipo;
    if (!servicios.utilidad || !servicios.utilidad->PedirUSE(escena.raiz, def, tipo)) return;
    edicion.InsertarUSE(ventana.ElementoSeleccionado(), def, tipo);
}

void TEdicionEscena::PedirInsertarRuta() {
    std::string fromNode, fromField, toNode, toField;
    if (!PedirRuta(fromNode, fromField, toNode, toField)) return;
    NodoArbol* e = ventana.ElementoSeleccionado();
    // With no selection, or a selected element that is not a node, the route is inserted from the
    // scene's root.
    edicion.InsertarRuta(e && e->EsNodo() ? e : escena.raiz, fromNode, fromField, toNode, toField);
}

void TEdicionEscena::Insertado(NodoArbol* elemento) {
    codigoAtrasado = true;
    // Within a batch the row is left alone, since TerminarLote reloads the whole model; the signal
    // still goes out for each change.
    if (!enLote) modelo.InsertarFila(elemento);
    emit ArbolCambiado(elemento, false);
}

void TEdicionEscena::AQuitar(NodoArbol* elemento) {
    codigoAtrasado = true;
    if (!enLote) modelo.QuitarFila(elemento);
    emit ArbolCambiado(elemento, false);
}

void TEdicionEscena::Cambiado(NodoArbol* elemento) {
    codigoAtrasado = true;
    if (!enLote) modelo.RefrescarElemento(elemento);
    emit ArbolCambiado(elemento, true);
}

void TEdicionEscena::Registrar(std::unique_ptr<ComandoEdicion> comando) {
    // The stack takes ownership, and may merge the command into the previous one and delete it.
    // The edit is already in the tree, so the redo made by push changes nothing.
    pila->push(new TComandoDeshacer(puerta, std::move(comando), [this](NodoArbol* e) {
        if (e) Seleccionar(e);
    }));
    Actualizar();
}

void TEdicionEscena::EmpezarLote() {
    enLote = true;
}

void TEdicionEscena::TerminarLote() {
    enLote = false;
    // The rows were not updated during the batch, so the model is set again from the root. The
    // null element then tells listeners that the batch has ended.
    modelo.PonerRaiz(escena.raiz);
    ventana.TreeView->expand(modelo.Indice(escena.raiz));
    emit ArbolCambiado(nullptr, false);
}

NodoArbol* TEdicionEscena::Seleccionado() {
    return ventana.ElementoSeleccionado();
}

void TEdicionEscena::Seleccionar(NodoArbol* elemento) {
    // During a batch the model's rows may not match the tree, so selection requests are dropped,
    // as Expandir does.
    if (enLote || !elemento) return;
    ventana.Seleccionar(elemento);
    ventana.MostrarEnEditor(elemento);
}

void TEdicionEscena::Expandir(NodoArbol* elemento, bool subarbol) {
    if (enLote) return;
    const QModelIndex indice = modelo.Indice(elemento);
    if (!indice.isValid()) return;
    if (subarbol)
        ventana.TreeView->expandRecursively(indice);
    else
        ventana.TreeView->expand(indice);
}

bool TEdicionEscena::PedirUSE(std::string& def, std::string& tipo) {
    return servicios.utilidad && servicios.utilidad->PedirUSE(escena.raiz, def, tipo);
}

bool TEdicionEscena::PedirComentario(std::string& texto) {
    return servicios.utilidad && servicios.utilidad->PedirComentario(texto);
}

bool TEdicionEscena::PedirRuta(std::string& fromNode, std::string& fromField, std::string& toNode,
                               std::string& toField) {
    if (!servicios.utilidad) return false;
    // Stands in for a prefix or suffix that the services do not supply.
    const std::string vacio;
    return servicios.utilidad->PedirRuta(escena.raiz,
                                         servicios.prefijoRutado ? *servicios.prefijoRutado : vacio,
                                         servicios.sufijoRutado ? *servicios.sufijoRutado : vacio,
                                         fromNode, fromField, toField, toNode);
}

void TEdicionEscena::EnfocarEditor() {
    if (servicios.enfocarEditor) servicios.enfocarEditor();
}
