// A file's text read on a thread of its own while the program gets ready (its catalogues),
// for the read that wants it: the bytes as CargarTexto gives them (uncompressed, with the
// line end found) and their line ends made CR LF. Nothing is said about a file that cannot
// be read that way, nor about one that is not a regular file: it is not taken, and the read
// loads it again as always, with its messages in their usual order.
#pragma once

#include <cstddef>
#include <string>
#include <thread>

class CargaAdelantada {
public:
    struct Texto {
        std::string bytes;
        bool comprimido = false;
        std::string finLinea;
        size_t numLineas = 0;
        bool binario = false; // PareceBinario, before the line ends were touched
    };

    explicit CargaAdelantada(std::string ruta);
    ~CargaAdelantada();
    CargaAdelantada(const CargaAdelantada&) = delete;
    CargaAdelantada& operator=(const CargaAdelantada&) = delete;

    // The text of the file at ruta, once: false when it was not read, or for another file.
    bool Tomar(const std::string& ruta, Texto& texto);

private:
    void Leer();

    const std::string ruta;
    Texto texto;
    bool leido = false;
    bool tomado = false;
    std::thread hilo;
};
