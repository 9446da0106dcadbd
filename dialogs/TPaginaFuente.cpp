/*
 * Shows the font settings, lets colours be taken and placed, and redraws an example from the
 * values on the page. Poner spreads an AjustesFuente over the controls and Leer gathers one back,
 * for Guardar as well as for the example. The bold, italic and colour of the listed elements live
 * in registros, because their controls show one element at a time. A colour travels from the
 * palette or the "Others" button to FntPnlSeleccionado, and from there to the destination panel
 * clicked. The flag cargando keeps the change handlers quiet while code, not the user, sets the
 * controls.
 */
#include "dialogs/TPaginaFuente.h"

#include "catalog/Configuracion.h"
#include "dialogs/QtAjustes.h"
#include "dialogs/TfrmConfiguracion.h"
#include "widgets/QtFuentes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The palette panels, 01 to 20, red in the low byte.
constexpr std::array<ColorTexto, 20> kPaleta = {0xFFFFFF, 0xFFFF00, 0xD8E900, 0xDF967A, 0xFF0000,
                                                0x00FF00, 0x0000FF, 0x6778FF, 0xFF00FF, 0x00FFFF,
                                                0x800000, 0x008080, 0x008000, 0x000080, 0x808000,
                                                0xD8E9EC, 0xC0C0C0, 0x99A8AC, 0x808080, 0x000000};

// The names hang together: Reloj drives Giro and Giro turns Caja, so a DEF renamed here must be
// renamed in the ROUTE lines too.
const char* const kMuestra =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE X3D PUBLIC \"ISO//Web3D//DTD X3D 3.0//EN\" "
    "\"http://www.web3d.org/specifications/x3d-3.0.dtd\">\n"
    "<X3D profile='Immersive' version='3.0'>\n"
    "  <Scene>\n"
    "    <!-- A box that turns -->\n"
    "    <Transform DEF='Caja' translation='0 1 0'>\n"
    "      <Shape>\n"
    "        <Appearance>\n"
    "          <Material diffuseColor='0.8 0.2 0.2'/>\n"
    "        </Appearance>\n"
    "        <Box size='2 2 2'/>\n"
    "      </Shape>\n"
    "    </Transform>\n"
    "    <TimeSensor DEF='Reloj' cycleInterval='4' loop='true'/>\n"
    "    <OrientationInterpolator DEF='Giro' key='0 0.5 1' "
    "keyValue='0 1 0 0 0 1 0 3.14 0 1 0 6.28'/>\n"
    "    <ROUTE fromNode='Reloj' fromField='fraction_changed' toNode='Giro' "
    "toField='set_fraction'/>\n"
    "    <ROUTE fromNode='Giro' fromField='value_changed' toNode='Caja' toField='rotation'/>\n"
    "  </Scene>\n"
    "</X3D>\n";

} // namespace

TPaginaFuente::TPaginaFuente(TfrmConfiguracion& ventana_) : ventana(ventana_) {
    auto* g = new QGridLayout(this);
    // The order matters: CrearGeneral and CrearElementos place controls made by CrearControles and
    // panels made by CrearDestinos, so both must have run before them.
    CrearControles();
    QGroupBox* paleta = CrearPaleta();
    CrearDestinos();
    QGroupBox* general = CrearGeneral();
    QGroupBox* elementos = CrearElementos();
    CrearMuestra();
    g->addWidget(general, 0, 0);
    g->addWidget(elementos, 0, 1);
    g->addWidget(paleta, 1, 0, 1, 2);
    g->addWidget(FntMuestra, 2, 0, 1, 2);
    g->setRowStretch(2, 1);
    // Connected last, so filling the combo boxes, which selects their first entry, does not set
    // off the example.
    Conectar();
}

void TPaginaFuente::CrearControles() {
    FntCbModo = Nombrado<QComboBox>("FntCbModo");
    FntCbModo->addItems({"Rich", "Simple"});
    FntCbFuente = Nombrado<QComboBox>("FntCbFuente");
    FntCbFuente->addItems(QFontDatabase::families());
    FntLbFuenteUsada = Nombrado<QLabel>("FntLbFuenteUsada");
    FntCbTamEditor = Nombrado<QComboBox>("FntCbTamEditor");
    FntCbTamCodigo = Nombrado<QComboBox>("FntCbTamCodigo");
    for (int t = 8; t <= 40; t += 2) {
        FntCbTamEditor->addItem(QString::number(t));
        FntCbTamCodigo->addItem(QString::number(t));
    }
    FntLbElementos = Nombrado<QListWidget>("FntLbElementos");
    // The row of an element is also its index in registros, so the list must keep the order of the
    // names.
    for (const char* n : AjustesFuente::nombres)
        FntLbElementos->addItem(n);
    FntCbNegrita = Nombrado<QCheckBox>("FntCbNegrita", "Bold");
    FntCbCursiva = Nombrado<QCheckBox>("FntCbCursiva", "Italic");
    FntCbNegritaGen = Nombrado<QCheckBox>("FntCbNegritaGen", "Bold");
    FntCbCursivaGen = Nombrado<QCheckBox>("FntCbCursivaGen", "Italic");
}

