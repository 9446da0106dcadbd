"""Animated GIF files: palette, LZW compression and frame differences.

Every frame after the first stores only the rectangle that changed, with unchanged pixels
transparent, so that clips with small moving parts stay small.
"""

import struct

TRANSPARENTE = 255


def _cortar_mediana(histograma, maximo):
    """Median cut: at most `maximo` colours, each colour mapped to the mean of its box."""
    cajas = [list(histograma.items())]
    while len(cajas) < maximo:
        mejor, eje, extension = -1, 0, 0
        for i, caja in enumerate(cajas):
            if len(caja) < 2:
                continue
            for canal in range(3):
                valores = [c[canal] for c, _ in caja]
                rango = max(valores) - min(valores)
                if rango > extension:
                    mejor, eje, extension = i, canal, rango
        if mejor < 0:
            break
        caja = sorted(cajas.pop(mejor), key=lambda item: item[0][eje])
        total = sum(n for _, n in caja)
        acumulado, corte = 0, 1
        for j, (_, n) in enumerate(caja):
            acumulado += n
            if acumulado * 2 >= total:
                corte = min(max(1, j + 1), len(caja) - 1)
                break
        cajas.append(caja[:corte])
        cajas.append(caja[corte:])
    paleta, mapa = [], {}
    for caja in cajas:
        total = sum(n for _, n in caja)
        media = tuple(round(sum(c[k] * n for c, n in caja) / total) for k in range(3))
        for c, _ in caja:
            mapa[c] = len(paleta)
        paleta.append(media)
    return paleta, mapa


def paleta_de(fotogramas):
    """A palette of at most 255 colours (index 255 stays free for transparency)."""
    histograma = {}
    for fotograma in fotogramas:
        for c in fotograma:
            histograma[c] = histograma.get(c, 0) + 1
    if len(histograma) <= TRANSPARENTE:
        paleta = sorted(histograma)
        return paleta, {c: i for i, c in enumerate(paleta)}
    return _cortar_mediana(histograma, TRANSPARENTE)


def comprimir_lzw(indices, bits_minimos=8):
    borrar = 1 << bits_minimos
    fin = borrar + 1
    salida = bytearray()
    acumulador = 0
    ocupados = 0
    tam = bits_minimos + 1

    def emitir(codigo):
        nonlocal acumulador, ocupados
        acumulador |= codigo << ocupados
        ocupados += tam
        while ocupados >= 8:
            salida.append(acumulador & 0xFF)
            acumulador >>= 8
            ocupados -= 8

    tabla = {}
    siguiente = fin + 1
    emitir(borrar)
    prefijo = indices[0]
    for k in indices[1:]:
        clave = (prefijo << 8) | k
        codigo = tabla.get(clave)
        if codigo is not None:
            prefijo = codigo
            continue
        emitir(prefijo)
        if siguiente < 4096:
            tabla[clave] = siguiente
            siguiente += 1
            if siguiente > (1 << tam) and tam < 12:
                tam += 1
        else:
            emitir(borrar)
            tabla = {}
            siguiente = fin + 1
            tam = bits_minimos + 1
        prefijo = k
    emitir(prefijo)
    emitir(fin)
    if ocupados:
        salida.append(acumulador & 0xFF)
    return bytes(salida)


def _subbloques(datos):
    salida = bytearray()
    for i in range(0, len(datos), 255):
        trozo = datos[i:i + 255]
        salida.append(len(trozo))
        salida += trozo
    salida.append(0)
    return bytes(salida)


def _diferencia(ancho, alto, anterior, actual):
    """Bounding box of the pixels that differ, or None."""
    x0, y0, x1, y1 = ancho, alto, -1, -1
    for y in range(alto):
        base = y * ancho
        fila_a = anterior[base:base + ancho]
        fila_b = actual[base:base + ancho]
        if fila_a == fila_b:
            continue
        xs = [x for x in range(ancho) if fila_a[x] != fila_b[x]]
        x0, x1 = min(x0, xs[0]), max(x1, xs[-1])
        y0, y1 = min(y0, y), max(y1, y)
    if x1 < 0:
        return None
    return x0, y0, x1 + 1, y1 + 1


