// The code editor's tabs on their own: each tab's selection and first visible line kept while
// another is shown, an edit marking its own tab only, the window's own text counting as no
// edit, a removed tab taking its document with it, and the form files are written in.
#include "base/InteraccionGrabadora.h"
#include "base/Utilidad.h"
#include "codeeditor/QtColoreado.h"
#include "codeeditor/TPestanasEditor.h"
#include "tests/support/ProgramaTemporal.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTabBar>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

// Runs the tab manager over a bare tab bar and text control, with the test playing the part of the
// window that owns them. Signal spies are created after the setup moves, so they count only what
// the step under test sends.
class PruebaTPestanasEditor : public QObject {
    Q_OBJECT

    std::unique_ptr<InteraccionGrabadora> grabadora;
    // Owns the bar and the control below as their Qt parent; those two plain pointers are valid
    // only while it lives.
    std::unique_ptr<QWidget> ventana;
    QTabBar* barra = nullptr;
    QPlainTextEdit* control = nullptr;
    std::unique_ptr<TPestanasEditor> pestanas;

    static QString Texto(int lineas) {
        QStringList l;
        for (int i = 0; i < lineas; ++i)
            l << QString("line %1").arg(i);
        return l.join('\n');
    }
    // As the window moves between tabs.
    void Mostrar(int i) {
        // Saving has to come first, while the control still shows the old tab's document; after
        // Cambiar the old caret and scroll position could no longer be read from it.
        pestanas->GuardarEstado();
        pestanas->Cambiar(i);
        pestanas->RestaurarEstado();
    }
    // The first position becomes the anchor and the second the caret, so the selection can run
    // backwards.
    void Seleccionar(int desde, int hasta) {
        QTextCursor c = control->textCursor();
        c.setPosition(desde);
        c.setPosition(hasta, QTextCursor::KeepAnchor);
        control->setTextCursor(c);
    }

private slots:
    void init() {
        grabadora = std::make_unique<InteraccionGrabadora>();
        ventana = std::make_unique<QWidget>();
        barra = new QTabBar(ventana.get());
        control = new QPlainTextEdit(ventana.get());
        auto* capa = new QVBoxLayout(ventana.get());
        capa->addWidget(barra);
        capa->addWidget(control);
        ventana->resize(400, 300);
        pestanas = std::make_unique<TPestanasEditor>(barra, control);
    }
    // The tab manager goes before the widgets it was given, since destroying the window also
    // deletes the bar and the control.
    void cleanup() {
        pestanas.reset();
        ventana.reset();
        grabadora.reset();
    }

    void CadaPestanaGuardaSuEstado() {
        const int uno = pestanas->Anadir("/a/uno.x3d", Texto(300), false, false);
        const int dos = pestanas->Anadir("/a/dos.txt", Texto(5), false, false);
        QCOMPARE(barra->count(), 2);
        QCOMPARE(barra->tabText(uno), QString("uno.x3d"));
        QVERIFY(pestanas->EsX3D(uno));
        QVERIFY(!pestanas->EsX3D(dos));
        QCOMPARE(pestanas->Extension(dos), std::string("TXT"));
        // The first visible line depends on a real layout, so the window must be on screen before
        // any scrolling is measured.
        ventana->show();
        QVERIFY(QTest::qWaitForWindowExposed(ventana.get()));

        Mostrar(uno);
        Seleccionar(40, 25); // anchor after the caret
        DesplazarA(control, 120);
        QCOMPARE(PrimeraLineaVisible(control), 120);
        Mostrar(dos);
        QCOMPARE(control->document(), pestanas->Dar(dos).texto);
        QCOMPARE(barra->currentIndex(), dos);
        // A tab shown for the first time starts at the top, taking nothing from the tab left
        // behind.
        QCOMPARE(control->textCursor().position(), 0);
        QCOMPARE(PrimeraLineaVisible(control), 0);
        Mostrar(uno);
        QCOMPARE(control->document(), pestanas->Dar(uno).texto);
        QCOMPARE(control->textCursor().selectionStart(), 25);
        QCOMPARE(control->textCursor().selectionEnd(), 40);
        QCOMPARE(PrimeraLineaVisible(control), 120);
    }

    void UnaEdicionMarcaSuPestana() {
        const int uno = pestanas->Anadir("/a/uno.x3d", Texto(3), false, false);
        const int dos = pestanas->Anadir("/a/dos.x3d", Texto(3), false, false);
        Mostrar(uno);
        QSignalSpy cambios(pestanas.get(), &TPestanasEditor::Cambiado);
        QSignalSpy deshacer(pestanas.get(), &TPestanasEditor::DeshacerPosible);

        // Edits the document directly, without the control, so the mark must come from the
        // document's own signals and not from what is on display.
        QTextCursor(pestanas->Dar(dos).texto).insertText("x"); // the tab not shown
        QVERIFY(pestanas->Dar(dos).modificado && pestanas->Dar(dos).cambiado);
        QVERIFY(!pestanas->Dar(uno).modificado && !pestanas->Dar(uno).cambiado);
        QVERIFY(cambios.count() > 0);
        QCOMPARE(deshacer.count(), 0); // undo follows the document shown only

        control->insertPlainText("y");
        QVERIFY(pestanas->Dar(uno).modificado);
        // The first edit of the shown document makes undo possible, which is announced once, with
        // true.
        QCOMPARE(deshacer.count(), 1);
        QCOMPARE(deshacer.front().front().toBool(), true);

        // Text the window puts in itself is no edit.
        const int tres = pestanas->Anadir("/a/tres.x3d", QString(), false, false);
        cambios.clear();
        // The flag has to stay set for the whole of setPlainText, because the document sends its
        // change signals before that call returns.
        pestanas->cargando = true;
        pestanas->Dar(tres).texto->setPlainText(Texto(4));
        pestanas->cargando = false;
        QVERIFY(!pestanas->Dar(tres).modificado && !pestanas->Dar(tres).cambiado);
        QCOMPARE(cambios.count(), 0);
    }

