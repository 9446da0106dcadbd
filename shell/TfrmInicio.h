// The splash shown while the program starts: the start picture with the version line on
// it, borderless, on top of the other windows, centred on the screen.
#pragma once

#include <QSplashScreen>

class TfrmInicio : public QSplashScreen {
    Q_OBJECT
public:
    static constexpr int ANCHO = 498;
    static constexpr int ALTO = 368;

    TfrmInicio();

    // Shows the window and paints it before returning.
    void MostrarYPintar();

protected:
    // A click does not take the splash away: it stays until the start-up ends.
    void mousePressEvent(QMouseEvent*) override {}
};
