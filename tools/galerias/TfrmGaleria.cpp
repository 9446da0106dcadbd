/*
 * Runs a modal picker with a grid of thumbnails for the category chosen in a list. Abrir fills the
 * categories and the grid and starts the timer, exec runs the dialog, and Resultado stops the
 * timer, gives the path and clears the state, so the three go in this order. An index means the
 * same element in celdas and elementos, and seleccionado is such an index or -1. While the window
 * is open the timer leads through paintEvent to Reescanear, which rebuilds the lists when the
 * folders have changed. Clicks and movement keys meet in SeleccionarElemento.
 */
#include "tools/galerias/TfrmGaleria.h"

#include "base/Interaccion.h"
#include "base/Utilidad.h"
#include "tools/galerias/Galeria.h"
#include "widgets/QtTexto.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace {

constexpr int INTERVALO = 250;
// Tic compares with ">", so the limit lies just under 3000: twelve ticks of 250 ms add up to 3000
// and pass it, eleven give 2750 and do not.
constexpr int PERIODO_REESCANEO = 2999;
// The frame surrounds an area of 112 by 131 pixels, so its thickness is added on both sides.
constexpr int ANCHO_MARCO = 112 + 2 * Galeria::GROSOR_MARCO;
constexpr int ALTO_MARCO = 131 + 2 * Galeria::GROSOR_MARCO;

// The blue frame over the selected thumbnail; mouse events go through to the dialog's
// filter.
class MarcoSeleccion : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QPen pluma(Qt::blue, Galeria::GROSOR_MARCO);
        pluma.setJoinStyle(Qt::MiterJoin);
        p.setPen(pluma);
        // A pen stroke is centred on its line, so the rectangle moves in by half the thickness to
        // keep the outer half from being cut off at the widget's edge.
        const int m = Galeria::GROSOR_MARCO / 2;
        p.drawRect(rect().adjusted(m, m, -m, -m));
    }
};

} // namespace

