/*
 * Keeps a Coin scene graph with the camera at child 0, the headlight at 1, the loaded scene at 2
 * and the outline after it. Cargar parses the text, swaps the scene in and has BuscarNodos index
 * its nodes by generated id and its Viewpoints by order; Resaltar and PonerCampo then find nodes
 * through that index. Navigation only changes the camera's fields, and Dibujar renders the whole
 * graph. The pixel size given to the last Dibujar is shared by picking, view all and the box
 * computations.
 */
#include "preview/RenderVista.h"

#include <Inventor/SbViewportRegion.h>
#include <Inventor/SoDB.h>
#include <Inventor/SoInput.h>
#include <Inventor/SoPickedPoint.h>
#include <Inventor/VRMLnodes/SoVRMLImageTexture.h>
#include <Inventor/VRMLnodes/SoVRMLNavigationInfo.h>
#include <Inventor/VRMLnodes/SoVRMLViewpoint.h>
#include <Inventor/actions/SoGLRenderAction.h>
#include <Inventor/actions/SoGetBoundingBoxAction.h>
#include <Inventor/actions/SoGetMatrixAction.h>
#include <Inventor/actions/SoRayPickAction.h>
#include <Inventor/actions/SoSearchAction.h>
#include <Inventor/elements/SoGLCacheContextElement.h>
#include <Inventor/errors/SoReadError.h>
#include <Inventor/fields/SoField.h>
#include <Inventor/fields/SoMFNode.h>
#include <Inventor/fields/SoSFNode.h>
#include <Inventor/misc/SoChildList.h>
#include <Inventor/nodes/SoBaseColor.h>
#include <Inventor/nodes/SoCube.h>
#include <Inventor/nodes/SoDirectionalLight.h>
#include <Inventor/nodes/SoDrawStyle.h>
#include <Inventor/nodes/SoLightModel.h>
#include <Inventor/nodes/SoPerspectiveCamera.h>
#include <Inventor/nodes/SoPickStyle.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoTranslation.h>

#include <GL/gl.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <unordered_set>

namespace {

// The reader's messages of one read.
std::string* mensajesLectura = nullptr;

// Installed only while Cargar reads; each error is added to that call's message on a line of its
// own.
void RecogerError(const SoError* error, void*) {
    if (!mensajesLectura) return;
    if (!mensajesLectura->empty()) *mensajesLectura += '\n';
    *mensajesLectura += error->getDebugString().getString();
}

} // namespace

// The flag lets the constructor, the picture reader and the type tables each call this without
// caring who comes first. Coin must be initialized before any node is created or type looked up.
void RenderVista::Iniciar() {
    static bool hecho = false;
    if (hecho) return;
    hecho = true;
    SoDB::init();
    // Textures are read with the scene, not later from the sensor queue.
    SoVRMLImageTexture::setDelayFetchURL(FALSE);
}

RenderVista::RenderVista() {
    Iniciar();
    // Coin counts references: this ref keeps the root alive, and the root keeps its children. The
    // outline group joins it in the first successful Cargar, so that it comes after the scene.
    raiz = new SoSeparator;
    raiz->ref();
    camara = new SoPerspectiveCamera;
    luz = new SoDirectionalLight;
    resalte = new SoSeparator;
    raiz->addChild(camara);
    raiz->addChild(luz);
    // A cache context number of its own keeps Coin from mixing this view's GL objects with those
    // of another OpenGL context.
    contextoCache = SoGLCacheContextElement::getUniqueCacheContext();
}

RenderVista::~RenderVista() {
    for (SoPath* p : puntosVista)
        p->unref();
    raiz->unref();
}

// Reads the number from a node name: "N12" gives 12, while an unnamed node, "N", "N12a" or a
// number too large for int32_t gives -1. Callers take only ids >= 0.
int32_t RenderVista::IdDeNodo(const SoNode* nodo) {
    const char* nombre = nodo ? nodo->getName().getString() : nullptr;
    if (!nombre || nombre[0] != 'N' || !nombre[1]) return -1;
    int32_t id = -1;
    const char* fin = nombre + std::strlen(nombre);
    auto [p, ec] = std::from_chars(nombre + 1, fin, id);
    return ec == std::errc() && p == fin ? id : -1;
}

