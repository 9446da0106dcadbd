/*
 * Holds a pair of catalogues in memory, applies the edits asked for and writes a catalogue to disk
 * when told to. Fields of the node copy point straight into the type copy, or at the node copy's
 * own undefined type, so control runs the same way whenever types go away: the fields are parked
 * on the undefined type with the name they had, the types are removed, and ResolverIndefinidos
 * links the names again. The two modified flags tell which copy differs from its file, and a
 * successful save clears the matching one.
 */
#include "catalog/EdicionCatalogos.h"

#include "base/Utilidad.h"
#include "catalog/CargaCatalogos.h"
#include "catalog/Configuracion.h"

EdicionCatalogos::EdicionCatalogos(int tipoEscena_)
    : tipoEscena(tipoEscena_ == ESCENA_QVR ? 1 : 0), tipos(std::make_unique<GestorTipos>()),
      nodos(std::make_unique<GestorNodos>()) {
    // Both managers start as X3D by default, so the set has to be passed on for their file headers
    // to name the right one.
    tipos->tipoEscena = tipoEscena;
    nodos->tipoEscena = tipoEscena;
}

EdicionCatalogos::~EdicionCatalogos() {
    nodos.reset(); // its fields point into the types
}

std::string EdicionCatalogos::RutaTipos(int tipoEscena, bool defecto) {
    std::string ruta = RutaCatalogo(tipoEscena == ESCENA_QVR ? configuracion->ficheroTiposQVR
                                                             : configuracion->ficheroTiposX3D);
    if (defecto) NombreValoresDefecto(ruta);
    return ruta;
}

std::string EdicionCatalogos::RutaNodos(int tipoEscena, bool defecto) {
    std::string ruta = RutaCatalogo(tipoEscena == ESCENA_QVR ? configuracion->ficheroNodosQVR
                                                             : configuracion->ficheroNodosX3D);
    if (defecto) NombreValoresDefecto(ruta);
    return ruta;
}

// Builds both new catalogues completely before replacing the current ones. A missing file is
// noticed before anything is read, so the copies in use stay as they were.
bool EdicionCatalogos::Cargar(bool defecto) {
    const std::string rutaTipos = RutaTipos(tipoEscena, defecto);
    const std::string rutaNodos = RutaNodos(tipoEscena, defecto);
    if (!ExisteFichero(rutaTipos, true)) return false;
    if (!ExisteFichero(rutaNodos, true)) return false;
    auto nuevosTipos = std::make_unique<GestorTipos>();
    auto nuevosNodos = std::make_unique<GestorNodos>();
    nuevosTipos->CargarConDefecto(rutaTipos, tipoEscena);
    nuevosTipos->tipoEscena = tipoEscena;
    // The nodes are resolved against the new types, not the current ones. Moving the unique_ptr
    // later does not move the objects, so these pointers stay valid.
    nuevosNodos->Cargar(rutaNodos, tipoEscena, *nuevosTipos);
    // The old nodes go first because their fields point into the old types, which must still exist
    // at that moment.
    nodos = std::move(nuevosNodos);
    tipos = std::move(nuevosTipos);
    tiposModificados = nodosModificados = defecto;
    return true;
}

// Swaps the types under nodes that stay. When the defaults file has no types, Cargar returns false
// before any field has been touched.
bool EdicionCatalogos::CargarTiposDefecto() {
    const std::string ruta = RutaTipos(tipoEscena, true);
    if (!ExisteFichero(ruta, true)) return false;
    auto nuevos = std::make_unique<GestorTipos>();
    if (!nuevos->Cargar(ruta, tipoEscena)) return false;
    for (int n = 0; n < nodos->NumNodos(); ++n)
        for (auto& campo : nodos->DameNodo(n)->campos) {
            // The name has to be taken before the pointer is overwritten, since for a resolved
            // field it is read through campo->tipo.
            campo->nombreTipo = NombreTipoCampo(*campo);
            campo->tipo = &nodos->tipoIndefinido;
        }
    // Destroys the old types; by now no field of the node copy points at them.
    tipos = std::move(nuevos);
    ResolverIndefinidos();
    tiposModificados = true;
    return true;
}

bool EdicionCatalogos::CargarNodosDefecto() {
    const std::string ruta = RutaNodos(tipoEscena, true);
    if (!ExisteFichero(ruta, true)) return false;
    auto nuevos = std::make_unique<GestorNodos>();
    // The fields are linked to the current type copy while loading, so no later call to
    // ResolverIndefinidos is needed.
    nuevos->Cargar(ruta, tipoEscena, *tipos);
    nodos = std::move(nuevos);
    nodosModificados = true;
    return true;
}

