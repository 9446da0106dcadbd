// The settings window driven through its buttons and boxes: copies edited, written on
// Accept and found by the command line afterwards; Cancel and Default leave every file as
// it was. Messages and questions go through the recording person interface.
#include "base/InteraccionGrabadora.h"
#include "catalog/Configuracion.h"
#include "codeeditor/QtColoreado.h"
#include "dialogs/TfrmConfiguracion.h"
#include "tests/support/EjecutarCli.h"
#include "tests/support/ProgramaTemporal.h"
#include "widgets/QtFuentes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

namespace {

using Ficheros = std::map<std::string, std::string>;

// Maps the full path of every regular file below the folder, subfolders included, to its bytes.
// Paths are the keys, so two snapshots can only be compared when both were taken of the same
// folder.
Ficheros Instantanea(const std::filesystem::path& carpeta) {
    Ficheros f;
    for (const auto& e : std::filesystem::recursive_directory_iterator(carpeta))
        if (e.is_regular_file()) f[e.path().string()] = ProgramaTemporal::Leer(e.path().string());
    return f;
}

// The files that differ between two snapshots, for the failure message.
std::string Diferencias(const Ficheros& a, const Ficheros& b) {
    std::string r;
    // This pass catches files missing from b or holding other bytes; the pass over b then adds
    // only the paths a lacks, so no file is named twice. With a = {x:1, y:2} and b = {x:1, y:3,
    // z:4} the result is "y z ". An empty result means the snapshots are equal.
    for (const auto& [ruta, bytes] : a) {
        auto otro = b.find(ruta);
        if (otro == b.end() || otro->second != bytes) r += ruta + " ";
    }
    for (const auto& [ruta, bytes] : b)
        if (!a.count(ruta)) r += ruta + " ";
    return r;
}

} // namespace

// Each test function starts from its own program folder, configurations, recorder and window,
// because Qt Test calls init before it and cleanup after it. Tests may therefore delete files or
// change the global configuration without restoring anything.
class PruebaConfiguracion : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramaTemporal> programa;
    std::unique_ptr<InteraccionGrabadora> grabadora;
    std::unique_ptr<TfrmConfiguracion> frm;

    // Selects by exact text, so the tests don't depend on the order of the entries. A missing text
    // is recorded as a failure and the selection stays as it was, but QVERIFY2 returns only from
    // this helper: the calling test runs on.
    void Elegir(QComboBox* c, const QString& texto) {
        int i = c->findText(texto);
        QVERIFY2(i >= 0, qPrintable(texto));
        c->setCurrentIndex(i);
    }

