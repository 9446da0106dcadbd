/*
 * Runs a modal browser over a node catalogue, used either to pick a node type for insertion or
 * just to look at entries. The constructor builds the widgets once, and each showing goes through
 * Abrir, exec and, for insertion, Resultado, so the choice travels in members and not in the
 * dialog's return code. ConstruirCategorias fills the category list and the icon vector,
 * LlenarNodos fills the node list from them, and Aceptar turns the selected row into a choice or a
 * details call. The keyboard focus is part of the state, because it tells Aceptar which list the
 * name comes from. Changing to the other catalogue ends insertion for the rest of that showing.
 */
#include "dialogs/TfrmIndiceNodos.h"

#include "base/Utilidad.h"
#include "catalog/Configuracion.h"
#include "catalog/GestorNodos.h"
#include "widgets/QtTexto.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The hourglass for the length of a block.
struct Reloj {
    // Override cursors form a stack in Qt, so each push needs its own restore; pairing them in
    // constructor and destructor keeps this true on an early return.
    Reloj() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Reloj() { QApplication::restoreOverrideCursor(); }
};

// The object name is set as well as the text, so that a button can be found by its name.
QToolButton* Boton(QWidget* padre, const char* nombre, const char* texto) {
    auto* b = new QToolButton(padre);
    b->setObjectName(nombre);
    b->setText(texto);
    b->setFocusPolicy(Qt::NoFocus); // the lists keep the focus that tells where to accept
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumWidth(80);
    return b;
}

} // namespace

// The window flags ask for a title bar without a close button, so the window is left through
// Return, Esc or an accepted choice. The order of the calls matters: Disponer and Conectar use the
// widget pointers set by the two methods before them, and LlenarRecientes needs both lbRecientes
// and the loaded names.
TfrmIndiceNodos::TfrmIndiceNodos(GestorNodos* nodosX3D, GestorNodos* nodosQVR,
                                 const std::string& ficheroRecientes, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint),
      nodosX3D(nodosX3D), nodosQVR(nodosQVR), rutaRecientes(ficheroRecientes) {
    setObjectName("frmIndiceNodos");
    setWindowTitle("Node List");
    setModal(true);
    CrearListas();
    CrearBotones();
    Disponer();
    Conectar();
    recientes.Cargar(rutaRecientes);
    LlenarRecientes();
}

void TfrmIndiceNodos::CrearListas() {
    ListaCat = new QListWidget(this);
    ListaCat->setObjectName("ListaCat");
    ListaNodos = new QListWidget(this);
    ListaNodos->setObjectName("ListaNodos");
    // List mode with a downward flow and wrapping gives columns, as in a file manager. A cell is
    // 190 wide, so the minimum width of 600 has room for three columns (570).
    ListaNodos->setViewMode(QListView::ListMode);
    ListaNodos->setFlow(QListView::TopToBottom);
    ListaNodos->setWrapping(true);
    ListaNodos->setResizeMode(QListView::Adjust);
    ListaNodos->setGridSize(QSize(190, 22));
    ListaNodos->setIconSize(QSize(16, 16));
    ListaNodos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListaNodos->setSortingEnabled(true);
    ListaNodos->setMinimumSize(600, 420);
    ListaNodos->setStyleSheet("QListWidget::item { border: 1px solid palette(midlight); }");
    lbRecientes = new QListWidget(this);
    lbRecientes->setObjectName("lbRecientes");
}

void TfrmIndiceNodos::CrearBotones() {
    sbTransform = Boton(this, "sbTransform", "Transform");
    sbAnadir = Boton(this, "sbAnadir", "Add");
    sbQVR = Boton(this, "sbQVR", "QVR");
    sbX3D = Boton(this, "sbX3D", "X3D");
    sbDetalles = Boton(this, "sbDetalles", "Details");
    sbAnterior = Boton(this, "sbAnterior", "Prior");
    sbSiguiente = Boton(this, "sbSiguiente", "Next");
    sbAyuda = Boton(this, "sbAyuda", "Help");
    sbVolver = Boton(this, "sbVolver", "Return");
}

