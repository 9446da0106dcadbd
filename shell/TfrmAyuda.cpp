/*
 * Shows the help document in its own window and scrolls to the anchor of a topic, which is "t" and
 * the number, so topic 45 is "t45". MostrarTema can be called again while the window is open.
 */
#include "shell/TfrmAyuda.h"

#include "base/Utilidad.h"
#include "shell/QtDirecciones.h"
#include "shell/TemasAyuda.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

TfrmAyuda::TfrmAyuda(QWidget* parent)
    : QDialog(parent, Qt::Window), Navegador(new QTextBrowser(this)) {
    setObjectName("frmAyuda");
    setWindowTitle("Tramoya Help");
    auto* capas = new QVBoxLayout(this);
    capas->setContentsMargins(0, 0, 0, 0);
    capas->addWidget(Navegador);
    // Links within the manual are followed here; web addresses go to the desktop's browser.
    Navegador->setOpenLinks(false);
    connect(Navegador, &QTextBrowser::anchorClicked, this, [this](const QUrl& enlace) {
        const QUrl destino = Navegador->source().resolved(enlace);
        if (destino.isLocalFile() || destino.scheme().isEmpty())
            Navegador->setSource(destino);
        else
            AbrirDireccion(destino.toString());
    });
    resize(640, 560);
}

bool TfrmAyuda::MostrarTema(int tema) {
    std::string ruta = TemasAyuda::Fichero();
    if (!ExisteFichero(ruta, true)) return false;
    QUrl direccion = QUrl::fromLocalFile(QString::fromStdString(ruta));
    direccion.setFragment("t" + QString::number(tema));
    // Compared without the fragment, so moving to another topic of the same document only scrolls
    // and does not load it again.
    if (Navegador->source().adjusted(QUrl::RemoveFragment) !=
        direccion.adjusted(QUrl::RemoveFragment))
        Navegador->setSource(direccion);
    Navegador->scrollToAnchor(direccion.fragment());
    temaActual = tema;
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != this) {
        // exec returns only when the help is closed, so MostrarTema waits here. The modal flag is
        // cleared afterwards so that a later show leaves the other windows usable.
        setModal(true);
        exec();
        setModal(false);
    } else {
        show();
        raise();
        activateWindow();
    }
    return true;
}
