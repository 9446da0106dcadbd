// The settings window's pages: their controls, captions and wiring.
#include "dialogs/TfrmConfiguracion.h"

#include "base/Interaccion.h"
#include "base/Utilidad.h"
#include "catalog/Configuracion.h"
#include "catalog/ValidacionAjustes.h"
#include "widgets/QtFuentes.h"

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

// Qt's standard conversion, which takes the std::string as UTF-8; S goes the other way with the
// same encoding, so text survives the round trip.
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

// The array order is the row order of NodosCbRutado, so a row number there is also an index here:
// row 1 is inputOnly.
const char* const kAccesos[] = {"initializeOnly", "inputOnly", "outputOnly", "inputOutput"};

// A colour square that can be clicked. It is flat and of fixed size so that the colour fills it,
// and it starts white until PonerColor gives it another one. The object name is what lets a caller
// find the panel with findChild.
QPushButton* Panel(QWidget* padre, const char* nombre, int lado = 18) {
    auto* p = new QPushButton(padre);
    p->setObjectName(nombre);
    p->setFixedSize(lado, lado);
    p->setFlat(true);
    TfrmConfiguracion::PonerColor(p, 0xFFFFFF);
    return p;
}

// Inside a dialog a push button is auto-default unless told otherwise, and Enter could then press
// it; setAutoDefault(false) prevents that. The button has no parent yet: it gets one, and with it
// an owner, when its layout is put on a widget.
QPushButton* Boton(const QString& texto, const char* nombre) {
    auto* b = new QPushButton(texto);
    b->setObjectName(nombre);
    b->setAutoDefault(false);
    return b;
}

// Made without a parent, like the buttons of Boton; the layout it is added to hands it to the
// page, which then owns it.
QLineEdit* Edit(const char* nombre) {
    auto* e = new QLineEdit;
    e->setObjectName(nombre);
    return e;
}

// The pictures of the entry buttons, chosen by caption; Edit turns into Save while editing.
void PonerIconos(QWidget* ventana) {
    // The first text is the caption as the button shows it, the second the name handed to
    // IconoBoton. Several captions share one picture, so a new caption needs a row of its own here
    // or its button gets no icon.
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
    // The search goes down through the pages, so one call on the window covers the buttons of the
    // five tabs. The comparison is exact: " New Element" matches with its leading space and not
    // without it.
    for (QPushButton* b : ventana->findChildren<QPushButton*>())
        for (const auto& [texto, icono] : iconos)
            if (b->text() == texto) b->setIcon(TfrmConfiguracion::IconoBoton(icono));
}

// Enter in the page's edit boxes does nothing (the dialog's default button would close it).
class SinIntro : public QObject {
public:
    using QObject::QObject;
    // True means the event is used up, so neither the edit box nor the dialog gets the key press.
    // Both the main Return key and the Enter of the keypad are caught.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        int k = static_cast<QKeyEvent*>(e)->key();
        return k == Qt::Key_Return || k == Qt::Key_Enter;
    }
};

} // namespace

