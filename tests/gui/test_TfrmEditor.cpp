// The code editor window: returning with or without the changes, the keep-changes question,
// bookmarks across edits, auto-completion and autotext, a failed save, go to line, search,
// Run on the file or its test copy, and a 50 000-line scene read back into the same tree.
#include "base/InteraccionGrabadora.h"
#include "catalog/AutoTexto.h"
#include "catalog/Configuracion.h"
#include "codeeditor/TfrmEditor.h"
#include "model/GestorVRML.h"
#include "model/NodoArbol.h"
#include "running/Ejecucion.h"
#include "tests/support/CatalogosPrueba.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <functional>
#include <memory>

// Each test builds its own program folder and editor in init and drives the real modal window
// through Editar. The actions run inside that window's own event loop, so they type and read its
// widgets directly, and the test then checks what came back in the line list, the file name and
// the modified flag.
class PruebaTfrmEditor : public QObject {
    Q_OBJECT

    std::unique_ptr<InteraccionGrabadora> grabadora;
    // Owns the node catalogs the editor is given as raw pointers, and the program folder the paths
    // are taken from, so it has to outlive the editor.
    std::unique_ptr<CatalogosPrueba> catalogos;
    std::unique_ptr<TfrmEditor> editor;
    // Path of the example scene in the program folder; lineas holds its text. Editar passes lineas
    // by reference, so a kept edit changes it and tests that compare take a copy first.
    std::string escena;
    ListaLineas lineas;

    // Runs the actions inside the modal editor, then leaves it with Maintain (true) or
    // Discard (false) unless the actions closed it.
    bool Editar(std::function<void()> acciones, bool mantener, ListaLineas& texto,
                std::string& fichero, bool& modificado, int linea = -1) {
        // EditarCodigo blocks until the window closes, so the actions are queued before it is
        // called and run once its loop turns. Called directly, they would act on a window that is
        // not open yet.
        QTimer::singleShot(0, editor.get(), [this, acciones, mantener] {
            QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
            QTest::qWait(20); // the first paint puts the caret
            acciones();
            // Actions such as Escape may have closed the window already. The check keeps their
            // result from being overridden by a second way of leaving.
            if (editor->isVisible())
                mantener ? editor->MantenerCambios() : editor->DescartarCambios();
        });
        int fila = 0, columna = 0;
        return editor->EditarCodigo(texto, fichero, linea, fila, columna, 0, modificado);
    }
    // Short form for tests that look at neither the file name nor the modified flag. It edits the
    // shared lineas and hands over a copy of the path, so escena keeps its value.
    bool Editar(std::function<void()> acciones, bool mantener) {
        std::string fichero = escena;
        bool modificado = false;
        return Editar(acciones, mantener, lineas, fichero, modificado);
    }
    // The position is a character offset in the whole document. textCursor() returns a copy, so
    // the caret moves only once that copy is set back.
    void Cursor(int posicion) {
        QTextCursor c = editor->Texto->textCursor();
        c.setPosition(posicion);
        editor->Texto->setTextCursor(c);
    }
    // Blocks count from 0, so Linea(3) is the fourth line. A number past the end gives an empty
    // text, not a failure.
    QString Linea(int n) const { return editor->Texto->document()->findBlockByNumber(n).text(); }

private slots:
    // Runs before each test. The catalogs come early because the folder for test copies and the
    // scene path are both taken from them, and the recorder comes first so that it can take
    // messages from the later steps.
    void init() {
        grabadora = std::make_unique<InteraccionGrabadora>();
        catalogos = std::make_unique<CatalogosPrueba>();
        // This setting is static and outlives the fixture, so cleanup has to reset it or it would
        // still name this test's folder.
        Ejecucion::PonerCarpetaCopiasNuevas(catalogos->programa.Ruta(""));
        escena = catalogos->programa.Ruta("Examples/Example1.x3d");
        lineas.clear();
        QVERIFY(CargarLineas(lineas, escena, false, Codificacion::Bytes));
        editor = std::make_unique<TfrmEditor>();
        editor->PonerCatalogos(catalogos->nodosX3D.get(), catalogos->nodosQVR.get());
        // With a delay of 1 the completion list opens soon after the typing, which keeps the waits
        // in Autocompletado short.
        configuracion->retardoAutocompletar = 1;
        // Drops whatever was said during the setup, so the tests see just their own messages.
        grabadora->mensajes.clear();
    }
    // Takes things down in the reverse order of init. The editor goes first because it points into
    // the catalogs, and the recorder last so that it is there while the others are destroyed.
    void cleanup() {
        editor.reset();
        Ejecucion::PonerCarpetaCopiasNuevas("");
        catalogos.reset();
        grabadora.reset();
    }

