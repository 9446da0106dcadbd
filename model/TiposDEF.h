// The element names the XML writer gives its USEs ("<Shape USE='S' />"), found by DEF name:
// the DEF names written so far in this write, then the USE's own type, then the tree's DEF
// names (raw XML included), then those written by earlier writes of the program's run.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

class NodoArbol;

class TiposDEF {
public:
    // A write of the tree that holds the element begins.
    void Empezar(NodoArbol* elemento);
    // The write ends: its DEF names are kept for later writes, the latest type of each.
    void Terminar();

    // A DEF name written, with its node's type.
    void Anotar(const std::string& def, const std::string& tipo);
    // The element name of the USE; empty when no DEF of its name is known.
    std::string DeUSE(const NodoArbol* use);

private:
    // All DEF names of the tree, read once a write needs them.
    void LeerArbol();
    // The DEF names of the elements inside raw XML text, with their element names.
    void AnotarCrudos(std::string_view texto);

    NodoArbol* arbol = nullptr;                            // the top of the tree being written
    std::unordered_map<std::string, std::string> escritos; // in this write
    std::unordered_map<std::string, std::string> delArbol;
    bool arbolLeido = false;
    std::unordered_map<std::string, std::string> anteriores; // by earlier writes
};
