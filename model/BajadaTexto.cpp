#include "model/BajadaTexto.h"

#include "model/LectorXml.h"
#include "model/LexicoClasico.h"
#include "model/NodoXml.h"
#include "model/ParserClasico.h"

std::string BajadaTexto::Marca(std::string t) {
    size_t n = textos.size();
    textos.push_back(std::move(t));
    return MarcaTexto(n);
}

void BajadaTexto::Atributo(std::string nombre, std::string valor) {
    size_t n = textos.size();
    textos.push_back(std::move(nombre));
    textos.push_back(std::move(valor));
    Linea(MarcaTexto(n));
}

bool BajadaTexto::Cabeza(NodoXml& e) {
    if (!e.use.empty()) { // the name and the element's type, which the writer falls back on
        size_t n = textos.size();
        textos.push_back(e.use);
        textos.push_back(e.nombre);
        Linea("USE " + MarcaTexto(n));
        return false;
    }
    if (e.comentario) {
        // The text between its markers as it stands, so that writing it gives back the
        // same comment: a "#" of its own is text like any other.
        std::string linea(1, '#');
        linea += Marca(e.texto);
        Linea(linea);
        return false;
    }
    if (!e.crudo && e.nombre == "ROUTE") {
        size_t n = textos.size();
        for (auto& extremo : e.atributos)
            textos.push_back(std::move(extremo.second));
        textos.resize(n + 4);
        Linea("ROUTE " + MarcaTexto(n));
        return false;
    }
    std::string tipo = e.registrado ? e.nombre : std::string(PREFIJO_NO_REGISTRADO) + e.nombre;
    if (!e.def.empty())
        Linea("DEF " + Marca(e.def) + " " + tipo + " {");
    else
        Linea(tipo + " {");
    if (e.crudo) {
        if (e.registrado)
            Atributo("code", "\"" + e.texto + "\"");
        else
            Linea(Marca(std::move(e.texto)));
        return true;
    }
    const IndiceCatalogo::Entrada* entrada = e.entrada;
    bool sinAnidamiento = entrada && entrada->sinAnidamiento;
    for (auto& [nombre, valor] : e.atributos)
        Atributo(std::move(nombre), LectorXml::ValorDeCampo(std::move(valor), sinAnidamiento));
    return true;
}
