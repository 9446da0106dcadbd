// The main window's commands on a recording scene window: menus, recent files, the
// status bar, save and save as (also when the file cannot be written), search, copy,
// the tools layout and the help topics.
#include "base/InteraccionGrabadora.h"
#include "catalog/Configuracion.h"
#include "model/GestorVRML.h"
#include "shell/TMain.h"
#include "shell/TfrmAyuda.h"
#include "shell/TfrmEscena.h"
#include "tests/gui/DialogoFichero.h"
#include "tests/gui/EscenaFalsa.h"
#include "tests/gui/MainDePrueba.h"
#include "tests/support/FicheroGzip.h"
#include "tests/support/ProgramaTemporal.h"
#include "tests/support/VolcadoArbol.h"
#include "widgets/QtTexto.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QtTest>
#include <cerrno>
#include <cstring>
#include <memory>

// Runs the real main window's commands against EscenaFalsa, which holds a scene and records the
// orders it gets. Most tests trigger a menu action or call the command's method, then compare the
// recorded orders, the configuration, the files on disk and the recorded messages. File dialogs
// run nested inside the command, so ResponderDialogo must be called before it. Two tests replace
// the window by one with the real scene window, because they depend on how files are really read.
// The configuration is global, so it is made before the window and destroyed after it in each
// test.
class PruebaTMain : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramaTemporal> programa;
    std::unique_ptr<InteraccionGrabadora> grabadora;
    std::unique_ptr<TMain> ventana;
    // Belongs to the window that init makes. The tests that put another window in its place must
    // not use it afterwards.
    EscenaFalsa* escena = nullptr;

    // Actions are found by their object name. The result is null for an unknown name, which the
    // menu test checks before it uses it.
    QAction* Orden(const char* nombre) { return ventana->findChild<QAction*>(nombre); }

