"""Our marks for the two node sets and for the program, drawn in 100 x 100 design squares
(call them inside `lienzo.caja`), and the logo pictures built on them."""

import dibujos as d
import fuentes
from lienzo import Lienzo, aclarar, oscurecer

AZUL_TRAMOYA = (16, 40, 110)
ORO_TRAMOYA = (240, 186, 40)
TELON = (170, 24, 40)


def marca_x3d(L, texto=True, color_texto=d.AZUL_X3D):
    """A blue cube circled by a cyan orbit, with X3D under it."""
    cy = 36 if texto else 50
    s = 28 if texto else 36
    d.orbita(L, 50, cy + s * 0.15, s * 1.55, s * 0.45, -8, 4, aclarar(d.CIAN_X3D, 0.3))
    d.cubo(L, 50, cy, s, d.AZUL_X3D, oscurecer(d.AZUL_X3D, 0.6), 1.6)
    # The front half of the orbit passes over the cube.
    L.recortar(0, cy + s * 0.15, 100, 100)
    d.orbita(L, 50, cy + s * 0.15, s * 1.55, s * 0.45, -8, 4, d.CIAN_X3D)
    L.recortar(None, None, None, None)
    if texto:
        fuentes.texto_trazo(L, 50 - fuentes.ancho_trazo("X3D", 24) / 2, 70, "X3D", 24, 6.5,
                            color_texto)


def marca_qvr(L, texto=True, color_texto=d.ROJO_QVR):
    """A stylus touching a surface that sends out waves, with QVR under it."""
    base = 52 if texto else 66
    L.rect(8, base, 92, base + 5, oscurecer(d.NARANJA_QVR, 0.35))
    d.ondas(L, 44, base - 1, 10, 9, 3, 4, d.NARANJA_QVR, 10, 170)
    L.poligono([(44, base - 2), (47, base - 14), (80, base - 48), (88, base - 40), (54, base - 8)],
               d.ROJO_QVR)
    L.circulo(84, base - 44, 6, d.ROJO_QVR)
    L.circulo(44, base - 2, 3, oscurecer(d.ROJO_QVR, 0.3))
    if texto:
        fuentes.texto_trazo(L, 50 - fuentes.ancho_trazo("QVR", 24) / 2, 68, "QVR", 24, 6.5,
                            color_texto)


def telon(L, x0, y0, x1, y1, color=TELON):
    """Stage curtains drawn open at both sides of a rectangle, with a pelmet on top."""
    ancho = x1 - x0
    alto = y1 - y0
    for lado in (0, 1):
        for i in range(4):
            t0, t1 = i / 4, (i + 1) / 4
            sombra = oscurecer(color, 0.25) if i % 2 else color
            if lado == 0:
                xa, xb = x0 + ancho * 0.22 * t0, x0 + ancho * 0.22 * t1
                L.poligono([(xa, y0), (xb, y0), (xb - ancho * 0.05 * t1, y1), (xa, y1)], sombra)
            else:
                xa, xb = x1 - ancho * 0.22 * t0, x1 - ancho * 0.22 * t1
                L.poligono([(xa, y0), (xb, y0), (xb + ancho * 0.05 * t1, y1), (xa, y1)], sombra)
    L.rect(x0, y0, x1, y0 + alto * 0.12, oscurecer(color, 0.2))
    for i in range(9):
        cx = x0 + ancho * (i + 0.5) / 9
        L.circulo(cx, y0 + alto * 0.12, ancho / 18, oscurecer(color, 0.2))
    L.rect(x0, y0 + alto * 0.03, x1, y0 + alto * 0.05, ORO_TRAMOYA)


def marca_tramoya(L, fondo=AZUL_TRAMOYA):
    """The program's mark: a stage with open curtains and a cube on it."""
    L.rect(4, 4, 96, 96, fondo)
    L.degradado(4, 62, 96, 96, oscurecer(ORO_TRAMOYA, 0.35), oscurecer(ORO_TRAMOYA, 0.7))
    L.poligono([(4, 62), (96, 62), (96, 66), (4, 66)], ORO_TRAMOYA)
    L.elipse(50, 36, 30, 30, (255, 255, 200, 40))
    d.cubo(L, 50, 46, 17, d.CIAN_X3D, oscurecer(d.AZUL_X3D, 0.4), 1.2)
    telon(L, 4, 4, 96, 62)
    L.marco(2, 2, 98, 98, 3, ORO_TRAMOYA)


def logo(conjunto, tam=120):
    """Logo picture of a node set, the fallback picture of its nodes."""
    claro = (234, 242, 252) if conjunto == "X3D" else (253, 240, 226)
    L = Lienzo(tam, tam, escala=3)
    L.degradado(0, 0, tam, tam, d.BLANCO, claro)
    L.marco(0, 0, tam, tam, 1, (190, 190, 190))
    with L.caja(tam * 0.06, tam * 0.04, tam * 0.88):
        (marca_x3d if conjunto == "X3D" else marca_qvr)(L)
    return L.imagen()
