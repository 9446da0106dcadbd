"""Checks of the generator's file writers and catalogue scanning.

    python3 -m unittest discover -s generators/images -p pruebas.py
"""

import os
import random
import tempfile
import unittest

import animaciones
import catalogos
import gif
from bmp import escribir_bmp, leer_bmp


class PruebaLZW(unittest.TestCase):
    def test_ida_y_vuelta(self):
        azar = random.Random(7)
        casos = [[0], [5, 5], [1, 2, 3] * 3, [0] * 70000,
                 # Enough distinct strings to fill the table and force clear codes.
                 [azar.randrange(256) for _ in range(30000)],
                 [azar.randrange(3) for _ in range(50000)]]
        for datos in casos:
            with self.subTest(largo=len(datos)):
                comprimido = gif.comprimir_lzw(datos)
                self.assertEqual(gif.descomprimir_lzw(comprimido, 8, len(datos)), datos)


class PruebaGIF(unittest.TestCase):
    def test_fotogramas_con_diferencias_y_sin_cambios(self):
        ancho, alto = 7, 5
        rojo, azul, verde = (255, 0, 0), (0, 0, 255), (0, 200, 0)
        primero = [azul] * (ancho * alto)
        segundo = primero[:]
        segundo[3 * ancho + 4] = rojo
        tercero = segundo[:]  # unchanged frame
        cuarto = [verde] * (ancho * alto)
        fotogramas = [primero, segundo, tercero, cuarto]
        with tempfile.TemporaryDirectory() as carpeta:
            ruta = os.path.join(carpeta, "clip.cfg")
            gif.escribir_gif(ruta, ancho, alto, fotogramas, 5, False)
            w, h, leidos, bucle = gif.leer_gif(ruta)
        self.assertEqual((w, h, bucle), (ancho, alto, False))
        self.assertEqual(leidos, fotogramas)

    def test_mas_de_255_colores_se_reducen(self):
        fotograma = [(i % 256, (i * 7) % 256, (i * 13) % 256) for i in range(4000)]
        paleta, mapa = gif.paleta_de([fotograma])
        self.assertLessEqual(len(paleta), 255)
        self.assertEqual(set(mapa), set(fotograma))


class PruebaBMP(unittest.TestCase):
    def test_filas_con_relleno(self):
        for ancho in (1, 2, 3, 4, 5):
            pixeles = [(x * 40, y * 60, 7) for y in range(3) for x in range(ancho)]
            with tempfile.TemporaryDirectory() as carpeta:
                ruta = os.path.join(carpeta, "a.bmp")
                escribir_bmp(ruta, ancho, 3, pixeles)
                tam = os.path.getsize(ruta)
                self.assertEqual(leer_bmp(ruta), (ancho, 3, pixeles))
            self.assertEqual(tam, 54 + 3 * ((ancho * 3 + 3) // 4 * 4))


class PruebaSuma(unittest.TestCase):
    def test_bytes_con_signo_y_vuelta_a_32_bits(self):
        with tempfile.TemporaryDirectory() as carpeta:
            ruta = os.path.join(carpeta, "x")
            with open(ruta, "wb") as f:
                f.write(bytes([1, 127, 128, 255]))
            self.assertEqual(animaciones.suma_bytes(ruta), 1 + 127 - 128 - 1)


class PruebaCatalogos(unittest.TestCase):
    def test_nombres_de_los_catalogos(self):
        nodos = ("cabecera\r\n<<<LISTADO DE NODOS>>>\r\n<<<Nodo>>>\r\n"
                 "    Nombre:          Box\r\n    Icono:           NGeometries.bmp\r\n"
                 "    Imagen:          PGeometries.bmp\r\n"
                 "<<<Nodo>>>\r\n    Icono:           ..\\..\\fuera.bmp\r\n"
                 "    Imagen:          Nueva imagen.bmp\r\n")
        tipos = ("x\r\n<<<LISTADO DE TIPOS>>>\r\n---\r\n  TIPO  ICONO\r\n---  ---\r\n"
                 "SFVec3f            TSFVec3f.bmp            Ninguno        0 1 2\r\n"
                 "\r\n"
                 "SFRaro\r\n"
                 "MFNode             -                       MFNode         [ ]\r\n")
        with tempfile.TemporaryDirectory() as carpeta:
            with open(os.path.join(carpeta, "Nodos X3D.cfg"), "w", encoding="cp1252") as f:
                f.write(nodos)
            with open(os.path.join(carpeta, "Tipos QVR.cfg"), "w", encoding="cp1252") as f:
                f.write(tipos)
            iconos, imagenes, tipos_, ignorados = catalogos.recoger(carpeta)
        self.assertEqual(iconos, ["NGeometries.bmp"])
        self.assertEqual(imagenes, ["PGeometries.bmp", "Nueva imagen.bmp"])
        self.assertEqual(tipos_, ["TSFVec3f.bmp"])
        self.assertEqual(ignorados, ["..\\..\\fuera.bmp"])


if __name__ == "__main__":
    unittest.main()
