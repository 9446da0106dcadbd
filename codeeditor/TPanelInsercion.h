// The code editor's insertion popup over the text: the auto-completion list of the scene's
// node catalogue, or the autotext list of the tab's extension, shown at the caret. A chosen
// item goes into the text in place of the word typed, and the popup closes.
#pragma once

#include "codeeditor/ListaAutocompletar.h"

#include <QFrame>
#include <string>

class GestorNodos;
class QKeyEvent;
class QListWidget;
class QPlainTextEdit;

class TPanelInsercion : public QFrame {
    Q_OBJECT
public:
    // Hidden over the control's viewport until a list is shown.
    explicit TPanelInsercion(QPlainTextEdit* texto);

    // Letters and digits of a word, and "_".
    static bool EsLetraPalabra(QChar c);

    // The auto-completion items of the catalogue; anidamiento indents their field lines.
    void LlenarAutocompletar(const GestorNodos* nodos, int anidamiento);
    // The autotext elements of an extension (upper case, without its dot).
    void LlenarAutoTexto(const std::string& extension);
    // Shows the auto-completion list at the first item of the word before the caret; hides
    // the popup inside a word or when no item begins with it.
    void Autocompletar();
    // Shows the autotext list from its first element, with the focus; false when it is empty.
    bool MostrarAutoTexto();
    // Inserts the item text in place of the `quitar` characters before the caret.
    void InsertarTexto(const std::string& texto, int quitar);
    // The auto-completion list is on the screen: the text's keys go to it first.
    bool MostrandoAutocompletar() const;
    // A key pressed in the text while the auto-completion list shows; true when taken.
    bool TeclaLista(QKeyEvent* tecla);

    QListWidget* lbVRML;
    QListWidget* lbAT;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Mostrar(QListWidget* lista);

    QPlainTextEdit* texto;
    ListaAutocompletar listaAutocompletar;
    int longitudPalabra = 0; // the characters of the word the auto-completion replaces
};
