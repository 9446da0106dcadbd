/*
 * Builds a Qt panel that shows one element of a scene tree and turns what the user types into
 * edits on that tree. MostrarElemento is the way in: it picks a page and calls LlenarCampos,
 * PosicionarCampo or MostrarRuta, which set nodoActual, campoActual and filas for the other
 * methods to read. Typed values go through CambiarValor to the scene window's EdicionArbol, names
 * through AplicarNombre to its PuertaArbol, and new ROUTEs through CrearRuta. PonerEscena must
 * supply a scene window before an element can be shown. The tree pointers are not owned here, so
 * the editing paths check EnArbol before they use them.
 */
#include "dialogs/TfrmEditorNodos.h"

#include "base/Utilidad.h"
#include "catalog/Campo.h"
#include "catalog/Configuracion.h"
#include "catalog/Nodo.h"
#include "catalog/Tipo.h"
#include "editing/EdicionArbol.h"
#include "editing/EdicionNodo.h"
#include "editing/EscenaAbierta.h"
#include "editing/PuertaArbol.h"
#include "editing/VentanaEscena.h"
#include "model/NodoArbol.h"
#include "model/TipoRutado.h"
#include "widgets/QtTexto.h"

#include <QHeaderView>

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Column numbers of gridCampos, in the order its four columns are laid out. gridEventos does not
// use them: its columns are 0 for Out and 1 for In.
enum Columna { COL_TIPO = 0, COL_NOMBRE = 1, COL_ACCESO = 2, COL_VALOR = 3 };

} // namespace

// The order matters: CrearCabeza makes the two pages that CrearTabCampos and CrearTabEventos use
// as parents, Disponer and Conectar need the widgets to exist, and Limpiar then puts them in the
// empty state.
TfrmEditorNodos::TfrmEditorNodos(QWidget* parent) : QWidget(parent) {
    setObjectName("frmEditorNodos");
    setWindowTitle("Node Editor");
    CrearCabeza();
    CrearTabCampos();
    CrearTabEventos();
    CrearBarraDeEstado();
    Disponer();
    Conectar();
    setMinimumSize(ANCHO, ALTO_MINIMO);
    resize(ANCHO, ALTO_MINIMO);
    Limpiar();
}

// The node's picture and title, its name box and the two pages.
void TfrmEditorNodos::CrearCabeza() {
    imgNodo = new QToolButton(this);
    imgNodo->setObjectName("imgNodo");
    imgNodo->setAutoRaise(true);
    imgNodo->setIconSize(QSize(32, 32));
    lbNombreNodo = new QLabel(this);
    lbNombreNodo->setObjectName("lbNombreNodo");
    edNombreNodo = new QLineEdit(this);
    edNombreNodo->setObjectName("edNombreNodo");
    // eventFilter takes Tab from this box to jump to the value box.
    edNombreNodo->installEventFilter(this);
    Carpetas = new QTabWidget(this);
    Carpetas->setObjectName("Carpetas");
    // The pages are created without a parent because addTab hands them to the tab widget, which
    // then owns them.
    TabCampos = new QWidget;
    TabEventos = new QWidget;
    Carpetas->addTab(TabCampos, "Fields");
    Carpetas->addTab(TabEventos, "Events");
}

// The fields page: the table of fields with the value box and the link button over it.
void TfrmEditorNodos::CrearTabCampos() {
    gridCampos = new QTableWidget(0, 4, TabCampos);
    gridCampos->setObjectName("gridCampos");
    gridCampos->horizontalHeader()->hide();
    gridCampos->verticalHeader()->hide();
    gridCampos->verticalHeader()->setDefaultSectionSize(20);
    gridCampos->setColumnWidth(COL_TIPO, 20);
    gridCampos->setColumnWidth(COL_NOMBRE, 105);
    gridCampos->setColumnWidth(COL_ACCESO, 22);
    gridCampos->setColumnWidth(COL_VALOR, 123);
    // The value column takes the width that is left over, so the 123 above is just a starting
    // figure.
    gridCampos->horizontalHeader()->setStretchLastSection(true);
    gridCampos->setSelectionMode(QAbstractItemView::SingleSelection);
    // The cells have no editor of their own: values are typed into edDatosCampo, which lies over
    // the current value cell.
    gridCampos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridCampos->setIconSize(QSize(16, 16));
    // The box and the button are children of the viewport, not of the table, so ColocarCaja can
    // use the cell rectangle from visualRect as their geometry without converting coordinates.
    edDatosCampo = new QLineEdit(gridCampos->viewport());
    edDatosCampo->setObjectName("edDatosCampo");
    edDatosCampo->setFrame(false);
    edDatosCampo->installEventFilter(this);
    edDatosCampo->hide();
    // Lets eventFilter call ColocarCaja when the visible area is resized or shown, since no layout
    // manages the floating box.
    gridCampos->viewport()->installEventFilter(this);
    btnEnlaceVerde = new QToolButton(gridCampos->viewport());
    btnEnlaceVerde->setObjectName("btnEnlaceVerde");
    btnEnlaceVerde->setText("...");
    btnEnlaceVerde->setToolTip("Edit the value (Ctrl+Enter)");
    btnEnlaceVerde->hide();
    auto* capaCampos = new QVBoxLayout(TabCampos);
    capaCampos->setContentsMargins(0, 0, 0, 0);
    capaCampos->addWidget(gridCampos);
}

