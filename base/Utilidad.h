// Shared services: messages by kind name, the fatal end, files as lists of lines,
// the choice of picture files, real numbers, and word and line functions.
#pragma once

#include "base/Interaccion.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class Fichero;

using ListaLineas = std::vector<std::string>;

// A cheap mix of a name's length and some of its letters, for tables of a few names.
inline size_t MezclaNombre(std::string_view s) {
    size_t h = s.size() * 0x9E3779B97F4A7C15ull;
    if (!s.empty())
        h ^= static_cast<unsigned char>(s[0]) * 0x100000001B3ull ^
             static_cast<unsigned char>(s[s.size() / 2]) * 0xC2B2AE3Dull ^
             static_cast<unsigned char>(s.back()) * 0x27D4EB2Full;
    return h ^ (h >> 29);
}
struct HashNombre {
    size_t operator()(std::string_view s) const { return MezclaNombre(s); }
};

// How CargarLineas and GuardarLineas treat the bytes of a file.
enum class Codificacion {
    Programa, // the program's own text files: UTF-8 or Windows-1252 (see CodificacionTexto)
    Bytes     // scene files: bytes unchanged
};

// The program folder, where the data is read from: the folder named by TRAMOYA_HOME, else
// the folder of the executable, or for an installed program its data folder (see
// CarpetasPrograma).
std::string CarpetaPrograma();
// CarpetaPrograma() + "/" + relative path.
std::string RutaPrograma(const std::string& relativa);
// Where the program writes its own files (Config/): the program folder, or for an installed
// program the user's folder, filled from the installed Config/ on the run's first call.
std::string CarpetaUsuario();
// CarpetaUsuario() + "/" + relative path.
std::string RutaUsuario(const std::string& relativa);

void Mensaje(const std::string& texto, TipoMensaje tipo);
[[noreturn]] void MensajeFatal(const std::string& texto);
[[noreturn]] void MensajeSinMemoria();

bool ExisteFichero(const std::string& ruta, bool avisar);
// Scene files (Codificacion::Bytes) in gzip form are inflated; comprimido (may be null)
// tells whether the file was, finLinea (may be null) gets the file's own line end.
bool CargarLineas(ListaLineas& lineas, const std::string& ruta, bool reloj,
                  Codificacion codificacion = Codificacion::Programa, bool* comprimido = nullptr,
                  std::string* finLinea = nullptr);
// The lines of the bytes as CargarLineas cuts them: at every CR LF, LF and CR; a last line
// without its end counts, an empty one after the last end does not.
void PartirLineas(const std::string& bytes, ListaLineas& lineas);
// The bytes of the file as CargarLineas reads them, before they are cut into lines.
bool CargarTexto(std::string& bytes, const std::string& ruta, bool reloj,
                 Codificacion codificacion = Codificacion::Programa, bool* comprimido = nullptr,
                 std::string* finLinea = nullptr);
// What CargarTexto does without a word: the bytes (with room for the CRs that line ends
// may take later), or what failed, the bytes then empty.
enum class FalloCarga { Ninguno, Lectura, Comprimido, NoRegular };
FalloCarga LeerTexto(std::string& bytes, const std::string& ruta, Codificacion codificacion,
                     bool* comprimido = nullptr, std::string* finLinea = nullptr);
// Every line end of the text (CR LF, LF or CR) becomes CR LF, and a last line without one
// gets it: the text is then the lines CargarLineas cuts, each followed by CR LF. Returns the
// number of lines.
size_t NormalizarSaltos(std::string& texto);
// Writes the lines through EscribirFicheroSeguro, in gzip form when comprimir is set, each
// ended by finLinea (see UnirLineas).
bool GuardarLineas(const ListaLineas& lineas, const std::string& ruta, bool reloj,
                   Codificacion codificacion = Codificacion::Programa, bool comprimir = false,
                   const std::string& finLinea = "\r\n");
