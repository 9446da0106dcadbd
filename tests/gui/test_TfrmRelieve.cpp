// The relief generator window and the QVR Updates command in the real main window: points
// placed, selected and deleted with the mouse and keys, contours edited and kept, relief
// files, the preview scene in the real X3D viewer (a slot CTest runs as an entry of its
// own), the code pasted under the scene's root, and the catalogue import with its failures.
// With TRAMOYA_CAPTURAS set to a folder, pictures of the window in both modes are saved there.
#include "base/InteraccionGrabadora.h"
#include "catalog/Configuracion.h"
#include "catalog/GestorNodos.h"
#include "model/GestorVRML.h"
#include "model/NodoArbol.h"
#include "shell/TMain.h"
#include "shell/TfrmAyuda.h"
#include "shell/TfrmEscena.h"
#include "tests/gui/MainDePrueba.h"
#include "tests/gui/MainRanuras.h"
#include "tests/support/OrdenExterna.h"
#include "tests/support/ProgramaTemporal.h"
#include "tools/relieve/TfrmRelieve.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

// The parts are joined by the compiler, so TRAMOYA_DATA_DIR has to be a string literal.
const std::string MUESTRAS_QVR = TRAMOYA_DATA_DIR "/../tests/data/qvr";

// Replaces the text the way a user would: the selection makes the first key overwrite the old
// value, and Return makes the window take the new one. Setting the text directly would skip both
// the handling of keys and that last step.
void Escribir(QLineEdit* caja, const QString& texto) {
    caja->setFocus();
    caja->selectAll();
    QTest::keyClicks(caja, texto);
    QTest::keyClick(caja, Qt::Key_Return);
}

// The coordinates are canvas pixels, which are also the units of a point: a press at 30, 30 is
// stored as x 30.0.
void Pulsar(TfrmRelieve& frm, int x, int y) {
    QTest::mouseClick(frm.Canvas, Qt::LeftButton, {}, QPoint(x, y));
}

// Counts the direct children of the root that are nodes, passing over empty places and other
// elements. UltimoIndice() is itself a valid index, hence the <=. When tipos is given it also
// receives the name from each node's catalogue entry, or "?" where a node has none.
int NodosArriba(NodoArbol* raiz, std::vector<std::string>* tipos = nullptr) {
    int n = 0;
    for (int32_t i = 0; i <= raiz->hijos.UltimoIndice(); ++i)
        if (NodoArbol* h = raiz->hijos.Obtener(i); h && h->EsNodo()) {
            ++n;
            if (tipos) tipos->push_back(h->GetNodo()->nodo ? h->GetNodo()->nodo->nombre : "?");
        }
    return n;
}

} // namespace

