// The gallery window: one instance shows the objects, sounds or textures gallery modally,
// with the categories on the right and a grid of thumbnails with their names. A click
// selects, a double click or Enter accepts; the folders are watched while it is open, and
// Open and Explore hand the file or folder to the desktop.
#pragma once

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;
class QScrollArea;
class QTimer;
class QUrl;

class TfrmGaleria : public QDialog {
    Q_OBJECT
public:
    explicit TfrmGaleria(QWidget* parent = nullptr);
    ~TfrmGaleria() override;

    // Shows the gallery of the kind; the full path of the element selected on Accept,
    // empty on Cancel, with nothing selected or without the gallery folder.
    std::string MostrarGaleria(int tipo);

    // The steps of MostrarGaleria, for the tests: Abrir prepares the window (false without
    // the gallery folder), Resultado gives the answer after the window closed and releases
    // the thumbnails.
    bool Abrir(int tipo);
    std::string Resultado();

    void SeleccionarElemento(int indice);
    // The re-scan of the folders that the timer requests every three seconds.
    void Reescanear();

    int Seleccionado() const { return seleccionado; }
    const std::vector<std::string>& Elementos() const { return elementos; }
    // The kind name of the gallery shown, empty while the window is closed.
    const std::string& NombreTipo() const { return nombreTipo; }
    QLabel* Miniatura(int indice) const;
    QLabel* EtiquetaElemento(int indice) const;

    QLabel* lbTitulo;
    QListWidget* Categorias;
    QScrollArea* ScrollBox;
    QWidget* Marco;
    QLabel* MarcoInterior;
    QPushButton *sbAceptar, *sbCancelar, *sbAbrir, *sbExplorar;
    QTimer* Temporizador;

    std::function<void()> ayuda; // F1
    // Hands a file or folder to the desktop; QDesktopServices::openUrl unless replaced.
    std::function<bool(const QUrl&)> abrirUrl;

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    bool focusNextPrevChild(bool siguiente) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;

private:
    struct Celda {
        QLabel* imagen;
        QLabel* etiqueta;
    };

    void ConstruirMiniaturas();
    void LiberarMiniaturas();
    void Tic();
    void AbrirElemento();
    void Explorar();
    bool HayCategoria() const;
    std::vector<std::string> ListarElementosCategoria() const;
    int FilasVisibles() const;
    void PonerCategorias(const std::vector<std::string>& nombres);

    int tipo = 0;
    std::string carpeta;
    std::vector<std::string> categorias;
    std::vector<std::string> elementos;
    std::vector<Celda> celdas;
    int seleccionado = -1;
    std::string nombreTipo;
    std::string fondoSeleccion;
    std::string imagenDefecto;
    QWidget* contenido;
    int acumulado = 0;
    bool reescaneoPedido = false;
    bool reescaneando = false;
};
