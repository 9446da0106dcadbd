// The gallery window on small galleries of its own: categories and All, the grid and its
// thumbnails, keys, clicks and double clicks, the folders changing while it is open, Open
// and Explore, the results; the installed galleries; and the main window's gallery
// commands putting the chosen file into the scene.
#include "base/InteraccionGrabadora.h"
#include "catalog/Configuracion.h"
#include "editing/EscenaAbierta.h"
#include "model/GestorVRML.h"
#include "model/NodoArbol.h"
#include "shell/TMain.h"
#include "shell/TfrmAyuda.h"
#include "shell/TfrmEscena.h"
#include "tests/gui/MainDePrueba.h"
#include "tests/support/ProgramaTemporal.h"
#include "tools/galerias/Galeria.h"
#include "tools/galerias/TfrmGaleria.h"

#include <QAction>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Row order is kept, so comparing the result with a literal list checks the sorting and the place
// of All as well as the names.
QStringList Textos(QListWidget* lista) {
    QStringList t;
    for (int i = 0; i < lista->count(); ++i)
        t << lista->item(i)->text();
    return t;
}

// QImage::save picks the format from the suffix of ruta, so .jpg and .JPG both give a JPEG, which
// is lossy: check its colours with a margin. A failed QVERIFY leaves only this helper; the test is
// marked as failed, but its caller goes on.
void Imagen(const std::string& ruta, int ancho, int alto, QColor color) {
    QImage imagen(ancho, alto, QImage::Format_RGB32);
    imagen.fill(color);
    QVERIFY(imagen.save(QString::fromStdString(ruta)));
}

} // namespace

// Qt Test runs init and cleanup around each private slot, so each test starts with a fresh program
// folder, settings, message recorder and gallery window. Most tests build a small gallery with
// Preparar, show it with Mostrar, act on it, close it and then read Resultado. The last three
// replace the bare folder with one that holds the installed galleries.
class PruebaTfrmGaleria : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramaTemporal> programa;
    std::unique_ptr<InteraccionGrabadora> grabadora;
    std::unique_ptr<TfrmGaleria> galeria;
    // What the window asked to open, in order, filled by the hook set in init. Unlike the messages
    // it is not emptied during a test, so a comparison covers every request since the start.
    std::vector<QUrl> abiertas;
    // Set once in init from the program folder of that moment. Tests that replace programa ask the
    // new one through Ruta instead of using this path.
    std::string objetos;

    // The parent folder is made when needed, so a relative path can also bring in a new category.
    // The content is no real scene, as the tests that use these files go by names alone.
    void Fichero(const std::string& relativa) {
        fs::create_directories(fs::path(objetos + "/" + relativa).parent_path());
        ProgramaTemporal::Escribir(objetos + "/" + relativa, "x");
    }
    // A gallery of objects with categories A and B and n files in A.
    void Preparar(int enA, int enB = 0) {
        // Lets a test call Preparar again for another gallery without files left from the first;
        // removing a folder that does not exist is no error.
        fs::remove_all(objetos);
        // Both categories are made even with no files in them, so the rows are fixed: A is 0, B is
        // 1 and All is 2.
        fs::create_directories(objetos + "/A");
        fs::create_directories(objetos + "/B");
        // Two digits make name order equal to number order, so index 10 is e10.x3d; unpadded, e10
        // would sort before e2. This holds up to 100 files. The names in B have no padding and
        // need at most ten.
        for (int i = 0; i < enA; ++i)
            Fichero("A/e" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".x3d");
        for (int i = 0; i < enB; ++i)
            Fichero("B/f" + std::to_string(i) + ".x3d");
    }
    // Uses show(), so control comes back to the test, which must close the window itself. The wait
    // matters because focus and key checks need an active window. As in Imagen, a failed check
    // here does not stop the calling test.
    void Mostrar(int tipo = GALERIA_OBJETOS) {
        QVERIFY(galeria->Abrir(tipo));
        galeria->show();
        QVERIFY(QTest::qWaitForWindowActive(galeria.get()));
    }
    // Keys as typed with no control holding the focus.
    void Teclas(std::initializer_list<Qt::Key> teclas) {
        // Focus goes to the window itself, so the keys reach its own handling and not that of a
        // list or button.
        galeria->setFocus();
        for (Qt::Key t : teclas)
            QTest::keyClick(galeria.get(), t);
    }
    // A negative index, as Seleccionado gives with nothing selected, yields an empty name. The
    // upper end is not checked: the index must be below the size of Elementos().
    std::string Nombre(int indice) const {
        return indice < 0 ? "" : NombreFichero(galeria->Elementos()[indice]);
    }
    // The messages since the last call, with their kinds.
    QStringList Mensajes() {
        // Indexed by the numeric value of the message kind, so the order here must follow that
        // enumeration.
        static const char* tipos[] = {"Informacion", "Advertencia", "Error", "Confirmacion"};
        QStringList m;
        for (const auto& g : grabadora->mensajes)
            m << QString("%1: %2").arg(tipos[static_cast<int>(g.tipo)],
                                       QString::fromStdString(g.texto));
        grabadora->mensajes.clear();
        return m;
    }
    static QString S(const std::string& t) { return QString::fromStdString(t); }

