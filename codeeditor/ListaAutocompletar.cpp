/*
 * Construir turns a node catalogue into the sorted list of labels and texts, using Etiqueta for
 * the labels and a map to sort them and drop repeats. For lookup, PalabraAntes cuts the typed word
 * out of a line and Buscar finds the first label that begins with it. Since the key stands at the
 * start of the label, searching the label by prefix amounts to searching the keys.
 */
#include "codeeditor/ListaAutocompletar.h"

#include "base/Utilidad.h"
#include "catalog/Campo.h"
#include "catalog/GestorNodos.h"
#include "catalog/Nodo.h"

#include <algorithm>
#include <map>

namespace {

constexpr std::string_view PUNTO_MEDIO = "\xC2\xB7"; // U+00B7

// Counts UTF-8 characters by leaving out continuation bytes (binary 10xxxxxx), so a middle dot of
// two bytes counts as one.
size_t Caracteres(std::string_view texto) {
    return static_cast<size_t>(std::count_if(texto.begin(), texto.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

bool EsLetraPalabra(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

} // namespace

std::string ListaAutocompletar::Etiqueta(std::string_view clave, std::string_view descripcion) {
    const size_t usados = Caracteres(clave) + 1 + Caracteres(descripcion);
    if (usados > ANCHO_ETIQUETA) return {};
    std::string etiqueta(clave);
    // For "Box" and "Node(Nam)" the loop runs from 3 to 29 and adds 26 dots: 3 + 26 + 9 = 38.
    for (size_t i = Caracteres(clave); i < ANCHO_ETIQUETA - Caracteres(descripcion); ++i)
        etiqueta += PUNTO_MEDIO;
    etiqueta += descripcion;
    return etiqueta;
}

void ListaAutocompletar::Construir(const GestorNodos* nodos, int anidamiento) {
    std::map<std::string, std::string> unicos; // sorted by label; the first text stays
    auto anadir = [&](std::string_view clave, std::string texto, std::string_view descripcion) {
        std::string etiqueta = Etiqueta(clave, descripcion);
        // emplace leaves an existing label untouched, so a field name shared by many nodes appears
        // once.
        unicos.emplace(std::move(etiqueta), std::move(texto));
    };
    const std::string sangria(static_cast<size_t>(std::max(anidamiento, 0)), ' ');
    for (int n = 0; nodos && n < nodos->NumNodos(); ++n) {
        const Nodo* nodo = nodos->DameNodo(n);
        if (!nodo) continue;
        anadir(nodo->nombre, nodo->nombre, "Node(Nam)");
        std::string lineasCampos;
        for (int c = 0; c < nodo->NumCampos(); ++c) {
            const Campo* campo = nodo->DameCampo(c);
            anadir(campo->nombre, campo->nombre, "Field    ");
            // Input and output fields are offered by name but get no line in the element texts,
            // which hold values to fill in.
            if (campo->rutado == RUTADO_SALIDA || campo->rutado == RUTADO_ENTRADA) continue;
            lineasCampos += sangria + campo->nombre + " = '" + campo->valorDefecto + "'\r\n";
        }
        anadir(nodo->nombre, "<" + nodo->nombre + " DEF='Identifier'\r\n" + lineasCampos + "/>\r\n",
               "Node(DEF)");
        anadir(nodo->nombre, "<" + nodo->nombre + "\r\n" + lineasCampos + "/>\r\n", "Node(Cmp)");
    }
    // These labels begin with "#" and "*", which PalabraAntes does not accept in a word, so a word
    // it returns cannot match them.
    anadir("#X3D V3.0 utf8", "#X3D V3.0 utf8 ", "1st Line ");
    anadir("*ROUTE <-> TO", "ROUTE NodeIdent.Field TO NodeIdent.Field", "* ROUTE Link ");
    items.clear();
    // Map keys are const, so the label is copied while the text can be moved.
    for (auto& [etiqueta, texto] : unicos)
        items.push_back({etiqueta, std::move(texto)});
}

int ListaAutocompletar::Buscar(std::string_view palabra) const {
    // Without this test an empty word would match the first label, as every string begins with the
    // empty one.
    if (palabra.empty()) return -1;
    const std::string buscada = EnMayusculas(palabra);
    for (size_t i = 0; i < items.size(); ++i)
        if (EnMayusculas(items[i].etiqueta).starts_with(buscada)) return static_cast<int>(i);
    return -1;
}

std::string ListaAutocompletar::PalabraAntes(std::string_view linea, size_t columna) {
    columna = std::min(columna, linea.size());
    size_t inicio = columna;
    // Going backwards from the caret means that the length limit drops the start of a long word,
    // not its end.
    while (inicio > 0 && columna - inicio < ANCHO_ETIQUETA && EsLetraPalabra(linea[inicio - 1]))
        --inicio;
    return std::string(linea.substr(inicio, columna - inicio));
}
