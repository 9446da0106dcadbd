/*
 * Checks texts typed as settings and reports a refusal through Mensaje. A picture is tested for
 * extension first and for presence in the images folder second; the first failure ends the check
 * with ruta left empty. Nothing is stored between calls: the caller gets the verdict and, for a
 * picture, the path.
 */
#include "catalog/ValidacionAjustes.h"

#include "base/Utilidad.h"

bool ValidarPalabra(const std::string& texto, const std::string& que) {
    const std::string t = Recortar(texto);
    if (t.empty()) {
        Mensaje(que + " must exist.", TipoMensaje::Informacion);
        return false;
    }
    // Inner tabs and line breaks are refused whatever NumPalabras makes of them.
    if (NumPalabras(t) != 1 || t.find_first_of("\t\r\n") != std::string::npos) {
        Mensaje(que + " must have only a word.", TipoMensaje::Informacion);
        return false;
    }
    return true;
}

bool ValidarFicheroImagen(const std::string& fichero, ClaseImagen clase, bool mensajes,
                          std::string& ruta) {
    ruta.clear();
    const std::string t = Recortar(fichero);
    if (t.empty() || t == "-") return true;
    // Any folder typed is dropped, so ruta names the file of that name in the images folder.
    const std::string nombre = NombreFichero(t);
    // The last dot counts: "a.b.jpg" gives ".JPG", and a name without a dot is refused.
    const auto punto = nombre.rfind('.');
    const std::string extension =
        punto == std::string::npos ? "" : EnMayusculas(nombre.substr(punto));
    const bool aceptada =
        extension == ".BMP" || (clase == ClaseImagen::BMPoJPG && extension == ".JPG");
    if (!aceptada) {
        if (mensajes)
            Mensaje(clase == ClaseImagen::SoloBMP ? "You must select a BMP file."
                                                  : "You must select a BMP or JPG file.",
                    TipoMensaje::Informacion);
        return false;
    }
    const std::string enCarpeta = CarpetaImagenes() + nombre;
    if (nombre.empty() || !ExisteFichero(enCarpeta, false)) {
        if (mensajes)
            Mensaje("You must select a image contained in the folder  " + CarpetaImagenes(),
                    TipoMensaje::Informacion);
        return false;
    }
    ruta = enCarpeta;
    return true;
}

void AvisarTamanoImagen(int tamano) {
    Mensaje("The image size must be  " + std::to_string(tamano) + "x" + std::to_string(tamano) +
                ".",
            TipoMensaje::Advertencia);
}
