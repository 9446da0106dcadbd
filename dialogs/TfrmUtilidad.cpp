/*
 * Gathers the program's small dialogs in one window, as ten pages of a stack of which one is shown
 * at a time. Most requests follow one path: fill the page from the arguments, run it through
 * Modal, and write the answers back to the caller's variables if it was accepted. The progress
 * page differs: IniciarProgreso shows it without a modal loop, AvanzarProgreso updates it from
 * inside the caller's task and TerminarProgreso hides it. One event filter on the window and its
 * children gives Enter, Esc and F1 their meaning, chosen by the page in pagina. As the pages share
 * one window, opening another page takes the place of a progress display.
 */
#include "dialogs/TfrmUtilidad.h"

#include "model/NodoArbol.h"
#include "widgets/QtTexto.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QTextEdit>
#include <QTime>
#include <QVBoxLayout>

using namespace PaginasUtilidad;

namespace {

// The name reported by PaginaActiva and the fixed size of the window, in pixels, while the page is
// open.
struct DatosPagina {
    const char* nombre;
    int ancho, alto;
};

// Indexed by the page number. The same number picks the widget in Paginas, so this table, the page
// constants and the addWidget calls of the constructor must keep one order; a page added in one
// place alone gets another page's size and name.
const DatosPagina kPaginas[] = {{"Comentario", 639, 147},    {"USE", 427, 140},
                                {"Pregunta", 380, 145},      {"Errores", 733, 250},
                                {"Rutado", 632, 230},        {"BúsquedaArbol", 488, 245},
                                {"BúsquedaTexto", 491, 184}, {"Progreso", 449, 170},
                                {"ElegirQVR_X3D", 495, 251}, {"IrALinea", 409, 132}};

// The result of CargarImagen is not looked at: if ruta names no readable picture the pixmap is
// null, and the label that gets it stays blank.
QPixmap Imagen(const char* fichero) {
    std::string ruta;
    CargarImagen(&ruta, fichero, fichero);
    return QPixmap(Q(ruta));
}

// QDialog would otherwise let Enter press one of these buttons on its own; eventFilter decides
// what Enter does on each page. Pages that want the usual behaviour turn it on again.
QPushButton* Boton(const char* texto, QWidget* padre) {
    auto* b = new QPushButton(texto, padre);
    b->setAutoDefault(false);
    return b;
}

// An editable list box whose text stays as typed.
QComboBox* CajaEditable(QWidget* padre) {
    auto* c = new QComboBox(padre);
    c->setEditable(true);
    // Enter must not add the typed text to the list, and without a completer Qt does not finish or
    // recase what is being typed.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setCompleter(nullptr);
    c->setMaxVisibleItems(12);
    return c;
}

// A read-only text area coloured like the window.
QTextEdit* AreaTexto(QWidget* padre) {
    auto* t = new QTextEdit(padre);
    t->setReadOnly(true);
    t->setFrameShape(QFrame::NoFrame);
    QPalette p = t->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Window));
    t->setPalette(p);
    return t;
}

QHBoxLayout* FilaBotones(std::initializer_list<QPushButton*> botones) {
    auto* fila = new QHBoxLayout;
    fila->addStretch();
    for (QPushButton* b : botones) {
        b->setMinimumWidth(90);
        fila->addWidget(b);
    }
    return fila;
}

// A missing or unreadable picture hides the label, so that a picture of an earlier field doesn't
// stay beside a new one.
void MostrarIcono(QLabel* icono, const std::string& ruta) {
    const QPixmap imagen(Q(ruta));
    icono->setPixmap(imagen);
    icono->setVisible(!ruta.empty() && !imagen.isNull());
}

} // namespace

TfrmUtilidad::TfrmUtilidad(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint) {
    setObjectName("frmUtilidad");
    setWindowTitle("T R A M O Y A");
    // Milliseconds within the current minute, from 0 up, so the value falls back once a minute:
    // 100 ms after 59950 it reads 50. Whoever compares two readings must allow for the later one
    // being smaller.
    reloj = [] {
        const QTime t = QTime::currentTime();
        return t.second() * 1000 + t.msec();
    };
    Paginas = new QStackedWidget(this);
    auto* marco = new QVBoxLayout(this);
    marco->setContentsMargins(0, 0, 0, 0);
    marco->addWidget(Paginas);
    // The order of these calls gives each page its index in the stack.
    Paginas->addWidget(CrearComentario());
    Paginas->addWidget(CrearUSE());
    Paginas->addWidget(CrearPregunta());
    Paginas->addWidget(CrearErrores());
    Paginas->addWidget(CrearRutado());
    Paginas->addWidget(CrearBusquedaArbol());
    Paginas->addWidget(CrearBusquedaTexto());
    Paginas->addWidget(CrearProgreso());
    Paginas->addWidget(CrearElegir());
    Paginas->addWidget(CrearIrALinea());
    // Has to come after the pages exist, as it reaches just the widgets found at this moment; one
    // created later would need the filter installed by itself.
    VigilarTeclas(this);
    AbrirPagina(PAG_COMENTARIO);
}

TfrmUtilidad::~TfrmUtilidad() = default;

