// The preview dock in the main window, once, under Xvfb: View > 3D Preview shows it, it
// draws the open scene, a click on a shape selects its element in the tree, an edit through
// the editing door reaches the drawing, and a scene Coin refuses says why.
#include "base/InteraccionGrabadora.h"
#include "catalog/Configuracion.h"
#include "editing/EdicionArbol.h"
#include "editing/EscenaAbierta.h"
#include "model/NodoArbol.h"
#include "preview/TLienzoVista.h"
#include "preview/TfrmVista3D.h"
#include "shell/TEdicionEscena.h"
#include "shell/TMain.h"
#include "shell/TfrmEscena.h"
#include "tests/gui/MainDePrueba.h"
#include "tests/gui/MainRanuras.h"
#include "tests/support/ProgramaTemporal.h"

#include <QAction>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QtTest>

#include <cstdlib>

class PruebaTfrmVista3D : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramaTemporal> programa;
    std::unique_ptr<InteraccionGrabadora> grabadora;
    std::unique_ptr<TMain> ventana;

    QColor Centro(TfrmVista3D* vista) {
        const QImage imagen = vista->Lienzo()->grabFramebuffer();
        return imagen.pixelColor(imagen.width() / 2, imagen.height() / 2);
    }

private slots:
    void ShowsDrawsPicksAndFollowsEdits() {
        programa = std::make_unique<ProgramaTemporal>();
        grabadora = std::make_unique<InteraccionGrabadora>();
        CrearConfiguraciones();
        ventana = MainDePrueba();
        ventana->show();
        QVERIFY(ventana->mnVerVista3D);
        QCOMPARE(ventana->mnVerVista3D->text(), QString("3D &Preview"));
        const std::string ruta = programa->Ruta("escena.x3d");
        ProgramaTemporal::Escribir(
            ruta, "<X3D profile='Immersive' version='3.0'><Scene>"
                  "<Viewpoint description='Front' position='0 0 6'/>"
                  "<Shape><Appearance><Material DEF='M' diffuseColor='0 0 0' emissiveColor='1 0 "
                  "0'/></Appearance><Box/></Shape></Scene></X3D>");
        ventana->AbrirEscena(1, ruta);
        ventana->mnVerVista3D->trigger();
        TfrmVista3D* vista = ventana->frmVista3D;
        QVERIFY(vista->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(vista->Lienzo()));
        QTRY_COMPARE(Centro(vista), QColor(255, 0, 0));

        auto* escena = qobject_cast<TfrmEscena*>(ventana->marcoEscena->widget());
        QVERIFY(escena);
        QTest::mouseClick(vista->Lienzo(), Qt::LeftButton, {}, vista->Lienzo()->rect().center());
        NodoArbol* elegido = escena->ElementoSeleccionado();
        QVERIFY(elegido && elegido->EsNodo());
        QCOMPARE(QString::fromStdString(elegido->GetNodo()->tipo), QString("Shape"));
        QCOMPARE(vista->Lienzo()->Render().NumResaltados(), 1);

        // An edit of a value through the door: set in place, at once.
        NodoArbol* material = vista->Texto().elementos.at(3);
        QCOMPARE(QString::fromStdString(material->GetNodo()->tipo), QString("Material"));
        NodoArbol* emisivo = nullptr;
        for (int32_t i = 0; i <= material->hijos.UltimoIndice(); ++i)
            if (NodoArbol* h = material->hijos.Obtener(i);
                h && h->EsCampo() && h->GetCampo()->nombre == "emissiveColor")
                emisivo = h;
        QVERIFY(emisivo);
        escena->Edicion()->Edicion().CambiarValor(emisivo, "0 0 1");
        QTRY_COMPARE(Centro(vista), QColor(0, 0, 255));
        // Undo goes through the door as well.
        escena->Deshacer();
        QTRY_COMPARE(Centro(vista), QColor(255, 0, 0));
        // A removal writes the text again, after the pause.
        QVERIFY(escena->Edicion()->Edicion().EliminarElemento(elegido));
        QTRY_VERIFY(Centro(vista) != QColor(255, 0, 0));
        QVERIFY(vista->Mensaje().isEmpty());

        // A scene Coin refuses: the dock says why, the tree is there as always.
        const std::string mala = programa->Ruta("mala.wrl");
        ProgramaTemporal::Escribir(mala,
                                   "#VRML V2.0 utf8\nShape { geometry Box { size 8 8 asd } }\n");
        ventana->frmEscena->Escena().modificada = false; // no question about saving
        ventana->AbrirEscena(1, mala);
        QCOMPARE(ventana->frmEscena->Escena().Fichero(), mala);
        QVERIFY(ventana->frmEscena->Escena().raiz);
        QTRY_VERIFY(vista->Mensaje().contains("size"));
        QVERIFY(vista->Texto().elementos.empty());
        QTest::mouseClick(vista->Lienzo(), Qt::LeftButton, {}, vista->Lienzo()->rect().center());

        // Shown when the program ends, shown at the next start; hidden, hidden.
        ventana.reset();
        ventana = MainDePrueba();
        QVERIFY(ventana->frmVista3D && ventana->mnVerVista3D->isChecked());
        ventana->mnVerVista3D->trigger();
        ventana.reset();
        ventana = MainDePrueba();
        QVERIFY(!ventana->frmVista3D && !ventana->mnVerVista3D->isChecked());

        ventana.reset();
        DestruirConfiguraciones();
        grabadora.reset();
        programa.reset();
    }

    // Pictures of the editor with the preview: TRAMOYA_CAPTURAS names the folder, the
    // scenes are the paths in TRAMOYA_CAPTURA_ESCENAS (separated by ":").
    void Capturas() {
        const char* carpeta = std::getenv("TRAMOYA_CAPTURAS");
        const char* escenas = std::getenv("TRAMOYA_CAPTURA_ESCENAS");
        if (!carpeta || !escenas) QSKIP("no TRAMOYA_CAPTURAS and TRAMOYA_CAPTURA_ESCENAS");
        programa = std::make_unique<ProgramaTemporal>();
        grabadora = std::make_unique<InteraccionGrabadora>();
        CrearConfiguraciones();
        ventana = MainDePrueba();
        ventana->resize(1280, 900);
        ventana->show();
        ventana->mnVerVista3D->trigger();
        ventana->frmVista3D->setMinimumWidth(560);
        for (const QString& ruta : QString(escenas).split(':', Qt::SkipEmptyParts)) {
            ventana->AbrirEscena(1, ruta.toStdString()); // as X3D: no question about the kind
            QTest::qWait(1500);
            if (auto* escena = qobject_cast<TfrmEscena*>(ventana->marcoEscena->widget())) {
                // A shape picked in the middle of the preview, selected in the tree.
                QTest::mouseClick(ventana->frmVista3D->Lienzo(), Qt::LeftButton, {},
                                  ventana->frmVista3D->Lienzo()->rect().center());
                QTest::qWait(300);
                (void)escena;
            }
            const QString nombre = QFileInfo(ruta).completeBaseName();
            ventana->grab().save(QString(carpeta) + "/vista3d-" + nombre + ".png");
            ventana->frmVista3D->Lienzo()->grabFramebuffer().save(QString(carpeta) + "/lienzo-" +
                                                                  nombre + ".png");
        }
        ventana.reset();
        DestruirConfiguraciones();
        grabadora.reset();
        programa.reset();
    }
};

TRAMOYA_QTEST_MAIN(PruebaTfrmVista3D)
#include "test_TfrmVista3D.moc"
