/*
 * Shows one scene as a tree and as read-only text, and replaces, rereads and closes it. escena
 * holds the elements, modelo shows them as rows and edicion carries out the edits, so a tree must
 * leave the model and the edit layer before it is deleted. Files come in through AbrirComo and
 * edited text through ReleerTexto; both hand the new tree to ColocarArbol. The text is generated
 * from the tree only while the code page is on show, with codigoPendiente marking it as owed.
 * Refrescar brings whichever page is visible up to date.
 */
#include "shell/TfrmEscena.h"

#include "base/Interaccion.h"
#include "catalog/Configuracion.h"
#include "catalog/GestorNodos.h"
#include "catalog/GestorTipos.h"
#include "codeeditor/QtColoreado.h"
#include "codeeditor/TColoreador.h"
#include "dialogs/TfrmUtilidad.h"
#include "model/GestorVRML.h"
#include "model/NodoArbol.h"
#include "shell/TEdicionEscena.h"
#include "shell/TModeloArbol.h"

#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

constexpr int LADO_ICONO = 20;

// Pictures are read once per path for the whole run.
QIcon IconoDeRuta(const std::string& ruta) {
    // A picture that cannot be read is kept too, as an empty icon, so its file is not tried again
    // in this run. Other sizes are stretched to the square without keeping their proportions:
    // 32x16 becomes 20x20.
    static QHash<QString, QIcon> cache;
    const QString clave = QString::fromStdString(ruta);
    if (const auto it = cache.constFind(clave); it != cache.constEnd()) return *it;
    QPixmap imagen(clave);
    if (!imagen.isNull() && imagen.size() != QSize(LADO_ICONO, LADO_ICONO))
        imagen =
            imagen.scaled(LADO_ICONO, LADO_ICONO, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QIcon icono(imagen);
    cache.insert(clave, icono);
    return icono;
}

// Only the path is taken from CargarImagen; the picture itself comes through the cache.
QIcon IconoConfigurado(const std::string& fichero, const std::string& defecto) {
    std::string ruta;
    CargarImagen(&ruta, fichero, defecto);
    return IconoDeRuta(ruta);
}

// Breaks go between lines and not after the last: "a" and "b" give "a\nb", and an empty list gives
// an empty text. The size is summed first so that a long scene is joined without repeated
// reallocation.
QString Unir(const ListaLineas& lineas) {
    std::string texto;
    size_t total = 0;
    for (const std::string& l : lineas)
        total += l.size() + 1;
    texto.reserve(total);
    for (size_t i = 0; i < lineas.size(); ++i) {
        if (i) texto += '\n';
        texto += lineas[i];
    }
    return QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size()));
}

// The keys that TeclaCodigo leaves to the text view because they move the caret without typing.
bool EsTeclaDesplazamiento(int tecla) {
    switch (tecla) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return true;
    default:
        return false;
    }
}

} // namespace

// The problems page and the code editor of the main window.
class TfrmEscena::RevisionVentanas : public RevisionProblemas {
public:
    // Keeps a reference and looks the services up at each call, so the servicios given here must
    // outlive this object.
    explicit RevisionVentanas(const ServiciosEscena& servicios) : servicios(servicios) {}

    // Without the problems window the answer is -1, and without a code editor EditarCodigo below
    // answers false.
    int MostrarProblemas(const ListaLineas& problemas, const std::string& titulo) override {
        TfrmUtilidad* utilidad = servicios.utilidad;
        return utilidad ? utilidad->MostrarProblemas(problemas, titulo) : -1;
    }
    bool EditarCodigo(ListaLineas& lineas, std::string& fichero, int columna, int linea,
                      uint8_t tipoEscena, bool& cambiado) override {
        return servicios.editarCodigo &&
               servicios.editarCodigo(lineas, fichero, columna, linea, tipoEscena, cambiado);
    }

private:
    const ServiciosEscena& servicios;
};

