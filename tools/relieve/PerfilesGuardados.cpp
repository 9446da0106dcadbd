/*
 * Keeps a list of contours sorted by name without regard to case, and moves it between memory and
 * a text file with one contour per line. Cargar, Anadir and Borrar keep the order; cambiada tells
 * Guardar whether there is anything to write, and ilegible, set by a failed load, stops it from
 * overwriting the file.
 */
#include "tools/relieve/PerfilesGuardados.h"

#include "base/Utilidad.h"

#include <algorithm>

namespace {

bool Antes(const std::string& a, const std::string& b) {
    return EnMayusculas(a) < EnMayusculas(b);
}

} // namespace

int PerfilesGuardados::Anadir(const DatosPerfil& perfil) {
    cambiada = true;
    for (size_t i = 0; i < perfiles.size(); ++i)
        if (IgualesSinMayusculas(perfiles[i].nombre, perfil.nombre)) {
            // The stored spelling of the name is kept: adding "normal" replaces the values of
            // "Normal" but not its name, and its position stays valid.
            const std::string nombre = perfiles[i].nombre;
            perfiles[i] = perfil;
            perfiles[i].nombre = nombre;
            return static_cast<int>(i);
        }
    // The binary search relies on the list being sorted by Antes.
    auto sitio = std::upper_bound(
        perfiles.begin(), perfiles.end(), perfil,
        [](const DatosPerfil& a, const DatosPerfil& b) { return Antes(a.nombre, b.nombre); });
    return static_cast<int>(perfiles.insert(sitio, perfil) - perfiles.begin());
}

void PerfilesGuardados::Borrar(int indice) {
    if (indice < 0 || indice >= Numero()) return;
    perfiles.erase(perfiles.begin() + indice);
    cambiada = true;
}

void PerfilesGuardados::Cargar(const std::string& ruta) {
    perfiles.clear();
    cambiada = false;
    ilegible = false;
    if (!ExisteFichero(ruta, false)) return;
    ListaLineas lineas;
    if (!CargarLineas(lineas, ruta, true)) {
        ilegible = true;
        return;
    }
    // Lines are gathered apart, so a bad one leaves the list empty, not half loaded.
    std::vector<DatosPerfil> leidos;
    for (size_t n = 0; n < lineas.size(); ++n) {
        if (EsLineaEnBlanco(lineas[n])) continue;
        DatosPerfil p;
        if (!DatosPerfil::LeerPerfil(lineas[n], p)) {
            Mensaje("Format error in the contours file, line " + std::to_string(n + 1) + ": " +
                        ruta + "\nThe file is not changed by this run.",
                    TipoMensaje::Error);
            ilegible = true;
            return;
        }
        leidos.push_back(std::move(p));
    }
    std::stable_sort(leidos.begin(), leidos.end(), [](const DatosPerfil& a, const DatosPerfil& b) {
        return Antes(a.nombre, b.nombre);
    });
    perfiles = std::move(leidos);
}

bool PerfilesGuardados::Guardar(const std::string& ruta) {
    // Tested before ilegible, so an unreadable file brings no warning here as long as nothing was
    // changed.
    if (!cambiada) return true;
    if (ilegible) {
        Mensaje("The contours were not saved: the file could not be read at start and is "
                "kept as it was: " +
                    ruta,
                TipoMensaje::Advertencia);
        return false;
    }
    ListaLineas lineas;
    for (const DatosPerfil& p : perfiles)
        lineas.push_back(DatosPerfil::TextoPerfil(p));
    if (!GuardarLineas(lineas, ruta, true)) return false;
    // Cleared after a successful write only, so a failed save can be tried again.
    cambiada = false;
    return true;
}
