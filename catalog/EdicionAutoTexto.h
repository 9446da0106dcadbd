// The autotext elements as the settings window edits them: read from a file, changed in
// memory and written to AutoTexto.cfg only when asked. Nothing is stored that the file
// could not give back: names without angle brackets, no text line taken for a header.
#pragma once

#include "catalog/AutoTexto.h"

#include <string>
#include <vector>

class EdicionAutoTexto {
public:
    // Replaces the elements with the file's; false (after the message) when unreadable.
    bool Leer(const std::string& ruta);
    // AutoTexto.cfg and AutoTextoVD.cfg of the configuration folder.
    static std::string RutaDefecto();

    // Distinct extensions in element order; the indices of one extension's elements.
    std::vector<std::string> Extensiones() const;
    std::vector<int> ElementosDe(const std::string& extension) const;

    // The message that refuses the values, empty when they can be stored.
    static std::string Comprobar(const std::string& identificador, const std::string& extension,
                                 const std::string& texto);
    // Each shows the refusing message (information) and returns -1 / false. The extension is
    // stored trimmed and in upper case, the text with CR LF line ends and without leading
    // empty lines (they would not be read back).
    int Anadir(const std::string& identificador, const std::string& extension,
               const std::string& texto);
    bool Cambiar(int indice, const std::string& identificador, const std::string& extension,
                 const std::string& texto);
    void Borrar(int indice);

    bool Guardar() const;

    ListaAutoTexto elementos;
    bool modificado = false;

private:
    static DatosAT Preparar(const std::string& identificador, const std::string& extension,
                            const std::string& texto);
};
