/*
 * Exercises the growable slot array that holds a node's children and the tree nodes built on top
 * of it. Nodes come from CrearElemento, are linked with AnadirHijo, which sets padre and takes a
 * slot at the end, and are released through BorrarSubarbol together with what hangs below them.
 * Deleting a child empties its slot in the parent without moving the later ones, and several tests
 * depend on the holes this leaves. The fatal path is observed through InteraccionGrabadora, which
 * records the messages, and through a FinPrograma exception that carries the exit code.
 */
#include "catalog/Campo.h"
#include "base/InteraccionGrabadora.h"
#include "model/NodoArbol.h"

#include <gtest/gtest.h>

namespace {

// Returns the new child, not the parent, so calls can be chained to go down a branch. Once added,
// the child is released when the parent's subtree is deleted.
NodoArbol* Anadir(NodoArbol* padre, uint8_t tipo) {
    NodoArbol* e = NodoArbol::CrearElemento(tipo);
    padre->AnadirHijo(e);
    return e;
}

} // namespace

TEST(ArrayDinamico, StartsEmptyAndIgnoresNegativeIndexes) {
    ArrayDinamico a;
    EXPECT_EQ(a.UltimoIndice(), -1);
    EXPECT_EQ(a.Capacidad(), 0);
    EXPECT_EQ(a.Contar(), 0);
    EXPECT_EQ(a.Obtener(0), nullptr);
    // A negative index is accepted with a true result, yet nothing is stored and the array stays
    // empty.
    EXPECT_TRUE(a.Poner(reinterpret_cast<NodoArbol*>(8), -1));
    EXPECT_EQ(a.UltimoIndice(), -1);
}

