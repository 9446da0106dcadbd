/*
 * Loads the table of field types from a text file, keeps it as a list of separately allocated
 * entries, and writes it back under a header. Cargar finds the marker, skips the table heading and
 * makes one type per non-blank line; CargarConDefecto adds a second attempt with the defaults
 * file. Node fields elsewhere hold plain pointers to these entries, so adding a type leaves them
 * valid, while deleting or reloading does not.
 */
#include "catalog/GestorTipos.h"

#include "catalog/Configuracion.h"
#include "catalog/FormatoCatalogo.h"

#include <new>

namespace {

using FormatoCatalogo::Rellenar;

// These words are read back by Cargar, which compares them in upper case and takes anything else
// as no children.
const char* PalabraHijos(int32_t hijos) {
    switch (hijos) {
    case HIJOS_SFNODE:
        return "SFNode";
    case HIJOS_MFNODE:
        return "MFNode";
    default:
        return "Ninguno";
    }
}

std::string ImagenTipoDefecto() {
    return configuracion ? configuracion->imgTipo : "tipo.bmp";
}

} // namespace

GestorTipos::GestorTipos() = default;
GestorTipos::~GestorTipos() = default;

// Empties the catalogue before reading, so a false result leaves it without types. False means
// that the table has no entries; a file that cannot be read or has no marker goes to MensajeFatal
// instead.
bool GestorTipos::Cargar(const std::string& ruta, int tipoEscenaFichero) {
    try {
        BorrarTodo();
        lineas.clear();
        if (!CargarLineas(lineas, ruta, false)) MensajeFatal("Configuration file not found.");

        size_t marca = 0;
        while (marca < lineas.size() && lineas[marca].find(MARCA) == std::string::npos)
            ++marca;
        if (marca == lineas.size()) MensajeFatal("Format error in the configuration file: " + ruta);

        // The marker line is followed by a rule, the column titles and their underline, as
        // AnadirCabecera writes them. With the marker at index 30, the first type is at 34.
        const size_t primera = marca + 4;
        size_t cuenta = 0;
        // If the file ends before the table, this loop does not run and the count stays 0.
        for (size_t i = primera; i < lineas.size(); ++i)
            cuenta += !EsLineaEnBlanco(lineas[i]);
        if (cuenta == 0) {
            lineas.clear();
            Mensaje("The configuration file " + ruta + " hasn't any type.", TipoMensaje::Error);
            return false;
        }

        tipoEscena = tipoEscenaFichero;
        tipos.reserve(cuenta);
        for (size_t i = primera; i < lineas.size(); ++i) {
            if (EsLineaEnBlanco(lineas[i])) continue;
            // The first three words are name, icon file and children. The rest is the example, so
            // from "SFVec3f vec.bmp Ninguno 0 0 1" it is "0 0 1".
            std::string resto = lineas[i];
            std::string nombre = ExtraerPalabra(resto);
            std::string fichero = ExtraerPalabra(resto);
            std::string hijos = EnMayusculas(ExtraerPalabra(resto));
            int32_t codigo = hijos == "MFNODE"   ? HIJOS_MFNODE
                             : hijos == "SFNODE" ? HIJOS_SFNODE
                                                 : HIJOS_NINGUNO;
            tipos.push_back(NuevoTipo(nombre, fichero, RecortarIzquierda(resto), codigo));
        }
        lineas.clear();
        return true;
    } catch (const std::bad_alloc&) {
        MensajeSinMemoria();
    }
}

// The second attempt is for a file that exists but lists no types.
void GestorTipos::CargarConDefecto(const std::string& ruta, int tipoEscenaFichero) {
    if (Cargar(ruta, tipoEscenaFichero)) return;
    Mensaje("The default values are going to be loaded.", TipoMensaje::Informacion);
    std::string rutaDefecto = ruta;
    NombreValoresDefecto(rutaDefecto);
    if (Cargar(rutaDefecto, tipoEscenaFichero)) {
        Mensaje("The default values has been loaded.", TipoMensaje::Informacion);
        // Writes the defaults over the empty file, so the next load finds types there.
        Guardar(ruta);
    } else {
        Mensaje("The configuration file with the default values has not been found. The "
                "application must be closed.",
                TipoMensaje::Informacion);
    }
}

