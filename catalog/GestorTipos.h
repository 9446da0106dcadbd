// The type catalogue of one node set (X3D or QVR), read from and written to its
// hand-editable text file. Entries stay at the same address until they are deleted
// or the catalogue is reloaded.
#pragma once

#include "base/Utilidad.h"
#include "catalog/ClaseEscena.h"
#include "catalog/Tipo.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class GestorTipos {
public:
    static constexpr const char* MARCA = "<<<LISTADO DE TIPOS>>>";

    GestorTipos();
    ~GestorTipos();
    GestorTipos(const GestorTipos&) = delete;
    GestorTipos& operator=(const GestorTipos&) = delete;

    // Replaces the content with the file's types; false when the file has none.
    // A missing or unreadable file, or one without the marker, ends the program.
    bool Cargar(const std::string& ruta, int tipoEscenaFichero);
    // Cargar, falling back to the " VD" file, which is then written over the first path.
    void CargarConDefecto(const std::string& ruta, int tipoEscenaFichero);
    bool Guardar(const std::string& ruta);

    int NumTipos() const { return static_cast<int>(tipos.size()); }
    // None outside 0..NumTipos()-1.
    Tipo* DameTipo(int indice) const;
    // First entry whose name equals the name exactly.
    Tipo* BuscarTipo(std::string_view nombre) const;
    int IndiceTipo(std::string_view nombre) const;

    // Nothing when the name is blank; a blank icon file name becomes "-".
    void AnadirTipo(const std::string& nombre, const std::string& ficheroImagen,
                    const std::string& ejemplo, int32_t hijos);
    void BorrarTipo(int indice);
    void BorrarTodo();

    // -1 until a file with types has been loaded; then 0 X3D, 1 QVR.
    int tipoEscena = -1;

private:
    // The header of the file for tipoEscena (1 QVR, anything else X3D).
    void AnadirCabecera();
    std::unique_ptr<Tipo> NuevoTipo(const std::string& nombre, const std::string& ficheroImagen,
                                    const std::string& ejemplo, int32_t hijos) const;

    std::vector<std::unique_ptr<Tipo>> tipos;
    ListaLineas lineas;
};