    void AjustesYAcercaDeDelPrograma() {
        // The menu actions are looked up by object name. findChild gives null for a name that is
        // not there, hence the check before they are used.
        auto* ajustes = editor->findChild<QAction*>("mnConfiguracion");
        auto* acerca = editor->findChild<QAction*>("mnAcerca");
        QVERIFY(ajustes && acerca);
        QVERIFY(!ajustes->isEnabled()); // nothing to open yet
        QVERIFY(!acerca->isEnabled());
        int vecesAjustes = 0, vecesAcerca = 0;
        // Giving the two handlers is what enables the actions. Separate counters show that each
        // action calls its own handler, once per trigger.
        editor->PonerVentanasPrograma([&] { ++vecesAjustes; }, [&] { ++vecesAcerca; });
        QVERIFY(ajustes->isEnabled());
        QVERIFY(acerca->isEnabled());
        ajustes->trigger();
        acerca->trigger();
        QCOMPARE(vecesAjustes, 1);
        QCOMPARE(vecesAcerca, 1);
    }

    void MantenerYDescartar() {
        const ListaLineas original = lineas;
        // Discard makes EditarCodigo return false and leaves the caller's list as it was, although
        // text was typed.
        QVERIFY(!Editar([this] { QTest::keyClicks(editor->Texto, "abc"); }, false));
        QCOMPARE(lineas, original);
        QVERIFY(grabadora->preguntas.empty()); // Discard asks nothing

        std::string fichero = escena;
        bool modificado = false;
        QVERIFY(Editar(
            [this] {
                // With the caret at 0 the typed text goes in front of the first line, so the first
                // entry of the kept list must be "abc" followed by the old one.
                Cursor(0);
                QTest::keyClicks(editor->Texto, "abc");
                QCOMPARE(editor->pnlModificado->text(), QString("Modified"));
            },
            true, lineas, fichero, modificado));
        QCOMPARE(lineas.front(), "abc" + original.front());
        QVERIFY(modificado);
        QCOMPARE(editor->ficheros.size(), size_t(0)); // the scene tab has gone
    }

    // Insert toggles the status between INS and OVE; Ctrl+Tab and Ctrl+Shift+Tab go round the
    // tabs; a new file shows as "(New)".
    void EstadoYPestanas() {
        QVERIFY(!Editar(
            [this] {
                QCOMPARE(editor->pnlInsert->text(), QString("INS"));
                QTest::keyClick(editor->Texto, Qt::Key_Insert);
                QCOMPARE(editor->pnlInsert->text(), QString("OVE"));
                QVERIFY(editor->Texto->overwriteMode());
                QTest::keyClick(editor->Texto, Qt::Key_Insert);
                // Blocks and offsets count from 0 and the status line from 1, so offset 3 in block
                // 2 reads as row 3, column 4.
                Cursor(editor->Texto->document()->findBlockByNumber(2).position() + 3);
                QCOMPARE(editor->pnlFilaCol->text(), QString("Row: 3 Col: 4"));
                QCOMPARE(editor->pnlLineas->text(),
                         "Lines: " + QString::number(editor->Texto->document()->blockCount()));
                QCOMPARE(editor->pnlTipoEscena->text(), QString("X3D Scene"));
                editor->Nuevo();
                QCOMPARE(editor->lbNombreFichero->text(), QString("(New)"));
                // The scene is tab 0, and a new file goes behind it and becomes the current tab.
                QCOMPARE(editor->actual, 1);
                // With two tabs both moves wrap: forward from the last tab, 1, gives 0, and back
                // from 0 gives 1.
                QTest::keyClick(editor->Texto, Qt::Key_Tab, Qt::ControlModifier);
                QCOMPARE(editor->actual, 0);
                // Qt reports Shift+Tab as Key_Backtab, so this key is sent together with both
                // modifiers.
                QTest::keyClick(editor->Texto, Qt::Key_Backtab,
                                Qt::ControlModifier | Qt::ShiftModifier);
                QCOMPARE(editor->actual, 1);
                // Nothing was typed into the new tab, so it closes with no answer prepared for a
                // question.
                QVERIFY(editor->CerrarTab(1));
            },
            false));
    }

