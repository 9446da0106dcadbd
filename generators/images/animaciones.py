"""The four about-box clips (animated GIF in files named .cfg) and the still picture that
replaces the frame clip once it has played.

Frame counts: one more than each clip's stop frame, so the stop frame is the last one.
"""

import math

import dibujos as d
import fuentes
import logos
from gif import escribir_gif
from lienzo import Lienzo, aclarar, mezcla, oscurecer

AZUL_FONDO = (16, 40, 110)
AZUL_PANEL = (10, 26, 78)
ORO = logos.ORO_TRAMOYA
CELESTE = (150, 200, 255)

CLIPS = {
    # file: (width, height, frames, delay in 1/100 s, loops)
    "AnimPrograma.cfg": (131, 134, 76, 6, True),
    "CuadroAnim.cfg": (446, 84, 88, 5, False),
    "VRMLAnim.cfg": (74, 49, 75, 6, True),
    "QVRAnim.cfg": (41, 25, 75, 6, True),
}

TITULO = "TRAMOYA"
SUBTITULO = "X3D AND QVR SCENE EDITOR"


def _rgb(lienzo):
    return lienzo.imagen().sobre(AZUL_FONDO)


def cubo_3d(L, cx, cy, r, angulo, color, inclinacion=28.0, borde=None, grosor=0.0):
    """A cube of half side r turned `angulo` degrees about the vertical axis and tilted
    towards the viewer, flat-shaded, drawn back to front."""
    a, b = math.radians(angulo), math.radians(inclinacion)
    vertices = []
    for x in (-1, 1):
        for y in (-1, 1):
            for z in (-1, 1):
                x1 = x * math.cos(a) + z * math.sin(a)
                z1 = -x * math.sin(a) + z * math.cos(a)
                y2 = y * math.cos(b) - z1 * math.sin(b)
                z2 = y * math.sin(b) + z1 * math.cos(b)
                vertices.append((x1, y2, z2))
    caras = [(0, 1, 3, 2), (4, 6, 7, 5), (0, 4, 5, 1), (2, 3, 7, 6), (0, 2, 6, 4), (1, 5, 7, 3)]
    luz = (-0.45, 0.75, 0.5)
    norma = math.sqrt(sum(c * c for c in luz))
    luz = tuple(c / norma for c in luz)
    dibujo = []
    for cara in caras:
        p = [vertices[i] for i in cara]
        ux, uy, uz = (p[1][k] - p[0][k] for k in range(3))
        vx, vy, vz = (p[2][k] - p[0][k] for k in range(3))
        n = (uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx)
        largo = math.sqrt(sum(c * c for c in n))
        n = tuple(c / largo for c in n)
        centro = [sum(q[k] for q in p) / 4 for k in range(3)]
        if sum(n[k] * centro[k] for k in range(3)) < 0:
            n = tuple(-c for c in n)
        if n[2] <= 1e-6:
            continue
        brillo = max(0.0, sum(n[k] * luz[k] for k in range(3)))
        if brillo < 0.5:
            tono = mezcla(oscurecer(color, 0.55), color, brillo * 2)
        else:
            tono = mezcla(color, aclarar(color, 0.55), (brillo - 0.5) * 2)
        dibujo.append((centro[2], [(cx + q[0] * r, cy - q[1] * r) for q in p], tono))
    for _, puntos, tono in sorted(dibujo):
        L.poligono(puntos, tono)
        if borde:
            L.trazo(puntos + [puntos[0]], grosor, borde)


def _dibujado(base, dibujar, i):
    L = base.copia()
    dibujar(L, i)
    return L


def _fotogramas(base, n, dibujar):
    return [_rgb(_dibujado(base, dibujar, i)) for i in range(n)]


# --- program logo ------------------------------------------------------------------


