/*
 * Carries what one writing pass hands to the next. A header that changes after it was written, or
 * a node or prototype altered too late, sets repetir; node and prototype numbers and declarations
 * gather in aprendido, and Aprendido() merges them with the final header into the anticipation. A
 * pass constructed with that header ignores the reader's.
 */
#include "model/EscritorConversion.h"

#include <algorithm>

EscritorConversion::EscritorConversion(TiposConversion& tipos, std::string_view fin,
                                       int anidamiento, const AnticipoConversion& anticipo)
    : tipos(tipos), anticipo(anticipo), fin(fin),
      ancho(anidamiento > 0 && anidamiento <= 8 ? anidamiento : 2) {
    // A width outside 1 to 8 has already fallen back to 2 blanks per level.
    if (anticipo.conCabecera) cabecera = anticipo.cabecera;
}

void EscritorConversion::Aprendido(AnticipoConversion& a) const {
    a.conCabecera = true;
    a.cabecera = cabecera;
    a.nodos.insert(aprendido.nodos.begin(), aprendido.nodos.end());
    a.protos.insert(aprendido.protos.begin(), aprendido.protos.end());
    // Assigned, not inserted, so a node's newer list replaces an older one under the same number.
    for (const auto& [n, d] : aprendido.declaraciones)
        a.declaraciones[n] = d;
}

void EscritorConversion::Cabecera(const CabeceraConversion& c) {
    if (anticipo.conCabecera) return; // known ahead
    // Kept by address: the reader's header must outlive this pointer, until FinLectura copies it
    // and lets go.
    leida = &c;
    if (cabeceraEscrita && !repetir && !(c == cabecera)) repetir = true;
}

void EscritorConversion::Sangria(std::string& s, int nivel) const {
    s.append(static_cast<size_t>(std::min(nivel, 60) * ancho), ' ');
}

void EscritorConversion::Linea(std::string& s, int nivel, std::string_view t) const {
    Sangria(s, nivel);
    s += t;
    s += fin;
}

const CabeceraConversion& EscritorConversion::CabeceraEscrita() {
    if (leida) cabecera = *leida;
    cabeceraEscrita = true;
    return cabecera;
}

void EscritorConversion::FinLectura() {
    if (leida) cabecera = *leida;
    leida = nullptr;
}

const std::vector<CampoPropio>* EscritorConversion::DeclaracionesSabidas(size_t nodo) const {
    auto d = anticipo.declaraciones.find(nodo);
    return d == anticipo.declaraciones.end() ? nullptr : &d->second;
}

void EscritorConversion::RetenerNodo(size_t n, const std::vector<CampoPropio>& declaraciones) {
    repetir = true;
    aprendido.nodos.insert(n);
    aprendido.declaraciones[n] = declaraciones;
}

void EscritorConversion::RetenerProto(size_t n) {
    repetir = true;
    aprendido.protos.insert(n);
}
