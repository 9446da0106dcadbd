"""24-bit uncompressed Windows bitmaps."""

import struct


def escribir_bmp(ruta, ancho, alto, rgb):
    """Writes RGB tuples (rows from the top) as a bottom-up 24-bit BMP."""
    relleno = (4 - (ancho * 3) % 4) % 4
    tam_fila = ancho * 3 + relleno
    tam_datos = tam_fila * alto
    cabecera = struct.pack("<2sIHHI", b"BM", 54 + tam_datos, 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, ancho, alto, 1, 24, 0, tam_datos, 2835, 2835, 0, 0)
    datos = bytearray()
    for y in range(alto - 1, -1, -1):
        for r, g, b in rgb[y * ancho:(y + 1) * ancho]:
            datos += bytes((b, g, r))
        datos += b"\0" * relleno
    with open(ruta, "wb") as f:
        f.write(cabecera + info + bytes(datos))


def leer_bmp(ruta):
    """Reads back a 24-bit BMP as (width, height, RGB tuples from the top)."""
    with open(ruta, "rb") as f:
        datos = f.read()
    if datos[:2] != b"BM":
        raise ValueError(ruta + ": not a BMP")
    desplazamiento = struct.unpack_from("<I", datos, 10)[0]
    _, ancho, alto, _, bits, compresion = struct.unpack_from("<IiiHHI", datos, 14)
    if bits != 24 or compresion != 0:
        raise ValueError(ruta + ": not an uncompressed 24-bit BMP")
    tam_fila = (ancho * 3 + 3) // 4 * 4
    rgb = []
    for y in range(alto - 1, -1, -1):
        fila = desplazamiento + y * tam_fila
        for x in range(ancho):
            b, g, r = datos[fila + 3 * x:fila + 3 * x + 3]
            rgb.append((r, g, b))
    return ancho, alto, rgb
