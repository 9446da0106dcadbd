/*
 * Ties a checkable menu item to a 3D preview dock. Toggling the item runs Mostrar, which makes the
 * dock on the first showing, sets its visibility and writes YES or NO to the settings file;
 * Recordar reads that file and ticks the item, so a restored state takes the same path. CrearDock
 * wires scene, tree and selection changes to the dock, and picks in the dock back to the scene
 * window.
 */
#include "shell/TDockVista3D.h"

#include "base/Utilidad.h"
#include "catalog/Configuracion.h"
#include "shell/TMain.h"

#ifdef TRAMOYA_VISTA3D
#include "preview/TfrmVista3D.h"
#include "shell/TEdicionEscena.h"
#include "shell/TModeloArbol.h"
#include "shell/TfrmEscena.h"
#include <QItemSelectionModel>
#include <QMenu>
#include <QTreeView>
#endif

TDockVista3D::TDockVista3D(TMain& principal, TfrmEscena* escena)
    : QObject(&principal), principal(principal), escena(escena) {
#ifdef TRAMOYA_VISTA3D
    QAction* orden = principal.mnVerVista3D = TMenusMain::Orden(
        principal.mnVer, "mnVerVista3D", "3D &Preview", QKeySequence(Qt::CTRL | Qt::Key_3));
    orden->setCheckable(true);
    connect(orden, &QAction::toggled, this, &TDockVista3D::Mostrar);
#endif
}

void TDockVista3D::Mostrar([[maybe_unused]] bool ver) {
#ifdef TRAMOYA_VISTA3D
    // The dock and its OpenGL surface are made when first shown: an OpenGL widget turns the
    // whole window into OpenGL composition.
    if (!principal.frmVista3D && ver) CrearDock();
    if (principal.frmVista3D) principal.frmVista3D->setVisible(ver);
    // Remembered for the next start, with the rest of the tools layout.
    if (!sinRecordar) GuardarLineas({ver ? "YES" : "NO"}, Ruta(), false, Codificacion::Programa);
#endif
}

std::string TDockVista3D::Ruta() {
    return RutaUsuario(configuracion->carpetaConfig + "/" + FICHERO);
}

void TDockVista3D::Recordar() {
    // The item is null when the constructor made none, and with no file the preview stays as it
    // is.
    if (!principal.mnVerVista3D || !ExisteFichero(Ruta(), false)) return;
    ListaLineas lineas;
    if (!CargarLineas(lineas, Ruta(), false, Codificacion::Programa) || lineas.empty()) return;
    // setChecked runs Mostrar before it returns, so the flag keeps the value just read from being
    // written back. Any text other than YES unticks the item.
    sinRecordar = true;
    principal.mnVerVista3D->setChecked(Recortar(lineas.front()) == "YES");
    sinRecordar = false;
}

void TDockVista3D::CrearDock() {
#ifdef TRAMOYA_VISTA3D
    // A lambda cannot capture a member by name, so a local copy of the pointer is taken for the
    // ones below.
    TfrmEscena* escena = this->escena;
    TfrmVista3D* dock = principal.frmVista3D =
        new TfrmVista3D([escena] { return escena->Escena().raiz; }, &principal);
    principal.addDockWidget(Qt::RightDockWidgetArea, dock);
    // Written only while shown; a change while hidden is written when it shows.
    connect(dock, &QDockWidget::visibilityChanged, this, [dock](bool visible) {
        if (visible) dock->EscenaNueva();
    });
    // Closing the dock by its own button unticks the menu item too. The loop ends there, because
    // setChecked with an unchanged value emits nothing.
    connect(dock->toggleViewAction(), &QAction::toggled, principal.mnVerVista3D,
            &QAction::setChecked);
    connect(escena, &TfrmEscena::ArbolColocado, this, [dock] {
        if (dock->isVisible()) dock->EscenaNueva();
    });
    connect(escena->Edicion(), &TEdicionEscena::ArbolCambiado, this,
            [dock](NodoArbol* e, bool valor) {
                if (dock->isVisible()) dock->Cambio(e, valor);
            });
    connect(escena->TreeView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [dock, escena](const QModelIndex& actual) {
                if (dock->isVisible()) dock->Seleccionar(escena->modelo->Elemento(actual));
            });
    connect(dock, &TfrmVista3D::Elegido, this, [escena](NodoArbol* e) {
        escena->Seleccionar(e);
        escena->MostrarEnEditor(e);
    });
#endif
}
