// The OpenGL surface of the 3D preview: draws the RenderVista and turns the mouse and the
// keys into its navigation. Left drag orbits, middle drag (or Shift + left) pans, the
// wheel (or right drag) zooms; arrows orbit, Shift + arrows pan, + and - zoom, Home or A
// views all. A click without a drag picks.
#pragma once

#include "preview/RenderVista.h"

#include <QOpenGLWidget>
#include <QPoint>

#include <cstdint>
#include <vector>

class TLienzoVista : public QOpenGLWidget {
    Q_OBJECT
public:
    explicit TLienzoVista(QWidget* parent = nullptr);

    RenderVista& Render() { return render; }

signals:
    // The ids along the path picked under the click (empty for none).
    void Elegido(const std::vector<int32_t>& camino);

protected:
    void initializeGL() override;
    void paintGL() override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void wheelEvent(QWheelEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    RenderVista render;
    QPoint inicio, ultimo;
    bool arrastrado = false;
};
