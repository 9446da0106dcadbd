/*
 * Lists the types of the selected set in a table and edits the selected one in the boxes below it,
 * on the catalogue copy reached through ventana.Edicion(). editandoTipo tells whether an edit is
 * open and anadiendoTipo whether Save adds a type or changes the current row. Save and both
 * deletions refill the table from the copy and then call ventana.TiposCambiados(), so the window
 * hears of a change only once the copy is complete. Cargar fills the page, which the constructor
 * leaves empty.
 */
#include "dialogs/TPaginaTipos.h"

#include "base/Utilidad.h"
#include "catalog/ValidacionAjustes.h"
#include "dialogs/QtAjustes.h"
#include "dialogs/TfrmConfiguracion.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// CrearLista runs before TiposGrupo is placed because it creates that group, and Conectar runs
// last because it uses widgets from all the builders.
TPaginaTipos::TPaginaTipos(TfrmConfiguracion& ventana_) : ventana(ventana_) {
    auto* v = new QVBoxLayout(this);
    CrearLista();
    v->addWidget(TiposGrupo, 1);
    v->addLayout(CrearDatos());
    v->addLayout(CrearBotones());
    Conectar();
}

void TPaginaTipos::CrearLista() {
    TiposGrupo = Nombrado<QGroupBox>("TiposGrupo");
    auto* gv = new QVBoxLayout(TiposGrupo);
    TiposGrid = Tabla("TiposGrid", {"", "Icon", "Name", "Example", "Children"});
    gv->addWidget(TiposGrid);
}

QGridLayout* TPaginaTipos::CrearDatos() {
    auto* datos = new QGridLayout;
    TiposImgIcono = Nombrado<QLabel>("TiposImgIcono");
    TiposImgIcono->setFixedSize(20, 20);
    TiposEdIcono = Edit("TiposEdIcono");
    TiposEdNombre = Edit("TiposEdNombre");
    TiposEdEjemplo = Edit("TiposEdEjemplo");
    TiposCbHijos = Nombrado<QComboBox>("TiposCbHijos");
    // The row number is stored directly as the type's hijos value: 0 None, 1 SFNode, 2 MFNode. The
    // order must match the hijos texts in LlenarTipos.
    TiposCbHijos->addItems({"None", "SFNode", "MFNode"});
    TiposSbLimpiar = Boton("Clear", "TiposSbLimpiar");
    TiposSbExaminar = Boton("...", "TiposSbExaminar");
    datos->addWidget(new QLabel("Icon"), 0, 0);
    datos->addWidget(TiposImgIcono, 0, 1);
    datos->addWidget(TiposEdIcono, 0, 2);
    datos->addWidget(TiposSbLimpiar, 0, 3);
    datos->addWidget(TiposSbExaminar, 0, 4);
    datos->addWidget(new QLabel("Name"), 1, 0);
    datos->addWidget(TiposEdNombre, 1, 2);
    datos->addWidget(new QLabel("Example"), 2, 0);
    datos->addWidget(TiposEdEjemplo, 2, 2);
    datos->addWidget(new QLabel("Children"), 3, 0);
    datos->addWidget(TiposCbHijos, 3, 2);
    return datos;
}

QHBoxLayout* TPaginaTipos::CrearBotones() {
    TiposSbNuevo = Boton("New", "TiposSbNuevo");
    TiposSbAnadirEditar = Boton("Edit", "TiposSbAnadirEditar");
    TiposSbBorrar = Boton("Delete", "TiposSbBorrar");
    TiposSbBorrarTodo = Boton("Del. All", "TiposSbBorrarTodo");
    TiposSbX3D = Boton("X3D", "TiposSbX3D");
    TiposSbQVR = Boton("QVR", "TiposSbQVR");
    return FilaBotones({TiposSbNuevo, TiposSbAnadirEditar, TiposSbBorrar, TiposSbBorrarTodo},
                       {TiposSbX3D, TiposSbQVR});
}