// Builds the five pages first, then the bottom buttons, and at the end what needs the whole widget
// tree: icons, key filter and the default choosers. The pages are built empty of settings;
// CargarPaginas brings the values in later.
TfrmConfiguracion::TfrmConfiguracion(QWidget* parent) : QDialog(parent) {
    setObjectName("frmConfiguracion");
    setModal(true);
    Carpetas = new QTabWidget(this);
    Carpetas->setObjectName("Carpetas");
    // The tab positions are the values of the Pagina enum, Font being 0 and General 4, so a page
    // inserted or moved here must be moved there too.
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
    // The stretch takes the spare width, which keeps Default and Help at the left and Accept and
    // Cancel at the right.
    botones->addStretch();
    botones->addWidget(sbAceptar);
    botones->addWidget(sbCancelar);
    // Given this as parent, the layout becomes the dialog's own and adopts the tabs and the
    // buttons.
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Carpetas);
    todo->addLayout(botones);
    connect(sbRestaurar, &QPushButton::clicked, this, &TfrmConfiguracion::sbRestaurarClick);
    connect(sbAyuda, &QPushButton::clicked, this, [this] {
        // Tested first because an empty std::function throws when called; without a help function
        // the button does nothing.
        if (ayuda) ayuda();
    });
    connect(sbAceptar, &QPushButton::clicked, this, &TfrmConfiguracion::sbAceptarClick);
    connect(sbCancelar, &QPushButton::clicked, this, &TfrmConfiguracion::sbCancelarClick);
    // Keeps the page name in a dynamic property of the window. The first addTab already changed
    // the current tab, but that was before this connection, so the property is not set until a
    // later change or an explicit setProperty.
    connect(Carpetas, &QTabWidget::currentChanged, this,
            [this] { setProperty("paginaActiva", Q(NombrePagina())); });
    // Must follow the creation of the pages and the bottom buttons, since widgets added later
    // would be missed by the search.
    PonerIconos(this);
    // One filter object serves the line edits of the five pages and is freed with the window, its
    // parent. A QPlainTextEdit such as mmAT is no QLineEdit, so Enter still starts a new line
    // there.
    auto* filtro = new SinIntro(this);
    for (QLineEdit* e : findChildren<QLineEdit*>())
        e->installEventFilter(filtro);

    // The default chooser, which a caller may replace. It opens on the visible form of the colour,
    // returns false and leaves color alone when cancelled, and otherwise writes the chosen colour
    // into it.
    elegirColor = [this](uint32_t& color) {
        QColor c = QColorDialog::getColor(ColorVisible(color), this);
        if (!c.isValid()) return false;
        // Packs the colour with red lowest: red 16, green 32, blue 48 becomes 0x302010. Swapping
        // the shifts would exchange red and blue in what is stored.
        color = static_cast<uint32_t>(c.red()) | (static_cast<uint32_t>(c.green()) << 8) |
                (static_cast<uint32_t>(c.blue()) << 16);
        return true;
    };
    // The default file chooser. An empty string stands for no choice, so callers must test for it
    // before using the path.
    elegirFichero = [this](const QString& titulo, const QString& carpeta, const QString& filtro) {
        QFileDialog d(this, titulo, carpeta, filtro);
        d.setOption(QFileDialog::DontUseNativeDialog);
        // ExistingFile allows a single file that is already there, so the first selected entry is
        // the whole answer.
        d.setFileMode(QFileDialog::ExistingFile);
        if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return std::string();
        return S(d.selectedFiles().front());
    };
    resize(760, 600);
}

TfrmConfiguracion::~TfrmConfiguracion() = default;

// ---------------------------------------------------------------- pages