TfrmGaleria::TfrmGaleria(QWidget* parent) : QDialog(parent) {
    setObjectName("frmGaleria");
    setModal(true);
    setFocusPolicy(Qt::StrongFocus);
    abrirUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };

    lbTitulo = new QLabel(this);
    lbTitulo->setObjectName("lbTitulo");
    QFont grande = lbTitulo->font();
    grande.setPointSize(grande.pointSize() + 4);
    grande.setBold(true);
    lbTitulo->setFont(grande);

    ScrollBox = new QScrollArea(this);
    ScrollBox->setObjectName("ScrollBox");
    // The scroll area takes no focus, so the arrow and page keys reach keyPressEvent of the dialog
    // and move the selection rather than the scroll bar.
    ScrollBox->setFocusPolicy(Qt::NoFocus);
    ScrollBox->setWidgetResizable(false);
    ScrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    contenido = new QWidget;
    contenido->setObjectName("contenidoGaleria");
    contenido->setAutoFillBackground(true);
    QPalette paleta = contenido->palette();
    paleta.setColor(QPalette::Window, Qt::white);
    contenido->setPalette(paleta);
    contenido->resize(Galeria::MARGEN + Galeria::PASO_X * Galeria::COLUMNAS, Galeria::PASO_Y);
    ScrollBox->setWidget(contenido);
    // Room for the content, the vertical bar and both frame edges; with the horizontal bar
    // switched off, a narrower box would hide part of the last column.
    ScrollBox->setFixedWidth(contenido->width() +
                             ScrollBox->verticalScrollBar()->sizeHint().width() +
                             2 * ScrollBox->frameWidth());
    ScrollBox->setMinimumHeight(3 * Galeria::PASO_Y + 2 * ScrollBox->frameWidth());

    MarcoInterior = new QLabel(contenido);
    MarcoInterior->setObjectName("MarcoInterior");
    MarcoInterior->resize(ANCHO_MARCO, ALTO_MARCO);
    MarcoInterior->installEventFilter(this);
    MarcoInterior->hide();
    Marco = new MarcoSeleccion(contenido);
    Marco->setObjectName("Marco");
    Marco->resize(ANCHO_MARCO, ALTO_MARCO);
    Marco->installEventFilter(this);
    Marco->hide();

    Categorias = new QListWidget(this);
    Categorias->setObjectName("Categorias");
    Categorias->setFixedWidth(170);
    auto boton = [this](const char* nombre, const char* texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(nombre);
        // QDialog would otherwise let a button answer Enter; keyPressEvent decides that itself.
        b->setAutoDefault(false);
        return b;
    };
    sbAceptar = boton("sbAceptar", "Accept");
    sbCancelar = boton("sbCancelar", "Cancel");
    sbAbrir = boton("sbAbrir", "Open");
    sbExplorar = boton("sbExplorar", "Explore");

    auto* derecha = new QVBoxLayout;
    auto* lbCategorias = new QLabel("Categories:", this);
    derecha->addWidget(lbCategorias);
    derecha->addWidget(Categorias, 1);
    derecha->addWidget(sbAbrir);
    derecha->addWidget(sbExplorar);
    derecha->addSpacing(12);
    derecha->addWidget(sbAceptar);
    derecha->addWidget(sbCancelar);
    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(lbTitulo);
    izquierda->addWidget(ScrollBox, 1);
    auto* todo = new QHBoxLayout(this);
    todo->addLayout(izquierda, 1);
    todo->addLayout(derecha);
    resize(sizeHint().width(), 4 * Galeria::PASO_Y + 60);

    Temporizador = new QTimer(this);
    Temporizador->setObjectName("Temporizador");
    Temporizador->setInterval(INTERVALO);
    connect(Temporizador, &QTimer::timeout, this, &TfrmGaleria::Tic);
    connect(sbAceptar, &QPushButton::clicked, this, &QDialog::accept);
    connect(sbCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(sbAbrir, &QPushButton::clicked, this, &TfrmGaleria::AbrirElemento);
    connect(sbExplorar, &QPushButton::clicked, this, &TfrmGaleria::Explorar);
    connect(Categorias, &QListWidget::currentRowChanged, this, [this] {
        // Clearing and refilling the list also changes the current row. The flag holds back a
        // rebuild from a half-filled list, and tipo 0 does so while no gallery is shown.
        if (!reescaneando && tipo) ConstruirMiniaturas();
    });
}

TfrmGaleria::~TfrmGaleria() = default;

std::string TfrmGaleria::MostrarGaleria(int tipoGaleria) {
    if (!Abrir(tipoGaleria)) return {};
    exec();
    return Resultado();
}

// Prepares the window without showing it. An unknown kind or an absent folder ends it before tipo
// is set and the timer started.
bool TfrmGaleria::Abrir(int tipoGaleria) {
    const DatosGaleria* datos = Galeria::Datos(tipoGaleria);
    if (!datos) return false;
    carpeta = Galeria::Carpeta(tipoGaleria);
    if (!QFileInfo(Q(carpeta)).isDir()) {
        Mensaje("The following folder doesn't exist: " + carpeta, TipoMensaje::Advertencia);
        return false;
    }
    CargarBitmap(&fondoSeleccion, "Fondosel.bmp", "Fondosel.bmp");
    CargarBitmap(&imagenDefecto, datos->imagen, datos->imagen);
    if (parentWidget()) setWindowTitle(parentWidget()->windowTitle());
    // Set before the grid is built, because ListarElementosCategoria and the thumbnails look up
    // the gallery by tipo.
    tipo = tipoGaleria;
    ScrollBox->verticalScrollBar()->setValue(0);
    CursorEspera espera;
    reescaneando = true;
    PonerCategorias(Galeria::ListarCategorias(carpeta));
    // The last category is the starting one. For an empty list the row is -1, which HayCategoria
    // reports as no category.
    Categorias->setCurrentRow(Categorias->count() - 1);
    reescaneando = false;
    // Cleared first, or ConstruirMiniaturas would try to carry an old selection over into the new
    // grid.
    seleccionado = -1;
    ConstruirMiniaturas();
    lbTitulo->setText(datos->titulo);
    nombreTipo = datos->nombreTipo;
    setProperty("paginaActiva", Q(nombreTipo));
    acumulado = 0;
    reescaneoPedido = false;
    Temporizador->start();
    return true;
}

