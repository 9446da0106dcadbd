/*
 * Shows one node of the selected set with the table of its fields, and applies edits to the
 * catalogue copy reached through ventana.Edicion(). nodoMostrado holds the index of the node on
 * show, or -1 for none, and the field methods work on that node. Two pairs of flags, one for the
 * node and one for the field, tell whether an edit is open and whether it adds something new; the
 * two kinds of edit exclude each other. Typed values stay in the boxes until Save, which checks
 * them, changes the copy, clears the flags and refills the page from the copy. Cargar has to run
 * after construction, since the constructor only builds and connects the widgets.
 */
#include "dialogs/TPaginaNodos.h"

#include "base/Interaccion.h"
#include "base/Utilidad.h"
#include "catalog/Configuracion.h"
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

namespace {

// Texts of the route box, in row order.
const char* const kAccesos[] = {"initializeOnly", "inputOnly", "outputOnly", "inputOutput"};
// Parallel to kAccesos: the row chosen in the route box is the index of the code here, both when a
// field is shown and when it is saved. Reordering one list without the other would store the wrong
// access.
constexpr uint8_t kCodigosAcceso[] = {RUTADO_NINGUNO, RUTADO_ENTRADA, RUTADO_SALIDA,
                                      RUTADO_ENTRADA_SALIDA};
// Indexed by a field's routing code itself, not by the row of the route box, so output comes
// before input here while kAccesos has them the other way round.
const char* const kImagenesRutado[] = {"RutadoNinguno.bmp", "RutadoSalida.bmp", "RutadoEntrada.bmp",
                                       "RutadoEntradaSalida.bmp"};

} // namespace

// The builders create the member widgets, so each runs before its widgets are placed, and Conectar
// comes last because it uses widgets from all of them. The table alone gets a stretch factor and
// takes the spare height.
TPaginaNodos::TPaginaNodos(TfrmConfiguracion& ventana_) : ventana(ventana_) {
    auto* v = new QVBoxLayout(this);
    CrearNodo();
    v->addWidget(NodosGrupo);
    v->addLayout(CrearBotones());
    NodosGrid = Tabla("NodosGrid", {"", "Name", "", "Type", "Default Value"});
    v->addWidget(NodosGrid, 1);
    v->addWidget(CrearCampo());
    Conectar();
}

