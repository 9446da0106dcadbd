// The element path in front of a problem line: "\" + node type (":" + DEF name) per
// enclosing node, outermost first, then a space; "\ " at the top level.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

class NodoArbol;

// Nodes as (type, DEF name) pairs, innermost first.
std::string RutaProblema(const std::vector<std::pair<std::string_view, std::string_view>>& nodos);
// The path of a tree element: the nodes from it up to the root.
std::string RutaProblema(const NodoArbol* elemento);
