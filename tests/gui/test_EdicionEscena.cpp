// Editing in the scene window, headless: the tree view follows every edit, undo and redo
// through a model tester, the modified flag and the caption follow the undo stack's clean
// state, reading a file clears the stack, the Del and Enter keys, the whole-scene question,
// and copy and paste through the clipboard.
#include "base/InteraccionGrabadora.h"
#include "editing/EdicionArbol.h"
#include "model/GestorVRML.h"
#include "model/NodoArbol.h"
#include "model/RecorridoArbol.h"
#include "shell/TEdicionEscena.h"
#include "shell/TModeloArbol.h"
#include "shell/TfrmEscena.h"
#include "tests/gui/ServiciosPrueba.h"
#include "tests/support/CatalogosPrueba.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>
#include <QUndoStack>

#include <memory>
#include <random>

namespace {

// The rows of the model under an index against the element's non-empty slots.
bool FilasComoArbol(TModeloArbol* m, const QModelIndex& indice, QString& donde) {
    // The expected rows are built from the tree itself and then compared with what the model
    // reports, so the two sides come from different sources.
    NodoArbol* e = m->Elemento(indice);
    std::vector<NodoArbol*> hijos;
    // The bound is inclusive because UltimoIndice gives an index and not a count. A slot can be
    // null and then takes no row: slots A, null, B must give rows 0 and 1, with B at row 1.
    for (int32_t i = 0; i <= e->hijos.UltimoIndice(); ++i)
        if (NodoArbol* h = e->hijos.Obtener(i)) hijos.push_back(h);
    // The counts are compared before the rows, so that the loop below asks the model only for rows
    // it has.
    if (m->rowCount(indice) != static_cast<int>(hijos.size())) {
        donde = m->data(indice).toString();
        return false;
    }
    for (int f = 0; f < static_cast<int>(hijos.size()); ++f) {
        const QModelIndex hijo = m->index(f, 0, indice);
        // A row is right when it stands for the same node object, leads back to the index it was
        // reached from, and shows the text the scene gives that element. A wrong parent would pass
        // a check of the texts alone.
        if (m->Elemento(hijo) != hijos[f] || m->parent(hijo) != indice ||
            m->data(hijo).toString().toStdString() != EscenaAbierta::TextoElemento(hijos[f])) {
            donde = m->data(indice).toString() + " row " + QString::number(f);
            return false;
        }
        // The walk goes down before it goes on to the next row. The first mismatch ends it at
        // once, so donde keeps the place set by the call that found it.
        if (!FilasComoArbol(m, hijo, donde)) return false;
    }
    return true;
}

// The root of this scene has three children: the Transform T, the comment and the Viewpoint V. S
// and G are siblings inside T, in that order. The tests below rely on these counts and positions.
const char* kEscena = "<X3D>\r\n<Scene>\r\n<Transform DEF='T'>\r\n<Shape DEF='S'><Box/></Shape>\r\n"
                      "<Group DEF='G'/>\r\n</Transform>\r\n<!-- a note -->\r\n"
                      "<Viewpoint DEF='V'/>\r\n</Scene>\r\n</X3D>\r\n";

} // namespace

// Each test works on a real TfrmEscena that has read kEscena from a temporary file. Edits go
// either straight to the window's EdicionArbol or through keys, drops and the clipboard, and the
// results are read back from the tree, the model, the undo stack and the recorded questions and
// messages.
class TestEdicionEscena : public QObject {
    Q_OBJECT

    std::unique_ptr<InteraccionGrabadora> grabadora;
    std::unique_ptr<CatalogosPrueba> catalogos;
    std::unique_ptr<GestorVRML> gestor;
    std::unique_ptr<TfrmEscena> ventana;
    // The window's services get the addresses of this list and of the two strings below, so they
    // are members here and stay alive as long as the window does.
    ListaLineas lineasTrabajo;
    std::string prefijo = "set_", sufijo = "_changed";
    std::string ruta;