    void EscPreguntaSiHayCambios() {
        // The answers are used up in order, one for each question. The first Escape gets Cancel
        // and the second gets Yes.
        grabadora->respuestas = {Respuesta::Cancelar, Respuesta::Si};
        const ListaLineas original = lineas;
        std::string fichero = escena;
        bool modificado = false;
        // Editar is told to discard, so a true result can only come from the Yes answer. Had the
        // window still been open after the actions, the helper would have discarded and returned
        // false.
        QVERIFY(Editar(
            [this] {
                Cursor(0);
                // Undo counts as a change too: the text is back, the mark stays.
                QTest::keyClicks(editor->Texto, "x");
                editor->Texto->undo();
                QTest::keyClick(editor->Texto, Qt::Key_Escape); // Cancel: the window stays
                QVERIFY(editor->isVisible());
                QTest::keyClick(editor->Texto, Qt::Key_Escape); // Yes: keep and return
            },
            false, lineas, fichero, modificado));
        QCOMPARE(grabadora->preguntas.size(), size_t(2));
        // The literal is split after \xBF because the D that follows is a hex digit and would
        // otherwise be read as part of the escape.
        QCOMPARE(grabadora->preguntas[0], std::string("The file has changed. \xC2\xBF"
                                                      "Do you wish to keep       \n\n the "
                                                      "changes and return?   "));
        // The undo brought the text back, so the kept lines equal the original while modificado is
        // still true.
        QCOMPARE(lineas, original);
        QVERIFY(modificado);
    }

    void MarcasSiguenLasEdiciones() {
        QVERIFY(!Editar(
            [this] {
                QTextDocument* doc = editor->Texto->document();
                // A QTextBlock is a handle into the document, so its position() follows later
                // edits. The comparison after the typing therefore uses the moved line, not the
                // old offset.
                const QTextBlock decima = doc->findBlockByNumber(9);
                // length() counts the block's end separator too, and one less gives the place
                // after the last visible character.
                Cursor(decima.position() + decima.length() - 1); // after line 10
                editor->PonerMarca(0);
                // Keeps the five characters before the mark, to recognise the place by its text as
                // well as by its offset.
                const QString antes =
                    doc->toPlainText().mid(editor->Texto->textCursor().position() - 5, 5);
                Cursor(doc->findBlockByNumber(1).position() + 1);
                // Five characters typed ahead of the mark must move it five places on.
                QTest::keyClicks(editor->Texto, "12345"); // on line 2
                // Takes the caret away from the mark, so that IrAMarca has to bring it back.
                Cursor(0);
                editor->IrAMarca(0);
                const int p = editor->Texto->textCursor().position();
                QCOMPARE(doc->toPlainText().mid(p - 5, 5), antes);
                QCOMPARE(p, decima.position() + decima.length() - 1);
                // A cut over the mark takes it to the start of the cut.
                QTextCursor c(doc);
                // The selection runs from three characters before the mark to three after it,
                // across the line end. Once it is removed the mark's old place is gone, and p - 3
                // is the nearest one left.
                c.setPosition(p - 3);
                c.setPosition(p + 3, QTextCursor::KeepAnchor);
                c.removeSelectedText();
                editor->IrAMarca(0);
                QCOMPARE(editor->Texto->textCursor().position(), p - 3);
            },
            false));
    }

