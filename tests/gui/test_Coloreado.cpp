// Colouring of a code view: categories on the lines' layouts, only the visible lines,
// nothing in the undo history, the whole-control formatting with colouring off.
#include "catalog/Configuracion.h"
#include "catalog/GestorNodos.h"
#include "catalog/GestorTipos.h"
#include "base/InteraccionGrabadora.h"
#include "codeeditor/QtColoreado.h"
#include "codeeditor/TColoreador.h"
#include "tests/support/ProgramaTemporal.h"

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>

namespace {

// Builds an X3D text of exactly lineas lines, with no newline at the end so that no empty last
// block is added. Two opening and two closing lines leave lineas - 4 Transform lines: for 20, the
// loop runs from 2 to 17. Zero-based line i holds node Ti, with two spaces, the bracket at column
// 2 and the node name at columns 3 to 11, which other tests count on.
QString TextoLargo(int lineas) {
    QString t;
    t.reserve(lineas * 60);
    t += "<X3D>\n<Scene>\n";
    for (int i = 2; i < lineas - 2; ++i)
        t += QString("  <Transform DEF='T%1' translation='%1 0 0'><Shape/></Transform>\n").arg(i);
    t += "</Scene>\n</X3D>";
    return t;
}

// The colour the layout gives the character at (line, column); invalid when none.
QColor ColorEn(QPlainTextEdit& vista, int linea, int columna) {
    // linea must exist in the document, since an invalid block has no layout to read. The formats
    // come from the layout because the colouring is kept there, apart from the document's own
    // character formats.
    const QTextBlock b = vista.document()->findBlockByNumber(linea);
    // A range ends just before start + length: start 3 with length 9 covers columns 3 to 11.
    for (const QTextLayout::FormatRange& r : b.layout()->formats())
        if (columna >= r.start && columna < r.start + r.length)
            return r.format.foreground().color();
    return {};
}

// Reads the scheme when called, so the expected colour follows a test that changes an entry.
QColor ColorDe(ElementoEsquema e) {
    return ColorQt(configuracion->esquema[e].color);
}

// One format of any category is enough. Every line of TextoLargo holds a tag, so there an empty
// list means the line has not been coloured.
bool TieneColores(QPlainTextEdit& vista, int linea) {
    return !vista.document()->findBlockByNumber(linea).layout()->formats().isEmpty();
}

} // namespace

// The tests reach the colouring in two ways: directly, through FormatearTexto, ColorearVisible and
// ColorearRango, and through a TColoreador that works while the viewport paints. The configuration
// and both catalogues are made once and shared, so a test that changes a scheme entry has to put
// it back; init takes care of textoEnriquecido. Results are read from the layouts, the control's
// palette and font, the counters of estadisticaColoreado and, in one test, the painted pixels.
class PruebaColoreado : public QObject {
    Q_OBJECT
private slots:
    // The order counts: the configuration must exist before its folder and file names are read,
    // and the types are loaded before the nodes because Cargar takes them. The loop then replaces
    // the scheme with computed entries: entry 3 gets style 3, bold and italic, and colour
    // 0x400003.
    void initTestCase() {
        programa = std::make_unique<ProgramaTemporal>();
        CrearConfiguraciones();
        tipos = std::make_unique<GestorTipos>();
        nodos = std::make_unique<GestorNodos>();
        const std::string carpeta = RutaPrograma(configuracion->carpetaConfig) + "/";
        tipos->CargarConDefecto(carpeta + configuracion->ficheroTiposX3D, 0);
        nodos->Cargar(carpeta + configuracion->ficheroNodosX3D, 0, *tipos);
        // Distinct colours and styles, so that each category can be told apart.
        for (int e = 0; e < NUM_ELEMENTOS_ESQUEMA; ++e)
            configuracion->esquema[e] = {e % 4, static_cast<ColorTexto>(0x100000 * (e + 1) + e)};
    }
    // Releases in the reverse order of initTestCase, so the nodes go before the types they were
    // loaded with.
    void cleanupTestCase() {
        nodos.reset();
        tipos.reset();
        DestruirConfiguraciones();
        programa.reset();
    }
    // QtTest calls this before each test and each data row, which undoes the row that switches the
    // setting off.
    void init() { configuracion->textoEnriquecido = true; }

