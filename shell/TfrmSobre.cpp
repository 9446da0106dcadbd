/*
 * Builds a frameless box of pictures, mail addresses and animated clips, and runs it as a modal
 * dialog in two stages. The constructor lays out the labels and loads the clips; MostrarAcercaDe
 * resets the labels, starts the first two clips and blocks until the box closes. When the clip in
 * Cuadro finishes, CuadroTerminado starts the other two and reveals the addresses. Clicks on the
 * addresses and the logo are taken by the event filter, while presses it lets through close the
 * box.
 */
#include "shell/TfrmSobre.h"

#include "base/Utilidad.h"
#include "shell/QtDirecciones.h"
#include "widgets/QtFuentes.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMovie>
#include <QScreen>
#include <QUrl>
#include <filesystem>

namespace {

// The order matters: entry i becomes lbMail[i], and the third is also the one a click on Label1
// writes to.
constexpr const char* kDirecciones[] = {"equipo@tramoya.example.org", "soporte@tramoya.example.org",
                                        "logos@tramoya.example.org"};

// A missing picture leaves an empty label that keeps its place and still receives the mouse.
QLabel* Imagen(QWidget* padre, const char* nombre, const char* fichero, QRect lugar) {
    auto* l = new QLabel(padre);
    l->setObjectName(nombre);
    l->setGeometry(lugar);
    l->setScaledContents(true);
    const std::string ruta = CarpetaImagenes() + fichero;
    if (ExisteFichero(ruta, false)) l->setPixmap(QPixmap(QString::fromStdString(ruta)));
    return l;
}

QLabel* Animacion(QWidget* padre, const char* nombre, QRect lugar) {
    auto* l = new QLabel(padre);
    l->setObjectName(nombre);
    l->setGeometry(lugar);
    l->setStyleSheet("background-color: rgb(16, 40, 110);");
    return l;
}

// The label's font: Arial where the system has it, the system font otherwise.
QFont Arial(int puntos) {
    return FuenteOSistema("Arial", puntos);
}

} // namespace

TfrmSobre::TfrmSobre(const std::string& carpetaClips, const QString& paginaWeb_, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), paginaWeb(paginaWeb_) {
    setObjectName("frmSobre");
    setFixedSize(ANCHO, ALTO);
    // Without tracking, the dialog would get mouse moves only while a button is held.
    setMouseTracking(true);
    imgFondo = Imagen(this, "imgFondo", "SobreFondo.bmp", rect());
    ImgCuadro = Imagen(this, "ImgCuadro", "SobreCuadro.bmp", QRect(26, 1, 446, 84));
    imgTramoya = Imagen(this, "imgTramoya", "SobreLogo.bmp", QRect(171, 86, 304, 104));
    imgTramoya->setCursor(Qt::PointingHandCursor);
    imgDerechos = Imagen(this, "imgDerechos", "SobreDerechos.png", QRect(400, 348, 89, 12));
    // Mouse events pass through to what lies beneath, so a click here acts as a click on the
    // background.
    imgDerechos->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Same rectangle as ImgCuadro and created later, so it lies on top of it; the two are shown in
    // turn.
    Cuadro = Animacion(this, "Cuadro", QRect(26, 1, 446, 84));
    LogoPrograma = Animacion(this, "LogoPrograma", QRect(20, 96, 131, 134));
    LogoVRML = Animacion(this, "LogoVRML", QRect(22, 250, 74, 49));
    LogoQVR = Animacion(this, "LogoQVR", QRect(112, 262, 41, 25));

    Label1 = new QLabel("You can send us an QVR logo to replace this one", this);
    Label1->setObjectName("Label1");
    Label1->setFont(Arial(8));
    Label1->setStyleSheet("color: white;");
    Label1->adjustSize();
    Label1->move(171, 200);
    Label1->setCursor(Qt::PointingHandCursor);
    Label1->installEventFilter(this);
    // The third address sits between the other two: their heights are 295, 320 and 308.
    static const QPoint lugares[] = {{303, 295}, {296, 320}, {281, 308}};
    for (int i = 0; i < 3; ++i) {
        lbMail[i] = new QLabel(kDirecciones[i], this);
        lbMail[i]->setObjectName(QString("lbMail%1").arg(i + 1));
        lbMail[i]->setFont(Arial(8));
        lbMail[i]->adjustSize();
        lbMail[i]->move(lugares[i]);
        lbMail[i]->setCursor(Qt::PointingHandCursor);
        lbMail[i]->installEventFilter(this);
        lbMail[i]->hide();
    }
    EstiloDirecciones(nullptr);
    for (QLabel* l : {imgFondo, ImgCuadro, imgTramoya})
        l->installEventFilter(this);
    ImgCuadro->hide();

    // the clips keep their ".cfg" names: the format is given
    struct Clip {
        const char* fichero;
        QLabel* control;
        QMovie** animacion;
    } clips[] = {{"AnimPrograma.cfg", LogoPrograma, &animPrograma},
                 {"CuadroAnim.cfg", Cuadro, &animCuadro},
                 {"VRMLAnim.cfg", LogoVRML, &animVRML},
                 {"QVRAnim.cfg", LogoQVR, &animQVR}};
    // Stays true only if all four clips load. The loop stops at the first failure: with the second
    // file missing, only animPrograma gets a movie, and MostrarAcercaDe then refuses to open.
    clipsListos = true;
    for (const Clip& c : clips) {
        const std::string ruta = carpetaClips + "/" + c.fichero;
        if (!std::filesystem::is_regular_file(ruta)) {
            clipsListos = false;
            break;
        }
        auto* m = new QMovie(QString::fromStdString(ruta), "gif", this);
        if (!m->isValid()) {
            delete m;
            clipsListos = false;
            break;
        }
        m->setCacheMode(QMovie::CacheAll);
        c.control->setMovie(m);
        *c.animacion = m;
    }
    // The second stage hangs on this signal, so a clip that loops for ever would never bring up
    // the addresses.
    if (animCuadro) connect(animCuadro, &QMovie::finished, this, &TfrmSobre::CuadroTerminado);
    abrirDireccion = [](const QString& d) { AbrirDireccion(d); };
    if (QScreen* pantalla = QGuiApplication::primaryScreen()) {
        QRect zona = pantalla->geometry();
        move(zona.x() + (zona.width() - ANCHO) / 2, zona.y() + (zona.height() - ALTO) / 2);
    }
}

