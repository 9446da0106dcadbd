// The Run commands: writes the test copy of a modified scene and starts the viewer of the
// chosen kind on the scene or its copy, the QVR loader through the console when the
// settings say so. Viewers started without the console run on their own, unwatched.
#pragma once

#include "base/Utilidad.h"
#include "running/Ejecucion.h"

#include <QObject>
#include <cstdint>
#include <string>

class GestorVRML;
class TfrmConsola;
class VentanaEscena;

class TEjecutor : public QObject {
    Q_OBJECT
public:
    TEjecutor(TfrmConsola* consola, QObject* parent = nullptr);

    // Runs the scene of the window with the choice (Ejecucion::EleccionVisor); the line
    // chosen in the console's messages, or -1.
    int Ejecutar(VentanaEscena& escena, GestorVRML& gestor, int eleccion);
    // Starts the viewer on the file; the line chosen in the console, or -1.
    int LanzarVisor(const std::string& fichero, int eleccion, uint8_t tipoEscena);
    // Writes the lines as the test copy of the file; the copy's name, or empty after the
    // message when it could not be written.
    static std::string EscribirCopiaPrueba(const ListaLineas& lineas, const std::string& fichero);

    // The last viewer started without the console (for tests).
    Ejecucion::Lanzamiento ultimoSeparado;
    qint64 ultimoProceso = 0;

private:
    TfrmConsola* consola;
};
