/*
 * Colours the lines a QPlainTextEdit shows by setting format ranges on the layouts of its text
 * blocks, so the text itself is not edited. FormatearTexto prepares font, palette and cursor,
 * records on the control whether it is coloured, and then calls ColorearVisible. That joins the
 * visible lines as UTF-8, lets Colorear split them into runs, and turns the runs back into one
 * code per UTF-16 character. AplicarCodigos writes the codes of a line into its layout, also for
 * ColorearRango, and RangoSucio gathers the changed blocks for a single relayout when it is
 * destroyed.
 */
#include "codeeditor/QtColoreado.h"

#include "base/Interaccion.h"
#include "codeeditor/Coloreado.h"
#include "widgets/QtFuentes.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QPalette>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace {

// Property of a control formatted by FormatearTexto: whether it is coloured.
constexpr const char* kPropiedadColorear = "tramoyaColorear";
// Block state of the lines that carry colours, so that they can be found again cheaply.
constexpr int kEstadoColoreado = 0x10ADE;
// Per character of a line: a category, or the format the line had (index into its old list).
constexpr int kSinCambio = -1;

// Bit 0 of estilo is bold and bit 1 italic, so 3 gives both. Weight and slant are set even when
// off, because the control's own font may be bold or italic and would otherwise show through.
QTextCharFormat FormatoCategoria(ElementoEsquema categoria) {
    const EstiloColor& e = configuracion->esquema[categoria];
    QTextCharFormat f;
    f.setForeground(ColorQt(e.color));
    f.setFontWeight((e.estilo & 1) ? QFont::Bold : QFont::Normal);
    f.setFontItalic((e.estilo & 2) != 0);
    return f;
}

// The lines' new formats: one code per UTF-16 character of the block.
struct LineaColoreada {
    QTextBlock bloque;
    std::vector<int> codigos;
};

// The document range whose layouts changed, laid out again in one go. Just before a paint of
// the whole view the new layouts are drawn by that paint, so the layout's request for one
// more paint is held back; a change of the text's width still reaches the scroll bars.
class RangoSucio {
public:
    explicit RangoSucio(QTextDocument* doc, bool antesDePintar = false)
        : doc(doc), antesDePintar(antesDePintar) {}
    ~RangoSucio() {
        // With no block added, desde is still INT_MAX and nothing is laid out.
        if (desde >= hasta) return;
        QAbstractTextDocumentLayout* layout = doc->documentLayout();
        if (!antesDePintar || !layout) {
            doc->markContentsDirty(desde, hasta - desde);
            return;
        }
        const QSizeF antes = layout->documentSize();
        // Blocking holds back every signal of the layout, the size change included, so that one is
        // compared and emitted by hand below. The earlier blocking state is put back, not simply
        // cleared.
        const bool bloqueadas = layout->blockSignals(true);
        doc->markContentsDirty(desde, hasta - desde);
        layout->blockSignals(bloqueadas);
        const QSizeF despues = layout->documentSize();
        if (despues != antes) emit layout->documentSizeChanged(despues);
    }
    void Anadir(const QTextBlock& b) {
        desde = std::min(desde, b.position());
        // A block's length counts its separator, so the range ends where the next block starts.
        hasta = std::max(hasta, b.position() + b.length());
    }

private:
    QTextDocument* doc;
    bool antesDePintar;
    int desde = INT_MAX;
    int hasta = 0;
};