QWidget* TfrmConfiguracion::CrearPaginaFuente() {
    // The controls are filled before their signals are connected at the end, because the first
    // item added to a combo box already changes its current index and would refresh the sample
    // half built.
    auto* p = new QWidget;
    auto* g = new QGridLayout(p);
    FntCbModo = new QComboBox;
    FntCbModo->setObjectName("FntCbModo");
    FntCbModo->addItems({"Rich", "Simple"});
    FntCbFuente = new QComboBox;
    FntCbFuente->setObjectName("FntCbFuente");
    // The rows are the families installed on this machine, so a family name taken from elsewhere
    // may not be among them.
    FntCbFuente->addItems(QFontDatabase::families());
    FntLbFuenteUsada = new QLabel;
    FntLbFuenteUsada->setObjectName("FntLbFuenteUsada");
    FntCbTamEditor = new QComboBox;
    FntCbTamEditor->setObjectName("FntCbTamEditor");
    FntCbTamCodigo = new QComboBox;
    FntCbTamCodigo->setObjectName("FntCbTamCodigo");
    // Both combos get the even sizes 8 to 40, 17 rows. Size t sits in row (t - 8) / 2, so 12 is
    // row 2.
    for (int t = 8; t <= 40; t += 2) {
        FntCbTamEditor->addItem(QString::number(t));
        FntCbTamCodigo->addItem(QString::number(t));
    }
    FntLbElementos = new QListWidget;
    FntLbElementos->setObjectName("FntLbElementos");
    // Rows follow the order of AjustesFuente::nombres, and the row number is used as the index
    // into registros below; sorting this list would break that link.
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
        // Numbers are written with two digits and start at 1: i = 0 gives FntPnl01, i = 8 gives
        // FntPnl09 and i = 9 gives FntPnl10.
        std::string nombre = "FntPnl" + std::string(i < 9 ? "0" : "") + std::to_string(i + 1);
        FntPnl[i] = Panel(paleta, nombre.c_str());
        PonerColor(FntPnl[i], kPaleta[i]);
        // Two rows of ten: panel i = 13 goes to row 1, column 3.
        gp->addWidget(FntPnl[i], i / 10, i % 10);
        // i is captured by value, so the click handler of a panel keeps its own index after the
        // loop has moved on.
        connect(FntPnl[i], &QPushButton::clicked, this, [this, i] { FntPaletaClick(i); });
    }
    FntPnlSeleccionado = Panel(paleta, "FntPnlSeleccionado", 30);
    FntPnlOtro = Panel(paleta, "FntPnlOtro", 30);
    btnOtros = Boton("Others", "btnOtros");
    // The spans 3, 2, 3 and 2 add up to the ten columns of the palette above, so this row lines up
    // with it.
    gp->addWidget(new QLabel("Selected"), 2, 0, 1, 3);
    gp->addWidget(FntPnlSeleccionado, 2, 3, 1, 2);
    gp->addWidget(btnOtros, 2, 5, 1, 3);
    gp->addWidget(FntPnlOtro, 2, 8, 1, 2);
    connect(btnOtros, &QPushButton::clicked, this, &TfrmConfiguracion::btnOtrosClick);

    FntPnlColorFondo = Panel(p, "FntPnlColorFondo", 24);
    FntPnlColorProps = Panel(p, "FntPnlColorProps", 24);
    FntPnlColorGen = Panel(p, "FntPnlColorGen", 24);
    // The three panels share one handler, which is told the panel clicked. The pointer is captured
    // by copy, as the loop variable is gone by the time of the click.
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
    // The sample is there to be looked at: it takes no typing, and long lines scroll instead of
    // wrapping, so code keeps its line layout.
    FntMuestra->setReadOnly(true);
    FntMuestra->setLineWrapMode(QPlainTextEdit::NoWrap);

    g->addWidget(general, 0, 0);
    g->addWidget(elementos, 0, 1);
    g->addWidget(paleta, 1, 0, 1, 2);
    g->addWidget(FntMuestra, 2, 0, 1, 2);
    // The row of the sample takes the extra height when the window grows; the groups above keep
    // theirs.
    g->setRowStretch(2, 1);

    // While cargando is set the controls are being filled by code, and a refresh for every change
    // would work with a mixture of old and new values. The lambda is copied into the handlers
    // below, so it may outlive this method.
    auto refrescar = [this] {
        if (!cargando) ActualizarMuestra();
    };
    connect(FntCbModo, &QComboBox::currentIndexChanged, this, refrescar);
    connect(FntCbFuente, &QComboBox::currentIndexChanged, this, [this, refrescar] {
        // QFontInfo tells the family Qt really uses, which can differ from the one asked for when
        // no exact match exists. The label is also updated while loading, since just the sample
        // refresh looks at cargando.
        FntLbFuenteUsada->setText("Shown with: " +
                                  QFontInfo(QFont(FntCbFuente->currentText())).family());
        refrescar();
    });
    connect(FntCbTamEditor, &QComboBox::currentIndexChanged, this, [this, refrescar] {
        // Notes that the editor size changed last, before the refresh so that the sample already
        // works with the new value. The handler of the code size sets the opposite.
        tamCodigoUltimo = false;
        refrescar();
    });
    connect(FntCbTamCodigo, &QComboBox::currentIndexChanged, this, [this, refrescar] {
        tamCodigoUltimo = true;
        refrescar();
    });
    // These two boxes need no row of registros: a change just refreshes the sample, unlike the
    // per-element boxes that follow.
    for (QCheckBox* c : {FntCbNegritaGen, FntCbCursivaGen})
        connect(c, &QCheckBox::toggled, this, refrescar);
    for (QCheckBox* c : {FntCbNegrita, FntCbCursiva})
        connect(c, &QCheckBox::toggled, this, [this, refrescar] {
            int fila = FntLbElementos->currentRow();
            // With no element selected currentRow() is -1 and would index outside registros. While
            // loading, a box set by code must not write its state back into the record.
            if (cargando || fila < 0) return;
            // The style is a sum of flags, 1 for bold and 2 for italic: 0 is plain and both boxes
            // checked give 3. Both are read again on either toggle, so the record can not keep
            // half of an old style.
            registros[fila].estilo =
                (FntCbNegrita->isChecked() ? 1 : 0) + (FntCbCursiva->isChecked() ? 2 : 0);
            refrescar();
        });
    // The slot gets the new row, which is -1 when the list is emptied or nothing is current.
    connect(FntLbElementos, &QListWidget::currentRowChanged, this,
            &TfrmConfiguracion::MostrarElemento);
    return p;
}