// The order matters: edicion needs the model, and NuevaEscena at the end needs the model, the code
// view, its colourer and edicion. revisionVentanas gets this->servicios, the member, because it
// keeps a reference to it.
TfrmEscena::TfrmEscena(const ServiciosEscena& servicios, QWidget* parent)
    : QWidget(parent), servicios(servicios),
      revisionVentanas(std::make_unique<RevisionVentanas>(this->servicios)),
      revision(revisionVentanas.get()) {
    setWindowTitle("Scene");
    setMinimumSize(218, 203);

    Carpetas = new QTabWidget(this);
    TabEscena = new QWidget;
    TabCodigo = new QWidget;
    Carpetas->addTab(TabEscena, "Tree View");
    Carpetas->addTab(TabCodigo, "Code");
    auto* disposicion = new QVBoxLayout(this);
    disposicion->setContentsMargins(0, 0, 0, 0);
    disposicion->addWidget(Carpetas);

    modelo = new TModeloArbol(escena, this);
    TreeView = new QTreeView(TabEscena);
    TreeView->setModel(modelo);
    TreeView->setHeaderHidden(true);
    TreeView->setUniformRowHeights(true);
    TreeView->setIndentation(23);
    TreeView->setIconSize(QSize(LADO_ICONO, LADO_ICONO));
    TreeView->setSelectionMode(QAbstractItemView::SingleSelection);
    TreeView->setSelectionBehavior(QAbstractItemView::SelectRows);
    TreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView->setMouseTracking(true); // hot tracking
    TreeView->setDragEnabled(true);
    TreeView->setAcceptDrops(true);
    TreeView->setDropIndicatorShown(true);
    TreeView->setDragDropMode(QAbstractItemView::DragDrop);
    TreeView->setDefaultDropAction(Qt::MoveAction);
    TreeView->header()->setStretchLastSection(false);
    // The width follows the texts of the rows on show only: measuring a thousand rows at each
    // layout would cost more than the rest of the view.
    TreeView->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    TreeView->header()->setResizeContentsPrecision(0);
    TreeView->installEventFilter(this);
    TreeView->viewport()->installEventFilter(this);
    edicion = new TEdicionEscena(*this, escena, *modelo, this->servicios);
    // The model only reports a drop; the move is made by the edit layer, like the other edits.
    modelo->soltar = [this](NodoArbol* arrastrado, NodoArbol* hermano) {
        edicion->Edicion().MoverDelante(arrastrado, hermano);
    };
    auto* capaArbol = new QVBoxLayout(TabEscena);
    capaArbol->setContentsMargins(0, 0, 0, 0);
    capaArbol->addWidget(TreeView);

    Codigo = new QPlainTextEdit(TabCodigo);
    Codigo->setReadOnly(true);
    Codigo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Codigo->setLineWrapMode(QPlainTextEdit::NoWrap);
    Codigo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Codigo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Codigo->setTabChangesFocus(false);
    Codigo->setContextMenuPolicy(Qt::NoContextMenu);
    coloreador = new TColoreador(Codigo);
    Codigo->installEventFilter(this);
    Codigo->viewport()->installEventFilter(this);
    auto* capaCodigo = new QVBoxLayout(TabCodigo);
    capaCodigo->setContentsMargins(0, 0, 0, 0);
    capaCodigo->addWidget(Codigo);

    connect(Carpetas, &QTabWidget::currentChanged, this, [this] { CambiarPagina(); });
    connect(TreeView, &QTreeView::clicked, this,
            [this](const QModelIndex& i) { MostrarElemento(modelo->Elemento(i)); });
    connect(TreeView, &QTreeView::doubleClicked, this, [this] { EditarSeleccionado(); });

    const bool qvr = configuracion && configuracion->tipoEscenaPorDefecto == ESCENA_QVR;
    NuevaEscena(qvr ? servicios.nodosQVR : servicios.nodosX3D,
                qvr ? servicios.tiposQVR : servicios.tiposX3D);
    Carpetas->setCurrentWidget(TabEscena);
}

// edicion is set to null because other methods test it. The model then lets go of the root before
// BorrarArbol, so that no row points to a deleted element.
TfrmEscena::~TfrmEscena() {
    delete edicion; // its commands before the tree
    edicion = nullptr;
    BorrarCopiasPrueba(escena.Fichero());
    modelo->PonerRaiz(nullptr);
    escena.BorrarArbol();
}

// Null brings back the window's own dialogs, so revision is never null.
void TfrmEscena::PonerRevision(RevisionProblemas* nueva) {
    revision = nueva ? nueva : revisionVentanas.get();
}

void TfrmEscena::MostrarElemento(NodoArbol* elemento) {
    if (servicios.mostrarElemento) servicios.mostrarElemento(elemento);
}

