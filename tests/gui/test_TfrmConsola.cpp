// The viewer console and the Run commands with a stand-in loader (a shell script that
// prints, reads its input and exits with a chosen code): live output, input, exit codes,
// line choice, a loader that prints 10 MB, and which file each viewer is started on.
#include "base/InteraccionGrabadora.h"
#include "catalog/Configuracion.h"
#include "catalog/GestorNodos.h"
#include "model/GestorVRML.h"
#include "shell/TEjecutor.h"
#include "shell/TfrmConsola.h"
#include "tests/gui/EscenaFalsa.h"
#include "tests/support/CatalogosPrueba.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <memory>

class PruebaTfrmConsola : public QObject {
    Q_OBJECT

    std::unique_ptr<CatalogosPrueba> catalogos;
    std::unique_ptr<InteraccionGrabadora> grabadora;
    std::unique_ptr<TfrmConsola> consola;
    std::string cargador, escena;

    Ejecucion::Lanzamiento Lanzamiento() {
        return {cargador, {escena}, catalogos->programa.carpeta.string(), true, true};
    }
    bool Arrancar(const char* modo) {
        qputenv("CARGADOR_FALSO", modo);
        return consola->Iniciar(Lanzamiento(), true);
    }
    bool EsperarFin() {
        QSignalSpy fin(consola.get(), &TfrmConsola::Terminado);
        return !consola->Ejecutando() || fin.wait(20000);
    }
    QString Texto() const { return consola->Memo->toPlainText(); }
    // A click on the memo at the character position.
    void Clic(int posicion) {
        QTextCursor cursor(consola->Memo->document());
        cursor.setPosition(posicion);
        const QPoint punto = consola->Memo->cursorRect(cursor).center();
        QTest::mouseClick(consola->Memo->viewport(), Qt::LeftButton, {}, punto);
    }

private slots:
    void init() {
        grabadora = std::make_unique<InteraccionGrabadora>();
        catalogos = std::make_unique<CatalogosPrueba>();
        cargador = catalogos->programa.Ruta("CargadorFalso.sh");
        std::filesystem::copy_file(std::string(TRAMOYA_DATA_DIR) + "/../tests/gui/CargadorFalso.sh",
                                   cargador);
        std::filesystem::permissions(cargador, std::filesystem::perms::owner_all);
        escena = catalogos->programa.Ruta("Examples/Example1.x3d");
        configuracion->visorQVR = cargador;
        configuracion->visorX3D = cargador;
        configuracion->esperaConsola = 20;
        Ejecucion::PonerCarpetaCopiasNuevas(catalogos->programa.Ruta("nuevas"));
        std::filesystem::create_directories(catalogos->programa.Ruta("nuevas"));
        consola = std::make_unique<TfrmConsola>();
        grabadora->mensajes.clear();
    }
    void cleanup() {
        consola.reset();
        Ejecucion::PonerCarpetaCopiasNuevas("");
        qunsetenv("CARGADOR_FALSO");
        qunsetenv("CARGADOR_SALIDA");
        qunsetenv("CARGADOR_REGISTRO");
        catalogos.reset();
        grabadora.reset();
    }

    void LineasEnVivoYEntrada() {
        consola->show();
        QVERIFY(Arrancar("eco"));
        QVERIFY(!consola->cierrePermitido);
        QVERIFY(!consola->pnlIrA->isVisible());
        // The first line shows while the loader still waits for its input, which runs in
        // the scene's folder.
        QTRY_VERIFY(Texto().contains("Loading"));
        QCOMPARE(Texto().split('\n').front(),
                 QString::fromStdString("Loading " + escena + " in " +
                                        catalogos->programa.carpeta.string()));
        QVERIFY(consola->Ejecutando());
        QTest::keyClick(consola->Memo, Qt::Key_Escape); // refused while it runs
        QVERIFY(consola->isVisible());
        QTest::keyClicks(consola->Memo, "hola");
        QTest::keyClick(consola->Memo, Qt::Key_Return);
        QVERIFY(EsperarFin());
        QVERIFY(Texto().contains("hola\nread: hola"));
        QVERIFY(!consola->hayError);
        QVERIFY(consola->cierrePermitido);
        QVERIFY(consola->Memo->isReadOnly());
        QVERIFY(!consola->isVisible()); // success closes the console
    }

