#!/usr/bin/env python3
"""The content of data/Galleries: object scenes with their thumbnails, sounds and textures.

Objects are small X3D scenes (no viewpoint or background of their own, so that they can be
inlined anywhere); their .jpg thumbnails are rendered by view3dscene from a wrapper scene that
inlines the object. Textures are PNG pictures drawn here; their .jpg thumbnails are rendered
the same way, the texture on a square facing the camera. Sounds are short mono WAV clips.

    python3 generators/galleries/generar.py [DATA_FOLDER]

Needs view3dscene and xvfb-run (the viewer renders on an X server of its own).
"""

import math
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import wave
import zlib

TAMANO_MINIATURA = 110

# The command that renders a thumbnail: the scene at time 0 saved as a picture.
VISOR = ["xvfb-run", "-a", "-s", "-screen 0 640x480x24", "view3dscene"]


def comando_miniatura(escena, imagen):
    return VISOR + [escena, "--geometry", f"{TAMANO_MINIATURA}x{TAMANO_MINIATURA}",
                    "--anti-alias", "2", "--screenshot", "0", imagen]


CABECERA = """<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE X3D PUBLIC "ISO//Web3D//DTD X3D 3.0//EN" "http://www.web3d.org/specifications/x3d-3.0.dtd">
<X3D profile="Immersive" version="3.0">
<head>
<meta name="title" content="{titulo}"/>
<meta name="description" content="{descripcion}"/>
</head>
<Scene>
"""
PIE = "</Scene>\n</X3D>\n"


def escena(titulo, descripcion, cuerpo):
    return CABECERA.format(titulo=titulo, descripcion=descripcion) + cuerpo + PIE


def forma(geometria, color, traslacion=None, rotacion=None, escala=None, brillo=0.2):
    r, g, b = color
    atributos = ""
    if traslacion:
        atributos += ' translation="%g %g %g"' % traslacion
    if rotacion:
        atributos += ' rotation="%g %g %g %g"' % rotacion
    if escala:
        atributos += ' scale="%g %g %g"' % escala
    return (f"<Transform{atributos}>\n<Shape>\n<Appearance>\n"
            f'<Material diffuseColor="{r:g} {g:g} {b:g}" shininess="{brillo:g}"/>\n'
            f"</Appearance>\n{geometria}\n</Shape>\n</Transform>\n")


MADERA = (0.55, 0.35, 0.18)
MADERA_CLARA = (0.75, 0.55, 0.32)
VERDE = (0.2, 0.55, 0.2)
VERDE_OSCURO = (0.1, 0.35, 0.15)
TRONCO = (0.4, 0.26, 0.13)
PIEDRA = (0.6, 0.6, 0.58)
TEJA = (0.65, 0.2, 0.12)


def caja(x, y, z):
    return f'<Box size="{x:g} {y:g} {z:g}"/>'


def cilindro(radio, alto):
    return f'<Cylinder radius="{radio:g}" height="{alto:g}"/>'


def cono(radio, alto):
    return f'<Cone bottomRadius="{radio:g}" height="{alto:g}"/>'


def esfera(radio):
    return f'<Sphere radius="{radio:g}"/>'


def patas(ancho, fondo, alto, grosor, color):
    return "".join(forma(caja(grosor, alto, grosor), color, (sx * ancho / 2, alto / 2, sz * fondo / 2))
                   for sx in (-1, 1) for sz in (-1, 1))


