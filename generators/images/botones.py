"""Pictures of the command buttons: the tool palette and the tool panel (32 x 32) and the
tool bar (20 x 20), "Btn<Command>32.png" and "Btn<Command>20.png", transparent PNG."""

import math

import dibujos as d
import fuentes
from lienzo import Lienzo, aclarar, oscurecer

AMARILLO = (244, 196, 48)
VERDE = (40, 160, 60)
ROJO = (210, 40, 40)
GRIS = (90, 90, 90)
PAPEL = (252, 252, 248)


def documento(L, x0=18, y0=6, x1=78, y1=94):
    doblez = (x1 - x0) * 0.3
    contorno = [(x0, y0), (x1 - doblez, y0), (x1, y0 + doblez), (x1, y1), (x0, y1)]
    L.trazo(contorno + [contorno[0]], 6, GRIS)
    L.poligono(contorno, PAPEL)
    L.poligono([(x1 - doblez, y0), (x1 - doblez, y0 + doblez), (x1, y0 + doblez)], (200, 200, 200))


def lineas_texto(L, x0, y0, x1, n, color=(150, 150, 150), paso=12):
    for i in range(n):
        L.rect(x0, y0 + i * paso, x1 - (i % 2) * (x1 - x0) * 0.3, y0 + i * paso + 5, color)


def carpeta(L):
    borde = oscurecer(AMARILLO, 0.45)
    L.poligono([(6, 22), (36, 22), (44, 30), (90, 30), (90, 86), (6, 86)], borde)
    L.poligono([(10, 26), (34, 26), (42, 34), (86, 34), (86, 82), (10, 82)], AMARILLO)
    L.poligono([(10, 82), (20, 46), (96, 46), (86, 82)], aclarar(AMARILLO, 0.35))
    L.trazo([(10, 82), (20, 46), (96, 46), (86, 82)], 3, borde)


def disquete(L, color=(40, 80, 170)):
    L.rect_redondeado(10, 10, 90, 90, 8, oscurecer(color, 0.4))
    L.rect_redondeado(14, 14, 86, 86, 6, color)
    L.rect(28, 14, 72, 40, (220, 220, 230))
    L.rect(56, 18, 66, 36, oscurecer(color, 0.3))
    L.rect(24, 54, 76, 86, PAPEL)
    lineas_texto(L, 30, 60, 70, 3, (170, 170, 190), 8)


def insignia(L, conjunto):
    """Small mark of a node set at the bottom right: blue X for X3D, orange Q for QVR."""
    color = d.AZUL_X3D if conjunto == "X3D" else d.NARANJA_QVR
    L.rect_redondeado(50, 50, 100, 100, 10, d.BLANCO)
    L.rect_redondeado(54, 54, 96, 96, 8, color)
    letra = "X" if conjunto == "X3D" else "Q"
    fuentes.texto_trazo(L, 75 - fuentes.ancho_trazo(letra, 28) / 2, 61, letra, 28, 7, d.BLANCO)


def mas(L, color=VERDE):
    L.circulo(76, 76, 23, d.BLANCO)
    L.circulo(76, 76, 19, color)
    L.rect(64, 72, 88, 80, d.BLANCO)
    L.rect(72, 64, 80, 88, d.BLANCO)


def info(L):
    L.circulo(76, 76, 23, d.BLANCO)
    L.circulo(76, 76, 19, (30, 100, 200))
    L.rect(72, 72, 80, 89, d.BLANCO)
    L.circulo(76, 64, 4.5, d.BLANCO)


def lupa(L, cx=42, cy=42, r=28):
    L.linea(cx + r * 0.7, cy + r * 0.7, cx + r * 1.9, cy + r * 1.9, 14, (110, 70, 30))
    L.anillo(cx, cy, r, 9, GRIS)
    L.circulo(cx, cy, r - 8, (200, 230, 255, 200))
    L.circulo(cx - r * 0.3, cy - r * 0.3, r * 0.22, (255, 255, 255, 220))


def play(L, color=VERDE, x0=20, y0=12, x1=84):
    y1 = 100 - y0
    L.poligono([(x0, y0), (x1, 50), (x0, y1)], oscurecer(color, 0.4))
    L.poligono([(x0 + 5, y0 + 10), (x1 - 10, 50), (x0 + 5, y1 - 10)], color)


