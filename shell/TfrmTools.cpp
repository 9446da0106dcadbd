/*
 * Lays out a fixed grid of tool buttons from a static table and ties them to the actions passed
 * in. A click runs the optional antesDeOrden hook and then triggers the action, while the action's
 * changed signal carries its enabled state back to the button.
 */
#include "shell/TfrmTools.h"

#include "base/Utilidad.h"

#include <QAction>
#include <QToolButton>

// The position in this table is the button's identity: it selects the action in ordenes, the grid
// cell, the slot in sb and the number given to antesDeOrden. Reordering entries means reordering
// the caller's actions too.
const std::array<TfrmTools::Boton, TfrmTools::NUM_BOTONES> TfrmTools::botones = {{
    {"Open X3D Scene", "BtnAbrirX3D32.png"},
    {"Open QVR Scene", "BtnAbrirQVR32.png"},
    {"Save", "BtnGuardar32.png"},
    {"New X3D Scene", "BtnNuevaX3D32.png"},
    {"New QVR Scene", "BtnNuevaQVR32.png"},
    {"Save As", "BtnGuardarComo32.png"},
    {"Cut", "BtnCortar32.png"},
    {"Copy", "BtnCopiar32.png"},
    {"Paste", "BtnPegar32.png"},
    {"Hide Children", "BtnOcultarHijos32.png"},
    {"Delete Element", "BtnBorrar32.png"},
    {"Expand Children", "BtnExpandirHijos32.png"},
    {"Run as QVR Scene", "BtnEjecutarQVR32.png"},
    {"Run Scene", "BtnEjecutar32.png"},
    {"Run as X3D Scene", "BtnEjecutarX3D32.png"},
    {"Insert Node", "BtnInsertarNodo32.png"},
    {"Insert USE", "BtnInsertarUSE32.png"},
    {"Insert Comment", "BtnInsertarComentario32.png"},
    {"Edit Scene", "BtnEditarCodigo32.png"},
    {"ROUTE Links", "BtnVinculosRutado32.png"},
    {"Insert ROUTE sentence", "BtnInsertarRutado32.png"},
    {"Search Again", "BtnBuscarSiguiente32.png"},
    {"Search", "BtnBuscar32.png"},
    {"X3D Vs QVR", "BtnX3DvsQVR32.png"},
    {"Fields Information", "BtnInfoCampos32.png"},
    {"Types Information", "BtnInfoTipos32.png"},
    {"Help", "BtnAyuda32.png"},
    {"Settings", "BtnConfiguracion32.png"},
    {"QVR Console", "BtnConsolaQVR32.png"},
    {"Relief 3D Generator", "BtnRelieve32.png"},
    {"Assign RGB", "BtnAsignarRGB32.png"},
    {"Assign SFVect3f", "BtnAsignarSFVec3f32.png"},
    {"Assign Transform", "BtnAsignarTransform32.png"},
    {"Objects Gallery", "BtnGaleriaObjetos32.png"},
    {"Sounds Gallery", "BtnGaleriaSonidos32.png"},
    {"Textures Gallery", "BtnGaleriaTexturas32.png"},
}};

TfrmTools::TfrmTools(const std::array<QAction*, NUM_BOTONES>& ordenes, QWidget* parent)
    : QWidget(parent) {
    setObjectName("frmTools");
    setWindowTitle("Tools");
    setFixedSize(ANCHO_CLIENTE, ALTO_CLIENTE);
    static constexpr int columnas[] = {5, 40, 75};
    for (int i = 0; i < NUM_BOTONES; ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString("sbTools%1").arg(i + 1, 2, 10, QChar('0')));
        // Three buttons a row, 35 pixels apart. Copy, at index 7, falls in column 1 and row 2, so
        // it sits at (40, 71); the last, index 35, sits at (75, 386) and ends just inside the
        // fixed client size.
        b->setGeometry(columnas[i % 3], 1 + 35 * (i / 3), 36, 36);
        b->setIconSize(QSize(32, 32));
        b->setAutoRaise(true);
        const QIcon icono(QString::fromStdString(CarpetaImagenes() + botones[i].imagen));
        if (QAction* orden = ordenes[i]) {
            // the button runs the command and is enabled with it
            connect(b, &QToolButton::clicked, orden, [this, i, orden] {
                // The hook is looked up at click time, so it can be set after construction, and it
                // must run before the command acts.
                if (antesDeOrden) antesDeOrden(i);
                orden->trigger();
            });
            connect(orden, &QAction::changed, b, [b, orden] { b->setEnabled(orden->isEnabled()); });
            // changed reports later changes only, so the initial state has to be copied here.
            b->setEnabled(orden->isEnabled());
        } else {
            b->setEnabled(false);
        }
        b->setIcon(icono);
        b->setToolTip(botones[i].pista);
        sb[i] = b;
    }
}
