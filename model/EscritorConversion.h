// What the converter's two writers share: the text being written with its indentation and
// line end, the header as the reader gives it, the types of fields, and what a pass learns
// too late to write exactly (the nodes and prototypes the next pass must hold whole).
#pragma once

#include "model/AnticipoConversion.h"
#include "model/ConsumidorConversion.h"
#include "model/RutaConversion.h"
#include "model/TiposConversion.h"
#include "model/TramoConversion.h"

#include <cstddef>
#include <string>
#include <string_view>

class EscritorConversion : public ConsumidorConversion {
public:
    EscritorConversion(TiposConversion& tipos, std::string_view fin, int anidamiento,
                       const AnticipoConversion& anticipo);

    // The text written and the problems met, after Fin.
    TramoConversion& Salida() { return salida; }
    // Whether a part came too late to write the text exactly; what the next pass must know
    // ahead is then added to anticipo.
    bool Repetir() const { return repetir; }
    void Aprendido(AnticipoConversion& anticipo) const;

    void Cabecera(const CabeceraConversion& c) override;

protected:
    void Sangria(std::string& s, int nivel) const;
    void FinLinea(std::string& s) const { s += fin; }
    void Linea(std::string& s, int nivel, std::string_view t) const;

    // The header to write, marked as written: a later change of it asks for another pass.
    const CabeceraConversion& CabeceraEscrita();
    // At the end of the text: the header as the reader left it is kept.
    void FinLectura();
    bool ConCabecera() const { return cabeceraEscrita; }

    // The number of the next node or prototype, and whether it is to be held whole.
    size_t NuevoNodo() { return numNodos++; }
    size_t NuevoProto() { return numProtos++; }
    bool NodoRetenido(size_t n) const { return anticipo.nodos.count(n) > 0; }
    bool ProtoRetenido(size_t n) const { return anticipo.protos.count(n) > 0; }
    const std::vector<CampoPropio>* DeclaracionesSabidas(size_t nodo) const;
    // A later part changes what was written of the node or prototype n: hold it next pass.
    void RetenerNodo(size_t n, const std::vector<CampoPropio>& declaraciones);
    void RetenerProto(size_t n);

    TiposConversion& tipos;
    TramoConversion salida;

private:
    const AnticipoConversion& anticipo;
    AnticipoConversion aprendido;
    std::string_view fin;
    int ancho;                                 // blanks per level
    CabeceraConversion cabecera;               // written, or known ahead
    const CabeceraConversion* leida = nullptr; // the reader's, while it reads
    bool cabeceraEscrita = false;
    bool repetir = false;
    size_t numNodos = 0, numProtos = 0;
};