TfrmSobre::~TfrmSobre() = default;

// Puts the labels back to the first stage on every call, since an earlier showing may have left
// the second one on screen.
void TfrmSobre::MostrarAcercaDe() {
    if (!clipsListos) {
        Mensaje("The configuration files don't exist.", TipoMensaje::Error);
        return;
    }
    Cuadro->show();
    ImgCuadro->hide();
    for (QLabel* l : lbMail)
        l->hide();
    EstiloDirecciones(nullptr);
    LogoVRML->hide();
    LogoQVR->hide();
    animPrograma->start();
    animCuadro->start();
    // A clip that passed isValid can still fail on starting, so the state is tested before the box
    // opens; one of the two may be running, hence Parar.
    if (animPrograma->state() != QMovie::Running || animCuadro->state() != QMovie::Running) {
        Parar();
        Mensaje("Format error in the configuration files.", TipoMensaje::Error);
        return;
    }
    exec();
    Parar();
}

// Pointers may be null when loading stopped early.
void TfrmSobre::Parar() {
    for (QMovie* m : {animPrograma, animCuadro, animVRML, animQVR})
        if (m) m->stop();
}

void TfrmSobre::CuadroTerminado() {
    if (!isVisible()) return;
    LogoVRML->show();
    animVRML->start();
    animQVR->start();
    LogoQVR->show();
    if (animVRML->state() != QMovie::Running || animQVR->state() != QMovie::Running) {
        Mensaje("Format error in the configuration files.", TipoMensaje::Error);
        // Ends the exec in MostrarAcercaDe, which then stops the clips.
        reject();
        return;
    }
    QApplication::beep();
    Cuadro->hide();
    ImgCuadro->show();
    for (QLabel* l : lbMail)
        l->show();
}

// Highlights at most one address; with null, all go back to plain yellow.
void TfrmSobre::EstiloDirecciones(QLabel* resaltada) {
    for (QLabel* l : lbMail) {
        QFont f = l->font();
        f.setUnderline(l == resaltada);
        l->setFont(f);
        l->setStyleSheet(l == resaltada ? "color: lime;" : "color: yellow;");
    }
}

// Label1 stands in for the third address: entering it highlights lbMail[2], and pressing it opens
// that mail. Enter events are passed on, but a handled press returns true, otherwise it would
// reach mousePressEvent and close the box.
bool TfrmSobre::eventFilter(QObject* objeto, QEvent* evento) {
    QLabel* direccion = objeto == Label1 ? lbMail[2] : nullptr;
    for (QLabel* l : lbMail)
        if (objeto == l) direccion = l;
    if (direccion) {
        if (evento->type() == QEvent::Enter) EstiloDirecciones(direccion);
        if (evento->type() != QEvent::MouseButtonPress) return false;
        if (abrirDireccion) abrirDireccion("mailto:" + direccion->text());
        return true;
    }
    if (objeto == imgTramoya && evento->type() == QEvent::MouseButtonPress) {
        if (abrirDireccion) abrirDireccion(paginaWeb);
        return true;
    }
    // Leaving an address is noticed by entering the picture behind it, which clears the highlight.
    if ((objeto == imgFondo || objeto == ImgCuadro) && evento->type() == QEvent::Enter)
        EstiloDirecciones(nullptr);
    return false;
}

void TfrmSobre::mouseMoveEvent(QMouseEvent* evento) {
    EstiloDirecciones(nullptr);
    QDialog::mouseMoveEvent(evento);
}

void TfrmSobre::mousePressEvent(QMouseEvent*) {
    // the background and the still frame close the box
    reject();
}

void TfrmSobre::keyPressEvent(QKeyEvent* evento) {
    // A key held down acts once, so one still pressed from before the box opened does not close
    // it.
    if (evento->isAutoRepeat()) return;
    if (evento->key() == Qt::Key_F1) {
        if (ayuda) ayuda();
        return;
    }
    // The base class handles the remaining keys, such as Escape, which rejects the dialog.
    QDialog::keyPressEvent(evento);
}