// The events page: the ROUTEs of the field, the candidates to route from and to.
void TfrmEditorNodos::CrearTabEventos() {
    pnlEventos = new QWidget(TabEventos);
    lbEvento = new QLabel(pnlEventos);
    lbEvento->setObjectName("lbEvento");
    sbEventOut = new QToolButton(pnlEventos);
    sbEventOut->setObjectName("sbEventOut");
    sbEventOut->setText(">");
    sbEventOut->setToolTip("ROUTE from the selected Out event to this field");
    sbEventIn = new QToolButton(pnlEventos);
    sbEventIn->setObjectName("sbEventIn");
    sbEventIn->setText(">");
    sbEventIn->setToolTip("ROUTE from this field to the selected In event");
    pnlNombreCampo = new QLabel(pnlEventos);
    pnlNombreCampo->setObjectName("pnlNombreCampo");
    pnlNombreCampo->setAlignment(Qt::AlignCenter);
    pnlNombreCampo->setFrameShape(QFrame::Panel);
    gridEventos = new QTableWidget(0, 2, pnlEventos);
    gridEventos->setObjectName("gridEventos");
    gridEventos->setHorizontalHeaderLabels({"Out", "In"});
    gridEventos->verticalHeader()->hide();
    gridEventos->verticalHeader()->setDefaultSectionSize(14);
    gridEventos->setColumnWidth(0, 135);
    gridEventos->setColumnWidth(1, 135);
    gridEventos->setSelectionMode(QAbstractItemView::SingleSelection);
    gridEventos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listEventOut = new QListWidget(pnlEventos);
    listEventOut->setObjectName("listEventOut");
    listEventIn = new QListWidget(pnlEventos);
    listEventIn->setObjectName("listEventIn");
    // The layouts without a parent here are adopted by addLayout further down, up to capaPanel,
    // which belongs to pnlEventos.
    auto* botones = new QHBoxLayout;
    botones->addWidget(sbEventOut);
    botones->addWidget(pnlNombreCampo, 1);
    botones->addWidget(sbEventIn);
    auto* listas = new QHBoxLayout;
    auto* salidas = new QVBoxLayout;
    salidas->addWidget(new QLabel("EventOuts", pnlEventos));
    salidas->addWidget(listEventOut);
    auto* entradas = new QVBoxLayout;
    entradas->addWidget(new QLabel("EventIns", pnlEventos));
    entradas->addWidget(listEventIn);
    listas->addLayout(salidas);
    listas->addLayout(entradas);
    auto* capaPanel = new QVBoxLayout(pnlEventos);
    capaPanel->setContentsMargins(0, 0, 0, 0);
    capaPanel->addWidget(lbEvento);
    // The candidates table is given two parts of the spare height against one for the lists of
    // existing ROUTEs.
    capaPanel->addWidget(gridEventos, 2);
    capaPanel->addLayout(botones);
    capaPanel->addLayout(listas, 1);
    auto* capaEventos = new QVBoxLayout(TabEventos);
    capaEventos->setContentsMargins(2, 2, 2, 2);
    capaEventos->addWidget(pnlEventos);
    connect(sbEventOut, &QToolButton::clicked, this, [this] { sbEventOutClick(); });
    connect(sbEventIn, &QToolButton::clicked, this, [this] { sbEventInClick(); });
}

// The status bar under the pages: the state of the node shown.
void TfrmEditorNodos::CrearBarraDeEstado() {
    BarraDeEstado = new QLabel(this);
    BarraDeEstado->setObjectName("BarraDeEstado");
    BarraDeEstado->setFrameShape(QFrame::Panel);
    BarraDeEstado->setFrameShadow(QFrame::Sunken);
    BarraDeEstado->setWordWrap(true);
    // Reserves two lines of text plus 6 pixels, so a state text that wraps once does not push the
    // pages up. A font 15 pixels high gives 2 * 15 + 6 = 36.
    BarraDeEstado->setMinimumHeight(2 * BarraDeEstado->fontMetrics().height() + 6);
}

// Picture and title, name box, pages and status bar from top to bottom.
void TfrmEditorNodos::Disponer() {
    auto* cabeza = new QHBoxLayout;
    cabeza->addWidget(imgNodo);
    cabeza->addWidget(lbNombreNodo, 1);
    auto* nombre = new QHBoxLayout;
    nombre->addWidget(new QLabel("Name:", this));
    nombre->addWidget(edNombreNodo, 1);
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(4, 4, 4, 4);
    capa->addLayout(cabeza);
    capa->addLayout(nombre);
    capa->addWidget(Carpetas, 1);
    capa->addWidget(BarraDeEstado);
}

