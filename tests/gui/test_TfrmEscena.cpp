// The scene window headless: captions, statistics, the tree model, the close question, the
// search, the code page's keys and the open operation.
#include "base/InteraccionGrabadora.h"
#include "model/GestorVRML.h"
#include "model/NodoArbol.h"
#include "shell/TModeloArbol.h"
#include "shell/TfrmEscena.h"
#include "tests/gui/ServiciosPrueba.h"
#include "tests/support/CatalogosPrueba.h"

#include "dialogs/TfrmUtilidad.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBlock>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <filesystem>
#include <memory>

namespace {

// Makes an element and, given a parent, adds it as its last child. With a null parent the element
// stands alone and the caller has to place or delete it.
NodoArbol* Nuevo(NodoArbol* padre, uint8_t tipo) {
    NodoArbol* e = NodoArbol::CrearElemento(tipo);
    if (padre) padre->AnadirHijo(e);
    return e;
}

NodoArbol* NuevoNodo(NodoArbol* padre, const std::string& tipo, const std::string& def = "") {
    NodoArbol* e = Nuevo(padre, ELEM_NODO);
    e->GetNodo()->tipo = tipo;
    e->GetNodo()->def = def;
    return e;
}

// The generated trees pass clase 1 for geometry, which holds one node, and 2 for children, which
// holds several; plain value fields keep 0.
NodoArbol* NuevoCampo(NodoArbol* padre, const std::string& nombre, uint8_t clase = 0) {
    NodoArbol* e = Nuevo(padre, ELEM_CAMPO);
    e->GetCampo()->nombre = nombre;
    e->GetCampo()->clase = clase;
    return e;
}

// n Transforms, each with a translation, a children field with a Shape (geometry with a
// Box), a comment, and a hole left by a deleted field.
NodoArbol* ArbolGenerado(int n, const std::string& fichero) {
    NodoArbol* raiz = Nuevo(nullptr, ELEM_RAIZ);
    raiz->GetRaiz()->fichero = fichero;
    for (int i = 0; i < n; ++i) {
        NodoArbol* t = NuevoNodo(raiz, "Transform", "T" + std::to_string(i));
        // Added first and deleted last, so the hole is the slot before the other fields. Code that
        // takes a slot number for a row number is then off by one in each Transform.
        NodoArbol* hueco = NuevoCampo(t, "bboxSize");
        NuevoCampo(t, "translation")->GetCampo()->valor = "0 1 0";
        NodoArbol* hijos = NuevoCampo(t, "children", 2);
        NodoArbol* s = NuevoNodo(hijos, "Shape");
        NuevoNodo(NuevoCampo(s, "geometry", 1), "Box");
        Nuevo(hijos, ELEM_COMENTARIO)->GetComentario()->texto = "c" + std::to_string(i);
        // Leaves 7 elements for each Transform: itself, translation, children, Shape, geometry,
        // Box and the comment. A tree of n therefore has 7n + 1 with the root, which the counts in
        // the tests rest on.
        NodoArbol::BorrarSubarbol(hueco);
    }
    return raiz;
}

// Counts the element itself and everything below it, skipping empty slots; the argument must not
// be null.
int Contar(NodoArbol* e) {
    int n = 1;
    for (int32_t i = 0; i <= e->hijos.UltimoIndice(); ++i)
        if (NodoArbol* h = e->hijos.Obtener(i)) n += Contar(h);
    return n;
}

} // namespace

// Each test gets a new window already showing an empty scene. Most then call Abrir, which gives
// the window a tree built in memory, and check it through the model, the views and the caption.
// The services count state updates and saves in members and return a save result the test chooses,
// while the recorder collects messages and answers questions. Catalogs and manager are made before
// the window and destroyed after it, since it holds plain pointers to them.
class TestTfrmEscena : public QObject {
    Q_OBJECT

    std::unique_ptr<InteraccionGrabadora> grabadora;
    std::unique_ptr<CatalogosPrueba> catalogos;
    std::unique_ptr<GestorVRML> gestor;
    std::unique_ptr<TfrmEscena> ventana;
    ListaLineas lineasTrabajo;
    // Odd starting values, so a test can tell that opening a scene has overwritten them through
    // the pointers given in Servicios.
    std::string prefijo = "x", sufijo = "y";
    int estados = 0;
    int guardados = 0;
    bool resultadoGuardar = true;