// Categories and recent nodes at the left, the nodes and the buttons at the right.
void TfrmIndiceNodos::Disponer() {
    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(new QLabel("Categories", this));
    izquierda->addWidget(ListaCat, 2);
    izquierda->addWidget(new QLabel("Recent Nodes", this));
    izquierda->addWidget(lbRecientes, 1);
    auto* centro = new QVBoxLayout;
    centro->addWidget(new QLabel("Nodes", this));
    centro->addWidget(ListaNodos, 1);
    auto* botones = new QHBoxLayout;
    for (QToolButton* b : {sbAnterior, sbSiguiente, sbDetalles, sbX3D, sbQVR})
        botones->addWidget(b);
    botones->addStretch(1);
    for (QToolButton* b : {sbAnadir, sbTransform, sbAyuda, sbVolver})
        botones->addWidget(b);
    centro->addLayout(botones);
    auto* todo = new QHBoxLayout(this);
    todo->addLayout(izquierda);
    todo->addLayout(centro, 1);
    // The dialog keeps the size its layout asks for and can't be resized by hand, so the minimum
    // size given to ListaNodos largely decides how big the window is.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TfrmIndiceNodos::Conectar() {
    connect(ListaCat, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { LlenarNodos(ListaCat->row(item)); });
    // A double click just fills the list again with the same category; LlenarNodos clears
    // ListaNodos and not ListaCat, so the clicked item stays valid.
    connect(ListaCat, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { LlenarNodos(ListaCat->row(item)); });
    // The focus is put on the clicked list first, because Aceptar reads the name from the list
    // that has it.
    connect(ListaNodos, &QListWidget::itemDoubleClicked, this, [this] {
        ListaNodos->setFocus();
        Aceptar();
    });
    connect(lbRecientes, &QListWidget::itemDoubleClicked, this, [this] {
        lbRecientes->setFocus();
        Aceptar();
    });
    // The flag is stored before Aceptar, since an accepted choice closes the window and ElegirNodo
    // then reads transformElegido.
    connect(sbAnadir, &QToolButton::clicked, this, [this] {
        transformElegido = false;
        Aceptar();
    });
    connect(sbTransform, &QToolButton::clicked, this, [this] {
        transformElegido = true;
        Aceptar();
    });
    connect(sbVolver, &QToolButton::clicked, this, [this] {
        elegido.clear();
        reject();
    });
    connect(sbAnterior, &QToolButton::clicked, this, [this] {
        const int k = ListaCat->currentRow();
        if (k > 0) LlenarNodos(k - 1);
    });
    // With no category current, as after ConstruirCategorias, k is -1: Next then opens row 0,
    // while Prior does nothing.
    connect(sbSiguiente, &QToolButton::clicked, this, [this] {
        const int k = ListaCat->currentRow();
        if (k + 1 < ListaCat->count()) LlenarNodos(k + 1);
    });
    connect(sbDetalles, &QToolButton::clicked, this, [this] {
        QListWidgetItem* item = ListaNodos->currentItem();
        // The current item and the selected item are separate things in Qt, so a row that is
        // current but not selected opens no details.
        if (item && item->isSelected() && mostrarDetalles)
            mostrarDetalles(catalogo, S(item->text()));
    });
    connect(sbQVR, &QToolButton::clicked, this, [this] { CambiarCatalogo(true); });
    connect(sbX3D, &QToolButton::clicked, this, [this] { CambiarCatalogo(false); });
    connect(sbAyuda, &QToolButton::clicked, this, [this] {
        if (ayuda) ayuda();
    });
    ListaNodos->installEventFilter(this);
    lbRecientes->installEventFilter(this);
    ListaCat->installEventFilter(this);
}

// With an empty path nothing is written.
TfrmIndiceNodos::~TfrmIndiceNodos() {
    if (!rutaRecientes.empty()) recientes.Guardar(rutaRecientes);
}

// The result of exec() is not needed: Abrir empties elegido and Aceptar sets it, so Resultado can
// tell a choice from a cancel. If Abrir refuses a null catalogue, transform keeps the caller's
// value.
std::string TfrmIndiceNodos::ElegirNodo(GestorNodos* catalogo, const std::string& pista,
                                        bool& transform) {
    if (!Abrir(catalogo, true, pista, transform)) return {};
    exec();
    transform = transformElegido;
    return Resultado();
}

