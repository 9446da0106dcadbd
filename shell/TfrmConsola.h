// The viewer console: runs the QVR loader as a process of its own, shows what it prints as
// it arrives, passes what the user types to its input and, after an unsuccessful run, lets
// the user click a line number in the messages. Output is read on the window's thread by
// signals and a timer tick, a bounded amount per tick, so the window never freezes.
#pragma once

#include "running/DecodificadorSalida.h"
#include "running/Ejecucion.h"

#include <QByteArray>
#include <QDialog>
#include <QProcess>
#include <functional>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QTimer;
class QToolButton;

class TfrmConsola : public QDialog {
    Q_OBJECT
public:
    explicit TfrmConsola(QWidget* parent = nullptr);
    ~TfrmConsola() override;

    // Runs the loader with the console shown modally; the chosen line or -1 (also when it
    // could not be started, which is said).
    int EjecutarConConsola(const Ejecucion::Lanzamiento& lanzamiento, bool ofrecer);
    // The last run's messages, modally; the chosen line or -1.
    int VerConsola();

    // The start of a run without the modal loop (EjecutarConConsola's first half); false,
    // after the message, when the loader could not be started.
    bool Iniciar(const Ejecucion::Lanzamiento& lanzamiento, bool ofrecer);
    bool Ejecutando() const;
    // Ends the running loader.
    void Detener();
    // Reads the pipes: true when anything was read from this one.
    bool LeerTuberia(QProcess::ProcessChannel canal);

    // The caption it takes (the main window's) and the context help.
    std::function<QString()> titulo;
    std::function<void()> ayuda;

    bool hayError = false;
    int lineaElegida = -1;
    bool ofrecerLinea = false;
    bool cierrePermitido = true;

    QWidget* pnlTitulo;
    QLabel* lbTitulo;
    QWidget* pnlConsola;
    QToolButton* sbConsola;
    QWidget* pnlIrA;
    QToolButton* sbIrALinea;
    QWidget* pnlMemo;
    QPlainTextEdit* Memo;
    QTimer* Timer;

    // Bytes of each pipe shown per tick at most; the rest waits for the next tick.
    static constexpr int BYTES_POR_TICK = 32 * 1024;

signals:
    // The loader has ended and everything it printed is shown.
    void Terminado();

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void TimerTimer();
    void Fin();
    void PedirCierre();
    void Anadir(const std::string& texto);
    void ElegirLinea();
    bool Tecla(QKeyEvent* evento);

    std::unique_ptr<QProcess> proceso;
    DecodificadorSalida decodificadorSalida, decodificadorError;
    QByteArray pendienteSalida, pendienteError;
    bool acabado = false;
};