    ServiciosEscena Servicios() {
        ServiciosEscena s =
            ServiciosDePrueba(gestor.get(), *catalogos, &lineasTrabajo, &prefijo, &sufijo);
        // The lambdas capture this and change the counters in place, so a test can reset them or
        // change resultadoGuardar after the window is built.
        s.actualizarEstado = [this] { ++estados; };
        s.guardarEscena = [this] {
            ++guardados;
            return resultadoGuardar;
        };
        return s;
    }

    // A file beside the test's program folder, opened with a tree built here.
    std::string Abrir(NodoArbol* arbol, int tipo = 0) {
        const std::string ruta = catalogos->programa.Ruta("world.x3d");
        // The contents are not what is shown, as the tree comes from the caller, but the file must
        // exist and be readable: AbrirComo refuses a missing or unreadable one even with a tree.
        ProgramaTemporal::Escribir(ruta, "<X3D>\r\n<Scene>\r\n</Scene>\r\n</X3D>\r\n");
        arbol->GetRaiz()->fichero = ruta;
        // 0 is X3D and 1 is QVR, the same numbers under which init registers the catalogs.
        arbol->GetRaiz()->tipoEscena = static_cast<uint8_t>(tipo);
        // The window takes the tree over here; the tests do not delete it afterwards.
        ventana->AbrirComo(ruta, tipo, arbol);
        return ruta;
    }

private slots:
    void init() {
        grabadora = std::make_unique<InteraccionGrabadora>();
        catalogos = std::make_unique<CatalogosPrueba>();
        gestor = std::make_unique<GestorVRML>();
        gestor->PonerCatalogos(0, catalogos->nodosX3D.get(), &catalogos->tiposX3D);
        gestor->PonerCatalogos(1, catalogos->nodosQVR.get(), &catalogos->tiposQVR);
        ventana = std::make_unique<TfrmEscena>(Servicios());
        ventana->resize(400, 500);
        ventana->show();
        // Reset after the window is built and shown, since that may already have called the
        // services.
        estados = guardados = 0;
        resultadoGuardar = true;
    }
    void cleanup() {
        // The window goes first, while the manager and catalogs it points to still exist.
        ventana.reset();
        gestor.reset();
        catalogos.reset();
        grabadora.reset();
    }

    void nuevaEscenaCaptionRootAndNoQuestion() {
        // A new scene carries the asterisk in its caption, yet closing it asks nothing, as the end
        // of this block checks.
        QCOMPARE(ventana->windowTitle(), QString("Scene * New Scene.x3d"));
        TModeloArbol* m = ventana->modelo;
        QCOMPARE(m->rowCount(), 1);
        const QModelIndex raiz = m->index(0, 0);
        QCOMPARE(m->data(raiz).toString(), QString("X3D:New Scene.x3d"));
        QVERIFY(!m->data(raiz, Qt::DecorationRole).value<QIcon>().isNull());
        QCOMPARE(ventana->ElementoSeleccionado(), ventana->Escena().raiz);
        QVERIFY(ventana->PuedeCerrar());
        QVERIFY(grabadora->preguntas.empty());

        // The catalogs passed in decide the kind of the new scene, and with it the prefix of the
        // root's label.
        ventana->NuevaEscena(catalogos->nodosQVR.get(), &catalogos->tiposQVR);
        QCOMPARE(m->data(m->index(0, 0)).toString(), QString("QVR:New Scene.x3d"));
        QCOMPARE(ventana->Escena().catalogoTipos, &catalogos->tiposQVR);
    }

    void abrirConArbolShowsItAndCountsIt() {
        NodoArbol* arbol = ArbolGenerado(3, "");
        // One ROUTE and one USE go directly under the root, so the statistics have something to
        // count in each column.
        Nuevo(arbol, ELEM_RUTADO);
        Nuevo(arbol, ELEM_USE)->GetUSE()->def = "T1";
        Abrir(arbol);
        EscenaAbierta& e = ventana->Escena();
        QCOMPARE(e.raiz, arbol);
        QVERIFY(!e.modificada);
        QCOMPARE(ventana->windowTitle(), QString("Scene  world.x3d"));
        // Three Transforms give 3 x 3 nodes (Transform, Shape, Box) and 3 x 3 fields (translation,
        // children, geometry). The root and the USE are not among the nodes, the deleted bboxSize
        // is not among the fields, and the USE's name does not add to the DEFs.
        QCOMPARE(e.estadistica, std::string(" Nodes: 9    Fields: 9    ROUTE: 1    USE: 1    "
                                            "DEF: 3    Comments: 3"));
        QVERIFY(ventana->TreeView->isExpanded(ventana->modelo->Indice(arbol)));
        // Opening selects the first node, not the root.
        QCOMPARE(ventana->ElementoSeleccionado(), arbol->Hijo(0, ELEM_NODO));
        QCOMPARE(prefijo, configuracion->prefijoExposedField);
        QCOMPARE(sufijo, configuracion->sufijoExposedField);
        QVERIFY(estados > 0);
    }