void TfrmIndiceNodos::MostrarIndice(GestorNodos* catalogo) {
    if (!Abrir(catalogo, false, "", false)) return;
    exec();
}

// Resets all that a former showing left behind, then places the selection by the hint. Nothing is
// shown here, and focusWidget() remembers a focus set in a hidden window, so Aceptar also works
// between Abrir and exec.
bool TfrmIndiceNodos::Abrir(GestorNodos* nuevo, bool modoInsercion, const std::string& pista,
                            bool ofrecerTransform) {
    if (!nuevo) return false;
    // Lives until Abrir returns, so the hourglass is gone before exec() starts.
    Reloj reloj;
    catalogo = nuevo;
    insercion = modoInsercion;
    elegido.clear();
    sbAnadir->setVisible(insercion);
    sbTransform->setVisible(insercion && ofrecerTransform);
    PonerTitulo();
    ConstruirCategorias();
    // The last row is "All Nodes". It must be showing before the hint is handled, because
    // ElegirEnLista searches just the rows now in the list.
    if (ListaCat->count() > 0) LlenarNodos(ListaCat->count() - 1);
    if (ListaNodos->count() > 0) {
        ListaNodos->setFocus();
        SeleccionarFila(0);
    }
    // The hint is compared trimmed and in capitals. Two hints open a category, some short ones
    // stand for a full type name, and another text is searched for as it is: " Coord " becomes
    // "COORD" and looks for "COORDINATE". An empty hint leaves the first row selected.
    const std::string hint = EnMayusculas(Recortar(pista));
    if (hint == "SURFACE")
        ElegirCategoria("Surfaces");
    else if (hint == "GEOMETRY")
        ElegirCategoria("Geometries");
    else if (hint == "TEXTURE")
        ElegirEnLista("IMAGETEXTURE");
    else if (hint == "TEXCOORD")
        ElegirEnLista("TEXTURECOORDINATE");
    else if (hint == "COORD")
        ElegirEnLista("COORDINATE");
    else if (hint == "IFS")
        ElegirEnLista("INDEXEDFACESET");
    else if (hint == "ITS")
        ElegirEnLista("INDEXEDTRIANGLESET");
    else if (hint == "HINTS")
        ElegirEnLista("CACHEHINTS");
    else if (!hint.empty())
        ElegirEnLista(hint);
    if (QListWidgetItem* item = ListaNodos->currentItem()) ListaNodos->scrollToItem(item);
    // Cleared so that a "Transform" from the last showing is not reported again when this one is
    // cancelled.
    transformElegido = false;
    return true;
}

// Aceptar stores the name before it refuses a node without fields, so after such a refusal and a
// cancel elegido is still set; the test for zero fields turns that case into an empty result. An
// insertion ended by CambiarCatalogo gives an empty result too.
std::string TfrmIndiceNodos::Resultado() const {
    if (!insercion || !catalogo) return {};
    const Nodo* entrada = catalogo->BuscarNodo(elegido);
    if (entrada && entrada->NumCampos() == 0) return {};
    return elegido;
}

void TfrmIndiceNodos::PonerTitulo() {
    setWindowTitle(catalogo && catalogo->tipoEscena == ESCENA_QVR ? "QVR Nodes" : "X3D Nodes");
}

// The picture path is the cache key, so nodes that share a picture, such as the default one of
// their scene type, load it once. The cache is kept when the catalogue changes. When CargarBitmap
// fails the entry gets a null icon, which Qt draws as no icon.
QIcon TfrmIndiceNodos::IconoEntrada(int indice) {
    const Nodo* entrada = catalogo->DameNodo(indice);
    std::string defecto;
    if (configuracion)
        defecto = catalogo->tipoEscena == ESCENA_QVR ? configuracion->imgNodoQVR
                                                     : configuracion->imgNodoX3D;
    std::string ruta;
    if (!CargarBitmap(&ruta, entrada ? entrada->icono : "", defecto)) return {};
    auto hallado = iconosCargados.find(Q(ruta));
    if (hallado != iconosCargados.end()) return *hallado;
    QIcon icono{QPixmap(Q(ruta))};
    iconosCargados.insert(Q(ruta), icono);
    return icono;
}

