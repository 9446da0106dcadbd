/*
 * Turns a path picked in a gallery into an edit of the scene tree. Insertar takes the scene kind
 * and encoding from the root, asks TipoNodo for the node type and ValorUrl for the quoted text,
 * then hands both cases to EdicionArbol. The functions keep no state of their own.
 */
#include "tools/galerias/InsercionGaleria.h"

#include "editing/EdicionArbol.h"
#include "model/EscanerXml.h"
#include "model/NodoArbol.h"
#include "tools/galerias/Galeria.h"

#include <string_view>

std::string InsercionGaleria::ValorUrl(const std::string& ruta, const std::string& codificacion) {
    const bool xml = codificacion != "VRML";
    std::string valor = "\"";
    for (size_t i = 0; i < ruta.size(); ++i) {
        const char c = ruta[i];
        if (c == '\\' || c == '"')
            valor += '\\';
        else if (c == '&' && xml &&
                 EscanerXml::LongitudReferencia(std::string_view(ruta).substr(i)) > 0) {
            // The continue skips the copy below, which would add the bare "&" a second time.
            valor += "&amp;";
            continue;
        }
        valor += c;
    }
    return valor + "\"";
}

std::string InsercionGaleria::TipoNodo(int galeria, uint8_t tipoEscena) {
    switch (galeria) {
    case GALERIA_OBJETOS:
        return "Inline";
    case GALERIA_SONIDOS:
        return tipoEscena == ESCENA_QVR ? "SoundBuffer" : "AudioClip";
    case GALERIA_TEXTURAS:
        return "ImageTexture";
    default:
        return {};
    }
}

NodoArbol* InsercionGaleria::Insertar(EdicionArbol& edicion, const NodoArbol* raiz,
                                      NodoArbol* seleccionado, int galeria,
                                      const std::string& ruta) {
    const TipoRaiz* escena = raiz ? raiz->GetRaiz() : nullptr;
    const std::string tipo = escena ? TipoNodo(galeria, escena->tipoEscena) : std::string();
    // This test comes before the look at the selection, so a gallery without a node type leaves a
    // selected url field unchanged too.
    if (tipo.empty() || ruta.empty()) return nullptr;
    const std::string valor = ValorUrl(ruta, escena->codificacion);
    const TipoCampo* campo = seleccionado ? seleccionado->GetCampo() : nullptr;
    // A url field that holds child nodes or is an event field does not take the value; a new node
    // is inserted instead.
    if (campo && campo->nombre == "url" && campo->clase == HIJOS_NINGUNO &&
        !seleccionado->EsCampoEvento()) {
        edicion.CambiarValor(seleccionado, valor);
        return seleccionado;
    }
    return edicion.InsertarNodoConCampo(tipo, "url", valor);
}
