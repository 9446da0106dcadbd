// One element of a scene tree: its parent, its children in document order and a payload
// chosen by the kind code. Elements are plain data: the only link to the windows is the
// opaque pointer to the tree-view item that shows the element.
#pragma once

#include "base/PoolBloques.h"
#include "model/ArrayDinamico.h"
#include "model/CargaElemento.h"
#include "model/TipoCampo.h"
#include "model/TipoComentario.h"
#include "model/TipoExternProto.h"
#include "model/TipoNodo.h"
#include "model/TipoProto.h"
#include "model/TipoRaiz.h"
#include "model/TipoRutado.h"
#include "model/TipoUSE.h"

#include <cstdint>
#include <memory>

enum TipoElemento : uint8_t {
    ELEM_NINGUNO = 0,
    ELEM_RAIZ = 1,
    ELEM_NODO = 2,
    ELEM_CAMPO = 3,
    ELEM_RUTADO = 4,
    ELEM_PROTO = 5,
    ELEM_EXTERNPROTO = 6,
    ELEM_COMENTARIO = 7,
    ELEM_USE = 8
};

class NodoArbol {
public:
    // A detached element of the kind with a default payload (none for kind 0 or an unknown
    // code). Ends the program with the memory message when memory runs out.
    static NodoArbol* CrearElemento(uint8_t tipo);
    // Destroys the element and all its descendants and leaves a hole in its parent's slot.
    // Ends the program with "Error Nodo hijo Huérfano." when the parent does not hold it.
    static void BorrarSubarbol(NodoArbol* elemento);

    explicit NodoArbol(uint8_t tipo);
    // An element of the kind with the payload given.
    NodoArbol(uint8_t tipo, std::unique_ptr<CargaElemento> datos);
    ~NodoArbol() = default; // the payload and the slots; never the children
    NodoArbol(const NodoArbol&) = delete;
    NodoArbol& operator=(const NodoArbol&) = delete;
    TRAMOYA_POOL_BLOQUES(NodoArbol)

    // Sets the child's parent and stores it at UltimoIndice() + 1.
    void AnadirHijo(NodoArbol* hijo);
    // The n-th non-null child of the kind (any kind for ELEM_NINGUNO), or null.
    NodoArbol* Hijo(int n, uint8_t tipo) const;

    bool EsRaiz() const { return tipo == ELEM_RAIZ; }
    bool EsNodo() const { return tipo == ELEM_NODO; }
    bool EsCampo() const { return tipo == ELEM_CAMPO; }
    bool EsRutado() const { return tipo == ELEM_RUTADO; }
    bool EsProto() const { return tipo == ELEM_PROTO; }
    bool EsExternProto() const { return tipo == ELEM_EXTERNPROTO; }
    bool EsComentario() const { return tipo == ELEM_COMENTARIO; }
    bool EsUSE() const { return tipo == ELEM_USE; }

    TipoRaiz* GetRaiz() const { return Carga<TipoRaiz>(ELEM_RAIZ); }
    TipoNodo* GetNodo() const { return Carga<TipoNodo>(ELEM_NODO); }
    TipoCampo* GetCampo() const { return Carga<TipoCampo>(ELEM_CAMPO); }
    TipoRutado* GetRutado() const { return Carga<TipoRutado>(ELEM_RUTADO); }
    TipoProto* GetProto() const { return Carga<TipoProto>(ELEM_PROTO); }
    TipoExternProto* GetExternProto() const { return Carga<TipoExternProto>(ELEM_EXTERNPROTO); }
    TipoComentario* GetComentario() const { return Carga<TipoComentario>(ELEM_COMENTARIO); }
    TipoUSE* GetUSE() const { return Carga<TipoUSE>(ELEM_USE); }

    // Field elements whose catalogue field is output-only or input-only.
    bool EsCampoEvento() const;
    // Node-valued fields (clase 1 / clase 2) that are not event fields.
    bool EsCampoSFNode() const;
    bool EsCampoMFNode() const;

    void* itemVista = nullptr; // the scene window's tree item; null while not shown
    NodoArbol* padre = nullptr;
    ArrayDinamico hijos;
    uint8_t tipo = ELEM_NINGUNO;
    std::unique_ptr<CargaElemento> datos;

private:
    template <class T> T* Carga(uint8_t codigo) const {
        return tipo == codigo ? static_cast<T*>(datos.get()) : nullptr;
    }
};