def objetos():
    """(category, name, description, body)."""
    lista = []
    # Furniture
    lista.append(("Furniture", "Table", "A wooden table",
                  forma(caja(2, 0.1, 1.2), MADERA, (0, 0.8, 0)) + patas(1.8, 1.0, 0.75, 0.1, MADERA)))
    lista.append(("Furniture", "Chair", "A wooden chair",
                  forma(caja(0.6, 0.08, 0.6), MADERA_CLARA, (0, 0.5, 0)) +
                  patas(0.5, 0.5, 0.46, 0.06, MADERA_CLARA) +
                  forma(caja(0.6, 0.6, 0.06), MADERA_CLARA, (0, 0.84, -0.27))))
    lista.append(("Furniture", "Stool", "A round stool",
                  forma(cilindro(0.3, 0.08), (0.7, 0.15, 0.15), (0, 0.7, 0)) +
                  "".join(forma(cilindro(0.03, 0.66), (0.3, 0.3, 0.3),
                                (0.2 * math.cos(a), 0.33, 0.2 * math.sin(a)))
                          for a in (0, 2.094, 4.189))))
    lista.append(("Furniture", "Shelf", "A bookshelf with books",
                  forma(caja(0.05, 1.6, 0.4), MADERA, (-0.6, 0.8, 0)) +
                  forma(caja(0.05, 1.6, 0.4), MADERA, (0.6, 0.8, 0)) +
                  "".join(forma(caja(1.25, 0.05, 0.4), MADERA, (0, h, 0)) for h in (0.02, 0.55, 1.1, 1.58)) +
                  "".join(forma(caja(0.1, 0.4, 0.3), c, (-0.45 + 0.14 * i, 0.25 + 0.55 * (i % 2), 0))
                          for i, c in enumerate([(0.7, 0.1, 0.1), (0.1, 0.3, 0.7), (0.1, 0.6, 0.2),
                                                 (0.8, 0.7, 0.1), (0.5, 0.2, 0.6), (0.2, 0.6, 0.7)]))))
    lista.append(("Furniture", "Lamp", "A table lamp",
                  forma(cilindro(0.25, 0.05), (0.2, 0.2, 0.2), (0, 0.025, 0)) +
                  forma(cilindro(0.03, 0.8), (0.6, 0.6, 0.6), (0, 0.43, 0)) +
                  forma(cono(0.35, 0.35), (0.95, 0.85, 0.5), (0, 0.9, 0))))
    # Plants
    lista.append(("Plants", "Tree", "A leafy tree",
                  forma(cilindro(0.12, 1.2), TRONCO, (0, 0.6, 0)) +
                  forma(esfera(0.6), VERDE, (0, 1.5, 0)) +
                  forma(esfera(0.4), VERDE, (0.35, 1.25, 0.2)) +
                  forma(esfera(0.4), VERDE, (-0.35, 1.3, -0.1))))
    lista.append(("Plants", "Pine", "A pine tree",
                  forma(cilindro(0.1, 0.5), TRONCO, (0, 0.25, 0)) +
                  "".join(forma(cono(0.7 - 0.18 * i, 0.8), VERDE_OSCURO, (0, 0.8 + 0.45 * i, 0))
                          for i in range(3))))
    lista.append(("Plants", "Bush", "A round bush",
                  "".join(forma(esfera(r), VERDE, (x, r, z))
                          for x, z, r in [(0, 0, 0.45), (0.4, 0.1, 0.35), (-0.4, 0, 0.33), (0.1, -0.35, 0.3)])))
    lista.append(("Plants", "Flower", "A flower with a stem and petals",
                  forma(cilindro(0.03, 1.0), VERDE, (0, 0.5, 0)) +
                  forma(esfera(0.12), (0.9, 0.75, 0.1), (0, 1.05, 0)) +
                  "".join(forma(esfera(0.12), (0.9, 0.3, 0.5),
                                (0.2 * math.cos(a * 1.2566), 1.05, 0.2 * math.sin(a * 1.2566)),
                                escala=(1, 0.4, 1)) for a in range(5))))
    lista.append(("Plants", "Cactus", "A cactus in a pot",
                  forma(cilindro(0.25, 0.3), TEJA, (0, 0.15, 0)) +
                  forma(cilindro(0.12, 0.9), VERDE, (0, 0.75, 0)) +
                  forma(cilindro(0.07, 0.35), VERDE, (0.2, 0.85, 0)) +
                  forma(cilindro(0.07, 0.3), VERDE, (-0.2, 0.7, 0))))
    # Buildings
    lista.append(("Buildings", "House", "A small house",
                  forma(caja(2, 1.4, 1.6), (0.9, 0.85, 0.7), (0, 0.7, 0)) +
                  forma(cono(1.5, 0.9), TEJA, (0, 1.85, 0), rotacion=(0, 1, 0, 0.785), escala=(1, 1, 0.8)) +
                  forma(caja(0.4, 0.8, 0.05), MADERA, (0, 0.4, 0.81))))
    lista.append(("Buildings", "Tower", "A round tower",
                  forma(cilindro(0.5, 2.5), PIEDRA, (0, 1.25, 0)) +
                  forma(cono(0.65, 0.8), TEJA, (0, 2.9, 0))))
    lista.append(("Buildings", "Wall", "A stretch of stone wall",
                  forma(caja(3, 1, 0.4), PIEDRA, (0, 0.5, 0)) +
                  "".join(forma(caja(0.35, 0.3, 0.4), PIEDRA, (-1.3 + 0.65 * i, 1.15, 0)) for i in range(5))))
    lista.append(("Buildings", "Column", "A column on a base",
                  forma(caja(0.8, 0.2, 0.8), PIEDRA, (0, 0.1, 0)) +
                  forma(cilindro(0.28, 2.2), (0.85, 0.85, 0.8), (0, 1.3, 0)) +
                  forma(caja(0.7, 0.15, 0.7), PIEDRA, (0, 2.47, 0))))
    return lista


