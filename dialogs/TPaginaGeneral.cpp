/*
 * Lays out the general settings and carries them between the controls and an AjustesGenerales.
 * Cargar takes them from configuracion and Restaurar from configuracionVD, both through Poner, and
 * Guardar applies what Leer collects to configuracion. The controls are the only place where
 * changes wait, so nothing reaches the configuration before Guardar. Both configuration objects
 * must exist before these calls.
 */
#include "dialogs/TPaginaGeneral.h"

#include "base/Utilidad.h"
#include "catalog/Configuracion.h"
#include "dialogs/QtAjustes.h"
#include "dialogs/TfrmConfiguracion.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The layout makes the control a child of the box, so disabling or deleting the box does the same
// to the control.
QGroupBox* Grupo(const char* titulo, QWidget* control) {
    auto* gb = new QGroupBox(titulo);
    auto* l = new QHBoxLayout(gb);
    l->addWidget(control);
    return gb;
}

} // namespace

TPaginaGeneral::TPaginaGeneral(TfrmConfiguracion& ventana_) : ventana(ventana_) {
    auto* g = new QGridLayout(this);
    // The edit boxes are made first because CrearVisor places the two viewer boxes and ties their
    // buttons to them.
    edGenPrimeraLineaQVR = Edit("edGenPrimeraLineaQVR");
    edGenPrimeraLineaX3D = Edit("edGenPrimeraLineaX3D");
    edGenPalabrasReservadas = Edit("edGenPalabrasReservadas");
    edGenNodosSinAnidamiento = Edit("edGenNodosSinAnidamiento");
    edGenVisorX3D = Edit("edGenVisorX3D");
    edGenVisorQVR = Edit("edGenVisorQVR");
    edGenUIT = Edit("edGenUIT");
    g->addWidget(Grupo(" First Line QVR  ", edGenPrimeraLineaQVR), 0, 0);
    g->addWidget(Grupo(" First Line X3D  ", edGenPrimeraLineaX3D), 0, 1);
    g->addWidget(Grupo(" Reserved Words (Editor) ", edGenPalabrasReservadas), 1, 0, 1, 2);
    g->addWidget(Grupo(" Non Justify Nodes ", edGenNodosSinAnidamiento), 2, 0, 1, 2);
    QGroupBox* herramientas = CrearHerramientas();
    QGroupBox* escena = CrearEscena();
    g->addWidget(herramientas, 3, 0);
    g->addWidget(escena, 3, 1);
    g->addWidget(CrearVisor(" X3D Viewer ", edGenVisorX3D, "sbGenVisorX3D"), 4, 0, 1, 2);
    g->addWidget(CrearVisor(" QVR Viewer ", edGenVisorQVR, "sbGenVisorQVR"), 5, 0, 1, 2);
    cbUsarConsolaQVR = Nombrado<QCheckBox>("cbUsarConsolaQVR", "Use QVR Console (MS-DOS).");
    g->addWidget(cbUsarConsolaQVR, 6, 0, 1, 2);
    auto* uit = Grupo(" QVR User Interface Toolkit's URL  (not used at the moment) ", edGenUIT);
    // Disabling the group also locks the edit box inside it. Its text is still filled by Poner and
    // returned by Leer, so the stored address passes through unchanged.
    uit->setEnabled(false);
    g->addWidget(uit, 7, 0, 1, 2);
    // Must run before the lines below, which place the check boxes and lists it creates.
    CrearCasillas();
    g->addWidget(cbGenAutoCompletar, 8, 0);
    g->addWidget(cbGenNombrarNodos, 8, 1);
    g->addWidget(Grupo(" Justify Level ", comboGenJustificado), 9, 0);
    g->addWidget(Grupo(" AutoComplete Delay (ms) ", comboGenRetardoAC), 9, 1);
    g->setRowStretch(10, 1);
}

