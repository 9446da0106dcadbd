// What Save and Save As decide before anything is written: whether the scene's own file takes
// the save, which question comes first, and the encoding and gzip form a chosen name gives.
// The main window asks, chooses the name and writes as these answers say.
#pragma once

#include "base/Interaccion.h"

#include <string>
#include <vector>

class PoliticaGuardado {
public:
    enum class Paso { Escribir, Preguntar, ElegirNombre, Cancelar };

    // Save on the scene's file: a scene never saved (no file name, or the "?" marker of a new
    // scene) chooses a name; over the file read with problems it asks first.
    static Paso AlGuardar(const std::string& fichero, bool pierdeAlGuardar);
    // The answer to Save's question: Yes writes over the file, No chooses another name.
    static Paso TrasPregunta(Respuesta respuesta);
    // Save's question over the file read with problems.
    static std::string PreguntaLeidaConProblemas(const std::string& fichero);

    // Save As: the question before writing over an existing file (only Yes goes on), empty
    // for a new file. Over the file read with problems it says what is lost.
    static std::string PreguntaAlReemplazar(const std::string& elegido, bool existe,
                                            bool pierdeAlGuardar);

    struct Forma {
        std::string convertirA;  // the other encoding the name asks for; empty: the scene's own
        bool comprimido = false; // written in gzip form
    };
    // The name's extension decides the encoding (an unknown one keeps the scene's); the gzip
    // form follows the name, or stays with a scene saved over its own file again.
    static Forma FormaDeNombre(const std::string& elegido, const std::string& anterior,
                               const std::string& codificacionEscena, bool comprimidoEscena);
    // The question before a conversion that is not exact: the first ten problems and how
    // many more there are.
    static std::string PreguntaConversion(const std::string& codificacion,
                                          const std::vector<std::string>& problemas);

    static constexpr size_t PROBLEMAS_LISTADOS = 10;
};
