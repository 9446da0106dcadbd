// What the scene writers take of a field element: its name, its catalogue default and
// whether its value is worth writing.
#pragma once

#include "base/Utilidad.h"
#include "catalog/Campo.h"
#include "model/TipoCampo.h"

#include <string>
#include <string_view>

// The name of the catalogue field, or the field's own for one the catalogue lacks.
inline const std::string& NombreCampo(const TipoCampo* c) {
    return c->campo ? c->campo->nombre : c->nombre;
}

inline const std::string& DefectoCampo(const TipoCampo* c) {
    static const std::string vacio;
    return c->campo ? c->campo->valorDefecto : vacio;
}

// A value field whose value is worth writing: not empty and not the default.
inline bool ValorEscribible(const TipoCampo* c) {
    std::string_view v = RecortarVista(c->valor);
    return !v.empty() && v != DefectoCampo(c);
}
