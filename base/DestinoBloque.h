// Lines kept in one text, taken away in blocks as they are made: a writer's thread fills
// it and hands the blocks to the thread that writes the file. Each finished line is
// followed by the line end given (none by default), so that a block can go to a file as
// it stands. Lines are numbered from the first one ever added, across the blocks taken.
#pragma once

#include "base/DestinoLineas.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class DestinoBloque : public DestinoLineas {
public:
    // Lines taken away: their text, each followed by the line end, and where each ends.
    struct Bloque {
        std::string texto;
        std::vector<uint32_t> finales; // past each line's text, before its line end
        size_t primera = 0;            // number of the first line
        bool continua = false;         // the first line goes on the last line written before it
        bool conRetorno = false;       // a line holds a CR
        size_t fin = 0;                // length of the line end
        size_t Inicio(size_t i) const { return i == 0 ? 0 : finales[i - 1] + fin; }
    };

    explicit DestinoBloque(std::string finLinea = {}) : finLinea(std::move(finLinea)) {}

    void Anadir(std::string linea) override { AnadirTexto(linea); }
    void AnadirTexto(std::string_view linea) override {
        Confirmar();
        abierta.assign(linea);
        hayAbierta = true;
        ++cuenta;
    }
    // After everything was taken, the last line is open again for more text, which goes on
    // it where the block is written.
    std::string& Ultima() override {
        if (!hayAbierta) {
            hayAbierta = true;
            if (!finales.empty()) { // the last finished line, open again
                const size_t inicio =
                    finales.size() == 1 ? 0 : finales[finales.size() - 2] + finLinea.size();
                abierta.assign(texto, inicio, finales.back() - inicio);
                texto.resize(inicio);
                finales.pop_back();
            } else {
                abierta.clear();
                continua = true;
            }
        }
        return abierta;
    }
    void Cerrar() override { Confirmar(); }

    // Bytes of the lines not yet taken, the open one included.
    size_t Bytes() const { return texto.size() + abierta.size(); }

    // The finished lines; with todo, the open one too.
    void Tomar(Bloque& bloque, bool todo) {
        if (todo) Confirmar();
        bloque.texto.clear();
        bloque.finales.clear();
        bloque.primera = primera;
        bloque.continua = false;
        bloque.conRetorno = false;
        bloque.fin = finLinea.size();
        if (finales.empty()) return;
        bloque.texto.swap(texto);
        bloque.finales.swap(finales);
        bloque.continua = continua;
        bloque.conRetorno = conRetorno;
        texto.reserve(bloque.texto.capacity());
        finales.reserve(bloque.finales.capacity());
        continua = false;
        conRetorno = false;
    }

private:
    void Confirmar() {
        if (!hayAbierta) return;
        if (finales.empty()) primera = cuenta - 1;
        conRetorno = conRetorno || abierta.find('\r') != std::string::npos;
        texto += abierta;
        finales.push_back(static_cast<uint32_t>(texto.size()));
        texto += finLinea;
        abierta.clear();
        hayAbierta = false;
    }

    const std::string finLinea;
    std::string texto;
    std::vector<uint32_t> finales;
    std::string abierta;
    bool hayAbierta = false;
    bool continua = false;
    bool conRetorno = false;
    size_t primera = 0;
};
