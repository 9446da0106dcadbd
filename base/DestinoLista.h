// The lines a writer makes, into a list of lines.
#pragma once

#include "base/DestinoLineas.h"
#include "base/Utilidad.h"

#include <string>

// The lines into a list, emptied first.
class DestinoLista : public DestinoLineas {
public:
    explicit DestinoLista(ListaLineas& lineas) : lineas(lineas) { lineas.clear(); }

    void Anadir(std::string linea) override {
        lineas.push_back(std::move(linea));
        ++cuenta;
    }
    std::string& Ultima() override { return lineas.back(); }
    void Cerrar() override {
        if (sinSangria && !lineas.empty()) QuitarSangria(lineas.front());
    }

private:
    ListaLineas& lineas;
};
