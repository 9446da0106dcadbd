#include "shell/QtAplicacion.h"

QtAplicacion::QtAplicacion(int& argc, char** argv) : QApplication(argc, argv) {}

bool QtAplicacion::notify(QObject* receptor, QEvent* evento) {
    if (!tratarError) return QApplication::notify(receptor, evento);
    try {
        return QApplication::notify(receptor, evento);
    } catch (const std::exception&) {
        tratarError();
    }
    return false;
}
