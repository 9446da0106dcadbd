// Lines written into a file as they come, through EscrituraSegura: each ended by the line
// end (CR LF pairs inside a line become it too, as UnirLineas does), so that the whole text
// is never held. Only the last line is kept, open for more text.
#pragma once

#include "base/DestinoLineas.h"
#include "base/EscrituraSegura.h"

#include <string>

class LineasAFichero : public DestinoLineas {
public:
    LineasAFichero(const std::string& ruta, bool comprimir, const std::string& finLinea);

    void Anadir(std::string linea) override;
    void AnadirTexto(std::string_view linea) override;
    std::string& Ultima() override { return ultima; }
    void Cerrar() override;
    // Closes and renames the file over the target; false with the system's reason.
    bool Terminar(std::string* razon = nullptr);

private:
    void Salir(const std::string& linea);

    EscrituraSegura escritura;
    std::string finLinea;
    std::string ultima;
    bool hayUltima = false; // ultima still to be written
    bool cerrado = false;
};
