// Arguments shared by the commands that read scenes: [--kind x3d|qvr|auto] FILE...
#pragma once

#include "cli/Comando.h"
#include "model/GestorVRML.h"

// False on a usage error (an unknown option or kind).
bool LeerArgumentosEscena(const Argumentos& args, AperturaEscena& apertura,
                          std::vector<std::string>& ficheros);
