/*
 * Fills and drives a modal window that shows one catalogue node at a time. Both public openers go
 * through CargarIndice, which stores the node and type catalogues as a pair, rebuilds the list and
 * calls MostrarEntrada. The list, the arrow buttons and CambiarTipo also end in MostrarEntrada, so
 * that is where indice is set and the widgets are redrawn. The flag llenando separates list
 * changes made by the code from choices made by the user. The global configuracion must be set
 * before a node is drawn.
 */
#include "dialogs/TfrmDetallesNodo.h"

#include "base/Utilidad.h"
#include "catalog/Configuracion.h"
#include "catalog/GestorNodos.h"
#include "catalog/GestorTipos.h"
#include "widgets/QtTexto.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The same name is passed as the wanted image and as its fallback, and the result of CargarImagen
// is not checked; the icon is built from whatever path it leaves in ruta.
QIcon Icono(const char* fichero) {
    std::string ruta;
    CargarImagen(&ruta, fichero, fichero);
    return QIcon(Q(ruta));
}

// A routing value outside the three named cases gets the "none" picture, so each field row has a
// file name to load.
const char* ImagenRutado(uint8_t rutado) {
    switch (rutado) {
    case RUTADO_SALIDA:
        return "RutadoSalida.bmp";
    case RUTADO_ENTRADA:
        return "RutadoEntrada.bmp";
    case RUTADO_ENTRADA_SALIDA:
        return "RutadoEntradaSalida.bmp";
    default:
        return "RutadoNinguno.bmp";
    }
}

} // namespace

// Only the four pointers are copied, so the catalogues must outlive the window. The widgets are
// children of the dialog and Qt deletes them with it.
TfrmDetallesNodo::TfrmDetallesNodo(const Catalogos& catalogos, QWidget* parent)
    : QDialog(parent), catalogos(catalogos) {
    setObjectName("frmDetallesNodo");
    setWindowTitle("Information about Nodes");
    setModal(true);
    sbBombilla = new QToolButton(this);
    sbBombilla->setIcon(Icono("Bombilla.png"));
    sbBombilla->setToolTip("The other kind has a node of this name");
    lbTitulo = new QLabel(this);
    QFont grande = lbTitulo->font();
    grande.setBold(true);
    grande.setPointSize(grande.pointSize() + 4);
    lbTitulo->setFont(grande);
    cbNodos = new QComboBox(this);
    cbNodos->setObjectName("cbNodos");
    lbCategoria = new QLabel(this);
    edDescripcion = new QPlainTextEdit(this);
    edDescripcion->setReadOnly(true);
    edDescripcion->setMaximumHeight(60);
    imgNodo = new QLabel(this);
    pnlIndicador = new QLabel(this);
    sbAnterior = new QToolButton(this);
    sbAnterior->setIcon(Icono("Anterior.png"));
    sbSiguiente = new QToolButton(this);
    sbSiguiente->setIcon(Icono("Siguiente.png"));
    // Columns are the routing picture, name, type picture, type name and default value;
    // MostrarEntrada fills them by these fixed positions.
    sgCampos = new QTableWidget(1, 5, this);
    sgCampos->setObjectName("sgCampos");
    sgCampos->setHorizontalHeaderLabels({"", "Name", "", "Type", "Default Value"});
    sgCampos->verticalHeader()->hide();
    sgCampos->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgCampos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgCampos->setColumnWidth(0, 24);
    sgCampos->setColumnWidth(2, 24);
    sgCampos->horizontalHeader()->setStretchLastSection(true);
    btnQVR = new QPushButton("QVR", this);
    btnX3D = new QPushButton("X3D", this);
    btnVolver = new QPushButton("Return", this);
    btnAyuda = new QPushButton("Help", this);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
    // one of them.
    for (QPushButton* b : {btnQVR, btnX3D, btnVolver, btnAyuda})
        b->setAutoDefault(false);

    connect(sbAnterior, &QToolButton::clicked, this, &TfrmDetallesNodo::Anterior);
    connect(sbSiguiente, &QToolButton::clicked, this, &TfrmDetallesNodo::Siguiente);
    // Passes true while a kind other than QVR is shown and false while QVR is shown, so each click
    // asks for the opposite kind.
    connect(sbBombilla, &QToolButton::clicked, this,
            [this] { CambiarTipo(nodos && nodos->tipoEscena != ESCENA_QVR); });
    connect(btnQVR, &QPushButton::clicked, this, [this] { CambiarTipo(true); });
    connect(btnX3D, &QPushButton::clicked, this, [this] { CambiarTipo(false); });
    connect(btnVolver, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnAyuda, &QPushButton::clicked, this, [this] {
        if (ayuda) ayuda();
    });
    // Qt emits this signal for changes made by code too, hence the llenando test; the index is -1
    // when the list has been emptied.
    connect(cbNodos, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!llenando && i >= 0) MostrarEntrada(i);
    });
    // The clicked row is not used: the callback receives the whole type catalogue that goes with
    // the current nodes.
    connect(sgCampos, &QTableWidget::cellDoubleClicked, this, [this] {
        if (mostrarTipos && tipos) mostrarTipos(tipos);
    });

    auto* cabeza = new QHBoxLayout;
    cabeza->addWidget(sbBombilla);
    cabeza->addWidget(lbTitulo, 1);
    cabeza->addWidget(cbNodos);
    auto* datos = new QVBoxLayout;
    datos->addWidget(new QLabel("Category:", this));
    datos->addWidget(lbCategoria);
    datos->addWidget(new QLabel("Description:", this));
    datos->addWidget(edDescripcion);
    auto* centro = new QHBoxLayout;
    centro->addLayout(datos, 1);
    centro->addWidget(imgNodo);
    auto* navegacion = new QHBoxLayout;
    navegacion->addWidget(sbAnterior);
    navegacion->addWidget(pnlIndicador);
    navegacion->addWidget(sbSiguiente);
    navegacion->addStretch();
    navegacion->addWidget(btnX3D);
    navegacion->addWidget(btnQVR);
    navegacion->addWidget(btnVolver);
    navegacion->addWidget(btnAyuda);
    auto* capa = new QVBoxLayout(this);
    capa->addLayout(cabeza);
    capa->addLayout(centro);
    capa->addWidget(new QLabel("VRML Fields:", this));
    capa->addWidget(sgCampos, 1);
    capa->addLayout(navegacion);
    resize(620, 520);
}