void TfrmEditorNodos::Conectar() {
    // editingFinished comes with Enter and also when the box loses focus, so AplicarNombre can be
    // called with nothing new typed and has to check for that itself.
    connect(edNombreNodo, &QLineEdit::editingFinished, this, [this] { AplicarNombre(); });
    // textEdited reports the user's changes and not those made by setText, so loading a field into
    // the box does not write it back.
    connect(edDatosCampo, &QLineEdit::textEdited, this,
            [this](const QString& texto) { GuardarValor(texto); });
    connect(btnEnlaceVerde, &QToolButton::clicked, this, [this] { btnEnlaceVerdeClick(); });
    // A click on the type icon opens the type list and leaves the current field alone. A click on
    // another column makes that row current and puts the cursor in the value box.
    connect(gridCampos, &QTableWidget::cellClicked, this, [this](int fila, int columna) {
        if (fila < 0 || fila >= static_cast<int>(filas.size())) return;
        if (columna == COL_TIPO) {
            if (mostrarTipos && ventana) mostrarTipos(ventana->Escena().catalogoTipos);
            return;
        }
        PosicionarCampo(filas[fila]);
        edDatosCampo->setFocus();
    });
    // The box does not scroll with the rows, so it has to be placed again whenever the table
    // scrolls.
    connect(gridCampos->verticalScrollBar(), &QAbstractSlider::valueChanged, this,
            [this] { ColocarCaja(); });
    connect(imgNodo, &QToolButton::clicked, this, [this] {
        const TipoNodo* n = nodoActual ? nodoActual->GetNodo() : nullptr;
        if (n && mostrarDetalles && ventana)
            mostrarDetalles(ventana->Escena().catalogoNodos, ventana->Escena().catalogoTipos,
                            n->tipo);
    });
    // Runs when the user changes page. Both pages work on campoActual; without one, the fields
    // page stays as it is and MostrarEventos hides its panel.
    connect(Carpetas, &QTabWidget::currentChanged, this, [this] {
        if (Carpetas->currentWidget() == TabCampos) {
            if (campoActual) PosicionarCampo(campoActual);
        } else {
            MostrarEventos(campoActual);
        }
    });
}

// Limpiar drops the pointers into the previous scene's tree. AplicarNombre is not called, so a
// name still being typed is discarded.
void TfrmEditorNodos::PonerEscena(VentanaEscena* nueva) {
    ventana = nueva;
    Limpiar();
}

// Climbs the padre links until it meets the root, which itself counts as being in the tree. A null
// element, no window or a scene without a root gives false.
bool TfrmEditorNodos::EnArbol(const NodoArbol* elemento) const {
    if (!ventana || !elemento) return false;
    const NodoArbol* raiz = ventana->Escena().raiz;
    for (const NodoArbol* e = elemento; e; e = e->padre)
        if (e == raiz) return true;
    return false;
}

// The pointers are reset and cargando is raised before the widgets are touched: disabling the name
// box while it has the focus can fire editingFinished, and AplicarNombre must then find nothing to
// do.
void TfrmEditorNodos::Limpiar() {
    nodoActual = nullptr;
    campoActual = nullptr;
    filas.clear();
    cargando = true;
    lbNombreNodo->clear();
    edNombreNodo->clear();
    edNombreNodo->setEnabled(false);
    gridCampos->setRowCount(0);
    edDatosCampo->clear();
    edDatosCampo->hide();
    btnEnlaceVerde->hide();
    gridCampos->hide();
    pnlEventos->hide();
    BarraDeEstado->clear();
    imgNodo->hide();
    cargando = false;
}

// Null, an element of another kind, or one that does not hang from the current root clears the
// editor. Otherwise the header and the page are prepared first, and then the branch for the kind
// of element fills in the rest.
void TfrmEditorNodos::MostrarElemento(NodoArbol* elemento) {
    // Clearing comes before a tree goes: a typed name is then dropped, not applied.
    if (elemento) AplicarNombre();
    const bool conocido = elemento && (elemento->EsRaiz() || elemento->EsNodo() ||
                                       elemento->EsCampo() || elemento->EsRutado());
    if (!conocido || !ventana || !ventana->Escena().raiz || !EnArbol(elemento)) {
        Limpiar();
        return;
    }
    const TipoRaiz* raiz = ventana->Escena().raiz->GetRaiz();
    const std::string& defecto = raiz && raiz->tipoEscena == ESCENA_QVR ? configuracion->imgNodoQVR
                                                                        : configuracion->imgNodoX3D;
    imgNodo->show();
    // cargando keeps AplicarNombre from taking these assignments for a name typed by the user.
    cargando = true;
    lbNombreNodo->setText(elemento->EsRaiz() ? "Root Element" : "");
    edNombreNodo->setText(elemento->EsRaiz() ? Q(NombreFichero(raiz->fichero)) : QString());
    edNombreNodo->setEnabled(elemento->EsRaiz());
    edNombreNodo->setModified(false);
    cargando = false;
    if (elemento->EsRaiz()) {
        std::string ruta;
        CargarImagen(&ruta, std::string(), defecto);
        imgNodo->setIcon(QIcon(Q(ruta)));
    }
    // A ROUTE and the events of a named node go to the Events page.
    const bool evento = elemento->EsCampo() && elemento->EsCampoEvento() && elemento->padre &&
                        elemento->padre->GetNodo() &&
                        !Recortar(elemento->padre->GetNodo()->def).empty();
    // Signals are blocked because the currentChanged handler would run with campoActual still
    // belonging to the element shown before.
    Carpetas->blockSignals(true);
    Carpetas->setCurrentWidget(elemento->EsRutado() || evento ? TabEventos : TabCampos);
    Carpetas->blockSignals(false);
    // Starts hidden; MostrarEventos shows it again if the field turns out to have events.
    pnlEventos->hide();
    if (elemento->EsNodo()) {
        LlenarCampos(elemento);
        // A node without fields leaves filas empty and campoActual null, so there is no table to
        // show and no row to position.
        gridCampos->setVisible(!filas.empty());
        if (campoActual) PosicionarCampo(campoActual);
    } else if (elemento->EsCampo() && elemento->padre && elemento->padre->EsNodo()) {
        LlenarCampos(elemento->padre);
        gridCampos->setVisible(true);
        // With the Events page chosen above, PosicionarCampo goes on to call MostrarEventos, so an
        // event field needs no branch of its own.
        PosicionarCampo(elemento);
    } else if (elemento->EsRaiz()) {
        // The root is kept in nodoActual although it is not a node, because AplicarNombre finds
        // there what to rename. It has no field rows, so what a previous node left is removed.
        nodoActual = elemento;
        campoActual = nullptr;
        filas.clear();
        gridCampos->setRowCount(0);
        gridCampos->hide();
        edDatosCampo->hide();
        btnEnlaceVerde->hide();
    } else {
        MostrarRuta(elemento);
    }
    // Comes last because the branches above decide nodoActual, and the state text is taken from
    // it.
    ActualizarEstado();
}

