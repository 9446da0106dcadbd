// The node editor on a real scene window, headless: the grid and status line of a node,
// values stored as one undoable edit on every change of the box (typing, paste), the
// SFBool toggle, the locked multi-line values, the field value window's value undone as
// an edit, and DEF and root renames with their questions, committed before another
// element is shown.
#include "base/InteraccionGrabadora.h"
#include "dialogs/TfrmEditorNodos.h"
#include "editing/EdicionNodo.h"
#include "model/GestorVRML.h"
#include "model/NodoArbol.h"
#include "model/RecorridoArbol.h"
#include "model/TipoRutado.h"
#include "shell/TEdicionEscena.h"
#include "shell/TfrmEscena.h"
#include "tests/gui/ServiciosPrueba.h"
#include "tests/support/CatalogosPrueba.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

#include <cstdlib>
#include <memory>

namespace {

const char* kEscena =
    "<X3D>\r\n<Scene>\r\n<Transform DEF='T'/>\r\n<TouchSensor DEF='S'/>\r\n"
    "<Group DEF='G'><Transform USE='T'/></Group>\r\n"
    "<ROUTE fromNode='S' fromField='isActive' toNode='T' toField='set_scale'/>\r\n"
    "<Shape><Appearance><ImageTexture DEF='I'/></Appearance></Shape>\r\n"
    "</Scene>\r\n</X3D>\r\n";

} // namespace

// Each test opens the scene in a real window with the node editor attached to it. The editor's
// changes go through the window's undo stack, so the tests check the field values in the tree
// together with the number of edits and the result of Deshacer.
class TestTfrmEditorNodos : public QObject {
    Q_OBJECT

    std::unique_ptr<InteraccionGrabadora> grabadora;
    std::unique_ptr<CatalogosPrueba> catalogos;
    std::unique_ptr<GestorVRML> gestor;
    // The window and the editor refer to each other: the window shows elements through a callback,
    // and the editor is given the window with PonerEscena. cleanup has to part them before
    // destroying either.
    std::unique_ptr<TfrmEscena> ventana;
    std::unique_ptr<TfrmEditorNodos> editor;
    ListaLineas lineasTrabajo;
    // The window's services and the editor receive the addresses of these strings, so they must
    // stay in place while both exist. Event names are built from them, such as S.set_enabled and
    // S.enabled_changed.
    std::string prefijo = "set_", sufijo = "_changed";
    std::string ruta;

    ServiciosEscena Servicios() {
        ServiciosEscena s =
            ServiciosDePrueba(gestor.get(), *catalogos, &lineasTrabajo, &prefijo, &sufijo);
        // Elements the window wants shown are passed on to the editor. The pointer is read at each
        // call, so a call without an editor does nothing.
        s.mostrarElemento = [this](NodoArbol* e) {
            if (editor) editor->MostrarElemento(e);
        };
        return s;
    }
    NodoArbol* Def(const std::string& d) { return ventana->Escena().BuscarPorDEF(d); }
    // Looks among the direct children for the field with exactly this name and gives null if there
    // is none. UltimoIndice is the last valid index, hence the <=, and a slot may be null, hence
    // the check before it is used.
    static NodoArbol* Campo(NodoArbol* nodo, const std::string& nombre) {
        for (int32_t i = 0; i <= nodo->hijos.UltimoIndice(); ++i)
            if (NodoArbol* h = nodo->hijos.Obtener(i);
                h && h->EsCampo() && h->GetCampo()->nombre == nombre)
                return h;
        return nullptr;
    }
    // The undo stack belongs to the window's editing object. It is new for each test, so its count
    // starts at 0.
    QUndoStack& Pila() { return ventana->Edicion()->Pila(); }
    // Shows the field and puts the focus into the value box.
    void EnCampo(const std::string& def, const std::string& campo) {
        editor->MostrarElemento(Campo(Def(def), campo));
        editor->edDatosCampo->setFocus();
    }

private slots:
    // The editor is made before the window, because the window's callback leads to it. The scene
    // is opened last, when the editor has its window and the event name strings.
    void init() {
        grabadora = std::make_unique<InteraccionGrabadora>();
        catalogos = std::make_unique<CatalogosPrueba>();
        gestor = std::make_unique<GestorVRML>();
        catalogos->PonerEn(*gestor);
        editor = std::make_unique<TfrmEditorNodos>();
        ventana = std::make_unique<TfrmEscena>(Servicios());
        editor->PonerEscena(ventana.get());
        editor->prefijoRutado = &prefijo;
        editor->sufijoRutado = &sufijo;
        ventana->resize(400, 500);
        ventana->show();
        editor->show();
        ruta = catalogos->programa.Ruta("world.x3d");
        // The scene is written to a real file because the window opens it by path, and the root's
        // name and its renaming work on that path.
        ProgramaTemporal::Escribir(ruta, kEscena);
        ventana->AbrirComo(ruta, 0, nullptr);
    }
    void cleanup() {
        // Detaches the editor while the window still exists, so that it is not left pointing to a
        // destroyed one.
        editor->PonerEscena(nullptr);
        ventana.reset();
        editor.reset();
        gestor.reset();
        catalogos.reset();
        grabadora.reset();
    }

