/*
 * Makes the named controls of the settings pages and moves colours and pictures in and out of
 * them. A colour panel carries its configuration colour as a dynamic property, written by
 * PonerColor and read back by ColorDe, while its background is only what the converter
 * colorPaneles makes of it. All panels share that one converter, and those painted before it is
 * replaced keep their old shade until PonerColor runs on them again.
 */
#include "dialogs/QtAjustes.h"

#include "base/Utilidad.h"
#include "catalog/Configuracion.h"
#include "catalog/ValidacionAjustes.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTableWidget>

namespace {

constexpr const char* kColor = "colorTexto";

// Red in the low byte; a system colour as the application palette's text colour until the
// program gives the window its own conversion.
QColor ColorRGB(ColorTexto color) {
    if ((color & 0xFF000000u) == Configuracion::COLOR_SISTEMA)
        return QPalette().color(QPalette::Text);
    // 0x6778FF gives red 255, green 120 and blue 103.
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

std::function<QColor(ColorTexto)> colorPaneles = ColorRGB;

} // namespace

QPushButton* Boton(const QString& texto, const char* nombre) {
    auto* b = Nombrado<QPushButton>(nombre, texto);
    b->setAutoDefault(false);
    return b;
}

QLineEdit* Edit(const char* nombre) {
    return Nombrado<QLineEdit>(nombre);
}

QPushButton* Panel(QWidget* padre, const char* nombre, int lado) {
    auto* p = Nombrado<QPushButton>(nombre, padre);
    p->setFixedSize(lado, lado);
    p->setFlat(true);
    PonerColor(p, 0xFFFFFF);
    return p;
}

QTableWidget* Tabla(const char* nombre, const QStringList& columnas) {
    auto* t = Nombrado<QTableWidget>(nombre, 0, static_cast<int>(columnas.size()));
    t->setHorizontalHeaderLabels(columnas);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->verticalHeader()->setVisible(false);
    t->setIconSize(QSize(20, 20));
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

QHBoxLayout* FilaBotones(std::initializer_list<QPushButton*> izquierda,
                         std::initializer_list<QPushButton*> derecha) {
    auto* fila = new QHBoxLayout;
    for (QPushButton* b : izquierda)
        fila->addWidget(b);
    fila->addStretch();
    for (QPushButton* b : derecha)
        fila->addWidget(b);
    return fila;
}

void PonerConversorPaneles(std::function<QColor(uint32_t)> conversor) {
    // Calling an empty std::function throws, so ColorRGB takes its place.
    colorPaneles = conversor ? std::move(conversor) : ColorRGB;
}

QColor ColorVisible(uint32_t color) {
    return colorPaneles(color);
}

void PonerColor(QPushButton* panel, uint32_t color) {
    // The raw value is kept, so a system colour is still a system colour when read back, although
    // the style sheet gets a plain RGB name.
    panel->setProperty(kColor, color);
    panel->setStyleSheet("background-color: " + colorPaneles(color).name() +
                         "; border: 1px solid #555;");
}

uint32_t ColorDe(const QPushButton* panel) {
    return panel->property(kColor).toUInt();
}

QIcon IconoBoton(const char* nombre) {
    return QIcon(Q(CarpetaImagenes() + "Btn" + nombre + "20.png"));
}

QPixmap Imagen(const std::string& ruta) {
    return ruta.empty() ? QPixmap() : QPixmap(Q(ruta));
}

bool ValidarImagen(const QString& fichero, QLabel* vista, int tamano, bool mensajes, bool jpg) {
    std::string ruta;
    if (!ValidarFicheroImagen(S(fichero), jpg ? ClaseImagen::BMPoJPG : ClaseImagen::SoloBMP,
                              mensajes, ruta))
        return false;
    // Accepted with an empty path means no picture was chosen: the size rule does not apply.
    if (ruta.empty()) {
        if (vista) vista->clear();
        return true;
    }
    QPixmap imagen(Q(ruta));
    if (imagen.isNull()) return false;
    // The preview is set before the size is checked, so a picture of 20 x 18 refused for a size of
    // 20 is still shown. One that cannot be loaded leaves the preview as it was.
    if (vista) vista->setPixmap(imagen);
    if (tamano > 0 && (imagen.width() != tamano || imagen.height() != tamano)) {
        if (mensajes) AvisarTamanoImagen(tamano);
        return false;
    }
    return true;
}