void TfrmEscena::ActualizarEstado() {
    if (servicios.actualizarEstado) servicios.actualizarEstado();
}

void TfrmEscena::PonerTitulo() {
    setWindowTitle(QString::fromStdString(escena.Titulo()));
}

// PonerIconos gets a bare list, so a picture is known only by its position and the order here must
// be kept. With a configuration there are ten fixed pictures first, and type i of the catalogue
// follows at 10 + i: type 0 at 10, type 5 at 15. The fallbacks come from configuracionVD, or from
// the configuration itself when that is missing.
void TfrmEscena::ReconstruirIconos() {
    const Configuracion* c = configuracion.get();
    const Configuracion* vd = configuracionVD ? configuracionVD.get() : c;
    std::vector<QIcon> iconos;
    if (c) {
        iconos.push_back(IconoConfigurado(c->imgBlanco, vd->imgBlanco));
        iconos.push_back(IconoConfigurado(c->imgNodoArbol, vd->imgNodoArbol));
        iconos.push_back(IconoConfigurado(c->imgNodoGenericoArbol, vd->imgNodoGenericoArbol));
        iconos.push_back(IconoConfigurado(c->imgX3D20, vd->imgX3D20));
        iconos.push_back(IconoConfigurado(c->imgQVR20, vd->imgQVR20));
        iconos.push_back(IconoConfigurado(c->imgRutado, vd->imgRutado));
        iconos.push_back(IconoConfigurado(c->imgComentario, vd->imgComentario));
        iconos.push_back(IconoConfigurado(c->imgUSE, vd->imgUSE));
        iconos.push_back(IconoConfigurado(c->imgTipo, vd->imgTipo));
        iconos.push_back(IconoConfigurado("proto.bmp", "proto.bmp"));
    }
    if (const GestorTipos* tipos = escena.catalogoTipos)
        for (int i = 0; i < tipos->NumTipos(); ++i)
            iconos.push_back(IconoDeRuta(tipos->DameTipo(i)->imagen));
    modelo->PonerIconos(std::move(iconos));
}

// The catalogues are set first because ReconstruirIconos reads the types from escena. Limpiar runs
// before the old tree is deleted, since edicion works on its elements, and again once the new root
// is in place. Either catalogue is used as given, and a null nodos makes the scene kind 0.
void TfrmEscena::NuevaEscena(GestorNodos* nodos, GestorTipos* tipos) {
    escena.catalogoNodos = nodos;
    escena.catalogoTipos = tipos;
    if (edicion) edicion->Limpiar();
    if (escena.raiz) QuitarElemento(escena.raiz, true);
    modelo->PonerRaiz(nullptr);
    Codigo->clear();
    coloreador->PonerCatalogo(nodos);

    ReconstruirIconos();

    NodoArbol* raiz = NodoArbol::CrearElemento(ELEM_RAIZ);
    raiz->GetRaiz()->fichero = "?:\\New Scene.x3d";
    raiz->GetRaiz()->tipoEscena = nodos ? static_cast<uint8_t>(nodos->tipoEscena) : 0;
    escena.PonerRaiz(raiz);
    // A new scene counts as modified, yet closing it asks nothing while it has no children: see
    // PuedeCerrar.
    escena.modificada = true;
    escena.ficheroConProblemas.clear();

    ConstruirItems(raiz, nullptr);
    RefrescarCodigo();
    Seleccionar(raiz);
    MostrarElemento(raiz);
    if (edicion) edicion->Limpiar();
    emit ArbolColocado();
}

// Takes over the tree given and deletes the one before it, unless both are the same. Null, as
// after a reading that gave no tree, starts an empty scene with the current catalogues.
void TfrmEscena::ColocarArbol(NodoArbol* arbol) {
    if (!arbol) {
        NuevaEscena(escena.catalogoNodos, escena.catalogoTipos);
        return;
    }
    if (escena.raiz && escena.raiz != arbol) QuitarElemento(escena.raiz, true);
    escena.PonerRaiz(arbol);
    if (edicion) edicion->Limpiar();
    {
        CursorEspera espera;
        ConstruirItems(arbol, nullptr);
    }
    const QModelIndex indiceRaiz = modelo->Indice(arbol);
    TreeView->expand(indiceRaiz);
    Seleccionar(arbol);
    MostrarElemento(arbol);
    // The first child that is a node ends up selected instead of the root; with a comment followed
    // by two nodes, it is the first of the two. UltimoIndice is itself a valid index, and empty
    // places are skipped. Without such a child the root stays selected.
    for (int32_t i = 0; i <= arbol->hijos.UltimoIndice(); ++i) {
        NodoArbol* hijo = arbol->hijos.Obtener(i);
        if (hijo && hijo->EsNodo()) {
            Seleccionar(hijo);
            MostrarElemento(hijo);
            break;
        }
    }
    emit ArbolColocado();
}

