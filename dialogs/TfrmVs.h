// The comparison window: the report of the open scene checked against the nodes of the
// other kind, one row per finding with its result icon, the totals and percentages, and on
// Accept the apply walk. The report is built after the window is shown (a queued call);
// Cancel leaves the scene as it was.
#pragma once

#include "checks/Comparacion.h"

#include <QDialog>
#include <functional>
#include <memory>

class GestorNodos;
class NodoArbol;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTableWidget;

class TfrmVs : public QDialog {
    Q_OBJECT
public:
    explicit TfrmVs(QWidget* parent = nullptr);
    ~TfrmVs() override;

    // True when the user accepted and the changes were applied through quitar (which
    // destroys an element with its subtree; none: directly).
    bool CompararEscena(NodoArbol* raiz, const GestorNodos* nodosX3D, const GestorNodos* nodosQVR,
                        const std::string& prefijo, const std::string& sufijo,
                        const std::function<void(NodoArbol*)>& quitar);

    // Builds and shows the report; the window ends as Cancel for a scene without elements.
    void ConstruirInforme();
    const Comparacion* Informe() const { return comparacion.get(); }

    QLabel* lbTitulo;
    QTableWidget* sgInforme;
    QLabel *imgOrigen, *imgFlecha, *imgDestino;
    QLabel *lbTotalNodos, *lbBorradosNodos, *lbCompatiblesNodos, *lbPorcentajeNodos;
    QLabel *lbTotalCampos, *lbBorradosCampos, *lbCompatiblesCampos, *lbPorcentajeCampos;
    QLabel *lbTotalRutas, *lbBorradosRutas, *lbCompatiblesRutas, *lbPorcentajeRutas;
    QLabel *lbErrores, *lbAvisos, *lbCorrectos;
    QLabel *imgError, *imgAviso, *imgCorrecto;
    QPushButton *btnAceptar, *btnCancelar, *btnAyuda;

    std::function<void()> ayuda; // F1 and "Help"

protected:
    void showEvent(QShowEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    QHBoxLayout* CrearCabeza();
    void CrearInforme();
    QHBoxLayout* CrearResumen();
    QHBoxLayout* CrearBotones();
    void LimpiarEtiquetas();
    void AnadirFila(const FilaComparacion& fila);

    std::unique_ptr<Comparacion> comparacion;
    NodoArbol* raiz = nullptr;
    bool primeraPintura = false;
    bool informeHecho = false;
};
