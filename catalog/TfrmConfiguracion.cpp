/*
 * Builds and runs the modal settings dialog, whose pages cover the font, the type and node
 * catalogues, the autotext and the general options. Opening it copies the settings into the
 * controls and reads the catalogues and the autotext into copies in memory; edits change those
 * controls and copies. Accept writes them back, while Cancel drops them, so nothing is saved
 * before Accept. Each list page has an editing flag that locks its lists and turns Edit into Save,
 * and the flag must be cleared before the page is refilled because the selection handlers return
 * early while it is set. The flag cargando does the same job for signals fired while the code
 * itself fills controls. The font sample borrows the live configuration for one redraw and then
 * puts the old values back.
 */
#include "catalog/TfrmConfiguracion.h"

#include "base/Interaccion.h"
#include "base/Utilidad.h"
#include "catalog/Configuracion.h"
#include "catalog/QtFuentes.h"
#include "catalog/ValidacionAjustes.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Text inside the program is UTF-8 in std::string, while the widgets use QString. Q and S are the
// two directions of that conversion, so a text read back from an untouched control equals the one
// put in.
QString Q(const std::string& t) {
    return QString::fromStdString(t);
}
std::string S(const QString& t) {
    return t.toStdString();
}

// The palette panels, 01 to 20, red in the low byte.
constexpr std::array<ColorTexto, 20> kPaleta = {0xFFFFFF, 0xFFFF00, 0xD8E900, 0xDF967A, 0xFF0000,
                                                0x00FF00, 0x0000FF, 0x6778FF, 0xFF00FF, 0x00FFFF,
                                                0x800000, 0x008080, 0x008000, 0x000080, 0x808000,
                                                0xD8E9EC, 0xC0C0C0, 0x99A8AC, 0x808080, 0x000000};

// Name of the dynamic property that holds a panel's real colour value. The style sheet holds the
// converted colour, from which a system colour could not be recovered.
constexpr const char* kColor = "colorTexto";

// The scene shown on the font page. It has a declaration, a comment, nested nodes, DEF names,
// several attribute kinds and ROUTE lines, so that changes to the different text elements have
// something to show on. It is X3D whichever node set the other pages show.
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

// The captions of NodosCbRutado. Row i here means code i of kCodigosAcceso, so both arrays must
// keep the same order and length.
const char* const kAccesos[] = {"initializeOnly", "inputOnly", "outputOnly", "inputOutput"};
// Translates a row of NodosCbRutado into the value stored in a field; NodosSeleccionarCampo
// searches it the other way round.
constexpr uint8_t kCodigosAcceso[] = {RUTADO_NINGUNO, RUTADO_ENTRADA, RUTADO_SALIDA,
                                      RUTADO_ENTRADA_SALIDA};
// Indexed with the low two bits of a field's rutado value, not with a combo box row, so this order
// is independent of the two arrays above and must not be rearranged to match them.
const char* const kImagenesRutado[] = {"RutadoNinguno.bmp", "RutadoSalida.bmp", "RutadoEntrada.bmp",
                                       "RutadoEntradaSalida.bmp"};

// Reads the value PonerColor stored. A panel without the property would read as 0, black; Panel
// avoids that by colouring every panel it makes.
ColorTexto ColorDe(const QPushButton* panel) {
    return panel->property(kColor).toUInt();
}

// Red in the low byte; a system colour as the application palette's text colour until the
// program gives the window its own conversion.
QColor ColorRGB(ColorTexto color) {
    // The high byte tells the two kinds of colour apart: with the system mark there, the low bytes
    // are not red, green and blue and must not be split as such.
    if ((color & 0xFF000000u) == Configuracion::COLOR_SISTEMA)
        return QPalette().color(QPalette::Text);
    // For example 0xDF967A gives red 0x7A (122), green 0x96 (150) and blue 0xDF (223), the reverse
    // of the usual RRGGBB reading.
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

// Conversion used for painting panels and the plain sample. It belongs to the whole program, not
// to one dialog, so a change through PonerConversorColor also reaches other instances of the
// window.
std::function<QColor(ColorTexto)> colorPaneles = ColorRGB;

// The one place where a panel gets its colour, which keeps the stored value and the painted one
// together. Setting the style sheet alone would leave ColorDe returning the old colour.
void PonerColor(QPushButton* panel, ColorTexto color) {
    // The value is stored unconverted, so a system colour shown and saved again stays a system
    // colour instead of turning into the RGB value it had on this desktop.
    panel->setProperty(kColor, color);
    panel->setStyleSheet("background-color: " + colorPaneles(color).name() +
                         "; border: 1px solid #555;");
}

// A colour panel is a flat, fixed-size button, which gives it a click signal without further code.
// It starts white so that ColorDe has a value to read from the start.
QPushButton* Panel(QWidget* padre, const char* nombre, int lado = 18) {
    auto* p = new QPushButton(padre);
    p->setObjectName(nombre);
    p->setFixedSize(lado, lado);
    p->setFlat(true);
    PonerColor(p, 0xFFFFFF);
    return p;
}

// The button is made without a parent; the layout it is added to hands it to the widget that owns
// that layout.
QPushButton* Boton(const QString& texto, const char* nombre) {
    auto* b = new QPushButton(texto);
    b->setObjectName(nombre);
    // Push buttons in a dialog are automatic default buttons unless told otherwise, and Enter
    // would then press one of them.
    b->setAutoDefault(false);
    return b;
}

// Like Boton, leaves the parent to the layout. The object name lets the box be found from outside
// by name.
QLineEdit* Edit(const char* nombre) {
    auto* e = new QLineEdit;
    e->setObjectName(nombre);
    return e;
}

// An empty path gives a null pixmap without trying to load a file; a label or icon set from it
// simply shows nothing.
QPixmap Imagen(const std::string& ruta) {
    return ruta.empty() ? QPixmap() : QPixmap(Q(ruta));
}

// Builds the file name from the word, for example "Nuevo" becomes BtnNuevo20.png in the images
// folder.
QIcon IconoBoton(const char* nombre) {
    return QIcon(Q(CarpetaImagenes() + "Btn" + nombre + "20.png"));
}

// The pictures of the entry buttons, chosen by caption; Edit turns into Save while editing.
void PonerIconos(QWidget* ventana) {
    // The captions must match those given to Boton letter by letter, including the leading space
    // of " New Element". A button whose caption is changed in one place alone loses its picture.
    static const std::pair<const char*, const char*> iconos[] = {{"New", "Nuevo"},
                                                                 {" New Element", "Nuevo"},
                                                                 {"Edit", "Editar"},
                                                                 {"Edit Element", "Editar"},
                                                                 {"Save", "Salvar"},
                                                                 {"Save Element", "Salvar"},
                                                                 {"Delete", "Eliminar"},
                                                                 {"Delete Element", "Eliminar"},
                                                                 {"Del. All", "EliminarTodo"},
                                                                 {"Clear", "Limpiar"},
                                                                 {"...", "Examinar"}};
    // Runs once, at the end of construction. The later swaps between Edit and Save set their icon
    // themselves in HabilitarTipos, HabilitarNodos and HabilitarAT, since this search is not
    // repeated.
    for (QPushButton* b : ventana->findChildren<QPushButton*>())
        for (const auto& [texto, icono] : iconos)
            if (b->text() == texto) b->setIcon(IconoBoton(icono));
}

// Enter in the page's edit boxes does nothing (the dialog's default button would close it).
class SinIntro : public QObject {
public:
    using QObject::QObject;
    // Returning true swallows the key press before the edit box sees it; other keys and other
    // events return false and go on as usual.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        int k = static_cast<QKeyEvent*>(e)->key();
        return k == Qt::Key_Return || k == Qt::Key_Enter;
    }
};

} // namespace

// The pages are created first because the icon pass and the Enter filter below look for existing
// child widgets. The order of the addTab calls fixes the page numbers that MostrarConfiguracion
// receives and that NombrePagina and sbRestaurarClick interpret, so a new page needs changes there
// too.
TfrmConfiguracion::TfrmConfiguracion(QWidget* parent) : QDialog(parent) {
    setObjectName("frmConfiguracion");
    setModal(true);
    Carpetas = new QTabWidget(this);
    Carpetas->setObjectName("Carpetas");
    Carpetas->addTab(CrearPaginaFuente(), "Font");
    Carpetas->addTab(CrearPaginaTipos(), "Types");
    Carpetas->addTab(CrearPaginaNodos(), "Nodes");
    Carpetas->addTab(CrearPaginaAutoTexto(), "Autotext");
    Carpetas->addTab(CrearPaginaGeneral(), "General");
    sbRestaurar = Boton("Default", "sbRestaurar");
    sbAyuda = Boton("Help", "sbAyuda");
    sbAceptar = Boton("Accept", "sbAceptar");
    sbCancelar = Boton("Cancel", "sbCancelar");
    auto* botones = new QHBoxLayout;
    botones->addWidget(sbRestaurar);
    botones->addWidget(sbAyuda);
    botones->addStretch();
    botones->addWidget(sbAceptar);
    botones->addWidget(sbCancelar);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Carpetas);
    todo->addLayout(botones);
    connect(sbRestaurar, &QPushButton::clicked, this, &TfrmConfiguracion::sbRestaurarClick);
    // The help function is looked up at the click, so it may be assigned after construction;
    // without one the button does nothing.
    connect(sbAyuda, &QPushButton::clicked, this, [this] {
        if (ayuda) ayuda();
    });
    connect(sbAceptar, &QPushButton::clicked, this, &TfrmConfiguracion::sbAceptarClick);
    connect(sbCancelar, &QPushButton::clicked, this, &TfrmConfiguracion::sbCancelarClick);
    // Keeps the name of the visible page in a property of the window, where outside code can read
    // it. MostrarConfiguracion sets it as well, because this signal is silent when the page does
    // not change.
    connect(Carpetas, &QTabWidget::currentChanged, this,
            [this] { setProperty("paginaActiva", Q(NombrePagina())); });
    PonerIconos(this);
    // One filter object, owned by the dialog, serves the edit boxes that exist at this point. The
    // multi-line autotext box is not a QLineEdit, so Enter still starts a new line there.
    auto* filtro = new SinIntro(this);
    for (QLineEdit* e : findChildren<QLineEdit*>())
        e->installEventFilter(filtro);

    // Default colour chooser, kept in a function member so that it can be replaced. The argument
    // is both the starting colour and the result; when the user cancels it stays as it was and the
    // answer is false.
    elegirColor = [this](uint32_t& color) {
        QColor c = QColorDialog::getColor(colorPaneles(color), this);
        if (!c.isValid()) return false;
        // Packs the colour back with red in the low byte, the inverse of ColorRGB: red 10, green
        // 20 and blue 30 become 0x1E140A.
        color = static_cast<uint32_t>(c.red()) | (static_cast<uint32_t>(c.green()) << 8) |
                (static_cast<uint32_t>(c.blue()) << 16);
        return true;
    };
    // Default file chooser, replaceable like elegirColor. It returns the full path, or an empty
    // string when the user cancels, which the callers take as "change nothing".
    elegirFichero = [this](const QString& titulo, const QString& carpeta, const QString& filtro) {
        QFileDialog d(this, titulo, carpeta, filtro);
        d.setOption(QFileDialog::DontUseNativeDialog);
        d.setFileMode(QFileDialog::ExistingFile);
        if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return std::string();
        return S(d.selectedFiles().front());
    };
    resize(760, 600);
}

TfrmConfiguracion::~TfrmConfiguracion() = default;

// ---------------------------------------------------------------- pages