// Like the other page builders, makes the page without a parent; adding it to Paginas in the
// constructor gives it its owner.
QWidget* TfrmUtilidad::CrearComentario() {
    auto* p = new QWidget;
    edComentario = new QLineEdit(p);
    btnAceptarComentario = Boton("Accept", p);
    btnCancelarComentario = Boton("Cancel", p);
    auto* l = new QVBoxLayout(p);
    l->addWidget(new QLabel("Comment:", p));
    l->addWidget(edComentario);
    l->addStretch();
    l->addLayout(FilaBotones({btnAceptarComentario, btnCancelarComentario}));
    connect(btnAceptarComentario, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancelarComentario, &QPushButton::clicked, this, &QDialog::reject);
    return p;
}

QWidget* TfrmUtilidad::CrearUSE() {
    auto* p = new QWidget;
    cbUSE = CajaEditable(p);
    btnAceptarUSE = Boton("Accept", p);
    btnCancelarUSE = Boton("Cancel", p);
    auto* l = new QVBoxLayout(p);
    l->addWidget(new QLabel("DEF name of the node to use:", p));
    l->addWidget(cbUSE);
    l->addStretch();
    l->addLayout(FilaBotones({btnAceptarUSE, btnCancelarUSE}));
    // Goes through AceptarUSE and not straight to accept, so that a blank name is refused while
    // the page is still open.
    connect(btnAceptarUSE, &QPushButton::clicked, this, &TfrmUtilidad::AceptarUSE);
    connect(btnCancelarUSE, &QPushButton::clicked, this, &QDialog::reject);
    return p;
}

QWidget* TfrmUtilidad::CrearPregunta() {
    auto* p = new QWidget;
    imgPregunta = new QLabel(p);
    imgPregunta->setFixedSize(48, 48);
    imgPregunta->setAlignment(Qt::AlignCenter);
    edPregunta = AreaTexto(p);
    btnSi = Boton("&Yes", p);
    btnNo = Boton("&No", p);
    btnCancelarPregunta = Boton("&Cancel", p);
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(imgPregunta, 0, Qt::AlignTop);
    arriba->addWidget(edPregunta);
    auto* l = new QVBoxLayout(p);
    l->addLayout(arriba);
    l->addLayout(FilaBotones({btnSi, btnNo, btnCancelarPregunta}));
    // Yes and No both end in accept(), so the dialog result can't tell them apart; the answer is
    // stored in respuesta before the window closes. The connections below copy this lambda, since
    // the local one is gone when a button is pressed.
    auto responder = [this](Respuesta r) {
        respuesta = r;
        r == Respuesta::Cancelar ? reject() : accept();
    };
    connect(btnSi, &QPushButton::clicked, this, [=] { responder(Respuesta::Si); });
    connect(btnNo, &QPushButton::clicked, this, [=] { responder(Respuesta::No); });
    connect(btnCancelarPregunta, &QPushButton::clicked, this,
            [=] { responder(Respuesta::Cancelar); });
    // Enter is left to the focused button on this page, and a push button reacts to Enter just
    // when it is auto default.
    for (QPushButton* b : {btnSi, btnNo, btnCancelarPregunta})
        b->setAutoDefault(true);
    return p;
}

QWidget* TfrmUtilidad::CrearErrores() {
    auto* p = new QWidget;
    lbTituloErrores = new QLabel(p);
    lbErrores = new QListWidget(p);
    edUbicacion = new QLineEdit(p);
    edUbicacion->setReadOnly(true);
    btnAceptarErrores = Boton("Accept", p);
    btnEditarErrores = Boton("Edit", p);
    auto* ubicacion = new QHBoxLayout;
    ubicacion->addWidget(new QLabel("Location:", p));
    ubicacion->addWidget(edUbicacion);
    auto* l = new QVBoxLayout(p);
    l->addWidget(lbTituloErrores);
    l->addWidget(lbErrores);
    l->addLayout(ubicacion);
    l->addLayout(FilaBotones({btnAceptarErrores, btnEditarErrores}));
    // The page answers through problemaElegido: -1 here for no problem to edit, a row number from
    // EditarProblema.
    connect(btnAceptarErrores, &QPushButton::clicked, this, [this] {
        problemaElegido = -1;
        accept();
    });
    connect(btnEditarErrores, &QPushButton::clicked, this, &TfrmUtilidad::EditarProblema);
    connect(lbErrores, &QListWidget::itemDoubleClicked, this, &TfrmUtilidad::EditarProblema);
    // Keeps the location line in step with the row, whether it is changed by mouse or by keys.
    connect(lbErrores, &QListWidget::currentRowChanged, this, &TfrmUtilidad::MostrarUbicacion);
    return p;
}

