// Where the program reads its data from and where it writes its own files.
#pragma once

#include <string>

struct CarpetasPrograma {
    // The data: Config/ with its defaults, Images/, Galleries/, Examples/, the help.
    std::string programa;
    // What the program writes: the settings, catalogues, autotext, recent nodes.
    std::string usuario;
    bool instalado = false;

    // The folders of an executable in carpetaEjecutable, from the environment values given
    // (null or empty when unset). TRAMOYA_HOME names both. An executable with Config/ beside it
    // (a build folder) uses its own folder for both. An installed one, with no Config/ beside
    // it but Config/ in carpetaEjecutable/datosRelativos, reads that data folder and writes to
    // $XDG_CONFIG_HOME/tramoya (an absolute value only), else home/.config/tramoya.
    static CarpetasPrograma Elegir(const std::string& carpetaEjecutable, const char* tramoyaHome,
                                   const char* xdgConfigHome, const char* home,
                                   const std::string& datosRelativos);

    // Copies each file of programa/Config that usuario/Config lacks into it, making the
    // folders; files already there are kept. False, with the reason, when a folder or a file
    // cannot be made.
    static bool LlenarUsuario(const std::string& programa, const std::string& usuario,
                              std::string& razon);
};
