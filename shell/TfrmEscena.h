// The scene window: the single holder of the scene being edited (EscenaAbierta), shown on
// a tree page, a view over the scene tree, and a read-only code page with the writer's
// text. Every change of the scene goes through its operations, which keep tree, tree
// view, code page, modified flag and caption in step.
#pragma once

#include "editing/EscenaAbierta.h"
#include "editing/RevisionProblemas.h"
#include "editing/VentanaEscena.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <string>

class GestorVRML;
class QPlainTextEdit;
class QTabWidget;
class QTreeView;
class TColoreador;
class TEdicionEscena;
class TModeloArbol;
class TfrmUtilidad;

// What the scene window borrows from the main window.
struct ServiciosEscena {
    GestorVRML* gestor = nullptr;
    GestorNodos* nodosX3D = nullptr;
    GestorTipos* tiposX3D = nullptr;
    GestorNodos* nodosQVR = nullptr;
    GestorTipos* tiposQVR = nullptr;
    ListaLineas* lineasTrabajo = nullptr;
    std::string* prefijoRutado = nullptr;
    std::string* sufijoRutado = nullptr;
    std::function<void()> actualizarEstado; // the main window's status bar
    std::function<bool()> guardarEscena;    // the Save command
    std::function<void()> repintarPrincipal;
    TfrmUtilidad* utilidad = nullptr; // the problems page of the review
    // The node editor's operations; nothing happens until there is one.
    std::function<void(NodoArbol*)> mostrarElemento;
    std::function<void()> enfocarEditor;
    // The code editor on the lines with the caret at the column and line (from 1); true when
    // the user kept the changes. Without it the review's edit step keeps nothing.
    std::function<bool(ListaLineas&, std::string&, int, int, uint8_t, bool&)> editarCodigo;
};

class TfrmEscena : public QWidget, public VentanaEscena {
    Q_OBJECT
public:
    // Starts a scene of the default kind with the main window's catalogues of that kind.
    explicit TfrmEscena(const ServiciosEscena& servicios, QWidget* parent = nullptr);
    ~TfrmEscena() override;

    EscenaAbierta& Escena() override { return escena; }

    void NuevaEscena(GestorNodos* nodos, GestorTipos* tipos) override;
    void AbrirComo(const std::string& fichero, int tipo, NodoArbol* arbol) override;
    // Reads the main window's work lines (the code editor's text) into a new tree.
    void ReleerTexto(const std::string& fichero, bool modificada);
    bool PuedeCerrar() override;
    void PonerFichero(const std::string& fichero) override;
    void MarcarModificada(bool refrescar) override;
    bool EstaModificada() override { return escena.modificada; }
    void RefrescarCodigo() override;
    void RefrescarTextos() override;
    void Refrescar() override;
    void BorrarCopiasPrueba(const std::string& fichero) override;
    void Estadistica();

    void PonerBusqueda(const std::string& texto, int ambito, bool mayusculas) override;
    void BuscarSiguiente() override;
    bool BuscarEnCodigo(const std::string& texto, bool mayusculas) override;

    NodoArbol* ElementoSeleccionado() override;
    void Seleccionar(NodoArbol* elemento) override;
    bool PaginaCodigoActiva() override;
    void MostrarCodigo(const ListaLineas& lineas) override;
    std::string SeleccionCodigo() override;
    int LineaCursor() override;
    int NumeroLineas() override;
    void ExpandirSeleccionado(bool expandir) override;

    // Editing, with undo and redo (TEdicionEscena).
    TEdicionEscena* Edicion() { return edicion; }
    EdicionArbol* EdicionEscena() override;
    PuertaArbol* PuertaEscena() override;
    void Deshacer() override;
    void Rehacer() override;
    bool PuedeDeshacer() override;
    bool PuedeRehacer() override;
    void EliminarSeleccionado() override;
    std::string CopiarSeleccionado(bool cortar) override;
    void PegarTexto(const std::string& texto) override;
    void EditarSeleccionado() override;
    void PedirInsertarComentario() override;
    void PedirInsertarUSE() override;
    void PedirInsertarRuta() override;
    // Shows the element in the node editor.
    void MostrarEnEditor(NodoArbol* elemento) { MostrarElemento(elemento); }

    // The tree view over the tree: with no parent the view shows the tree from its root;
    // otherwise the element, linked as the parent's last child, gets its row.
    void ConstruirItems(NodoArbol* elemento, NodoArbol* padre);
    // After an element has been linked anywhere into the tree.
    void CrearItems(NodoArbol* elemento);
    // Destroys the element and its subtree; with conItem the node editor is cleared too.
    void QuitarElemento(NodoArbol* elemento, bool conItem);

    // A tree just read becomes the scene: root expanded and selected, then its first node
    // selected. With none, an empty scene of the current catalogues.
    void ColocarArbol(NodoArbol* arbol);

    // The review steps that need windows; by default the problems page and the code editor.
    void PonerRevision(RevisionProblemas* revision);
    // The utility dialog, when it is created after this window.
    void PonerUtilidad(TfrmUtilidad* utilidad) { servicios.utilidad = utilidad; }

    QTabWidget* Carpetas;
    QWidget* TabEscena;
    QWidget* TabCodigo;
    QTreeView* TreeView;
    QPlainTextEdit* Codigo;
    TModeloArbol* modelo;

    static constexpr const char* TEXTO_PREGUNTA_GUARDAR =
        "The current scene has been modified.           \n\n Do you want to save the "
        "changes?         ";

signals:
    // A new tree became the scene (new, opened or read again).
    void ArbolColocado();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    bool event(QEvent* evento) override;

private:
    class RevisionVentanas;

    // The reader of the scene kind, with skip first line and messages on.
    EscenaAbierta::LectorEscena Lector(uint8_t tipo);
    void ReconstruirIconos();
    void PonerTitulo();
    void ActualizarEstado();
    void MostrarElemento(NodoArbol* elemento);
    void CambiarPagina();
    void Colapsar(const QModelIndex& indice);
    bool TeclaArbol(class QKeyEvent* tecla);
    bool TeclaCodigo(class QKeyEvent* tecla);

    ServiciosEscena servicios;
    EscenaAbierta escena;
    std::unique_ptr<RevisionVentanas> revisionVentanas;
    RevisionProblemas* revision;
    TColoreador* coloreador;
    TEdicionEscena* edicion = nullptr;
    // The code page's text is made only while the page is shown: set when the text on it is
    // not the scene's (the page is then empty until it is shown).
    bool codigoPendiente = false;
    // Defers the code page while it is hidden; true when it did.
    bool AplazarCodigo();
};