def arbol_mini(L, signo):
    azul = (38, 112, 196)
    L.rect(20, 20, 26, 82, GRIS)
    for y in (48, 78):
        L.rect(20, y - 3, 46, y + 3, GRIS)
    for x, y in ((12, 6), (40, 34), (40, 64)):
        L.rect(x, y, x + 26, y + 26, oscurecer(azul, 0.4))
        L.rect(x + 3, y + 3, x + 23, y + 23, azul if y == 6 else aclarar(azul, 0.4))
    L.rect_redondeado(58, 56, 98, 96, 6, GRIS)
    L.rect_redondeado(62, 60, 94, 92, 4, d.BLANCO)
    L.rect(66, 72, 90, 80, GRIS)
    if signo == "+":
        L.rect(74, 64, 82, 88, GRIS)


def tijeras(L):
    L.linea(30, 10, 66, 74, 9, (170, 170, 180))
    L.linea(70, 10, 34, 74, 9, (130, 130, 140))
    L.anillo(28, 78, 15, 8, ROJO)
    L.anillo(72, 78, 15, 8, ROJO)
    L.circulo(50, 46, 5, GRIS)


def copiar(L):
    documento(L, 8, 4, 60, 72)
    lineas_texto(L, 16, 20, 48, 3)
    documento(L, 38, 26, 90, 96)
    lineas_texto(L, 46, 44, 80, 3)


def pegar(L):
    marron = (150, 100, 50)
    L.rect_redondeado(12, 12, 78, 94, 8, oscurecer(marron, 0.4))
    L.rect_redondeado(16, 16, 74, 90, 6, marron)
    L.rect_redondeado(30, 6, 60, 22, 4, GRIS)
    documento(L, 40, 36, 92, 98)
    lineas_texto(L, 48, 54, 82, 3)


def borrar(L):
    d.cubo(L, 42, 44, 30, (38, 112, 196))
    L.linea(50, 50, 92, 92, 14, d.BLANCO)
    L.linea(92, 50, 50, 92, 14, d.BLANCO)
    L.linea(54, 54, 88, 88, 9, ROJO)
    L.linea(88, 54, 54, 88, 9, ROJO)


def cruz(L):
    L.linea(50, 50, 92, 92, 14, d.BLANCO)
    L.linea(92, 50, 50, 92, 14, d.BLANCO)
    L.linea(54, 54, 88, 88, 9, ROJO)
    L.linea(88, 54, 54, 88, 9, ROJO)


def lapiz(L):
    L.linea(44, 88, 86, 46, 16, oscurecer(AMARILLO, 0.45))
    L.linea(46, 86, 84, 48, 10, AMARILLO)
    L.poligono([(36, 96), (40, 80), (52, 92)], GRIS)


def burbuja(L, color=(250, 214, 70)):
    borde = oscurecer(color, 0.5)
    L.rect_redondeado(6, 10, 90, 66, 14, borde)
    L.poligono([(20, 60), (20, 90), (46, 60)], borde)
    L.rect_redondeado(11, 15, 85, 61, 10, color)
    L.poligono([(25, 58), (25, 80), (41, 58)], color)
    lineas_texto(L, 22, 26, 74, 3, borde, 11)


def codigo(L):
    documento(L, 12, 4, 82, 96)
    L.trazo([(38, 34), (24, 50), (38, 66)], 7, (30, 90, 200))
    L.trazo([(56, 34), (70, 50), (56, 66)], 7, (30, 90, 200))
    L.linea(51, 30, 43, 70, 6, (200, 60, 40))


def rutas(L):
    L.rect_redondeado(6, 8, 94, 92, 6, GRIS)
    L.rect(10, 12, 90, 88, PAPEL)
    for i, y in enumerate((26, 50, 74)):
        L.rect(16, y - 5, 32, y + 5, (226, 110, 0))
        d.flecha(L, 36, y, 64, y, 5, (226, 110, 0), 11)
        L.rect(68, y - 5, 84, y + 5, (38, 112, 196))


