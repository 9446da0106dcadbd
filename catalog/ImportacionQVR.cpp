/*
 * Builds a QVR node catalogue file out of a folder holding one text file per node. Importar lists
 * the files, has Lineas assemble the whole catalogue in memory, and saves it only if every step
 * succeeded. Each node file becomes one block of labelled lines followed by a table of fields, and
 * a few fixed blocks close the list. The catalogue in nodosQVR, which may be null, supplies the
 * order of known nodes and fields, their category and their container field.
 */
#include "catalog/ImportacionQVR.h"

#include "catalog/FormatoCatalogo.h"
#include "catalog/GestorNodos.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

const std::string SEPARADOR(88, '-');
const char* const CABECERA_CAMPOS =
    "      Rutado   Nombre             Tipo               Val.Defecto";
const char* const SUBRAYADO_CAMPOS =
    "     -------- --------           ------             -------------";

// "*" any run, "?" one character; letters compared in upper case.
bool Encaja(std::string_view nombre, std::string_view patron) {
    size_t n = 0, p = 0, estrella = std::string_view::npos, desde = 0;
    while (n < nombre.size()) {
        if (p < patron.size() &&
            (patron[p] == '?' || Mayuscula(patron[p]) == Mayuscula(nombre[n]))) {
            ++n, ++p;
        } else if (p < patron.size() && patron[p] == '*') {
            estrella = p++;
            desde = n;
        } else if (estrella != std::string_view::npos) {
            // Mismatch after a star: let the star take one more character and try the rest of the
            // pattern again from there.
            p = estrella + 1;
            n = ++desde;
        } else {
            return false;
        }
    }
    // The name is used up, so whatever remains of the pattern may only be stars, which match an
    // empty run.
    while (p < patron.size() && patron[p] == '*')
        ++p;
    return p == patron.size();
}

// The mark of an access type, in upper case.
const char* Marca(const std::string& acceso) {
    const std::string a = EnMayusculas(acceso);
    if (a == "INPUTOUTPUT") return "<->";
    if (a == "OUTPUTONLY") return " ->";
    if (a == "INPUTONLY") return "<- ";
    return " - ";
}

} // namespace

// Returns the text of the next non-blank line with the label cut out, so "FIELDNAME: Box.size"
// gives "Box.size". If that line lacks the label, the result is empty and indice stays on it,
// which lets the caller try the next label on the same line; blank lines stay skipped.
std::string ImportacionQVR::LeerEtiqueta(const ListaLineas* lineas, int& indice,
                                         const std::string& etiqueta) {
    if (!lineas || indice < 0) return {};
    const int total = static_cast<int>(lineas->size());
    while (indice < total && EsLineaEnBlanco((*lineas)[indice]))
        ++indice;
    if (indice >= total) return {};
    const std::string& linea = (*lineas)[indice];
    // The position found in the upper-case copy is applied to the original line, so EnMayusculas
    // must not change the length.
    const size_t sitio = EnMayusculas(linea).find(EnMayusculas(etiqueta));
    if (sitio == std::string::npos) return {};
    ++indice;
    return Recortar(linea.substr(0, sitio) + linea.substr(sitio + etiqueta.size()));
}

// With modo 1 only folders are listed, with 2 only entries that are not folders, with other values
// both. If carpeta is not a folder, nombres is left as it was.
void ImportacionQVR::ListarFicheros(std::vector<std::string>& nombres, const std::string& carpeta,
                                    const std::string& patron, int modo) {
    std::error_code ec;
    if (!fs::is_directory(carpeta, ec)) return;
    nombres.clear();
    // The error_code overloads do not throw; an error while advancing ends the listing with the
    // names found so far. The separate e2 keeps a failed query on one entry from ending the loop.
    for (fs::directory_iterator it(carpeta, ec), fin; !ec && it != fin; it.increment(ec)) {
        const std::string nombre = it->path().filename().string();
        if (nombre == "." || nombre == ".." || !Encaja(nombre, patron)) continue;
        std::error_code e2;
        const bool carpetaEntrada = it->is_directory(e2);
        if ((modo == 1 && !carpetaEntrada) || (modo == 2 && carpetaEntrada)) continue;
        nombres.push_back(nombre);
    }
    // Directory order is unspecified; sorting gives new nodes the same order on every import.
    std::sort(nombres.begin(), nombres.end());
}