    void categoriasDeUnaLineaX3D() {
        QPlainTextEdit vista;
        vista.resize(500, 300);
        const QString texto = "<Transform DEF=\"Caja\" translation=\"0 1 2\">\n"
                              "<!-- é --><Box size='1 1 1'/>\n";
        // No TColoreador is attached and the view is not shown, so the colours checked here come
        // from this call alone.
        FormatearTexto(&vista, &texto, USO_CODIGO, nodos.get());
        QCOMPARE(ColorEn(vista, 0, 0), ColorDe(LLAVES_Y_CORCHETES));
        QCOMPARE(ColorEn(vista, 0, 1), ColorDe(NODO));
        QCOMPARE(ColorEn(vista, 0, 11), ColorDe(PALABRA_RESERVADA));  // DEF
        QCOMPARE(ColorEn(vista, 0, 14), ColorDe(LLAVES_Y_CORCHETES)); // =
        QCOMPARE(ColorEn(vista, 0, 15), ColorDe(IDENTIFICADOR));      // "Caja"
        QCOMPARE(ColorEn(vista, 0, 22), ColorDe(CAMPO));              // translation
        QCOMPARE(ColorEn(vista, 0, 34), ColorDe(CADENA));             // "0 1 2"
        QCOMPARE(ColorEn(vista, 0, 41), ColorDe(LLAVES_Y_CORCHETES)); // >
        // A two-byte character earlier on the line does not shift what follows it.
        QCOMPARE(ColorEn(vista, 1, 5), ColorDe(COMENTARIO));
        // The comment takes columns 0 to 9 and the bracket column 10. Counted in UTF-8 bytes, Box
        // would start at 12 and this check would find the bracket's colour.
        QCOMPARE(ColorEn(vista, 1, 11), ColorDe(NODO)); // Box
        QCOMPARE(ColorEn(vista, 1, 14), ColorDe(NORMAL));
        QCOMPARE(ColorEn(vista, 1, 15), ColorDe(CAMPO)); // size
        const QTextBlock b = vista.document()->firstBlock();
        // Range 0 is the opening bracket, so range 1 is the node name. In estilo, bit 1 means bold
        // and bit 2 italic.
        const QTextCharFormat nodo = b.layout()->formats()[1].format;
        QCOMPARE(nodo.fontWeight() == QFont::Bold, (configuracion->esquema[NODO].estilo & 1) != 0);
        QCOMPARE(nodo.fontItalic(), (configuracion->esquema[NODO].estilo & 2) != 0);
        // The whole control: background and NORMAL's colour and style.
        QCOMPARE(vista.palette().color(QPalette::Base), ColorQt(configuracion->colorFondo));
        QCOMPARE(vista.palette().color(QPalette::Text), ColorDe(NORMAL));
        QCOMPARE(vista.font().pointSize(), configuracion->tamFuenteCodigo);
    }

