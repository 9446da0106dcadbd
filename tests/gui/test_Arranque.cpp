// Start-up and the policy for unhandled errors, on the real main window: the refusals
// with their exit codes, the splash, the command line and the three strikes.
#include "base/InteraccionGrabadora.h"
#include "catalog/Configuracion.h"
#include "dialogs/TfrmUtilidad.h"
#include "editing/EscenaAbierta.h"
#include "shell/QtAplicacion.h"
#include "shell/TMain.h"
#include "shell/TfrmAyuda.h"
#include "shell/TfrmInicio.h"
#include "tests/gui/EscenaFalsa.h"
#include "tests/support/ProgramaTemporal.h"

#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <stdexcept>

namespace {

// An object whose handler fails, as a fault in a window would.
class Averiado : public QObject {
public:
    bool event(QEvent* e) override {
        // The tests send these events with sendEvent, so the exception is thrown in the middle of
        // event delivery, where the application object can deal with it. The three types cover a
        // standard exception, lack of memory and a thrown value that a handler for std::exception
        // would miss.
        if (e->type() == QEvent::User) throw std::runtime_error("fault");
        if (e->type() == QEvent::User + 1) throw std::bad_alloc();
        if (e->type() == QEvent::User + 2) throw 42; // not a std::exception
        return QObject::event(e);
    }
};

// Compared whole in tresErroresNoTratados, so a change to the program's message, down to a single
// space, has to be repeated here.
const char* const TEXTO_FINAL = "An error has been detected and the application must be closed."
                                "It may be caused by errors in the settings files. "
                                "Some errors are repaired automatically when the program starts. "
                                "If the problem persists you can install the application again. "
                                "If this doesn't solve the problem consult your provider.";

} // namespace

// Every test starts from the fresh program folder, message recorder and settings that init makes.
// Most then build a TMain with Construir, give it a scene window, real (CrearVentanas) or
// recording (PonerVentanaEscena), if they need one, and call TerminarArranque, which closes the
// splash and opens the scene of the command line. What the person would have been told is read
// from grabadora, and the end of the program shows as a FinPrograma exception, not as an exit of
// the test process.
class PruebaArranque : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramaTemporal> programa;
    // Collects the program's messages with their type and text. It lasts for one test or data row,
    // so a test that loops over cases has to clear mensajes itself.
    std::unique_ptr<InteraccionGrabadora> grabadora;

    // The screen is above the 800x600 minimum, so a test gets past that check unless it sets a
    // smaller one.
    TMain::Opciones Opciones() {
        TMain::Opciones o;
        o.pausas = false;
        o.pantalla = QSize(1024, 768);
        return o;
    }

    // Builds the main window and reports how the program ended (-1: it did not).
    int Construir(const TMain::Opciones& o, std::unique_ptr<TMain>& ventana) {
        try {
            // When the constructor throws, the assignment does not take place and ventana stays
            // null, so a caller may use the window only after a result of -1.
            ventana = std::make_unique<TMain>(o);
        } catch (const FinPrograma& fin) {
            return fin.codigo;
        }
        // -1 stands apart from the codes expected in these tests, 0 and 1, so a program that ended
        // with 0 is not mistaken for one that went on.
        return -1;
    }

