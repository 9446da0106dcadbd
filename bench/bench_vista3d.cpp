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
    ListaLineas l{"<X3D profile='Immersive' version='3.0'>", "<Scene>",
                  "<Viewpoint description='Overview' position='0 0 60'/>"};
    long hechos = 0, tam = 0;
    const int porFila = 24;
    // A positive byte count takes over from the triangle count. The test comes before each whole
    // shape, so the scene may pass the goal by part of a shape: with lado 22 a shape has 968
    // triangles, and 450000 are reached with 465 shapes, 450120 triangles.
    for (int s = 0; (bytes > 0 ? tam < bytes : hechos < triangulos); ++s) {
        // Columns and rows run from -12 to 11, and a new layer starts every 576 shapes: s = 25
        // gives fx = -11, fy = -11, fz = 0. Each mesh is 2 units wide, so the step of 2.2 leaves a
        // gap of 0.2 between neighbours.
        const int fx = s % porFila - porFila / 2, fy = (s / porFila) % porFila - porFila / 2,
                  fz = s / (porFila * porFila);
        std::string t = "<Transform translation='" + std::to_string(fx * 2.2) + " " +
                        std::to_string(fy * 2.2) + " " + std::to_string(-fz * 2.2) + "'>";
        l.push_back(t);
        // The red and blue parts repeat after 7 and 5 shapes, so the same colour comes back every
        // 35 shapes.
        l.push_back("<Shape><Appearance><Material diffuseColor='" + std::to_string((s % 7) / 7.0) +
                    " 0.5 " + std::to_string((s % 5) / 5.0) + "'/></Appearance>");
        std::string indices = "<IndexedFaceSet solid='false' coordIndex='";
        for (int i = 0; i < lado; ++i)
            for (int j = 0; j < lado; ++j) {
                // The corners of one quad in a grid with lado + 1 points to a row. With lado 22,
                // the quad at i = 1, j = 0 has a = 23, b = 24, c = 46 and d = 47, giving the
                // triangles 23 24 47 and 23 47 46. Both share the diagonal a-d and turn the same
                // way; -1 closes each face.
                const int a = i * (lado + 1) + j, b = a + 1, c = a + lado + 1, d = c + 1;
                indices += std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(d) +
                           " -1 " + std::to_string(a) + " " + std::to_string(d) + " " +
                           std::to_string(c) + " -1 ";
            }
        indices += "'>";
        l.push_back(indices);
        std::string puntos = "<Coordinate point='";
        // One more point than quads in each direction, row by row, which is the order the indices
        // above count on. For lado 12 that makes 169 points.
        for (int i = 0; i <= lado; ++i)
            for (int j = 0; j <= lado; ++j) {
                const double x = -1.0 + 2.0 * j / lado, y = -1.0 + 2.0 * i / lado;
                char v[64];
                // A saddle with heights from -0.2 to 0.2, so the triangles don't all lie in one
                // plane: x = 1, y = 0 gives 0.2.
                std::snprintf(v, sizeof v, "%.4f %.4f %.4f, ", x, y, 0.2 * (x * x - y * y));
                puntos += v;
            }
        puntos += "'/>";
        l.push_back(puntos);
        l.push_back("</IndexedFaceSet></Shape></Transform>");
        hechos += 2L * lado * lado;
        // The last five entries are the ones this shape added, each counted with a line end. The 5
        // must change along with the number of push_back calls in the loop; the header lines are
        // not counted.
        for (size_t k = l.size() - 5; k < l.size(); ++k)
            tam += static_cast<long>(l[k].size()) + 1;
    }
    l.push_back("</Scene>");
    l.push_back("</X3D>");
    std::printf("  scene: %ld triangles, %.1f MB of X3D\n", hechos, tam / 1e6);
    return l;
}

// Holds the root of a tree and deletes the whole subtree at the end of the scope, so the early
// returns in main free it too. A null root is allowed.
struct Arbol {
    NodoArbol* raiz = nullptr;
    ~Arbol() {
        if (raiz) NodoArbol::BorrarSubarbol(raiz);
    }
};

} // namespace

