/*
 * Reads a node catalogue from its text file into entries with fields, answers lookups on them,
 * edits them in memory and writes them back in the layout the reader expects. Cargar skips to the
 * list marker, cuts the rest into blocks, and turns the type names of the fields into pointers to
 * the types it is given; Guardar builds a header and one block per entry in the shared line
 * buffer. Reader and writer agree on the order of labels and columns, so a change in one needs the
 * same change in the other.
 */
#include "catalog/GestorNodos.h"

#include "catalog/Configuracion.h"
#include "catalog/FormatoCatalogo.h"
#include "catalog/GestorTipos.h"

#include <new>
#include <unordered_map>

namespace {

using FormatoCatalogo::Rellenar;

// Values start at offset 17 to line up for people editing the file. The reader just drops the
// first word, so the exact width does not matter to it.
std::string Etiqueta(const char* etiqueta, const std::string& valor) {
    std::string linea = std::string("    ") + etiqueta;
    Rellenar(linea, 17);
    return linea + valor;
}

// The routing code of a field line's first word, -1 when it is not a mark.
int CodigoMarca(const std::string& palabra) {
    // These are the marks of MarcaRutado without their padding spaces.
    if (palabra == "-") return RUTADO_NINGUNO;
    if (palabra == "->") return RUTADO_SALIDA;
    if (palabra == "<-") return RUTADO_ENTRADA;
    if (palabra == "<->") return RUTADO_ENTRADA_SALIDA;
    return -1;
}

// Adds the text unless the index already holds it in another letter case.
void AnadirSinRepetir(std::vector<std::string>& lista, std::unordered_set<std::string>& indice,
                      const std::string& texto) {
    if (indice.insert(EnMayusculas(texto)).second) lista.push_back(texto);
}

} // namespace

// All marks are three characters wide, which keeps the column straight. A code out of range is
// written as no routing.
const char* MarcaRutado(uint8_t rutado) {
    static const char* const marcas[] = {" - ", " ->", "<- ", "<->"};
    return rutado < 4 ? marcas[rutado] : marcas[0];
}

// The X3D access type names, in the same order as the marks above, so one routing code indexes
// both tables.
const char* NombreAccesoRutado(uint8_t rutado) {
    static const char* const nombres[] = {"initializeOnly", "outputOnly", "inputOnly",
                                          "inputOutput"};
    return rutado < 4 ? nombres[rutado] : nombres[0];
}

// The inverse of NombreAccesoRutado. The comparison is exact, letter case included, and an unknown
// name gives -1.
int RutadoDeAcceso(const std::string& nombreAcceso) {
    for (uint8_t r = 0; r < 4; ++r)
        if (nombreAcceso == NombreAccesoRutado(r)) return r;
    return -1;
}

// Fields hold the address of tipoIndefinido, a member of this object. That works because the class
// cannot be copied, so the address lasts as long as the catalogue.
GestorNodos::GestorNodos() {
    tipoIndefinido.nombre = "<Tipo Indefinido>";
    tipoIndefinido.ficheroImagen = configuracion ? configuracion->imgTipo : "tipo.bmp";
    tipoIndefinido.ejemplo = "-";
    tipoIndefinido.hijos = HIJOS_NINGUNO;
    // No other picture can stand in for the default one, so it is passed as its own fallback.
    CargarImagen(&tipoIndefinido.imagen, tipoIndefinido.ficheroImagen,
                 tipoIndefinido.ficheroImagen);

    nodoGenerico.nombre = "NodoGenerico";
    nodoGenerico.descripcion = "Se asocia a los nodos no registrados como nodos X3D/QVR.";
    auto code = std::make_unique<Campo>();
    code->nombre = "code";
    code->tipo = &tipoIndefinido;
    nodoGenerico.campos.push_back(std::move(code));
}

GestorNodos::~GestorNodos() = default;

