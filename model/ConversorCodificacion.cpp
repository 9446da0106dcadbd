#include "model/ConversorCodificacion.h"

#include "base/EscrituraSegura.h"
#include "base/Utilidad.h"
#include "model/EscritorClasicoConversion.h"
#include "model/EscritorXmlConversion.h"
#include "model/LectorClasicoConversion.h"
#include "model/LectorXmlConversion.h"
#include "model/ValoresConversion.h"

#include <utility>

namespace {

using ValoresConversion::EsCodigoScript;

// A Script's code in its url becomes its CDATA; the other strings stay in the url.
void CodigoACdata(ListaElementos& lista) {
    for (auto& e : lista) {
        if (e->clase == ClaseElemento::Nodo && e->nombre == "Script" && !e->instancia) {
            for (auto it = e->hijos.begin(); it != e->hijos.end(); ++it) {
                ElementoConversion& v = **it;
                if (v.clase != ClaseElemento::Valor || v.nombre != "url" || v.cadenas.size() != 1 ||
                    !EsCodigoScript(v.cadenas.front()))
                    continue;
                e->codigo = v.cadenas.front();
                e->hijos.erase(it);
                break;
            }
        }
        CodigoACdata(e->hijos);
        CodigoACdata(e->interfaz);
    }
}

} // namespace

bool ConversorCodificacion::GuardarTexto(const std::string& texto, const std::string& ruta,
                                         bool comprimir) {
    std::string razon;
    EscrituraSegura escritura(ruta, comprimir);
    escritura.Escribir(texto);
    if (!escritura.Terminar(&razon)) {
        MensajeErrorGuardado(ruta, razon);
        return false;
    }
    return true;
}

std::string ConversorCodificacion::CodificacionDeNombre(const std::string& ruta) {
    const std::string nombre = EnMayusculas(NombreFichero(ruta));
    auto termina = [&nombre](std::string_view e) {
        return nombre.size() > e.size() && nombre.ends_with(e);
    };
    if (termina(".X3D") || termina(".X3DZ")) return XML;
    if (termina(".X3DV") || termina(".X3DVZ") || termina(".WRL") || termina(".WRZ") ||
        termina(".WRL.GZ"))
        return CLASICA;
    return {};
}

std::string ConversorCodificacion::CodificacionDeTexto(std::string_view texto) {
    if (texto.starts_with("\xEF\xBB\xBF")) texto.remove_prefix(3);
    for (char c : texto)
        if (static_cast<unsigned char>(c) > ' ') return c == '<' ? XML : CLASICA;
    return CLASICA;
}

std::string ConversorCodificacion::Convertir(std::string_view texto, std::string_view destino,
                                             std::vector<std::string>& problemas,
                                             std::string_view finLinea) const {
    TiposConversion tipos;
    tipos.nodos = nodos;
    RutaConversion ruta{{}, &problemas};
    EscenaConversion escena;
    const bool desdeXml = CodificacionDeTexto(texto) == XML;
    std::string salida;
    salida.reserve(texto.size() + texto.size() / 8);
    if (desdeXml)
        LectorXmlConversion(tipos, ruta).Leer(texto, escena);
    else
        LectorClasicoConversion(tipos, ruta).Leer(texto, escena);
    if (destino == XML) {
        if (!desdeXml) CodigoACdata(escena.cuerpo);
        EscritorXmlConversion esc(tipos, ruta, finLinea, anidamiento);
        esc.salida.swap(salida);
        esc.Escribir(escena);
        return std::move(esc.salida);
    }
    EscritorClasicoConversion esc(tipos, ruta, finLinea, anidamiento);
    esc.salida.swap(salida);
    esc.Escribir(escena);
    return std::move(esc.salida);
}
