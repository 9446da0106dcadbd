// The node index on small catalogues of its own and on the installed ones: the order of
// the categories, the hint preselection, accepting with Add and Transform, the refusals
// that keep the window open, the switch to the other catalogue, the recent nodes file,
// and Insert Node of the main window inserting the chosen node with undo.
#include "base/InteraccionGrabadora.h"
#include "catalog/Configuracion.h"
#include "catalog/GestorNodos.h"
#include "catalog/GestorTipos.h"
#include "dialogs/TfrmIndiceNodos.h"
#include "editing/EscenaAbierta.h"
#include "model/GestorVRML.h"
#include "model/NodoArbol.h"
#include "shell/TMain.h"
#include "shell/TfrmEscena.h"
#include "tests/gui/MainDePrueba.h"
#include "tests/support/ProgramaTemporal.h"

#include <QListWidget>
#include <QToolButton>
#include <QtTest>

namespace {

// One catalogue row for the tests. With conCampos false the node gets no field at all, which is
// the case the index refuses to insert.
struct Entrada {
    const char* nombre;
    const char* categoria;
    bool conCampos;
};

// Categories are registered in the order in which they first appear, and a repeated one is
// skipped: the four Geometries entries of the X3D catalogue register that name once.
void Llenar(GestorNodos& nodos, int tipoEscena, std::initializer_list<Entrada> entradas) {
    nodos.tipoEscena = tipoEscena;
    for (const Entrada& e : entradas) {
        Nodo* n = nodos.AnadirNodo();
        n->nombre = e.nombre;
        n->categoria = e.categoria;
        // AnadirCampo takes the node by position, so this must follow AnadirNodo directly:
        // NumNodos() - 1 is the node just added.
        if (e.conCampos)
            nodos.AnadirCampo(nodos.NumNodos() - 1, "campo", &nodos.tipoIndefinido, 0, "");
        if (std::find(nodos.categorias.begin(), nodos.categorias.end(), e.categoria) ==
            nodos.categorias.end())
            nodos.categorias.push_back(e.categoria);
    }
}

QStringList Textos(QListWidget* lista) {
    QStringList t;
    for (int i = 0; i < lista->count(); ++i)
        t << lista->item(i)->text();
    return t;
}

// Qt keeps a current item even when nothing is highlighted, so the item must be selected as well.
// An empty text means that no row is both.
QString Actual(QListWidget* lista) {
    QListWidgetItem* item = lista->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

} // namespace

// Each test gets its own temporary program folder, recorder, two small catalogues and index window
// from init. The window receives plain pointers to the catalogues, which therefore have to outlive
// it.
class PruebaTfrmIndiceNodos : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramaTemporal> programa;
    std::unique_ptr<InteraccionGrabadora> grabadora;
    std::unique_ptr<GestorNodos> x3d, qvr;
    std::unique_ptr<TfrmIndiceNodos> indice;
    // One entry for each call of the window's details callback: the catalogue's prefix and the
    // node name, as in "QVR Sphere".
    std::vector<std::string> detalles;