// Lays out the type table over the boxes of one type and the buttons. The table is a view of the
// catalogue copy, and changes are made through the boxes and buttons, not in the cells.
QWidget* TfrmConfiguracion::CrearPaginaTipos() {
    auto* p = new QWidget;
    auto* v = new QVBoxLayout(p);
    TiposGrupo = new QGroupBox;
    TiposGrupo->setObjectName("TiposGrupo");
    auto* gv = new QVBoxLayout(TiposGrupo);
    // Starts with five columns and no rows; the first column has no caption.
    TiposGrid = new QTableWidget(0, 5);
    TiposGrid->setObjectName("TiposGrid");
    TiposGrid->setHorizontalHeaderLabels({"", "Icon", "Name", "Example", "Children"});
    // A click selects a whole row and one row at a time, so the selection always names a single
    // type; cells do not open for typing.
    TiposGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    TiposGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    TiposGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TiposGrid->verticalHeader()->setVisible(false);
    TiposGrid->setIconSize(QSize(20, 20));
    TiposGrid->horizontalHeader()->setStretchLastSection(true);
    gv->addWidget(TiposGrid);
    // The stretch factor gives the table the spare height, so the boxes and buttons below stay
    // compact.
    v->addWidget(TiposGrupo, 1);

    auto* datos = new QGridLayout;
    TiposImgIcono = new QLabel;
    TiposImgIcono->setObjectName("TiposImgIcono");
    // As large as the icons of the table; the fixed size also keeps the row from jumping when the
    // picture is cleared.
    TiposImgIcono->setFixedSize(20, 20);
    TiposEdIcono = Edit("TiposEdIcono");
    TiposEdNombre = Edit("TiposEdNombre");
    TiposEdEjemplo = Edit("TiposEdEjemplo");
    TiposCbHijos = new QComboBox;
    TiposCbHijos->setObjectName("TiposCbHijos");
    // The row number carries the choice: 0 None, 1 SFNode, 2 MFNode. Code that sets or reads the
    // combo by index depends on this order.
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
    // Separates the buttons that change types from the two that choose the set.
    b->addStretch();
    b->addWidget(TiposSbX3D);
    b->addWidget(TiposSbQVR);
    v->addLayout(b);

    // The signal carries the new and the old cell; the lambda takes just the first value, the new
    // row. It is -1 when no cell is current, for example after the rows are removed.
    connect(TiposGrid, &QTableWidget::currentCellChanged, this,
            [this](int fila) { TiposSeleccionar(fila); });
    connect(TiposSbNuevo, &QPushButton::clicked, this, &TfrmConfiguracion::TiposSbNuevoClick);
    connect(TiposSbAnadirEditar, &QPushButton::clicked, this,
            &TfrmConfiguracion::TiposSbAnadirEditarClick);
    connect(TiposSbBorrar, &QPushButton::clicked, this, &TfrmConfiguracion::TiposSbBorrarClick);
    connect(TiposSbBorrarTodo, &QPushButton::clicked, this,
            &TfrmConfiguracion::TiposSbBorrarTodoClick);
    // Empties the path and its picture together, so no picture stays without its path. Nothing but
    // the two widgets is touched here: the catalogue copy is unchanged.
    connect(TiposSbLimpiar, &QPushButton::clicked, this, [this] {
        TiposEdIcono->clear();
        TiposImgIcono->clear();
    });
    connect(TiposSbExaminar, &QPushButton::clicked, this, &TfrmConfiguracion::TiposSbExaminarClick);
    // 0 is the X3D set and 1 the QVR set, the indexes of catalogos. CambiarConjunto ignores the
    // click if that set is already shown or an edit is under way.
    connect(TiposSbX3D, &QPushButton::clicked, this, [this] { CambiarConjunto(0); });
    connect(TiposSbQVR, &QPushButton::clicked, this, [this] { CambiarConjunto(1); });
    return p;
}

