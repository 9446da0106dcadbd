// The splash window shown while the program starts: a borderless picture that stays
// on top, centred on the screen.
#pragma once

#include <QWidget>

class QLabel;

class TfrmInicio : public QWidget {
    Q_OBJECT
public:
    static constexpr int ANCHO = 498;
    static constexpr int ALTO = 368;

    explicit TfrmInicio(QWidget* parent = nullptr);

    // Shows the window and paints it before returning.
    void MostrarYPintar();

    QLabel* Imagen;
    QLabel* Image1;
};
