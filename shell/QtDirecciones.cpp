/*
 * Passes the address to QDesktopServices and turns a failure into a warning that quotes the
 * address, then returns false.
 */
#include "shell/QtDirecciones.h"

#include "base/Utilidad.h"

#include <QDesktopServices>
#include <QUrl>

bool AbrirDireccion(const QString& direccion) {
    if (QDesktopServices::openUrl(QUrl(direccion))) return true;
    Mensaje("The address " + direccion.toStdString() +
                " could not be opened: no program to open it (a web browser) was found.",
            TipoMensaje::Advertencia);
    return false;
}