// Works in passes: find the marker, count the blocks, index the types by name, then read block by
// block. Afterwards the fields point into tipos, so a type must not be destroyed while a field
// still refers to it.
void GestorNodos::Cargar(const std::string& ruta, int tipoEscenaFichero, const GestorTipos& tipos) {
    try {
        tipoEscena = tipoEscenaFichero;
        categorias.clear();
        lineas.clear();
        // A failed read is treated as an empty file, which ends in the fatal format error below.
        if (!CargarLineas(lineas, ruta, true)) lineas.clear();

        const size_t n = lineas.size();
        size_t marca = 0;
        // The marker is matched in any letter case, since the line is turned to upper case first.
        while (marca < n && EnMayusculas(lineas[marca]).find(MARCA) == std::string::npos)
            ++marca;
        // Covers both a missing marker (marca equals n) and a marker on the last line. With 5
        // lines and the marker at index 4, 4 + 1 >= 5 is an error.
        if (marca + 1 >= n) MensajeFatal("Format error in the configuration file: " + ruta);

        size_t bloques = 0;
        // The count sizes the vector and also detects a file without nodes before the current ones
        // are replaced by a read.
        for (size_t i = marca + 1; i < n; ++i)
            bloques += lineas[i].find(MARCA_NODO) != std::string::npos;
        // A list without blocks is not fatal: the user is told and the catalogue is left with no
        // entries.
        if (bloques == 0) {
            Mensaje("There aren't nodes in the configuration file.", TipoMensaje::Error);
            BorrarTodo();
            lineas.clear();
            return;
        }

        BorrarTodo();
        nombresCampos.clear();
        nombresCamposMayusculas.clear();
        nodos.reserve(bloques);

        // first entry of each name, as BuscarTipo would find it
        std::unordered_map<std::string_view, const Tipo*> tiposPorNombre;
        // Runs backwards so that the lowest index is stored last and wins. If entries 2 and 7
        // share a name, 7 is stored first and then replaced by 2. The keys are views of the type
        // names, so those must not change during the load.
        for (int t = tipos.NumTipos() - 1; t >= 0; --t)
            tiposPorNombre[tipos.DameTipo(t)->nombre] = tipos.DameTipo(t);

        size_t actual = marca + 1;
        for (;;) {
            while (actual < n && lineas[actual].find(MARCA_NODO) == std::string::npos)
                ++actual;
            // Stops when no mark is left, or when the mark is the last line and so has nothing
            // after it.
            if (actual + 1 >= n) break;
            ++actual;

            auto nodo = std::make_unique<Nodo>();
            std::string* destinos[] = {&nodo->nombre, &nodo->categoria, &nodo->icono,
                                       &nodo->imagen};
            // The labels are searched in this order, which is the order AnadirBloque writes. A
            // block with them in another order is a format error.
            static const char* const etiquetas[] = {
                "Nombre:", "Descripción:", "Tipo:", "Icono:", "Imagen:", "Campos VRML:"};
            // Runs parallel to etiquetas. The last label just announces the field table and has no
            // value to store.
            std::string* valores[] = {destinos[0], &nodo->descripcion, destinos[1],
                                      destinos[2], destinos[3],        nullptr};
            for (int e = 0; e < 6; ++e) {
                // a label is looked for within its own block: taking it from the next
                // block would silently drop that block's node
                while (actual < n &&
                       RecortarIzquierda(lineas[actual]).find(etiquetas[e]) == std::string::npos &&
                       lineas[actual].find(MARCA_NODO) == std::string::npos)
                    ++actual;
                // Reaching the end of the file or the next node mark means that the label is
                // missing from this block.
                if (actual >= n || lineas[actual].find(MARCA_NODO) != std::string::npos)
                    MensajeFatal("Format error in  " + ruta);
                std::string resto = lineas[actual];
                // Removes the label, so what remains is the value, inner spaces included.
                ExtraerPalabra(resto);
                if (valores[e]) *valores[e] = RecortarIzquierda(resto);
                ++actual;
            }
            // In a cut file this may pass n; the loops below then do nothing and the outer loop
            // ends.
            actual += 2; // the column header and its underline

            size_t fin = actual;
            // The table ends at the first line that does not begin with a routing mark. The rule
            // of 88 dashes before the next block is one long word, different from "-", so it ends
            // the table too.
            while (fin < n && CodigoMarca(Palabra(lineas[fin], 1)) >= 0)
                ++fin;
            nodo->campos.reserve(fin - actual);
            for (; actual < fin; ++actual) {
                // The columns are taken word by word. From "-> color SFColor 1 0 0" come the
                // output code, the name "color", the type "SFColor", and the remaining "1 0 0" as
                // default value, which may therefore contain spaces.
                std::string resto = lineas[actual];
                auto campo = std::make_unique<Campo>();
                campo->rutado = static_cast<uint8_t>(CodigoMarca(ExtraerPalabra(resto)));
                campo->nombre = ExtraerPalabra(resto);
                AnadirSinRepetir(nombresCampos, nombresCamposMayusculas, campo->nombre);
                std::string nombreTipo = ExtraerPalabra(resto);
                auto tipo = tiposPorNombre.find(nombreTipo);
                if (tipo != tiposPorNombre.end()) {
                    campo->tipo = tipo->second;
                } else {
                    campo->tipo = &tipoIndefinido;
                    // Kept so that saving writes the same type name back, and so that the field
                    // can be linked if the type is added later.
                    campo->nombreTipo = nombreTipo;
                }
                campo->valorDefecto = Recortar(resto);
                nodo->campos.push_back(std::move(campo));
            }
            nodos.push_back(std::move(nodo));
        }

        // Categories were emptied by BorrarTodo and are rebuilt here from the entries, in file
        // order.
        std::unordered_set<std::string> vistas;
        for (const auto& nodo : nodos)
            AnadirSinRepetir(categorias, vistas, nodo->categoria);
        lineas.clear();
    } catch (const std::bad_alloc&) {
        MensajeSinMemoria();
    }
}

