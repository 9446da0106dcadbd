// Payload of the root element: the scene itself.
#pragma once

#include "catalog/ClaseEscena.h"
#include "model/CargaElemento.h"

#include <cstdint>
#include <string>
#include <string_view>

class TipoRaiz : public CargaElemento {
public:
    std::string fichero; // file name given to the reader; empty for pasted text
    uint8_t tipoEscena = ESCENA_X3D;
    // Header kept verbatim; "NO\r\n" (or empty for a new scene) when there is none. Classic
    // encoding: the header statements (PROFILE, COMPONENT, UNIT, META), each with CR LF.
    std::string cabecera;
    // What follows the closing Scene tag, kept verbatim when it is more than the closing X3D
    // tag (a signature block, say); empty otherwise.
    std::string pie;
    std::string codificacion = "XML"; // "XML" or "VRML": the form the writer produces
    // Classic encoding: the file's header comment line ("#X3D V3.0 utf8", "#VRML V2.0 utf8"),
    // as read; empty for a new scene, which gets the configured first line.
    std::string primeraLinea;
    // The file was read from gzip form: it is saved back compressed.
    bool comprimido = false;
    // The file's own line end ("\r\n", "\n" or "\r"), which a save writes back.
    std::string finLinea = "\r\n";
};

// Whether a classic first line, after a byte-order mark, is the VRML97 header.
inline bool EsPrimeraLineaVrml97(std::string_view linea) {
    if (linea.starts_with("\xEF\xBB\xBF")) linea.remove_prefix(3);
    return linea.starts_with("#VRML V2.0");
}