    void afijosDeQVRSegunConfiguracion() {
        // With this setting off a QVR scene gets empty affixes; type 1 below makes it one.
        configuracion->usarPrefijoSufijo = false;
        Abrir(ArbolGenerado(1, ""), 1);
        QCOMPARE(prefijo, std::string());
        QCOMPARE(sufijo, std::string());
        QCOMPARE(ventana->Escena().catalogoNodos, catalogos->nodosQVR.get());
    }

    void abrirFicheroQueFaltaNoCambiaNada() {
        NodoArbol* antes = ventana->Escena().raiz;
        const std::string falta = catalogos->programa.Ruta("missing.x3d");
        ventana->AbrirComo(falta, 0, nullptr);
        // The same root pointer proves that the scene on show was neither replaced nor rebuilt.
        QCOMPARE(ventana->Escena().raiz, antes);
        QCOMPARE(grabadora->Textos(),
                 std::vector<std::string>{"The following file doesn't exist: " + falta});
        QCOMPARE(grabadora->mensajes[0].tipo, TipoMensaje::Advertencia);
    }

    // A file that cannot be read opens no scene: its message only, the scene on show stays.
    void ficheroIlegibleNoAbreNada() {
        const std::string ruta = catalogos->programa.Ruta("packed.x3d");
        struct Caso {
            std::string bytes, mensaje;
        } casos[] = {
            {std::string("\x1f\x8b\x08\0\0\0\0\0binary", 14),
             "An error occurred while loading the file:" + ruta + " (damaged compressed data)"},
            {std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x01\0\x02\x03\x04", 24),
             "It isn't possible to load compressed files."},
        };
        for (const Caso& c : casos) {
            // Read again for each case, and the messages are cleared, so each case is judged by
            // itself.
            NodoArbol* antes = ventana->Escena().raiz;
            grabadora->mensajes.clear();
            ProgramaTemporal::Escribir(ruta, c.bytes);
            ventana->AbrirComo(ruta, 0, nullptr);
            QCOMPARE(grabadora->Textos(), std::vector<std::string>{c.mensaje});
            QCOMPARE(ventana->Escena().raiz, antes);
            // An unreadable file is not remembered as one read with problems, since no scene came
            // from it.
            QVERIFY(ventana->Escena().ficheroConProblemas.empty());
            // nor with a tree read before
            ventana->AbrirComo(ruta, 0, ArbolGenerado(1, ruta));
            QCOMPARE(ventana->Escena().raiz, antes);
        }
    }

    // A compressed file is read inflated and remembered as compressed; a read with problems
    // names its file, a clean one clears it.
    void comprimidoYProblemasQuedanEnLaEscena() {
        const std::string ruta = catalogos->programa.Ruta("world.x3dz");
        const std::string texto = "<X3D profile='Immersive' version='3.0'>\r\n<Scene>\r\n"
                                  "<Transform DEF='Uno'/>\r\n</Scene>\r\n</X3D>\r\n";
        ProgramaTemporal::Escribir(ruta, Comprimir(texto));
        ventana->AbrirComo(ruta, 0, nullptr);
        // A reference to the window's own scene object, so after each later opening it shows the
        // new scene without being fetched again.
        EscenaAbierta& e = ventana->Escena();
        QVERIFY(e.BuscarPorDEF("Uno"));
        QVERIFY(e.raiz->GetRaiz()->comprimido);
        QVERIFY(e.ficheroConProblemas.empty());
        // A compressed file read without problems can be saved over itself with nothing lost.
        QVERIFY(!e.PierdeAlGuardar(ruta));
        QVERIFY(grabadora->mensajes.empty());

        const std::string malo = catalogos->programa.Ruta("bad.x3d");
        // The Transform is never closed and the size is no number, so the reader reports problems
        // but still delivers a scene.
        ProgramaTemporal::Escribir(malo,
                                   "<X3D>\r\n<Scene>\r\n<Transform translation='1 2 3'>"
                                   "<Shape><Box size='x'/></Shape>\r\n</Scene>\r\n</X3D>\r\n");
        ventana->AbrirComo(malo, 0, nullptr);
        QVERIFY(!e.problemas.empty());
        QCOMPARE(e.ficheroConProblemas, malo);
        QVERIFY(e.PierdeAlGuardar(malo));
        // The flag belongs to the root, so the new scene does not inherit it from the compressed
        // one.
        QVERIFY(!e.raiz->GetRaiz()->comprimido);
        ventana->NuevaEscena(catalogos->nodosX3D.get(), &catalogos->tiposX3D);
        // A new scene drops the remembered file name, so saving to that path no longer counts as a
        // loss.
        QVERIFY(!e.PierdeAlGuardar(malo));
    }

