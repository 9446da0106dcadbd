"""RGBA PNG files (for pictures that need transparency)."""

import struct
import zlib


def _bloque(tipo, datos):
    crc = zlib.crc32(tipo + datos) & 0xFFFFFFFF
    return struct.pack(">I", len(datos)) + tipo + datos + struct.pack(">I", crc)


def escribir_png(ruta, ancho, alto, rgba):
    crudo = bytearray()
    for y in range(alto):
        crudo.append(0)
        for pixel in rgba[y * ancho:(y + 1) * ancho]:
            crudo += bytes(pixel)
    ihdr = struct.pack(">IIBBBBB", ancho, alto, 8, 6, 0, 0, 0)
    with open(ruta, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + _bloque(b"IHDR", ihdr) +
                _bloque(b"IDAT", zlib.compress(bytes(crudo), 9)) + _bloque(b"IEND", b""))