private slots:
    // The folder comes first and the window last, so that the configurations and the recorder are
    // in place before any window code runs.
    void init() {
        programa = std::make_unique<ProgramaTemporal>();
        CrearConfiguraciones();
        grabadora = std::make_unique<InteraccionGrabadora>();
        frm = std::make_unique<TfrmConfiguracion>();
        // The colour and file choosers are replaced by functions that answer at once with nothing
        // chosen, since a real dialog would wait for a person. A test that needs a choice puts its
        // own function here after init.
        frm->elegirColor = [](uint32_t&) { return false; };
        frm->formatearMuestra = [](QPlainTextEdit* c, const QString& t, bool rico,
                                   const GestorNodos* nodos) {
            FormatearTexto(c, &t, rico ? USO_EDITOR : USO_EDITOR_SIN_COLOR, nodos);
        };
        // The converter belongs to the class and not to this window, unlike the functions assigned
        // to frm around it.
        TfrmConfiguracion::PonerConversorColor(ColorQt);
        frm->elegirFichero = [](const QString&, const QString&, const QString&) {
            return std::string();
        };
    }
    // Takes things down in the reverse order of init, so the window goes while the configurations
    // and the folder still exist. Qt Test also runs this after a failed test.
    void cleanup() {
        frm.reset();
        grabadora.reset();
        DestruirConfiguraciones();
        programa.reset();
    }

    // Follows one new type and one new node from the edit boxes to the files. Each refusal is
    // provoked with a single wrong value and then corrected within the same edit, which shows that
    // a refused edit stays open with its contents.
    void TypeNodeAndFieldAddedAreFoundByTheCommandLine() {
        QVERIFY(frm->CargarPaginas());
        frm->Carpetas->setCurrentIndex(TfrmConfiguracion::PAGINA_TIPOS);
        frm->paginaTipos->TiposSbNuevoClick();
        frm->paginaTipos->TiposEdNombre->setText("SF Widget");
        frm->paginaTipos->TiposEdIcono->setText("TSFBool.bmp");
        // Only the name is wrong here, as it has a space; the icon is one that is accepted further
        // down. At the next attempt the name is right and only the icon's size, 30 x 30, is wrong,
        // so each message can have just one cause.
        frm->paginaTipos->TiposSbAnadirEditarClick();
        QCOMPARE(grabadora->Textos().back(), std::string("the type's name must have only a word."));
        QVERIFY(frm->paginaTipos->editandoTipo);
        frm->paginaTipos->TiposEdNombre->setText("SFWidget");
        frm->paginaTipos->TiposEdIcono->setText("Nodo X3D.bmp"); // 30 x 30
        frm->paginaTipos->TiposSbAnadirEditarClick();
        QCOMPARE(grabadora->Textos().back(), std::string("The image size must be  20x20."));
        frm->paginaTipos->TiposEdIcono->setText("TSFBool.bmp");
        Elegir(frm->paginaTipos->TiposCbHijos, "SFNode");
        frm->paginaTipos->TiposSbAnadirEditarClick();
        QVERIFY(!frm->paginaTipos->editandoTipo);
        QVERIFY(frm->Edicion().Tipos().BuscarTipo("SFWidget"));

        frm->Carpetas->setCurrentIndex(TfrmConfiguracion::PAGINA_NODOS);
        frm->paginaNodos->NodosSbNuevoClick();
        frm->paginaNodos->NodosCbNombre->setEditText("Gizmo");
        frm->paginaNodos->NodosEdTipo->setText("Others");
        frm->paginaNodos->NodosEdIcono->setText("NOthers.bmp");
        frm->paginaNodos->NodosMmDescripcion->setText("A thing with a part.");
        // The new node is still being edited, so a field is refused. The click on NodosSbEditar
        // below closes that edit, after which this same button starts a field.
        frm->paginaNodos->NodosSbNuevoCampoClick();
        QCOMPARE(grabadora->Textos().back(),
                 std::string("During the node edition its fields can not be modified."));
        frm->paginaNodos->NodosSbEditarClick();
        QVERIFY(!frm->paginaNodos->editandoNodo);
        QCOMPARE(frm->paginaNodos->NodosCbNombre->currentText(), QString("Gizmo"));
        frm->paginaNodos->NodosSbNuevoCampoClick();
        frm->paginaNodos->NodosEdNombreCampo->setText("part");
        Elegir(frm->paginaNodos->NodosCbTipoCampo, "SFWidget");
        // The field has a name and a type but no route type yet, which is the one thing this
        // message asks for.
        frm->paginaNodos->NodosSbEditarCampoClick();
        QCOMPARE(grabadora->Textos().back(),
                 std::string("You must select a ROUTE type for the field."));
        Elegir(frm->paginaNodos->NodosCbRutado, "outputOnly");
        frm->paginaNodos->NodosSbEditarCampoClick();
        QCOMPARE(frm->paginaNodos->NodosGrid->rowCount(), 1);
        QCOMPARE(frm->paginaNodos->NodosGrid->item(0, 3)->text(), QString("SFWidget"));
        // the type is deleted: the field keeps its name and gets it offered when edited
        frm->Carpetas->setCurrentIndex(TfrmConfiguracion::PAGINA_TIPOS);
        // The row is looked up by name, so the test doesn't rely on where the list places a new
        // type. The delete button then acts on the current row.
        const int widget = frm->Edicion().Tipos().IndiceTipo("SFWidget");
        frm->paginaTipos->TiposGrid->setCurrentCell(widget, 2);
        frm->paginaTipos->TiposSbBorrarClick();
        QVERIFY(!frm->Edicion().Tipos().BuscarTipo("SFWidget"));
        frm->Carpetas->setCurrentIndex(TfrmConfiguracion::PAGINA_NODOS);
        QCOMPARE(frm->paginaNodos->NodosGrid->item(0, 3)->text(), QString("SFWidget"));
        frm->paginaNodos->NodosSbEditarCampoClick();
        QCOMPARE(frm->paginaNodos->NodosCbTipoCampo->currentText(), QString("SFWidget"));
        // Closing the edit without touching the type must succeed even though no type of that name
        // exists at this point.
        frm->paginaNodos->NodosSbEditarCampoClick();
        QVERIFY(!frm->paginaNodos->editandoCampo);
        // and it is taken up again by a type of that name
        frm->Carpetas->setCurrentIndex(TfrmConfiguracion::PAGINA_TIPOS);
        frm->paginaTipos->TiposSbNuevoClick();
        frm->paginaTipos->TiposEdNombre->setText("SFWidget");
        frm->paginaTipos->TiposEdIcono->setText("TSFBool.bmp");
        Elegir(frm->paginaTipos->TiposCbHijos, "SFNode");
        frm->paginaTipos->TiposSbAnadirEditarClick();
        // Compares the type the field refers to with the one the catalogue finds, not their names.
        // The grid would show the same text for a field that had kept only the name, so this is
        // what proves the link was made again.
        QCOMPARE(frm->Edicion().Nodos().BuscarNodo("Gizmo")->campos[0]->tipo,
                 frm->Edicion().Tipos().BuscarTipo("SFWidget"));

        // The refusals above are still in the recorder. They are dropped so that the list compared
        // below holds just what Accept says, in order: types first, then nodes.
        grabadora->mensajes.clear();
        frm->sbAceptarClick();
        QCOMPARE(frm->result(), int(QDialog::Accepted));
        QCOMPARE(grabadora->Textos(),
                 (std::vector<std::string>{
                     "The changes made in types will take effect the next time you run Tramoya.",
                     "The changes made in nodes will take effect the next time you run Tramoya."}));

        // The command line is run on the folder Accept has just written, so the node, its field
        // and its description must have reached the files and be readable from there.
        ResultadoCli r = EjecutarCli(programa->carpeta.string(), "nodes x3d Gizmo");
        QCOMPARE(r.estado, 0);
        QVERIFY2(r.salida.find("part") != std::string::npos, r.salida.c_str());
        QVERIFY2(r.salida.find("SFWidget") != std::string::npos, r.salida.c_str());
        QVERIFY2(r.salida.find("A thing with a part.") != std::string::npos, r.salida.c_str());
        const std::string nodos = ProgramaTemporal::Leer(programa->Ruta("Config/Nodos X3D.cfg"));
        // The spaces are part of the check: a change to the column layout of the node file breaks
        // this line even if the file still loads.
        QVERIFY(nodos.find("        ->    part               SFWidget") != std::string::npos);
    }

    // Goes through the five pages, 0 to 4, reloading the same window after each Cancel. Files and
    // the configuration in memory must both come out unchanged.
    void CancelAndDefaultThenCancelLeaveEveryFile() {
        const Ficheros antes = Instantanea(programa->carpeta);
        const std::string esquema = configuracion->TextoEsquemaColores();
        for (int pagina = 0; pagina < 5; ++pagina) {
            QVERIFY(frm->CargarPaginas());
            frm->Carpetas->setCurrentIndex(pagina);
            // some edits, then the page's defaults, then Cancel
            frm->paginaTipos->TiposSbBorrarTodoClick();
            // The page objects are called directly, so every round edits all these pages whichever
            // one is shown. Only the restore button depends on the shown page.
            frm->paginaNodos->NodosSbBorrarTodoClick();
            frm->paginaGeneral->edGenPrimeraLineaX3D->setText("changed");
            frm->paginaFuente->FntPaletaClick(6);
            frm->paginaFuente->FntPnlDestinoClick(frm->paginaFuente->FntPnlColorFondo);
            // The answer is set anew for the question each restore asks. The questions are not
            // cleared between rounds, so their number is the page index plus one: 1 after page 0,
            // 5 after page 4.
            grabadora->respuestas = {Respuesta::Si};
            frm->sbRestaurarClick();
            QCOMPARE(grabadora->preguntas.size(), size_t(pagina + 1));
            frm->sbCancelarClick();
            QCOMPARE(frm->result(), int(QDialog::Rejected));
        }
        // Index 1 is the question asked while page 1, the types, was shown.
        QCOMPARE(grabadora->preguntas[1],
                 std::string("The default X3D types will be loaded. Dou you wish to continue?"));
        // Comparing the list of paths with an empty string, instead of the two maps, makes a
        // failure print the files concerned. Files created or removed count as differences too.
        QCOMPARE(QString::fromStdString(Diferencias(Instantanea(programa->carpeta), antes)),
                 QString());
        QCOMPARE(configuracion->TextoEsquemaColores(), esquema);
        // The expected value comes from configuracionVD and not from a copy taken earlier, so this
        // relies on both configurations starting with the same first line.
        QCOMPARE(configuracion->primeraLineaX3D, configuracionVD->primeraLineaX3D);
    }

    void AcceptWithoutChangesWritesOnlyTheConfiguration() {
        Ficheros antes = Instantanea(programa->carpeta);
        std::vector<std::string> valores;
        // Values are numbered from 1 to NUM_VALORES inclusive, while the vector starts at 0; hence
        // the n - 1 when they are compared at the end.
        for (int n = 1; n <= Configuracion::NUM_VALORES; ++n)
            valores.push_back(configuracion->TextoValor(n));
        QVERIFY(frm->CargarPaginas());
        frm->CambiarConjunto(1); // both sets looked at
        frm->sbAceptarClick();
        // Accept announces each catalogue it takes as changed, so an empty list shows that looking
        // at both sets did not mark either one as edited.
        QVERIFY(grabadora->mensajes.empty());
        // General.cfg is rewritten with the same values; nothing else is written
        const std::string general = programa->Ruta("Config/General.cfg");
        // The rewritten file is removed from both maps so that the comparison covers all the
        // others. Its own contents are checked by value through a fresh Configuracion, which
        // allows its bytes to differ.
        Ficheros despues = Instantanea(programa->carpeta);
        antes.erase(general);
        despues.erase(general);
        QCOMPARE(QString::fromStdString(Diferencias(despues, antes)), QString());
        Configuracion leida("Config/General.cfg");
        for (int n = 1; n <= Configuracion::NUM_VALORES; ++n)
            QCOMPARE(leida.TextoValor(n), valores[n - 1]);
    }

    void DefaultTypesThenAcceptWritesTheDefaultsAndKeepsTheNodes() {
        QVERIFY(frm->CargarPaginas());
        frm->Carpetas->setCurrentIndex(TfrmConfiguracion::PAGINA_NODOS);
        frm->paginaNodos->NodosSbBorrarClick(); // the first node goes
        // The name now shown is the node that moved up into first place. It serves as the mark of
        // the deletion: it must still be first after the types are restored, and in the file after
        // Accept.
        const std::string primero = frm->paginaNodos->NodosCbNombre->currentText().toStdString();
        frm->Carpetas->setCurrentIndex(TfrmConfiguracion::PAGINA_TIPOS);
        // The list is emptied before the defaults are asked for, so finding SFVec3f in the written
        // file can only come from the restored defaults.
        frm->paginaTipos->TiposSbBorrarTodoClick();
        grabadora->respuestas = {Respuesta::Si};
        frm->sbRestaurarClick();
        // the Nodes page keeps its edit across the page change and the types' defaults
        frm->Carpetas->setCurrentIndex(TfrmConfiguracion::PAGINA_NODOS);
        QCOMPARE(frm->paginaNodos->NodosCbNombre->itemText(0).toStdString(), primero);
        frm->sbAceptarClick();
        QCOMPARE(ProgramaTemporal::Leer(programa->Ruta("Config/Tipos X3D.cfg")).find("SFVec3f") !=
                     std::string::npos,
                 true);
        // Both files are read back with new managers. The types go first because loading the nodes
        // needs them.
        GestorTipos tipos;
        QVERIFY(tipos.Cargar(programa->Ruta("Config/Tipos X3D.cfg"), 0));
        GestorNodos nodos;
        nodos.Cargar(programa->Ruta("Config/Nodos X3D.cfg"), 0, tipos);
        QCOMPARE(nodos.DameNodo(0)->nombre, primero);
    }

    void EmptyNodeCatalogueIsNotWritten() {
        const std::string antes = ProgramaTemporal::Leer(programa->Ruta("Config/Nodos X3D.cfg"));
        QVERIFY(frm->CargarPaginas());
        frm->paginaNodos->NodosSbBorrarTodoClick();
        QCOMPARE(frm->paginaNodos->NodosLbContador->text(), QString("Node 0 of 0"));
        frm->sbAceptarClick();
        // The notice of a change comes before the refusal, and the refusal keeps the earlier file
        // byte for byte.
        QCOMPARE(grabadora->Textos(),
                 (std::vector<std::string>{
                     "The changes made in nodes will take effect the next time you run Tramoya.",
                     "You must declare one node at least."}));
        QCOMPARE(ProgramaTemporal::Leer(programa->Ruta("Config/Nodos X3D.cfg")), antes);
    }

    void MissingAutotextOpensWithAnEmptyPage() {
        // Removed before CargarPaginas, which is where the file is looked for. Its absence gives a
        // message but the load still succeeds, whereas a missing node catalogue keeps the window
        // from opening.
        std::filesystem::remove(programa->Ruta("Config/AutoTexto.cfg"));
        QVERIFY(frm->CargarPaginas());
        QCOMPARE(grabadora->Textos(),
                 (std::vector<std::string>{"The following file doesn't exist: " +
                                           programa->Ruta("Config/AutoTexto.cfg")}));
        QCOMPARE(frm->paginaAutoTexto->lbExtensionesAT->count(), 0);
        frm->paginaAutoTexto->btnNuevoATClick();
        // The identifier and extension are written between < and > in the file, as the last check
        // shows, so neither may contain them. The text itself may, as <Sphere/> does.
        frm->paginaAutoTexto->edElementoAT->setText("Sphere<1>");
        frm->paginaAutoTexto->edExtensionAT->setText("x3d");
        frm->paginaAutoTexto->mmAT->setPlainText("<Sphere/>");
        frm->paginaAutoTexto->btnEditarATClick();
        QCOMPARE(grabadora->Textos().back(),
                 std::string("The element's identifier and extension can not contain the "
                             "characters < and >."));
        QVERIFY(frm->paginaAutoTexto->editandoAT);
        frm->paginaAutoTexto->edElementoAT->setText("Sphere");
        frm->paginaAutoTexto->btnEditarATClick();
        QVERIFY(!frm->paginaAutoTexto->editandoAT);
        // The extension was typed as x3d and is listed, and later written, in capitals.
        QCOMPARE(frm->paginaAutoTexto->lbExtensionesAT->item(0)->text(), QString("X3D"));
        frm->sbAceptarClick();
        // Accept creates the file that was missing. The comparison is exact, so the CR LF line
        // ends count.
        QCOMPARE(ProgramaTemporal::Leer(programa->Ruta("Config/AutoTexto.cfg")),
                 std::string("-> ELEMENTO: <Sphere> <X3D>\r\n<Sphere/>\r\n"));
    }

    void ColoursAreStoredRedLowAndShownRight() {
        QVERIFY(frm->CargarPaginas());
        // The palette click only picks the colour; the click on a destination panel applies it.
        // For the properties panel the element must be selected in between, since the colour goes
        // to the current row, here Strings, stored as CADENA.
        frm->paginaFuente->FntPaletaClick(6);                // clRed, 0x0000FF
        frm->paginaFuente->FntLbElementos->setCurrentRow(1); // Strings
        frm->paginaFuente->FntPnlDestinoClick(frm->paginaFuente->FntPnlColorProps);
        frm->paginaFuente->FntPaletaClick(10); // clNavy, 0x800000
        frm->paginaFuente->FntPnlDestinoClick(frm->paginaFuente->FntPnlColorFondo);
        // Red sits in the low byte and blue in the high one: 0x800000 has blue 0x80 = 128 and
        // nothing else, so the background shows as (0, 0, 128). Read the other way round it would
        // be a dark red.
        QCOMPARE(frm->paginaFuente->FntMuestra->palette().color(QPalette::Base), QColor(0, 0, 128));
        // the preview colours but the configuration is unchanged until Accept
        QCOMPARE(configuracion->colorFondo, configuracionVD->colorFondo);
        frm->sbAceptarClick();
        QCOMPARE(configuracion->esquema[CADENA].color, ColorTexto(0x0000FF));
        QCOMPARE(configuracion->colorFondo, ColorTexto(0x800000));
        // The file holds the colour by its name, clRed, not as a number.
        QVERIFY(
            ProgramaTemporal::Leer(programa->Ruta("Config/General.cfg")).find("CADENA: -- clRed") !=
            std::string::npos);
        QCOMPARE(ColorQt(0x0000FF), QColor(255, 0, 0));
    }

    void FontsMissingOnTheSystemShowTheSubstitute() {
        // Set before the pages are loaded, because they take their values from the configuration
        // at that moment.
        configuracion->fuente = "No Such Font Family";
        QVERIFY(frm->CargarPaginas());
        // The expected family is asked of the system, so the test holds on machines with different
        // fixed fonts.
        const QString fija = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
        QCOMPARE(FamiliaCodigo(configuracion->fuente), fija);
        QVERIFY(frm->paginaFuente->FntLbFuenteUsada->text().startsWith("Shown with: "));
        QCOMPARE(frm->paginaFuente->FntMuestra->font().family(), fija);
        frm->sbAceptarClick();
        // the name stays as configured when it was only shown through its substitute
        QCOMPARE(configuracion->fuente, std::string("No Such Font Family"));
    }

    void GeneralPageAndViewerChoice() {
        QVERIFY(frm->CargarPaginas());
        QString filtro;
        // The function keeps a reference to the local filtro, so the chooser must not be opened
        // once this test has returned.
        frm->elegirFichero = [&filtro](const QString&, const QString&, const QString& f) {
            filtro = f;
            return std::string("/usr/bin/view3dscene");
        };
        frm->paginaGeneral->GenVisorClick(frm->paginaGeneral->edGenVisorX3D);
        QCOMPARE(filtro, QString("All files (*)"));
        frm->paginaGeneral->rbGenHerramientasBarra->setChecked(true);
        // Index -1 leaves the box with nothing selected. Accept must then keep the previous value,
        // which is checked against the default, instead of storing an empty one.
        frm->paginaGeneral->comboGenJustificado->setCurrentIndex(-1);
        Elegir(frm->paginaGeneral->comboGenRetardoAC, "1500");
        frm->paginaGeneral->edGenNodosSinAnidamiento->setText("Group Switch");
        frm->sbAceptarClick();
        QCOMPARE(configuracion->visorX3D, std::string("/usr/bin/view3dscene"));
        QCOMPARE(configuracion->disposicionHerramientas, std::string("BARRA"));
        QCOMPARE(configuracion->anidamiento, configuracionVD->anidamiento);
        QCOMPARE(configuracion->retardoAutocompletar, 1500);
        // The list is stored with a space added at both ends, so every name in it has a space on
        // each side: "Group Switch" becomes " Group Switch ".
        QCOMPARE(configuracion->nodosSinAnidamiento, std::string(" Group Switch "));
    }

    void MissingCatalogueKeepsTheWindowClosed() {
        const std::string ruta = programa->Ruta("Config/Nodos X3D.cfg");
        std::filesystem::remove(ruta);
        // The page asked for is the fonts page, yet the missing node catalogue is enough to
        // refuse. The call returns false without waiting for a click.
        QVERIFY(!frm->MostrarConfiguracion(TfrmConfiguracion::PAGINA_FUENTE));
        QCOMPARE(grabadora->Textos(),
                 std::vector<std::string>{"The following file doesn't exist: " + ruta});
        QVERIFY(!frm->isVisible());
    }

    void BothSetsKeepTheirEditsUntilAccept() {
        QVERIFY(frm->CargarPaginas());
        frm->Carpetas->setCurrentIndex(TfrmConfiguracion::PAGINA_NODOS);
        frm->paginaNodos->NodosMostrar(frm->Edicion().Nodos().IndiceNodo("Transform"));
        frm->paginaNodos->NodosSbBorrarCampoClick(); // the first field of Transform
        // Counted after the deletion, so this is the number expected both on coming back to the
        // set and in the file.
        const int camposX3D = frm->Edicion().Nodos().BuscarNodo("Transform")->NumCampos();
        frm->CambiarConjunto(1);
        QCOMPARE(frm->paginaNodos->NodosGrupo->title(), QString("QVR Nodes"));
        QCOMPARE(frm->paginaNodos->NodosCbNombre->currentText(),
                 QString("Transform")); // same name shown
        frm->Carpetas->setCurrentIndex(TfrmConfiguracion::PAGINA_TIPOS);
        QCOMPARE(frm->paginaTipos->TiposGrupo->title(), QString("QVR Type List."));
        frm->paginaTipos->TiposSbBorrarClick();
        const int tiposQVR = frm->Edicion().Tipos().NumTipos();
        frm->CambiarConjunto(0);
        // Switching sets with edits pending asks nothing, because each set keeps its own edited
        // copy until Accept.
        QVERIFY(grabadora->preguntas.empty());
        QCOMPARE(frm->Edicion().Nodos().BuscarNodo("Transform")->NumCampos(), camposX3D);
        frm->sbAceptarClick();
        GestorTipos tipos;
        QVERIFY(tipos.Cargar(programa->Ruta("Config/Tipos QVR.cfg"), 1));
        QCOMPARE(tipos.NumTipos(), tiposQVR);
        // The same manager is loaded again with the X3D types. This has to come after the QVR
        // count and before the nodes, which are read against these types.
        QVERIFY(tipos.Cargar(programa->Ruta("Config/Tipos X3D.cfg"), 0));
        GestorNodos nodos;
        nodos.Cargar(programa->Ruta("Config/Nodos X3D.cfg"), 0, tipos);
        QCOMPARE(nodos.BuscarNodo("Transform")->NumCampos(), camposX3D);
    }

    void SetButtonsOfBothCataloguePagesSwitchTheSet() {
        QVERIFY(frm->CargarPaginas());
        // The sets alternate from row to row, so each click has a change to make. Both titles are
        // checked every time, because a button on one page must also switch the other page.
        const struct {
            QPushButton* boton;
            int conjunto;
            const char *tipos, *nodos;
        } casos[] = {
            {frm->paginaTipos->TiposSbQVR, ESCENA_QVR, "QVR Type List.", "QVR Nodes"},
            {frm->paginaTipos->TiposSbX3D, ESCENA_X3D, " X3D Type List.", "X3D Nodes"},
            {frm->paginaNodos->NodosSbQVR, ESCENA_QVR, "QVR Type List.", "QVR Nodes"},
            {frm->paginaNodos->NodosSbX3D, ESCENA_X3D, " X3D Type List.", "X3D Nodes"},
        };
        for (const auto& c : casos) {
            c.boton->click();
            QCOMPARE(frm->conjunto, c.conjunto);
            QCOMPARE(frm->paginaTipos->TiposGrupo->title(), QString(c.tipos));
            QCOMPARE(frm->paginaNodos->NodosGrupo->title(), QString(c.nodos));
        }
        // not while a type is edited
        frm->paginaTipos->TiposSbNuevoClick();
        // The last row left the X3D set active, so a QVR click that got through would be seen in
        // the next check.
        frm->paginaNodos->NodosSbQVR->click();
        QCOMPARE(frm->conjunto, int(ESCENA_X3D));
    }

    void ShownModallyOnAPage() {
        // Pages run from 0 to 4, so 5 is refused at once. No timer is set yet to close the window,
        // and a modal window opened here would block the test.
        QVERIFY(!frm->MostrarConfiguracion(5));
        std::string pagina;
        // Has to be set before the modal call, which runs the event loop and returns only when the
        // window closes. The page name is just stored and compared afterwards, because a failed
        // check in here would leave the lambda before the click on Cancel.
        QTimer::singleShot(50, frm.get(), [this, &pagina] {
            pagina = frm->NombrePagina();
            // TRAMOYA_CAPTURAS=folder keeps a picture of every page, to look at
            if (const char* carpeta = std::getenv("TRAMOYA_CAPTURAS"))
                for (int i = 0; i < frm->Carpetas->count(); ++i) {
                    frm->Carpetas->setCurrentIndex(i);
                    // Gives the page time to be laid out and painted before it is grabbed. The
                    // folder must already exist, since saving does not create it; the file for the
                    // AutoTexto page is ajustes-AutoTexto.png.
                    QTest::qWait(100);
                    frm->grab().save(QString(carpeta) + "/ajustes-" +
                                     QString::fromStdString(frm->NombrePagina()) + ".png");
                }
            // Ends the modal call below, which then returns false because the window was
            // cancelled.
            frm->sbCancelar->click();
        });
        QVERIFY(!frm->MostrarConfiguracion(TfrmConfiguracion::PAGINA_AUTOTEXTO));
        QCOMPARE(pagina, std::string("AutoTexto"));
    }
};

// Provides main with an application object and runs each private slot except init and cleanup as a
// test. The moc file is included after it because the Q_OBJECT class is declared in this source
// file and not in a header.
QTEST_MAIN(PruebaConfiguracion)
#include "test_TfrmConfiguracion.moc"