    void aNodeShowsItsFieldsAndStatus() {
        NodoArbol* t = Def("T");
        editor->MostrarElemento(t);
        QCOMPARE(editor->NodoActual(), t);
        QCOMPARE(editor->lbNombreNodo->text(), QString("Transform"));
        QCOMPARE(editor->edNombreNodo->text(), QString("T"));
        QVERIFY(editor->edNombreNodo->isEnabled());
        // The grid has one row for each field, while a node's children may also include null slots
        // or other elements, so the fields are counted here.
        int campos = 0;
        for (int32_t i = 0; i <= t->hijos.UltimoIndice(); ++i)
            if (t->hijos.Obtener(i) && t->hijos.Obtener(i)->EsCampo()) ++campos;
        QCOMPARE(editor->gridCampos->rowCount(), campos);
        QCOMPARE(editor->BarraDeEstado->text().toStdString(), EdicionNodo::TextoEstado(t));
        if (const char* carpeta = std::getenv("TRAMOYA_CAPTURAS"))
            editor->grab().save(QString(carpeta) + "/editor-nodos-campos.png");
        // Showing a node makes its first field the current one. Column 1 of the grid holds the
        // field names.
        QCOMPARE(editor->CampoActual()->GetCampo()->nombre,
                 editor->gridCampos->item(0, 1)->text().toStdString());
        // The root: its file name, no fields, no status.
        editor->MostrarElemento(ventana->Escena().raiz);
        QCOMPARE(editor->lbNombreNodo->text(), QString("Root Element"));
        QCOMPARE(editor->edNombreNodo->text(), QString("world.x3d"));
        QCOMPARE(editor->BarraDeEstado->text(), QString());
        // Null empties the editor: there is no current node and the name box is disabled.
        editor->MostrarElemento(nullptr);
        QVERIFY(!editor->NodoActual());
        QVERIFY(!editor->edNombreNodo->isEnabled());
    }

    void everyEditOfTheBoxIsStoredAsOneUndoableEdit() {
        EnCampo("T", "translation");
        NodoArbol* campo = editor->CampoActual();
        const std::string antes = campo->GetCampo()->valor;
        editor->edDatosCampo->selectAll();
        // Each of the five key presses changes the text and stores a value, yet they add up to a
        // single edit.
        QTest::keyClicks(editor->edDatosCampo, "1 2 3");
        QCOMPARE(campo->GetCampo()->valor, std::string("1 2 3"));
        QCOMPARE(Pila().count(), 1); // typing merges into one edit
        QVERIFY(ventana->Escena().modificada);
        // A paste stores at once, without any key release.
        QApplication::clipboard()->setText("4 5 6");
        editor->edDatosCampo->selectAll();
        editor->edDatosCampo->paste();
        QCOMPARE(campo->GetCampo()->valor, std::string("4 5 6"));
        // Line breaks in pasted text are dropped.
        QApplication::clipboard()->setText("7\r\n8 9");
        editor->edDatosCampo->selectAll();
        editor->edDatosCampo->paste();
        // The line break is removed without a space in its place, so 7 and 8 join to 78.
        QCOMPARE(campo->GetCampo()->valor, std::string("78 9"));
        // The typing and both pastes are still one edit, so one Deshacer goes back to the value
        // from before the typing and clears the modified mark.
        QCOMPARE(Pila().count(), 1);
        ventana->Deshacer();
        QCOMPARE(campo->GetCampo()->valor, antes);
        QVERIFY(!ventana->Escena().modificada);
    }