// Gives a usable pointer for an unknown name too, so callers need no null check. It points into
// the current copies and ends with them when they are reloaded.
const Tipo* EdicionCatalogos::TipoDeNombre(const std::string& nombre) const {
    const Tipo* tipo = tipos->BuscarTipo(nombre);
    return tipo ? tipo : &nodos->tipoIndefinido;
}

// A kept name wins over the type's own name, because it is what the user or the file gave. With no
// type at all the kept name is returned, even if empty.
std::string EdicionCatalogos::NombreTipoCampo(const Campo& campo) {
    if (!campo.tipo || !campo.nombreTipo.empty()) return campo.nombreTipo;
    return campo.tipo->nombre;
}

// Keeps the rule that a name is stored in the field just when the type is undefined. For example,
// "SFFoo" with no such type gives the undefined type and nombreTipo "SFFoo"; once the type exists,
// the field points at it and nombreTipo is empty.
void EdicionCatalogos::PonerTipo(Campo& campo, const std::string& nombreTipo) const {
    campo.tipo = TipoDeNombre(nombreTipo);
    campo.nombreTipo = campo.tipo == &nodos->tipoIndefinido ? nombreTipo : std::string();
}

// A name that still matches nothing gets the undefined type and the same name again, so calling
// this more than once does no harm. Undefined fields without a name are passed over.
void EdicionCatalogos::ResolverIndefinidos() {
    for (int n = 0; n < nodos->NumNodos(); ++n)
        for (auto& campo : nodos->DameNodo(n)->campos)
            if (campo->tipo == &nodos->tipoIndefinido && !campo->nombreTipo.empty())
                PonerTipo(*campo, campo->nombreTipo);
}

void EdicionCatalogos::AnadirTipo(const std::string& nombre, const std::string& icono,
                                  const std::string& ejemplo, int32_t hijos) {
    tipos->AnadirTipo(Recortar(nombre), Recortar(icono), Recortar(ejemplo), hijos);
    // Fields may have been waiting for a type of this name.
    ResolverIndefinidos();
    tiposModificados = true;
}

// Edits the type in place, so the fields pointing at it need no relinking. A bad index or a blank
// name changes nothing.
void EdicionCatalogos::CambiarTipo(int indice, const std::string& nombre, const std::string& icono,
                                   const std::string& ejemplo, int32_t hijos) {
    Tipo* tipo = tipos->DameTipo(indice);
    if (!tipo || Recortar(nombre).empty()) return;
    // fields of a renamed type are written with the new name: the node file changes too
    if (tipo->nombre != Recortar(nombre))
        for (int n = 0; n < nodos->NumNodos() && !nodosModificados; ++n)
            for (const auto& campo : nodos->DameNodo(n)->campos)
                if (campo->tipo == tipo) nodosModificados = true;
    tipo->nombre = Recortar(nombre);
    // The icon is a column of the type file, so a blank one is replaced by a dash that holds its
    // place.
    tipo->ficheroImagen = Recortar(icono).empty() ? "-" : Recortar(icono);
    tipo->ejemplo = Recortar(ejemplo);
    tipo->hijos = hijos;
    CargarImagen(&tipo->imagen, tipo->ficheroImagen, configuracion->imgTipo);
    // the fields that held it follow the new name; fields kept with the new name take it
    ResolverIndefinidos();
    tiposModificados = true;
}

// Fields of the deleted type fall back to its name. With two types called "SFColor", deleting the
// first moves its fields to the second; with just one, they stay undefined but are still saved as
// "SFColor".
void EdicionCatalogos::BorrarTipo(int indice) {
    const Tipo* tipo = tipos->DameTipo(indice);
    if (!tipo) return;
    for (int n = 0; n < nodos->NumNodos(); ++n)
        for (auto& campo : nodos->DameNodo(n)->campos)
            if (campo->tipo == tipo) {
                // Must be done before the deletion below, which frees the type and its name.
                campo->nombreTipo = tipo->nombre;
                campo->tipo = &nodos->tipoIndefinido;
            }
    tipos->BorrarTipo(indice);
    // another type of the same name may still serve the fields
    ResolverIndefinidos();
    tiposModificados = true;
}

