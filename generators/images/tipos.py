"""Field type icons (20 x 20, "T<TypeName>.bmp"): a card in the base type's colour with its
letters; single-value types (SF...) show one card, multiple-value types (MF...) a stack."""

import hashlib

import dibujos as d
import fuentes
from lienzo import Lienzo, aclarar, oscurecer

# Base type -> (label, colour); the label "@" draws a clock.
BASES = {
    "Bool": ("B", (222, 118, 0)),
    "Color": ("C", (204, 30, 60)),
    "ColorRGBA": ("CA", (170, 20, 110)),
    "Double": ("D", (0, 112, 112)),
    "Float": ("F", (0, 150, 100)),
    "Image": ("IMG", (150, 96, 36)),
    "Int32": ("#", (40, 60, 168)),
    "Node": ("N", (40, 130, 40)),
    "Rotation": ("R", (132, 56, 176)),
    "String": ("ABC", (112, 96, 80)),
    "Time": ("@", (0, 128, 150)),
    "Vec2f": ("V2F", (30, 104, 210)),
    "Vec2d": ("V2D", (52, 52, 150)),
    "Vec3f": ("V3F", (30, 104, 210)),
    "Vec3d": ("V3D", (52, 52, 150)),
    "Vec4f": ("V4F", (30, 104, 210)),
    "Vec4d": ("V4D", (52, 52, 150)),
    "Matrix3f": ("M3", (84, 100, 112)),
    "Matrix4f": ("M4", (84, 100, 112)),
    "Matrix3d": ("M3D", (60, 72, 84)),
    "Matrix4d": ("M4D", (60, 72, 84)),
}


def partes(nombre):
    """('SF' | 'MF' | '', base, label, colour) of a type name; unknown bases get letters
    and a colour from the name."""
    prefijo = nombre[:2] if nombre[:2] in ("SF", "MF") else ""
    base = nombre[len(prefijo):]
    if base in BASES:
        etiqueta, color = BASES[base]
    else:
        mayusculas = "".join(ch for ch in base if ch.isupper() or ch.isdigit())
        etiqueta = (mayusculas or base.upper())[:3] or "?"
        resumen = hashlib.md5(nombre.encode("utf-8")).digest()
        color = (40 + resumen[0] % 150, 40 + resumen[1] % 150, 40 + resumen[2] % 150)
    return prefijo, base, etiqueta, color


def _tarjeta(L, x0, y0, x1, y1, color, etiqueta):
    L.rect_redondeado(x0, y0, x1, y1, 3, oscurecer(color, 0.45))
    L.rect_redondeado(x0 + 1, y0 + 1, x1 - 1, y1 - 1, 2.2, color)
    L.rect(x0 + 2, y0 + 1.5, x1 - 2, y0 + (y1 - y0) * 0.4, (255, 255, 255, 45))
    if not etiqueta:
        return
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    if etiqueta == "@":
        L.anillo(cx, cy, 5.2, 1.4, d.BLANCO)
        L.linea(cx, cy, cx, cy - 3.2, 1.3, d.BLANCO)
        L.linea(cx, cy, cx + 2.4, cy + 1, 1.3, d.BLANCO)
        return
    fuente = fuentes.NORMAL
    if fuentes.ancho_texto(etiqueta) > x1 - x0 - 4:
        fuente = fuentes.DIMINUTA
    alto = 7 if fuente is fuentes.NORMAL else 5
    fuentes.texto_centrado(L, cx, round(cy - alto / 2), etiqueta, d.BLANCO, fuente)


def icono_tipo(nombre, tam=20):
    prefijo, _, etiqueta, color = partes(nombre)
    L = Lienzo(tam, tam)
    if prefijo == "MF":
        _tarjeta(L, 6, 0, 20, 14, aclarar(color, 0.45), "")
        _tarjeta(L, 3, 3, 17, 17, aclarar(color, 0.2), "")
        _tarjeta(L, 0, 6, 14, 20, color, etiqueta)
    else:
        _tarjeta(L, 1, 1, 19, 19, color, etiqueta)
    return L.imagen()


def icono_tipo_indefinido(tam=20):
    """Default picture of a data type: a grey card with a question mark."""
    L = Lienzo(tam, tam)
    _tarjeta(L, 1, 1, 19, 19, (150, 150, 150), "?")
    return L.imagen()
