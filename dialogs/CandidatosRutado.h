// The routing side of the node editor: the fields of named nodes a field can be routed
// from or to (same type, by access), the ROUTEs that already touch it, and the field a
// ROUTE end names.
#pragma once

#include <string>
#include <vector>

class NodoArbol;
class TipoRutado;

class CandidatosRutado {
public:
    struct Candidato {
        std::string texto; // DEF + "." + the name as a ROUTE writes it
        NodoArbol* campo = nullptr;
    };
    struct Lista {
        std::vector<Candidato> salidas;  // eventOuts and exposedFields
        std::vector<Candidato> entradas; // eventIns and exposedFields
    };
    struct Rutas {
        std::vector<std::string> desde; // sources routed into the field
        std::vector<std::string> hacia; // destinations the field is routed to
    };

    // The fields of the scene's named nodes of the field's type, in tree order.
    static Lista Buscar(NodoArbol* raiz, const NodoArbol* campo, const std::string& prefijo,
                        const std::string& sufijo);
    static Rutas BuscarRutas(NodoArbol* raiz, const NodoArbol* campo, const std::string& prefijo,
                             const std::string& sufijo);
    // The field's name as the Events page shows it: "(set_)name(_changed)" for an
    // exposedField, with "DEF." in front when its node has a DEF name.
    static std::string NombreEventos(const NodoArbol* campo, const std::string& prefijo,
                                     const std::string& sufijo);
    // The field of the first node named as the ROUTE's destination (or source) that has
    // the field by its name, or with the affixes; none when there is no such node.
    static NodoArbol* Extremo(NodoArbol* raiz, const TipoRutado& ruta, bool destino,
                              const std::string& prefijo, const std::string& sufijo);
};