// Ends a session begun by Abrir. It can be asked once: the selection and the lists are cleared, so
// a second call gives an empty path.
std::string TfrmGaleria::Resultado() {
    Temporizador->stop();
    nombreTipo.clear();
    setProperty("paginaActiva", QString());
    std::string ruta;
    // The path is copied before elementos is cleared below. Accept with nothing selected gives an
    // empty path, just as Cancel does.
    if (result() == QDialog::Accepted && seleccionado >= 0 &&
        seleccionado < static_cast<int>(elementos.size()))
        ruta = elementos[seleccionado];
    LiberarMiniaturas();
    elementos.clear();
    seleccionado = -1;
    // A Reescanear still waiting in the event queue sees 0 here and returns without touching the
    // cleared lists.
    tipo = 0;
    // The file may have gone since the last look at the folder.
    if (!ruta.empty() && !QFileInfo(Q(ruta)).isFile()) {
        Mensaje("The following file doesn't exist: " + ruta, TipoMensaje::Advertencia);
        ruta.clear();
    }
    return ruta;
}

// Keeps categorias and the list widget row for row the same, since the current row serves as an
// index into categorias. Callers set reescaneando around it because the widget reports row
// changes.
void TfrmGaleria::PonerCategorias(const std::vector<std::string>& nombres) {
    categorias = nombres;
    Categorias->clear();
    for (const std::string& n : nombres)
        Categorias->addItem(Q(n));
}

bool TfrmGaleria::HayCategoria() const {
    const int fila = Categorias->currentRow();
    return fila >= 0 && fila < static_cast<int>(categorias.size());
}

std::vector<std::string> TfrmGaleria::ListarElementosCategoria() const {
    const DatosGaleria* datos = Galeria::Datos(tipo);
    if (!datos) return {};
    return Galeria::Elementos(carpeta, categorias, Categorias->currentRow(), datos->extension);
}

// The labels are deleted at once, not later, so this must not run from within the handling of a
// label's own event. The frames are hidden first because they would otherwise stay over an empty
// place.
void TfrmGaleria::LiberarMiniaturas() {
    Marco->hide();
    MarcoInterior->hide();
    for (Celda& c : celdas) {
        delete c.imagen;
        delete c.etiqueta;
    }
    celdas.clear();
}

