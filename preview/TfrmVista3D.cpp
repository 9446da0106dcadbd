/*
 * Keeps a drawn copy of the scene in step with the edited tree. A change either goes straight into
 * the drawing as one field value or arms a single-shot timer, whose expiry writes the whole
 * preview text again and loads it into the canvas. That text also carries the ids tying drawn
 * nodes to tree elements, so it may be consulted only while no write is pending and raizEscrita is
 * the current root; Cambio, Seleccionar and Elegir test this first. Selections enter through
 * Seleccionar and leave through the Elegido signal.
 */
#include "preview/TfrmVista3D.h"

#include "model/NodoArbol.h"
#include "preview/TLienzoVista.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <filesystem>

TfrmVista3D::TfrmVista3D(std::function<NodoArbol*()> raizActual, QWidget* parent)
    : QDockWidget("3D Preview", parent), raizActual(std::move(raizActual)) {
    setObjectName("frmVista3D");
    auto* cuerpo = new QWidget(this);
    auto* columna = new QVBoxLayout(cuerpo);
    columna->setContentsMargins(2, 2, 2, 2);
    auto* fila = new QHBoxLayout;
    puntosVista = new QComboBox(cuerpo);
    puntosVista->setObjectName("cbPuntosVista");
    puntosVista->setToolTip("Viewpoints of the scene");
    auto* todo = new QPushButton("View All", cuerpo);
    todo->setObjectName("btnVerTodo");
    fila->addWidget(puntosVista, 1);
    fila->addWidget(todo);
    columna->addLayout(fila);
    mensaje = new QLabel(cuerpo);
    mensaje->setObjectName("lblMensaje");
    mensaje->setWordWrap(true);
    mensaje->setTextInteractionFlags(Qt::TextSelectableByMouse);
    mensaje->hide();
    columna->addWidget(mensaje);
    lienzo = new TLienzoVista(cuerpo);
    columna->addWidget(lienzo, 1);
    setWidget(cuerpo);
    pausa = new QTimer(this);
    pausa->setSingleShot(true);
    pausa->setInterval(PAUSA_MS);
    connect(pausa, &QTimer::timeout, this, [this] { Actualizar(); });
    connect(todo, &QPushButton::clicked, this, [this] {
        lienzo->Render().VerTodo();
        lienzo->update();
    });
    // activated fires for a choice made by the user, not for changes made in code, so refilling
    // the list in PonerPuntosVista does not move the camera.
    connect(puntosVista, &QComboBox::activated, this, [this](int i) {
        lienzo->Render().IrAPuntoVista(i);
        lienzo->update();
    });
    connect(lienzo, &TLienzoVista::Elegido, this, &TfrmVista3D::Elegir);
}

QString TfrmVista3D::Mensaje() const {
    // isHidden looks at the label's own state, so the message is reported even while the dock
    // itself is not on screen.
    return mensaje->isHidden() ? QString() : mensaje->text();
}

void TfrmVista3D::EscenaNueva() {
    texto = {};
    raizEscrita = nullptr;
    seleccionado = nullptr;
    Actualizar(true);
}

void TfrmVista3D::Cambio(NodoArbol* elemento, bool valor) {
    // The quick path needs ids that match the tree: a pending write or another root means they are
    // stale, and the change then waits for the full write like any other.
    if (valor && elemento && !pendiente && raizEscrita == raizActual()) {
        int32_t id;
        std::string nombre, v;
        if (EscritorVista(tablas).CampoEnSitio(texto, elemento, id, nombre, v) &&
            lienzo->Render().PonerCampo(id, nombre, v)) {
            lienzo->update();
            return;
        }
    }
    // The ids may point at elements on their way out: none is used until the next write,
    // and a selection inside the element is forgotten while it is still there to be asked.
    if (!valor) {
        texto = {};
        raizEscrita = nullptr;
        for (const NodoArbol* a = seleccionado; a && elemento; a = a->padre)
            if (a == elemento) {
                seleccionado = nullptr;
                break;
            }
        // With many changes at once nothing tells whether the selected element survived, so it is
        // dropped.
        if (!elemento) seleccionado = nullptr;
    }
    pendiente = true;
    // Starting a running timer restarts it, so a burst of edits gives one write, 120 ms after the
    // last of them.
    pausa->start();
}

void TfrmVista3D::Actualizar(bool forzar) {
    if (!pendiente && !forzar) return;
    // Cleared before the work because Seleccionar, called below, does nothing while a write is
    // pending.
    pendiente = false;
    pausa->stop();
    NodoArbol* raiz = raizActual();
    std::string carpeta;
    if (raiz && raiz->GetRaiz()) {
        std::error_code ec;
        const std::filesystem::path f = raiz->GetRaiz()->fichero;
        if (!raiz->GetRaiz()->fichero.empty() && std::filesystem::exists(f, ec))
            carpeta = std::filesystem::absolute(f, ec).parent_path().string();
    }
    const bool mantener = raizEscrita != nullptr && raizEscrita == raiz;
    std::string error;
    bool leido = false;
    // The second try, without prototypes, runs only when the refused text contained PROTO;
    // otherwise it would bring nothing new.
    for (bool sinProtos : {false, true}) {
        TextoVista nuevo = EscritorVista(tablas, carpeta, sinProtos).Escribir(raiz);
        std::string e;
        if (lienzo->Render().Cargar(nuevo.texto, carpeta, e, mantener)) {
            texto = std::move(nuevo);
            leido = true;
            break;
        }
        // The first refusal is the one shown, as it concerns the full text.
        if (error.empty()) error = e;
        if (nuevo.texto.find("PROTO") == std::string::npos) break;
    }
    if (leido) {
        raizEscrita = raiz;
        mensaje->hide();
        PonerPuntosVista();
        // The ids were given out anew, so the outline is asked for again; raizEscrita must already
        // be set or Seleccionar would return early.
        if (seleccionado) Seleccionar(seleccionado);
    } else {
        texto = {};
        raizEscrita = nullptr;
        lienzo->Render().Vaciar();
        mensaje->setText(QString::fromStdString("The scene cannot be drawn: " + error));
        mensaje->show();
        puntosVista->clear();
    }
    lienzo->update();
}

void TfrmVista3D::PonerPuntosVista() {
    puntosVista->clear();
    for (const std::string& d : lienzo->Render().PuntosVista())
        puntosVista->addItem(QString::fromStdString(d));
    puntosVista->setEnabled(puntosVista->count() > 0);
}

void TfrmVista3D::Seleccionar(const NodoArbol* elemento) {
    seleccionado = elemento;
    if (pendiente || raizEscrita != raizActual()) return; // outlined after the next write
    const auto [id, padre] = texto.IdsDeSeleccion(elemento);
    lienzo->Render().Resaltar(id, padre);
    lienzo->update();
}

void TfrmVista3D::Elegir(const std::vector<int32_t>& camino) {
    // A click on a drawing older than the tree is ignored, since its ids may name elements already
    // gone.
    if (pendiente || raizEscrita != raizActual()) return;
    if (NodoArbol* e = texto.ElementoElegido(camino)) emit Elegido(e);
}
