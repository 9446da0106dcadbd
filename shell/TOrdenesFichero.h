// The main window's file commands: new scenes, open (as a chosen kind, or as the kind that
// reads cleanly), save and save as (into the scene's encoding or the other one) and the recent
// files. What a save decides is PoliticaGuardado's; here are the dialogs and the writing.
#pragma once

#include <cstdint>
#include <string>

class TMain;

class TOrdenesFichero {
public:
    // Makes the main window's open and save dialogs.
    explicit TOrdenesFichero(TMain& principal);

    void NuevaEscena(bool qvr);
    // kind 0 automatic, 1 X3D, 2 QVR; an empty name asks with the open dialog.
    void AbrirEscena(int tipo, const std::string& fichero);
    // Recent file n (0..3), as the kind its entry names; it goes to the top of the list.
    void AbrirReciente(int n);
    // Save asks first when the file was read with problems (Yes saves, No is Save As).
    bool GuardarEscena();
    bool GuardarEscenaComo();

    void AnadirReciente(const std::string& entrada);
    // The File menu's recent items from the settings.
    void ActualizarRecientes();

    // Opens a file through the dialog; empty when cancelled.
    std::string ElegirFicheroAbrir();
    // The save dialog on the name, with the filters of the scene's own encoding first.
    std::string ElegirFicheroGuardar(const std::string& nombre);
    // The folder of a chosen file is where the next file dialog opens.
    static void RecordarCarpeta(const std::string& fichero);

private:
    void CrearDialogos();
    // Reads the file as both kinds and opens it as the one that reads cleanly.
    void AbrirAutomatico(const std::string& nombre);
    // The kind chosen when both or neither reading is clean.
    uint8_t ElegirTipo(const std::string& nombre, bool ambasLimpias);
    // Writes the scene to its file, without questions.
    bool EscribirEscena();
    // Save As into the other encoding: the converted text, after the question when it
    // cannot be written exactly; the scene then goes on from the file written.
    bool GuardarEnOtraCodificacion(const std::string& fichero, const std::string& codificacion,
                                   bool comprimido);

    TMain& principal;
};
