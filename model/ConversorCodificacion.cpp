#include "model/ConversorCodificacion.h"

#include "base/EscrituraSegura.h"
#include "base/Utilidad.h"
#include "model/AnticipoConversion.h"
#include "model/EscritorClasicoConversion.h"
#include "model/EscritorXmlConversion.h"
#include "model/LectorClasicoConversion.h"
#include "model/LectorXmlConversion.h"

#include <memory>
#include <optional>
#include <utility>

bool ConversorCodificacion::GuardarTexto(const std::string& texto, const std::string& ruta,
                                         bool comprimir) {
    std::string razon;
    EscrituraSegura escritura(ruta, comprimir);
    escritura.Escribir(texto);
    // Success is judged here, after the whole text was handed over; on failure the user gets the
    // reason and the caller gets false.
    if (!escritura.Terminar(&razon)) {
        MensajeErrorGuardado(ruta, razon);
        return false;
    }
    return true;
}

std::string ConversorCodificacion::CodificacionDeNombre(const std::string& ruta) {
    const std::string nombre = EnMayusculas(NombreFichero(ruta));
    auto termina = [&nombre](std::string_view e) {
        // The name must be longer than the ending, so a file called just ".x3d" has no encoding.
        // The comparison is in capitals, which makes the case of the name irrelevant.
        return nombre.size() > e.size() && nombre.ends_with(e);
    };
    if (termina(".X3D") || termina(".X3DZ")) return XML;
    if (termina(".X3DV") || termina(".X3DVZ") || termina(".WRL") || termina(".WRZ") ||
        termina(".WRL.GZ"))
        return CLASICA;
    // An empty result means that the ending tells nothing.
    return {};
}

std::string ConversorCodificacion::CodificacionDeTexto(std::string_view texto) {
    // The mark's bytes are above the blank and would otherwise be taken for the first character of
    // a classic text.
    if (texto.starts_with("\xEF\xBB\xBF")) texto.remove_prefix(3);
    for (char c : texto)
        if (static_cast<unsigned char>(c) > ' ') return c == '<' ? XML : CLASICA;
    return CLASICA;
}

// The reader tells the scene to the writer as it reads. Where a later part would change what
// the writer wrote already (a value or a prototype's field type that a file gives after its
// use, say), the conversion runs again knowing that part ahead: such files are rare.
std::string ConversorCodificacion::Convertir(std::string_view texto, std::string_view destino,
                                             std::vector<std::string>& problemas,
                                             std::string_view finLinea) const {
    const size_t antes = problemas.size();
    const bool desdeXml = CodificacionDeTexto(texto) == XML;
    AnticipoConversion anticipo;
    std::optional<TiposConversion> tiposFinales; // the prototypes of the whole text
    for (int pasada = 0;; ++pasada) {
        problemas.resize(antes);
        TiposConversion tipos(nodos);
        RutaConversion ruta{{}, &problemas};
        TiposConversion& deEscritor = tiposFinales ? *tiposFinales : tipos;
        std::unique_ptr<EscritorConversion> escritor;
        if (destino == XML)
            escritor = std::make_unique<EscritorXmlConversion>(deEscritor, finLinea, anidamiento,
                                                               anticipo, !desdeXml);
        else
            escritor = std::make_unique<EscritorClasicoConversion>(deEscritor, finLinea,
                                                                   anidamiento, anticipo);
        escritor->Salida().texto.reserve(texto.size() + texto.size() / 8);
        if (desdeXml)
            LectorXmlConversion(tipos, ruta, *escritor).Leer(texto);
        else
            LectorClasicoConversion(tipos, ruta, *escritor).Leer(texto);
        const bool tarde = !tiposFinales && tipos.Tardio();
        // each further pass holds more, so the passes end; the bound is a guard only
        if ((!escritor->Repetir() && !tarde) || pasada == 16) {
            TramoConversion& salida = escritor->Salida();
            problemas.insert(problemas.end(), std::make_move_iterator(salida.problemas.begin()),
                             std::make_move_iterator(salida.problemas.end()));
            return std::move(salida.texto);
        }
        escritor->Aprendido(anticipo);
        if (tarde) tiposFinales.emplace(tipos);
    }
}
