// A contour of the relief generator: the radial height profile
// A / (B + c1*x^e1 + c2*x^e2 + c3*x^e3) with x = distance * escala, and its one-line text
// form ("name" A B c1 c2 c3 e1 e2 e3 escala).
#pragma once

#include <string>

struct DatosPerfil {
    double A = 0;
    double B = 0;
    double c1 = 0;
    double c2 = 0;
    double c3 = 0;
    double e1 = 0;
    double e2 = 0;
    double e3 = 0;
    double escala = 1.0;
    std::string nombre;

    bool operator==(const DatosPerfil&) const = default;

    // The built-in contour "Normal".
    static DatosPerfil Normal();

    // Exponents not above 0.0001 become 1.
    void CorregirExponentes();
    // The height at a distance in pixels, in 32-bit precision, with the exponents corrected;
    // 0 when a power or the division gives no finite value.
    double Altura(double distancia);
    // The curve value of the contour design view at x (already scaled): A / D, or 1 when
    // |D| is not above 0.00001; false when a power fails.
    bool ValorCurva(double x, double& valor) const;

    // The contour text; TextoPerfil never yields a line LeerPerfil reads otherwise.
    static std::string TextoPerfil(const DatosPerfil& perfil);
    // Reads a contour text. False (values untouched) when the trimmed text does not begin
    // with a double quote; malformed numbers show "Error real format: " and count as 0,
    // missing ones count as 0.
    static bool LeerPerfil(const std::string& texto, DatosPerfil& perfil);

    // A finite real with "." as decimal separator; with avisar, a malformed one shows
    // "Error real format: " + text. The value is 0 when it is not read.
    static bool LeerNumero(const std::string& texto, double& valor, bool avisar);
    // Shortest form with up to 15 significant digits ("0.03", "1e+20").
    static std::string TextoNumero(double valor);
    // Fixed form with the decimals given.
    static std::string TextoFijo(double valor, int decimales);
};