    void colorearNoTocaElTextoNiElHistorial() {
        QPlainTextEdit vista;
        vista.resize(500, 300);
        const QString texto = TextoLargo(500);
        FormatearTexto(&vista, &texto, USO_EDITOR, nodos.get());
        QTextDocument* doc = vista.document();
        // Taken after FormatearTexto, because putting the text in is itself a change to the
        // document; from here on only colouring happens.
        const int revision = doc->revision();
        DesplazarA(&vista, 200);
        ColorearVisible(&vista, nodos.get());
        QVERIFY(TieneColores(vista, 205));
        QCOMPARE(doc->revision(), revision);
        QCOMPARE(doc->availableUndoSteps(), 0);
        QVERIFY(!doc->isModified());
        QCOMPARE(vista.toPlainText(), texto);
        // Colouring what already has its colours changes nothing at all.
        const auto antes = doc->findBlockByNumber(205).layout()->formats();
        // The arguments are a length and an absolute document position. Nine characters from
        // column 3 are the word Transform, which already has the NODO colour.
        ColorearRango(&vista, NODO, 9, doc->findBlockByNumber(205).position() + 3);
        QCOMPARE(doc->findBlockByNumber(205).layout()->formats(), antes);
        // Five characters from the line start cover columns 0 to 4 and cut into the NODO range at
        // 3 to 11. Column 4 changes and column 5 keeps its colour, so the old range has to be
        // split, not dropped.
        ColorearRango(&vista, COMENTARIO, 5, doc->findBlockByNumber(205).position());
        QCOMPARE(ColorEn(vista, 205, 4), ColorDe(COMENTARIO));
        QCOMPARE(ColorEn(vista, 205, 5), ColorDe(NODO));
        QCOMPARE(doc->availableUndoSteps(), 0);
    }

    // One row for each reason not to colour: the setting, the use given to the control, and a text
    // that reaches LINEAS_SIN_COLOREADO lines.
    void sinColoreadoSoloGeneral_data() {
        QTest::addColumn<bool>("enriquecido");
        QTest::addColumn<int>("uso");
        QTest::addColumn<int>("lineas");
        QTest::newRow("switched off") << false << USO_CODIGO << 20;
        QTest::newRow("plain editor") << true << USO_EDITOR_SIN_COLOR << 20;
        QTest::newRow("50001 lines") << true << USO_CODIGO << LINEAS_SIN_COLOREADO;
    }
    void sinColoreadoSoloGeneral() {
        QFETCH(bool, enriquecido);
        QFETCH(int, uso);
        QFETCH(int, lineas);
        QPlainTextEdit vista;
        vista.resize(500, 300);
        new TColoreador(&vista);
        const QString coloreado = TextoLargo(20);
        // Colours the view first, so that the second FormatearTexto has formats to remove and not
        // just none to add.
        FormatearTexto(&vista, &coloreado, USO_EDITOR, nodos.get());
        QVERIFY(TieneColores(vista, 3));
        configuracion->textoEnriquecido = enriquecido;
        const QString texto = TextoLargo(lineas);
        // A null text keeps what the control holds and only formats it again. The 20-line rows
        // take this path, so their old colours must be cleared; the long row replaces the text.
        FormatearTexto(&vista, lineas == 20 ? nullptr : &texto, uso, nodos.get());
        QCOMPARE(NumeroLineas(&vista), lineas);
        vista.show();
        QVERIFY(QTest::qWaitForWindowExposed(&vista));
        // Painting is when an attached TColoreador would colour, so the lines are checked only
        // after a paint has been forced.
        vista.viewport()->grab();
        for (int l = 0; l < 10; ++l)
            QVERIFY(!TieneColores(vista, l));
        QCOMPARE(vista.palette().color(QPalette::Text), ColorDe(GENERAL));
        const int estilo = configuracion->esquema[GENERAL].estilo;
        QCOMPARE(vista.font().bold(), (estilo & 1) != 0);
        QCOMPARE(vista.font().italic(), (estilo & 2) != 0);
        QCOMPARE(vista.font().pointSize(), uso == USO_CODIGO ? configuracion->tamFuenteCodigo
                                                             : configuracion->tamFuenteEditor);
    }

