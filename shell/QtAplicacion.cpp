#include "shell/QtAplicacion.h"

#include "base/InteraccionGrabadora.h"
#include "base/Utilidad.h"

#include <new>

QtAplicacion::QtAplicacion(int& argc, char** argv) : QApplication(argc, argv) {}

bool QtAplicacion::notify(QObject* receptor, QEvent* evento) {
    try {
        return QApplication::notify(receptor, evento);
    } catch (const std::bad_alloc&) {
        // Out of memory anywhere: the program's message, then the end with status 1.
        MensajeSinMemoria();
    } catch (const FinPrograma&) {
        throw; // the recorded end of the program, in tests
    } catch (...) {
        // Any other error, of whatever type, is one of the strikes.
        if (!tratarError) throw;
        tratarError();
    }
    return false;
}