QWidget* TfrmConfiguracion::CrearPaginaFuente() {
    // Created without a parent; the tab widget becomes its owner in addTab. The same holds for the
    // other pages.
    auto* p = new QWidget;
    auto* g = new QGridLayout(p);
    FntCbModo = new QComboBox;
    FntCbModo->setObjectName("FntCbModo");
    // The position carries the meaning: row 0 is rich text, which PonerFuente and LeerFuente rely
    // on.
    FntCbModo->addItems({"Rich", "Simple"});
    FntCbFuente = new QComboBox;
    FntCbFuente->setObjectName("FntCbFuente");
    FntCbFuente->addItems(QFontDatabase::families());
    FntLbFuenteUsada = new QLabel;
    FntLbFuenteUsada->setObjectName("FntLbFuenteUsada");
    FntCbTamEditor = new QComboBox;
    FntCbTamEditor->setObjectName("FntCbTamEditor");
    FntCbTamCodigo = new QComboBox;
    FntCbTamCodigo->setObjectName("FntCbTamCodigo");
    // Even sizes from 8 to 40, seventeen entries in both lists. An odd configured size has no
    // entry here and is handled by PonerFuente.
    for (int t = 8; t <= 40; t += 2) {
        FntCbTamEditor->addItem(QString::number(t));
        FntCbTamCodigo->addItem(QString::number(t));
    }
    FntLbElementos = new QListWidget;
    FntLbElementos->setObjectName("FntLbElementos");
    // The row of an element is also its index in registros, so the list must stay in the order of
    // AjustesFuente::nombres and must not be sorted.
    for (const char* n : AjustesFuente::nombres)
        FntLbElementos->addItem(n);
    FntCbNegrita = new QCheckBox("Bold");
    FntCbNegrita->setObjectName("FntCbNegrita");
    FntCbCursiva = new QCheckBox("Italic");
    FntCbCursiva->setObjectName("FntCbCursiva");
    FntCbNegritaGen = new QCheckBox("Bold");
    FntCbNegritaGen->setObjectName("FntCbNegritaGen");
    FntCbCursivaGen = new QCheckBox("Italic");
    FntCbCursivaGen->setObjectName("FntCbCursivaGen");

    auto* paleta = new QGroupBox(" Colors ");
    auto* gp = new QGridLayout(paleta);
    for (int i = 0; i < 20; ++i) {
        // Pads to two digits: i = 8 gives FntPnl09 and i = 9 gives FntPnl10.
        std::string nombre = "FntPnl" + std::string(i < 9 ? "0" : "") + std::to_string(i + 1);
        FntPnl[i] = Panel(paleta, nombre.c_str());
        PonerColor(FntPnl[i], kPaleta[i]);
        // Two rows of ten panels; for example i = 13 lands in row 1, column 3.
        gp->addWidget(FntPnl[i], i / 10, i % 10);
        connect(FntPnl[i], &QPushButton::clicked, this, [this, i] { FntPaletaClick(i); });
    }
    // Choosing a colour takes two clicks: one on the palette puts it in this panel, and one on a
    // target panel copies it from here. The panel beside it remembers the last colour taken from
    // the colour chooser.
    FntPnlSeleccionado = Panel(paleta, "FntPnlSeleccionado", 30);
    FntPnlOtro = Panel(paleta, "FntPnlOtro", 30);
    btnOtros = Boton("Others", "btnOtros");
    gp->addWidget(new QLabel("Selected"), 2, 0, 1, 3);
    gp->addWidget(FntPnlSeleccionado, 2, 3, 1, 2);
    gp->addWidget(btnOtros, 2, 5, 1, 3);
    gp->addWidget(FntPnlOtro, 2, 8, 1, 2);
    connect(btnOtros, &QPushButton::clicked, this, &TfrmConfiguracion::btnOtrosClick);

    // The three targets of the selected colour: background, current element and general text. They
    // also serve as the store that LeerFuente reads the background and general colours from.
    FntPnlColorFondo = Panel(p, "FntPnlColorFondo", 24);
    FntPnlColorProps = Panel(p, "FntPnlColorProps", 24);
    FntPnlColorGen = Panel(p, "FntPnlColorGen", 24);
    for (QPushButton* destino : {FntPnlColorFondo, FntPnlColorProps, FntPnlColorGen})
        connect(destino, &QPushButton::clicked, this,
                [this, destino] { FntPnlDestinoClick(destino); });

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

    auto* elementos = new QGroupBox(" Elements ");
    auto* ge = new QGridLayout(elementos);
    ge->addWidget(FntLbElementos, 0, 0, 4, 1);
    ge->addWidget(FntCbNegrita, 0, 1);
    ge->addWidget(FntCbCursiva, 1, 1);
    ge->addWidget(new QLabel("Color"), 2, 1);
    ge->addWidget(FntPnlColorProps, 3, 1);

    FntMuestra = new QPlainTextEdit;
    FntMuestra->setObjectName("FntMuestra");
    FntMuestra->setReadOnly(true);
    FntMuestra->setLineWrapMode(QPlainTextEdit::NoWrap);

    g->addWidget(general, 0, 0);
    g->addWidget(elementos, 0, 1);
    g->addWidget(paleta, 1, 0, 1, 2);
    g->addWidget(FntMuestra, 2, 0, 1, 2);
    g->setRowStretch(2, 1);

    // Shared by the controls of this page. While PonerFuente is filling them the sample is not
    // redrawn, since LeerFuente would then read a mix of old and new values.
    auto refrescar = [this] {
        if (!cargando) ActualizarMuestra();
    };
    connect(FntCbModo, &QComboBox::currentIndexChanged, this, refrescar);
    // The label is renewed even during loading. QFontInfo tells the family Qt really uses, which
    // can differ from the one chosen.
    connect(FntCbFuente, &QComboBox::currentIndexChanged, this, [this, refrescar] {
        FntLbFuenteUsada->setText("Shown with: " +
                                  QFontInfo(QFont(FntCbFuente->currentText())).family());
        refrescar();
    });
    // The sample has one size but the page has two, so the size changed last decides which one is
    // shown. These handlers set the flag during loading too, which is why PonerFuente resets it
    // afterwards.
    connect(FntCbTamEditor, &QComboBox::currentIndexChanged, this, [this, refrescar] {
        tamCodigoUltimo = false;
        refrescar();
    });
    connect(FntCbTamCodigo, &QComboBox::currentIndexChanged, this, [this, refrescar] {
        tamCodigoUltimo = true;
        refrescar();
    });
    for (QCheckBox* c : {FntCbNegritaGen, FntCbCursivaGen})
        connect(c, &QCheckBox::toggled, this, refrescar);
    // Both boxes share one handler that rebuilds the whole style from their two states, so neither
    // can leave an outdated bit of the other behind.
    for (QCheckBox* c : {FntCbNegrita, FntCbCursiva})
        connect(c, &QCheckBox::toggled, this, [this, refrescar] {
            // Without the test of cargando, MostrarElemento would damage data: checking Bold for
            // the new row would fire this handler while Italic still shows the previous row, and
            // that mixture would be stored in the new row's element.
            int fila = FntLbElementos->currentRow();
            if (cargando || fila < 0) return;
            // Bit 1 is bold and bit 2 italic, so both together give 3.
            registros[fila].estilo =
                (FntCbNegrita->isChecked() ? 1 : 0) + (FntCbCursiva->isChecked() ? 2 : 0);
            refrescar();
        });
    // Moving through the list loads the element's style and colour into the controls beside it.
    // Changes go straight into registros, so leaving a row loses nothing.
    connect(FntLbElementos, &QListWidget::currentRowChanged, this,
            &TfrmConfiguracion::MostrarElemento);
    return p;
}

QWidget* TfrmConfiguracion::CrearPaginaTipos() {
    auto* p = new QWidget;
    auto* v = new QVBoxLayout(p);
    TiposGrupo = new QGroupBox;
    TiposGrupo->setObjectName("TiposGrupo");
    auto* gv = new QVBoxLayout(TiposGrupo);
    // The column order is the one LlenarTipos fills: picture, icon file, name, example, children.
    // The rows come with the catalogue.
    TiposGrid = new QTableWidget(0, 5);
    TiposGrid->setObjectName("TiposGrid");
    TiposGrid->setHorizontalHeaderLabels({"", "Icon", "Name", "Example", "Children"});
    TiposGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    TiposGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells cannot be typed in; changes go through the boxes below, where Save checks them first.
    TiposGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TiposGrid->verticalHeader()->setVisible(false);
    TiposGrid->setIconSize(QSize(20, 20));
    TiposGrid->horizontalHeader()->setStretchLastSection(true);
    gv->addWidget(TiposGrid);
    v->addWidget(TiposGrupo, 1);

    auto* datos = new QGridLayout;
    TiposImgIcono = new QLabel;
    TiposImgIcono->setObjectName("TiposImgIcono");
    TiposImgIcono->setFixedSize(20, 20);
    TiposEdIcono = Edit("TiposEdIcono");
    TiposEdNombre = Edit("TiposEdNombre");
    TiposEdEjemplo = Edit("TiposEdEjemplo");
    TiposCbHijos = new QComboBox;
    TiposCbHijos->setObjectName("TiposCbHijos");
    // The row equals the hijos value of a type (0, 1 or 2), and is stored as such on Save.
    TiposCbHijos->addItems({"None", "SFNode", "MFNode"});
    TiposSbLimpiar = Boton("Clear", "TiposSbLimpiar");
    TiposSbExaminar = Boton("...", "TiposSbExaminar");
    datos->addWidget(new QLabel("Icon"), 0, 0);
    datos->addWidget(TiposImgIcono, 0, 1);
    datos->addWidget(TiposEdIcono, 0, 2);
    datos->addWidget(TiposSbLimpiar, 0, 3);
    datos->addWidget(TiposSbExaminar, 0, 4);
    datos->addWidget(new QLabel("Name"), 1, 0);
    datos->addWidget(TiposEdNombre, 1, 2);
    datos->addWidget(new QLabel("Example"), 2, 0);
    datos->addWidget(TiposEdEjemplo, 2, 2);
    datos->addWidget(new QLabel("Children"), 3, 0);
    datos->addWidget(TiposCbHijos, 3, 2);
    v->addLayout(datos);

    TiposSbNuevo = Boton("New", "TiposSbNuevo");
    TiposSbAnadirEditar = Boton("Edit", "TiposSbAnadirEditar");
    TiposSbBorrar = Boton("Delete", "TiposSbBorrar");
    TiposSbBorrarTodo = Boton("Del. All", "TiposSbBorrarTodo");
    TiposSbX3D = Boton("X3D", "TiposSbX3D");
    TiposSbQVR = Boton("QVR", "TiposSbQVR");
    auto* b = new QHBoxLayout;
    for (QPushButton* x : {TiposSbNuevo, TiposSbAnadirEditar, TiposSbBorrar, TiposSbBorrarTodo})
        b->addWidget(x);
    b->addStretch();
    b->addWidget(TiposSbX3D);
    b->addWidget(TiposSbQVR);
    v->addLayout(b);

    // The signal carries the new and the previous cell; the lambda takes just the new row.
    connect(TiposGrid, &QTableWidget::currentCellChanged, this,
            [this](int fila) { TiposSeleccionar(fila); });
    connect(TiposSbNuevo, &QPushButton::clicked, this, &TfrmConfiguracion::TiposSbNuevoClick);
    connect(TiposSbAnadirEditar, &QPushButton::clicked, this,
            &TfrmConfiguracion::TiposSbAnadirEditarClick);
    connect(TiposSbBorrar, &QPushButton::clicked, this, &TfrmConfiguracion::TiposSbBorrarClick);
    connect(TiposSbBorrarTodo, &QPushButton::clicked, this,
            &TfrmConfiguracion::TiposSbBorrarTodoClick);
    // Clears the preview along with the name. Clearing the box has no effect on the picture by
    // itself, because the preview is not connected to the text.
    connect(TiposSbLimpiar, &QPushButton::clicked, this, [this] {
        TiposEdIcono->clear();
        TiposImgIcono->clear();
    });
    connect(TiposSbExaminar, &QPushButton::clicked, this, &TfrmConfiguracion::TiposSbExaminarClick);
    // The argument is the scene type used as index of catalogos: 0 for X3D and 1 for QVR.
    connect(TiposSbX3D, &QPushButton::clicked, this, [this] { CambiarConjunto(0); });
    connect(TiposSbQVR, &QPushButton::clicked, this, [this] { CambiarConjunto(1); });
    return p;
}

