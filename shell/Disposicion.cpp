/*
 * Computes positions and sizes from plain numbers, without touching a window. Escena relies on
 * IzquierdaPaleta, so scene and palette agree on where one ends and the other begins.
 */
#include "shell/Disposicion.h"

Disposicion::Herramientas Disposicion::LeerHerramientas(const std::string& valor) {
    if (valor == "VENTANA") return Herramientas::Ventana;
    if (valor == "BARRA") return Herramientas::Barra;
    if (valor == "OCULTA") return Herramientas::Oculta;
    return Herramientas::Otra;
}

int Disposicion::IzquierdaPaleta(int anchoArea, Herramientas h, int margen) {
    // For an area 1000 wide, a palette window and a margin of 5: 1000 - 120 - 5 - 4 = 871.
    return anchoArea - AnchoPaleta(h) - margen - 4;
}

Disposicion::Rectangulo Disposicion::Escena(int anchoArea, int altoArea, Herramientas h, int margen,
                                            int izquierdaEditor, int anchoEditor) {
    Rectangulo r;
    r.izquierda = anchoEditor + margen;
    r.arriba = margen;
    // With that area and an editor 200 wide at 5, the width is 871 - 5 - 200 = 666 beside a
    // palette window and 1000 - 5 - 200 - 5 - 4 = 786 without one.
    if (h == Herramientas::Ventana)
        r.ancho = IzquierdaPaleta(anchoArea, h, margen) - izquierdaEditor - anchoEditor;
    else
        r.ancho = anchoArea - izquierdaEditor - anchoEditor - margen - 4;
    r.alto = altoArea - 2 * margen - 4;
    return r;
}
