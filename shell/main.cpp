// tramoya: the editor.
#include "catalog/Configuracion.h"
#include "shell/QtInteraccion.h"
#include "shell/TMain.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QtInteraccion qt;
    InstalarInteraccion(&qt);
    CrearConfiguraciones();
    int estado;
    {
        TMain ventana;
        ventana.show();
        estado = app.exec();
    }
    DestruirConfiguraciones();
    InstalarInteraccion(nullptr);
    return estado;
}
