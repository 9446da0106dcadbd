// tramoya-bench-apertura: opens generated scenes of 5, 25 and 100 MB through the editor's own
// File > Open path (the main window's AbrirEscena, kind chosen automatically) and reads them
// with `tramoya-cli check`, each in a process of its own, and prints the time and peak memory
// of both with their ratios. Run from the build tree:
//   build/bin/tramoya-bench-apertura [--mb 5,25,100] [--keep DIR]
// The window side is timed from the open call to the first paint after it; the command line
// as a whole process. Both peak memories are of whole processes.
#include "base/InteraccionGrabadora.h"
#include "catalog/Configuracion.h"
#include "editing/EscenaAbierta.h"
#include "editing/VentanaEscena.h"
#include "shell/TMain.h"

#include <QApplication>
#include <QElapsedTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// A world of groups as real scenes have them: a Transform with a Shape of a small indexed
// face set (8 points, 6 faces), its appearance and material, a comment, and every tenth
// with a TouchSensor and a ROUTE. About 6 nodes and 170 bytes a node.
long long Generar(const std::string& ruta, int megabytes) {
    std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
    f << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
         "<X3D profile='Immersive' version='3.0'>\r\n<head>\r\n"
         "<meta name='generator' content='tramoya-bench-apertura'/>\r\n</head>\r\n<Scene>\r\n";
    const long long objetivo = static_cast<long long>(megabytes) * 1024 * 1024;
    for (long k = 0; f.tellp() < objetivo; ++k) {
        f << "<!-- group " << k << " -->\r\n<Transform DEF='G" << k << "' translation='" << k % 97
          << " " << k % 13 << " " << -(k % 31) << "'>\r\n";
        if (k % 10 == 0) f << "<TouchSensor DEF='S" << k << "'/>\r\n";
        f << "<Shape>\r\n<Appearance>\r\n<Material diffuseColor='0." << k % 10 << " 0.5 0.2' "
          << "shininess='0.3'/>\r\n</Appearance>\r\n"
          << "<IndexedFaceSet solid='false' coordIndex='0 1 2 3 -1 4 5 6 7 -1 0 1 5 4 -1 2 3 7 6 "
             "-1 0 3 7 4 -1 1 2 6 5 -1'>\r\n"
          << "<Coordinate point='0 0 0 1 0 0 1 1 0 0 1 0 0 0 1 1 0 1 1 1 1 0 1 1'/>\r\n"
          << "</IndexedFaceSet>\r\n</Shape>\r\n</Transform>\r\n";
        if (k % 10 == 0)
            f << "<ROUTE fromNode='S" << k << "' fromField='isActive' toNode='S" << k
              << "' toField='enabled'/>\r\n";
    }
    f << "</Scene>\r\n</X3D>\r\n";
    f.close();
    return f ? static_cast<long long>(std::filesystem::file_size(ruta)) : -1;
}

struct Medida {
    double segundos = 0;
    long picoMB = 0;
    std::string salida;
};

// Runs the command, waits for it and takes its wall time, its peak memory and its first
// line of standard output.
Medida Ejecutar(const std::vector<std::string>& orden) {
    Medida m;
    int tubo[2];
    if (::pipe(tubo) != 0) return m;
    const auto inicio = std::chrono::steady_clock::now();
    const pid_t hijo = ::fork();
    if (hijo == 0) {
        ::dup2(tubo[1], 1);
        ::close(tubo[0]);
        ::close(tubo[1]);
        std::vector<char*> args;
        for (const std::string& a : orden)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    ::close(tubo[1]);
    char bufer[4096];
    ssize_t n;
    while ((n = ::read(tubo[0], bufer, sizeof bufer)) > 0)
        m.salida.append(bufer, static_cast<size_t>(n));
    ::close(tubo[0]);
    int estado = 0;
    rusage uso{};
    ::wait4(hijo, &estado, 0, &uso);
    m.segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    m.picoMB = uso.ru_maxrss / 1024;
    if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0)
        std::fprintf(stderr, "%s ended with status %d\n", orden[0].c_str(), estado);
    return m;
}

// The child: the editor's main window as the program makes it, then File > Open on the file.
int AbrirEnLaVentana(int argc, char** argv, const std::string& fichero) {
    QApplication aplicacion(argc, argv);
    InteraccionGrabadora grabadora; // no dialog waits for an answer
    CrearConfiguraciones();
    TMain::Opciones o;
    o.pausas = false;
    o.pantalla = QSize(1280, 1024);
    TMain ventana(o);
    ventana.CrearVentanas();
    ventana.TerminarArranque();
    ventana.elegirTipoEscena = [](const std::string&, const std::string&) { return false; };
    ventana.resize(1280, 1000);
    ventana.show();
    QApplication::processEvents();
    QElapsedTimer reloj;
    reloj.start();
    ventana.AbrirEscena(0, fichero);
    QApplication::processEvents(); // the first paint of what was opened
    const double ms = reloj.nsecsElapsed() / 1e6;
    const EscenaAbierta& escena = ventana.frmEscena->Escena();
    std::printf("open_ms=%.0f elements=%d messages=%zu\n", ms, escena.NumeroElementos(),
                grabadora.mensajes.size());
    std::fflush(stdout);
    std::_Exit(0); // the figures are taken; the teardown is not what is measured
}

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (argc == 3 && std::string(argv[1]) == "--abrir")
        return AbrirEnLaVentana(argc, argv, argv[2]);

    std::vector<int> tamanos = {5, 25, 100};
    std::string carpeta;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string opcion = argv[i];
        if (opcion == "--mb") {
            tamanos.clear();
            std::stringstream lista(argv[i + 1]);
            for (std::string t; std::getline(lista, t, ',');)
                tamanos.push_back(std::atoi(t.c_str()));
        } else if (opcion == "--keep") {
            carpeta = argv[i + 1];
        }
    }
    const bool conservar = !carpeta.empty();
    if (!conservar) carpeta = std::filesystem::temp_directory_path().string();
    const std::filesystem::path propio = std::filesystem::canonical("/proc/self/exe");
    const std::string cli = (propio.parent_path() / "tramoya-cli").string();

    for (int mb : tamanos) {
        const std::string fichero =
            carpeta + "/tramoya-bench-apertura-" + std::to_string(mb) + ".x3d";
        const long long bytes = Generar(fichero, mb);
        if (bytes < 0) {
            std::fprintf(stderr, "cannot write %s\n", fichero.c_str());
            return 1;
        }
        const Medida linea = Ejecutar({cli, "check", fichero});
        const Medida ventana = Ejecutar({propio.string(), "--abrir", fichero});
        const Medida vacia = Ejecutar({propio.string(), "--abrir", "/nonexistent.x3d"});
        std::string abrir = ventana.salida.substr(0, ventana.salida.find('\n'));
        std::printf("mb=%d bytes=%lld cli_s=%.2f cli_peak_mb=%ld window_process_s=%.2f "
                    "window_peak_mb=%ld window_empty_peak_mb=%ld %s time_ratio=%.2f "
                    "memory_ratio=%.2f\n",
                    mb, bytes, linea.segundos, linea.picoMB, ventana.segundos, ventana.picoMB,
                    vacia.picoMB, abrir.c_str(),
                    std::atof(abrir.c_str() + abrir.find('=') + 1) / 1000.0 / linea.segundos,
                    static_cast<double>(ventana.picoMB) / static_cast<double>(linea.picoMB));
        std::fflush(stdout);
        if (!conservar) std::filesystem::remove(fichero);
    }
    return 0;
}