void TPaginaTipos::Conectar() {
    // Fires for moves made by code as well as by the user, so setCurrentCell normally fills the
    // boxes too.
    connect(TiposGrid, &QTableWidget::currentCellChanged, this,
            [this](int fila) { TiposSeleccionar(fila); });
    connect(TiposSbNuevo, &QPushButton::clicked, this, &TPaginaTipos::TiposSbNuevoClick);
    connect(TiposSbAnadirEditar, &QPushButton::clicked, this,
            &TPaginaTipos::TiposSbAnadirEditarClick);
    connect(TiposSbBorrar, &QPushButton::clicked, this, &TPaginaTipos::TiposSbBorrarClick);
    connect(TiposSbBorrarTodo, &QPushButton::clicked, this, &TPaginaTipos::TiposSbBorrarTodoClick);
    // The preview is cleared along with the name, so the two do not disagree during the edit.
    connect(TiposSbLimpiar, &QPushButton::clicked, this, [this] {
        TiposEdIcono->clear();
        TiposImgIcono->clear();
    });
    connect(TiposSbExaminar, &QPushButton::clicked, this, &TPaginaTipos::TiposSbExaminarClick);
}

// The flags are reset first, since TiposSeleccionar ignores selections during an edit and the
// boxes would keep their old values.
void TPaginaTipos::Cargar() {
    editandoTipo = anadiendoTipo = false;
    LlenarTipos();
}

void TPaginaTipos::LlenarTipos() {
    const GestorTipos& tipos = ventana.Edicion().Tipos();
    TiposGrupo->setTitle(ventana.conjunto == 1 ? "QVR Type List." : " X3D Type List.");
    // An empty list still gets one blank row. Row 0 then exists but has no type, so selecting it
    // empties the boxes, and Edit and Delete find nothing to act on.
    TiposGrid->setRowCount(std::max(1, tipos.NumTipos()));
    TiposGrid->clearContents();
    static const char* const hijos[] = {"None", "SFNode", "MFNode"};
    for (int i = 0; i < tipos.NumTipos(); ++i) {
        const Tipo* t = tipos.DameTipo(i);
        auto* icono = new QTableWidgetItem;
        icono->setIcon(QIcon(Imagen(t->imagen)));
        TiposGrid->setItem(i, 0, icono);
        TiposGrid->setItem(i, 1, new QTableWidgetItem(Q(t->ficheroImagen)));
        TiposGrid->setItem(i, 2, new QTableWidgetItem(Q(t->nombre)));
        TiposGrid->setItem(i, 3, new QTableWidgetItem(Q(t->ejemplo)));
        // A value outside 0 to 2 is shown as None instead of reading past the three texts.
        TiposGrid->setItem(
            i, 4, new QTableWidgetItem(hijos[t->hijos >= 0 && t->hijos <= 2 ? t->hijos : 0]));
    }
    TiposGrid->setCurrentCell(0, 2);
    // Called directly because setCurrentCell emits nothing if that cell was already current,
    // although the type in row 0 may have changed.
    TiposSeleccionar(0);
    HabilitarTipos();
}

void TPaginaTipos::TiposSeleccionar(int fila) {
    if (editandoTipo) return;
    const Tipo* t = ventana.Edicion().Tipos().DameTipo(fila);
    TiposEdIcono->setText(t ? Q(t->ficheroImagen) : QString());
    TiposEdNombre->setText(t ? Q(t->nombre) : QString());
    TiposEdEjemplo->setText(t ? Q(t->ejemplo) : QString());
    TiposCbHijos->setCurrentIndex(t && t->hijos >= 0 && t->hijos <= 2 ? t->hijos : 0);
    if (t)
        TiposImgIcono->setPixmap(Imagen(t->imagen));
    else
        TiposImgIcono->clear();
}

// Applies editandoTipo to the widgets and must follow each change of it. The table is locked
// during an edit so that its current row still names the type to change on Save.
void TPaginaTipos::HabilitarTipos() {
    for (QWidget* w :
         std::initializer_list<QWidget*>{TiposEdIcono, TiposEdNombre, TiposEdEjemplo, TiposCbHijos,
                                         TiposSbLimpiar, TiposSbExaminar})
        w->setEnabled(editandoTipo);
    TiposSbAnadirEditar->setText(editandoTipo ? "Save" : "Edit");
    TiposSbAnadirEditar->setIcon(IconoBoton(editandoTipo ? "Salvar" : "Editar"));
    TiposGrid->setEnabled(!editandoTipo);
    for (QPushButton* b : {TiposSbNuevo, TiposSbBorrar, TiposSbBorrarTodo, TiposSbX3D, TiposSbQVR})
        b->setEnabled(!editandoTipo);
}

