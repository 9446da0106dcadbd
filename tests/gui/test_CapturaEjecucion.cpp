// Run on an example scene with the real X3D viewer, captured as a picture of the whole
// screen. Only on an X server and with TRAMOYA_CAPTURA naming the picture file, as in the
// README's development notes; otherwise skipped.
#include "base/InteraccionGrabadora.h"
#include "catalog/Configuracion.h"
#include "shell/TEjecutor.h"
#include "shell/TMain.h"
#include "tests/gui/MainRanuras.h"
#include "tests/support/ProgramaTemporal.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QtTest>
#include <csignal>
#include <memory>

class PruebaCapturaEjecucion : public QObject {
    Q_OBJECT

private slots:
    void EjecutarEjemplo() {
        const QByteArray salida = qgetenv("TRAMOYA_CAPTURA");
        if (salida.isEmpty() || QGuiApplication::platformName() != "xcb")
            QSKIP("needs an X server and TRAMOYA_CAPTURA");
        ProgramaTemporal programa;
        InteraccionGrabadora grabadora;
        CrearConfiguraciones();
        if (!ExisteFichero(configuracion->visorX3D, false)) QSKIP("no X3D viewer installed");
        TMain::Opciones o;
        o.pausas = false;
        auto ventana = std::make_unique<TMain>(o);
        ventana->CrearVentanas();
        ventana->TerminarArranque();
        ventana->setGeometry(0, 0, 620, 1000);
        ventana->show();
        QVERIFY(QTest::qWaitForWindowExposed(ventana.get()));
        ventana->AbrirEscena(1, programa.Ruta("Examples/Example1.x3d"));
        ventana->mnEjecutarClick(1);
        QVERIFY(grabadora.mensajes.empty());
        const qint64 visor = ventana->ejecutor->ultimoProceso;
        QVERIFY(visor > 0);
        QTest::qWait(8000); // the viewer opens its window and draws the scene
        const QPixmap pantalla = QGuiApplication::primaryScreen()->grabWindow(0);
        QVERIFY(pantalla.save(QString::fromLocal8Bit(salida)));
        ::kill(static_cast<pid_t>(visor), SIGTERM);
        ventana.reset();
        DestruirConfiguraciones();
    }
};

TRAMOYA_QTEST_MAIN(PruebaCapturaEjecucion)
#include "test_CapturaEjecucion.moc"