// Builds three levels from top to bottom: the node with its browse buttons, the table of its
// fields, and the boxes of one field. Node and field each have their own New, Edit and Delete
// buttons.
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
    // Set here because "<" and ">" are not in the caption table of PonerIconos, which leaves these
    // two buttons as they are.
    NodosSbAnterior->setIcon(QIcon(Q(CarpetaImagenes() + "Anterior.png")));
    NodosSbSiguiente->setIcon(QIcon(Q(CarpetaImagenes() + "Siguiente.png")));
    // These four buttons are used in this method alone, so they are no members; their object names
    // still allow finding them from outside.
    auto* limpiarIcono = Boton("Clear", "NodosSbLimpiarIcono");
    auto* examinarIcono = Boton("...", "NodosSbExaminarIcono");
    auto* limpiarImagen = Boton("Clear", "NodosSbLimpiarImagen");
    auto* examinarImagen = Boton("...", "NodosSbExaminarImagen");
    // The picture spans the name and category rows, which leaves column 0 empty below it.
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

    NodosGrid = new QTableWidget(0, 5);
    NodosGrid->setObjectName("NodosGrid");
    // Columns 0 and 2 have no caption. The labels go by position, so a column moved in the code
    // that fills the table must be moved here too.
    NodosGrid->setHorizontalHeaderLabels({"", "Name", "", "Type", "Default Value"});
    NodosGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    NodosGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    NodosGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    NodosGrid->verticalHeader()->setVisible(false);
    NodosGrid->setIconSize(QSize(20, 20));
    NodosGrid->horizontalHeader()->setStretchLastSection(true);
    // As on the Types page, the table gets the spare height.
    v->addWidget(NodosGrid, 1);

    auto* datos = new QGroupBox("Data");
    auto* gd = new QGridLayout(datos);
    NodosEdNombreCampo = Edit("NodosEdNombreCampo");
    NodosEdValorCampo = Edit("NodosEdValorCampo");
    NodosCbTipoCampo = new QComboBox;
    NodosCbTipoCampo->setObjectName("NodosCbTipoCampo");
    NodosCbRutado = new QComboBox;
    NodosCbRutado->setObjectName("NodosCbRutado");
    // Added in array order, which keeps the row equal to the index in kAccesos.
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
    // The field buttons span the four columns of the box, and the stretch before this keeps them
    // at the left.
    gd->addLayout(bc, 2, 0, 1, 4);
    v->addWidget(datos);

    // activated comes from a choice by the user and not from setCurrentIndex, so code that moves
    // the combo does not call NodosMostrar again through here. While a node is being edited the
    // choice shows no other node.
    connect(NodosCbNombre, &QComboBox::activated, this, [this](int i) {
        if (!editandoNodo) NodosMostrar(i);
    });
    connect(NodosSbAnterior, &QPushButton::clicked, this, [this] {
        // At the first node, index 0, there is nothing before it and the click does nothing; there
        // is no wrap to the end.
        if (!editandoNodo && nodoMostrado > 0) NodosMostrar(nodoMostrado - 1);
    });
    // Moves on just while a next index exists: with 5 nodes the last index is 4, and 4 + 1 < 5
    // fails. The count is asked for at the click, so nodes added, deleted or switched to another
    // set are taken into account.
    connect(NodosSbSiguiente, &QPushButton::clicked, this, [this] {
        if (!editandoNodo && nodoMostrado + 1 < Edicion().Nodos().NumNodos())
            NodosMostrar(nodoMostrado + 1);
    });
    connect(NodosSbNuevo, &QPushButton::clicked, this, &TfrmConfiguracion::NodosSbNuevoClick);
    connect(NodosSbEditar, &QPushButton::clicked, this, &TfrmConfiguracion::NodosSbEditarClick);
    connect(NodosSbBorrar, &QPushButton::clicked, this, &TfrmConfiguracion::NodosSbBorrarClick);
    connect(NodosSbBorrarTodo, &QPushButton::clicked, this,
            &TfrmConfiguracion::NodosSbBorrarTodoClick);
    // The new row comes first in the signal and is the one used; -1 means that no field is
    // current.
    connect(NodosGrid, &QTableWidget::currentCellChanged, this,
            [this](int fila) { NodosSeleccionarCampo(fila); });
    connect(NodosSbNuevoCampo, &QPushButton::clicked, this,
            &TfrmConfiguracion::NodosSbNuevoCampoClick);
    connect(NodosSbEditarCampo, &QPushButton::clicked, this,
            &TfrmConfiguracion::NodosSbEditarCampoClick);
    connect(NodosSbBorrarCampo, &QPushButton::clicked, this,
            &TfrmConfiguracion::NodosSbBorrarCampoClick);
    // Connected straight to the edit box, so the click empties the text and does nothing else;
    // NodosIcono is not cleared here.
    connect(limpiarIcono, &QPushButton::clicked, NodosEdIcono, &QLineEdit::clear);
    connect(limpiarImagen, &QPushButton::clicked, NodosEdImagen, &QLineEdit::clear);
    // Icon and image share one handler, given the box to work on and true for the icon, false for
    // the image.
    connect(examinarIcono, &QPushButton::clicked, this,
            [this] { NodosSbExaminarClick(NodosEdIcono, true); });
    connect(examinarImagen, &QPushButton::clicked, this,
            [this] { NodosSbExaminarClick(NodosEdImagen, false); });
    // The set is common to the Types and Nodes pages: switching it here changes what both show.
    connect(NodosSbX3D, &QPushButton::clicked, this, [this] { CambiarConjunto(0); });
    connect(NodosSbQVR, &QPushButton::clicked, this, [this] { CambiarConjunto(1); });
    return p;
}

