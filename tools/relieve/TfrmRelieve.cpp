/*
 * Dialog that edits a relief on a plan view, keeps a list of named contours beside it and turns
 * the relief into X3D lines. perfilActual is the contour being worked on: choosing a point or a
 * named contour copies it there, the boxes show it, and Enter writes the boxes back to it and, in
 * relief mode, to the selected point. seleccionado is the index of the selected point or -1, and
 * row i of Lista has to stay point i of relieve.puntos. Drawing goes into imagen, which the canvas
 * then paints. Accept and Preview both generate through GenerarRelieve.
 */
#include "tools/relieve/TfrmRelieve.h"

#include "base/Interaccion.h"
#include "widgets/QtTexto.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Colours of the plan view, given as 0xBBGGRR.
QColor Color(unsigned bgr) {
    // The lowest byte is red: 0xDF967A gives red 0x7A, green 0x96 and blue 0xDF.
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}
const QColor FONDO = Color(0xDF967A);
const QColor REJILLA = Color(0xFF0000);
const QColor BORDE_PUNTO = Color(0xD8E900);
constexpr int LADO_REJILLA = 15;

// The plan view: shows the picture and reports presses.
class Lienzo : public QWidget {
public:
    // Keeps a reference to the picture, so whatever the dialog draws into it appears at the next
    // paint without being handed over. The image passed must therefore be a lasting object, not a
    // temporary. The widget's size is taken once, here.
    Lienzo(const QImage& imagen, std::function<void(int, int)> pulsar, QWidget* parent)
        : QWidget(parent), imagen(imagen), pulsar(std::move(pulsar)) {
        setObjectName("Canvas");
        setFixedSize(imagen.size());
        setCursor(Qt::CrossCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawImage(0, 0, imagen);
    }
    void mousePressEvent(QMouseEvent* e) override {
        // The picture is painted at (0, 0) in a widget of its own size, so the position in the
        // widget serves directly as plan coordinates.
        if (e->button() == Qt::LeftButton)
            pulsar(e->position().toPoint().x(), e->position().toPoint().y());
    }

private:
    const QImage& imagen;
    std::function<void(int, int)> pulsar;
};

QLineEdit* Caja(const char* nombre, QWidget* padre) {
    auto* caja = new QLineEdit(padre);
    caja->setObjectName(nombre);
    caja->setMaximumWidth(90);
    return caja;
}

QPushButton* Boton(const char* nombre, const char* texto, QWidget* padre) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a box would
    // then press one of them. Here Enter has to reach AplicarPerfil alone.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TfrmRelieve::TfrmRelieve(const std::string& rutaPerfiles_, const std::string& carpetaPrograma_,
                         QWidget* parent)
    : QDialog(parent), imagen(Relieve::ANCHO, Relieve::ALTO, QImage::Format_RGB32),
      rutaPerfiles(rutaPerfiles_), carpetaPrograma(carpetaPrograma_) {
    setObjectName("frmRelieve");
    setWindowTitle(TITULO);
    setModal(true);

    // The canvas takes its size from imagen, which the initializer list has already created with
    // the plan's dimensions.
    Canvas = new Lienzo(
        imagen, [this](int x, int y) { PulsarPlano(x, y); }, this);
    pnlRes = new QLabel(QString("%1x%2").arg(Relieve::ANCHO).arg(Relieve::ALTO), this);
    pnlRes->setObjectName("pnlRes");
    QGroupBox* gbModo = CrearGrupoModo();
    QGroupBox* gbAltura = CrearGrupoAltura();
    QGroupBox* gbPuntos = CrearGrupoPuntos();
    QGroupBox* gbPerfil = CrearGrupoPerfil();
    QGroupBox* gbPerfiles = CrearGrupoPerfiles();
    CrearBotones();
    Colocar(gbModo, gbAltura, gbPuntos, gbPerfil, gbPerfiles);
    // Connected only after the widgets exist and the radio buttons have their starting state, so
    // that setting up does not run the handlers.
    Conectar();

    // The contours come from the file before the list is filled; -1 leaves no row chosen, and the
    // boxes start with the initial perfilActual.
    perfiles.Cargar(rutaPerfiles);
    LlenarListaPerfiles(-1);
    MostrarPerfil(perfilActual);
    Dibujar();
}

