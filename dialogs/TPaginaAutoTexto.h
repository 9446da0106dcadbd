// The settings window's Autotext page: the autotext elements by extension, each edited in
// its group box on a copy of the autotext file, written only when the window is accepted.
#pragma once

#include "catalog/EdicionAutoTexto.h"

#include <QWidget>
#include <string>

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

class TPaginaAutoTexto : public QWidget {
    Q_OBJECT
public:
    TPaginaAutoTexto();

    // The copy read from the autotext file (a missing file has warned: the page starts empty).
    void Cargar();
    // The copy replaced by the default elements, marked modified.
    void Restaurar();
    // The copy into its file when it was modified.
    void Guardar();
    // The copy dropped when the window closes.
    void Soltar();

    void ATSeleccionarExtension(int fila);
    void ATSeleccionarElemento(int fila);
    void btnNuevoATClick();
    void btnEditarATClick();
    void btnBorrarATClick();

    QListWidget *lbExtensionesAT, *lbElementosAT;
    QGroupBox* gbElementoAT;
    QLineEdit *edElementoAT, *edExtensionAT;
    QPlainTextEdit* mmAT;
    QPushButton *btnNuevoAT, *btnEditarAT, *btnBorrarAT;

    bool editandoAT = false, anadiendoAT = false;

private:
    void CrearElemento();
    void Conectar();
    void LlenarAutoTexto(const std::string& extension, int elemento);
    void HabilitarAT();
    // The copy's index of the element at the row of the extension shown, -1 when none.
    int IndiceElemento(int fila) const;

    EdicionAutoTexto autotexto;
    bool cargando = false;
};
