// The tool palette in the real main window: its 36 buttons run the menu commands, follow
// their enabled state, and the palette follows the tools layout. With TRAMOYA_CAPTURAS set
// to a folder, pictures of the main window in the "VENTANA" and "BARRA" layouts are saved.
#include "base/InteraccionGrabadora.h"
#include "catalog/Configuracion.h"
#include "shell/TMain.h"
#include "shell/TfrmTools.h"
#include "tests/gui/MainDePrueba.h"
#include "tests/support/ProgramaTemporal.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>
#include <cstdlib>
#include <memory>

// Checks the tool palette inside a real main window, since its buttons, its frame and the scene
// window depend on one another. init builds the configurations and then the window, and waits
// until it is exposed, because sizes and visibility are read from what is shown. The tests then
// click palette buttons or change menu actions and look at the other side, or switch the layout
// and measure the frames. cleanup drops the window while the configurations still exist.
class PruebaTools : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramaTemporal> programa;
    std::unique_ptr<InteraccionGrabadora> grabadora;
    std::unique_ptr<TMain> ventana;

    void Capturar(const char* nombre) {
        if (const char* carpeta = std::getenv("TRAMOYA_CAPTURAS")) {
            // Gives pending layout and painting time to finish; runs without pictures do not pay
            // for it.
            QTest::qWait(200);
            ventana->grab().save(QString(carpeta) + "/" + nombre);
        }
    }

private slots:
    void init() {
        programa = std::make_unique<ProgramaTemporal>();
        grabadora = std::make_unique<InteraccionGrabadora>();
        CrearConfiguraciones();
        ventana = MainDePrueba();
        ventana->resize(1000, 760);
        ventana->show();
        QVERIFY(QTest::qWaitForWindowExposed(ventana.get()));
    }
    void cleanup() {
        ventana.reset();
        DestruirConfiguraciones();
        grabadora.reset();
        programa.reset();
    }

    void ButtonsAreTheCommands() {
        TfrmTools* tools = ventana->frmTools;
        QVERIFY(tools);
        QCOMPARE(tools->size(), QSize(115, 425));
        for (int i = 0; i < TfrmTools::NUM_BOTONES; ++i) {
            QToolButton* b = tools->sb[i];
            // Three columns, with rows 35 pixels apart for buttons of 36, so neighbours overlap by
            // one pixel. Button 7 is in column 1 and row 2: x = 40, y = 1 + 70 = 71.
            QCOMPARE(b->geometry(), QRect(QList<int>{5, 40, 75}[i % 3], 1 + 35 * (i / 3), 36, 36));
            QCOMPARE(b->toolTip(), QString(TfrmTools::botones[i].pista));
            QVERIFY2(!b->icon().isNull(), TfrmTools::botones[i].imagen);
        }
        QCOMPARE(tools->sb[27]->toolTip(), QString("Settings"));
        QVERIFY(tools->sb[27]->isEnabled());                                 // Settings
        QCOMPARE(tools->sb[6]->isEnabled(), ventana->mnCortar->isEnabled()); // Cut
        QVERIFY(tools->sb[15]->isEnabled());                                 // Insert Node
        // The spy watches the menu action, which shows that the click reaches the command and not
        // just the button.
        QSignalSpy expandir(ventana->mnUtilidadesExpandirNodo, &QAction::triggered);
        tools->sb[11]->click();
        QCOMPARE(expandir.count(), 1);
        ventana->mnUtilidadesExpandirNodo->setEnabled(false);
        QVERIFY(!tools->sb[11]->isEnabled());
        ventana->mnUtilidadesExpandirNodo->setEnabled(true);
        QVERIFY(tools->sb[11]->isEnabled());
        // Copy from the palette acts on the scene window
        ventana->areaMdi->setActiveSubWindow(ventana->marcoTools);
        tools->sb[7]->click();
        QCOMPARE(ventana->areaMdi->activeSubWindow(), ventana->marcoEscena);
    }

    void PaletteFollowsTheToolsLayout() {
        QCOMPARE(configuracion->disposicionHerramientas, std::string("VENTANA"));
        QMdiSubWindow* marco = ventana->marcoTools;
        QCOMPARE(marco->width(), 120);
        QVERIFY(marco->isEnabled());
        // right() is the last column inside the frame, hence the + 1. With a viewport of 900 and a
        // margin of 6, the edge must be at 890.
        QCOMPARE(marco->geometry().right() + 1,
                 ventana->areaMdi->viewport()->width() - configuracion->margen - 4);
        QVERIFY(ventana->marcoEscena->geometry().right() < marco->geometry().left());
        Capturar("paleta-ventana.png");
        for (const char* disposicion : {"BARRA", "OCULTA"}) {
            ventana->mnHerramientasClick(disposicion);
            // The frame is put away by width and enabled state. BARRA shows the panel in its
            // place; OCULTA shows neither.
            QCOMPARE(marco->width(), 0);
            QVERIFY(!marco->isEnabled());
            QCOMPARE(ventana->pnlTools->isVisible(), std::string(disposicion) == "BARRA");
            if (std::string(disposicion) == "BARRA") Capturar("paleta-barra.png");
        }
        ventana->mnHerramientasClick("VENTANA");
        QCOMPARE(marco->width(), 120);
        QVERIFY(marco->isEnabled());
        QVERIFY(!ventana->pnlTools->isVisible());
    }
};

QTEST_MAIN(PruebaTools)
#include "test_TfrmTools.moc"
