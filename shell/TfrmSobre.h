// The about box: the program's logo and credits over a background, with four clips (the
// frame, the program logo, the X3D and the QVR marks). The frame plays once; then the
// marks start and the contact addresses appear.
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <string>

class QLabel;
class QMovie;

class TfrmSobre : public QDialog {
    Q_OBJECT
public:
    static constexpr int ANCHO = 498;
    static constexpr int ALTO = 368;

    // The clips are taken from the folder (program folder + configuration folder).
    TfrmSobre(const std::string& carpetaClips, const QString& paginaWeb, QWidget* parent = nullptr);
    ~TfrmSobre() override;

    void MostrarAcercaDe();

    // Opens an address (mailto: or the web page); replaceable by tests.
    std::function<void(const QString&)> abrirDireccion;
    std::function<void()> ayuda;

    bool clipsListos = false;
    QLabel *imgFondo, *ImgCuadro, *imgTramoya, *imgDerechos, *Label1;
    std::array<QLabel*, 3> lbMail{};
    QLabel *Cuadro, *LogoPrograma, *LogoVRML, *LogoQVR;
    QMovie *animCuadro = nullptr, *animPrograma = nullptr, *animVRML = nullptr, *animQVR = nullptr;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;

private:
    void CuadroTerminado();
    void Fallo();
    void EstiloDirecciones(QLabel* resaltada);
    void Parar();

    QString paginaWeb;
};
