/*
 * Decides what a gallery window shows, without keeping any state: each call works from its
 * arguments, a fixed table and the disk as it is at that moment. A caller takes the category list
 * from ListarCategorias and hands it back with an index to Elementos or CarpetaCategoria, which
 * both rely on its last entry standing for the whole gallery. The directory walks use error codes,
 * so a folder that cannot be read gives a short or empty list instead of an exception.
 */
#include "tools/galerias/Galeria.h"

#include "base/Utilidad.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The rows follow the values of TipoGaleria, because Datos indexes with tipo - 1: GALERIA_SONIDOS
// is 2 and takes row 1.
const DatosGaleria galerias[] = {
    {"Objects", ".x3d", "Objects Gallery", "Objetos.bmp", "Objetos", true},
    {"Sounds", ".wav", "Sounds Gallery", "Sonidos.bmp", "Sonidos", false},
    {"Textures", ".png", "Texture Gallery", "Texturas.bmp", "Texturas", true},
};

// Names equal apart from case are ordered by their bytes, so "Wood" comes before "wood" and the
// result doesn't depend on the order the disk gives them.
bool MenorSinMayusculas(const std::string& a, const std::string& b) {
    const std::string ma = EnMayusculas(a), mb = EnMayusculas(b);
    return ma != mb ? ma < mb : a < b;
}

// The root folder already ends in a slash, so "/" and "a.png" give "/a.png".
std::string Unir(const std::string& carpeta, const std::string& nombre) {
    if (carpeta.size() < 2 || carpeta.back() == '/') return carpeta + nombre;
    return carpeta + "/" + nombre;
}

bool EsDirectorio(const std::string& ruta) {
    std::error_code ec;
    return fs::is_directory(ruta, ec);
}

bool EsFichero(const std::string& ruta) {
    std::error_code ec;
    return fs::is_regular_file(ruta, ec);
}

} // namespace

const DatosGaleria* Galeria::Datos(int tipo) {
    if (tipo < GALERIA_OBJETOS || tipo > GALERIA_TEXTURAS) return nullptr;
    return &galerias[tipo - 1];
}

std::string Galeria::Carpeta(int tipo) {
    const DatosGaleria* d = Datos(tipo);
    return d ? RutaPrograma(std::string("Galleries/") + d->carpeta) : std::string();
}

std::vector<std::string> Galeria::ListarCategorias(const std::string& carpeta) {
    std::vector<std::string> nombres;
    if (!EsDirectorio(carpeta)) return nombres;
    std::error_code ec;
    for (fs::directory_iterator it(carpeta, ec), fin; !ec && it != fin; it.increment(ec)) {
        const std::string nombre = it->path().filename().string();
        if (nombre.empty() || nombre[0] == '.') continue;
        std::error_code ed;
        // A separate error code: an entry that can't be examined is skipped, while an error in ec
        // would end the walk.
        if (it->is_directory(ed)) nombres.push_back(nombre);
    }
    std::sort(nombres.begin(), nombres.end(), MenorSinMayusculas);
    // Added after the sort so that it stays last whatever the folders are called. Other methods
    // know it by position, not by text.
    nombres.push_back(TODAS);
    return nombres;
}

void Galeria::ListarElementos(const std::string& carpeta, const std::string& extension,
                              std::vector<std::string>& rutas) {
    std::error_code ec;
    for (fs::directory_iterator it(carpeta, ec), fin; !ec && it != fin; it.increment(ec)) {
        const std::string nombre = it->path().filename().string();
        // A name that is nothing but the extension, such as ".png", is left out, and the
        // subtraction below can't go under zero.
        if (nombre.size() <= extension.size() ||
            !IgualesSinMayusculas(nombre.substr(nombre.size() - extension.size()), extension))
            continue;
        const std::string ruta = Unir(carpeta, nombre);
        // Leaves out a folder whose name happens to end like a file, such as "old.png".
        if (EsFichero(ruta)) rutas.push_back(ruta);
    }
}

std::vector<std::string> Galeria::Elementos(const std::string& carpeta,
                                            const std::vector<std::string>& categorias,
                                            int categoria, const std::string& extension) {
    std::vector<std::string> rutas;
    const int cuenta = static_cast<int>(categorias.size());
    if (categoria < 0 || categoria >= cuenta) return rutas;
    // The whole gallery goes one level deep: its own files and those directly in each category,
    // not in folders below them.
    if (categoria == cuenta - 1) {
        ListarElementos(carpeta, extension, rutas);
        for (int i = 0; i < cuenta - 1; ++i)
            ListarElementos(Unir(carpeta, categorias[i]), extension, rutas);
    } else {
        ListarElementos(Unir(carpeta, categorias[categoria]), extension, rutas);
    }
    std::sort(rutas.begin(), rutas.end(), MenorSinMayusculas);
    return rutas;
}