    std::string RutaRecientes() const { return programa->Ruta("Config/nodosrects.cfg"); }
    // The old window has to go first: make_unique builds the new one, which reads the recent file,
    // before the assignment would destroy the old one. For the same reason a test that writes that
    // file itself resets the window beforehand, or the old list would overwrite its text.
    void Crear() {
        indice.reset(); // writes its recent list
        indice = std::make_unique<TfrmIndiceNodos>(x3d.get(), qvr.get(), RutaRecientes());
        indice->mostrarDetalles = [this](GestorNodos* nodos, const std::string& nombre) {
            detalles.push_back((nodos == qvr.get() ? "QVR " : "X3D ") + nombre);
        };
    }
    // Opens the index without its own loop, shown, so that the lists take the focus.
    void Mostrar(GestorNodos* nodos, bool insercion, const std::string& pista = "",
                 bool transform = true) {
        // A failed QVERIFY returns from this helper only; the calling test goes on with its next
        // line.
        QVERIFY(indice->Abrir(nodos, insercion, pista, transform));
        indice->show();
        QVERIFY(QTest::qWaitForWindowActive(indice.get()));
    }
    // Runs the steps inside the window's own loop; the window is closed afterwards when
    // they left it open, so that a failed check does not hang the test.
    static void Durante(QDialog* ventana, std::function<void()> pasos) {
        // Must be called before the call that opens the window, since that call blocks until the
        // window closes. The timer fires once an event loop runs. The steps are copied because
        // this function has returned by then, but whatever they capture by reference must live
        // until the window closes.
        QTimer::singleShot(0, ventana, [ventana, pasos] {
            pasos();
            if (ventana->isVisible()) ventana->reject();
        });
    }
    // Gives the recent list the focus, so that Add and Transform take the name from it and not
    // from the node list. The tests press the buttons with click(), which leaves the focus where
    // it is. A negative row changes only the focus.
    void EnRecientes(int fila) {
        indice->lbRecientes->setFocus();
        if (fila >= 0) indice->lbRecientes->setCurrentRow(fila);
    }

private slots:
    void init() {
        programa = std::make_unique<ProgramaTemporal>();
        grabadora = std::make_unique<InteraccionGrabadora>();
        CrearConfiguraciones();
        x3d = std::make_unique<GestorNodos>();
        qvr = std::make_unique<GestorNodos>();
        // The entries are deliberately unsorted and Others comes second, so that sorting and the
        // special place of Others show in the lists. Sphere is in both catalogues, Hud only in the
        // QVR one, and Empty alone has no field.
        Llenar(*x3d, 0,
               {{"Sphere", "Geometries", true},
                {"Anchor", "Others", true},
                {"Material", "Surfaces", true},
                {"ImageTexture", "Textures", true},
                {"Box", "Geometries", true},
                {"Coordinate", "Geometries", true},
                {"Cone", "Geometries", true},
                {"Empty", "Grouping", false}});
        Llenar(*qvr, 1, {{"Sphere", "Shapes", true}, {"Hud", "Others", true}});
        // The same test object serves all the tests, so the calls recorded by the previous one are
        // dropped here.
        detalles.clear();
        Crear();
    }
    void cleanup() {
        // The window goes first: it writes its recent list into the temporary folder as it is
        // destroyed, and it points to both catalogues.
        indice.reset();
        qvr.reset();
        x3d.reset();
        DestruirConfiguraciones();
        grabadora.reset();
        programa.reset();
    }

    void categoriasEnSuOrdenYTodosResaltado() {
        Mostrar(x3d.get(), true);
        // The categories were registered as Geometries, Others, Surfaces, Textures, Grouping. The
        // window keeps that order except that Others moves behind the rest, and All Nodes closes
        // the list.
        QCOMPARE(Textos(indice->ListaCat), QStringList({"Geometries", "Surfaces", "Textures",
                                                        "Grouping", "Others", "All Nodes"}));
        QCOMPARE(indice->ListaCat->currentRow(), 5);
        QCOMPARE(Textos(indice->ListaNodos),
                 QStringList({"Anchor", "Box", "Cone", "Coordinate", "Empty", "ImageTexture",
                              "Material", "Sphere"}));
        QCOMPARE(Actual(indice->ListaNodos), QString("Anchor"));
        QCOMPARE(indice->windowTitle(), QString("X3D Nodes"));
        QVERIFY(indice->sbAnadir->isVisible());
        QVERIFY(indice->sbTransform->isVisible());
        // Prior and Next walk the categories; a category lists only its own entries.
        indice->sbAnterior->click();
        QCOMPARE(indice->ListaCat->currentRow(), 4);
        QCOMPARE(Textos(indice->ListaNodos), QStringList({"Anchor"}));
        // From row 4 the first Next reaches All Nodes at row 5; the second stays there, as the
        // walk does not wrap around.
        indice->sbSiguiente->click();
        indice->sbSiguiente->click();
        QCOMPARE(indice->ListaCat->currentRow(), 5);
        indice->LlenarNodos(0);
        QCOMPARE(Textos(indice->ListaNodos), QStringList({"Box", "Cone", "Coordinate", "Sphere"}));
        indice->LlenarNodos(6); // past the end: nothing changes
        QCOMPARE(indice->ListaCat->currentRow(), 0);
    }