// Appends one block to salida. A missing file counts as success and adds nothing, while a file
// that exists but cannot be loaded returns false and stops the import.
bool ImportacionQVR::ImportarFicheroNodo(ListaLineas* salida, const std::string& ruta) {
    if (!salida || !ExisteFichero(ruta, false)) return true;
    ListaLineas lineas;
    if (!CargarLineas(lineas, ruta, true)) return false;
    int i = 0;
    const std::string nombre = LeerEtiqueta(&lineas, i, "NODENAME:");
    const Nodo* conocido = nodosQVR ? nodosQVR->BuscarNodo(nombre) : nullptr;
    // The container is "children" unless the known node has a non-blank default for that field.
    std::string container = "children";
    if (conocido)
        if (const Campo* c = conocido->BuscarCampo(GestorNodos::NOMBRE_CONTAINER_FIELD))
            if (!Recortar(c->valorDefecto).empty()) container = Recortar(c->valorDefecto);
    const std::string categoria = conocido ? conocido->categoria : "Others";
    salida->insert(salida->end(),
                   {SEPARADOR, GestorNodos::MARCA_NODO, "    Nombre:      " + nombre,
                    "    Descripción: -", "    Tipo:        " + categoria, "    Icono:       -",
                    "    Imagen:      -", "    Campos VRML:", CABECERA_CAMPOS, SUBRAYADO_CAMPOS,
                    std::string(LINEA_CONTAINER) + container});

    // The field lines wait here, because known fields must first be written in catalogue order.
    ListaLineas pendientes;
    bool conMetadata = false, conField = false;
    const int total = static_cast<int>(lineas.size());
    while (i < total) {
        // The next field: every round moves on by at least the FIELDNAME line.
        while (i < total && EnMayusculas(lineas[i]).find("FIELDNAME:") == std::string::npos)
            ++i;
        if (i >= total) break;
        // The labels are read in the order they are expected in the file. A missing access type
        // ends up as " - "; a missing field type drops the field below.
        std::string campo = LeerEtiqueta(&lineas, i, "FIELDNAME:");
        const std::string acceso = LeerEtiqueta(&lineas, i, "ACCESS TYPE:");
        const std::string tipo = LeerEtiqueta(&lineas, i, "FIELD TYPE:");
        std::string defecto = LeerEtiqueta(&lineas, i, "DEFAULT VALUE:");
        // Drops the prefix up to the first dot: "Box.size" becomes "size". A name with nothing
        // after the dot is kept whole.
        const size_t punto = campo.find('.');
        if (punto != std::string::npos && punto + 1 < campo.size()) campo = campo.substr(punto + 1);
        if (defecto.find("Unnamed") != std::string::npos) defecto.clear();
        if (campo.empty() || campo.find("Unknown") != std::string::npos || tipo.empty()) continue;
        // The container field has its line at the head of the block.
        if (campo == GestorNodos::NOMBRE_CONTAINER_FIELD) continue;
        // Fields of type "Field" get no line of their own; however many there are, a single
        // "fields" line is added at the end.
        if (tipo == "Field") {
            conField = true;
            continue;
        }
        if (campo == "metadata") conMetadata = true;
        // The mark starts at column 7, the name at 14, the type at 33 and the default at 52,
        // matching the underlines in SUBRAYADO_CAMPOS. Without a default, RecortarDerecha removes
        // the padding after the type.
        std::string linea = std::string(7, ' ') + Marca(acceso) + "    " + campo;
        FormatoCatalogo::Rellenar(linea, 33);
        linea += tipo;
        FormatoCatalogo::Rellenar(linea, 52);
        linea += defecto;
        pendientes.push_back(RecortarDerecha(linea));
    }
    if (conocido)
        for (int k = 0; k < conocido->NumCampos(); ++k) {
            // The four spaces before and the one after make it a whole-name match: "size" finds
            // neither "bboxSize" nor "sizeX". Each line found is moved out of pendientes, so what
            // remains are the new fields in file order.
            const std::string buscado = "    " + conocido->DameCampo(k)->nombre + " ";
            auto it = std::find_if(pendientes.begin(), pendientes.end(), [&](const std::string& l) {
                return l.find(buscado) != std::string::npos;
            });
            if (it == pendientes.end()) continue;
            salida->push_back(*it);
            pendientes.erase(it);
        }
    // The lines added from here on come after the reordering, so they stand at the end of the
    // block even if the known node lists those fields earlier.
    if (!conMetadata && nombre == "IndexedFaceSet")
        pendientes.push_back("       <->    metadata           SFNode");
    if (conField) pendientes.push_back("       <->    fields             MFNode");
    salida->insert(salida->end(), pendientes.begin(), pendientes.end());
    return true;
}

