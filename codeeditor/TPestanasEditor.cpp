/*
 * Keeps one QTextDocument per open file and swaps it into the single text control. The vector of
 * files and the tab bar hold the same order, so one index serves both. To move to another tab,
 * GuardarEstado stores the caret of the old one, Cambiar swaps the documents and RestaurarEstado
 * puts the caret back, in that order. The cargando flag, raised around the class's own changes,
 * keeps signals of the bar and the documents from being taken for actions of the person.
 */
#include "codeeditor/TPestanasEditor.h"

#include "codeeditor/QtColoreado.h"
#include "widgets/QtTexto.h"

#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextDocument>
#include <algorithm>

TPestanasEditor::TPestanasEditor(QTabBar* barra, QPlainTextEdit* control)
    : barra(barra), control(control) {
    barra->setObjectName("TabControl");
    barra->setExpanding(false);
    barra->setDocumentMode(true);
    connect(barra, &QTabBar::currentChanged, this, [this](int i) {
        if (!cargando && i >= 0 && i != actual) emit Elegida(i);
    });
}

TPestanasEditor::~TPestanasEditor() {
    for (DatosFichero& d : ficheros) {
        // The document is taken out of the control before it is deleted; given null, the control
        // makes an empty one of its own.
        if (control->document() == d.texto) control->setDocument(nullptr);
        delete d.texto;
    }
}

int TPestanasEditor::Anadir(const std::string& fichero, const QString& texto, bool esEscena,
                            bool modificado) {
    DatosFichero datos;
    datos.fichero = fichero;
    datos.esEscena = esEscena;
    datos.modificado = modificado;
    datos.texto = new QTextDocument;
    // QPlainTextEdit accepts only documents with this layout class.
    datos.texto->setDocumentLayout(new QPlainTextDocumentLayout(datos.texto));
    datos.texto->setPlainText(texto);
    datos.texto->setModified(false);
    QTextDocument* doc = datos.texto;
    // Connected after the text is loaded, so loading marks nothing; the document is captured
    // instead of the index, which shifts when an earlier tab goes.
    connect(doc, &QTextDocument::contentsChange, this,
            [this, doc](int posicion, int quitados, int anadidos) {
                CambioTexto(doc, posicion, quitados, anadidos);
            });
    // contentsChange can arrive before isModified() turns true; this second call, with zero
    // counts, sets the marks without moving bookmarks.
    connect(doc, &QTextDocument::modificationChanged, this, [this, doc](bool cambio) {
        if (cambio) CambioTexto(doc, 0, 0, 0);
    });
    connect(doc, &QTextDocument::undoAvailable, this, [this, doc](bool posible) {
        if (control->document() == doc) emit DeshacerPosible(posible);
    });
    ficheros.push_back(std::move(datos));
    const int i = static_cast<int>(ficheros.size()) - 1;
    // The first tab added becomes current by itself, and cargando keeps that from being reported
    // as Elegida.
    cargando = true;
    barra->addTab(QString());
    cargando = false;
    Titulo(i);
    return i;
}

void TPestanasEditor::Quitar(int i) {
    DatosFichero& d = Dar(i);
    if (control->document() == d.texto) control->setDocument(nullptr);
    delete d.texto;
    ficheros.erase(ficheros.begin() + i);
    cargando = true;
    barra->removeTab(i);
    cargando = false;
}

void TPestanasEditor::CambioTexto(QTextDocument* doc, int posicion, int quitados, int anadidos) {
    if (cargando) return;
    for (DatosFichero& d : ficheros) {
        if (d.texto != doc) continue;
        // A change that keeps the length is a format change (colouring) or an overwrite:
        // no mark moves. QTextDocument counts its final paragraph mark in the length.
        if (quitados != anadidos)
            d.marcas.Ajustar(posicion, quitados, anadidos, doc->characterCount() - 1);
        if (doc->isModified()) d.cambiado = d.modificado = true;
    }
    emit Cambiado();
}

void TPestanasEditor::GuardarEstado() {
    if (!Valida(actual)) return;
    DatosFichero& d = Dar(actual);
    const QTextCursor c = control->textCursor();
    d.inicioSeleccion = c.selectionStart();
    d.longitudSeleccion = c.selectionEnd() - c.selectionStart();
    d.primeraLinea = PrimeraLineaVisible(control);
}

void TPestanasEditor::Cambiar(int i) {
    actual = i;
    cargando = true;
    barra->setCurrentIndex(i);
    control->setDocument(Dar(i).texto);
    cargando = false;
}

void TPestanasEditor::RestaurarEstado() {
    const DatosFichero& d = Dar(actual);
    QTextCursor c(d.texto);
    const int ultima = std::max(0, d.texto->characterCount() - 1);
    // Positions are held within the text: with 101 characters counted, final mark included, ultima
    // is 100, and a start of 95 with length 10 selects 95 to 100.
    c.setPosition(std::min(d.inicioSeleccion, ultima));
    c.setPosition(std::min(d.inicioSeleccion + d.longitudSeleccion, ultima),
                  QTextCursor::KeepAnchor);
    control->setTextCursor(c);
    DesplazarA(control, d.primeraLinea);
}

void TPestanasEditor::Titulo(int i) {
    barra->setTabText(i, Q(NombreFichero(Dar(i).fichero)));
}

int TPestanasEditor::Escena() const {
    for (size_t i = 0; i < ficheros.size(); ++i)
        if (ficheros[i].esEscena) return static_cast<int>(i);
    return -1;
}

std::string TPestanasEditor::Extension(int i) const {
    const std::string nombre = NombreFichero(Dar(i).fichero);
    // "casa.v2.x3d" gives "X3D"; a name without a dot gives an empty string.
    const size_t punto = nombre.rfind('.');
    return punto == std::string::npos ? std::string() : EnMayusculas(nombre.substr(punto + 1));
}

bool TPestanasEditor::EsX3D(int i) const {
    return Valida(i) && Extension(i) == "X3D";
}

ListaLineas TPestanasEditor::Lineas(int i) const {
    ListaLineas lineas;
    // An empty text still gives one empty line.
    for (const QString& l : Dar(i).texto->toPlainText().split(QChar('\n')))
        lineas.push_back(S(l));
    return lineas;
}

bool TPestanasEditor::Escribir(int i, const std::string& fichero, bool comprimido) const {
    return GuardarLineas(Lineas(i), fichero, true, Codificacion::Bytes, comprimido,
                         Dar(i).finLinea);
}

void TPestanasEditor::Guardada(int i) {
    Dar(i).modificado = false;
    // Resets the document's flag so that the next edit raises modificationChanged again; cambiado
    // stays as it is.
    Dar(i).texto->setModified(false);
}

void TPestanasEditor::PonerFormaEscena(bool comprimido, const std::string& finLinea) {
    formaPuesta = true;
    comprimidoEscena = comprimido;
    finLineaEscena = finLinea.empty() ? "\r\n" : finLinea;
}

void TPestanasEditor::TomarFormaEscena(int i) {
    DatosFichero& forma = Dar(i);
    // The form set by PonerFormaEscena serves one scene tab only; without it and without a file on
    // disk, the tab keeps its defaults, plain with "\r\n".
    if (formaPuesta) {
        forma.comprimido = comprimidoEscena;
        forma.finLinea = finLineaEscena;
    } else if (ExisteFichero(Recortar(forma.fichero), false)) {
        ListaLineas delFichero; // its form only
        CargarLineas(delFichero, Recortar(forma.fichero), false, Codificacion::Bytes,
                     &forma.comprimido, &forma.finLinea);
    }
    formaPuesta = false;
}
