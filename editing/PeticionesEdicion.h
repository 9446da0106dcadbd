// The dialogs the editing of a selected element asks (the utility dialog's USE, comment
// and ROUTE pages) and the node editor's focus; each question answers true when accepted.
#pragma once

#include <string>

class NodoArbol;

class PeticionesEdicion {
public:
    virtual ~PeticionesEdicion() = default;

    virtual bool PedirUSE(std::string& def, std::string& tipo) = 0;
    virtual bool PedirComentario(std::string& texto) = 0;
    virtual bool PedirRuta(std::string& fromNode, std::string& fromField, std::string& toNode,
                           std::string& toField) = 0;
    virtual void EnfocarEditor() = 0;
};