// The grid has the output side in columns 0 and 1, the arrow in 2 and the input side in 3 and 4;
// the field boxes share their two columns with the type pictures, and the node boxes span both.
// Just columns 0 and 3 stretch.
QWidget* TfrmUtilidad::CrearRutado() {
    auto* p = new QWidget;
    cbNodoSalida = CajaEditable(p);
    cbCampoSalida = CajaEditable(p);
    cbCampoEntrada = CajaEditable(p);
    cbNodoEntrada = CajaEditable(p);
    imgTipoSalida = new QLabel(p);
    imgTipoEntrada = new QLabel(p);
    for (QLabel* i : {imgTipoSalida, imgTipoEntrada}) {
        i->setFixedSize(24, 24);
        i->setAlignment(Qt::AlignCenter);
        i->hide();
    }
    btnAceptarRuta = Boton("Accept", p);
    btnCancelarRuta = Boton("Cancel", p);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel("Output node (fromNode):", p), 0, 0);
    g->addWidget(new QLabel("Input node (toNode):", p), 0, 3);
    g->addWidget(cbNodoSalida, 1, 0, 1, 2);
    g->addWidget(cbNodoEntrada, 1, 3, 1, 2);
    g->addWidget(new QLabel("Output field (fromField):", p), 2, 0);
    g->addWidget(new QLabel("Input field (toField):", p), 2, 3);
    g->addWidget(cbCampoSalida, 3, 0);
    g->addWidget(imgTipoSalida, 3, 1);
    g->addWidget(new QLabel("--->", p), 3, 2);
    g->addWidget(cbCampoEntrada, 3, 3);
    g->addWidget(imgTipoEntrada, 3, 4);
    g->setColumnStretch(0, 1);
    g->setColumnStretch(3, 1);
    auto* l = new QVBoxLayout(p);
    l->addLayout(g);
    l->addStretch();
    l->addLayout(FilaBotones({btnAceptarRuta, btnCancelarRuta}));
    connect(btnAceptarRuta, &QPushButton::clicked, this, &TfrmUtilidad::AceptarRuta);
    connect(btnCancelarRuta, &QPushButton::clicked, this, &QDialog::reject);
    // A new node name, typed or picked, brings a new set of fields. The llenando test keeps
    // PedirRuta's own filling of the box from rebuilding the fields at each step.
    connect(cbNodoSalida, &QComboBox::editTextChanged, this, [this] {
        if (!llenando) LlenarCampos(true);
    });
    connect(cbNodoEntrada, &QComboBox::editTextChanged, this, [this] {
        if (!llenando) LlenarCampos(false);
    });
    connect(cbCampoSalida, &QComboBox::editTextChanged, this,
            [this] { ActualizarIconoCampo(true); });
    connect(cbCampoEntrada, &QComboBox::editTextChanged, this,
            [this] { ActualizarIconoCampo(false); });
    return p;
}

QWidget* TfrmUtilidad::CrearBusquedaArbol() {
    auto* p = new QWidget;
    cbBusquedaArbol = CajaEditable(p);
    cbMayusculasArbol = new QCheckBox("Case Sensitive", p);
    lbObjetivo = new QListWidget(p);
    // Filled in the order of kObjetivosBusqueda, so the row number is the objetivo that
    // PedirBusquedaArbol takes and returns.
    for (const char* objetivo : kObjetivosBusqueda)
        lbObjetivo->addItem(objetivo);
    lbObjetivo->setCurrentRow(0);
    btnAceptarArbol = Boton("Accept", p);
    btnCancelarArbol = Boton("Cancel", p);
    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(new QLabel("Text to find:", p));
    izquierda->addWidget(cbBusquedaArbol);
    izquierda->addWidget(cbMayusculasArbol);
    izquierda->addStretch();
    auto* derecha = new QVBoxLayout;
    derecha->addWidget(new QLabel("Search in:", p));
    derecha->addWidget(lbObjetivo);
    auto* arriba = new QHBoxLayout;
    arriba->addLayout(izquierda, 1);
    arriba->addLayout(derecha);
    auto* l = new QVBoxLayout(p);
    l->addLayout(arriba);
    l->addLayout(FilaBotones({btnAceptarArbol, btnCancelarArbol}));
    connect(btnAceptarArbol, &QPushButton::clicked, this, &TfrmUtilidad::AceptarBusquedaArbol);
    connect(btnCancelarArbol, &QPushButton::clicked, this, &QDialog::reject);
    return p;
}

QWidget* TfrmUtilidad::CrearBusquedaTexto() {
    auto* p = new QWidget;
    cbBusquedaTexto = CajaEditable(p);
    cbMayusculasTexto = new QCheckBox("Case Sentitive", p);
    btnAceptarTexto = Boton("Accept", p);
    btnCancelarTexto = Boton("Cancel", p);
    auto* l = new QVBoxLayout(p);
    l->addWidget(new QLabel("Text to find:", p));
    l->addWidget(cbBusquedaTexto);
    l->addWidget(cbMayusculasTexto);
    l->addStretch();
    l->addLayout(FilaBotones({btnAceptarTexto, btnCancelarTexto}));
    connect(btnAceptarTexto, &QPushButton::clicked, this, &TfrmUtilidad::AceptarBusquedaTexto);
    connect(btnCancelarTexto, &QPushButton::clicked, this, &QDialog::reject);
    return p;
}