// The twenty colours to take from, the one taken and the one chosen with "Others".
QGroupBox* TPaginaFuente::CrearPaleta() {
    auto* paleta = new QGroupBox(" Colors ");
    auto* gp = new QGridLayout(paleta);
    for (int i = 0; i < 20; ++i) {
        // The number is padded to two digits: i = 8 gives FntPnl09 and i = 9 gives FntPnl10.
        std::string nombre = "FntPnl" + std::string(i < 9 ? "0" : "") + std::to_string(i + 1);
        FntPnl[i] = Panel(paleta, nombre.c_str());
        PonerColor(FntPnl[i], kPaleta[i]);
        // Two rows of ten: i = 13 lands in row 1, column 3.
        gp->addWidget(FntPnl[i], i / 10, i % 10);
        connect(FntPnl[i], &QPushButton::clicked, this, [this, i] { FntPaletaClick(i); });
    }
    FntPnlSeleccionado = Panel(paleta, "FntPnlSeleccionado", 30);
    FntPnlOtro = Panel(paleta, "FntPnlOtro", 30);
    btnOtros = Boton("Others", "btnOtros");
    gp->addWidget(new QLabel("Selected"), 2, 0, 1, 3);
    gp->addWidget(FntPnlSeleccionado, 2, 3, 1, 2);
    gp->addWidget(btnOtros, 2, 5, 1, 3);
    gp->addWidget(FntPnlOtro, 2, 8, 1, 2);
    connect(btnOtros, &QPushButton::clicked, this, &TPaginaFuente::btnOtrosClick);
    return paleta;
}

// The panels a taken colour is put into by a click.
void TPaginaFuente::CrearDestinos() {
    FntPnlColorFondo = Panel(this, "FntPnlColorFondo", 24);
    FntPnlColorProps = Panel(this, "FntPnlColorProps", 24);
    FntPnlColorGen = Panel(this, "FntPnlColorGen", 24);
    for (QPushButton* destino : {FntPnlColorFondo, FntPnlColorProps, FntPnlColorGen})
        connect(destino, &QPushButton::clicked, this,
                [this, destino] { FntPnlDestinoClick(destino); });
}

QGroupBox* TPaginaFuente::CrearGeneral() {
    auto* general = new QGroupBox(" General ");
    auto* gg = new QGridLayout(general);
    gg->addWidget(new QLabel("Mode"), 0, 0);
    gg->addWidget(FntCbModo, 0, 1);
    gg->addWidget(new QLabel("Font"), 1, 0);
    gg->addWidget(FntCbFuente, 1, 1);
    gg->addWidget(FntLbFuenteUsada, 2, 1);
    gg->addWidget(new QLabel("Editor size"), 3, 0);
    gg->addWidget(FntCbTamEditor, 3, 1);
    gg->addWidget(new QLabel("Code size"), 4, 0);
    gg->addWidget(FntCbTamCodigo, 4, 1);
    gg->addWidget(new QLabel("Background"), 5, 0);
    gg->addWidget(FntPnlColorFondo, 5, 1);
    gg->addWidget(new QLabel("Color"), 6, 0);
    gg->addWidget(FntPnlColorGen, 6, 1);
    gg->addWidget(FntCbNegritaGen, 7, 0);
    gg->addWidget(FntCbCursivaGen, 7, 1);
    return general;
}

QGroupBox* TPaginaFuente::CrearElementos() {
    auto* elementos = new QGroupBox(" Elements ");
    auto* ge = new QGridLayout(elementos);
    ge->addWidget(FntLbElementos, 0, 0, 4, 1);
    ge->addWidget(FntCbNegrita, 0, 1);
    ge->addWidget(FntCbCursiva, 1, 1);
    ge->addWidget(new QLabel("Color"), 2, 1);
    ge->addWidget(FntPnlColorProps, 3, 1);
    return elementos;
}

void TPaginaFuente::CrearMuestra() {
    FntMuestra = Nombrado<QPlainTextEdit>("FntMuestra");
    FntMuestra->setReadOnly(true);
    FntMuestra->setLineWrapMode(QPlainTextEdit::NoWrap);
}

