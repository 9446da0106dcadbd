#!/usr/bin/env python3
"""Writes every picture of data/Images and the four about-box clips of data/Config.

Run it again after the catalogues change: it also draws every icon and picture that the
node and type catalogues name.

    python3 generators/images/generar.py [--datos DIR] [--sin-clips] [--solo NAME ...]
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import animaciones  # noqa: E402
import arbol  # noqa: E402
import botones  # noqa: E402
import catalogos  # noqa: E402
import logos  # noqa: E402
import nodos  # noqa: E402
import tipos  # noqa: E402
import ventanas  # noqa: E402
from bmp import escribir_bmp  # noqa: E402
from png import escribir_png  # noqa: E402

TIPOS_X3D = [p + b for b in ("Bool", "Color", "ColorRGBA", "Double", "Float", "Image", "Int32",
                             "Node", "Rotation", "String", "Time", "Vec2d", "Vec2f", "Vec3d",
                             "Vec3f") for p in ("SF", "MF")]
TIPOS_MATRICES = ["SFMatrix3f", "SFMatrix4f", "MFMatrix3f", "MFMatrix4f"]

BLANCO = (255, 255, 255)


def imagenes_fijas():
    """name -> function giving the picture, for every picture that is not named by a
    catalogue."""
    fijas = {
        "ImgGenQVR.bmp": lambda: logos.logo("QVR"),
        "ImgGenX3D.bmp": lambda: logos.logo("X3D"),
        "Nodo QVR.bmp": lambda: nodos.icono_defecto("QVR"),
        "Nodo X3D.bmp": lambda: nodos.icono_defecto("X3D"),
        "tipo.bmp": tipos.icono_tipo_indefinido,
        "NodoArbol.bmp": arbol.nodo,
        "NodoGenericoArbol.bmp": arbol.nodo_generico,
        "Blanco20.bmp": arbol.blanco,
        "X3D_20.bmp": arbol.raiz_x3d,
        "QVR_20.bmp": arbol.raiz_qvr,
        "Rutado20.bmp": arbol.rutado,
        "Comentario20.bmp": arbol.comentario,
        "USE20.bmp": arbol.use,
        "proto.bmp": arbol.proto,
        "RutadoNinguno.bmp": lambda: arbol.acceso(0),
        "RutadoSalida.bmp": lambda: arbol.acceso(1),
        "RutadoEntrada.bmp": lambda: arbol.acceso(2),
        "RutadoEntradaSalida.bmp": lambda: arbol.acceso(3),
        "Inicio.bmp": ventanas.inicio,
        "InicioVersion.bmp": ventanas.inicio_version,
        "SobreFondo.bmp": ventanas.sobre_fondo,
        "SobreLogo.bmp": ventanas.sobre_logo,
        "SobreCuadro.bmp": ventanas.sobre_cuadro,
        "SobreDerechos.png": ventanas.sobre_derechos,
        "Objetos.bmp": ventanas.objetos,
        "Sonidos.bmp": ventanas.sonidos,
        "Texturas.bmp": ventanas.texturas,
        "Fondosel.bmp": ventanas.fondo_seleccion,
        "Progreso1.png": lambda: ventanas.progreso(0),
        "Progreso2.png": lambda: ventanas.progreso(1),
        "Progreso3.png": lambda: ventanas.progreso(2),
        "EscenaX3D48.png": lambda: ventanas.escena("X3D"),
        "EscenaQVR48.png": lambda: ventanas.escena("QVR"),
        "Flecha.png": ventanas.flecha_grande,
        "Bombilla.png": ventanas.bombilla,
        "Anterior.png": lambda: ventanas.paso(-1),
        "Siguiente.png": lambda: ventanas.paso(1),
    }
    for tam in (20, 48):
        fijas["Correcto%d.png" % tam] = (lambda t: lambda: ventanas.correcto(t))(tam)
        fijas["Aviso%d.png" % tam] = (lambda t: lambda: ventanas.aviso(t))(tam)
        fijas["Parar%d.png" % tam] = (lambda t: lambda: ventanas.parar(t))(tam)
    for orden in botones.BOTONES:
        for tam in (20, 32):
            fijas["Btn%s%d.png" % (orden, tam)] = \
                (lambda n, t: lambda: botones.boton(n, t))(orden, tam)
    for nombre, orden in botones.NOMBRES_BMP.items():
        fijas[nombre] = (lambda n: lambda: botones.boton(n, 32))(orden)
    fijas["Derechos.bmp"] = ventanas.derechos_banda
    for nombre in TIPOS_X3D + TIPOS_MATRICES:
        fijas["T%s.bmp" % nombre] = (lambda n: lambda: tipos.icono_tipo(n))(nombre)
    for categoria in nodos.CATEGORIAS:
        c = nodos.clave(categoria)
        fijas["N%s.bmp" % c] = (lambda n: lambda: nodos.icono_nodo(n))(c)
        fijas["P%s.bmp" % c] = (lambda n: lambda: nodos.imagen_nodo(n))(c)
    return fijas


def _raiz(nombre):
    return os.path.splitext(nombre)[0]


def imagenes_de_catalogos(carpeta_config, conocidas):
    """Pictures for the catalogue names not drawn yet, judged by the names' forms."""
    iconos, imagenes, tipos_, ignorados = catalogos.recoger(carpeta_config)
    nuevas = {}

    def dibujo_nodo(nombre, grande):
        raiz = _raiz(nombre)
        if raiz[:1] in "NP" and len(raiz) > 1 and raiz[1].isupper():
            raiz = raiz[1:]
        if grande:
            return lambda: nodos.imagen_nodo(raiz)
        return lambda: nodos.icono_nodo(raiz)

    for nombre in iconos:
        if nombre not in conocidas and nombre not in nuevas:
            nuevas[nombre] = dibujo_nodo(nombre, _raiz(nombre).startswith("P"))
    for nombre in imagenes:
        if nombre not in conocidas and nombre not in nuevas:
            nuevas[nombre] = dibujo_nodo(nombre, not _raiz(nombre).startswith("N"))
    for nombre in tipos_:
        if nombre not in conocidas and nombre not in nuevas:
            raiz = _raiz(nombre)
            if raiz.startswith("T") and raiz[1:3] in ("SF", "MF"):
                raiz = raiz[1:]
            nuevas[nombre] = (lambda n: lambda: tipos.icono_tipo(n))(raiz)
    return nuevas, ignorados