    void Autocompletado() {
        QVERIFY(!Editar(
            [this] {
                QTextDocument* doc = editor->Texto->document();
                Cursor(doc->findBlockByNumber(3).position());
                // Return at the start of the fourth line leaves an empty line there and moves the
                // caret below it. The block is then looked up again to type into that empty line.
                QTest::keyClick(editor->Texto, Qt::Key_Return);
                Cursor(doc->findBlockByNumber(3).position());
                // The four spaces put the word at column 4, the column that the inserted lines are
                // checked against below.
                QTest::keyClicks(editor->Texto, "    Tra");
                // The list opens after a delay and not within the key press, so the check is
                // repeated until it holds or times out.
                QTRY_VERIFY(editor->pnlInsercion->isVisible());
                QVERIFY(editor->lbVRML->isVisible());
                QVERIFY(editor->lbVRML->currentItem()->text().toUpper().startsWith("TRA"));
                // Down to the first Transform element with DEF, Enter inserts it.
                while (!editor->lbVRML->currentItem()->text().startsWith("Transform") ||
                       !editor->lbVRML->currentItem()->text().endsWith("Node(DEF)"))
                    QTest::keyClick(editor->Texto, Qt::Key_Down);
                // The key goes to the text box, as during typing. While the list is open, Return
                // takes the current entry and does not break the line.
                QTest::keyClick(editor->Texto, Qt::Key_Return);
                QVERIFY(!editor->pnlInsercion->isVisible());
                QCOMPARE(Linea(3), QString("    <Transform DEF='Identifier'"));
                // The field lines at the word's column, with their own indentation.
                QVERIFY(Linea(4).startsWith(QString(4 + configuracion->anidamiento, ' ')));
                // Together with the check before it this fixes the depth exactly: 4 columns for
                // the word plus one nesting step, and then no further space.
                QVERIFY(Linea(4)[4 + configuracion->anidamiento] != ' ');
                QVERIFY(Linea(4).trimmed().contains(" = '"));
                int cierre = 4;
                // The number of field lines depends on the catalog, so the closing line is
                // searched for.
                while (!Linea(cierre).trimmed().startsWith("/>"))
                    ++cierre;
                QCOMPARE(Linea(cierre), QString("    />"));

                // A word of ten letters is looked up whole.
                Cursor(doc->findBlockByNumber(3).position());
                // Opens another empty fourth line, which pushes the element just inserted further
                // down.
                QTest::keyClick(editor->Texto, Qt::Key_Return);
                Cursor(doc->findBlockByNumber(3).position());
                QTest::keyClicks(editor->Texto, "IndexedFac");
                QTRY_VERIFY(editor->pnlInsercion->isVisible());
                QVERIFY(editor->lbVRML->currentItem()->text().startsWith("IndexedFaceSet"));
                // Escape with the list open closes the list and takes no entry.
                QTest::keyClick(editor->Texto, Qt::Key_Escape);
                QVERIFY(!editor->pnlInsercion->isVisible());
            },
            false));
    }

