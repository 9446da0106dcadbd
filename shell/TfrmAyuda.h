// The help window: the program's help document in a browser, opened at a topic.
#pragma once

#include <QDialog>

class QTextBrowser;

class TfrmAyuda : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAyuda(QWidget* parent = nullptr);

    // Opens the document at the topic; false (after the message) when it is missing.
    // Shown modally when a modal window is up, since it could not be used otherwise.
    bool MostrarTema(int tema);
    // The topic shown last, -1 before the first.
    int TemaActual() const { return temaActual; }

    QTextBrowser* Navegador;

private:
    int temaActual = -1;
};
