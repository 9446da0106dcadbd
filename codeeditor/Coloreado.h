// Syntax colouring of scene code as a pure step: a range of text in, runs of colour
// categories out. The code views apply the runs to the lines they are about to paint.
#pragma once

#include "catalog/Configuracion.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class GestorNodos;

// One coloured run of the text given to Colorear. Characters that no run covers are
// left as they were (an unclosed quote, a lone "#").
struct TramoColor {
    size_t inicio = 0;
    size_t longitud = 0;
    ElementoEsquema categoria = NORMAL;
    bool operator==(const TramoColor&) const = default;
};

// The words the colouring recognises.
class VocabularioCodigo {
public:
    virtual ~VocabularioCodigo() = default;
    virtual bool EsNodo(std::string_view palabra) const = 0;
    virtual bool EsCampo(std::string_view palabra) const = 0;
    virtual bool EsReservada(std::string_view palabra) const = 0;
};

// The vocabulary of a scene kind: the node catalogue's nodes and field names and the
// configured reserved words. Either part may be missing.
class VocabularioCatalogo : public VocabularioCodigo {
public:
    VocabularioCatalogo(const GestorNodos* nodos, const std::vector<std::string>* reservadas);
    bool EsNodo(std::string_view palabra) const override;
    bool EsCampo(std::string_view palabra) const override;
    bool EsReservada(std::string_view palabra) const override;

private:
    const GestorNodos* nodos;
    const std::vector<std::string>* reservadas;
};

// Colours texto[inicio, fin). Runs are in text order, do not overlap, and adjacent runs of
// one category are joined. A word that starts inside the range runs on to its end even past
// fin; quoted values and comments stop at fin.
std::vector<TramoColor> Colorear(std::string_view texto, size_t inicio, size_t fin,
                                 const VocabularioCodigo& vocabulario);
inline std::vector<TramoColor> Colorear(std::string_view texto,
                                        const VocabularioCodigo& vocabulario) {
    return Colorear(texto, 0, texto.size(), vocabulario);
}

// The configuration name of a category without its colon ("CADENA").
std::string NombreCategoria(ElementoEsquema categoria);
