/*
 * Answers the questions of saving as plain values and texts; it keeps no state and writes no file.
 * AlGuardar gives the first step, and when that is Preguntar, TrasPregunta turns the person's
 * answer into the next one. For a chosen name, PreguntaAlReemplazar and FormaDeNombre are
 * independent of each other, and PreguntaConversion words the doubts about a conversion.
 */
#include "shell/PoliticaGuardado.h"

#include "base/Utilidad.h"
#include "model/ConversorCodificacion.h"

PoliticaGuardado::Paso PoliticaGuardado::AlGuardar(const std::string& fichero,
                                                   bool pierdeAlGuardar) {
    // The empty name is tested first, so front() is not reached with an empty string.
    if (NombreFichero(Recortar(fichero)).empty() || fichero.front() == '?')
        return Paso::ElegirNombre;
    return pierdeAlGuardar ? Paso::Preguntar : Paso::Escribir;
}

PoliticaGuardado::Paso PoliticaGuardado::TrasPregunta(Respuesta respuesta) {
    switch (respuesta) {
    case Respuesta::Si:
        return Paso::Escribir;
    case Respuesta::No:
        return Paso::ElegirNombre;
    // Any answer but Yes or No cancels, so the file is left as it is.
    default:
        return Paso::Cancelar;
    }
}

std::string PoliticaGuardado::PreguntaLeidaConProblemas(const std::string& fichero) {
    return "The file " + NombreFichero(fichero) +
           " was read with problems. What could not be read is not in the scene, and saving "
           "over the file loses it. Save anyway?";
}

std::string PoliticaGuardado::PreguntaAlReemplazar(const std::string& elegido, bool existe,
                                                   bool pierdeAlGuardar) {
    if (!existe) return {};
    // The loss of data goes before the plain question about replacing, so one question covers
    // both.
    if (pierdeAlGuardar) return PreguntaLeidaConProblemas(elegido);
    return "The file " + NombreFichero(elegido) + " already exists. Do you want to replace it?";
}

PoliticaGuardado::Forma PoliticaGuardado::FormaDeNombre(const std::string& elegido,
                                                        const std::string& anterior,
                                                        const std::string& codificacionEscena,
                                                        bool comprimidoEscena) {
    Forma forma;
    const std::string codificacion = ConversorCodificacion::CodificacionDeNombre(elegido);
    // An extension that names the scene's present encoding leaves convertirA empty, just as an
    // unknown one does.
    if (!codificacion.empty() && codificacion != codificacionEscena)
        forma.convertirA = codificacion;
    // A gzip scene saved again over its own file stays gzip even if the name does not show it;
    // under another plain name, or when the encoding changes, it is written uncompressed.
    forma.comprimido =
        EsNombreComprimido(elegido) ||
        (forma.convertirA.empty() && comprimidoEscena && MismoFichero(elegido, anterior));
    return forma;
}

std::string PoliticaGuardado::PreguntaConversion(const std::string& codificacion,
                                                 const std::vector<std::string>& problemas) {
    const char* nombre = codificacion == ConversorCodificacion::XML ? "XML" : "classic";
    std::string lista;
    // Twelve problems give ten lines and then "(2 more)"; exactly ten give no last line.
    for (size_t i = 0; i < problemas.size() && i < PROBLEMAS_LISTADOS; ++i)
        lista += "\n" + problemas[i];
    if (problemas.size() > PROBLEMAS_LISTADOS)
        lista += "\n(" + std::to_string(problemas.size() - PROBLEMAS_LISTADOS) + " more)";
    return "The scene cannot be written exactly in the " + std::string(nombre) +
           " encoding:" + lista + "\nSave it anyway?";
}
