// The main window's menus, tool bars and status bar: every menu item by the name of its
// command, made and wired to the main window's commands one menu at a time. The main window
// inherits it, so a test reaches the items as the window's own.
#pragma once

#include "shell/TfrmTools.h"

#include <QKeySequence>
#include <QString>
#include <array>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QToolBar;
class TMain;

class TMenusMain {
public:
    // An item of the menu with its object name, shortcut and enabled state.
    static QAction* Orden(QMenu* menu, const char* nombre, const QString& titulo,
                          const QKeySequence& atajo = {}, bool activa = true);

    static constexpr const char* URL_TRAMOYA = "https://tramoya.example.org/";

    // Menu items, by the names of the commands.
    QMenu* mnArchivo;
    QMenu* mnEdicion;
    QMenu* mnEscena;
    QMenu* mnInformacion;
    QMenu* mnUtilidades;
    QMenu* mnVer;
    QMenu* mnAyuda;
    QAction *mnNuevaEscenaX3D, *mnNuevaEscenaQVR, *mnAbrirEscena, *mnAbrirEscenaX3D,
        *mnAbrirEscenaQVR, *mnGuardar, *mnGuardarComo, *mnArchivoBarra1, *mnSalir;
    std::array<QAction*, 4> mnLastFichero{};
    QAction *mnDeshacer, *mnRehacer;
    QAction *mnCortar, *mnCopiar, *mnPegar, *mnBorrar, *mnBuscar, *mnEdicionBuscarSiguiente;
    QAction *mnInsertarNodo, *mnInsertarComentario, *mnInsertarUSE, *mnInsertarRutado, *mnEjecutar,
        *mnEjecucionX3D, *mnEjecucionQVR, *mnEscenaEditarCodigo;
    QAction *mnNodosX3D, *mnNodosQVR, *mnCamposX3D, *mnCamposQVR, *mnTiposX3D, *mnTiposQVR,
        *mnVinculosRutado, *mnComprobarValores, *mnPaginaX3D, *mnPaginaQVR, *mnKavelNorvia;
    QAction *mnUtilidadesExpandirNodo, *mnUtilidadesOcultarHijos, *mnUtilidadesPosiciona,
        *mnUtilidadesConversion, *mnUtilidadesEditaDatos, *mnUtilidadesRelieve, *mnQVRUpdates,
        *mnUtilidadesAsignarRGB, *mnUtilidadesAsignarSFVec3f, *mnUtilidadesAsignarTransform,
        *mnGaleriaObjetos, *mnGaleriaSonidos, *mnGaleriaTexturas, *mnUtilidadesConfiguracion;
    QAction *mnHerramientasVentana, *mnHerramientasBarra, *mnHerramientasOculta, *mnVerConsolaQVR;
    QAction *mnAyudaAyuda, *mnCorvexa, *mnEspecificacionVRML97, *mnVisoresVRML97, *mnWeb3D,
        *mnTramoya, *mnAyudaAcerca;
    // The tool bar's information buttons, on the catalogues of the scene's kind.
    QAction *btnInfoNodos, *btnInfoCampos, *btnInfoTipos;

    QToolBar* barraHerramientas;
    QToolBar* pnlTools;
    QLabel* BarraEstadoEscena;
    QLabel* pnlModificada;
    QLabel* BarraEstadoEstadistica;
    QLabel* BarraEstadoLineas;

protected:
    // The menu bar, with the items whose windows come later disabled and not yet wired.
    void CrearMenus(TMain& principal);
    // The tool bar, the tool panel and the status bar, on the menus' items.
    void CrearBarras(TMain& principal);
    // The items of the windows made after the main window, enabled and wired to them.
    void ConectarVentanas(TMain& principal);
    // The palette's buttons in its order.
    std::array<QAction*, TfrmTools::NUM_BOTONES> OrdenesPaleta() const;

private:
    void CrearMenuArchivo(QMenuBar* barra, TMain& principal);
    void CrearMenuEdicion(QMenuBar* barra, TMain& principal);
    void CrearMenuEscena(QMenuBar* barra, TMain& principal);
    void CrearMenuInformacion(QMenuBar* barra, TMain& principal);
    void CrearMenuUtilidades(QMenuBar* barra, TMain& principal);
    void CrearMenuVer(QMenuBar* barra, TMain& principal);
    void CrearMenuAyuda(QMenuBar* barra, TMain& principal);
    void CrearBarraHerramientas(TMain& principal);
    void CrearPanelTools(TMain& principal);
    void CrearBarraEstado(TMain& principal);
};
