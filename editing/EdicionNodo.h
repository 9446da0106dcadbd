// What the node editor decides without windows: the texts it shows for a field and a
// node, whether a field is edited in place, and the renames of a DEF name (with the ROUTE
// ends and USE references that name the node) and of the scene file, each one edit
// through the tree's door. Questions and messages go through the person interface.
#pragma once

#include <string>

class NodoArbol;
class PuertaArbol;

class EdicionNodo {
public:
    struct Referencias {
        int rutas = 0; // ROUTE elements with one end or both on the name
        int usos = 0;  // USE elements of the name
    };

    // The value column's text of a field element.
    static std::string TextoCampo(const NodoArbol* campo);
    // Not an event, a value field, and no line break in its value.
    static bool EditableEnLinea(const NodoArbol* campo);
    // "Total Fields:..." for a node element, empty for anything else.
    static std::string TextoEstado(const NodoArbol* nodo);

    // Why the text cannot be a DEF name, or empty when it can (an empty text clears it).
    static std::string ProblemaDEF(const std::string& nombre);
    static Referencias Contar(NodoArbol* raiz, const std::string& def);
    // Renames the node to the text: refused with a message when the text cannot be a DEF
    // name, asked first when another node has it, then the questions on the references.
    // False when the name was kept.
    static bool RenombrarDEF(PuertaArbol& puerta, NodoArbol* raiz, NodoArbol* nodo,
                             const std::string& texto);

    // The scene file named by the text in the folder of the old path (".x3d" appended
    // when the text holds none); empty with the reason in problema when refused.
    static std::string RutaRaiz(const std::string& viejo, const std::string& texto,
                                std::string& problema);
    // Renames the scene file of the root to the text; refused with a message, asked first
    // when the new file exists. The test copies of the old name go. False when kept.
    static bool RenombrarRaiz(PuertaArbol& puerta, NodoArbol* raiz, const std::string& texto);

    static constexpr const char* TEXTO_ACTUALIZADOS = " The affected items have been updated.";
};