QWidget* TfrmUtilidad::CrearProgreso() {
    auto* p = new QWidget;
    lbTituloProgreso = new QLabel(p);
    QFont negrita = lbTituloProgreso->font();
    negrita.setBold(true);
    lbTituloProgreso->setFont(negrita);
    pbProgreso = new QProgressBar(p);
    pbProgreso->setTextVisible(false);
    pnlPorcentaje = new QLabel("0%", p);
    pnlPorcentaje->setMinimumWidth(44);
    pnlPorcentaje->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbMensajeProgreso = new QLabel(p);
    pnlPasos = new QLabel(p);
    pnlPasos->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const char* iconos[] = {"Progreso1.png", "Progreso2.png", "Progreso3.png"};
    auto* animacion = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        imgProgreso[i] = new QLabel(p);
        imgProgreso[i]->setPixmap(Imagen(iconos[i]));
        imgProgreso[i]->setFixedSize(36, 36);
        imgProgreso[i]->setAlignment(Qt::AlignCenter);
        animacion->addWidget(imgProgreso[i]);
        // A hidden widget takes no room in its layout, so showing one picture at a time looks like
        // a single one that changes in place.
        imgProgreso[i]->setVisible(i == 0);
    }
    auto* cabecera = new QHBoxLayout;
    cabecera->addLayout(animacion);
    cabecera->addWidget(lbTituloProgreso, 1);
    auto* barra = new QHBoxLayout;
    barra->addWidget(pbProgreso, 1);
    barra->addWidget(pnlPorcentaje);
    auto* pie = new QHBoxLayout;
    pie->addWidget(lbMensajeProgreso, 1);
    pie->addWidget(pnlPasos);
    auto* l = new QVBoxLayout(p);
    l->addLayout(cabecera);
    l->addLayout(barra);
    l->addLayout(pie);
    l->addStretch();
    return p;
}

QWidget* TfrmUtilidad::CrearElegir() {
    auto* p = new QWidget;
    edElegir = AreaTexto(p);
    pnlStop = new QLabel(p);
    pnlStop->setPixmap(Imagen("Parar48.png"));
    pnlTick = new QLabel(p);
    pnlTick->setPixmap(Imagen("Correcto48.png"));
    btnQVR = Boton("Scene", p);
    btnQVR->setIcon(QIcon(Imagen("EscenaQVR48.png")));
    btnX3D = Boton("Scene", p);
    btnX3D->setIcon(QIcon(Imagen("EscenaX3D48.png")));
    for (QPushButton* b : {btnQVR, btnX3D}) {
        b->setIconSize(QSize(48, 48));
        b->setMinimumSize(150, 64);
        b->setAutoDefault(true);
    }
    // The tick stands where the stop sign stands; only one of them is shown.
    auto* iconos = new QVBoxLayout;
    iconos->addWidget(pnlStop);
    iconos->addWidget(pnlTick);
    iconos->addStretch();
    auto* botones = new QVBoxLayout;
    botones->addWidget(btnQVR);
    botones->addWidget(btnX3D);
    botones->addStretch();
    auto* l = new QHBoxLayout(p);
    l->addLayout(iconos);
    l->addWidget(edElegir, 1);
    l->addLayout(botones);
    // The two scene kinds use the dialog result as the answer: accepted is QVR, rejected is X3D.
    // No outcome is left for a cancel, so eventFilter must not let Esc reject on this page.
    connect(btnQVR, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnX3D, &QPushButton::clicked, this, &QDialog::reject);
    return p;
}

QWidget* TfrmUtilidad::CrearIrALinea() {
    auto* p = new QWidget;
    edLinea = new QLineEdit(p);
    btnAceptarLinea = Boton("Accept", p);
    btnCancelarLinea = Boton("Cancel", p);
    auto* l = new QVBoxLayout(p);
    l->addWidget(new QLabel("Line number:", p));
    l->addWidget(edLinea);
    l->addStretch();
    l->addLayout(FilaBotones({btnAceptarLinea, btnCancelarLinea}));
    connect(btnAceptarLinea, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancelarLinea, &QPushButton::clicked, this, &QDialog::reject);
    return p;
}

// A key goes first to the widget with the focus, so a filter on the window alone would miss the
// keys that a line edit or a list handles itself.
void TfrmUtilidad::VigilarTeclas(QWidget* raiz) {
    raiz->installEventFilter(this);
    for (QWidget* w : raiz->findChildren<QWidget*>())
        w->installEventFilter(this);
}

std::string TfrmUtilidad::PaginaActiva() const {
    return kPaginas[pagina].nombre;
}

// Needs a valid page number, as it indexes both the table and the stack. The window is fixed to
// the page's size and centred on the whole screen: on 1920 by 1080 the comment page of 639 by 147
// goes to (640, 466). Without a screen it stays where it is.
void TfrmUtilidad::AbrirPagina(Pagina nueva) {
    pagina = nueva;
    Paginas->setCurrentIndex(nueva);
    setProperty("paginaActiva", QString::fromUtf8(kPaginas[nueva].nombre));
    const int ancho = kPaginas[nueva].ancho, alto = kPaginas[nueva].alto;
    setFixedSize(ancho, alto);
    QScreen* pantalla = screen() ? screen() : QGuiApplication::primaryScreen();
    if (pantalla) {
        const QRect g = pantalla->geometry();
        move(g.x() + (g.width() - ancho) / 2, g.y() + (g.height() - alto) / 2);
    }
}

// The window must be hidden first, because Qt does not make a visible window modal. The focus is
// set before exec() so that the page opens ready for typing. The progress page is not brought back
// afterwards; AvanzarProgreso sees the other page and does nothing.
bool TfrmUtilidad::Modal(Pagina nueva, QWidget* foco) {
    if (isVisible()) hide(); // the progress page may still be up
    AbrirPagina(nueva);
    foco->setFocus();
    return exec() == QDialog::Accepted;
}

