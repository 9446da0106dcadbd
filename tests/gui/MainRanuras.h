// The main of the window tests: Qt Test's, with two additions for CTest.
// - "-sin NAME" (repeatable) runs every test slot but NAME: a slot the environment gates (a
//   variable, an outside program) is an entry of its own and the program's entry runs the
//   others.
// - A run whose slots all skipped returns 77, which CTest counts as Skipped (the entries set
//   SKIP_RETURN_CODE 77), not as Passed.
#pragma once

#include <QApplication>
#include <QFile>
#include <QMetaMethod>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>
#include <vector>

namespace ranuras {

constexpr int SALTADA = 77;

// The slots Qt Test runs as test functions, but those named.
inline QStringList Ranuras(const QObject& prueba, const QStringList& sin) {
    static const QStringList propias = {"initTestCase", "cleanupTestCase", "init", "cleanup"};
    QStringList r;
    const QMetaObject* meta = prueba.metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod m = meta->method(i);
        const QString nombre = QString::fromLatin1(m.name());
        if (m.methodType() == QMetaMethod::Slot && m.access() == QMetaMethod::Private &&
            m.parameterCount() == 0 && !nombre.endsWith("_data") && !propias.contains(nombre) &&
            !sin.contains(nombre))
            r << nombre;
    }
    return r;
}

// Whether the TAP log shows test functions and every one of them skipped.
inline bool TodasSaltadas(const QString& log) {
    QFile f(log);
    if (!f.open(QIODevice::ReadOnly)) return false;
    int funciones = 0, saltadas = 0;
    for (const QByteArray& linea : f.readAll().split('\n')) {
        if (!linea.startsWith("ok ") && !linea.startsWith("not ok ")) continue;
        if (linea.contains(" - initTestCase()") || linea.contains(" - cleanupTestCase()")) continue;
        ++funciones;
        if (linea.startsWith("ok ") && linea.contains(" # SKIP")) ++saltadas;
    }
    return funciones > 0 && saltadas == funciones;
}

inline int Ejecutar(QObject& prueba, int argc, char** argv) {
    QStringList args, sin;
    bool salida = false;
    for (int i = 0; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == "-sin" && i + 1 < argc) {
            sin << QString::fromLocal8Bit(argv[++i]);
            continue;
        }
        salida = salida || a == "-o";
        args << a;
    }
    if (!sin.isEmpty()) {
        const QStringList resto = Ranuras(prueba, sin);
        if (resto.isEmpty()) {
            qCritical("every test slot is left out: no entry for the rest");
            return 1;
        }
        args << resto;
    }
    // A second log, in TAP, tells the skips; the usual one stays on standard output.
    QTemporaryDir carpeta;
    const QString log = carpeta.filePath("ranuras.tap");
    if (!salida)
        args << "-o"
             << "-,txt";
    args << "-o" << log + ",tap";
    const int fallos = QTest::qExec(&prueba, args);
    if (fallos == 0 && TodasSaltadas(log)) return SALTADA;
    return fallos;
}

} // namespace ranuras

#define TRAMOYA_QTEST_MAIN(Clase)                                                                  \
    int main(int argc, char** argv) {                                                              \
        QApplication app(argc, argv);                                                              \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        Clase prueba;                                                                              \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return ranuras::Ejecutar(prueba, argc, argv);                                              \
    }
