#include "catalog/GestorTipos.h"

GestorTipos::GestorTipos() = default;
GestorTipos::~GestorTipos() = default;

bool GestorTipos::Cargar(const std::string&, int) {
    return false;
}
void GestorTipos::CargarConDefecto(const std::string&, int) {}
bool GestorTipos::Guardar(const std::string&) {
    return false;
}
Tipo* GestorTipos::DameTipo(int indice) const {
    return indice >= 0 && indice < NumTipos() ? tipos[indice].get() : nullptr;
}
Tipo* GestorTipos::BuscarTipo(std::string_view nombre) const {
    return DameTipo(IndiceTipo(nombre));
}
int GestorTipos::IndiceTipo(std::string_view nombre) const {
    for (int i = 0; i < NumTipos(); ++i)
        if (tipos[i]->nombre == nombre) return i;
    return -1;
}
void GestorTipos::AnadirTipo(const std::string&, const std::string&, const std::string&, int32_t) {}
void GestorTipos::BorrarTipo(int) {}
void GestorTipos::BorrarTodo() {
    tipos.clear();
}
void GestorTipos::AnadirCabecera() {}
std::unique_ptr<Tipo> GestorTipos::NuevoTipo(const std::string&, const std::string&,
                                             const std::string&, int32_t) const {
    return nullptr;
}