// Relief or contour design.
QGroupBox* TfrmRelieve::CrearGrupoModo() {
    rbModoRelieve = new QRadioButton("Relief Design", this);
    rbModoRelieve->setObjectName("rbModoRelieve");
    rbModoPerfiles = new QRadioButton("Contour Design", this);
    rbModoPerfiles->setObjectName("rbModoPerfiles");
    rbModoRelieve->setChecked(true);
    auto* gbModo = new QGroupBox("Mode", this);
    auto* lModo = new QVBoxLayout(gbModo);
    // Adding the buttons to the box's layout makes the box their parent. Radio buttons exclude
    // each other only among siblings, so this keeps the mode pair apart from the heights pair.
    lModo->addWidget(rbModoRelieve);
    lModo->addWidget(rbModoPerfiles);
    return gbModo;
}

// How the heights of overlapping points combine.
QGroupBox* TfrmRelieve::CrearGrupoAltura() {
    rbModoUsarMaximo = new QRadioButton("Use Max Value", this);
    rbModoUsarMaximo->setObjectName("rbModoUsarMaximo");
    rbModoSumar = new QRadioButton("Add Values", this);
    rbModoSumar->setObjectName("rbModoSumar");
    rbModoUsarMaximo->setChecked(true);
    auto* gbAltura = new QGroupBox("Heights", this);
    auto* lAltura = new QVBoxLayout(gbAltura);
    lAltura->addWidget(rbModoUsarMaximo);
    lAltura->addWidget(rbModoSumar);
    return gbAltura;
}

// The list of points and the relief files.
QGroupBox* TfrmRelieve::CrearGrupoPuntos() {
    Lista = new QListWidget(this);
    Lista->setObjectName("Lista");
    Lista->setFont(QFont("Monospace"));
    // Lets eventFilter see the Delete key before the list handles it.
    Lista->installEventFilter(this);
    btnBorrar = Boton("btnBorrar", "Delete Item", this);
    btnIniciar = Boton("btnIniciar", "Delete All", this);
    btnCargar = Boton("btnCargar", "Load Relief", this);
    btnGuardar = Boton("btnGuardar", "Save Relief", this);
    auto* gbPuntos = new QGroupBox("Points", this);
    auto* lPuntos = new QGridLayout(gbPuntos);
    lPuntos->addWidget(Lista, 0, 0, 1, 2);
    lPuntos->addWidget(btnBorrar, 1, 0);
    lPuntos->addWidget(btnIniciar, 1, 1);
    lPuntos->addWidget(btnCargar, 2, 0);
    lPuntos->addWidget(btnGuardar, 2, 1);
    return gbPuntos;
}

// The formula of the current contour, its factors, exponents, scale and name.
QGroupBox* TfrmRelieve::CrearGrupoPerfil() {
    lbFormula = new QLabel("A / ( B + c1*x^e1 + c2*x^e2 + c3*x^e3 )", this);
    lbFormula->setObjectName("lbFormula");
    edA = Caja("edA", this);
    edB = Caja("edB", this);
    edc1 = Caja("edc1", this);
    edc2 = Caja("edc2", this);
    edc3 = Caja("edc3", this);
    ede1 = Caja("ede1", this);
    ede2 = Caja("ede2", this);
    ede3 = Caja("ede3", this);
    edEscalaVI = Caja("edEscalaVI", this);
    edNombrePerfil = new QLineEdit(this);
    edNombrePerfil->setObjectName("edNombrePerfil");
    // Digits, point and sign, and the exponent form the boxes show very large or small
    // numbers in.
    auto* validador = new QRegularExpressionValidator(QRegularExpression("[0-9.eE+\\-]*"), this);
    auto* gbPerfil = new QGroupBox("Contour", this);
    auto* lPerfil = new QGridLayout(gbPerfil);
    lPerfil->addWidget(lbFormula, 0, 0, 1, 4);
    // The order sets the place in the grid, two boxes to a row: e1 is entry 3 and lands in row 2,
    // columns 2 and 3. The ninth entry, the scale, ends in row 5, so the name takes row 6; another
    // pair of boxes would need that row moved.
    const std::pair<const char*, QLineEdit*> cajas[] = {
        {"A", edA},   {"B", edB},   {"c1", edc1}, {"e1", ede1},          {"c2", edc2},
        {"e2", ede2}, {"c3", edc3}, {"e3", ede3}, {"Scale", edEscalaVI},
    };
    int n = 0;
    for (const auto& [etiqueta, caja] : cajas) {
        caja->setValidator(validador);
        lPerfil->addWidget(new QLabel(etiqueta, this), 1 + n / 2, (n % 2) * 2);
        lPerfil->addWidget(caja, 1 + n / 2, (n % 2) * 2 + 1);
        // Typed values count only after Enter. Until then neither the current contour nor the
        // point knows of them.
        connect(caja, &QLineEdit::returnPressed, this, &TfrmRelieve::AplicarPerfil);
        ++n;
    }
    lPerfil->addWidget(new QLabel("Name", this), 6, 0);
    lPerfil->addWidget(edNombrePerfil, 6, 1, 1, 3);
    connect(edNombrePerfil, &QLineEdit::returnPressed, this, &TfrmRelieve::AplicarPerfil);
    return gbPerfil;
}

