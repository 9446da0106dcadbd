/*
 * Turns plan points, which carry their own contours, into an X3D surface and into text lines that
 * can be read back. Generar checks the step, lays a grid over the plan and asks AlturaEn for the
 * height at each grid node, which combines the Contribucion of the points. LineasFichero and
 * LeerLineasFichero mirror each other, with Guardar and Cargar adding the disk access. Generar and
 * LeerLineasFichero build their result in a local variable and hand it over at the end, so a
 * failure leaves the earlier data in place.
 */
#include "tools/relieve/Relieve.h"

#include "base/Interaccion.h"
#include "model/EscritorEscena.h"
#include "model/NodoArbol.h"
#include "model/TipoRaiz.h"

#include <charconv>
#include <cmath>
#include <memory>

namespace {

// The three text blocks are one piece of X3D, cut where the generated numbers go. This one ends
// inside the open quote of coordIndex, so the face lines have to follow it directly.
const char* const PLANTILLA[] = {
    "      <Viewpoint",
    "                        orientation = '0 -1 0 0'",
    "                        position = '210 100 735' />",
    "      <DirectionalLight   DEF='Vertical' ",
    "                               direction = '0 -1 0'",
    "                               intensity = '0.7' />",
    "      <DirectionalLight   DEF='Oblicua' ",
    "                               color = '0 1 0'",
    "                               direction = '-1 -0 -1'",
    "                               intensity = '0.8' />",
    "      <Transform  >",
    "            <Shape  >",
    "                <Appearance  >",
    "                      <Material ",
    "                                         ambientIntensity = '0.8'",
    "                                         diffuseColor = '0 1 0'",
    "                                         emissiveColor = '0 0 ",
    "0.4'",
    "                                         shininess = '0.5'",
    "                                         specularColor = '0 1 0' ",
    "/>",
    "               </Appearance>",
    "                <IndexedFaceSet          solid = 'FALSE'",
    "                                         coordIndex = '",
};

// Closes the quote of coordIndex and opens the one of point, which CIERRE closes after the last
// coordinate.
const char* const ENTRE_CARAS_Y_PUNTOS[] = {
    "                '>",
    "           <Coordinate",
    "           point = '",
};

const char* const CIERRE[] = {
    "                     '/>",
    "         </IndexedFaceSet>",
    "      </Shape>",
    "   </Transform>",
};

// A 32-bit real in its shortest form.
std::string TextoFloat(float valor) {
    char buf[32];
    // to_chars gives the fewest digits that read back as the same float and ignores the locale, so
    // the decimal sign is a point on every system.
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, valor);
    return ec == std::errc() ? std::string(buf, p) : std::string("0");
}

// The first space goes in before the length is tested, so a text that already fills its column
// still gets a separator: "458" padded to 4 becomes "458 ", and "123.5" becomes "123.5 ".
void Rellenar(std::string& texto, size_t longitud) {
    texto += ' ';
    while (texto.size() < longitud)
        texto += ' ';
}

} // namespace

std::string Relieve::TextoPunto(const PuntoRelieve& punto) {
    std::string texto = DatosPerfil::TextoNumero(punto.x);
    Rellenar(texto, 4);
    texto += DatosPerfil::TextoNumero(punto.y);
    // The length counts from the start of the whole text, not of the Y value: X 12 and Y 5 give
    // "12", two spaces, "5", three spaces, then the name.
    Rellenar(texto, 8);
    return texto + punto.perfil.nombre;
}

int Relieve::PuntoCercano(double x, double y) const {
    // Each axis is compared on its own, so the area is a square: a point at (100, 100) is hit from
    // (105, 95) but not from (106, 100). Where squares overlap, the earlier point in the list
    // wins.
    for (size_t i = 0; i < puntos.size(); ++i)
        if (std::fabs(puntos[i].x - x) <= CERCANIA && std::fabs(puntos[i].y - y) <= CERCANIA)
            return static_cast<int>(i);
    return -1;
}

double Relieve::Contribucion(size_t i, double z, double x) {
    if (i >= puntos.size()) return 0;
    // A reference, not a copy, so exponents corrected while computing the height stay corrected in
    // the stored point.
    PuntoRelieve& p = puntos[i];
    // The plan's y is the depth z of the scene, hence z against p.y.
    const double d = std::sqrt((x - p.x) * (x - p.x) + (z - p.y) * (z - p.y));
    return p.perfil.Altura(d);
}

double Relieve::AlturaEn(double z, double x) {
    // Starting from 0 makes a plan without points flat, and in maximum mode it also keeps negative
    // contributions from lowering the surface; in sum mode they do lower it.
    double altura = 0;
    for (size_t i = 0; i < puntos.size(); ++i) {
        const double c = Contribucion(i, z, x);
        altura = sumar ? altura + c : std::max(altura, c);
    }
    return altura;
}

