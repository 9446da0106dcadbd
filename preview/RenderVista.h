// Draws the preview text with Coin into the OpenGL context current at each call, with a
// camera of its own: orbit, pan and zoom about a focal point, view all, the scene's
// Viewpoints, the headlight as the NavigationInfo says, picking and the outline of the
// selected node. Knows nothing of windows: a widget or an EGL surface gives the context.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class SoNode;
class SoPath;
class SoSeparator;
class SoPerspectiveCamera;
class SoDirectionalLight;

class RenderVista {
public:
    RenderVista();
    ~RenderVista();
    RenderVista(const RenderVista&) = delete;
    RenderVista& operator=(const RenderVista&) = delete;

    // Coin's set-up, once per program.
    static void Iniciar();

    // Reads the VRML97 text; the old scene stays when the text is refused, and the
    // message says why (the reader's own words). carpeta: where relative files are looked
    // for. With mantenerCamara the camera stays where it is.
    bool Cargar(const std::string& texto, const std::string& carpeta, std::string& mensaje,
                bool mantenerCamara = false);
    bool Cargado() const { return escena != nullptr; }
    // No scene: nothing but the background is drawn.
    void Vaciar();

    // Draws into the current framebuffer of the current context (size in pixels).
    void Dibujar(int ancho, int alto);

    void VerTodo();
    // Angles in radians: about the vertical and about the camera's horizontal axis.
    void Orbitar(float horizontal, float vertical);
    // Fractions of the view's height.
    void Desplazar(float dx, float dy);
    // Factor below 1 comes nearer.
    void Acercar(float factor);

    // The descriptions of the scene's Viewpoints in order (a number where none is given).
    const std::vector<std::string>& PuntosVista() const { return descripciones; }
    void IrAPuntoVista(int indice);
    bool LuzFrontal() const;

    // The generated ids along the path of the nearest shape under the pixel (x, y from the
    // top left), from the root down; empty when no shape is there.
    std::vector<int32_t> Elegir(int x, int y);
    // Outlines every copy of the node with the id; with idPadre >= 0 only copies whose
    // nearest named ancestor is that one (a USE). -1 clears the outline.
    void Resaltar(int32_t id, int32_t idPadre = -1);
    int NumResaltados() const { return numResaltados; }

    // Sets a field of the node with the id from VRML97 text; false when the node or the
    // field is not there or the text does not read.
    bool PonerCampo(int32_t id, const std::string& campo, const std::string& valor);

    static int32_t IdDeNodo(const SoNode* nodo);

private:
    void BuscarNodos();
    // The camera's near and far planes around the scene.
    void Recortar();
    std::vector<SoPath*> Caminos(SoNode* nodo);

    SoSeparator* raiz;
    SoPerspectiveCamera* camara;
    SoDirectionalLight* luz;
    SoSeparator* resalte;
    SoSeparator* escena = nullptr;
    std::vector<SoNode*> nodos; // by generated id
    std::vector<SoPath*> puntosVista;
    std::vector<std::string> descripciones;
    uint32_t contextoCache;
    int ancho = 1, alto = 1;
    int numResaltados = 0;
};
