// A file written piece by piece the safe way: the bytes go to a temporary file with a short
// name in the target's folder, in gzip form when asked, and only Terminar renames it over the
// target, after everything was written and synced. A write that fails or is never finished
// leaves the old file whole and no temporary file behind. Symbolic links are written
// through, dangling ones too; an existing target keeps its permissions.
#pragma once

#include <memory>
#include <string>
#include <string_view>

class EscrituraSegura {
public:
    EscrituraSegura(const std::string& ruta, bool comprimir = false);
    ~EscrituraSegura(); // unfinished: the temporary file is removed
    EscrituraSegura(const EscrituraSegura&) = delete;
    EscrituraSegura& operator=(const EscrituraSegura&) = delete;

    // False once anything failed (the temporary file could not be made, a write failed).
    bool Escribir(std::string_view datos);
    // One line and its line end, as UnirLineas joins them (AnadirLinea).
    bool EscribirLinea(const std::string& linea, const std::string& finLinea);
    // The last bytes, then the rename; false with the system's reason in razon (may be null)
    // when anything failed, now or before.
    bool Terminar(std::string* razon = nullptr);

private:
    bool Salida(std::string_view datos, bool fin);
    // The bytes into the file; false (and the error kept) when they cannot go.
    bool Enviar(const char* datos, size_t n);
    bool Fallo(int numero);

    std::string destino;
    std::string temporal;
    int fd = -1;
    size_t escritos = 0, enviados = 0; // bytes in the file; of them, those sent to the disk
    int error = 0;
    bool terminado = false;
    std::string pendiente; // bytes not yet written (or not yet compressed)
    struct Gzip;
    std::unique_ptr<Gzip> gzip;
};