// Rebuilds the name box, title, picture and table for a node. Row f of the table is filas[f], and
// clicks, MoverFila and PosicionarCampo rely on that match. campoActual ends on the first field,
// or null if there is none, so a caller that wants another field must set it afterwards. The name
// box is overwritten, so a pending name has to be applied before.
void TfrmEditorNodos::LlenarCampos(NodoArbol* nodo) {
    const TipoNodo* n = nodo->GetNodo();
    nodoActual = nodo;
    campoActual = nullptr;
    filas.clear();
    cargando = true;
    edNombreNodo->setText(Q(n->def));
    edNombreNodo->setEnabled(true);
    edNombreNodo->setModified(false);
    cargando = false;
    lbNombreNodo->setText(Q(n->tipo));
    const TipoRaiz* raiz = ventana->Escena().raiz->GetRaiz();
    const std::string& defecto = raiz && raiz->tipoEscena == ESCENA_QVR ? configuracion->imgNodoQVR
                                                                        : configuracion->imgNodoX3D;
    std::string ruta;
    // A node without a catalogue entry passes an empty icon name, together with the default
    // picture for the scene type.
    CargarImagen(&ruta, n->nodo ? n->nodo->icono : std::string(), defecto);
    imgNodo->setIcon(QIcon(Q(ruta)));
    // UltimoIndice is the last valid index, hence the <=. Children that are not fields are
    // skipped, so a row number can differ from the child index: with fields at 0 and 2 and
    // something else at 1, child 2 lands in row 1.
    for (int32_t i = 0; i <= nodo->hijos.UltimoIndice(); ++i)
        if (NodoArbol* h = nodo->hijos.Obtener(i); h && h->EsCampo()) filas.push_back(h);
    if (!filas.empty()) campoActual = filas.front();
    gridCampos->setRowCount(static_cast<int>(filas.size()));
    for (int f = 0; f < static_cast<int>(filas.size()); ++f) {
        const TipoCampo* c = filas[f]->GetCampo();
        auto* tipo = new QTableWidgetItem;
        // A field the catalogue does not know still gets a row, but without icon, tooltip or
        // access mark.
        if (c->campo && c->campo->tipo) {
            if (!c->campo->tipo->imagen.empty()) tipo->setIcon(QIcon(Q(c->campo->tipo->imagen)));
            tipo->setToolTip(Q(c->campo->tipo->nombre));
        }
        auto* nombre = new QTableWidgetItem(Q(c->nombre));
        // MarcaRutado is asked only for values up to RUTADO_ENTRADA_SALIDA; a higher one leaves
        // the cell blank.
        auto* acceso = new QTableWidgetItem(c->campo && c->campo->rutado <= RUTADO_ENTRADA_SALIDA
                                                ? MarcaRutado(c->campo->rutado)
                                                : "");
        auto* valor = new QTableWidgetItem(Q(EdicionNodo::TextoCampo(filas[f])));
        // Enabled but not selectable, so the selection can rest on the value cell alone.
        for (QTableWidgetItem* item : {tipo, nombre, acceso})
            item->setFlags(Qt::ItemIsEnabled);
        gridCampos->setItem(f, COL_TIPO, tipo);
        gridCampos->setItem(f, COL_NOMBRE, nombre);
        gridCampos->setItem(f, COL_ACCESO, acceso);
        gridCampos->setItem(f, COL_VALOR, valor);
    }
}

