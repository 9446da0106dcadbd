/*
 * Carries out the main window's file commands: opening, saving, saving under another name or
 * encoding, starting a new scene and keeping the recent files menu. Opening first asks the scene
 * window whether the current scene may be closed, then opens the file as a given kind or reads it
 * to find the kind out. Saving lets PoliticaGuardado decide whether to write, ask or choose
 * another name, and a change of encoding goes through a text conversion and a reopening of the
 * result. The scene belongs to the scene window, while the dialogs and the working lines are held
 * by the main window and shared by these methods. Files opened or written are entered in the
 * recent list in configuracion.
 */
#include "shell/TOrdenesFichero.h"

#include "base/Interaccion.h"
#include "catalog/AjustesEscritura.h"
#include "catalog/Configuracion.h"
#include "editing/EscenaAbierta.h"
#include "editing/VentanaEscena.h"
#include "model/ConversorCodificacion.h"
#include "model/GestorVRML.h"
#include "model/NodoArbol.h"
#include "shell/FicherosRecientes.h"
#include "shell/PoliticaGuardado.h"
#include "shell/TMain.h"
#include "widgets/QtTexto.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <filesystem>

TOrdenesFichero::TOrdenesFichero(TMain& principal) : principal(principal) {
    CrearDialogos();
}

// The dialogs are made once, as children of the main window, so Qt destroys them with it. The
// choosing methods below set their folder and file anew for each use.
void TOrdenesFichero::CrearDialogos() {
    QFileDialog* abrir = principal.dlgAbrir = new QFileDialog(&principal);
    QFileDialog* salvar = principal.dlgSalvar = new QFileDialog(&principal);
    for (QFileDialog* d : {abrir, salvar}) {
        d->setOption(QFileDialog::DontUseNativeDialog);
        d->setDefaultSuffix("x3d");
    }
    abrir->setAcceptMode(QFileDialog::AcceptOpen);
    abrir->setFileMode(QFileDialog::ExistingFile);
    abrir->setNameFilters({"X3D scenes (*.x3d *.x3dv *.wrl *.x3dz *.x3dvz *.wrz)",
                           "VRML 2.0 utf8 (*.x3d)", "All files (*)"});
    salvar->setAcceptMode(QFileDialog::AcceptSave);
    // GuardarEscenaComo asks its own question about replacing a file, one that also considers what
    // the save would lose, so the dialog must not ask as well.
    salvar->setOption(QFileDialog::DontConfirmOverwrite);
    // A name without an extension gets the one of the chosen encoding.
    QObject::connect(salvar, &QFileDialog::filterSelected, &principal,
                     [salvar](const QString& filtro) {
                         // These prefixes must match the filter texts set in ElegirFicheroGuardar.
                         // Choosing "All files" matches neither and leaves the suffix as it was.
                         if (filtro.startsWith("Classic X3D")) salvar->setDefaultSuffix("x3dv");
                         if (filtro.startsWith("X3D scenes")) salvar->setDefaultSuffix("x3d");
                     });
}

// Stores the folder part alone: "/a/b/s.x3d" leaves "/a/b" as the place where the next dialog
// opens.
void TOrdenesFichero::RecordarCarpeta(const std::string& fichero) {
    configuracion->ultimaCarpeta = std::filesystem::path(fichero).parent_path().string();
    configuracion->AplicarCambios();
}

// Returns an empty string when the user cancels, which AbrirEscena takes as the end of the
// command.
std::string TOrdenesFichero::ElegirFicheroAbrir() {
    principal.dlgAbrir->setDirectory(Q(ExpandirInicio(configuracion->ultimaCarpeta)));
    principal.dlgAbrir->selectNameFilter(principal.dlgAbrir->nameFilters().value(0));
    principal.dlgAbrir->selectFile("*.x3d");
    const bool aceptado = principal.dlgAbrir->exec() == QDialog::Accepted;
    // What the closed dialog covered is painted again before a long read begins.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (!aceptado || principal.dlgAbrir->selectedFiles().isEmpty()) return {};
    return principal.dlgAbrir->selectedFiles().front().toStdString();
}