bool Relieve::Generar(const std::string& textoPaso, ListaLineas& lineas, int ancho, int alto) {
    const std::string t = Recortar(textoPaso);
    if (t.empty()) {
        Mensaje("You must specify a number between 0 and " + std::to_string(std::max(ancho, alto)) +
                    " (both values not includes)",
                TipoMensaje::Informacion);
        return false;
    }
    double paso = 0;
    if (!DatosPerfil::LeerNumero(t, paso, true)) return false;
    if (std::fabs(paso) < 3) {
        Mensaje("The step must be >= 3", TipoMensaje::Informacion);
        return false;
    }
    // Whole steps that fit the view: 458 x 451 with step 6 gives 76 columns and 75 rows. A grid of
    // 2 by 2 is the smallest that holds a face.
    const double c = std::trunc(ancho / paso), f = std::trunc(alto / paso);
    if (c < 2 || f < 2) {
        Mensaje("The step must leave at least 2 columns and 2 rows: at most " +
                    DatosPerfil::TextoNumero(std::min(ancho, alto) / 2.0) + ".",
                TipoMensaje::Informacion);
        return false;
    }
    const long long columnas = static_cast<long long>(c), filas = static_cast<long long>(f);
    ListaLineas salida(std::begin(PLANTILLA), std::end(PLANTILLA));
    // Faces and points together stay below two lines per node, and the 8 covers the 7 fixed lines
    // added later.
    salida.reserve(salida.size() + static_cast<size_t>(columnas * filas * 2) + 8);
    for (long long i = 0; i + 1 < columnas; ++i)
        for (long long k = 0; k + 1 < filas; ++k) {
            // Nodes are numbered row by row, the order in which the points are written below; both
            // loops must agree. With 76 columns the first face is "0 1 77 76 -1", where -1 ends
            // the face.
            const long long v = k * columnas + i;
            salida.push_back(std::to_string(v) + " " + std::to_string(v + 1) + " " +
                             std::to_string(v + columnas + 1) + " " + std::to_string(v + columnas) +
                             " -1");
        }
    salida.insert(salida.end(), std::begin(ENTRE_CARAS_Y_PUNTOS), std::end(ENTRE_CARAS_Y_PUNTOS));
    interaccion().IniciarProgreso("Creating Relief...", static_cast<int>(filas), false, "");
    const float pasoF = static_cast<float>(paso);
    for (long long r = 0; r < filas; ++r) {
        interaccion().AvanzarProgreso(static_cast<int>(r), "");
        for (long long j = 0; j < columnas; ++j) {
            const float x = pasoF * static_cast<float>(j), z = pasoF * static_cast<float>(r);
            const float y = static_cast<float>(AlturaEn(z, x));
            std::string linea = TextoFloat(x) + " " + TextoFloat(y) + " " + TextoFloat(z);
            // A comma after each point but the very last one.
            if (r + 1 < filas || j + 1 < columnas) linea += ",";
            salida.push_back(std::move(linea));
        }
    }
    interaccion().TerminarProgreso();
    salida.insert(salida.end(), std::begin(CIERRE), std::end(CIERRE));
    lineas = std::move(salida);
    return true;
}

ListaLineas Relieve::LineasFichero() const {
    ListaLineas lineas;
    for (const PuntoRelieve& p : puntos)
        lineas.push_back(DatosPerfil::TextoNumero(p.x) + " " + DatosPerfil::TextoNumero(p.y) + " " +
                         DatosPerfil::TextoPerfil(p.perfil));
    return lineas;
}

bool Relieve::LeerLineasFichero(const ListaLineas& lineas) {
    std::vector<PuntoRelieve> leidos;
    for (size_t n = 0; n < lineas.size(); ++n) {
        // Blank lines are passed over but still counted, so the line number in the message matches
        // the file.
        if (EsLineaEnBlanco(lineas[n])) continue;
        std::string resto = lineas[n];
        PuntoRelieve p;
        // The three reads consume the same text from left to right, so their order is the order of
        // the fields in the line.
        const bool bien = DatosPerfil::LeerNumero(ExtraerPalabra(resto), p.x, false) &&
                          DatosPerfil::LeerNumero(ExtraerPalabra(resto), p.y, false) &&
                          DatosPerfil::LeerPerfil(resto, p.perfil);
        if (!bien) {
            Mensaje("Line " + std::to_string(n + 1) +
                        " of the relief file is not a point (X Y \"contour\" and nine "
                        "numbers): " +
                        lineas[n],
                    TipoMensaje::Error);
            return false;
        }
        leidos.push_back(std::move(p));
    }
    puntos = std::move(leidos);
    return true;
}

bool Relieve::Guardar(const std::string& ruta) const {
    return GuardarLineas(LineasFichero(), ruta, true);
}

bool Relieve::Cargar(const std::string& ruta) {
    if (!ExisteFichero(ruta, true)) return false;
    ListaLineas lineas;
    if (!CargarLineas(lineas, ruta, true)) return false;
    return LeerLineasFichero(lineas);
}

ListaLineas Relieve::EscenaCompleta(const ListaLineas& codigo) {
    // The writer's own header and closing lines of a new, empty X3D scene.
    std::unique_ptr<NodoArbol> raiz(NodoArbol::CrearElemento(ELEM_RAIZ));
    ListaLineas vacia;
    EscritorEscena().EscribirEscena(raiz.get(), &vacia, 1);
    ListaLineas escena;
    size_t cierre = vacia.size();
    while (cierre > 0 && vacia[cierre - 1].find("</Scene>") == std::string::npos)
        --cierre;
    if (cierre > 0) --cierre;
    escena.insert(escena.end(), vacia.begin(), vacia.begin() + static_cast<long>(cierre));
    escena.insert(escena.end(), codigo.begin(), codigo.end());
    escena.insert(escena.end(), vacia.begin() + static_cast<long>(cierre), vacia.end());
    return escena;
}