// The node's boxes, its picture and the steps through the set.
void TPaginaNodos::CrearNodo() {
    NodosGrupo = Nombrado<QGroupBox>("NodosGrupo");
    auto* g = new QGridLayout(NodosGrupo);
    NodosIcono = Nombrado<QLabel>("NodosIcono");
    NodosIcono->setFixedSize(30, 30);
    NodosCbNombre = Nombrado<QComboBox>("NodosCbNombre");
    NodosEdTipo = Edit("NodosEdTipo");
    NodosEdIcono = Edit("NodosEdIcono");
    NodosEdImagen = Edit("NodosEdImagen");
    NodosMmDescripcion = Edit("NodosMmDescripcion");
    NodosLbContador = Nombrado<QLabel>("NodosLbContador");
    NodosSbAnterior = Boton("<", "NodosSbAnterior");
    NodosSbSiguiente = Boton(">", "NodosSbSiguiente");
    NodosSbAnterior->setIcon(QIcon(Q(CarpetaImagenes() + "Anterior.png")));
    NodosSbSiguiente->setIcon(QIcon(Q(CarpetaImagenes() + "Siguiente.png")));
    // These four buttons have no member: HabilitarNodos reaches them by searching NodosGrupo for
    // its push buttons. A button added to this group is therefore enabled only during a node edit
    // unless it is excepted there.
    auto* limpiarIcono = Boton("Clear", "NodosSbLimpiarIcono");
    auto* examinarIcono = Boton("...", "NodosSbExaminarIcono");
    auto* limpiarImagen = Boton("Clear", "NodosSbLimpiarImagen");
    auto* examinarImagen = Boton("...", "NodosSbExaminarImagen");
    g->addWidget(NodosIcono, 0, 0, 2, 1);
    g->addWidget(new QLabel("Name"), 0, 1);
    g->addWidget(NodosCbNombre, 0, 2);
    g->addWidget(NodosSbAnterior, 0, 3);
    g->addWidget(NodosLbContador, 0, 4);
    g->addWidget(NodosSbSiguiente, 0, 5);
    g->addWidget(new QLabel("Category"), 1, 1);
    g->addWidget(NodosEdTipo, 1, 2);
    g->addWidget(new QLabel("Icon"), 2, 1);
    g->addWidget(NodosEdIcono, 2, 2);
    g->addWidget(limpiarIcono, 2, 3);
    g->addWidget(examinarIcono, 2, 4);
    g->addWidget(new QLabel("Image"), 3, 1);
    g->addWidget(NodosEdImagen, 3, 2);
    g->addWidget(limpiarImagen, 3, 3);
    g->addWidget(examinarImagen, 3, 4);
    g->addWidget(new QLabel("Description"), 4, 1);
    g->addWidget(NodosMmDescripcion, 4, 2, 1, 4);
    // Clearing empties only the text box. NodosIcono keeps its picture until NodosMostrar draws
    // the node again after Save.
    connect(limpiarIcono, &QPushButton::clicked, NodosEdIcono, &QLineEdit::clear);
    connect(limpiarImagen, &QPushButton::clicked, NodosEdImagen, &QLineEdit::clear);
    connect(examinarIcono, &QPushButton::clicked, this,
            [this] { NodosSbExaminarClick(NodosEdIcono, true); });
    connect(examinarImagen, &QPushButton::clicked, this,
            [this] { NodosSbExaminarClick(NodosEdImagen, false); });
}

// The X3D and QVR buttons are created and enabled by this page, but Conectar gives them no action.
QHBoxLayout* TPaginaNodos::CrearBotones() {
    NodosSbNuevo = Boton("New", "NodosSbNuevo");
    NodosSbEditar = Boton("Edit", "NodosSbEditar");
    NodosSbBorrar = Boton("Delete", "NodosSbBorrar");
    NodosSbBorrarTodo = Boton("Del. All", "NodosSbBorrarTodo");
    NodosSbX3D = Boton("X3D", "NodosSbX3D");
    NodosSbQVR = Boton("QVR", "NodosSbQVR");
    return FilaBotones({NodosSbNuevo, NodosSbEditar, NodosSbBorrar, NodosSbBorrarTodo},
                       {NodosSbX3D, NodosSbQVR});
}

// The boxes of the field selected in the table, with its buttons.
QGroupBox* TPaginaNodos::CrearCampo() {
    auto* datos = new QGroupBox("Data");
    auto* gd = new QGridLayout(datos);
    NodosEdNombreCampo = Edit("NodosEdNombreCampo");
    NodosEdValorCampo = Edit("NodosEdValorCampo");
    NodosCbTipoCampo = Nombrado<QComboBox>("NodosCbTipoCampo");
    NodosCbRutado = Nombrado<QComboBox>("NodosCbRutado");
    // Rows are added in kAccesos order because the row number is later used as an index into
    // kCodigosAcceso.
    for (const char* a : kAccesos)
        NodosCbRutado->addItem(a);
    gd->addWidget(new QLabel("Name"), 0, 0);
    gd->addWidget(NodosEdNombreCampo, 0, 1);
    gd->addWidget(new QLabel("Type"), 0, 2);
    gd->addWidget(NodosCbTipoCampo, 0, 3);
    gd->addWidget(new QLabel("Route"), 1, 0);
    gd->addWidget(NodosCbRutado, 1, 1);
    gd->addWidget(new QLabel("Def.Val"), 1, 2);
    gd->addWidget(NodosEdValorCampo, 1, 3);
    NodosSbNuevoCampo = Boton("New", "NodosSbNuevoCampo");
    NodosSbEditarCampo = Boton("Edit", "NodosSbEditarCampo");
    NodosSbBorrarCampo = Boton("Delete", "NodosSbBorrarCampo");
    gd->addLayout(FilaBotones({NodosSbNuevoCampo, NodosSbEditarCampo, NodosSbBorrarCampo}, {}), 2,
                  0, 1, 4);
    return datos;
}