std::string Galeria::CarpetaCategoria(const std::string& carpeta,
                                      const std::vector<std::string>& categorias, int categoria) {
    const int cuenta = static_cast<int>(categorias.size());
    // An index out of range also gives the gallery folder here, whereas Elementos answers it with
    // an empty list.
    if (categoria < 0 || categoria >= cuenta - 1) return carpeta;
    return Unir(carpeta, categorias[categoria]);
}

// Order doesn't matter: shown {a, b} matches new {B, A}, but shown {a, c} fails against {a, b} at
// c.
bool Galeria::MismaLista(const std::vector<std::string>& nuevos,
                         const std::vector<std::string>& mostrados) {
    if (nuevos.size() != mostrados.size()) return false;
    for (const std::string& m : mostrados) {
        const bool esta = std::any_of(nuevos.begin(), nuevos.end(), [&](const std::string& n) {
            return IgualesSinMayusculas(n, m);
        });
        if (!esta) return false;
    }
    return true;
}

int Galeria::IndiceDe(const std::vector<std::string>& rutas, const std::string& ruta) {
    auto it = std::find(rutas.begin(), rutas.end(), ruta);
    return it == rutas.end() ? -1 : static_cast<int>(it - rutas.begin());
}

std::string Galeria::Miniatura(int tipo, const std::string& ruta) {
    const DatosGaleria* d = Datos(tipo);
    if (!d || !d->miniaturaPropia) return {};
    std::string base = ruta;
    const size_t barra = base.find_last_of('/');
    const size_t punto = base.find_last_of('.');
    // A dot before the last slash belongs to a folder: "/v1.2/tree" becomes "/v1.2/tree.jpg", not
    // "/v1.jpg".
    if (punto != std::string::npos && (barra == std::string::npos || punto > barra))
        base.erase(punto);
    for (const char* ext : {".jpg", ".JPG"})
        if (EsFichero(base + ext)) return base + ext;
    return {};
}

// Shortens by one character and measures again with the dots. If each character is 1 wide and
// ancho is 6, "mountain" ends as "mou...". When nothing fits, "..." alone is returned, even if
// wider than ancho.
std::string Galeria::Etiqueta(const std::string& nombre, int ancho,
                              const std::function<int(const std::string&)>& medida) {
    if (medida(nombre) <= ancho) return nombre;
    std::string corto = nombre;
    while (!corto.empty()) {
        // drop one whole character: its continuation bytes and its first byte
        while (!corto.empty() && (static_cast<unsigned char>(corto.back()) & 0xC0) == 0x80)
            corto.pop_back();
        if (!corto.empty()) corto.pop_back();
        if (medida(corto + "...") <= ancho) break;
    }
    return corto + "...";
}

// Left and right run on across rows, so right from 3 leads to 4. With 10 elements, down from 9
// would be 13 and stays at 9, while a page of 3 rows from 2 would be 14 and stops at 9.
int Galeria::Mover(int actual, int cuenta, MovimientoGaleria movimiento, int filasVisibles) {
    const int pagina = COLUMNAS * std::max(filasVisibles, 0);
    int nuevo = actual;
    switch (movimiento) {
    case MovimientoGaleria::Izquierda:
        nuevo = actual - 1;
        break;
    case MovimientoGaleria::Derecha:
        nuevo = actual + 1;
        break;
    case MovimientoGaleria::Arriba:
        nuevo = actual - COLUMNAS;
        break;
    case MovimientoGaleria::Abajo:
        nuevo = actual + COLUMNAS;
        break;
    case MovimientoGaleria::Inicio:
        nuevo = 0;
        break;
    case MovimientoGaleria::Fin:
        nuevo = cuenta - 1;
        break;
    case MovimientoGaleria::AvPag:
        nuevo = std::min(actual + pagina, cuenta - 1);
        break;
    case MovimientoGaleria::RePag:
        nuevo = std::max(actual - pagina, 0);
        break;
    }
    // With an empty list no index passes, so actual comes back, even when it is -1.
    return nuevo >= 0 && nuevo < cuenta ? nuevo : actual;
}
