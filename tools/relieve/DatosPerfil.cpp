/*
 * Computes the heights of a radial contour and converts contours to and from one line of text.
 * Altura and ValorCurva evaluate the same formula, the first in float after correcting the
 * exponents, the second in double with the exponents as they are. TextoPerfil and LeerPerfil must
 * keep the same order of the nine numbers, which carry no labels in the text.
 */
#include "tools/relieve/DatosPerfil.h"

#include "base/Utilidad.h"

#include <charconv>
#include <cmath>

namespace {

// x^e in 32-bit precision; false when the result is not finite.
bool Potencia(float x, float e, float& resultado) {
    resultado = std::pow(x, e);
    return std::isfinite(resultado);
}

} // namespace

DatosPerfil DatosPerfil::Normal() {
    DatosPerfil p;
    // With these values distance 0 gives 50 / 1 = 50, and distance 100 gives x = 3 and 50 / (1 +
    // 27), about 1.79.
    p.A = 50;
    p.B = 1;
    p.c1 = 1;
    p.c2 = 0;
    p.c3 = 0;
    p.e1 = 3;
    p.e2 = 1;
    p.e3 = 1;
    p.escala = 0.03;
    p.nombre = "Normal";
    return p;
}

void DatosPerfil::CorregirExponentes() {
    // Written as a negated ">" so that a NaN exponent, for which every comparison is false, also
    // becomes 1.
    for (double* e : {&e1, &e2, &e3})
        if (!(*e > 0.0001)) *e = 1.0;
}

double DatosPerfil::Altura(double distancia) {
    // This changes the object itself, so a contour with corrected exponents no longer equals its
    // earlier copy.
    CorregirExponentes();
    const float x = static_cast<float>(distancia) * static_cast<float>(escala);
    float p1, p2, p3;
    if (!Potencia(x, static_cast<float>(e1), p1) || !Potencia(x, static_cast<float>(e2), p2) ||
        !Potencia(x, static_cast<float>(e3), p3))
        return 0;
    const float d = static_cast<float>(B) + static_cast<float>(c1) * p1 +
                    static_cast<float>(c2) * p2 + static_cast<float>(c3) * p3;
    if (d == 0 || !std::isfinite(d)) return 0;
    const float h = static_cast<float>(A) / d;
    return std::isfinite(h) ? h : 0;
}

bool DatosPerfil::ValorCurva(double x, double& valor) const {
    const double p1 = std::pow(x, e1), p2 = std::pow(x, e2), p3 = std::pow(x, e3);
    if (!std::isfinite(p1) || !std::isfinite(p2) || !std::isfinite(p3)) return false;
    const double d = B + c1 * p1 + c2 * p2 + c3 * p3;
    // Near a zero of the denominator the curve takes the value 1 instead of shooting up.
    valor = std::fabs(d) > 0.00001 ? A / d : 1.0;
    return std::isfinite(valor);
}

std::string DatosPerfil::TextoPerfil(const DatosPerfil& p) {
    std::string texto = "\"" + p.nombre + "\"";
    for (double v : {p.A, p.B, p.c1, p.c2, p.c3, p.e1, p.e2, p.e3, p.escala})
        texto += " " + TextoNumero(v);
    return texto;
}

bool DatosPerfil::LeerPerfil(const std::string& texto, DatosPerfil& perfil) {
    const std::string t = Recortar(texto);
    if (t.empty() || t[0] != '"') return false;
    const size_t cierre = t.find('"', 1);
    DatosPerfil leido;
    // The name starts at 1, so its length is cierre - 1: for "Normal" the closing quote is at 7
    // and the length 6. Without a closing quote the rest of the line is the name and all nine
    // numbers become 0.
    leido.nombre = t.substr(1, cierre == std::string::npos ? std::string::npos : cierre - 1);
    const std::string resto = cierre == std::string::npos ? std::string() : t.substr(cierre + 1);
    double* valores[] = {&leido.A,  &leido.B,  &leido.c1, &leido.c2,    &leido.c3,
                         &leido.e1, &leido.e2, &leido.e3, &leido.escala};
    for (int i = 0; i < 9; ++i) {
        const std::string palabra = Palabra(resto, i + 1);
        if (palabra.empty())
            *valores[i] = 0;
        else
            LeerNumero(palabra, *valores[i], true);
    }
    perfil = leido;
    return true;
}

bool DatosPerfil::LeerNumero(const std::string& texto, double& valor, bool avisar) {
    const std::string t = Recortar(texto);
    valor = 0;
    const char* inicio = t.data();
    const char* fin = t.data() + t.size();
    // from_chars accepts a minus sign but no leading plus.
    if (inicio != fin && *inicio == '+') ++inicio;
    double v = 0;
    if (inicio != fin) {
        auto [p, ec] = std::from_chars(inicio, fin, v);
        // The whole text must be used up: "1.5x" stops before the x and is refused.
        if (ec == std::errc() && p == fin && std::isfinite(v)) {
            valor = v;
            return true;
        }
    }
    if (avisar) Mensaje("Error real format: " + t, TipoMensaje::Informacion);
    return false;
}

std::string DatosPerfil::TextoNumero(double valor) {
    char buf[64];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, valor, std::chars_format::general, 15);
    return ec == std::errc() ? std::string(buf, p) : std::string("0");
}

std::string DatosPerfil::TextoFijo(double valor, int decimales) {
    // The largest double has 309 digits before the point, so 400 characters leave room for a sign,
    // the point and 89 decimals; a longer result gives "0".
    char buf[400];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, valor, std::chars_format::fixed, decimales);
    return ec == std::errc() ? std::string(buf, p) : std::string("0");
}
