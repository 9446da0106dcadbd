/*
 * Holds a list of autotext elements while it is edited, and touches files only in Leer and
 * Guardar. Anadir and Cambiar pass their values through Comprobar, which may refuse them, and then
 * through Preparar, which puts them in stored form. An element is known by its index in the list,
 * and the groups by extension are worked out from the list on request. Each change sets
 * modificado, and nothing here clears it.
 */
#include "catalog/EdicionAutoTexto.h"

#include "base/Utilidad.h"
#include "catalog/Configuracion.h"

#include <algorithm>

namespace {

// CR LF, LF and CR all become CR LF.
std::string UnirLineas(const std::string& texto) {
    std::string r;
    for (size_t i = 0; i < texto.size(); ++i) {
        if (texto[i] == '\r' || texto[i] == '\n') {
            // Skips the LF of a pair; without this, one CR LF would become two line ends.
            if (texto[i] == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') ++i;
            r += "\r\n";
        } else {
            r += texto[i];
        }
    }
    return r;
}

// Splits at CR LF only, so the text must have gone through UnirLineas. There is at least one line
// in the result: "a\r\n" gives "a" and an empty one.
std::vector<std::string> Lineas(const std::string& texto) {
    std::vector<std::string> lineas;
    size_t inicio = 0;
    for (;;) {
        size_t fin = texto.find("\r\n", inicio);
        lineas.push_back(texto.substr(inicio, fin == std::string::npos ? fin : fin - inicio));
        if (fin == std::string::npos) return lineas;
        inicio = fin + 2;
    }
}

} // namespace

bool EdicionAutoTexto::Leer(const std::string& ruta) {
    // Reading into a local list leaves the current elements as they were when the file cannot be
    // read.
    ListaAutoTexto leidos;
    if (!LeerAutoTexto(ruta, leidos)) return false;
    elementos = std::move(leidos);
    return true;
}

std::string EdicionAutoTexto::RutaDefecto() {
    return RutaUsuario((configuracion ? configuracion->carpetaConfig : "Config") +
                       "/AutoTextoVD.cfg");
}

std::vector<std::string> EdicionAutoTexto::Extensiones() const {
    std::vector<std::string> lista;
    for (const auto& e : elementos)
        if (std::find(lista.begin(), lista.end(), e.extension) == lista.end())
            lista.push_back(e.extension);
    return lista;
}

std::vector<int> EdicionAutoTexto::ElementosDe(const std::string& extension) const {
    std::vector<int> indices;
    for (size_t i = 0; i < elementos.size(); ++i)
        if (elementos[i].extension == extension) indices.push_back(static_cast<int>(i));
    return indices;
}

std::string EdicionAutoTexto::Comprobar(const std::string& identificador,
                                        const std::string& extension, const std::string& texto) {
    const std::string ext = Recortar(extension);
    const std::string id = Recortar(identificador);
    if (ext.empty()) return "It is necessary to specify an extension.";
    if (id.empty()) return "It is necessary to specify the element's identifier.";
    if (texto.find_first_not_of(" \t\r\n") == std::string::npos)
        return "It is necessary to specify the autotext.";
    auto conAngulos = [](const std::string& t) {
        return t.find_first_of("<>\r\n") != std::string::npos;
    };
    if (conAngulos(id) || conAngulos(ext))
        return "The element's identifier and extension can not contain the characters < and >.";
    // Line ends are unified first, so that a header after a lone CR or LF is found too. Only the
    // start of a line counts.
    for (const auto& linea : Lineas(UnirLineas(texto)))
        if (linea.rfind(CABECERA_AUTOTEXTO, 0) == 0)
            return std::string("A line of the autotext can not begin with \"") +
                   CABECERA_AUTOTEXTO + "\".";
    return {};
}

DatosAT EdicionAutoTexto::Preparar(const std::string& identificador, const std::string& extension,
                                   const std::string& texto) {
    std::string t = UnirLineas(texto);
    while (t.rfind("\r\n", 0) == 0)
        t.erase(0, 2);
    // The order is text, identifier, extension, unlike the parameters. All three are strings, so a
    // swap would still compile.
    return {t, Recortar(identificador), EnMayusculas(Recortar(extension))};
}

int EdicionAutoTexto::Anadir(const std::string& identificador, const std::string& extension,
                             const std::string& texto) {
    const std::string motivo = Comprobar(identificador, extension, texto);
    if (!motivo.empty()) {
        Mensaje(motivo, TipoMensaje::Informacion);
        return -1;
    }
    elementos.push_back(Preparar(identificador, extension, texto));
    modificado = true;
    return static_cast<int>(elementos.size()) - 1;
}

bool EdicionAutoTexto::Cambiar(int indice, const std::string& identificador,
                               const std::string& extension, const std::string& texto) {
    // A bad index is refused without a message, unlike bad values.
    if (indice < 0 || indice >= static_cast<int>(elementos.size())) return false;
    const std::string motivo = Comprobar(identificador, extension, texto);
    if (!motivo.empty()) {
        Mensaje(motivo, TipoMensaje::Informacion);
        return false;
    }
    elementos[indice] = Preparar(identificador, extension, texto);
    modificado = true;
    return true;
}

void EdicionAutoTexto::Borrar(int indice) {
    if (indice < 0 || indice >= static_cast<int>(elementos.size())) return;
    // Later elements move down by one, so indices obtained earlier from ElementosDe may no longer
    // fit.
    elementos.erase(elementos.begin() + indice);
    modificado = true;
}

bool EdicionAutoTexto::Guardar() const {
    return GuardarAutoTexto(elementos);
}