QWidget* TfrmConfiguracion::CrearPaginaNodos() {
    auto* p = new QWidget;
    auto* v = new QVBoxLayout(p);
    NodosGrupo = new QGroupBox;
    NodosGrupo->setObjectName("NodosGrupo");
    auto* g = new QGridLayout(NodosGrupo);
    NodosIcono = new QLabel;
    NodosIcono->setObjectName("NodosIcono");
    NodosIcono->setFixedSize(30, 30);
    NodosCbNombre = new QComboBox;
    NodosCbNombre->setObjectName("NodosCbNombre");
    NodosEdTipo = Edit("NodosEdTipo");
    NodosEdIcono = Edit("NodosEdIcono");
    NodosEdImagen = Edit("NodosEdImagen");
    NodosMmDescripcion = Edit("NodosMmDescripcion");
    NodosLbContador = new QLabel;
    NodosLbContador->setObjectName("NodosLbContador");
    NodosSbAnterior = Boton("<", "NodosSbAnterior");
    NodosSbSiguiente = Boton(">", "NodosSbSiguiente");
    NodosSbAnterior->setIcon(QIcon(Q(CarpetaImagenes() + "Anterior.png")));
    NodosSbSiguiente->setIcon(QIcon(Q(CarpetaImagenes() + "Siguiente.png")));
    // These four buttons have no member. HabilitarNodos reaches them as children of NodosGrupo, so
    // they must stay inside that group box to be enabled with its edit boxes.
    auto* limpiarIcono = Boton("Clear", "NodosSbLimpiarIcono");
    auto* examinarIcono = Boton("...", "NodosSbExaminarIcono");
    auto* limpiarImagen = Boton("Clear", "NodosSbLimpiarImagen");
    auto* examinarImagen = Boton("...", "NodosSbExaminarImagen");
    g->addWidget(NodosIcono, 0, 0, 2, 1);
    g->addWidget(new QLabel("Name"), 0, 1);
    g->addWidget(NodosCbNombre, 0, 2);
    g->addWidget(NodosSbAnterior, 0, 3);
    g->addWidget(NodosLbContador, 0, 4);
    g->addWidget(NodosSbSiguiente, 0, 5);
    g->addWidget(new QLabel("Category"), 1, 1);
    g->addWidget(NodosEdTipo, 1, 2);
    g->addWidget(new QLabel("Icon"), 2, 1);
    g->addWidget(NodosEdIcono, 2, 2);
    g->addWidget(limpiarIcono, 2, 3);
    g->addWidget(examinarIcono, 2, 4);
    g->addWidget(new QLabel("Image"), 3, 1);
    g->addWidget(NodosEdImagen, 3, 2);
    g->addWidget(limpiarImagen, 3, 3);
    g->addWidget(examinarImagen, 3, 4);
    g->addWidget(new QLabel("Description"), 4, 1);
    g->addWidget(NodosMmDescripcion, 4, 2, 1, 4);
    v->addWidget(NodosGrupo);

    // These buttons sit outside NodosGrupo on purpose of the same search: it would otherwise
    // disable them, including the one that starts the edit.
    NodosSbNuevo = Boton("New", "NodosSbNuevo");
    NodosSbEditar = Boton("Edit", "NodosSbEditar");
    NodosSbBorrar = Boton("Delete", "NodosSbBorrar");
    NodosSbBorrarTodo = Boton("Del. All", "NodosSbBorrarTodo");
    NodosSbX3D = Boton("X3D", "NodosSbX3D");
    NodosSbQVR = Boton("QVR", "NodosSbQVR");
    auto* b = new QHBoxLayout;
    for (QPushButton* x : {NodosSbNuevo, NodosSbEditar, NodosSbBorrar, NodosSbBorrarTodo})
        b->addWidget(x);
    b->addStretch();
    b->addWidget(NodosSbX3D);
    b->addWidget(NodosSbQVR);
    v->addLayout(b);

    // Column order as filled by LlenarCampos: route picture, name, type picture, type name,
    // default value.
    NodosGrid = new QTableWidget(0, 5);
    NodosGrid->setObjectName("NodosGrid");
    NodosGrid->setHorizontalHeaderLabels({"", "Name", "", "Type", "Default Value"});
    NodosGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    NodosGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    NodosGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    NodosGrid->verticalHeader()->setVisible(false);
    NodosGrid->setIconSize(QSize(20, 20));
    NodosGrid->horizontalHeader()->setStretchLastSection(true);
    v->addWidget(NodosGrid, 1);

    auto* datos = new QGroupBox("Data");
    auto* gd = new QGridLayout(datos);
    NodosEdNombreCampo = Edit("NodosEdNombreCampo");
    NodosEdValorCampo = Edit("NodosEdValorCampo");
    NodosCbTipoCampo = new QComboBox;
    NodosCbTipoCampo->setObjectName("NodosCbTipoCampo");
    NodosCbRutado = new QComboBox;
    NodosCbRutado->setObjectName("NodosCbRutado");
    // The type list beside this one is filled by LlenarTipos, because it changes with the
    // catalogue; the access kinds are fixed.
    for (const char* a : kAccesos)
        NodosCbRutado->addItem(a);
    gd->addWidget(new QLabel("Name"), 0, 0);
    gd->addWidget(NodosEdNombreCampo, 0, 1);
    gd->addWidget(new QLabel("Type"), 0, 2);
    gd->addWidget(NodosCbTipoCampo, 0, 3);
    gd->addWidget(new QLabel("Route"), 1, 0);
    gd->addWidget(NodosCbRutado, 1, 1);
    gd->addWidget(new QLabel("Def.Val"), 1, 2);
    gd->addWidget(NodosEdValorCampo, 1, 3);
    NodosSbNuevoCampo = Boton("New", "NodosSbNuevoCampo");
    NodosSbEditarCampo = Boton("Edit", "NodosSbEditarCampo");
    NodosSbBorrarCampo = Boton("Delete", "NodosSbBorrarCampo");
    auto* bc = new QHBoxLayout;
    bc->addWidget(NodosSbNuevoCampo);
    bc->addWidget(NodosSbEditarCampo);
    bc->addWidget(NodosSbBorrarCampo);
    bc->addStretch();
    gd->addLayout(bc, 2, 0, 1, 4);
    v->addWidget(datos);

    // The signal activated comes from the user's choice and not from setCurrentIndex, so
    // NodosMostrar can set the combo box without calling itself again. While a node is being
    // edited the choice is ignored, as showing another node would overwrite the typed values.
    connect(NodosCbNombre, &QComboBox::activated, this, [this](int i) {
        if (!editandoNodo) NodosMostrar(i);
    });
    connect(NodosSbAnterior, &QPushButton::clicked, this, [this] {
        if (!editandoNodo && nodoMostrado > 0) NodosMostrar(nodoMostrado - 1);
    });
    // The next index must be below the number of nodes. With nothing shown nodoMostrado is -1, so
    // this button would go to node 0 if there is one.
    connect(NodosSbSiguiente, &QPushButton::clicked, this, [this] {
        if (!editandoNodo && nodoMostrado + 1 < Edicion().Nodos().NumNodos())
            NodosMostrar(nodoMostrado + 1);
    });
    connect(NodosSbNuevo, &QPushButton::clicked, this, &TfrmConfiguracion::NodosSbNuevoClick);
    connect(NodosSbEditar, &QPushButton::clicked, this, &TfrmConfiguracion::NodosSbEditarClick);
    connect(NodosSbBorrar, &QPushButton::clicked, this, &TfrmConfiguracion::NodosSbBorrarClick);
    connect(NodosSbBorrarTodo, &QPushButton::clicked, this,
            &TfrmConfiguracion::NodosSbBorrarTodoClick);
    connect(NodosGrid, &QTableWidget::currentCellChanged, this,
            [this](int fila) { NodosSeleccionarCampo(fila); });
    connect(NodosSbNuevoCampo, &QPushButton::clicked, this,
            &TfrmConfiguracion::NodosSbNuevoCampoClick);
    connect(NodosSbEditarCampo, &QPushButton::clicked, this,
            &TfrmConfiguracion::NodosSbEditarCampoClick);
    connect(NodosSbBorrarCampo, &QPushButton::clicked, this,
            &TfrmConfiguracion::NodosSbBorrarCampoClick);
    // The preview is not touched here; the node's icon is shown again by NodosMostrar after Save.
    connect(limpiarIcono, &QPushButton::clicked, NodosEdIcono, &QLineEdit::clear);
    connect(limpiarImagen, &QPushButton::clicked, NodosEdImagen, &QLineEdit::clear);
    connect(examinarIcono, &QPushButton::clicked, this,
            [this] { NodosSbExaminarClick(NodosEdIcono, true); });
    connect(examinarImagen, &QPushButton::clicked, this,
            [this] { NodosSbExaminarClick(NodosEdImagen, false); });
    connect(NodosSbX3D, &QPushButton::clicked, this, [this] { CambiarConjunto(0); });
    connect(NodosSbQVR, &QPushButton::clicked, this, [this] { CambiarConjunto(1); });
    return p;
}

QWidget* TfrmConfiguracion::CrearPaginaAutoTexto() {
    auto* p = new QWidget;
    auto* g = new QGridLayout(p);
    lbExtensionesAT = new QListWidget;
    lbExtensionesAT->setObjectName("lbExtensionesAT");
    lbElementosAT = new QListWidget;
    lbElementosAT->setObjectName("lbElementosAT");
    gbElementoAT = new QGroupBox(" Selected Element  ");
    auto* ge = new QGridLayout(gbElementoAT);
    edElementoAT = Edit("edElementoAT");
    edExtensionAT = Edit("edExtensionAT");
    mmAT = new QPlainTextEdit;
    mmAT->setObjectName("mmAT");
    ge->addWidget(new QLabel("Identifier"), 0, 0);
    ge->addWidget(edElementoAT, 0, 1);
    ge->addWidget(new QLabel("Extension"), 1, 0);
    ge->addWidget(edExtensionAT, 1, 1);
    ge->addWidget(mmAT, 2, 0, 1, 2);
    btnNuevoAT = Boton(" New Element", "btnNuevoAT");
    btnEditarAT = Boton("Edit Element", "btnEditarAT");
    btnBorrarAT = Boton("Delete Element", "btnBorrarAT");
    auto* b = new QHBoxLayout;
    b->addWidget(btnNuevoAT);
    b->addWidget(btnEditarAT);
    b->addWidget(btnBorrarAT);
    g->addWidget(new QLabel("Extensions"), 0, 0);
    g->addWidget(new QLabel("Elements"), 0, 1);
    g->addWidget(lbExtensionesAT, 1, 0);
    g->addWidget(lbElementosAT, 1, 1);
    g->addWidget(gbElementoAT, 0, 2, 2, 1);
    g->addLayout(b, 2, 0, 1, 3);
    g->setColumnStretch(2, 1);
    connect(lbExtensionesAT, &QListWidget::currentRowChanged, this,
            &TfrmConfiguracion::ATSeleccionarExtension);
    connect(lbElementosAT, &QListWidget::currentRowChanged, this,
            &TfrmConfiguracion::ATSeleccionarElemento);
    connect(btnNuevoAT, &QPushButton::clicked, this, &TfrmConfiguracion::btnNuevoATClick);
    connect(btnEditarAT, &QPushButton::clicked, this, &TfrmConfiguracion::btnEditarATClick);
    connect(btnBorrarAT, &QPushButton::clicked, this, &TfrmConfiguracion::btnBorrarATClick);
    // Extensions are typed in capitals. The signal textEdited is not sent for setText, so the
    // handler does not trigger itself; setText moves the cursor to the end, so its position is
    // saved and restored for typing in the middle.
    connect(edExtensionAT, &QLineEdit::textEdited, this, [this](const QString& t) {
        int c = edExtensionAT->cursorPosition();
        edExtensionAT->setText(t.toUpper());
        edExtensionAT->setCursorPosition(c);
    });
    return p;
}