bool RenderVista::Cargar(const std::string& texto, const std::string& carpeta, std::string& mensaje,
                         bool mantenerCamara) {
    mensaje.clear();
    SoInput entrada;
    if (!carpeta.empty()) entrada.addDirectoryFirst(carpeta.c_str());
    // SoInput reads from this memory without copying it, so texto must stay unchanged until
    // readAll returns.
    entrada.setBuffer(texto.data(), texto.size());
    mensajesLectura = &mensaje;
    // The handler is global to Coin, so the previous one is put back right after the read, whether
    // it succeeded or not.
    SoErrorCB* anterior = SoReadError::getHandlerCallback();
    void* datosAnterior = SoReadError::getHandlerData();
    SoReadError::setHandlerCallback(RecogerError, nullptr);
    SoSeparator* leida = SoDB::readAll(&entrada);
    SoReadError::setHandlerCallback(anterior, datosAnterior);
    mensajesLectura = nullptr;
    // Nothing of the old scene has been touched up to here, which is why a refused text leaves it
    // on screen.
    if (!leida) {
        if (mensaje.empty()) mensaje = "The scene could not be read.";
        return false;
    }
    // The outline boxes were measured on the old scene, so they go before it does.
    Resaltar(-1);
    if (escena) raiz->removeChild(escena);
    escena = leida;
    // Position 2 puts the scene behind the camera and the light, since Coin applies nodes in order
    // and both must act before the shapes.
    raiz->insertChild(escena, 2);
    if (raiz->findChild(resalte) < 0) raiz->addChild(resalte);
    BuscarNodos();
    // A new scene starts at its first Viewpoint, or with everything in view when it has none.
    if (!mantenerCamara) {
        if (!puntosVista.empty())
            IrAPuntoVista(0);
        else
            VerTodo();
    }
    luz->on = LuzFrontal();
    return true;
}

// The index holds plain pointers into the scene, so it is emptied together with it; the Viewpoint
// paths hold references and are released one by one.
void RenderVista::Vaciar() {
    Resaltar(-1);
    if (escena) raiz->removeChild(escena);
    escena = nullptr;
    nodos.clear();
    for (SoPath* p : puntosVista)
        p->unref();
    puntosVista.clear();
    descripciones.clear();
}

// Rebuilds the id index and the Viewpoint lists from the current scene, which must be set. An
// explicit stack takes the place of recursion, and the visited set keeps a node shared by USE from
// being walked again.
void RenderVista::BuscarNodos() {
    nodos.clear();
    for (SoPath* p : puntosVista)
        p->unref();
    puntosVista.clear();
    descripciones.clear();
    // Every node once, through groups and node-valued fields.
    std::vector<SoNode*> pila{escena};
    std::unordered_set<SoNode*> vistos;
    while (!pila.empty()) {
        SoNode* n = pila.back();
        pila.pop_back();
        if (!n || !vistos.insert(n).second) continue;
        if (const int32_t id = IdDeNodo(n); id >= 0) {
            // Ids may leave gaps: if "N7" comes first, the vector grows to 8 entries with 0 to 6
            // null, so users of nodos test for null as well as for the range.
            if (static_cast<size_t>(id) >= nodos.size()) nodos.resize(id + 1, nullptr);
            nodos[id] = n;
        }
        if (SoChildList* hijos = n->getChildren())
            for (int i = hijos->getLength() - 1; i >= 0; --i)
                pila.push_back((*hijos)[i]);
        // Nodes held in fields, such as the geometry of a Shape, need this second way down. An
        // empty field pushes null, which is skipped when popped.
        SoFieldList campos;
        n->getFields(campos);
        for (int i = campos.getLength() - 1; i >= 0; --i) {
            SoField* f = campos[i];
            if (f->isOfType(SoSFNode::getClassTypeId()))
                pila.push_back(static_cast<SoSFNode*>(f)->getValue());
            else if (f->isOfType(SoMFNode::getClassTypeId()))
                for (int j = static_cast<SoMFNode*>(f)->getNum() - 1; j >= 0; --j)
                    pila.push_back((*static_cast<SoMFNode*>(f))[j]);
        }
    }
    SoSearchAction buscar;
    buscar.setType(SoVRMLViewpoint::getClassTypeId());
    buscar.setInterest(SoSearchAction::ALL);
    buscar.apply(escena);
    for (int i = 0; i < buscar.getPaths().getLength(); ++i) {
        // The action drops its own paths when it is destroyed, so a referenced copy is kept. Its
        // place in puntosVista matches the one in descripciones, and that is the index
        // IrAPuntoVista takes.
        SoPath* p = buscar.getPaths()[i]->copy();
        p->ref();
        puntosVista.push_back(p);
        auto* v = static_cast<SoVRMLViewpoint*>(p->getTail());
        std::string d = v->description.getValue().getString();
        descripciones.push_back(d.empty() ? "Viewpoint " + std::to_string(i + 1) : d);
    }
}