// Cancelling leaves texto alone. Spaces are cut on the left only, and an empty comment is a valid
// answer.
bool TfrmUtilidad::PedirComentario(std::string& texto) {
    edComentario->setText(Q(texto));
    if (!Modal(PAG_COMENTARIO, edComentario)) return false;
    texto = RecortarIzquierda(S(edComentario->text()));
    return true;
}

// Without a single DEF name in the scene the page isn't opened. A name that is not in the scene
// may still be typed and is returned; tipo is then left as the caller gave it, so its old value
// says nothing about the new name.
bool TfrmUtilidad::PedirUSE(NodoArbol* raiz, std::string& def, std::string& tipo) {
    const std::vector<std::string> nombres = NombresDEF(raiz);
    if (nombres.empty()) {
        Mensaje(" To create USE sentences it is needed to specify a node identifier.",
                TipoMensaje::Informacion);
        return false;
    }
    cbUSE->clear();
    for (const std::string& n : nombres)
        cbUSE->addItem(Q(n));
    // Comes after the items, because adding the first item to an empty combo box puts that item in
    // the edit line. Selecting the text lets typing replace it.
    cbUSE->setEditText(Q(def));
    cbUSE->lineEdit()->selectAll();
    if (!Modal(PAG_USE, cbUSE)) return false;
    def = Recortar(S(cbUSE->currentText()));
    if (NodoArbol* nodo = BuscarPorDEFRecortado(raiz, def)) tipo = nodo->GetNodo()->tipo;
    return true;
}

void TfrmUtilidad::AceptarUSE() {
    if (Recortar(S(cbUSE->currentText())).empty()) {
        Mensaje("You must specify an identifier or cancel the operation.",
                TipoMensaje::Informacion);
        return;
    }
    accept();
}

// titulo isn't displayed: it just picks the icon, and a text other than the two tested gives the
// information icon.
Respuesta TfrmUtilidad::Preguntar(const std::string& mensaje, const std::string& titulo) {
    QStyle::StandardPixmap icono = QStyle::SP_MessageBoxInformation;
    if (titulo == "Advertencia")
        icono = QStyle::SP_MessageBoxWarning;
    else if (titulo == "Pregunta")
        icono = QStyle::SP_MessageBoxQuestion;
    imgPregunta->setPixmap(style()->standardIcon(icono).pixmap(32, 32));
    edPregunta->setPlainText(Q(mensaje));
    // setPlainText makes new paragraphs, so the centring has to be applied after it and to the
    // whole document.
    QTextCursor todo(edPregunta->document());
    todo.select(QTextCursor::Document);
    QTextBlockFormat centrado;
    centrado.setAlignment(Qt::AlignHCenter);
    todo.mergeBlockFormat(centrado);
    // Set beforehand so that closing the window without pressing an answer counts as Cancel. The
    // focus starts on Cancel too, which makes it the answer to a bare Enter.
    respuesta = Respuesta::Cancelar;
    Modal(PAG_PREGUNTA, btnCancelarPregunta);
    return respuesta;
}

// Presses the button instead of storing the answer, so that keys and mouse take the same way. True
// means the key was used.
bool TfrmUtilidad::TeclaPregunta(int tecla) {
    switch (tecla) {
    case Qt::Key_S:
        btnSi->click();
        return true;
    case Qt::Key_N:
        btnNo->click();
        return true;
    case Qt::Key_C:
        btnCancelarPregunta->click();
        return true;
    default:
        return false;
    }
}

int TfrmUtilidad::MostrarProblemas(const ListaLineas& lista, const std::string& titulo) {
    if (lista.empty()) return -1;
    // Points at the caller's list, which must stay alive and unchanged while the page is open; it
    // is set back to null below so that no later row signal reads it. Set before the rows, because
    // choosing row 0 already asks for its location.
    problemas = &lista;
    lbTituloErrores->setText(Q(titulo));
    lbErrores->clear();
    for (const std::string& linea : lista)
        lbErrores->addItem(Q(MensajeProblema(linea)));
    lbErrores->setCurrentRow(0);
    MostrarUbicacion();
    // Stays -1 unless a problem is chosen for editing. The rows have the order of lista, so the
    // number returned is an index into it.
    problemaElegido = -1;
    Modal(PAG_ERRORES, lbErrores);
    problemas = nullptr;
    return problemaElegido;
}

// Row signals also come while the list is being cleared, with row -1, so the list and the range
// are checked first.
void TfrmUtilidad::MostrarUbicacion() {
    const int fila = lbErrores->currentRow();
    if (!problemas || fila < 0 || fila >= static_cast<int>(problemas->size())) return;
    edUbicacion->setText(Q(UbicacionProblema((*problemas)[fila])));
}

// With no current row the first problem is taken. Rejecting is just the way to close here:
// MostrarProblemas ignores the dialog result.
void TfrmUtilidad::EditarProblema() {
    problemaElegido = std::max(lbErrores->currentRow(), 0);
    reject();
}