    void puedeCerrarPreguntaYGuarda() {
        Abrir(ArbolGenerado(2, ""));
        ventana->MarcarModificada(true);
        QCOMPARE(ventana->windowTitle(), QString("Scene * world.x3d"));
        // Each case gives the answer, what the save returns, what PuedeCerrar must return and how
        // many saves are expected. No closes without saving, Cancel keeps the scene open, and Yes
        // passes on the result of the save, so a failed save keeps it open too.
        struct Caso {
            Respuesta respuesta;
            bool guardar, resultado;
            int guardados;
        } casos[] = {{Respuesta::No, true, true, 0},
                     {Respuesta::Cancelar, true, false, 0},
                     {Respuesta::Si, true, true, 1},
                     {Respuesta::Si, false, false, 1}};
        for (const Caso& c : casos) {
            // The save used here leaves the scene marked as modified, so each case asks the
            // question again and needs its own answer.
            grabadora->respuestas = {c.respuesta};
            grabadora->preguntas.clear();
            resultadoGuardar = c.guardar;
            guardados = 0;
            QCOMPARE(ventana->PuedeCerrar(), c.resultado);
            QCOMPARE(guardados, c.guardados);
            QCOMPARE(grabadora->preguntas.size(), size_t(1));
        }
        QVERIFY(grabadora->preguntas[0].find("The current scene has been modified.           "
                                             "\n\n Do you want to save the changes?         ") !=
                std::string::npos);
    }

    void ponerFicheroRelabelsTheRoot() {
        Abrir(ArbolGenerado(1, ""));
        ventana->PonerFichero("/elsewhere/other.x3d");
        QCOMPARE(ventana->modelo->data(ventana->modelo->index(0, 0)).toString(),
                 QString("X3D:other.x3d"));
        QVERIFY(ventana->EstaModificada());
        QCOMPARE(ventana->windowTitle(), QString("Scene * other.x3d"));
        // What Save does once the file is written.
        ventana->Escena().modificada = false;
        ventana->Refrescar();
        QCOMPARE(ventana->windowTitle(), QString("Scene  other.x3d"));
        QVERIFY(!ventana->EstaModificada());
        // A failed Save As puts the old name back on a scene still modified: the caption
        // follows it.
        ventana->PonerFichero("/elsewhere/saved.x3d");
        ventana->PonerFichero("/elsewhere/other.x3d");
        QCOMPARE(ventana->windowTitle(), QString("Scene * other.x3d"));
    }

    void releerTextoKeepsTheKindAndTakesTheFlag() {
        // Starting from a QVR scene shows that the kind is kept: the text read below is plain X3D
        // and says nothing of QVR, yet the result must be type 1.
        ventana->NuevaEscena(catalogos->nodosQVR.get(), &catalogos->tiposQVR);
        // The window reads these lines through the pointer it got in Servicios. The path given to
        // ReleerTexto only names the scene; no such file is written.
        lineasTrabajo = {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
                         "<X3D profile='Immersive' version='3.0'>",
                         "<Scene>",
                         "<Transform DEF='Back'/>",
                         "</Scene>",
                         "</X3D>"};
        ventana->ReleerTexto("/work/edited.x3d", true);
        EscenaAbierta& e = ventana->Escena();
        QVERIFY(e.raiz);
        QCOMPARE(int(e.raiz->GetRaiz()->tipoEscena), 1);
        QVERIFY(e.problemas.empty());
        QVERIFY(e.BuscarPorDEF("Back"));
        QCOMPARE(ventana->ElementoSeleccionado(), e.BuscarPorDEF("Back"));
        QVERIFY(e.modificada);
        QCOMPARE(ventana->windowTitle(), QString("Scene * edited.x3d"));
        QVERIFY(grabadora->mensajes.empty());
        // The second argument becomes the modified flag as it is, so the same text can be read
        // back as unchanged.
        ventana->ReleerTexto("/work/edited.x3d", false);
        QVERIFY(!ventana->EstaModificada());
    }