def anim_programa(ancho=131, alto=134, n=76):
    base = Lienzo(ancho, alto, AZUL_FONDO, escala=2)
    base.degradado(0, 0, ancho, 96, AZUL_FONDO, oscurecer(AZUL_FONDO, 0.35))
    base.elipse(65.5, 66, 36, 40, (255, 255, 220, 28))
    base.degradado(0, 86, ancho, 100, oscurecer(ORO, 0.3), oscurecer(ORO, 0.65))
    base.rect(0, 86, ancho, 88, ORO)
    base.elipse(65.5, 91, 24, 5, (0, 0, 0, 90))
    logos.telon(base, 0, 0, ancho, 100)
    base.rect(0, 100, ancho, alto, AZUL_PANEL)
    base.rect(0, 100, ancho, 101.5, ORO)
    ancho_titulo = fuentes.ancho_trazo(TITULO, 17, 0.35)
    fuentes.texto_trazo(base, (ancho - ancho_titulo) / 2, 109, TITULO, 17, 3.2, ORO, 0.35)

    def cuadro(L, i):
        cubo_3d(L, 65.5, 63, 17, 90.0 * i / n, (60, 170, 235), borde=(10, 30, 80), grosor=1.0)

    return _fotogramas(base, n, cuadro)


# --- frame clip and its still picture ---------------------------------------------


def _fondo_cuadro(ancho, alto):
    base = Lienzo(ancho, alto, AZUL_PANEL, escala=2)
    base.degradado(0, 0, ancho, alto, (22, 52, 130), AZUL_PANEL)
    for x in range(0, ancho, 12):
        base.rect(x, 0, x + 0.5, alto, (255, 255, 255, 10))
    for y in range(0, alto, 12):
        base.rect(0, y, ancho, y + 0.5, (255, 255, 255, 10))
    return base


def _borde_cuadro(L, ancho, alto, t):
    """Gold border drawn from the top-left corner round both ways; t from 0 to 1."""
    perimetro = 2 * (ancho + alto)
    mitad = perimetro / 2 * t
    g = 3

    def tramo(largo_a, largo_b, recorrido, horizontal_primero):
        if horizontal_primero:
            x = min(recorrido, largo_a)
            L.rect(0, 0, x, g, ORO)
            if recorrido > largo_a:
                L.rect(ancho - g, 0, ancho, min(alto, recorrido - largo_a), ORO)
        else:
            y = min(recorrido, largo_b)
            L.rect(0, 0, g, y, ORO)
            if recorrido > largo_b:
                L.rect(0, alto - g, min(ancho, recorrido - largo_b), alto, ORO)

    tramo(ancho, alto, mitad, True)
    tramo(ancho, alto, mitad, False)
    if t >= 1:
        L.marco(5, 5, ancho - 5, alto - 5, 1, oscurecer(ORO, 0.3))


def _titulo(L, ancho, visibles, caida):
    altura, grosor, espacio = 34, 5.5, 0.9
    total = fuentes.ancho_trazo(TITULO, altura, espacio)
    x = (ancho - total) / 2
    paso = (4 + espacio * 6) * altura / 6
    for k, letra in enumerate(TITULO):
        if k < visibles:
            dy = caida if k == visibles - 1 else 0
            fuentes.texto_trazo(L, x + k * paso + 2, 14 + 2 - dy, letra, altura, grosor,
                                (0, 0, 0, 110))
            fuentes.texto_trazo(L, x + k * paso, 14 - dy, letra, altura, grosor, ORO)
    return x, total


def _subtitulo(L, ancho, caracteres):
    total = fuentes.ancho_texto(SUBTITULO, tam=1)
    x = round((ancho - total) / 2)
    fuentes.texto(L, x, 62, SUBTITULO[:caracteres], CELESTE)


def anim_cuadro(ancho=446, alto=84, n=88, indices=None):
    """Border, then the title letter by letter, the subtitle typed, a shine over the title;
    the last frame is the still picture. `indices` picks some frames only."""
    base = _fondo_cuadro(ancho, alto)
    fin_borde, fin_titulo, fin_sub = 18, 53, 76

    def cuadro(L, i):
        _borde_cuadro(L, ancho, alto, min(1.0, (i + 1) / fin_borde))
        if i >= fin_borde:
            progreso = (i - fin_borde + 1) / (fin_titulo - fin_borde) * len(TITULO)
            visibles = min(len(TITULO), int(math.ceil(progreso)))
            fraccion = progreso - math.floor(progreso) if progreso < len(TITULO) else 0
            caida = 0 if fraccion == 0 else (1 - fraccion) * 10
            x, total = _titulo(L, ancho, visibles, caida)
        if i >= fin_titulo:
            t = min(1.0, (i - fin_titulo + 1) / (fin_sub - fin_titulo))
            _subtitulo(L, ancho, int(round(t * len(SUBTITULO))))
        if fin_sub <= i < n - 1:
            t = (i - fin_sub) / (n - 2 - fin_sub)
            centro = x - 20 + (total + 40) * t
            L.recortar(x - 4, 10, x + total + 4, 52)
            L.poligono([(centro - 8, 52), (centro + 4, 52), (centro + 16, 10), (centro + 4, 10)],
                       (255, 255, 255, 90))
            L.recortar(None, None, None, None)

    if indices is not None:
        return [_rgb(_dibujado(base, cuadro, i)) for i in indices]
    return _fotogramas(base, n, cuadro)