void TPaginaNodos::Conectar() {
    // activated comes from a choice by the user, not from setCurrentIndex, so NodosMostrar can set
    // the row without calling itself again. During a node edit the box is a name editor, and
    // picking an entry must not replace the node being edited.
    connect(NodosCbNombre, &QComboBox::activated, this, [this](int i) {
        if (!editandoNodo) NodosMostrar(i);
    });
    connect(NodosSbAnterior, &QPushButton::clicked, this, [this] {
        if (!editandoNodo && nodoMostrado > 0) NodosMostrar(nodoMostrado - 1);
    });
    // With 3 nodes the last index is 2, and 2 + 1 < 3 fails, so the step stops there. When no node
    // is shown the index is -1, and the step leads to node 0 if the set has one.
    connect(NodosSbSiguiente, &QPushButton::clicked, this, [this] {
        if (!editandoNodo && nodoMostrado + 1 < ventana.Edicion().Nodos().NumNodos())
            NodosMostrar(nodoMostrado + 1);
    });
    connect(NodosSbNuevo, &QPushButton::clicked, this, &TPaginaNodos::NodosSbNuevoClick);
    connect(NodosSbEditar, &QPushButton::clicked, this, &TPaginaNodos::NodosSbEditarClick);
    connect(NodosSbBorrar, &QPushButton::clicked, this, &TPaginaNodos::NodosSbBorrarClick);
    connect(NodosSbBorrarTodo, &QPushButton::clicked, this, &TPaginaNodos::NodosSbBorrarTodoClick);
    // Unlike activated, this signal also fires when code moves the current cell, so setCurrentCell
    // elsewhere fills the field boxes too. Only the first of its arguments, the new row, is used.
    connect(NodosGrid, &QTableWidget::currentCellChanged, this,
            [this](int fila) { NodosSeleccionarCampo(fila); });
    connect(NodosSbNuevoCampo, &QPushButton::clicked, this, &TPaginaNodos::NodosSbNuevoCampoClick);
    connect(NodosSbEditarCampo, &QPushButton::clicked, this,
            &TPaginaNodos::NodosSbEditarCampoClick);
    connect(NodosSbBorrarCampo, &QPushButton::clicked, this,
            &TPaginaNodos::NodosSbBorrarCampoClick);
}

// Any edit under way is dropped without saving. The flags go first because NodosSeleccionarCampo
// does nothing during a field edit, and the type list is filled before the node is shown because
// the field's type is looked up in it by name.
void TPaginaNodos::Cargar() {
    editandoNodo = anadiendoNodo = false;
    editandoCampo = anadiendoCampo = false;
    LlenarTiposCampo();
    LlenarNombresNodos();
    NodosMostrar(ventana.Edicion().Nodos().NumNodos() > 0 ? 0 : -1);
}

// Clearing the type list loses its selection, so LlenarCampos must follow to select the field's
// type again. It also ends an open field edit, whose typed values are lost.
void TPaginaNodos::TiposCambiados() {
    LlenarTiposCampo();
    LlenarCampos();
}

// Leaves exactly one row per type of the copy. NodosSeleccionarCampo relies on that count to
// recognise and remove a row it added itself.
void TPaginaNodos::LlenarTiposCampo() {
    const GestorTipos& tipos = ventana.Edicion().Tipos();
    NodosCbTipoCampo->clear();
    for (int i = 0; i < tipos.NumTipos(); ++i)
        NodosCbTipoCampo->addItem(Q(tipos.DameTipo(i)->nombre));
}

