// The relief generator window: points placed on the plan view, each with a contour, the
// named contours with their curve, relief files, the preview in the X3D viewer and the code
// handed to the scene on Accept.
#pragma once

#include "base/Utilidad.h"
#include "tools/relieve/DatosPerfil.h"
#include "tools/relieve/PerfilesGuardados.h"
#include "tools/relieve/Relieve.h"

#include <QDialog>
#include <QImage>
#include <functional>
#include <string>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class TfrmRelieve : public QDialog {
    Q_OBJECT
public:
    // Reads the contours of the file given (Perfiles.cfg in the configuration folder); the
    // file dialogs start in the folder given, where the preview scene is written too.
    TfrmRelieve(const std::string& rutaPerfiles, const std::string& carpetaPrograma,
                QWidget* parent = nullptr);
    // Writes the contours back when they changed.
    ~TfrmRelieve() override;

    // Shows the window modally; on Accept with code generated, the lines become the code.
    bool EjecutarRelieve(ListaLineas& lineas);
    bool GenerarRelieve();
    // Writes the preview scene and starts the viewer on it; false when nothing was started.
    bool Previsualizar();
    void MostrarPerfil(const DatosPerfil& perfil);
    void AplicarPerfil();
    void SeleccionarPunto(int indice);
    // A press on the plan view in Relief Design mode: selects the point there or adds one.
    void PulsarPlano(int x, int y);
    void CargarRelieve();
    void GuardarRelieve();
    void AnadirPerfil();
    bool ModoPerfiles() const;
    // Redraws the view of the current mode.
    void Dibujar();

    static constexpr const char* TITULO = "3D Relief Generator - T R A M O Y A";

    Relieve relieve;
    DatosPerfil perfilNormal = DatosPerfil::Normal();
    DatosPerfil perfilActual = DatosPerfil::Normal();
    PerfilesGuardados perfiles;
    ListaLineas lineasRelieve;
    QImage imagen; // the plan view's picture

    QWidget* Canvas;
    QLabel* pnlRes;
    QLabel* lbFormula;
    QRadioButton *rbModoRelieve, *rbModoPerfiles, *rbModoUsarMaximo, *rbModoSumar;
    QListWidget* Lista;
    QListWidget* ListaPerfiles;
    QLineEdit *edA, *edB, *edc1, *edc2, *edc3, *ede1, *ede2, *ede3, *edEscalaVI, *edNombrePerfil;
    QLineEdit* edResolucion;
    QPushButton *btnBorrar, *btnIniciar, *btnAnadirPerfil, *btnEliminarPerfil, *btnPrueba,
        *btnCargar, *btnGuardar, *btnAyuda, *btnAceptar, *btnCancelar;

    std::function<void()> ayuda;
    // Starts the X3D viewer on the file.
    std::function<void(const std::string&)> lanzarVisor;
    // The relief file to load or save; empty when cancelled. File dialogs when unset.
    std::function<std::string()> elegirFicheroCargar;
    std::function<std::string()> elegirFicheroGuardar;

protected:
    void keyPressEvent(class QKeyEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // The window's groups of controls, made in the order of the focus chain.
    QGroupBox* CrearGrupoModo();
    QGroupBox* CrearGrupoAltura();
    QGroupBox* CrearGrupoPuntos();
    QGroupBox* CrearGrupoPerfil();
    QGroupBox* CrearGrupoPerfiles();
    void CrearBotones();
    void Colocar(QGroupBox* gbModo, QGroupBox* gbAltura, QGroupBox* gbPuntos, QGroupBox* gbPerfil,
                 QGroupBox* gbPerfiles);
    void Conectar();
    void DibujarFondo();
    void DibujarPuntos();
    void DibujarPerfil();
    void LlenarLista();
    void LlenarListaPerfiles(int seleccion);
    void BorrarPunto();
    void BorrarPerfil();
    void BorrarTodo();
    void ElegirPerfil(int indice);

    std::string rutaPerfiles;
    std::string carpetaPrograma;
    int seleccionado = -1;
};
