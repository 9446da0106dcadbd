"""Supersampled RGBA canvas: shapes are sampled on a finer grid and averaged on output.

Coordinates are in output pixels (floats allowed), multiplied by the canvas unit `k`
so that one drawing routine can be rendered at several sizes.
"""

import math
from contextlib import contextmanager


def _rgba(color):
    if len(color) == 3:
        return color[0], color[1], color[2], 255
    return color


class Imagen:
    """A finished picture: straight-alpha RGBA pixels, row by row from the top."""

    def __init__(self, ancho, alto, pixeles):
        self.ancho = ancho
        self.alto = alto
        self.pixeles = pixeles

    def sobre(self, fondo):
        """The picture composed over an opaque background colour, as RGB tuples."""
        fr, fg, fb = fondo[:3]
        salida = []
        for r, g, b, a in self.pixeles:
            if a == 255:
                salida.append((r, g, b))
            else:
                t = a / 255.0
                salida.append((round(r * t + fr * (1 - t)), round(g * t + fg * (1 - t)),
                               round(b * t + fb * (1 - t))))
        return salida


class Lienzo:
    def __init__(self, ancho, alto, fondo=(255, 255, 255, 255), escala=4):
        self.ancho = ancho
        self.alto = alto
        self.e = escala
        self.W = ancho * escala
        self.H = alto * escala
        self.k = 1.0
        self.dx = 0.0
        self.dy = 0.0
        r, g, b, a = _rgba(fondo)
        t = a / 255.0
        n = self.W * self.H
        self.r = [r * t] * n
        self.g = [g * t] * n
        self.b = [b * t] * n
        self.a = [t] * n
        self.recorte = None

    def copia(self):
        otro = Lienzo.__new__(Lienzo)
        otro.__dict__.update(self.__dict__)
        otro.r = self.r[:]
        otro.g = self.g[:]
        otro.b = self.b[:]
        otro.a = self.a[:]
        return otro

    def unidad(self, k, dx=0.0, dy=0.0):
        """Logical unit in output pixels and offset (output pixels) of the origin."""
        self.k = k
        self.dx = dx
        self.dy = dy

    @contextmanager
    def caja(self, x, y, tam, base=100.0):
        """Draw in a square of side `tam` at (x, y) with coordinates 0..`base` inside."""
        k, dx, dy = self.k, self.dx, self.dy
        self.k = k * tam / base
        self.dx = dx + x * k
        self.dy = dy + y * k
        try:
            yield
        finally:
            self.k, self.dx, self.dy = k, dx, dy

    def recortar(self, x0, y0, x1, y1):
        """Limit drawing to a rectangle in logical coordinates; None removes the limit."""
        if x0 is None:
            self.recorte = None
            return
        e = self.e
        self.recorte = (int(round(self._x(x0) * e)), int(round(self._y(y0) * e)),
                        int(round(self._x(x1) * e)), int(round(self._y(y1) * e)))

    def _x(self, x):
        return x * self.k + self.dx

    def _y(self, y):
        return y * self.k + self.dy

    # --- spans -----------------------------------------------------------------

    def _limites(self):
        if self.recorte:
            x0, y0, x1, y1 = self.recorte
            return max(0, x0), max(0, y0), min(self.W, x1), min(self.H, y1)
        return 0, 0, self.W, self.H

    def _tramo(self, fila, xa, xb, color):
        """Fill subpixels of one subpixel row whose centres lie in [xa, xb) (subpixel units)."""
        cx0, _, cx1, _ = self._limites()
        i0 = max(cx0, int(math.ceil(xa - 0.5)))
        i1 = min(cx1, int(math.ceil(xb - 0.5)))
        if i1 <= i0:
            return
        cr, cg, cb, ca = color
        base = fila * self.W
        s0, s1 = base + i0, base + i1
        n = i1 - i0
        if ca >= 1.0:
            self.r[s0:s1] = [cr] * n
            self.g[s0:s1] = [cg] * n
            self.b[s0:s1] = [cb] * n
            self.a[s0:s1] = [1.0] * n
            return
        q = 1.0 - ca
        r, g, b, a = self.r, self.g, self.b, self.a
        for i in range(s0, s1):
            r[i] = cr + r[i] * q
            g[i] = cg + g[i] * q
            b[i] = cb + b[i] * q
            a[i] = ca + a[i] * q

    @staticmethod
    def _premult(color):
        r, g, b, a = _rgba(color)
        t = a / 255.0
        return (r * t, g * t, b * t, t)

    def _filas(self, ymin, ymax):
        """Subpixel rows whose centres lie between two output-pixel ordinates."""
        e = self.e
        _, cy0, _, cy1 = self._limites()
        f0 = max(cy0, int(math.ceil(ymin * e - 0.5)))
        f1 = min(cy1, int(math.ceil(ymax * e - 0.5)))
        return range(f0, f1)

    # --- shapes ----------------------------------------------------------------

    def rect(self, x0, y0, x1, y1, color):
        c = self._premult(color)
        e = self.e
        X0, X1 = sorted((self._x(x0), self._x(x1)))
        Y0, Y1 = sorted((self._y(y0), self._y(y1)))
        for fila in self._filas(Y0, Y1):
            self._tramo(fila, X0 * e, X1 * e, c)

    def marco(self, x0, y0, x1, y1, grosor, color):
        """Rectangle outline drawn inside the given bounds."""
        self.rect(x0, y0, x1, y0 + grosor, color)
        self.rect(x0, y1 - grosor, x1, y1, color)
        self.rect(x0, y0 + grosor, x0 + grosor, y1 - grosor, color)
        self.rect(x1 - grosor, y0 + grosor, x1, y1 - grosor, color)

    def poligono(self, puntos, color):
        """Even-odd fill of one or several closed outlines (a list of point lists or one)."""
        if not puntos:
            return
        contornos = puntos if isinstance(puntos[0][0], (list, tuple)) else [puntos]
        e = self.e
        aristas = []
        ymin, ymax = float("inf"), float("-inf")
        for contorno in contornos:
            pts = [(self._x(x) * e, self._y(y) * e) for x, y in contorno]
            for i in range(len(pts)):
                xa, ya = pts[i]
                xb, yb = pts[(i + 1) % len(pts)]
                if ya == yb:
                    continue
                if ya > yb:
                    xa, ya, xb, yb = xb, yb, xa, ya
                aristas.append((ya, yb, xa, (xb - xa) / (yb - ya)))
                ymin = min(ymin, ya)
                ymax = max(ymax, yb)
        if not aristas:
            return
        c = self._premult(color)
        for fila in self._filas(ymin / e, ymax / e):
            yc = fila + 0.5
            cortes = sorted(xa + (yc - ya) * m for ya, yb, xa, m in aristas if ya <= yc < yb)
            for i in range(0, len(cortes) - 1, 2):
                self._tramo(fila, cortes[i], cortes[i + 1], c)

    def elipse(self, cx, cy, rx, ry, color, rx_int=0.0, ry_int=0.0):
        """Filled ellipse; with inner radii, a ring."""
        c = self._premult(color)
        e = self.e
        X, Y = self._x(cx) * e, self._y(cy) * e
        RX, RY = rx * self.k * e, ry * self.k * e
        IX, IY = rx_int * self.k * e, ry_int * self.k * e
        if RX <= 0 or RY <= 0:
            return
        for fila in self._filas((Y - RY) / e, (Y + RY) / e):
            d = (fila + 0.5 - Y) / RY
            if abs(d) >= 1:
                continue
            ancho = RX * math.sqrt(1 - d * d)
            if IX > 0 and IY > 0 and abs(fila + 0.5 - Y) < IY:
                di = (fila + 0.5 - Y) / IY
                interior = IX * math.sqrt(1 - di * di)
                self._tramo(fila, X - ancho, X - interior, c)
                self._tramo(fila, X + interior, X + ancho, c)
            else:
                self._tramo(fila, X - ancho, X + ancho, c)

    def circulo(self, cx, cy, r, color):
        self.elipse(cx, cy, r, r, color)

    def anillo(self, cx, cy, r, grosor, color):
        self.elipse(cx, cy, r, r, color, r - grosor, r - grosor)

    def linea(self, x0, y0, x1, y1, grosor, color, redondo=True):
        lx, ly = x1 - x0, y1 - y0
        largo = math.hypot(lx, ly)
        if largo > 0:
            nx, ny = -ly / largo * grosor / 2, lx / largo * grosor / 2
            self.poligono([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny),
                           (x0 - nx, y0 - ny)], color)
        if redondo:
            self.circulo(x0, y0, grosor / 2, color)
            self.circulo(x1, y1, grosor / 2, color)

    def trazo(self, puntos, grosor, color, redondo=True):
        """Polyline with round joins. With a translucent colour the joins overlap."""
        for (xa, ya), (xb, yb) in zip(puntos, puntos[1:]):
            self.linea(xa, ya, xb, yb, grosor, color, False)
        if redondo:
            for x, y in puntos:
                self.circulo(x, y, grosor / 2, color)

    def arco(self, cx, cy, r, grosor, a0, a1, color, pasos=24):
        """Thick arc between two angles in degrees (0 = right, counter-clockwise, y down)."""
        exterior, interior = [], []
        for i in range(pasos + 1):
            t = math.radians(a0 + (a1 - a0) * i / pasos)
            for lista, radio in ((exterior, r + grosor / 2), (interior, r - grosor / 2)):
                lista.append((cx + radio * math.cos(t), cy - radio * math.sin(t)))
        self.poligono(exterior + interior[::-1], color)

    def rect_redondeado(self, x0, y0, x1, y1, radio, color):
        self.poligono(contorno_redondeado(x0, y0, x1, y1, radio), color)

    def degradado(self, x0, y0, x1, y1, color0, color1, vertical=True):
        """Linear gradient between two colours over a rectangle."""
        e = self.e
        X0, X1 = self._x(x0), self._x(x1)
        Y0, Y1 = self._y(y0), self._y(y1)
        if vertical:
            filas = self._filas(Y0, Y1)
            for fila in filas:
                t = min(1.0, max(0.0, ((fila + 0.5) / e - Y0) / max(1e-9, Y1 - Y0)))
                self._tramo(fila, X0 * e, X1 * e, self._premult(mezcla(color0, color1, t)))
        else:
            pasos = max(1, int(round((X1 - X0) * e)))
            for i in range(pasos):
                t = (i + 0.5) / pasos
                c = self._premult(mezcla(color0, color1, t))
                xa = X0 * e + i
                for fila in self._filas(Y0, Y1):
                    self._tramo(fila, xa, xa + 1, c)

    # --- output ----------------------------------------------------------------

    def imagen(self):
        e = self.e
        n = e * e
        W = self.W
        r, g, b, a = self.r, self.g, self.b, self.a
        pixeles = []
        for y in range(self.alto):
            filas = [(y * e + j) * W for j in range(e)]
            for x in range(self.ancho):
                sr = sg = sb = sa = 0.0
                for base in filas:
                    i0 = base + x * e
                    sr += sum(r[i0:i0 + e])
                    sg += sum(g[i0:i0 + e])
                    sb += sum(b[i0:i0 + e])
                    sa += sum(a[i0:i0 + e])
                if sa <= 0:
                    pixeles.append((0, 0, 0, 0))
                    continue
                pixeles.append((min(255, round(sr / sa)), min(255, round(sg / sa)),
                                min(255, round(sb / sa)), min(255, round(sa * 255 / n))))
        return Imagen(self.ancho, self.alto, pixeles)


def mezcla(c0, c1, t):
    c0, c1 = _rgba(c0), _rgba(c1)
    return tuple(round(c0[i] + (c1[i] - c0[i]) * t) for i in range(4))


def aclarar(color, t):
    return mezcla(color, (255, 255, 255, _rgba(color)[3]), t)


def oscurecer(color, t):
    return mezcla(color, (0, 0, 0, _rgba(color)[3]), t)


def contorno_redondeado(x0, y0, x1, y1, radio, pasos=6):
    radio = max(0.0, min(radio, (x1 - x0) / 2, (y1 - y0) / 2))
    if radio == 0:
        return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]
    puntos = []
    esquinas = [(x1 - radio, y0 + radio, 90), (x0 + radio, y0 + radio, 180),
                (x0 + radio, y1 - radio, 270), (x1 - radio, y1 - radio, 360)]
    for cx, cy, fin in esquinas:
        for i in range(pasos + 1):
            t = math.radians(fin - 90 + 90 * i / pasos)
            puntos.append((cx + radio * math.cos(t), cy - radio * math.sin(t)))
    return puntos
