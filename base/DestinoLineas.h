// Where written lines go, one after the other: a list of lines (DestinoLista) or a file
// written as they come (LineasAFichero). The last line stays open for more text until the
// next one is added.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

class DestinoLineas {
public:
    virtual ~DestinoLineas() = default;

    virtual void Anadir(std::string linea) = 0;
    // The same from a text that stays the caller's.
    virtual void AnadirTexto(std::string_view linea) { Anadir(std::string(linea)); }
    // The last line added; only while Cuenta() > 0.
    virtual std::string& Ultima() = 0;
    size_t Cuenta() const { return cuenta; }
    // The first line goes out without its leading spaces and tabs (taken once it is final).
    void SinSangriaInicial() { sinSangria = true; }
    // No more lines: what is held is given out.
    virtual void Cerrar() = 0;

protected:
    static void QuitarSangria(std::string& linea) {
        linea.erase(0, std::min(linea.find_first_not_of(" \t"), linea.size()));
    }

    size_t cuenta = 0;
    bool sinSangria = false;
};
