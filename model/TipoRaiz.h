// Payload of the root element: the scene itself.
#pragma once

#include "model/CargaElemento.h"

#include <cstdint>
#include <string>

class TipoRaiz : public CargaElemento {
public:
    std::string fichero;    // file name given to the reader; empty for pasted text
    uint8_t tipoEscena = 0; // 0 X3D, 1 QVR
    // Header kept verbatim; "NO\r\n" (or empty for a new scene) when there is none.
    std::string cabecera;
    // What follows the closing Scene tag, kept verbatim when it is more than the closing X3D
    // tag (a signature block, say); empty otherwise.
    std::string pie;
    std::string codificacion = "XML"; // "XML" or "VRML": the form the writer produces
    // The file was read from gzip form: it is saved back compressed.
    bool comprimido = false;
};