    void CodigosDeSalida_data() {
        QTest::addColumn<QByteArray>("modo");
        QTest::addColumn<QByteArray>("salida");
        QTest::addColumn<bool>("error");
        QTest::newRow("cero") << QByteArray("") << QByteArray("0") << false;
        QTest::newRow("distinto de cero") << QByteArray("") << QByteArray("2") << true;
        QTest::newRow("error y linea") << QByteArray("error") << QByteArray("") << true;
        // Messages on the error pipe with exit code 0: the exit code decides.
        QTest::newRow("avisos") << QByteArray("avisos") << QByteArray("0") << false;
    }
    void CodigosDeSalida() {
        QFETCH(QByteArray, modo);
        QFETCH(QByteArray, salida);
        QFETCH(bool, error);
        qputenv("CARGADOR_SALIDA", salida);
        consola->show();
        QVERIFY(Arrancar(modo.constData()));
        QVERIFY(EsperarFin());
        QCOMPARE(consola->hayError, error);
        // After an unsuccessful run with the line offer the console stays for a click.
        QCOMPARE(consola->isVisible(), error);
        QCOMPARE(consola->pnlIrA->isVisible(), error);
    }

    void EleccionDeLinea() {
        qputenv("CARGADOR_FALSO", "error");
        int pasos = 0;
        QTimer sondeo;
        connect(&sondeo, &QTimer::timeout, this, [&] {
            if (!consola->isVisible() || !consola->pnlIrA->isVisible() || pasos > 0) return;
            ++pasos;
            const QString texto = Texto();
            Clic(texto.indexOf("in line 123") + 4); // a word: nothing
            QVERIFY(consola->isVisible());
            // Inside the number (the temporary folder in the first line has digits too).
            Clic(texto.indexOf("in line 123") + 9);
        });
        sondeo.start(50);
        const int linea = consola->EjecutarConConsola(Lanzamiento(), true);
        QCOMPARE(pasos, 1);
        QCOMPARE(linea, 123);
        QVERIFY(!consola->isVisible());

        // The messages stay for VerConsola; the next run shows only its own.
        QVERIFY(Texto().contains("Error in line 123"));
        qputenv("CARGADOR_SALIDA", "0");
        QVERIFY(Arrancar(""));
        QVERIFY(EsperarFin());
        QVERIFY(!Texto().contains("Error"));
    }

    void VerConsolaSinEjecucion() {
        QTimer::singleShot(100, consola.get(), [this] {
            QVERIFY(consola->isVisible());
            QVERIFY(consola->pnlIrA->isVisible());
            QTest::keyClick(consola->Memo, Qt::Key_Escape);
        });
        QCOMPARE(consola->VerConsola(), -1);
        QCOMPARE(Texto(), QString());
    }

    void CaracterPartidoYNulo() {
        QVERIFY(Arrancar("utf8"));
        QVERIFY(EsperarFin());
        QCOMPARE(Texto().split('\n').value(1), QString::fromUtf8("caña\u2400b"));
    }

    void CargadorQueNoArranca() {
        const std::string noEjecutable = catalogos->programa.Ruta("Config/General.cfg");
        Ejecucion::Lanzamiento l{noEjecutable, {escena}, "", true, true};
        QCOMPARE(consola->EjecutarConConsola(l, true), -1);
        QCOMPARE(grabadora->mensajes.size(), size_t(1));
        QVERIFY(grabadora->mensajes[0].texto.starts_with("The QVR loader could not be started: " +
                                                         noEjecutable));
        QVERIFY(consola->cierrePermitido);
    }