void TfrmIndiceNodos::ConstruirCategorias() {
    // iconos runs parallel to the catalogue, one icon for each index, so it must be rebuilt
    // whenever catalogo changes and before LlenarNodos reads it.
    iconos.clear();
    for (int i = 0; i < catalogo->NumNodos(); ++i)
        iconos.push_back(IconoEntrada(i));
    // A copy, so that moving categories around for display leaves the catalogue's own order alone.
    std::vector<std::string> categorias = catalogo->categorias;
    auto mover = [&](const std::string& nombre, bool arriba) {
        auto hallado = std::find(categorias.begin(), categorias.end(), nombre);
        if (hallado == categorias.end()) return;
        categorias.erase(hallado);
        if (arriba)
            categorias.insert(categorias.begin(), nombre);
        else
            categorias.push_back(nombre); // before "All Nodes", appended below
    };
    mover("Geometries", true);
    mover("Others", false);
    ListaCat->clear();
    for (const std::string& c : categorias)
        ListaCat->addItem(Q(c));
    // Must stay the last row: LlenarNodos knows this entry by its position and not by its text.
    ListaCat->addItem(TODOS);
    // Shows the first category, then takes the mark off the category list. Abrir goes on to choose
    // a row itself; after CambiarCatalogo the list stays without a current category.
    LlenarNodos(0);
    ListaCat->setCurrentRow(-1);
}

// Rows out of range are ignored, so callers may pass a computed row. Clearing the list also drops
// its selection, which Abrir, ElegirCategoria or the focus handler in eventFilter set again.
void TfrmIndiceNodos::LlenarNodos(int k) {
    if (k < 0 || k >= ListaCat->count() || !catalogo) return;
    ListaCat->setCurrentRow(k);
    ListaNodos->clear();
    const bool todos = k == ListaCat->count() - 1;
    const std::string categoria = S(ListaCat->item(k)->text());
    for (int i = 0; i < catalogo->NumNodos(); ++i) {
        const Nodo* entrada = catalogo->DameNodo(i);
        if (!todos && entrada->categoria != categoria) continue;
        auto* item = new QListWidgetItem(i < static_cast<int>(iconos.size()) ? iconos[i] : QIcon(),
                                         Q(entrada->nombre));
        // The list is sorted by name, so a row number says nothing about the place in the
        // catalogue; the catalogue index is kept with the item.
        item->setData(Qt::UserRole, i);
        ListaNodos->addItem(item);
    }
    ListaNodos->sortItems();
}

void TfrmIndiceNodos::SeleccionarFila(int fila) {
    if (fila < 0 || fila >= ListaNodos->count()) return;
    ListaNodos->setCurrentRow(fila, QItemSelectionModel::ClearAndSelect);
}

