// Opening a web address or a file in the desktop's own program, with a message when the
// desktop has none for it.
#pragma once

#include <QString>

// False, after the message, when the address could not be handed to a program.
bool AbrirDireccion(const QString& direccion);