    void AutoTexto() {
        // Each element has a text, a name and an extension. The first text has two lines, to show
        // how a line break is indented, and the second differs in the case of its extension.
        ListaAutoTexto elementos{{"<Box size='1 1 1'/>\r\n<Sphere/>", "Caja", "X3D"},
                                 {"otro", "Otro", "x3d"}};
        // Saved before the editor opens, because the list is already checked as the first action
        // inside it.
        QVERIFY(GuardarAutoTexto(elementos));
        QVERIFY(!Editar(
            [this] {
                QCOMPARE(editor->lbAT->count(), 1); // the extension is compared exactly
                QTextDocument* doc = editor->Texto->document();
                Cursor(doc->findBlockByNumber(3).position());
                QTest::keyClick(editor->Texto, Qt::Key_Return);
                Cursor(doc->findBlockByNumber(3).position());
                // This indentation has to appear in front of both inserted lines, not just the one
                // with the caret.
                QTest::keyClicks(editor->Texto, "  ");
                editor->InsertarAutoTexto();
                QVERIFY(editor->lbAT->isVisible());
                // The autotext list takes its keys itself, unlike the completion list, which is
                // worked from the text box.
                QTest::keyClick(editor->lbAT, Qt::Key_Return);
                QCOMPARE(Linea(3), QString("  <Box size='1 1 1'/>"));
                QCOMPARE(Linea(4), QString("  <Sphere/>"));
                // A new file of another extension has none.
                editor->Nuevo();
                // The name is put straight into the tab's entry, so MostrarTab must follow for the
                // editor to take up the new extension. The message then shows it in capitals.
                editor->ficheros.back().fichero = "?:\\notes.txt";
                editor->MostrarTab(editor->actual);
                editor->InsertarAutoTexto();
                QCOMPARE(grabadora->Textos().back(),
                         std::string(" You can use the settings window to create autotext "
                                     "elements for TXT files."));
                QVERIFY(editor->CerrarTab(editor->actual)); // unmodified: no question
            },
            false));
    }

    void GuardadoFallidoSigueModificado() {
        QVERIFY(!Editar(
            [this] {
                editor->Nuevo();
                QTest::keyClicks(editor->Texto, "texto");
                // The folder does not exist, so the write fails although a name was chosen.
                const std::string imposible = catalogos->programa.Ruta("no/such/folder/a.x3d");
                std::vector<std::string> pedidos;
                // Replaces the save dialog, which would wait for a user, and records the name it
                // is offered.
                editor->elegirFicheroGuardar = [&](const std::string& nombre) {
                    pedidos.push_back(nombre);
                    return imposible;
                };
                QVERIFY(!editor->Guardar(editor->actual));
                // A new file goes to the save dialog.
                QCOMPARE(pedidos, std::vector<std::string>{TfrmEditor::NUEVO_FICHERO});
                QVERIFY(editor->Actual().modificado);
                QCOMPARE(editor->pnlModificado->text(), QString("Modified"));
                // After the failure the tab keeps its new-file name, so the next Guardar asks for
                // a name again and gets the good one.
                QCOMPARE(editor->Actual().fichero, std::string(TfrmEditor::NUEVO_FICHERO));
                QCOMPARE(grabadora->mensajes.back().tipo, TipoMensaje::Error);
                // A good name saves and clears the mark; closing then asks nothing.
                const std::string bueno = catalogos->programa.Ruta("nuevo.x3d");
                editor->elegirFicheroGuardar = [&](const std::string&) { return bueno; };
                QVERIFY(editor->Guardar(editor->actual));
                QVERIFY(!editor->Actual().modificado);
                QVERIFY(ProgramaTemporal::Leer(bueno).starts_with("texto"));
                // Closing a modified tab asks; Cancel keeps it.
                QTest::keyClicks(editor->Texto, "!");
                // A single answer is prepared for the single question that closing the modified
                // tab asks.
                grabadora->respuestas = {Respuesta::Cancelar};
                const size_t tabs = editor->ficheros.size();
                QVERIFY(!editor->CerrarTab(editor->actual));
                QCOMPARE(editor->ficheros.size(), tabs);
                // The question names the file just saved, which shows that the tab took over the
                // chosen name.
                QCOMPARE(grabadora->preguntas.back(), "Save changes to " + bueno + "?");
                // No closes the tab and drops the "!" typed after the save.
                grabadora->respuestas = {Respuesta::No};
                QVERIFY(editor->CerrarTab(editor->actual));
                QCOMPARE(editor->ficheros.size(), tabs - 1);
            },
            false));
    }