def escribir_gif(ruta, ancho, alto, fotogramas, retardo, bucle):
    """Frames are lists of RGB tuples; `retardo` in hundredths of a second (an int or a
    list per frame); `bucle` True repeats forever, False plays once."""
    paleta, mapa = paleta_de(fotogramas)
    retardos = retardo if isinstance(retardo, list) else [retardo] * len(fotogramas)
    salida = bytearray(b"GIF89a")
    salida += struct.pack("<HHBBB", ancho, alto, 0xF7, 0, 0)
    tabla = list(paleta) + [(0, 0, 0)] * (256 - len(paleta))
    for c in tabla:
        salida += bytes(c)
    if bucle:
        salida += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00"
    anterior = None
    for n, fotograma in enumerate(fotogramas):
        indices = [mapa[c] for c in fotograma]
        if anterior is None:
            caja = (0, 0, ancho, alto)
        else:
            caja = _diferencia(ancho, alto, anterior, indices) or (0, 0, 1, 1)
        x0, y0, x1, y1 = caja
        datos = []
        for y in range(y0, y1):
            for x in range(x0, x1):
                i = y * ancho + x
                if anterior is not None and anterior[i] == indices[i]:
                    datos.append(TRANSPARENTE)
                else:
                    datos.append(indices[i])
        transparente = 1 if anterior is not None else 0
        salida += struct.pack("<BBBBHBB", 0x21, 0xF9, 4, (1 << 2) | transparente, retardos[n],
                              TRANSPARENTE, 0)
        salida += struct.pack("<BHHHHB", 0x2C, x0, y0, x1 - x0, y1 - y0, 0)
        salida.append(8)
        salida += _subbloques(comprimir_lzw(datos))
        anterior = indices
    salida.append(0x3B)
    with open(ruta, "wb") as f:
        f.write(salida)


# --- reading back, to check what was written ------------------------------------


def descomprimir_lzw(datos, bits_minimos, cantidad):
    borrar = 1 << bits_minimos
    fin = borrar + 1
    tam = bits_minimos + 1
    tabla = [[i] for i in range(borrar)] + [None, None]
    salida = []
    acumulador = ocupados = pos = 0
    previo = None
    while len(salida) < cantidad:
        while ocupados < tam:
            if pos >= len(datos):
                raise ValueError("LZW data ends early")
            acumulador |= datos[pos] << ocupados
            pos += 1
            ocupados += 8
        codigo = acumulador & ((1 << tam) - 1)
        acumulador >>= tam
        ocupados -= tam
        if codigo == borrar:
            tam = bits_minimos + 1
            tabla = tabla[:fin + 1]
            previo = None
            continue
        if codigo == fin:
            break
        if previo is None:
            entrada = tabla[codigo]
        elif codigo < len(tabla):
            entrada = tabla[codigo]
            if len(tabla) < 4096:
                tabla.append(previo + [entrada[0]])
        elif codigo == len(tabla):
            entrada = previo + [previo[0]]
            tabla.append(entrada)
        else:
            raise ValueError("LZW code out of range")
        salida.extend(entrada)
        previo = entrada
        if len(tabla) == (1 << tam) and tam < 12:
            tam += 1
    return salida


def leer_gif(ruta):
    """Decodes a GIF written by `escribir_gif`: (width, height, full RGB frames, loops)."""
    with open(ruta, "rb") as f:
        datos = f.read()
    if datos[:6] not in (b"GIF87a", b"GIF89a"):
        raise ValueError(ruta + ": not a GIF")
    ancho, alto, campos = struct.unpack_from("<HHB", datos, 6)
    pos = 13
    paleta = []
    if campos & 0x80:
        n = 2 << (campos & 7)
        paleta = [tuple(datos[pos + 3 * i:pos + 3 * i + 3]) for i in range(n)]
        pos += 3 * n
    lienzo = [paleta[0]] * (ancho * alto)
    fotogramas, bucle, transparente = [], False, None
    while True:
        marca = datos[pos]
        pos += 1
        if marca == 0x3B:
            break
        if marca == 0x21:
            etiqueta = datos[pos]
            pos += 1
            bloque = bytearray()
            while datos[pos]:
                bloque += datos[pos + 1:pos + 1 + datos[pos]]
                pos += 1 + datos[pos]
            pos += 1
            if etiqueta == 0xF9:
                transparente = bloque[3] if bloque[0] & 1 else None
            elif etiqueta == 0xFF and bloque.startswith(b"NETSCAPE2.0"):
                bucle = True
            continue
        if marca != 0x2C:
            raise ValueError("unknown block")
        x0, y0, w, h, _ = struct.unpack_from("<HHHHB", datos, pos)
        pos += 9
        bits = datos[pos]
        pos += 1
        comprimido = bytearray()
        while datos[pos]:
            comprimido += datos[pos + 1:pos + 1 + datos[pos]]
            pos += 1 + datos[pos]
        pos += 1
        indices = descomprimir_lzw(bytes(comprimido), bits, w * h)
        if len(indices) != w * h:
            raise ValueError("frame has %d pixels, expected %d" % (len(indices), w * h))
        for j in range(h):
            for i in range(w):
                k = indices[j * w + i]
                if k != transparente:
                    lienzo[(y0 + j) * ancho + x0 + i] = paleta[k]
        fotogramas.append(lienzo[:])
        transparente = None
    return ancho, alto, fotogramas, bucle
