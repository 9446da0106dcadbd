// The main window of the editor: an MDI frame that holds the scene window and the tools.
#pragma once

#include <QMainWindow>

class QMdiArea;

class TMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TMain(QWidget* parent = nullptr);

private:
    QMdiArea* areaMdi;
};
