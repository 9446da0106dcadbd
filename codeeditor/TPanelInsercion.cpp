/*
 * Fills, places and operates a popup with two lists, of which one shows at a time. Items of both
 * lists carry the text to insert under Qt::UserRole, and every choice ends in InsertarTexto. The
 * completion list opens without taking the focus, so its keys arrive from the text through
 * TeclaLista; the autotext list takes the focus and gets its own keys in eventFilter.
 * Autocompletar stores the length of the typed word before showing its list, and the later choice
 * removes that many characters.
 */
#include "codeeditor/TPanelInsercion.h"

#include "catalog/AutoTexto.h"
#include "codeeditor/InsercionTexto.h"
#include "widgets/QtTexto.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

TPanelInsercion::TPanelInsercion(QPlainTextEdit* texto) : QFrame(texto->viewport()), texto(texto) {
    setFrameShape(QFrame::Box);
    lbVRML = new QListWidget(this);
    lbVRML->setObjectName("lbVRML");
    lbAT = new QListWidget(this);
    lbAT->setObjectName("lbAT");
    for (QListWidget* l : {lbVRML, lbAT}) {
        QFont fija = l->font();
        fija.setFamily("Courier New");
        fija.setStyleHint(QFont::TypeWriter);
        l->setFont(fija);
    }
    lbAT->installEventFilter(this);
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(1, 1, 1, 1);
    capa->addWidget(lbVRML);
    capa->addWidget(lbAT);
    resize(340, 150);
    hide();

    connect(lbVRML, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        InsertarTexto(S(item->data(Qt::UserRole).toString()), longitudPalabra);
    });
    connect(lbAT, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        InsertarTexto(S(item->data(Qt::UserRole).toString()), 0);
    });
}

bool TPanelInsercion::EsLetraPalabra(QChar c) {
    return c.isLetterOrNumber() || c == '_';
}

// Row i of lbVRML must stay item i of listaAutocompletar, because Autocompletar uses the index
// from Buscar as the row; sorting the widget alone would break that.
void TPanelInsercion::LlenarAutocompletar(const GestorNodos* nodos, int anidamiento) {
    listaAutocompletar.Construir(nodos, anidamiento);
    lbVRML->clear();
    for (const ItemAutocompletar& item : listaAutocompletar.Items()) {
        auto* elemento = new QListWidgetItem(Q(item.etiqueta), lbVRML);
        elemento->setData(Qt::UserRole, Q(item.texto));
    }
}

void TPanelInsercion::LlenarAutoTexto(const std::string& extension) {
    lbAT->clear();
    for (const auto& [identificador, texto] : ListarAutoTexto(extension)) {
        auto* item = new QListWidgetItem(Q(identificador), lbAT);
        item->setData(Qt::UserRole, Q(texto));
    }
}

void TPanelInsercion::Mostrar(QListWidget* lista) {
    lbVRML->setVisible(lista == lbVRML);
    lbAT->setVisible(lista == lbAT);
    const QRect cursor = texto->cursorRect();
    const int alto = height(), ancho = width();
    int y = cursor.bottom() + texto->fontMetrics().height() + 2;
    // No room below the caret puts the popup above it: in a viewport 400 high, a caret from 364 to
    // 380 with a 16-pixel font gives y = 398, 398 + 150 passes 400, and y becomes 364 - 150 = 214.
    if (y + alto > texto->viewport()->height()) y = std::max(0, cursor.top() - alto);
    int x = cursor.left();
    if (x + ancho > texto->viewport()->width()) x = std::max(0, x - ancho);
    move(x, y);
    show();
    raise();
}

bool TPanelInsercion::MostrandoAutocompletar() const {
    return isVisible() && lbVRML->isVisible();
}

