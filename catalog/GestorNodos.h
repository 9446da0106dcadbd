// The node catalogue of one node set (X3D or QVR), read from and written to its
// hand-editable text file. Entries and their fields stay at the same address until
// they are deleted or the catalogue is reloaded; field types point into the type
// catalogue given to Cargar, which must outlive this load.
#pragma once

#include "base/Utilidad.h"
#include "catalog/Campo.h"
#include "catalog/ClaseEscena.h"
#include "catalog/Nodo.h"
#include "catalog/Tipo.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

class GestorTipos;

class GestorNodos {
public:
    static constexpr const char* MARCA = "<<<LISTADO DE NODOS>>>";
    static constexpr const char* MARCA_NODO = "<<<Nodo>>>";
    static constexpr const char* NOMBRE_CONTAINER_FIELD = "containerField";

    // Builds the undefined type (its picture is fatal when missing) and the generic entry;
    // needs the general configuration.
    GestorNodos();
    ~GestorNodos();
    GestorNodos(const GestorNodos&) = delete;
    GestorNodos& operator=(const GestorNodos&) = delete;

    // Replaces the content with the file's. A file without the marker, or with a block
    // that lacks a label, ends the program.
    void Cargar(const std::string& ruta, int tipoEscenaFichero, const GestorTipos& tipos);
    bool Guardar(const std::string& ruta);

    int NumNodos() const { return static_cast<int>(nodos.size()); }
    // None outside 0..NumNodos()-1.
    Nodo* DameNodo(int indice) const;
    // First entry whose name equals the name exactly (never the generic entry).
    Nodo* BuscarNodo(std::string_view nombre) const;
    // -1 for an empty name or when no entry has it.
    int IndiceNodo(std::string_view nombre) const;
    // Default of the "containerField" field of the first entry of that name with fields.
    std::string ContainerFieldPorDefecto(std::string_view nombreNodo) const;
    // Whether the word is a field name of the catalogue, compared without regard to case.
    bool EsNombreDeCampo(std::string_view palabra) const;

    // Appends an entry with empty texts and no fields, for the caller to fill in.
    Nodo* AnadirNodo();
    void BorrarNodo(int indice);
    // Deletes the entries and empties categorias; nombresCampos stays.
    void BorrarTodo();
    // Nothing when the entry does not exist. nombresCampos is not updated.
    void AnadirCampo(int indiceNodo, const std::string& nombre, const Tipo* tipo, uint8_t rutado,
                     const std::string& valorDefecto);
    void BorrarCampo(int indiceNodo, int indiceCampo);

    // Read by the users of the catalogue; rebuilt only by Cargar.
    std::vector<std::string> categorias;    // distinct categories, first form met
    std::vector<std::string> nombresCampos; // distinct field names, first form met
    int tipoEscena = ESCENA_X3D;
    Tipo tipoIndefinido; // type of the fields whose type is not known
    Nodo nodoGenerico;   // stands for the nodes not registered

private:
    void AnadirCabecera();
    void AnadirBloque(const Nodo& nodo);

    std::vector<std::unique_ptr<Nodo>> nodos;
    ListaLineas lineas;
    std::unordered_set<std::string> nombresCamposMayusculas; // EsNombreDeCampo's index
};