// Writes the codes into the block's layout when they change its formats.
void AplicarCodigos(RangoSucio& sucio, LineaColoreada& linea) {
    QTextLayout* layout = linea.bloque.layout();
    if (!layout) return;
    const QList<QTextLayout::FormatRange> antiguos = layout->formats();
    const int n = static_cast<int>(linea.codigos.size());
    // For each character, the index of the old range covering it, the later range winning where
    // two overlap. Old ranges may reach past the present text, hence the clamping.
    std::vector<int> antiguo(n, -1);
    for (int i = 0; i < antiguos.size(); ++i)
        for (int c = std::max(0, antiguos[i].start);
             c < std::min(n, antiguos[i].start + antiguos[i].length); ++c)
            antiguo[c] = i;

    // Runs of one key: a category (>= 0), an old format (-2 - its index) or none (-1).
    auto clave = [&](int c) {
        // Old format 0 becomes key -2 and old format 2 becomes -4; -2 - k below recovers the
        // index. The three kinds of key therefore cannot collide.
        return linea.codigos[c] != kSinCambio ? linea.codigos[c]
                                              : (antiguo[c] >= 0 ? -2 - antiguo[c] : -1);
    };
    // Each category's format is built at most once per line, when its first run appears.
    QTextCharFormat formatos[NUM_ELEMENTOS_ESQUEMA];
    bool hecho[NUM_ELEMENTOS_ESQUEMA] = {};
    QList<QTextLayout::FormatRange> nuevos;
    for (int c = 0; c < n;) {
        const int k = clave(c);
        int f = c + 1;
        while (f < n && clave(f) == k)
            ++f;
        if (k >= 0) {
            if (!hecho[k]) formatos[k] = FormatoCategoria(static_cast<ElementoEsquema>(k));
            hecho[k] = true;
            nuevos.append({c, f - c, formatos[k]});
        } else if (k <= -2) {
            nuevos.append({c, f - c, antiguos[-2 - k].format});
        }
        c = f;
    }
    // Unchanged lines stay out of the dirty range, so colouring the same view again asks for no
    // relayout or repaint.
    if (nuevos == antiguos) return;
    layout->setFormats(nuevos);
    // The state must follow the formats: QuitarColores skips blocks without this mark, and their
    // colours would stay.
    linea.bloque.setUserState(nuevos.isEmpty() ? -1 : kEstadoColoreado);
    sucio.Anadir(linea.bloque);
}

// Byte offsets of a line's UTF-8 form to offsets of its UTF-16 characters; empty when both
// forms have one unit per character.
std::vector<int> MapaUtf16(const QString& s, int bytes) {
    // Equal sizes mean plain ASCII, since every other character takes more UTF-8 bytes than UTF-16
    // units.
    if (bytes == s.size()) return {};
    // The extra entry maps the end offset to the line's length, as the end of a run is looked up
    // too. For "aé", 3 bytes, the map is 0, 1, 1, 2.
    std::vector<int> mapa(bytes + 1, static_cast<int>(s.size()));
    int b = 0;
    for (int i = 0; i < s.size() && b < bytes;) {
        int n8, n16 = 1;
        // A surrogate pair is 4 bytes and 2 units; all four bytes map to its first half, so no run
        // boundary splits it.
        if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
            n8 = 4;
            n16 = 2;
        } else {
            const char16_t c = s[i].unicode();
            n8 = c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
        }
        for (int k = 0; k < n8 && b + k < bytes; ++k)
            mapa[b + k] = i;
        b += n8;
        i += n16;
    }
    return mapa;
}

// Strips the formats from marked blocks over the whole document, not just the visible part, and
// relays them out once at the end.
void QuitarColores(QTextDocument* doc) {
    RangoSucio sucio(doc);
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        if (b.userState() != kEstadoColoreado) continue;
        b.layout()->setFormats({});
        b.setUserState(-1);
        sucio.Anadir(b);
    }
}

} // namespace

// Running totals shared by all controls; ColorearVisible adds to them on each completed pass.
EstadisticaColoreado& estadisticaColoreado() {
    static EstadisticaColoreado estadistica;
    return estadistica;
}