// Rebuilds the grid from the folder for the current category. The path of the selected element is
// copied first, as elementos is replaced and the old index may then belong to another file.
void TfrmGaleria::ConstruirMiniaturas() {
    const std::string anterior =
        seleccionado >= 0 && seleccionado < static_cast<int>(elementos.size())
            ? elementos[seleccionado]
            : std::string();
    LiberarMiniaturas();
    elementos = ListarElementosCategoria();
    const int cuenta = static_cast<int>(elementos.size());
    // Division rounded up: with 4 columns, 9 elements would give (9 + 3) / 4 = 3 rows and 8 would
    // give 11 / 4 = 2. An empty category still gets the height of one row below.
    const int filas = (cuenta + Galeria::COLUMNAS - 1) / Galeria::COLUMNAS;
    contenido->resize(contenido->width(), std::max(1, filas) * Galeria::PASO_Y + Galeria::MARGEN);
    const QPixmap defecto(Q(imagenDefecto));
    const QFontMetrics medidas(font());
    for (int j = 0; j < cuenta; ++j) {
        Celda c;
        c.imagen = new QLabel(contenido);
        c.imagen->setObjectName("imgElemento");
        c.imagen->setGeometry(Galeria::Izquierda(j), Galeria::Arriba(j), Galeria::LADO_MINIATURA,
                              Galeria::LADO_MINIATURA);
        c.imagen->setAlignment(Qt::AlignCenter);
        QPixmap dibujo;
        const std::string miniatura = Galeria::Miniatura(tipo, elementos[j]);
        if (!miniatura.empty()) dibujo.load(Q(miniatura));
        // The gallery's default picture stands in both when there is no thumbnail path and when
        // the picture fails to load.
        if (dibujo.isNull()) dibujo = defecto;
        // Larger pictures are reduced in proportion; smaller ones keep their size and are centred
        // by the label.
        if (dibujo.width() > Galeria::LADO_MINIATURA || dibujo.height() > Galeria::LADO_MINIATURA)
            dibujo = dibujo.scaled(Galeria::LADO_MINIATURA, Galeria::LADO_MINIATURA,
                                   Qt::KeepAspectRatio, Qt::SmoothTransformation);
        c.imagen->setPixmap(dibujo);
        c.imagen->setToolTip(Q(NombreFichero(elementos[j])));
        c.etiqueta = new QLabel(contenido);
        c.etiqueta->setObjectName("lbElemento");
        c.etiqueta->setGeometry(Galeria::Izquierda(j), Galeria::Arriba(j) + 114,
                                Galeria::LADO_MINIATURA, Galeria::ALTO_ETIQUETA);
        c.etiqueta->setAlignment(Qt::AlignCenter);
        c.etiqueta->setText(Q(Galeria::Etiqueta(
            NombreFichero(elementos[j]), Galeria::LADO_MINIATURA,
            [&medidas](const std::string& t) { return medidas.horizontalAdvance(Q(t)); })));
        for (QLabel* l : {c.imagen, c.etiqueta}) {
            // The filter brings clicks on the picture and on the name to eventFilter of the
            // dialog. The show is needed because a child added to a parent already visible stays
            // hidden.
            l->installEventFilter(this);
            l->show();
        }
        celdas.push_back(c);
    }
    // The selection follows its file, so that Accept never takes another one.
    seleccionado = -1;
    if (!anterior.empty()) SeleccionarElemento(Galeria::IndiceDe(elementos, anterior));
}

// Moves the frame to an element and scrolls to it. An index out of range is ignored and the
// earlier selection stays, so callers may pass an index they have not checked.
void TfrmGaleria::SeleccionarElemento(int indice) {
    if (indice < 0 || indice >= static_cast<int>(elementos.size())) return;
    seleccionado = indice;
    const int grosor = Galeria::GROSOR_MARCO;
    // Column and row come from the remainder and the quotient of the index by COLUMNAS. The framed
    // area starts 14 pixels into its cell, and the frame lies outside it by its own thickness.
    const QRect lugar(Galeria::PASO_X * (indice % Galeria::COLUMNAS) - grosor + 14,
                      Galeria::PASO_Y * (indice / Galeria::COLUMNAS) - grosor + 14, ANCHO_MARCO,
                      ALTO_MARCO);
    // Both frames must be hidden before the grab, or the tint and border of an earlier selection
    // would be part of the new picture.
    Marco->hide();
    MarcoInterior->hide();
    // The tint: the light selection picture ANDed with what lies under the frame.
    QImage debajo = contenido->grab(lugar).toImage().convertToFormat(QImage::Format_RGB32);
    {
        QPainter p(&debajo);
        // A bitwise AND per colour channel: under white (255) the selection picture's colour comes
        // through unchanged, while black (0) stays black, so dark text remains readable.
        p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        p.drawPixmap(debajo.rect(), QPixmap(Q(fondoSeleccion)));
    }
    MarcoInterior->setPixmap(QPixmap::fromImage(debajo));
    MarcoInterior->setGeometry(lugar);
    Marco->setGeometry(lugar);
    MarcoInterior->show();
    MarcoInterior->raise();
    Marco->show();
    // Raised last, so that the border lies above the tinted picture, which itself covers the
    // thumbnail and its name.
    Marco->raise();
    // The point is the centre of the frame, and the margin is half its height plus 2 pixels, so
    // the whole frame scrolls into view and not just its middle.
    ScrollBox->ensureVisible(lugar.center().x(), lugar.center().y(), 0, ALTO_MARCO / 2 + 2);
}

