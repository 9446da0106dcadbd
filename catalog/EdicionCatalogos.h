// Working copies of the type and node catalogues of one node set, edited by the settings
// window and written to their files only when asked. Every field of the node copy keeps a
// type of the type copy or the undefined type with the name it was given, so deleting or
// renaming a type never leaves a field pointing at nothing.
#pragma once

#include "catalog/GestorNodos.h"
#include "catalog/GestorTipos.h"

#include <cstdint>
#include <memory>
#include <string>

class EdicionCatalogos {
public:
    struct DatosNodo {
        std::string nombre, categoria, icono, imagen, descripcion;
    };

    explicit EdicionCatalogos(int tipoEscena); // 0 X3D, 1 QVR
    ~EdicionCatalogos();
    EdicionCatalogos(const EdicionCatalogos&) = delete;
    EdicionCatalogos& operator=(const EdicionCatalogos&) = delete;

    // Paths of the set's files in the configuration folder, " VD" inserted for the defaults.
    static std::string RutaTipos(int tipoEscena, bool defecto);
    static std::string RutaNodos(int tipoEscena, bool defecto);

    // Both files must exist (warning otherwise); true when both were read. Loading the
    // defaults marks both copies modified.
    bool Cargar(bool defecto);
    // Only the types (the fields keep their type names) or only the nodes (resolved against
    // the type copy) from the " VD" file; that copy becomes modified.
    bool CargarTiposDefecto();
    bool CargarNodosDefecto();

    const GestorTipos& Tipos() const { return *tipos; }
    const GestorNodos& Nodos() const { return *nodos; }
    int TipoEscena() const { return tipoEscena; }

    // The type a field gets for the name: the first of the copy with it, or the undefined type.
    const Tipo* TipoDeNombre(const std::string& nombre) const;
    // The name written for the field's type.
    static std::string NombreTipoCampo(const Campo& campo);

    void AnadirTipo(const std::string& nombre, const std::string& icono, const std::string& ejemplo,
                    int32_t hijos);
    void CambiarTipo(int indice, const std::string& nombre, const std::string& icono,
                     const std::string& ejemplo, int32_t hijos);
    void BorrarTipo(int indice);
    void BorrarTodosTipos();

    // Texts are stored trimmed; returns the index of the new node.
    int AnadirNodo(const DatosNodo& datos);
    void CambiarNodo(int indice, const DatosNodo& datos);
    void BorrarNodo(int indice);
    void BorrarTodosNodos();

    void AnadirCampo(int nodo, const std::string& nombre, const std::string& nombreTipo,
                     uint8_t rutado, const std::string& valorDefecto);
    void CambiarCampo(int nodo, int campo, const std::string& nombre, const std::string& nombreTipo,
                      uint8_t rutado, const std::string& valorDefecto);
    void BorrarCampo(int nodo, int campo);

    // The notice about the next run, then the file written when the copy has an entry
    // (a warning and nothing written otherwise). True when written.
    bool GuardarTipos();
    bool GuardarNodos();

    bool tiposModificados = false;
    bool nodosModificados = false;

private:
    void PonerTipo(Campo& campo, const std::string& nombreTipo) const;
    // Fields of the undefined type whose kept name now names a type of the copy take it.
    void ResolverIndefinidos();

    int tipoEscena;
    std::unique_ptr<GestorTipos> tipos;
    std::unique_ptr<GestorNodos> nodos;
};
