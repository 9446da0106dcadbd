/*
 * Works out the names of test copies, deletes those copies and prepares the start of a viewer
 * without starting it. The folder for scenes never saved is kept in two function statics, its path
 * and whether this run made it, and the second decides whether the folder may be removed. The
 * naming functions build on each other: the one-argument NombreCopiaPrueba supplies suffix and
 * folder, and CompaneraCopia derives the second file from the copy's name. PrepararLanzamiento and
 * LineaEnTexto use none of that state.
 */
#include "running/Ejecucion.h"

#include "base/Utilidad.h"
#include "catalog/Configuracion.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace Ejecucion {

namespace {

std::string& CarpetaElegida() {
    static std::string carpeta;
    return carpeta;
}

// Whether CarpetaElegida is the folder this run made.
bool& CarpetaHecha() {
    static bool hecha = false;
    return hecha;
}

std::string CarpetaDe(const std::string& ruta) {
    return std::filesystem::path(ruta).parent_path().string();
}

bool TerminaEn(std::string_view texto, std::string_view final) {
    return texto.size() >= final.size() && texto.substr(texto.size() - final.size()) == final;
}

std::string AvisoVisor(const std::string& visor) {
    return "The following file doesn't exist: " + visor +
           " You can use the settings window to specify the right path.";
}

} // namespace

std::string CarpetaCopiasNuevas() {
    std::string& carpeta = CarpetaElegida();
    // Empty means no folder yet. When mkdtemp fails it stays empty, so the next call tries again.
    if (carpeta.empty()) {
        std::error_code ec;
        std::string plantilla =
            (std::filesystem::temp_directory_path(ec) / "tramoya-XXXXXX").string();
        if (ec) plantilla = "/tmp/tramoya-XXXXXX";
        // mkdtemp writes the final name over the X's, so it needs the string's own writable
        // buffer.
        if (const char* hecha = ::mkdtemp(plantilla.data())) {
            carpeta = hecha;
            CarpetaHecha() = true;
        }
    }
    return carpeta;
}

void PonerCarpetaCopiasNuevas(const std::string& carpeta) {
    CarpetaElegida() = carpeta;
    CarpetaHecha() = false;
}

void BorrarCarpetaCopiasNuevas() {
    // A folder named through PonerCarpetaCopiasNuevas clears the mark, so it is not deleted here
    // with whatever else it holds.
    if (!CarpetaHecha()) return;
    std::error_code ec;
    std::filesystem::remove_all(CarpetaElegida(), ec);
    PonerCarpetaCopiasNuevas("");
}

std::string NombreCopiaPrueba(const std::string& fichero, const std::string& sufijo,
                              const std::string& carpetaNuevas) {
    std::string nombre = Recortar(fichero);
    if (nombre.empty()) nombre = NUEVA_ESCENA;
    if (nombre[0] == '?') nombre = carpetaNuevas + "/" + NombreFichero(nombre);
    // Only a final ".x3d" is cut: with the suffix "_(testing)", "box.wrl" becomes
    // "box.wrl_(testing).x3d".
    if (TerminaEn(nombre, ".x3d")) nombre.resize(nombre.size() - 4);
    return nombre + sufijo + ".x3d";
}

std::string NombreCopiaPrueba(const std::string& fichero) {
    const std::string sufijo = configuracion ? configuracion->sufijoEjecucion : "_(testing)";
    const std::string nombre = Recortar(fichero);
    const bool nueva = nombre.empty() || nombre[0] == '?';
    // The folder is asked for only when the scene has no file of its own, so naming the copy of a
    // saved scene creates no temporary folder.
    return NombreCopiaPrueba(fichero, sufijo, nueva ? CarpetaCopiasNuevas() : std::string());
}

std::string CompaneraCopia(const std::string& copia) {
    std::string companera = copia;
    if (TerminaEn(companera, ".x3d")) companera.resize(companera.size() - 4);
    return companera + ".wrlb";
}

bool CopiaEsElFichero(const std::string& fichero, const std::string& copia) {
    const std::string propio = Recortar(fichero);
    if (propio == copia || propio == CompaneraCopia(copia)) return true;
    std::error_code ec;
    // The names may differ and still reach one file, through a link or a relative path. A failed
    // comparison, as when the copy does not exist, counts as different.
    return std::filesystem::equivalent(propio, copia, ec) ||
           std::filesystem::equivalent(propio, CompaneraCopia(copia), ec);
}

void BorrarCopiasPrueba(const std::string& fichero) {
    // Must come before NombreCopiaPrueba, which would take an empty name for a new scene and could
    // create its folder.
    if (Recortar(fichero).empty()) return;
    const std::string copia = NombreCopiaPrueba(fichero);
    // With an empty suffix the copy of "box.x3d" is "box.x3d" itself, and the removal below would
    // delete the scene.
    if (CopiaEsElFichero(fichero, copia)) return;
    std::error_code ec;
    std::filesystem::remove(copia, ec);
    std::filesystem::remove(CompaneraCopia(copia), ec);
}

bool UsaVisorQVR(int eleccion, uint8_t tipoEscena) {
    return eleccion == VISOR_QVR || (eleccion == VISOR_POR_TIPO && tipoEscena == ESCENA_QVR);
}

std::optional<Lanzamiento> PrepararLanzamiento(const std::string& fichero, int eleccion,
                                               uint8_t tipoEscena) {
    if (!ExisteFichero(fichero, true)) return std::nullopt;
    Lanzamiento l;
    l.visorQVR = UsaVisorQVR(eleccion, tipoEscena);
    // Without a configuration the program stays empty and the check below returns, so
    // configuracion is not null where consolaQVR is read.
    l.programa = configuracion ? (l.visorQVR ? configuracion->visorQVR : configuracion->visorX3D)
                               : std::string();
    std::error_code ec;
    if (l.programa.empty() || !std::filesystem::is_regular_file(l.programa, ec)) {
        Mensaje(AvisoVisor(l.programa), TipoMensaje::Advertencia);
        return std::nullopt;
    }
    l.argumentos = {fichero};
    l.carpeta = CarpetaDe(fichero);
    l.conConsola = l.visorQVR && configuracion->consolaQVR;
    return l;
}

int LineaEnTexto(std::u32string_view texto, size_t cursor) {
    // A caret at the very end, equal to the size, is valid: the digits before it still count.
    if (cursor > texto.size()) return -1;
    auto digito = [](char32_t c) { return c >= U'0' && c <= U'9'; };
    size_t inicio = cursor;
    while (inicio > 0 && digito(texto[inicio - 1]))
        --inicio;
    size_t fin = inicio;
    while (fin < texto.size() && digito(texto[fin]) && fin - inicio < 9)
        ++fin;
    if (fin == inicio) return -1;
    int linea = 0;
    for (size_t i = inicio; i < fin; ++i)
        linea = linea * 10 + static_cast<int>(texto[i] - U'0');
    return linea;
}

} // namespace Ejecucion
