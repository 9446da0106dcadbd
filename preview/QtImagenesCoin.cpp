/*
 * Decodes a picture file with QImage and hands it to Coin as an SbImage of 1, 3 or 4 bytes per
 * pixel. Instalar registers Leer once; Coin then calls it whenever it reads a picture, such as a
 * scene's texture.
 */
#include "preview/QtImagenesCoin.h"

#include "preview/RenderVista.h"

#include <Inventor/SbImage.h>
#include <Inventor/SbString.h>

#include <QImage>

#include <cstring>
#include <vector>

namespace {

SbBool Leer(const SbString& fichero, SbImage* imagen, void*) {
    QImage q(QString::fromUtf8(fichero.getString()));
    if (q.isNull()) return FALSE;
    const bool alfa = q.hasAlphaChannel();
    const bool gris = q.isGrayscale() && !alfa;
    q = q.convertToFormat(gris   ? QImage::Format_Grayscale8
                          : alfa ? QImage::Format_RGBA8888
                                 : QImage::Format_RGB888);
    const int componentes = gris ? 1 : alfa ? 4 : 3;
    const int ancho = q.width(), alto = q.height();
    // SbVec2s holds shorts, so a longer side could not be passed to setValue.
    if (ancho > 32767 || alto > 32767) return FALSE;
    // Coin's rows go from the bottom up, tightly packed.
    std::vector<unsigned char> datos(static_cast<size_t>(ancho) * alto * componentes);
    // Qt pads its scan lines to 4 bytes: 3 RGB pixels take 9 bytes in a line of 12, so only these
    // bytes of each line are copied.
    const size_t fila = static_cast<size_t>(ancho) * componentes;
    for (int y = 0; y < alto; ++y)
        std::memcpy(datos.data() + (alto - 1 - y) * fila, q.constScanLine(y), fila);
    imagen->setValue(SbVec2s(static_cast<short>(ancho), static_cast<short>(alto)), componentes,
                     datos.data());
    return TRUE;
}

} // namespace

void QtImagenesCoin::Instalar() {
    static bool hecho = false;
    if (hecho) return;
    hecho = true;
    RenderVista::Iniciar();
    SbImage::addReadImageCB(Leer, nullptr);
}