    void catalogoVacioSoloTodosYAddNoHaceNada() {
        GestorNodos vacio;
        Mostrar(&vacio, true);
        QCOMPARE(Textos(indice->ListaCat), QStringList({"All Nodes"}));
        QCOMPARE(indice->ListaNodos->count(), 0);
        indice->sbAnadir->click();
        QVERIFY(indice->isVisible());
        QVERIFY(grabadora->mensajes.empty());
        QCOMPARE(indice->Resultado(), std::string());
        bool transform = true;
        // No steps are queued here, so a null catalogue has to return an empty name without
        // opening the window's loop; otherwise the test would wait for a user.
        QCOMPARE(indice->ElegirNodo(nullptr, "", transform), std::string());
    }

    void pistas() {
        struct Caso {
            const char* pista;
            GestorNodos* nodos;
            const char* categoria;
            const char* nodo;
        };
        // A hint ignores case and outer spaces and may be just part of a name. "Cy" fits no name
        // and lands on Cone, the first one with C, and "IFS" likewise on ImageTexture; "zz" leaves
        // the first node. "surface" and "Geometry" choose a category and its first node. The QVR
        // catalogue has no Surfaces, so "SURFACE" stays in All Nodes on Hud, its first entry, and
        // not on Sphere.
        const Caso casos[] = {
            {"", x3d.get(), "All Nodes", "Anchor"},
            {"material", x3d.get(), "All Nodes", "Material"},
            {"  texture ", x3d.get(), "All Nodes", "ImageTexture"},
            {"coord", x3d.get(), "All Nodes", "Coordinate"},
            {"Cy", x3d.get(), "All Nodes", "Cone"},
            {"zz", x3d.get(), "All Nodes", "Anchor"},
            {"IFS", x3d.get(), "All Nodes", "ImageTexture"},
            {"surface", x3d.get(), "Surfaces", "Material"},
            {"Geometry", x3d.get(), "Geometries", "Box"},
            {"SURFACE", qvr.get(), "All Nodes", "Hud"},
        };
        // All the cases share one window, so each opening must also replace the category and
        // selection left by the one before.
        for (const Caso& c : casos) {
            QVERIFY(indice->Abrir(c.nodos, true, c.pista, false));
            QCOMPARE(indice->ListaCat->currentItem()->text(), QString(c.categoria));
            QCOMPARE(Actual(indice->ListaNodos), QString(c.nodo));
        }
    }

    void addYTransformDevuelvenElNombreYElModo() {
        struct Caso {
            bool ofrecer;
            bool pulsarTransform;
        } casos[] = {{true, false}, {true, true}};
        for (const Caso& c : casos) {
            Durante(indice.get(), [&] {
                QVERIFY(indice->sbTransform->isVisible() == c.ofrecer);
                (c.pulsarTransform ? indice->sbTransform : indice->sbAnadir)->click();
            });
            // The flag works both ways: going in it says whether Transform is offered, coming out
            // whether the node was accepted with it.
            bool transform = c.ofrecer;
            QCOMPARE(indice->ElegirNodo(x3d.get(), "box", transform), std::string("Box"));
            QCOMPARE(transform, c.pulsarTransform);
        }
        // Transform not offered: hidden, and Enter accepts without it.
        Durante(indice.get(), [&] {
            QVERIFY(!indice->sbTransform->isVisible());
            QTest::keyClick(indice->ListaNodos, Qt::Key_Return);
        });
        bool transform = false;
        QCOMPARE(indice->ElegirNodo(x3d.get(), "cone", transform), std::string("Cone"));
        QVERIFY(!transform);
        // Box was accepted twice and Cone last: the newest name stands first and a repeated one is
        // held once.
        QCOMPARE(indice->Recientes().Nombres(), (ListaLineas{"Cone", "Box"}));
        QCOMPARE(Textos(indice->lbRecientes), QStringList({"Cone", "Box"}));
        QVERIFY(grabadora->mensajes.empty());
    }

