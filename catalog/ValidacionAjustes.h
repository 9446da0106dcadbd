// The checks of the settings window's edit boxes that need no window: one-word names and
// picture files taken from the images folder.
#pragma once

#include <string>

// The trimmed text is one word. Otherwise shows what + " must exist." or
// what + " must have only a word." (information) and returns false.
bool ValidarPalabra(const std::string& texto, const std::string& que);

// Which pictures a box accepts.
enum class ClaseImagen { SoloBMP, BMPoJPG };

// Empty or "-": valid with an empty path. Otherwise the file-name part must have an accepted
// extension (any case) and lie in the images folder; its full path is returned in ruta.
// Messages only when asked.
bool ValidarFicheroImagen(const std::string& fichero, ClaseImagen clase, bool mensajes,
                          std::string& ruta);

// "The image size must be  " + size + "x" + size + "." (warning).
void AvisarTamanoImagen(int tamano);
