#include "shell/TfrmInicio.h"

#include "base/Utilidad.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>

namespace {

// The picture of the file in the images folder, when it is there.
QPixmap Imagen(const char* fichero) {
    std::string ruta = CarpetaImagenes() + fichero;
    if (!ExisteFichero(ruta, false)) return {};
    return QPixmap(QString::fromStdString(ruta));
}

} // namespace

TfrmInicio::TfrmInicio(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      Imagen(new QLabel(this)), Image1(new QLabel(this)) {
    setObjectName("frmInicio");
    setFixedSize(ANCHO, ALTO);
    setStyleSheet("background-color: #10206a;");
    Imagen->setGeometry(0, 0, ANCHO, ALTO);
    Imagen->setScaledContents(true);
    QPixmap fondo = ::Imagen("Inicio.bmp");
    if (fondo.isNull()) {
        Imagen->setAlignment(Qt::AlignCenter);
        Imagen->setStyleSheet("color: white; font-size: 28px; font-weight: bold;");
        Imagen->setText("T R A M O Y A");
    } else {
        Imagen->setPixmap(fondo);
    }
    Image1->setGeometry(328, 348, 89, 12);
    Image1->setScaledContents(true);
    Image1->setPixmap(::Imagen("InicioVersion.bmp"));
    if (QScreen* pantalla = QGuiApplication::primaryScreen()) {
        QRect zona = pantalla->geometry();
        move(zona.x() + (zona.width() - ANCHO) / 2, zona.y() + (zona.height() - ALTO) / 2);
    }
}

void TfrmInicio::MostrarYPintar() {
    show();
    repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
