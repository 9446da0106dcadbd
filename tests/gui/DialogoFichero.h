// Answers the next showing of a file dialog in a window test.
#pragma once

#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

#include <string>

// Answers the next file dialog with the path, or cancels it with an empty one. The path is
// typed as a person types it: into the name box of the active dialog, with the focus.
// Without the focus the box's text does not replace the file the dialog selected when it
// opened, and that file would be the answer.
inline void ResponderDialogo(QFileDialog* dialogo, const std::string& ruta) {
    QTimer::singleShot(0, dialogo, [dialogo, ruta] {
        if (ruta.empty()) {
            dialogo->reject();
            return;
        }
        auto* nombre = dialogo->findChild<QLineEdit*>("fileNameEdit");
        dialogo->activateWindow();
        nombre->setFocus();
        if (!QTest::qWaitForWindowActive(dialogo) ||
            !QTest::qWaitFor([&] { return nombre->hasFocus(); })) {
            QTest::qFail("the file dialog did not take the focus", __FILE__, __LINE__);
            dialogo->reject();
            return;
        }
        nombre->selectAll();
        QTest::keyClicks(nombre, QString::fromStdString(ruta));
        QTest::keyClick(nombre, Qt::Key_Return);
        if (dialogo->isVisible()) {
            QTest::qFail("the file dialog refused the name", __FILE__, __LINE__);
            dialogo->reject();
        }
    });
}