def ruta(L):
    L.rect(6, 56, 34, 84, oscurecer((226, 110, 0), 0.4))
    L.rect(10, 60, 30, 80, aclarar((226, 110, 0), 0.4))
    L.rect(56, 8, 84, 36, oscurecer((226, 110, 0), 0.4))
    L.rect(60, 12, 80, 32, aclarar((226, 110, 0), 0.4))
    d.flecha(L, 28, 62, 58, 32, 8, (226, 110, 0), 20)


def otra_vez(L):
    lupa(L, 38, 38, 26)
    L.arco(70, 70, 20, 7, -20, 200, VERDE)
    L.poligono([(88, 58), (98, 76), (78, 74)], VERDE)


def versus(L):
    with L.caja(-50, -50, 100):
        insignia(L, "X3D")
    insignia(L, "QVR")
    d.flecha(L, 58, 18, 84, 44, 7, GRIS, 16)
    d.flecha(L, 42, 82, 16, 56, 7, GRIS, 16)


def tabla(L):
    L.rect(6, 12, 82, 80, GRIS)
    L.rect(10, 16, 78, 76, PAPEL)
    L.rect(10, 16, 78, 30, (140, 170, 220))
    for x in (32, 54):
        L.rect(x, 16, x + 3, 76, GRIS)
    for y in (44, 60):
        L.rect(10, y, 78, y + 3, (180, 180, 180))


def tipo(L):
    L.rect_redondeado(6, 8, 70, 72, 10, oscurecer((30, 104, 210), 0.45))
    L.rect_redondeado(11, 13, 65, 67, 7, (30, 104, 210))
    fuentes.texto_trazo(L, 38 - fuentes.ancho_trazo("T", 36) / 2, 22, "T", 36, 8, d.BLANCO)


def ayuda(L):
    L.circulo(50, 50, 46, oscurecer((30, 100, 200), 0.4))
    L.circulo(50, 50, 41, (30, 100, 200))
    fuentes.texto_trazo(L, 50 - fuentes.ancho_trazo("?", 52) / 2, 24, "?", 52, 11, d.BLANCO)


