/*
 * Checks the installed clips by their byte sums, compares the screen with the minimum size and
 * fills in the settings of a first run. ComprobarAnimaciones passes each clip to SumaBytes and
 * stops at the first one that cannot be read or does not match. The two first-run methods use the
 * global configuracion, which must exist by then.
 */
#include "shell/Arranque.h"

#include "base/Fichero.h"
#include "base/Utilidad.h"
#include "catalog/Configuracion.h"
#include "model/GestorVRML.h"
#include "shell/FicherosRecientes.h"

const std::array<Arranque::Animacion, 4> Arranque::animaciones = {{
    {"AnimPrograma.cfg", -20004},
    {"CuadroAnim.cfg", -118594},
    {"VRMLAnim.cfg", -1707},
    {"QVRAnim.cfg", 14569},
}};

bool Arranque::SumaBytes(const std::string& ruta, int32_t& suma) {
    Fichero fichero;
    if (!fichero.Abrir(ruta)) return false;
    uint32_t total = 0;
    // The bytes are widened with their sign but added as unsigned, where wrapping is defined. The
    // bytes 01 FF FF count as 1, -1 and -1, and the sum is -1.
    for (int64_t i = 0, n = fichero.Longitud(); i < n; ++i)
        total += static_cast<uint32_t>(
            static_cast<int32_t>(static_cast<signed char>(fichero.LeerCaracter())));
    // A read error also gives false, although suma is still set; the caller must look at the
    // result first.
    bool bien = fichero.Error() == Fichero::ERR_NINGUNO;
    fichero.Cerrar();
    suma = static_cast<int32_t>(total);
    return bien;
}

bool Arranque::ComprobarAnimaciones(const std::string& carpetaConfig) {
    for (const auto& a : animaciones) {
        int32_t suma = 0;
        if (!SumaBytes(carpetaConfig + "/" + a.fichero, suma) || suma != a.suma) return false;
    }
    return true;
}

bool Arranque::PantallaValida(int ancho, int alto) {
    return ancho >= ANCHO_MINIMO && alto >= ALTO_MINIMO;
}

void Arranque::PrepararPrimeraEjecucion(const std::string& carpetaPrograma, GestorVRML* gestor) {
    configuracion->primeraEjecucion = false;
    configuracion->AplicarCambios();
    std::string ejemplos = carpetaPrograma + "/Examples/";
    for (int i = 0; i < 4; ++i) {
        const std::string ejemplo = ejemplos + "Example" + std::to_string(i + 1) + ".x3d";
        uint8_t tipo = ESCENA_X3D;
        if (gestor) {
            // The last argument answers X3D to whatever it is asked, so the choice of kind does
            // not depend on a person here.
            const LecturaFichero lectura = gestor->LeerFichero(
                ejemplo, AperturaEscena::Automatica, false, [](bool) { return ESCENA_X3D; });
            // An example that does not load is listed all the same, as X3D.
            if (lectura.cargado) tipo = lectura.tipoEscena;
        }
        // Writes straight into the slots instead of using FicherosRecientes::Anadir, so Example1
        // ends up first and earlier entries are replaced.
        configuracion->ficherosRecientes[i] = FicherosRecientes::Entrada(tipo, ejemplo);
    }
    configuracion->ultimaCarpeta = ejemplos;
}

void Arranque::AvisosPrimeraEjecucion() {
    Mensaje("This is the first time you load Tramoya.\r\n\r\n In the File->Open menu you will "
            "find a selection of 3D scenes.",
            TipoMensaje::Informacion);
    if (!ExisteFichero(configuracion->visorQVR, false))
        Mensaje("The QVR viewer has not been found: " + configuracion->visorQVR +
                    " You can use the settings window to specify its path.",
                TipoMensaje::Informacion);
    if (!ExisteFichero(configuracion->visorX3D, false))
        Mensaje("The X3D viewer has not been found: " + configuracion->visorX3D +
                    " You can use the settings window to specify its path.",
                TipoMensaje::Informacion);
}
