// The tool palette: a narrow MDI child beside the scene window that repeats 36 main
// commands as large buttons, each one the menu command itself (enabled when it is).
#pragma once

#include <QWidget>
#include <array>
#include <functional>

class QAction;
class QToolButton;

class TfrmTools : public QWidget {
    Q_OBJECT
public:
    static constexpr int NUM_BOTONES = 36;
    static constexpr int ANCHO_CLIENTE = 115;
    static constexpr int ALTO_CLIENTE = 425;
    struct Boton {
        const char* pista;  // the button's hint
        const char* imagen; // picture in the images folder
    };
    // Row by row, left, middle, right.
    static const std::array<Boton, NUM_BOTONES> botones;

    // One command per button in the order of botones; a missing one leaves its button off.
    explicit TfrmTools(const std::array<QAction*, NUM_BOTONES>& ordenes, QWidget* parent = nullptr);

    // Runs before the command of a button (the main window makes the scene window the
    // active child for Cut, Copy and Paste).
    std::function<void(int boton)> antesDeOrden;

    std::array<QToolButton*, NUM_BOTONES> sb{};
};
