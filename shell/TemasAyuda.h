// Which topic of the help document belongs to which window (and page), and where the
// document lies. Windows are named by their class name.
#pragma once

#include <string>
#include <vector>

class TemasAyuda {
public:
    static constexpr int TEMA_GENERAL = 9999;
    static constexpr int TEMA_VISORES = 56;

    // The topic of a window, chosen by its current page for the windows with pages;
    // TEMA_GENERAL for a window or page without a topic of its own.
    static int Tema(const std::string& ventana, const std::string& pagina);
    // Every topic number the program asks for.
    static std::vector<int> Todos();
    // The help document in the program folder.
    static std::string Fichero();
};