class PruebaRelieve : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramaTemporal> programa;
    std::unique_ptr<InteraccionGrabadora> grabadora;
    std::unique_ptr<TMain> ventana;
    // The files handed to the viewer, in order. init() puts a function that fills this list in
    // place of the real launch.
    std::vector<std::string> lanzados;

    // The relief window belongs to ventana, so the reference must not be used after
    // ventana.reset().
    TfrmRelieve& Frm() { return *ventana->frmRelieve; }
    // Looked up at each call, so it gives the scene widget that is in the frame at that moment. It
    // is null if the frame holds another kind of widget.
    TfrmEscena* Escena() { return qobject_cast<TfrmEscena*>(ventana->marcoEscena->widget()); }

    // The window's own picture, and on an X server the whole screen as well.
    void Capturar(QWidget* w, const char* nombre) {
        if (const char* carpeta = std::getenv("TRAMOYA_CAPTURAS")) {
            // Gives pending painting time to finish before the picture is taken.
            QTest::qWait(100);
            w->grab().save(QString(carpeta) + "/" + nombre);
            if (std::getenv("DISPLAY") && QGuiApplication::platformName() == "xcb")
                QProcess::execute("import",
                                  {"-window", "root", QString(carpeta) + "/pantalla-" + nombre});
        }
    }

    // Runs the actions once the relief window is open; the actions end it.
    void AlAbrir(std::function<void(TfrmRelieve&)> acciones) {
        // The timer fires inside the loop that the menu command starts. A failed check leaves the
        // actions early but not this function, so the reject() at the end still closes the window
        // and lets the command return.
        QTimer::singleShot(0, this, [this, acciones] {
            if (!QTest::qWaitFor([this] { return Frm().isVisible(); })) {
                QTest::qFail("the relief window did not open", __FILE__, __LINE__);
                return;
            }
            acciones(Frm());
            if (Frm().isVisible()) Frm().reject();
        });
    }

    // The edge cases of the window, in groups; each leaves the window as the next expects.
    // Refused steps, F9's repeats and a preview that cannot be written.
    void CasosVistaPrevia(TfrmRelieve& frm) {
        // Steps refused by Preview: nothing written, no viewer.
        const struct {
            const char* paso;
            const char* mensaje;
        } pasos[] = {
            {"2.9", "The step must be >= 3"},
            {"", "You must specify a number between 0 and 458 (both values not includes)"},
            {"300", "The step must leave at least 2 columns and 2 rows: at most 225.5."},
        };
        for (const auto& p : pasos) {
            grabadora->mensajes.clear();
            frm.edResolucion->setText(p.paso);
            frm.btnPrueba->click();
            QCOMPARE(grabadora->Textos(), std::vector<std::string>{p.mensaje});
        }
        QVERIFY(lanzados.empty());
        QVERIFY(!fs::exists(programa->Ruta("PruebaPerfil.x3d")));

        // F9 once per press: the keyboard's repeats do not preview again.
        frm.edResolucion->setText("20");
        QKeyEvent pulsada(QEvent::KeyPress, Qt::Key_F9, Qt::NoModifier);
        QKeyEvent repetida(QEvent::KeyPress, Qt::Key_F9, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(&frm, &pulsada);
        QApplication::sendEvent(&frm, &repetida);
        QCOMPARE(lanzados.size(), size_t(1));

        // A preview that cannot be written reports it and starts no viewer.
        lanzados.clear();
        grabadora->mensajes.clear();
        fs::remove(programa->Ruta("PruebaPerfil.x3d"));
        fs::create_directories(programa->Ruta("PruebaPerfil.x3d/dentro"));
        frm.btnPrueba->click();
        QVERIFY(lanzados.empty());
        QCOMPARE(grabadora->mensajes.size(), size_t(1));
        QVERIFY(
            grabadora->mensajes[0].texto.starts_with("An error occurred while saving the file:"));
        QVERIFY(fs::is_directory(programa->Ruta("PruebaPerfil.x3d/dentro")));
    }

    // The number and name boxes, and points deleted from the list.
    void CasosCajasYPuntos(TfrmRelieve& frm) {
        // Number boxes take digits, ".", "-" and the exponent form only; a name with a double
        // quote is refused.
        grabadora->mensajes.clear();
        frm.edA->setFocus();
        frm.edA->setText("5");
        QTest::keyClicks(frm.edA, "x,e+2 ");
        QCOMPARE(frm.edA->text(), QString("5e+2"));
        Escribir(frm.edNombrePerfil, "say \"hi\"");
        QCOMPARE(grabadora->Textos(),
                 std::vector<std::string>{"A contour name cannot hold a double quote (\")."});
        QCOMPARE(frm.perfilActual.nombre, std::string("Normal"));

        // Points: Delete in the list removes the selected one.
        Pulsar(frm, 30, 30);
        Pulsar(frm, 60, 60);
        frm.Lista->setFocus();
        QTest::keyClick(frm.Lista, Qt::Key_Delete);
        QCOMPARE(frm.Lista->count(), 1);
        QCOMPARE(frm.relieve.puntos[0].x, 30.0);
        QCOMPARE(frm.imagen.pixelColor(62, 62), QColor(0x7A, 0x96, 0xDF));
    }

    // Contours added, shown, selected and deleted.
    void CasosPerfiles(TfrmRelieve& frm) {
        // Contours: Add only in Contour Design mode and with a name; e1 0 is shown as 1.
        grabadora->mensajes.clear();
        frm.btnAnadirPerfil->click();
        QCOMPARE(grabadora->Textos(),
                 std::vector<std::string>{"To save a contour you need to be in <Contour "
                                          "Design Mode>."});
        frm.rbModoPerfiles->click();
        grabadora->mensajes.clear();
        frm.btnGuardar->click();
        QCOMPARE(grabadora->Textos(),
                 std::vector<std::string>{"To save a relief you need to be in <Relief Design "
                                          "Mode>."});
        grabadora->mensajes.clear();
        frm.edNombrePerfil->clear();
        frm.btnAnadirPerfil->click();
        QCOMPARE(grabadora->Textos(),
                 std::vector<std::string>{"You must specify the current contour."});
        // A scale that five decimals cannot hold is shown whole, so Enter keeps it.
        Escribir(frm.edEscalaVI, "0.0000125");
        QCOMPARE(frm.edEscalaVI->text(), QString("1.25e-05"));
        Escribir(frm.edEscalaVI, "0.03");
        QCOMPARE(frm.edEscalaVI->text(), QString("0.03000"));
        Escribir(frm.ede1, "0");
        QCOMPARE(frm.ede1->text(), QString("1"));
        QCOMPARE(frm.perfilActual.e1, 1.0);
        frm.edNombrePerfil->setText("zeta");
        frm.btnAnadirPerfil->click();
        frm.edNombrePerfil->setText("Alpha");
        Escribir(frm.edA, "20");
        frm.btnAnadirPerfil->click();
        QCOMPARE(frm.ListaPerfiles->count(), 2);
        QCOMPARE(frm.ListaPerfiles->item(0)->text(), QString("Alpha"));
        // The yellow curve of the contour: 20 / (1 + 0) at x 0, half the height up.
        QCOMPARE(frm.imagen.pixelColor(0, 205), QColor(Qt::yellow));
        Capturar(&frm, "relieve-perfil.png");
        frm.ListaPerfiles->setCurrentRow(1);
        QCOMPARE(frm.edNombrePerfil->text(), QString("zeta"));
        QCOMPARE(frm.edA->text(), QString("50"));
        frm.ListaPerfiles->setFocus();
        QTest::keyClick(frm.ListaPerfiles, Qt::Key_Delete);
        QCOMPARE(frm.ListaPerfiles->count(), 1);
    }

private slots:
    void init() {
        programa = std::make_unique<ProgramaTemporal>();
        grabadora = std::make_unique<InteraccionGrabadora>();
        CrearConfiguraciones();
        ventana = MainDePrueba();
        lanzados.clear();
        Frm().lanzarVisor = [this](const std::string& f) { lanzados.push_back(f); };
        ventana->resize(1000, 760);
        ventana->show();
        QVERIFY(QTest::qWaitForWindowExposed(ventana.get()));
    }
    // The window goes first, because it writes the contours file when destroyed and the folder of
    // programa has to exist then. The configuration is destroyed after the window that uses it.
    void cleanup() {
        ventana.reset();
        DestruirConfiguraciones();
        grabadora.reset();
        programa.reset();
    }

    void TheWindowAsItOpens() {
        TfrmRelieve& frm = Frm();
        QCOMPARE(frm.windowTitle(), QString("3D Relief Generator - T R A M O Y A"));
        QCOMPARE(frm.Canvas->size(), QSize(458, 451));
        QCOMPARE(frm.pnlRes->text(), QString("458x451"));
        QCOMPARE(frm.edResolucion->text(), QString("6"));
        QVERIFY(frm.rbModoRelieve->isChecked());
        QVERIFY(frm.rbModoUsarMaximo->isChecked());
        QCOMPARE(frm.edA->text(), QString("50"));
        QCOMPARE(frm.ede1->text(), QString("3"));
        QCOMPARE(frm.edEscalaVI->text(), QString("0.03000"));
        QCOMPARE(frm.edNombrePerfil->text(), QString("Normal"));
        // Background, grid and no point.
        QCOMPARE(frm.imagen.pixelColor(7, 7), QColor(0x7A, 0x96, 0xDF));
        // This pixel is in the same row as the background one at x 7, so the blue is a vertical
        // grid line at x 15.
        QCOMPARE(frm.imagen.pixelColor(15, 7), QColor(0, 0, 0xFF));
        QVERIFY(ventana->mnUtilidadesRelieve->isEnabled());
        QVERIFY(ventana->mnQVRUpdates->isEnabled());
    }

    // Made, saved, loaded, previewed and pasted: the scene reads again without problems.
    void AReliefMadeSavedLoadedAndPasted() {
        const std::string fichero = programa->Ruta("hill.rlv");
        Frm().elegirFicheroGuardar = [&] { return fichero; };
        Frm().elegirFicheroCargar = [&] { return fichero; };
        NodoArbol* raiz = Escena()->Escena().raiz;
        QCOMPARE(NodosArriba(raiz), 0);
        AlAbrir([&](TfrmRelieve& frm) {
            Pulsar(frm, 100, 100);
            Pulsar(frm, 300, 200);
            QCOMPARE(frm.Lista->count(), 2);
            QCOMPARE(frm.Lista->currentRow(), 1);
            QCOMPARE(frm.imagen.pixelColor(300, 200), QColor(Qt::yellow));
            // A press within 5 pixels selects instead of adding.
            Pulsar(frm, 104, 96);
            QCOMPARE(frm.Lista->count(), 2);
            QCOMPARE(frm.Lista->currentRow(), 0);
            Escribir(frm.edA, "80");
            Escribir(frm.edNombrePerfil, "High");
            QCOMPARE(frm.relieve.puntos[0].perfil.A, 80.0);
            QCOMPARE(frm.Lista->item(0)->text(), QString("100 100 High"));
            QCOMPARE(frm.relieve.puntos[1].perfil.A, 50.0);
            Capturar(&frm, "relieve-puntos.png");
            frm.btnGuardar->click();
            const std::vector<PuntoRelieve> hechos = frm.relieve.puntos;
            frm.btnIniciar->click();
            QCOMPARE(frm.Lista->count(), 0);
            QCOMPARE(frm.edNombrePerfil->text(), QString("Normal"));
            frm.btnCargar->click();
            QVERIFY(frm.relieve.puntos == hechos);
            QCOMPARE(frm.Lista->count(), 2);
            QCOMPARE(frm.Lista->currentRow(), 0);
            QCOMPARE(frm.edA->text(), QString("80"));
            Escribir(frm.edResolucion, "10");
            QTest::keyClick(&frm, Qt::Key_F9);
            frm.btnAceptar->click();
        });
        ventana->mnUtilidadesRelieve->trigger();
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(grabadora->Textos(), std::vector<std::string>{});

        const std::string prueba = programa->Ruta("PruebaPerfil.x3d");
        QCOMPARE(lanzados, std::vector<std::string>{prueba});
        std::vector<std::string> tipos;
        QCOMPARE(NodosArriba(raiz, &tipos), 4);
        QCOMPARE(tipos, (std::vector<std::string>{"Viewpoint", "DirectionalLight",
                                                  "DirectionalLight", "Transform"}));
        QVERIFY(Escena()->Escena().modificada);
        Capturar(ventana.get(), "escena-relieve.png");

        // The scene as it would be saved reads again without problems.
        ListaLineas texto, problemas;
        ventana->gestorVRML->EscribirEscena(raiz, &texto, Escena()->Escena().NumeroElementos());
        NodoArbol* leida =
            ventana->gestorVRML->LeerEscena(&texto, &problemas, false, nullptr, false, 0, "x.x3d");
        QVERIFY(leida);
        QVERIFY2(problemas.empty(), problemas.empty() ? "" : problemas[0].c_str());
        QCOMPARE(NodosArriba(leida), 4);
        NodoArbol::BorrarSubarbol(leida);
        // One undo step takes the whole relief out again.
        ventana->mnDeshacerClick();
        QCOMPARE(NodosArriba(Escena()->Escena().raiz), 0);
        ventana->mnRehacerClick();
        QCOMPARE(NodosArriba(Escena()->Escena().raiz), 4);
    }

    // The preview scene in the real viewer, an entry of its own: view3dscene and xvfb-run
    // missing fail it, unless TRAMOYA_SIN_JUECES_OK=1 allows the skip.
    void ThePreviewSceneInTheViewer() {
        if (!fs::exists("/usr/bin/view3dscene") || !fs::exists("/usr/bin/xvfb-run")) {
            if (SinJuecesPermitido()) QSKIP("view3dscene or xvfb-run is not installed");
            QFAIL("view3dscene or xvfb-run is not installed (tramoya.sh installs them; "
                  "TRAMOYA_SIN_JUECES_OK=1 allows the skip)");
        }
        AlAbrir([](TfrmRelieve& frm) {
            Pulsar(frm, 100, 100);
            Pulsar(frm, 300, 200);
            Escribir(frm.edA, "80");
            Escribir(frm.edResolucion, "10");
            frm.btnPrueba->click();
        });
        ventana->mnUtilidadesRelieve->trigger();
        QVERIFY(!QTest::currentTestFailed());
        const std::string prueba = programa->Ruta("PruebaPerfil.x3d");
        QCOMPARE(lanzados, std::vector<std::string>{prueba});
        QProcess visor;
        visor.setProcessChannelMode(QProcess::MergedChannels);
        const QString foto = QString::fromStdString(programa->Ruta("preview.png"));
        visor.start("timeout", {"120", "xvfb-run", "-a", "view3dscene",
                                QString::fromStdString(prueba), "--screenshot", "0", foto});
        QVERIFY(visor.waitForFinished(150000));
        const QString salida = QString::fromLocal8Bit(visor.readAll());
        QVERIFY2(visor.exitStatus() == QProcess::NormalExit && visor.exitCode() == 0,
                 qPrintable(salida));
        QVERIFY2(!salida.contains("Error", Qt::CaseInsensitive), qPrintable(salida));
        QVERIFY(fs::exists(foto.toStdString()));
        if (const char* carpeta = std::getenv("TRAMOYA_CAPTURAS"))
            fs::copy_file(foto.toStdString(), std::string(carpeta) + "/relieve-visor.png",
                          fs::copy_options::overwrite_existing);
    }

    void AFailedAcceptOrCancelLeavesTheScene() {
        NodoArbol* raiz = Escena()->Escena().raiz;
        AlAbrir([this](TfrmRelieve& frm) {
            // F1 shows the relief generator's topic in the (modal) help window.
            int tema = -1;
            // The help window is modal, so the key press below returns only after it closes. The
            // reader is queued beforehand for that reason, and its reference to tema stays valid
            // meanwhile. If the help does not appear, tema keeps its -1 and the comparison with 47
            // fails.
            QTimer::singleShot(0, this, [this, &tema] {
                if (QTest::qWaitFor([this] { return ventana->frmAyuda->isVisible(); }))
                    tema = ventana->frmAyuda->TemaActual();
                ventana->frmAyuda->close();
            });
            QTest::keyClick(&frm, Qt::Key_F1);
            QCOMPARE(tema, 47);
            Pulsar(frm, 50, 50);
            Escribir(frm.edResolucion, "2.9");
            frm.btnAceptar->click();
        });
        ventana->mnUtilidadesRelieve->trigger();
        QCOMPARE(grabadora->Textos(), std::vector<std::string>{"The step must be >= 3"});
        AlAbrir([](TfrmRelieve& frm) {
            // The step is valid this time, so it is the cancelling, and not a refusal, that has to
            // keep the scene empty.
            Escribir(frm.edResolucion, "6");
            frm.btnCancelar->click();
        });
        ventana->mnUtilidadesRelieve->trigger();
        QCOMPARE(NodosArriba(raiz), 0);
        QCOMPARE(Frm().Lista->count(), 1); // the points stay for the next opening
    }

    void IntoAQVRScene() {
        // Queued beforehand as the reply to the question that the new scene command asks.
        grabadora->respuestas = {Respuesta::No}; // the new scene before is dropped
        ventana->mnNuevaEscenaQVRClick();
        // Taken after the command, since the new scene is the one that has to receive the relief.
        NodoArbol* raiz = Escena()->Escena().raiz;
        QCOMPARE(raiz->GetRaiz()->tipoEscena, uint8_t(1));
        AlAbrir([](TfrmRelieve& frm) {
            Pulsar(frm, 200, 200);
            // A step of 30 on a canvas of 458 by 451 gives a much coarser relief than the default
            // 6, which is enough to check the paste.
            Escribir(frm.edResolucion, "30");
            frm.btnAceptar->click();
        });
        ventana->mnUtilidadesRelieve->trigger();
        QCOMPARE(NodosArriba(raiz), 4);
        ListaLineas texto, problemas;
        ventana->gestorVRML->EscribirEscena(raiz, &texto, Escena()->Escena().NumeroElementos());
        // Read as kind 1, the QVR one, to match the scene; the X3D test passes 0 here.
        NodoArbol* leida =
            ventana->gestorVRML->LeerEscena(&texto, &problemas, false, nullptr, false, 1, "q.x3d");
        QVERIFY(leida);
        QVERIFY2(problemas.empty(), problemas.empty() ? "" : problemas[0].c_str());
        QCOMPARE(NodosArriba(leida), 4);
        NodoArbol::BorrarSubarbol(leida);
    }

    void EdgeCasesOfTheWindow() {
        TfrmRelieve& frm = Frm();
        frm.show();
        QVERIFY(QTest::qWaitForWindowActive(&frm));
        for (auto casos : {&PruebaRelieve::CasosVistaPrevia, &PruebaRelieve::CasosCajasYPuntos,
                           &PruebaRelieve::CasosPerfiles}) {
            (this->*casos)(frm);
            if (QTest::currentTestFailed()) return;
        }
        frm.hide();

        // The contours are written at the end of the program, sorted, one line each.
        const std::string perfiles = programa->Ruta("Config/Perfiles.cfg");
        QVERIFY(!fs::exists(perfiles));
        ventana.reset();
        QCOMPARE(ProgramaTemporal::Leer(perfiles),
                 std::string("\"Alpha\" 20 1 1 0 0 1 1 1 0.03\r\n"));
    }

    void QVRUpdates() {
        const std::string catalogo = programa->Ruta("Config/Nodos QVR.cfg");
        const std::string viejo = ProgramaTemporal::Leer(catalogo);
        const int enMemoria = ventana->nodosQVR->NumNodos();
        // The chooser below captures this string by reference, so assigning to it sets the folder
        // for the next run. While it is empty, the command counts as cancelled.
        std::string carpeta;
        ventana->elegirCarpetaQVR = [&] { return carpeta; };

        ventana->mnQVRUpdates->trigger(); // cancelled
        QCOMPARE(ProgramaTemporal::Leer(catalogo), viejo);
        QVERIFY(grabadora->mensajes.empty());

        // An existing folder without QVR text files: the command has to say so and not write an
        // empty catalogue.
        carpeta = programa->Ruta("Images");
        ventana->mnQVRUpdates->trigger();
        QCOMPARE(grabadora->Textos(),
                 std::vector<std::string>{"There are no QVR txt files in the selected folder."});

        // The configured file is written, and only that one.
        grabadora->mensajes.clear();
        // Another file name lets the test tell the written catalogue from the one in use, whose
        // text must stay the same.
        configuracion->ficheroNodosQVR = "Nodos QVR nuevos.cfg";
        carpeta = MUESTRAS_QVR;
        ventana->mnQVRUpdates->trigger();
        QCOMPARE(grabadora->Textos(),
                 std::vector<std::string>{
                     "Tramoya must be restarted in order the change takes effect."});
        QCOMPARE(ProgramaTemporal::Leer(catalogo), viejo);
        // The import changes the file and not the loaded catalogue, which is why the message asks
        // for a restart.
        QCOMPARE(ventana->nodosQVR->NumNodos(), enMemoria);
        GestorNodos leido;
        leido.Cargar(programa->Ruta("Config/Nodos QVR nuevos.cfg"), 1, *ventana->tiposQVR);
        QCOMPARE(leido.NumNodos(), 7);

        // A catalogue that cannot be written: the save error, no restart message.
        grabadora->mensajes.clear();
        // Again a folder that is not empty stands where the file should go, so the save fails. The
        // single message expected below also proves that no restart is announced.
        fs::create_directories(programa->Ruta("Config/Bloqueado.cfg/dentro"));
        configuracion->ficheroNodosQVR = "Bloqueado.cfg";
        ventana->mnQVRUpdates->trigger();
        QCOMPARE(grabadora->mensajes.size(), size_t(1));
        QCOMPARE(grabadora->mensajes[0].tipo, TipoMensaje::Error);
        QVERIFY(
            grabadora->mensajes[0].texto.starts_with("An error occurred while saving the file:"));
        QVERIFY(fs::is_directory(programa->Ruta("Config/Bloqueado.cfg/dentro")));
        // Restores the name and clears modificado, so that the window closes with the
        // configuration marked as unchanged.
        configuracion->ficheroNodosQVR = "Nodos QVR.cfg";
        configuracion->modificado = false;
    }
};

TRAMOYA_QTEST_MAIN(PruebaRelieve)
#include "test_TfrmRelieve.moc"