QWidget* TfrmConfiguracion::CrearPaginaGeneral() {
    auto* p = new QWidget;
    auto* g = new QGridLayout(p);
    // Wraps one control in a titled box; the box's layout takes over the ownership of the control.
    auto grupo = [](const char* titulo, QWidget* control) {
        auto* gb = new QGroupBox(titulo);
        auto* l = new QHBoxLayout(gb);
        l->addWidget(control);
        return gb;
    };
    edGenPrimeraLineaQVR = Edit("edGenPrimeraLineaQVR");
    edGenPrimeraLineaX3D = Edit("edGenPrimeraLineaX3D");
    edGenPalabrasReservadas = Edit("edGenPalabrasReservadas");
    edGenNodosSinAnidamiento = Edit("edGenNodosSinAnidamiento");
    edGenVisorX3D = Edit("edGenVisorX3D");
    edGenVisorQVR = Edit("edGenVisorQVR");
    edGenUIT = Edit("edGenUIT");
    g->addWidget(grupo(" First Line QVR  ", edGenPrimeraLineaQVR), 0, 0);
    g->addWidget(grupo(" First Line X3D  ", edGenPrimeraLineaX3D), 0, 1);
    g->addWidget(grupo(" Reserved Words (Editor) ", edGenPalabrasReservadas), 1, 0, 1, 2);
    g->addWidget(grupo(" Non Justify Nodes ", edGenNodosSinAnidamiento), 2, 0, 1, 2);

    auto* herramientas = new QGroupBox(" Tools ");
    // Radio buttons with the same parent exclude each other. The tools and the initial scene have
    // separate group boxes, so a choice in one does not clear the choice in the other.
    auto* lh = new QHBoxLayout(herramientas);
    rbGenHerramientasVentana = new QRadioButton("Window");
    rbGenHerramientasVentana->setObjectName("rbGenHerramientasVentana");
    rbGenHerramientasBarra = new QRadioButton("Bar");
    rbGenHerramientasBarra->setObjectName("rbGenHerramientasBarra");
    rbGenHerramientasOcultar = new QRadioButton("Hide");
    rbGenHerramientasOcultar->setObjectName("rbGenHerramientasOcultar");
    lh->addWidget(rbGenHerramientasVentana);
    lh->addWidget(rbGenHerramientasBarra);
    lh->addWidget(rbGenHerramientasOcultar);
    auto* escena = new QGroupBox(" Initial Scene  ");
    auto* le = new QHBoxLayout(escena);
    rbGenEscenaIniQVR = new QRadioButton("QVR");
    rbGenEscenaIniQVR->setObjectName("rbGenEscenaIniQVR");
    rbGenEscenaIniX3D = new QRadioButton("X3D");
    rbGenEscenaIniX3D->setObjectName("rbGenEscenaIniX3D");
    le->addWidget(rbGenEscenaIniQVR);
    le->addWidget(rbGenEscenaIniX3D);
    g->addWidget(herramientas, 3, 0);
    g->addWidget(escena, 3, 1);

    // Builds a viewer row whose button writes into the edit box passed in, which lets both viewers
    // share GenVisorClick.
    auto visor = [this](const char* titulo, QLineEdit* edit, const char* nombre) {
        auto* gb = new QGroupBox(titulo);
        auto* l = new QHBoxLayout(gb);
        auto* examinar = Boton("...", nombre);
        l->addWidget(edit);
        l->addWidget(examinar);
        connect(examinar, &QPushButton::clicked, this, [this, edit] { GenVisorClick(edit); });
        return gb;
    };
    g->addWidget(visor(" X3D Viewer ", edGenVisorX3D, "sbGenVisorX3D"), 4, 0, 1, 2);
    g->addWidget(visor(" QVR Viewer ", edGenVisorQVR, "sbGenVisorQVR"), 5, 0, 1, 2);
    cbUsarConsolaQVR = new QCheckBox("Use QVR Console (MS-DOS).");
    cbUsarConsolaQVR->setObjectName("cbUsarConsolaQVR");
    g->addWidget(cbUsarConsolaQVR, 6, 0, 1, 2);
    auto* uit = grupo(" QVR User Interface Toolkit's URL  (not used at the moment) ", edGenUIT);
    // The box is disabled but its text is still loaded and stored by PonerGeneral and LeerGeneral,
    // so the configured value survives Accept.
    uit->setEnabled(false);
    g->addWidget(uit, 7, 0, 1, 2);
    cbGenAutoCompletar = new QCheckBox("AutoComplete in X3D/QVR files");
    cbGenAutoCompletar->setObjectName("cbGenAutoCompletar");
    cbGenNombrarNodos = new QCheckBox("Automatic Nodes Naming");
    cbGenNombrarNodos->setObjectName("cbGenNombrarNodos");
    g->addWidget(cbGenAutoCompletar, 8, 0);
    g->addWidget(cbGenNombrarNodos, 8, 1);
    comboGenJustificado = new QComboBox;
    comboGenJustificado->setObjectName("comboGenJustificado");
    // The levels 0 to 30, so here the row equals the number. Code that reads the choice still
    // converts the text.
    for (int i = 0; i <= 30; ++i)
        comboGenJustificado->addItem(QString::number(i));
    comboGenRetardoAC = new QComboBox;
    comboGenRetardoAC->setObjectName("comboGenRetardoAC");
    // Steps of 500 up to 10000, twenty entries. A configured delay between two steps, such as 750,
    // has no entry, and PonerGeneral then leaves nothing selected.
    for (int i = 500; i <= 10000; i += 500)
        comboGenRetardoAC->addItem(QString::number(i));
    g->addWidget(grupo(" Justify Level ", comboGenJustificado), 9, 0);
    g->addWidget(grupo(" AutoComplete Delay (ms) ", comboGenRetardoAC), 9, 1);
    g->setRowStretch(10, 1);
    return p;
}

// ---------------------------------------------------------------- opening and closing

bool TfrmConfiguracion::MostrarConfiguracion(int pagina) {
    // False stands for three outcomes: an unknown page, a catalogue that could not be loaded, and
    // a dialog closed without Accept. In the first two the window is not shown.
    if (pagina < 0 || pagina >= Carpetas->count()) return false;
    if (!CargarPaginas()) return false;
    Carpetas->setCurrentIndex(pagina);
    // Needed although the tab signal does the same, since setCurrentIndex sends no signal when the
    // requested page is already the current one.
    setProperty("paginaActiva", Q(NombrePagina()));
    if (parentWidget()) setWindowTitle(parentWidget()->window()->windowTitle());
    ActualizarMuestra();
    const bool aceptada = exec() == QDialog::Accepted;
    // The copies are dropped only after exec has returned, because Accept still needs them to
    // save. The result was taken before, so it does not depend on them.
    Terminar();
    return aceptada;
}

// Fixed page names, separate from the visible captions, in the order of the tabs. An empty text
// means that no tab is current.
std::string TfrmConfiguracion::NombrePagina() const {
    static const char* const nombres[] = {"Fuente", "Tipos", "Nodos", "AutoTexto", "General"};
    int i = Carpetas->currentIndex();
    return i >= 0 && i < 5 ? nombres[i] : "";
}

// Starts a new session of the dialog: settings, catalogues and autotext are read again, so edits
// dropped by an earlier Cancel do not come back. False when the X3D catalogue cannot be loaded.
bool TfrmConfiguracion::CargarPaginas() {
    // Kept for the whole session, since LeerFuente compares with it to recover a font name that
    // the list cannot show.
    fuenteCargada = AjustesFuente::Desde(*configuracion);
    PonerFuente(fuenteCargada);
    catalogos = {};
    conjunto = 0;
    // Just the X3D set is loaded at opening; the QVR set waits for the first switch to it.
    if (!CargarConjunto(0)) return false;
    autotexto = EdicionAutoTexto();
    // a missing file has shown its warning: the page starts empty
    autotexto.Leer(RutaAutoTexto());
    // Filling the object from the file is not an edit; with the flag set, Accept would rewrite an
    // untouched autotext file.
    autotexto.modificado = false;
    // An edit that was open when the dialog was last cancelled leaves these flags set, and
    // LlenarAutoTexto could not fill the boxes with them.
    editandoAT = anadiendoAT = false;
    LlenarAutoTexto("", -1);
    PonerGeneral(AjustesGenerales::Desde(*configuracion));
    // Comes after CargarConjunto, because the sample passes the nodes of the X3D copy to the
    // formatter.
    ActualizarMuestra();
    return true;
}

// Makes a set the current one and refills both catalogue pages. It reads files just when the set
// has no copy yet, so calling it for the current set redraws the pages and keeps the edits in
// memory.
bool TfrmConfiguracion::CargarConjunto(int tipoEscena) {
    if (!catalogos[tipoEscena]) {
        auto edicion = std::make_unique<EdicionCatalogos>(tipoEscena);
        // On failure the half-loaded copy is discarded and conjunto stays as it was; the caller
        // decides what happens to the dialog.
        if (!edicion->Cargar(false)) return false;
        catalogos[tipoEscena] = std::move(edicion);
    }
    conjunto = tipoEscena;
    // Cleared before the pages are filled: TiposSeleccionar and NodosSeleccionarCampo do nothing
    // while an edit is open, and the boxes would keep the old set's values.
    editandoTipo = anadiendoTipo = editandoNodo = anadiendoNodo = false;
    editandoCampo = anadiendoCampo = false;
    // Types go first because this call also fills NodosCbTipoCampo, where NodosMostrar then looks
    // up the type of the selected field.
    LlenarTipos();
    LlenarNombresNodos();
    // Index -1 empties the page when the set has no nodes.
    NodosMostrar(Edicion().Nodos().NumNodos() > 0 ? 0 : -1);
    return true;
}

void TfrmConfiguracion::CambiarConjunto(int tipoEscena) {
    // A switch in the middle of an edit is refused, since CargarConjunto would clear the editing
    // flags and drop what was typed.
    if (tipoEscena == conjunto || editandoTipo || editandoNodo || editandoCampo) return;
    // both sets are kept in memory until Accept: switching drops nothing
    std::string nombre;
    // The name is copied before the switch, as the node belongs to the set being left. It serves
    // to show the node of the same name in the other set, if it has one.
    if (const Nodo* n = Edicion().Nodos().DameNodo(nodoMostrado)) nombre = n->nombre;
    // Without the requested set the dialog gives up: the copies are dropped and the window closes
    // as if cancelled, so edits of the other set are not saved either.
    if (!CargarConjunto(tipoEscena)) {
        Terminar();
        reject();
        return;
    }
    int indice = Edicion().Nodos().IndiceNodo(nombre);
    if (indice >= 0) NodosMostrar(indice);
}

