// The settings window's Types page: the type list of the node set shown (X3D or QVR) and
// the boxes of one type, edited on the window's copy of the set's catalogues.
#pragma once

#include <QWidget>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TfrmConfiguracion;

class TPaginaTipos : public QWidget {
    Q_OBJECT
public:
    explicit TPaginaTipos(TfrmConfiguracion& ventana);

    // The list of the set shown, no edit under way.
    void Cargar();

    // Buttons and rows, as a person clicks them.
    void TiposSeleccionar(int fila);
    void TiposSbNuevoClick();
    void TiposSbAnadirEditarClick();
    void TiposSbBorrarClick();
    void TiposSbBorrarTodoClick();
    void TiposSbExaminarClick();

    QGroupBox* TiposGrupo;
    QTableWidget* TiposGrid;
    QLabel* TiposImgIcono;
    QLineEdit *TiposEdIcono, *TiposEdNombre, *TiposEdEjemplo;
    QComboBox* TiposCbHijos;
    QPushButton *TiposSbLimpiar, *TiposSbExaminar, *TiposSbNuevo, *TiposSbAnadirEditar,
        *TiposSbBorrar, *TiposSbBorrarTodo, *TiposSbX3D, *TiposSbQVR;

    bool editandoTipo = false, anadiendoTipo = false;

private:
    void CrearLista();
    QGridLayout* CrearDatos();
    QHBoxLayout* CrearBotones();
    void Conectar();

    void LlenarTipos();
    void HabilitarTipos();

    TfrmConfiguracion& ventana;
};