bool TfrmUtilidad::PedirRuta(NodoArbol* raiz, const std::string& prefijo, const std::string& sufijo,
                             std::string& nodoSalida, std::string& campoSalida,
                             std::string& campoEntrada, std::string& nodoEntrada) {
    // Kept for LlenarCampos, which runs again from the signal handlers each time a node name
    // changes while the page is open. The root is borrowed and dropped once the page closes.
    raizRuta = raiz;
    prefijoRuta = prefijo;
    sufijoRuta = sufijo;
    const std::vector<std::string> nombres = NombresDEF(raiz);
    // Filling the node boxes changes their text several times; the flag holds the rebuilding back
    // until names and fields are in place, and the two explicit calls below then do it once for
    // each side.
    llenando = true;
    for (QComboBox* c : {cbNodoSalida, cbNodoEntrada}) {
        c->clear();
        for (const std::string& n : nombres)
            c->addItem(Q(n));
    }
    cbNodoEntrada->setEditText(Q(nodoEntrada));
    cbNodoSalida->setEditText(Q(nodoSalida));
    cbCampoSalida->setEditText(Q(campoSalida));
    cbCampoEntrada->setEditText(Q(campoEntrada));
    llenando = false;
    // Just a warning: the page still opens and the names can be typed.
    if (nombres.empty())
        Mensaje("To create ROUTE links it is needed to specify the node identifiers.",
                TipoMensaje::Advertencia);
    LlenarCampos(true);
    LlenarCampos(false);
    // LlenarCampos puts the node's first field into a blank box. The caller's texts are set again
    // so that the page opens with exactly what was passed, even if that is empty.
    cbCampoSalida->setEditText(Q(campoSalida));
    cbCampoEntrada->setEditText(Q(campoEntrada));
    const bool aceptado = Modal(PAG_RUTADO, cbNodoSalida);
    // The four variables change together or, on a cancel, not at all.
    if (aceptado) {
        nodoSalida = S(cbNodoSalida->currentText());
        campoSalida = S(cbCampoSalida->currentText());
        campoEntrada = S(cbCampoEntrada->currentText());
        nodoEntrada = S(cbNodoEntrada->currentText());
    }
    raizRuta = nullptr;
    return aceptado;
}

// Works on one side, salida choosing the output boxes and list. The fields depend on the scene
// type, and a root without data counts as X3D. A node name that isn't found leaves the list of
// fields empty.
void TfrmUtilidad::LlenarCampos(bool salida) {
    QComboBox* nodo = salida ? cbNodoSalida : cbNodoEntrada;
    QComboBox* campo = salida ? cbCampoSalida : cbCampoEntrada;
    std::vector<CampoRutado>& campos = salida ? camposSalida : camposEntrada;
    const QString mantener = campo->currentText();
    const TipoRaiz* datosRaiz = raizRuta ? raizRuta->GetRaiz() : nullptr;
    const bool x3d = !datosRaiz || datosRaiz->tipoEscena == ESCENA_X3D;
    llenando = true;
    campo->clear();
    campos.clear();
    if (NodoArbol* elegido = BuscarPorDEF(raizRuta, S(nodo->currentText())))
        campos = CamposRutado(elegido, salida, x3d, prefijoRuta, sufijoRuta);
    for (const CampoRutado& c : campos)
        campo->addItem(Q(c.texto));
    // The field text survives a change of node even if the new node has no such field, so a name
    // typed early isn't lost; just a blank one is replaced by the first field offered.
    campo->setEditText(mantener);
    llenando = false;
    if (Recortar(S(mantener)).empty() && !campos.empty()) campo->setEditText(Q(campos[0].texto));
    ActualizarIconoCampo(salida);
}

// The text must equal one of the offered fields to the letter. While a name is half typed there is
// no match and the picture is hidden.
void TfrmUtilidad::ActualizarIconoCampo(bool salida) {
    const QString texto = (salida ? cbCampoSalida : cbCampoEntrada)->currentText();
    QLabel* icono = salida ? imgTipoSalida : imgTipoEntrada;
    for (const CampoRutado& c : salida ? camposSalida : camposEntrada)
        if (Q(c.texto) == texto) {
            MostrarIcono(icono, ImagenTipoCampo(c.campo));
            return;
        }
    icono->hide();
}

// Asks for four texts that are not blank; it does not check that the nodes or fields exist.
void TfrmUtilidad::AceptarRuta() {
    for (QComboBox* c : {cbNodoSalida, cbCampoSalida, cbCampoEntrada, cbNodoEntrada})
        if (Recortar(S(c->currentText())).empty()) {
            Mensaje("To create ROUTE links it is needed to specify the node identifiers.",
                    TipoMensaje::Advertencia);
            return;
        }
    accept();
}

// The arguments are both the starting values and the answers, and a cancel leaves them untouched.
// An objetivo out of range keeps the row chosen last time.
bool TfrmUtilidad::PedirBusquedaArbol(std::string& texto, int& objetivo, bool& mayusculas) {
    cbBusquedaArbol->clear();
    for (const std::string& h : historialArbol)
        cbBusquedaArbol->addItem(Q(h));
    cbBusquedaArbol->setEditText(Q(texto));
    cbBusquedaArbol->lineEdit()->selectAll();
    cbMayusculasArbol->setChecked(mayusculas);
    if (objetivo >= 0 && objetivo < NUM_OBJETIVOS_BUSQUEDA) lbObjetivo->setCurrentRow(objetivo);
    if (!Modal(PAG_BUSQUEDA_ARBOL, cbBusquedaArbol)) return false;
    texto = S(cbBusquedaArbol->currentText());
    mayusculas = cbMayusculasArbol->isChecked();
    if (lbObjetivo->currentRow() >= 0) objetivo = lbObjetivo->currentRow();
    return true;
}