// Radio buttons with the same parent exclude each other, so having a group box of their own keeps
// this choice independent of the initial scene.
QGroupBox* TPaginaGeneral::CrearHerramientas() {
    auto* herramientas = new QGroupBox(" Tools ");
    auto* lh = new QHBoxLayout(herramientas);
    rbGenHerramientasVentana = Nombrado<QRadioButton>("rbGenHerramientasVentana", "Window");
    rbGenHerramientasBarra = Nombrado<QRadioButton>("rbGenHerramientasBarra", "Bar");
    rbGenHerramientasOcultar = Nombrado<QRadioButton>("rbGenHerramientasOcultar", "Hide");
    lh->addWidget(rbGenHerramientasVentana);
    lh->addWidget(rbGenHerramientasBarra);
    lh->addWidget(rbGenHerramientasOcultar);
    return herramientas;
}

QGroupBox* TPaginaGeneral::CrearEscena() {
    auto* escena = new QGroupBox(" Initial Scene  ");
    auto* le = new QHBoxLayout(escena);
    rbGenEscenaIniQVR = Nombrado<QRadioButton>("rbGenEscenaIniQVR", "QVR");
    rbGenEscenaIniX3D = Nombrado<QRadioButton>("rbGenEscenaIniX3D", "X3D");
    le->addWidget(rbGenEscenaIniQVR);
    le->addWidget(rbGenEscenaIniX3D);
    return escena;
}

QGroupBox* TPaginaGeneral::CrearVisor(const char* titulo, QLineEdit* edit, const char* nombre) {
    auto* gb = new QGroupBox(titulo);
    auto* l = new QHBoxLayout(gb);
    auto* examinar = Boton("...", nombre);
    l->addWidget(edit);
    l->addWidget(examinar);
    // The edit box is captured by value, so one handler serves both viewers and each button fills
    // the box beside it.
    connect(examinar, &QPushButton::clicked, this, [this, edit] { GenVisorClick(edit); });
    return gb;
}

void TPaginaGeneral::CrearCasillas() {
    cbGenAutoCompletar = Nombrado<QCheckBox>("cbGenAutoCompletar", "AutoComplete in X3D/QVR files");
    cbGenNombrarNodos = Nombrado<QCheckBox>("cbGenNombrarNodos", "Automatic Nodes Naming");
    comboGenJustificado = Nombrado<QComboBox>("comboGenJustificado");
    // Entries run from 0 to 30, so here the index equals the value.
    for (int i = 0; i <= 30; ++i)
        comboGenJustificado->addItem(QString::number(i));
    comboGenRetardoAC = Nombrado<QComboBox>("comboGenRetardoAC");
    // Twenty steps of 500 ms: index 0 is 500 and index 3 is 2000.
    for (int i = 500; i <= 10000; i += 500)
        comboGenRetardoAC->addItem(QString::number(i));
}

void TPaginaGeneral::Cargar() {
    Poner(AjustesGenerales::Desde(*configuracion));
}

void TPaginaGeneral::Restaurar() {
    // Only the controls take the defaults; configuracion keeps its values until Guardar.
    Poner(AjustesGenerales::Desde(*configuracionVD));
}

void TPaginaGeneral::Guardar() const {
    Leer().Aplicar(*configuracion);
}

