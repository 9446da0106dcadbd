// tramoya-bench-vista3d: the 3D preview with software OpenGL (an EGL surfaceless context):
// the first frame of a 10 MB scene (preview text written, read by Coin, drawn), orbiting a
// scene of 450 000 triangles, picks, and the live update of a 1 MB scene (a value set in
// place, and the whole text written and read again).
//   build-rel/bin/tramoya-bench-vista3d [--mb 10] [--triangulos 450000] [--ancho 800 --alto 600]
#include "tests/vista/ContextoEGL.h"

#include "base/Utilidad.h"
#include "catalog/Configuracion.h"
#include "catalog/GestorNodos.h"
#include "catalog/GestorTipos.h"
#include "model/GestorVRML.h"
#include "model/NodoArbol.h"
#include "preview/EscritorVista.h"
#include "preview/RenderVista.h"
#include "preview/TablasCoin.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

using Reloj = std::chrono::steady_clock;

double Ms(Reloj::time_point desde) {
    return std::chrono::duration<double, std::milli>(Reloj::now() - desde).count();
}

// An X3D scene of a grid of shapes, each a lit mesh of lado x lado quads (2 triangles each)
// with its own colour, until about the given count of triangles (or bytes, when given).
ListaLineas Escena(long triangulos, long bytes, int lado) {
    // The scene lines are kept apart from the size count: tam counts shape lines only, so this
    // header and the two closing tags are left out of the total.
    ListaLineas l{"<X3D profile='Immersive' version='3.0'>", "<Scene>",
                  "<Viewpoint description='Overview' position='0 0 60'/>"};
    long hechos = 0, tam = 0;
    const int porFila = 24;
    // A byte target wins over the triangle one. Whole shapes are added until the target is
    // reached, so the result can pass it by part of a shape: with lado 22 a shape has 968
    // triangles, and 450000 takes 465 shapes, 450120 triangles.
    for (int s = 0; (bytes > 0 ? tam < bytes : hechos < triangulos); ++s) {
        // Shapes fill rows of 24, then layers of 576 going back along z, with columns and rows
        // numbered -12 to 11. Shape 600 gets fx -12, fy -11 and fz 1.
        const int fx = s % porFila - porFila / 2, fy = (s / porFila) % porFila - porFila / 2,
                  fz = s / (porFila * porFila);
        std::string t = "<Transform translation='" + std::to_string(fx * 2.2) + " " +
                        std::to_string(fy * 2.2) + " " + std::to_string(-fz * 2.2) + "'>";
        l.push_back(t);
        l.push_back("<Shape><Appearance><Material diffuseColor='" + std::to_string((s % 7) / 7.0) +
                    " 0.5 " + std::to_string((s % 5) / 5.0) + "'/></Appearance>");
        std::string indices = "<IndexedFaceSet solid='false' coordIndex='";
        for (int i = 0; i < lado; ++i)
            for (int j = 0; j < lado; ++j) {
                // Each row has lado + 1 points, so c lies right under a. With lado 12, i 1 and j 0
                // give a 13, b 14, c 26, d 27, and the triangles 13 14 27 and 13 27 26. The points
                // below must be written in this same row order.
                const int a = i * (lado + 1) + j, b = a + 1, c = a + lado + 1, d = c + 1;
                indices += std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(d) +
                           " -1 " + std::to_string(a) + " " + std::to_string(d) + " " +
                           std::to_string(c) + " -1 ";
            }
        indices += "'>";
        l.push_back(indices);
        std::string puntos = "<Coordinate point='";
        for (int i = 0; i <= lado; ++i)
            for (int j = 0; j <= lado; ++j) {
                // The mesh spans -1 to 1 both ways, 2 units wide, so the 2.2 step between shapes
                // leaves a gap of 0.2.
                const double x = -1.0 + 2.0 * j / lado, y = -1.0 + 2.0 * i / lado;
                char v[64];
                std::snprintf(v, sizeof v, "%.4f %.4f %.4f, ", x, y, 0.2 * (x * x - y * y));
                puntos += v;
            }
        puntos += "'/>";
        l.push_back(puntos);
        l.push_back("</IndexedFaceSet></Shape></Transform>");
        hechos += 2L * lado * lado;
        // Each shape adds exactly five lines, and the + 1 stands for the line break of each. A
        // change in the number of push_back calls above needs the same change here.
        for (size_t k = l.size() - 5; k < l.size(); ++k)
            tam += static_cast<long>(l[k].size()) + 1;
    }
    l.push_back("</Scene>");
    l.push_back("</X3D>");
    std::printf("  scene: %ld triangles, %.1f MB of X3D\n", hechos, tam / 1e6);
    return l;
}

// Owns the tree under raiz and deletes it when the scope ends. The measures declare it before the
// text and the render, so it is destroyed after both; the text hands out pointers to its elements.
struct Arbol {
    NodoArbol* raiz = nullptr;
    ~Arbol() {
        if (raiz) NodoArbol::BorrarSubarbol(raiz);
    }
};

