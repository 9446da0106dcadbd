#include "model/EmisorLineas.h"

#include "base/DestinoLineas.h"
#include "base/Interaccion.h"
#include "base/Utilidad.h"
#include "catalog/AjustesEscritura.h"

#include <algorithm>

namespace {

constexpr int PASO_PROGRESO = 256;
constexpr int NIVEL_MAXIMO_SANGRIA = 60;

} // namespace

EmisorLineas::EmisorLineas(DestinoLineas& salida, const AjustesEscritura& ajustes)
    : lineas(salida), anidamiento(ajustes.anidamiento), sinAnidamiento(ajustes.sinAnidamiento) {}

EmisorLineas::~EmisorLineas() {
    if (progreso) interaccion().TerminarProgreso();
}

size_t EmisorLineas::Cuenta() const {
    return lineas.Cuenta();
}

void EmisorLineas::MostrarProgreso(int elementos) {
    interaccion().IniciarProgreso("Building Scene...", elementos, false, "");
    progreso = true;
}

void EmisorLineas::Emitir(std::string_view pieza, bool unir) {
    if (unir && lineas.Cuenta() > 0) {
        std::string& ultima = lineas.Ultima();
        ultima += ' ';
        ultima += pieza;
    } else {
        lineas.AnadirTexto(pieza);
    }
}

void EmisorLineas::Indentar(std::string& linea, int nivel) const {
    // Deeper levels get the indentation of the last one, so that a deep scene is written
    // in a size that grows with its elements; the readers take no meaning from it.
    nivel = std::min(nivel, NIVEL_MAXIMO_SANGRIA);
    if (nivel > 0 && anidamiento > 0) linea.append(static_cast<size_t>(nivel) * anidamiento, ' ');
}

void EmisorLineas::EscribirMultilinea(std::string_view cabeza, std::string_view cuerpo,
                                      std::string_view cola, int nivel, int espacios,
                                      bool respetarCadenas) {
    prefijo.clear();
    Indentar(prefijo, nivel);
    auto sinCorchete = [](std::string_view t) { return t.find(']') == std::string_view::npos; };
    if (cuerpo.find('\r') == std::string_view::npos && sinCorchete(cabeza) && sinCorchete(cuerpo) &&
        sinCorchete(cola)) {
        // One line and no bracket: the prefix of the level and the spaces, then the texts.
        linea = prefijo;
        linea.append(static_cast<size_t>(std::max(espacios, 0)), ' ');
        linea += cabeza;
        linea += cuerpo;
        linea += cola;
        lineas.AnadirTexto(linea);
        return;
    }
    desnudo = prefijo;
    prefijo.append(static_cast<size_t>(std::max(espacios, 0)), ' ');
    const std::string vacio;
    bool corchete = false;
    bool desnudar = false;
    bool enCadena = false;
    bool escapado = false; // inside a string, after a backslash that escapes the next character
    bool primera = true;
    // The parts of the line's text: the head joins the first part, the tail the last one.
    auto emitir = [&](std::string_view a, std::string_view b, std::string_view c) {
        const std::string_view trozos[3] = {a, b, c};
        if (!corchete)
            for (std::string_view t : trozos)
                if (t.find(']') != std::string_view::npos) corchete = true;
        if (corchete && !desnudar) {
            size_t visibles = 0;
            for (std::string_view t : trozos)
                visibles += RecortarVista(t).empty() ? 0 : 1;
            size_t total = 0;
            for (std::string_view t : trozos)
                total += RecortarVista(t).size();
            if (visibles == 1 && total == 1) desnudar = true;
        }
        // A line that goes on a string keeps its own blanks: the reader keeps them.
        const std::string& p = enCadena ? vacio : desnudar ? desnudo : prefijo;
        if (respetarCadenas) {
            for (std::string_view t : trozos) {
                for (size_t i = 0; i < t.size(); ++i) {
                    if (escapado)
                        escapado = false;
                    else if (enCadena && t[i] == '\\')
                        escapado = true;
                    else if (t[i] == '"')
                        enCadena = !enCadena;
                }
            }
        }
        linea.clear();
        linea += p;
        linea += a;
        linea += b;
        linea += c;
        lineas.AnadirTexto(linea);
    };
    std::string_view pendiente;
    bool hayPendiente = false;
    PartirLineas(cuerpo, [&](std::string_view parte) {
        if (hayPendiente) {
            emitir(primera ? cabeza : std::string_view(), pendiente, {});
            primera = false;
        }
        pendiente = parte;
        hayPendiente = true;
    });
    emitir(primera ? cabeza : std::string_view(), hayPendiente ? pendiente : std::string_view(),
           cola);
}

void EmisorLineas::EscribirLineas(std::string_view texto) {
    if (texto.empty()) return;
    PartirLineas(texto, [&](std::string_view parte) { lineas.Anadir(std::string(parte)); });
}

void EmisorLineas::EscribirTextoCrudo(std::string_view texto, int nivel) {
    bool primera = true;
    PartirLineas(texto, [&](std::string_view parte) {
        std::string linea;
        if (primera) Indentar(linea, nivel);
        primera = false;
        linea += parte;
        lineas.Anadir(std::move(linea));
    });
}

bool EmisorLineas::EsSinAnidamiento(std::string_view tipo) const {
    if (tipo.empty()) return false;
    // The type between blanks or the ends of the list, found without making that text.
    const std::string_view lista = sinAnidamiento;
    for (size_t p = lista.find(tipo); p != std::string_view::npos; p = lista.find(tipo, p + 1)) {
        const size_t fin = p + tipo.size();
        if ((p == 0 || lista[p - 1] == ' ') && (fin == lista.size() || lista[fin] == ' '))
            return true;
    }
    return false;
}

void EmisorLineas::ContarElemento() {
    ++contador;
    if (progreso && contador % PASO_PROGRESO == 0) interaccion().AvanzarProgreso(contador, "");
}
