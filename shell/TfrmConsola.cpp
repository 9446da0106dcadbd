/*
 * Runs a program as a child process and shows its two output pipes in a memo while a modal dialog
 * is open. Iniciar resets the state of the last run, starts the process and the timer; each tick
 * moves bytes from the pipes through a pending buffer and a decoder into the memo. The finished
 * signal only sets acabado, and Fin closes the run from a tick once both buffers are empty.
 * cierrePermitido bars closing from Iniciar until Fin or a failed start, and lineaElegida carries
 * the result out of the modal loop.
 */
#include "shell/TfrmConsola.h"

#include "base/Interaccion.h"
#include "base/Utilidad.h"
#include "catalog/Configuracion.h"
#include "widgets/QtTexto.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Milliseconds between two looks at the pipes: 150 without a configuration, otherwise the
// configured value held to 1..1000. A configured 0 becomes 1, so an idle run does not poll at each
// turn of the event loop.
int Espera() {
    const int espera = configuracion ? configuracion->esperaConsola : 150;
    return std::clamp(espera, 1, 1000);
}

} // namespace

TfrmConsola::TfrmConsola(QWidget* parent) : QDialog(parent) {
    setObjectName("frmConsola");
    setWindowTitle("QVR Console");
    setMinimumSize(476, 247);
    resize(640, 400);

    pnlTitulo = new QWidget(this);
    lbTitulo = new QLabel("QVR Console", pnlTitulo);
    QFont grande = lbTitulo->font();
    grande.setBold(true);
    lbTitulo->setFont(grande);
    pnlConsola = new QWidget(pnlTitulo);
    pnlConsola->setEnabled(false);
    sbConsola = new QToolButton(pnlConsola);
    sbConsola->setIcon(QIcon(Q(CarpetaImagenes() + "BtnConsolaQVR32.png")));
    sbConsola->setIconSize(QSize(32, 32));
    sbConsola->setAutoRaise(true);
    auto* capaConsola = new QHBoxLayout(pnlConsola);
    capaConsola->setContentsMargins(0, 0, 0, 0);
    capaConsola->addWidget(sbConsola);
    pnlIrA = new QWidget(pnlTitulo);
    sbIrALinea = new QToolButton(pnlIrA);
    sbIrALinea->setObjectName("sbIrALinea");
    sbIrALinea->setText("Go to line");
    sbIrALinea->setToolTip("You can make a click on the line's number you want to edit.");
    auto* capaIrA = new QHBoxLayout(pnlIrA);
    capaIrA->setContentsMargins(0, 0, 0, 0);
    capaIrA->addWidget(sbIrALinea);
    auto* capaTitulo = new QHBoxLayout(pnlTitulo);
    capaTitulo->addWidget(pnlConsola);
    capaTitulo->addWidget(lbTitulo, 1);
    capaTitulo->addWidget(pnlIrA);

    pnlMemo = new QWidget(this);
    Memo = new QPlainTextEdit(pnlMemo);
    Memo->setObjectName("Memo");
    QFont fija = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fija.setFamilies({"Courier New", fija.family()});
    Memo->setFont(fija);
    QPalette paleta = Memo->palette();
    paleta.setColor(QPalette::Text, Qt::blue);
    Memo->setPalette(paleta);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo->setUndoRedoEnabled(false);
    Memo->setReadOnly(true);
    // Two filters, because keys arrive at the memo itself and mouse events at its viewport.
    Memo->installEventFilter(this);
    Memo->viewport()->installEventFilter(this);
    auto* capaMemo = new QVBoxLayout(pnlMemo);
    capaMemo->setContentsMargins(0, 0, 0, 0);
    capaMemo->addWidget(Memo);

    auto* capa = new QVBoxLayout(this);
    capa->addWidget(pnlTitulo);
    capa->addWidget(pnlMemo, 1);

    Timer = new QTimer(this);
    Timer->setInterval(1);
    connect(Timer, &QTimer::timeout, this, &TfrmConsola::TimerTimer);
    connect(sbIrALinea, &QToolButton::clicked, this, [] {
        Mensaje("You can make a click on the line's number you want to edit.",
                TipoMensaje::Informacion);
    });
}

// The process is ended while the members and the timer still exist, since its finished signal runs
// a lambda that uses both.
TfrmConsola::~TfrmConsola() {
    Detener();
}

// False as soon as the process has ended, though proceso lives on until Fin has shown the rest of
// its output.
bool TfrmConsola::Ejecutando() const {
    return proceso && !acabado;
}

void TfrmConsola::Detener() {
    if (!proceso || proceso->state() == QProcess::NotRunning) return;
    proceso->kill();
    proceso->waitForFinished(2000);
}

