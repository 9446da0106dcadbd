// Formatting and colouring of the code views (plain-text controls). Colours are set on the
// layouts of the visible lines only: they never enter the text or its undo history, and a
// long text costs no more to colour than a short one.
#pragma once

#include "catalog/Configuracion.h"

#include <QColor>

class GestorNodos;
class QPlainTextEdit;
class QString;

// The uses of FormatearTexto.
constexpr int USO_EDITOR = 1;           // code editor, coloured
constexpr int USO_CODIGO = 2;           // code page of the scene window, coloured
constexpr int USO_EDITOR_SIN_COLOR = 3; // code editor, plain

// Texts with this many lines or more are never coloured.
constexpr int LINEAS_SIN_COLOREADO = 50001;
// Lines coloured below the last visible one.
constexpr int MARGEN_COLOREADO = 3;

// A colour of the configuration as a Qt colour; system colours come from the palette.
QColor ColorQt(ColorTexto color);

// Formats the whole control: font, size, background and base colour and style; a given text
// replaces the control's. With colouring on, the visible lines are coloured too.
void FormatearTexto(QPlainTextEdit* control, const QString* texto, int uso,
                    const GestorNodos* nodos);
// Colours the visible lines plus the margin with the node catalogue of the scene's kind.
// Nothing happens while another colouring runs, for a control formatted without colouring,
// with colouring switched off or for a text of LINEAS_SIN_COLOREADO lines or more.
// antesDePintar: the whole view is about to be painted, which shows the new colours.
void ColorearVisible(QPlainTextEdit* control, const GestorNodos* nodos, bool antesDePintar = false);
// Gives the characters [inicio, inicio + longitud) (positions from 0) the style and colour
// of the category; lines whose format is already right are left alone.
void ColorearRango(QPlainTextEdit* control, ElementoEsquema categoria, int longitud, int inicio);

// Caret at a line and column (both from 1), scrolled into view; a line beyond the text puts it
// at the end of the text.
void IrALinea(QPlainTextEdit* control, int linea, int columna);
// Scrolls so that the line (from 0) is the first visible one.
void DesplazarA(QPlainTextEdit* control, int linea);
// Number of lines; 0 for no control.
int NumeroLineas(const QPlainTextEdit* control);
// Index (from 0) of the first visible line.
int PrimeraLineaVisible(const QPlainTextEdit* control);

// What the colouring has done since the program started: calls that coloured, the lines
// they tokenized and the time they took. Benchmarks and tests read it.
struct EstadisticaColoreado {
    long long llamadas = 0;
    long long lineas = 0;
    long long microsegundos = 0;
};
EstadisticaColoreado& estadisticaColoreado();