// Binds the kind into a reader for LeerConRevision. It uses servicios.gestor without a test, so
// callers check that first.
EscenaAbierta::LectorEscena TfrmEscena::Lector(uint8_t tipo) {
    return [this, tipo](ListaLineas& lineas, ListaLineas& problemas, const std::string& fichero) {
        return servicios.gestor->LeerEscena(&lineas, &problemas, true, nullptr, true, tipo,
                                            fichero);
    };
}

// Here tipo 1 is QVR and other values X3D, unlike AbrirEscena of TOrdenesFichero, where 1 is X3D
// and 2 QVR. A tree passed in has already been read: it is placed as it is, without a second
// reading, and belongs to this method from the call on, which is why it is deleted when the file
// cannot be loaded.
void TfrmEscena::AbrirComo(const std::string& fichero, int tipo, NodoArbol* arbol) {
    // A file that cannot be loaded, or holds no text, opens nothing: the scene on show stays.
    ListaLineas leidas;
    bool comprimido = false;
    std::string finLinea;
    bool cargado = ExisteFichero(fichero, true);
    if (cargado) {
        CursorEspera espera;
        cargado = CargarLineas(leidas, fichero, true, Codificacion::Bytes, &comprimido, &finLinea);
    }
    if (cargado && PareceBinario(&leidas)) {
        Mensaje("It isn't possible to load compressed files.", TipoMensaje::Advertencia);
        cargado = false;
    }
    if (!cargado) {
        if (arbol) NodoArbol::BorrarSubarbol(arbol);
        return;
    }
    // Set before the file is read. X3D takes the configured prefix and suffix regardless of the
    // option, QVR only when usarPrefijoSufijo is on; in other cases, and without a configuration,
    // both are emptied so that nothing remains from the scene before.
    if (servicios.prefijoRutado && servicios.sufijoRutado) {
        const bool afijos = tipo == 0 || (configuracion && configuracion->usarPrefijoSufijo);
        *servicios.prefijoRutado =
            afijos && configuracion ? configuracion->prefijoExposedField : "";
        *servicios.sufijoRutado = afijos && configuracion ? configuracion->sufijoExposedField : "";
    }
    if (tipo == 1)
        NuevaEscena(servicios.nodosQVR, servicios.tiposQVR);
    else
        NuevaEscena(servicios.nodosX3D, servicios.tiposX3D);

    ListaLineas propias;
    ListaLineas& lineas = servicios.lineasTrabajo ? *servicios.lineasTrabajo : propias;
    // Swapping hands the text over without copying it. When there is a shared work list it is the
    // one used, and its earlier contents go.
    lineas.swap(leidas);

    bool cambiado = false;
    escena.problemas.clear();
    if (!arbol && servicios.gestor) {
        std::string nombre = fichero;
        arbol = escena.LeerConRevision(Lector(static_cast<uint8_t>(tipo)), lineas, nombre,
                                       static_cast<uint8_t>(tipo), false, *revision, cambiado);
        if (servicios.repintarPrincipal) servicios.repintarPrincipal();
    }
    if (arbol) {
        // How the file was stored is kept on the root, since the lines no longer tell it.
        arbol->GetRaiz()->comprimido = comprimido;
        arbol->GetRaiz()->finLinea = finLinea;
    }
    escena.ficheroConProblemas = escena.problemas.empty() ? "" : fichero;
    ListaLineas().swap(lineas); // the tree holds the scene now
    ColocarArbol(arbol);
    RefrescarCodigo();
    // Must come after ColocarArbol and RefrescarCodigo: with no tree, NuevaEscena has just set the
    // flag to true. A file read without changes therefore starts as unmodified.
    escena.modificada = cambiado;
    if (edicion) edicion->Limpiar();
    Refrescar();
}

