"""Picture names used by the node and type catalogues in the configuration folder."""

import os

CATALOGOS_NODOS = ("Nodos X3D.cfg", "Nodos QVR.cfg", "Nodos X3D VD.cfg", "Nodos QVR VD.cfg")
CATALOGOS_TIPOS = ("Tipos X3D.cfg", "Tipos QVR.cfg", "Tipos X3D VD.cfg", "Tipos QVR VD.cfg")
MARCA_TIPOS = "<<<LISTADO DE TIPOS>>>"


def _lineas(ruta):
    with open(ruta, "rb") as f:
        datos = f.read()
    try:
        texto = datos.decode("utf-8")
    except UnicodeDecodeError:
        texto = datos.decode("cp1252", errors="replace")
    return texto.splitlines()


def _resto(linea):
    """The line without its first word, leading and trailing spaces removed."""
    linea = linea.lstrip(" ")
    corte = linea.find(" ")
    return "" if corte < 0 else linea[corte:].strip(" ")


def nombre_valido(nombre):
    """A plain file name inside the images folder: no folders, no hidden or empty names."""
    return bool(nombre) and nombre != "-" and "/" not in nombre and "\\" not in nombre \
        and not nombre.startswith(".") and all(ord(c) >= 32 for c in nombre)


def nombres_de_nodos(ruta):
    """(icons, pictures) named by the "Icono:" and "Imagen:" lines of a node catalogue."""
    iconos, imagenes = [], []
    for linea in _lineas(ruta):
        limpia = linea.lstrip(" ")
        if limpia.startswith("Icono:"):
            iconos.append(_resto(linea))
        elif limpia.startswith("Imagen:"):
            imagenes.append(_resto(linea))
    return iconos, imagenes


def nombres_de_tipos(ruta):
    """Icon words (second word of each type line after the marker) of a type catalogue."""
    lineas = _lineas(ruta)
    for i, linea in enumerate(lineas):
        if MARCA_TIPOS in linea:
            break
    else:
        return []
    iconos = []
    for linea in lineas[i + 4:]:
        palabras = linea.split(" ")
        palabras = [p for p in palabras if p]
        if len(palabras) >= 2 and linea.strip(" \t\r\n\x00"):
            iconos.append(palabras[1])
    return iconos


def recoger(carpeta_config):
    """Names found in the catalogues present: (node icons, node pictures, type icons, ignored)."""
    iconos, imagenes, tipos, ignorados = [], [], [], []

    def anadir(lista, nombre):
        if not nombre_valido(nombre):
            if nombre and nombre != "-":
                ignorados.append(nombre)
        elif nombre not in lista:
            lista.append(nombre)

    for nombre in CATALOGOS_NODOS:
        ruta = os.path.join(carpeta_config, nombre)
        if os.path.isfile(ruta):
            i, p = nombres_de_nodos(ruta)
            for n in i:
                anadir(iconos, n)
            for n in p:
                anadir(imagenes, n)
    for nombre in CATALOGOS_TIPOS:
        ruta = os.path.join(carpeta_config, nombre)
        if os.path.isfile(ruta):
            for n in nombres_de_tipos(ruta):
                anadir(tipos, n)
    return iconos, imagenes, tipos, ignorados
