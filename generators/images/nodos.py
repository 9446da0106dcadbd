"""Node category icons (30 x 30, "N<Category>.bmp") and pictures (120 x 120, "P<Category>.bmp"),
plus the default node icons of both node sets."""

import hashlib
import re

import dibujos as d
import fuentes
from lienzo import Lienzo, aclarar, contorno_redondeado, oscurecer

# Category name -> (colour, glyph). A glyph takes the canvas and the glyph colour.
CATEGORIAS = {
    "Core": ((84, 92, 118), d.nucleo),
    "Time": ((0, 128, 128), d.reloj),
    "Networking": ((30, 110, 200), d.globo),
    "Grouping": ((128, 84, 40), d.grupo),
    "Rendering": ((56, 140, 60), d.malla),
    "Shape": ((214, 120, 0), lambda L, c: d.cubo(L, 50, 50, 38, (255, 255, 255, 150), c, 6)),
    "Geometries": ((0, 146, 196), lambda L, c: d.primitivas(L, c, (255, 255, 255, 90))),
    "Sound": ((150, 40, 150), d.altavoz),
    "Lighting": ((206, 150, 0), d.bombilla),
    "Texturing": ((176, 58, 58), d.tablero),
    "Interpolation": ((104, 60, 176), d.curva),
    "PointingDeviceSensor": ((214, 72, 30), d.cursor),
    "KeyDeviceSensor": ((86, 104, 136), d.tecla),
    "EnvironmentalSensor": ((36, 150, 116), d.ojo),
    "Navigation": ((20, 68, 140), d.brujula),
    "EnvironmentalEffects": ((90, 150, 214), d.nube),
    "Scripting": ((64, 64, 64), d.llaves),
    "EventUtilities": ((200, 40, 92), d.rayo),
    "Surfaces": ((150, 116, 36), d.superficie),
    "UI Toolkit": ((66, 118, 178), d.ventana_ui),
    "Haptics": ((196, 64, 20), d.estilete),
    "Text": ((100, 112, 28), d.letra),
    "Others": ((128, 128, 128), d.puntos),
}


def clave(categoria):
    """File-name form of a category: spaces removed."""
    return categoria.replace(" ", "")


def _por_clave():
    return {clave(nombre): valor for nombre, valor in CATEGORIAS.items()}


def estilo(nombre):
    """Colour and glyph of a category key; an unknown key gets a colour from its name
    and its initials as glyph."""
    conocidas = _por_clave()
    if nombre in conocidas:
        return conocidas[nombre]
    resumen = hashlib.md5(nombre.encode("utf-8")).digest()
    color = (40 + resumen[0] % 160, 40 + resumen[1] % 160, 40 + resumen[2] % 160)
    return color, lambda L, c: d.iniciales(L, c, nombre)


def palabras(nombre):
    """Words of a CamelCase name: PointingDeviceSensor -> Pointing Device Sensor."""
    return re.findall(r"[A-Z]+(?![a-z])|[A-Z]?[a-z]+|\d+", nombre) or [nombre]


def icono_nodo(nombre, tam=30):
    color, glifo = estilo(nombre)
    L = Lienzo(tam, tam)
    L.rect_redondeado(0.5, 0.5, tam - 0.5, tam - 0.5, tam * 0.18, oscurecer(color, 0.35))
    L.poligono(_interior(tam), color)
    L.degradado(1.5, 1.5, tam - 1.5, tam * 0.45, (255, 255, 255, 70), (255, 255, 255, 0))
    margen = tam * 0.14
    with L.caja(margen, margen, tam - 2 * margen):
        glifo(L, d.BLANCO)
    return L.imagen()


def _interior(tam):
    return contorno_redondeado(1.5, 1.5, tam - 1.5, tam - 1.5, tam * 0.15)


def imagen_nodo(nombre, tam=120):
    color, glifo = estilo(nombre)
    L = Lienzo(tam, tam, escala=3)
    L.degradado(0, 0, tam, tam, aclarar(color, 0.55), color)
    L.marco(0, 0, tam, tam, 2, oscurecer(color, 0.4))
    with L.caja(tam * 0.2, tam * 0.08, tam * 0.6):
        glifo(L, oscurecer(color, 0.45))
    with L.caja(tam * 0.2 - 2, tam * 0.08 - 2, tam * 0.6):
        glifo(L, d.BLANCO)
    lineas = _repartir(palabras(nombre), tam - 10)
    alto = 9 * len(lineas) + 4
    L.rect(2, tam - 2 - alto, tam - 2, tam - 2, oscurecer(color, 0.45))
    for i, linea in enumerate(lineas):
        fuentes.texto_centrado(L, tam / 2, tam - alto + 1 + 9 * i, linea, d.BLANCO)
    return L.imagen()


def _repartir(lista, ancho):
    lineas = []
    for palabra in lista:
        if lineas and fuentes.ancho_texto(lineas[-1] + " " + palabra) <= ancho:
            lineas[-1] += " " + palabra
        else:
            lineas.append(palabra)
    return lineas


def icono_defecto(conjunto, tam=30):
    """Default node icon of a node set: a cube in the set's colours with its name."""
    color = d.AZUL_X3D if conjunto == "X3D" else d.NARANJA_QVR
    L = Lienzo(tam, tam)
    L.rect_redondeado(0.5, 0.5, tam - 0.5, tam - 0.5, 5, oscurecer(color, 0.4))
    L.rect_redondeado(1.5, 1.5, tam - 1.5, tam - 1.5, 4, aclarar(color, 0.85))
    d.cubo(L, tam / 2, 10.5, 8.5, color, oscurecer(color, 0.5), 0.8)
    L.rect(3, 21, tam - 3, 28, color)
    fuentes.texto_centrado(L, tam / 2, 22, conjunto, d.BLANCO, fuentes.DIMINUTA)
    return L.imagen()