private slots:
    void init() {
        // With false the folder comes without the installed galleries; sinCarpetaDeGaleria counts
        // on Galleries/Sounds not being there.
        programa = std::make_unique<ProgramaTemporal>(false);
        // the images folder for the default thumbnails and the selection tint
        fs::copy(fs::path(TRAMOYA_DATA_DIR) / "Images", programa->carpeta / "Images");
        grabadora = std::make_unique<InteraccionGrabadora>();
        CrearConfiguraciones(); // says it made the missing settings files
        grabadora->mensajes.clear();
        objetos = programa->Ruta("Galleries/Objects");
        galeria = std::make_unique<TfrmGaleria>();
        abiertas.clear();
        // Takes the place of the real opening, so no other program starts during the tests;
        // returning true reports each request as done.
        galeria->abrirUrl = [this](const QUrl& url) {
            abiertas.push_back(url);
            return true;
        };
    }
    // Undoes init in reverse order: the window goes before the settings, and those before the
    // recorder and the folder. Resetting a pointer that a test has already emptied does nothing.
    void cleanup() {
        galeria.reset();
        DestruirConfiguraciones();
        grabadora.reset();
        programa.reset();
    }

    void categoriasYTodasAlAbrir() {
        Preparar(2, 1);
        // Lies directly in the gallery folder, outside any category, so only All can show it: 2 in
        // A, 1 in B and this one make the 4 expected below.
        Fichero("suelto.x3d");
        Mostrar();
        QCOMPARE(Textos(galeria->Categorias), QStringList({"A", "B", "All"}));
        QCOMPARE(galeria->Categorias->currentRow(), 2);
        QCOMPARE(galeria->lbTitulo->text(), QString("Objects Gallery"));
        QCOMPARE(galeria->NombreTipo(), std::string("Objetos"));
        QCOMPARE(galeria->property("paginaActiva").toString(), QString("Objetos"));
        QCOMPARE(galeria->Elementos().size(), size_t(4));
        QCOMPARE(galeria->Seleccionado(), -1);
        // A category shows its own files only.
        galeria->Categorias->setCurrentRow(1);
        QCOMPARE(galeria->Elementos().size(), size_t(1));
        QCOMPARE(Nombre(0), std::string("f0.x3d"));
        galeria->reject();
        QCOMPARE(galeria->Resultado(), std::string());
        QCOMPARE(galeria->NombreTipo(), std::string());
        QCOMPARE(galeria->property("paginaActiva").toString(), QString());
    }

    // With four cells to a row, thirteen files fill three rows and leave index 12 alone at the
    // start of the fourth.
    void treceElementosEnCuatroFilasConSusMiniaturas() {
        Preparar(13);
        Imagen(objetos + "/A/e00.jpg", 40, 30, Qt::red);
        Imagen(objetos + "/A/e01.JPG", 220, 110, Qt::green); // larger: scaled down
        Imagen(objetos + "/A/E02.jpg", 50, 50, Qt::blue);    // another name case: not its own
        // Named rightly but unreadable as an image, so the default thumbnail must stand in for it.
        ProgramaTemporal::Escribir(objetos + "/A/e03.jpg", "not a picture");
        Mostrar();
        QCOMPARE(galeria->Elementos().size(), size_t(13));
        QLabel* ultima = galeria->Miniatura(12);
        QVERIFY(ultima);
        // Row 3, column 0: rows are 145 apart from a margin of 15, so the picture starts at y 450
        // and its label 114 lower, at 564.
        QCOMPARE(ultima->geometry(), QRect(15, 15 + 3 * 145, 110, 110));
        QCOMPARE(galeria->EtiquetaElemento(12)->geometry(), QRect(15, 15 + 3 * 145 + 114, 110, 15));
        QCOMPARE(galeria->EtiquetaElemento(12)->text(), QString("e12.x3d"));
        // A picture smaller than the 110 by 110 box keeps its size, while 220 by 110 is halved to
        // 110 by 55, keeping its proportions.
        QCOMPARE(galeria->Miniatura(0)->pixmap().size(), QSize(40, 30));
        QVERIFY(galeria->Miniatura(0)->pixmap().toImage().pixelColor(5, 5).red() > 240);
        QCOMPARE(galeria->Miniatura(1)->pixmap().size(), QSize(110, 55));
        // Three ways to reach the default picture: e02 has one under another letter case, e03 an
        // unreadable one and e04 none. The pixmap may hold its pixels in another format than the
        // file, and QImage finds images of different formats unequal, hence the conversion.
        const QImage defecto(QString::fromStdString(programa->Ruta("Images/Objetos.bmp")));
        for (int j : {2, 3, 4})
            QCOMPARE(galeria->Miniatura(j)->pixmap().toImage().convertToFormat(defecto.format()),
                     defecto);
        galeria->reject();
        galeria->Resultado();
    }

    void unNombreLargoSeAcorta() {
        Preparar(0);
        Fichero("A/A very long name for an object scene.x3d");
        Mostrar();
        const QString texto = galeria->EtiquetaElemento(0)->text();
        QVERIFY(texto.endsWith("..."));
        QVERIFY(texto.startsWith("A very"));
        // Measured with the label's own font instead of counting letters, because the text that
        // fits in 110 pixels depends on the font in use.
        QVERIFY(galeria->EtiquetaElemento(0)->fontMetrics().horizontalAdvance(texto) <= 110);
        galeria->reject();
        galeria->Resultado();
    }

    void teclasSobreLaRejilla() {
        Preparar(12);
        Mostrar();
        galeria->SeleccionarElemento(10);
        // One row down from 10 would be 14, past the last index 11: the selection stays and does
        // not jump to the end.
        Teclas({Qt::Key_Down});
        QCOMPARE(galeria->Seleccionado(), 10);
        Teclas({Qt::Key_Right});
        QCOMPARE(galeria->Seleccionado(), 11);
        // Up takes 11 to 7, one row of four back, and Left takes 7 to 6.
        Teclas({Qt::Key_Up, Qt::Key_Left});
        QCOMPARE(galeria->Seleccionado(), 6);
        Teclas({Qt::Key_Home});
        QCOMPARE(galeria->Seleccionado(), 0);
        Teclas({Qt::Key_Left, Qt::Key_Up});
        QCOMPARE(galeria->Seleccionado(), 0);
        Teclas({Qt::Key_End});
        QCOMPARE(galeria->Seleccionado(), 11);
        // The page is the number of whole rows in view, so it depends on the window's height and
        // is worked out here. Unlike Down, the page keys stop at the ends: with 2 rows PageUp goes
        // from 11 to 3, with 3 rows to 0.
        const int filas = galeria->ScrollBox->viewport()->height() / 145;
        QVERIFY(filas >= 1);
        Teclas({Qt::Key_PageUp});
        QCOMPARE(galeria->Seleccionado(), std::max(11 - 4 * filas, 0));
        Teclas({Qt::Key_Home, Qt::Key_PageDown});
        QCOMPARE(galeria->Seleccionado(), std::min(4 * filas, 11));
        // Out-of-range indexes change nothing; the frame sits on the selected cell.
        galeria->SeleccionarElemento(5);
        galeria->SeleccionarElemento(12);
        galeria->SeleccionarElemento(-1);
        QCOMPARE(galeria->Seleccionado(), 5);
        // Index 5 is row 1, column 1. The frame starts at 147, 157 and is 116 wide, three pixels
        // beyond the 110 of the picture on each side; its height of 135 takes in the label too.
        QCOMPARE(galeria->Marco->geometry(), QRect(135 - 2 + 14, 145 - 2 + 14, 116, 135));
        QVERIFY(galeria->Marco->isVisible());
        QCOMPARE(galeria->MarcoInterior->geometry(), galeria->Marco->geometry());
        // A control with the focus keeps its own keys.
        galeria->Categorias->setFocus();
        QTest::keyClick(galeria->Categorias, Qt::Key_Right);
        QCOMPARE(galeria->Seleccionado(), 5);
        // Tab: from a control to none, from none to the categories.
        QTest::keyClick(galeria->Categorias, Qt::Key_Tab);
        QCOMPARE(galeria->focusWidget(), galeria.get());
        QTest::keyClick(galeria.get(), Qt::Key_Tab);
        QCOMPARE(galeria->focusWidget(), galeria->Categorias);
        // Enter with no control focused accepts the selected file.
        Teclas({Qt::Key_Return});
        QVERIFY(!galeria->isVisible());
        QCOMPARE(galeria->Resultado(), objetos + "/A/e05.x3d");
    }

    // Nothing here selects a file: the window's own timer has to do it. The focus is put on the
    // categories first so that its loss can be seen.
    void elTemporizadorEligeElPrimeroYQuitaElFoco() {
        Preparar(3);
        Mostrar();
        galeria->Categorias->setFocus();
        QTRY_COMPARE_WITH_TIMEOUT(galeria->Seleccionado(), 0, 2000);
        QVERIFY(galeria->focusWidget() != galeria->Categorias);
        // Esc cancels even from a control.
        galeria->Categorias->setFocus();
        QTest::keyClick(galeria->Categorias, Qt::Key_Escape);
        QVERIFY(!galeria->isVisible());
        QCOMPARE(galeria->Resultado(), std::string());
    }

    void clicSeleccionaYDobleClicAcepta() {
        Preparar(6);
        Mostrar();
        QTest::mouseClick(galeria->EtiquetaElemento(4), Qt::LeftButton);
        QCOMPARE(galeria->Seleccionado(), 4);
        QTest::mouseClick(galeria->Miniatura(2), Qt::LeftButton);
        QCOMPARE(galeria->Seleccionado(), 2);
        QVERIFY(galeria->isVisible());
        // The frame encloses the selected cell, so a double click on that cell can land on the
        // frame and has to count as one on the file.
        QTest::mouseDClick(galeria->Marco, Qt::LeftButton);
        QVERIFY(!galeria->isVisible());
        QCOMPARE(galeria->Resultado(), objetos + "/A/e02.x3d");
    }

    void aceptarSinElementoOCancelarNoDaNada() {
        Preparar(0);
        Mostrar();
        galeria->sbAceptar->click();
        QCOMPARE(galeria->Resultado(), std::string());
        // The same window is filled and shown again after a finished round, so this also covers
        // reopening with other contents.
        Preparar(2);
        Mostrar();
        galeria->SeleccionarElemento(1);
        galeria->sbCancelar->click();
        QCOMPARE(galeria->Resultado(), std::string());
        // Accepting a file that went away since the last look: said, nothing returned.
        Mostrar();
        galeria->SeleccionarElemento(1);
        // No events are handled between this removal and the click, so the window cannot notice
        // the change beforehand: the check made on accepting has to find it.
        fs::remove(objetos + "/A/e01.x3d");
        galeria->sbAceptar->click();
        QCOMPARE(galeria->Resultado(), std::string());
        QCOMPARE(Mensajes(), QStringList{"Advertencia: The following file doesn't exist: " +
                                         S(objetos) + "/A/e01.x3d"});
    }

    void unFicheroNuevoSeMuestraYLaSeleccionSigueASuFichero() {
        Preparar(3);
        Mostrar();
        galeria->SeleccionarElemento(1);
        Fichero("A/d.x3d"); // sorts first: the selected file moves one place on
        // QTRY keeps handling events while it waits, which lets the window notice the change by
        // itself.
        QTRY_COMPARE_WITH_TIMEOUT(galeria->Elementos().size(), size_t(4), 8000);
        QCOMPARE(Mensajes(), QStringList{"Informacion: The gallery's elements have changed. "
                                         "They are going to be updated."});
        QVERIFY(galeria->Miniatura(3));
        QCOMPARE(galeria->Seleccionado(), 2);
        QCOMPARE(Nombre(2), std::string("e01.x3d"));
        // The selected file removed: nothing selected after the re-scan, so Accept cannot
        // take its neighbour; the timer then selects the first again.
        fs::remove(objetos + "/A/e01.x3d");
        QTRY_COMPARE_WITH_TIMEOUT(galeria->Elementos().size(), size_t(3), 8000);
        // d, e00, e02: the old index 2 would now be e02.
        QVERIFY2(galeria->Seleccionado() <= 0, Nombre(galeria->Seleccionado()).c_str());
        galeria->sbAceptar->click();
        const std::string r = galeria->Resultado();
        QVERIFY(r.empty() || r == objetos + "/A/d.x3d");
    }

    void lasCategoriasCambianYLaElegidaSigue() {
        Preparar(1, 2);
        Mostrar();
        galeria->Categorias->setCurrentRow(1); // B
        // Sorts before A, so B moves from row 1 to row 2. The selection has to follow the name:
        // keeping the row number would show A, with one file instead of two.
        fs::create_directories(objetos + "/0 new");
        QTRY_COMPARE_WITH_TIMEOUT(galeria->Categorias->count(), 4, 8000);
        QCOMPARE(Mensajes(), QStringList{"Informacion: The category list has changed. This "
                                         "list is going to be updated."});
        QCOMPARE(Textos(galeria->Categorias), QStringList({"0 new", "A", "B", "All"}));
        QCOMPARE(galeria->Categorias->currentRow(), 2);
        QCOMPARE(galeria->Elementos().size(), size_t(2));
        // The shown category removed: All is shown.
        fs::remove_all(objetos + "/B");
        QTRY_COMPARE_WITH_TIMEOUT(galeria->Categorias->count(), 3, 8000);
        // Row 2 again, but now it is All, after 0 new and A; the single element is the file left
        // in A.
        QCOMPARE(galeria->Categorias->currentRow(), 2);
        QCOMPARE(galeria->Elementos().size(), size_t(1));
        galeria->reject();
        galeria->Resultado();
    }

    void sinCarpetaDeGaleria() {
        // Missing on opening: a warning and nothing shown.
        QCOMPARE(galeria->MostrarGaleria(GALERIA_SONIDOS), std::string());
        QCOMPARE(Mensajes(), QStringList{"Advertencia: The following folder doesn't exist: " +
                                         S(programa->Ruta("Galleries/Sounds"))});
        QVERIFY(!galeria->isVisible());
        // Gone while shown: an error, the window closes as cancelled.
        Preparar(2);
        Mostrar();
        galeria->SeleccionarElemento(0);
        fs::remove_all(objetos);
        // Losing the whole folder also takes away categories and files, yet the one message
        // expected is the error, without the notices about changed lists.
        QTRY_VERIFY_WITH_TIMEOUT(!galeria->isVisible(), 8000);
        QCOMPARE(Mensajes(),
                 QStringList{"Error: The following folder doesn't exist: " + S(objetos)});
        QCOMPARE(galeria->Resultado(), std::string());
    }

    void abrirYExplorar() {
        Preparar(2);
        Mostrar();
        // Row -1 leaves the list with no current category, and both buttons must then ask for one.
        galeria->Categorias->setCurrentRow(-1);
        galeria->sbAbrir->click();
        galeria->sbExplorar->click();
        QCOMPARE(Mensajes(), QStringList({"Informacion: You must select a category.",
                                          "Informacion: You must select a category."}));
        QVERIFY(abiertas.empty());
        galeria->Categorias->setCurrentRow(0);
        galeria->sbAbrir->click(); // nothing selected: nothing to open
        QVERIFY(abiertas.empty());
        galeria->SeleccionarElemento(1);
        galeria->sbAbrir->click();
        galeria->sbExplorar->click();
        // On All, Explore opens the gallery folder itself; on a category, as just before, that
        // category's folder.
        galeria->Categorias->setCurrentRow(2);
        galeria->sbExplorar->click();
        QCOMPARE(abiertas, (std::vector<QUrl>{
                               QUrl::fromLocalFile(QString::fromStdString(objetos + "/A/e01.x3d")),
                               QUrl::fromLocalFile(QString::fromStdString(objetos + "/A")),
                               QUrl::fromLocalFile(QString::fromStdString(objetos))}));
        galeria->SeleccionarElemento(0);
        fs::remove(objetos + "/A/e00.x3d");
        galeria->sbAbrir->click();
        QCOMPARE(Mensajes(), QStringList{"Advertencia: The following file doesn't exist: " +
                                         S(objetos) + "/A/e00.x3d"});
        galeria->reject();
        galeria->Resultado();
    }

    void lasGaleriasInstaladas() {
        // Emptied first because assigning directly would build the new folder while the old one
        // still exists.
        programa.reset();
        programa = std::make_unique<ProgramaTemporal>();
        uintmax_t bytes = 0;
        for (const auto& f : fs::recursive_directory_iterator(programa->Ruta("Galleries")))
            if (f.is_regular_file()) bytes += f.file_size();
        // Keeps the installed galleries, all three together, under two million bytes.
        QVERIFY2(bytes < 2'000'000, std::to_string(bytes).c_str());
        // Optional: when the variable names a folder, a picture of each gallery is saved there.
        // The checks are the same without it.
        const char* capturas = std::getenv("TRAMOYA_CAPTURAS_GALERIAS");
        for (int tipo : {GALERIA_OBJETOS, GALERIA_SONIDOS, GALERIA_TEXTURAS}) {
            Mostrar(tipo);
            // At least three categories besides All. The window opens on All, so the element count
            // below covers the whole gallery.
            QVERIFY(galeria->Categorias->count() >= 4);
            QVERIFY(galeria->Elementos().size() >= 12);
            if (tipo != GALERIA_SONIDOS)
                for (const std::string& e : galeria->Elementos()) {
                    const std::string miniatura = Galeria::Miniatura(tipo, e);
                    QVERIFY2(!miniatura.empty(), e.c_str());
                    QVERIFY2(!QImage(QString::fromStdString(miniatura)).isNull(), e.c_str());
                }
            // In this gallery the elements are themselves pictures, so each must load as well as
            // its thumbnail.
            if (tipo == GALERIA_TEXTURAS)
                for (const std::string& e : galeria->Elementos())
                    QVERIFY2(!QImage(QString::fromStdString(e)).isNull(), e.c_str());
            if (capturas) {
                galeria->SeleccionarElemento(1);
                QTest::qWait(100);
                galeria->grab().save(QString("%1/galeria%2.png").arg(capturas).arg(tipo));
            }
            galeria->reject();
            galeria->Resultado();
        }
    }

    void laVentanaPrincipalInsertaLoElegido() {
        // The main window brings its own gallery window, so the one from init is not needed; it
        // goes before the folder, as in cleanup.
        galeria.reset();
        programa.reset();
        programa = std::make_unique<ProgramaTemporal>();
        auto ventana = MainDePrueba();
        for (const char* n : {"mnGaleriaObjetos", "mnGaleriaSonidos", "mnGaleriaTexturas"})
            QVERIFY2(ventana->findChild<QAction*>(n)->isEnabled(), n);
        const std::string ruta = programa->Ruta("escena.x3d");
        ProgramaTemporal::Escribir(ruta, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                         "<X3D profile=\"Immersive\" version=\"3.0\">\n<Scene>\n"
                                         "<Group DEF='G'/>\n</Scene>\n</X3D>\n");
        ventana->AbrirEscena(1, ruta);
        EscenaAbierta& escena = ventana->frmEscena->Escena();
        auto* frm = dynamic_cast<TfrmEscena*>(ventana->frmEscena);
        QVERIFY(escena.raiz && frm);
        TfrmGaleria* g = ventana->frmGaleria;
        QVERIFY(g);
        ListaLineas antes;
        // The scene written out as text before and after gives a comparison of the whole tree, not
        // just of the selected node.
        ventana->gestorVRML->EscribirEscena(escena.raiz, &antes, 0);
        // Cancelled: the scene stays as it was.
        QTimer::singleShot(0, g, [g] { g->reject(); });
        ventana->findChild<QAction*>("mnGaleriaSonidos")->trigger();
        ListaLineas despues;
        ventana->gestorVRML->EscribirEscena(escena.raiz, &despues, 0);
        QCOMPARE(despues, antes);
        QVERIFY(!escena.modificada);
        // The help topic follows the gallery shown.
        std::string pagina;
        int tema = 0;
        TMain* principal = ventana.get();
        // Capturing locals by reference works because trigger does not return until this function
        // has called accept; pagina and tema are read after that.
        QTimer::singleShot(0, g, [g, &pagina, &tema, principal] {
            pagina = g->property("paginaActiva").toString().toStdString();
            // over a modal window the help is modal too: closed once it shows
            QTimer::singleShot(0, principal->frmAyuda,
                               [principal] { principal->frmAyuda->close(); });
            QTest::keyClick(g, Qt::Key_F1);
            tema = principal->frmAyuda->TemaActual();
            QCOMPARE(g->windowTitle(), g->parentWidget()->windowTitle());
            // The last row is All, whose first element is expected to be Buildings/Column.x3d, the
            // path checked at the end.
            g->Categorias->setCurrentRow(g->Categorias->count() - 1);
            g->SeleccionarElemento(0);
            if (const char* capturas = std::getenv("TRAMOYA_CAPTURAS_GALERIAS")) {
                QTest::qWait(300);
                QGuiApplication::primaryScreen()->grabWindow(0).save(
                    QString("%1/principal.png").arg(capturas));
            }
            g->accept();
        });
        ventana->findChild<QAction*>("mnGaleriaObjetos")->trigger();
        QCOMPARE(pagina, std::string("Objetos"));
        QCOMPARE(tema, 30);
        NodoArbol* nuevo = frm->ElementoSeleccionado();
        QVERIFY(nuevo && nuevo->GetNodo());
        QCOMPARE(nuevo->GetNodo()->tipo, std::string("Inline"));
        std::string url;
        // UltimoIndice is the last valid index, not a count, hence the <=.
        for (int32_t i = 0; i <= nuevo->hijos.UltimoIndice(); ++i)
            if (NodoArbol* h = nuevo->hijos.Obtener(i); h && h->GetCampo()->nombre == "url")
                url = h->GetCampo()->valor;
        // The field's value carries its own double quotes around the full path, as X3D writes a
        // string within a list of strings.
        QCOMPARE(url, "\"" + programa->Ruta("Galleries/Objects/Buildings/Column.x3d") + "\"");
        QVERIFY(escena.modificada);
    }

    void enUnaEscenaQVRElCampoUrlYElSonido() {
        galeria.reset();
        programa.reset();
        programa = std::make_unique<ProgramaTemporal>();
        auto ventana = MainDePrueba();
        const std::string ruta = programa->Ruta("escena.x3d");
        ProgramaTemporal::Escribir(ruta, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                         "<X3D profile=\"Immersive\" version=\"3.0\">\n<Scene>\n"
                                         "<ImageTexture DEF='T' url='\"old.png\"'/>\n"
                                         "</Scene>\n</X3D>\n");
        ventana->AbrirEscena(2, ruta);
        EscenaAbierta& escena = ventana->frmEscena->Escena();
        auto* frm = dynamic_cast<TfrmEscena*>(ventana->frmEscena);
        QVERIFY(escena.raiz && frm);
        // The scene opened with 2 has tipoEscena 1: the two numberings are not the same.
        QCOMPARE(int(escena.raiz->GetRaiz()->tipoEscena), 1);
        NodoArbol* textura = escena.BuscarPorDEF("T");
        QVERIFY(textura);
        NodoArbol* url = nullptr;
        for (int32_t i = 0; i <= textura->hijos.UltimoIndice(); ++i)
            if (NodoArbol* h = textura->hijos.Obtener(i); h && h->GetCampo()->nombre == "url")
                url = h;
        QVERIFY(url);
        // With a url field selected, the chosen file replaces that field's value and the selection
        // stays on it; no node is added.
        frm->Seleccionar(url);
        TfrmGaleria* g = ventana->frmGaleria;
        // Must be called before the command that opens the gallery, as that call blocks. The row
        // and index are captured by value because the inner function runs after elegir has
        // returned.
        auto elegir = [g](int categoria, int elemento) {
            QTimer::singleShot(0, g, [g, categoria, elemento] {
                g->Categorias->setCurrentRow(categoria);
                g->SeleccionarElemento(elemento);
                g->accept();
            });
        };
        elegir(2, 0); // Sky, Clouds.png
        ventana->findChild<QAction*>("mnGaleriaTexturas")->trigger();
        const std::string nubes = programa->Ruta("Galleries/Textures/Sky/Clouds.png");
        QCOMPARE(url->GetCampo()->valor, "\"" + nubes + "\"");
        QCOMPARE(frm->ElementoSeleccionado(), url);
        // With the root selected, a new node.
        frm->Seleccionar(escena.raiz);
        elegir(3, 0); // All, the first sound
        ventana->findChild<QAction*>("mnGaleriaSonidos")->trigger();
        NodoArbol* sonido = frm->ElementoSeleccionado();
        QVERIFY2(sonido && sonido->GetNodo(), qPrintable(Mensajes().join("; ")));
        QCOMPARE(sonido->GetNodo()->tipo, std::string("SoundBuffer"));
        // The sound went into a node of its own and left the texture chosen earlier alone.
        QCOMPARE(url->GetCampo()->valor, "\"" + nubes + "\"");
        // One undo step each.
        ventana->mnDeshacerClick();
        ventana->mnDeshacerClick();
        QCOMPARE(url->GetCampo()->valor, std::string("\"old.png\""));
        QVERIFY(!escena.modificada);
    }
};

// Supplies main with the Qt application and runs the slots. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(PruebaTfrmGaleria)
#include "test_TfrmGaleria.moc"