// Goes through BorrarTipo rather than emptying the list, so that the fields keep the names of
// their types.
void EdicionCatalogos::BorrarTodosTipos() {
    while (tipos->NumTipos() > 0)
        BorrarTipo(tipos->NumTipos() - 1);
    tiposModificados = true;
}

int EdicionCatalogos::AnadirNodo(const DatosNodo& datos) {
    nodos->AnadirNodo();
    // New entries are appended, so the last index is the new one.
    int indice = nodos->NumNodos() - 1;
    CambiarNodo(indice, datos);
    return indice;
}

void EdicionCatalogos::CambiarNodo(int indice, const DatosNodo& datos) {
    Nodo* nodo = nodos->DameNodo(indice);
    if (!nodo) return;
    nodo->nombre = Recortar(datos.nombre);
    nodo->categoria = Recortar(datos.categoria);
    nodo->icono = Recortar(datos.icono);
    nodo->imagen = Recortar(datos.imagen);
    std::string descripcion = datos.descripcion;
    // The description takes a single line of the node file, and a line break would split the
    // block. "a\r\nb" becomes "a  b", and breaks at the ends disappear in the trim that follows.
    for (char& c : descripcion)
        if (c == '\r' || c == '\n') c = ' ';
    nodo->descripcion = Recortar(descripcion);
    nodosModificados = true;
}

void EdicionCatalogos::BorrarNodo(int indice) {
    if (!nodos->DameNodo(indice)) return;
    nodos->BorrarNodo(indice);
    nodosModificados = true;
}

void EdicionCatalogos::BorrarTodosNodos() {
    nodos->BorrarTodo();
    nodosModificados = true;
}

void EdicionCatalogos::AnadirCampo(int nodo, const std::string& nombre,
                                   const std::string& nombreTipo, uint8_t rutado,
                                   const std::string& valorDefecto) {
    Nodo* entrada = nodos->DameNodo(nodo);
    if (!entrada) return;
    // The field is created with the undefined type, then PonerTipo links it or keeps the name it
    // was given.
    nodos->AnadirCampo(nodo, Recortar(nombre), nullptr, rutado, Recortar(valorDefecto));
    PonerTipo(*entrada->campos.back(), Recortar(nombreTipo));
    nodosModificados = true;
}

void EdicionCatalogos::CambiarCampo(int nodo, int campo, const std::string& nombre,
                                    const std::string& nombreTipo, uint8_t rutado,
                                    const std::string& valorDefecto) {
    Nodo* entrada = nodos->DameNodo(nodo);
    Campo* c = entrada ? entrada->DameCampo(campo) : nullptr;
    if (!c) return;
    c->nombre = Recortar(nombre);
    c->valorDefecto = Recortar(valorDefecto);
    // Codes above the last known one become no routing.
    c->rutado = rutado <= RUTADO_ENTRADA_SALIDA ? rutado : RUTADO_NINGUNO;
    PonerTipo(*c, Recortar(nombreTipo));
    nodosModificados = true;
}

void EdicionCatalogos::BorrarCampo(int nodo, int campo) {
    Nodo* entrada = nodos->DameNodo(nodo);
    // Checked here so that the flag is not raised when there is nothing to delete.
    if (!entrada || !entrada->DameCampo(campo)) return;
    nodos->BorrarCampo(nodo, campo);
    nodosModificados = true;
}

// Writes to the normal file even if the copy came from the defaults. When saving fails or the copy
// is empty, the modified flag keeps its value.
bool EdicionCatalogos::GuardarTipos() {
    Mensaje("The changes made in types will take effect the next time you run Tramoya.",
            TipoMensaje::Informacion);
    if (tipos->NumTipos() == 0) {
        Mensaje("You must declare one type at least.", TipoMensaje::Advertencia);
        return false;
    }
    tipos->tipoEscena = tipoEscena;
    if (!tipos->Guardar(RutaTipos(tipoEscena, false))) return false;
    tiposModificados = false;
    return true;
}

bool EdicionCatalogos::GuardarNodos() {
    Mensaje("The changes made in nodes will take effect the next time you run Tramoya.",
            TipoMensaje::Informacion);
    if (nodos->NumNodos() == 0) {
        Mensaje("You must declare one node at least.", TipoMensaje::Advertencia);
        return false;
    }
    // Selects the wording of the header that Guardar writes.
    nodos->tipoEscena = tipoEscena;
    if (!nodos->Guardar(RutaNodos(tipoEscena, false))) return false;
    nodosModificados = false;
    return true;
}