    void busquedaSeleccionaYTermina() {
        NodoArbol* arbol = ArbolGenerado(3, "");
        Abrir(arbol);
        NodoArbol* t0 = arbol->Hijo(0, ELEM_NODO);
        ventana->TreeView->clearSelection();
        // An empty text searching DEFs stops at each node that has one: T0, T1 and T2. The Shapes
        // and Boxes between them have none and are passed over.
        ventana->PonerBusqueda("", BUSCAR_DEF, true);
        ventana->BuscarSiguiente();
        QCOMPARE(ventana->ElementoSeleccionado(), t0); // from the root: nothing was selected
        ventana->BuscarSiguiente();
        ventana->BuscarSiguiente();
        QCOMPARE(ventana->ElementoSeleccionado(), arbol->Hijo(2, ELEM_NODO));
        QVERIFY(grabadora->mensajes.empty());
        ventana->BuscarSiguiente();
        QCOMPARE(grabadora->Textos(), std::vector<std::string>{"The search has ended."});
        // When the search runs out, the last match stays selected; it does not start again from
        // the top.
        QCOMPARE(ventana->ElementoSeleccionado(), arbol->Hijo(2, ELEM_NODO));

        // A match deep in a collapsed branch is selected and made visible.
        ventana->Seleccionar(arbol);
        // With false the case is ignored, so box finds the node type Box.
        ventana->PonerBusqueda("box", BUSCAR_TIPOS_NODO, false);
        ventana->BuscarSiguiente();
        NodoArbol* caja = ventana->ElementoSeleccionado();
        QVERIFY(caja && caja->EsNodo());
        QCOMPARE(caja->GetNodo()->tipo, std::string("Box"));
        QVERIFY(ventana->TreeView->isExpanded(ventana->modelo->Indice(caja->padre)));
    }

    void busquedaEnElCodigo() {
        // The code page has to be in front before MostrarCodigo, because a hidden page takes no
        // text.
        ventana->Carpetas->setCurrentWidget(ventana->TabCodigo);
        ventana->MostrarCodigo({"<X3D>", "<Scene>", "<Shape/><shape/>", "</Scene>", "</X3D>"});
        QVERIFY(ventana->BuscarEnCodigo("shape", false));
        QCOMPARE(ventana->Codigo->textCursor().selectedText(), QString("Shape"));
        QVERIFY(ventana->BuscarEnCodigo("shape", false)); // on from the selection
        QCOMPARE(ventana->Codigo->textCursor().selectedText(), QString("shape"));
        // Both matches have been visited and the search does not wrap, so the third call fails
        // until the cursor is moved back.
        QVERIFY(!ventana->BuscarEnCodigo("shape", false));
        ventana->Codigo->moveCursor(QTextCursor::Start);
        QVERIFY(ventana->BuscarEnCodigo("shape", true));
        QCOMPARE(ventana->Codigo->textCursor().blockNumber(), 2);
        QCOMPARE(ventana->Codigo->textCursor().selectionStart(),
                 ventana->Codigo->document()->findBlockByNumber(2).position() + 9);
        QVERIFY(!ventana->BuscarEnCodigo("", false));
    }

    void paginaCodigoSoloLectura() {
        ventana->Carpetas->setCurrentWidget(ventana->TabCodigo);
        ventana->MostrarCodigo({"<X3D>", "<Scene>", "</Scene>", "</X3D>"});
        QPlainTextEdit* codigo = ventana->Codigo;
        codigo->setFocus();
        const QString texto = codigo->toPlainText();
        QTest::keyClick(codigo, Qt::Key_A);
        QCOMPARE(codigo->toPlainText(), texto);
        // A letter brings up the hint. The editing keys below are swallowed in silence, so the
        // count of messages stays at 1.
        QCOMPARE(grabadora->Textos(), std::vector<std::string>{"Use F10 to edit the code."});
        QTest::keyClick(codigo, Qt::Key_Delete);
        QTest::keyClick(codigo, Qt::Key_Return);
        QTest::keyClick(codigo, Qt::Key_Backspace);
        QCOMPARE(codigo->toPlainText(), texto);
        QCOMPARE(grabadora->mensajes.size(), size_t(1));

        QTextCursor inicio(codigo->document());
        codigo->setTextCursor(inicio);
        const int antes = estados;
        QTest::keyClick(codigo, Qt::Key_Down);
        QTest::keyClick(codigo, Qt::Key_Down);
        // Lines are counted from 0, so two steps down from the start give 2.
        QCOMPARE(ventana->LineaCursor(), 2);
        // Each move of the cursor must report a new state; the comparison is not exact because one
        // move may report more than once.
        QVERIFY(estados >= antes + 2);
        QCOMPARE(ventana->NumeroLineas(), 4);

        // Writing the text again keeps the selection.
        QTextCursor seleccion(codigo->document());
        // The first line has 5 characters and its break makes 6, so <Scene>, with 7 characters,
        // runs from 6 to 13.
        seleccion.setPosition(6);
        seleccion.setPosition(13, QTextCursor::KeepAnchor);
        codigo->setTextCursor(seleccion);
        QCOMPARE(ventana->SeleccionCodigo(), std::string("<Scene>"));
        ventana->MostrarCodigo({"<X3D>", "<Scene>", "</Scene>", "</X3D>"});
        QCOMPARE(ventana->SeleccionCodigo(), std::string("<Scene>"));
    }