int main(int argc, char** argv) {
    int mb = 10, ancho = 800, alto = 600;
    long triangulos = 450000;
    // Name and value pairs; names that match none of these are passed over.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string o = argv[i];
        if (o == "--mb") mb = std::atoi(argv[i + 1]);
        if (o == "--triangulos") triangulos = std::atol(argv[i + 1]);
        if (o == "--ancho") ancho = std::atoi(argv[i + 1]);
        if (o == "--alto") alto = std::atoi(argv[i + 1]);
    }
    // Has to exist before any OpenGL call, and being declared first it outlives the renderers in
    // the blocks below.
    ContextoEGL contexto(ancho, alto);
    if (!contexto.Valido()) {
        std::fprintf(stderr, "no EGL surfaceless context\n");
        return 1;
    }
    std::printf("OpenGL: %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    CrearConfiguraciones();
    GestorTipos tiposX3D, tiposQVR;
    GestorNodos nodosX3D, nodosQVR;
    // The types of each language are loaded before its nodes, which need them. The numbers 0 for
    // X3D and 1 for QVR are the same ones used to put the catalogues in the manager, and leer
    // reads with 0.
    const std::string config = configuracion->carpetaConfig + "/";
    tiposQVR.Cargar(RutaPrograma(config + configuracion->ficheroTiposQVR), 1);
    nodosQVR.Cargar(RutaPrograma(config + configuracion->ficheroNodosQVR), 1, tiposQVR);
    tiposX3D.Cargar(RutaPrograma(config + configuracion->ficheroTiposX3D), 0);
    nodosX3D.Cargar(RutaPrograma(config + configuracion->ficheroNodosX3D), 0, tiposX3D);
    GestorVRML gestor;
    gestor.PonerCatalogos(0, &nodosX3D, &tiposX3D);
    gestor.PonerCatalogos(1, &nodosQVR, &tiposQVR);
    TablasCoin tablas;
    // Parses generated lines into a tree, dropping the problem list. It runs before the clocks
    // start, so parsing X3D is in none of the printed times.
    auto leer = [&](ListaLineas lineas) {
        ListaLineas problemas;
        Arbol a;
        a.raiz = gestor.LeerEscena(&lineas, &problemas, false, nullptr, false, 0, "");
        return a;
    };

    // The first frame of a 10 MB scene, from the tree.
    {
        std::printf("first frame of a %d MB scene:\n", mb);
        Arbol a = leer(Escena(0, mb * 1000000L, 12));
        RenderVista render;
        // All three figures count from this one start, so each includes the steps before it: the
        // time read by Coin contains the writing of the text.
        const auto t0 = Reloj::now();
        const TextoVista texto = EscritorVista(tablas).Escribir(a.raiz);
        const double escrito = Ms(t0);
        std::string mensaje;
        if (!render.Cargar(texto.texto, "", mensaje)) {
            std::fprintf(stderr, "%s\n", mensaje.c_str());
            return 1;
        }
        const double leido = Ms(t0);
        render.Dibujar(ancho, alto);
        // Waits until the drawing is really done; without it the clock could stop while commands
        // are still queued.
        glFinish();
        std::printf("  preview text %.1f MB written in %.0f ms, read by Coin at %.0f ms, first "
                    "frame at %.0f ms\n",
                    texto.texto.size() / 1e6, escrito, leido, Ms(t0));
    }

    // Orbiting and picking 450 000 triangles.
    {
        std::printf("orbit and pick, %dx%d:\n", ancho, alto);
        Arbol a = leer(Escena(triangulos, 0, 22));
        RenderVista render;
        std::string mensaje;
        const TextoVista texto = EscritorVista(tablas).Escribir(a.raiz);
        if (!render.Cargar(texto.texto, "", mensaje)) return 1;
        render.VerTodo();
        // An untimed frame, so the cost of drawing the scene for the first time stays out of the
        // picks and the orbit. It is also the picture saved below.
        render.Dibujar(ancho, alto);
        glFinish();
        if (const char* f = std::getenv("TRAMOYA_CUADRO")) { // the frame as a PPM picture
            std::vector<unsigned char> px(static_cast<size_t>(ancho) * alto * 3);
            glReadPixels(0, 0, ancho, alto, GL_RGB, GL_UNSIGNED_BYTE, px.data());
            if (FILE* s = std::fopen(f, "wb")) {
                std::fprintf(s, "P6 %d %d 255\n", ancho, alto);
                // OpenGL gives the bottom row first and PPM wants the top row first, so the rows
                // are written in reverse.
                for (int y = alto - 1; y >= 0; --y)
                    std::fwrite(px.data() + static_cast<size_t>(y) * ancho * 3, 1, ancho * 3, s);
                std::fclose(s);
            }
        }
        // The fixed seed gives the same pixels in every run with the same picture size, so runs
        // can be compared.
        std::mt19937 azar(7);
        std::vector<double> tiempos;
        int acertados = 0;
        for (int i = 0; i < 200; ++i) {
            const int x = static_cast<int>(azar() % ancho), y = static_cast<int>(azar() % alto);
            // Covers both the pick and finding the tree element for the path it returns.
            const auto t = Reloj::now();
            const auto camino = render.Elegir(x, y);
            NodoArbol* e = texto.ElementoElegido(camino);
            tiempos.push_back(Ms(t));
            if (e) ++acertados;
        }
        // The order gives the median and the maximum by position: of 200 times, the entry at 100
        // is the upper of the two middle ones and the last is the longest.
        std::sort(tiempos.begin(), tiempos.end());
        double suma = 0;
        for (double t : tiempos)
            suma += t;
        std::printf("  pick: %d picks (%d on a shape), mean %.2f ms, median %.2f ms, max %.2f ms\n",
                    static_cast<int>(tiempos.size()), acertados, suma / tiempos.size(),
                    tiempos[tiempos.size() / 2], tiempos.back());
        const int cuadros = 60;
        const auto t0 = Reloj::now();
        for (int i = 0; i < cuadros; ++i) {
            // Each frame turns the view a little and is finished before the next, so frames can't
            // pile up in the queue. 60 frames in 1500 ms print as 40.0 a second.
            render.Orbitar(0.02f, 0.005f);
            render.Dibujar(ancho, alto);
            glFinish();
        }
        const double ms = Ms(t0);
        std::printf("  orbit: %d frames in %.0f ms, %.1f frames a second\n", cuadros, ms,
                    cuadros * 1000.0 / ms);
    }

    // Live updates of a 1 MB scene.
    {
        std::printf("live update of a 1 MB scene:\n");
        Arbol a = leer(Escena(0, 1000000L, 12));
        RenderVista render;
        std::string mensaje;
        TextoVista texto = EscritorVista(tablas).Escribir(a.raiz);
        if (!render.Cargar(texto.texto, "", mensaje)) return 1;
        render.Dibujar(ancho, alto);
        glFinish();
        // Takes the first field of the first Material that has one. UltimoIndice is itself a valid
        // index, hence the <=. Escena gives each Material only a diffuseColor, so the new value
        // must be a colour.
        NodoArbol* campo = nullptr;
        for (NodoArbol* n : texto.elementos)
            if (n->GetNodo()->tipo == "Material")
                for (int32_t i = 0; !campo && i <= n->hijos.UltimoIndice(); ++i)
                    if (NodoArbol* h = n->hijos.Obtener(i); h && h->EsCampo()) campo = h;
        if (!campo) return 1;
        campo->GetCampo()->valor = "1 0 0";
        auto t0 = Reloj::now();
        int32_t id;
        std::string nombre, valor;
        // CampoEnSitio fills id, nombre and valor, so PonerCampo runs only when it succeeds;
        // otherwise they hold nothing usable. On "no" the time is that of a frame without the
        // change.
        const bool enSitio = EscritorVista(tablas).CampoEnSitio(texto, campo, id, nombre, valor) &&
                             render.PonerCampo(id, nombre, valor);
        render.Dibujar(ancho, alto);
        glFinish();
        std::printf("  a value set in place (%s): %.1f ms to the next frame\n",
                    enSitio ? "yes" : "no", Ms(t0));
        t0 = Reloj::now();
        // The tree already holds the new value, so this text carries it as well. Replacing texto
        // also renews the elements that go with the text.
        texto = EscritorVista(tablas).Escribir(a.raiz);
        render.Cargar(texto.texto, "", mensaje, true);
        render.Dibujar(ancho, alto);
        glFinish();
        // The pause is only named in the message; the figure doesn't include it.
        std::printf("  the text written and read again: %.0f ms to the next frame (+ the pause "
                    "of 120 ms)\n",
                    Ms(t0));
    }
    DestruirConfiguraciones();
    return 0;
}