// Every change of a value redoes the example, except while the page is being filled.
void TPaginaFuente::Conectar() {
    auto refrescar = [this] {
        if (!cargando) ActualizarMuestra();
    };
    connect(FntCbModo, &QComboBox::currentIndexChanged, this, refrescar);
    // The label follows the font even during loading; only the example waits.
    connect(FntCbFuente, &QComboBox::currentIndexChanged, this, [this, refrescar] {
        FntLbFuenteUsada->setText("Shown with: " +
                                  QFontInfo(QFont(FntCbFuente->currentText())).family());
        refrescar();
    });
    connect(FntCbTamEditor, &QComboBox::currentIndexChanged, this, [this, refrescar] {
        // Remembers which size the example has to show, the editor's or the code's, as
        // ActualizarMuestra draws it in one size only.
        tamCodigoUltimo = false;
        refrescar();
    });
    connect(FntCbTamCodigo, &QComboBox::currentIndexChanged, this, [this, refrescar] {
        tamCodigoUltimo = true;
        refrescar();
    });
    for (QCheckBox* c : {FntCbNegritaGen, FntCbCursivaGen})
        connect(c, &QCheckBox::toggled, this, refrescar);
    for (QCheckBox* c : {FntCbNegrita, FntCbCursiva})
        connect(c, &QCheckBox::toggled, this, [this, refrescar] {
            int fila = FntLbElementos->currentRow();
            if (cargando || fila < 0) return;
            // Bit 1 is bold and bit 2 is italic, so both together give 3.
            registros[fila].estilo =
                (FntCbNegrita->isChecked() ? 1 : 0) + (FntCbCursiva->isChecked() ? 2 : 0);
            refrescar();
        });
    connect(FntLbElementos, &QListWidget::currentRowChanged, this, &TPaginaFuente::MostrarElemento);
}

void TPaginaFuente::Cargar() {
    // Kept besides the controls because Leer needs the configured font name, which the list may be
    // unable to show.
    fuenteCargada = AjustesFuente::Desde(*configuracion);
    Poner(fuenteCargada);
}

void TPaginaFuente::Restaurar() {
    Poner(AjustesFuente::Defecto(*configuracionVD));
    // Poner is silent, so the example has to be redone here. The configuration itself still holds
    // its old values until Guardar.
    ActualizarMuestra();
}

void TPaginaFuente::Guardar() const {
    Leer().Aplicar(*configuracion);
}

void TPaginaFuente::Poner(const AjustesFuente& a) {
    // Without the flag each setter below would redraw the example from a page filled only in part.
    cargando = true;
    FntCbModo->setCurrentIndex(a.textoEnriquecido ? 0 : 1);
    // a font the system lacks shows the family really used in its place
    const QString familia = FamiliaCodigo(a.fuente);
    // Tried in turn: the wanted family, then the family the system uses in its place, and finally
    // that family added at the top of the list. MatchFixedString ignores case.
    int i = FntCbFuente->findText(familia, Qt::MatchFixedString);
    if (i < 0) {
        const QString usada = QFontInfo(QFont(familia)).family();
        i = FntCbFuente->findText(usada, Qt::MatchFixedString);
        if (i < 0) {
            FntCbFuente->insertItem(0, usada);
            i = 0;
        }
    }
    FntCbFuente->setCurrentIndex(i);
    // Set here too, since no signal comes when the index was already the right one.
    FntLbFuenteUsada->setText("Shown with: " +
                              QFontInfo(QFont(FntCbFuente->currentText())).family());
    auto tam = [](QComboBox* c, int t) {
        int j = c->findText(QString::number(t));
        // The lists hold the even sizes from 8 to 40; a size outside them selects the first entry.
        c->setCurrentIndex(j < 0 ? 0 : j);
    };
    tam(FntCbTamEditor, a.tamFuenteEditor);
    tam(FntCbTamCodigo, a.tamFuenteCodigo);
    // Must follow the two size lists: their handlers set this flag even while loading.
    tamCodigoUltimo = false;
    PonerColor(FntPnlColorFondo, a.colorFondo);
    PonerColor(FntPnlColorGen, a.general.color);
    FntCbNegritaGen->setChecked(a.general.estilo & 1);
    FntCbCursivaGen->setChecked(a.general.estilo & 2);
    // Copied before the row is selected below, because MostrarElemento reads it.
    registros = a.registros;
    cargando = false;
    // Going through -1 makes the change to row 0 a real one; with row 0 already current no signal
    // would come and the element's controls would keep the former values.
    FntLbElementos->setCurrentRow(-1);
    FntLbElementos->setCurrentRow(0);
}

