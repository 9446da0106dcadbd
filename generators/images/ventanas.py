"""Pictures of the windows: splash, about box, galleries, progress page, result and kind
pictures of the dialogs."""

import math

import animaciones
import dibujos as d
import fuentes
import logos
from lienzo import Imagen, Lienzo, aclarar, oscurecer

AZUL = animaciones.AZUL_FONDO
PANEL = animaciones.AZUL_PANEL
ORO = logos.ORO_TRAMOYA
BANDA = (8, 20, 60)
ALTO_BANDA = 28  # the bottom band of the splash and the about box, 340..368


def _fondo_ventana(ancho=498, alto=368):
    L = Lienzo(ancho, alto, AZUL, escala=2)
    L.degradado(0, 0, ancho, alto - ALTO_BANDA, (26, 62, 150), PANEL)
    for x in range(0, ancho, 16):
        L.rect(x, 0, x + 0.5, alto - ALTO_BANDA, (255, 255, 255, 9))
    for y in range(0, alto - ALTO_BANDA, 16):
        L.rect(0, y, ancho, y + 0.5, (255, 255, 255, 9))
    L.rect(0, alto - ALTO_BANDA, ancho, alto, BANDA)
    L.rect(0, alto - ALTO_BANDA, ancho, alto - ALTO_BANDA + 2, ORO)
    L.marco(0, 0, ancho, alto, 2, ORO)
    return L


def inicio():
    """Splash picture, 498 x 368."""
    L = _fondo_ventana()
    with L.caja(24, 40, 200):
        logos.marca_tramoya(L)
    ancho_titulo = fuentes.ancho_trazo("TRAMOYA", 30, 0.5)
    fuentes.texto_trazo(L, 248 + 2, 64 + 2, "TRAMOYA", 30, 5.5, (0, 0, 0, 120), 0.5)
    fuentes.texto_trazo(L, 248, 64, "TRAMOYA", 30, 5.5, ORO, 0.5)
    L.rect(248, 104, 248 + ancho_titulo, 106, ORO)
    fuentes.texto(L, 250, 116, "X3D and QVR scene editor", d.BLANCO)
    fuentes.texto(L, 250, 132, "Scenes, nodes, routes and haptics", animaciones.CELESTE)
    for x, marca in ((262, logos.marca_x3d), (372, logos.marca_qvr)):
        L.rect_redondeado(x - 4, 168, x + 92, 264, 8, (255, 255, 255, 235))
        with L.caja(x, 170, 88):
            marca(L)
    fuentes.texto(L, 24, 310, "Loading catalogues...", animaciones.CELESTE)
    return L.imagen()


def inicio_version():
    """The splash's small picture at (328, 348), 89 x 12."""
    L = Lienzo(89, 12, BANDA, escala=1)
    fuentes.texto_centrado(L, 44.5, 2, "Version 2.0", ORO)
    return L.imagen()


# Where the about box's clips and pictures are meant to go (left, top, width, height).
POSICIONES_SOBRE = {
    "Cuadro": (26, 1, 446, 84),
    "imgTramoya": (171, 86, 304, 104),
    "LogoPrograma": (20, 96, 131, 134),
    "LogoVRML": (22, 250, 74, 49),
    "LogoQVR": (112, 262, 41, 25),
    "derechos": (400, 348, 89, 12),
}


def sobre_fondo():
    """About box background, 498 x 368, with frames round the places of the logo clips."""
    L = _fondo_ventana()
    for control in ("LogoPrograma", "LogoVRML", "LogoQVR"):
        x, y, ancho, alto = POSICIONES_SOBRE[control]
        L.rect_redondeado(x - 3, y - 3, x + ancho + 3, y + alto + 3, 4, oscurecer(ORO, 0.2))
        L.rect(x, y, x + ancho, y + alto, AZUL)
    return L.imagen()


def sobre_logo():
    """The program's logo in the about box (imgTramoya), 304 x 104."""
    L = Lienzo(304, 104, PANEL, escala=3)
    L.degradado(0, 0, 304, 104, (22, 56, 140), PANEL)
    with L.caja(6, 6, 92):
        logos.marca_tramoya(L)
    fuentes.texto_trazo(L, 112 + 2, 18 + 2, "TRAMOYA", 26, 4.8, (0, 0, 0, 120), 0.35)
    fuentes.texto_trazo(L, 112, 18, "TRAMOYA", 26, 4.8, ORO, 0.35)
    L.rect(112, 52, 292, 53.5, ORO)
    fuentes.texto(L, 114, 62, "X3D and QVR scene editor", d.BLANCO)
    fuentes.texto(L, 114, 80, "Click to visit our web page", animaciones.CELESTE)
    L.marco(0, 0, 304, 104, 1.5, ORO)
    return L.imagen()


def sobre_derechos():
    """A line of text on a transparent ground, 89 x 12."""
    L = Lienzo(89, 12, (0, 0, 0, 0), escala=1)
    fuentes.texto_centrado(L, 44.5, 2, "(c) Tramoya team", (220, 230, 255))
    return L.imagen()


def derechos_banda():
    """The same line of text on the bottom band of the splash and the about box, 89 x 12."""
    L = Lienzo(89, 12, BANDA, escala=1)
    fuentes.texto_centrado(L, 44.5, 2, "(c) Tramoya team", (220, 230, 255))
    return L.imagen()


def sobre_cuadro():
    ancho, alto, rgb = animaciones.cuadro_fijo()
    return Imagen(ancho, alto, [p + (255,) for p in rgb])


# --- galleries ---------------------------------------------------------------------


