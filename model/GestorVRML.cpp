#include "model/GestorVRML.h"

#include "model/NodoArbol.h"

void BorrarArbol::operator()(NodoArbol* raiz) const {
    NodoArbol::BorrarSubarbol(raiz);
}

GestorVRML::GestorVRML() = default;
GestorVRML::~GestorVRML() = default;

void GestorVRML::PonerCatalogos(uint8_t tipoEscena, const GestorNodos* nodos,
                                const GestorTipos* tipos) {
    if (tipoEscena > ESCENA_QVR) return;
    catalogos[tipoEscena] = {nodos, tipos};
}

const GestorNodos* GestorVRML::Nodos(uint8_t tipoEscena) const {
    return tipoEscena <= ESCENA_QVR ? catalogos[tipoEscena].nodos : nullptr;
}

const GestorTipos* GestorVRML::Tipos(uint8_t tipoEscena) const {
    return tipoEscena <= ESCENA_QVR ? catalogos[tipoEscena].tipos : nullptr;
}

NodoArbol* GestorVRML::LeerEscena(ListaLineas*, ListaLineas*, bool, int*, bool, uint8_t,
                                  const std::string&) {
    return nullptr;
}

bool GestorVRML::EscribirEscena(NodoArbol*, ListaLineas*, int) {
    return false;
}

bool GestorVRML::EscribirSubarbol(NodoArbol*, ListaLineas*, const TipoRaiz*) {
    return false;
}

LecturaFichero GestorVRML::LeerFichero(const std::string&, AperturaEscena, bool,
                                       const std::function<uint8_t(bool)>&) {
    return {};
}
