/*
 * Empties XML element trees: the root's reset hands its old children to a temporary element, whose
 * destructor moves all descendants through one flat list.
 */
#include "model/NodoXml.h"

NodoXml::~NodoXml() {
    // Descendants are released one by one, without recursion.
    HijosXml pendientes = std::move(hijos);
    while (!pendientes.empty()) {
        std::unique_ptr<NodoXml> n = std::move(pendientes.back());
        pendientes.pop_back();
        // The children leave n before it dies, so its own destructor finds none to walk.
        for (auto& h : n->hijos)
            pendientes.push_back(std::move(h));
        n->hijos.clear();
    }
}

void ArbolXML::Reiniciar() {
    HijosXml viejos = std::move(hijos);
    hijos.clear();
    {
        NodoXml temporal;
        temporal.hijos = std::move(viejos);
    }
    nombre = "Escena";
    containerField.clear();
    texto.clear();
    def.clear();
    use.clear();
    atributos.clear();
    leido = comentario = suelto = crudo = registrado = fueraDeCampo = false;
    entrada = nullptr;
}