void TPaginaGeneral::Poner(const AjustesGenerales& a) {
    edGenPrimeraLineaQVR->setText(Q(a.primeraLineaQVR));
    edGenPrimeraLineaX3D->setText(Q(a.primeraLineaX3D));
    edGenPalabrasReservadas->setText(Q(a.palabrasReservadas));
    edGenNodosSinAnidamiento->setText(Q(a.nodosSinAnidamiento));
    // Qt ignores unchecking the checked button of an exclusive group; it goes off when another is
    // checked. The order of these three lines is therefore free, and a text matching none of them
    // leaves the choice as it was.
    rbGenHerramientasVentana->setChecked(a.disposicionHerramientas == "VENTANA");
    rbGenHerramientasBarra->setChecked(a.disposicionHerramientas == "BARRA");
    rbGenHerramientasOcultar->setChecked(a.disposicionHerramientas == "OCULTA");
    rbGenEscenaIniQVR->setChecked(a.tipoEscenaPorDefecto == ESCENA_QVR);
    // Any type other than ESCENA_QVR is shown as X3D, so one of the two is always checked.
    rbGenEscenaIniX3D->setChecked(a.tipoEscenaPorDefecto != ESCENA_QVR);
    edGenVisorX3D->setText(Q(a.visorX3D));
    edGenVisorQVR->setText(Q(a.visorQVR));
    cbUsarConsolaQVR->setChecked(a.consolaQVR);
    edGenUIT->setText(Q(a.urlToolkit));
    cbGenAutoCompletar->setChecked(a.autocompletar);
    cbGenNombrarNodos->setChecked(a.nombrePorDefecto);
    // Looked up by text. A value without an entry, such as a level of 45, gives -1 and leaves the
    // list with nothing selected.
    comboGenJustificado->setCurrentIndex(
        comboGenJustificado->findText(QString::number(a.anidamiento)));
    comboGenRetardoAC->setCurrentIndex(
        comboGenRetardoAC->findText(QString::number(a.retardoAutocompletar)));
}

AjustesGenerales TPaginaGeneral::Leer() const {
    // Starts from the current configuration, so a field that has no control here keeps its value,
    // and so does the tools layout when none of its three buttons is checked.
    AjustesGenerales a = AjustesGenerales::Desde(*configuracion);
    a.primeraLineaQVR = S(edGenPrimeraLineaQVR->text());
    a.primeraLineaX3D = S(edGenPrimeraLineaX3D->text());
    a.palabrasReservadas = S(edGenPalabrasReservadas->text());
    a.nodosSinAnidamiento = S(edGenNodosSinAnidamiento->text());
    if (rbGenHerramientasVentana->isChecked()) a.disposicionHerramientas = "VENTANA";
    if (rbGenHerramientasBarra->isChecked()) a.disposicionHerramientas = "BARRA";
    if (rbGenHerramientasOcultar->isChecked()) a.disposicionHerramientas = "OCULTA";
    a.tipoEscenaPorDefecto = rbGenEscenaIniQVR->isChecked() ? 1 : 0;
    a.visorX3D = S(edGenVisorX3D->text());
    a.visorQVR = S(edGenVisorQVR->text());
    a.consolaQVR = cbUsarConsolaQVR->isChecked();
    a.urlToolkit = S(edGenUIT->text());
    a.autocompletar = cbGenAutoCompletar->isChecked();
    a.nombrePorDefecto = cbGenNombrarNodos->isChecked();
    bool ok = false;
    int n = comboGenJustificado->currentText().toInt(&ok);
    // A list with nothing selected gives -1, both here and for the delay below; a selected "4"
    // gives 4.
    a.anidamiento = comboGenJustificado->currentIndex() >= 0 && ok ? n : -1;
    n = comboGenRetardoAC->currentText().toInt(&ok);
    a.retardoAutocompletar = comboGenRetardoAC->currentIndex() >= 0 && ok ? n : -1;
    return a;
}

void TPaginaGeneral::GenVisorClick(QLineEdit* destino) {
    // a viewer on this system is any program file: every file is shown
    std::string elegido =
        ventana.elegirFichero
            ? ventana.elegirFichero("Viewer", Q(ExpandirInicio(configuracion->ultimaCarpeta)),
                                    "All files (*)")
            : std::string();
    // An empty result, from a chooser that returned nothing or from none being set, keeps the path
    // already in the box. A chosen path goes only into the box and is stored with the rest by
    // Guardar.
    if (!elegido.empty()) destino->setText(Q(elegido));
}
