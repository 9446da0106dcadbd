// The one door through which the editing operations change a scene tree. Every change is
// applied at once, told to the observer (the scene window keeps its view in step) and
// kept as a command; the changes between Empezar and the matching Terminar make one edit,
// handed to the observer for undo and redo. Undo and redo come back through Unir,
// Separar, PonerTexto, Vaciar and Ensanchar, which tell the observer but keep nothing.
#pragma once

#include "editing/ComandoEnlace.h"
#include "model/NodoArbol.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class ComandoCompuesto;
template <class Carga> class ComandoValor;
class ObservadorArbol;
class RecuentoEscena;

class PuertaArbol {
public:
    explicit PuertaArbol(ObservadorArbol* observador = nullptr);
    ~PuertaArbol();
    PuertaArbol(const PuertaArbol&) = delete;
    PuertaArbol& operator=(const PuertaArbol&) = delete;

    ObservadorArbol* Observador() const { return observador; }
    void PonerObservador(ObservadorArbol* nuevo) { observador = nuevo; }
    // The statistics the door keeps in step with the changes, when there are any.
    RecuentoEscena* Recuento() const { return recuento; }
    void PonerRecuento(RecuentoEscena* nuevo) { recuento = nuevo; }

    // An edit; calls nest, and the outermost Terminar hands over what was changed (nothing
    // when nothing was).
    void Empezar(const std::string& texto);
    void Terminar();

    // Links a detached element into slot indice of the parent: in front of the slot's
    // content with desplazar, or into an empty slot; past the last slot it is appended.
    void Insertar(NodoArbol* elemento, NodoArbol* padre, int32_t indice, bool desplazar);
    void Anadir(NodoArbol* elemento, NodoArbol* padre);
    // Takes the element with its subtree out of the tree, leaving a hole in its slot.
    void Quitar(NodoArbol* elemento);
    // Takes the element out (leaving a hole) and links it as Insertar does.
    void Mover(NodoArbol* elemento, NodoArbol* padre, int32_t indice, bool desplazar);
    // Releases the slots of a parent that has no children left.
    void VaciarHijos(NodoArbol* padre);
    // Changes one text of the element's payload; nothing when it is already that text.
    template <class Carga>
    void Cambiar(NodoArbol* elemento, std::string Carga::*miembro, const std::string& valor);

    // Brackets many row changes (see ObservadorArbol); calls nest.
    void EmpezarLote();
    void TerminarLote();
    // Changes of more rows than this are told as one batch.
    static constexpr size_t FILAS_POR_LOTE = 64;

    // The slot of the element in its parent, -1 when it has none.
    static int32_t Indice(const NodoArbol* elemento);

    // For the commands.
    void Unir(NodoArbol* elemento, const PosicionArbol& posicion);
    void Separar(NodoArbol* elemento, const PosicionArbol& posicion);
    void PonerTexto(NodoArbol* elemento, std::string& destino, const std::string& valor);
    void Vaciar(NodoArbol* padre);
    void Ensanchar(NodoArbol* padre, int32_t ultimo);

private:
    PosicionArbol Destino(NodoArbol* padre, int32_t indice, bool desplazar) const;
    void Aplicar(std::unique_ptr<ComandoEdicion> paso);

    ObservadorArbol* observador;
    RecuentoEscena* recuento = nullptr;
    int profundidad = 0;
    int lotes = 0;
    std::unique_ptr<ComandoCompuesto> abierto;
};

#include "editing/ComandoValor.h"

template <class Carga>
void PuertaArbol::Cambiar(NodoArbol* elemento, std::string Carga::*miembro,
                          const std::string& valor) {
    auto* carga = elemento ? dynamic_cast<Carga*>(elemento->datos.get()) : nullptr;
    if (!carga || carga->*miembro == valor) return;
    Aplicar(std::make_unique<ComandoValor<Carga>>(elemento, miembro, valor));
}
