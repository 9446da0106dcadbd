/*
 * Keeps the recent list in order by rotating the array in place.
 */
#include "shell/FicherosRecientes.h"

#include "base/Utilidad.h"
#include "catalog/ClaseEscena.h"

#include <algorithm>

void FicherosRecientes::Anadir(Lista& lista, const std::string& entrada) {
    auto donde = std::find(lista.begin(), lista.end(), entrada);
    if (donde == lista.end()) {
        // The last entry comes to the front and is overwritten: A B C D with E gives E A B C.
        std::rotate(lista.begin(), lista.end() - 1, lista.end());
        lista[0] = entrada;
    } else {
        // Only the part up to the entry turns: choosing C in A B C D gives C A B D.
        std::rotate(lista.begin(), donde, donde + 1);
    }
}

std::string FicherosRecientes::Titulo(int n, const std::string& entrada) {
    if (Vacia(entrada)) return {};
    return "&" + std::to_string(n + 1) + " " + NombreFichero(entrada.substr(1)) +
           (entrada[0] == 'V' ? " (X3D)" : " (QVR)");
}

std::string FicherosRecientes::Entrada(int tipoEscena, const std::string& fichero) {
    return (tipoEscena == ESCENA_QVR ? "R" : "V") + fichero;
}