// Everything a tick or a click looks at is reset before the process starts, so that no text,
// half-decoded bytes or chosen line of the previous run is taken for this one's.
bool TfrmConsola::Iniciar(const Ejecucion::Lanzamiento& lanzamiento, bool ofrecer) {
    lineaElegida = -1;
    Memo->setReadOnly(false);
    Memo->clear();
    if (titulo) setWindowTitle(titulo());
    hayError = false;
    ofrecerLinea = ofrecer;
    cierrePermitido = false;
    acabado = false;
    pendienteSalida.clear();
    pendienteError.clear();
    decodificadorSalida = {};
    decodificadorError = {};

    // Each run has a process of its own: nothing of an earlier one reaches this one.
    proceso = std::make_unique<QProcess>();
    proceso->setProgram(Q(lanzamiento.programa));
    QStringList argumentos;
    for (const std::string& a : lanzamiento.argumentos)
        argumentos << Q(a);
    proceso->setArguments(argumentos);
    proceso->setWorkingDirectory(Q(lanzamiento.carpeta));
    proceso->setProcessChannelMode(QProcess::SeparateChannels);
    // Fin is not called from here, because the pipes may still hold output. The interval 0 makes
    // the next tick come at once to fetch it.
    connect(proceso.get(), &QProcess::finished, this, [this] {
        acabado = true;
        Timer->setInterval(0);
    });
    proceso->start();
    // On failure the reason is read before the process is destroyed, and closing is allowed again,
    // since no tick will come to do it.
    if (!proceso->waitForStarted()) {
        const std::string razon = proceso->errorString().toStdString();
        proceso.reset();
        cierrePermitido = true;
        Memo->setReadOnly(true);
        Mensaje("The QVR loader could not be started: " + lanzamiento.programa + " (" + razon + ")",
                TipoMensaje::Error);
        return false;
    }
    pnlIrA->hide();
    Timer->setInterval(Espera());
    Timer->start();
    return true;
}

// The ticks run inside exec. Iniciar has set lineaElegida to -1, so that is the result unless
// ElegirLinea changes it before the dialog closes.
int TfrmConsola::EjecutarConConsola(const Ejecucion::Lanzamiento& lanzamiento, bool ofrecer) {
    if (!Iniciar(lanzamiento, ofrecer)) return -1;
    exec();
    return lineaElegida;
}

int TfrmConsola::VerConsola() {
    Memo->setReadOnly(true);
    lineaElegida = -1;
    cierrePermitido = true;
    pnlIrA->show();
    if (titulo) setWindowTitle(titulo());
    exec();
    return lineaElegida;
}