QLabel* TfrmGaleria::Miniatura(int indice) const {
    return indice >= 0 && indice < static_cast<int>(celdas.size()) ? celdas[indice].imagen
                                                                   : nullptr;
}

QLabel* TfrmGaleria::EtiquetaElemento(int indice) const {
    return indice >= 0 && indice < static_cast<int>(celdas.size()) ? celdas[indice].etiqueta
                                                                   : nullptr;
}

int TfrmGaleria::FilasVisibles() const {
    // Whole rows only, as the integer division drops a row that is partly in view; Mover receives
    // this number with each movement key.
    return ScrollBox->viewport()->height() / Galeria::PASO_Y;
}

// Does two jobs on each tick: it counts up to the next scan of the folders and gives a grid
// without a selection its first element.
void TfrmGaleria::Tic() {
    acumulado += INTERVALO;
    if (acumulado > PERIODO_REESCANEO) {
        acumulado = 0;
        reescaneoPedido = true;
        // The scan is not started here but asked for through a repaint, so a window that is not
        // being painted does not scan.
        update();
    }
    // This is the case after opening, and after a rebuild that found no earlier selection to keep.
    // The focus goes to the dialog so that the movement keys work on the grid at once.
    if (seleccionado < 0 && !elementos.empty()) {
        SeleccionarElemento(0);
        setFocus();
    }
}

void TfrmGaleria::paintEvent(QPaintEvent* evento) {
    QDialog::paintEvent(evento);
    if (!reescaneoPedido) return;
    reescaneoPedido = false;
    // Queued, because the scan can show messages and delete labels, which must not happen in the
    // middle of painting. The flag is cleared before, so one request gives one scan.
    QMetaObject::invokeMethod(this, &TfrmGaleria::Reescanear, Qt::QueuedConnection);
}

void TfrmGaleria::Reescanear() {
    // The call was queued, so the window may have closed or lost its category in the meantime.
    if (!tipo || !isVisible() || !HayCategoria()) return;
    // No tick may ask for another scan while this one compares and rebuilds. The timer starts
    // again at the end if the window is still visible; after the reject below it stays stopped.
    Temporizador->stop();
    if (!QFileInfo(Q(carpeta)).isDir()) {
        Mensaje("The following folder doesn't exist: " + carpeta, TipoMensaje::Error);
        reject();
        return;
    }
    const std::vector<std::string> nuevas = Galeria::ListarCategorias(carpeta);
    if (!Galeria::MismaLista(nuevas, categorias)) {
        Mensaje("The category list has changed. This list is going to be updated.",
                TipoMensaje::Informacion);
        // Copied by name before PonerCategorias replaces categorias, as the row of a category can
        // shift when others come or go.
        const std::string elegida = categorias[Categorias->currentRow()];
        reescaneando = true;
        PonerCategorias(nuevas);
        // The last row is the fallback, so the loop need not test it. If B is chosen in A, B, C
        // and disappears, the new list is A, C and row 1, C, is taken.
        int fila = static_cast<int>(nuevas.size()) - 1;
        for (int i = 0; i < static_cast<int>(nuevas.size()) - 1; ++i)
            if (nuevas[i] == elegida) fila = i;
        Categorias->setCurrentRow(fila);
        reescaneando = false;
        ConstruirMiniaturas();
    } else if (!Galeria::MismaLista(ListarElementosCategoria(), elementos)) {
        Mensaje("The gallery's elements have changed. They are going to be updated.",
                TipoMensaje::Informacion);
        ConstruirMiniaturas();
    }
    if (isVisible()) Temporizador->start();
}

