/*
 * Shows the ROUTE links of a scene in a read-only grid. MostrarRutas is the entry: it has
 * CargarRutas turn the result of VinculosRutado into rows and starts the modal loop if there are
 * some. CargarRutas also keeps the type catalogue, which a click in the picture column hands to
 * the mostrarTipos callback. Both callbacks are optional and are tested before use.
 */
#include "dialogs/TfrmRutado.h"

#include "base/Utilidad.h"
#include "catalog/Tipo.h"
#include "dialogs/VinculosRutado.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// Builds the grid with no rows; they come with each CargarRutas. The window owns the widgets
// through Qt's parent links.
TfrmRutado::TfrmRutado(QWidget* parent) : QDialog(parent) {
    setObjectName("frmRutado");
    setWindowTitle("ROUTE Links");
    setModal(true);
    lbTitulo = new QLabel("ROUTE Link's List", this);
    QFont grande = lbTitulo->font();
    grande.setBold(true);
    grande.setPointSize(grande.pointSize() + 4);
    lbTitulo->setFont(grande);
    sgRutas = new QTableWidget(0, 4, this);
    sgRutas->setObjectName("sgRutas");
    sgRutas->setHorizontalHeaderLabels({"", "Associated Node", "EventOuts", "EventIns"});
    const int anchos[] = {20, 197, 208, 209};
    for (int i = 0; i < 4; ++i)
        sgRutas->setColumnWidth(i, anchos[i]);
    sgRutas->verticalHeader()->setDefaultSectionSize(20);
    sgRutas->verticalHeader()->hide();
    sgRutas->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgRutas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The four columns take 20 + 197 + 208 + 209 = 634; with 24 to spare the grid is at least 658
    // wide.
    sgRutas->setMinimumWidth(20 + 197 + 208 + 209 + 24);
    connect(sgRutas, &QTableWidget::cellClicked, this, [this](int, int columna) {
        if (columna == 0 && mostrarTipos && tipos) mostrarTipos(tipos);
    });
    btnVolver = new QPushButton("Return", this);
    btnAyuda = new QPushButton("Help", this);
    // Without this QDialog would make the buttons answer to Enter.
    for (QPushButton* b : {btnVolver, btnAyuda})
        b->setAutoDefault(false);
    connect(btnVolver, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnAyuda, &QPushButton::clicked, this, [this] {
        if (ayuda) ayuda();
    });
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(btnVolver);
    botones->addWidget(btnAyuda);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(lbTitulo);
    capa->addWidget(sgRutas, 1);
    capa->addLayout(botones);
    resize(700, 400);
}

// Can be called again on the same window: the row count is set to the new number first, and
// setItem deletes the item it replaces, so no old row or item remains. The catalogue pointer is
// kept and not owned, so it must outlive later clicks in the grid.
bool TfrmRutado::CargarRutas(NodoArbol* raiz, GestorTipos* catalogo, const std::string& prefijo,
                             const std::string& sufijo) {
    tipos = catalogo;
    const std::vector<VinculoRutado> filas = VinculosRutado(raiz, prefijo, sufijo);
    sgRutas->setRowCount(static_cast<int>(filas.size()));
    for (int f = 0; f < static_cast<int>(filas.size()); ++f) {
        const VinculoRutado& v = filas[f];
        auto* imagen = new QTableWidgetItem();
        // A link may come without a type; its row then has an empty picture cell and no tooltip,
        // while the texts are still shown.
        if (v.tipo) {
            imagen->setIcon(QIcon(QPixmap(QString::fromStdString(v.tipo->imagen))));
            imagen->setToolTip(QString::fromStdString(v.tipo->nombre));
        }
        sgRutas->setItem(f, 0, imagen);
        sgRutas->setItem(f, 1, new QTableWidgetItem(QString::fromStdString(v.asociado)));
        sgRutas->setItem(f, 2, new QTableWidgetItem(QString::fromStdString(v.salida)));
        sgRutas->setItem(f, 3, new QTableWidgetItem(QString::fromStdString(v.entrada)));
    }
    // The grid has already been emptied at this point, so a false result also means that no rows
    // of an earlier scene are left.
    if (filas.empty()) return false;
    sgRutas->selectRow(0);
    return true;
}

// Returns when the window is closed. Without a root or a catalogue nothing happens, not even the
// message.
void TfrmRutado::MostrarRutas(NodoArbol* raiz, GestorTipos* catalogo, const std::string& prefijo,
                              const std::string& sufijo) {
    if (!raiz || !catalogo) return;
    if (!CargarRutas(raiz, catalogo, prefijo, sufijo)) {
        Mensaje("There isn't information about ROUTEs links.", TipoMensaje::Informacion);
        return;
    }
    exec();
}

// F1 is taken just when there is a help callback; other keys go to QDialog, where Esc closes the
// window.
void TfrmRutado::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_F1 && ayuda) {
        ayuda();
        return;
    }
    QDialog::keyPressEvent(evento);
}
