/*
 * Sorts the arguments in one pass, so --kind may stand before, between or after the files, and the
 * last one wins; an empty file list still returns true, leaving the count to the caller.
 */
#include "cli/ArgumentosEscena.h"

bool LeerArgumentosEscena(const Argumentos& args, AperturaEscena& apertura,
                          std::vector<std::string>& ficheros) {
    apertura = AperturaEscena::Automatica;
    ficheros.clear();
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--kind") {
            // Steps onto the kind's value, so a closing --kind without one fails.
            if (++i == args.size()) return false;
            if (args[i] == "x3d")
                apertura = AperturaEscena::X3D;
            else if (args[i] == "qvr")
                apertura = AperturaEscena::QVR;
            else if (args[i] == "auto")
                apertura = AperturaEscena::Automatica;
            else
                return false;
        } else if (args[i].size() > 1 && args[i][0] == '-') {
            return false; // "-" alone is a file name (standard output)
        } else {
            ficheros.push_back(args[i]);
        }
    }
    return true;
}
