// The relief of the relief generator: the points placed on the plan view, each with its own
// contour, the surface they make, the generated X3D code, and the relief file.
#pragma once

#include "base/Utilidad.h"
#include "tools/relieve/DatosPerfil.h"

#include <string>
#include <vector>

struct PuntoRelieve {
    double x = 0;
    double y = 0;
    DatosPerfil perfil;
    bool operator==(const PuntoRelieve&) const = default;
};

class Relieve {
public:
    // The plan view, in pixels.
    static constexpr int ANCHO = 458;
    static constexpr int ALTO = 451;
    // A press this close to a point (in both directions) selects it.
    static constexpr int CERCANIA = 5;
    static constexpr const char* PASO_DEFECTO = "6";

    std::vector<PuntoRelieve> puntos;
    bool sumar = false; // "Add Values"; the largest contribution otherwise

    // The list text of a point: X padded to 4, Y padded to 8 (at least one space each), the
    // contour's name.
    static std::string TextoPunto(const PuntoRelieve& punto);
    // The first point within CERCANIA of the position, or -1.
    int PuntoCercano(double x, double y) const;

    // The height that point i gives at plan position (z, x); corrects its exponents.
    double Contribucion(size_t i, double z, double x);
    double AlturaEn(double z, double x);

    // The X3D code of the surface for the step text over a view of the size given, with the
    // progress page. False, after its message and with the lines untouched, for a step that
    // is missing, malformed, below 3 in absolute value or leaves fewer than 2 columns or rows.
    bool Generar(const std::string& textoPaso, ListaLineas& lineas, int ancho = ANCHO,
                 int alto = ALTO);

    // The relief file: one line per point, X Y and the contour text.
    ListaLineas LineasFichero() const;
    // Reads the lines of a relief file into the points; false, with the points untouched and
    // a message naming the line, when a line is no point.
    bool LeerLineasFichero(const ListaLineas& lineas);
    bool Guardar(const std::string& ruta) const;
    // A missing or unreadable file: false after its message, points untouched.
    bool Cargar(const std::string& ruta);

    // The generated code as a whole X3D scene: the header of a new scene, the code, the
    // closing lines.
    static ListaLineas EscenaCompleta(const ListaLineas& codigo);
    // The file name of the preview scene, written in the program folder.
    static constexpr const char* FICHERO_PRUEBA = "PruebaPerfil.x3d";
};