    ServiciosEscena Servicios() {
        ServiciosEscena s =
            ServiciosDePrueba(gestor.get(), *catalogos, &lineasTrabajo, &prefijo, &sufijo);
        return s;
    }
    // The text goes through a file so that the window reads it the way it reads a user's scene.
    // The tree is replaced, so node pointers taken before this call must not be used after it.
    void Abrir(const std::string& texto) {
        ruta = catalogos->programa.Ruta("world.x3d");
        ProgramaTemporal::Escribir(ruta, texto);
        ventana->AbrirComo(ruta, 0, nullptr);
    }
    EdicionArbol& Edicion() { return ventana->Edicion()->Edicion(); }
    // The node is looked up anew at each call and is null when no node has that DEF, which is how
    // the tests see that a deletion took place.
    NodoArbol* Def(const std::string& d) { return ventana->Escena().BuscarPorDEF(d); }
    // The comparison starts at the model's top row, which stands for the root. A failed QVERIFY2
    // leaves only this function, so the calling test is marked as failed but runs on.
    void ComprobarVista() {
        QString donde;
        QVERIFY2(FilasComoArbol(ventana->modelo, ventana->modelo->index(0, 0), donde),
                 qPrintable(donde));
    }
    // Only the node's direct children are searched. The first field with the name is returned, or
    // null when there is none.
    static NodoArbol* Campo(NodoArbol* nodo, const std::string& nombre) {
        for (int32_t i = 0; i <= nodo->hijos.UltimoIndice(); ++i)
            if (NodoArbol* h = nodo->hijos.Obtener(i);
                h && h->EsCampo() && h->GetCampo()->nombre == nombre)
                return h;
        return nullptr;
    }
    QString Codigo() { return ventana->Codigo->toPlainText(); }

private slots:
    // The order matters: the manager gets its catalogues before the window is built, because
    // Servicios hands the window a pointer to the manager and the catalogues.
    void init() {
        grabadora = std::make_unique<InteraccionGrabadora>();
        catalogos = std::make_unique<CatalogosPrueba>();
        gestor = std::make_unique<GestorVRML>();
        catalogos->PonerEn(*gestor);
        ventana = std::make_unique<TfrmEscena>(Servicios());
        ventana->resize(400, 500);
        ventana->show();
        Abrir(kEscena);
    }
    // The reverse of init: the window goes first, while the manager and the catalogues it was
    // given still exist.
    void cleanup() {
        ventana.reset();
        gestor.reset();
        catalogos.reset();
        grabadora.reset();
    }