// Offers nombre as the starting name and returns an empty string on cancel.
std::string TOrdenesFichero::ElegirFicheroGuardar(const std::string& nombre) {
    VentanaEscena* ventana = principal.frmEscena;
    // The scene's own encoding's extensions.
    const TipoRaiz* raiz =
        ventana && ventana->Escena().raiz ? ventana->Escena().raiz->GetRaiz() : nullptr;
    // Without a root the scene counts as XML, so the filters and the suffix always have a value.
    const bool clasica = raiz && raiz->codificacion == "VRML";
    // Both encodings, the scene's own first: the extension chosen decides.
    const QString xml = "X3D scenes (*.x3d *.x3dz)";
    const QString clasico = "Classic X3D scenes (*.x3dv *.wrl *.x3dvz *.wrz)";
    principal.dlgSalvar->setNameFilters(clasica ? QStringList{clasico, xml, "All files (*)"}
                                                : QStringList{xml, clasico, "All files (*)"});
    // The suffix has to agree with the filter listed first: for a classic scene, typing "sala"
    // yields "sala.x3dv".
    principal.dlgSalvar->setDefaultSuffix(clasica ? "x3dv" : "x3d");
    principal.dlgSalvar->setDirectory(Q(ExpandirInicio(configuracion->ultimaCarpeta)));
    principal.dlgSalvar->selectFile(Q(nombre));
    if (principal.dlgSalvar->exec() != QDialog::Accepted ||
        principal.dlgSalvar->selectedFiles().isEmpty())
        return {};
    return principal.dlgSalvar->selectedFiles().front().toStdString();
}

// A tipo of 1 opens the file as kind 0 and 2 as kind 1; other values let AbrirAutomatico find the
// kind. An empty fichero brings up the dialog, but only after the current scene has agreed to
// close.
void TOrdenesFichero::AbrirEscena(int tipo, const std::string& fichero) {
    VentanaEscena* ventana = principal.frmEscena;
    if (!ventana || !ventana->PuedeCerrar()) return;
    std::string nombre = fichero;
    if (!nombre.empty()) {
        // a scene named on the command line that is not there says so
        if (!ExisteFichero(nombre, true)) return;
    } else {
        nombre = ElegirFicheroAbrir();
        if (nombre.empty()) return;
        RecordarCarpeta(nombre);
        principal.repaint();
    }
    EscenaAbierta& escena = ventana->Escena();
    // Has to come before the opening, while Fichero() still names the previous scene's file.
    ventana->BorrarCopiasPrueba(escena.Fichero());
    // A name picked in the dialog has not been checked until here.
    if (!ExisteFichero(nombre, true)) return;
    if (tipo == 1)
        ventana->AbrirComo(nombre, 0, nullptr);
    else if (tipo == 2)
        ventana->AbrirComo(nombre, 1, nullptr);
    else
        AbrirAutomatico(nombre);
    // Read again after the opening, since the scene may now have another file and another root. A
    // name starting with '?' is kept out of the recent list.
    std::string abierto = escena.Fichero();
    TipoRaiz* raiz = escena.raiz ? escena.raiz->GetRaiz() : nullptr;
    if (raiz && !abierto.empty() && abierto[0] != '?')
        AnadirReciente(FicherosRecientes::Entrada(raiz->tipoEscena, abierto));
}

void TOrdenesFichero::AbrirAutomatico(const std::string& nombre) {
    VentanaEscena* ventana = principal.frmEscena;
    LecturaFichero lectura;
    {
        // The inner block limits the wait cursor to the reading; it is over before the scene
        // window takes the result.
        CursorEspera reloj;
        lectura = principal.gestorVRML->LeerFichero(
            nombre, AperturaEscena::Automatica, false,
            [this, &nombre](bool ambasLimpias) { return ElegirTipo(nombre, ambasLimpias); });
    }
    if (!lectura.cargado) return;
    // A tree read cleanly is kept; otherwise the scene window reads the file again and
    // reviews its problems.
    bool limpia = lectura.raiz && lectura.problemas.empty() && lectura.numNoRegistrados == 0;
    // release() gives the tree up to the scene window; without it, lectura would destroy the tree
    // at the end of this method.
    ventana->AbrirComo(nombre, lectura.tipoEscena, limpia ? lectura.raiz.release() : nullptr);
}

uint8_t TOrdenesFichero::ElegirTipo(const std::string& nombre, bool ambasLimpias) {
    std::string mensaje = " The file: " + NombreFichero(nombre) +
                          (ambasLimpias ? " is valid as a X3D and as a QVR scene. Open the file as:"
                                        : " contains errors as a X3D and as a QVR scene. Open the "
                                          "file as:");
    // The answer comes from the main window's elegirTipoEscena if one is set, true meaning QVR;
    // otherwise the configured default kind decides without asking.
    bool qvr = principal.elegirTipoEscena
                   ? principal.elegirTipoEscena(mensaje, ambasLimpias ? "Tick" : "Stop")
                   : configuracion->tipoEscenaPorDefecto == ESCENA_QVR;
    return qvr ? ESCENA_QVR : ESCENA_X3D;
}

