// The settings window's Font page: the code font, its sizes, the background and the colour
// scheme's elements, with a palette to take colours from and a coloured example of code.
// The page holds its values until the window writes them into the configuration.
#pragma once

#include "catalog/AjustesFuente.h"

#include <QWidget>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class TfrmConfiguracion;

class TPaginaFuente : public QWidget {
    Q_OBJECT
public:
    explicit TPaginaFuente(TfrmConfiguracion& ventana);

    // The configuration's values shown; the defaults' values shown (and the example redone).
    void Cargar();
    void Restaurar();
    // The page's values into the configuration (without writing it).
    void Guardar() const;
    // The example formatted with the page's values.
    void ActualizarMuestra();

    // Buttons, as a person clicks them.
    void FntPaletaClick(int indice); // 0..19
    void btnOtrosClick();
    void FntPnlDestinoClick(QPushButton* destino);

    QComboBox *FntCbModo, *FntCbFuente, *FntCbTamEditor, *FntCbTamCodigo;
    QLabel* FntLbFuenteUsada;
    QListWidget* FntLbElementos;
    QCheckBox *FntCbNegrita, *FntCbCursiva, *FntCbNegritaGen, *FntCbCursivaGen;
    std::array<QPushButton*, 20> FntPnl{};
    QPushButton *FntPnlSeleccionado, *FntPnlOtro, *btnOtros;
    QPushButton *FntPnlColorFondo, *FntPnlColorProps, *FntPnlColorGen;
    QPlainTextEdit* FntMuestra;

private:
    void CrearControles();
    QGroupBox* CrearPaleta();
    void CrearDestinos();
    QGroupBox* CrearGeneral();
    QGroupBox* CrearElementos();
    void CrearMuestra();
    void Conectar();

    void Poner(const AjustesFuente& a);
    AjustesFuente Leer() const;
    void MostrarElemento(int fila);

    TfrmConfiguracion& ventana;
    AjustesFuente fuenteCargada;
    std::array<EstiloColor, AjustesFuente::NUM_ELEMENTOS> registros{};
    bool tamCodigoUltimo = false; // which size list changed last
    bool cargando = false;
};
