"""Draws the program's menu icon, the mark of the splash and the about box (logos.marca_tramoya),
in the sizes of the freedesktop icon theme: icons/<N>x<N>/tramoya.png, on a transparent ground.
The build never runs it: the results are committed.

    python3 packaging/iconos.py
"""

import os
import sys

AQUI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(AQUI), "generators", "images"))

import logos  # noqa: E402
from lienzo import Lienzo  # noqa: E402
from png import escribir_png  # noqa: E402

TAMANOS = (16, 22, 24, 32, 48, 64, 128, 256)


def icono(tam):
    L = Lienzo(tam, tam, fondo=(0, 0, 0, 0), escala=4 if tam <= 64 else 2)
    with L.caja(0, 0, tam):
        logos.marca_tramoya(L)
    return L.imagen()


def main():
    for tam in TAMANOS:
        carpeta = os.path.join(AQUI, "icons", "%dx%d" % (tam, tam))
        os.makedirs(carpeta, exist_ok=True)
        imagen = icono(tam)
        escribir_png(os.path.join(carpeta, "tramoya.png"), imagen.ancho, imagen.alto,
                     imagen.pixeles)
        print(carpeta)


if __name__ == "__main__":
    main()