// Moves the pages into the configuration and writes the changed copies. What is still in the boxes
// of an open type, node, field or autotext edit has not reached the copies yet, so it is not
// written; Save comes before Accept.
void TfrmConfiguracion::GuardarPaginas() {
    AjustesFuente f = LeerFuente();
    f.Aplicar(*configuracion);
    for (auto& c : catalogos) {
        // A set that was not visited in this session has no copy and its files are left alone.
        if (!c) continue;
        // Types and nodes have separate flags, so changing a type does not by itself make this
        // line's neighbour rewrite the nodes.
        if (c->tiposModificados) c->GuardarTipos();
        if (c->nodosModificados) c->GuardarNodos();
    }
    // When saving fails the flag stays set, so the copy still counts as changed.
    if (autotexto.modificado && autotexto.Guardar()) autotexto.modificado = false;
    LeerGeneral().Aplicar(*configuracion);
}

// The order matters: the pages must reach the configuration before Guardar and AplicarCambios work
// on it, and accept comes last because it ends exec, after which the copies are dropped.
void TfrmConfiguracion::sbAceptarClick() {
    GuardarPaginas();
    configuracion->Guardar();
    configuracion->AplicarCambios();
    accept();
}

// There is nothing to undo: ActualizarMuestra has already put back the configuration after each
// redraw, and MostrarConfiguracion drops the copies once exec returns.
void TfrmConfiguracion::sbCancelarClick() {
    reject();
}

// Can run twice in one session, from CambiarConjunto and again from MostrarConfiguracion; the
// second time it replaces empty copies by empty ones. Code that uses Edicion() must not run
// between this call and the next load.
void TfrmConfiguracion::Terminar() {
    autotexto = EdicionAutoTexto();
    catalogos = {};
}

void TfrmConfiguracion::keyPressEvent(QKeyEvent* evento) {
    // Holding F1 down opens the help once; the repeated presses do not enter this branch.
    if (evento->key() == Qt::Key_F1 && !evento->isAutoRepeat()) {
        if (ayuda) ayuda();
        return;
    }
    // Enter that reaches the dialog is swallowed here, as QDialog would press its default button.
    // Escape still goes on to QDialog, which closes the window as cancelled.
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) return;
    QDialog::keyPressEvent(evento);
}

// Works on the visible page alone. The first switch words the question and the second one, after a
// Yes, loads the values; both must know the same pages. The defaults go to the controls and
// copies, so Cancel still discards them.
void TfrmConfiguracion::sbRestaurarClick() {
    const char* juego = conjunto == 1 ? "QVR" : "X3D";
    std::string que;
    switch (Carpetas->currentIndex()) {
    case PAGINA_FUENTE:
        que = "font values";
        break;
    case PAGINA_TIPOS:
        que = std::string(juego) + " types";
        break;
    case PAGINA_NODOS:
        que = std::string(juego) + " nodes";
        break;
    case PAGINA_AUTOTEXTO:
        que = "autotext values";
        break;
    default:
        que = "general variable values";
        break;
    }
    if (interaccion().Preguntar("The default " + que + " will be loaded. Dou you wish to continue?",
                                "Pregunta") != Respuesta::Si)
        return;
    switch (Carpetas->currentIndex()) {
    case PAGINA_FUENTE:
        PonerFuente(AjustesFuente::Defecto(*configuracionVD));
        ActualizarMuestra();
        break;
    case PAGINA_TIPOS:
    case PAGINA_NODOS: {
        // An open edit blocks the defaults, because refilling the page would throw away the typed
        // text.
        if (editandoTipo || editandoNodo || editandoCampo) return;
        bool tipos = Carpetas->currentIndex() == PAGINA_TIPOS;
        // Loads just one half of the copy, types or nodes, according to the page. If that fails
        // the page is not refilled.
        if (!(tipos ? Edicion().CargarTiposDefecto() : Edicion().CargarNodosDefecto())) return;
        // The copy already exists, so this reads no catalogue from its usual place; it redraws
        // both pages, which is needed because the nodes page shows type names and pictures.
        CargarConjunto(conjunto);
        break;
    }
    case PAGINA_AUTOTEXTO: {
        // Read into a separate object first, so that a failure leaves the current elements in
        // place.
        EdicionAutoTexto defecto;
        if (!defecto.Leer(EdicionAutoTexto::RutaDefecto())) return;
        autotexto.elementos = std::move(defecto.elementos);
        // Set by hand because the elements were replaced directly; without it Accept would not
        // write them.
        autotexto.modificado = true;
        editandoAT = anadiendoAT = false;
        LlenarAutoTexto("", -1);
        break;
    }
    default:
        PonerGeneral(AjustesGenerales::Desde(*configuracionVD));
        break;
    }
}

// ---------------------------------------------------------------- font page

void TfrmConfiguracion::PonerFuente(const AjustesFuente& a) {
    // Each control below sends change signals; the flag keeps them from redrawing the sample with
    // half of the values in place.
    cargando = true;
    FntCbModo->setCurrentIndex(a.textoEnriquecido ? 0 : 1);
    // a font the system lacks shows the family really used in its place
    const QString familia = FamiliaCodigo(a.fuente);
    // MatchFixedString compares the whole name and ignores letter case, so a family configured
    // with other capitals is still found.
    int i = FntCbFuente->findText(familia, Qt::MatchFixedString);
    if (i < 0) {
        const QString usada = QFontInfo(QFont(familia)).family();
        i = FntCbFuente->findText(usada, Qt::MatchFixedString);
        if (i < 0) {
            // The family in use may be missing from the list as well. It is then added at the top,
            // so the combo box has an entry for what is really drawn.
            FntCbFuente->insertItem(0, usada);
            i = 0;
        }
    }
    FntCbFuente->setCurrentIndex(i);
    // Written here too, because the combo box sends no signal when the index was already the right
    // one.
    FntLbFuenteUsada->setText("Shown with: " +
                              QFontInfo(QFont(FntCbFuente->currentText())).family());
    auto tam = [](QComboBox* c, int t) {
        // A size that is not in the list, for example 11, falls back to the first entry, 8, and
        // that is what LeerFuente will return afterwards.
        int j = c->findText(QString::number(t));
        c->setCurrentIndex(j < 0 ? 0 : j);
    };
    tam(FntCbTamEditor, a.tamFuenteEditor);
    tam(FntCbTamCodigo, a.tamFuenteCodigo);
    // Filling the code size has probably set the flag through its handler; the sample should start
    // with the editor size.
    tamCodigoUltimo = false;
    PonerColor(FntPnlColorFondo, a.colorFondo);
    PonerColor(FntPnlColorGen, a.general.color);
    // Bit 1 is bold and bit 2 italic, the inverse of the sum made in LeerFuente.
    FntCbNegritaGen->setChecked(a.general.estilo & 1);
    FntCbCursivaGen->setChecked(a.general.estilo & 2);
    registros = a.registros;
    cargando = false;
    // Going through -1 forces a change signal even if row 0 was already current, so that
    // MostrarElemento shows the new registros. It comes after cargando is released because
    // MostrarElemento clears that flag itself when it ends.
    FntLbElementos->setCurrentRow(-1);
    FntLbElementos->setCurrentRow(0);
}

// Collects the page into a settings object without changing anything, so it can serve both the
// sample and Accept.
AjustesFuente TfrmConfiguracion::LeerFuente() const {
    AjustesFuente a;
    a.textoEnriquecido = FntCbModo->currentIndex() == 0;
    a.fuente = S(FntCbFuente->currentText());
    // keep the configured name when the list only shows its substitute
    const QString sustituta = FamiliaCodigo(fuenteCargada.fuente);
    if (!ExisteFamilia(Q(fuenteCargada.fuente)) &&
        (FntCbFuente->currentText().compare(sustituta, Qt::CaseInsensitive) == 0 ||
         FntCbFuente->currentText().compare(QFontInfo(QFont(sustituta)).family(),
                                            Qt::CaseInsensitive) == 0))
        a.fuente = fuenteCargada.fuente;
    bool ok = false;
    a.tamFuenteEditor = FntCbTamEditor->currentText().toInt(&ok);
    // An empty or non-numeric entry gives 10 rather than the 0 that toInt returns on failure.
    if (!ok) a.tamFuenteEditor = 10;
    a.tamFuenteCodigo = FntCbTamCodigo->currentText().toInt(&ok);
    if (!ok) a.tamFuenteCodigo = 10;
    a.colorFondo = ColorDe(FntPnlColorFondo);
    a.general.color = ColorDe(FntPnlColorGen);
    a.general.estilo =
        (FntCbNegritaGen->isChecked() ? 1 : 0) + (FntCbCursivaGen->isChecked() ? 2 : 0);
    // The element colours and styles come from registros, since the controls show just the
    // selected one.
    a.registros = registros;
    return a;
}

void TfrmConfiguracion::MostrarElemento(int fila) {
    // Row -1 arrives when the selection is removed, as PonerFuente does on purpose; the controls
    // then keep their last values.
    if (fila < 0 || fila >= AjustesFuente::NUM_ELEMENTOS) return;
    // Keeps the two setChecked calls from writing a half-updated style back into this row.
    cargando = true;
    FntCbNegrita->setChecked(registros[fila].estilo & 1);
    FntCbCursiva->setChecked(registros[fila].estilo & 2);
    PonerColor(FntPnlColorProps, registros[fila].color);
    cargando = false;
}

// Changes just the selected colour. No target gets it until its own panel is clicked.
void TfrmConfiguracion::FntPaletaClick(int indice) {
    if (indice >= 0 && indice < 20) PonerColor(FntPnlSeleccionado, kPaleta[indice]);
}

void TfrmConfiguracion::btnOtrosClick() {
    // The chooser opens on the last colour taken from it. On cancel both panels stay as they are,
    // as the local copy is thrown away.
    uint32_t color = ColorDe(FntPnlOtro);
    if (!elegirColor || !elegirColor(color)) return;
    PonerColor(FntPnlOtro, color);
    PonerColor(FntPnlSeleccionado, color);
}

// The background and general colours need no more than the panel, from which LeerFuente reads
// them. The element panel is shared by the rows of the list, so its colour must also go into the
// current element, or it would be lost at the next selection.
void TfrmConfiguracion::FntPnlDestinoClick(QPushButton* destino) {
    PonerColor(destino, ColorDe(FntPnlSeleccionado));
    if (destino == FntPnlColorProps) {
        int fila = FntLbElementos->currentRow();
        if (fila >= 0) registros[fila].color = ColorDe(FntPnlSeleccionado);
    }
    ActualizarMuestra();
}

void TfrmConfiguracion::PonerConversorColor(std::function<QColor(uint32_t)> conversor) {
    // An empty function restores the plain RGB conversion, so colorPaneles can be called without a
    // test. Panels painted earlier keep their look until PonerColor runs on them again.
    colorPaneles = conversor ? std::move(conversor) : ColorRGB;
}