void TPanelInsercion::Autocompletar() {
    const QTextCursor c = texto->textCursor();
    const QString linea = c.block().text();
    const int columna = c.positionInBlock();
    // A letter right after the caret means it stands inside a word, as in "Sha|pe"; the size test
    // also keeps the index valid at the end of the line.
    if (columna < linea.size() && EsLetraPalabra(linea[columna])) {
        hide();
        return;
    }
    const std::string antes = S(linea.left(columna));
    const std::string palabra = ListaAutocompletar::PalabraAntes(antes, antes.size());
    const int i = listaAutocompletar.Buscar(palabra);
    if (i < 0) {
        hide();
        return;
    }
    longitudPalabra = static_cast<int>(palabra.size());
    lbVRML->setCurrentRow(i);
    lbVRML->scrollToItem(lbVRML->item(i), QAbstractItemView::PositionAtTop);
    Mostrar(lbVRML);
}

bool TPanelInsercion::MostrarAutoTexto() {
    if (lbAT->count() == 0) return false;
    lbAT->setCurrentRow(0);
    Mostrar(lbAT);
    lbAT->setFocus();
    return true;
}

void TPanelInsercion::InsertarTexto(const std::string& elemento, int quitar) {
    QTextCursor c = texto->textCursor();
    c.clearSelection();
    // The removal stops at the start of the line, so it cannot join the line to the previous one.
    quitar = std::clamp(quitar, 0, c.positionInBlock());
    // Column where the inserted text begins: caret at column 10 and 4 characters to replace give
    // 6.
    const int sangria = c.positionInBlock() - quitar;
    const InsercionTexto insercion = InsercionTexto::Preparar(elemento, sangria);
    // One edit block makes the removal and the insertions a single undo step.
    c.beginEditBlock();
    c.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, quitar);
    c.removeSelectedText();
    c.insertText(insercion.primera.empty() ? QString("\n") : Q(insercion.primera));
    // The further lines go in at the end of the block, so whatever stood to the right of the caret
    // stays before them.
    QTextCursor fin = c;
    fin.movePosition(QTextCursor::EndOfBlock);
    for (const std::string& l : insercion.siguientes)
        fin.insertText("\n" + Q(l));
    c.endEditBlock();
    texto->setTextCursor(c);
    hide();
    texto->setFocus();
}

bool TPanelInsercion::TeclaLista(QKeyEvent* tecla) {
    const int filas = lbVRML->count();
    const int fila = lbVRML->currentRow();
    auto ir = [&](int destino) {
        lbVRML->setCurrentRow(std::clamp(destino, 0, std::max(filas - 1, 0)));
        return true;
    };
    switch (tecla->key()) {
    case Qt::Key_Up:
        return ir(fila - 1);
    case Qt::Key_Down:
        return ir(fila + 1);
    case Qt::Key_PageUp:
        return ir(fila - 7);
    case Qt::Key_PageDown:
        return ir(fila + 7);
    case Qt::Key_Home:
        return ir(0);
    case Qt::Key_End:
        return ir(filas - 1);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (QListWidgetItem* item = lbVRML->currentItem())
            InsertarTexto(S(item->data(Qt::UserRole).toString()), longitudPalabra);
        // Taken even without a current item, so Enter adds no line to the text while the list
        // shows.
        return true;
    case Qt::Key_Escape:
        hide();
        return true;
    // These keys and word characters go on to the text with the list still open; a key such as the
    // space closes it and still reaches the text.
    case Qt::Key_Backspace:
    case Qt::Key_Shift:
    case Qt::Key_Control:
        return false;
    default:
        if (!tecla->text().isEmpty() && EsLetraPalabra(tecla->text().front())) return false;
        hide();
        return false;
    }
}

bool TPanelInsercion::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == lbAT && evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            if (QListWidgetItem* item = lbAT->currentItem())
                InsertarTexto(S(item->data(Qt::UserRole).toString()), 0);
            return true;
        }
        if (tecla->key() == Qt::Key_Escape) {
            hide();
            texto->setFocus();
            return true;
        }
    }
    // Leaving the autotext list for anywhere but the list closes it.
    if (objeto == lbAT && evento->type() == QEvent::FocusOut && lbAT->isVisible())
        QTimer::singleShot(0, this, [this] {
            // Checked one turn of the event loop later, when the focus has settled, so focus that
            // comes straight back leaves the list open.
            if (!lbAT->hasFocus()) hide();
        });
    return QFrame::eventFilter(objeto, evento);
}