    // Each paint of a 50 000-line text colours the lines in view and the margin, no more;
    // lines scrolled out of view keep their colours.
    void soloLasLineasVisibles() {
        QPlainTextEdit vista;
        vista.resize(600, 400);
        // Without wrapping, one line of text is one row on screen, so scroll positions and line
        // numbers agree.
        vista.setLineWrapMode(QPlainTextEdit::NoWrap);
        auto* coloreador = new TColoreador(&vista);
        coloreador->PonerCatalogo(nodos.get());
        const QString texto = TextoLargo(50000);
        vista.show();
        QVERIFY(QTest::qWaitForWindowExposed(&vista));
        QElapsedTimer reloj;
        reloj.start();
        FormatearTexto(&vista, &texto, USO_CODIGO, nodos.get());
        const qint64 msFormato = reloj.elapsed();
        QCOMPARE(NumeroLineas(&vista), 50000);

        const int alto = QFontMetrics(vista.document()->defaultFont()).height();
        // Rounds up so that a partly shown last line counts: 400 pixels at 17 a line give 24.
        const int enVista = (vista.viewport()->height() + alto - 1) / alto;
        const EstadisticaColoreado inicio = estadisticaColoreado();
        int pasos = 0;
        long long maximo = 0;
        reloj.restart();
        // Steps of 997 lines are far longer than a view, so each of the 51 stops, from 0 to 49850,
        // shows new lines. Near the end the scroll bar stops at its maximum, hence the smaller
        // value expected below.
        for (int primera = 0; primera < 50000; primera += 997, ++pasos) {
            DesplazarA(&vista, primera);
            QCOMPARE(PrimeraLineaVisible(&vista),
                     std::min(primera, vista.verticalScrollBar()->maximum()));
            // Read after the scroll and just before repaint, which paints at once, so the
            // difference belongs to this one paint.
            const long long antes = estadisticaColoreado().lineas;
            vista.viewport()->repaint();
            const long long lineas = estadisticaColoreado().lineas - antes;
            maximo = std::max(maximo, lineas);
            QVERIFY(lineas <= enVista + MARGEN_COLOREADO);
            const int p = PrimeraLineaVisible(&vista);
            QVERIFY(TieneColores(vista, p + 2));
            QVERIFY(!TieneColores(vista, p + enVista + MARGEN_COLOREADO + 5));
        }
        const qint64 msDesplazar = reloj.elapsed();
        const EstadisticaColoreado fin = estadisticaColoreado();
        QVERIFY(TieneColores(vista, 2)); // the first page, scrolled away long ago
        QVERIFY(!TieneColores(vista, 500));
        qInfo("50000 lines: formatted in %lld ms; %d scroll steps with a paint each, %lld ms; "
              "%lld colourings, %lld lines tokenized (at most %lld per paint, %d lines in view "
              "+ %d margin), %lld us colouring in all",
              static_cast<long long>(msFormato), pasos, static_cast<long long>(msDesplazar),
              fin.llamadas - inicio.llamadas, fin.lineas - inicio.lineas, maximo, enVista,
              MARGEN_COLOREADO, fin.microsegundos - inicio.microsegundos);

        // Wheel steps of three lines, as the event loop paints them: each paint re-tokenizes
        // the view, but only the lines that came into it get new formats.
        DesplazarA(&vista, 20000);
        // Paints the starting view first, so that its cost stays out of the wheel figures.
        vista.viewport()->repaint();
        const EstadisticaColoreado antesRueda = estadisticaColoreado();
        reloj.restart();
        const int pasosRueda = 300;
        for (int i = 1; i <= pasosRueda; ++i) {
            DesplazarA(&vista, 20000 + 3 * i);
            vista.viewport()->repaint();
            QCoreApplication::processEvents(); // the repaint that the new formats ask for
        }
        const qint64 msRueda = reloj.elapsed();
        const EstadisticaColoreado finRueda = estadisticaColoreado();
        const long long llamadasRueda = finRueda.llamadas - antesRueda.llamadas;
        // The limit is per colouring and not per step, because processEvents may add a second
        // paint to a step.
        QVERIFY(finRueda.lineas - antesRueda.lineas <=
                llamadasRueda * (enVista + MARGEN_COLOREADO));
        QVERIFY(TieneColores(vista, 20000 + 3 * pasosRueda + enVista));
        qInfo("%d wheel steps of 3 lines: %lld ms, %lld colourings, %lld us colouring in all",
              pasosRueda, static_cast<long long>(msRueda), llamadasRueda,
              finRueda.microsegundos - antesRueda.microsegundos);
    }