// Redraws the sample with the settings on the page. They are put into the live configuration for
// the duration of the drawing and taken out at the end, so there must be no return between the two
// Aplicar calls, and Desde must read whatever Aplicar writes.
void TfrmConfiguracion::ActualizarMuestra() {
    if (!configuracion) return;
    const AjustesFuente guardada = AjustesFuente::Desde(*configuracion);
    AjustesFuente pagina = LeerFuente();
    // With editor size 10 and code size 14, the sample is drawn at 14 if the code size was changed
    // last. The editor size is just replaced in the local object, not on the page.
    if (tamCodigoUltimo) pagina.tamFuenteEditor = pagina.tamFuenteCodigo;
    pagina.Aplicar(*configuracion);
    const QString texto = kMuestra;
    // The sample text is X3D, so its nodes come from that set even while the QVR pages are shown.
    // There is none before the first load or after Terminar.
    const GestorNodos* nodos = catalogos[0] ? &catalogos[0]->Nodos() : nullptr;
    if (formatearMuestra) {
        formatearMuestra(FntMuestra, texto, pagina.textoEnriquecido, nodos);
    } else {
        // Without a formatter the sample is plain text in the general colour, with no colours or
        // styles for the separate elements.
        FntMuestra->setPlainText(texto);
        QPalette paleta = FntMuestra->palette();
        paleta.setColor(QPalette::Base, colorPaneles(pagina.colorFondo));
        paleta.setColor(QPalette::Text, colorPaneles(pagina.general.color));
        FntMuestra->setPalette(paleta);
        FntMuestra->setFont(FuenteOSistema(FamiliaCodigo(pagina.fuente), pagina.tamFuenteEditor));
    }
    // Undoes the temporary change; without it a cancelled dialog would leave the page's font
    // settings in use.
    guardada.Aplicar(*configuracion);
}

// ---------------------------------------------------------------- types page

bool TfrmConfiguracion::ValidarImagen(const QString& fichero, QLabel* vista, int tamano,
                                      bool mensajes, bool jpg) {
    // Receives the path of the accepted file. An accepted name with an empty path means "no
    // picture", which counts as valid and clears the preview.
    std::string ruta;
    if (!ValidarFicheroImagen(S(fichero), jpg ? ClaseImagen::BMPoJPG : ClaseImagen::SoloBMP,
                              mensajes, ruta))
        return false;
    if (ruta.empty()) {
        if (vista) vista->clear();
        return true;
    }
    QPixmap imagen(Q(ruta));
    if (imagen.isNull()) return false;
    // The preview is set before the size is tested, so a picture of the wrong size is visible
    // while the message explains it, and stays there when the answer is false. A caller that
    // refuses the picture has to restore the preview.
    if (vista) vista->setPixmap(imagen);
    // Width and height must both equal tamano, so 20 asks for exactly 20 by 20. Size 0 accepts
    // pictures of whatever dimensions.
    if (tamano > 0 && (imagen.width() != tamano || imagen.height() != tamano)) {
        if (mensajes) AvisarTamanoImagen(tamano);
        return false;
    }
    return true;
}

// Rebuilds the grid from the current copy, along with the list of types offered for fields on the
// nodes page. It ends with the first type selected, so callers that want another row select it
// afterwards.
void TfrmConfiguracion::LlenarTipos() {
    const GestorTipos& tipos = Edicion().Tipos();
    TiposGrupo->setTitle(conjunto == 1 ? "QVR Type List." : " X3D Type List.");
    // An empty catalogue still shows one blank row. DameTipo gives nothing for that row, so the
    // buttons that work on a type do nothing there.
    TiposGrid->setRowCount(std::max(1, tipos.NumTipos()));
    TiposGrid->clearContents();
    static const char* const hijos[] = {"None", "SFNode", "MFNode"};
    for (int i = 0; i < tipos.NumTipos(); ++i) {
        const Tipo* t = tipos.DameTipo(i);
        auto* icono = new QTableWidgetItem;
        icono->setIcon(QIcon(Imagen(t->imagen)));
        TiposGrid->setItem(i, 0, icono);
        TiposGrid->setItem(i, 1, new QTableWidgetItem(Q(t->ficheroImagen)));
        TiposGrid->setItem(i, 2, new QTableWidgetItem(Q(t->nombre)));
        TiposGrid->setItem(i, 3, new QTableWidgetItem(Q(t->ejemplo)));
        // A number outside 0 to 2 is shown as None and does not index past the names; the type
        // itself is not changed by this.
        TiposGrid->setItem(
            i, 4, new QTableWidgetItem(hijos[t->hijos >= 0 && t->hijos <= 2 ? t->hijos : 0]));
    }
    // Filled in catalogue order with one entry per type. NodosSeleccionarCampo uses the number of
    // types to recognise an extra entry added at the end.
    NodosCbTipoCampo->clear();
    for (int i = 0; i < tipos.NumTipos(); ++i)
        NodosCbTipoCampo->addItem(Q(tipos.DameTipo(i)->nombre));
    TiposGrid->setCurrentCell(0, 2);
    // Called directly as well, because the grid sends no signal when the same cell was already
    // current, although its content is new.
    TiposSeleccionar(0);
    HabilitarTipos();
}

void TfrmConfiguracion::TiposSeleccionar(int fila) {
    // During an edit the boxes hold the user's text and must not be overwritten.
    if (editandoTipo) return;
    // None for the blank row of an empty catalogue or for row -1; the boxes are then cleared.
    const Tipo* t = Edicion().Tipos().DameTipo(fila);
    TiposEdIcono->setText(t ? Q(t->ficheroImagen) : QString());
    TiposEdNombre->setText(t ? Q(t->nombre) : QString());
    TiposEdEjemplo->setText(t ? Q(t->ejemplo) : QString());
    TiposCbHijos->setCurrentIndex(t && t->hijos >= 0 && t->hijos <= 2 ? t->hijos : 0);
    if (t)
        TiposImgIcono->setPixmap(Imagen(t->imagen));
    else
        TiposImgIcono->clear();
}

// Brings the controls in line with editandoTipo and must be called after each change of that flag.
// Locking the grid also keeps its current row fixed, which Save uses to know which type is being
// changed.
void TfrmConfiguracion::HabilitarTipos() {
    for (QWidget* w :
         std::initializer_list<QWidget*>{TiposEdIcono, TiposEdNombre, TiposEdEjemplo, TiposCbHijos,
                                         TiposSbLimpiar, TiposSbExaminar})
        w->setEnabled(editandoTipo);
    TiposSbAnadirEditar->setText(editandoTipo ? "Save" : "Edit");
    TiposSbAnadirEditar->setIcon(IconoBoton(editandoTipo ? "Salvar" : "Editar"));
    TiposGrid->setEnabled(!editandoTipo);
    // The buttons that would replace or remove the data under an open edit are locked with it; the
    // Save button stays available.
    for (QPushButton* b : {TiposSbNuevo, TiposSbBorrar, TiposSbBorrarTodo, TiposSbX3D, TiposSbQVR})
        b->setEnabled(!editandoTipo);
}

void TfrmConfiguracion::TiposSbNuevoClick() {
    // No type is created yet: anadiendoTipo tells the Save step to append one. The grid keeps its
    // row meanwhile.
    editandoTipo = anadiendoTipo = true;
    TiposEdIcono->clear();
    TiposEdNombre->clear();
    TiposEdEjemplo->clear();
    TiposCbHijos->setCurrentIndex(0);
    TiposImgIcono->clear();
    HabilitarTipos();
}

// One button with two roles. Outside an edit it opens the selected type; inside it checks the
// boxes and stores them, in a new type or in the selected one.
void TfrmConfiguracion::TiposSbAnadirEditarClick() {
    if (!editandoTipo) {
        if (!Edicion().Tipos().DameTipo(TiposGrid->currentRow())) return;
        editandoTipo = true;
        anadiendoTipo = false;
        HabilitarTipos();
        return;
    }
    // The checks stop at the first failure and leave the edit open with the boxes as typed, so the
    // user can correct them. The icon must be a BMP of 20 by 20 pixels, or none.
    if (!ValidarImagen(TiposEdIcono->text(), TiposImgIcono, 20, true, false)) return;
    if (!ValidarPalabra(S(TiposEdNombre->text()), "the type's name")) return;
    // The name is stored without its folder.
    const std::string icono = NombreFichero(Recortar(S(TiposEdIcono->text())));
    int fila = TiposGrid->currentRow();
    if (anadiendoTipo) {
        Edicion().AnadirTipo(S(TiposEdNombre->text()), icono, S(TiposEdEjemplo->text()),
                             TiposCbHijos->currentIndex());
        // The row of the new type is taken as the last one, which relies on new types being added
        // at the end.
        fila = Edicion().Tipos().NumTipos() - 1;
    } else {
        Edicion().CambiarTipo(fila, S(TiposEdNombre->text()), icono, S(TiposEdEjemplo->text()),
                              TiposCbHijos->currentIndex());
    }
    // Cleared before the refill, since TiposSeleccionar ignores calls during an edit.
    editandoTipo = anadiendoTipo = false;
    LlenarTipos();
    TiposGrid->setCurrentCell(fila, 2);
    TiposSeleccionar(fila);
    // The fields on the nodes page show the name and picture of their type, so a changed type must
    // be redrawn there too. It also selects the field's type again after LlenarTipos rebuilt that
    // list.
    LlenarCampos();
}

void TfrmConfiguracion::TiposSbBorrarClick() {
    if (editandoTipo) return;
    int fila = TiposGrid->currentRow();
    if (!Edicion().Tipos().DameTipo(fila)) return;
    Edicion().BorrarTipo(fila);
    LlenarTipos();
    int n = Edicion().Tipos().NumTipos();
    // The row then holds the type that followed the deleted one. After deleting the last of five,
    // row 4, there are four left and min(4, 3) selects row 3; with none left it is row 0, the
    // blank one.
    TiposGrid->setCurrentCell(std::min(fila, std::max(0, n - 1)), 2);
    LlenarCampos();
}

void TfrmConfiguracion::TiposSbBorrarTodoClick() {
    if (editandoTipo) return;
    // Empties the types of the copy; the file stays as it is until Accept.
    Edicion().BorrarTodosTipos();
    LlenarTipos();
    LlenarCampos();
}

void TfrmConfiguracion::TiposSbExaminarClick() {
    // Remembered so that a refused picture can be undone, in the box and in the preview.
    const QString anterior = TiposEdIcono->text();
    std::string elegido = elegirFichero ? elegirFichero("Icon", Q(CarpetaImagenes()),
                                                        "Pictures (*.bmp *.BMP);;All files (*)")
                                        : std::string();
    if (elegido.empty()) return;
    // The full path is checked, but the box receives just the file name, which is the form Save
    // stores.
    if (ValidarImagen(Q(elegido), TiposImgIcono, 20, true, false)) {
        TiposEdIcono->setText(Q(NombreFichero(elegido)));
    } else {
        TiposEdIcono->setText(anterior);
        // Puts back the earlier preview, which the refused picture may have replaced. It runs
        // without messages, since the user has already been told about the new file.
        ValidarImagen(anterior, TiposImgIcono, 20, false, false);
    }
}

// ---------------------------------------------------------------- nodes page

void TfrmConfiguracion::LlenarNombresNodos() {
    const GestorNodos& nodos = Edicion().Nodos();
    NodosGrupo->setTitle(conjunto == 1 ? "QVR Nodes" : "X3D Nodes");
    // Ends the typing of a name that New or Edit had turned on. The combo box loses its row here,
    // so each caller goes on to NodosMostrar to select one.
    NodosCbNombre->setEditable(false);
    NodosCbNombre->clear();
    for (int i = 0; i < nodos.NumNodos(); ++i)
        NodosCbNombre->addItem(Q(nodos.DameNodo(i)->nombre));
}

