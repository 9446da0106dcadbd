// Reading scene text in tests: the installed catalogues loaded once per suite, one
// GestorVRML, and small look-ups into the tree read.
#pragma once

#include "model/GestorVRML.h"
#include "model/NodoArbol.h"
#include "tests/support/CatalogosPrueba.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

struct Lectura {
    RaizEscena raiz;
    ListaLineas problemas;
    int numNoRegistrados = 0;
    std::string noRegistrados;
};

class LecturaPrueba : public ::testing::Test {
protected:
    static void SetUpTestSuite() { catalogos = new CatalogosPrueba(); }
    static void TearDownTestSuite() {
        delete catalogos;
        catalogos = nullptr;
    }
    void SetUp() override { catalogos->PonerEn(gestor); }

    // The text's lines split at "\n" (a final "\n" ends the last line).
    static ListaLineas Lineas(std::string_view texto) {
        ListaLineas lineas;
        size_t inicio = 0;
        while (inicio < texto.size()) {
            size_t fin = texto.find('\n', inicio);
            if (fin == std::string_view::npos) fin = texto.size();
            lineas.emplace_back(texto.substr(inicio, fin - inicio));
            inicio = fin + 1;
        }
        return lineas;
    }

    Lectura Leer(std::string_view texto, uint8_t tipo = ESCENA_X3D,
                 bool saltarPrimeraLinea = false) {
        ListaLineas lineas = Lineas(texto);
        ListaLineas copia = lineas;
        Lectura l;
        l.raiz.reset(gestor.LeerEscena(&lineas, &l.problemas, saltarPrimeraLinea,
                                       &l.numNoRegistrados, false, tipo, "escena.x3d"));
        EXPECT_EQ(lineas, copia) << "the caller's lines must come back unchanged";
        l.noRegistrados = gestor.NombresNoRegistrados();
        return l;
    }

    // The non-null children of an element of one kind.
    static std::vector<NodoArbol*> Hijos(const NodoArbol* e, uint8_t tipo) {
        std::vector<NodoArbol*> r;
        for (int32_t i = 0; e && i <= e->hijos.UltimoIndice(); ++i)
            if (NodoArbol* h = e->hijos.Obtener(i); h && h->tipo == tipo) r.push_back(h);
        return r;
    }
    // The first field element of the node with that name, or null.
    static NodoArbol* Campo(const NodoArbol* nodo, std::string_view nombre) {
        for (NodoArbol* c : Hijos(nodo, ELEM_CAMPO))
            if (c->GetCampo()->nombre == nombre) return c;
        return nullptr;
    }
    static std::string Valor(const NodoArbol* nodo, std::string_view nombre) {
        const NodoArbol* c = Campo(nodo, nombre);
        return c ? c->GetCampo()->valor : "<no field>";
    }
    // The n-th node element under the named field of the node.
    static NodoArbol* NodoEn(const NodoArbol* nodo, std::string_view campo, size_t n = 0) {
        auto nodos = Hijos(Campo(nodo, campo), ELEM_NODO);
        return n < nodos.size() ? nodos[n] : nullptr;
    }
    static std::vector<std::string> Comentarios(const NodoArbol* e) {
        std::vector<std::string> r;
        for (NodoArbol* c : Hijos(e, ELEM_COMENTARIO))
            r.push_back(c->GetComentario()->texto);
        return r;
    }

    static inline CatalogosPrueba* catalogos = nullptr;
    GestorVRML gestor;
};
