// The types view: the entries of a type catalogue with their pictures and value examples;
// the "QVR" and "X3D" buttons switch between the two catalogues.
#pragma once

#include <QDialog>
#include <functional>

class GestorTipos;
class QLabel;
class QPushButton;
class QTableWidget;

class TfrmTipos : public QDialog {
    Q_OBJECT
public:
    TfrmTipos(GestorTipos* tiposX3D, GestorTipos* tiposQVR, QWidget* parent = nullptr);

    // Fills the view and shows it modally; nothing without a catalogue.
    void MostrarTipos(GestorTipos* tipos);
    // Fills the view; an empty catalogue leaves the grid as it was.
    void Llenar(GestorTipos* tipos);
    GestorTipos* Catalogo() const { return tipos; }

    QLabel* lbTitulo;
    QTableWidget* sgTipos;
    QPushButton *btnQVR, *btnX3D, *btnVolver, *btnAyuda;
    std::function<void()> ayuda;

protected:
    void keyPressEvent(class QKeyEvent* evento) override;

private:
    GestorTipos* tiposX3D;
    GestorTipos* tiposQVR;
    GestorTipos* tipos = nullptr;
};