    void QuitarYElegir() {
        pestanas->Anadir("/a/uno.x3d", Texto(3), false, false);
        // The third argument marks this as the scene tab, which is why Escena() gives its index
        // below.
        const int dos = pestanas->Anadir("/a/dos.x3d", Texto(3), true, false);
        pestanas->Anadir("/a/tres.x3d", Texto(3), false, false);
        QSignalSpy elegidas(pestanas.get(), &TPestanasEditor::Elegida);
        Mostrar(dos);
        QCOMPARE(elegidas.count(), 0); // the window's own moves are not a choice
        QCOMPARE(pestanas->Escena(), dos);

        // A QPointer turns null when its object is deleted, so this shows that Quitar destroys the
        // document at once and does not leave it for the event loop.
        const QPointer<QTextDocument> documento = pestanas->Dar(dos).texto;
        pestanas->Quitar(dos);
        QVERIFY(documento.isNull());
        QVERIFY(control->document() != nullptr);
        QCOMPARE(barra->count(), 2);
        QCOMPARE(pestanas->ficheros.size(), size_t(2));
        // Tabs after the removed one move down: tres.x3d goes from index 2 to 1, in the bar and in
        // ficheros alike. With the scene tab gone, Escena() gives -1.
        QCOMPARE(barra->tabText(1), QString("tres.x3d"));
        QCOMPARE(pestanas->Escena(), -1);
        QCOMPARE(elegidas.count(), 0);

        // The tab in use is set by hand to tres.x3d, as no Mostrar followed the removal. Moving
        // the bar to 0 is then a real change, reported once with the new index.
        pestanas->actual = 1;
        barra->setCurrentIndex(0); // as a click on the tab
        QCOMPARE(elegidas.count(), 1);
        QCOMPARE(elegidas.front().front().toInt(), 0);
    }

    // The scene tab takes the form given once, else the file's own; a tab writes its text in
    // its line end, gzip or not.
    void FormaDelFichero() {
        ProgramaTemporal programa(false);
        const std::string gz = programa.Ruta("escena.x3d");
        // The file on disk is gzip with "\n" line ends, the opposite of the form handed over
        // later, so each result shows which source was used.
        QVERIFY(GuardarLineas({"a", "b"}, gz, false, Codificacion::Bytes, true, "\n"));

        const int propia = pestanas->Anadir(gz, QString(), true, false);
        pestanas->TomarFormaEscena(propia);
        QVERIFY(pestanas->Dar(propia).comprimido);
        QCOMPARE(pestanas->Dar(propia).finLinea, std::string("\n"));

        // The form given here wins over the file's own for the next scene tab: plain with "\r\n",
        // although the file is gzip with "\n".
        pestanas->PonerFormaEscena(false, "");
        const int dada = pestanas->Anadir(gz, QString(), true, false);
        pestanas->TomarFormaEscena(dada);
        QVERIFY(!pestanas->Dar(dada).comprimido);
        QCOMPARE(pestanas->Dar(dada).finLinea, std::string("\r\n"));
        const int otra = pestanas->Anadir(gz, QString(), true, false);
        pestanas->TomarFormaEscena(otra); // the form given served once
        QVERIFY(pestanas->Dar(otra).comprimido);

        const int texto = pestanas->Anadir(programa.Ruta("notas.txt"), "x\ny", false, false);
        // Sets the line end explicitly so the bytes written can be compared exactly. Each line
        // gets one, the last included: "x\ny" is written as "x\ny\n".
        pestanas->Dar(texto).finLinea = "\n";
        QCOMPARE(pestanas->Lineas(texto), (ListaLineas{"x", "y"}));
        const std::string plano = programa.Ruta("plano.txt");
        QVERIFY(pestanas->Escribir(texto, plano, false));
        QCOMPARE(ProgramaTemporal::Leer(plano), std::string("x\ny\n"));
        const std::string comprimido = programa.Ruta("comprimido.txt");
        // The last argument decides the compression of this write, so one tab can produce both a
        // plain and a gzip file.
        QVERIFY(pestanas->Escribir(texto, comprimido, true));
        QVERIFY(EsComprimido(ProgramaTemporal::Leer(comprimido)));

        QTextCursor(pestanas->Dar(texto).texto).insertText("!");
        QVERIFY(pestanas->Dar(texto).modificado);
        // Marking the tab as saved clears both its own mark and the document's modified state,
        // which must agree.
        pestanas->Guardada(texto);
        QVERIFY(!pestanas->Dar(texto).modificado);
        QVERIFY(!pestanas->Dar(texto).texto->isModified());
        QVERIFY(pestanas->Dar(texto).cambiado); // changed while open, still
    }
};

QTEST_MAIN(PruebaTPestanasEditor)
#include "test_TPestanasEditor.moc"