    void upAndDownMoveBetweenRowsAndEnterTypesNothing() {
        NodoArbol* t = Def("T");
        editor->MostrarElemento(t);
        editor->edDatosCampo->setFocus();
        NodoArbol* primero = editor->CampoActual();
        // Up on the first row has nowhere to go and leaves the same field current.
        QTest::keyClick(editor->edDatosCampo, Qt::Key_Up);
        QCOMPARE(editor->CampoActual(), primero);
        QTest::keyClick(editor->edDatosCampo, Qt::Key_Down);
        QVERIFY(editor->CampoActual() != primero);
        QCOMPARE(editor->gridCampos->currentRow(), 1);
        QTest::keyClick(editor->edDatosCampo, Qt::Key_Up);
        QCOMPARE(editor->CampoActual(), primero);
        // Return in the value box changes no text, so no edit is stored.
        QTest::keyClick(editor->edDatosCampo, Qt::Key_Return);
        QCOMPARE(Pila().count(), 0);
    }

    void eventsAndNodeFieldsAreNotTypedInto() {
        EnCampo("S", "isActive");
        // An event has no value to edit, so the box shows a fixed text that typing cannot change.
        QCOMPARE(editor->edDatosCampo->text(), QString("(Event)"));
        QTest::keyClicks(editor->edDatosCampo, "x");
        QCOMPARE(editor->edDatosCampo->text(), QString("(Event)"));
        // A field that holds nodes shows its type in brackets and takes no typing either.
        EnCampo("G", "children");
        QCOMPARE(editor->edDatosCampo->text(), QString("(MFNode)"));
        QTest::keyClicks(editor->edDatosCampo, "x");
        QCOMPARE(Pila().count(), 0);
    }

