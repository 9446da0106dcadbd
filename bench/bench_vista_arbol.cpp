// tramoya-bench-vista: opens a generated scene and times reading it against building its
// tree view in the scene window, in one run. Run from the build tree:
//   build/bin/tramoya-bench-vista [--elementos 100000] [--keep FILE]
#include "base/Utilidad.h"
#include "catalog/Configuracion.h"
#include "catalog/GestorNodos.h"
#include "catalog/GestorTipos.h"
#include "model/GestorVRML.h"
#include "model/NodoArbol.h"
#include "model/RecorridoArbol.h"
#include "shell/TModeloArbol.h"
#include "shell/TfrmEscena.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A flat world of n Transforms, each with a Shape (Appearance, Material, Box), a comment
// and every tenth with a ROUTE; about the same number of elements for each Transform.
bool GenerarEscena(const std::string& ruta, long n) {
    // Binary mode keeps the \r\n line ends as written, and an existing file is replaced.
    std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
    f << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
         "<X3D profile='Immersive' version='3.0'>\r\n<Scene>\r\n"
         "<TimeSensor DEF='Clock' loop='true'/>\r\n";
    for (long i = 0; i < n; ++i) {
        const std::string k = std::to_string(i);
        f << "<!-- item " << k << " -->\r\n<Transform DEF='T" << k << "' translation='" << k
          << " 0 0'>\r\n  <Shape>\r\n    <Appearance><Material diffuseColor='0.8 0.2 0.1'/>"
             "</Appearance>\r\n    <Box size='1 1 1'/>\r\n  </Shape>\r\n</Transform>\r\n";
        // Hits i = 0, 10, 20 and so on, 100 ROUTEs for 1000 Transforms. Each comes after its
        // Transform and the Clock sensor, so both names it uses are already defined.
        if (i % 10 == 0)
            f << "<ROUTE fromNode='Clock' fromField='fraction_changed' toNode='T" << k
              << "' toField='set_scale'/>\r\n";
    }
    f << "</Scene>\r\n</X3D>\r\n";
    // Stream errors persist, so this one test also reports a failed open.
    return static_cast<bool>(f);
}

// The sample and the measured tree are both counted here with the same walk, so the elements per
// Transform and the final count can be compared.
long Elementos(NodoArbol* raiz) {
    long n = 0;
    RecorridoArbol r(raiz, ELEM_NINGUNO, true);
    while (r.Siguiente())
        ++n;
    return n;
}

} // namespace

int main(int argc, char** argv) {
    // Qt picks its platform when QApplication is built, so this must come first. A value already
    // in the environment is kept.
    if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    long elementos = 100000;
    std::string fichero;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string opcion = argv[i];
        if (opcion == "--elementos")
            elementos = std::atol(argv[i + 1]);
        else if (opcion == "--keep")
            fichero = argv[i + 1];
    }
    // A file named with --keep is overwritten and stays; otherwise a temporary one is used and
    // removed at the end.
    const bool conservar = !fichero.empty();
    if (!conservar)
        fichero = (std::filesystem::temp_directory_path() / "tramoya-bench-vista.x3d").string();

    QApplication aplicacion(argc, argv);
    CrearConfiguraciones();
    // The types go before the nodes, which take them when they load.
    GestorTipos tiposX3D, tiposQVR;
    GestorNodos nodosX3D, nodosQVR;
    tiposQVR.Cargar(
        RutaPrograma(configuracion->carpetaConfig + "/" + configuracion->ficheroTiposQVR), 1);
    nodosQVR.Cargar(
        RutaPrograma(configuracion->carpetaConfig + "/" + configuracion->ficheroNodosQVR), 1,
        tiposQVR);
    tiposX3D.Cargar(
        RutaPrograma(configuracion->carpetaConfig + "/" + configuracion->ficheroTiposX3D), 0);
    nodosX3D.Cargar(
        RutaPrograma(configuracion->carpetaConfig + "/" + configuracion->ficheroNodosX3D), 0,
        tiposX3D);
    GestorVRML gestor;
    gestor.PonerCatalogos(0, &nodosX3D, &tiposX3D);
    gestor.PonerCatalogos(1, &nodosQVR, &tiposQVR);

    // A small scene of the same make gives the number of elements per Transform.
    double porTransform = 10;
    if (!GenerarEscena(fichero, 1000)) {
        std::fprintf(stderr, "cannot write %s\n", fichero.c_str());
        return 1;
    }
    {
        ListaLineas muestra, problemas;
        CargarLineas(muestra, fichero, false, Codificacion::Bytes);
        if (NodoArbol* a =
                gestor.LeerEscena(&muestra, &problemas, true, nullptr, false, 0, fichero)) {
            // The few elements outside the Transforms are spread over the 1000. If the sample had
            // 8100 elements, this would be 8.1, and 100000 wanted elements would need 12346
            // Transforms after rounding.
            porTransform = Elementos(a) / 1000.0;
            NodoArbol::BorrarSubarbol(a);
        }
    }
    // Writes the real scene over the sample in the same file.
    GenerarEscena(fichero, static_cast<long>(elementos / porTransform + 0.5));
    const auto bytes = static_cast<long long>(std::filesystem::file_size(fichero));

    // The window works with pointers to these lines and to the manager and catalogues above, so
    // they are all declared before it and outlive it.
    ListaLineas lineas;
    ServiciosEscena servicios;
    servicios.gestor = &gestor;
    servicios.nodosX3D = &nodosX3D;
    servicios.tiposX3D = &tiposX3D;
    servicios.nodosQVR = &nodosQVR;
    servicios.tiposQVR = &tiposQVR;
    servicios.lineasTrabajo = &lineas;
    TfrmEscena ventana(servicios);
    ventana.resize(500, 700);
    ventana.show();
    // Lets the empty window open and paint now, so that this isn't counted in the view time.
    QApplication::processEvents();

    QElapsedTimer reloj;
    // The read time covers both loading the lines from disk and building the tree.
    reloj.start();
    ListaLineas problemas;
    CargarLineas(lineas, fichero, false, Codificacion::Bytes);
    NodoArbol* arbol = gestor.LeerEscena(&lineas, &problemas, true, nullptr, false, 0, fichero);
    const double lectura = reloj.nsecsElapsed() / 1e6;
    if (!arbol) {
        std::fprintf(stderr, "the reader gave no tree for %s\n", fichero.c_str());
        return 1;
    }
    // Counted between the two timings, so the walk adds to neither; restart then sets the clock
    // back to zero.
    const long leidos = Elementos(arbol);

    reloj.restart();
    ventana.ColocarArbol(arbol);
    QApplication::processEvents(); // layout and first paint of the view
    const double vista = reloj.nsecsElapsed() / 1e6;

    // view_to_read below 1 means the view was built faster than the scene was read: 300 ms against
    // 400 ms gives 0.750.
    std::printf("elements=%ld rows_made=%d bytes=%lld problems=%zu read_ms=%.1f view_ms=%.1f "
                "view_to_read=%.3f\n",
                leidos, ventana.modelo->NumeroItems(), bytes, problemas.size(), lectura, vista,
                vista / lectura);
    if (!conservar) std::filesystem::remove(fichero);
    DestruirConfiguraciones();
    // The exit status carries the verdict for scripts: 0 when the view took less time than the
    // read, 2 when it didn't; 1 is used above when there was nothing to measure.
    return vista < lectura ? 0 : 2;
}
