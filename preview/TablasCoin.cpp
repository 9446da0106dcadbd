/*
 * Tells whether Coin has a node type, or a field of it, by creating one instance and listing its
 * fields. Both questions go through Campos, which remembers known and unknown types, so Coin is
 * asked once for each.
 */
#include "preview/TablasCoin.h"

#include "preview/RenderVista.h"

#include <Inventor/SbName.h>
#include <Inventor/SoType.h>
#include <Inventor/fields/SoFieldData.h>
#include <Inventor/nodes/SoNode.h>

const std::set<std::string, std::less<>>* TablasCoin::Campos(std::string_view tipo) const {
    if (auto it = campos.find(tipo); it != campos.end()) return &it->second;
    if (desconocidos.count(tipo)) return nullptr;
    // Coin's types are registered by its set-up, and the tables may be asked before any
    // RenderVista exists.
    RenderVista::Iniciar();
    const std::string nombre = "VRML" + std::string(tipo);
    const SoType t = SoType::fromName(nombre.c_str());
    if (t.isBad() || !t.canCreateInstance() || !t.isDerivedFrom(SoNode::getClassTypeId())) {
        desconocidos.emplace(tipo);
        return nullptr;
    }
    auto* nodo = static_cast<SoNode*>(t.createInstance());
    // A new node has a count of 0, so this ref and the later unref delete the instance.
    nodo->ref();
    std::set<std::string, std::less<>>& lista = campos[std::string(tipo)];
    if (const SoFieldData* datos = nodo->getFieldData())
        for (int i = 0; i < datos->getNumFields(); ++i)
            lista.emplace(datos->getFieldName(i).getString());
    nodo->unref();
    // Elements of a std::map do not move, so the pointer stays valid as more types are added.
    return &lista;
}

bool TablasCoin::ConoceNodo(std::string_view tipo) const {
    return Campos(tipo) != nullptr;
}

bool TablasCoin::ConoceCampo(std::string_view tipo, std::string_view campo) const {
    const auto* lista = Campos(tipo);
    return lista && lista->count(campo) > 0;
}