// Returns false when there is no scene, when the user backs out or when writing fails, so a caller
// can tell that the changes are not yet on disk.
bool TOrdenesFichero::GuardarEscena() {
    VentanaEscena* ventana = principal.frmEscena;
    if (!ventana || !ventana->Escena().raiz) return false;
    EscenaAbierta& escena = ventana->Escena();
    std::string fichero = escena.Fichero();
    ventana->BorrarCopiasPrueba(fichero);
    PoliticaGuardado::Paso paso =
        PoliticaGuardado::AlGuardar(fichero, escena.PierdeAlGuardar(fichero));
    // The user's answer is turned into a new step, so the switch below handles both the direct and
    // the asked case.
    if (paso == PoliticaGuardado::Paso::Preguntar)
        paso = PoliticaGuardado::TrasPregunta(interaccion().Preguntar(
            PoliticaGuardado::PreguntaLeidaConProblemas(fichero), "Pregunta"));
    switch (paso) {
    case PoliticaGuardado::Paso::Escribir:
        return EscribirEscena();
    case PoliticaGuardado::Paso::ElegirNombre:
        return GuardarEscenaComo();
    default:
        return false;
    }
}

// Needs an open scene with a root, which both callers have checked. The text goes through the
// shared working lines to the code display and then to the file, under the name and compression
// the scene holds at that moment.
bool TOrdenesFichero::EscribirEscena() {
    VentanaEscena* ventana = principal.frmEscena;
    ListaLineas& lineas = principal.lineasTrabajo;
    EscenaAbierta& escena = ventana->Escena();
    const std::string fichero = escena.Fichero();
    ventana->BorrarCopiasPrueba(fichero);
    // The result is tested for null below: without it the file is written uncompressed with "\r\n"
    // line ends and listed as kind 0.
    TipoRaiz* raiz = escena.raiz->GetRaiz();
    lineas.clear();
    bool escrito =
        principal.gestorVRML->EscribirEscena(escena.raiz, &lineas, escena.NumeroElementos());
    ventana->MostrarCodigo(lineas);
    // A file that could not be written keeps the scene modified, so the changes are not
    // dropped at the next close.
    if (!GuardarLineas(lineas, fichero, true, Codificacion::Bytes, raiz && raiz->comprimido,
                       raiz ? raiz->finLinea : "\r\n")) {
        ventana->MarcarModificada(true);
        ventana->Refrescar();
        return false;
    }
    // Cleared only after the file was written, because GuardarEscenaComo reads this state to learn
    // whether the save succeeded.
    escena.modificada = false;
    // The file now holds the scene: nothing of it is lost by the next save.
    if (escena.PierdeAlGuardar(fichero)) escena.ficheroConProblemas.clear();
    AnadirReciente(FicherosRecientes::Entrada(raiz ? raiz->tipoEscena : 0, fichero));
    ventana->Refrescar();
    return escrito;
}

// Writes the scene as text in its present encoding, converts that text and saves the result. The
// target file is not touched until the conversion is done and its problems, if any, have been
// accepted, so refusing leaves both file and scene as they were.
bool TOrdenesFichero::GuardarEnOtraCodificacion(const std::string& fichero,
                                                const std::string& codificacion, bool comprimido) {
    VentanaEscena* ventana = principal.frmEscena;
    ListaLineas& lineas = principal.lineasTrabajo;
    EscenaAbierta& escena = ventana->Escena();
    TipoRaiz* raiz = escena.raiz->GetRaiz();
    std::vector<std::string> problemas;
    std::string texto;
    {
        CursorEspera reloj;
        lineas.clear();
        principal.gestorVRML->EscribirEscena(escena.raiz, &lineas, escena.NumeroElementos());
        // The converter works with the node catalogue of the scene's own kind.
        const GestorNodos* nodos =
            raiz->tipoEscena == ESCENA_QVR ? principal.nodosQVR.get() : principal.nodosX3D.get();
        texto = ConversorCodificacion(nodos, AjustesEscritura::Actuales())
                    .Convertir(UnirLineas(lineas, raiz->finLinea), codificacion, problemas,
                               raiz->finLinea);
    }
    // The question comes after the first wait cursor's block has closed, and a second one covers
    // the writing.
    if (!problemas.empty() &&
        interaccion().Preguntar(PoliticaGuardado::PreguntaConversion(codificacion, problemas),
                                "Pregunta") != Respuesta::Si)
        return false;
    {
        CursorEspera reloj;
        if (!ConversorCodificacion::GuardarTexto(texto, fichero, comprimido)) return false;
    }
    // The scene goes on from the file written, in its new encoding.
    const uint8_t tipo = raiz->tipoEscena;
    escena.modificada = false;
    // The kind was copied beforehand because reopening can replace the tree that raiz belongs to;
    // raiz must not be used from here on.
    ventana->AbrirComo(fichero, tipo, nullptr);
    AnadirReciente(FicherosRecientes::Entrada(tipo, fichero));
    ventana->RefrescarTextos();
    return true;
}

