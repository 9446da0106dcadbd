"""Glyphs shared by icons, pictures and clips, each drawn in a 100 x 100 design square.

Call them inside `lienzo.caja(x, y, size)`; `c` is the main colour, `f` the fill or accent.
"""

import math

import fuentes
from lienzo import aclarar, contorno_redondeado, oscurecer

BLANCO = (255, 255, 255)
NEGRO = (0, 0, 0)
AZUL_X3D = (20, 84, 170)
CIAN_X3D = (40, 170, 230)
NARANJA_QVR = (232, 112, 16)
ROJO_QVR = (170, 40, 20)


def cubo(L, cx, cy, s, color, borde=None, grosor=0.0):
    """Isometric cube centred on (cx, cy) with half-height s: three shaded faces."""
    h = s * 0.866
    arriba = [(cx, cy - s), (cx + h, cy - s / 2), (cx, cy), (cx - h, cy - s / 2)]
    izquierda = [(cx - h, cy - s / 2), (cx, cy), (cx, cy + s), (cx - h, cy + s / 2)]
    derecha = [(cx, cy), (cx + h, cy - s / 2), (cx + h, cy + s / 2), (cx, cy + s)]
    L.poligono(arriba, aclarar(color, 0.45))
    L.poligono(izquierda, color)
    L.poligono(derecha, oscurecer(color, 0.3))
    if borde:
        contorno = [(cx, cy - s), (cx + h, cy - s / 2), (cx + h, cy + s / 2), (cx, cy + s),
                    (cx - h, cy + s / 2), (cx - h, cy - s / 2), (cx, cy - s)]
        L.trazo(contorno, grosor, borde)
        L.trazo([(cx - h, cy - s / 2), (cx, cy), (cx + h, cy - s / 2)], grosor, borde)
        L.linea(cx, cy, cx, cy + s, grosor, borde)


def cubo_alambre(L, cx, cy, s, color, grosor, discontinuo=False):
    """Outline of an isometric cube; dashed edges for templates and unknown nodes."""
    h = s * 0.866
    aristas = [((cx, cy - s), (cx + h, cy - s / 2)), ((cx + h, cy - s / 2), (cx + h, cy + s / 2)),
               ((cx + h, cy + s / 2), (cx, cy + s)), ((cx, cy + s), (cx - h, cy + s / 2)),
               ((cx - h, cy + s / 2), (cx - h, cy - s / 2)), ((cx - h, cy - s / 2), (cx, cy - s)),
               ((cx - h, cy - s / 2), (cx, cy)), ((cx, cy), (cx + h, cy - s / 2)),
               ((cx, cy), (cx, cy + s))]
    for (xa, ya), (xb, yb) in aristas:
        if not discontinuo:
            L.linea(xa, ya, xb, yb, grosor, color)
            continue
        for i in range(0, 4, 2):
            t0, t1 = i / 4 + 0.03, (i + 1) / 4 + 0.1
            L.linea(xa + (xb - xa) * t0, ya + (yb - ya) * t0, xa + (xb - xa) * t1,
                    ya + (yb - ya) * t1, grosor, color)


def flecha(L, x0, y0, x1, y1, grosor, color, punta=None, doble=False):
    """Line with a triangular head at (x1, y1) (and at (x0, y0) when doble)."""
    punta = punta or grosor * 3
    largo = math.hypot(x1 - x0, y1 - y0)
    ux, uy = (x1 - x0) / largo, (y1 - y0) / largo
    a = (x0 + ux * punta * 0.8, y0 + uy * punta * 0.8) if doble else (x0, y0)
    b = (x1 - ux * punta * 0.8, y1 - uy * punta * 0.8)
    L.linea(a[0], a[1], b[0], b[1], grosor, color, redondo=not doble)
    extremos = [(x1, y1, ux, uy)] + ([(x0, y0, -ux, -uy)] if doble else [])
    for px, py, vx, vy in extremos:
        ax, ay = px - vx * punta, py - vy * punta
        ancho = punta * 0.6
        L.poligono([(px, py), (ax - vy * ancho, ay + vx * ancho),
                    (ax + vy * ancho, ay - vx * ancho)], color)


