// The main window's 3D preview: the View menu's item, the dock made the first time it shows
// and kept in step with the scene window, and whether it was shown, remembered for the next
// start. Without the preview in the build it adds nothing.
#pragma once

#include <QObject>

#include <string>

class TMain;
class TfrmEscena;

class TDockVista3D : public QObject {
    Q_OBJECT
public:
    // The item goes at the end of the View menu (the main window's mnVerVista3D); the dock,
    // when made, is the main window's frmVista3D.
    TDockVista3D(TMain& principal, TfrmEscena* escena);

    // Shown or hidden as the last run left it (a one-line file, YES or NO, beside the other
    // settings).
    void Recordar();
    // Showing or hiding is no longer written: the end of the program hides the dock.
    void DejarDeRecordar() { sinRecordar = true; }

    static constexpr const char* FICHERO = "Vista3D.cfg";

private:
    void Mostrar(bool ver);
    void CrearDock();
    static std::string Ruta();

    TMain& principal;
    TfrmEscena* escena;
    bool sinRecordar = false; // while set, showing or hiding the preview is not written
};
