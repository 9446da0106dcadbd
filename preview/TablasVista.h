// What the 3D preview's reader accepts: the node types and the fields of each. The preview
// writer asks these tables so that it writes only what the reader knows.
#pragma once

#include <string_view>

class TablasVista {
public:
    virtual ~TablasVista() = default;

    // Whether the reader has a node of that VRML97 name.
    virtual bool ConoceNodo(std::string_view tipo) const = 0;
    // Whether that node has a field of that name (fields, exposed fields and events).
    virtual bool ConoceCampo(std::string_view tipo, std::string_view campo) const = 0;
};
