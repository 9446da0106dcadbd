// The main window's X3D Vs QVR and Check Values commands on a real scene window: Cancel
// leaves the scene as it was, Accept applies and shows the tree again, and a line of the
// value problems selects its element.
#include "base/InteraccionGrabadora.h"
#include "catalog/Configuracion.h"
#include "dialogs/TfrmEditorNodos.h"
#include "dialogs/TfrmUtilidad.h"
#include "dialogs/TfrmVs.h"
#include "editing/EscenaAbierta.h"
#include "editing/VentanaEscena.h"
#include "model/GestorVRML.h"
#include "model/NodoArbol.h"
#include "shell/TMain.h"
#include "shell/TModeloArbol.h"
#include "shell/TfrmAyuda.h"
#include "shell/TfrmEscena.h"
#include "tests/gui/MainDePrueba.h"
#include "tests/support/ProgramaTemporal.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTreeView>
#include <QtTest>

// Every test starts from a new temporary folder, message recorder, configuration and main window.
// Commands that open a dialog hold their caller until it closes, so a test queues a timer first
// and then runs the command; the timer fires inside the dialog's own event loop and presses the
// button.
class PruebaTMainVistas : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramaTemporal> programa;
    std::unique_ptr<InteraccionGrabadora> grabadora;
    std::unique_ptr<TMain> ventana;

    EscenaAbierta& Abierta() { return ventana->frmEscena->Escena(); }
    // Writes the open scene's tree out as lines, so two states of the scene can be compared by
    // content, without relying on node pointers that a command may replace.
    ListaLineas Escrito() {
        ListaLineas lineas;
        ventana->gestorVRML->EscribirEscena(Abierta().raiz, &lineas, 0);
        return lineas;
    }
    // Wraps the body in a minimal X3D document and opens it. Each call overwrites the same
    // escena.x3d. The scene must start unmodified, or the later checks of modificada would prove
    // nothing.
    void Abrir(const std::string& cuerpo) {
        const std::string ruta = programa->Ruta("escena.x3d");
        ProgramaTemporal::Escribir(ruta, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                         "<X3D profile=\"Immersive\" version=\"3.0\">\n<Scene>\n" +
                                             cuerpo + "\n</Scene>\n</X3D>\n");
        ventana->AbrirEscena(1, ruta);
        QVERIFY(Abierta().raiz);
        QVERIFY(!Abierta().modificada);
    }

private slots:
    void init() {
        programa = std::make_unique<ProgramaTemporal>();
        grabadora = std::make_unique<InteraccionGrabadora>();
        CrearConfiguraciones();
        ventana = MainDePrueba();
    }
    // Undoes init from the window backwards: the window goes while the configurations and the
    // recorder still exist, and the temporary folder goes last.
    void cleanup() {
        ventana.reset();
        DestruirConfiguraciones();
        grabadora.reset();
        programa.reset();
    }

    void compararCancelarYAceptar() {
        // Two top-level nodes: a Transform with a shape inside, and an Anchor with no content.
        // Accept is expected to leave only the first.
        Abrir("<Transform DEF='T'><Shape><Box/></Shape></Transform>\n<Anchor DEF='A'/>");
        const ListaLineas antes = Escrito();
        QTimer::singleShot(50, ventana->frmVs, [this] { ventana->frmVs->btnCancelar->click(); });
        ventana->mnUtilidadesConversionClick();
        QVERIFY(!Abierta().modificada);
        QCOMPARE(Escrito(), antes);

        QTimer::singleShot(50, ventana->frmVs, [this] { ventana->frmVs->btnAceptar->click(); });
        ventana->mnUtilidadesConversionClick();
        QVERIFY(Abierta().modificada);
        // The root is read again after the command, so the checks look at the tree now in force.
        NodoArbol* raiz = Abierta().raiz;
        QCOMPARE(raiz->hijos.Contar(), 1);
        QCOMPARE(raiz->Hijo(0, ELEM_NODO)->GetNodo()->tipo, std::string("Transform"));
        auto* escena = qobject_cast<TfrmEscena*>(ventana->marcoEscena->widget());
        QVERIFY(escena);
        // The model must know the current root and show one row under it, which proves the visible
        // tree was refreshed along with the scene.
        const QModelIndex indiceRaiz = escena->modelo->Indice(raiz);
        QCOMPARE(escena->modelo->rowCount(indiceRaiz), 1);
    }

    void comprobarValoresSeleccionaElElemento() {
        // A translation takes three numbers and this one has two, so the list must hold exactly
        // one problem.
        Abrir("<Transform DEF='T' translation='1 2'/>");
        QTimer::singleShot(50, ventana->frmUtilidad, [this] {
            QCOMPARE(ventana->frmUtilidad->lbErrores->count(), 1);
            ventana->frmUtilidad->btnEditarErrores->click();
        });
        ventana->mnComprobarValoresClick();
        NodoArbol* elegido = ventana->frmEscena->ElementoSeleccionado();
        // The selection must land on the field itself, not merely on the Transform that holds it.
        QVERIFY(elegido && elegido->GetCampo());
        QCOMPARE(elegido->GetCampo()->nombre, std::string("translation"));

        Abrir("<Transform DEF='T' translation='1 2 3'/>");
        // Emptied so that the single message counted below can only come from this second check.
        // With three numbers there is nothing to list, and the result arrives as a recorded
        // message.
        grabadora->mensajes.clear();
        ventana->mnComprobarValoresClick();
        QCOMPARE(grabadora->mensajes.size(), size_t(1));
        QCOMPARE(grabadora->mensajes[0].texto,
                 std::string("No problems were found in the values of the scene."));
    }

    // F1 in a window docked in the main window (the node editor) gives that window's topic;
    // in the tree, the general one.
    void ayudaDeLaVentanaConElFoco() {
        ventana->show();
        ventana->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ventana.get()));
        ventana->frmEditorNodos->edNombreNodo->setFocus();
        // Focus changes arrive through events, so the test waits for them; the topic is chosen
        // from whichever widget has the focus when help is asked for.
        QTRY_VERIFY(ventana->frmEditorNodos->edNombreNodo->hasFocus());
        ventana->AyudaContextual();
        QCOMPARE(ventana->frmAyuda->TemaActual(), 15);
        ventana->frmAyuda->close();
        // The main window must be active again before the tree can take the keyboard focus.
        ventana->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ventana.get()));
        auto* escena = qobject_cast<TfrmEscena*>(ventana->marcoEscena->widget());
        escena->TreeView->setFocus();
        QTRY_VERIFY(escena->TreeView->hasFocus());
        ventana->AyudaContextual();
        QCOMPARE(ventana->frmAyuda->TemaActual(), 9999);
        ventana->frmAyuda->close();
    }
};

QTEST_MAIN(PruebaTMainVistas)
#include "test_TMainVistas.moc"
