/*
 * Edits the text of one field element in a modal box and writes it back to the element's
 * TipoCampo. EditarValorCampo calls Cargar to fill the widgets, runs the dialog, and drops the
 * element and the marcar callback once it closes. While it is open, the Accept button and the
 * Ctrl+Enter filter both call Guardar and then close. TextoDeValor and ValorDeTexto convert line
 * breaks on the way in and out.
 */
#include "dialogs/TfrmEdicionCampos.h"

#include "base/Utilidad.h"
#include "catalog/Campo.h"
#include "catalog/Configuracion.h"
#include "catalog/GestorNodos.h"
#include "model/NodoArbol.h"
#include "widgets/QtTexto.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TfrmEdicionCampos::TfrmEdicionCampos(QWidget* parent) : QDialog(parent) {
    setObjectName("frmEdicionCampos");
    setWindowTitle("Field Value");
    setModal(true);
    lbCampo = new QLabel(this);
    lbNodo = new QLabel(this);
    imgNodo = new QToolButton(this);
    imgTipo = new QToolButton(this);
    imgNodo->setAutoRaise(true);
    imgTipo->setAutoRaise(true);
    imgNodo->setIconSize(QSize(32, 32));
    edValor = new QPlainTextEdit(this);
    edValor->setObjectName("edValor");
    edValor->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    edValor->setLineWrapMode(QPlainTextEdit::NoWrap);
    edValor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edValor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The editor receives key presses before the dialog does, so Ctrl+Enter has to be caught by a
    // filter on the editor itself.
    edValor->installEventFilter(this);
    btnAceptar = new QPushButton("Accept", this);
    btnVolver = new QPushButton("Return", this);
    btnAyuda = new QPushButton("Help", this);
    // Keeps Enter from pressing a button when the focus is outside the editor.
    for (QPushButton* b : {btnAceptar, btnVolver, btnAyuda})
        b->setAutoDefault(false);
    // The result of Guardar is ignored: the window closes whether or not the value changed.
    connect(btnAceptar, &QPushButton::clicked, this, [this] {
        Guardar();
        accept();
    });
    connect(btnVolver, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnAyuda, &QPushButton::clicked, this, [this] {
        if (ayuda) ayuda();
    });
    connect(imgNodo, &QToolButton::clicked, this, [this] {
        // The element being edited is a field, so the node to describe is its parent, looked up by
        // type name.
        const TipoNodo* n = campo && campo->padre ? campo->padre->GetNodo() : nullptr;
        if (n && mostrarDetalles) mostrarDetalles(nodos, tipos, n->tipo);
    });
    connect(imgTipo, &QToolButton::clicked, this, [this] {
        if (mostrarTipos && tipos) mostrarTipos(tipos);
    });
    auto* cabeza = new QHBoxLayout;
    cabeza->addWidget(imgNodo);
    cabeza->addWidget(new QLabel("Node:", this));
    cabeza->addWidget(lbNodo);
    cabeza->addSpacing(20);
    cabeza->addWidget(imgTipo);
    cabeza->addWidget(new QLabel("Field: ", this));
    cabeza->addWidget(lbCampo);
    cabeza->addStretch();
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(btnAceptar);
    botones->addWidget(btnVolver);
    botones->addWidget(btnAyuda);
    auto* capa = new QVBoxLayout(this);
    capa->addLayout(cabeza);
    capa->addWidget(edValor, 1);
    capa->addLayout(botones);
    resize(560, 380);
}

std::string TfrmEdicionCampos::TextoDeValor(const std::string& valor) {
    std::string texto;
    texto.reserve(valor.size());
    for (size_t i = 0; i < valor.size(); ++i) {
        // Drops a CR only when an LF follows: "a\r\nb" becomes "a\nb", while a lone CR is copied.
        if (valor[i] == '\r' && i + 1 < valor.size() && valor[i + 1] == '\n') continue;
        texto += valor[i];
    }
    return texto;
}

