// Keeps a code view coloured: before each paint of its viewport the visible lines are
// coloured, except while a selection is being made with the mouse or the Shift key; when
// the button or the key is released the visible part is coloured at once.
#pragma once

#include <QObject>

class GestorNodos;
class QPlainTextEdit;

class TColoreador : public QObject {
    Q_OBJECT
public:
    // Watches the control for the control's lifetime (the control owns this object).
    explicit TColoreador(QPlainTextEdit* control);

    // The node catalogue of the scene kind shown; none colours only the fixed words.
    void PonerCatalogo(const GestorNodos* nodos) { this->nodos = nodos; }
    const GestorNodos* Catalogo() const { return nodos; }
    bool Seleccionando() const { return seleccionando; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void FinSeleccion();

    QPlainTextEdit* control;
    const GestorNodos* nodos = nullptr;
    bool seleccionando = false;
};
