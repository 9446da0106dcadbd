// The main window as the program makes it at start-up, without the start-up pauses and on a
// 1280 x 1024 screen, for window tests that drive the whole program.
#pragma once

#include "shell/TMain.h"

#include <QSize>

#include <memory>

inline std::unique_ptr<TMain> MainDePrueba() {
    TMain::Opciones o;
    o.pausas = false;
    o.pantalla = QSize(1280, 1024);
    auto ventana = std::make_unique<TMain>(o);
    ventana->CrearVentanas();
    ventana->TerminarArranque();
    return ventana;
}
