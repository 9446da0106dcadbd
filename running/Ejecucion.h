// Running a scene in an outside viewer, the part that needs no window: the names of test
// copies, the choice of the viewer and the program with its arguments, and the line number
// a click in the viewer's messages points at.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ejecucion {

// Viewer choices of the Run commands.
enum EleccionVisor { VISOR_POR_TIPO = 0, VISOR_X3D = 1, VISOR_QVR = 2 };

// A writable folder of this run for the test copies of never-saved scenes (made on first
// use); tests may name another one.
std::string CarpetaCopiasNuevas();
void PonerCarpetaCopiasNuevas(const std::string& carpeta);
// Removes the folder for new scenes with its copies, when this run made it.
void BorrarCarpetaCopiasNuevas();

// The test copy of a scene file: a trailing ".x3d" gives way to the suffix and ".x3d"
// ("box.x3d": "box_(testing).x3d"); another name keeps its whole self before them. An empty
// name or one beginning with "?" (never saved) is placed in carpetaNuevas.
std::string NombreCopiaPrueba(const std::string& fichero, const std::string& sufijo,
                              const std::string& carpetaNuevas);
// With the configured suffix and CarpetaCopiasNuevas.
std::string NombreCopiaPrueba(const std::string& fichero);
// The companion of a test copy: its ".x3d" replaced by ".wrlb".
std::string CompaneraCopia(const std::string& copia);
// Whether the copy would be the scene file itself (an empty suffix): such a copy is never
// written or deleted.
bool CopiaEsElFichero(const std::string& fichero, const std::string& copia);
// Deletes the test copy of the file and its companion, when they exist; failures are ignored.
// Nothing for an empty name or a copy that would be the file itself.
void BorrarCopiasPrueba(const std::string& fichero);

// Which viewer a choice and a scene kind (0 X3D, 1 QVR) give: true for the QVR loader.
bool UsaVisorQVR(int eleccion, uint8_t tipoEscena);

// A viewer start: a program and its arguments, quoted by nobody, and the working folder.
struct Lanzamiento {
    std::string programa;
    std::vector<std::string> argumentos;
    std::string carpeta;
    bool visorQVR = false;
    bool conConsola = false; // the QVR loader with its messages in the console
    bool operator==(const Lanzamiento&) const = default;
};

// The start of the viewer for the file, after the checks of the file and the viewer
// program (each shows its warning and gives nothing).
std::optional<Lanzamiento> PrepararLanzamiento(const std::string& fichero, int eleccion,
                                               uint8_t tipoEscena);

// The number under or just before the caret (from 0) in the messages, or -1 when there are
// no digits there.
int LineaEnTexto(std::u32string_view texto, size_t cursor);

constexpr const char* NUEVA_ESCENA = "?:\\New Scene.x3d";

} // namespace Ejecucion