    // Random edits, undos and redos are mixed, then the stack is unwound to the bottom and run up
    // again. The tree is compared as copied text at both ends, and the view is compared with the
    // tree on the way.
    void theViewFollowsRandomEditsUndoAndRedo() {
        const std::string original = Edicion().Copiar(ventana->Escena().raiz);
        // The tester listens to the model's signals and reports a broken sequence, such as rows
        // changed without notice, as a test failure at the moment it happens.
        QAbstractItemModelTester tester(ventana->modelo,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        ventana->TreeView->expandAll();
        // With a fixed seed the generator gives the same numbers in each run, so a failure can be
        // repeated.
        std::mt19937 azar(7);
        const std::vector<std::string> tipos = {"Group", "Transform", "Box", "Shape"};
        // The vector must not be empty, because its size is the divisor.
        auto uno = [&](std::vector<NodoArbol*> v) { return v[azar() % v.size()]; };
        for (int i = 0; i < 300; ++i) {
            // The nodes are collected again in each round, since the edit of the round before can
            // have removed some of them and added others.
            std::vector<NodoArbol*> todos;
            RecorridoArbol r(ventana->Escena().raiz, ELEM_NINGUNO, true);
            for (NodoArbol* e = r.Siguiente(); e; e = r.Siguiente())
                todos.push_back(e);
            NodoArbol* e = uno(todos);
            // Picking the root for deletion brings up the whole-scene question. The answer is set
            // anew in each round, so unused ones do not pile up.
            grabadora->respuestas = {Respuesta::Si};
            switch (azar() % 8) {
            case 0:
                Edicion().InsertarNodo(tipos[azar() % tipos.size()], e);
                break;
            case 1:
                Edicion().EliminarElemento(e);
                break;
            case 2:
                if (!e->EsRaiz()) Edicion().PegarLineas({Edicion().Copiar(e)}, uno(todos));
                break;
            case 3:
                Edicion().MoverDelante(e, uno(todos));
                break;
            case 4:
                Edicion().InsertarComentario(e, "c");
                break;
            case 5:
                Edicion().CambiarValor(e, std::to_string(i));
                break;
            case 6:
                ventana->Deshacer();
                break;
            default:
                ventana->Rehacer();
                break;
            }
            // This checks rounds 0, 25, 50 and so on up to 275, twelve times in all. A full
            // comparison walks the whole tree; between them the model tester keeps watch.
            if (i % 25 == 0) ComprobarVista();
        }
        ComprobarVista();
        const std::string antes = Edicion().Copiar(ventana->Escena().raiz);
        while (ventana->PuedeDeshacer())
            ventana->Deshacer();
        ComprobarVista();
        QCOMPARE(Edicion().Copiar(ventana->Escena().raiz), original);
        while (ventana->PuedeRehacer())
            ventana->Rehacer();
        ComprobarVista();
        QCOMPARE(Edicion().Copiar(ventana->Escena().raiz), antes);
    }

    void modifiedFollowsTheCleanStateAndReadingClearsTheStack() {
        EscenaAbierta& e = ventana->Escena();
        QVERIFY(!e.modificada);
        QVERIFY(!ventana->PuedeDeshacer());
        // e refers to the window's scene object, which stays the same when another scene is read.
        // Its raiz changes, so it is read from e at each use and never kept.
        Edicion().InsertarNodo("Group", e.raiz);
        QVERIFY(e.modificada);
        QCOMPARE(ventana->windowTitle(), QString("Scene * world.x3d"));
        ventana->Deshacer();
        QVERIFY(!e.modificada);
        QCOMPARE(ventana->windowTitle(), QString("Scene  world.x3d"));
        ventana->Rehacer();
        QVERIFY(e.modificada);
        // Saving makes this the clean state.
        e.modificada = false;
        // The flag was cleared from outside, as a save does. Refrescar takes the present stack
        // position as the clean one, so from here undo leads to a modified scene and redo back to
        // an unmodified one.
        ventana->Refrescar();
        ventana->Deshacer();
        QVERIFY(e.modificada);
        ventana->Rehacer();
        QVERIFY(!e.modificada);
        // Reading a file clears the stack; a new scene is never clean.
        Abrir(kEscena);
        QVERIFY(!ventana->PuedeDeshacer() && !ventana->PuedeRehacer());
        ventana->NuevaEscena(catalogos->nodosX3D.get(), &catalogos->tiposX3D);
        QVERIFY(!ventana->PuedeDeshacer());
        Edicion().InsertarNodo("Group", e.raiz);
        // The stack is now at its bottom, yet the scene still counts as modified: a new scene has
        // no saved state to come back to.
        ventana->Deshacer();
        QVERIFY(e.modificada);
        QCOMPARE(ventana->windowTitle(), QString("Scene * New Scene.x3d"));
    }

    void nothingRemovedIsNoEdit() {
        EscenaAbierta& e = ventana->Escena();
        // Two fields are tried, one of T and one of G. The two key presses together leave a single
        // message, and neither puts anything on the undo stack.
        for (NodoArbol* nada : {Campo(Def("T"), "translation"), Campo(Def("G"), "addChildren")}) {
            ventana->Seleccionar(nada);
            QTest::keyClick(ventana->TreeView, Qt::Key_Delete);
        }
        QVERIFY(!e.modificada);
        QVERIFY(!ventana->PuedeDeshacer());
        QCOMPARE(grabadora->Textos(),
                 std::vector<std::string>{"It is not possible to delete the fields of a node."});
        // With No the root keeps its three children, and the scene does not become modified just
        // because the question was asked.
        grabadora->respuestas = {Respuesta::No};
        ventana->Seleccionar(e.raiz);
        QTest::keyClick(ventana->TreeView, Qt::Key_Delete);
        QCOMPARE(grabadora->preguntas, std::vector<std::string>{"Delete the whole scene?"});
        QVERIFY(!e.modificada);
        QCOMPARE(e.raiz->hijos.Contar(), 3);
    }

    void delRemovesTheSelectedNodeAndSelectsItsPlace() {
        // The parent of S is kept because the selection must land on it once both S and G are
        // gone.
        NodoArbol* hijos = Def("S")->padre;
        ventana->TreeView->expandAll();
        ventana->Seleccionar(Def("G"));
        QTest::keyClick(ventana->TreeView, Qt::Key_Delete);
        QVERIFY(!Def("G"));
        // G was the last child, so the selection moves to the sibling before it. When S goes too,
        // no sibling is left and the parent is selected.
        QCOMPARE(ventana->ElementoSeleccionado(), Def("S"));
        ventana->Seleccionar(Def("S"));
        QTest::keyClick(ventana->TreeView, Qt::Key_Delete);
        QCOMPARE(ventana->ElementoSeleccionado(), hijos);
        ComprobarVista();
        // Undo goes backwards through the deletions: S returns first and is selected, then G.
        // After the second undo the stack is back at the state that was read, hence unmodified.
        ventana->Deshacer();
        QCOMPARE(ventana->ElementoSeleccionado(), Def("S"));
        ventana->Deshacer();
        QVERIFY(Def("G"));
        ComprobarVista();
        QVERIFY(!ventana->Escena().modificada);
    }

    void deletingAWholeLargeSceneAndUndoingIt() {
        std::string cuerpo;
        for (int i = 0; i < 500; ++i)
            cuerpo += "<Group DEF='G" + std::to_string(i) + "'/>\r\n";
        Abrir("<X3D>\r\n<Scene>\r\n" + cuerpo + "</Scene>\r\n</X3D>\r\n");
        QAbstractItemModelTester tester(ventana->modelo,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The code page is shown once so that its text is written and can be kept for comparison.
        // The deletion is then done from the tree page.
        ventana->Carpetas->setCurrentWidget(ventana->TabCodigo);
        const QString codigo = Codigo();
        QVERIFY(!codigo.isEmpty());
        ventana->Carpetas->setCurrentWidget(ventana->TabEscena);
        grabadora->respuestas = {Respuesta::Si};
        ventana->Seleccionar(ventana->Escena().raiz);
        ventana->EliminarSeleccionado();
        // The root's own row stays; its 500 child rows are gone, and a single undo must bring them
        // back in the same order for the code text to match.
        QCOMPARE(ventana->modelo->rowCount(ventana->modelo->index(0, 0)), 0);
        ventana->Deshacer();
        QCOMPARE(ventana->modelo->rowCount(ventana->modelo->index(0, 0)), 500);
        ComprobarVista();
        ventana->Carpetas->setCurrentWidget(ventana->TabCodigo);
        QCOMPARE(Codigo(), codigo);
    }

    void theCodePageFollowsUndoBackToTheSavedText() {
        ventana->Carpetas->setCurrentWidget(ventana->TabCodigo);
        const QString codigo = Codigo();
        Edicion().InsertarNodo("Group", ventana->Escena().raiz);
        QVERIFY(Codigo() != codigo);
        ventana->Deshacer();
        QCOMPARE(Codigo(), codigo);
        // The tree page edits; the code page is written when it is shown.
        ventana->Carpetas->setCurrentWidget(ventana->TabEscena);
        // These steps run while the code page is hidden. The new Shape takes the place of the
        // undone Group on the stack, and undoing it ends at the saved state again, so the page
        // must show the first text.
        ventana->Rehacer();
        ventana->Deshacer();
        Edicion().InsertarNodo("Shape", ventana->Escena().raiz);
        ventana->Deshacer();
        ventana->Carpetas->setCurrentWidget(ventana->TabCodigo);
        QCOMPARE(Codigo(), codigo);
    }

    void dropOnASiblingMovesInFrontOfItOnly() {
        TModeloArbol* m = ventana->modelo;
        ventana->TreeView->expandAll();
        const QModelIndex g = m->Indice(Def("G")), s = m->Indice(Def("S")), v = m->Indice(Def("V"));
        // mimeData also notes the dragged node in the model, and the drop checks depend on that.
        // The caller owns the returned object, hence the unique_ptr.
        std::unique_ptr<QMimeData> datos(m->mimeData({g}));
        QCOMPARE(m->Arrastrado(), Def("G"));
        QVERIFY(!m->canDropMimeData(datos.get(), Qt::MoveAction, -1, 0, v)); // another parent
        QVERIFY(!m->canDropMimeData(datos.get(), Qt::MoveAction, -1, 0, g)); // itself
        // Row -1 means a drop on the item itself, while row 0 or more means a place between rows,
        // which is refused even under the same parent.
        QVERIFY(!m->canDropMimeData(datos.get(), Qt::MoveAction, 0, 0, s.parent())); // between
        QVERIFY(m->canDropMimeData(datos.get(), Qt::MoveAction, -1, 0, s));
        QVERIFY(!m->dropMimeData(datos.get(), Qt::MoveAction, -1, 0, v));
        QVERIFY(!ventana->PuedeDeshacer());
        // The move is done through the editing; the view takes no rows away by itself.
        QVERIFY(!m->dropMimeData(datos.get(), Qt::MoveAction, -1, 0, s));
        NodoArbol* hijos = Def("S")->padre;
        // The children were S, G and are now G, S: the dragged node lands directly in front of the
        // one it was dropped on.
        QCOMPARE(hijos->Hijo(0, ELEM_NODO), Def("G"));
        QCOMPARE(hijos->Hijo(1, ELEM_NODO), Def("S"));
        QCOMPARE(ventana->ElementoSeleccionado(), Def("G"));
        ComprobarVista();
        ventana->Deshacer();
        QCOMPARE(hijos->Hijo(0, ELEM_NODO), Def("S"));
        ComprobarVista();
        QVERIFY(!ventana->Escena().modificada);
    }

    void copyAndPasteThroughTheClipboard() {
        ventana->TreeView->expandAll();
        ventana->Seleccionar(Def("S"));
        QApplication::clipboard()->setText(
            QString::fromStdString(ventana->CopiarSeleccionado(false)));
        ventana->Seleccionar(Def("V"));
        ventana->PegarTexto(QApplication::clipboard()->text().toStdString());
        NodoArbol* raiz = ventana->Escena().raiz;
        // The root had three children and now has four, so pasting with V selected put the Shape
        // under the root.
        QCOMPARE(raiz->hijos.Contar(), 4);
        QCOMPARE(ventana->ElementoSeleccionado()->GetNodo()->tipo, std::string("Shape"));
        // Cut takes the node away; text that does not read is refused with the message.
        ventana->Seleccionar(Def("V"));
        const std::string cortado = ventana->CopiarSeleccionado(true);
        QVERIFY(cortado.find("Viewpoint") != std::string::npos);
        QVERIFY(!Def("V"));
        ventana->Seleccionar(raiz);
        // The tags are not closed, so the text cannot be read as a scene and the paste ends in a
        // message.
        ventana->PegarTexto("<Group><Shape");
        QCOMPARE(
            grabadora->Textos(),
            std::vector<std::string>{"The text contained in the clipboard is not X3D/QVR code."});
        ComprobarVista();
    }
};

// QTEST_MAIN creates the QApplication that the widgets need and runs the private slots in turn,
// with init before and cleanup after each test.
QTEST_MAIN(TestEdicionEscena)
#include "test_EdicionEscena.moc"