// When the catalogue has no such category, the list and selection made by Abrir stay.
void TfrmIndiceNodos::ElegirCategoria(const std::string& categoria) {
    const auto hallados =
        ListaCat->findItems(Q(categoria), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (hallados.isEmpty()) return;
    LlenarNodos(ListaCat->row(hallados.front()));
    ListaNodos->setFocus();
    SeleccionarFila(0);
}

// An exact match wins wherever it stands; failing that, the first row with the same initial is
// taken, so an unknown "CUSTOM" lands on the first name with C. objetivo must be in capitals and
// not empty. With no match of either kind the selection stays.
void TfrmIndiceNodos::ElegirEnLista(const std::string& objetivo) {
    int inicial = -1;
    for (int i = 0; i < ListaNodos->count(); ++i) {
        const std::string nombre = EnMayusculas(S(ListaNodos->item(i)->text()));
        if (nombre == objetivo) {
            SeleccionarFila(i);
            return;
        }
        if (inicial < 0 && !nombre.empty() && nombre[0] == objetivo[0]) inicial = i;
    }
    if (inicial >= 0) SeleccionarFila(inicial);
}

void TfrmIndiceNodos::LlenarRecientes() {
    lbRecientes->clear();
    for (const std::string& n : recientes.Nombres())
        lbRecientes->addItem(Q(n));
}

// Each refusal leaves the window open for another try. The recent names are shared by both
// catalogues, so a name picked there may belong to the other one: a QVR type chosen while the X3D
// catalogue is open gets the warning and goes no further.
void TfrmIndiceNodos::Aceptar() {
    if (!catalogo) return;
    std::string nombre;
    QWidget* foco = focusWidget();
    if (foco == lbRecientes) {
        QListWidgetItem* item = lbRecientes->currentItem();
        if (!item || !item->isSelected()) return;
        nombre = S(item->text());
    } else if (foco == ListaNodos) {
        QListWidgetItem* item = ListaNodos->currentItem();
        if (!item || !item->isSelected()) return;
        nombre = S(item->text());
    } else {
        return;
    }
    nombre = Recortar(nombre);
    if (nombre.empty()) return;
    const bool enQVR = nodosQVR && nodosQVR->BuscarNodo(nombre);
    const bool enX3D = nodosX3D && nodosX3D->BuscarNodo(nombre);
    if (!enQVR && !enX3D) {
        Mensaje("The " + nombre + " node is not registered.", TipoMensaje::Error);
        return;
    }
    const bool qvr = catalogo->tipoEscena == ESCENA_QVR;
    if (qvr && !catalogo->BuscarNodo(nombre)) {
        Mensaje("The " + nombre + " node is not registered as QVR node.", TipoMensaje::Advertencia);
        return;
    }
    if (!qvr && !catalogo->BuscarNodo(nombre)) {
        Mensaje("The " + nombre + " node is not registered as X3D node.", TipoMensaje::Advertencia);
        return;
    }
    // From here on the name is known to be in catalogo, which is why the lookup below is used
    // without a null test. Browsing ends here: it opens the details and leaves the window open.
    if (!insercion) {
        if (mostrarDetalles) mostrarDetalles(catalogo, nombre);
        return;
    }
    elegido = nombre;
    if (catalogo->BuscarNodo(nombre)->NumCampos() == 0) {
        Mensaje("The selected node hasn't any fields.", TipoMensaje::Advertencia);
        return;
    }
    recientes.Anadir(nombre);
    LlenarRecientes();
    accept();
}

void TfrmIndiceNodos::CambiarCatalogo(bool qvr) {
    GestorNodos* otro = qvr ? nodosQVR : nodosX3D;
    if (!otro || otro == catalogo) return;
    catalogo = otro;
    // Not undone by going back to the first catalogue: the caller asked for a type of its own
    // catalogue, and Resultado returns nothing once this is false.
    insercion = false;
    sbAnadir->hide();
    sbTransform->hide();
    PonerTitulo();
    ConstruirCategorias();
}

// Sees the keys of the three lists before the lists do. Enter is taken here just for the node and
// recent lists; from the category list it goes on and ends in keyPressEvent.
bool TfrmIndiceNodos::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) &&
            (objeto == ListaNodos || objeto == lbRecientes)) {
            Aceptar();
            return true;
        }
        if (tecla == Qt::Key_Escape) {
            reject();
            return true;
        }
        if (tecla == Qt::Key_F1) {
            if (ayuda) ayuda();
            return true;
        }
    } else if (evento->type() == QEvent::FocusIn && objeto == ListaNodos) {
        // Gives Enter and Details a row to work on when the list gets the focus after being
        // refilled.
        if (ListaNodos->count() > 0 && ListaNodos->selectedItems().isEmpty()) SeleccionarFila(0);
    }
    return QDialog::eventFilter(objeto, evento);
}

void TfrmIndiceNodos::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_F1) {
        if (ayuda) ayuda();
        return;
    }
    // Swallowed so that QDialog does not look for a default button to press.
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) return;
    QDialog::keyPressEvent(evento);
}

// Centres the window on the free area of its screen. On a free area of 1920 by 1040 the centre is
// (959, 519); a window of 800 by 500 has its own centre at (399, 249), so its corner goes to (560,
// 270).
void TfrmIndiceNodos::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    if (QScreen* pantalla = screen())
        move(pantalla->availableGeometry().center() - rect().center());
    if (ListaNodos->isEnabled()) ListaNodos->setFocus();
}
