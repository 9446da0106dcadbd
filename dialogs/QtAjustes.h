// What the settings pages share: named buttons and boxes, the colour panels that hold a colour
// of the configuration, the pictures of the entry buttons and the check of a chosen picture.
#pragma once

#include "widgets/QtTexto.h"

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

// A control of the class under its name, made with the arguments.
template <class Control, class... Argumentos>
Control* Nombrado(const char* nombre, Argumentos&&... argumentos) {
    auto* c = new Control(std::forward<Argumentos>(argumentos)...);
    c->setObjectName(nombre);
    return c;
}
// A button that never takes Enter as the dialog's default, and an edit box, both named.
QPushButton* Boton(const QString& texto, const char* nombre);
QLineEdit* Edit(const char* nombre);
// A flat square colour panel of the page, white until given a colour.
QPushButton* Panel(QWidget* padre, const char* nombre, int lado = 18);
// A read-only table of rows under its column captions, one row selected at a time.
QTableWidget* Tabla(const char* nombre, const QStringList& columnas);
// A row of buttons: those on the left, a stretch, those on the right.
QHBoxLayout* FilaBotones(std::initializer_list<QPushButton*> izquierda,
                         std::initializer_list<QPushButton*> derecha);

// How the colour panels show a colour of the configuration (red in the low byte; system
// colours through the program's conversion); none restores the plain conversion.
void PonerConversorPaneles(std::function<QColor(uint32_t)> conversor);
QColor ColorVisible(uint32_t color);
// A colour panel holds a colour of the configuration and shows it.
void PonerColor(QPushButton* panel, uint32_t color);
uint32_t ColorDe(const QPushButton* panel);

// The picture of an entry button ("Nuevo", "Editar", "Salvar" ...).
QIcon IconoBoton(const char* nombre);
// The picture at the path; none for an empty path.
QPixmap Imagen(const std::string& ruta);
// Checks the picture of the box and shows it in the preview (when given); size 0 for no
// size rule, jpg to accept JPEG besides BMP.
bool ValidarImagen(const QString& fichero, QLabel* vista, int tamano, bool mensajes, bool jpg);