// Columns start at 0, 19, 43 and 58. Rellenar puts in at least one space, so a 22-character name
// pushes the icon to 23 and the line can still be read by words. The example goes last because it
// may contain spaces.
bool GestorTipos::Guardar(const std::string& ruta) {
    try {
        lineas.clear();
        AnadirCabecera();
        for (const auto& tipo : tipos) {
            if (!tipo) continue;
            std::string linea = tipo->nombre;
            Rellenar(linea, 19);
            // an empty icon name would let the children word take its column
            linea += tipo->ficheroImagen.empty() ? "-" : tipo->ficheroImagen;
            Rellenar(linea, 43);
            linea += PalabraHijos(tipo->hijos);
            Rellenar(linea, 58);
            linea += tipo->ejemplo;
            lineas.push_back(std::move(linea));
        }
        bool guardado = GuardarLineas(lineas, ruta, false);
        lineas.clear();
        return guardado;
    } catch (const std::bad_alloc&) {
        MensajeSinMemoria();
    }
}

// The range check behind BuscarTipo too: the -1 of an unknown name becomes a null pointer.
Tipo* GestorTipos::DameTipo(int indice) const {
    return indice >= 0 && indice < NumTipos() ? tipos[indice].get() : nullptr;
}

Tipo* GestorTipos::BuscarTipo(std::string_view nombre) const {
    return DameTipo(IndiceTipo(nombre));
}

// Names may repeat; the lowest index wins, and the comparison respects letter case.
int GestorTipos::IndiceTipo(std::string_view nombre) const {
    for (int i = 0; i < NumTipos(); ++i)
        if (tipos[i]->nombre == nombre) return i;
    return -1;
}

// A blank name adds nothing, as it would leave the first column empty and shift the others when
// read back. The other texts are stored as given, so trimming is up to the caller.
void GestorTipos::AnadirTipo(const std::string& nombre, const std::string& ficheroImagen,
                             const std::string& ejemplo, int32_t hijos) {
    if (Recortar(nombre).empty()) return;
    try {
        tipos.push_back(NuevoTipo(nombre, Recortar(ficheroImagen).empty() ? "-" : ficheroImagen,
                                  ejemplo, hijos));
    } catch (const std::bad_alloc&) {
        MensajeSinMemoria();
    }
}

// Frees the entry, so fields pointing at it must be moved to another type beforehand. Later types
// keep their address but move down one index.
void GestorTipos::BorrarTipo(int indice) {
    if (indice < 0 || indice >= NumTipos()) return;
    tipos.erase(tipos.begin() + indice);
    if (tipos.empty()) tipos.shrink_to_fit();
}

void GestorTipos::BorrarTodo() {
    tipos.clear();
    tipos.shrink_to_fit();
}

// Loads the picture along with the texts, passing the default type picture as the fallback.
std::unique_ptr<Tipo> GestorTipos::NuevoTipo(const std::string& nombre,
                                             const std::string& ficheroImagen,
                                             const std::string& ejemplo, int32_t hijos) const {
    auto tipo = std::make_unique<Tipo>();
    tipo->nombre = nombre;
    tipo->ficheroImagen = ficheroImagen;
    tipo->ejemplo = ejemplo;
    tipo->hijos = hijos;
    CargarImagen(&tipo->imagen, ficheroImagen, ImagenTipoDefecto());
    return tipo;
}

// The marker and the three lines after it form the fixed heading that Cargar skips by count.
// Adding or removing a line there requires changing the offset in Cargar; text above the marker is
// free.
void GestorTipos::AnadirCabecera() {
    const std::string juego = tipoEscena == ESCENA_QVR ? "QVR" : "X3D";
    const std::string guiones(88, '-');
    FormatoCatalogo::AnadirTitulo(lineas, "FICHERO DE CONFIGURACIÓN DE TIPOS " + juego, 32);
    FormatoCatalogo::AnadirIdentificacion(lineas);
    lineas.insert(
        lineas.end(),
        {
            "",
            " Este fichero almacena los datos de los tipos asociados a los campos de",
            "los nodos " + juego + ".",
            "",
            "  El objetivo de este fichero de configuración es ofrecer el mayor grado de",
            "generalización posible al enfocar el diseño del programa. El usuario puede",
            "cambiar este fichero de configuración para adaptar el programa a nuevas",
            "versiones de las librerías " + juego + " sin necesidad de modificar el código.",
            "",
            "  Para cada tipo de dato se guarda la siguiente información:",
            "",
            "   1ª Columna: Nombre del tipo",
            "   2ª Columna: Imagen (asociada al tipo)",
            "   3ª Columna: Número de hijos que puede tener el campo (Ninguno,SFNode,MFNode).",
            "   4ª Columna: Ejemplo del formato.",
            "",
            guiones,
            MARCA,
            guiones,
            "  TIPO               ICONO                   HIJOS          EJEMPLOS",
            "--------           ----------              ---------      ------------",
        });
}