// Row and node index are the same, which lets the name box pass its row straight to NodosMostrar.
// The box is made read-only again here, ending the name editing that New and Edit turn on. Callers
// show a node afterwards, because refilling loses the selection.
void TPaginaNodos::LlenarNombresNodos() {
    const GestorNodos& nodos = ventana.Edicion().Nodos();
    NodosGrupo->setTitle(ventana.conjunto == 1 ? "QVR Nodes" : "X3D Nodes");
    NodosCbNombre->setEditable(false);
    NodosCbNombre->clear();
    for (int i = 0; i < nodos.NumNodos(); ++i)
        NodosCbNombre->addItem(Q(nodos.DameNodo(i)->nombre));
}

void TPaginaNodos::NodosMostrar(int indice) {
    const GestorNodos& nodos = ventana.Edicion().Nodos();
    const Nodo* n = nodos.DameNodo(indice);
    // An index without a node becomes -1, so the other methods can test nodoMostrado < 0. It is
    // set before LlenarCampos, which reads it to find the fields.
    nodoMostrado = n ? indice : -1;
    NodosCbNombre->setCurrentIndex(nodoMostrado);
    NodosEdTipo->setText(n ? Q(n->categoria) : QString());
    NodosEdIcono->setText(n ? Q(n->icono) : QString());
    NodosEdImagen->setText(n ? Q(n->imagen) : QString());
    NodosMmDescripcion->setText(n ? Q(n->descripcion) : QString());
    // Puts the cursor at the start so that a description longer than the box is seen from its
    // beginning.
    NodosMmDescripcion->setCursorPosition(0);
    std::string icono;
    CargarImagen(&icono, n ? n->icono : "",
                 ventana.conjunto == 1 ? configuracion->imgNodoQVR : configuracion->imgNodoX3D);
    NodosIcono->setPixmap(Imagen(icono));
    // The index counts from 0 and the label from 1: index 0 in a set of 12 gives "Node 1 of 12",
    // and no node gives "Node 0 of 12".
    NodosLbContador->setText("Node " + QString::number(nodoMostrado + 1) + " of " +
                             QString::number(nodos.NumNodos()));
    LlenarCampos();
    HabilitarNodos();
}

// Rebuilds the table from the copy and ends any field edit. Row and field index are the same,
// which the edit and delete buttons rely on. It leaves the first field selected, so a caller that
// wants another row must select it afterwards.
void TPaginaNodos::LlenarCampos() {
    const Nodo* n = ventana.Edicion().Nodos().DameNodo(nodoMostrado);
    NodosGrid->clearContents();
    NodosGrid->setRowCount(n ? n->NumCampos() : 0);
    for (int i = 0; n && i < n->NumCampos(); ++i) {
        const Campo* c = n->DameCampo(i);
        auto* rutado = new QTableWidgetItem;
        // The mask keeps the index within the four pictures whatever code the field holds; a code
        // of 5 would use picture 1.
        rutado->setIcon(QIcon(Q(CarpetaImagenes() + kImagenesRutado[c->rutado & 3])));
        NodosGrid->setItem(i, 0, rutado);
        NodosGrid->setItem(i, 1, new QTableWidgetItem(Q(c->nombre)));
        auto* tipo = new QTableWidgetItem;
        // A field may have no type object, when its type name matches none in the copy; it then
        // gets no picture, but its name still appears in the next column.
        if (c->tipo) tipo->setIcon(QIcon(Imagen(c->tipo->imagen)));
        NodosGrid->setItem(i, 2, tipo);
        NodosGrid->setItem(i, 3, new QTableWidgetItem(Q(EdicionCatalogos::NombreTipoCampo(*c))));
        NodosGrid->setItem(i, 4, new QTableWidgetItem(Q(c->valorDefecto)));
    }
    editandoCampo = anadiendoCampo = false;
    if (n && n->NumCampos() > 0) NodosGrid->setCurrentCell(0, 1);
    // Called directly because setCurrentCell emits nothing when the cell was already current, and
    // is skipped when there are no fields. In the second case the row has no field and the boxes
    // are emptied.
    NodosSeleccionarCampo(NodosGrid->currentRow());
    HabilitarNodos();
}