// The catalogues, the reader and the picture size every measure shares.
struct Banco {
    int ancho = 800, alto = 600;
    GestorTipos tiposX3D, tiposQVR;
    GestorNodos nodosX3D, nodosQVR;
    GestorVRML gestor;
    TablasCoin tablas;

    // Reads the global configuration, so CrearConfiguraciones must have run. Each set loads its
    // types before its nodes, because the node load is given the types. Set 0 is X3D and set 1 is
    // QVR.
    void CargarCatalogos() {
        const std::string config = configuracion->carpetaConfig + "/";
        tiposQVR.Cargar(RutaPrograma(config + configuracion->ficheroTiposQVR), 1);
        nodosQVR.Cargar(RutaPrograma(config + configuracion->ficheroNodosQVR), 1, tiposQVR);
        tiposX3D.Cargar(RutaPrograma(config + configuracion->ficheroTiposX3D), 0);
        nodosX3D.Cargar(RutaPrograma(config + configuracion->ficheroNodosX3D), 0, tiposX3D);
        gestor.PonerCatalogos(0, &nodosX3D, &tiposX3D);
        gestor.PonerCatalogos(1, &nodosQVR, &tiposQVR);
    }
    // Takes the lines by value because the reader gets a pointer it may write through. The
    // problems found are dropped, so nothing is printed about them here.
    Arbol Leer(ListaLineas lineas) {
        ListaLineas problemas;
        Arbol a;
        a.raiz = gestor.LeerEscena(&lineas, &problemas, false, nullptr, false, 0, "");
        return a;
    }
    void Dibujar(RenderVista& render) const {
        render.Dibujar(ancho, alto);
        // Waits until OpenGL has finished the drawing; otherwise the times could leave out work
        // still queued.
        glFinish();
    }
};

// The first frame of a scene of mb megabytes, from the tree.
bool PrimerCuadro(Banco& b, int mb) {
    std::printf("first frame of a %d MB scene:\n", mb);
    // Generating and reading the scene come before the clock starts, so the figures begin with a
    // tree already in memory.
    Arbol a = b.Leer(Escena(0, mb * 1000000L, 12));
    RenderVista render;
    const auto t0 = Reloj::now();
    const TextoVista texto = EscritorVista(b.tablas).Escribir(a.raiz);
    const double escrito = Ms(t0);
    std::string mensaje;
    if (!render.Cargar(texto.texto, "", mensaje)) {
        std::fprintf(stderr, "%s\n", mensaje.c_str());
        return false;
    }
    // Counted from t0 like the other figures, so it includes the writing. Written at 200 ms and
    // read at 900 ms means Coin took 700 ms.
    const double leido = Ms(t0);
    b.Dibujar(render);
    std::printf("  preview text %.1f MB written in %.0f ms, read by Coin at %.0f ms, first "
                "frame at %.0f ms\n",
                texto.texto.size() / 1e6, escrito, leido, Ms(t0));
    return true;
}

