#include "model/EscritorConversion.h"

#include <algorithm>

EscritorConversion::EscritorConversion(const TiposConversion& tipos, RutaConversion& ruta,
                                       std::string_view fin, int anidamiento)
    : tipos(tipos), ruta(ruta), fin(fin),
      ancho(anidamiento > 0 && anidamiento <= 8 ? anidamiento : 2) {}

void EscritorConversion::Sangria(int nivel) {
    salida.append(static_cast<size_t>(std::min(nivel, 60) * ancho), ' ');
}

void EscritorConversion::Linea(int nivel, std::string_view t) {
    Sangria(nivel);
    salida += t;
    FinLinea();
}

std::string EscritorConversion::Contenedor(const ElementoConversion& n) const {
    return n.contenedor.empty() ? tipos.ContenedorPorDefecto(n.nombre, n.instancia) : n.contenedor;
}