    // The paint that colours newly visible lines already draws them in their colours.
    void laPinturaMuestraLosColores() {
        const EstiloColor nodo = configuracion->esquema[NODO];
        // The low byte of the colour is red, so 0x0000FF must come out as QColor(255, 0, 0), the
        // value counted below.
        configuracion->esquema[NODO] = {1, 0x0000FF}; // bold red
        QPlainTextEdit vista;
        vista.resize(500, 300);
        auto* coloreador = new TColoreador(&vista);
        coloreador->PonerCatalogo(nodos.get());
        const QString texto = TextoLargo(3000);
        vista.show();
        QVERIFY(QTest::qWaitForWindowExposed(&vista));
        FormatearTexto(&vista, &texto, USO_CODIGO, nodos.get());
        // grab paints the viewport into an image, so calling this also sets off the colouring.
        // Only pure red counts; blended edge pixels do not, which is why the test asks for just
        // over 50.
        auto rojos = [&] {
            const QImage imagen = vista.viewport()->grab().toImage();
            int n = 0;
            for (int y = 0; y < imagen.height(); ++y)
                for (int x = 0; x < imagen.width(); ++x)
                    if (imagen.pixelColor(x, y) == QColor(255, 0, 0)) ++n;
            return n;
        };
        DesplazarA(&vista, 2000);
        // Scrolling alone has not coloured anything yet. The single paint inside rojos must both
        // make the formats and draw with them; if they took effect one paint later, no red would
        // be found.
        QVERIFY(!TieneColores(vista, 2005));
        QVERIFY(rojos() > 50);
        QVERIFY(TieneColores(vista, 2005));
        configuracion->esquema[NODO] = nodo;
    }

    // While the left button is held, a paint leaves new lines uncoloured. Releasing it colours the
    // view without another repaint from the test.
    void esperaMientrasSeSelecciona() {
        QPlainTextEdit vista;
        vista.resize(500, 300);
        auto* coloreador = new TColoreador(&vista);
        coloreador->PonerCatalogo(nodos.get());
        const QString texto = TextoLargo(2000);
        FormatearTexto(&vista, &texto, USO_CODIGO, nodos.get());
        vista.show();
        QVERIFY(QTest::qWaitForWindowExposed(&vista));
        QTest::mousePress(vista.viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(coloreador->Seleccionando());
        DesplazarA(&vista, 1000);
        vista.viewport()->repaint();
        QVERIFY(!TieneColores(vista, 1002));
        QTest::mouseRelease(vista.viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(!coloreador->Seleccionando());
        QVERIFY(TieneColores(vista, PrimeraLineaVisible(&vista) + 2));
    }

    // IrALinea counts lines and columns from 1, the cursor from 0: (3, 5) becomes block 2,
    // position 4. DesplazarA and PrimeraLineaVisible count from 0.
    void lineasYPosiciones() {
        QPlainTextEdit vista;
        vista.resize(500, 200);
        const QString texto = TextoLargo(300);
        FormatearTexto(&vista, &texto, USO_EDITOR, nodos.get());
        QCOMPARE(NumeroLineas(nullptr), 0);
        IrALinea(&vista, 3, 5);
        QCOMPARE(vista.textCursor().blockNumber(), 2);
        QCOMPARE(vista.textCursor().positionInBlock(), 4);
        IrALinea(&vista, 100000, 3);
        // A line past the end leads to the last cursor position. characterCount includes the final
        // block separator, hence the minus one.
        QCOMPARE(vista.textCursor().position(), vista.document()->characterCount() - 1);
        DesplazarA(&vista, 120);
        QCOMPARE(PrimeraLineaVisible(&vista), 120);
    }

private:
    // Pointers, so that initTestCase and cleanupTestCase can fix the moment and order in which
    // these are made and released.
    std::unique_ptr<ProgramaTemporal> programa;
    std::unique_ptr<GestorTipos> tipos;
    std::unique_ptr<GestorNodos> nodos;
};

QTEST_MAIN(PruebaColoreado)
#include "test_Coloreado.moc"