// Builds the settings from the controls alone and changes nothing, so it can be called at any
// moment, also just for the example.
AjustesFuente TPaginaFuente::Leer() const {
    AjustesFuente a;
    a.textoEnriquecido = FntCbModo->currentIndex() == 0;
    a.fuente = S(FntCbFuente->currentText());
    // keep the configured name when the list only shows its substitute
    const QString sustituta = FamiliaCodigo(fuenteCargada.fuente);
    // Holds only when the configured font is not installed and the list shows what replaces it.
    // The name then goes back unchanged, so passing through the page does not swap it for the
    // substitute.
    if (!ExisteFamilia(Q(fuenteCargada.fuente)) &&
        (FntCbFuente->currentText().compare(sustituta, Qt::CaseInsensitive) == 0 ||
         FntCbFuente->currentText().compare(QFontInfo(QFont(sustituta)).family(),
                                            Qt::CaseInsensitive) == 0))
        a.fuente = fuenteCargada.fuente;
    bool ok = false;
    a.tamFuenteEditor = FntCbTamEditor->currentText().toInt(&ok);
    // A text that is not a number, such as that of a list with nothing selected, counts as size
    // 10.
    if (!ok) a.tamFuenteEditor = 10;
    a.tamFuenteCodigo = FntCbTamCodigo->currentText().toInt(&ok);
    if (!ok) a.tamFuenteCodigo = 10;
    a.colorFondo = ColorDe(FntPnlColorFondo);
    a.general.color = ColorDe(FntPnlColorGen);
    a.general.estilo =
        (FntCbNegritaGen->isChecked() ? 1 : 0) + (FntCbCursivaGen->isChecked() ? 2 : 0);
    a.registros = registros;
    return a;
}

void TPaginaFuente::MostrarElemento(int fila) {
    if (fila < 0 || fila >= AjustesFuente::NUM_ELEMENTOS) return;
    // Keeps the check box handler from writing back halfway. Going from a plain element to one of
    // style 3, checking Bold while Italic is still off would store 1, and the italic would be lost
    // before the next line reads it.
    cargando = true;
    FntCbNegrita->setChecked(registros[fila].estilo & 1);
    FntCbCursiva->setChecked(registros[fila].estilo & 2);
    PonerColor(FntPnlColorProps, registros[fila].color);
    cargando = false;
}

void TPaginaFuente::FntPaletaClick(int indice) {
    // Only takes the colour; nothing in the settings changes until a destination panel is clicked.
    if (indice >= 0 && indice < 20) PonerColor(FntPnlSeleccionado, ColorDe(FntPnl[indice]));
}

void TPaginaFuente::btnOtrosClick() {
    uint32_t color = ColorDe(FntPnlOtro);
    // The chooser starts from the last "Others" colour and changes the variable in place. With no
    // chooser set, or when it returns false, both panels keep their colours.
    if (!ventana.elegirColor || !ventana.elegirColor(color)) return;
    PonerColor(FntPnlOtro, color);
    PonerColor(FntPnlSeleccionado, color);
}

void TPaginaFuente::FntPnlDestinoClick(QPushButton* destino) {
    PonerColor(destino, ColorDe(FntPnlSeleccionado));
    if (destino == FntPnlColorProps) {
        int fila = FntLbElementos->currentRow();
        // The panel shows just the current element, so the colour must also go into registros,
        // from which Leer takes it. The background and general colours are read from their own
        // panels.
        if (fila >= 0) registros[fila].color = ColorDe(FntPnlSeleccionado);
    }
    ActualizarMuestra();
}

void TPaginaFuente::ActualizarMuestra() {
    // The page can exist before there is a configuration to borrow for the formatting.
    if (!configuracion) return;
    // the page's values go into the configuration for the formatting, then back out
    const AjustesFuente guardada = AjustesFuente::Desde(*configuracion);
    AjustesFuente pagina = Leer();
    // The example is drawn in the editor size, so the code size takes its place when that list
    // changed last: with editor 10 and code 14 it shows 14. Only this local copy is altered, and
    // Guardar still stores both sizes.
    if (tamCodigoUltimo) pagina.tamFuenteEditor = pagina.tamFuenteCodigo;
    pagina.Aplicar(*configuracion);
    const QString texto = kMuestra;
    if (ventana.formatearMuestra) {
        ventana.formatearMuestra(FntMuestra, texto, pagina.textoEnriquecido,
                                 ventana.NodosMuestra());
    } else {
        // With no formatter set, the plain text still shows the page's background, general colour,
        // font and size, but not the colours of the elements.
        FntMuestra->setPlainText(texto);
        QPalette paleta = FntMuestra->palette();
        paleta.setColor(QPalette::Base, ColorVisible(pagina.colorFondo));
        paleta.setColor(QPalette::Text, ColorVisible(pagina.general.color));
        FntMuestra->setPalette(paleta);
        FntMuestra->setFont(FuenteOSistema(FamiliaCodigo(pagina.fuente), pagina.tamFuenteEditor));
    }
    // Has to run after every formatting: without it, values merely tried on the page would stay in
    // the configuration even if the window were cancelled.
    guardada.Aplicar(*configuracion);
}
