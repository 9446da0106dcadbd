// tramoya-cli nodes x3d|qvr [NAME]: the node catalogue of a node set by category, or one
// node with its description, category and fields. The catalogues load as at start-up:
// the types first, then the nodes resolved against them.
#include "base/Utilidad.h"
#include "catalog/CargaCatalogos.h"
#include "catalog/Configuracion.h"
#include "catalog/GestorNodos.h"
#include "catalog/GestorTipos.h"
#include "cli/Comando.h"

#include <algorithm>
#include <cstdio>

namespace {

// Walks the whole catalogue once per category, so nodes keep catalogue order under each heading.
// Categories are compared without regard to case; one with no nodes prints its heading alone, and
// a node whose category is not in the list does not appear.
void ListarPorCategoria(const GestorNodos& nodos) {
    for (const auto& categoria : nodos.categorias) {
        std::printf("%s\n", categoria.c_str());
        for (int i = 0; i < nodos.NumNodos(); ++i)
            if (IgualesSinMayusculas(nodos.DameNodo(i)->categoria, categoria))
                std::printf("  %s\n", nodos.DameNodo(i)->nombre.c_str());
    }
}

void MostrarNodo(const GestorNodos& nodos, const Nodo& nodo) {
    std::printf("Node: %s\nDescription: %s\nCategory: %s\nFields:\n", nodo.nombre.c_str(),
                nodo.descripcion.c_str(), nodo.categoria.c_str());
    // A first pass measures the widest name and type, so the second can print each field at once
    // in aligned columns.
    size_t anchoNombre = 0, anchoTipo = 0;
    // A field whose type is the set's tipoIndefinido has no resolved type, so the name kept in the
    // field itself is shown.
    auto nombreTipo = [&](const Campo& c) {
        return c.tipo == &nodos.tipoIndefinido ? c.nombreTipo : c.tipo->nombre;
    };
    for (const auto& c : nodo.campos) {
        anchoNombre = std::max(anchoNombre, c->nombre.size());
        anchoTipo = std::max(anchoTipo, nombreTipo(*c).size());
    }
    for (const auto& c : nodo.campos) {
        std::string linea = "  ";
        linea += NombreAccesoRutado(c->rutado);
        // Field names start at column 18: two of indent, 14 for the access name, two of gap. A
        // longer access name would be cut here.
        linea.resize(2 + 14 + 2, ' ');
        linea += c->nombre;
        // With a widest name of 11, a name of 5 gets 11 - 5 + 2 = 8 spaces.
        linea.append(anchoNombre - c->nombre.size() + 2, ' ');
        std::string tipo = nombreTipo(*c);
        linea += tipo;
        // The type is padded only when a default value follows, which avoids trailing spaces.
        if (!c->valorDefecto.empty()) {
            linea.append(anchoTipo - tipo.size() + 2, ' ');
            linea += c->valorDefecto;
        }
        std::printf("%s\n", linea.c_str());
    }
}

int Ejecutar(const Argumentos& args) {
    if (args.empty() || args.size() > 2 || (args[0] != "x3d" && args[0] != "qvr"))
        return ErrorDeUso("nodes");
    const bool qvr = args[0] == "qvr";
    GestorNodos nodos;
    GestorTipos tipos;
    CargarConjunto(qvr ? 1 : 0, tipos, &nodos);
    if (args.size() == 1) {
        ListarPorCategoria(nodos);
        return 0;
    }
    const Nodo* nodo = nodos.BuscarNodo(args[1]);
    if (!nodo) {
        Mensaje("The node " + args[1] + " is not in the " + (qvr ? "QVR" : "X3D") + " catalogue.",
                TipoMensaje::Error);
        // Status 1 tells an unknown node from wrong usage, which returns 2.
        return 1;
    }
    MostrarNodo(nodos, *nodo);
    return 0;
}

AltaComando alta({"nodes", "nodes x3d|qvr [NAME]",
                  "list the nodes of a node set by category, or show one node with its fields",
                  Ejecutar});

} // namespace
