// Layout of the MDI children inside the main window's work area: the tool palette on
// the right, the node editor on the left, the scene window between them.
#pragma once

#include <string>

class Disposicion {
public:
    enum class Herramientas { Ventana, Barra, Oculta, Otra };
    struct Rectangulo {
        int izquierda = 0, arriba = 0, ancho = 0, alto = 0;
        bool operator==(const Rectangulo&) const = default;
    };

    static constexpr int ANCHO_MINIMO_PRINCIPAL = 697;
    static constexpr int ALTO_MINIMO_PRINCIPAL = 541;
    static constexpr int ANCHO_PALETA = 120;
    static constexpr int ANCHO_MINIMO_ESCENA = 218;
    static constexpr int ALTO_MINIMO_ESCENA = 203;

    // "VENTANA", "BARRA", "OCULTA"; anything else is Otra.
    static Herramientas LeerHerramientas(const std::string& valor);
    static int LimitarAncho(int ancho) {
        return ancho < ANCHO_MINIMO_PRINCIPAL ? ANCHO_MINIMO_PRINCIPAL : ancho;
    }
    static int LimitarAlto(int alto) {
        return alto < ALTO_MINIMO_PRINCIPAL ? ALTO_MINIMO_PRINCIPAL : alto;
    }

    static int AnchoPaleta(Herramientas h) { return h == Herramientas::Ventana ? ANCHO_PALETA : 0; }
    // Left edge of the palette in a work area of the given width; the palette keeps its height.
    static int IzquierdaPaleta(int anchoArea, Herramientas h, int margen);
    // The scene window between the node editor and the palette, as high as the work area
    // allows (the area already leaves out the tool bars and the status bar).
    static Rectangulo Escena(int anchoArea, int altoArea, Herramientas h, int margen,
                             int izquierdaEditor, int anchoEditor);
};