// The named contours.
QGroupBox* TfrmRelieve::CrearGrupoPerfiles() {
    ListaPerfiles = new QListWidget(this);
    ListaPerfiles->setObjectName("ListaPerfiles");
    ListaPerfiles->installEventFilter(this);
    btnAnadirPerfil = Boton("btnAnadirPerfil", "Add", this);
    btnEliminarPerfil = Boton("btnEliminarPerfil", "Delete", this);
    auto* gbPerfiles = new QGroupBox("Contours", this);
    auto* lPerfiles = new QGridLayout(gbPerfiles);
    lPerfiles->addWidget(ListaPerfiles, 0, 0, 1, 2);
    lPerfiles->addWidget(btnAnadirPerfil, 1, 0);
    lPerfiles->addWidget(btnEliminarPerfil, 1, 1);
    return gbPerfiles;
}

// The step, the preview and the dialog's buttons.
void TfrmRelieve::CrearBotones() {
    // This box has no validator; Generar checks its text and gives the messages.
    edResolucion = new QLineEdit(Relieve::PASO_DEFECTO, this);
    edResolucion->setObjectName("edResolucion");
    edResolucion->setMaximumWidth(60);
    btnPrueba = Boton("btnPrueba", "Preview", this);
    btnAyuda = Boton("btnAyuda", "Help", this);
    btnAceptar = Boton("btnAceptar", "Accept", this);
    btnCancelar = Boton("btnCancelar", "Cancel", this);
}

void TfrmRelieve::Colocar(QGroupBox* gbModo, QGroupBox* gbAltura, QGroupBox* gbPuntos,
                          QGroupBox* gbPerfil, QGroupBox* gbPerfiles) {
    // The inner layouts are created without a parent and get their owner when they are added to
    // the outer one, which belongs to the dialog.
    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(Canvas);
    auto* bajoPlano = new QHBoxLayout;
    bajoPlano->addWidget(pnlRes);
    bajoPlano->addStretch();
    bajoPlano->addWidget(new QLabel("Step", this));
    bajoPlano->addWidget(edResolucion);
    bajoPlano->addWidget(btnPrueba);
    izquierda->addLayout(bajoPlano);
    izquierda->addStretch();
    auto* modos = new QHBoxLayout;
    modos->addWidget(gbModo);
    modos->addWidget(gbAltura);
    auto* centro = new QVBoxLayout;
    centro->addLayout(modos);
    centro->addWidget(gbPuntos);
    auto* derecha = new QVBoxLayout;
    derecha->addWidget(gbPerfil);
    derecha->addWidget(gbPerfiles);
    auto* arriba = new QHBoxLayout;
    arriba->addLayout(izquierda);
    arriba->addLayout(centro);
    arriba->addLayout(derecha);
    auto* botones = new QHBoxLayout;
    botones->addWidget(btnAyuda);
    botones->addStretch();
    botones->addWidget(btnAceptar);
    botones->addWidget(btnCancelar);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(arriba);
    todo->addLayout(botones);
}