def _miniatura(dibujo, texto, color):
    L = Lienzo(110, 110, escala=3)
    L.degradado(0, 0, 110, 110, aclarar(color, 0.85), aclarar(color, 0.55))
    L.marco(0, 0, 110, 110, 1, oscurecer(color, 0.2))
    with L.caja(15, 8, 80):
        dibujo(L)
    fuentes.texto_centrado(L, 55, 95, texto, oscurecer(color, 0.5))
    return L.imagen()


def objetos():
    def dibujo(L):
        d.cubo(L, 34, 58, 22, (60, 150, 220), oscurecer((60, 150, 220), 0.5), 1.2)
        L.circulo(70, 36, 18, (230, 120, 30))
        L.circulo(64, 30, 6, (255, 220, 180))
        L.poligono([(56, 90), (92, 90), (74, 50)], (80, 170, 80))
    return _miniatura(dibujo, "Object", (60, 110, 200))


def sonidos():
    def dibujo(L):
        with L.caja(2, 10, 60):
            d.altavoz(L, (120, 50, 150))
        L.circulo(70, 76, 9, (40, 40, 40))
        L.rect(76, 28, 80, 76, (40, 40, 40))
        L.poligono([(80, 28), (94, 38), (94, 46), (80, 36)], (40, 40, 40))
    return _miniatura(dibujo, "Sound", (150, 60, 160))


def texturas():
    def dibujo(L):
        for fila in range(5):
            for col in range(6):
                x0 = 10 + col * 16 + (8 if fila % 2 else 0) - 8
                L.rect(max(10, x0), 10 + fila * 16, min(90, x0 + 15), 25 + fila * 16,
                       (176, 70, 50) if (fila + col) % 3 else (150, 56, 40))
        L.marco(9, 9, 91, 91, 2, (90, 40, 30))
    return _miniatura(dibujo, "Texture", (180, 90, 60))


def fondo_seleccion():
    """Tint combined by a bitwise AND over the selected thumbnail, 116 x 135."""
    return Lienzo(116, 135, (0xA0, 0xC0, 0xFF), escala=1).imagen()


# --- dialogs -----------------------------------------------------------------------


def progreso(fase, tam=32):
    """One of the three progress icons: a cube turned 30 degrees more at each step, so that
    the third leads back to the first."""
    L = Lienzo(tam, tam, (0, 0, 0, 0))
    animaciones.cubo_3d(L, tam / 2, tam / 2 + 1, tam * 0.3, 15.0 + 30.0 * fase,
                        (60, 150, 230), borde=(20, 50, 110), grosor=tam / 32)
    return L.imagen()


def correcto(tam):
    L = Lienzo(tam, tam, (0, 0, 0, 0))
    with L.caja(0, 0, tam):
        L.circulo(50, 50, 47, (20, 120, 40))
        L.circulo(50, 50, 42, (50, 170, 70))
        L.trazo([(27, 52), (43, 68), (73, 34)], 12, d.BLANCO)
    return L.imagen()


def aviso(tam):
    L = Lienzo(tam, tam, (0, 0, 0, 0))
    with L.caja(0, 0, tam):
        L.trazo([(50, 8), (94, 88), (6, 88), (50, 8)], 10, (150, 110, 0))
        L.poligono([(50, 8), (94, 88), (6, 88)], (250, 200, 30))
        L.linea(50, 36, 50, 62, 10, (40, 30, 0))
        L.circulo(50, 76, 6, (40, 30, 0))
    return L.imagen()


def parar(tam):
    L = Lienzo(tam, tam, (0, 0, 0, 0))
    with L.caja(0, 0, tam):
        octogono = [(50 + 48 * math.cos(math.radians(22.5 + 45 * i)),
                     50 + 48 * math.sin(math.radians(22.5 + 45 * i))) for i in range(8)]
        L.poligono(octogono, (140, 10, 10))
        L.poligono([(50 + (x - 50) * 0.88, 50 + (y - 50) * 0.88) for x, y in octogono],
                   (214, 30, 30))
        L.rect(24, 43, 76, 57, d.BLANCO)
    return L.imagen()


def escena(conjunto, tam=48):
    """Picture of a scene kind for the choose-kind buttons and the comparison window."""
    L = Lienzo(tam, tam, (0, 0, 0, 0))
    with L.caja(0, 0, tam):
        (logos.marca_x3d if conjunto == "X3D" else logos.marca_qvr)(L)
    return L.imagen()


def flecha_grande(ancho=48, alto=24):
    L = Lienzo(ancho, alto, (0, 0, 0, 0))
    d.flecha(L, 3, alto / 2, ancho - 2, alto / 2, alto * 0.3, (40, 120, 40), alto * 0.45)
    return L.imagen()


def bombilla(tam=16):
    L = Lienzo(tam, tam, (0, 0, 0, 0))
    with L.caja(0, 0, tam):
        L.circulo(50, 40, 30, (150, 110, 0))
        L.circulo(50, 40, 25, (255, 220, 60))
        L.circulo(42, 32, 8, (255, 250, 210))
        L.rect(36, 66, 64, 92, (110, 110, 110))
        L.rect(36, 74, 64, 78, (70, 70, 70))
    return L.imagen()


def paso(direccion, tam=20):
    """Previous (-1) or next (+1) button picture."""
    L = Lienzo(tam, tam, (0, 0, 0, 0))
    with L.caja(0, 0, tam):
        puntas = [(30, 50), (66, 18), (66, 82)] if direccion < 0 else [(70, 50), (34, 18), (34, 82)]
        L.trazo(puntas + [puntas[0]], 10, (20, 70, 150))
        L.poligono(puntas, (60, 130, 220))
    return L.imagen()