// The marker has to be the last line, as the blocks follow directly, each opening with its own
// separator.
void ImportacionQVR::AnadirCabecera(ListaLineas& salida) const {
    FormatoCatalogo::AnadirTitulo(salida, "FICHERO DE CONFIGURACIÓN DE NODOS QVR", 32);
    FormatoCatalogo::AnadirIdentificacion(salida);
    salida.insert(salida.end(),
                  {
                      " ",
                      "  Este fichero se ha generado importando los ficheros de texto de la",
                      "documentación del API QVR, uno por nodo. Los nodos ya conocidos conservan",
                      "su categoría, su containerField y el orden de sus campos; los nodos nuevos",
                      "se añaden al final con la categoría Others.",
                      " ",
                      "  Este fichero almacena los datos de los nodos QVR",
                      SEPARADOR,
                      GestorNodos::MARCA,
                  });
}

// These three nodes are added whatever the folder contains. Their field lines are written out by
// hand at columns 14, 33 and 52, and must be kept in line with those of ImportarFicheroNodo.
void ImportacionQVR::AnadirBloquesFijos(ListaLineas& salida) const {
    struct Bloque {
        const char* nombre;
        std::vector<const char*> campos;
    };
    const Bloque bloques[] = {
        {"    Nombre:      field",
         {"        -     name               SFString", "        -     type               SFString",
          "        -     accessType         SFString", "        -     value              MFFloat",
          "        -     containerField     SFString           fields",
          "       <->    children           MFNode", "       <->    texture            MFNode"}},
        {"    Nombre:      Script", {"        -     code               MFString"}},
        {"    Nombre:      IMPORT",
         {"        -     inlineDEF          SFString", "        -     exportedDEF        SFString",
          "        -     AS                 SFString",
          "        -     containerField     SFString           children"}},
    };
    for (const Bloque& b : bloques) {
        salida.insert(salida.end(),
                      {SEPARADOR, GestorNodos::MARCA_NODO, b.nombre,
                       "    Descripción:", "    Tipo:        Others", "    Icono:", "    Imagen:",
                       "    Campos VRML:", CABECERA_CAMPOS, SUBRAYADO_CAMPOS});
        salida.insert(salida.end(), b.campos.begin(), b.campos.end());
    }
}

// A known node without a file gets no block from this loop. After a false return salida holds only
// part of the catalogue and must not be saved.
bool ImportacionQVR::Lineas(const std::vector<std::string>& rutas, ListaLineas& salida) {
    salida.clear();
    AnadirCabecera(salida);
    std::vector<std::string> restantes = rutas;
    // Known nodes in catalogue order, then the new ones in listing order.
    if (nodosQVR)
        for (int n = 0; n < nodosQVR->NumNodos(); ++n) {
            // Order is decided by the file name, so node "Box" takes "box.txt"; category and field
            // order depend instead on the NODENAME inside the file.
            const std::string buscado = EnMayusculas(nodosQVR->DameNodo(n)->nombre) + ".TXT";
            auto it = std::find_if(restantes.begin(), restantes.end(), [&](const std::string& r) {
                return EnMayusculas(NombreFichero(r)) == buscado;
            });
            if (it == restantes.end()) continue;
            if (!ImportarFicheroNodo(&salida, *it)) return false;
            // Taking the file off the list keeps the second loop from writing it again.
            restantes.erase(it);
        }
    for (const std::string& r : restantes)
        if (!ImportarFicheroNodo(&salida, r)) return false;
    AnadirBloquesFijos(salida);
    return true;
}

// A folder that does not exist leaves nombres empty and so also gives SinFicheros. The destination
// is not touched until all files have been converted.
ImportacionQVR::Resultado ImportacionQVR::Importar(const std::string& carpeta,
                                                   const std::string& destino) {
    std::vector<std::string> nombres;
    ListarFicheros(nombres, carpeta, "*.txt", 2);
    if (nombres.empty()) return Resultado::SinFicheros;
    std::vector<std::string> rutas;
    for (const std::string& n : nombres)
        rutas.push_back((fs::path(carpeta) / n).string());
    ListaLineas salida;
    if (!Lineas(rutas, salida)) return Resultado::Fallo;
    return GuardarLineas(salida, destino, true) ? Resultado::Hecho : Resultado::Fallo;
}
