/*
 * Filters the events of a text control and its viewport to decide when ColorearVisible runs. The
 * constructor hooks both objects, since keys arrive at the control while paints and mouse buttons
 * arrive at its viewport. Each event then goes on to the base filter, so the control still handles
 * it.
 */
#include "codeeditor/TColoreador.h"

#include "codeeditor/QtColoreado.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPlainTextEdit>

TColoreador::TColoreador(QPlainTextEdit* control) : QObject(control), control(control) {
    control->installEventFilter(this);
    control->viewport()->installEventFilter(this);
}

void TColoreador::FinSeleccion() {
    seleccionando = false;
    ColorearVisible(control, nodos);
}

bool TColoreador::eventFilter(QObject* objeto, QEvent* evento) {
    switch (evento->type()) {
    case QEvent::Paint:
        if (objeto == control->viewport() && !seleccionando) {
            const QRect zona = static_cast<QPaintEvent*>(evento)->rect();
            // True only when the area to paint covers the whole viewport; a partial repaint, such
            // as a blinking caret's, would not show new colours elsewhere.
            ColorearVisible(control, nodos, zona.contains(control->viewport()->rect()));
        }
        break;
    case QEvent::MouseButtonPress:
        if (objeto == control->viewport()) seleccionando = true;
        break;
    case QEvent::MouseButtonRelease:
        if (objeto == control->viewport()) FinSeleccion();
        break;
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Shift) seleccionando = true;
        break;
    case QEvent::KeyRelease:
        if (static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Shift) FinSeleccion();
        break;
    default:
        break;
    }
    return QObject::eventFilter(objeto, evento);
}