// The line end most lines of the bytes have: "\r\n" (also for none, and on a tie), "\n"
// or "\r".
std::string FinDeLinea(const std::string& bytes);
// The lines, each followed by finLinea; with another line end than CR LF, the CR LF pairs
// inside lines (multi-line values) become that line end too, so a file keeps its own.
std::string UnirLineas(const ListaLineas& lineas, const std::string& finLinea = "\r\n");
// Appends one line as UnirLineas writes it, with its line end.
void AnadirLinea(std::string& datos, const std::string& linea, const std::string& finLinea);
// Writes the bytes to a temporary file with a short name in the target's folder and renames
// it over the target only when everything was written, so a failed save leaves the old file
// whole and no temporary file behind. Symbolic links are written through, dangling ones too;
// an existing target keeps its permissions. On failure razon (may be null) gets the system's
// reason.
// "An error occurred while saving the file:" with the path and the reason.
void MensajeErrorGuardado(const std::string& ruta, const std::string& razon);
bool EscribirFicheroSeguro(const std::string& ruta, const std::string& datos,
                           std::string* razon = nullptr);
// The folder part of a path: "." without one, "/" for the root.
std::string CarpetaRuta(const std::string& ruta);
// The path a symbolic link chain ends at (the path itself when it is no link); the end need
// not exist.
std::string DestinoEnlace(const std::string& ruta);
// Whether the two paths name the same file, through links and other names of it.
bool MismoFichero(const std::string& a, const std::string& b);
// gzip form of the bytes, and back; Descomprimir is false for damaged data.
std::string Comprimir(const std::string& datos);
bool Descomprimir(const std::string& comprimidos, std::string& datos);
bool EsComprimido(const std::string& datos);
int LongitudLineaMaxima(Fichero& fichero);
void NombreValoresDefecto(std::string& ruta);
bool PareceBinario(const ListaLineas* lineas);
// The same for the text of a file before it is cut into lines.
bool PareceBinario(std::string_view texto);

// Pictures: the core decides which file serves; the windows load it.
// The folder is the program folder + "/" + carpetaImagenes + "/".
std::string CarpetaImagenes();
// Where CarpetaImagenes takes the name of the image folder from (the general configuration
// installs it); without one the folder is "Images".
void PonerNombreCarpetaImagenes(std::string (*nombre)());
bool CargarImagen(std::string* ruta, const std::string& fichero, const std::string& defecto);
bool CargarBitmap(std::string* ruta, const std::string& fichero, const std::string& defecto);

bool LeerReal(const std::string& texto, float& valor, bool avisar);
float ValorReal(const std::string& texto, bool avisar);
// Whole-text number conversions that ignore the locale.
bool LeerEntero(std::string_view texto, long long& valor);
std::string TextoReal(double valor);

int NumPalabras(std::string_view texto);
std::string Palabra(std::string_view texto, int n);
std::string ExtraerPalabra(std::string& texto);
std::string Linea(std::string_view texto, int n);
int NumLineas(std::string_view texto);
std::string EntreAngulos(std::string_view texto, int n);
void DuplicarBarras(std::string& texto);
bool EsSeparador(char c);
int PrefijoComun(std::string_view a, std::string_view b);
char Mayuscula(char c);

// Text helpers used throughout.
std::string Recortar(std::string_view texto);          // spaces at both ends
std::string RecortarIzquierda(std::string_view texto); // leading spaces
std::string RecortarDerecha(std::string_view texto);   // trailing spaces
// A view without the blanks and control characters at both ends.
std::string_view RecortarVista(std::string_view texto);
std::string EnMayusculas(std::string_view texto); // ASCII letters only
bool IgualesSinMayusculas(std::string_view a, std::string_view b);
// A line that holds nothing but spaces and control characters.
bool EsLineaEnBlanco(std::string_view texto);
// The file-name part of a path: what follows the last "/" or "\".
std::string NombreFichero(std::string_view ruta);
// The path made absolute against the working folder and without "." and ".." steps; an
// empty path stays empty.
std::string RutaAbsoluta(const std::string& ruta);
// "~" or a path beginning "~/" with the user's home folder ($HOME) in place of "~".
std::string ExpandirInicio(const std::string& ruta);
// A scene file name of a compressed form: .x3dz, .x3dvz, .wrz or .gz, in any case.
bool EsNombreComprimido(std::string_view ruta);