private slots:
    void init() {
        programa = std::make_unique<ProgramaTemporal>();
        grabadora = std::make_unique<InteraccionGrabadora>();
        CrearConfiguraciones();
        // File dialogs open in the last folder, so it is set to the temporary one before the
        // window exists.
        configuracion->ultimaCarpeta = programa->carpeta.string();
        ventana = MainConEscenaFalsa(escena);
        ventana->resize(1000, 760);
        ventana->show();
        QVERIFY(QTest::qWaitForWindowExposed(ventana.get()));
    }
    // The reverse of init: the window is destroyed while the configuration and the recorder it
    // works with are still there.
    void cleanup() {
        ventana.reset();
        DestruirConfiguraciones();
        grabadora.reset();
        programa.reset();
    }

    // The table is the expected state just after the start. An action renamed, retitled, given
    // another key or enabled at another time shows up here under its object name.
    void menusYAtajos() {
        struct Caso {
            const char* nombre;
            const char* titulo;
            QKeySequence atajo;
            bool activa;
        } casos[] = {
            {"mnNuevaEscenaX3D", "New &X3D Scene", {}, true},
            {"mnNuevaEscenaQVR", "&New QVR Scene", {}, true},
            {"mnAbrirEscena", "&Open", {}, true},
            {"mnAbrirEscenaX3D", "Open X3D Scene", {}, true},
            {"mnAbrirEscenaQVR", "Open QVR Scene", {}, true},
            {"mnGuardar", "&Save", QKeySequence("Ctrl+S"), true},
            {"mnGuardarComo", "Save &as", {}, true},
            {"mnSalir", "E&xit", {}, true},
            {"mnDeshacer", "&Undo", QKeySequence("Ctrl+Z"), false},
            {"mnRehacer", "&Redo", QKeySequence("Ctrl+Y"), false},
            {"mnCortar", "Cu&t", QKeySequence("Ctrl+X"), true},
            {"mnCopiar", "&Copy", QKeySequence("Ctrl+C"), true},
            {"mnPegar", "&Paste", QKeySequence("Shift+Ins"), true},
            {"mnBorrar", "&Delete", {}, true},
            {"mnBuscar", "&Search", QKeySequence("Ctrl+F"), true},
            {"mnEdicionBuscarSiguiente", "Search Again", QKeySequence("F3"), true},
            {"mnInsertarNodo", "&Node", QKeySequence("Ins"), false},
            {"mnInsertarRutado", "&ROUTE", {}, true},
            {"mnEjecutar", "&Run", QKeySequence("F9"), true},
            {"mnEscenaEditarCodigo", "E&dit Code", QKeySequence("F10"), true},
            {"mnNodosX3D", "&X3D Nodes", {}, false},
            {"mnCamposX3D", "X3D Field&s", {}, true},
            {"mnTiposQVR", "QVR &Types", {}, true},
            {"mnVinculosRutado", "ROUTE &Links", {}, true},
            {"mnComprobarValores", "Check &Values", {}, true},
            {"mnPaginaX3D", "X3D Specificati&on ", {}, true},
            {"mnKavelNorvia", "&Kavel - Norvia ", {}, true},
            {"mnUtilidadesExpandirNodo", "&Expand Children", QKeySequence("Ctrl+E"), true},
            {"mnUtilidadesOcultarHijos", "&Hide Children", QKeySequence("Ctrl+O"), true},
            {"mnUtilidadesPosiciona", "Fit &Windows", {}, true},
            {"mnUtilidadesConversion", "X3D &Vs QVR", QKeySequence("F4"), true},
            {"mnUtilidadesEditaDatos", "Edit &Item", QKeySequence("F11"), true},
            {"mnUtilidadesRelieve", "3D Relief Generator ", {}, false},
            {"mnQVRUpdates", "QVR Updates", {}, false},
            {"mnUtilidadesAsignarRGB", "Assign &RGB", QKeySequence("F5"), true},
            {"mnUtilidadesAsignarSFVec3f", "Assign S&FVec3f", QKeySequence("F6"), true},
            {"mnUtilidadesAsignarTransform", "Assign &Transform", QKeySequence("F7"), true},
            {"mnUtilidadesConfiguracion", "&Settings", QKeySequence("F12"), false},
            {"mnVerConsolaQVR", "&QVR Console", QKeySequence("F8"), true},
            {"mnAyudaAyuda", "&Help", QKeySequence("F1"), true},
            {"mnTramoya", "&Tramoya Website", {}, true},
            {"mnAyudaAcerca", "&About T R A M O Y A", {}, false},
        };
        for (const auto& c : casos) {
            QAction* a = Orden(c.nombre);
            QVERIFY2(a, c.nombre);
            if (c.titulo) QCOMPARE(a->text(), QString(c.titulo));
            // An empty sequence in the table means that the action has no shortcut at all, so an
            // added one fails as well.
            QCOMPARE(a->shortcut(), c.atajo);
            QVERIFY2(a->isEnabled() == c.activa, c.nombre);
        }
        // These two actions exist but are hidden.
        QVERIFY(!Orden("mnEspecificacionVRML97")->isVisible());
        QVERIFY(!Orden("mnVisoresVRML97")->isVisible());
        // The tool bar hints.
        QStringList pistas;
        for (QAction* a : ventana->barraHerramientas->actions())
            if (!a->isSeparator()) pistas << a->toolTip();
        QCOMPARE(pistas, QStringList({"New X3D Scene", "New QVR Scene", "Open X3D Scene",
                                      "Open QVR Scene", "Save Scene", "Undo", "Redo", "Cut", "Copy",
                                      "Paste", "Nodes Information", "Fields Information",
                                      "Types Information", "Fit Windows", "Help"}));
        // Separators are counted here too, unlike in the list of hints above.
        QCOMPARE(ventana->pnlTools->actions().size(), 19);
    }

    void recientes() {
        // A reference to the configuration's own list, so what the window writes into it can be
        // seen through r.
        auto& r = configuracion->ficherosRecientes;
        r = {"", "", "", ""};
        ventana->ActualizarRecientes();
        QVERIFY(!ventana->mnArchivoBarra1->isVisible());
        // The first letter of an entry is the type, V for X3D and R for QVR, and the rest is the
        // path. "Rx" is no usable entry: its action is hidden and has no text, while the list
        // keeps it.
        r = {"V/tmp/a/Mundo.x3d", "Rx", "R/tmp/b/Tacto.x3d", "V/tmp/c/Otro.x3d"};
        ventana->ActualizarRecientes();
        QCOMPARE(ventana->mnLastFichero[0]->text(), QString("&1 Mundo.x3d (X3D)"));
        QVERIFY(!ventana->mnLastFichero[1]->isVisible());
        QCOMPARE(ventana->mnLastFichero[1]->text(), QString());
        // The number is the place in the list and not a running count of what is shown. With the
        // second entry hidden, the third is still &3 and answers to Alt+3.
        QCOMPARE(ventana->mnLastFichero[2]->text(), QString("&3 Tacto.x3d (QVR)"));
        QVERIFY(ventana->mnArchivoBarra1->isVisible());
        QCOMPARE(ventana->mnLastFichero[2]->shortcut(), QKeySequence("Alt+3"));
        ventana->mnLastFichero[2]->trigger();
        // The entry's letter R became type 1 in the order to open.
        QCOMPARE(escena->ordenes.back(), std::string("AbrirComo /tmp/b/Tacto.x3d 1"));
        // The opened file moves from the third place to the first. Mundo and "Rx" each go down by
        // one, and Otro, which stood behind it, stays fourth.
        QCOMPARE(r, (std::array<std::string, 4>{"R/tmp/b/Tacto.x3d", "V/tmp/a/Mundo.x3d", "Rx",
                                                "V/tmp/c/Otro.x3d"}));
        QCOMPARE(ventana->mnLastFichero[0]->text(), QString("&1 Tacto.x3d (QVR)"));
        QVERIFY(configuracion->modificado);
        // The scene that may not be dropped stays.
        escena->puedeCerrar = false;
        escena->ordenes.clear();
        ventana->mnLastFichero[3]->trigger();
        QCOMPARE(escena->ordenes, std::vector<std::string>{"PuedeCerrar"});
    }

    void abrirComoUnTipoConElDialogo() {
        // An empty answer cancels the dialog. The scene window was asked whether it can close, but
        // nothing was opened.
        ResponderDialogo(ventana->dlgAbrir, "");
        ventana->mnAbrirEscenaX3DClick();
        QCOMPARE(escena->ordenes, std::vector<std::string>{"PuedeCerrar"});
        std::string ruta = programa->Ruta("Examples/Example3.x3d");
        escena->ordenes.clear();
        ResponderDialogo(ventana->dlgAbrir, ruta);
        ventana->mnAbrirEscenaQVRClick();
        QCOMPARE(escena->ordenes,
                 (std::vector<std::string>{"PuedeCerrar", "AbrirComo " + ruta + " 1"}));
        // An accepted file changes the last folder to its own and goes to the front of the recent
        // files, with R because it was opened as QVR.
        QCOMPARE(configuracion->ultimaCarpeta, programa->Ruta("Examples"));
        QCOMPARE(configuracion->ficherosRecientes[0], "R" + ruta);
        QCOMPARE(ventana->dlgAbrir->nameFilters(),
                 QStringList({"X3D scenes (*.x3d *.x3dv *.wrl *.x3dz *.x3dvz *.wrz)",
                              "VRML 2.0 utf8 (*.x3d)", "All files (*)"}));
    }

    // The first folder of the file dialogs is the home folder; Save As offers the extensions
    // of the scene's own encoding.
    void dialogosEnLaCarpetaDeInicioYConLasExtensiones() {
        // HOME is changed for the whole process, so its value is kept and put back at the end for
        // the tests that follow.
        const QByteArray antes = qgetenv("HOME");
        qputenv("HOME", QByteArray::fromStdString(programa->Ruta("Examples")));
        // The tilde is resolved when a dialog opens, and the Examples folder stands in as home
        // here.
        configuracion->ultimaCarpeta = "~";
        ResponderDialogo(ventana->dlgAbrir, "");
        ventana->mnAbrirEscenaClick();
        QCOMPARE(ventana->dlgAbrir->directory().absolutePath(),
                 QString::fromStdString(programa->Ruta("Examples")));
        for (const char* codificacion : {"XML", "VRML"}) {
            // Only the first filter is compared, since it is the one for the scene's own encoding.
            escena->escena.raiz->GetRaiz()->codificacion = codificacion;
            ResponderDialogo(ventana->dlgSalvar, "");
            QVERIFY(!ventana->GuardarEscenaComo());
            QCOMPARE(ventana->dlgSalvar->directory().absolutePath(),
                     QString::fromStdString(programa->Ruta("Examples")));
            QCOMPARE(ventana->dlgSalvar->nameFilters().value(0),
                     QString(codificacion == std::string("XML")
                                 ? "X3D scenes (*.x3d *.x3dz)"
                                 : "Classic X3D scenes (*.x3dv *.wrl *.x3dvz *.wrz)"));
        }
        // The dialogs were cancelled, so the setting still holds the tilde and not the folder it
        // was resolved to.
        QCOMPARE(configuracion->ultimaCarpeta, std::string("~"));
        qputenv("HOME", antes);
    }

    void estado() {
        escena->escena.estadistica = " Nodes: 3";
        ventana->ActualizarEstado();
        QCOMPARE(ventana->BarraEstadoEscena->text(), QString("X3D Scene"));
        QCOMPARE(ventana->pnlModificada->text(), QString("Modified"));
        QCOMPARE(ventana->BarraEstadoEstadistica->text(), QString(" Nodes: 3"));
        QCOMPARE(ventana->BarraEstadoLineas->text(), QString("Line 5 of 20"));
        // Type 1 is a QVR scene, which changes the first text of the status bar. Clearing the flag
        // must empty the "Modified" panel.
        escena->Nueva("/tmp/t.x3d", 1);
        escena->escena.modificada = false;
        ventana->ActualizarEstado();
        QCOMPARE(ventana->BarraEstadoEscena->text(), QString("QVR Scene"));
        QCOMPARE(ventana->pnlModificada->text(), QString());
        // Without a tree there is no type to name and nothing to count, so both texts become empty
        // instead of keeping the last values.
        escena->escena.BorrarArbol();
        ventana->ActualizarEstado();
        QCOMPARE(ventana->BarraEstadoEscena->text(), QString());
        QCOMPARE(ventana->BarraEstadoEstadistica->text(), QString());
    }

    void guardarEscenaNuevaPideNombre() {
        // The new scene has only a made-up name, so Save has to run the Save As dialog. Cancelling
        // it makes GuardarEscena return false, and the scene keeps its name and its changes.
        ResponderDialogo(ventana->dlgSalvar, "");
        QVERIFY(!ventana->GuardarEscena());
        QVERIFY(escena->escena.modificada);
        QCOMPARE(escena->escena.Fichero(), std::string("?:\\New Scene.x3d"));

        std::string ruta = programa->Ruta("Nueva.x3d");
        ResponderDialogo(ventana->dlgSalvar, ruta);
        ventana->GuardarEscena();
        // The scene takes the chosen name and is no longer modified, and the file heads the recent
        // list as X3D.
        QCOMPARE(escena->escena.Fichero(), ruta);
        QVERIFY(!escena->escena.modificada);
        QVERIFY(std::filesystem::exists(ruta));
        QCOMPARE(configuracion->ficherosRecientes[0], "V" + ruta);
        QVERIFY(grabadora->mensajes.empty());
    }

    void guardarQueFallaDejaLaEscenaModificada() {
        // The folder NoHay does not exist, so opening the file for writing fails with ENOENT.
        std::string ruta = programa->Ruta("NoHay/Escena.x3d");
        escena->Nueva(ruta, 0);
        // This is a copy, so the comparison at the end would show a change made by the failed
        // save.
        auto recientes = configuracion->ficherosRecientes;
        QVERIFY(!ventana->GuardarEscena());
        // The reason is built with strerror here too, so the check does not depend on the wording
        // of the system's messages.
        QCOMPARE(grabadora->Textos(),
                 std::vector<std::string>{"An error occurred while saving the file:" + ruta + " (" +
                                          std::strerror(ENOENT) + ")"});
        QCOMPARE(grabadora->mensajes[0].tipo, TipoMensaje::Error);
        QVERIFY(escena->escena.modificada);
        QCOMPARE(escena->escena.Fichero(), ruta);
        QCOMPARE(configuracion->ficherosRecientes, recientes);
    }

    void guardarComo() {
        std::string anterior = programa->Ruta("Examples/Example1.x3d");
        escena->Nueva(anterior, 0);
        std::string existente = programa->Ruta("Examples/Example2.x3d");
        std::string antes = ProgramaTemporal::Leer(existente);

        // An existing file is replaced only on Yes.
        grabadora->respuestas = {Respuesta::No};
        ResponderDialogo(ventana->dlgSalvar, existente);
        QVERIFY(!ventana->GuardarEscenaComo());
        QCOMPARE(grabadora->preguntas,
                 std::vector<std::string>{"The file Example2.x3d already exists. Do you want "
                                          "to replace it?"});
        // After No both sides are unchanged: the scene keeps its old name, and the file on disk
        // keeps its content.
        QCOMPARE(escena->escena.Fichero(), anterior);
        QCOMPARE(ProgramaTemporal::Leer(existente), antes);

        // A name that cannot be written (a link into a missing folder): the scene keeps its
        // old name and its changes.
        std::string roto = programa->Ruta("roto.x3d");
        // The link itself can be created, but writing through it fails with ENOENT because its
        // target lies in a folder that does not exist.
        std::filesystem::create_symlink(programa->Ruta("NoHay/x.x3d"), roto);
        ResponderDialogo(ventana->dlgSalvar, roto);
        QVERIFY(!ventana->GuardarEscenaComo());
        QCOMPARE(grabadora->Textos(),
                 std::vector<std::string>{"An error occurred while saving the file:" + roto + " (" +
                                          std::strerror(ENOENT) + ")"});
        QCOMPARE(escena->escena.Fichero(), anterior);
        QVERIFY(escena->escena.modificada);

        // With Yes the file is replaced. Only now do the scene's name, its modified flag, the
        // recent files and the last folder change.
        grabadora->respuestas = {Respuesta::Si};
        ResponderDialogo(ventana->dlgSalvar, existente);
        QVERIFY(ventana->GuardarEscenaComo());
        QCOMPARE(escena->escena.Fichero(), existente);
        QVERIFY(!escena->escena.modificada);
        QCOMPARE(configuracion->ficherosRecientes[0], "V" + existente);
        QCOMPARE(configuracion->ultimaCarpeta, programa->Ruta("Examples"));
    }

    // A scene read with problems is not written over its file without the question: Yes
    // saves, No is Save As, Cancel does nothing.
    void guardarLeidaConProblemasPregunta() {
        const std::string ruta = programa->Ruta("Leida.x3d");
        const std::string otra = programa->Ruta("Otra.x3d");
        const std::string antes = "<X3D><Scene><Rota/></Scene></X3D>\r\n";
        const std::string pregunta = "The file Leida.x3d was read with problems. What could not "
                                     "be read is not in the scene, and saving over the file "
                                     "loses it. Save anyway?";
        ProgramaTemporal::Escribir(ruta, antes);
        escena->Nueva(ruta, 0);
        // The scene remembers the path of the file that was read with problems, and the question
        // depends on saving to that very path.
        escena->escena.ficheroConProblemas = ruta;

        grabadora->respuestas = {Respuesta::Cancelar};
        QVERIFY(!ventana->GuardarEscena());
        QCOMPARE(grabadora->preguntas, std::vector<std::string>{pregunta});
        QCOMPARE(ProgramaTemporal::Leer(ruta), antes);
        QVERIFY(escena->escena.modificada);

        // No: Save As, cancelled, then to another file; the file read stays as it was.
        grabadora->preguntas.clear();
        grabadora->respuestas = {Respuesta::No};
        // With No the save goes on to the Save As dialog. Cancelled there, it still writes
        // nothing, and GuardarEscena returns false.
        ResponderDialogo(ventana->dlgSalvar, "");
        QVERIFY(!ventana->GuardarEscena());
        QCOMPARE(grabadora->preguntas, std::vector<std::string>{pregunta});
        QCOMPARE(ProgramaTemporal::Leer(ruta), antes);
        grabadora->respuestas = {Respuesta::No};
        ResponderDialogo(ventana->dlgSalvar, otra);
        QVERIFY(ventana->GuardarEscena());
        QCOMPARE(escena->escena.Fichero(), otra);
        QVERIFY(std::filesystem::exists(otra));
        QCOMPARE(ProgramaTemporal::Leer(ruta), antes);
        // Another save of the new file asks nothing.
        grabadora->preguntas.clear();
        // The save just done cleared the flag, so it is set again. The scene's file is now
        // Otra.x3d, which is not the one read with problems, and no question comes.
        escena->escena.modificada = true;
        QVERIFY(ventana->GuardarEscena());
        QVERIFY(grabadora->preguntas.empty());

        // Save As back over the file read: the same question in place of "already exists".
        grabadora->respuestas = {Respuesta::No};
        // The remembered path outlives the save under another name, so choosing the first file
        // again brings the question back. It is the only one asked, although the file exists.
        ResponderDialogo(ventana->dlgSalvar, ruta);
        QVERIFY(!ventana->GuardarEscenaComo());
        QCOMPARE(grabadora->preguntas, std::vector<std::string>{pregunta});
        QCOMPARE(ProgramaTemporal::Leer(ruta), antes);

        // Yes saves, and the file then holds the scene: no more questions.
        escena->PonerFichero(ruta);
        // The list is emptied once for the two saves below. It must end with one question, from
        // the first of them, as the second save finds nothing left to warn about.
        grabadora->preguntas.clear();
        grabadora->respuestas = {Respuesta::Si};
        QVERIFY(ventana->GuardarEscena());
        QVERIFY(ProgramaTemporal::Leer(ruta) != antes);
        QVERIFY(!escena->escena.modificada);
        escena->escena.modificada = true;
        QVERIFY(ventana->GuardarEscena());
        QCOMPARE(grabadora->preguntas, std::vector<std::string>{pregunta});
    }

    // With the real scene window: a file that cannot be read opens nothing, and Ctrl+S then
    // leaves it byte for byte as it was.
    void ctrlSNoTocaUnFicheroIlegible() {
        // The window with the fake scene window is destroyed before its replacement is built. From
        // here the scene is reached through the window and not through escena.
        ventana.reset();
        ventana = MainDePrueba();
        ventana->show();
        QVERIFY(QTest::qWaitForWindowExposed(ventana.get()));
        const std::string ruta = programa->Ruta("Comprimida.x3d");
        // The lengths are given because the contents have zero bytes, at which a plain C string
        // would end. The second literal is split after its first byte, as the E would otherwise be
        // read as one more hexadecimal digit.
        const std::string ilegibles[] = {
            std::string("\x1f\x8b\x08\0\0\0\0\0\0\x03garbage that does not inflate", 39),
            std::string("\x7f"
                        "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0\x3e\0",
                        20)};
        for (const std::string& bytes : ilegibles) {
            // Both scene types are tried, 0 and 1, and the file is written anew for each round.
            for (int tipo : {0, 1}) {
                ProgramaTemporal::Escribir(ruta, bytes);
                grabadora->mensajes.clear();
                // The shortcut goes to the active window; the file dialog of the round before
                // may still count as one (offscreen), and without a window manager (Xvfb) none
                // is made active by the system.
                QApplication::setActiveWindow(ventana.get());
                QVERIFY(
                    QTest::qWaitFor([&] { return QApplication::activeWindow() == ventana.get(); }));
                ventana->AbrirEscena(tipo, ruta);
                QCOMPARE(grabadora->mensajes.size(), size_t(1));
                // The failed open left a new scene under its made-up name, and not the path of the
                // unreadable file. Save therefore cannot write to that path without asking.
                QCOMPARE(ventana->frmEscena->Escena().Fichero(), std::string("?:\\New Scene.x3d"));
                int dialogos = 0;
                // The key press below runs the Save dialog before it returns, so the rejection is
                // queued first. The counter shows that a dialog was reached.
                QTimer::singleShot(0, ventana->dlgSalvar, [&] {
                    ++dialogos;
                    ventana->dlgSalvar->reject();
                });
                // The cast holds because this window was built with the real scene window; with
                // EscenaFalsa inside it would not.
                QTreeView* arbol =
                    static_cast<TfrmEscena*>(ventana->marcoEscena->widget())->TreeView;
                arbol->setFocus();
                QTest::keyClick(arbol, Qt::Key_S, Qt::ControlModifier);
                QCOMPARE(dialogos, 1); // the new scene asks for a name, which is not given
                // The comparison is made on the whole content, so even a file rewritten with equal
                // meaning would fail.
                QCOMPARE(ProgramaTemporal::Leer(ruta), bytes);
            }
        }
    }

    // With the real scene window: a scene read from a gzip file, known by its name or by its
    // bytes alone, is saved by Save in gzip form again, and the file inflates to the scene.
    void guardarEscenaLeidaDeGzipLaComprime() {
        ventana.reset();
        ventana = MainDePrueba();
        ventana->show();
        QVERIFY(QTest::qWaitForWindowExposed(ventana.get()));
        const std::string xml =
            "<X3D><Scene>\r\n<Transform DEF='T' translation='1 2 3'/>\r\n</Scene></X3D>\r\n";
        const std::string clasica = "#X3D V3.0 utf8\nDEF T Transform { translation 1 2 3 }\n";
        const struct {
            const char* nombre;
            // The second case has a plain x3d name with compressed content, so only its bytes tell
            // that it is gzip. The save has to keep that form although the name does not ask for
            // it.
            const std::string& texto;
        } casos[] = {{"Comprimida.x3dz", xml}, {"Comprimida.x3d", xml}, {"Clasica.x3dvz", clasica}};
        for (const auto& c : casos) {
            const std::string ruta = programa->Ruta(c.nombre);
            ProgramaTemporal::Escribir(ruta, Comprimir(c.texto));
            ventana->AbrirEscena(1, ruta);
            QCOMPARE(ventana->frmEscena->Escena().Fichero(), ruta);
            // The tree is dumped to text before the save, because it is later compared with a
            // different tree, the one read back from the saved file.
            const QString arbol = Q(VolcarArbol(ventana->frmEscena->Escena().raiz));
            ProgramaTemporal::Escribir(ruta, ""); // so that only the save can fill it
            Orden("mnGuardar")->trigger();
            std::string texto;
            const std::string fallo = FalloGzip(ruta, texto);
            QVERIFY2(fallo.empty(), fallo.c_str());
            // Inflating shows that the container is right; reading the file again and comparing
            // the dumps shows that the scene in it is the same.
            LecturaFichero leida = ventana->gestorVRML->LeerFichero(ruta, AperturaEscena::X3D);
            QVERIFY(leida.raiz);
            QCOMPARE(Q(VolcarArbol(leida.raiz.get())), arbol);
        }
        QVERIFY(grabadora->mensajes.empty());
    }

    void copiarLaSeleccionDelCodigo() {
        // A known text is put on the clipboard first, so that a copy which does nothing can be
        // told from one which copies an empty selection.
        QApplication::clipboard()->setText("antes");
        escena->seleccion = "<Shape>";
        // Away from the code page the code selection must not be copied, even though there is one.
        escena->paginaCodigo = false;
        ventana->mnCopiarClick();
        QCOMPARE(QApplication::clipboard()->text(), QString("antes"));
        escena->paginaCodigo = true;
        ventana->mnCopiarClick();
        QCOMPARE(QApplication::clipboard()->text(), QString("<Shape>"));
    }

    void buscarDeNuevoSinBusquedaAbreLaPagina() {
        int preguntas = 0;
        // The search page is replaced by a function that fills in the answers. Returning true
        // stands for accepting it, and the counter shows how often it was opened.
        ventana->pedirBusquedaArbol = [&](std::string& texto, int& ambito, bool& mayusculas) {
            ++preguntas;
            texto = "Box";
            ambito = 1;
            mayusculas = false;
            return true;
        };
        // With no text searched before, Search Again has to ask first and then searches at once.
        // The scope chosen on the page is stored in the scene.
        ventana->mnEdicionBuscarSiguienteClick();
        QCOMPARE(preguntas, 1);
        QCOMPARE(escena->ordenes.back(), std::string("BuscarSiguiente Box"));
        QCOMPARE(escena->escena.ambitoBusqueda, 1);
        // Now there is a text to repeat, so the page is not opened again and the same order is
        // sent.
        ventana->mnEdicionBuscarSiguienteClick();
        QCOMPARE(preguntas, 1);
        QCOMPARE(escena->ordenes.back(), std::string("BuscarSiguiente Box"));
    }

    // On the code page Search and Search Again look in the code, never in the hidden tree.
    void buscarEnLaPaginaDeCodigo() {
        escena->paginaCodigo = true;
        int preguntas = 0;
        int preguntasArbol = 0;
        // This page belongs to the tree search and must stay unused. It returns false, as if
        // cancelled, so that a wrong call would not search anything.
        ventana->pedirBusquedaArbol = [&](std::string&, int&, bool&) {
            ++preguntasArbol;
            return false;
        };
        ventana->pedirBusquedaTexto = [&](std::string& texto, bool& mayusculas) {
            ++preguntas;
            texto = "Shape";
            mayusculas = true;
            return true;
        };
        ventana->mnEdicionBuscarSiguienteClick(); // nothing searched yet: asks
        QCOMPARE(preguntas, 1);
        QCOMPARE(escena->ordenes.back(), std::string("BuscarEnCodigo Shape"));
        ventana->mnEdicionBuscarSiguienteClick();
        QCOMPARE(preguntas, 1);
        QCOMPARE(escena->ordenes.back(), std::string("BuscarEnCodigo Shape"));
        // Search opens its page even when a text is already known, which sets it apart from Search
        // Again.
        Orden("mnBuscar")->trigger();
        QCOMPARE(preguntas, 2);
        QCOMPARE(preguntasArbol, 0);
        // Searching backwards from position 0 can only match at the start, so this checks that no
        // recorded order begins with the tree search's name.
        for (const std::string& o : escena->ordenes) QVERIFY(o.rfind("BuscarSiguiente", 0) != 0);
    }

    void utilidadesVisuales() {
        // Each of the three actions gives one warning with the same text.
        for (const char* nombre : {"mnUtilidadesAsignarRGB", "mnUtilidadesAsignarSFVec3f",
                                   "mnUtilidadesAsignarTransform"})
            Orden(nombre)->trigger();
        QCOMPARE(grabadora->mensajes.size(), size_t(3));
        for (const auto& m : grabadora->mensajes) {
            QCOMPARE(m.tipo, TipoMensaje::Advertencia);
            QCOMPARE(m.texto,
                     std::string("The visual utilities are not available in this version."));
        }
    }

    void disposicionDeHerramientas() {
        ventana->mnHerramientasClick("OCULTA");
        // With the tools hidden the scene window has its full height, which is kept as the measure
        // for the two other layouts.
        QVERIFY(!ventana->pnlTools->isVisible());
        int altoOculta = ventana->marcoEscena->height();
        ventana->mnHerramientasClick("BARRA");
        QVERIFY(ventana->pnlTools->isVisible());
        // As a bar, the tools take their room from the height of the scene window.
        QVERIFY(ventana->marcoEscena->height() < altoOculta);
        QCOMPARE(configuracion->disposicionHerramientas, std::string("BARRA"));
        QVERIFY(configuracion->modificado);
        ventana->mnHerramientasClick("VENTANA");
        QVERIFY(!ventana->pnlTools->isVisible());
        // As a separate window they leave the height alone and take their room from the width.
        QCOMPARE(ventana->marcoEscena->height(), altoOculta);
        // The scene window fills the work area less the palette's place.
        QVERIFY(ventana->marcoEscena->width() < ventana->centralWidget()->width() - 120);
    }

    void tamanoMinimo() {
        // Each size falls short in one direction only: 540 is raised to a height of 541, and 690
        // to a width of 697. The window starts larger than this, so both calls really shrink it.
        ventana->resize(800, 540);
        QCOMPARE(ventana->height(), 541);
        ventana->resize(690, 541);
        QCOMPARE(ventana->size(), QSize(697, 541));
    }

    void cerrar() {
        // The main window leaves the decision to the scene window. On a refusal close returns
        // false and the window stays visible; once allowed, the same call succeeds.
        escena->puedeCerrar = false;
        QVERIFY(!ventana->close());
        QVERIFY(ventana->isVisible());
        escena->puedeCerrar = true;
        QVERIFY(ventana->close());
    }

    void ayudaContextual() {
        // Without a more specific topic the help opens at 9999, while MostrarAyuda goes to the
        // number it is given.
        ventana->AyudaContextual();
        QCOMPARE(ventana->frmAyuda->TemaActual(), 9999);
        QVERIFY(ventana->frmAyuda->isVisible());
        ventana->MostrarAyuda(56);
        QCOMPARE(ventana->frmAyuda->TemaActual(), 56);
        ventana->frmAyuda->close();
        // F1 anywhere in the main window, once it is the active window again (a shortcut
        // only reaches the active window; a window manager would give it back on the close).
        ventana->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ventana.get()));
        // The topic was left at 56, so 9999 here shows that the key press reached the help
        // command.
        QTest::keyClick(ventana.get(), Qt::Key_F1);
        QCOMPARE(ventana->frmAyuda->TemaActual(), 9999);
    }
};

QTEST_MAIN(PruebaTMain)
#include "test_TMain.moc"
