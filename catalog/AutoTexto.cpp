/*
 * Reads and writes autotext elements as a flat list of lines, where a header line opens an element
 * and the lines up to the next header are its text. Saving builds one string and splits it again,
 * so line ends inside an element's text become real file lines. Listing reads the file afresh on
 * each call with a non-empty extension.
 */
#include "catalog/AutoTexto.h"

#include "catalog/Configuracion.h"
#include "base/Utilidad.h"

#include <new>

namespace {

bool EsCabecera(const std::string& linea) {
    return linea.rfind(CABECERA_AUTOTEXTO, 0) == 0;
}

// Splits at CR LF, LF or CR, as the file is read back; a final line end adds no line.
void PartirTexto(const std::string& texto, ListaLineas& lineas) {
    size_t inicio = 0;
    for (size_t i = 0; i < texto.size(); ++i) {
        if (texto[i] != '\r' && texto[i] != '\n') continue;
        lineas.emplace_back(texto, inicio, i - inicio);
        // Skips the LF of a CR LF pair, so "a\r\nb" gives two lines and not an empty one between
        // them.
        if (texto[i] == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') ++i;
        inicio = i + 1;
    }
    if (inicio < texto.size()) lineas.emplace_back(texto, inicio, texto.size() - inicio);
}

} // namespace

std::string RutaAutoTexto() {
    // Falls back to the folder name "Config" while no configuration exists.
    return RutaUsuario((configuracion ? configuracion->carpetaConfig : "Config") +
                        "/AutoTexto.cfg");
}

bool LeerAutoTexto(const std::string& ruta, ListaAutoTexto& elementos) {
    try {
        ListaLineas lineas;
        if (!CargarLineas(lineas, ruta, true)) return false;
        size_t cuenta = 0;
        for (const auto& linea : lineas)
            cuenta += EsCabecera(linea);
        // Cleared only after the file has loaded, so a failed load leaves the caller's list as it
        // was.
        elementos.clear();
        elementos.reserve(cuenta);
        for (const auto& linea : lineas) {
            if (EsCabecera(linea)) {
                // The header "-> ELEMENTO: <abc> <X3D>" gives identifier abc and extension X3D.
                elementos.push_back({{}, EntreAngulos(linea, 0), EntreAngulos(linea, 1)});
            } else if (!elementos.empty()) {
                // Lines ahead of the first header belong to no element and are dropped.
                std::string& texto = elementos.back().texto;
                if (texto.empty())
                    texto = linea;
                else
                    texto += "\r\n" + linea;
            }
        }
        return true;
    } catch (const std::bad_alloc&) {
        MensajeSinMemoria();
    }
}

bool GuardarAutoTexto(const ListaAutoTexto& elementos, const std::string& ruta) {
    try {
        std::string todo;
        for (const auto& e : elementos)
            todo += CABECERA_AUTOTEXTO + e.identificador + "> <" + e.extension + ">\r\n" + e.texto +
                    "\r\n";
        ListaLineas lineas;
        PartirTexto(todo, lineas);
        return GuardarLineas(lineas, ruta.empty() ? RutaAutoTexto() : ruta, true);
    } catch (const std::bad_alloc&) {
        MensajeSinMemoria();
    }
}

std::vector<std::pair<std::string, std::string>> ListarAutoTexto(const std::string& extension) {
    std::vector<std::pair<std::string, std::string>> lista;
    if (extension.empty()) return lista;
    ListaAutoTexto elementos;
    if (!LeerAutoTexto(RutaAutoTexto(), elementos)) return lista;
    for (auto& e : elementos)
        if (e.extension == extension) lista.emplace_back(e.identificador, std::move(e.texto));
    return lista;
}
