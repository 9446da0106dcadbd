/*
 * Small functions without shared state that turn tree elements, problem lines and typed text into
 * what the pages show. The tree searches walk the node elements from the root and stop at the
 * first match, and the field list keeps pointers to the tree's own elements, so it is valid only
 * as long as they are.
 */
#include "dialogs/PaginasUtilidad.h"

#include "catalog/Campo.h"
#include "catalog/Tipo.h"
#include "base/Utilidad.h"
#include "model/NodoArbol.h"
#include "model/RecorridoArbol.h"

#include <algorithm>
#include <climits>

namespace PaginasUtilidad {

const std::array<const char*, NUM_OBJETIVOS_BUSQUEDA> kObjetivosBusqueda = {
    "All",         "Nodes",   "DEF Nodes", "USE Nodes", "Fields (names)", "Fields (contents)",
    "ROUTE Links", "Comments"};

std::vector<std::string> NombresDEF(NodoArbol* raiz) {
    std::vector<std::string> nombres;
    RecorridoArbol r(raiz, ELEM_NODO, false);
    for (NodoArbol* e = r.Siguiente(); e; e = r.Siguiente()) {
        std::string def = Recortar(e->GetNodo()->def);
        if (!def.empty()) nombres.push_back(std::move(def));
    }
    return nombres;
}

NodoArbol* BuscarPorDEF(NodoArbol* raiz, const std::string& nombre) {
    if (nombre.empty()) return nullptr;
    RecorridoArbol r(raiz, ELEM_NODO, false);
    for (NodoArbol* e = r.Siguiente(); e; e = r.Siguiente())
        if (e->GetNodo()->def == nombre) return e;
    return nullptr;
}

// The counterpart of NombresDEF, which lists trimmed names: a node defined as " A" is listed as
// "A", and BuscarPorDEF would not find it by that text. The name passed in is not trimmed here.
NodoArbol* BuscarPorDEFRecortado(NodoArbol* raiz, const std::string& nombre) {
    if (nombre.empty()) return nullptr;
    RecorridoArbol r(raiz, ELEM_NODO, false);
    for (NodoArbol* e = r.Siguiente(); e; e = r.Siguiente())
        if (Recortar(e->GetNodo()->def) == nombre) return e;
    return nullptr;
}

// With the affixes "set_" and "_changed", an inputOutput field "translation" of an X3D scene is
// offered as "translation_changed" on the output side and "set_translation" on the input side.
std::vector<CampoRutado> CamposRutado(NodoArbol* nodo, bool salida, bool escenaX3D,
                                      const std::string& prefijo, const std::string& sufijo) {
    std::vector<CampoRutado> campos;
    if (!nodo) return campos;
    const uint8_t sentido = salida ? RUTADO_SALIDA : RUTADO_ENTRADA;
    for (int32_t i = 0; i <= nodo->hijos.UltimoIndice(); ++i) {
        NodoArbol* hijo = nodo->hijos.Obtener(i);
        const TipoCampo* campo = hijo ? hijo->GetCampo() : nullptr;
        // Without a catalogue entry the direction of the field is unknown, so it is not offered.
        if (!campo || !campo->campo) continue;
        const uint8_t rutado = campo->campo->rutado;
        if (rutado != sentido && rutado != RUTADO_ENTRADA_SALIDA) continue;
        std::string texto = campo->nombre;
        if (escenaX3D && rutado == RUTADO_ENTRADA_SALIDA)
            texto = salida ? texto + sufijo : prefijo + texto;
        campos.push_back({std::move(texto), hijo});
    }
    return campos;
}

std::string ImagenTipoCampo(const NodoArbol* campo) {
    const TipoCampo* datos = campo ? campo->GetCampo() : nullptr;
    if (!datos || !datos->campo || !datos->campo->tipo) return {};
    return datos->campo->tipo->imagen;
}

std::string MensajeProblema(const std::string& problema) {
    // ExtraerPalabra takes the word off the string it is given, so it works on a copy and the
    // caller's line stays whole.
    std::string resto = problema;
    ExtraerPalabra(resto);
    return resto;
}

std::string UbicacionProblema(const std::string& problema) {
    std::string resto = problema;
    return ExtraerPalabra(resto);
}

LecturaLinea LeerLinea(const std::string& texto, int& linea) {
    long long valor;
    if (!LeerEntero(texto, valor)) return LecturaLinea::NoEntera;
    if (valor <= 0) return LecturaLinea::NoPositiva;
    // Limited before the cast: 5000000000 becomes INT_MAX instead of a wrapped number. When the
    // text is refused, linea keeps its earlier value.
    linea = static_cast<int>(std::min<long long>(valor, INT_MAX));
    return LecturaLinea::Valida;
}

bool AnadirAlHistorial(std::vector<std::string>& historial, const std::string& texto) {
    if (Recortar(texto).empty()) return false;
    if (std::find(historial.begin(), historial.end(), texto) != historial.end()) return false;
    historial.insert(historial.begin(), texto);
    return true;
}

int PorcentajeProgreso(long long valor, int maximo) {
    if (maximo <= 0) return 100;
    // Multiplying first keeps the fraction that whole-number division would lose: 1 of 3 gives 100
    // / 3 = 33, not 0. A value past the maximum, such as 7 of 5, gives 140 and is cut to 100.
    return static_cast<int>(std::clamp(valor * 100 / maximo, 0LL, 100LL));
}

} // namespace PaginasUtilidad