// Finds one path from the root for each place where the node appears, so a node used three times
// gives three. The paths come back referenced, and the caller must unref each of them.
std::vector<SoPath*> RenderVista::Caminos(SoNode* nodo) {
    std::vector<SoPath*> r;
    if (!escena || !nodo) return r;
    SoSearchAction buscar;
    buscar.setNode(nodo);
    buscar.setInterest(SoSearchAction::ALL);
    // Also looks into children that normal traversal skips, such as those a Switch does not show.
    buscar.setSearchingAll(TRUE);
    buscar.apply(raiz);
    for (int i = 0; i < buscar.getPaths().getLength(); ++i) {
        SoPath* p = buscar.getPaths()[i]->copy();
        p->ref();
        r.push_back(p);
    }
    return r;
}

// The first NavigationInfo found decides; without a scene or such a node the headlight is on, as
// is the VRML97 default.
bool RenderVista::LuzFrontal() const {
    if (!escena) return true;
    SoSearchAction buscar;
    buscar.setType(SoVRMLNavigationInfo::getClassTypeId());
    buscar.setInterest(SoSearchAction::FIRST);
    buscar.apply(escena);
    if (SoPath* p = buscar.getPath())
        return static_cast<SoVRMLNavigationInfo*>(p->getTail())->headlight.getValue();
    return true;
}

