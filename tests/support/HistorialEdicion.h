// The undo history of a test: keeps the edits the door hands over, merges as an undo
// stack does, undoes and redoes them, and checks that every row change it is told of
// concerns an element in the tree at that moment.
#pragma once

#include "editing/ComandoEdicion.h"
#include "editing/ObservadorArbol.h"
#include "editing/PuertaArbol.h"
#include "model/NodoArbol.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class HistorialEdicion : public ObservadorArbol {
public:
    void Insertado(NodoArbol* e) override {
        EXPECT_NE(e->padre, nullptr);
        ++avisos;
    }
    void AQuitar(NodoArbol* e) override {
        EXPECT_NE(e->padre, nullptr);
        ++avisos;
    }
    void Cambiado(NodoArbol*) override { ++avisos; }
    void Registrar(std::unique_ptr<ComandoEdicion> c) override {
        hechos.resize(hechos.size() - deshechos);
        deshechos = 0;
        if (!hechos.empty() && c->Id() >= 0 && hechos.back()->Id() == c->Id() &&
            hechos.back()->Fusionar(*c))
            return;
        hechos.push_back(std::move(c));
    }
    NodoArbol* Seleccionado() override { return seleccionado; }
    void Seleccionar(NodoArbol* e) override { seleccionado = e; }

    size_t Hechos() const { return hechos.size() - deshechos; }
    bool Deshacer(PuertaArbol& puerta) {
        if (Hechos() == 0) return false;
        ++deshechos;
        hechos[hechos.size() - deshechos]->Deshacer(puerta);
        return true;
    }
    bool Rehacer(PuertaArbol& puerta) {
        if (deshechos == 0) return false;
        hechos[hechos.size() - deshechos]->Rehacer(puerta);
        --deshechos;
        return true;
    }

    std::vector<std::unique_ptr<ComandoEdicion>> hechos;
    size_t deshechos = 0;
    NodoArbol* seleccionado = nullptr;
    int avisos = 0;
};
