// Edit Code on the real scene window: the text goes to the code editor and back into the
// tree, and the problem review's Edit step opens the editor at the problem's line.
#include "base/InteraccionGrabadora.h"
#include "catalog/Configuracion.h"
#include "codeeditor/TfrmEditor.h"
#include "dialogs/TfrmUtilidad.h"
#include "editing/EscenaAbierta.h"
#include "editing/VentanaEscena.h"
#include "model/NodoArbol.h"
#include "shell/TMain.h"
#include "shell/TfrmConsola.h"
#include "tests/gui/MainDePrueba.h"
#include "tests/support/ProgramaTemporal.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <memory>

// Runs the main window with its real code editor and problem review, and drives their nested
// dialogs from timers. The calls that open them return only when the user is done, so each test
// first queues what the user would do, then makes the call, then looks at the tree. The window,
// the configuration, the message recorder and the temporary folder are made anew for each test.
// The last test starts a script in place of the QVR loader and closes the program while it runs.
class PruebaEditarCodigoEscena : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramaTemporal> programa;
    std::unique_ptr<InteraccionGrabadora> grabadora;
    std::unique_ptr<TMain> ventana;

    // Replaces the first occurrence of the text in the editor's current tab.
    void Reemplazar(const QString& viejo, const QString& nuevo) {
        // A failed search gives a null cursor. A successful one has the match selected, so
        // inserting text replaces it.
        QTextCursor c = ventana->frmEditor->Texto->document()->find(viejo);
        QVERIFY(!c.isNull());
        c.insertText(nuevo);
    }

private slots:
    // The configuration has to exist before the main window is built. Messages from the start are
    // dropped at the end, so that a test sees only its own.
    void init() {
        programa = std::make_unique<ProgramaTemporal>();
        grabadora = std::make_unique<InteraccionGrabadora>();
        CrearConfiguraciones();
        ventana = MainDePrueba();
        ventana->show();
        QVERIFY(QTest::qWaitForWindowExposed(ventana.get()));
        grabadora->mensajes.clear();
    }
    // The window is destroyed while the configuration and the recorder still exist, and the
    // temporary folder goes last.
    void cleanup() {
        ventana.reset();
        DestruirConfiguraciones();
        grabadora.reset();
        programa.reset();
    }

    void MantenerReleeElArbol() {
        ventana->AbrirEscena(1, programa->Ruta("Examples/Example1.x3d"));
        EscenaAbierta& escena = ventana->frmEscena->Escena();
        QVERIFY(!escena.modificada);
        QVERIFY(escena.BuscarPorDEF("Frente"));
        // The timer is set before EditarCodigoEscena because that call waits for the editor to
        // close. The timer fires inside that wait, changes the text and closes the editor.
        QTimer::singleShot(0, ventana->frmEditor, [this] {
            QVERIFY(QTest::qWaitForWindowExposed(ventana->frmEditor));
            Reemplazar("Frente", "Delante");
            ventana->frmEditor->MantenerCambios();
        });
        ventana->EditarCodigoEscena(-1);
        // The tree was read again from the edited text: the new name is found, the old one is
        // gone, and the scene counts as modified.
        QVERIFY(escena.BuscarPorDEF("Delante"));
        QVERIFY(!escena.BuscarPorDEF("Frente"));
        QVERIFY(escena.modificada);

        // Discard leaves the tree as it was.
        QTimer::singleShot(0, ventana->frmEditor, [this] {
            Reemplazar("Delante", "Otro");
            ventana->frmEditor->DescartarCambios();
        });
        ventana->EditarCodigoEscena(-1);
        QVERIFY(escena.BuscarPorDEF("Delante"));
        QVERIFY(grabadora->preguntas.empty());
    }

    void RevisionAbreElEditorEnElProblema() {
        const std::string ruta = programa->Ruta("faulty.x3d");
        ProgramaTemporal::Escribir(ruta, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                         "<X3D profile='Immersive' version='3.0'>\r\n"
                                         "<Scene>\r\n"
                                         "<Transform DEF='T1' bogusField='1'>\r\n"
                                         "<Shape><Box/></Shape>\r\n"
                                         "</Transform>\r\n"
                                         "</Scene>\r\n"
                                         "</X3D>\r\n");
        TfrmUtilidad* utilidad = ventana->frmUtilidad;
        TfrmEditor* editor = ventana->frmEditor;
        int filaEditor = -1;
        bool editado = false;
        QTimer conductor;
        // The review and the editor open inside AbrirEscena, one after the other, so a repeating
        // timer looks at which is visible and acts for the user.
        connect(&conductor, &QTimer::timeout, this, [&] {
            if (editor->isVisible() && !editado) {
                // The mark is set before anything else, so that a later tick does not edit a
                // second time and the review is then accepted.
                editado = true;
                filaEditor = editor->Texto->textCursor().blockNumber();
                Reemplazar(" bogusField='1'", "");
                editor->MantenerCambios();
            } else if (utilidad->isVisible() && !editor->isVisible()) {
                (editado ? utilidad->btnAceptarErrores : utilidad->btnEditarErrores)->click();
            }
        });
        conductor.start(30);
        ventana->AbrirEscena(1, ruta);
        conductor.stop();
        QVERIFY(editado);
        // Block numbers start at 0: the XML declaration is 0, X3D is 1, Scene is 2 and the
        // Transform is 3.
        QCOMPARE(filaEditor, 3); // the Transform's line
        EscenaAbierta& escena = ventana->frmEscena->Escena();
        QVERIFY(escena.problemas.empty());
        QVERIFY(escena.BuscarPorDEF("T1"));
        QCOMPARE(grabadora->Textos().back(),
                 std::string("The scene has been loaded successfully."));
    }

    // Closing the program while the QVR loader runs asks whether to stop it.
    void CerrarConElCargadorEnMarcha() {
        const std::string cargador = programa->Ruta("CargadorFalso.sh");
        std::filesystem::copy_file(std::string(TRAMOYA_DATA_DIR) + "/../tests/gui/CargadorFalso.sh",
                                   cargador);
        // The copy needs the execute permission to be started as a program.
        std::filesystem::permissions(cargador, std::filesystem::perms::owner_all);
        // The variable is set before the start because a child process inherits the environment as
        // it is at that moment.
        qputenv("CARGADOR_FALSO", "eco"); // waits for a line
        const std::string escena = programa->Ruta("Examples/Example1.x3d");
        QVERIFY(ventana->frmConsola->Iniciar(
            {cargador, {escena}, programa->Ruta("Examples"), true, true}, true));
        // With No the window stays open and the loader keeps running. With Yes the window closes,
        // and the loader may take a moment to end, hence the waiting check.
        grabadora->respuestas = {Respuesta::No};
        QVERIFY(!ventana->close());
        QCOMPARE(grabadora->preguntas.back(),
                 std::string("The QVR loader is still running. Do you want to stop it?"));
        QVERIFY(ventana->frmConsola->Ejecutando());
        grabadora->respuestas = {Respuesta::Si};
        QVERIFY(ventana->close());
        QTRY_VERIFY(!ventana->frmConsola->Ejecutando());
        qunsetenv("CARGADOR_FALSO");
    }
};

QTEST_MAIN(PruebaEditarCodigoEscena)
#include "test_EditarCodigoEscena.moc"
