// The application object: an error that escapes an event handler is handed to the
// installed handler instead of ending the program; running out of memory ends it with the
// program's memory message and status 1.
#pragma once

#include <QApplication>
#include <functional>

class QtAplicacion : public QApplication {
    Q_OBJECT
public:
    QtAplicacion(int& argc, char** argv);

    bool notify(QObject* receptor, QEvent* evento) override;

    // Called for every error that no handler caught; without one the error goes on up.
    std::function<void()> tratarError;
};
