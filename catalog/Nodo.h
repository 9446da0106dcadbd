// One entry of a node catalogue: a node of a node set with its description, category,
// pictures and fields in file order.
#pragma once

#include "catalog/Campo.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct Nodo {
    std::string nombre;      // node name as written in scenes, e.g. Box
    std::string descripcion; // one line
    std::string categoria;   // the group of the node index ("Geometries" ...)
    std::string icono;       // file name of the small icon in the images folder
    std::string imagen;      // file name of the larger picture in the images folder
    std::vector<std::unique_ptr<Campo>> campos;

    int NumCampos() const { return static_cast<int>(campos.size()); }
    // None outside 0..NumCampos()-1.
    Campo* DameCampo(int indice) const {
        return indice >= 0 && indice < NumCampos() ? campos[indice].get() : nullptr;
    }
    // First field whose name equals the name exactly; -1 / none when there is none.
    int IndiceCampo(std::string_view nombreCampo) const {
        for (int i = 0; i < NumCampos(); ++i)
            if (campos[i]->nombre == nombreCampo) return i;
        return -1;
    }
    Campo* BuscarCampo(std::string_view nombreCampo) const {
        return DameCampo(IndiceCampo(nombreCampo));
    }
};