    void aMultiLineValueIsLockedAndOpensTheValueWindow() {
        NodoArbol* campo = Campo(Def("S"), "description");
        QVERIFY(campo);
        // Written straight into the field, past the undo stack, so the one edit counted later
        // comes from the value window. It must come before EnCampo, which fills the box from it.
        campo->GetCampo()->valor = "\"a\r\nb\"";
        int abierta = 0;
        // Stands in for the value window and changes the field directly. The editor has to turn
        // that change into an edit, which the undo at the end shows by bringing back the two-line
        // value.
        editor->editarValorCampo = [&](NodoArbol* c, GestorNodos*, GestorTipos*) {
            ++abierta;
            c->GetCampo()->valor = "\"c\"";
        };
        EnCampo("S", "description");
        QCOMPARE(editor->edDatosCampo->text(), QString("(CTRL+Enter)"));
        QTest::keyClicks(editor->edDatosCampo, "x");
        QApplication::clipboard()->setText("x");
        editor->edDatosCampo->paste();
        QCOMPARE(campo->GetCampo()->valor, std::string("\"a\r\nb\""));
        // Ctrl+Enter opens the value window even though the box itself is locked.
        QTest::keyClick(editor->edDatosCampo, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(abierta, 1);
        QCOMPARE(campo->GetCampo()->valor, std::string("\"c\""));
        QCOMPARE(editor->edDatosCampo->text(), QString("\"c\""));
        QCOMPARE(Pila().count(), 1);
        ventana->Deshacer();
        QCOMPARE(campo->GetCampo()->valor, std::string("\"a\r\nb\""));
    }

    void anSFBoolTogglesOnlyOnItsUpperCaseWords() {
        NodoArbol* campo = Campo(Def("S"), "enabled");
        EnCampo("S", "enabled");
        QCOMPARE(editor->edDatosCampo->text(), QString("TRUE"));
        // The link action of an SFBool field swaps TRUE and FALSE and refreshes the box as well as
        // the field.
        editor->btnEnlaceVerdeClick();
        QCOMPARE(campo->GetCampo()->valor, std::string("FALSE"));
        QCOMPARE(editor->edDatosCampo->text(), QString("FALSE"));
        editor->btnEnlaceVerdeClick();
        QCOMPARE(campo->GetCampo()->valor, std::string("TRUE"));
        editor->edDatosCampo->selectAll();
        QTest::keyClicks(editor->edDatosCampo, "true");
        // Taken after the typing, which may add an edit of its own, so the comparison covers the
        // link action alone.
        const int hechos = Pila().index();
        editor->btnEnlaceVerdeClick();
        QCOMPARE(campo->GetCampo()->valor, std::string("true"));
        QCOMPARE(Pila().index(), hechos);
    }

    void aTypedDefIsCommittedBeforeAnotherElementIsShown() {
        NodoArbol* t = Def("T");
        editor->MostrarElemento(t);
        editor->edNombreNodo->setFocus();
        editor->edNombreNodo->selectAll();
        QTest::keyClicks(editor->edNombreNodo, "Caja");
        // The answers must be ready beforehand, since both questions are asked inside the next
        // MostrarElemento call.
        grabadora->respuestas = {Respuesta::Si, Respuesta::Si};
        // The new name was typed but not confirmed. Moving to another element stores it first, on
        // T, and only then shows G.
        editor->MostrarElemento(Def("G"));
        QCOMPARE(t->GetNodo()->def, std::string("Caja"));
        QCOMPARE(grabadora->preguntas.size(), size_t(2));
        QCOMPARE(editor->NodoActual(), Def("G"));
        QCOMPARE(ventana->Escena().raiz->hijos.UltimoIndice() >= 0, true);
        // Walks the tree for USE elements. The first one is the USE of T inside G, and it must
        // have followed the rename or it would refer to a name that no longer exists.
        RecorridoArbol r(ventana->Escena().raiz, ELEM_USE, false);
        QCOMPARE(r.Siguiente()->GetUSE()->def, std::string("Caja"));
        // The rename of the node and of its USE is one edit, so a single Deshacer takes it back.
        QCOMPARE(Pila().count(), 1);
        ventana->Deshacer();
        QCOMPARE(t->GetNodo()->def, std::string("T"));
    }

    void aRefusedDefIsSaidAndTheBoxGoesBack() {
        NodoArbol* t = Def("T");
        editor->MostrarElemento(t);
        editor->edNombreNodo->setFocus();
        editor->edNombreNodo->selectAll();
        // A DEF name cannot contain a space, so the name is refused: one message, no edit, and the
        // box shows T again.
        QTest::keyClicks(editor->edNombreNodo, "a b");
        QTest::keyClick(editor->edNombreNodo, Qt::Key_Return);
        QCOMPARE(t->GetNodo()->def, std::string("T"));
        QCOMPARE(editor->edNombreNodo->text(), QString("T"));
        QCOMPARE(grabadora->mensajes.size(), size_t(1));
        QCOMPARE(Pila().count(), 0);
    }

    void theRootIsRenamedAsAnEdit() {
        editor->MostrarElemento(ventana->Escena().raiz);
        editor->edNombreNodo->setFocus();
        editor->edNombreNodo->selectAll();
        QTest::keyClicks(editor->edNombreNodo, "otro");
        QTest::keyClick(editor->edNombreNodo, Qt::Key_Return);
        // Only the bare name was typed; the folder and the extension of the old file are kept.
        QCOMPARE(ventana->Escena().Fichero(), catalogos->programa.Ruta("otro.x3d"));
        QVERIFY(ventana->windowTitle().contains("otro.x3d"));
        QCOMPARE(Pila().count(), 1);
        ventana->Deshacer();
        QCOMPARE(ventana->Escena().Fichero(), ruta);
    }

    // A url is chosen with the main window's dialog (its picture dialog for textures) and
    // stored in quotes as an edit; a cancelled dialog or a path with a quote changes nothing.
    void aUrlIsChosenWithTheOpenDialog() {
        // Records for each request whether the picture dialog was wanted. An ImageTexture url asks
        // for it.
        std::vector<bool> imagenes;
        std::string elegido = "/tmp/a b.png";
        // elegido is captured by reference, so changing it below changes what the next request
        // returns.
        editor->elegirFichero = [&](bool imagen) {
            imagenes.push_back(imagen);
            return elegido;
        };
        // Checked first because Campo reads the node it is given without a null check.
        QVERIFY(Def("I"));
        NodoArbol* url = Campo(Def("I"), "url");
        QVERIFY(url);
        const std::string antes = url->GetCampo()->valor;
        editor->MostrarElemento(url);
        editor->btnEnlaceVerdeClick();
        QCOMPARE(imagenes, std::vector<bool>{true});
        // The path is stored between double quotes with its space unchanged.
        QCOMPARE(url->GetCampo()->valor, std::string("\"/tmp/a b.png\""));
        QCOMPARE(editor->edDatosCampo->text(), QString("\"/tmp/a b.png\""));
        QCOMPARE(grabadora->mensajes.size(), size_t(1));
        // The empty string stands for a cancelled dialog. A quote inside the path would end the
        // quoted value early. Neither adds an edit, so the Deshacer below takes back the first
        // choice.
        for (const std::string& malo : {std::string(), std::string("/tmp/a\"b.png")}) {
            elegido = malo;
            editor->btnEnlaceVerdeClick();
            QCOMPARE(url->GetCampo()->valor, std::string("\"/tmp/a b.png\""));
        }
        ventana->Deshacer();
        QCOMPARE(url->GetCampo()->valor, antes);
    }

    // A node field's link action inserts the node the index gives and shows it; an SFNode
    // with a child (a USE) takes none, and none is inserted when the index gives nothing.
    void aNodeFieldTakesTheChosenNode() {
        std::vector<std::string> pistas;
        std::string tipo = "Shape";
        // The name of the field is passed as the hint, and tipo is captured by reference so that
        // the test can later answer with nothing.
        editor->elegirNodo = [&](GestorNodos*, const std::string& pista) {
            pistas.push_back(pista);
            return tipo;
        };
        NodoArbol* hijos = Campo(Def("G"), "children");
        editor->MostrarElemento(hijos);
        editor->btnEnlaceVerdeClick();
        QCOMPARE(pistas, std::vector<std::string>{"children"});
        NodoArbol* nuevo = editor->NodoActual();
        QVERIFY(nuevo && nuevo->EsNodo());
        QCOMPARE(nuevo->GetNodo()->tipo, std::string("Shape"));
        // The new node hangs from the children field, not directly from G.
        QCOMPARE(nuevo->padre, hijos);
        QCOMPARE(ventana->ElementoSeleccionado(), nuevo);
        ventana->Deshacer();
        // The node is read after its insertion was undone, so this relies on the undone edit
        // keeping it alive, detached from the tree.
        QCOMPARE(nuevo->padre, nullptr);
        tipo.clear();
        const int hechos = Pila().index();
        // The insertion moved the editor to the new node, so the field has to be shown again
        // before its link action is used.
        editor->MostrarElemento(hijos);
        editor->btnEnlaceVerdeClick();
        QCOMPARE(Pila().index(), hechos);
    }

    // The Events page: candidates of the type, a ROUTE made from the In column and
    // undone, auto-links refused.
    void aRouteIsMadeFromTheCandidates() {
        NodoArbol* activo = Campo(Def("S"), "isActive");
        editor->MostrarElemento(activo);
        // Showing an event field brings up the Events page without a click on its tab.
        QCOMPARE(editor->Carpetas->currentWidget(), editor->TabEventos);
        QCOMPARE(editor->pnlNombreCampo->text(), QString("S.isActive"));
        // isActive sends events and cannot receive them. It can be linked to an In candidate as
        // the source of a ROUTE, while the Out side, which needs a receiving field, stays
        // disabled.
        QVERIFY(editor->sbEventIn->isEnabled());
        QVERIFY(!editor->sbEventOut->isEnabled());
        // Finds the row by its text, since the order of the candidates is not fixed here; -1 means
        // not found. Column 1 lists the receiving events, and cells may be empty, so the item is
        // checked first.
        int fila = -1;
        for (int f = 0; f < editor->gridEventos->rowCount(); ++f)
            if (auto* item = editor->gridEventos->item(f, 1);
                item && item->text() == "S.set_enabled")
                fila = f;
        QVERIFY(fila >= 0);
        // The link action works on the current cell, so the candidate must be made current before
        // the call.
        editor->gridEventos->setCurrentCell(fila, 1);
        const int antes = Pila().index();
        editor->sbEventInClick();
        QCOMPARE(Pila().index(), antes + 1);
        // Beside the scene's own ROUTE to T.
        QCOMPARE(editor->listEventIn->count(), 2);
        // The ROUTE from the file comes first and the new one is added behind it.
        QCOMPARE(editor->listEventIn->item(0)->text(), QString("T.set_scale"));
        QCOMPARE(editor->listEventIn->item(1)->text(), QString("S.set_enabled"));
        // TRAMOYA_CAPTURAS=folder keeps a picture of the Events page, to look at.
        if (const char* carpeta = std::getenv("TRAMOYA_CAPTURAS"))
            editor->grab().save(QString(carpeta) + "/editor-nodos-eventos.png");
        ventana->Deshacer();
        // Shown again after the undo so that the list is filled from the scene as it is now, with
        // just the file's ROUTE.
        editor->MostrarElemento(activo);
        QCOMPARE(editor->listEventIn->count(), 1);
        // From the enabled field to itself.
        NodoArbol* enabled = Campo(Def("S"), "enabled");
        editor->Carpetas->setCurrentWidget(editor->TabEventos);
        editor->MostrarElemento(enabled);
        // Showing an element can switch pages, as it did for isActive, so the Events page is
        // chosen again.
        editor->Carpetas->setCurrentWidget(editor->TabEventos);
        QCOMPARE(editor->CampoActual(), enabled);
        // Column 0 lists the sending events. The row picked is the enabled field's own, which
        // makes both ends of the link the same field.
        for (int f = 0; f < editor->gridEventos->rowCount(); ++f)
            if (auto* item = editor->gridEventos->item(f, 0);
                item && item->text() == "S.enabled_changed")
                editor->gridEventos->setCurrentCell(f, 0);
        // Drops the earlier messages, so the count of one belongs to the refused link.
        grabadora->mensajes.clear();
        editor->sbEventOutClick();
        QCOMPARE(grabadora->mensajes.size(), size_t(1));
        QCOMPARE(grabadora->mensajes[0].texto, std::string("Auto-links are nor allowed."));
        // The first ROUTE was undone and the second refused, so the index is back where it was
        // before either.
        QCOMPARE(Pila().index(), antes);
    }

    // Showings of a ROUTE alternate between its ends, the source first; a missing end
    // gives the other one; with neither the editor is cleared.
    void aRouteShowsItsEndsInTurn() {
        RecorridoArbol r(ventana->Escena().raiz, ELEM_RUTADO, false);
        // The scene has a single ROUTE, so the first one found is the one from S to T. This local
        // hides the member that holds the file path.
        NodoArbol* ruta = r.Siguiente();
        editor->MostrarElemento(ruta);
        QCOMPARE(editor->CampoActual(), Campo(Def("S"), "isActive"));
        editor->MostrarElemento(ruta);
        // The ROUTE names its target set_scale, and the editor finds the field scale behind that
        // event name.
        QCOMPARE(editor->CampoActual(), Campo(Def("T"), "scale"));
        // Changed directly in the ROUTE, past the undo stack. No node has this name, so the source
        // cannot be found and both of the next two showings give the target.
        ruta->GetRutado()->fromNode = "Nadie";
        editor->MostrarElemento(ruta);
        QCOMPARE(editor->CampoActual(), Campo(Def("T"), "scale"));
        editor->MostrarElemento(ruta);
        QCOMPARE(editor->CampoActual(), Campo(Def("T"), "scale"));
        // With both names unknown there is nothing to fall back on, and the previous field must
        // not stay on show.
        ruta->GetRutado()->toNode = "Nadie";
        editor->MostrarElemento(ruta);
        QVERIFY(!editor->CampoActual());
        QVERIFY(!editor->NodoActual());
    }
};

// Each private slot runs with its own init and cleanup, so no test depends on the scene or the
// edits of another.
QTEST_MAIN(TestTfrmEditorNodos)
#include "test_TfrmEditorNodos.moc"
