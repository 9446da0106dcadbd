// The main window's start-up, in its order: the windows needed from the first moment, the
// splash and the checks that may end the program, the catalogues, then the other windows
// wired to each other, and the last step that opens the scene of the command line.
#pragma once

#include "shell/TMain.h"

#include <memory>

class GestorVRML;
class TfrmEscena;
struct ServiciosEscena;

class TArranqueMain {
public:
    TArranqueMain(TMain& principal, const TMain::Opciones& opciones);
    ~TArranqueMain();

    // Up to the main window's own set-up; the program may end in here.
    void Empezar();
    // The other windows in their order; Terminar follows.
    void CrearVentanas();
    // The splash goes, first-run handling, the 3D preview as it was left, the command line.
    void Terminar();
    // The window shown maximised and painted, then the last step.
    void MostrarYTerminar();
    void TratarPrimeraEjecucion();
    // Waits with the events running (no input), unless the options leave out the pauses.
    void Pausa(int milisegundos);

private:
    void CrearAyudaYConsola();
    void CrearEditorCodigo();
    // The splash and the check of its clips.
    void MostrarInicio();
    void CargarCatalogos();
    void ComprobarPantalla();

    ServiciosEscena Servicios();
    void CrearConfiguracion();
    TfrmEscena* CrearVentanaEscena();
    void CrearUtilidad(TfrmEscena* escena);
    void CrearVentanasCatalogo();
    void CrearEditorNodos(TfrmEscena* escena);
    void CrearIndiceNodos();
    void CrearSobreYRelieve();

    TMain& principal;
    TMain::Opciones opciones;
    std::unique_ptr<GestorVRML> gestorPropio; // when the options bring none
};
