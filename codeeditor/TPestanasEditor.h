// The code editor's open files, one tab each: every file's text with its undo history (owned
// here), its name, whether it is the scene, its modified marks, bookmarks and the form it is
// saved in. The text control shows the current tab's document; the caret, the selection and
// the first visible line of each tab are kept while another one is shown. The modified marks
// and the bookmarks follow the document's change signal, so every kind of edit counts.
#pragma once

#include "base/Utilidad.h"
#include "codeeditor/MarcasTexto.h"

#include <QObject>
#include <string>
#include <vector>

class QPlainTextEdit;
class QString;
class QTabBar;
class QTextDocument;

struct DatosFichero {
    bool cambiado = false;   // changed while the editor was open
    bool modificado = false; // unsaved changes
    int primeraLinea = 0;
    int inicioSeleccion = 0;
    int longitudSeleccion = 0;
    MarcasTexto marcas;
    bool esEscena = false;
    std::string fichero;
    // The file's form, kept by every save: gzip or not, and its line end.
    bool comprimido = false;
    std::string finLinea = "\r\n";
    // The tab's text with its undo history.
    QTextDocument* texto = nullptr;
};

class TPestanasEditor : public QObject {
    Q_OBJECT
public:
    // The tabs in the window's bar; their documents shown in the window's text control.
    TPestanasEditor(QTabBar* barra, QPlainTextEdit* control);
    ~TPestanasEditor() override;

    // A tab at the end with the file's text, unmodified as a document; its index.
    int Anadir(const std::string& fichero, const QString& texto, bool esEscena, bool modificado);
    // The tab and its document go; the current index is left to the caller.
    void Quitar(int i);
    // Keeps the caret, the selection and the first visible line of the current tab.
    void GuardarEstado();
    // Makes the tab current and its document the control's.
    void Cambiar(int i);
    // Puts back the caret, the selection and the first visible line of the current tab.
    void RestaurarEstado();
    void Titulo(int i);

    bool Valida(int i) const { return i >= 0 && i < static_cast<int>(ficheros.size()); }
    DatosFichero& Dar(int i) { return ficheros[static_cast<size_t>(i)]; }
    const DatosFichero& Dar(int i) const { return ficheros[static_cast<size_t>(i)]; }
    // The scene's tab, or -1.
    int Escena() const;
    // The extension of the tab's file, upper case, without its dot.
    std::string Extension(int i) const;
    bool EsX3D(int i) const;
    ListaLineas Lineas(int i) const;
    // Writes the tab's text to a file in the tab's line end, gzip or not; false on failure.
    bool Escribir(int i, const std::string& fichero, bool comprimido) const;
    // The tab's text is on disk: no longer modified.
    void Guardada(int i);

    // The form the scene's file is saved in from the next scene tab (Tomar).
    void PonerFormaEscena(bool comprimido, const std::string& finLinea);
    // The scene tab takes the form given, or else the file's own.
    void TomarFormaEscena(int i);

    std::vector<DatosFichero> ficheros;
    int actual = -1;
    // The window itself puts text in or moves between tabs: nothing counts as a change.
    bool cargando = false;
    QTabBar* barra;

signals:
    // The text of a tab changed by an edit.
    void Cambiado();
    // Undo became possible or impossible in the document shown.
    void DeshacerPosible(bool posible);
    // The person chose another tab in the bar.
    void Elegida(int i);

private:
    void CambioTexto(QTextDocument* doc, int posicion, int quitados, int anadidos);

    QPlainTextEdit* control;
    bool formaPuesta = false;
    bool comprimidoEscena = false;
    std::string finLineaEscena = "\r\n";
};