// The history is extended on acceptance only, and the list is rebuilt from it at the next showing.
// Blank text is accepted here, unlike in AceptarBusquedaTexto.
void TfrmUtilidad::AceptarBusquedaArbol() {
    AnadirAlHistorial(historialArbol, S(cbBusquedaArbol->currentText()));
    accept();
}

bool TfrmUtilidad::PedirBusquedaTexto(std::string& texto, bool& mayusculas) {
    cbBusquedaTexto->clear();
    for (const std::string& h : historialTexto)
        cbBusquedaTexto->addItem(Q(h));
    cbBusquedaTexto->setEditText(Q(texto));
    cbBusquedaTexto->lineEdit()->selectAll();
    cbMayusculasTexto->setChecked(mayusculas);
    if (!Modal(PAG_BUSQUEDA_TEXTO, cbBusquedaTexto)) return false;
    texto = S(cbBusquedaTexto->currentText());
    mayusculas = cbMayusculasTexto->isChecked();
    return true;
}

void TfrmUtilidad::AceptarBusquedaTexto() {
    const std::string texto = S(cbBusquedaTexto->currentText());
    // Blank text is refused without a message and the page stays open. Just the test is made on
    // trimmed text; the search keeps its outer spaces.
    if (Recortar(texto).empty()) return;
    AnadirAlHistorial(historialTexto, texto);
    accept();
}

// Starts a progress display over from zero and returns at once. Each call to AvanzarProgreso is
// measured against the maximo given here.
void TfrmUtilidad::IniciarProgreso(const std::string& titulo, int maximo, bool mostrarPasos,
                                   const std::string& mensaje) {
    AbrirPagina(PAG_PROGRESO);
    maximoProgreso = maximo;
    posicionProgreso = 0;
    lbTituloProgreso->setText(Q(titulo));
    // A bar of no length would show a busy indicator: a maximum of 0 is a bar of one step.
    pbProgreso->setRange(0, std::max(maximo, 1));
    pbProgreso->setValue(0);
    pnlPorcentaje->setText("0%");
    lbMensajeProgreso->setText(Q(mensaje));
    pnlPasos->setText("0/" + QString::number(maximo));
    pnlPasos->setVisible(mostrarPasos);
    for (int i = 0; i < 3; ++i)
        imgProgreso[i]->setVisible(i == 0);
    ultimoPorcentaje = 0;
    contadorIcono = 0;
    // -1 stands for no reading yet; the first advance stores the clock, so the picture changes 200
    // ms after that at the earliest.
    ultimoTiempoIcono = -1;
    if (!isVisible()) {
        setModal(false);
        show();
    }
    // repaint draws at once, where update would wait for an event loop that the caller's task does
    // not run.
    repaint();
    DejarPintar();
}