// Three steps from left to right: an extension picks the elements listed, an element fills the box
// at the right, and the buttons below act on it.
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
    // A multi-line editor, since the text of an element may have several lines.
    mmAT = new QPlainTextEdit;
    mmAT->setObjectName("mmAT");
    ge->addWidget(new QLabel("Identifier"), 0, 0);
    ge->addWidget(edElementoAT, 0, 1);
    ge->addWidget(new QLabel("Extension"), 1, 0);
    ge->addWidget(edExtensionAT, 1, 1);
    ge->addWidget(mmAT, 2, 0, 1, 2);
    // The leading space belongs to the caption and is repeated in the table of PonerIconos;
    // removing it in one place would lose the icon.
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
    // Spans the caption row and the list row, so the box is as high as both together.
    g->addWidget(gbElementoAT, 0, 2, 2, 1);
    g->addLayout(b, 2, 0, 1, 3);
    // The element box takes the spare width and the two lists stay narrow.
    g->setColumnStretch(2, 1);
    // Both lists report the row, -1 when they are cleared, so the two slots also run while a list
    // is being refilled.
    connect(lbExtensionesAT, &QListWidget::currentRowChanged, this,
            &TfrmConfiguracion::ATSeleccionarExtension);
    connect(lbElementosAT, &QListWidget::currentRowChanged, this,
            &TfrmConfiguracion::ATSeleccionarElemento);
    connect(btnNuevoAT, &QPushButton::clicked, this, &TfrmConfiguracion::btnNuevoATClick);
    connect(btnEditarAT, &QPushButton::clicked, this, &TfrmConfiguracion::btnEditarATClick);
    connect(btnBorrarAT, &QPushButton::clicked, this, &TfrmConfiguracion::btnBorrarATClick);
    // Extensions are kept in capitals as they are typed. textEdited is emitted for typing and not
    // for setText, so the change made here does not call the lambda again.
    connect(edExtensionAT, &QLineEdit::textEdited, this, [this](const QString& t) {
        // setText moves the cursor to the end, so its place is saved and put back. Typing x in the
        // middle of "TT" leaves the cursor at 2; without this it would jump to 3.
        int c = edExtensionAT->cursorPosition();
        edExtensionAT->setText(t.toUpper());
        edExtensionAT->setCursorPosition(c);
    });
    return p;
}

