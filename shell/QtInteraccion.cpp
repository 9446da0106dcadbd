/*
 * Carries out the program's messages, questions, progress display and wait cursor with Qt. Plain
 * messages use standard message boxes, while questions and progress go to one utility dialog,
 * chosen anew at each call by Utilidad.
 */
#include "shell/QtInteraccion.h"

#include "dialogs/TfrmUtilidad.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdlib>

QtInteraccion::QtInteraccion() = default;
QtInteraccion::~QtInteraccion() = default;

void QtInteraccion::Mostrar(TipoMensaje tipo, const std::string& texto) {
    const QString t = QString::fromStdString(texto);
    // Above the modal window that is open (the utility dialog stays on top).
    QWidget* padre = QApplication::activeModalWidget();
    switch (tipo) {
    case TipoMensaje::Error:
        QMessageBox::critical(padre, "Error", t);
        break;
    case TipoMensaje::Advertencia:
        QMessageBox::warning(padre, "Warning", t);
        break;
    case TipoMensaje::Confirmacion:
        // Built by hand to offer Ok alone; it blocks until closed and the result is not used.
        QMessageBox(QMessageBox::Question, "Confirm", t, QMessageBox::Ok, padre).exec();
        break;
    case TipoMensaje::Informacion:
        QMessageBox::information(padre, "Information", t);
        break;
    }
}

void QtInteraccion::Finalizar(int codigo) {
    // Static objects are destroyed on the way out, but locals of the calling functions are not.
    std::exit(codigo);
}

// Null brings back the private dialog. A change in the middle of a progress run would send its
// remaining steps to another dialog.
void QtInteraccion::PonerUtilidad(TfrmUtilidad* nueva) {
    utilidad = nueva;
}

TfrmUtilidad& QtInteraccion::Utilidad() {
    if (utilidad) return *utilidad;
    // Built at the first need and then kept, so later calls reach the same dialog.
    if (!propia) propia = std::make_unique<TfrmUtilidad>();
    return *propia;
}

Respuesta QtInteraccion::Preguntar(const std::string& mensaje, const std::string& titulo) {
    return Utilidad().Preguntar(mensaje, titulo);
}

void QtInteraccion::IniciarProgreso(const std::string& titulo, int maximo, bool mostrarPasos,
                                    const std::string& mensaje) {
    Utilidad().IniciarProgreso(titulo, maximo, mostrarPasos, mensaje);
}

void QtInteraccion::AvanzarProgreso(int valor, const std::string& mensaje) {
    Utilidad().AvanzarProgreso(valor, mensaje);
}

void QtInteraccion::TerminarProgreso() {
    Utilidad().TerminarProgreso();
}

void QtInteraccion::PonerCursorEspera() {
    // Qt stacks override cursors, so each call needs its own QuitarCursorEspera.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void QtInteraccion::QuitarCursorEspera() {
    QApplication::restoreOverrideCursor();
}
