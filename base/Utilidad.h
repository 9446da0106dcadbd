// Shared services: messages by kind name, the fatal end, files as lists of lines,
// the choice of picture files, real numbers, and word and line functions.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class Fichero;

using ListaLineas = std::vector<std::string>;

// How CargarLineas and GuardarLineas treat the bytes of a file.
enum class Codificacion {
    Programa, // the program's own text files: UTF-8 or Windows-1252 (see CodificacionTexto)
    Bytes     // scene files: bytes unchanged
};

// Folder of the executable, or the folder named by TRAMOYA_HOME.
std::string CarpetaPrograma();
// CarpetaPrograma() + "/" + relative path.
std::string RutaPrograma(const std::string& relativa);

void Mensaje(const std::string& texto, const std::string& tipo);
[[noreturn]] void MensajeFatal(const std::string& texto);
[[noreturn]] void MensajeSinMemoria();

bool ExisteFichero(const std::string& ruta, bool avisar);
bool CargarLineas(ListaLineas& lineas, const std::string& ruta, bool reloj,
                  Codificacion codificacion = Codificacion::Programa);
// Writes a temporary file beside the target and renames it over the target only when
// everything was written, so a failed save never leaves a half-written file.
bool GuardarLineas(const ListaLineas& lineas, const std::string& ruta, bool reloj,
                   Codificacion codificacion = Codificacion::Programa);
int LongitudLineaMaxima(Fichero& fichero);
void NombreValoresDefecto(std::string& ruta);
bool PareceBinario(const ListaLineas* lineas);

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
std::string EnMayusculas(std::string_view texto);      // ASCII letters only
bool IgualesSinMayusculas(std::string_view a, std::string_view b);
// A line that holds nothing but spaces and control characters.
bool EsLineaEnBlanco(std::string_view texto);
// The file-name part of a path: what follows the last "/" or "\".
std::string NombreFichero(std::string_view ruta);
