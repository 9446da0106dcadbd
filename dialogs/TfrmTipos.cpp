/*
 * Lists the entries of a type catalogue in a grid of picture, name and example. Llenar does the
 * filling for both MostrarTipos, which then runs the window modally, and the two catalogue
 * buttons, which refill it while it is open. The catalogue last filled in is kept in tipos, and
 * the title follows it.
 */
#include "dialogs/TfrmTipos.h"

#include "catalog/GestorTipos.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// The title label stays empty until the first Llenar. The catalogues are kept as plain pointers
// and not owned, so they must live as long as the window.
TfrmTipos::TfrmTipos(GestorTipos* tiposX3D, GestorTipos* tiposQVR, QWidget* parent)
    : QDialog(parent), tiposX3D(tiposX3D), tiposQVR(tiposQVR) {
    setObjectName("frmTipos");
    setWindowTitle("Types List");
    setModal(true);
    lbTitulo = new QLabel(this);
    QFont grande = lbTitulo->font();
    grande.setBold(true);
    grande.setPointSize(grande.pointSize() + 4);
    lbTitulo->setFont(grande);
    sgTipos = new QTableWidget(0, 3, this);
    sgTipos->setObjectName("sgTipos");
    sgTipos->setHorizontalHeaderLabels({"Icon", "Type", "Examples"});
    sgTipos->verticalHeader()->hide();
    sgTipos->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgTipos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgTipos->setColumnWidth(0, 48);
    sgTipos->setColumnWidth(1, 130);
    // The picture and name columns have fixed starting widths, so the examples get the rest of the
    // window.
    sgTipos->horizontalHeader()->setStretchLastSection(true);
    btnQVR = new QPushButton("QVR", this);
    btnX3D = new QPushButton("X3D", this);
    btnVolver = new QPushButton("Return", this);
    btnAyuda = new QPushButton("Help", this);
    for (QPushButton* b : {btnQVR, btnX3D, btnVolver, btnAyuda})
        b->setAutoDefault(false);
    // The parameter has the same name as the member and is not captured, so the member has to be
    // named through this->.
    connect(btnQVR, &QPushButton::clicked, this, [this] { Llenar(this->tiposQVR); });
    connect(btnX3D, &QPushButton::clicked, this, [this] { Llenar(this->tiposX3D); });
    connect(btnVolver, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnAyuda, &QPushButton::clicked, this, [this] {
        if (ayuda) ayuda();
    });
    auto* botones = new QHBoxLayout;
    botones->addWidget(btnX3D);
    botones->addWidget(btnQVR);
    botones->addStretch();
    botones->addWidget(btnVolver);
    botones->addWidget(btnAyuda);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(lbTitulo);
    capa->addWidget(sgTipos, 1);
    capa->addLayout(botones);
    resize(560, 480);
}

void TfrmTipos::MostrarTipos(GestorTipos* catalogo) {
    if (!catalogo) return;
    Llenar(catalogo);
    exec();
}

// A null catalogue changes nothing, so a button without a catalogue behind it keeps the present
// rows, title and tipos. Otherwise the row count follows the new catalogue: going from 30 entries
// to 12 drops the last 18 rows, and setItem deletes the items it replaces in the others.
void TfrmTipos::Llenar(GestorTipos* catalogo) {
    if (!catalogo) return;
    tipos = catalogo;
    lbTitulo->setText(catalogo->tipoEscena == ESCENA_QVR ? "QVR Types" : "X3D Types");
    // An empty catalogue shows no rows, never the other catalogue's under its title.
    sgTipos->setRowCount(catalogo->NumTipos());
    for (int i = 0; i < catalogo->NumTipos(); ++i) {
        const Tipo* t = catalogo->DameTipo(i);
        // The picture is taken from the entry that the catalogue finds under this name; the row's
        // own picture serves when the search finds none.
        const Tipo* conImagen = catalogo->BuscarTipo(t->nombre);
        auto* icono = new QTableWidgetItem(
            QIcon(QPixmap(QString::fromStdString(conImagen ? conImagen->imagen : t->imagen))), "");
        sgTipos->setItem(i, 0, icono);
        sgTipos->setItem(i, 1, new QTableWidgetItem(QString::fromStdString(t->nombre)));
        sgTipos->setItem(i, 2, new QTableWidgetItem(QString::fromStdString(t->ejemplo)));
    }
}

// Without a help callback F1 goes on to QDialog like the other keys.
void TfrmTipos::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_F1 && ayuda) {
        ayuda();
        return;
    }
    QDialog::keyPressEvent(evento); // Esc closes
}