bool GestorNodos::Guardar(const std::string& ruta) {
    try {
        lineas.clear();
        AnadirCabecera();
        for (const auto& nodo : nodos)
            if (nodo) AnadirBloque(*nodo);
        bool guardado = GuardarLineas(lineas, ruta, true);
        lineas.clear();
        return guardado;
    } catch (const std::bad_alloc&) {
        MensajeSinMemoria();
    }
}

// The bounds check that the other lookups and edits rely on; an index of -1 from IndiceNodo
// becomes a null pointer here.
Nodo* GestorNodos::DameNodo(int indice) const {
    return indice >= 0 && indice < NumNodos() ? nodos[indice].get() : nullptr;
}

Nodo* GestorNodos::BuscarNodo(std::string_view nombre) const {
    return DameNodo(IndiceNodo(nombre));
}

int GestorNodos::IndiceNodo(std::string_view nombre) const {
    if (nombre.empty()) return -1;
    for (int i = 0; i < NumNodos(); ++i)
        if (nodos[i]->nombre == nombre) return i;
    return -1;
}

// Entries of that name without fields are skipped. The first one that has fields decides, even if
// it lacks a containerField, and the result is then empty, just as for an unknown name.
std::string GestorNodos::ContainerFieldPorDefecto(std::string_view nombreNodo) const {
    for (const auto& nodo : nodos)
        if (nodo->nombre == nombreNodo && nodo->NumCampos() > 0) {
            const Campo* campo = nodo->BuscarCampo(NOMBRE_CONTAINER_FIELD);
            return campo ? campo->valorDefecto : std::string();
        }
    return {};
}

bool GestorNodos::EsNombreDeCampo(std::string_view palabra) const {
    return nombresCamposMayusculas.count(EnMayusculas(palabra)) > 0;
}

// The catalogue keeps ownership. Since entries are allocated separately, growing the vector does
// not move those already handed out.
Nodo* GestorNodos::AnadirNodo() {
    try {
        nodos.push_back(std::make_unique<Nodo>());
    } catch (const std::bad_alloc&) {
        MensajeSinMemoria();
    }
    return nodos.back().get();
}

// Entries after the deleted one move down by one index, so indices held by callers must be
// adjusted.
void GestorNodos::BorrarNodo(int indice) {
    if (indice < 0 || indice >= NumNodos()) return;
    nodos.erase(nodos.begin() + indice);
    if (nodos.empty()) nodos.shrink_to_fit();
}

void GestorNodos::BorrarTodo() {
    nodos.clear();
    nodos.shrink_to_fit();
    categorias.clear();
}

// A null type gives the undefined type with no kept name, which is written as "-" unless the
// caller sets a name afterwards. A routing code out of range becomes no routing.
void GestorNodos::AnadirCampo(int indiceNodo, const std::string& nombre, const Tipo* tipo,
                              uint8_t rutado, const std::string& valorDefecto) {
    Nodo* nodo = DameNodo(indiceNodo);
    if (!nodo) return;
    try {
        auto campo = std::make_unique<Campo>();
        campo->nombre = nombre;
        campo->tipo = tipo ? tipo : &tipoIndefinido;
        campo->rutado = rutado <= RUTADO_ENTRADA_SALIDA ? rutado : RUTADO_NINGUNO;
        campo->valorDefecto = valorDefecto;
        nodo->campos.push_back(std::move(campo));
    } catch (const std::bad_alloc&) {
        MensajeSinMemoria();
    }
}

