// The ROUTE links window: one row per ROUTE of the scene with the picture of the routed
// field's type, its associated node and its two ends.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

class GestorTipos;
class NodoArbol;
class QLabel;
class QPushButton;
class QTableWidget;

class TfrmRutado : public QDialog {
    Q_OBJECT
public:
    explicit TfrmRutado(QWidget* parent = nullptr);

    // Shown modally; a scene without ROUTEs gives the message instead.
    void MostrarRutas(NodoArbol* raiz, GestorTipos* tipos, const std::string& prefijo,
                      const std::string& sufijo);
    // The rows without showing; false when there is no ROUTE.
    bool CargarRutas(NodoArbol* raiz, GestorTipos* tipos, const std::string& prefijo,
                     const std::string& sufijo);

    QLabel* lbTitulo;
    QTableWidget* sgRutas;
    QPushButton *btnVolver, *btnAyuda;
    std::function<void()> ayuda;
    std::function<void(GestorTipos*)> mostrarTipos; // a click in the picture column

protected:
    void keyPressEvent(class QKeyEvent* evento) override;

private:
    GestorTipos* tipos = nullptr;
};