// Makes a field current in the table, the value box and, where it applies, the scene tree.
// LlenarCampos resets campoActual, so the assignment has to follow it. A field that is not in
// filas becomes campoActual, but table, box and tree stay as they were.
void TfrmEditorNodos::PosicionarCampo(NodoArbol* campo) {
    if (!campo || !campo->padre) return;
    if (campo->padre != nodoActual) LlenarCampos(campo->padre);
    campoActual = campo;
    int fila = 0;
    while (fila < static_cast<int>(filas.size()) && filas[fila] != campo)
        ++fila;
    if (fila == static_cast<int>(filas.size())) return;
    // The row must be current before the box is placed, because ColocarCaja and CambiarValor read
    // currentRow to find the cell.
    gridCampos->setCurrentCell(fila, COL_VALOR);
    CargarCaja();
    // The tree follows from one field to another.
    if (ventana) {
        // The selection moves only if another field is selected. When the node itself is selected
        // it stays so while the user walks through its fields.
        NodoArbol* seleccionado = ventana->ElementoSeleccionado();
        if (seleccionado && seleccionado != campo && seleccionado->EsCampo())
            ventana->Seleccionar(campo);
    }
    ColocarCaja();
    if (Carpetas->currentWidget() == TabEventos) MostrarEventos(campo);
}

// Shows what can be routed to and from a field and which ROUTEs it already has. The panel is
// hidden for null, for a field outside a node, without a catalogue entry or with RUTADO_NINGUNO,
// and when there is no scene window.
void TfrmEditorNodos::MostrarEventos(NodoArbol* campo) {
    const TipoCampo* c = campo ? campo->GetCampo() : nullptr;
    if (!c || !campo->padre || !campo->padre->EsNodo() || !c->campo ||
        c->campo->rutado == RUTADO_NINGUNO || !ventana) {
        pnlEventos->hide();
        return;
    }
    if (campo->padre != nodoActual) LlenarCampos(campo->padre);
    campoActual = campo;
    const uint8_t acceso = c->campo->rutado;
    lbEvento->setText("Events of type: " + Q(c->campo->tipo ? c->campo->tipo->nombre : ""));
    pnlNombreCampo->setText(Q(CandidatosRutado::NombreEventos(campo, Prefijo(), Sufijo())));
    // The Out button makes this field the target of a ROUTE, so the field must accept input; the
    // In button makes it the source, so it must give output. A field with RUTADO_ENTRADA enables
    // the first and not the second.
    sbEventOut->setEnabled(acceso == RUTADO_ENTRADA || acceso == RUTADO_ENTRADA_SALIDA);
    sbEventIn->setEnabled(acceso == RUTADO_SALIDA || acceso == RUTADO_ENTRADA_SALIDA);
    // Without the block, changing the page would call MostrarEventos again from the currentChanged
    // handler.
    Carpetas->blockSignals(true);
    Carpetas->setCurrentWidget(TabEventos);
    Carpetas->blockSignals(false);
    pnlEventos->show();
    NodoArbol* raiz = ventana->Escena().raiz;
    // Kept as a member because CrearRuta uses the selected row as an index into these lists, so
    // the table must be filled in the same order.
    candidatos = CandidatosRutado::Buscar(raiz, campo, Prefijo(), Sufijo());
    // The longer list sets the row count, with a minimum of one: 3 outs and 5 ins give 5 rows, and
    // two empty lists give one blank row.
    const size_t filasEventos =
        std::max<size_t>({candidatos.salidas.size(), candidatos.entradas.size(), 1});
    // The shorter column does not fill every row, so texts from the previous field would remain
    // there if they were not cleared.
    gridEventos->clearContents();
    gridEventos->setRowCount(static_cast<int>(filasEventos));
    for (int columna = 0; columna < 2; ++columna) {
        const auto& lista = columna == 0 ? candidatos.salidas : candidatos.entradas;
        for (size_t f = 0; f < lista.size(); ++f) {
            auto* item = new QTableWidgetItem(Q(lista[f].texto));
            item->setToolTip(item->text());
            item->setTextAlignment(columna == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                                : Qt::AlignRight | Qt::AlignVCenter);
            gridEventos->setItem(static_cast<int>(f), columna, item);
        }
    }
    const CandidatosRutado::Rutas rutas =
        CandidatosRutado::BuscarRutas(raiz, campo, Prefijo(), Sufijo());
    listEventOut->clear();
    listEventIn->clear();
    for (const std::string& t : rutas.desde)
        listEventOut->addItem(Q(t));
    for (const std::string& t : rutas.hacia)
        listEventIn->addItem(Q(t));
}

// Flips extremoDestino and shows the field at that end. The flag starts true, so the first call
// looks for the source and the next one for the destination; it carries over between calls,
// whichever ROUTE they show.
void TfrmEditorNodos::MostrarRuta(NodoArbol* ruta) {
    extremoDestino = !extremoDestino;
    NodoArbol* campo = CandidatosRutado::Extremo(ventana->Escena().raiz, *ruta->GetRutado(),
                                                 extremoDestino, Prefijo(), Sufijo());
    if (campo) {
        reintentos = 0;
        LlenarCampos(campo->padre);
        gridCampos->setVisible(true);
        MostrarEventos(campo);
        return;
    }
    // If one end is not found, a single nested call flips the flag and tries the other. When that
    // fails too, reintentos is already 1, so the recursion stops, the counter returns to 0 and the
    // editor is cleared. The two flips leave extremoDestino as it was before the call.
    if (reintentos == 0) {
        reintentos = 1;
        MostrarRuta(ruta);
        return;
    }
    reintentos = 0;
    Limpiar();
}