// Turns the two edit flags into the state of the widgets, so it must run after each change of
// them. The delete buttons are not handled here; their own methods refuse to act during an edit.
void TPaginaNodos::HabilitarNodos() {
    for (QWidget* w : std::initializer_list<QWidget*>{NodosEdTipo, NodosEdIcono, NodosEdImagen,
                                                      NodosMmDescripcion})
        w->setEnabled(editandoNodo);
    // Takes in the Clear and "..." buttons, while the two step buttons need the opposite state and
    // are set below.
    for (QPushButton* b : NodosGrupo->findChildren<QPushButton*>())
        if (b != NodosSbAnterior && b != NodosSbSiguiente) b->setEnabled(editandoNodo);
    NodosSbAnterior->setEnabled(!editandoNodo);
    NodosSbSiguiente->setEnabled(!editandoNodo);
    NodosSbEditar->setText(editandoNodo ? "Save" : "Edit");
    NodosSbEditar->setIcon(IconoBoton(editandoNodo ? "Salvar" : "Editar"));
    // The set buttons are locked as well, so that the set cannot be switched from here under an
    // open edit.
    for (QPushButton* b : {NodosSbNuevo, NodosSbX3D, NodosSbQVR})
        b->setEnabled(!editandoNodo && !editandoCampo);
    for (QWidget* w : std::initializer_list<QWidget*>{NodosEdNombreCampo, NodosCbTipoCampo,
                                                      NodosCbRutado, NodosEdValorCampo})
        w->setEnabled(editandoCampo);
    NodosSbEditarCampo->setText(editandoCampo ? "Save" : "Edit");
    NodosSbEditarCampo->setIcon(IconoBoton(editandoCampo ? "Salvar" : "Editar"));
    // Locking the table keeps its current row on the field being edited, and Save reads that row
    // to know which field to change.
    NodosGrid->setEnabled(!editandoCampo);
}

// Only empties the boxes; the node enters the copy on Save. nodoMostrado still holds the earlier
// node, so until then anadiendoNodo is what tells Save not to overwrite it.
void TPaginaNodos::NodosSbNuevoClick() {
    if (editandoNodo || editandoCampo) return;
    editandoNodo = anadiendoNodo = true;
    NodosCbNombre->setEditable(true);
    NodosCbNombre->setEditText("");
    for (QLineEdit* e : {NodosEdTipo, NodosEdIcono, NodosEdImagen, NodosMmDescripcion})
        e->clear();
    NodosIcono->clear();
    NodosGrid->setRowCount(0);
    HabilitarNodos();
}

