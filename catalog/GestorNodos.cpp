#include "catalog/GestorNodos.h"

#include "catalog/GestorTipos.h"

const char* MarcaRutado(uint8_t rutado) {
    static const char* const marcas[] = {" - ", " ->", "<- ", "<->"};
    return rutado < 4 ? marcas[rutado] : marcas[0];
}
const char* NombreAccesoRutado(uint8_t rutado) {
    static const char* const nombres[] = {"initializeOnly", "outputOnly", "inputOnly",
                                          "inputOutput"};
    return rutado < 4 ? nombres[rutado] : nombres[0];
}
int RutadoDeAcceso(const std::string& nombreAcceso) {
    for (uint8_t r = 0; r < 4; ++r)
        if (nombreAcceso == NombreAccesoRutado(r)) return r;
    return -1;
}

GestorNodos::GestorNodos() = default;
GestorNodos::~GestorNodos() = default;
void GestorNodos::Cargar(const std::string&, int, const GestorTipos&) {}
bool GestorNodos::Guardar(const std::string&) {
    return false;
}
Nodo* GestorNodos::DameNodo(int indice) const {
    return indice >= 0 && indice < NumNodos() ? nodos[indice].get() : nullptr;
}
Nodo* GestorNodos::BuscarNodo(std::string_view nombre) const {
    return DameNodo(IndiceNodo(nombre));
}
int GestorNodos::IndiceNodo(std::string_view nombre) const {
    if (nombre.empty()) return -1;
    for (int i = 0; i < NumNodos(); ++i)
        if (nodos[i]->nombre == nombre) return i;
    return -1;
}
std::string GestorNodos::ContainerFieldPorDefecto(std::string_view) const {
    return {};
}
bool GestorNodos::EsNombreDeCampo(std::string_view) const {
    return false;
}
Nodo* GestorNodos::AnadirNodo() {
    nodos.push_back(std::make_unique<Nodo>());
    return nodos.back().get();
}
void GestorNodos::BorrarNodo(int) {}
void GestorNodos::BorrarTodo() {
    nodos.clear();
}
void GestorNodos::AnadirCampo(int, const std::string&, const Tipo*, uint8_t, const std::string&) {}
void GestorNodos::BorrarCampo(int, int) {}
void GestorNodos::AnadirCabecera() {}
void GestorNodos::AnadirBloque(const Nodo&) {}
