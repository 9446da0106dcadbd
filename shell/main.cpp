// tramoya: the editor.
#include "base/Utilidad.h"
#include "catalog/Configuracion.h"
#include "model/GestorVRML.h"
#include "shell/QtAplicacion.h"
#include "shell/QtInteraccion.h"
#include "shell/TMain.h"

#include <QMessageBox>
#include <QTimer>
#include <exception>
#include <new>
#include <string>

int main(int argc, char** argv) {
    QtAplicacion aplicacion(argc, argv);
    QGuiApplication::setDesktopFileName("tramoya"); // the menu entry of an installed program
    QtInteraccion qt;
    InstalarInteraccion(&qt);
    CrearConfiguraciones();
    GestorVRML gestorVRML;
    TMain::Opciones opciones;
    opciones.gestorVRML = &gestorVRML;
    // "--screenshot FILE": pictures of the main window with the tree page and with the code
    // page are saved after the start and the program ends (development aid); every other
    // argument is the command line.
    QString captura;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--screenshot" && i + 1 < argc)
            captura = QString::fromLocal8Bit(argv[++i]);
        else
            opciones.argumentos.push_back(argv[i]);
    }
    try {
        TMain ventana(opciones);
        ventana.CrearVentanas();
        qt.PonerUtilidad(ventana.frmUtilidad);
        // The last start-up step, once every window exists.
        ventana.MostrarYTerminarArranque();
        if (!captura.isEmpty())
            QTimer::singleShot(1500, &ventana, [&ventana, captura] {
                ventana.Capturar(captura);
                QCoreApplication::exit(0);
            });
        aplicacion.exec();
        qt.PonerUtilidad(nullptr);
    } catch (const std::bad_alloc&) {
        MensajeSinMemoria();
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, "Error", QString::fromLocal8Bit(e.what()));
    } catch (...) {
        QMessageBox::critical(nullptr, "Error", QString());
    }
    DestruirConfiguraciones();
    InstalarInteraccion(nullptr);
    return 0;
}