// Builds the scene again from the text in lineasTrabajo. The kind, compression and line ending
// live on the old root, so they are copied before it is deleted and, the last two, put on the new
// one. Without a root they are 0, false and CRLF.
void TfrmEscena::ReleerTexto(const std::string& fichero, bool modificada) {
    const uint8_t tipo =
        escena.raiz && escena.raiz->GetRaiz() ? escena.raiz->GetRaiz()->tipoEscena : 0;
    if (edicion) edicion->Limpiar();
    const bool comprimido =
        escena.raiz && escena.raiz->GetRaiz() && escena.raiz->GetRaiz()->comprimido;
    const std::string finLinea =
        escena.raiz && escena.raiz->GetRaiz() ? escena.raiz->GetRaiz()->finLinea : "\r\n";
    if (escena.raiz) QuitarElemento(escena.raiz, true);
    NodoArbol* arbol = nullptr;
    // Starts from the caller's value, so text already changed in the editor stays modified even
    // when the reading changes nothing more.
    bool cambiado = modificada;
    escena.problemas.clear();
    if (servicios.gestor && servicios.lineasTrabajo) {
        CursorEspera espera;
        std::string nombre = fichero;
        arbol = escena.LeerConRevision(Lector(tipo), *servicios.lineasTrabajo, nombre, tipo, true,
                                       *revision, cambiado);
    }
    if (arbol) {
        arbol->GetRaiz()->comprimido = comprimido;
        arbol->GetRaiz()->finLinea = finLinea;
    }
    // Text from the code editor that still has problems: saving it over its file loses the
    // part that could not be read.
    escena.ficheroConProblemas = escena.problemas.empty() ? "" : fichero;
    ColocarArbol(arbol);
    escena.modificada = cambiado;
    if (edicion) edicion->Limpiar();
    // Only now may the code be written again: with the code page on show, it overwrites the
    // lineasTrabajo the tree was read from.
    RefrescarCodigo();
    RefrescarTextos();
    Estadistica();
    ActualizarEstado();
}

// True when the scene may be dropped. An unmodified scene, or one whose root has no children,
// passes without a question. Yes counts only if the save succeeds, so a cancelled save dialog
// keeps the scene open, as does any answer other than Yes or No.
bool TfrmEscena::PuedeCerrar() {
    if (!escena.modificada) return true;
    if (!escena.raiz || escena.raiz->hijos.Contar() == 0) return true;
    BorrarCopiasPrueba(escena.Fichero());
    switch (interaccion().Preguntar(TEXTO_PREGUNTA_GUARDAR, "Pregunta")) {
    case Respuesta::Si:
        return servicios.guardarEscena && servicios.guardarEscena();
    case Respuesta::No:
        return true;
    default:
        return false;
    }
}

// The title is set explicitly because MarcarModificada does so only when the flag changes; in a
// scene already modified the new name would not show.
void TfrmEscena::PonerFichero(const std::string& fichero) {
    if (!escena.raiz) return;
    escena.raiz->GetRaiz()->fichero = fichero;
    modelo->RefrescarElemento(escena.raiz);
    MarcarModificada(false);
    PonerTitulo();
}

// The title is set only at the first change. Passing false leaves out the count and the status,
// for callers that refresh them on their own.
void TfrmEscena::MarcarModificada(bool refrescar) {
    if (edicion) edicion->Recontar(); // changes made without the door come this way
    if (!escena.modificada) {
        escena.modificada = true;
        PonerTitulo();
    }
    if (refrescar) {
        Estadistica();
        ActualizarEstado();
    }
}

// True means that the code page is hidden and the caller must not produce text: the old text is
// dropped and codigoPendiente makes Refrescar write it when the page is shown. False means the
// page is visible and the caller goes on.
bool TfrmEscena::AplazarCodigo() {
    if (PaginaCodigoActiva()) return false;
    codigoPendiente = true;
    if (!Codigo->document()->isEmpty()) Codigo->clear();
    return true;
}