def guardar(ruta, imagen):
    if ruta.lower().endswith(".png"):
        escribir_png(ruta, imagen.ancho, imagen.alto, imagen.pixeles)
        return
    fondo = botones.CARA_BOTON if os.path.basename(ruta) in botones.NOMBRES_BMP else BLANCO
    escribir_bmp(ruta, imagen.ancho, imagen.alto, imagen.sobre(fondo))


def main():
    raiz = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--datos", default=os.path.join(raiz, "data"),
                        help="data folder holding Images/ and Config/")
    parser.add_argument("--sin-clips", action="store_true", help="skip the four clips")
    parser.add_argument("--solo", nargs="*", help="write only these picture names")
    args = parser.parse_args()

    carpeta_imagenes = os.path.join(args.datos, "Images")
    carpeta_config = os.path.join(args.datos, "Config")
    os.makedirs(carpeta_imagenes, exist_ok=True)
    os.makedirs(carpeta_config, exist_ok=True)

    trabajos = imagenes_fijas()
    nuevas, ignorados = imagenes_de_catalogos(carpeta_config, trabajos)
    trabajos.update(nuevas)
    for nombre in ignorados:
        print("ignored catalogue picture name (not a plain file name): %r" % nombre)
    for nombre in sorted(nuevas):
        print("from the catalogues: " + nombre)

    for nombre in sorted(trabajos):
        if args.solo and nombre not in args.solo:
            continue
        guardar(os.path.join(carpeta_imagenes, nombre), trabajos[nombre]())
    print("%d pictures in %s" % (len(trabajos), carpeta_imagenes))

    if args.sin_clips:
        return
    for nombre in animaciones.CLIPS:
        ruta = os.path.join(carpeta_config, nombre)
        animaciones.escribir_clip(ruta, nombre)
        print("%-18s %6d bytes  byte sum %d" % (nombre, os.path.getsize(ruta),
                                                animaciones.suma_bytes(ruta)))


if __name__ == "__main__":
    main()