// Chooses the name, settles any question about replacing, then either converts or writes in the
// same encoding. The scene takes the new name only in the second case, just before writing, so
// that a failure can be undone here.
bool TOrdenesFichero::GuardarEscenaComo() {
    VentanaEscena* ventana = principal.frmEscena;
    if (!ventana || !ventana->Escena().raiz) return false;
    EscenaAbierta& escena = ventana->Escena();
    std::string anterior = escena.Fichero();
    ventana->BorrarCopiasPrueba(anterior);
    std::string elegido = ElegirFicheroGuardar(NombreFichero(anterior));
    if (elegido.empty()) return false;
    RecordarCarpeta(elegido);
    // An empty question means there is nothing to confirm. Any answer but Si stops the save,
    // though the chosen folder is already remembered.
    const std::string pregunta = PoliticaGuardado::PreguntaAlReemplazar(
        elegido, ExisteFichero(elegido, false), escena.PierdeAlGuardar(elegido));
    if (!pregunta.empty() && interaccion().Preguntar(pregunta, "Pregunta") != Respuesta::Si)
        return false;
    ventana->BorrarCopiasPrueba(anterior);
    TipoRaiz* raiz = escena.raiz->GetRaiz();
    const PoliticaGuardado::Forma forma =
        PoliticaGuardado::FormaDeNombre(elegido, anterior, raiz->codificacion, raiz->comprimido);
    // An empty convertirA means the encoding stays and at most the compression changes.
    if (!forma.convertirA.empty())
        return GuardarEnOtraCodificacion(elegido, forma.convertirA, forma.comprimido);
    const bool comprimidoAntes = raiz->comprimido;
    // EscribirEscena takes no arguments and reads the compression and the name from the scene, so
    // both are set before the call. The old compression is kept for the way back.
    raiz->comprimido = forma.comprimido;
    ventana->PonerFichero(elegido);
    EscribirEscena();
    // EscribirEscena clears the modified state on success and sets it when the file cannot be
    // written, so this state is the test used here instead of its return value.
    if (ventana->EstaModificada()) {
        // The file could not be written: the scene stays under its old name, still modified.
        raiz->comprimido = comprimidoAntes;
        ventana->PonerFichero(anterior);
        ventana->MarcarModificada(true);
        ventana->RefrescarTextos();
        return false;
    }
    ventana->RefrescarTextos();
    return true;
}

void TOrdenesFichero::AnadirReciente(const std::string& entrada) {
    FicherosRecientes::Anadir(configuracion->ficherosRecientes, entrada);
    configuracion->AplicarCambios();
    ActualizarRecientes();
}

// Brings the menu's four items into line with the stored list. Empty entries are hidden, and the
// separator shows only when at least one entry does.
void TOrdenesFichero::ActualizarRecientes() {
    bool alguno = false;
    for (int i = 0; i < 4; ++i) {
        const std::string& entrada = configuracion->ficherosRecientes[i];
        bool visible = !FicherosRecientes::Vacia(entrada);
        principal.mnLastFichero[i]->setText(Q(FicherosRecientes::Titulo(i, entrada)));
        principal.mnLastFichero[i]->setVisible(visible);
        alguno = alguno || visible;
    }
    principal.mnArchivoBarra1->setVisible(alguno);
}

// n must be from 0 to 3, as it is used as an index unchecked. An entry is one letter for the kind
// followed by the path: "V/a/s.x3d" opens "/a/s.x3d" as kind 0, and "R" stands for kind 1.
void TOrdenesFichero::AbrirReciente(int n) {
    VentanaEscena* ventana = principal.frmEscena;
    // Taken as a copy, since AnadirReciente changes the very list it comes from.
    std::string entrada = configuracion->ficherosRecientes[n];
    if (entrada.size() < 2 || !ventana) return;
    principal.setFocus();
    if (!ventana->PuedeCerrar()) return;
    std::string ruta = entrada.substr(1);
    if (entrada[0] == 'V')
        ventana->AbrirComo(ruta, 0, nullptr);
    else if (entrada[0] == 'R')
        ventana->AbrirComo(ruta, 1, nullptr);
    // The entry in first place is not added again.
    if (n > 0) AnadirReciente(entrada);
}

// The node and type catalogues passed must both be of the same kind, hence the same condition
// twice. Nothing happens if the current scene refuses to close.
void TOrdenesFichero::NuevaEscena(bool qvr) {
    VentanaEscena* escena = principal.frmEscena;
    if (escena && escena->PuedeCerrar())
        escena->NuevaEscena(qvr ? principal.nodosQVR.get() : principal.nodosX3D.get(),
                            qvr ? principal.tiposQVR.get() : principal.tiposX3D.get());
}
