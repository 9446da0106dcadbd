// The settings window's General page: first lines, reserved words, tools layout, initial
// scene, viewers, completion and indentation, shown from and read into AjustesGenerales.
#pragma once

#include "catalog/AjustesGenerales.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class TfrmConfiguracion;

class TPaginaGeneral : public QWidget {
    Q_OBJECT
public:
    explicit TPaginaGeneral(TfrmConfiguracion& ventana);

    // The configuration's values shown; the defaults' values shown.
    void Cargar();
    void Restaurar();
    // The page's values into the configuration (without writing it).
    void Guardar() const;
    // The viewer's "..." button: a program chosen into the box.
    void GenVisorClick(QLineEdit* destino);

    QLineEdit *edGenPrimeraLineaQVR, *edGenPrimeraLineaX3D, *edGenPalabrasReservadas,
        *edGenNodosSinAnidamiento, *edGenVisorX3D, *edGenVisorQVR, *edGenUIT;
    QRadioButton *rbGenHerramientasVentana, *rbGenHerramientasBarra, *rbGenHerramientasOcultar,
        *rbGenEscenaIniQVR, *rbGenEscenaIniX3D;
    QCheckBox *cbUsarConsolaQVR, *cbGenAutoCompletar, *cbGenNombrarNodos;
    QComboBox *comboGenJustificado, *comboGenRetardoAC;

private:
    QGroupBox* CrearHerramientas();
    QGroupBox* CrearEscena();
    QGroupBox* CrearVisor(const char* titulo, QLineEdit* edit, const char* nombre);
    void CrearCasillas();

    void Poner(const AjustesGenerales& a);
    // The page over the configuration's values (those the page does not show stay).
    AjustesGenerales Leer() const;

    TfrmConfiguracion& ventana;
};