// Joins the current field and the candidate selected in gridEventos, with salida meaning that the
// candidate is the source. The selected cell must be in the column of the button pressed,
// otherwise nothing happens.
void TfrmEditorNodos::CrearRuta(bool salida) {
    const int columna = salida ? 0 : 1;
    if (gridEventos->currentColumn() != columna || !nodoActual || !campoActual || !ventana ||
        !ventana->EdicionEscena() || !EnArbol(campoActual))
        return;
    const TipoNodo* n = nodoActual->GetNodo();
    // A ROUTE refers to its nodes by their DEF names, so a node without one cannot take part.
    if (!n || Recortar(n->def).empty()) {
        Mensaje(salida ? "To create ROUTE links it is necessary to name the implied nodes."
                       : "To create ROUTE links it is needed to name the implied nodes.",
                TipoMensaje::Informacion);
        return;
    }
    const auto& lista = salida ? candidatos.salidas : candidatos.entradas;
    const int fila = gridEventos->currentRow();
    // The table is as long as the longer list, so a row can exist without a candidate in this
    // column: with 3 outs and 5 ins, row 4 of the Out column is blank and 4 >= 3 returns here.
    if (fila < 0 || fila >= static_cast<int>(lista.size())) return;
    NodoArbol* otro = lista[fila].campo;
    // The candidate was found when the table was last filled, and the tree may have changed since.
    if (!EnArbol(otro)) return;
    if (otro == campoActual) {
        Mensaje("Auto-links are nor allowed.", TipoMensaje::Informacion);
        return;
    }
    EdicionArbol& edicion = *ventana->EdicionEscena();
    NodoArbol* raiz = ventana->Escena().raiz;
    if (salida)
        edicion.CrearRuta(raiz, otro, campoActual);
    else
        edicion.CrearRuta(raiz, campoActual, otro);
    // MostrarEventos fills the table again to include the new ROUTE, so the selected cell is
    // remembered and set again afterwards.
    const int filaAntes = gridEventos->currentRow();
    MostrarEventos(campoActual);
    gridEventos->setCurrentCell(filaAntes, columna);
}

void TfrmEditorNodos::sbEventOutClick() {
    CrearRuta(true);
}

void TfrmEditorNodos::sbEventInClick() {
    CrearRuta(false);
}

// Loads the current field into the box under cargando, so that GuardarValor ignores the change. A
// value that cannot be edited in line is shown read-only, and everything is selected so that
// typing replaces it.
void TfrmEditorNodos::CargarCaja() {
    cargando = true;
    edDatosCampo->setText(Q(EdicionNodo::TextoCampo(campoActual)));
    edDatosCampo->setReadOnly(!EdicionNodo::EditableEnLinea(campoActual));
    edDatosCampo->selectAll();
    cargando = false;
}

// Lays the value box and the link button over the value cell of the current row. Both are hidden
// when there is no current field or row, or when the Fields page is not in front.
void TfrmEditorNodos::ColocarCaja() {
    const int fila = gridCampos->currentRow();
    if (!campoActual || fila < 0 || Carpetas->currentWidget() != TabCampos) {
        edDatosCampo->hide();
        btnEnlaceVerde->hide();
        return;
    }
    QRect celda = gridCampos->visualRect(gridCampos->model()->index(fila, COL_VALOR));
    const int boton = celda.height();
    // A row that is partly scrolled out of view hides the box and the button instead of showing
    // them cut off.
    const bool cabe = celda.top() >= 0 && celda.bottom() <= gridCampos->viewport()->height();
    // The button is a square as high as the row, taken from the right of the cell. A cell at x
    // 150, 120 wide and 20 high, gives a box from 150 to 249 and a button from 250 to 269. The box
    // keeps at least 20 pixels however narrow the cell is.
    celda.setWidth(std::max(celda.width() - boton, 20));
    edDatosCampo->setGeometry(celda);
    btnEnlaceVerde->setGeometry(celda.right() + 1, celda.top(), boton, boton);
    edDatosCampo->setVisible(cabe);
    btnEnlaceVerde->setVisible(cabe);
}

// Both typing and the link button store values through here, so each change is made by the scene's
// EdicionArbol. The cell is then read back from the field, and only if the field is the current
// one, because the row is taken from currentRow.
void TfrmEditorNodos::CambiarValor(NodoArbol* campo, const std::string& valor) {
    if (!ventana || !ventana->EdicionEscena() || !EnArbol(campo)) return;
    ventana->EdicionEscena()->CambiarValor(campo, valor);
    const int fila = gridCampos->currentRow();
    if (campo == campoActual && fila >= 0)
        if (QTableWidgetItem* item = gridCampos->item(fila, COL_VALOR))
            item->setText(Q(EdicionNodo::TextoCampo(campo)));
}

// Called on each change the user makes in the box, so the value is stored as it is typed and there
// is no separate commit step.
void TfrmEditorNodos::GuardarValor(const QString& texto) {
    if (cargando || !EdicionNodo::EditableEnLinea(campoActual)) return;
    // Pasted text can bring line breaks, which are removed so the value stays on one line: 1, CR,
    // LF, 2 becomes 12. Putting the cleaned text back would move the cursor, so its position is
    // restored, limited to the new length: 4 becomes 2 here.
    QString limpio = texto;
    limpio.remove(QChar('\r'));
    limpio.remove(QChar('\n'));
    if (limpio != texto) {
        const int cursor = edDatosCampo->cursorPosition();
        cargando = true;
        edDatosCampo->setText(limpio);
        edDatosCampo->setCursorPosition(std::min(cursor, static_cast<int>(limpio.size())));
        cargando = false;
    }
    CambiarValor(campoActual, limpio.toStdString());
}