# Sounds -------------------------------------------------------------------------------------

FRECUENCIA = 11025


def envolvente(n, total, ataque=0.01, caida=0.2):
    t = n / FRECUENCIA
    duracion = total / FRECUENCIA
    a = min(1.0, t / ataque) if ataque > 0 else 1.0
    d = min(1.0, (duracion - t) / caida) if caida > 0 else 1.0
    return max(0.0, min(a, d))


def clip(duracion, funcion, ataque=0.01, caida=0.2):
    total = int(duracion * FRECUENCIA)
    return [funcion(n / FRECUENCIA) * envolvente(n, total, ataque, caida) for n in range(total)]


def tono(f):
    return lambda t: math.sin(2 * math.pi * f * t)


def acorde(*fs):
    return lambda t: sum(math.sin(2 * math.pi * f * t) for f in fs) / len(fs)


def barrido(f0, f1, duracion):
    k = (f1 - f0) / duracion
    return lambda t: math.sin(2 * math.pi * (f0 * t + k * t * t / 2))


def campana(f):
    return lambda t: sum(math.sin(2 * math.pi * f * m * t) * math.exp(-t * (2 + 2 * m)) / m
                         for m in (1, 2.76, 5.4))


def ruido(semilla, suavizado):
    azar = random.Random(semilla)
    estado = [0.0]

    def f(_t):
        estado[0] += (azar.uniform(-1, 1) - estado[0]) * suavizado
        return estado[0] * 2.5
    return f


def gotas(semilla):
    azar = random.Random(semilla)
    momentos = sorted(azar.uniform(0, 1.1) for _ in range(6))
    tonos = [azar.uniform(900, 1800) for _ in momentos]

    def f(t):
        s = 0.0
        for m, fr in zip(momentos, tonos):
            if t >= m:
                d = t - m
                s += math.sin(2 * math.pi * fr * (1 + 2 * d) * d) * math.exp(-d * 40)
        return s
    return f


def lluvia(semilla):
    base = ruido(semilla, 0.9)
    azar = random.Random(semilla + 1)
    return lambda t: base(t) * 0.3 + (azar.uniform(-1, 1) if azar.random() < 0.02 else 0)


def sonidos():
    """(category, name, samples)."""
    alta, baja, mar = campana(784), campana(622), ruido(4, 0.05)
    return [
        ("Tones", "Beep", clip(0.4, tono(880), caida=0.05)),
        ("Tones", "Low Tone", clip(0.7, tono(220))),
        ("Tones", "Chord", clip(1.0, acorde(262, 330, 392), caida=0.4)),
        ("Tones", "Rising", clip(0.8, barrido(300, 1200, 0.8))),
        ("Tones", "Falling", clip(0.8, barrido(1200, 300, 0.8))),
        ("Signals", "Bell", clip(1.2, campana(660), caida=0.3)),
        ("Signals", "Alarm", clip(1.0, lambda t: tono(700 if int(t * 8) % 2 else 950)(t), caida=0.05)),
        ("Signals", "Click", clip(0.08, lambda t: math.exp(-t * 120) * math.sin(2 * math.pi * 2000 * t),
                                  ataque=0.001, caida=0.01)),
        ("Signals", "Ding Dong", clip(1.2, lambda t: alta(t) if t < 0.5 else baja(t - 0.5), caida=0.3)),
        ("Nature", "Wind", clip(1.5, ruido(1, 0.02), ataque=0.4, caida=0.5)),
        ("Nature", "Rain", clip(1.5, lluvia(2), ataque=0.2, caida=0.4)),
        ("Nature", "Drops", clip(1.3, gotas(3), ataque=0.001, caida=0.1)),
        ("Nature", "Waves", clip(1.6, lambda t: mar(t) * (0.5 + 0.5 * math.sin(t * 4)),
                                 ataque=0.3, caida=0.5)),
    ]


