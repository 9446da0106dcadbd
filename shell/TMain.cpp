#include "shell/TMain.h"

#include <QMdiArea>

TMain::TMain(QWidget* parent) : QMainWindow(parent), areaMdi(new QMdiArea(this)) {
    setWindowTitle("T R A M O Y A");
    setCentralWidget(areaMdi);
    resize(1024, 768);
}