// Nothing is added to the copy yet. The table keeps its current row, which Save ignores because
// anadiendoTipo is set.
void TPaginaTipos::TiposSbNuevoClick() {
    editandoTipo = anadiendoTipo = true;
    TiposEdIcono->clear();
    TiposEdNombre->clear();
    TiposEdEjemplo->clear();
    TiposCbHijos->setCurrentIndex(0);
    TiposImgIcono->clear();
    HabilitarTipos();
}

// The first press opens the selected type, the next one checks and saves, for changed and new
// types alike. A failed check returns with the edit still open.
void TPaginaTipos::TiposSbAnadirEditarClick() {
    EdicionCatalogos& edicion = ventana.Edicion();
    if (!editandoTipo) {
        if (!edicion.Tipos().DameTipo(TiposGrid->currentRow())) return;
        editandoTipo = true;
        anadiendoTipo = false;
        HabilitarTipos();
        return;
    }
    if (!ValidarImagen(TiposEdIcono->text(), TiposImgIcono, 20, true, false)) return;
    if (!ValidarPalabra(S(TiposEdNombre->text()), "the type's name")) return;
    const std::string icono = NombreFichero(Recortar(S(TiposEdIcono->text())));
    int fila = TiposGrid->currentRow();
    if (anadiendoTipo) {
        edicion.AnadirTipo(S(TiposEdNombre->text()), icono, S(TiposEdEjemplo->text()),
                           TiposCbHijos->currentIndex());
        // Takes the new type to be the last one: 5 types become 6 and row 5 is selected.
        fila = edicion.Tipos().NumTipos() - 1;
    } else {
        edicion.CambiarTipo(fila, S(TiposEdNombre->text()), icono, S(TiposEdEjemplo->text()),
                            TiposCbHijos->currentIndex());
    }
    // Must come before LlenarTipos, which otherwise would skip filling the boxes and leave them
    // enabled.
    editandoTipo = anadiendoTipo = false;
    LlenarTipos();
    TiposGrid->setCurrentCell(fila, 2);
    // LlenarTipos has already selected row 0, so when fila is 0 the line above changes nothing;
    // this call fills the boxes in either case.
    TiposSeleccionar(fila);
    ventana.TiposCambiados();
}

void TPaginaTipos::TiposSbBorrarClick() {
    if (editandoTipo) return;
    int fila = TiposGrid->currentRow();
    if (!ventana.Edicion().Tipos().DameTipo(fila)) return;
    ventana.Edicion().BorrarTipo(fila);
    LlenarTipos();
    int n = ventana.Edicion().Tipos().NumTipos();
    // Selects the type that moved into the freed row, or the new last one: deleting row 4 of 5
    // gives min(4, 3) = 3. When none is left the result is 0, the blank row.
    TiposGrid->setCurrentCell(std::min(fila, std::max(0, n - 1)), 2);
    ventana.TiposCambiados();
}

void TPaginaTipos::TiposSbBorrarTodoClick() {
    if (editandoTipo) return;
    ventana.Edicion().BorrarTodosTipos();
    LlenarTipos();
    ventana.TiposCambiados();
}

// An unset elegirFichero counts as a cancelled choice. The full path is checked, but only the file
// name is put in the box.
void TPaginaTipos::TiposSbExaminarClick() {
    const QString anterior = TiposEdIcono->text();
    std::string elegido = ventana.elegirFichero
                              ? ventana.elegirFichero("Icon", Q(CarpetaImagenes()),
                                                      "Pictures (*.bmp *.BMP);;All files (*)")
                              : std::string();
    if (elegido.empty()) return;
    if (ValidarImagen(Q(elegido), TiposImgIcono, 20, true, false)) {
        TiposEdIcono->setText(Q(NombreFichero(elegido)));
    } else {
        TiposEdIcono->setText(anterior);
        // The preview label was handed to the failed check, so the earlier name is checked again
        // with the same label to bring the picture back in line with the box.
        ValidarImagen(anterior, TiposImgIcono, 20, false, false);
    }
}