// Expects bare LF breaks, as toPlainText gives them: "a\nb" becomes "a\r\nb". Text that already
// had CR LF would end up with a doubled CR.
std::string TfrmEdicionCampos::ValorDeTexto(const std::string& texto) {
    std::string valor;
    // The extra 16 bytes leave room for the CRs of 16 line breaks before the string has to grow.
    valor.reserve(texto.size() + 16);
    for (char c : texto) {
        if (c == '\n') valor += '\r';
        valor += c;
    }
    return valor;
}

bool TfrmEdicionCampos::Cargar(NodoArbol* elemento, GestorNodos* catalogoNodos,
                               GestorTipos* catalogoTipos) {
    TipoCampo* c = elemento ? elemento->GetCampo() : nullptr;
    // Nothing is stored until all three inputs are known to be usable, so a failed call keeps the
    // earlier state.
    if (!c || !catalogoNodos || !catalogoTipos) return false;
    campo = elemento;
    nodos = catalogoNodos;
    tipos = catalogoTipos;
    edValor->setPlainText(Q(TextoDeValor(c->valor)));
    lbCampo->setText(Q(c->nombre));
    const TipoNodo* n = elemento->padre ? elemento->padre->GetNodo() : nullptr;
    lbNodo->setText(n ? Q(n->tipo) : QString());
    std::string ruta;
    const std::string& defecto =
        nodos->tipoEscena == ESCENA_QVR ? configuracion->imgNodoQVR : configuracion->imgNodoX3D;
    // The node may be missing or have no catalogue entry; an empty icon name is then passed along
    // with the default for the scene kind.
    CargarImagen(&ruta, n && n->nodo ? n->nodo->icono : std::string(), defecto);
    imgNodo->setIcon(QIcon(Q(ruta)));
    // Each link is tested before the next is followed; without a type picture the button is
    // hidden, and the type list cannot be opened from here.
    const bool conTipo = c->campo && c->campo->tipo && !c->campo->tipo->imagen.empty();
    imgTipo->setIcon(conTipo ? QIcon(Q(c->campo->tipo->imagen)) : QIcon());
    imgTipo->setVisible(conTipo);
    edValor->setFocus();
    return true;
}

bool TfrmEdicionCampos::Guardar() {
    TipoCampo* c = campo ? campo->GetCampo() : nullptr;
    if (!c) return false;
    // The text is converted back first, so the comparison is made in the stored CR LF form;
    // comparing the raw box text would report a change for every multi-line value.
    std::string nuevo = ValorDeTexto(edValor->toPlainText().toStdString());
    if (nuevo == c->valor) return false;
    c->valor = std::move(nuevo);
    // The callback is empty when Cargar and Guardar are used without EditarValorCampo; the value
    // is then stored with no notice.
    if (marcar) marcar();
    return true;
}

void TfrmEdicionCampos::EditarValorCampo(NodoArbol* elemento, GestorNodos* catalogoNodos,
                                         GestorTipos* catalogoTipos,
                                         const std::function<void()>& marcarModificada) {
    if (!Cargar(elemento, catalogoNodos, catalogoTipos)) return;
    // Must be set before exec, which blocks until the window closes, because Guardar runs inside
    // it.
    marcar = marcarModificada;
    exec();
    // The element belongs to the caller's tree and may be deleted later. With campo null, a later
    // Guardar returns false instead of using an old pointer.
    marcar = nullptr;
    campo = nullptr;
}

bool TfrmEdicionCampos::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == edValor && evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        // Qt reports the main Enter key and the keypad one as different codes, so both are tested.
        // Without Ctrl the key goes on to the editor and inserts a line break.
        if ((tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) &&
            (tecla->modifiers() & Qt::ControlModifier)) {
            Guardar();
            accept();
            // Returning true consumes the key, so the editor does not handle it as well.
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TfrmEdicionCampos::keyPressEvent(QKeyEvent* evento) {
    // Without a help callback, F1 is passed on like other keys; QDialog turns Esc into a reject,
    // which stores nothing.
    if (evento->key() == Qt::Key_F1 && ayuda) {
        ayuda();
        return;
    }
    QDialog::keyPressEvent(evento);
}