// When the top byte marks a system colour, the low byte is an index into the table of palette
// roles, so the order of the entries matters. Otherwise red is the lowest byte: 0x00FF8000 gives
// red 0, green 128, blue 255.
QColor ColorQt(ColorTexto color) {
    if ((color & 0xFF000000u) == Configuracion::COLOR_SISTEMA) {
        static const QPalette::ColorRole kPapeles[] = {QPalette::Button,
                                                       QPalette::Dark,
                                                       QPalette::Highlight,
                                                       QPalette::Mid,
                                                       QPalette::Window,
                                                       QPalette::Base,
                                                       QPalette::Shadow,
                                                       QPalette::WindowText,
                                                       QPalette::Text,
                                                       QPalette::HighlightedText,
                                                       QPalette::Button,
                                                       QPalette::Button,
                                                       QPalette::Dark,
                                                       QPalette::Highlight,
                                                       QPalette::HighlightedText,
                                                       QPalette::Button,
                                                       QPalette::Dark,
                                                       QPalette::PlaceholderText,
                                                       QPalette::ButtonText,
                                                       QPalette::Light,
                                                       QPalette::Light,
                                                       QPalette::Shadow,
                                                       QPalette::Midlight,
                                                       QPalette::ToolTipText,
                                                       QPalette::ToolTipBase};
        // The palette is read on each call, so a changed desktop theme is picked up the next time.
        // An index past the table gives the text colour.
        const unsigned indice = color & 0xFFu;
        const QPalette paleta = QApplication::palette();
        return indice < std::size(kPapeles) ? paleta.color(kPapeles[indice])
                                            : paleta.color(QPalette::Text);
    }
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

// A null texto keeps the present text and only formats it anew. Caret and selection are kept by
// position in both cases, limited to the new length.
void FormatearTexto(QPlainTextEdit* control, const QString* texto, int uso,
                    const GestorNodos* nodos) {
    if (!control || !configuracion) return;
    CursorEspera espera;
    QTextCursor cursor = control->textCursor();
    const int ancla = cursor.anchor(), posicion = cursor.position();
    const bool actualizaba = control->updatesEnabled();
    control->setUpdatesEnabled(false);

    QTextDocument* doc = control->document();
    // setPlainText also clears the undo history. Without new text the old colours must go first,
    // because AplicarCodigos keeps the format of characters that no run covers.
    if (texto)
        control->setPlainText(*texto);
    else
        QuitarColores(doc);

    const bool colorear = configuracion->textoEnriquecido && uso != USO_EDITOR_SIN_COLOR &&
                          doc->blockCount() < LINEAS_SIN_COLOREADO;
    // Text that no run covers shows this base style, so it is NORMAL in a coloured control and
    // GENERAL in a plain one.
    const EstiloColor& base = configuracion->esquema[colorear ? NORMAL : GENERAL];
    QFont fuente(FamiliaCodigo(configuracion->fuente));
    const int tam =
        uso == USO_CODIGO ? configuracion->tamFuenteCodigo : configuracion->tamFuenteEditor;
    // Qt requires a point size above zero, so an unset or negative one becomes 10.
    fuente.setPointSize(tam > 0 ? tam : 10);
    fuente.setBold((base.estilo & 1) != 0);
    fuente.setItalic((base.estilo & 2) != 0);
    control->setFont(fuente);
    QPalette paleta = control->palette();
    paleta.setColor(QPalette::Base, ColorQt(configuracion->colorFondo));
    paleta.setColor(QPalette::Text, ColorQt(base.color));
    control->setPalette(paleta);
    // Has to be set before ColorearVisible runs, here and in later calls, as that reads it to
    // decide whether to colour.
    control->setProperty(kPropiedadColorear, colorear);

    // characterCount includes the final separator, so an empty document counts 1 and its last
    // position is 0.
    const int ultima = std::max(0, doc->characterCount() - 1);
    // The anchor goes first and the caret is then moved with KeepAnchor, which restores the
    // selection with its direction.
    cursor.setPosition(std::min(ancla, ultima));
    cursor.setPosition(std::min(posicion, ultima), QTextCursor::KeepAnchor);
    control->setTextCursor(cursor);
    if (colorear) ColorearVisible(control, nodos);

    control->setUpdatesEnabled(actualizaba);
    control->viewport()->update();
}

// Colours from the first visible line to a margin below the view. The static flag turns away calls
// that arrive while one is running, such as those the relayout's signals may cause; a return added
// after it is set must clear it.
void ColorearVisible(QPlainTextEdit* control, const GestorNodos* nodos, bool antesDePintar) {
    static bool coloreando = false;
    if (!control || coloreando || !configuracion || !configuracion->textoEnriquecido) return;
    const QVariant marca = control->property(kPropiedadColorear);
    // Only an explicit false stops the colouring: a control that never went through FormatearTexto
    // has no property and is coloured.
    if (marca.isValid() && !marca.toBool()) return;
    QTextDocument* doc = control->document();
    // Checked again here because the text may have grown since it was formatted.
    if (doc->blockCount() >= LINEAS_SIN_COLOREADO) return;
    coloreando = true;
    QElapsedTimer reloj;
    reloj.start();

    // Every line of the font's height that the view can show, partly shown ones included.
    const int alto = std::max(1, QFontMetrics(doc->defaultFont()).height());
    // Rounds up: a view of 400 pixels with lines of 18 gives 417 / 18 = 23 lines, the last one
    // partly shown.
    const int visibles = (control->viewport()->height() + alto - 1) / alto;
    const int primera = PrimeraLineaVisible(control);
    const int ultima = std::min(doc->blockCount() - 1, primera + visibles - 1 + MARGEN_COLOREADO);

    std::string texto;
    std::vector<LineaColoreada> lineas;
    std::vector<size_t> inicios; // byte offset of each line in texto
    std::vector<std::vector<int>> mapas;
    for (QTextBlock b = doc->findBlockByNumber(primera); b.isValid() && b.blockNumber() <= ultima;
         b = b.next()) {
        const QString s = b.text();
        const QByteArray u = s.toUtf8();
        // Taken before the append, so it is the line's first byte in the joined text.
        inicios.push_back(texto.size());
        texto.append(u.constData(), u.size());
        texto.push_back('\n');
        mapas.push_back(MapaUtf16(s, static_cast<int>(u.size())));
        lineas.push_back({b, std::vector<int>(s.size(), kSinCambio)});
    }

    const VocabularioCatalogo vocabulario(nodos, &configuracion->listaPalabrasReservadas);
    const std::vector<TramoColor> tramos = Colorear(texto, vocabulario);
    // Runs come in text order, so j only moves forward and the lines are not searched from the
    // start for each run.
    size_t j = 0;
    for (const TramoColor& t : tramos) {
        const size_t s = t.inicio, e = t.inicio + t.longitud;
        while (j + 1 < lineas.size() && inicios[j + 1] <= s)
            ++j;
        // One run may cover several lines, such as a quoted value with line breaks, and is cut
        // into a piece per line.
        for (size_t k = j; k < lineas.size() && inicios[k] < e; ++k) {
            // The line's bytes without its line feed. For "ab" and "cde" the starts are 0 and 3
            // and the text has 7 bytes, giving 3 - 1 - 0 = 2 and 7 - 1 - 3 = 3.
            const size_t bytes =
                (k + 1 < lineas.size() ? inicios[k + 1] : texto.size()) - 1 - inicios[k];
            const size_t desde = std::max(s, inicios[k]) - inicios[k];
            const size_t hasta = std::min(e - inicios[k], bytes);
            // Nothing is left when the run touches only the line feed.
            if (desde >= hasta) continue;
            const std::vector<int>& mapa = mapas[k];
            const int d = mapa.empty() ? static_cast<int>(desde) : mapa[desde];
            const int h = mapa.empty() ? static_cast<int>(hasta) : mapa[hasta];
            std::fill(lineas[k].codigos.begin() + d, lineas[k].codigos.begin() + h,
                      static_cast<int>(t.categoria));
        }
    }
    {
        // The inner block makes the destructor lay out the lines before the time is taken and
        // while the flag still turns away nested calls.
        RangoSucio sucio(doc, antesDePintar);
        for (LineaColoreada& linea : lineas)
            AplicarCodigos(sucio, linea);
    }

    EstadisticaColoreado& estadistica = estadisticaColoreado();
    ++estadistica.llamadas;
    estadistica.lineas += static_cast<long long>(lineas.size());
    estadistica.microsegundos += reloj.nsecsElapsed() / 1000;
    coloreando = false;
}

// Gives one category to a range of document positions, counted in UTF-16 characters, and leaves
// the formats around it alone. It does not look at the control's colouring property. A later
// ColorearVisible replaces the colour wherever its own runs fall.
void ColorearRango(QPlainTextEdit* control, ElementoEsquema categoria, int longitud, int inicio) {
    if (!control || !configuracion || longitud <= 0 || categoria < 0 ||
        categoria >= NUM_ELEMENTOS_ESQUEMA)
        return;
    QTextDocument* doc = control->document();
    const int fin = inicio + longitud;
    RangoSucio sucio(doc);
    for (QTextBlock b = doc->findBlock(std::max(0, inicio)); b.isValid() && b.position() < fin;
         b = b.next()) {
        LineaColoreada linea{b, std::vector<int>(b.text().size(), kSinCambio)};
        // Clips the range to the block: for positions 10 to 20 and a block at 12 with 5
        // characters, this gives 0 to 5.
        const int desde = std::max(inicio - b.position(), 0);
        const int hasta = std::min(fin - b.position(), static_cast<int>(linea.codigos.size()));
        if (desde < hasta)
            std::fill(linea.codigos.begin() + desde, linea.codigos.begin() + hasta,
                      static_cast<int>(categoria));
        AplicarCodigos(sucio, linea);
    }
}

// Line and column count from 1, and a column below 1 is taken as 1. A line outside the document
// sends the caret to the end of the text. A column past the line's end runs on into the following
// lines, limited only by the end of the text. Any selection is dropped.
void IrALinea(QPlainTextEdit* control, int linea, int columna) {
    if (!control) return;
    QTextDocument* doc = control->document();
    const int ultima = std::max(0, doc->characterCount() - 1);
    int posicion = ultima;
    if (linea >= 1 && linea <= doc->blockCount())
        posicion = std::min(doc->findBlockByNumber(linea - 1).position() + std::max(columna, 1) - 1,
                            ultima);
    QTextCursor cursor = control->textCursor();
    cursor.setPosition(posicion);
    control->setTextCursor(cursor);
    control->ensureCursorVisible();
}

// Here the line counts from 0, unlike in IrALinea; a negative one means the first, and one past
// the end leaves the view alone.
void DesplazarA(QPlainTextEdit* control, int linea) {
    if (!control) return;
    const QTextBlock b = control->document()->findBlockByNumber(std::max(0, linea));
    // The scroll bar of a QPlainTextEdit counts displayed lines, so with wrapping the block number
    // would be too small.
    if (b.isValid()) control->verticalScrollBar()->setValue(b.firstLineNumber());
}

// Counts blocks, not wrapped lines; an empty document has 1, a null control 0.
int NumeroLineas(const QPlainTextEdit* control) {
    return control ? control->document()->blockCount() : 0;
}

int PrimeraLineaVisible(const QPlainTextEdit* control) {
    if (!control) return 0;
    // The reverse of DesplazarA: turns the scroll bar's displayed line back into a block number
    // from 0, even when the view starts in the middle of a wrapped block.
    const QTextBlock b =
        control->document()->findBlockByLineNumber(control->verticalScrollBar()->value());
    return b.isValid() ? b.blockNumber() : 0;
}
