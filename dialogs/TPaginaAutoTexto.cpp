/*
 * Lists the autotext elements of one extension at a time and edits them in a copy held in memory.
 * Cargar or Restaurar fills the copy, LlenarAutoTexto rebuilds the extension list, and the
 * selection handlers carry the choice on to the element list and the boxes. While editandoAT is
 * set those handlers do nothing, so the text being typed is kept. The edit button saves it into
 * the copy, and Guardar takes the copy to the file.
 */
#include "dialogs/TPaginaAutoTexto.h"

#include "base/Utilidad.h"
#include "dialogs/QtAjustes.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

TPaginaAutoTexto::TPaginaAutoTexto() {
    auto* g = new QGridLayout(this);
    lbExtensionesAT = Nombrado<QListWidget>("lbExtensionesAT");
    lbElementosAT = Nombrado<QListWidget>("lbElementosAT");
    CrearElemento();
    btnNuevoAT = Boton(" New Element", "btnNuevoAT");
    btnEditarAT = Boton("Edit Element", "btnEditarAT");
    btnBorrarAT = Boton("Delete Element", "btnBorrarAT");
    auto* b = new QHBoxLayout;
    b->addWidget(btnNuevoAT);
    b->addWidget(btnEditarAT);
    b->addWidget(btnBorrarAT);
    g->addWidget(new QLabel("Extensions"), 0, 0);
    g->addWidget(new QLabel("Elements"), 0, 1);
    g->addWidget(lbExtensionesAT, 1, 0);
    g->addWidget(lbElementosAT, 1, 1);
    g->addWidget(gbElementoAT, 0, 2, 2, 1);
    g->addLayout(b, 2, 0, 1, 3);
    g->setColumnStretch(2, 1);
    // Comes last because the connections use the lists, the buttons and edExtensionAT created
    // above.
    Conectar();
}

void TPaginaAutoTexto::CrearElemento() {
    gbElementoAT = new QGroupBox(" Selected Element  ");
    auto* ge = new QGridLayout(gbElementoAT);
    edElementoAT = Edit("edElementoAT");
    edExtensionAT = Edit("edExtensionAT");
    mmAT = Nombrado<QPlainTextEdit>("mmAT");
    ge->addWidget(new QLabel("Identifier"), 0, 0);
    ge->addWidget(edElementoAT, 0, 1);
    ge->addWidget(new QLabel("Extension"), 1, 0);
    ge->addWidget(edExtensionAT, 1, 1);
    ge->addWidget(mmAT, 2, 0, 1, 2);
}

void TPaginaAutoTexto::Conectar() {
    connect(lbExtensionesAT, &QListWidget::currentRowChanged, this,
            &TPaginaAutoTexto::ATSeleccionarExtension);
    connect(lbElementosAT, &QListWidget::currentRowChanged, this,
            &TPaginaAutoTexto::ATSeleccionarElemento);
    connect(btnNuevoAT, &QPushButton::clicked, this, &TPaginaAutoTexto::btnNuevoATClick);
    connect(btnEditarAT, &QPushButton::clicked, this, &TPaginaAutoTexto::btnEditarATClick);
    connect(btnBorrarAT, &QPushButton::clicked, this, &TPaginaAutoTexto::btnBorrarATClick);
    // textEdited comes from typing and not from setText, so the handler does not call itself.
    // setText moves the cursor to the end, hence the saved position: a "t" typed into "HML" after
    // the H gives "HTML" with the cursor back at 2, not at 4.
    connect(edExtensionAT, &QLineEdit::textEdited, this, [this](const QString& t) {
        int c = edExtensionAT->cursorPosition();
        edExtensionAT->setText(t.toUpper());
        edExtensionAT->setCursorPosition(c);
    });
}

void TPaginaAutoTexto::Cargar() {
    autotexto = EdicionAutoTexto();
    // a missing file has shown its warning: the page starts empty
    autotexto.Leer(RutaAutoTexto());
    // Cleared after reading, so accepting the window without a change writes nothing.
    autotexto.modificado = false;
    // The flags go down before the lists are filled, since the selection handlers return at once
    // during an edit.
    editandoAT = anadiendoAT = false;
    LlenarAutoTexto("", -1);
}

void TPaginaAutoTexto::Restaurar() {
    // Read into a separate object, so a failed read leaves the copy and any open edit untouched.
    EdicionAutoTexto defecto;
    if (!defecto.Leer(EdicionAutoTexto::RutaDefecto())) return;
    autotexto.elementos = std::move(defecto.elementos);
    autotexto.modificado = true;
    editandoAT = anadiendoAT = false;
    LlenarAutoTexto("", -1);
}

void TPaginaAutoTexto::Guardar() {
    // The flag survives a failed write, so the next call tries again. Text still open in the boxes
    // is not in the copy and is not written.
    if (autotexto.modificado && autotexto.Guardar()) autotexto.modificado = false;
}

void TPaginaAutoTexto::Soltar() {
    autotexto = EdicionAutoTexto();
}