TEST(ArrayDinamico, GrowsKeepingSlotsAndReadsOutsideAsNull) {
    ArrayDinamico a;
    NodoArbol* marcas[40];
    for (int i = 0; i < 10; ++i) {
        // The pointers are plain markers, 16, 32 and so on, that are compared and not
        // dereferenced.
        marcas[i] = reinterpret_cast<NodoArbol*>(static_cast<uintptr_t>(16 * (i + 1)));
        a.Poner(marcas[i], i);
    }
    EXPECT_EQ(a.Capacidad(), 10);
    // Storing null still uses the slot: index 10 does not fit in ten slots, so the capacity goes
    // to 20 and the last index to 10, while Contar, which counts non-null slots, stays at 10.
    a.Poner(nullptr, 10);
    EXPECT_EQ(a.Capacidad(), 20);
    EXPECT_EQ(a.UltimoIndice(), 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(a.Obtener(i), marcas[i]);
    EXPECT_EQ(a.Contar(), 10);
    EXPECT_EQ(a.Obtener(11), nullptr);
    EXPECT_EQ(a.Obtener(-1), nullptr);
    // A jump past the end leaves null slots in between.
    a.Poner(marcas[0], 100);
    EXPECT_EQ(a.UltimoIndice(), 100);
    EXPECT_EQ(a.Obtener(50), nullptr);
    // Ten markers plus the one at index 100; the null stored at 10 and the gap from 11 to 99 are
    // not counted.
    EXPECT_EQ(a.Contar(), 11);
    a.Vaciar();
    EXPECT_EQ(a.UltimoIndice(), -1);
    EXPECT_EQ(a.Capacidad(), 0);
}

TEST(NodoArbol, CrearElementoGivesTheKindsPayload) {
    for (uint8_t k = 0; k <= 9; ++k) {
        NodoArbol* e = NodoArbol::CrearElemento(k);
        EXPECT_EQ(e->padre, nullptr);
        EXPECT_EQ(e->itemVista, nullptr);
        EXPECT_EQ(e->hijos.UltimoIndice(), -1);
        // Kinds 1 to 8 carry a payload, while 0 and 9 are created with datos null. The getters
        // double as type checks, giving null for a node of another kind. The cast makes the
        // failure message show a number instead of a character.
        EXPECT_EQ(e->datos != nullptr, k >= 1 && k <= 8) << int(k);
        EXPECT_EQ(e->GetRaiz() != nullptr, k == ELEM_RAIZ);
        EXPECT_EQ(e->GetNodo() != nullptr, k == ELEM_NODO);
        EXPECT_EQ(e->GetCampo() != nullptr, k == ELEM_CAMPO);
        EXPECT_EQ(e->GetRutado() != nullptr, k == ELEM_RUTADO);
        EXPECT_EQ(e->GetProto() != nullptr, k == ELEM_PROTO);
        EXPECT_EQ(e->GetExternProto() != nullptr, k == ELEM_EXTERNPROTO);
        EXPECT_EQ(e->GetComentario() != nullptr, k == ELEM_COMENTARIO);
        EXPECT_EQ(e->GetUSE() != nullptr, k == ELEM_USE);
        NodoArbol::BorrarSubarbol(e);
    }
    NodoArbol* r = NodoArbol::CrearElemento(ELEM_RAIZ);
    EXPECT_EQ(r->GetRaiz()->codificacion, "XML");
    EXPECT_EQ(r->GetRaiz()->cabecera, "");
    NodoArbol::BorrarSubarbol(r);
}

TEST(NodoArbol, HijoCountsOnlyMatchingChildrenAndSkipsHoles) {
    NodoArbol* nodo = NodoArbol::CrearElemento(ELEM_NODO);
    Anadir(nodo, ELEM_COMENTARIO);
    NodoArbol* hueco = Anadir(nodo, ELEM_CAMPO);
    NodoArbol* c1 = Anadir(nodo, ELEM_CAMPO);
    NodoArbol* c2 = Anadir(nodo, ELEM_CAMPO);
    // The slots are now comment, null, c1, c2, so the first ELEM_CAMPO child found is c1.
    NodoArbol::BorrarSubarbol(hueco);
    EXPECT_EQ(nodo->Hijo(0, ELEM_CAMPO), c1);
    EXPECT_EQ(nodo->Hijo(1, ELEM_CAMPO), c2);
    EXPECT_EQ(nodo->Hijo(2, ELEM_CAMPO), nullptr);
    EXPECT_EQ(nodo->Hijo(-1, ELEM_CAMPO), nullptr);
    // ELEM_NINGUNO matches any kind: the comment is number 0 and c1 number 1, with the hole left
    // out of the count.
    EXPECT_EQ(nodo->Hijo(1, ELEM_NINGUNO), c1);
    NodoArbol::BorrarSubarbol(nodo);
}

TEST(NodoArbol, DeletingAChildLeavesAHoleThatIsNotReused) {
    NodoArbol* raiz = NodoArbol::CrearElemento(ELEM_RAIZ);
    Anadir(raiz, ELEM_NODO);
    NodoArbol* segundo = Anadir(raiz, ELEM_NODO);
    // Gives the node two levels of descendants, so that its deletion has to release more than the
    // node itself.
    Anadir(segundo, ELEM_CAMPO)->AnadirHijo(NodoArbol::CrearElemento(ELEM_NODO));
    Anadir(raiz, ELEM_NODO);
    NodoArbol::BorrarSubarbol(segundo);
    EXPECT_EQ(raiz->hijos.UltimoIndice(), 2);
    EXPECT_EQ(raiz->hijos.Contar(), 2);
    EXPECT_EQ(raiz->hijos.Obtener(1), nullptr);
    // The new child goes after the last index, to slot 3, and not into the free slot 1, so the
    // order of the siblings is kept.
    NodoArbol* nuevo = Anadir(raiz, ELEM_USE);
    EXPECT_EQ(raiz->hijos.Obtener(3), nuevo);
    EXPECT_EQ(nuevo->padre, raiz);
    NodoArbol::BorrarSubarbol(raiz);
}

TEST(NodoArbol, DeletingAnOrphanEndsTheProgram) {
    InteraccionGrabadora grabadora;
    NodoArbol* padre = NodoArbol::CrearElemento(ELEM_NODO);
    NodoArbol* huerfano = NodoArbol::CrearElemento(ELEM_CAMPO);
    huerfano->padre = padre; // never stored in the parent's slots
    huerfano->AnadirHijo(NodoArbol::CrearElemento(ELEM_NODO));
    try {
        // The child is looked up in its parent's slots. Not finding it there means the tree is
        // inconsistent, which is answered with an error message and exit code 1.
        NodoArbol::BorrarSubarbol(huerfano);
        FAIL() << "the program went on";
    } catch (const FinPrograma& fin) {
        EXPECT_EQ(fin.codigo, 1);
    }
    ASSERT_EQ(grabadora.mensajes.size(), 1u);
    EXPECT_EQ(grabadora.mensajes[0].tipo, TipoMensaje::Error);
    EXPECT_EQ(grabadora.mensajes[0].texto, "Error Nodo hijo Huérfano.");
    EXPECT_EQ(padre->hijos.UltimoIndice(), -1);
    NodoArbol::BorrarSubarbol(padre);
}

TEST(NodoArbol, DeletesDeepTreesWithoutRecursion) {
    NodoArbol* raiz = NodoArbol::CrearElemento(ELEM_RAIZ);
    NodoArbol* actual = raiz;
    // Each turn hangs the new node below the previous one, giving 200000 levels. A deletion with
    // one stack frame per level could exhaust the stack here.
    for (int i = 0; i < 200000; ++i)
        actual = Anadir(actual, i % 2 ? ELEM_CAMPO : ELEM_NODO);
    NodoArbol::BorrarSubarbol(raiz);
}

TEST(NodoArbol, EventAndNodeFieldTests) {
    Campo evento{"set_children", nullptr, "", RUTADO_ENTRADA, ""};
    Campo salida{"value_changed", nullptr, "", RUTADO_SALIDA, ""};
    Campo expuesto{"children", nullptr, "", RUTADO_ENTRADA_SALIDA, ""};
    struct Caso {
        const Campo* campo;
        uint8_t clase;
        bool evento, sf, mf;
    } casos[] = {
        {&evento, 2, true, false, false},    {&salida, 1, true, false, false},
        {&expuesto, 2, false, false, true},  {&expuesto, 1, false, true, false},
        {&expuesto, 0, false, false, false}, {nullptr, 2, false, false, true},
    };
    // Input-only and output-only fields are events whatever their clase. For the others, clase 1
    // means a single node and 2 a list of nodes. With a null campo there is no access type to look
    // at, so clase alone decides.
    for (const auto& c : casos) {
        NodoArbol* e = NodoArbol::CrearElemento(ELEM_CAMPO);
        e->GetCampo()->campo = c.campo;
        e->GetCampo()->clase = c.clase;
        EXPECT_EQ(e->EsCampoEvento(), c.evento);
        EXPECT_EQ(e->EsCampoSFNode(), c.sf);
        EXPECT_EQ(e->EsCampoMFNode(), c.mf);
        NodoArbol::BorrarSubarbol(e);
    }
    NodoArbol* nodo = NodoArbol::CrearElemento(ELEM_NODO);
    EXPECT_FALSE(nodo->EsCampoEvento());
    EXPECT_FALSE(nodo->EsCampoMFNode());
    NodoArbol::BorrarSubarbol(nodo);
}