    // A loader that prints 10 MB: every paint asked for is served within 100 ms while the
    // output comes in, and all of it is shown.
    void CargadorCharlatan() {
        consola->show();
        QVERIFY(QTest::qWaitForWindowExposed(consola.get()));
        auto* sonda = new QLabel("sonda", consola.get());
        sonda->show();
        QElapsedTimer reloj;
        reloj.start();
        qint64 ultimaPintura = 0, peorEspera = 0;
        struct Filtro : QObject {
            std::function<void()> alPintar;
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == QEvent::Paint) alPintar();
                return false;
            }
        } filtro;
        filtro.alPintar = [&] {
            const qint64 ahora = reloj.elapsed();
            peorEspera = std::max(peorEspera, ahora - ultimaPintura);
            ultimaPintura = ahora;
        };
        sonda->installEventFilter(&filtro);
        QTimer pedir;
        connect(&pedir, &QTimer::timeout, sonda, [sonda] { sonda->update(); });
        pedir.start(10);
        QVERIFY(Arrancar("charlatan"));
        ultimaPintura = reloj.elapsed();
        QVERIFY(EsperarFin());
        pedir.stop();
        sonda->removeEventFilter(&filtro);
        qInfo("10 MB shown in %lld ms; longest wait for a paint %lld ms", reloj.elapsed(),
              peorEspera);
        QVERIFY2(peorEspera < 100, qPrintable(QString::number(peorEspera)));
        const int lineas = 10485760 / 99; // the last line has no line end
        QCOMPARE(consola->Memo->document()->characterCount(),
                 int(Texto().split('\n').front().size()) + 1 + 10485760 + lineas + 1);
    }

    // Run: an unmodified scene from its own file, a modified one from its test copy, a copy
    // that cannot be written runs nothing, and a missing viewer says so.
    void EjecutarElFicheroOSuCopia() {
        GestorVRML gestor;
        catalogos->PonerEn(gestor);
        TEjecutor ejecutor(consola.get());
        configuracion->consolaQVR = false;
        const std::string registro = catalogos->programa.Ruta("registro.txt");
        qputenv("CARGADOR_FALSO", "registro");
        qputenv("CARGADOR_REGISTRO", QByteArray::fromStdString(registro));
        auto registrado = [&] {
            (void)QTest::qWaitFor([&] { return ProgramaTemporal::Leer(registro).ends_with("\n"); },
                                  10000);
            std::string r = ProgramaTemporal::Leer(registro);
            std::filesystem::remove(registro);
            return r;
        };
        const std::string carpeta = catalogos->programa.carpeta.string() + "/Examples";
        EscenaFalsa ventana;
        ventana.Nueva(escena, 0);
        ventana.escena.modificada = false;
        QCOMPARE(ejecutor.Ejecutar(ventana, gestor, 0), -1);
        QCOMPARE(registrado(), carpeta + "|1|" + escena + "\n");

        const std::string copia = carpeta + "/Example1_(testing).x3d";
        ventana.escena.modificada = true;
        ejecutor.Ejecutar(ventana, gestor, 2);
        QCOMPARE(registrado(), carpeta + "|1|" + copia + "\n");
        QVERIFY(ProgramaTemporal::Leer(copia).find("<X3D") != std::string::npos);

        // A never-saved scene's copy goes to the folder for new scenes.
        ventana.Nueva("?:\\New Scene.x3d", 0);
        ejecutor.Ejecutar(ventana, gestor, 1);
        const std::string nueva = catalogos->programa.Ruta("nuevas") + "/New Scene_(testing).x3d";
        QCOMPARE(registrado(), catalogos->programa.Ruta("nuevas") + "|1|" + nueva + "\n");

        // The copy cannot be written (its name is a folder): no viewer on the old copy.
        std::filesystem::remove(copia);
        std::filesystem::create_directory(copia);
        ventana.Nueva(escena, 0);
        grabadora->mensajes.clear();
        ejecutor.Ejecutar(ventana, gestor, 1);
        // the message, then the system's reason
        QCOMPARE(grabadora->Textos().size(), size_t(1));
        QVERIFY(grabadora->Textos()[0].starts_with("An error occurred while saving the file:" +
                                                   copia + " ("));
        QTest::qWait(300);
        QVERIFY(!std::filesystem::exists(registro));

        // A missing viewer, for both kinds.
        configuracion->visorX3D = catalogos->programa.Ruta("no/view3dscene");
        configuracion->visorQVR = catalogos->programa.Ruta("no/QVRLoad");
        grabadora->mensajes.clear();
        ejecutor.LanzarVisor(escena, 1, 0);
        ejecutor.LanzarVisor(escena, 2, 0);
        const std::string aviso = " You can use the settings window to specify the right path.";
        QCOMPARE(grabadora->Textos(),
                 (std::vector<std::string>{
                     "The following file doesn't exist: " + configuracion->visorX3D + aviso,
                     "The following file doesn't exist: " + configuracion->visorQVR + aviso}));
    }
};

QTEST_MAIN(PruebaTfrmConsola)
#include "test_TfrmConsola.moc"