void TfrmConfiguracion::NodosMostrar(int indice) {
    const GestorNodos& nodos = Edicion().Nodos();
    const Nodo* n = nodos.DameNodo(indice);
    // An index without a node is stored as -1, so the rest of the page needs just one test for
    // "nothing shown".
    nodoMostrado = n ? indice : -1;
    NodosCbNombre->setCurrentIndex(nodoMostrado);
    NodosEdTipo->setText(n ? Q(n->categoria) : QString());
    NodosEdIcono->setText(n ? Q(n->icono) : QString());
    NodosEdImagen->setText(n ? Q(n->imagen) : QString());
    NodosMmDescripcion->setText(n ? Q(n->descripcion) : QString());
    // Shows the start of a long description, because setText leaves the cursor at the end.
    NodosMmDescripcion->setCursorPosition(0);
    std::string icono;
    CargarImagen(&icono, n ? n->icono : "",
                 conjunto == 1 ? configuracion->imgNodoQVR : configuracion->imgNodoX3D);
    NodosIcono->setPixmap(Imagen(icono));
    // Counts from 1: index 2 of 120 nodes reads "Node 3 of 120", and an empty catalogue reads
    // "Node 0 of 0".
    NodosLbContador->setText("Node " + QString::number(nodoMostrado + 1) + " of " +
                             QString::number(nodos.NumNodos()));
    LlenarCampos();
    HabilitarNodos();
}

// Refills the field grid of the shown node and closes a field edit. With no node shown the grid is
// left without rows.
void TfrmConfiguracion::LlenarCampos() {
    const Nodo* n = Edicion().Nodos().DameNodo(nodoMostrado);
    NodosGrid->clearContents();
    NodosGrid->setRowCount(n ? n->NumCampos() : 0);
    for (int i = 0; n && i < n->NumCampos(); ++i) {
        const Campo* c = n->DameCampo(i);
        auto* rutado = new QTableWidgetItem;
        // The mask keeps the index within the four pictures whatever value the field holds.
        rutado->setIcon(QIcon(Q(CarpetaImagenes() + kImagenesRutado[c->rutado & 3])));
        NodosGrid->setItem(i, 0, rutado);
        NodosGrid->setItem(i, 1, new QTableWidgetItem(Q(c->nombre)));
        auto* tipo = new QTableWidgetItem;
        // A field can have a type name that no catalogue type matches. It then has no type object
        // and no picture, but NombreTipoCampo still gives the text for the next column.
        if (c->tipo) tipo->setIcon(QIcon(Imagen(c->tipo->imagen)));
        NodosGrid->setItem(i, 2, tipo);
        NodosGrid->setItem(i, 3, new QTableWidgetItem(Q(EdicionCatalogos::NombreTipoCampo(*c))));
        NodosGrid->setItem(i, 4, new QTableWidgetItem(Q(c->valorDefecto)));
    }
    // Must precede the selection below, because NodosSeleccionarCampo returns at once during a
    // field edit.
    editandoCampo = anadiendoCampo = false;
    if (n && n->NumCampos() > 0) NodosGrid->setCurrentCell(0, 1);
    // Also called directly, since the grid may keep its current cell and send no signal although
    // another node's fields are now in it.
    NodosSeleccionarCampo(NodosGrid->currentRow());
    HabilitarNodos();
}

// Sets the page according to editandoNodo and editandoCampo; call it after changing either. The
// two kinds of edit exclude each other, which the button handlers enforce.
void TfrmConfiguracion::HabilitarNodos() {
    for (QWidget* w : std::initializer_list<QWidget*>{NodosEdTipo, NodosEdIcono, NodosEdImagen,
                                                      NodosMmDescripcion})
        w->setEnabled(editandoNodo);
    // Finds the Clear and "..." buttons of the icon and the picture. The two arrows are in the
    // same group but work the other way round: usable just when no node is being edited.
    for (QPushButton* b : NodosGrupo->findChildren<QPushButton*>())
        if (b != NodosSbAnterior && b != NodosSbSiguiente) b->setEnabled(editandoNodo);
    NodosSbAnterior->setEnabled(!editandoNodo);
    NodosSbSiguiente->setEnabled(!editandoNodo);
    NodosSbEditar->setText(editandoNodo ? "Save" : "Edit");
    NodosSbEditar->setIcon(IconoBoton(editandoNodo ? "Salvar" : "Editar"));
    // The Delete buttons are not in this list; their handlers test the flags themselves.
    for (QPushButton* b : {NodosSbNuevo, NodosSbX3D, NodosSbQVR})
        b->setEnabled(!editandoNodo && !editandoCampo);
    for (QWidget* w : std::initializer_list<QWidget*>{NodosEdNombreCampo, NodosCbTipoCampo,
                                                      NodosCbRutado, NodosEdValorCampo})
        w->setEnabled(editandoCampo);
    NodosSbEditarCampo->setText(editandoCampo ? "Save" : "Edit");
    NodosSbEditarCampo->setIcon(IconoBoton(editandoCampo ? "Salvar" : "Editar"));
    NodosGrid->setEnabled(!editandoCampo);
}

void TfrmConfiguracion::NodosSbNuevoClick() {
    if (editandoNodo || editandoCampo) return;
    // As with types, nothing is added to the copy before Save. nodoMostrado still holds the
    // previous node.
    editandoNodo = anadiendoNodo = true;
    // The combo box doubles as the name box: editable during an edit, a plain list of nodes
    // otherwise.
    NodosCbNombre->setEditable(true);
    NodosCbNombre->setEditText("");
    for (QLineEdit* e : {NodosEdTipo, NodosEdIcono, NodosEdImagen, NodosMmDescripcion})
        e->clear();
    NodosIcono->clear();
    // A new node has no fields. They can be added after it has been saved, since field buttons are
    // refused during a node edit.
    NodosGrid->setRowCount(0);
    HabilitarNodos();
}

void TfrmConfiguracion::NodosSbEditarClick() {
    if (editandoCampo) return;
    if (!editandoNodo) {
        if (!Edicion().Nodos().DameNodo(nodoMostrado)) return;
        editandoNodo = true;
        anadiendoNodo = false;
        const QString nombre = NodosCbNombre->currentText();
        NodosCbNombre->setEditable(true);
        NodosCbNombre->setEditText(nombre);
        HabilitarNodos();
        return;
    }
    // The icon must be a BMP of 30 by 30; the larger picture on the next line may be a BMP or JPG
    // of free size. A failed check leaves the edit open.
    if (!ValidarImagen(NodosEdIcono->text(), nullptr, 30, true, false)) return;
    if (!ValidarImagen(NodosEdImagen->text(), nullptr, 0, true, true)) return;
    if (!ValidarPalabra(S(NodosCbNombre->currentText()), "The node's name")) return;
    // The order follows the members of DatosNodo as this call fills them: name, category, icon,
    // picture, description. Both pictures are reduced to their file names.
    EdicionCatalogos::DatosNodo datos{S(NodosCbNombre->currentText()), S(NodosEdTipo->text()),
                                      NombreFichero(Recortar(S(NodosEdIcono->text()))),
                                      NombreFichero(Recortar(S(NodosEdImagen->text()))),
                                      S(NodosMmDescripcion->text())};
    int indice = nodoMostrado;
    if (anadiendoNodo)
        indice = Edicion().AnadirNodo(datos);
    else
        Edicion().CambiarNodo(indice, datos);
    editandoNodo = anadiendoNodo = false;
    // The list is rebuilt because the name may have changed or a node was added; NodosMostrar must
    // follow, after the flags have been cleared.
    LlenarNombresNodos();
    NodosMostrar(indice);
}

void TfrmConfiguracion::NodosSbBorrarClick() {
    if (editandoNodo || editandoCampo || nodoMostrado < 0) return;
    int indice = nodoMostrado;
    Edicion().BorrarNodo(indice);
    LlenarNombresNodos();
    int n = Edicion().Nodos().NumNodos();
    // Shows the node that moved into the freed place, or the new last one: deleting index 4 of
    // five leaves n = 4 and shows 3. When none are left, n - 1 is -1 and the page is emptied.
    NodosMostrar(indice < n ? indice : n - 1);
}

void TfrmConfiguracion::NodosSbBorrarTodoClick() {
    if (editandoNodo || editandoCampo) return;
    Edicion().BorrarTodosNodos();
    LlenarNombresNodos();
    NodosMostrar(-1);
}

// Serves both picture boxes. The icon must be a 30 by 30 BMP, the picture may also be a JPG of
// free size. No preview is involved, so a refused file leaves the page as it was.
void TfrmConfiguracion::NodosSbExaminarClick(QLineEdit* destino, bool icono) {
    std::string elegido =
        elegirFichero ? elegirFichero(icono ? "Icon" : "Image", Q(CarpetaImagenes()),
                                      icono ? "Pictures (*.bmp *.BMP);;All files (*)"
                                            : "Pictures (*.bmp *.BMP *.jpg *.JPG);;All files (*)")
                      : std::string();
    if (elegido.empty()) return;
    if (ValidarImagen(Q(elegido), nullptr, icono ? 30 : 0, true, !icono))
        destino->setText(Q(NombreFichero(elegido)));
}

void TfrmConfiguracion::NodosSeleccionarCampo(int fila) {
    if (editandoCampo) return;
    const Nodo* n = Edicion().Nodos().DameNodo(nodoMostrado);
    const Campo* c = n ? n->DameCampo(fila) : nullptr;
    NodosEdNombreCampo->setText(c ? Q(c->nombre) : QString());
    NodosEdValorCampo->setText(c ? Q(c->valorDefecto) : QString());
    // a type name kept from the file (no type of the copy has it) is offered for this field
    while (NodosCbTipoCampo->count() > Edicion().Tipos().NumTipos())
        NodosCbTipoCampo->removeItem(NodosCbTipoCampo->count() - 1);
    const QString tipo = c ? Q(EdicionCatalogos::NombreTipoCampo(*c)) : QString();
    // The extra name goes after the catalogue's types. With 30 types it takes row 30, and the loop
    // above removes it again at the next selection, so names from other fields do not pile up.
    if (!tipo.isEmpty() && NodosCbTipoCampo->findText(tipo) < 0) NodosCbTipoCampo->addItem(tipo);
    NodosCbTipoCampo->setCurrentIndex(c ? NodosCbTipoCampo->findText(tipo) : -1);
    // Turns the stored code into a row of NodosCbRutado. A code that is not in the table leaves
    // -1, nothing selected, and Save then asks the user to choose.
    int acceso = -1;
    for (int i = 0; c && i < 4; ++i)
        if (kCodigosAcceso[i] == c->rutado) acceso = i;
    NodosCbRutado->setCurrentIndex(acceso);
}

void TfrmConfiguracion::NodosSbNuevoCampoClick() {
    if (editandoNodo) {
        Mensaje("During the node edition its fields can not be modified.", "Informacion");
        return;
    }
    if (editandoCampo || nodoMostrado < 0) return;
    editandoCampo = anadiendoCampo = true;
    NodosEdNombreCampo->clear();
    NodosEdValorCampo->clear();
    // Both lists start without a choice, so the user must pick a type and an access kind; Save
    // refuses the field otherwise.
    NodosCbTipoCampo->setCurrentIndex(-1);
    NodosCbRutado->setCurrentIndex(-1);
    HabilitarNodos();
}

