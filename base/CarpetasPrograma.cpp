/*
 * Settles which folder holds the program's data and which one receives its own files, then fills
 * the second with defaults from the first. Elegir only looks at folders and returns at the first
 * rule that decides; it creates nothing. LlenarUsuario does the writing from the two paths it is
 * given and can be run again, because names already present are skipped.
 */
#include "base/CarpetasPrograma.h"

#include "base/Utilidad.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string SinBarraFinal(std::string carpeta) {
    // Stops at one character so that the root folder "/" survives; "/opt/x//" becomes "/opt/x".
    while (carpeta.size() > 1 && carpeta.back() == '/')
        carpeta.pop_back();
    return carpeta;
}

bool EsCarpeta(const fs::path& ruta) {
    std::error_code ec;
    return fs::is_directory(ruta, ec);
}

} // namespace

CarpetasPrograma CarpetasPrograma::Elegir(const std::string& carpetaEjecutable,
                                          const char* tramoyaHome, const char* xdgConfigHome,
                                          const char* home, const std::string& datosRelativos) {
    CarpetasPrograma c;
    if (tramoyaHome && *tramoyaHome) {
        c.programa = c.usuario = SinBarraFinal(tramoyaHome);
        return c;
    }
    c.programa = c.usuario = carpetaEjecutable;
    if (datosRelativos.empty() || EsCarpeta(fs::path(carpetaEjecutable) / "Config")) return c;
    // Resolved as text, without following links: "/usr/bin" with "../share/x" gives
    // "/usr/share/x".
    const fs::path datos = (fs::path(carpetaEjecutable) / datosRelativos).lexically_normal();
    if (!EsCarpeta(datos / "Config")) return c;
    fs::path base;
    if (xdgConfigHome && *xdgConfigHome == '/')
        base = xdgConfigHome;
    else if (home && *home)
        base = fs::path(home) / ".config";
    else
        return c; // nowhere to write: the data folder, whose writes fail with their messages
    c.programa = SinBarraFinal(datos.string());
    c.usuario = SinBarraFinal((base / "tramoya").lexically_normal().string());
    c.instalado = true;
    return c;
}

bool CarpetasPrograma::LlenarUsuario(const std::string& programa, const std::string& usuario,
                                     std::string& razon) {
    const fs::path origen = fs::path(programa) / "Config";
    const fs::path destino = fs::path(usuario) / "Config";
    std::error_code ec;
    fs::create_directories(destino, ec);
    if (ec || !EsCarpeta(destino)) {
        razon = destino.string() + ": " + (ec ? ec.message() : "not a folder");
        return false;
    }
    fs::directory_iterator it(origen, ec);
    if (ec) {
        razon = origen.string() + ": " + ec.message();
        return false;
    }
    for (const fs::directory_entry& entrada : it) {
        if (!entrada.is_regular_file(ec)) continue;
        const fs::path copia = destino / entrada.path().filename();
        // symlink_status looks at the link itself, so even a dangling link in the user's folder
        // counts as present and is kept.
        if (fs::exists(fs::symlink_status(copia, ec))) continue;
        std::ifstream f(entrada.path(), std::ios::binary);
        std::ostringstream bytes;
        // An empty file is not streamed, because inserting a buffer that yields no characters sets
        // failbit. file_size also gives ec a fresh value, replacing whatever the look at the
        // absent copy left there, so the test below concerns this source file alone.
        if (f.is_open() && entrada.file_size(ec) > 0) bytes << f.rdbuf();
        if (!f.is_open() || f.bad() || ec) {
            razon = entrada.path().string() + ": cannot be read";
            return false;
        }
        std::string motivo;
        if (!EscribirFicheroSeguro(copia.string(), bytes.str(), &motivo)) {
            razon = copia.string() + ": " + motivo;
            return false;
        }
    }
    return true;
}