// Does not wrap: a step before the first row or past the last is ignored. With no current row,
// currentRow is -1, so a step of 1 goes to row 0.
void TfrmEditorNodos::MoverFila(int paso) {
    const int fila = gridCampos->currentRow() + paso;
    if (fila < 0 || fila >= static_cast<int>(filas.size())) return;
    PosicionarCampo(filas[fila]);
}

// Runs when the name box is left, before another element is shown and when Tab leaves the box.
// renombrando stops a second run if the rename itself leads back here through one of those paths.
void TfrmEditorNodos::AplicarNombre() {
    if (renombrando || cargando || !ventana || !ventana->EdicionEscena() || !nodoActual) return;
    // Only a name the user typed is pending; undo and redo change what the box shows.
    if (!edNombreNodo->isModified() || !EnArbol(nodoActual)) return;
    const std::string texto = edNombreNodo->text().toStdString();
    renombrando = true;
    NodoArbol* raiz = ventana->Escena().raiz;
    PuertaArbol& puerta = *ventana->PuertaEscena();
    if (nodoActual->EsRaiz()) {
        // An unchanged name makes no edit. If the rename is refused, the box goes back to the name
        // still in force.
        if (texto != NombreFichero(nodoActual->GetRaiz()->fichero) &&
            !EdicionNodo::RenombrarRaiz(puerta, raiz, texto))
            edNombreNodo->setText(Q(NombreFichero(nodoActual->GetRaiz()->fichero)));
    } else if (const TipoNodo* n = nodoActual->GetNodo()) {
        // The DEF name follows the same rule as the file name: no edit if equal, old name restored
        // if refused.
        if (texto != n->def && !EdicionNodo::RenombrarDEF(puerta, raiz, nodoActual, texto))
            edNombreNodo->setText(Q(n->def));
    }
    // Marks the text as dealt with, so the next editingFinished does not apply it again.
    edNombreNodo->setModified(false);
    renombrando = false;
}

// Acts by kind of field, and the order of the tests counts: events go to MostrarElemento, node
// fields open or insert a child, a field named url asks for a file whatever its type, SFBool is
// toggled, and the rest go to the value window. The first two return early; the others reach the
// refresh at the end.
void TfrmEditorNodos::btnEnlaceVerdeClick() {
    NodoArbol* f = campoActual;
    if (!nodoActual || !f || !ventana || !EnArbol(f)) return;
    const TipoCampo* c = f->GetCampo();
    if (f->EsCampoEvento()) {
        MostrarElemento(f);
        return;
    }
    if (c->clase == HIJOS_SFNODE || c->clase == HIJOS_MFNODE) {
        // The condition on clase limits the loop to single-node fields: if one already holds a
        // node, that node is opened instead of adding a second. A field for several nodes goes
        // straight on to insertion.
        for (int32_t i = 0; c->clase == HIJOS_SFNODE && i <= f->hijos.UltimoIndice(); ++i)
            if (NodoArbol* h = f->hijos.Obtener(i); h && h->EsNodo()) {
                ventana->Seleccionar(h);
                MostrarElemento(h);
                return;
            }
        // The single place is taken by a child that is not a node, so nothing can be inserted.
        if (c->clase == HIJOS_SFNODE && f->hijos.UltimoIndice() >= 0) return;
        if (!elegirNodo || !ventana->EdicionEscena()) return;
        ventana->Seleccionar(f);
        const std::string tipo =
            elegirNodo(ventana->Escena().catalogoNodos, c->campo ? c->campo->nombre : c->nombre);
        // An empty type means that no node was chosen, and the tree is left unchanged.
        if (tipo.empty()) return;
        NodoArbol* nuevo = ventana->EdicionEscena()->InsertarNodo(tipo, f);
        if (nuevo) ventana->Seleccionar(nuevo);
        MostrarElemento(nuevo);
        return;
    }
    if (c->nombre == "url") {
        Mensaje("Remember that another method to get a file's path is to use the visual "
                "galleries.",
                TipoMensaje::Informacion);
        const TipoNodo* n = f->padre->GetNodo();
        const bool imagen = n && (n->tipo == "ImageTexture" || n->tipo == "MovieTexture");
        const std::string elegido = elegirFichero ? elegirFichero(imagen) : std::string();
        // The path is stored between double quotes, so a quote inside it would end the string too
        // early.
        if (elegido.find('"') != std::string::npos) {
            Mensaje("The file's path holds a double quote and cannot be a url: the value has "
                    "not been changed.",
                    TipoMensaje::Advertencia);
        } else if (!elegido.empty()) {
            std::string texto = "\"" + elegido + "\"";
            const TipoRaiz* raiz = ventana->Escena().raiz->GetRaiz();
            if (raiz && raiz->tipoEscena == ESCENA_QVR) DuplicarBarras(texto);
            CambiarValor(f, texto);
        }
    } else if (c->campo && c->campo->tipo && c->campo->tipo->nombre == "SFBool") {
        // The toggle goes by the text in the box and needs an exact TRUE or FALSE; other text is
        // left alone.
        const QString caja = edDatosCampo->text();
        if (caja == "TRUE")
            CambiarValor(f, "FALSE");
        else if (caja == "FALSE")
            CambiarValor(f, "TRUE");
    } else if (editarValorCampo) {
        // The window stores what it accepts; the change is made again as an edit.
        const std::string antes = c->valor;
        editarValorCampo(f, ventana->Escena().catalogoNodos, ventana->Escena().catalogoTipos);
        TipoCampo* despues = f->GetCampo();
        // If the field held 1 and the window stored 2, the 2 is moved out, the 1 is put back, and
        // CambiarValor then makes the change from 1 to 2. Without putting the old value back, the
        // edit would start from a field that already held the new one.
        if (despues->valor != antes) {
            std::string nuevo = std::move(despues->valor);
            despues->valor = antes;
            CambiarValor(f, nuevo);
        }
    }
    // The steps above may have made another field current; the cell and the box then belong to
    // that one and must not receive this field's text.
    if (f == campoActual) {
        if (QTableWidgetItem* item = gridCampos->item(gridCampos->currentRow(), COL_VALOR))
            item->setText(Q(EdicionNodo::TextoCampo(f)));
        CargarCaja();
    }
}