// On the tree page only the status parts are renewed. On the code page the whole scene is written
// into the work list, whose contents are lost, and CodigoAlDia then tells edicion that the text
// matches the tree.
void TfrmEscena::RefrescarCodigo() {
    if (AplazarCodigo()) {
        Estadistica();
        ActualizarEstado();
        PonerTitulo();
        return;
    }
    ListaLineas propias;
    ListaLineas& lineas = servicios.lineasTrabajo ? *servicios.lineasTrabajo : propias;
    lineas.clear();
    if (servicios.gestor && escena.raiz)
        servicios.gestor->EscribirEscena(escena.raiz, &lineas, escena.NumeroElementos());
    if (servicios.repintarPrincipal) servicios.repintarPrincipal();
    MostrarCodigo(lineas);
    if (edicion) edicion->CodigoAlDia();
    Estadistica();
    ActualizarEstado();
    PonerTitulo();
}

void TfrmEscena::MostrarCodigo(const ListaLineas& lineas) {
    if (AplazarCodigo()) return;
    codigoPendiente = false;
    // The selection is remembered as plain positions before the text is replaced, then cut to the
    // new length. characterCount includes the closing paragraph mark, so 50 characters count as 51
    // and fin is 50: a selection of 40 to 60 becomes 40 to 50, and one of 100 to 120 a bare caret
    // at 50.
    const QTextCursor anterior = Codigo->textCursor();
    const int inicio = anterior.selectionStart();
    const int longitud = anterior.selectionEnd() - inicio;
    const QString texto = Unir(lineas);
    FormatearTexto(Codigo, &texto, USO_CODIGO, escena.catalogoNodos);
    Codigo->viewport()->update();
    QTextCursor cursor(Codigo->document());
    const int fin = Codigo->document()->characterCount() - 1;
    cursor.setPosition(std::min(inicio, fin));
    cursor.setPosition(std::min(inicio + longitud, fin), QTextCursor::KeepAnchor);
    Codigo->setTextCursor(cursor);
}

void TfrmEscena::RefrescarTextos() {
    modelo->RefrescarTextos();
}

// On the code page the text is written again when it is owed, when edicion reports it behind, and
// on each call while the scene is modified. On the tree page only the row texts are renewed.
void TfrmEscena::Refrescar() {
    if (edicion) edicion->SeguirGuardado();
    if (PaginaCodigoActiva()) {
        if (codigoPendiente || escena.modificada || (edicion && edicion->CodigoAtrasado()))
            RefrescarCodigo();
    } else {
        // A change on the tree page leaves the hidden code page without text until shown.
        if (edicion && edicion->CodigoAtrasado()) AplazarCodigo();
        RefrescarTextos();
    }
    Estadistica();
    PonerTitulo();
    ActualizarEstado();
}

void TfrmEscena::Estadistica() {
    if (edicion)
        escena.estadistica = edicion->TextoEstadistica();
    else
        escena.Estadistica();
}

void TfrmEscena::BorrarCopiasPrueba(const std::string& fichero) {
    EscenaAbierta::BorrarCopiasPrueba(fichero);
}

void TfrmEscena::PonerBusqueda(const std::string& texto, int ambito, bool mayusculas) {
    escena.PonerBusqueda(texto, ambito, mayusculas);
}

// Starts from the selected element, or from the root when there is none. At the end the selection
// stays where it was.
void TfrmEscena::BuscarSiguiente() {
    if (!escena.HayBusqueda()) return;
    NodoArbol* seleccionado = ElementoSeleccionado();
    if (!seleccionado) {
        seleccionado = escena.raiz;
        Seleccionar(seleccionado);
    }
    NodoArbol* encontrado = escena.BuscarDesde(seleccionado);
    if (!encontrado) {
        Mensaje("The search has ended.", TipoMensaje::Informacion);
        return;
    }
    Seleccionar(encontrado);
    MostrarElemento(encontrado);
}

// Begins at the end of the selection, so a repeated call goes past the last hit: after one at 10
// to 14 it looks from 14. It does not start over from the top, and a deferred code page is empty,
// so nothing is found there.
bool TfrmEscena::BuscarEnCodigo(const std::string& texto, bool mayusculas) {
    if (texto.empty()) return false;
    const QTextCursor hallado = Codigo->document()->find(
        QString::fromStdString(texto), Codigo->textCursor().selectionEnd(),
        mayusculas ? QTextDocument::FindCaseSensitively : QTextDocument::FindFlags());
    if (hallado.isNull()) return false;
    Codigo->setTextCursor(hallado);
    Codigo->ensureCursorVisible();
    return true;
}