    // A file opened in a tab, and the scene's own file, are saved back in their form: gzip
    // stays gzip, LF line ends stay LF; Save As to a plain name writes plain text.
    void GuardarConservaLaForma() {
        const std::string otro = catalogos->programa.Ruta("otro.x3dz");
        // Writes a compressed file of two lines with LF ends, the form that saving from the editor
        // has to keep.
        QVERIFY(GuardarLineas({"uno", "dos"}, otro, false, Codificacion::Bytes, true, "\n"));
        // Returns the text of a file, unpacked if needed, and reports apart from it whether the
        // bytes on disk were compressed. Text and form can then be checked separately.
        auto leer = [](const std::string& ruta, bool& comprimido) {
            std::string bytes = ProgramaTemporal::Leer(ruta), datos;
            comprimido = EsComprimido(bytes);
            if (comprimido && Descomprimir(bytes, datos)) bytes.swap(datos);
            return bytes;
        };
        const std::string plano = catalogos->programa.Ruta("plano.x3d");
        QVERIFY(!Editar(
            [&] {
                editor->elegirFicheroAbrir = [&] { return otro; };
                editor->Abrir();
                Cursor(0);
                QTest::keyClicks(editor->Texto, "0");
                QVERIFY(editor->Guardar(editor->actual));
                bool comprimido = false;
                QCOMPARE(leer(otro, comprimido), std::string("0uno\ndos\n"));
                QVERIFY(comprimido);
                editor->elegirFicheroGuardar = [&](const std::string&) { return plano; };
                QVERIFY(editor->GuardarComo(editor->actual));
                // The LF ends are carried over to the new file; only the compression is dropped.
                QCOMPARE(leer(plano, comprimido), std::string("0uno\ndos\n"));
                QVERIFY(!comprimido);
            },
            false));
        // The scene tab, with the form the main window gives.
        const std::string escenaGz = catalogos->programa.Ruta("escena.x3dz");
        QVERIFY(GuardarLineas(lineas, escenaGz, false, Codificacion::Bytes, true, "\n"));
        // The scene reaches the editor as a list of lines, which says nothing of compression or
        // line ends, so the form is given separately before the window opens.
        editor->PonerFormaEscena(true, "\n");
        std::string fichero = escenaGz;
        bool modificado = false;
        // The save happens inside the window, and the discard that follows does not take it back.
        // The file is read afterwards for that reason.
        Editar(
            [&] {
                Cursor(0);
                QTest::keyClicks(editor->Texto, " ");
                QVERIFY(editor->Guardar(editor->actual));
            },
            false, lineas, fichero, modificado);
        bool comprimido = false;
        const std::string escrito = leer(escenaGz, comprimido);
        QVERIFY(comprimido);
        QVERIFY(escrito.starts_with(" "));
        QVERIFY(escrito.find("\r\n") == std::string::npos);
    }

    void IrALineaYBuscar() {
        QVERIFY(!Editar(
            [this] {
                // The first number is beyond the end of the example and the second is valid. One
                // call of IrALineaPedida uses both, since it asks again after its message.
                std::vector<int> respuestas{999, 3};
                editor->pedirLinea = [&](int& linea) {
                    // Stands for a cancelled question, so a third request would end the loop
                    // instead of reading an empty list.
                    if (respuestas.empty()) return false;
                    linea = respuestas.front();
                    respuestas.erase(respuestas.begin());
                    return true;
                };
                editor->IrALineaPedida();
                const int total = editor->Texto->document()->blockCount();
                QCOMPARE(grabadora->Textos(),
                         std::vector<std::string>{" The number line must be <= " +
                                                  std::to_string(total)});
                QCOMPARE(editor->Texto->textCursor().selectedText(), Linea(2));

                editor->pedirBusquedaTexto = [](std::string& texto, bool& mayusculas) {
                    texto = "no such text anywhere";
                    mayusculas = false;
                    return true;
                };
                editor->Buscar();
                QCOMPARE(grabadora->Textos().back(),
                         std::string("The searched string was not found"));
                // Setting the search fields directly leaves out the dialog. The search starts at
                // the caret, so the caret is put at the top first.
                editor->textoBusqueda = "Scene";
                editor->distinguirMayusculas = true;
                Cursor(0);
                editor->BuscarSiguiente();
                QCOMPARE(editor->Texto->textCursor().selectedText(), QString("Scene"));
            },
            false));
    }