// Fills one grid of two columns, rows 0 to 9, mostly with single controls in titled boxes. Like
// the other pages it sets up controls and choices, not the values of the configuration.
QWidget* TfrmConfiguracion::CrearPaginaGeneral() {
    auto* p = new QWidget;
    auto* g = new QGridLayout(p);
    // Puts a single control in a titled box. The box has no parent until the grid adopts it, and
    // it owns the control from then on.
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

    // Radio buttons exclude each other within one parent. The two group boxes therefore keep the
    // tools choice and the initial scene choice independent; put in a single box, picking one
    // would clear the other.
    auto* herramientas = new QGroupBox(" Tools ");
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

    // Like grupo, with a browse button beside the path. It captures this for the connection, and
    // the button handler holds its own copy of edit, so the X3D and QVR viewers share
    // GenVisorClick without mixing their boxes.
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
    // Disabling the box disables the edit inside it as well: the text can be seen but not changed.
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
    // The 31 rows are 0 to 30, so row number and level are the same value. Starting at another
    // number would break code that uses one for the other.
    for (int i = 0; i <= 30; ++i)
        comboGenJustificado->addItem(QString::number(i));
    comboGenRetardoAC = new QComboBox;
    comboGenRetardoAC->setObjectName("comboGenRetardoAC");
    // Twenty rows from 500 to 10000 ms in steps of 500. Here the row is not the value: a delay of
    // i sits in row i / 500 - 1, so 2000 is row 3.
    for (int i = 500; i <= 10000; i += 500)
        comboGenRetardoAC->addItem(QString::number(i));
    g->addWidget(grupo(" Justify Level ", comboGenJustificado), 9, 0);
    g->addWidget(grupo(" AutoComplete Delay (ms) ", comboGenRetardoAC), 9, 1);
    // Row 10 holds nothing and takes the spare height, which keeps the rows above together at the
    // top. A control added in a new row needs this number raised.
    g->setRowStretch(10, 1);
    return p;
}