NodoArbol* TfrmEscena::ElementoSeleccionado() {
    const QModelIndexList seleccion = TreeView->selectionModel()->selectedIndexes();
    return seleccion.isEmpty() ? nullptr : modelo->Elemento(seleccion.front());
}

// Selecting from code does not send the view's clicked signal, so callers that want the element's
// details shown call MostrarElemento themselves. An element without a row changes nothing.
void TfrmEscena::Seleccionar(NodoArbol* elemento) {
    const QModelIndex indice = modelo->Indice(elemento);
    if (!indice.isValid()) return;
    TreeView->setCurrentIndex(indice);
    TreeView->scrollTo(indice);
}

EdicionArbol* TfrmEscena::EdicionEscena() {
    return edicion ? &edicion->Edicion() : nullptr;
}

PuertaArbol* TfrmEscena::PuertaEscena() {
    return edicion ? &edicion->Puerta() : nullptr;
}

bool TfrmEscena::PaginaCodigoActiva() {
    return Carpetas->currentWidget() == TabCodigo;
}

std::string TfrmEscena::SeleccionCodigo() {
    QString texto = Codigo->textCursor().selectedText();
    // Qt marks the line breaks in selectedText with a paragraph separator, which is turned into
    // CRLF for use as ordinary text.
    texto.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    return texto.toStdString();
}

// Counted from 0, and also 0 while the code page has no text of its own.
int TfrmEscena::LineaCursor() {
    return codigoPendiente ? 0 : Codigo->textCursor().blockNumber();
}

int TfrmEscena::NumeroLineas() {
    // The leading colons pick the free function; without them the name would mean this method.
    return codigoPendiente ? 0 : ::NumeroLineas(Codigo);
}

// Closes from the inside out, since collapsing only the top would show the inner branches open
// again at the next expansion. A branch already closed ends the descent.
void TfrmEscena::Colapsar(const QModelIndex& indice) {
    if (!TreeView->isExpanded(indice)) return;
    for (int f = 0; f < modelo->rowCount(indice); ++f)
        Colapsar(modelo->index(f, 0, indice));
    TreeView->collapse(indice);
}

void TfrmEscena::ExpandirSeleccionado(bool expandir) {
    const QModelIndex indice = modelo->Indice(ElementoSeleccionado());
    if (!indice.isValid()) return;
    if (expandir)
        TreeView->expandRecursively(indice);
    else
        Colapsar(indice);
}

// padre only tells the root from the rest: InsertarFila is given the element alone and finds the
// place from it.
void TfrmEscena::ConstruirItems(NodoArbol* elemento, NodoArbol* padre) {
    if (!padre)
        modelo->PonerRaiz(elemento);
    else
        modelo->InsertarFila(elemento);
}

void TfrmEscena::CrearItems(NodoArbol* elemento) {
    // itemVista tells that the element already has its row, so a second call does nothing.
    if (!elemento || elemento->itemVista) return;
    if (elemento->EsRaiz())
        modelo->PonerRaiz(elemento);
    else
        modelo->InsertarFila(elemento);
}

// Deletes the element and what hangs from it, so pointers to them are invalid afterwards. The row
// goes first, while the element still exists for the model to look up. The root goes through
// escena, which keeps the pointer to it. With conItem the element display is emptied as well.
void TfrmEscena::QuitarElemento(NodoArbol* elemento, bool conItem) {
    if (!elemento) return;
    modelo->QuitarFila(elemento);
    if (conItem) MostrarElemento(nullptr);
    if (elemento == escena.raiz)
        escena.BorrarArbol();
    else
        NodoArbol::BorrarSubarbol(elemento);
}

void TfrmEscena::CambiarPagina() {
    Refrescar();
}

// True means the key is used up, false leaves it to the tree view. Space opens or closes the
// current row, and with Ctrl the whole branch below it. Delete counts only without modifiers.
bool TfrmEscena::TeclaArbol(QKeyEvent* tecla) {
    if (tecla->key() == Qt::Key_Space) {
        const QModelIndex indice = TreeView->currentIndex();
        if (indice.isValid()) {
            const bool ctrl = tecla->modifiers() & Qt::ControlModifier;
            if (TreeView->isExpanded(indice))
                ctrl ? Colapsar(indice) : TreeView->collapse(indice);
            else
                ctrl ? TreeView->expandRecursively(indice) : TreeView->expand(indice);
        }
        return true;
    }
    if (tecla->key() == Qt::Key_Delete && tecla->modifiers() == Qt::NoModifier) {
        EliminarSeleccionado();
        return true;
    }
    // Enter edits the selected element; CR and LF type nothing.
    if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
        EditarSeleccionado();
        return true;
    }
    return false;
}

