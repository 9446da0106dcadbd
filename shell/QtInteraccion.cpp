#include "shell/QtInteraccion.h"

#include <QApplication>
#include <QMessageBox>
#include <QProgressDialog>
#include <cstdlib>

QtInteraccion::QtInteraccion() = default;
QtInteraccion::~QtInteraccion() = default;

void QtInteraccion::Mostrar(TipoMensaje tipo, const std::string& texto) {
    QString t = QString::fromStdString(texto);
    switch (tipo) {
    case TipoMensaje::Error: QMessageBox::critical(nullptr, "Error", t); break;
    case TipoMensaje::Advertencia: QMessageBox::warning(nullptr, "Warning", t); break;
    case TipoMensaje::Confirmacion:
        QMessageBox(QMessageBox::Question, "Confirm", t, QMessageBox::Ok).exec();
        break;
    case TipoMensaje::Informacion: QMessageBox::information(nullptr, "Information", t); break;
    }
}

void QtInteraccion::Finalizar(int codigo) { std::exit(codigo); }

Respuesta QtInteraccion::Preguntar(const std::string& mensaje, const std::string& titulo) {
    auto r = QMessageBox::question(nullptr, QString::fromStdString(titulo),
                                   QString::fromStdString(mensaje),
                                   QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                   QMessageBox::Cancel);
    return r == QMessageBox::Yes ? Respuesta::Si : r == QMessageBox::No ? Respuesta::No
                                                                         : Respuesta::Cancelar;
}

void QtInteraccion::IniciarProgreso(const std::string& titulo, int maximo, bool,
                                    const std::string& mensaje) {
    progreso = std::make_unique<QProgressDialog>(QString::fromStdString(mensaje), QString(), 0,
                                                 maximo > 0 ? maximo : 1);
    progreso->setWindowTitle(QString::fromStdString(titulo));
    progreso->setMinimumDuration(300);
    progreso->setValue(0);
}

void QtInteraccion::AvanzarProgreso(int valor, const std::string& mensaje) {
    if (!progreso) return;
    if (!mensaje.empty()) progreso->setLabelText(QString::fromStdString(mensaje));
    progreso->setValue(std::min(valor, progreso->maximum()));
}

void QtInteraccion::TerminarProgreso() { progreso.reset(); }

void QtInteraccion::PonerCursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }

void QtInteraccion::QuitarCursorEspera() { QApplication::restoreOverrideCursor(); }