    void rechazosQueDejanLaVentanaAbierta() {
        // Names the X3D index cannot have returned, put in the recent list through the file.
        indice.reset();
        // Each of the first three names meets a different refusal: Nada is in neither catalogue,
        // Hud only in the QVR one, and Empty has no fields.
        ProgramaTemporal::Escribir(RutaRecientes(), "Nada\r\nHud\r\nEmpty\r\nBox\r\n");
        grabadora->mensajes.clear();
        Crear();
        QCOMPARE(Textos(indice->lbRecientes), QStringList({"Nada", "Hud", "Empty", "Box"}));
        Mostrar(x3d.get(), true);
        // No line selected in the recent list: nothing.
        EnRecientes(-1);
        // A list that gets the focus can take a current row by itself. Clearing the selection
        // shows that a current row alone is not accepted.
        indice->lbRecientes->clearSelection();
        indice->sbAnadir->click();
        QVERIFY(grabadora->mensajes.empty());
        // Unregistered anywhere, a QVR node in the X3D index, a node without fields.
        EnRecientes(0);
        indice->sbTransform->click();
        EnRecientes(1);
        indice->sbAnadir->click();
        EnRecientes(2);
        indice->sbAnadir->click();
        QVERIFY(indice->isVisible());
        // The messages come in the order of the clicks. A name unknown to both catalogues is an
        // error, the other two refusals are warnings.
        QCOMPARE(grabadora->mensajes,
                 (std::vector<InteraccionGrabadora::Mensaje>{
                     {TipoMensaje::Error, "The Nada node is not registered."},
                     {TipoMensaje::Advertencia, "The Hud node is not registered as X3D node."},
                     {TipoMensaje::Advertencia, "The selected node hasn't any fields."}}));
        QCOMPARE(indice->Resultado(), std::string()); // Esc now returns nothing
        QTest::keyClick(indice->ListaNodos, Qt::Key_Escape);
        QVERIFY(!indice->isVisible());
        // A refused name does not move to the front: Hud and Empty were tried after Nada, which
        // still comes first.
        QCOMPARE(indice->Recientes().Nombres().front(), std::string("Nada"));
    }

    // Transform is pressed on a name that gets refused, and then Sphere is accepted by a double
    // click. The result still reports Transform, because the earlier press stays in force while
    // the window is open.
    void transformPulsadoEnUnNombreMaloSigueParaElSiguiente() {
        indice.reset();
        ProgramaTemporal::Escribir(RutaRecientes(), "Nada\r\n");
        Crear();
        Durante(indice.get(), [this] {
            // The item's rectangle is used for the mouse below, so the window has to be on screen
            // and laid out first.
            QVERIFY(QTest::qWaitForWindowExposed(indice.get()));
            EnRecientes(0);
            indice->sbTransform->click();
            QVERIFY(indice->isVisible());
            auto* item = indice->ListaNodos->findItems("Sphere", Qt::MatchExactly).front();
            const QPoint punto = indice->ListaNodos->visualItemRect(item).center();
            // visualItemRect gives viewport coordinates, so the events go to the viewport and not
            // to the list. The single click comes first, as in a real double click.
            QTest::mouseClick(indice->ListaNodos->viewport(), Qt::LeftButton, {}, punto);
            QTest::mouseDClick(indice->ListaNodos->viewport(), Qt::LeftButton, {}, punto);
        });
        bool transform = true;
        QCOMPARE(indice->ElegirNodo(x3d.get(), "", transform), std::string("Sphere"));
        QVERIFY(transform);
        QCOMPARE(indice->Recientes().Nombres(), (ListaLineas{"Sphere", "Nada"}));
    }