void TfrmGaleria::AbrirElemento() {
    if (!HayCategoria()) {
        Mensaje("You must select a category.", TipoMensaje::Informacion);
        return;
    }
    if (seleccionado < 0 || seleccionado >= static_cast<int>(elementos.size())) return;
    const std::string& ruta = elementos[seleccionado];
    if (!QFileInfo(Q(ruta)).isFile()) {
        Mensaje("The following file doesn't exist: " + ruta, TipoMensaje::Advertencia);
        return;
    }
    abrirUrl(QUrl::fromLocalFile(Q(ruta)));
}

void TfrmGaleria::Explorar() {
    if (!HayCategoria()) {
        Mensaje("You must select a category.", TipoMensaje::Informacion);
        return;
    }
    const std::string lugar =
        Galeria::CarpetaCategoria(carpeta, categorias, Categorias->currentRow());
    // A category without a folder of its own on disk opens nothing and shows no message.
    if (QFileInfo(Q(lugar)).isDir()) abrirUrl(QUrl::fromLocalFile(Q(lugar)));
}

bool TfrmGaleria::eventFilter(QObject* objeto, QEvent* evento) {
    const auto t = evento->type();
    if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonDblClick)
        return QDialog::eventFilter(objeto, evento);
    // The frames cover the selected cell and receive its clicks, so the second press of a double
    // click can land here. A single press changes nothing, since the element is already selected.
    if (objeto == Marco || objeto == MarcoInterior) {
        if (t == QEvent::MouseButtonDblClick) accept();
        return true;
    }
    // Finds the cell by comparing the object with both of its labels, so a click on the name
    // counts like one on the picture.
    for (int j = 0; j < static_cast<int>(celdas.size()); ++j) {
        if (objeto != celdas[j].imagen && objeto != celdas[j].etiqueta) continue;
        SeleccionarElemento(j);
        if (t == QEvent::MouseButtonDblClick) accept();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

void TfrmGaleria::keyPressEvent(QKeyEvent* evento) {
    const int tecla = evento->key();
    if (tecla == Qt::Key_F1) {
        if (ayuda) ayuda();
        return;
    }
    if (tecla == Qt::Key_Escape) {
        reject();
        return;
    }
    QWidget* foco = focusWidget();
    // True when the focus is on the dialog itself, which stands for the grid. With the focus on
    // the category list or a button, Enter and the movement keys are left to that control and to
    // QDialog.
    const bool sinControl = !foco || foco == this;
    if (sinControl && (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)) {
        accept();
        return;
    }
    static const std::pair<int, MovimientoGaleria> movimientos[] = {
        {Qt::Key_Left, MovimientoGaleria::Izquierda}, {Qt::Key_Right, MovimientoGaleria::Derecha},
        {Qt::Key_Up, MovimientoGaleria::Arriba},      {Qt::Key_Down, MovimientoGaleria::Abajo},
        {Qt::Key_Home, MovimientoGaleria::Inicio},    {Qt::Key_End, MovimientoGaleria::Fin},
        {Qt::Key_PageDown, MovimientoGaleria::AvPag}, {Qt::Key_PageUp, MovimientoGaleria::RePag}};
    if (sinControl) {
        for (const auto& [t, m] : movimientos) {
            if (t != tecla) continue;
            // With nothing to select Mover may give any index; SeleccionarElemento drops one that
            // is out of range.
            SeleccionarElemento(Galeria::Mover(seleccionado, static_cast<int>(elementos.size()), m,
                                               FilasVisibles()));
            return;
        }
    }
    QDialog::keyPressEvent(evento);
}

// Tab and Shift+Tab do the same: they switch between the grid, meaning the dialog itself, and the
// category list. From a button the focus goes back to the grid, and the buttons are not part of
// the cycle.
bool TfrmGaleria::focusNextPrevChild(bool) {
    QWidget* foco = focusWidget();
    if (!foco || foco == this)
        Categorias->setFocus(Qt::TabFocusReason);
    else
        setFocus(Qt::TabFocusReason);
    return true;
}