// One button with two roles: the first press opens the shown node for editing, the next one checks
// and saves. A node started with New is saved here as well.
void TPaginaNodos::NodosSbEditarClick() {
    if (editandoCampo) return;
    if (!editandoNodo) {
        if (!ventana.Edicion().Nodos().DameNodo(nodoMostrado)) return;
        editandoNodo = true;
        anadiendoNodo = false;
        // The name is read before the box becomes editable and put back after, so that the edit
        // starts from the node's present name.
        const QString nombre = NodosCbNombre->currentText();
        NodosCbNombre->setEditable(true);
        NodosCbNombre->setEditText(nombre);
        HabilitarNodos();
        return;
    }
    // Each failed check returns with the flags untouched, so the edit stays open with what was
    // typed. The icon is checked with 30, the side of NodosIcono, and the image with 0, as in
    // NodosSbExaminarClick.
    if (!ValidarImagen(NodosEdIcono->text(), nullptr, 30, true, false)) return;
    if (!ValidarImagen(NodosEdImagen->text(), nullptr, 0, true, true)) return;
    if (!ValidarPalabra(S(NodosCbNombre->currentText()), "The node's name")) return;
    EdicionCatalogos::DatosNodo datos{S(NodosCbNombre->currentText()), S(NodosEdTipo->text()),
                                      NombreFichero(Recortar(S(NodosEdIcono->text()))),
                                      NombreFichero(Recortar(S(NodosEdImagen->text()))),
                                      S(NodosMmDescripcion->text())};
    // A changed node keeps its index, while a new one is shown at the index AnadirNodo returns.
    int indice = nodoMostrado;
    if (anadiendoNodo)
        indice = ventana.Edicion().AnadirNodo(datos);
    else
        ventana.Edicion().CambiarNodo(indice, datos);
    // The flags are cleared before the refill because HabilitarNodos, reached through
    // NodosMostrar, would otherwise leave the boxes open.
    editandoNodo = anadiendoNodo = false;
    LlenarNombresNodos();
    NodosMostrar(indice);
}

void TPaginaNodos::NodosSbBorrarClick() {
    if (editandoNodo || editandoCampo || nodoMostrado < 0) return;
    int indice = nodoMostrado;
    ventana.Edicion().BorrarNodo(indice);
    LlenarNombresNodos();
    int n = ventana.Edicion().Nodos().NumNodos();
    // The node that followed takes the freed index and is shown. Deleting index 4 of 5 leaves n =
    // 4, so index 3 is shown; deleting the only node gives -1, which shows none.
    NodosMostrar(indice < n ? indice : n - 1);
}

void TPaginaNodos::NodosSbBorrarTodoClick() {
    if (editandoNodo || editandoCampo) return;
    ventana.Edicion().BorrarTodosNodos();
    LlenarNombresNodos();
    NodosMostrar(-1);
}

// An unset elegirFichero counts as a cancelled choice. The full chosen path is checked, but only
// the file name goes into the box, and the box is left as it was if the check fails.
void TPaginaNodos::NodosSbExaminarClick(QLineEdit* destino, bool icono) {
    std::string elegido =
        ventana.elegirFichero
            ? ventana.elegirFichero(icono ? "Icon" : "Image", Q(CarpetaImagenes()),
                                    icono ? "Pictures (*.bmp *.BMP);;All files (*)"
                                          : "Pictures (*.bmp *.BMP *.jpg *.JPG);;All files (*)")
            : std::string();
    if (elegido.empty()) return;
    if (ValidarImagen(Q(elegido), nullptr, icono ? 30 : 0, true, !icono))
        destino->setText(Q(NombreFichero(elegido)));
}

// Returns during a field edit because the boxes then hold unsaved values. A row without a field,
// such as -1, empties them.
void TPaginaNodos::NodosSeleccionarCampo(int fila) {
    if (editandoCampo) return;
    const EdicionCatalogos& edicion = ventana.Edicion();
    const Nodo* n = edicion.Nodos().DameNodo(nodoMostrado);
    const Campo* c = n ? n->DameCampo(fila) : nullptr;
    NodosEdNombreCampo->setText(c ? Q(c->nombre) : QString());
    NodosEdValorCampo->setText(c ? Q(c->valorDefecto) : QString());
    // a type name kept from the file (no type of the copy has it) is offered for this field
    while (NodosCbTipoCampo->count() > edicion.Tipos().NumTipos())
        NodosCbTipoCampo->removeItem(NodosCbTipoCampo->count() - 1);
    // With 40 types in the copy, an unknown name is added as row 40; the next selection finds 41
    // rows and trims back to 40 before looking up its own type.
    const QString tipo = c ? Q(EdicionCatalogos::NombreTipoCampo(*c)) : QString();
    if (!tipo.isEmpty() && NodosCbTipoCampo->findText(tipo) < 0) NodosCbTipoCampo->addItem(tipo);
    NodosCbTipoCampo->setCurrentIndex(c ? NodosCbTipoCampo->findText(tipo) : -1);
    int acceso = -1;
    // Looks up the row whose code equals the field's. A code outside the list leaves -1, so
    // nothing is selected and Save asks for a choice.
    for (int i = 0; c && i < 4; ++i)
        if (kCodigosAcceso[i] == c->rutado) acceso = i;
    NodosCbRutado->setCurrentIndex(acceso);
}