// The extension is looked up by name and falls back to the first row when it is not found. The
// element is an index into autotexto.elementos, not a row: with the extension's indices 4 and 9,
// element 9 selects row 1.
void TPaginaAutoTexto::LlenarAutoTexto(const std::string& extension, int elemento) {
    cargando = true;
    lbExtensionesAT->clear();
    const auto extensiones = autotexto.Extensiones();
    int filaExtension = extensiones.empty() ? -1 : 0;
    for (size_t i = 0; i < extensiones.size(); ++i) {
        lbExtensionesAT->addItem(Q(extensiones[i]));
        if (extensiones[i] == extension) filaExtension = static_cast<int>(i);
    }
    cargando = false;
    lbExtensionesAT->setCurrentRow(filaExtension);
    // Called directly as well, because setCurrentRow emits nothing when the row does not change; a
    // second run gives the same result.
    ATSeleccionarExtension(filaExtension);
    if (elemento >= 0) {
        const std::string ext = filaExtension >= 0 ? extensiones[filaExtension] : "";
        const auto indices = autotexto.ElementosDe(ext);
        for (size_t i = 0; i < indices.size(); ++i)
            if (indices[i] == elemento) lbElementosAT->setCurrentRow(static_cast<int>(i));
    }
    HabilitarAT();
}

// Relies on ElementosDe giving the same order that filled the list, so the row can serve as a
// position in its result.
int TPaginaAutoTexto::IndiceElemento(int fila) const {
    if (fila < 0 || !lbExtensionesAT->currentItem()) return -1;
    const auto indices = autotexto.ElementosDe(S(lbExtensionesAT->currentItem()->text()));
    return fila < static_cast<int>(indices.size()) ? indices[fila] : -1;
}

void TPaginaAutoTexto::ATSeleccionarExtension(int fila) {
    if (cargando || editandoAT) return;
    lbElementosAT->clear();
    if (fila < 0 || !lbExtensionesAT->item(fila)) {
        ATSeleccionarElemento(-1);
        return;
    }
    for (int i : autotexto.ElementosDe(S(lbExtensionesAT->item(fila)->text())))
        lbElementosAT->addItem(Q(autotexto.elementos[i].identificador));
    lbElementosAT->setCurrentRow(lbElementosAT->count() > 0 ? 0 : -1);
    // An empty extension stays at row -1 without a signal, and this call is what empties the boxes
    // then.
    ATSeleccionarElemento(lbElementosAT->currentRow());
}

void TPaginaAutoTexto::ATSeleccionarElemento(int fila) {
    if (editandoAT) return;
    const int indice = IndiceElemento(fila);
    const DatosAT* e = indice >= 0 ? &autotexto.elementos[indice] : nullptr;
    edElementoAT->setText(e ? Q(e->identificador) : QString());
    edExtensionAT->setText(e ? Q(e->extension) : QString());
    // The box works with plain \n line ends, and btnEditarATClick hands the text back with them.
    mmAT->setPlainText(e ? Q(e->texto).replace("\r\n", "\n") : QString());
}

// The edit button stays enabled in both states, since it also ends the edit. The lists are locked
// so that the current row remains the element being edited.
void TPaginaAutoTexto::HabilitarAT() {
    gbElementoAT->setEnabled(editandoAT);
    btnEditarAT->setText(editandoAT ? "Save Element" : "Edit Element");
    btnEditarAT->setIcon(IconoBoton(editandoAT ? "Salvar" : "Editar"));
    lbExtensionesAT->setEnabled(!editandoAT);
    lbElementosAT->setEnabled(!editandoAT);
    btnNuevoAT->setEnabled(!editandoAT);
    btnBorrarAT->setEnabled(!editandoAT);
}

void TPaginaAutoTexto::btnNuevoATClick() {
    if (editandoAT) return;
    editandoAT = anadiendoAT = true;
    edElementoAT->clear();
    mmAT->clear();
    edExtensionAT->setText(lbExtensionesAT->currentItem() ? lbExtensionesAT->currentItem()->text()
                                                          : QString());
    HabilitarAT();
}

void TPaginaAutoTexto::btnEditarATClick() {
    if (!editandoAT) {
        if (lbElementosAT->currentRow() < 0) return;
        editandoAT = true;
        anadiendoAT = false;
        HabilitarAT();
        return;
    }
    // A new element has no index yet; the current row still points at an older one.
    int indice = anadiendoAT ? -1 : IndiceElemento(lbElementosAT->currentRow());
    const std::string id = S(edElementoAT->text()), ext = S(edExtensionAT->text()),
                      texto = S(mmAT->toPlainText());
    if (anadiendoAT)
        indice = autotexto.Anadir(id, ext, texto);
    else if (!autotexto.Cambiar(indice, id, ext, texto))
        indice = -1;
    if (indice < 0) return; // refused: the boxes stay for a correction
    editandoAT = anadiendoAT = false;
    // The extension comes from the stored element, so the lists follow one that was moved to
    // another extension.
    LlenarAutoTexto(autotexto.elementos[indice].extension, indice);
}

void TPaginaAutoTexto::btnBorrarATClick() {
    const int indice = editandoAT ? -1 : IndiceElemento(lbElementosAT->currentRow());
    if (indice < 0) return;
    // Taken before the refill clears the list. The item exists, because IndiceElemento gives -1
    // without a current one.
    const std::string ext = S(lbExtensionesAT->currentItem()->text());
    autotexto.Borrar(indice);
    LlenarAutoTexto(ext, -1);
}
