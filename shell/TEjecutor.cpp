/*
 * Turns a Run command into a file on disk and a viewer process. Ejecutar picks the file from the
 * state of the scene, EscribirCopiaPrueba saves pending edits to a separate copy so that the
 * user's own file stays as it was, and LanzarVisor gives the prepared launch to the console or to
 * a detached process. The int handed back is a line chosen in the console, and -1 stands for any
 * other outcome.
 */
#include "shell/TEjecutor.h"

#include "base/Interaccion.h"
#include "editing/EscenaAbierta.h"
#include "editing/VentanaEscena.h"
#include "model/GestorVRML.h"
#include "model/NodoArbol.h"
#include "shell/TfrmConsola.h"
#include "widgets/QtTexto.h"

#include <QProcess>

TEjecutor::TEjecutor(TfrmConsola* consola, QObject* parent) : QObject(parent), consola(consola) {}

std::string TEjecutor::EscribirCopiaPrueba(const ListaLineas& lineas, const std::string& fichero) {
    const std::string copia = Ejecucion::NombreCopiaPrueba(fichero);
    if (Ejecucion::CopiaEsElFichero(fichero, copia)) {
        // An empty run suffix would make the copy the scene file itself.
        Mensaje("An error occurred while saving the file:" + copia, TipoMensaje::Error);
        return {};
    }
    if (!GuardarLineas(lineas, copia, true, Codificacion::Bytes)) return {};
    return copia;
}

int TEjecutor::Ejecutar(VentanaEscena& ventana, GestorVRML& gestor, int eleccion) {
    EscenaAbierta& escena = ventana.Escena();
    if (!escena.raiz || !escena.raiz->EsRaiz()) return -1;
    const TipoRaiz* raiz = escena.raiz->GetRaiz();
    std::string fichero = Recortar(escena.Fichero());
    if (fichero.empty()) fichero = Ejecucion::NUEVA_ESCENA;
    if (escena.modificada) {
        ListaLineas lineas;
        gestor.EscribirEscena(escena.raiz, &lineas, escena.NumeroElementos());
        fichero = EscribirCopiaPrueba(lineas, fichero);
        if (fichero.empty()) return -1; // no viewer on an older copy
    } else if (fichero[0] == '?') {
        // A leading '?' marks a scene without a file of its own, so its copy in the folder of new
        // copies is run.
        fichero = Ejecucion::CarpetaCopiasNuevas() + "/" + NombreFichero(fichero);
    }
    return LanzarVisor(fichero, eleccion, raiz ? raiz->tipoEscena : 0);
}

int TEjecutor::LanzarVisor(const std::string& fichero, int eleccion, uint8_t tipoEscena) {
    const auto lanzamiento = Ejecucion::PrepararLanzamiento(fichero, eleccion, tipoEscena);
    if (!lanzamiento) return -1;
    if (lanzamiento->conConsola && consola) return consola->EjecutarConConsola(*lanzamiento, true);
    QProcess proceso;
    proceso.setProgram(Q(lanzamiento->programa));
    QStringList argumentos;
    for (const std::string& a : lanzamiento->argumentos)
        argumentos << Q(a);
    proceso.setArguments(argumentos);
    proceso.setWorkingDirectory(Q(lanzamiento->carpeta));
    proceso.setStandardInputFile(QProcess::nullDevice());
    qint64 pid = 0;
    // A detached process outlives the local QProcess, whose destructor would kill a viewer begun
    // with start().
    if (!proceso.startDetached(&pid)) {
        Mensaje("The following program could not be started: " + lanzamiento->programa,
                TipoMensaje::Error);
        return -1;
    }
    // Recorded after the start succeeded, so a failed launch keeps the previous values.
    ultimoSeparado = *lanzamiento;
    ultimoProceso = pid;
    return -1;
}