// The same two-role button as for types and nodes: it opens the selected field, or checks and
// stores the open one. A field belongs to a saved node, so it is refused while the node itself is
// being edited.
void TfrmConfiguracion::NodosSbEditarCampoClick() {
    if (editandoNodo) {
        Mensaje("During the node edition its fields can not be modified.", "Informacion");
        return;
    }
    const Nodo* n = Edicion().Nodos().DameNodo(nodoMostrado);
    if (!n) return;
    if (!editandoCampo) {
        if (!n->DameCampo(NodosGrid->currentRow())) return;
        editandoCampo = true;
        anadiendoCampo = false;
        HabilitarNodos();
        return;
    }
    if (!ValidarPalabra(S(NodosEdNombreCampo->text()), "The field's name")) return;
    if (!ValidarPalabra(S(NodosCbTipoCampo->currentText()), "The field's type")) return;
    int acceso = NodosCbRutado->currentIndex();
    // Row -1, no choice, has no code; the test also keeps the index within the four entries of
    // kCodigosAcceso.
    if (acceso < 0 || acceso > 3) {
        Mensaje("You must select a ROUTE type for the field.", "Informacion");
        return;
    }
    // The grid is locked during the edit, so its current row is still the field that was opened.
    int fila = NodosGrid->currentRow();
    if (anadiendoCampo) {
        Edicion().AnadirCampo(nodoMostrado, S(NodosEdNombreCampo->text()),
                              S(NodosCbTipoCampo->currentText()), kCodigosAcceso[acceso],
                              S(NodosEdValorCampo->text()));
        // The pointer taken above must still refer to the same node after AnadirCampo; its count
        // then includes the new field, which is taken as the last one.
        fila = n->NumCampos() - 1;
    } else {
        Edicion().CambiarCampo(nodoMostrado, fila, S(NodosEdNombreCampo->text()),
                               S(NodosCbTipoCampo->currentText()), kCodigosAcceso[acceso],
                               S(NodosEdValorCampo->text()));
    }
    editandoCampo = anadiendoCampo = false;
    LlenarCampos();
    // LlenarCampos selects the first field, so the one just saved is selected again; the signal of
    // the grid then fills the boxes.
    NodosGrid->setCurrentCell(fila, 1);
}

void TfrmConfiguracion::NodosSbBorrarCampoClick() {
    if (editandoNodo) {
        Mensaje("During the node edition its fields can not be modified.", "Informacion");
        return;
    }
    const Nodo* n = Edicion().Nodos().DameNodo(nodoMostrado);
    // Nothing is deleted during a field edit, without a node, or when no field is selected.
    if (editandoCampo || !n || !n->DameCampo(NodosGrid->currentRow())) return;
    Edicion().BorrarCampo(nodoMostrado, NodosGrid->currentRow());
    LlenarCampos();
}

// ---------------------------------------------------------------- autotext page

void TfrmConfiguracion::LlenarAutoTexto(const std::string& extension, int elemento) {
    // Clearing and filling the list can move its current row. The flag keeps
    // ATSeleccionarExtension from answering while the list is incomplete.
    cargando = true;
    lbExtensionesAT->clear();
    const auto extensiones = autotexto.Extensiones();
    // Without a match the first extension is chosen, for example after the last element of an
    // extension was deleted; -1 when there are no elements.
    int filaExtension = extensiones.empty() ? -1 : 0;
    for (size_t i = 0; i < extensiones.size(); ++i) {
        lbExtensionesAT->addItem(Q(extensiones[i]));
        if (extensiones[i] == extension) filaExtension = static_cast<int>(i);
    }
    cargando = false;
    lbExtensionesAT->setCurrentRow(filaExtension);
    // Called directly because setCurrentRow(-1) on the emptied list changes nothing and sends no
    // signal, yet the element list still has to be cleared.
    ATSeleccionarExtension(filaExtension);
    // The argument is an index into autotexto.elementos, not a row. If the extension's elements
    // are 2, 5 and 7, element 5 is found at row 1.
    if (elemento >= 0) {
        const std::string ext = filaExtension >= 0 ? extensiones[filaExtension] : "";
        const auto indices = autotexto.ElementosDe(ext);
        for (size_t i = 0; i < indices.size(); ++i)
            if (indices[i] == elemento) lbElementosAT->setCurrentRow(static_cast<int>(i));
    }
    HabilitarAT();
}

// Fills the element list for one extension and selects its first element. Rows follow the order of
// ElementosDe, which ATSeleccionarElemento, Save and Delete ask for again to get from a row to an
// element.
void TfrmConfiguracion::ATSeleccionarExtension(int fila) {
    if (cargando || editandoAT) return;
    lbElementosAT->clear();
    if (fila < 0 || !lbExtensionesAT->item(fila)) {
        ATSeleccionarElemento(-1);
        return;
    }
    for (int i : autotexto.ElementosDe(S(lbExtensionesAT->item(fila)->text())))
        lbElementosAT->addItem(Q(autotexto.elementos[i].identificador));
    lbElementosAT->setCurrentRow(lbElementosAT->count() > 0 ? 0 : -1);
    ATSeleccionarElemento(lbElementosAT->currentRow());
}

// Shows one element by turning its row into an index of autotexto.elementos. During an edit it
// does nothing, so the typed text stays.
void TfrmConfiguracion::ATSeleccionarElemento(int fila) {
    if (editandoAT) return;
    int indice = -1;
    if (fila >= 0 && lbExtensionesAT->currentItem()) {
        auto indices = autotexto.ElementosDe(S(lbExtensionesAT->currentItem()->text()));
        if (fila < static_cast<int>(indices.size())) indice = indices[fila];
    }
    // Points into the list of elements, so it is used within this call and not kept; adding or
    // deleting elements could move them.
    const DatosAT* e = indice >= 0 ? &autotexto.elementos[indice] : nullptr;
    edElementoAT->setText(e ? Q(e->identificador) : QString());
    edExtensionAT->setText(e ? Q(e->extension) : QString());
    // Pairs of carriage return and line feed become a single line feed for the text box. The
    // stored element is not changed by showing it.
    mmAT->setPlainText(e ? Q(e->texto).replace("\r\n", "\n") : QString());
}

// Locks the two lists while an element is edited, since Save finds the element being changed
// through their current rows.
void TfrmConfiguracion::HabilitarAT() {
    gbElementoAT->setEnabled(editandoAT);
    btnEditarAT->setText(editandoAT ? "Save Element" : "Edit Element");
    btnEditarAT->setIcon(IconoBoton(editandoAT ? "Salvar" : "Editar"));
    lbExtensionesAT->setEnabled(!editandoAT);
    lbElementosAT->setEnabled(!editandoAT);
    btnNuevoAT->setEnabled(!editandoAT);
    btnBorrarAT->setEnabled(!editandoAT);
}

void TfrmConfiguracion::btnNuevoATClick() {
    if (editandoAT) return;
    editandoAT = anadiendoAT = true;
    edElementoAT->clear();
    mmAT->clear();
    // Proposes the extension in view, as a new element often belongs to the same one; the user can
    // type another.
    edExtensionAT->setText(lbExtensionesAT->currentItem() ? lbExtensionesAT->currentItem()->text()
                                                          : QString());
    HabilitarAT();
}

void TfrmConfiguracion::btnEditarATClick() {
    if (!editandoAT) {
        if (lbElementosAT->currentRow() < 0) return;
        editandoAT = true;
        anadiendoAT = false;
        HabilitarAT();
        return;
    }
    // Stays -1 for a new element. For a changed one the row is translated into an index now,
    // before the extension may change and move the element to another list.
    int indice = -1;
    if (!anadiendoAT && lbExtensionesAT->currentItem()) {
        auto indices = autotexto.ElementosDe(S(lbExtensionesAT->currentItem()->text()));
        int fila = lbElementosAT->currentRow();
        if (fila >= 0 && fila < static_cast<int>(indices.size())) indice = indices[fila];
    }
    const std::string id = S(edElementoAT->text()), ext = S(edExtensionAT->text()),
                      texto = S(mmAT->toPlainText());
    // Adding and changing are brought to one result: the index of the stored element, or a
    // negative number when it was refused.
    if (anadiendoAT)
        indice = autotexto.Anadir(id, ext, texto);
    else if (!autotexto.Cambiar(indice, id, ext, texto))
        indice = -1;
    if (indice < 0) return; // refused: the boxes stay for a correction
    editandoAT = anadiendoAT = false;
    // The extension is read back from the stored element, so the right list is selected even when
    // the edit moved the element to another extension.
    LlenarAutoTexto(autotexto.elementos[indice].extension, indice);
}

void TfrmConfiguracion::btnBorrarATClick() {
    if (editandoAT || !lbExtensionesAT->currentItem()) return;
    const std::string ext = S(lbExtensionesAT->currentItem()->text());
    auto indices = autotexto.ElementosDe(ext);
    int fila = lbElementosAT->currentRow();
    if (fila < 0 || fila >= static_cast<int>(indices.size())) return;
    // The row is translated through the extension's indices; using it directly would delete an
    // element of another extension.
    autotexto.Borrar(indices[fila]);
    LlenarAutoTexto(ext, -1);
}

// ---------------------------------------------------------------- general page

void TfrmConfiguracion::PonerGeneral(const AjustesGenerales& a) {
    edGenPrimeraLineaQVR->setText(Q(a.primeraLineaQVR));
    edGenPrimeraLineaX3D->setText(Q(a.primeraLineaX3D));
    edGenPalabrasReservadas->setText(Q(a.palabrasReservadas));
    edGenNodosSinAnidamiento->setText(Q(a.nodosSinAnidamiento));
    rbGenHerramientasVentana->setChecked(a.disposicionHerramientas == "VENTANA");
    rbGenHerramientasBarra->setChecked(a.disposicionHerramientas == "BARRA");
    rbGenHerramientasOcultar->setChecked(a.disposicionHerramientas == "OCULTA");
    rbGenEscenaIniQVR->setChecked(a.tipoEscenaPorDefecto == 1);
    // Value 1 means QVR; other values count as X3D, so one of the two buttons is chosen in each
    // case.
    rbGenEscenaIniX3D->setChecked(a.tipoEscenaPorDefecto != 1);
    edGenVisorX3D->setText(Q(a.visorX3D));
    edGenVisorQVR->setText(Q(a.visorQVR));
    cbUsarConsolaQVR->setChecked(a.consolaQVR);
    edGenUIT->setText(Q(a.urlToolkit));
    cbGenAutoCompletar->setChecked(a.autocompletar);
    cbGenNombrarNodos->setChecked(a.nombrePorDefecto);
    // A level that is not in the list gives row -1 and an empty combo box, which LeerGeneral
    // reports as -1.
    comboGenJustificado->setCurrentIndex(
        comboGenJustificado->findText(QString::number(a.anidamiento)));
    comboGenRetardoAC->setCurrentIndex(
        comboGenRetardoAC->findText(QString::number(a.retardoAutocompletar)));
}

AjustesGenerales TfrmConfiguracion::LeerGeneral() const {
    // Starts from the configured values, so settings without a control on this page keep theirs.
    AjustesGenerales a = AjustesGenerales::Desde(*configuracion);
    a.primeraLineaQVR = S(edGenPrimeraLineaQVR->text());
    a.primeraLineaX3D = S(edGenPrimeraLineaX3D->text());
    a.palabrasReservadas = S(edGenPalabrasReservadas->text());
    a.nodosSinAnidamiento = S(edGenNodosSinAnidamiento->text());
    // Three separate tests, without a final default: if no button is checked, the configured word
    // stays.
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
    // Without a selected row, or with a text that is not a number, the result is -1 instead of the
    // 0 that a failed conversion gives, because 0 is a valid level. The delay below follows the
    // same rule.
    a.anidamiento = comboGenJustificado->currentIndex() >= 0 && ok ? n : -1;
    n = comboGenRetardoAC->currentText().toInt(&ok);
    a.retardoAutocompletar = comboGenRetardoAC->currentIndex() >= 0 && ok ? n : -1;
    return a;
}

void TfrmConfiguracion::GenVisorClick(QLineEdit* destino) {
    // a viewer on this system is any program file: every file is shown
    std::string elegido =
        elegirFichero ? elegirFichero("Viewer", Q(configuracion->ultimaCarpeta), "All files (*)")
                      : std::string();
    // Stores the full path, unlike the picture boxes, since a viewer can be in whatever folder. On
    // cancel the old viewer stays.
    if (!elegido.empty()) destino->setText(Q(elegido));
}
