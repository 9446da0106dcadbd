// The element path in front of the converter's problems: the enclosing nodes, outermost
// first, and the list the problems go to.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct RutaConversion {
    std::vector<std::pair<std::string, std::string>> nodos;
    std::vector<std::string>* problemas;
    void Problema(const std::string& texto) const;
    // The problem with the path in front.
    std::string Con(const std::string& texto) const;
};