private slots:
    // Qt Test calls this before each test function and again before each data row, so no row sees
    // the files or settings left by another.
    void init() {
        programa = std::make_unique<ProgramaTemporal>();
        grabadora = std::make_unique<InteraccionGrabadora>();
        CrearConfiguraciones();
    }
    void cleanup() {
        // Undone in the reverse order of init. Destroying the settings writes them back, as
        // primeraEjecucion checks, so the program folder has to be still there.
        DestruirConfiguraciones();
        grabadora.reset();
        programa.reset();
    }

    void unaAnimacionAlteradaTerminaConCero() {
        std::string ruta = programa->Ruta("Config/CuadroAnim.cfg");
        std::string bytes = ProgramaTemporal::Leer(ruta);
        // Adding 1 makes this byte differ whatever it held, while the file keeps its length: only
        // the contents can give the change away. The file must have more than 100 bytes for the
        // index to be valid.
        bytes[100] = static_cast<char>(bytes[100] + 1);
        ProgramaTemporal::Escribir(ruta, bytes);
        std::unique_ptr<TMain> ventana;
        // The altered file ends the start-up with code 0 and a single warning, not with an error
        // status.
        QCOMPARE(Construir(Opciones(), ventana), 0);
        QCOMPARE(grabadora->mensajes.size(), size_t(1));
        QCOMPARE(grabadora->mensajes[0].tipo, TipoMensaje::Advertencia);
        QCOMPARE(grabadora->mensajes[0].texto,
                 std::string("An error was found in setting's files."));
    }

    void pantallaPequena_data() {
        QTest::addColumn<QSize>("pantalla");
        QTest::addColumn<int>("fin");
        // The limit itself is accepted. The other two rows are one pixel short on one side each,
        // so width and height are checked separately.
        QTest::newRow("800x600") << QSize(800, 600) << -1;
        QTest::newRow("799x600") << QSize(799, 600) << 0;
        QTest::newRow("800x599") << QSize(800, 599) << 0;
    }
    void pantallaPequena() {
        QFETCH(QSize, pantalla);
        QFETCH(int, fin);
        TMain::Opciones o = Opciones();
        o.pantalla = pantalla;
        std::unique_ptr<TMain> ventana;
        QCOMPARE(Construir(o, ventana), fin);
        if (fin == 0) {
            QCOMPARE(grabadora->Textos(),
                     std::vector<std::string>{"The video mode must be 800x600 or greater."});
            QCOMPARE(grabadora->mensajes[0].tipo, TipoMensaje::Advertencia);
        } else {
            // A screen that is large enough must also pass in silence.
            QVERIFY(grabadora->mensajes.empty());
        }
    }

    void splashHastaTerminarArranque() {
        std::unique_ptr<TMain> ventana;
        QCOMPARE(Construir(Opciones(), ventana), -1);
        QVERIFY(ventana->ventanaInicio);
        // This plain pointer is good only until TerminarArranque, which does away with the splash;
        // after that call the test looks at ventanaInicio alone.
        TfrmInicio* inicio = ventana->ventanaInicio.get();
        QVERIFY(inicio->isVisible());
        QVERIFY(inicio->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(inicio->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(inicio->size(), QSize(498, 368));
        QCOMPARE(ventana->windowTitle(), QString("Tramoya 3D scene editor     T R A M O Y A"));
        // Kind 0 is X3D and kind 1 is QVR, the same numbers the root of a scene keeps in
        // tipoEscena. One node looked up in each catalogue shows that both were loaded.
        QCOMPARE(ventana->nodosX3D->tipoEscena, 0);
        QCOMPARE(ventana->nodosQVR->tipoEscena, 1);
        QVERIFY(ventana->nodosX3D->BuscarNodo("Transform"));
        QVERIFY(ventana->nodosQVR->BuscarNodo("HapticDevice"));
        QCOMPARE(ventana->sufijoRutado, std::string("_changed"));
        QCOMPARE(ventana->prefijoRutado, std::string("set_"));
        ventana->TerminarArranque();
        QVERIFY(!ventana->ventanaInicio);
    }

    void lineaDeOrdenes() {
        std::string ejemplo = programa->Ruta("Examples/Example1.x3d");
        std::string otro = programa->Ruta("Examples/Example2.x3d");
        std::string falta = programa->Ruta("Examples/NoExiste.x3d");
        struct Caso {
            std::vector<std::string> argumentos;
            std::vector<std::string> ordenes;
            std::vector<std::string> mensajes;
        } casos[] = {
            {{}, {}, {}},
            // the empty scene stays, and the person is told
            {{falta}, {"PuedeCerrar"}, {"The following file doesn't exist: " + falta}},
            {{ejemplo, otro}, {"PuedeCerrar", "AbrirComo " + ejemplo}, {}},
        };
        // The cases show that the current scene is asked whether it can close before the file is
        // looked for, so a missing file still records PuedeCerrar but no AbrirComo. With two
        // paths, just the first is opened.
        for (const auto& c : casos) {
            // The recorder is shared by the cases of the loop, and the message of the missing file
            // would otherwise count against the next one.
            grabadora->mensajes.clear();
            TMain::Opciones o = Opciones();
            o.argumentos = c.argumentos;
            std::unique_ptr<TMain> ventana;
            QCOMPARE(Construir(o, ventana), -1);
            auto* escena = new EscenaFalsa;
            // The same object is passed twice because it is both the widget and the scene
            // interface. The main window's work area owns it, so escena is valid while ventana
            // lives.
            ventana->PonerVentanaEscena(escena, escena);
            ventana->TerminarArranque();
            QCOMPARE(grabadora->Textos(), c.mensajes);
            // The sizes are compared first because a failed QCOMPARE leaves the function, which
            // keeps the index below within ordenes.
            QCOMPARE(escena->ordenes.size(), c.ordenes.size());
            // Only the beginning has to match: the recording scene adds the kind, and " arbol" if
            // it got a tree, after the path.
            for (size_t i = 0; i < c.ordenes.size(); ++i)
                QVERIFY2(escena->ordenes[i].rfind(c.ordenes[i], 0) == 0,
                         escena->ordenes[i].c_str());
        }
    }

    // The whole road with the real scene window: the command line opens a QVR example with
    // the automatic choice, Save writes it, a failed Save keeps it modified.
    void escenaDeLaLineaDeOrdenes() {
        std::string ejemplo = programa->Ruta("Examples/Example2.x3d");
        TMain::Opciones o = Opciones();
        o.argumentos = {ejemplo};
        std::unique_ptr<TMain> ventana;
        QCOMPARE(Construir(o, ventana), -1);
        // The real scene window has to exist before TerminarArranque, which opens the file named
        // in the arguments.
        ventana->CrearVentanas();
        ventana->TerminarArranque();
        QVERIFY(grabadora->mensajes.empty());
        EscenaAbierta& escena = ventana->frmEscena->Escena();
        QCOMPARE(escena.Fichero(), ejemplo);
        QCOMPARE(int(escena.raiz->GetRaiz()->tipoEscena), 1);
        QVERIFY(!escena.modificada);
        // The first letter of a recent entry keeps the kind, R for QVR and V for X3D, and the path
        // follows. The menu shows the same entry as a number, the bare file name and the kind.
        QCOMPARE(configuracion->ficherosRecientes[0], "R" + ejemplo);
        QCOMPARE(ventana->mnLastFichero[0]->text(), QString("&1 Example2.x3d (QVR)"));
        QCOMPARE(ventana->BarraEstadoEscena->text(), QString("QVR Scene"));
        QVERIFY(ventana->BarraEstadoEstadistica->text().startsWith(" Nodes: "));

        std::string copia = programa->Ruta("Copia.x3d");
        // Giving the scene another name writes nothing; it marks the scene modified, and
        // GuardarEscena then writes to that name without asking for one.
        ventana->frmEscena->PonerFichero(copia);
        QVERIFY(escena.modificada);
        QVERIFY(ventana->GuardarEscena());
        QVERIFY(!escena.modificada);
        std::string texto = ProgramaTemporal::Leer(copia);
        QVERIFY(texto.find("HapticDevice") != std::string::npos);
        // The saved text has to contain CR LF line ends.
        QVERIFY(texto.find("\r\n") != std::string::npos);

        // The folder NoHay does not exist, so opening the file fails with ENOENT, and the message
        // must carry the system's text for that error.
        std::string imposible = programa->Ruta("NoHay/Copia.x3d");
        ventana->frmEscena->PonerFichero(imposible);
        QVERIFY(!ventana->GuardarEscena());
        // The flag has to survive the failure, since the changes are not on disk; the asterisk in
        // the title tells the person so.
        QVERIFY(escena.modificada);
        QCOMPARE(grabadora->Textos(),
                 std::vector<std::string>{"An error occurred while saving the file:" + imposible +
                                          " (" + std::strerror(ENOENT) + ")"});
        QVERIFY(ventana->marcoEscena->windowTitle().startsWith("Scene * "));
    }

    // Open with the automatic kind choice: a file good under both catalogues asks with the
    // tick, one bad under both with the stop sign; F1 on that page opens topic 54.
    // Without a scene on the command line the status bar shows the new scene, as File > New.
    void estadoSinEscena() {
        std::unique_ptr<TMain> ventana;
        QCOMPARE(Construir(Opciones(), ventana), -1);
        ventana->CrearVentanas();
        ventana->TerminarArranque();
        QCOMPARE(ventana->BarraEstadoEscena->text(), QString("X3D Scene"));
        QVERIFY(ventana->BarraEstadoEstadistica->text().startsWith(" Nodes: "));
        // The code page has no text until it is shown, so no line either.
        QVERIFY(ventana->BarraEstadoLineas->text().isEmpty());
    }

    // A scene named by a relative path is opened, and kept in the recent files, by its
    // absolute path, so that Alt+1 finds it from any folder.
    void rutaRelativaDeLaLineaDeOrdenes() {
        const std::filesystem::path antes = std::filesystem::current_path();
        // The argument is relative to this folder, which therefore has to be the current one until
        // TerminarArranque has opened the scene.
        std::filesystem::current_path(programa->carpeta);
        TMain::Opciones o = Opciones();
        o.argumentos = {"Examples/../Examples/Example1.x3d"};
        std::unique_ptr<TMain> ventana;
        QCOMPARE(Construir(o, ventana), -1);
        ventana->CrearVentanas();
        ventana->TerminarArranque();
        // Restored before the comparisons, so that a failure there does not leave later tests in
        // the temporary folder.
        std::filesystem::current_path(antes);
        // canonical drops the ".." and also resolves symbolic links, which the path of a temporary
        // folder may contain.
        const std::string absoluta =
            std::filesystem::canonical(programa->Ruta("Examples/Example1.x3d")).string();
        QCOMPARE(ventana->frmEscena->Escena().Fichero(), absoluta);
        QCOMPARE(configuracion->ficherosRecientes[0], "V" + absoluta);
    }

    // The kind question of a scene named on the command line comes over the main window,
    // already shown.
    void preguntaDelArranqueSobreLaVentana() {
        std::string ruta = programa->Ruta("Ambas.x3d");
        ProgramaTemporal::Escribir(ruta, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                         "<X3D profile=\"Immersive\" version=\"3.0\">\n"
                                         "<Scene>\n<Group/>\n</Scene>\n</X3D>\n");
        TMain::Opciones o = Opciones();
        o.argumentos = {ruta};
        std::unique_ptr<TMain> ventana;
        QCOMPARE(Construir(o, ventana), -1);
        ventana->CrearVentanas();
        int preguntas = 0;
        bool visible = false;
        // Takes the place of the dialog. The state of the window is noted during the question,
        // because after the call the window would be visible even if the question had come too
        // early.
        ventana->elegirTipoEscena = [&](const std::string&, const std::string&) {
            ++preguntas;
            visible = ventana->isVisible() && !ventana->ventanaInicio;
            return false;
        };
        ventana->MostrarYTerminarArranque();
        QCOMPARE(preguntas, 1);
        QVERIFY(visible);
    }

    void eleccionAutomaticaDelTipo_data() {
        QTest::addColumn<QString>("escena");
        QTest::addColumn<bool>("tick");
        QTest::addColumn<bool>("qvr");
        // The tick column is the icon expected on the page, and qvr is the button the test
        // presses. Transform, Shape and Box are good under both catalogues, while Desconocido is
        // an error under both.
        QTest::newRow("valid as both, QVR chosen")
            << "<Transform translation='1 2 3'>\n<Shape>\n<Box/>\n</Shape>\n</Transform>" << true
            << true;
        QTest::newRow("errors under both, X3D chosen")
            << "<Transform>\n<Desconocido/>\n</Transform>" << false << false;
    }
    void eleccionAutomaticaDelTipo() {
        QFETCH(QString, escena);
        QFETCH(bool, tick);
        QFETCH(bool, qvr);
        std::string ruta = programa->Ruta("Ambas.x3d");
        ProgramaTemporal::Escribir(ruta, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                         "<X3D profile=\"Immersive\" version=\"3.0\">\n"
                                         "<Scene>\n" +
                                             escena.toStdString() + "\n</Scene>\n</X3D>\n");
        std::unique_ptr<TMain> ventana;
        QCOMPARE(Construir(Opciones(), ventana), -1);
        ventana->CrearVentanas();
        ventana->TerminarArranque();
        TfrmUtilidad* utilidad = ventana->frmUtilidad;
        QString pagina, mensaje;
        bool conTick = false, conStop = false;
        int tema = -1;
        // AbrirEscena does not return until its question is answered, so the answer is queued
        // beforehand and runs while the dialog waits. The variables captured by reference are
        // still alive then, as the test is inside that call.
        QTimer::singleShot(0, utilidad, [&] {
            pagina = QString::fromStdString(utilidad->PaginaActiva());
            mensaje = utilidad->edElegir->toPlainText();
            // isHidden looks at the panel's own state, whether or not its parents are on screen.
            conTick = !utilidad->pnlTick->isHidden();
            conStop = !utilidad->pnlStop->isHidden();
            // F1 opens the help, which holds up keyClick until it is closed. The step that reads
            // the topic and closes it therefore has to be queued before the key is sent, and the
            // kind button is pressed only after that.
            QTimer::singleShot(0, ventana->frmAyuda, [&] {
                tema = ventana->frmAyuda->TemaActual();
                ventana->frmAyuda->reject();
            });
            QTest::keyClick(utilidad, Qt::Key_F1);
            (qvr ? utilidad->btnQVR : utilidad->btnX3D)->click();
        });
        // The 0 asks for the automatic choice and is not the X3D kind: the first row passes it too
        // and ends with a scene of kind 1.
        ventana->AbrirEscena(0, ruta);
        QCOMPARE(pagina, QString("ElegirQVR_X3D"));
        QCOMPARE(mensaje, QString(tick ? " The file: Ambas.x3d is valid as a X3D and as a QVR "
                                         "scene. Open the file as:"
                                       : " The file: Ambas.x3d contains errors as a X3D and as "
                                         "a QVR scene. Open the file as:"));
        QCOMPARE(conTick, tick);
        QCOMPARE(conStop, !tick);
        QCOMPARE(tema, 54);
        EscenaAbierta& abierta = ventana->frmEscena->Escena();
        QCOMPARE(abierta.Fichero(), ruta);
        QCOMPARE(int(abierta.raiz->GetRaiz()->tipoEscena), qvr ? 1 : 0);
        QCOMPARE(configuracion->ficherosRecientes[0], (qvr ? "R" : "V") + ruta);
    }

    void primeraEjecucion() {
        // Set before the window is built, so that the whole start-up sees a first run;
        // TerminarArranque has to leave it cleared.
        configuracion->primeraEjecucion = true;
        std::unique_ptr<TMain> ventana;
        QCOMPARE(Construir(Opciones(), ventana), -1);
        ventana->TerminarArranque();
        QVERIFY(!configuracion->primeraEjecucion);
        QCOMPARE(ventana->mnLastFichero[0]->text(), QString("&1 Example1.x3d (X3D)"));
        QCOMPARE(ventana->mnLastFichero[1]->text(), QString("&2 Example2.x3d (QVR)"));
        QCOMPARE(ventana->mnLastFichero[2]->text(), QString("&3 Example3.x3d (QVR)"));
        QCOMPARE(ventana->mnLastFichero[3]->text(), QString("&4 Example4.x3d (X3D)"));
        QVERIFY(!grabadora->mensajes.empty());
        QVERIFY(grabadora->mensajes[0].texto.rfind("This is the first time you load Tramoya.", 0) ==
                0);
        // Written back at the end of the run.
        DestruirConfiguraciones();
        // Reads the settings again from the folder, so the checks below see what was saved and not
        // what was in memory. It also leaves a live set for cleanup to destroy.
        CrearConfiguraciones();
        QVERIFY(!configuracion->primeraEjecucion);
        // Index 1 is the second recent file: the entry with R and the full path is the one the
        // menu showed as "&2 Example2.x3d (QVR)".
        QCOMPARE(configuracion->ficherosRecientes[1],
                 "R" + programa->carpeta.string() + "/Examples/Example2.x3d");
    }

    void tresErroresNoTratados() {
        std::unique_ptr<TMain> ventana;
        QCOMPARE(Construir(Opciones(), ventana), -1);
        ventana->TerminarArranque();
        Averiado averiado;
        // Errors of any type count.
        for (int i = 1; i <= 2; ++i) {
            // A different title is set in each round, so the comparison below proves that handling
            // the error put the program's own title back.
            ventana->setWindowTitle("Otro");
            // The first round throws a std::runtime_error and the second an int, and both have to
            // raise the counter.
            QEvent evento(QEvent::Type(i == 1 ? QEvent::User : QEvent::User + 2));
            QCoreApplication::sendEvent(&averiado, &evento);
            QCOMPARE(ventana->erroresNoTratados, i);
            QCOMPARE(ventana->windowTitle(), QString("T R A M O Y A"));
            QVERIFY(grabadora->mensajes.empty());
        }
        int fin = -1;
        try {
            // The third error is the one that ends the program: FinPrograma comes out through
            // sendEvent with code 1. The first two showed no message, so the final one must be
            // alone in the recorder.
            QEvent evento(QEvent::User);
            QCoreApplication::sendEvent(&averiado, &evento);
        } catch (const FinPrograma& f) {
            fin = f.codigo;
        }
        QCOMPARE(fin, 1);
        QCOMPARE(grabadora->mensajes.size(), size_t(1));
        QCOMPARE(grabadora->mensajes[0].tipo, TipoMensaje::Error);
        QCOMPARE(grabadora->mensajes[0].texto, std::string(TEXTO_FINAL));
    }

    // Running out of memory in any handler ends with the memory message and status 1, never
    // an abort, with the main window or without it.
    void sinMemoriaTerminaConUno() {
        Averiado averiado;
        // The round without a window comes first and shows that the message and the code do not
        // depend on a TMain being there.
        for (bool conVentana : {false, true}) {
            std::unique_ptr<TMain> ventana;
            if (conVentana) QCOMPARE(Construir(Opciones(), ventana), -1);
            grabadora->mensajes.clear();
            int fin = -1;
            try {
                // This event throws std::bad_alloc, which ends the program at the first occurrence
                // instead of waiting for a third.
                QEvent evento(QEvent::Type(QEvent::User + 1));
                QCoreApplication::sendEvent(&averiado, &evento);
            } catch (const FinPrograma& f) {
                fin = f.codigo;
            }
            QCOMPARE(fin, 1);
            QCOMPARE(grabadora->Textos(),
                     std::vector<std::string>{"It is not possible to allocate memory."});
            QCOMPARE(grabadora->mensajes[0].tipo, TipoMensaje::Error);
            // Lack of memory is kept out of the count of unhandled errors, so the counter stays at
            // 0.
            if (ventana) QCOMPARE(ventana->erroresNoTratados, 0);
        }
    }
};

// Written out instead of using a Qt Test main macro because the tests need QtAplicacion as the
// application object. It is made before the test object and any widget, and, being declared first,
// is destroyed last.
int main(int argc, char** argv) {
    QtAplicacion aplicacion(argc, argv);
    PruebaArranque prueba;
    return QTest::qExec(&prueba, argc, argv);
}

#include "test_Arranque.moc"