// Typing a printable character gives the hint about F10, except with Ctrl or Alt held. Caret keys
// and Shift go on to the view, which allows selecting by keyboard; other keys, Ctrl combinations
// included, only renew the status and stop here.
bool TfrmEscena::TeclaCodigo(QKeyEvent* tecla) {
    const bool desplazamiento = EsTeclaDesplazamiento(tecla->key());
    const QString texto = tecla->text();
    if (!desplazamiento && !texto.isEmpty() && texto.front().isPrint() &&
        !(tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        Mensaje("Use F10 to edit the code.", TipoMensaje::Informacion);
        return true;
    }
    if (desplazamiento) return false; // the view moves the caret; key release updates the status
    if (tecla->key() == Qt::Key_Shift) return false;
    ActualizarEstado();
    return true;
}

bool TfrmEscena::eventFilter(QObject* objeto, QEvent* evento) {
    const QEvent::Type tipo = evento->type();
    if ((objeto == TreeView || objeto == Codigo) && tipo == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        // Tab, or Shift+Tab arriving as Backtab, switches pages, and the page change then runs
        // Refrescar. Repeats are swallowed too, so a held key does not flip back and forth.
        if (tecla->key() == Qt::Key_Tab || tecla->key() == Qt::Key_Backtab) {
            if (!tecla->isAutoRepeat())
                Carpetas->setCurrentWidget(PaginaCodigoActiva() ? TabEscena : TabCodigo);
            return true;
        }
        return objeto == TreeView ? TeclaArbol(tecla) : TeclaCodigo(tecla);
    }
    // On release the view has already moved the selection, so the element shown is the new one.
    if (objeto == TreeView && tipo == QEvent::KeyRelease) {
        MostrarElemento(ElementoSeleccionado());
        return false;
    }
    if (objeto == Codigo || objeto == Codigo->viewport()) {
        if (tipo == QEvent::KeyRelease || tipo == QEvent::MouseButtonPress ||
            tipo == QEvent::MouseButtonRelease)
            ActualizarEstado();
        // Turning the wheel drops the selection and leaves the caret in its place.
        if (tipo == QEvent::Wheel) {
            QTextCursor cursor = Codigo->textCursor();
            if (cursor.hasSelection()) {
                cursor.clearSelection();
                Codigo->setTextCursor(cursor);
            }
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

// When the window becomes active on the tree page, the keyboard goes to the tree, so its keys work
// without a click.
bool TfrmEscena::event(QEvent* evento) {
    if (evento->type() == QEvent::WindowActivate && !PaginaCodigoActiva() &&
        TreeView->isVisible() && TreeView->focusPolicy() != Qt::NoFocus)
        TreeView->setFocus();
    return QWidget::event(evento);
}

// This and the methods after it pass the order on without testing edicion, which exists from the
// constructor until the destructor deletes it; they must not be called during destruction.
void TfrmEscena::Deshacer() {
    edicion->Deshacer();
}

void TfrmEscena::Rehacer() {
    edicion->Rehacer();
}

bool TfrmEscena::PuedeDeshacer() {
    return edicion->PuedeDeshacer();
}

bool TfrmEscena::PuedeRehacer() {
    return edicion->PuedeRehacer();
}

// Reached from the Delete key in TeclaArbol.
void TfrmEscena::EliminarSeleccionado() {
    edicion->EliminarSeleccionado();
}

std::string TfrmEscena::CopiarSeleccionado(bool cortar) {
    return edicion->CopiarSeleccionado(cortar);
}

void TfrmEscena::PegarTexto(const std::string& texto) {
    edicion->PegarTexto(texto);
}

// Enter in TeclaArbol and a double click on a row both come here.
void TfrmEscena::EditarSeleccionado() {
    edicion->EditarSeleccionado();
}

void TfrmEscena::PedirInsertarComentario() {
    edicion->PedirInsertarComentario();
}

void TfrmEscena::PedirInsertarUSE() {
    edicion->PedirInsertarUSE();
}

void TfrmEscena::PedirInsertarRuta() {
    edicion->PedirInsertarRuta();
}