def reloj(L, c, f=None):
    if f:
        L.circulo(50, 50, 38, f)
    L.anillo(50, 50, 40, 9, c)
    L.linea(50, 50, 50, 24, 8, c)
    L.linea(50, 50, 68, 58, 8, c)


def globo(L, c):
    L.anillo(50, 50, 40, 7, c)
    L.elipse(50, 50, 18, 40, c, 11, 33)
    L.linea(12, 50, 88, 50, 6, c)
    L.linea(20, 31, 80, 31, 5, c)
    L.linea(20, 69, 80, 69, 5, c)


def grupo(L, c):
    L.marco(10, 14, 90, 86, 7, c)
    for x, y in ((24, 28), (54, 28), (39, 54)):
        L.rect(x, y, x + 22, y + 20, c)


def malla(L, c):
    a, b, d = (50, 12), (88, 84), (12, 84)
    m1, m2, m3 = (31, 48), (69, 48), (50, 84)
    L.trazo([a, b, d, a], 6, c)
    L.trazo([m1, m2, m3, m1], 5, c)
    for x, y in (a, b, d, m1, m2, m3):
        L.circulo(x, y, 7, c)


def primitivas(L, c, f):
    L.poligono([(52, 86), (92, 86), (72, 16)], c)
    L.circulo(34, 62, 25, f)
    L.anillo(34, 62, 25, 6, c)


def altavoz(L, c):
    L.poligono([(10, 38), (28, 38), (50, 16), (50, 84), (28, 62), (10, 62)], c)
    L.arco(52, 50, 18, 7, -50, 50, c)
    L.arco(52, 50, 34, 7, -55, 55, c)


def bombilla(L, c):
    L.circulo(50, 40, 28, c)
    L.poligono([(36, 58), (64, 58), (60, 72), (40, 72)], c)
    L.rect(39, 75, 61, 81, c)
    L.rect(42, 84, 58, 90, c)


def tablero(L, c):
    for fila in range(4):
        for col in range(4):
            if (fila + col) % 2 == 0:
                L.rect(14 + col * 18, 14 + fila * 18, 32 + col * 18, 32 + fila * 18, c)
    L.marco(12, 12, 88, 88, 4, c)


def curva(L, c):
    puntos = [(12 + i * 76 / 30, 50 - 30 * math.sin(i / 30 * math.pi * 1.5)) for i in range(31)]
    L.trazo(puntos, 7, c)
    for i in (0, 10, 20, 30):
        x, y = puntos[i]
        L.rect(x - 8, y - 8, x + 8, y + 8, c)


def cursor(L, c, f=None):
    puntas = [(22, 8), (22, 78), (40, 62), (54, 92), (68, 85), (54, 56), (78, 56)]
    if f:
        L.trazo(puntas + [puntas[0]], 10, f)
    L.poligono(puntas, c)


def tecla(L, c):
    L.poligono(contorno_redondeado(10, 14, 90, 86, 14), c)
    L.poligono(contorno_redondeado(20, 22, 80, 70, 8), (0, 0, 0, 90))
    fuentes.texto_centrado(L, 50, 25, "K", (0, 0, 0, 150), tam=6)


def ojo(L, c):
    parte_sup = [(12 + i * 76 / 20, 50 - 30 * math.sin(i / 20 * math.pi)) for i in range(21)]
    parte_inf = [(88 - i * 76 / 20, 50 + 30 * math.sin(i / 20 * math.pi)) for i in range(21)]
    L.poligono(parte_sup + parte_inf, c)
    L.circulo(50, 50, 19, (0, 0, 0, 110))
    L.circulo(50, 50, 10, c)


