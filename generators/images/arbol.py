"""Small pictures of the scene tree and the field grids (20 x 20): elements, scene roots and
routing access."""

import dibujos as d
import fuentes
from lienzo import Lienzo, aclarar, oscurecer

AZUL_NODO = (38, 112, 196)
NARANJA_RUTA = (226, 110, 0)
VERDE_USE = (30, 150, 60)
MORADO_PROTO = (120, 60, 170)
AMARILLO_NOTA = (250, 214, 70)


def blanco(tam=20):
    return Lienzo(tam, tam, escala=1).imagen()


def nodo():
    L = Lienzo(20, 20)
    d.cubo(L, 10, 10, 8.6, AZUL_NODO, oscurecer(AZUL_NODO, 0.55), 0.9)
    return L.imagen()


def nodo_generico():
    L = Lienzo(20, 20)
    d.cubo_alambre(L, 10, 10, 8.4, (120, 120, 120), 1.1, discontinuo=True)
    L.rect_redondeado(8, 7, 19, 19, 2, (110, 110, 110))
    fuentes.texto_centrado(L, 13.5, 9, "?", d.BLANCO, fuentes.DIMINUTA, 1.6)
    return L.imagen()


def rutado():
    L = Lienzo(20, 20)
    origen, destino = (1.5, 12.5, 7.5, 18.5), (12.5, 1.5, 18.5, 7.5)
    for x0, y0, x1, y1 in (origen, destino):
        L.rect(x0, y0, x1, y1, oscurecer(NARANJA_RUTA, 0.45))
        L.rect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, aclarar(NARANJA_RUTA, 0.4))
    d.flecha(L, 6, 14, 14, 6, 2, NARANJA_RUTA, 5)
    return L.imagen()


def comentario():
    L = Lienzo(20, 20)
    borde = oscurecer(AMARILLO_NOTA, 0.5)
    L.rect_redondeado(1, 2, 19, 15, 3, borde)
    L.poligono([(4, 14), (4, 19.5), (10, 14)], borde)
    L.rect_redondeado(2, 3, 18, 14, 2, AMARILLO_NOTA)
    L.poligono([(5, 13), (5, 17.5), (9, 13)], AMARILLO_NOTA)
    for y in (5.5, 8, 10.5):
        L.rect(4.5, y, 15.5 if y < 10 else 12, y + 1, borde)
    return L.imagen()


def use():
    L = Lienzo(20, 20)
    d.cubo(L, 10, 9.5, 8.4, aclarar(AZUL_NODO, 0.45), aclarar(AZUL_NODO, 0.1), 0.8)
    L.rect_redondeado(0.5, 9.5, 10.5, 19.5, 2, d.BLANCO)
    L.rect_redondeado(1, 10, 10, 19, 1.8, VERDE_USE)
    L.arco(8, 18, 4.4, 1.7, 90, 180, d.BLANCO)
    L.poligono([(7.4, 11.2), (9.8, 13.6), (7.4, 16)], d.BLANCO)
    return L.imagen()


def proto():
    L = Lienzo(20, 20)
    d.cubo_alambre(L, 9, 9.5, 8.2, MORADO_PROTO, 1.2, discontinuo=True)
    L.rect_redondeado(9.5, 9.5, 19.5, 19.5, 2, MORADO_PROTO)
    fuentes.texto_centrado(L, 14.5, 11.5, "P", d.BLANCO, fuentes.DIMINUTA, 1.2)
    return L.imagen()


def raiz_x3d():
    L = Lienzo(20, 20)
    d.cubo(L, 10, 6.5, 6, d.AZUL_X3D)
    L.rect(1, 13, 19, 20, d.AZUL_X3D)
    fuentes.texto_centrado(L, 10, 14, "X3D", d.BLANCO, fuentes.DIMINUTA)
    return L.imagen()


def raiz_qvr():
    L = Lienzo(20, 20)
    L.rect(2, 9, 18, 10.5, oscurecer(d.NARANJA_QVR, 0.3))
    L.circulo(10, 7.5, 2.2, d.ROJO_QVR)
    d.ondas(L, 10, 7.5, 4.2, 2.6, 2, 1.1, d.NARANJA_QVR, 20, 160)
    L.rect(1, 13, 19, 20, d.NARANJA_QVR)
    fuentes.texto_centrado(L, 10, 14, "QVR", d.BLANCO, fuentes.DIMINUTA)
    return L.imagen()


# Routing access: 0 field, 1 eventOut, 2 eventIn, 3 exposedField.
COLORES_ACCESO = [(130, 130, 130), (226, 110, 0), (30, 110, 210), (130, 60, 170)]


def acceso(codigo):
    L = Lienzo(20, 20)
    color = COLORES_ACCESO[codigo]
    L.rect(1.5, 5.5, 10.5, 14.5, oscurecer(color, 0.4))
    L.rect(2.5, 6.5, 9.5, 13.5, aclarar(color, 0.55))
    if codigo == 0:
        L.circulo(6, 10, 2.2, oscurecer(color, 0.4))
    elif codigo == 1:
        d.flecha(L, 7, 10, 19.5, 10, 2.2, color, 5.5)
    elif codigo == 2:
        d.flecha(L, 19.5, 10, 7, 10, 2.2, color, 5.5)
    else:
        d.flecha(L, 7.5, 10, 19.5, 10, 2.2, color, 4.5, doble=True)
    return L.imagen()
