// The QVR catalogue import: rebuilds the QVR node catalogue file from a folder of the QVR
// API's documentation text files (one .txt file per node, with labelled lines "NODENAME:",
// "FIELDNAME:", "ACCESS TYPE:", "FIELD TYPE:", "DEFAULT VALUE:"). The catalogue in memory
// only gives the known nodes' order, categories, container fields and field order; it is
// not changed.
#pragma once

#include "base/Utilidad.h"

#include <string>
#include <vector>

class GestorNodos;

class ImportacionQVR {
public:
    enum class Resultado {
        Hecho,       // the whole catalogue was written
        SinFicheros, // no .txt file in the folder: nothing written
        Fallo        // a file could not be read or the catalogue written (after its message)
    };

    explicit ImportacionQVR(const GestorNodos* nodosQVR) : nodosQVR(nodosQVR) {}

    // Imports the folder's files into the catalogue file at destino. The file is replaced
    // only when everything was read and written; otherwise it stays as it was.
    Resultado Importar(const std::string& carpeta, const std::string& destino);
    // The catalogue lines of the folder's files, without writing them. False when a file
    // could not be read.
    bool Lineas(const std::vector<std::string>& rutas, ListaLineas& salida);

    // Appends the block of one node file; nothing without a list or when the file does not
    // exist. False when the file exists but could not be read.
    bool ImportarFicheroNodo(ListaLineas* salida, const std::string& ruta);
    // Skips blank lines from the index; when the line there holds the label (compared in upper
    // case), the line without the label, trimmed, with the index past it. Otherwise empty and
    // the index on that line. Empty for an absent list or a negative index.
    static std::string LeerEtiqueta(const ListaLineas* lineas, int& indice,
                                    const std::string& etiqueta);
    // The names of the folder's entries that match the pattern ("*" and "?", letter case
    // ignored), sorted; modo 0 all entries, 1 folders only, 2 files only. Nothing when the
    // folder does not exist.
    static void ListarFicheros(std::vector<std::string>& nombres, const std::string& carpeta,
                               const std::string& patron, int modo);

    static constexpr const char* LINEA_CONTAINER =
        "        -     containerField     SFString           ";

private:
    void AnadirCabecera(ListaLineas& salida) const;
    void AnadirBloquesFijos(ListaLineas& salida) const;

    const GestorNodos* nodosQVR;
};