void TfrmDetallesNodo::MostrarDetalles(GestorNodos* catalogo, GestorTipos* tiposCatalogo,
                                       const std::string& nombre) {
    // The catalogue is needed here to turn the name into an index, so it has to be tested before
    // CargarIndice makes its own check.
    if (!catalogo || !tiposCatalogo) return;
    if (CargarIndice(catalogo, tiposCatalogo, catalogo->IndiceNodo(nombre))) exec();
}

void TfrmDetallesNodo::MostrarDetallesIndice(GestorNodos* catalogo, GestorTipos* tiposCatalogo,
                                             int i) {
    if (CargarIndice(catalogo, tiposCatalogo, i)) exec();
}

// All checks come before the first assignment, so a failed call leaves the previous catalogue and
// entry in place. The list must be filled before MostrarEntrada, which selects row i in it.
bool TfrmDetallesNodo::CargarIndice(GestorNodos* catalogo, GestorTipos* tiposCatalogo, int i) {
    if (!catalogo || !tiposCatalogo || !catalogo->DameNodo(i)) return false;
    nodos = catalogo;
    tipos = tiposCatalogo;
    LlenarLista();
    MostrarEntrada(i);
    return true;
}

// Clearing the list and adding its first item both change the current index. Without llenando,
// MostrarEntrada would run on a half-filled list. Items go in catalogue order, so a list row
// equals a node index even when names repeat.
void TfrmDetallesNodo::LlenarLista() {
    llenando = true;
    cbNodos->clear();
    for (int i = 0; nodos && i < nodos->NumNodos(); ++i)
        cbNodos->addItem(Q(nodos->DameNodo(i)->nombre));
    llenando = false;
}

// Every kind other than QVR counts as X3D here. The result is null when the window was built
// without the opposite catalogue.
GestorNodos* TfrmDetallesNodo::Otro() const {
    if (!nodos) return nullptr;
    return nodos->tipoEscena == ESCENA_QVR ? catalogos.nodosX3D : catalogos.nodosQVR;
}

