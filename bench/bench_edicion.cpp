// tramoya-bench-edicion: times inserting, deleting, moving, pasting and undoing in the scene
// window on a generated scene of many nodes, each step with the view's update. Run from the
// build tree:
//   build/bin/tramoya-bench-edicion [--nodos 100000] [--veces 5]
#include "base/Utilidad.h"
#include "catalog/Configuracion.h"
#include "catalog/GestorNodos.h"
#include "catalog/GestorTipos.h"
#include "dialogs/TfrmEditorNodos.h"
#include "editing/EdicionArbol.h"
#include "model/GestorVRML.h"
#include "model/NodoArbol.h"
#include "model/RecorridoArbol.h"
#include "shell/TEdicionEscena.h"
#include "shell/TModeloArbol.h"
#include "shell/TfrmEscena.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// n / 5 Transforms at the top, each with a Shape (Appearance, Material, Box): n nodes.
ListaLineas Escena(long nodos) {
    ListaLineas l = {"<X3D profile='Immersive' version='3.0'>", "<Scene>"};
    // Each turn adds five nodes in three lines, and the division drops any remainder: 100000 nodes
    // give 20000 Transforms in 60004 lines, while 12 nodes give only 2 Transforms.
    for (long i = 0; i < nodos / 5; ++i) {
        const std::string k = std::to_string(i);
        l.push_back("<Transform DEF='T" + k + "' translation='" + k + " 0 0'>");
        l.push_back("<Shape><Appearance><Material diffuseColor='0.8 0.2 0.1'/></Appearance>"
                    "<Box size='1 1 1'/></Shape>");
        l.push_back("</Transform>");
    }
    l.push_back("</Scene>");
    l.push_back("</X3D>");
    return l;
}

// Counts by stepping a filtered walk to its end; the tree is not changed.
long Contar(NodoArbol* raiz, uint8_t tipo) {
    long n = 0;
    RecorridoArbol r(raiz, tipo, false);
    while (r.Siguiente())
        ++n;
    return n;
}

} // namespace

