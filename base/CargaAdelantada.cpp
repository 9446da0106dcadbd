/*
 * Loads one regular file on a thread started by the constructor and hands the result over at most
 * once. Leer alone fills texto and sets leido; Tomar and the destructor join the thread before
 * they go on, and that join is the only synchronisation the two fields need.
 */
#include "base/CargaAdelantada.h"

#include "base/Utilidad.h"

#include <string_view>
#include <system_error>
#include <utility>

#include <sys/stat.h>

CargaAdelantada::CargaAdelantada(std::string ruta) : ruta(std::move(ruta)) {
    try {
        hilo = std::thread(&CargaAdelantada::Leer, this);
    } catch (const std::system_error&) {
        // no thread: the read loads the file itself
    }
}

CargaAdelantada::~CargaAdelantada() {
    if (hilo.joinable()) hilo.join();
}

void CargaAdelantada::Leer() {
    try {
        struct stat st {};
        if (::stat(ruta.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
        if (LeerTexto(texto.bytes, ruta, Codificacion::Bytes, &texto.comprimido, &texto.finLinea) !=
            FalloCarga::Ninguno)
            return;
        texto.binario = PareceBinario(std::string_view(texto.bytes));
        if (!texto.binario) texto.numLineas = NormalizarSaltos(texto.bytes);
        // Set last, so that an early return leaves nothing to take.
        leido = true;
    } catch (const std::bad_alloc&) {
        texto = Texto(); // the read tries again, and says it
    }
}

bool CargaAdelantada::Tomar(const std::string& pedida, Texto& destino) {
    if (hilo.joinable()) hilo.join();
    // Refused for a second call too, since texto has been moved out.
    if (tomado || !leido || pedida != ruta) return false;
    tomado = true;
    destino = std::move(texto);
    return true;
}