void GestorNodos::BorrarCampo(int indiceNodo, int indiceCampo) {
    Nodo* nodo = DameNodo(indiceNodo);
    if (!nodo || indiceCampo < 0 || indiceCampo >= nodo->NumCampos()) return;
    nodo->campos.erase(nodo->campos.begin() + indiceCampo);
    if (nodo->campos.empty()) nodo->campos.shrink_to_fit();
}

// Everything before the marker is skipped on reading, so the text can change freely as long as it
// does not contain the marker.
void GestorNodos::AnadirCabecera() {
    const bool qvr = tipoEscena == ESCENA_QVR;
    const std::string juego = qvr ? "QVR" : "X3D";
    FormatoCatalogo::AnadirTitulo(lineas, "FICHERO DE CONFIGURACIÓN DE NODOS " + juego,
                                  qvr ? 32 : 29);
    FormatoCatalogo::AnadirIdentificacion(lineas);
    lineas.insert(lineas.end(),
                  {
                      "",
                      "  Los ficheros de nodos hacen el programa lo más general posible: nada de",
                      "lo que el programa sabe de los nodos está escrito en su código, todo se lee",
                      "de estos ficheros. El usuario puede editarlos para adaptar el programa a",
                      "nuevas versiones de X3D o de QVR sin necesidad de modificar el código.",
                      "",
                  });
    if (qvr)
        lineas.insert(
            lineas.end(),
            {
                "  Este fichero almacena los datos de los nodos de las librerías del API QVR",
                "",
                "  ATENCIÓN: algunos campos de las librerías QVR pueden dañar físicamente el",
                "dispositivo háptico si reciben un valor inadecuado, por ejemplo los campos",
                "maxForce (fuerza máxima) y positionCalibration (calibración de la posición)",
                "del nodo HapticDevice. Por este motivo los campos de ese nodo que actúan",
                "sobre el dispositivo no se incluyen en los ficheros por defecto.",
            });
    else
        lineas.push_back("  Este fichero almacena los datos de los nodos X3D");
    // The marker must close the header, because the reader looks for blocks right after it.
    lineas.insert(lineas.end(), {"", std::string(88, '-'), MARCA});
}

// Writes the labels in the order Cargar looks for them, followed by exactly two heading lines,
// which the reader skips without checking.
void GestorNodos::AnadirBloque(const Nodo& nodo) {
    lineas.push_back(std::string(88, '-'));
    lineas.push_back(MARCA_NODO);
    lineas.push_back(Etiqueta("Nombre:", nodo.nombre));
    // Already 17 characters long, so the description lines up with the values placed by Etiqueta.
    lineas.push_back("    Descripción: " + nodo.descripcion);
    lineas.push_back(Etiqueta("Tipo:", nodo.categoria));
    lineas.push_back(Etiqueta("Icono:", nodo.icono));
    lineas.push_back(Etiqueta("Imagen:", nodo.imagen));
    lineas.push_back("    Campos VRML:");
    lineas.push_back("      Rutado   Nombre             Tipo               Val.Defecto");
    lineas.push_back("     -------- --------           ------             -------------");
    for (const auto& campo : nodo.campos) {
        if (!campo) continue;
        // Seven spaces and a three-character mark make 10, padded to 14 for the name; the type
        // goes at 33 and the default at 52. A 25-character name ends at 39, so its type starts at
        // 40 after one space, and reading by words still works.
        std::string linea = std::string(7, ' ') + MarcaRutado(campo->rutado);
        Rellenar(linea, 14);
        linea += campo->nombre;
        Rellenar(linea, 33);
        // An undefined type is written with the name kept in the field, not with the placeholder's
        // own name.
        std::string nombreTipo = !campo->tipo || campo->tipo == &tipoIndefinido
                                     ? campo->nombreTipo
                                     : campo->tipo->nombre;
        // an empty type name would let the default value take its column
        linea += nombreTipo.empty() ? "-" : nombreTipo;
        Rellenar(linea, 52);
        linea += campo->valorDefecto;
        lineas.push_back(std::move(linea));
    }
}