    // An insertion that changes to the other catalogue turns into browsing: Add and Transform
    // disappear, Enter opens the details instead of accepting, and the call returns no name.
    void cambiarDeCatalogoPasaAConsulta() {
        Durante(indice.get(), [this] {
            indice->sbQVR->click();
            QCOMPARE(indice->windowTitle(), QString("QVR Nodes"));
            QVERIFY(!indice->sbAnadir->isVisible());
            QVERIFY(!indice->sbTransform->isVisible());
            QCOMPARE(Textos(indice->ListaCat), QStringList({"Shapes", "Others", "All Nodes"}));
            QCOMPARE(indice->ListaCat->currentRow(), -1); // position 0, not highlighted
            // Only Sphere is listed although no category row is current: the nodes shown are those
            // of Shapes, the category at position 0.
            QCOMPARE(Textos(indice->ListaNodos), QStringList({"Sphere"}));
            indice->ListaNodos->setFocus();
            indice->ListaNodos->setCurrentRow(0);
            QTest::keyClick(indice->ListaNodos, Qt::Key_Return);
            QVERIFY(indice->isVisible());
            indice->sbDetalles->click();
            indice->sbVolver->click();
        });
        bool transform = true;
        QCOMPARE(indice->ElegirNodo(x3d.get(), "sphere", transform), std::string());
        // One entry comes from Enter and the other from the Details button; both name the QVR
        // catalogue, the one on display.
        QCOMPARE(detalles, (std::vector<std::string>{"QVR Sphere", "QVR Sphere"}));
        // It went in as true and comes back false, since nothing was accepted.
        QVERIFY(!transform);
        // Browse mode from the start: accepting opens the details only.
        Durante(indice.get(), [this] {
            QVERIFY(!indice->sbAnadir->isVisible());
            QTest::keyClick(indice->ListaNodos, Qt::Key_Return);
            indice->reject();
        });
        indice->MostrarIndice(x3d.get());
        QCOMPARE(detalles.back(), std::string("X3D Anchor"));
        // Looking at details does not count as use: only accepted nodes enter the recent list.
        QVERIFY(indice->Recientes().Nombres().empty());
    }

    void ficheroDeRecientes() {
        indice.reset();
        ProgramaTemporal::Escribir(RutaRecientes(),
                                   " Box \r\n\r\nA\r\nB\r\nC\r\nD\r\nE\r\nF\r\nG\r\nH\r\n");
        Crear();
        // Spaces around a name are trimmed and blank lines skipped. The file holds nine names, Box
        // and A to H; the list keeps eight, so H is dropped.
        QCOMPARE(Textos(indice->lbRecientes),
                 QStringList({"Box", "A", "B", "C", "D", "E", "F", "G"}));
        Durante(indice.get(), [this] { indice->sbAnadir->click(); });
        bool t = false;
        QCOMPARE(indice->ElegirNodo(x3d.get(), "cone", t), std::string("Cone"));
        indice.reset();
        // Cone goes in front of the eight names and pushes out G, the last one. The file is
        // written when the window is destroyed, so the reset has to come before this read.
        QCOMPARE(ProgramaTemporal::Leer(RutaRecientes()),
                 std::string("Cone\r\nBox\r\nA\r\nB\r\nC\r\nD\r\nE\r\nF\r\n"));
    }

    void catalogosInstalados() {
        GestorTipos tipos;
        // The types are loaded first because loading the nodes needs them.
        tipos.Cargar(RutaPrograma("Config/Tipos QVR.cfg"), 1);
        GestorNodos instalado;
        instalado.Cargar(RutaPrograma("Config/Nodos QVR.cfg"), 1, tipos);
        QVERIFY(indice->Abrir(&instalado, true, "geometry", false));
        const QStringList categorias = Textos(indice->ListaCat);
        QCOMPARE(categorias.front(), QString("Geometries"));
        QCOMPARE(categorias.mid(categorias.size() - 2), QStringList({"Others", "All Nodes"}));
        QCOMPARE(indice->ListaCat->currentItem()->text(), QString("Geometries"));
        QVERIFY(indice->Abrir(&instalado, true, "material", false));
        QCOMPARE(Actual(indice->ListaNodos), QString("Material"));
        // The hint named a node, so All Nodes is open and its list must hold as many rows as the
        // catalogue has nodes.
        QCOMPARE(indice->ListaNodos->count(), instalado.NumNodos());
        for (int i = 0; i < indice->ListaNodos->count(); ++i)
            QVERIFY(!indice->ListaNodos->item(i)->icon().isNull());
        QCOMPARE(indice->windowTitle(), QString("QVR Nodes"));
    }