def cuadro_fijo():
    """The still picture shown after the frame clip: its last frame."""
    ancho, alto, n, _, _ = CLIPS["CuadroAnim.cfg"]
    return ancho, alto, anim_cuadro(ancho, alto, n, [n - 1])[0]


# --- node set logos ----------------------------------------------------------------


def anim_x3d(ancho=74, alto=49, n=75):
    base = Lienzo(ancho, alto, AZUL_FONDO, escala=2)
    base.degradado(0, 0, ancho, alto, (24, 60, 150), AZUL_PANEL)
    base.elipse(17, 41, 12, 3, (0, 0, 0, 80))
    ancho_texto = fuentes.ancho_trazo("X3D", 15, 0.3)
    fuentes.texto_trazo(base, 72 - ancho_texto, 17, "X3D", 15, 3.2, d.BLANCO, 0.3)
    base.rect(72 - ancho_texto, 37, 72, 38.5, d.CIAN_X3D)

    def cuadro(L, i):
        cubo_3d(L, 17, 23, 8.5, 90.0 * i / 25, d.CIAN_X3D, inclinacion=30,
                borde=oscurecer(d.AZUL_X3D, 0.5), grosor=0.8)

    return _fotogramas(base, n, cuadro)


def anim_qvr(ancho=41, alto=25, n=75):
    base = Lienzo(ancho, alto, AZUL_FONDO, escala=2)
    base.degradado(0, 0, ancho, alto, (24, 60, 150), AZUL_PANEL)
    base.rect(1, 20, 19, 21.5, d.NARANJA_QVR)
    fuentes.texto(base, 22, 9, "QVR", d.BLANCO, espacio=1, tam=1)
    base.rect(22, 18, 39, 19, d.NARANJA_QVR)
    ciclo = 25

    def cuadro(L, i):
        fase = (i % ciclo) / ciclo
        baja = 1.5 * max(0.0, math.cos(fase * 2 * math.pi))
        for k in range(3):
            r = 2 + (fase + k / 3) % 1.0 * 12
            alfa = int(255 * (1 - ((fase + k / 3) % 1.0)))
            L.recortar(0, 0, 20, 20)
            L.arco(9, 20, r, 1.2, 0, 180, d.NARANJA_QVR[:3] + (alfa,))
            L.recortar(None, None, None, None)
        L.trazo([(9, 18.5 - baja), (16, 4 - baja)], 2.6, d.ROJO_QVR)
        L.circulo(16, 4 - baja, 2, (230, 70, 40))

    return _fotogramas(base, n, cuadro)


GENERADORES = {
    "AnimPrograma.cfg": anim_programa,
    "CuadroAnim.cfg": anim_cuadro,
    "VRMLAnim.cfg": anim_x3d,
    "QVRAnim.cfg": anim_qvr,
}


def escribir_clip(ruta, nombre):
    """Writes one clip; returns its frames."""
    ancho, alto, n, retardo, bucle = CLIPS[nombre]
    fotogramas = GENERADORES[nombre](ancho, alto, n)
    escribir_gif(ruta, ancho, alto, fotogramas, retardo, bucle)
    return fotogramas


def suma_bytes(ruta):
    """Sum of the file's bytes taken as signed 8-bit values, wrapped to a signed 32-bit."""
    with open(ruta, "rb") as f:
        datos = f.read()
    total = sum(b - 256 if b > 127 else b for b in datos) & 0xFFFFFFFF
    return total - (1 << 32) if total >= (1 << 31) else total
