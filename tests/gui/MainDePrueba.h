// The main window as the program makes it at start-up, without the start-up pauses and on a
// 1280 x 1024 screen, for window tests that drive the whole program.
#pragma once

#include "shell/TMain.h"
#include "tests/gui/EscenaFalsa.h"

#include <QSize>

#include <memory>

inline TMain::Opciones OpcionesDePrueba() {
    TMain::Opciones o;
    o.pausas = false;
    o.pantalla = QSize(1280, 1024);
    return o;
}

inline std::unique_ptr<TMain> MainDePrueba() {
    auto ventana = std::make_unique<TMain>(OpcionesDePrueba());
    ventana->CrearVentanas();
    ventana->TerminarArranque();
    return ventana;
}

// The main window on a recording scene window (owned by the main window's work area).
inline std::unique_ptr<TMain> MainConEscenaFalsa(EscenaFalsa*& escena) {
    auto ventana = std::make_unique<TMain>(OpcionesDePrueba());
    escena = new EscenaFalsa;
    ventana->PonerVentanaEscena(escena, escena);
    ventana->TerminarArranque();
    return ventana;
}