def engranaje(L, color=(110, 110, 120)):
    puntos = []
    for i in range(48):
        t = 2 * math.pi * i / 48
        r = 44 if (i // 3) % 2 == 0 else 32
        puntos.append((50 + r * math.cos(t), 50 + r * math.sin(t)))
    L.poligono(puntos, color)
    L.circulo(50, 50, 22, aclarar(color, 0.5))
    L.circulo(50, 50, 11, oscurecer(color, 0.3))


def consola(L):
    L.rect_redondeado(4, 10, 96, 90, 6, (60, 60, 70))
    L.rect(9, 24, 91, 85, (16, 16, 20))
    L.rect(9, 14, 91, 22, (120, 130, 150))
    L.trazo([(18, 38), (32, 50), (18, 62)], 6, (80, 230, 80))
    L.rect(38, 60, 60, 66, (80, 230, 80))


def relieve(L):
    L.poligono([(4, 86), (34, 30), (50, 52), (66, 20), (96, 86)], (90, 140, 60))
    L.poligono([(34, 30), (44, 48), (38, 46), (28, 42)], d.BLANCO)
    L.poligono([(66, 20), (78, 46), (68, 40), (58, 36)], d.BLANCO)
    L.rect(4, 86, 96, 92, (120, 90, 50))
    for i in range(5):
        L.linea(8 + i * 20, 86, 8 + i * 20, 92, 2, (80, 60, 30))


def rgb(L):
    for cx, cy, color in ((36, 38, (230, 40, 40, 210)), (64, 38, (40, 190, 60, 210)),
                          (50, 64, (40, 90, 230, 210))):
        L.circulo(cx, cy, 26, color)


def ejes(L):
    L.circulo(40, 60, 5, GRIS)
    d.flecha(L, 40, 60, 92, 60, 6, (220, 40, 40), 16)
    d.flecha(L, 40, 60, 40, 6, 6, (40, 170, 60), 16)
    d.flecha(L, 40, 60, 10, 92, 6, (40, 90, 230), 16)


def transformar(L):
    ejes(L)
    L.arco(40, 60, 34, 5, 20, 70, (150, 60, 180))
    L.poligono([(50, 22), (64, 30), (48, 36)], (150, 60, 180))


def marco_cuadro(L, dibujo):
    L.rect(4, 8, 96, 92, (150, 100, 50))
    L.rect(11, 15, 89, 85, (250, 246, 235))
    with L.caja(14, 16, 72):
        dibujo(L)


def galeria_objetos(L):
    marco_cuadro(L, lambda L: (d.cubo(L, 38, 56, 26, (38, 112, 196)),
                               L.circulo(72, 40, 18, (230, 120, 30))))


def galeria_sonidos(L):
    def nota(L):
        L.circulo(34, 74, 13, (40, 40, 40))
        L.circulo(74, 64, 13, (40, 40, 40))
        L.rect(42, 16, 48, 74, (40, 40, 40))
        L.rect(82, 8, 88, 64, (40, 40, 40))
        L.poligono([(42, 16), (88, 6), (88, 20), (42, 30)], (40, 40, 40))
    marco_cuadro(L, nota)


def galeria_texturas(L):
    def tablero(L):
        for fila in range(4):
            for col in range(4):
                color = (176, 58, 58) if (fila + col) % 2 else (240, 220, 200)
                L.rect(8 + col * 21, 8 + fila * 21, 29 + col * 21, 29 + fila * 21, color)
    marco_cuadro(L, tablero)


def nodos_info(L):
    d.cubo(L, 40, 42, 34, (38, 112, 196), oscurecer((38, 112, 196), 0.5), 2)
    info(L)


def posicionar(L):
    L.rect(4, 8, 96, 92, GRIS)
    L.rect(8, 12, 92, 88, (240, 240, 240))
    for x0, y0, x1, y1 in ((12, 16, 36, 84), (40, 16, 88, 62), (40, 66, 88, 84)):
        L.rect(x0, y0, x1, y1, (80, 130, 200))
        L.rect(x0 + 2, y0 + 6, x1 - 2, y1 - 2, (220, 232, 250))


def nuevo(L, conjunto):
    documento(L, 10, 6, 70, 94)
    L.poligono([(22 + 10 * math.cos(math.radians(90 + 72 * i / 2)) *
                 (1 if i % 2 == 0 else 0.45),
                 24 - 10 * math.sin(math.radians(90 + 72 * i / 2)) * (1 if i % 2 == 0 else 0.45))
                for i in range(10)], AMARILLO)
    insignia(L, conjunto)


def abrir(L, conjunto):
    carpeta(L)
    insignia(L, conjunto)


def guardar_como(L):
    disquete(L)
    L.poligono([(50, 92), (54, 76), (90, 40), (98, 48), (62, 84)], (220, 150, 40))
    L.poligono([(50, 92), (54, 76), (62, 84)], (60, 40, 20))


def ejecutar(L, conjunto=None):
    play(L, VERDE, 10, 10, 76)
    if conjunto:
        insignia(L, conjunto)


# Command -> drawing, named after the menu commands they run.
BOTONES = {
    "AbrirX3D": lambda L: abrir(L, "X3D"),
    "AbrirQVR": lambda L: abrir(L, "QVR"),
    "Guardar": disquete,
    "NuevaX3D": lambda L: nuevo(L, "X3D"),
    "NuevaQVR": lambda L: nuevo(L, "QVR"),
    "GuardarComo": guardar_como,
    "Cortar": tijeras,
    "Copiar": copiar,
    "Pegar": pegar,
    "OcultarHijos": lambda L: arbol_mini(L, "-"),
    "Borrar": borrar,
    "ExpandirHijos": lambda L: arbol_mini(L, "+"),
    "EjecutarQVR": lambda L: ejecutar(L, "QVR"),
    "Ejecutar": ejecutar,
    "EjecutarX3D": lambda L: ejecutar(L, "X3D"),
    "InsertarNodo": lambda L: (d.cubo(L, 40, 42, 34, (38, 112, 196),
                                      oscurecer((38, 112, 196), 0.5), 2), mas(L)),
    "InsertarUSE": lambda L: (d.cubo(L, 40, 42, 34, aclarar((38, 112, 196), 0.45)),
                              L.arco(42, 70, 18, 8, 90, 180, (30, 150, 60)),
                              L.poligono([(40, 38), (58, 52), (40, 66)], (30, 150, 60)),
                              mas(L)),
    "InsertarComentario": lambda L: (burbuja(L), mas(L)),
    "EditarCodigo": codigo,
    "VinculosRutado": rutas,
    "InsertarRutado": lambda L: (ruta(L), mas(L)),
    "BuscarSiguiente": otra_vez,
    "Buscar": lupa,
    "X3DvsQVR": versus,
    "InfoCampos": lambda L: (tabla(L), info(L)),
    "InfoTipos": lambda L: (tipo(L), info(L)),
    "Ayuda": ayuda,
    "Configuracion": engranaje,
    "ConsolaQVR": consola,
    "Relieve": relieve,
    "AsignarRGB": rgb,
    "AsignarSFVec3f": ejes,
    "AsignarTransform": transformar,
    "GaleriaObjetos": galeria_objetos,
    "GaleriaSonidos": galeria_sonidos,
    "GaleriaTexturas": galeria_texturas,
    "InfoNodos": nodos_info,
    "Posicionar": posicionar,
    # the settings window's entry buttons
    "Nuevo": lambda L: (documento(L), mas(L)),
    "Editar": lambda L: (documento(L), lineas_texto(L, 28, 30, 68, 4), lapiz(L)),
    "Salvar": disquete,
    "Eliminar": cruz,
    "EliminarTodo": lambda L: (documento(L, 30, 4, 86, 80), documento(L, 14, 20, 70, 96),
                               cruz(L)),
    "Limpiar": lambda L: (L.rect(12, 38, 88, 62, PAPEL), L.trazo(
        [(12, 38), (88, 38), (88, 62), (12, 62), (12, 38)], 5, GRIS), cruz(L)),
    "Examinar": carpeta,
}


def boton(nombre, tam):
    L = Lienzo(tam, tam, (0, 0, 0, 0))
    margen = tam / 32
    with L.caja(margen, margen, tam - 2 * margen):
        BOTONES[nombre](L)
    return L.imagen()

# Names under which the main window code loads its button pictures (BMP, drawn on the
# light grey of a button face); the PNG forms above are transparent.
NOMBRES_BMP = {
    "BtnNuevaX3D.bmp": "NuevaX3D", "BtnNuevaQVR.bmp": "NuevaQVR",
    "BtnAbrirX3D.bmp": "AbrirX3D", "BtnAbrirQVR.bmp": "AbrirQVR",
    "BtnGuardar.bmp": "Guardar", "BtnCortar.bmp": "Cortar", "BtnCopiar.bmp": "Copiar",
    "BtnPegar.bmp": "Pegar", "BtnNodos.bmp": "InfoNodos", "BtnCampos.bmp": "InfoCampos",
    "BtnTipos.bmp": "InfoTipos", "BtnPosiciona.bmp": "Posicionar", "BtnAyuda.bmp": "Ayuda",
    "BtnOcultarHijos.bmp": "OcultarHijos", "BtnExpandir.bmp": "ExpandirHijos",
    "BtnBorrar.bmp": "Borrar", "BtnInsertarNodo.bmp": "InsertarNodo", "BtnBuscar.bmp": "Buscar",
    "BtnBuscarSiguiente.bmp": "BuscarSiguiente", "BtnEjecutar.bmp": "Ejecutar",
    "BtnConfiguracion.bmp": "Configuracion", "BtnVs.bmp": "X3DvsQVR",
    "BtnComentario.bmp": "InsertarComentario", "BtnUSE.bmp": "InsertarUSE",
    "BtnRutado.bmp": "InsertarRutado", "BtnVinculos.bmp": "VinculosRutado",
    "BtnEditar.bmp": "EditarCodigo", "BtnTransform.bmp": "AsignarTransform",
    "BtnConsola.bmp": "ConsolaQVR", "BtnObjetos.bmp": "GaleriaObjetos",
    "BtnSonidos.bmp": "GaleriaSonidos", "BtnTexturas.bmp": "GaleriaTexturas",
}
CARA_BOTON = (240, 240, 240)