    // The commands' shortcuts reach the main window through both views.
    void atajosLleganALasOrdenes() {
        int copias = 0;
        QAction copiar("Copy", ventana.get());
        // The text view has its own Ctrl+C, which would normally take the key before an action
        // sees it. Two counts at the end mean that both views let the window's action have it.
        copiar.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
        ventana->addAction(&copiar);
        connect(&copiar, &QAction::triggered, this, [&] { ++copias; });
        ventana->activateWindow();
        // Qt triggers a window's shortcuts only while that window is active, so the test waits for
        // it.
        QVERIFY(QTest::qWaitForWindowActive(ventana.get()));
        ventana->Carpetas->setCurrentWidget(ventana->TabCodigo);
        ventana->Codigo->setFocus();
        QTest::keyClick(ventana->Codigo, Qt::Key_C, Qt::ControlModifier);
        ventana->Carpetas->setCurrentWidget(ventana->TabEscena);
        ventana->TreeView->setFocus();
        QTest::keyClick(ventana->TreeView, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(copias, 2);
    }

    void tabuladorCambiaDePagina() {
        ventana->TreeView->setFocus();
        // Tab switches pages in both directions instead of moving the focus or writing a tab.
        QTest::keyClick(ventana->TreeView, Qt::Key_Tab);
        QVERIFY(ventana->PaginaCodigoActiva());
        QTest::keyClick(ventana->Codigo, Qt::Key_Tab);
        QVERIFY(!ventana->PaginaCodigoActiva());
    }

    void cambioDePaginaReconstruyeSoloSiModificada() {
        Abrir(ArbolGenerado(1, ""));
        // Hidden, the code page holds no text: it is made when shown.
        QVERIFY(ventana->Codigo->toPlainText().isEmpty());
        QCOMPARE(ventana->NumeroLineas(), 0);
        ventana->MostrarCodigo({"marker"});
        QVERIFY(ventana->Codigo->toPlainText().isEmpty());
        ventana->Carpetas->setCurrentWidget(ventana->TabCodigo);
        QVERIFY(ventana->Codigo->toPlainText().startsWith("<?xml"));
        // A text the scene could never produce, so finding it later means that the page was not
        // rebuilt, and losing it means that it was.
        ventana->MostrarCodigo({"marker"});
        ventana->Carpetas->setCurrentWidget(ventana->TabEscena);
        ventana->Carpetas->setCurrentWidget(ventana->TabCodigo);
        QCOMPARE(ventana->Codigo->toPlainText(), QString("marker")); // unchanged: not rebuilt
        ventana->Carpetas->setCurrentWidget(ventana->TabEscena);
        // The call itself makes the code page out of date, even with false as the new flag.
        ventana->MarcarModificada(false);
        ventana->Carpetas->setCurrentWidget(ventana->TabCodigo);
        QVERIFY(ventana->Codigo->toPlainText() != QString("marker"));
    }

    void espacioExpandeYColapsa() {
        NodoArbol* arbol = ArbolGenerado(2, "");
        Abrir(arbol);
        NodoArbol* t0 = arbol->Hijo(0, ELEM_NODO);
        QTreeView* vista = ventana->TreeView;
        const QModelIndex i = ventana->modelo->Indice(t0);
        vista->setFocus();
        QVERIFY(!vista->isExpanded(i));
        QTest::keyClick(vista, Qt::Key_Space);
        QVERIFY(vista->isExpanded(i));
        QTest::keyClick(vista, Qt::Key_Space);
        QVERIFY(!vista->isExpanded(i));
        // With Ctrl the whole branch opens, not only the selected row.
        QTest::keyClick(vista, Qt::Key_Space, Qt::ControlModifier);
        // Goes from T0 through children and the Shape to the geometry field, the deepest element
        // that has a child to expand. The hole is not counted, so children is field 1.
        NodoArbol* caja = t0->Hijo(1, ELEM_CAMPO)->Hijo(0, ELEM_NODO)->Hijo(0, ELEM_CAMPO);
        QVERIFY(vista->isExpanded(ventana->modelo->Indice(caja)));
        // Closes the branch at each depth: the geometry field must be collapsed too, not just
        // hidden under a closed T0.
        ventana->ExpandirSeleccionado(false);
        QVERIFY(!vista->isExpanded(ventana->modelo->Indice(caja)));
        QVERIFY(!vista->isExpanded(i));
    }

    // The review on the real problems page: "Edit" comes back to the list (there is no code
    // editor yet), "Accept" keeps the scene as read.
    void revisionConLaPaginaDeProblemas() {
        TfrmUtilidad utilidad;
        ServiciosEscena s = Servicios();
        // Set before the window is built, since the window gets its services in the constructor.
        // The page is declared before the window and so outlives it.
        s.utilidad = &utilidad;
        TfrmEscena conRevision(s);
        const std::string ruta = catalogos->programa.Ruta("faulty.x3d");
        ProgramaTemporal::Escribir(ruta, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                         "<X3D profile='Immersive' version='3.0'>\r\n"
                                         "<Scene>\r\n"
                                         "<Transform DEF='T1' bogusField='1'>\r\n"
                                         "<Shape><Box/></Shape>\r\n"
                                         "</Transform>\r\n"
                                         "</Scene>\r\n"
                                         "</X3D>\r\n");
        int pasos = 0;
        int lineasMostradas = 0;
        QTimer conductor;
        // AbrirComo does not return until the review is over, so the buttons have to be pressed
        // from a timer that runs in the event loop meanwhile. Ticks before the page is visible are
        // ignored; the first useful one presses Edit and the second Accept.
        connect(&conductor, &QTimer::timeout, this, [&] {
            if (!utilidad.isVisible()) return;
            lineasMostradas = utilidad.lbErrores->count();
            (pasos++ == 0 ? utilidad.btnEditarErrores : utilidad.btnAceptarErrores)->click();
        });
        conductor.start(20);
        conRevision.AbrirComo(ruta, 0, nullptr);
        conductor.stop();
        // Exactly two presses: Edit brought the list back rather than ending the review, and
        // Accept ended it.
        QCOMPARE(pasos, 2);
        QVERIFY(lineasMostradas > 0);
        QCOMPARE(grabadora->Textos().back(),
                 std::string("The file contains errors. It hasn't "
                             "been possible to load the entire scene."));
        EscenaAbierta& e = conRevision.Escena();
        QVERIFY(e.raiz && e.BuscarPorDEF("T1"));
        QVERIFY(!e.problemas.empty());
        // Accepting a faulty scene does not mark it as modified, although its problems stay
        // recorded.
        QVERIFY(!e.modificada);
        QCOMPARE(conRevision.windowTitle(), QString("Scene  faulty.x3d"));
    }

    // The model answers from the tree: rows skip holes, an element finds its index and back.
    void modeloSigueAlArbol() {
        NodoArbol* arbol = ArbolGenerado(4, "");
        Abrir(arbol);
        TModeloArbol* m = ventana->modelo;
        // Checks the model's consistency on each signal from here to the end of the test, so a row
        // change that is wrongly announced fails even without a comparison below.
        QAbstractItemModelTester tester(m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        NodoArbol* t1 = arbol->Hijo(1, ELEM_NODO);
        QCOMPARE(m->rowCount(m->Indice(t1)), 2); // bboxSize left a hole
        NodoArbol* caja =
            t1->Hijo(1, ELEM_CAMPO)->Hijo(0, ELEM_NODO)->Hijo(0, ELEM_CAMPO)->Hijo(0, ELEM_NODO);
        const QModelIndex ic = m->Indice(caja);
        QCOMPARE(m->Elemento(ic), caja);
        // Four steps up from the Box: geometry, Shape, children, Transform.
        QCOMPARE(m->Elemento(ic.parent().parent().parent().parent()), t1);
        QCOMPARE(ic.parent().parent().parent().parent().row(), 1);

        // Removing a row and adding one keep the views and the tester content.
        const QPersistentModelIndex guarda(m->Indice(arbol->Hijo(3, ELEM_NODO)));
        ventana->QuitarElemento(arbol->Hijo(2, ELEM_NODO), true);
        QCOMPARE(m->rowCount(m->Indice(arbol)), 3);
        QCOMPARE(guarda.row(), 2);
        NodoArbol* nuevo = NuevoNodo(arbol, "Group", "G");
        // The element is already in the tree at this point; CrearItems only tells the model and
        // the views about it. The tree comes first, then the announcement.
        ventana->CrearItems(nuevo);
        QCOMPARE(m->rowCount(m->Indice(arbol)), 4);
        QCOMPARE(m->Indice(nuevo).row(), 3);
        ventana->CrearItems(nuevo); // already shown: nothing
        QCOMPARE(m->rowCount(m->Indice(arbol)), 4);

        // In front of a sibling: the new element takes a slot before the third Transform.
        NodoArbol* tercero = arbol->Hijo(2, ELEM_NODO);
        NodoArbol* delante = NodoArbol::CrearElemento(ELEM_COMENTARIO);
        // Looks for a slot, not a row: slots can be empty, so the two numbers may differ. The loop
        // ends because tercero is a child of arbol.
        int32_t ranura = 0;
        while (arbol->hijos.Obtener(ranura) != tercero)
            ++ranura;
        // Moves the children up by one from the last to the chosen slot. Going the other way would
        // overwrite each child before it was moved.
        for (int32_t k = arbol->hijos.UltimoIndice(); k >= ranura; --k)
            arbol->hijos.Poner(arbol->hijos.Obtener(k), k + 1);
        arbol->hijos.Poner(delante, ranura);
        // Poner only fills the slot, so the parent is set by hand before CrearItems, which has to
        // find where the element belongs.
        delante->padre = arbol;
        ventana->CrearItems(delante);
        QCOMPARE(m->Indice(delante).row(), 2);
        QCOMPARE(m->Indice(tercero).row(), 3);
        QCOMPARE(guarda.row(), 3);
        QCOMPARE(m->data(m->Indice(delante), Qt::DecorationRole).isValid(), true);
    }

    // A large scene shows its root's rows without a record for every element.
    void escenaGrandeSinUnItemPorElemento() {
        NodoArbol* arbol = ArbolGenerado(20000, "");
        // For 20000 Transforms this is 140001, so the limit below is 35000 records: room for the
        // 20000 rows under the root, but not for one more level of them.
        const int elementos = Contar(arbol);
        Abrir(arbol);
        // Lets the view lay itself out, so the records counted are those a scene on show really
        // needs.
        QCoreApplication::processEvents();
        const int items = ventana->modelo->NumeroItems();
        QVERIFY2(items < elementos / 4, qPrintable(QString::number(items)));
    }

    // The tester over a large scene: a corpus file when the reader reads one, else generated.
    void modeloConEscenaGrande() {
        NodoArbol* arbol = nullptr;
        const std::filesystem::path corpus = TRAMOYA_CORPUS_DIR "/xml";
        if (std::filesystem::exists(corpus)) {
            std::filesystem::path mayor;
            std::uintmax_t tam = 0;
            // Takes the largest scene file in the folder, as the test is about size.
            for (const auto& f : std::filesystem::directory_iterator(corpus))
                if (f.file_size() > tam && f.path().extension() == ".x3d")
                    tam = f.file_size(), mayor = f.path();
            ListaLineas lineas, problemas;
            CargarLineas(lineas, mayor.string(), false, Codificacion::Bytes);
            arbol =
                gestor->LeerEscena(&lineas, &problemas, true, nullptr, false, 0, mayor.string());
            // A small scene would prove little, so it is deleted, which is still this test's task
            // before Abrir, and the generated tree of 35001 elements is used.
            if (arbol && Contar(arbol) < 1000) {
                NodoArbol::BorrarSubarbol(arbol);
                arbol = nullptr;
            }
        }
        if (!arbol) arbol = ArbolGenerado(5000, "");
        Abrir(arbol);
        QAbstractItemModelTester tester(ventana->modelo,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Opens each branch, so the model has to make its records for the whole tree with the
        // tester checking.
        ventana->TreeView->expandAll();
        QCoreApplication::processEvents();
        ventana->QuitarElemento(arbol->Hijo(0, ELEM_NINGUNO), true);
        ventana->ExpandirSeleccionado(false);
        ventana->RefrescarTextos();
        // Replaces the whole tree while the tester is still attached, which checks the reset of
        // the model as well. arbol must not be used after this.
        ventana->NuevaEscena(catalogos->nodosX3D.get(), &catalogos->tiposX3D);
        QCOMPARE(ventana->modelo->rowCount(), 1);
    }
};

// Supplies the QApplication and runs the slots; init and cleanup surround each test, so no window
// or scene passes from one to the next.
QTEST_MAIN(TestTfrmEscena)
#include "test_TfrmEscena.moc"
