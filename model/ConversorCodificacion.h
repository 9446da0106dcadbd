// Turns the text of a scene in one encoding into the text of the same scene in the other:
// X3D XML into the classic encoding and back. Values are read and written by the type of
// their field, taken from the node catalogue, from the scene's prototype declarations or
// from a node's own field declarations (a Script's interface). What cannot be written
// exactly in the other encoding is listed as a problem with its element path; the text is
// still produced, as close as it can be, for a caller that is asked to write anyway. The
// text is read once, its parts written as they are read: no copy of the scene is built.
#pragma once

#include "catalog/AjustesEscritura.h"

#include <string>
#include <string_view>
#include <vector>

class GestorNodos;

class ConversorCodificacion {
public:
    static constexpr const char* XML = "XML";
    static constexpr const char* CLASICA = "VRML";

    // The indentation of the text written is that of the settings, 1 to 8 blanks (2 for any
    // other number).
    ConversorCodificacion(const GestorNodos* nodos, const AjustesEscritura& ajustes)
        : nodos(nodos), anidamiento(ajustes.anidamiento) {}

    // The scene text in the encoding destino ("XML" or "VRML"), lines ended by finLinea.
    // The text's own encoding is told by its first character that is not blank: "<" is XML.
    // problemas receives one line per thing that is not converted exactly.
    std::string Convertir(std::string_view texto, std::string_view destino,
                          std::vector<std::string>& problemas,
                          std::string_view finLinea = "\n") const;

    // Saves a converted text as GuardarLineas saves lines: beside the target first, in gzip
    // form when comprimir is set; false after the error message when it cannot.
    static bool GuardarTexto(const std::string& texto, const std::string& ruta, bool comprimir);

    // The encoding a file name stands for by its extension: "XML" (.x3d, .x3dz), "VRML"
    // (.x3dv, .x3dvz, .wrl, .wrz, .wrl.gz), empty for any other name.
    static std::string CodificacionDeNombre(const std::string& ruta);

    // "XML" when the first character that is not blank is "<", "VRML" otherwise.
    static std::string CodificacionDeTexto(std::string_view texto);

private:
    const GestorNodos* nodos;
    int anidamiento;
};
