"""Checks of the written QVR catalogues, and the comparison with the X3D
node set that the X3D versus QVR check will find."""

import os
from collections import Counter

from qvr_layout import (
    PALABRA_HIJOS,
    PUNTOS,
    comprobar_bloque,
    leer_bloques,
    leer_lineas,
    linea_tipo,
)


# The import gives "fields" rows only to the nodes of the API files that
# need them, so no default node has that field.
SIN_CAMPO = {"fields"}


class ErrorCatalogo(Exception):
    pass


def _exigir(condicion, mensaje):
    if not condicion:
        raise ErrorCatalogo(mensaje)


def comprobar_copia(carpeta, nombre, copia):
    with open(os.path.join(carpeta, nombre), "rb") as a, open(os.path.join(carpeta, copia), "rb") as b:
        _exigir(a.read() == b.read(), f"{copia} differs from {nombre}")


def comprobar_cabecera(lineas):
    _exigir(lineas[0] == PUNTOS and lineas[2] == PUNTOS, "header: dotted lines")
    _exigir(len(lineas[1]) == 83, "header: title line is not 83 characters long")


def comprobar_tipos(ruta):
    lineas = leer_lineas(ruta)
    comprobar_cabecera(lineas)
    marca = lineas.index("<<<LISTADO DE TIPOS>>>")
    nombres = []
    hijos = {v.upper(): k for k, v in PALABRA_HIJOS.items()}
    for linea in lineas[marca + 4:]:
        _exigir(linea.strip(), f"{ruta}: blank line among the types")
        nombre, icono, palabra, ejemplo = linea.split(None, 3)
        _exigir(linea == linea_tipo(nombre, icono, hijos[palabra.upper()], ejemplo),
                f"type line out of layout: {linea!r}")
        _exigir(icono == f"T{nombre}.bmp", f"icon of {nombre}")
        nombres.append(nombre)
    _exigir(len(nombres) == len(set(nombres)), "duplicate type names")
    return nombres


def comprobar_nodos(ruta, tipos, relleno):
    lineas = leer_lineas(ruta)
    comprobar_cabecera(lineas)
    _, bloques = leer_bloques(lineas)
    nombres = Counter(n["nombre"] for _, n in bloques)
    repetidos = [k for k, v in nombres.items() if v > 1]
    _exigir(not repetidos, f"duplicate node names: {repetidos}")
    for crudo, n in bloques:
        comprobar_bloque(crudo, n, relleno)
        campos = [c[1] for c in n["campos"]]
        _exigir("containerField" in campos, f"{n['nombre']} has no containerField")
        contenedor = next(c for c in n["campos"] if c[1] == "containerField")
        _exigir(contenedor[0] == " - " and contenedor[2] == "SFString" and contenedor[3],
                f"{n['nombre']}: containerField must be an SFString field with a value")
        _exigir(len(campos) == len(set(campos)), f"{n['nombre']}: duplicate field names")
        for c in n["campos"]:
            _exigir(c[2] in tipos, f"{n['nombre']}.{c[1]}: type {c[2]} not in Tipos QVR.cfg")
            if c[0] in (" ->", "<- "):
                _exigir(c[3] == "", f"{n['nombre']}.{c[1]}: event with a default value")
        _exigir(n["icono"] == "N" + n["categoria"].replace(" ", "") + ".bmp", f"{n['nombre']}: icon")
        _exigir(n["imagen"] == "P" + n["categoria"].replace(" ", "") + ".bmp", f"{n['nombre']}: picture")
        _exigir(n["descripcion"], f"{n['nombre']}: no description")
    # Each default container must be a node-valued field of some node.
    nodales = {c[1] for _, n in bloques for c in n["campos"] if c[2] in ("SFNode", "MFNode")}
    for _, n in bloques:
        contenedor = next(c[3] for c in n["campos"] if c[1] == "containerField")
        _exigir(contenedor in nodales or contenedor in SIN_CAMPO,
                f"{n['nombre']}: no node has a field {contenedor}")
    return [n for _, n in bloques]


def comprobar(carpeta, tipos_esperados, relleno):
    tipos = comprobar_tipos(os.path.join(carpeta, "Tipos QVR.cfg"))
    _exigir(tipos == tipos_esperados, "type list differs from the table")
    comprobar_nodos(os.path.join(carpeta, "Nodos QVR.cfg"), set(tipos), relleno)
    comprobar_copia(carpeta, "Tipos QVR.cfg", "Tipos QVR VD.cfg")
    comprobar_copia(carpeta, "Nodos QVR.cfg", "Nodos QVR VD.cfg")
    with open(os.path.join(carpeta, "Nodos QVR.cfg"), "rb") as f:
        datos = f.read()
    _exigir(b"\xb7" in datos and "Descripción:".encode("cp1252") in datos, "not Windows-1252")


def informe(carpeta, x3d):
    _, bloques = leer_bloques(leer_lineas(os.path.join(carpeta, "Nodos QVR.cfg")))
    qvr = {n["nombre"]: n for _, n in bloques}
    categorias = Counter(n["categoria"] for n in qvr.values())
    print(f"QVR nodes: {len(qvr)}")
    for categoria, cuenta in categorias.items():
        print(f"  {categoria}: {cuenta}")
    if x3d is None:
        return
    x = {n["nombre"]: n for _, n in x3d}
    print("X3D nodes QVR lacks: " + " ".join(k for k in x if k not in qvr))
    print("QVR nodes X3D lacks: " + " ".join(k for k in qvr if k not in x))
    for nombre, n in qvr.items():
        if nombre not in x:
            continue
        campos_q = {c[1]: c for c in n["campos"]}
        campos_x = {c[1]: c for c in x[nombre]["campos"]}
        sin_q = [c for c in campos_x if c not in campos_q]
        sin_x = [c for c in campos_q if c not in campos_x]
        distintos = [c for c in campos_q if c in campos_x and campos_q[c] != campos_x[c]]
        if sin_q or sin_x or distintos:
            print(f"  {nombre}: X3D fields QVR lacks {sin_q}; QVR fields X3D lacks {sin_x};"
                  f" differing {distintos}")
