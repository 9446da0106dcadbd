/*
 * Passes Qt's paint, mouse, wheel and key events to the RenderVista it owns. Navigation handlers
 * change its camera and then ask for a repaint with update, so drawing happens only in paintGL,
 * where Qt has made the context current. A press starts a gesture, moves decide whether it is a
 * drag, and the release picks only if it was not.
 */
#include "preview/TLienzoVista.h"

#include "preview/QtImagenesCoin.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <cmath>

TLienzoVista::TLienzoVista(QWidget* parent) : QOpenGLWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(120, 120);
    // Must come before the first scene is loaded, since textures are read during the load.
    QtImagenesCoin::Instalar();
}

void TLienzoVista::initializeGL() {}

void TLienzoVista::paintGL() {
    // Qt gives sizes in logical pixels, while the framebuffer has device pixels: 400 wide at a
    // ratio of 1.5 is 600. Picking scales its point the same way.
    const qreal escala = devicePixelRatioF();
    render.Dibujar(static_cast<int>(width() * escala), static_cast<int>(height() * escala));
}

void TLienzoVista::mousePressEvent(QMouseEvent* evento) {
    inicio = ultimo = evento->position().toPoint();
    arrastrado = false;
    setFocus();
}

void TLienzoVista::mouseMoveEvent(QMouseEvent* evento) {
    const QPoint p = evento->position().toPoint();
    const QPoint d = p - ultimo;
    ultimo = p;
    // A small tremble still counts as a click: an offset of (2, 1) does not start a drag, (2, 2)
    // does. Once set, the flag stays until the next press, even if the pointer returns.
    if ((p - inicio).manhattanLength() > 3) arrastrado = true;
    if (!arrastrado) return;
    // Dividing by the height makes a drag act alike in windows of any size: 40 pixels in a view
    // 400 high orbit by 0.3 radians.
    const float alto = static_cast<float>(std::max(height(), 1));
    const Qt::MouseButtons b = evento->buttons();
    // Tested before the plain left button, which would otherwise take Shift + left as an orbit.
    if (b & Qt::MiddleButton || (b & Qt::LeftButton && evento->modifiers() & Qt::ShiftModifier))
        render.Desplazar(d.x() / alto, d.y() / alto);
    else if (b & Qt::LeftButton)
        render.Orbitar(3.0f * d.x() / alto, 3.0f * d.y() / alto);
    else if (b & Qt::RightButton)
        render.Acercar(std::pow(1.01f, static_cast<float>(d.y())));
    update();
}

void TLienzoVista::mouseReleaseEvent(QMouseEvent* evento) {
    if (arrastrado || evento->button() != Qt::LeftButton) return;
    const qreal escala = devicePixelRatioF();
    const QPoint p = evento->position().toPoint();
    emit Elegido(render.Elegir(static_cast<int>(p.x() * escala), static_cast<int>(p.y() * escala)));
}

void TLienzoVista::wheelEvent(QWheelEvent* evento) {
    // A usual wheel step of 120 gives a factor of about 0.89 and comes nearer; -120 goes back by
    // the inverse.
    render.Acercar(std::pow(0.999f, static_cast<float>(evento->angleDelta().y())));
    update();
}

void TLienzoVista::keyPressEvent(QKeyEvent* evento) {
    const bool mover = evento->modifiers() & Qt::ShiftModifier;
    constexpr float giro = 0.1f, paso = 0.05f;
    switch (evento->key()) {
    case Qt::Key_Left:
        mover ? render.Desplazar(-paso, 0) : render.Orbitar(-giro, 0);
        break;
    case Qt::Key_Right:
        mover ? render.Desplazar(paso, 0) : render.Orbitar(giro, 0);
        break;
    case Qt::Key_Up:
        mover ? render.Desplazar(0, -paso) : render.Orbitar(0, -giro);
        break;
    case Qt::Key_Down:
        mover ? render.Desplazar(0, paso) : render.Orbitar(0, giro);
        break;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        render.Acercar(0.9f);
        break;
    case Qt::Key_Minus:
        render.Acercar(1.0f / 0.9f);
        break;
    case Qt::Key_Home:
    case Qt::Key_A:
        render.VerTodo();
        break;
    default:
        // Other keys go to the base class, so that Qt can offer them to the parent widget; nothing
        // changed, so no repaint is asked for.
        QOpenGLWidget::keyPressEvent(evento);
        return;
    }
    update();
}
