// Several changes made by one editing operation, undone together in reverse order.
#pragma once

#include "editing/ComandoEdicion.h"

#include <memory>
#include <vector>

class ComandoCompuesto : public ComandoEdicion {
public:
    ~ComandoCompuesto() override;

    void Anadir(std::unique_ptr<ComandoEdicion> paso) { pasos.push_back(std::move(paso)); }
    bool Vacio() const { return pasos.empty(); }
    size_t NumPasos() const { return pasos.size(); }
    // Hands over the only step.
    std::unique_ptr<ComandoEdicion> SoltarUnico();

    void Deshacer(PuertaArbol& puerta) override;
    void Rehacer(PuertaArbol& puerta) override;
    NodoArbol* Seleccion(bool hecho) const override;

private:
    std::vector<std::unique_ptr<ComandoEdicion>> pasos;
};
