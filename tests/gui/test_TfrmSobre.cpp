// The about box with its clips: the frame plays once, then the marks start and the
// addresses appear; Esc stops everything; the addresses open mail. With TRAMOYA_CAPTURAS set
// to a folder, pictures of the box while the frame plays and after it are saved there.
#include "base/InteraccionGrabadora.h"
#include "catalog/Configuracion.h"
#include "shell/TfrmSobre.h"
#include "tests/support/ProgramaTemporal.h"

#include <QLabel>
#include <QMovie>
#include <QtTest>
#include <cstdlib>
#include <filesystem>
#include <memory>

// Opens the about box as the program does and checks what it shows, plays and closes. When its
// clips load, MostrarAcercaDe holds the test until the box closes, so the steps for an open box
// are queued on a timer first and run inside that call. The clips come from the Config folder of a
// temporary program, which a test can spoil freely. init makes that folder, the message recorder
// and the configurations afresh for each test, and cleanup undoes them in reverse order.
class PruebaSobre : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramaTemporal> programa;
    std::unique_ptr<InteraccionGrabadora> grabadora;

    std::string Clips() const { return programa->Ruta("Config"); }
    static void Capturar(QWidget* w, const char* nombre) {
        if (const char* carpeta = std::getenv("TRAMOYA_CAPTURAS"))
            w->grab().save(QString(carpeta) + "/" + nombre);
    }

private slots:
    void init() {
        programa = std::make_unique<ProgramaTemporal>();
        grabadora = std::make_unique<InteraccionGrabadora>();
        CrearConfiguraciones();
    }
    void cleanup() {
        DestruirConfiguraciones();
        grabadora.reset();
        programa.reset();
    }

    void ClipsMissingOrRefused() {
        for (const char* clip : {"AnimPrograma.cfg", "QVRAnim.cfg"}) {
            ProgramaTemporal otro;
            // Each round spoils its own temporary program, so that just one clip is missing at a
            // time.
            std::filesystem::remove(otro.Ruta(std::string("Config/") + clip));
            TfrmSobre sobre(otro.Ruta("Config"), "https://tramoya.example.org/");
            QVERIFY(!sobre.clipsListos);
            grabadora->mensajes.clear();
            // No closing step is queued: with a clip missing the call must show its message and
            // return by itself.
            sobre.MostrarAcercaDe();
            QCOMPARE(grabadora->Textos(),
                     std::vector<std::string>{"The configuration files don't exist."});
            QCOMPARE(grabadora->mensajes[0].tipo, TipoMensaje::Error);
        }
        // Here the clip exists but its content is unusable, which must clear the same flag.
        ProgramaTemporal::Escribir(programa->Ruta("Config/VRMLAnim.cfg"), "not a clip");
        TfrmSobre sobre(Clips(), "https://tramoya.example.org/");
        QVERIFY(!sobre.clipsListos);
    }

    void FramePlaysOnceThenTheAddressesAppear() {
        TfrmSobre sobre(Clips(), "https://tramoya.example.org/");
        QVERIFY(sobre.clipsListos);
        QCOMPARE(sobre.animCuadro->frameCount(), 88);
        QCOMPARE(sobre.animPrograma->frameCount(), 76);
        QStringList abiertas;
        // Clicks are recorded here instead of starting a mail program or a browser.
        sobre.abrirDireccion = [&abiertas](const QString& d) { abiertas << d; };
        // A failed check returns from the lambda alone; this flag, set by its last line, tells the
        // test that all steps ran.
        bool comprobado = false;
        QTimer::singleShot(0, &sobre, [&] {
            QVERIFY(sobre.isVisible());
            QCOMPARE(sobre.animCuadro->state(), QMovie::Running);
            QCOMPARE(sobre.animPrograma->state(), QMovie::Running);
            QVERIFY(!sobre.lbMail[0]->isVisible());
            QVERIFY(!sobre.LogoVRML->isVisible());
            QTest::qWait(1500);
            Capturar(&sobre, "sobre-cuadro.png");
            // Polls while events keep running, so the frame can finish; the checks below hold only
            // after that.
            QTRY_VERIFY_WITH_TIMEOUT(sobre.lbMail[2]->isVisible(), 15000);
            QVERIFY(!sobre.Cuadro->isVisible());
            QVERIFY(sobre.ImgCuadro->isVisible());
            QCOMPARE(sobre.animVRML->state(), QMovie::Running);
            QCOMPARE(sobre.animQVR->state(), QMovie::Running);
            QTest::qWait(800);
            Capturar(&sobre, "sobre-final.png");

            // sendEvent delivers at once and needs no real pointer. Entering the background later
            // on clears the mark.
            QEvent entrar(QEvent::Enter);
            QApplication::sendEvent(sobre.lbMail[1], &entrar);
            QVERIFY(sobre.lbMail[1]->font().underline());
            QVERIFY(sobre.lbMail[1]->styleSheet().contains("lime"));
            QVERIFY(!sobre.lbMail[0]->font().underline());
            QApplication::sendEvent(sobre.Label1, &entrar); // acts as the third address
            QVERIFY(sobre.lbMail[2]->font().underline());
            QApplication::sendEvent(sobre.imgFondo, &entrar);
            QVERIFY(!sobre.lbMail[2]->font().underline());

            // Opening an address leaves the box open, so Esc is still needed to end
            // MostrarAcercaDe.
            QTest::mouseClick(sobre.lbMail[0], Qt::LeftButton);
            QTest::mouseClick(sobre.imgTramoya, Qt::LeftButton);
            QVERIFY(sobre.isVisible());
            QTest::keyClick(&sobre, Qt::Key_Escape);
            comprobado = true;
        });
        sobre.MostrarAcercaDe();
        if (sobre.isVisible()) sobre.reject();
        QVERIFY(comprobado);
        QCOMPARE(abiertas, (QStringList{"mailto:equipo@tramoya.example.org",
                                        "https://tramoya.example.org/"}));
        for (QMovie* m : {sobre.animCuadro, sobre.animPrograma, sobre.animVRML, sobre.animQVR})
            QCOMPARE(m->state(), QMovie::NotRunning);
    }

    void EscWhileTheFramePlaysStopsEverything() {
        TfrmSobre sobre(Clips(), "https://tramoya.example.org/");
        // At 300 ms the frame must still be playing, as the first check confirms, so Esc comes
        // before the marks start.
        QTimer::singleShot(300, &sobre, [&] {
            QCOMPARE(sobre.animCuadro->state(), QMovie::Running);
            QTest::keyClick(&sobre, Qt::Key_Escape);
        });
        sobre.MostrarAcercaDe();
        QVERIFY(!sobre.isVisible());
        QVERIFY(!sobre.lbMail[0]->isVisible());
        for (QMovie* m : {sobre.animCuadro, sobre.animPrograma, sobre.animVRML, sobre.animQVR})
            QCOMPARE(m->state(), QMovie::NotRunning);
        // a click on the background closes it too
        QTimer::singleShot(100, &sobre, [&] { QTest::mouseClick(sobre.imgFondo, Qt::LeftButton); });
        // The same box is opened again, so closing it early must leave it usable.
        sobre.MostrarAcercaDe();
        QVERIFY(!sobre.isVisible());
    }
};

QTEST_MAIN(PruebaSobre)
#include "test_TfrmSobre.moc"