int main(int argc, char** argv) {
    // Lets the benchmark run without a display, while a platform already set in the environment is
    // kept. It has to precede the QApplication, which chooses the platform when it is built.
    if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    long nodos = 100000;
    int veces = 5;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string opcion = argv[i];
        if (opcion == "--nodos") nodos = std::atol(argv[i + 1]);
        if (opcion == "--veces") veces = std::atoi(argv[i + 1]);
    }
    QApplication aplicacion(argc, argv);
    CrearConfiguraciones();
    GestorTipos tiposX3D, tiposQVR;
    GestorNodos nodosX3D, nodosQVR;
    const std::string config = configuracion->carpetaConfig + "/";
    // Types are loaded before the nodes of the same kind, whose loading takes them as an argument.
    // The numbers must agree with PonerCatalogos below: 0 for X3D, 1 for QVR.
    tiposQVR.Cargar(RutaPrograma(config + configuracion->ficheroTiposQVR), 1);
    nodosQVR.Cargar(RutaPrograma(config + configuracion->ficheroNodosQVR), 1, tiposQVR);
    tiposX3D.Cargar(RutaPrograma(config + configuracion->ficheroTiposX3D), 0);
    nodosX3D.Cargar(RutaPrograma(config + configuracion->ficheroNodosX3D), 0, tiposX3D);
    GestorVRML gestor;
    gestor.PonerCatalogos(0, &nodosX3D, &tiposX3D);
    gestor.PonerCatalogos(1, &nodosQVR, &tiposQVR);

    ListaLineas lineas = Escena(nodos), problemas;
    NodoArbol* arbol = gestor.LeerEscena(&lineas, &problemas, false, nullptr, false, 0, "");
    if (!arbol) return 1;
    // The services hold addresses of locals declared above the window, so those outlive it when
    // main returns.
    ServiciosEscena servicios;
    servicios.gestor = &gestor;
    servicios.nodosX3D = &nodosX3D;
    servicios.tiposX3D = &tiposX3D;
    servicios.nodosQVR = &nodosQVR;
    servicios.tiposQVR = &tiposQVR;
    ListaLineas trabajo;
    servicios.lineasTrabajo = &trabajo;
    TfrmEscena ventana(servicios);
    ventana.resize(500, 700);
    ventana.show();
    ventana.ColocarArbol(arbol);
    // Lets the pending layout and painting of the new tree happen now, so that the first timed
    // step does not pay for them.
    QApplication::processEvents();
    EdicionArbol& edicion = ventana.Edicion()->Edicion();
    NodoArbol* raiz = ventana.Escena().raiz;
    std::printf("nodes=%ld elements=%d top_rows=%d\n", Contar(raiz, ELEM_NODO),
                ventana.Escena().NumeroElementos(), raiz->hijos.Contar());

    QElapsedTimer reloj;
    // Runs a step veces times and prints the median and the worst time. Each sample includes the
    // processing of pending events, which is where the view catches up with the edit. After
    // sorting, five samples give the third as median; four also give the third, the upper of the
    // two middle ones.
    auto medir = [&](const char* nombre, const std::function<void()>& paso) {
        std::vector<double> ms;
        for (int i = 0; i < veces; ++i) {
            reloj.start();
            paso();
            QApplication::processEvents();
            ms.push_back(reloj.nsecsElapsed() / 1e6);
        }
        std::sort(ms.begin(), ms.end());
        std::printf("%-30s median_ms=%.2f max_ms=%.2f\n", nombre, ms[ms.size() / 2], ms.back());
    };
    // With 20000 children the last index is 19999, so this takes index 9999. Later steps keep
    // using this pointer, so no step may delete this element for good.
    NodoArbol* medio = raiz->hijos.Obtener(raiz->hijos.UltimoIndice() / 2);
    // The first field is only a fallback: the loop runs to the end without a break, so the last
    // MFNode field found becomes the target of the list insertion.
    NodoArbol* hijosMedio = medio->Hijo(0, ELEM_CAMPO);
    for (int32_t i = 0; i <= medio->hijos.UltimoIndice(); ++i)
        if (NodoArbol* h = medio->hijos.Obtener(i); h && h->EsCampoMFNode()) hijosMedio = h;
    // Opens the middle element's row, so that edits beneath it also have visible rows to update.
    ventana.TreeView->expand(ventana.modelo->Indice(medio));

    // The steps build on one another, so their order matters: the undo run works back through what
    // the insert run did, and the redo run puts it back for the steps that follow.
    medir("insert node at the top", [&] { edicion.InsertarNodo("Group", raiz); });
    medir("undo insert", [&] { ventana.Deshacer(); });
    medir("redo insert", [&] { ventana.Rehacer(); });
    medir("insert node in a list", [&] { edicion.InsertarNodo("Shape", hijosMedio); });
    // The target is looked up anew in each run because the previous one was deleted. With 20000
    // children, 20000 / 3 and 19999 / 3 both give 6666, well away from the middle element at 9999.
    medir("delete a middle node",
          [&] { edicion.EliminarElemento(raiz->Hijo(raiz->hijos.Contar() / 3, ELEM_NINGUNO)); });
    medir("undo delete", [&] { ventana.Deshacer(); });
    // Both ends are looked up in each run, so every move takes whichever element is last by then.
    medir("move a node", [&] {
        edicion.MoverDelante(raiz->Hijo(raiz->hijos.Contar() - 1, ELEM_NINGUNO),
                             raiz->Hijo(1, ELEM_NINGUNO));
    });
    medir("undo move", [&] { ventana.Deshacer(); });
    // Copied once outside the clock, so the paste figure does not include making the text.
    const std::string texto = edicion.Copiar(medio);
    medir("paste a Transform", [&] { edicion.PegarLineas({texto}, medio); });
    medir("undo paste", [&] { ventana.Deshacer(); });
    // The text is the same in every run, so only the first one brings a new value.
    medir("change a value", [&] { edicion.CambiarValor(medio->Hijo(1, ELEM_CAMPO), "1 2 3"); });

    // The user's path: the node editor on a field, one key typed into its value box.
    TfrmEditorNodos editor;
    // The editor gets its window before it is asked to show an element, and the events are
    // processed before timing, so opening it is not measured.
    editor.PonerEscena(&ventana);
    editor.show();
    editor.MostrarElemento(medio->Hijo(1, ELEM_CAMPO));
    QApplication::processEvents();
    // Each run types one more key into the same box, without emptying it in between.
    medir("type a key in the node editor",
          [&] { QTest::keyClick(editor.edDatosCampo, Qt::Key_1); });
    medir("undo a typed key", [&] { ventana.Deshacer(); });
    DestruirConfiguraciones();
    return 0;
}