// The name box gets the focus for a selected node, for the root or when there is no current field;
// otherwise the value box does, provided the Fields page is in front. If the chosen box is
// disabled or hidden, the window is not activated either.
void TfrmEditorNodos::EnfocarEditor() {
    QWidget* destino = edNombreNodo;
    NodoArbol* seleccionado = ventana ? ventana->ElementoSeleccionado() : nullptr;
    const bool alNombre = (seleccionado && seleccionado->EsNodo()) ||
                          (nodoActual && nodoActual->EsRaiz()) || !campoActual;
    if (!alNombre && Carpetas->currentWidget() == TabCampos) destino = edDatosCampo;
    if (!destino->isEnabled() || !destino->isVisible()) return;
    activateWindow();
    destino->setFocus();
}

// Cut, copy and paste go to whichever of the two boxes has the focus, and do nothing when neither
// has it.
void TfrmEditorNodos::CortarTexto() {
    if (edDatosCampo->hasFocus())
        edDatosCampo->cut();
    else if (edNombreNodo->hasFocus())
        edNombreNodo->cut();
}

void TfrmEditorNodos::CopiarTexto() {
    if (edDatosCampo->hasFocus())
        edDatosCampo->copy();
    else if (edNombreNodo->hasFocus())
        edNombreNodo->copy();
}

void TfrmEditorNodos::PegarTexto() {
    if (edDatosCampo->hasFocus()) {
        // Makes the same test as GuardarValor, so text that could not be stored is not pasted into
        // the box.
        if (EdicionNodo::EditableEnLinea(campoActual)) edDatosCampo->paste();
    } else if (edNombreNodo->hasFocus()) {
        edNombreNodo->paste();
    }
}

// The root and the empty editor give a blank bar. MostrarElemento is what calls this, so a value
// typed later does not refresh the text by itself.
void TfrmEditorNodos::ActualizarEstado() {
    BarraDeEstado->setText(
        nodoActual && nodoActual->EsNodo() ? Q(EdicionNodo::TextoEstado(nodoActual)) : QString());
}

// Returning true consumes the event; whatever is not handled here goes on to QWidget and then to
// the widget itself. The viewport's events are passed on even after ColocarCaja has run.
bool TfrmEditorNodos::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == gridCampos->viewport() &&
        (evento->type() == QEvent::Resize || evento->type() == QEvent::Show))
        ColocarCaja();
    if (objeto == edDatosCampo) {
        // A double click in the value box does the same as the link button.
        if (evento->type() == QEvent::MouseButtonDblClick) {
            btnEnlaceVerdeClick();
            return true;
        }
        if (evento->type() == QEvent::KeyPress) {
            auto* tecla = static_cast<QKeyEvent*>(evento);
            const bool control = tecla->modifiers() & Qt::ControlModifier;
            switch (tecla->key()) {
            // Up and Down change row, and are consumed even at the ends of the table.
            case Qt::Key_Up:
                MoverFila(-1);
                return true;
            case Qt::Key_Down:
                MoverFila(1);
                return true;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                // Plain Enter is swallowed because the value was already stored while typing; only
                // with Ctrl does it run the link action.
                if (control) btnEnlaceVerdeClick();
                return true;
            case Qt::Key_Tab:
                // Tab switches between the value box and the name box. The repeats of a held key
                // are left to Qt's normal handling, so they do not bounce the focus between the
                // two.
                if (!tecla->isAutoRepeat() && nodoActual && campoActual) {
                    edNombreNodo->setFocus();
                    return true;
                }
                break;
            default:
                break;
            }
        }
    } else if (objeto == edNombreNodo && evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        // The way back to the value box needs a current field and a visible box; otherwise Tab
        // keeps its normal meaning.
        if (tecla->key() == Qt::Key_Tab && !tecla->isAutoRepeat() && nodoActual && campoActual &&
            Carpetas->currentWidget() == TabCampos && edDatosCampo->isVisible()) {
            // The name is applied before the focus moves, so the editingFinished fired by leaving
            // the box finds it unmodified and does nothing.
            AplicarNombre();
            edDatosCampo->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}