def brujula(L, c):
    L.anillo(50, 50, 40, 7, c)
    L.poligono([(50, 14), (62, 50), (38, 50)], c)
    L.poligono([(50, 86), (62, 50), (38, 50)], (255, 255, 255, 120))
    L.circulo(50, 50, 6, c)


def nube(L, c):
    for cx, cy, r in ((34, 56, 20), (54, 44, 24), (72, 58, 17)):
        L.circulo(cx, cy, r, c)
    L.rect(22, 58, 78, 75, c)
    L.circulo(22, 64, 11, c)
    L.circulo(78, 64, 11, c)
    for y in (84, 93):
        L.linea(20, y, 80, y, 5, c)


def llaves(L, c):
    L.trazo([(36, 12), (26, 16), (26, 42), (14, 50), (26, 58), (26, 84), (36, 88)], 8, c)
    L.trazo([(64, 12), (74, 16), (74, 42), (86, 50), (74, 58), (74, 84), (64, 88)], 8, c)
    L.circulo(50, 50, 7, c)


def rayo(L, c):
    L.poligono([(58, 6), (20, 56), (46, 56), (36, 94), (80, 40), (54, 40), (66, 6)], c)


def superficie(L, c):
    for i in range(4):
        y = 30 + i * 16
        ola = [(10 + j * 80 / 24, y - 8 * math.sin(j / 24 * math.pi * 3 + i))
               for j in range(25)]
        L.trazo(ola, 6, c)
    L.poligono([(10, 92), (90, 92), (80, 84), (20, 84)], c)


def ventana_ui(L, c):
    L.marco(8, 14, 92, 86, 6, c)
    L.rect(8, 14, 92, 30, c)
    L.rect(18, 40, 50, 56, c)
    L.linea(20, 72, 82, 72, 5, c)
    L.rect(56, 64, 66, 80, c)
    L.rect(58, 40, 82, 56, c)


def estilete(L, c):
    L.poligono([(30, 74), (36, 58), (76, 10), (90, 22), (46, 68)], c)
    L.poligono([(30, 74), (36, 58), (46, 68)], c)
    L.circulo(83, 16, 10, c)
    L.arco(30, 74, 14, 5, 185, 265, c)
    L.arco(30, 74, 26, 5, 190, 260, c)


def puntos(L, c):
    for x in (22, 50, 78):
        L.circulo(x, 50, 11, c)


def orbita(L, cx, cy, rx, ry, angulo, grosor, color, pasos=40):
    """Ring along a rotated ellipse."""
    t = math.radians(angulo)
    contornos = []
    for r in (grosor / 2, -grosor / 2):
        contorno = []
        for i in range(pasos):
            u = 2 * math.pi * i / pasos
            x, y = (rx + r) * math.cos(u), (ry + r) * math.sin(u)
            contorno.append((cx + x * math.cos(t) - y * math.sin(t),
                             cy + x * math.sin(t) + y * math.cos(t)))
        contornos.append(contorno)
    L.poligono(contornos, color)


def nucleo(L, c):
    for angulo in (0, 60, 120):
        orbita(L, 50, 50, 42, 14, angulo, 6, c)
    L.circulo(50, 50, 12, c)


def letra(L, c):
    fuentes.texto_trazo(L, 12, 16, "A", 62, 11, c)
    L.linea(76, 14, 76, 82, 6, c)
    L.linea(66, 14, 86, 14, 5, c)
    L.linea(66, 82, 86, 82, 5, c)


def iniciales(L, c, nombre):
    letras = "".join(ch for ch in nombre if ch.isalnum())[:2].upper() or "?"
    fuentes.texto_trazo(L, 50 - fuentes.ancho_trazo(letras, 44) / 2, 28, letras, 44, 9, c)


def ondas(L, cx, cy, r0, paso, n, grosor, color, a0=-60, a1=60):
    for i in range(n):
        L.arco(cx, cy, r0 + i * paso, grosor, a0, a1, color)
