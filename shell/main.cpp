// tramoya: the editor.
#include "catalog/Configuracion.h"
#include "model/GestorVRML.h"
#include "shell/QtAplicacion.h"
#include "shell/QtInteraccion.h"
#include "shell/TMain.h"

#include <QMessageBox>
#include <exception>

int main(int argc, char** argv) {
    QtAplicacion aplicacion(argc, argv);
    QtInteraccion qt;
    InstalarInteraccion(&qt);
    CrearConfiguraciones();
    GestorVRML gestorVRML;
    TMain::Opciones opciones;
    opciones.gestorVRML = &gestorVRML;
    for (int i = 1; i < argc; ++i)
        opciones.argumentos.push_back(argv[i]);
    try {
        TMain ventana(opciones);
        ventana.TerminarArranque();
        ventana.showMaximized();
        aplicacion.exec();
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, "Error", QString::fromLocal8Bit(e.what()));
    } catch (...) {
        QMessageBox::critical(nullptr, "Error", QString());
    }
    DestruirConfiguraciones();
    InstalarInteraccion(nullptr);
    return 0;
}