// The frame drawn as a PPM picture.
void GuardarCuadro(const char* fichero, int ancho, int alto) {
    std::vector<unsigned char> px(static_cast<size_t>(ancho) * alto * 3);
    glReadPixels(0, 0, ancho, alto, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    if (FILE* s = std::fopen(fichero, "wb")) {
        std::fprintf(s, "P6 %d %d 255\n", ancho, alto);
        // OpenGL gives the bottom row first and PPM wants the top one first, so the rows go out in
        // reverse.
        for (int y = alto - 1; y >= 0; --y)
            std::fwrite(px.data() + static_cast<size_t>(y) * ancho * 3, 1, ancho * 3, s);
        std::fclose(s);
    }
}

// 200 picks at random points, each to its tree element.
void Elegir(const Banco& b, RenderVista& render, const TextoVista& texto) {
    // The fixed seed gives the same points on each run at the same picture size, which keeps the
    // figures comparable.
    std::mt19937 azar(7);
    std::vector<double> tiempos;
    int acertados = 0;
    for (int i = 0; i < 200; ++i) {
        const int x = static_cast<int>(azar() % b.ancho), y = static_cast<int>(azar() % b.alto);
        const auto t = Reloj::now();
        const auto camino = render.Elegir(x, y);
        // The time covers both steps, the pick in the picture and the search for its tree element.
        // A null element counts as a miss, but its time still enters the figures.
        NodoArbol* e = texto.ElementoElegido(camino);
        tiempos.push_back(Ms(t));
        if (e) ++acertados;
    }
    // The median and the maximum are read by position, so the times must be sorted. With 200 picks
    // the median is element 100, the upper of the two middle ones.
    std::sort(tiempos.begin(), tiempos.end());
    double suma = 0;
    for (double t : tiempos)
        suma += t;
    std::printf("  pick: %d picks (%d on a shape), mean %.2f ms, median %.2f ms, max %.2f ms\n",
                static_cast<int>(tiempos.size()), acertados, suma / tiempos.size(),
                tiempos[tiempos.size() / 2], tiempos.back());
}

// Orbiting and picking a scene of the given count of triangles.
bool OrbitarYElegir(Banco& b, long triangulos) {
    std::printf("orbit and pick, %dx%d:\n", b.ancho, b.alto);
    Arbol a = b.Leer(Escena(triangulos, 0, 22));
    RenderVista render;
    std::string mensaje;
    const TextoVista texto = EscritorVista(b.tablas).Escribir(a.raiz);
    if (!render.Cargar(texto.texto, "", mensaje)) return false;
    render.VerTodo();
    // This first frame is drawn outside the timed loop, and it is also the one saved when
    // TRAMOYA_CUADRO names a file.
    b.Dibujar(render);
    if (const char* f = std::getenv("TRAMOYA_CUADRO")) GuardarCuadro(f, b.ancho, b.alto);
    Elegir(b, render, texto);
    const int cuadros = 60;
    const auto t0 = Reloj::now();
    for (int i = 0; i < cuadros; ++i) {
        render.Orbitar(0.02f, 0.005f);
        b.Dibujar(render);
    }
    const double ms = Ms(t0);
    // The rate includes the glFinish of each frame: 60 frames in 3000 ms give 20 frames a second.
    std::printf("  orbit: %d frames in %.0f ms, %.1f frames a second\n", cuadros, ms,
                cuadros * 1000.0 / ms);
    return true;
}

// Live updates of a 1 MB scene: a value set in place, then the whole text written again.
bool ActualizarEnVivo(Banco& b) {
    std::printf("live update of a 1 MB scene:\n");
    Arbol a = b.Leer(Escena(0, 1000000L, 12));
    RenderVista render;
    std::string mensaje;
    TextoVista texto = EscritorVista(b.tablas).Escribir(a.raiz);
    if (!render.Cargar(texto.texto, "", mensaje)) return false;
    b.Dibujar(render);
    NodoArbol* campo = nullptr;
    // Finds the first field of the first Material that has one. Once campo is set the inner loop
    // no longer runs, so later elements cannot replace it. Escena writes only diffuseColor on its
    // materials, which is why a colour is set below.
    for (NodoArbol* n : texto.elementos)
        if (n->GetNodo()->tipo == "Material")
            for (int32_t i = 0; !campo && i <= n->hijos.UltimoIndice(); ++i)
                if (NodoArbol* h = n->hijos.Obtener(i); h && h->EsCampo()) campo = h;
    if (!campo) return false;
    campo->GetCampo()->valor = "1 0 0";
    auto t0 = Reloj::now();
    int32_t id;
    std::string nombre, valor;
    // CampoEnSitio fills id, nombre and valor, so PonerCampo runs only after it succeeds. When
    // either fails the frame is still drawn and timed, and the line printed says "no".
    const bool enSitio = EscritorVista(b.tablas).CampoEnSitio(texto, campo, id, nombre, valor) &&
                         render.PonerCampo(id, nombre, valor);
    b.Dibujar(render);
    std::printf("  a value set in place (%s): %.1f ms to the next frame\n", enSitio ? "yes" : "no",
                Ms(t0));
    t0 = Reloj::now();
    // The tree already holds the new value, so the new text carries it too. The 120 ms pause is
    // only mentioned in the output, not waited for or added.
    texto = EscritorVista(b.tablas).Escribir(a.raiz);
    render.Cargar(texto.texto, "", mensaje, true);
    b.Dibujar(render);
    std::printf("  the text written and read again: %.0f ms to the next frame (+ the pause "
                "of 120 ms)\n",
                Ms(t0));
    return true;
}

} // namespace

int main(int argc, char** argv) {
    int mb = 10, ancho = 800, alto = 600;
    long triangulos = 450000;
    // Options are read in pairs of name and value. An unknown name is skipped with its value, and
    // a last name without a value is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string o = argv[i];
        if (o == "--mb") mb = std::atoi(argv[i + 1]);
        if (o == "--triangulos") triangulos = std::atol(argv[i + 1]);
        if (o == "--ancho") ancho = std::atoi(argv[i + 1]);
        if (o == "--alto") alto = std::atoi(argv[i + 1]);
    }
    // Must come before the first OpenGL call, and being declared before the bench it also outlives
    // it.
    ContextoEGL contexto(ancho, alto);
    if (!contexto.Valido()) {
        std::fprintf(stderr, "no EGL surfaceless context\n");
        return 1;
    }
    std::printf("OpenGL: %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    CrearConfiguraciones();
    Banco banco;
    banco.ancho = ancho;
    banco.alto = alto;
    banco.CargarCatalogos();
    // The measures run in this order and the first failure skips the rest.
    if (!PrimerCuadro(banco, mb) || !OrbitarYElegir(banco, triangulos) || !ActualizarEnVivo(banco))
        return 1;
    DestruirConfiguraciones();
    return 0;
}
