// The settings window's Nodes page: one node of the set shown (X3D or QVR) at a time with
// its category, pictures and description, and the table of its fields with the boxes of
// one field, edited on the window's copy of the set's catalogues.
#pragma once

#include <QWidget>

class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TfrmConfiguracion;

class TPaginaNodos : public QWidget {
    Q_OBJECT
public:
    explicit TPaginaNodos(TfrmConfiguracion& ventana);

    // The first node of the set shown, no edit under way.
    void Cargar();
    // The types of the copy changed: they are offered for the fields and the fields shown again.
    void TiposCambiados();

    // The node at the index of the copy; -1 shows none.
    void NodosMostrar(int indice);
    int NodoMostrado() const { return nodoMostrado; }

    // Buttons and rows, as a person clicks them.
    void NodosSbNuevoClick();
    void NodosSbEditarClick();
    void NodosSbBorrarClick();
    void NodosSbBorrarTodoClick();
    void NodosSeleccionarCampo(int fila);
    void NodosSbNuevoCampoClick();
    void NodosSbEditarCampoClick();
    void NodosSbBorrarCampoClick();
    void NodosSbExaminarClick(QLineEdit* destino, bool icono);

    QGroupBox* NodosGrupo;
    QLabel *NodosIcono, *NodosLbContador;
    QComboBox* NodosCbNombre;
    QLineEdit *NodosEdTipo, *NodosEdImagen, *NodosEdIcono, *NodosMmDescripcion;
    QPushButton *NodosSbAnterior, *NodosSbSiguiente, *NodosSbNuevo, *NodosSbEditar, *NodosSbBorrar,
        *NodosSbBorrarTodo, *NodosSbX3D, *NodosSbQVR;
    QTableWidget* NodosGrid;
    QLineEdit *NodosEdNombreCampo, *NodosEdValorCampo;
    QComboBox *NodosCbTipoCampo, *NodosCbRutado;
    QPushButton *NodosSbNuevoCampo, *NodosSbEditarCampo, *NodosSbBorrarCampo;

    bool editandoNodo = false, anadiendoNodo = false;
    bool editandoCampo = false, anadiendoCampo = false;

private:
    void CrearNodo();
    QHBoxLayout* CrearBotones();
    QGroupBox* CrearCampo();
    void Conectar();

    void LlenarTiposCampo();
    void LlenarNombresNodos();
    void LlenarCampos();
    void HabilitarNodos();
    // While a node is edited its fields are not: says so and returns true.
    bool AvisarNodoEnEdicion() const;

    TfrmConfiguracion& ventana;
    int nodoMostrado = -1;
};