    void insertarNodoDesdeLaVentanaPrincipal() {
        // The main window brings its own index with the same recent file, so the one made by init
        // is removed before it starts.
        indice.reset();
        auto ventana = MainDePrueba();
        for (const char* n : {"mnInsertarNodo", "mnNodosX3D", "mnNodosQVR", "Nodes Information"})
            QVERIFY2(ventana->findChild<QAction*>(n)->isEnabled(), n);
        const std::string ruta = programa->Ruta("escena.x3d");
        ProgramaTemporal::Escribir(ruta, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                         "<X3D profile=\"Immersive\" version=\"3.0\">\n<Scene>\n"
                                         "<Group DEF='G'/>\n</Scene>\n</X3D>\n");
        ventana->AbrirEscena(1, ruta);
        EscenaAbierta& escena = ventana->frmEscena->Escena();
        QVERIFY(escena.raiz);
        auto* frm = dynamic_cast<TfrmEscena*>(ventana->frmEscena);
        QVERIFY(frm);
        // The scene is compared as written text: once before the insertion, once after it and once
        // after undo.
        ListaLineas antes;
        ventana->gestorVRML->EscribirEscena(escena.raiz, &antes, 0);
        TfrmIndiceNodos* d = ventana->frmIndiceNodos;
        QVERIFY(d);
        // Queued before the action is triggered, because trigger() returns only when the index has
        // closed.
        Durante(d, [d] {
            QCOMPARE(d->windowTitle(), QString("X3D Nodes"));
            auto* item = d->ListaNodos->findItems("Box", Qt::MatchExactly).front();
            d->ListaNodos->setCurrentItem(item);
            d->sbTransform->click();
        });
        ventana->mnInsertarNodo->trigger();
        QVERIFY(escena.modificada);
        NodoArbol* nuevo = frm->ElementoSeleccionado();
        QVERIFY(nuevo && nuevo->GetNodo());
        QCOMPARE(nuevo->GetNodo()->tipo, std::string("Box"));
        // Transform is two levels above Box and not its direct parent: another tree element lies
        // between the two nodes.
        QVERIFY(nuevo->padre && nuevo->padre->padre && nuevo->padre->padre->GetNodo());
        QCOMPARE(nuevo->padre->padre->GetNodo()->tipo, std::string("Transform"));
        ListaLineas despues;
        ventana->gestorVRML->EscribirEscena(escena.raiz, &despues, 0);
        // Without this check the undo comparison below would also pass if nothing had been
        // inserted.
        QVERIFY(despues != antes);
        ventana->mnDeshacerClick();
        ListaLineas deshecho;
        ventana->gestorVRML->EscribirEscena(escena.raiz, &deshecho, 0);
        QCOMPARE(deshecho, antes);
        // Undoing the only change also clears the modified mark, which the cancelled insertion
        // below relies on.
        QVERIFY(!escena.modificada);
        // Cancelled: nothing changes.
        Durante(d, [d] { d->sbVolver->click(); });
        ventana->mnInsertarNodo->trigger();
        QVERIFY(!escena.modificada);
        // The information button browses the scene's kind.
        Durante(d, [d] {
            QVERIFY(!d->sbAnadir->isVisible());
            d->reject();
        });
        ventana->findChild<QAction*>("Nodes Information")->trigger();
        // The open scene is an X3D one, so the information action shows that catalogue; the
        // catalogue last shown can still be read after closing.
        QCOMPARE(d->Catalogo(), ventana->nodosX3D.get());
        Durante(d, [d] { d->reject(); });
        ventana->mnNodosQVR->trigger();
        QCOMPARE(d->Catalogo(), ventana->nodosQVR.get());
        ventana.reset();
        // Destroying the main window writes the file. It holds Box alone: the cancelled insertion
        // and the two browsing visits added nothing.
        QVERIFY(ProgramaTemporal::Leer(programa->Ruta("Config/nodosrects.cfg")) == "Box\r\n");
    }
};

QTEST_MAIN(PruebaTfrmIndiceNodos)
#include "test_TfrmIndiceNodos.moc"