    void EjecutarFicheroOCopia() {
        std::vector<std::string> lanzados;
        // Records the file and the choice of each run instead of starting a viewer.
        editor->lanzarVisor = [&](const std::string& f, int eleccion, uint8_t) {
            lanzados.push_back(f + " " + std::to_string(eleccion));
            return -1;
        };
        QVERIFY(!Editar(
            [this] {
                // The text is unchanged here, so the scene's own file is run. After the space is
                // typed, Ejecutar runs a copy that carries the changes.
                editor->Ejecutar();
                Cursor(0);
                QTest::keyClicks(editor->Texto, " ");
                editor->Ejecutar();
            },
            false));
        const std::string copia = catalogos->programa.Ruta("Examples/Example1_(testing).x3d");
        // The extra parentheses keep the commas inside the braces from being read as separate
        // macro arguments.
        QCOMPARE(lanzados, (std::vector<std::string>{escena + " 0", copia + " 0"}));
        QVERIFY(!std::filesystem::exists(copia)); // deleted when the editor returns
    }

    // The text of a large scene goes into the editor and back into a tree that writes the
    // same text.
    void EscenaGrandeIdaYVuelta() {
        GestorVRML gestor;
        catalogos->PonerEn(gestor);
        // The first three lines of the example serve as the head of the large scene, in front of
        // its own Scene element.
        ListaLineas grande = {lineas.begin(), lineas.begin() + 3};
        grande.push_back("<Scene>");
        // Starting from 4 lines, the loop adds 49,996 transforms to reach 50,000, and the two
        // closing tags make it 50,002.
        while (grande.size() < 50000)
            grande.push_back("    <Transform translation='1 2 3'><Shape><Box size='1 1 "
                             "1'/></Shape></Transform>");
        grande.push_back("</Scene>");
        grande.push_back("</X3D>");
        ListaLineas problemas;
        NodoArbol* arbol = gestor.LeerEscena(&grande, &problemas, true, nullptr, false, 0, escena);
        QVERIFY(arbol);
        // The message may be evaluated even when the check passes, so front() is guarded against
        // an empty list here as well.
        QVERIFY2(problemas.empty(), problemas.empty() ? "" : problemas.front().c_str());
        ListaLineas escrito;
        // What the writer produces is the reference from here on, not grande, whose layout the
        // writer need not keep.
        QVERIFY(gestor.EscribirEscena(arbol, &escrito, 1));
        // The test owns the trees it gets from LeerEscena and has to free them itself.
        NodoArbol::BorrarSubarbol(arbol);

        ListaLineas editado = escrito;
        std::string fichero = escena;
        bool modificado = false;
        // Leaving with Maintain returns true even though nothing was typed, and the list is filled
        // again from the editor's text.
        QVERIFY(Editar([] {}, true, editado, fichero, modificado));
        // The writer's header entry holds several lines joined with CR LF, which the editor
        // shows as lines of their own; the text is the same.
        auto unir = [](const ListaLineas& l) {
            // Ends each entry with LF and drops the CRs, so one entry "a\r\nb" and two entries "a"
            // and "b" both give "a\nb\n".
            std::string t;
            for (const std::string& x : l)
                t += x + "\n";
            std::erase(t, '\r');
            return t;
        };
        QVERIFY(unir(editado) == unir(escrito));
        NodoArbol* releido =
            gestor.LeerEscena(&editado, &problemas, true, nullptr, false, 0, escena);
        QVERIFY(releido);
        ListaLineas otraVez;
        QVERIFY(gestor.EscribirEscena(releido, &otraVez, 1));
        NodoArbol::BorrarSubarbol(releido);
        // Compared entry by entry, without joining: after the second reading the writer must split
        // its output exactly as before.
        QCOMPARE(otraVez, escrito);
    }
};

// QTEST_MAIN makes the application object and runs the private slots, with init and cleanup around
// each test. The moc include is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(PruebaTfrmEditor)
#include "test_TfrmEditor.moc"