def escribir_wav(ruta, muestras):
    pico = max(1e-9, max(abs(m) for m in muestras))
    with wave.open(ruta, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(1)
        w.setframerate(FRECUENCIA)
        w.writeframes(bytes(int(128 + 110 * m / pico) for m in muestras))


# Textures -----------------------------------------------------------------------------------

LADO = 64


def escribir_png(ruta, lado, pixel):
    crudo = bytearray()
    for y in range(lado):
        crudo.append(0)
        for x in range(lado):
            crudo += bytes(max(0, min(255, int(c))) for c in pixel(x, y))

    def bloque(tipo, datos):
        return (struct.pack(">I", len(datos)) + tipo + datos +
                struct.pack(">I", zlib.crc32(tipo + datos) & 0xFFFFFFFF))
    with open(ruta, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + bloque(b"IHDR", struct.pack(">IIBBBBB", lado, lado, 8, 2, 0, 0, 0)) +
                bloque(b"IDAT", zlib.compress(bytes(crudo), 9)) + bloque(b"IEND", b""))


def mezcla(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def ruido_valor(semilla, celdas):
    """Smooth value noise that tiles over the texture."""
    azar = random.Random(semilla)
    rejilla = [[azar.random() for _ in range(celdas)] for _ in range(celdas)]

    def f(x, y):
        u, v = x * celdas / LADO, y * celdas / LADO
        i, j = int(u), int(v)
        fu, fv = u - i, v - j
        fu, fv = fu * fu * (3 - 2 * fu), fv * fv * (3 - 2 * fv)
        a = rejilla[j % celdas][i % celdas]
        b = rejilla[j % celdas][(i + 1) % celdas]
        c = rejilla[(j + 1) % celdas][i % celdas]
        d = rejilla[(j + 1) % celdas][(i + 1) % celdas]
        return (a + (b - a) * fu) * (1 - fv) + (c + (d - c) * fu) * fv
    return f


def turbulencia(semilla):
    capas = [ruido_valor(semilla + k, 4 << k) for k in range(4)]
    return lambda x, y: sum(c(x, y) / (1 << k) for k, c in enumerate(capas)) / 1.875


def texturas():
    """(category, name, pixel function)."""
    t1, t2, t3, t4 = turbulencia(10), turbulencia(20), turbulencia(30), turbulencia(40)
    azar = random.Random(50)
    estrellas = {(azar.randrange(LADO), azar.randrange(LADO)) for _ in range(45)}
    lista = [
        ("Patterns", "Checker", lambda x, y: (230,) * 3 if (x // 8 + y // 8) % 2 else (40, 40, 60)),
        ("Patterns", "Stripes", lambda x, y: (200, 40, 40) if (x // 8) % 2 else (240, 230, 210)),
        ("Patterns", "Dots", lambda x, y: (30, 70, 160) if (x % 16 - 8) ** 2 + (y % 16 - 8) ** 2 < 20
         else (235, 235, 245)),
        ("Patterns", "Grid", lambda x, y: (20, 20, 20) if x % 16 in (0, 1) or y % 16 in (0, 1)
         else (250, 250, 240)),
        ("Patterns", "Diamonds", lambda x, y: (60, 140, 80) if (abs(x % 16 - 8) + abs(y % 16 - 8)) < 7
         else (240, 220, 120)),
        ("Materials", "Wood", lambda x, y: mezcla((120, 70, 30), (190, 130, 70),
                                                  0.5 + 0.5 * math.sin((x + 12 * t1(x, y)) * 0.6))),
        ("Materials", "Marble", lambda x, y: mezcla((90, 90, 100), (240, 240, 235),
                                                    abs(math.sin((x + y) * 0.1 + 6 * t2(x, y))))),
        ("Materials", "Brick", lambda x, y: (200, 195, 185) if y % 16 < 2 or (x + (8 if (y // 16) % 2 else 0)) % 32 < 2
         else mezcla((150, 55, 35), (190, 80, 50), t3(x, y))),
        ("Materials", "Stone", lambda x, y: mezcla((80, 80, 75), (170, 165, 155), t4(x, y))),
        ("Materials", "Grass", lambda x, y: mezcla((30, 90, 20), (110, 170, 50), t1(y, x) * t2(x, y) * 1.4)),
        ("Sky", "Clouds", lambda x, y: mezcla((90, 140, 220), (250, 250, 250), max(0.0, t3(y, x) * 1.6 - 0.5))),
        ("Sky", "Sunset", lambda x, y: mezcla((250, 200, 80), (120, 40, 110), y / (LADO - 1))),
        ("Sky", "Night", lambda x, y: (255, 255, 230) if (x, y) in estrellas
         else mezcla((5, 5, 25), (20, 25, 70), y / (LADO - 1))),
    ]
    return lista


# Thumbnails through the viewer ---------------------------------------------------------------

def escena_miniatura_objeto(objeto):
    return escena("Thumbnail", "Thumbnail of an object",
                  '<Background skyColor="0.93 0.93 0.96"/>\n'
                  # no viewpoint: the viewer frames the whole object, seen from above and aside
                  '<Transform rotation="1 0 0 0.4">\n<Transform rotation="0 1 0 -0.6">\n'
                  f'<Inline url=\'"{objeto}"\'/>\n</Transform>\n</Transform>\n')


def escena_miniatura_textura(textura):
    return escena("Thumbnail", "Thumbnail of a texture",
                  '<Background skyColor="1 1 1"/>\n'
                  '<Viewpoint position="0 0 2.0" fieldOfView="0.785398"/>\n'
                  # no material: the texture is shown unlit, as it is
                  "<Shape>\n<Appearance>\n"
                  f'<ImageTexture url=\'"{textura}"\'/>\n'
                  "</Appearance>\n"
                  '<IndexedFaceSet coordIndex="0 1 2 3 -1" texCoordIndex="0 1 2 3 -1" solid="false">\n'
                  '<Coordinate point="-0.83 -0.83 0 0.83 -0.83 0 0.83 0.83 0 -0.83 0.83 0"/>\n'
                  '<TextureCoordinate point="0 0 1 0 1 1 0 1"/>\n'
                  "</IndexedFaceSet>\n</Shape>\n")


def miniatura(texto_escena, imagen, trabajo):
    ruta = os.path.join(trabajo, "miniatura.x3d")
    with open(ruta, "w", encoding="utf-8") as f:
        f.write(texto_escena)
    # Another X server starting at the same time can make xvfb-run wait for ever: try again.
    for intento in range(3):
        try:
            subprocess.run(comando_miniatura(ruta, imagen), check=True, timeout=60,
                           stdout=subprocess.DEVNULL, start_new_session=True)
            return
        except subprocess.TimeoutExpired:
            print(f"{imagen}: the viewer did not end, trying again", file=sys.stderr)
    raise SystemExit(f"{imagen}: no thumbnail")


def principal():
    raiz = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    datos = sys.argv[1] if len(sys.argv) > 1 else os.path.join(raiz, "data")
    galerias = os.path.join(datos, "Galleries")
    for sub in ("Objects", "Sounds", "Textures"):
        shutil.rmtree(os.path.join(galerias, sub), ignore_errors=True)
    with tempfile.TemporaryDirectory() as trabajo:
        for categoria, nombre, descripcion, cuerpo in objetos():
            carpeta = os.path.join(galerias, "Objects", categoria)
            os.makedirs(carpeta, exist_ok=True)
            ruta = os.path.join(carpeta, nombre + ".x3d")
            with open(ruta, "w", encoding="utf-8", newline="\n") as f:
                f.write(escena(nombre, descripcion, cuerpo))
            miniatura(escena_miniatura_objeto(ruta), os.path.join(carpeta, nombre + ".jpg"), trabajo)
        for categoria, nombre, muestras in sonidos():
            carpeta = os.path.join(galerias, "Sounds", categoria)
            os.makedirs(carpeta, exist_ok=True)
            escribir_wav(os.path.join(carpeta, nombre + ".wav"), muestras)
        for categoria, nombre, pixel in texturas():
            carpeta = os.path.join(galerias, "Textures", categoria)
            os.makedirs(carpeta, exist_ok=True)
            ruta = os.path.join(carpeta, nombre + ".png")
            escribir_png(ruta, LADO, pixel)
            miniatura(escena_miniatura_textura(ruta), os.path.join(carpeta, nombre + ".jpg"), trabajo)
    total = sum(os.path.getsize(os.path.join(d, f)) for d, _, fs in os.walk(galerias) for f in fs)
    print(f"{galerias}: {total} bytes")


if __name__ == "__main__":
    principal()