void TfrmRelieve::Conectar() {
    // One button of the pair is enough to watch, since a change of mode toggles both.
    connect(rbModoRelieve, &QRadioButton::toggled, this, [this] { Dibujar(); });
    connect(rbModoUsarMaximo, &QRadioButton::toggled, this,
            [this] { relieve.sumar = rbModoSumar->isChecked(); });
    connect(Lista, &QListWidget::currentRowChanged, this, [this](int fila) {
        // The test against seleccionado ignores a row that is already the selected point, and fila
        // is -1 when the list has no current row.
        if (fila >= 0 && fila != seleccionado) SeleccionarPunto(fila);
    });
    // A click on the row that is already current does not change the row, so the click signal is
    // needed too: it brings the named contour back after a point has replaced perfilActual. A
    // click on another row may run ElegirPerfil twice, with the same result.
    connect(ListaPerfiles, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ElegirPerfil(ListaPerfiles->row(item)); });
    connect(ListaPerfiles, &QListWidget::currentRowChanged, this,
            [this](int fila) { ElegirPerfil(fila); });
    connect(btnBorrar, &QPushButton::clicked, this, &TfrmRelieve::BorrarPunto);
    connect(btnIniciar, &QPushButton::clicked, this, &TfrmRelieve::BorrarTodo);
    connect(btnAnadirPerfil, &QPushButton::clicked, this, &TfrmRelieve::AnadirPerfil);
    connect(btnEliminarPerfil, &QPushButton::clicked, this, &TfrmRelieve::BorrarPerfil);
    connect(btnPrueba, &QPushButton::clicked, this, &TfrmRelieve::Previsualizar);
    connect(btnCargar, &QPushButton::clicked, this, &TfrmRelieve::CargarRelieve);
    connect(btnGuardar, &QPushButton::clicked, this, &TfrmRelieve::GuardarRelieve);
    connect(btnAyuda, &QPushButton::clicked, this, [this] {
        // The help callback is optional; without one the button does nothing.
        if (ayuda) ayuda();
    });
    connect(btnAceptar, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// The contour list is written when the dialog object goes, not when it closes, so contours added
// or deleted are kept after Cancel as well.
TfrmRelieve::~TfrmRelieve() {
    perfiles.Guardar(rutaPerfiles);
}

bool TfrmRelieve::EjecutarRelieve(ListaLineas& lineas) {
    setWindowTitle(TITULO);
    if (exec() != QDialog::Accepted) return false;
    // The wait cursor is tied to this scope and so covers the generation that follows the closing
    // of the dialog.
    CursorEspera espera;
    if (!GenerarRelieve()) return false;
    // The caller's lines are replaced only after an accepted dialog and a successful generation.
    lineas = lineasRelieve;
    return true;
}

bool TfrmRelieve::GenerarRelieve() {
    // Taken from the button again, so the surface follows what the dialog shows.
    relieve.sumar = rbModoSumar->isChecked();
    const bool hecho = relieve.Generar(edResolucion->text().toStdString(), lineasRelieve,
                                       imagen.width(), imagen.height());
    // The exponents of the points' contours may have been corrected.
    if (hecho && seleccionado >= 0 && seleccionado < static_cast<int>(relieve.puntos.size())) {
        // The heights are computed on the stored points, so the copy in perfilActual and the boxes
        // would otherwise keep the old exponents, and the next Enter would write them back to the
        // point.
        perfilActual = relieve.puntos[seleccionado].perfil;
        MostrarPerfil(perfilActual);
    }
    Dibujar();
    // Paints at once instead of waiting for the event loop, before the caller goes on to save or
    // start the viewer.
    repaint();
    return hecho;
}

bool TfrmRelieve::Previsualizar() {
    // A rejected step stops here, so the preview file of an earlier run is not overwritten.
    if (!GenerarRelieve()) return false;
    const std::string fichero = carpetaPrograma + "/" + Relieve::FICHERO_PRUEBA;
    if (!GuardarLineas(Relieve::EscenaCompleta(lineasRelieve), fichero, true, Codificacion::Bytes))
        return false;
    // Without a viewer callback the file is still written and the result is true.
    if (lanzarVisor) lanzarVisor(fichero);
    return true;
}

// Fills the boxes from a contour. Setting text from code does not emit returnPressed, so showing a
// contour never applies it.
void TfrmRelieve::MostrarPerfil(const DatosPerfil& p) {
    const std::pair<QLineEdit*, double> valores[] = {
        {edA, p.A},   {edB, p.B},   {edc1, p.c1}, {edc2, p.c2},
        {edc3, p.c3}, {ede1, p.e1}, {ede2, p.e2}, {ede3, p.e3},
    };
    for (const auto& [caja, valor] : valores)
        caja->setText(Q(DatosPerfil::TextoNumero(valor)));
    // Five decimals, unless they would lose the value on the next Enter.
    const std::string fija = DatosPerfil::TextoFijo(p.escala, 5);
    double leida = 0;
    DatosPerfil::LeerNumero(fija, leida, false);
    edEscalaVI->setText(Q(leida == p.escala ? fija : DatosPerfil::TextoNumero(p.escala)));
    edNombrePerfil->setText(Q(p.nombre));
}

// Builds a whole new contour from the boxes and makes it the current one. In relief mode with a
// point selected the point and its text in the list change too; in contour mode the relief stays
// as it is, even with a point still selected.
void TfrmRelieve::AplicarPerfil() {
    const std::string nombre = edNombrePerfil->text().toStdString();
    // The name stands between double quotes in the relief file, so a quote inside it would break
    // the line on reading. Returning here leaves the current contour and the point unchanged.
    if (nombre.find('"') != std::string::npos) {
        Mensaje("A contour name cannot hold a double quote (\").", TipoMensaje::Informacion);
        return;
    }
    DatosPerfil p;
    const std::pair<QLineEdit*, double*> valores[] = {
        {edA, &p.A},   {edB, &p.B},   {edc1, &p.c1}, {edc2, &p.c2},           {edc3, &p.c3},
        {ede1, &p.e1}, {ede2, &p.e2}, {ede3, &p.e3}, {edEscalaVI, &p.escala},
    };
    for (const auto& [caja, valor] : valores)
        DatosPerfil::LeerNumero(caja->text().toStdString(), *valor, true);
    p.nombre = nombre;
    const bool punto = !ModoPerfiles() && seleccionado >= 0 &&
                       seleccionado < static_cast<int>(relieve.puntos.size());
    perfilActual = p;
    if (punto) {
        relieve.puntos[seleccionado].perfil = p;
        if (QListWidgetItem* item = Lista->item(seleccionado))
            item->setText(Q(Relieve::TextoPunto(relieve.puntos[seleccionado])));
    }
    // Only contour mode draws the curve. The plan view shows positions, which this method does not
    // alter.
    if (ModoPerfiles()) Dibujar();
}

void TfrmRelieve::SeleccionarPunto(int indice) {
    if (indice < 0 || indice >= static_cast<int>(relieve.puntos.size())) return;
    // Set before the list row and the drawing, both of which depend on it.
    seleccionado = indice;
    {
        // Keeps the row change made here from coming back through the currentRowChanged handler.
        const QSignalBlocker bloqueo(Lista);
        Lista->setCurrentRow(indice);
    }
    // A copy: later edits reach the point only through AplicarPerfil.
    perfilActual = relieve.puntos[indice].perfil;
    MostrarPerfil(perfilActual);
    Dibujar();
}

void TfrmRelieve::PulsarPlano(int x, int y) {
    if (ModoPerfiles()) return;
    // A press on or near an existing point selects it, so a new point cannot be placed by mouse
    // within CERCANIA of another in both directions.
    const int cerca = relieve.PuntoCercano(x, y);
    if (cerca >= 0) {
        SeleccionarPunto(cerca);
        return;
    }
    PuntoRelieve p;
    p.x = x;
    p.y = y;
    // The new point starts with the contour last chosen or applied, which lets the user place
    // several points with the same shape.
    p.perfil = perfilActual;
    relieve.puntos.push_back(p);
    // Appended to the list just as to the vector, so row and index stay equal. Selecting the new
    // point then marks it and redraws the plan.
    Lista->addItem(Q(Relieve::TextoPunto(p)));
    SeleccionarPunto(static_cast<int>(relieve.puntos.size()) - 1);
}

void TfrmRelieve::CargarRelieve() {
    if (ModoPerfiles()) {
        Mensaje("To load a relief you need to be in <Relief Design Mode>.",
                TipoMensaje::Informacion);
        return;
    }
    // A callback, when set, takes the place of the file dialog. In both cases an empty path means
    // that nothing was chosen.
    const std::string fichero =
        elegirFicheroCargar
            ? elegirFicheroCargar()
            : QFileDialog::getOpenFileName(this, "Load Relief", Q(carpetaPrograma)).toStdString();
    if (fichero.empty() || !relieve.Cargar(fichero)) return;
    // The old index belongs to the points just replaced, so it is dropped before the list is
    // rebuilt. A failed load has returned above with points and selection as they were.
    seleccionado = -1;
    LlenarLista();
    if (!relieve.puntos.empty())
        SeleccionarPunto(0);
    else
        Dibujar();
}

void TfrmRelieve::GuardarRelieve() {
    if (ModoPerfiles()) {
        Mensaje("To save a relief you need to be in <Relief Design Mode>.",
                TipoMensaje::Informacion);
        return;
    }
    const std::string fichero =
        elegirFicheroGuardar
            ? elegirFicheroGuardar()
            : QFileDialog::getSaveFileName(this, "Save Relief", Q(carpetaPrograma)).toStdString();
    if (!fichero.empty()) relieve.Guardar(fichero);
}

void TfrmRelieve::AnadirPerfil() {
    if (!ModoPerfiles()) {
        Mensaje("To save a contour you need to be in <Contour Design Mode>.",
                TipoMensaje::Informacion);
        return;
    }
    // AplicarPerfil returns no result, so the quote is tested here first; otherwise a refused name
    // would go on and add the previous contour.
    if (edNombrePerfil->text().contains('"')) {
        AplicarPerfil(); // refuses the name with its message
        return;
    }
    // Brings in text typed without Enter. In contour mode this also redraws the curve, which
    // corrects the exponents, so the contour added below is the corrected one.
    AplicarPerfil();
    if (Recortar(perfilActual.nombre).empty()) {
        Mensaje("You must specify the current contour.", TipoMensaje::Informacion);
        return;
    }
    // Anadir gives the position after sorting or replacing, and that row is highlighted without
    // running ElegirPerfil.
    LlenarListaPerfiles(perfiles.Anadir(perfilActual));
}

bool TfrmRelieve::ModoPerfiles() const {
    return rbModoPerfiles->isChecked();
}

// Redraws the picture for the current mode. The contour branch draws its own background, and
// update() only schedules the paint of the canvas.
void TfrmRelieve::Dibujar() {
    if (ModoPerfiles()) {
        DibujarPerfil();
    } else {
        DibujarFondo();
        DibujarPuntos();
    }
    Canvas->update();
}

void TfrmRelieve::DibujarFondo() {
    imagen.fill(FONDO);
    QPainter p(&imagen);
    p.setPen(REJILLA);
    // A line every 15 pixels from 0: on 458 x 451 both directions end at 450, which makes 31 lines
    // each way.
    for (int x = 0; x < imagen.width(); x += LADO_REJILLA)
        p.drawLine(x, 0, x, imagen.height());
    for (int y = 0; y < imagen.height(); y += LADO_REJILLA)
        p.drawLine(0, y, imagen.width(), y);
}

void TfrmRelieve::DibujarPuntos() {
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    for (size_t i = 0; i < relieve.puntos.size(); ++i) {
        const QPointF centro(relieve.puntos[i].x, relieve.puntos[i].y);
        // Pen and brush are set again for each point because the rings of the selected one change
        // them.
        p.setPen(BORDE_PUNTO);
        p.setBrush(Qt::yellow);
        p.drawEllipse(centro, 5, 5);
        if (static_cast<int>(i) != seleccionado) continue;
        p.setPen(QColor(0, 255, 0));
        p.setBrush(Qt::NoBrush);
        // The rings start outside the dot of radius 5, so the yellow stays visible.
        for (int r : {8, 12, 16})
            p.drawEllipse(centro, r, r);
    }
}

void TfrmRelieve::DibujarPerfil() {
    MostrarPerfil(perfilActual);
    // Corrects perfilActual itself, not a copy, and the boxes are then filled again to show the
    // exponents the curve is drawn with.
    perfilActual.CorregirExponentes();
    MostrarPerfil(perfilActual);
    // Has to finish before the painter below is created: it opens its own painter on imagen, and
    // an image accepts one active painter at a time.
    DibujarFondo();
    QPainter p(&imagen);
    p.setPen(QPen(Qt::yellow, 2));
    const int alto = imagen.height();
    bool hayAnterior = false;
    QPointF anterior;
    for (int s = 0; s < imagen.width(); ++s) {
        double valor = 0;
        // The scale is the distance along x per pixel column: with scale 0.5, column 100 shows the
        // curve at 50. The curve ends at the first column for which no value can be given.
        if (!perfilActual.ValorCurva(s * perfilActual.escala, valor)) break;
        // Zero lies at half height and positive values go up: with 451 rows a value of 100 falls
        // on row 125 and 0 on row 225.
        const double fila = std::trunc(alto * 0.5 - valor);
        // Columns outside the picture are skipped without forgetting the last visible point, so
        // the next visible one is joined to it by a straight line.
        if (fila < 0 || fila > alto) continue;
        const QPointF punto(s, fila);
        if (hayAnterior) p.drawLine(anterior, punto);
        anterior = punto;
        hayAnterior = true;
    }
}

void TfrmRelieve::LlenarLista() {
    // Clearing and refilling would otherwise report row changes while the list and seleccionado do
    // not match yet.
    const QSignalBlocker bloqueo(Lista);
    Lista->clear();
    for (const PuntoRelieve& p : relieve.puntos)
        Lista->addItem(Q(Relieve::TextoPunto(p)));
}

// Rebuilds the rows in the order of the stored list, which ElegirPerfil and BorrarPerfil rely on
// to use the row as index. A negative seleccion leaves no current row.
void TfrmRelieve::LlenarListaPerfiles(int seleccion) {
    const QSignalBlocker bloqueo(ListaPerfiles);
    ListaPerfiles->clear();
    for (const DatosPerfil& p : perfiles.Perfiles())
        ListaPerfiles->addItem(Q(p.nombre));
    if (seleccion >= 0) ListaPerfiles->setCurrentRow(seleccion);
}

void TfrmRelieve::BorrarPunto() {
    if (seleccionado < 0 || seleccionado >= static_cast<int>(relieve.puntos.size())) return;
    relieve.puntos.erase(relieve.puntos.begin() + seleccionado);
    // The points after the erased one move down by one, so the old index would mark a neighbour.
    // perfilActual keeps the deleted point's contour for the next point placed.
    seleccionado = -1;
    LlenarLista();
    Dibujar();
}

void TfrmRelieve::BorrarPerfil() {
    const int fila = ListaPerfiles->currentRow();
    if (fila < 0) return;
    // Points that use this contour are not affected, because they hold their own copy.
    perfiles.Borrar(fila);
    LlenarListaPerfiles(-1);
}

void TfrmRelieve::BorrarTodo() {
    // Starts over with the contour in perfilNormal as well, so the next point does not inherit the
    // last one edited. The named contours stay.
    perfilActual = perfilNormal;
    relieve.puntos.clear();
    seleccionado = -1;
    LlenarLista();
    MostrarPerfil(perfilActual);
    Dibujar();
}

void TfrmRelieve::ElegirPerfil(int indice) {
    // Also catches the -1 that the list reports when no row is current.
    if (indice < 0 || indice >= perfiles.Numero()) return;
    // Only the current contour and the boxes change; a selected point takes the values when Enter
    // is pressed in a box.
    perfilActual = perfiles.Perfiles()[indice];
    MostrarPerfil(perfilActual);
    if (ModoPerfiles()) Dibujar();
}

void TfrmRelieve::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_F9) {
        // Holding the key down sends repeats, which would generate and save the scene again and
        // again; they are swallowed without action.
        if (!evento->isAutoRepeat()) Previsualizar();
        return;
    }
    if (evento->key() == Qt::Key_F1) {
        if (ayuda) ayuda();
        return;
    }
    // The remaining keys go to QDialog, which among others closes the dialog on Escape.
    QDialog::keyPressEvent(evento);
}

// Delete acts on the list that received the key and is consumed with true. The text boxes do not
// have this filter, so there the key still erases characters.
bool TfrmRelieve::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Delete) {
        if (objeto == Lista) {
            BorrarPunto();
            return true;
        }
        if (objeto == ListaPerfiles) {
            BorrarPerfil();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}
