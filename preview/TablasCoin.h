// The preview writer's tables asked from Coin's own node and field types: a VRML97 node
// "Box" is Coin's type "VRMLBox", its fields are those of an instance's field data.
#pragma once

#include "preview/TablasVista.h"

#include <map>
#include <set>
#include <string>

class TablasCoin : public TablasVista {
public:
    bool ConoceNodo(std::string_view tipo) const override;
    bool ConoceCampo(std::string_view tipo, std::string_view campo) const override;

private:
    // The fields of each type asked so far; a type Coin lacks has none recorded.
    const std::set<std::string, std::less<>>* Campos(std::string_view tipo) const;
    mutable std::map<std::string, std::set<std::string, std::less<>>, std::less<>> campos;
    mutable std::set<std::string, std::less<>> desconocidos;
};