void RenderVista::Dibujar(int anchoPx, int altoPx) {
    // Kept for later calls, and at least 1 so that the aspect ratio never divides by zero.
    ancho = std::max(anchoPx, 1);
    alto = std::max(altoPx, 1);
    // The headlight looks where the camera looks.
    SbVec3f direccion;
    camara->orientation.getValue().multVec(SbVec3f(0, 0, -1), direccion);
    luz->direction = direccion;
    Recortar();
    glEnable(GL_DEPTH_TEST);
    glViewport(0, 0, ancho, alto);
    glClearColor(0.2f, 0.2f, 0.25f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SbViewportRegion region(static_cast<short>(ancho), static_cast<short>(alto));
    // The action is new for each frame, so it must be given the same cache context again for Coin
    // to reuse what it cached before.
    SoGLRenderAction dibujo(region);
    dibujo.setCacheContext(contextoCache);
    dibujo.setTransparencyType(SoGLRenderAction::SORTED_OBJECT_BLEND);
    dibujo.apply(raiz);
}

// Measures how far each corner of the scene's box lies along the view direction. Corners between
// 10 and 20 give planes at 9.5 and 21. With the camera inside the box the nearest distance is
// negative, and the near plane becomes the far one divided by 5000. An empty box leaves the planes
// as they were.
void RenderVista::Recortar() {
    if (!escena) return;
    // Near and far planes around the scene's box, as seen along the view.
    SbViewportRegion region(static_cast<short>(ancho), static_cast<short>(alto));
    SoGetBoundingBoxAction caja(region);
    caja.apply(escena);
    const SbBox3f b = caja.getBoundingBox();
    if (b.isEmpty()) return;
    SbVec3f direccion;
    camara->orientation.getValue().multVec(SbVec3f(0, 0, -1), direccion);
    const SbVec3f posicion = camara->position.getValue();
    float cerca = 1e30f, lejos = -1e30f;
    const SbVec3f& a = b.getMin();
    const SbVec3f& z = b.getMax();
    for (int i = 0; i < 8; ++i) {
        // The three bits of i choose minimum or maximum per axis: i = 5 takes the maximum x, the
        // minimum y and the maximum z.
        const SbVec3f esquina(i & 1 ? z[0] : a[0], i & 2 ? z[1] : a[1], i & 4 ? z[2] : a[2]);
        const float d = (esquina - posicion).dot(direccion);
        cerca = std::min(cerca, d);
        lejos = std::max(lejos, d);
    }
    lejos = std::max(lejos * 1.05f, 1e-3f);
    // A perspective near plane must be above zero, and bounding the ratio to the far plane
    // preserves depth precision.
    cerca = std::max(cerca * 0.95f, lejos / 5000.0f);
    camara->nearDistance = cerca;
    camara->farDistance = lejos;
}

void RenderVista::VerTodo() {
    if (!escena) return;
    SbViewportRegion region(static_cast<short>(ancho), static_cast<short>(alto));
    camara->viewAll(escena, region);
}

void RenderVista::IrAPuntoVista(int indice) {
    if (indice < 0 || indice >= static_cast<int>(puntosVista.size())) return;
    SoPath* p = puntosVista[indice];
    auto* v = static_cast<SoVRMLViewpoint*>(p->getTail());
    SbViewportRegion region(static_cast<short>(ancho), static_cast<short>(alto));
    // Collects the transforms above the Viewpoint, whose position and orientation are given in its
    // parent's coordinates.
    SoGetMatrixAction matriz(region);
    matriz.apply(p);
    const SbMatrix& m = matriz.getMatrix();
    SbVec3f posicion;
    m.multVecMatrix(v->position.getValue(), posicion);
    SbVec3f t, s;
    SbRotation r, so;
    m.getTransform(t, r, s, so);
    camara->position = posicion;
    // In Coin's product the left rotation acts first: the Viewpoint's own, then that of its
    // parents.
    camara->orientation = v->orientation.getValue() * r;
    camara->heightAngle = v->fieldOfView.getValue();
    // The focal point: the middle of the scene, seen from the viewpoint.
    SoGetBoundingBoxAction caja(region);
    caja.apply(escena);
    const SbBox3f b = caja.getBoundingBox();
    float distancia = b.isEmpty() ? 10.0f : (b.getCenter() - posicion).length();
    // Orbitar and Acercar work about the point this far straight ahead, so the distance must not
    // become zero.
    camara->focalDistance = std::max(distancia, 0.01f);
}

// Turns the camera about the focal point, which is computed before the turn and keeps its place
// and distance. The vertical angle turns about the camera's right axis, the horizontal one about
// the world's Y axis, which keeps the horizon level. The minus signs make the scene follow the
// drag.
void RenderVista::Orbitar(float horizontal, float vertical) {
    const SbRotation r = camara->orientation.getValue();
    SbVec3f direccion, derecha;
    r.multVec(SbVec3f(0, 0, -1), direccion);
    r.multVec(SbVec3f(1, 0, 0), derecha);
    const float d = camara->focalDistance.getValue();
    const SbVec3f foco = camara->position.getValue() + direccion * d;
    const SbRotation nueva =
        r * SbRotation(derecha, -vertical) * SbRotation(SbVec3f(0, 1, 0), -horizontal);
    nueva.multVec(SbVec3f(0, 0, -1), direccion);
    camara->orientation = nueva;
    camara->position = foco - direccion * d;
}

void RenderVista::Desplazar(float dx, float dy) {
    const SbRotation r = camara->orientation.getValue();
    SbVec3f derecha, arriba;
    r.multVec(SbVec3f(1, 0, 0), derecha);
    r.multVec(SbVec3f(0, 1, 0), arriba);
    // The height of the view at the focal distance: at distance 10 with an angle of 90 degrees it
    // is 20, so a dx of 0.1 moves the camera 2 units to the left and the scene appears to go
    // right.
    const float escala =
        2.0f * camara->focalDistance.getValue() * std::tan(camara->heightAngle.getValue() / 2);
    camara->position =
        camara->position.getValue() - derecha * (dx * escala) + arriba * (dy * escala);
}

// Scales the distance to the focal point, which stays in place: from 10, a factor of 0.9 moves the
// camera 1 unit forward. The lower limit keeps the camera from reaching the point.
void RenderVista::Acercar(float factor) {
    SbVec3f direccion;
    camara->orientation.getValue().multVec(SbVec3f(0, 0, -1), direccion);
    const float d = camara->focalDistance.getValue();
    const SbVec3f foco = camara->position.getValue() + direccion * d;
    const float nueva = std::max(d * factor, 1e-4f);
    camara->focalDistance = nueva;
    camara->position = foco - direccion * nueva;
}

std::vector<int32_t> RenderVista::Elegir(int x, int y) {
    std::vector<int32_t> ids;
    if (!escena) return ids;
    SbViewportRegion region(static_cast<short>(ancho), static_cast<short>(alto));
    SoRayPickAction rayo(region);
    // Coin counts pixels from the bottom: in a view 600 high, y = 0 becomes 599.
    rayo.setPoint(SbVec2s(static_cast<short>(x), static_cast<short>(alto - 1 - y)));
    rayo.setRadius(2);
    // Applied from the root because the ray through a pixel needs the camera to be traversed
    // first. The root, camera and light have no generated names and add no ids.
    rayo.apply(raiz);
    const SoPickedPoint* punto = rayo.getPickedPoint();
    if (!punto) return ids;
    const SoPath* camino = punto->getPath();
    for (int i = 0; i < camino->getLength(); ++i)
        if (const int32_t id = IdDeNodo(camino->getNode(i)); id >= 0) ids.push_back(id);
    return ids;
}

// Clears the old outline first, so an id that is negative or not in the index just removes it.
// Each matching copy gets its own wireframe box.
void RenderVista::Resaltar(int32_t id, int32_t idPadre) {
    resalte->removeAllChildren();
    numResaltados = 0;
    if (id < 0 || static_cast<size_t>(id) >= nodos.size() || !nodos[id]) return;
    auto* modelo = new SoLightModel;
    modelo->model = SoLightModel::BASE_COLOR;
    auto* estilo = new SoDrawStyle;
    estilo->style = SoDrawStyle::LINES;
    estilo->lineWidth = 2;
    auto* color = new SoBaseColor;
    color->rgb.setValue(1.0f, 0.85f, 0.0f);
    // Keeps the boxes from catching clicks meant for the shapes inside them. Like the other
    // property nodes it must precede the cubes, as it acts on what follows.
    auto* noElegible = new SoPickStyle;
    noElegible->style = SoPickStyle::UNPICKABLE;
    resalte->addChild(noElegible);
    resalte->addChild(modelo);
    resalte->addChild(estilo);
    resalte->addChild(color);
    SbViewportRegion region(static_cast<short>(ancho), static_cast<short>(alto));
    for (SoPath* p : Caminos(nodos[id])) {
        int32_t padre = -1;
        // Walks up from the node's parent to the nearest generated name: along root, N0, N3, N5
        // the copy of N5 belongs to N3.
        for (int i = p->getLength() - 2; i >= 0 && padre < 0; --i)
            padre = IdDeNodo(p->getNode(i));
        if (idPadre < 0 || padre == idPadre) {
            SoGetBoundingBoxAction caja(region);
            // The path starts at the root, so the box comes out in world coordinates and the cube
            // can stand outside the scene's transforms.
            caja.apply(p);
            const SbBox3f b = caja.getBoundingBox();
            if (!b.isEmpty()) {
                float dx, dy, dz;
                b.getSize(dx, dy, dz);
                // The separator keeps this translation from shifting the next cube.
                auto* grupo = new SoSeparator;
                auto* t = new SoTranslation;
                t->translation = b.getCenter();
                auto* cubo = new SoCube;
                // Slightly larger than the box (2 becomes 2.04), so the lines do not coincide with
                // the faces of a box-shaped node.
                cubo->width = dx * 1.02f;
                cubo->height = dy * 1.02f;
                cubo->depth = dz * 1.02f;
                grupo->addChild(t);
                grupo->addChild(cubo);
                resalte->addChild(grupo);
                ++numResaltados;
            }
        }
        p->unref();
    }
}

bool RenderVista::PonerCampo(int32_t id, const std::string& campo, const std::string& valor) {
    if (id < 0 || static_cast<size_t>(id) >= nodos.size() || !nodos[id]) return false;
    SoField* f = nodos[id]->getField(campo.c_str());
    // Node-valued fields are refused: replacing nodes here would leave the id index pointing at
    // the old ones.
    if (!f || f->isOfType(SoSFNode::getClassTypeId()) || f->isOfType(SoMFNode::getClassTypeId()))
        return false;
    return f->set(valor.c_str());
}