// Writes with a cursor of its own, so the user's caret and selection are not used for the
// insertion. The scroll position is tested before inserting, as new text raises the maximum: with
// a maximum of 100, a view at 99 follows the output and one at 98 stays where the user is reading.
void TfrmConsola::Anadir(const std::string& texto) {
    if (texto.empty()) return;
    QScrollBar* barra = Memo->verticalScrollBar();
    const bool alFinal = barra->value() >= barra->maximum() - 1;
    QTextCursor cursor(Memo->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(Q(texto));
    if (alFinal) {
        Memo->moveCursor(QTextCursor::End);
        barra->setValue(barra->maximum());
    }
}

bool TfrmConsola::LeerTuberia(QProcess::ProcessChannel canal) {
    if (!proceso) return false;
    QByteArray& pendiente = canal == QProcess::StandardOutput ? pendienteSalida : pendienteError;
    DecodificadorSalida& decodificador =
        canal == QProcess::StandardOutput ? decodificadorSalida : decodificadorError;
    pendiente += canal == QProcess::StandardOutput ? proceso->readAllStandardOutput()
                                                   : proceso->readAllStandardError();
    if (pendiente.isEmpty()) return false;
    // With 70000 bytes waiting, three ticks show 32768, 32768 and 4464. The cut can fall inside a
    // multi-byte character, so successive pieces go to the same decoder, one per pipe, and must
    // stay in order.
    const qsizetype n = std::min<qsizetype>(pendiente.size(), BYTES_POR_TICK);
    Anadir(decodificador.Decodificar(std::string_view(pendiente.constData(), n)));
    pendiente.remove(0, n);
    return true;
}

void TfrmConsola::TimerTimer() {
    LeerTuberia(QProcess::StandardOutput);
    // Provisional while the process runs: Fin replaces it with the verdict of the exit code.
    if (LeerTuberia(QProcess::StandardError)) hayError = true;
    const bool quedan = !pendienteSalida.isEmpty() || !pendienteError.isEmpty();
    // Output waiting to be shown is taken at the next turn of the event loop; otherwise the
    // timer waits the configured time before it looks again.
    Timer->setInterval(quedan ? 0 : Espera());
    if (!acabado || quedan) return;
    Fin();
}

void TfrmConsola::Fin() {
    Timer->stop();
    Anadir(decodificadorSalida.Terminar());
    Anadir(decodificadorError.Terminar());
    // The exit code decides, not the error pipe: a run that wrote there but ended with 0 counts as
    // successful. A crash counts as an error whatever its code.
    if (proceso->exitStatus() == QProcess::NormalExit)
        hayError = proceso->exitCode() != 0;
    else
        hayError = true;
    // Destroying the process here is possible because Fin runs from a timer tick and not from one
    // of the process's own signals.
    proceso.reset();
    cierrePermitido = true;
    Memo->setReadOnly(true);
    emit Terminado();
    // The dialog stays open only after a failed run whose caller wanted a line. A run started
    // through Iniciar alone may have no visible dialog to close.
    if (ofrecerLinea && hayError)
        pnlIrA->show();
    else if (isVisible())
        accept();
}

// Escape, F8 and reject all end here, and while closing is barred they do nothing. Only closeEvent
// offers to stop the process.
void TfrmConsola::PedirCierre() {
    if (cierrePermitido) accept();
}

void TfrmConsola::reject() {
    PedirCierre();
}

// After a Yes the event is normally still refused: killing the process sets acabado, and the next
// ticks lead to Fin, which closes the dialog or offers the line. The run may also end by itself
// while the question is open, so cierrePermitido is read again afterwards.
void TfrmConsola::closeEvent(QCloseEvent* evento) {
    if (!cierrePermitido && Ejecutando() &&
        interaccion().Preguntar("The QVR loader is still running. Do you want to stop it?",
                                "Pregunta") == Respuesta::Si)
        Detener();
    if (cierrePermitido) {
        evento->accept();
        QDialog::closeEvent(evento);
    } else {
        evento->ignore();
    }
}

bool TfrmConsola::Tecla(QKeyEvent* evento) {
    // A held key acts once; its repeats are swallowed.
    if (evento->isAutoRepeat() && (evento->key() == Qt::Key_Escape || evento->key() == Qt::Key_F8 ||
                                   evento->key() == Qt::Key_F1))
        return true;
    switch (evento->key()) {
    case Qt::Key_Escape:
    case Qt::Key_F8:
        PedirCierre();
        return true;
    case Qt::Key_F1:
        if (ayuda) ayuda();
        return true;
    default:
        return false;
    }
}

void TfrmConsola::keyPressEvent(QKeyEvent* evento) {
    if (!Tecla(evento)) QDialog::keyPressEvent(evento);
}

void TfrmConsola::ElegirLinea() {
    const QTextCursor cursor = Memo->textCursor();
    const QString bloque = cursor.block().text();
    // Qt counts columns in UTF-16 units and LineaEnTexto gets a position in code points. After one
    // emoji the column is 2 but the position 1, so the left part is converted and measured. A
    // click that gives no line leaves the dialog open.
    const int columna = cursor.selectionEnd() - cursor.block().position();
    const std::u32string texto = bloque.toStdU32String();
    const size_t posicion = bloque.left(columna).toStdU32String().size();
    const int linea = Ejecucion::LineaEnTexto(texto, posicion);
    if (linea < 0) return;
    lineaElegida = linea;
    accept();
}

bool TfrmConsola::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == Memo && evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        if (Tecla(tecla)) return true;
        if (!Ejecutando() || proceso->state() != QProcess::Running) return false;
        // What the user types goes to the loader's input and shows at the end of the memo.
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            proceso->write("\n");
            Memo->moveCursor(QTextCursor::End);
            Memo->insertPlainText("\n");
            return true;
        }
        const QString texto = tecla->text();
        // The text goes to the process here, and returning false lets the memo insert it, at the
        // end where the caret was just moved. Enter above does its own insertion and returns true,
        // otherwise the break would show twice.
        if (!texto.isEmpty() && texto.front().isPrint()) {
            proceso->write(texto.toUtf8());
            Memo->moveCursor(QTextCursor::End);
        }
        return false;
    }
    if (objeto == Memo->viewport() && evento->type() == QEvent::MouseButtonRelease &&
        pnlIrA->isVisible() && cierrePermitido) {
        // Put off to the next turn of the event loop, so that the memo has handled the release and
        // its caret is final. The panel is tested again because it may have been hidden meanwhile.
        QTimer::singleShot(0, this, [this] {
            if (pnlIrA->isVisible()) ElegirLinea();
        });
    }
    return QDialog::eventFilter(objeto, evento);
}
