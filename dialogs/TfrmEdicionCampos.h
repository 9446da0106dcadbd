// The field value window: a multi-line editor for the value of one field element. Accept
// (or Ctrl+Enter) stores the text, line breaks included, and marks the scene modified only
// when the text differs from the value; Esc or "Return" close without storing.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

class GestorNodos;
class GestorTipos;
class NodoArbol;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

class TfrmEdicionCampos : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEdicionCampos(QWidget* parent = nullptr);

    // Shown modally; marcarModificada runs when a changed value is stored.
    void EditarValorCampo(NodoArbol* campo, GestorNodos* nodos, GestorTipos* tipos,
                          const std::function<void()>& marcarModificada);
    // The window filled without showing; false without a field element.
    bool Cargar(NodoArbol* campo, GestorNodos* nodos, GestorTipos* tipos);
    // Stores the box text; true when it differed from the value.
    bool Guardar();

    // The value as the box shows it (line breaks as "\n") and back (as CR LF).
    static std::string TextoDeValor(const std::string& valor);
    static std::string ValorDeTexto(const std::string& texto);

    QPlainTextEdit* edValor;
    QLabel *lbCampo, *lbNodo;
    QToolButton *imgNodo, *imgTipo;
    QPushButton *btnAceptar, *btnVolver, *btnAyuda;
    std::function<void()> ayuda;
    std::function<void(GestorNodos*, GestorTipos*, const std::string&)> mostrarDetalles;
    std::function<void(GestorTipos*)> mostrarTipos;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(class QKeyEvent* evento) override;

private:
    NodoArbol* campo = nullptr;
    GestorNodos* nodos = nullptr;
    GestorTipos* tipos = nullptr;
    std::function<void()> marcar;
};
