// Start-up steps that need no window: the check of the four about-box clips, the
// smallest screen accepted, and the settings and notices of the first run.
#pragma once

#include <array>
#include <cstdint>
#include <string>

class GestorVRML;

class Arranque {
public:
    struct Animacion {
        const char* fichero;
        int32_t suma; // byte sum of the installed clip
    };
    // The four clips in the order they are checked.
    static const std::array<Animacion, 4> animaciones;

    static constexpr int ANCHO_MINIMO = 800;
    static constexpr int ALTO_MINIMO = 600;

    // Adds up every byte of the file taken as a signed 8-bit value, wrapping at 32 bits.
    // False when the file cannot be opened.
    static bool SumaBytes(const std::string& ruta, int32_t& suma);
    // True when every clip in the folder exists and has its expected byte sum.
    static bool ComprobarAnimaciones(const std::string& carpetaConfig);
    static bool PantallaValida(int ancho, int alto);

    // First run: switches the setting off, puts the four examples in the recent files, each
    // with the kind the automatic choice gives it (X3D without a reader), and makes the
    // example folder the last folder.
    static void PrepararPrimeraEjecucion(const std::string& carpetaPrograma,
                                         GestorVRML* gestor = nullptr);
    // The welcome and the notices about viewers that are not where the settings say.
    static void AvisosPrimeraEjecucion();
};
