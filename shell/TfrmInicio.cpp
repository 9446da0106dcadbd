#include "shell/TfrmInicio.h"

#include "base/Utilidad.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>

namespace {

// The picture of the file in the images folder, when it is there.
QPixmap Imagen(const char* fichero) {
    std::string ruta = CarpetaImagenes() + fichero;
    if (!ExisteFichero(ruta, false)) return {};
    return QPixmap(QString::fromStdString(ruta));
}

// The start picture (`Imagen`) with the version picture (`Image1`) at (328, 348); a title
// on the program's blue when the picture is missing.
QPixmap Composicion() {
    QPixmap lienzo(TfrmInicio::ANCHO, TfrmInicio::ALTO);
    lienzo.fill(QColor(0x10, 0x20, 0x6a));
    QPainter p(&lienzo);
    QPixmap fondo = Imagen("Inicio.bmp");
    if (fondo.isNull()) {
        p.setPen(Qt::white);
        QFont f = p.font();
        f.setPixelSize(28);
        f.setBold(true);
        p.setFont(f);
        p.drawText(lienzo.rect(), Qt::AlignCenter, "T R A M O Y A");
    } else {
        p.drawPixmap(lienzo.rect(), fondo);
    }
    QPixmap version = Imagen("InicioVersion.bmp");
    if (!version.isNull()) p.drawPixmap(QRect(328, 348, 89, 12), version);
    return lienzo;
}

} // namespace

TfrmInicio::TfrmInicio()
    : QSplashScreen(Composicion(), Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint) {
    setObjectName("frmInicio");
    setFixedSize(ANCHO, ALTO);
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