void TfrmDetallesNodo::MostrarEntrada(int i) {
    const Nodo* e = nodos ? nodos->DameNodo(i) : nullptr;
    if (!e) {
        // An empty catalogue: nothing to show.
        indice = -1;
        lbTitulo->clear();
        lbCategoria->clear();
        edDescripcion->clear();
        imgNodo->hide();
        pnlIndicador->clear();
        sgCampos->setRowCount(1);
        // The table owns its items, and setItem deletes the one it replaces, so old cells need no
        // cleanup.
        for (int c = 0; c < sgCampos->columnCount(); ++c)
            sgCampos->setItem(0, c, new QTableWidgetItem());
        sbBombilla->hide();
        return;
    }
    indice = i;
    // Selecting the row would emit currentIndexChanged and enter this method a second time; the
    // flag stops that.
    llenando = true;
    cbNodos->setCurrentIndex(i);
    llenando = false;
    lbTitulo->setText(Q(e->nombre));
    lbCategoria->setText(Q(e->categoria));
    edDescripcion->setPlainText(Q(e->descripcion));
    std::string ruta;
    const std::string& logo =
        nodos->tipoEscena == ESCENA_QVR ? configuracion->imgLogoQVR : configuracion->imgLogoX3D;
    // The logo of the current kind is the fallback picture, and the label is hidden when
    // CargarImagen reports failure.
    if (CargarImagen(&ruta, e->imagen, logo)) {
        imgNodo->setPixmap(QPixmap(Q(ruta)));
        imgNodo->show();
    } else {
        imgNodo->hide();
    }
    // The index counts from 0 and the label from 1: index 0 of 12 nodes reads "Node 1/12".
    pnlIndicador->setText("Node " + QString::number(i + 1) + "/" +
                          QString::number(nodos->NumNodos()));
    // A node without fields still keeps one row, the same as the blank grid: 0 fields give 1 row,
    // 3 fields give 3.
    const int filas = std::max(1, e->NumCampos());
    sgCampos->setRowCount(filas);
    // Blanking row 0 matters for a node without fields, as the loop below does not run and the
    // previous node's first field would stay visible.
    for (int c = 0; c < sgCampos->columnCount(); ++c)
        sgCampos->setItem(0, c, new QTableWidgetItem());
    for (int f = 0; f < e->NumCampos(); ++f) {
        const Campo* campo = e->DameCampo(f);
        sgCampos->setItem(f, 0, new QTableWidgetItem(Icono(ImagenRutado(campo->rutado)), ""));
        sgCampos->setItem(f, 1, new QTableWidgetItem(Q(campo->nombre)));
        // A field may have no type; its type picture and type name are then left empty.
        const QString imagenTipo = campo->tipo ? Q(campo->tipo->imagen) : QString();
        sgCampos->setItem(f, 2, new QTableWidgetItem(QIcon(QPixmap(imagenTipo)), ""));
        sgCampos->setItem(f, 3, new QTableWidgetItem(campo->tipo ? Q(campo->tipo->nombre) : ""));
        sgCampos->setItem(f, 4, new QTableWidgetItem(Q(campo->valorDefecto)));
    }
    const GestorNodos* otro = Otro();
    // The bulb appears only if the opposite catalogue has a node with this name.
    sbBombilla->setVisible(otro && otro->BuscarNodo(e->nombre));
    // With 12 nodes, index 0 disables the back arrow and index 11 the forward one, since 12 < 12
    // is false.
    sbAnterior->setEnabled(i > 0);
    sbSiguiente->setEnabled(i + 1 < nodos->NumNodos());
}

// The test also covers indice -1, the value kept while no entry is shown.
void TfrmDetallesNodo::Anterior() {
    if (nodos && indice > 0) MostrarEntrada(indice - 1);
}

// With 5 nodes and indice 4, 5 < 5 is false and the last entry stays.
void TfrmDetallesNodo::Siguiente() {
    if (nodos && indice + 1 < nodos->NumNodos()) MostrarEntrada(indice + 1);
}

// Returns early when the requested kind is already shown or its catalogue is absent, leaving the
// window as it was.
void TfrmDetallesNodo::CambiarTipo(bool qvr) {
    if (!nodos || (nodos->tipoEscena == ESCENA_QVR) == qvr) return;
    GestorNodos* nuevo = qvr ? catalogos.nodosQVR : catalogos.nodosX3D;
    if (!nuevo) return;
    // The name must be looked up before nodos is replaced, because indice refers to the old
    // catalogue.
    const Nodo* actual = nodos->DameNodo(indice);
    const int i = actual ? nuevo->IndiceNodo(actual->nombre) : -1;
    nodos = nuevo;
    // Types change together with nodes so that a double click in the grid opens the matching
    // catalogue; a null one is tolerated there.
    tipos = qvr ? catalogos.tiposQVR : catalogos.tiposX3D;
    LlenarLista();
    // With no match i is -1 and entry 0 is shown; if the new catalogue is empty, MostrarEntrada
    // blanks the window.
    MostrarEntrada(i >= 0 ? i : 0);
}

void TfrmDetallesNodo::keyPressEvent(QKeyEvent* evento) {
    // F1 is consumed only when a help callback is set; other keys go to QDialog, which closes on
    // Esc.
    if (evento->key() == Qt::Key_F1 && ayuda) {
        ayuda();
        return;
    }
    QDialog::keyPressEvent(evento);
}