void TfrmUtilidad::DejarPintar() {
    // While a long task runs, the window system's paint and move requests are served (never
    // the person's input), so that no window stays frozen or half drawn.
    const int ahora = reloj();
    // Lets at most one round through in 100 ms, so that a task with many short steps isn't slowed.
    // A reading below the last one means the minute has turned, as from 59950 to 20, and the
    // events are served then too.
    if (ultimoPintado >= 0 && ahora >= ultimoPintado && ahora - ultimoPintado < 100) return;
    // Noted before the events are served, so a call that comes back here from one of them finds
    // the fresh time and returns.
    ultimoPintado = ahora;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Can be called at every step of a task: the bar, the percentage and the step count move just when
// the percentage grows, so they never go back within one run and small steps cost little. After
// another page has been opened, calls are ignored until IniciarProgreso runs again.
void TfrmUtilidad::AvanzarProgreso(int valor, const std::string& mensaje) {
    if (pagina != PAG_PROGRESO) return;
    bool cambio = false;
    const int porcentaje = PorcentajeProgreso(valor, maximoProgreso);
    if (porcentaje > ultimoPorcentaje) {
        pnlPorcentaje->setText(QString::number(porcentaje) + "%");
        ultimoPorcentaje = porcentaje;
        const int ahora = reloj();
        if (ultimoTiempoIcono == -1) ultimoTiempoIcono = ahora;
        // The second test covers the turn of the minute: from 59900 to 50 the difference is
        // negative and would hold the picture still for most of a minute.
        if (ahora - ultimoTiempoIcono >= 200 || ahora < ultimoTiempoIcono) {
            for (int i = 0; i < 3; ++i)
                imgProgreso[i]->setVisible(i == contadorIcono);
            contadorIcono = (contadorIcono + 1) % 3;
            ultimoTiempoIcono = ahora;
        }
        // Held within the range, so a value of 12 with a maximum of 10 shows 10/10. With a maximum
        // of 0 there is no position to show, and the bar, whose range is then 0 to 1, is filled.
        posicionProgreso = maximoProgreso > 0 ? std::clamp(valor, 0, maximoProgreso) : 0;
        pbProgreso->setValue(maximoProgreso > 0 ? posicionProgreso : pbProgreso->maximum());
        cambio = true;
    }
    // isHidden tells whether the label itself was hidden by mostrarPasos; isVisible would also be
    // false while the whole window is hidden.
    if (!pnlPasos->isHidden()) {
        const QString pasos =
            QString::number(posicionProgreso) + "/" + QString::number(maximoProgreso);
        if (pnlPasos->text() != pasos) {
            pnlPasos->setText(pasos);
            cambio = true;
        }
    }
    // An empty message means keep the present one.
    if (!mensaje.empty() && Q(mensaje) != lbMensajeProgreso->text()) {
        lbMensajeProgreso->setText(Q(mensaje));
        cambio = true;
    }
    if (cambio && isVisible()) repaint();
    // Runs even if nothing changed, because the other windows also need their paint requests
    // served during the task.
    if (isVisible()) DejarPintar();
}

// Hides the window only if it still shows the progress, so a page opened since then is left alone.
// Forgetting the last time lets the next progress serve its events at once.
void TfrmUtilidad::TerminarProgreso() {
    if (isVisible() && pagina == PAG_PROGRESO) hide();
    ultimoPintado = -1;
}

// True is the QVR scene and false the X3D one. An icono other than "Stop" or "Tick" shows no sign.
bool TfrmUtilidad::ElegirTipoEscena(const std::string& mensaje, const std::string& icono) {
    edElegir->setPlainText(Q(mensaje));
    pnlStop->setVisible(icono == "Stop");
    pnlTick->setVisible(icono == "Tick");
    return Modal(PAG_ELEGIR, btnQVR);
}

// Asks again until the number is valid or the person cancels. linea changes on a valid number
// only, so after an error the box goes back to the value first passed, with -1 shown as an empty
// box.
bool TfrmUtilidad::PedirLinea(int& linea) {
    for (;;) {
        edLinea->setText(linea == -1 ? QString() : QString::number(linea));
        edLinea->selectAll();
        if (!Modal(PAG_IR_A_LINEA, edLinea)) return false;
        int numero = 0;
        switch (LeerLinea(S(edLinea->text()), numero)) {
        case LecturaLinea::Valida:
            linea = numero;
            return true;
        case LecturaLinea::NoEntera:
            Mensaje(" Format error, You must introduce an integer number.", TipoMensaje::Error);
            break;
        case LecturaLinea::NoPositiva:
            Mensaje(" You must introduce a number greater than 1.", TipoMensaje::Advertencia);
            break;
        }
    }
}

// Returning true ends a key here. What is let through goes to the widget itself and, if that
// ignores it, on to its parents, which carry this filter too.
bool TfrmUtilidad::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::MouseButtonDblClick && objeto == edUbicacion) {
        EditarProblema();
        return true;
    }
    if (evento->type() != QEvent::KeyPress) return QDialog::eventFilter(objeto, evento);
    auto* tecla = static_cast<QKeyEvent*>(evento);
    const int k = tecla->key();
    if (k == Qt::Key_F1) {
        if (ayuda) ayuda();
        return true;
    }
    if (k == Qt::Key_Escape) {
        // A key held down acts once; its repeats are swallowed, or they could go on to close the
        // next page that opens.
        if (tecla->isAutoRepeat()) return true;
        switch (pagina) {
        case PAG_COMENTARIO:
        case PAG_USE:
        case PAG_RUTADO:
        case PAG_BUSQUEDA_ARBOL:
        case PAG_BUSQUEDA_TEXTO:
        case PAG_IR_A_LINEA:
            reject();
            return true;
        case PAG_PREGUNTA:
            // Presses the button so that the answer is stored the same way as with the mouse.
            btnCancelarPregunta->click();
            return true;
        default:
            return true; // the problems, progress and kind pages end by their buttons
        }
    }
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        if (tecla->isAutoRepeat()) return true;
        // Goes by the page and uses the same methods as the Accept buttons, so the checks for
        // blank text also apply to Enter. On the question and scene kind pages Enter goes on to
        // the focused button, which is auto default there.
        switch (pagina) {
        case PAG_COMENTARIO:
        case PAG_IR_A_LINEA:
            accept();
            return true;
        case PAG_USE:
            AceptarUSE();
            return true;
        case PAG_ERRORES:
            EditarProblema();
            return true;
        case PAG_RUTADO:
            AceptarRuta();
            return true;
        case PAG_BUSQUEDA_ARBOL:
            AceptarBusquedaArbol();
            return true;
        case PAG_BUSQUEDA_TEXTO:
            AceptarBusquedaTexto();
            return true;
        default:
            break;
        }
    }
    // Letters answer just while one of the three buttons has the key, so they do nothing special
    // in the text area. With Ctrl or Alt they pass, which leaves shortcuts such as Alt with an
    // underlined letter to Qt.
    if (pagina == PAG_PREGUNTA &&
        (objeto == btnSi || objeto == btnNo || objeto == btnCancelarPregunta) &&
        !(tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && TeclaPregunta(k))
        return true;
    // Keeps other printable characters out of the line number. Keys that print nothing, such as
    // Tab, pass. The point and the minus sign are let in and pasted text does not come through
    // here, so LeerLinea still has to judge the result.
    if (objeto == edLinea && !tecla->text().isEmpty()) {
        const QChar c = tecla->text().front();
        const bool vale = (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '\b';
        if (c.isPrint() && !vale) return true;
    }
    return QDialog::eventFilter(objeto, evento);
}