bool TPaginaNodos::AvisarNodoEnEdicion() const {
    if (!editandoNodo) return false;
    Mensaje("During the node edition its fields can not be modified.", TipoMensaje::Informacion);
    return true;
}

void TPaginaNodos::NodosSbNuevoCampoClick() {
    if (AvisarNodoEnEdicion()) return;
    if (editandoCampo || nodoMostrado < 0) return;
    editandoCampo = anadiendoCampo = true;
    NodosEdNombreCampo->clear();
    NodosEdValorCampo->clear();
    // No type or route is preselected, so the user has to pick a route before Save accepts the
    // field.
    NodosCbTipoCampo->setCurrentIndex(-1);
    NodosCbRutado->setCurrentIndex(-1);
    HabilitarNodos();
}

// Works like NodosSbEditarClick: the first press opens the selected field, the second checks and
// saves, and a failed check leaves the edit open.
void TPaginaNodos::NodosSbEditarCampoClick() {
    if (AvisarNodoEnEdicion()) return;
    const Nodo* n = ventana.Edicion().Nodos().DameNodo(nodoMostrado);
    if (!n) return;
    if (!editandoCampo) {
        if (!n->DameCampo(NodosGrid->currentRow())) return;
        editandoCampo = true;
        anadiendoCampo = false;
        HabilitarNodos();
        return;
    }
    if (!ValidarPalabra(S(NodosEdNombreCampo->text()), "The field's name")) return;
    if (!ValidarPalabra(S(NodosCbTipoCampo->currentText()), "The field's type")) return;
    int acceso = NodosCbRutado->currentIndex();
    if (acceso < 0 || acceso > 3) {
        Mensaje("You must select a ROUTE type for the field.", TipoMensaje::Informacion);
        return;
    }
    int fila = NodosGrid->currentRow();
    if (anadiendoCampo) {
        ventana.Edicion().AnadirCampo(nodoMostrado, S(NodosEdNombreCampo->text()),
                                      S(NodosCbTipoCampo->currentText()), kCodigosAcceso[acceso],
                                      S(NodosEdValorCampo->text()));
        // Counts on AnadirCampo appending to the same node that n points to: 3 fields become 4 and
        // the new one is row 3.
        fila = n->NumCampos() - 1;
    } else {
        ventana.Edicion().CambiarCampo(nodoMostrado, fila, S(NodosEdNombreCampo->text()),
                                       S(NodosCbTipoCampo->currentText()), kCodigosAcceso[acceso],
                                       S(NodosEdValorCampo->text()));
    }
    editandoCampo = anadiendoCampo = false;
    LlenarCampos();
    // LlenarCampos went back to the first row, so the saved field is selected again, which also
    // refills the boxes.
    NodosGrid->setCurrentCell(fila, 1);
}

void TPaginaNodos::NodosSbBorrarCampoClick() {
    if (AvisarNodoEnEdicion()) return;
    const Nodo* n = ventana.Edicion().Nodos().DameNodo(nodoMostrado);
    // With no row selected currentRow is -1, which has no field, so nothing is deleted.
    if (editandoCampo || !n || !n->DameCampo(NodosGrid->currentRow())) return;
    ventana.Edicion().BorrarCampo(nodoMostrado, NodosGrid->currentRow());
    LlenarCampos();
}
