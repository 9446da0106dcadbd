// tramoya-bench-editor: the cost of typing one character into a 50 000-line scene in the
// code editor, the key press and the repaint (with colouring) that shows it, measured per
// character. Run from the build tree:
//   build/bin/tramoya-bench-editor [--lineas 50000] [--teclas 2000] [--color no]
#include "catalog/CargaCatalogos.h"
#include "catalog/Configuracion.h"
#include "catalog/GestorNodos.h"
#include "catalog/GestorTipos.h"
#include "codeeditor/TfrmEditor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// Builds the scene text, opens it in the real editor and types into it from a queued callback,
// then reports the sorted times.
int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    long lineas = 50000, teclas = 2000;
    bool color = true;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string opcion = argv[i];
        if (opcion == "--lineas") lineas = std::atol(argv[i + 1]);
        if (opcion == "--teclas") teclas = std::atol(argv[i + 1]);
        if (opcion == "--color") color = std::string(argv[i + 1]) != "no";
    }
    QApplication aplicacion(argc, argv);
    CrearConfiguraciones();
    GestorTipos tiposQVR, tiposX3D;
    GestorNodos nodosQVR, nodosX3D;
    CargarCatalogos(tiposQVR, nodosQVR, tiposX3D, nodosX3D);

    ListaLineas texto = {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
                         "<X3D profile='Immersive' version='3.0'>", "<Scene>"};
    // Stops two short of the target to leave room for the closing tags: 50000 lines are 3 of
    // heading, 49995 Transforms and 2 of closing. The DEF number is the line's own zero-based
    // index, so the first is T3.
    while (static_cast<long>(texto.size()) < lineas - 2)
        texto.push_back("  <Transform DEF='T" + std::to_string(texto.size()) +
                        "' translation='1 2 3'><Shape><Box size='1 1 1'/></Shape></Transform>");
    texto.push_back("</Scene>");
    texto.push_back("</X3D>");

    // The settings are put in place before the editor is created and opened, so that it starts
    // with them.
    configuracion->textoEnriquecido = color;
    configuracion->autocompletar = false; // the list has its own 50 000-line limit
    TfrmEditor editor;
    editor.PonerCatalogos(&nodosX3D, &nodosQVR);
    editor.resize(1000, 700);
    std::vector<double> tiempos;
    // Queued here and run by the event loop once EditarCodigo is under way; the times are read
    // only after that call returns.
    QTimer::singleShot(0, &editor, [&] {
        QPlainTextEdit* t = editor.Texto;
        QTextCursor c = t->textCursor();
        c.setPosition(t->document()->findBlockByNumber(static_cast<int>(lineas / 2)).position() +
                      20);
        t->setTextCursor(c);
        // The edited line has to be on screen, or the repaint wouldn't show the typed character.
        t->ensureCursorVisible();
        QApplication::processEvents();
        QElapsedTimer reloj;
        for (long i = 0; i < teclas; ++i) {
            // Letter and key code go round the alphabet together: key 27 is 'b' with Key_B. Both
            // events are built before the clock starts.
            const QString letra(QChar('a' + static_cast<char>(i % 26)));
            QKeyEvent pulsar(QEvent::KeyPress, Qt::Key_A + static_cast<int>(i % 26), Qt::NoModifier,
                             letra);
            QKeyEvent soltar(QEvent::KeyRelease, Qt::Key_A + static_cast<int>(i % 26),
                             Qt::NoModifier, letra);
            reloj.start();
            QApplication::sendEvent(t, &pulsar);
            QApplication::sendEvent(t, &soltar);
            // repaint paints at once, whereas update would only queue the painting and leave it
            // out of the measured time.
            t->viewport()->repaint();
            tiempos.push_back(static_cast<double>(reloj.nsecsElapsed()) / 1e6);
        }
        editor.DescartarCambios();
    });
    std::string fichero = "?:\\Bench.x3d";
    int fila = 0, columna = 0;
    bool modificado = false;
    editor.EditarCodigo(texto, fichero, -1, fila, columna, 0, modificado);

    // The quantiles and the maximum, taken from the last entry, both need ascending order.
    std::sort(tiempos.begin(), tiempos.end());
    double suma = 0;
    for (double x : tiempos)
        suma += x;
    // Truncates to an index and caps it at the last entry: of 2000 times, 0.5 picks index 1000 and
    // 0.99 index 1980.
    const auto cuantil = [&](double q) {
        return tiempos[std::min(tiempos.size() - 1, static_cast<size_t>(q * tiempos.size()))];
    };
    std::printf("%ld lines, %zu characters typed: mean %.3f ms, median %.3f ms, p99 %.3f ms, "
                "max %.3f ms per character (target < 10 ms)\n",
                lineas, tiempos.size(), suma / static_cast<double>(tiempos.size()), cuantil(0.5),
                cuantil(0.99), tiempos.back());
    DestruirConfiguraciones();
    return 0;
}
