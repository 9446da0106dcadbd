"""Field types of the QVR node set: the X3D 3.0 types and the matrix types
that the haptic nodes use, with the header of the type catalogue file."""

from qvr_layout import PUNTOS, SEPARADOR, linea_tipo

# The header lines are those the catalogue writer puts out, so that loading and saving a
# generated file gives it back byte for byte.
IDENTIFICACION = [
    "  Escuela de Ingeniería Informática",
    "  Proyecto: Tramoya, editor de escenas X3D y QVR",
    "  Diseño de aplicaciones e interfaces 3D con realimentación háptica",
    "  Autores: equipo de desarrollo de Tramoya",
    "  Dirección: responsable del proyecto Tramoya",
    "  Colaboración: usuarios y probadores de Tramoya",
    "  Versión 2.0",
    "  Fecha: diciembre de 2026",
]

# (name, children code, example); SF and MF forms of each base type.
TIPOS = [
    ("SFBool", 0, "TRUE"),
    ("MFBool", 0, "TRUE FALSE TRUE"),
    ("SFColor", 0, "1 0.5 0"),
    ("MFColor", 0, "1 0 0, 0 1 0, 0 0 1"),
    ("SFColorRGBA", 0, "1 0.5 0 1"),
    ("MFColorRGBA", 0, "1 0 0 1, 0 0 1 0.5"),
    ("SFDouble", 0, "3.14159265358979"),
    ("MFDouble", 0, "0.5 1.25 -2"),
    ("SFFloat", 0, "0.75"),
    ("MFFloat", 0, "0 0.5 1"),
    ("SFImage", 0, "2 2 1 0xFF 0x00 0x00 0xFF"),
    ("MFImage", 0, "1 1 3 0xFF0000 1 1 3 0x00FF00"),
    ("SFInt32", 0, "-12"),
    ("MFInt32", 0, "0 1 2 -1"),
    ("SFNode", 1, "Box { size 1 1 1 }"),
    ("MFNode", 2, "[ Sphere { } Cone { } ]"),
    ("SFRotation", 0, "0 1 0 1.5708"),
    ("MFRotation", 0, "0 0 1 0, 1 0 0 3.1416"),
    ("SFString", 0, '"hello world"'),
    ("MFString", 0, '"first" "second"'),
    ("SFTime", 0, "2.5"),
    ("MFTime", 0, "0 1.5 3"),
    ("SFVec2d", 0, "0.5 -1.25"),
    ("MFVec2d", 0, "0 0, 1 0.5"),
    ("SFVec2f", 0, "0.5 1"),
    ("MFVec2f", 0, "0 0, 1 0, 1 1"),
    ("SFVec3d", 0, "1 2.5 -3"),
    ("MFVec3d", 0, "0 0 0, 1 1 1"),
    ("SFVec3f", 0, "0 1.5 -2"),
    ("MFVec3f", 0, "0 0 0, 0 1 0, 1 1 0"),
    ("SFMatrix3f", 0, "1 0 0 0 1 0 0 0 1"),
    ("MFMatrix3f", 0, "1 0 0 0 1 0 0 0 1, 2 0 0 0 2 0 0 0 1"),
    ("SFMatrix4f", 0, "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1"),
    ("MFMatrix4f", 0, "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1, 2 0 0 0 0 2 0 0 0 0 2 0 0 0 0 1"),
]

NOMBRES_TIPOS = [t[0] for t in TIPOS]


def cabecera_tipos():
    return [
        PUNTOS,
        "\u00b7" * 11 + "  FICHERO DE CONFIGURACIÓN DE TIPOS QVR " + "\u00b7" * 32,
        PUNTOS,
        *IDENTIFICACION,
        "",
        " Este fichero almacena los datos de los tipos asociados a los campos de",
        "los nodos QVR.",
        "",
        "  El objetivo de este fichero de configuración es ofrecer el mayor grado de",
        "generalización posible al enfocar el diseño del programa. El usuario puede",
        "cambiar este fichero de configuración para adaptar el programa a nuevas",
        "versiones de las librerías QVR sin necesidad de modificar el código.",
        "",
        "  Para cada tipo de dato se guarda la siguiente información:",
        "",
        "   1ª Columna: Nombre del tipo",
        "   2ª Columna: Imagen (asociada al tipo)",
        "   3ª Columna: Número de hijos que puede tener el campo (Ninguno,SFNode,MFNode).",
        "   4ª Columna: Ejemplo del formato.",
        "",
        SEPARADOR,
        "<<<LISTADO DE TIPOS>>>",
        SEPARADOR,
        "  TIPO               ICONO                   HIJOS          EJEMPLOS",
        "--------           ----------              ---------      ------------",
    ]


def lineas_tipos():
    lineas = cabecera_tipos()
    for nombre, hijos, ejemplo in TIPOS:
        lineas.append(linea_tipo(nombre, f"T{nombre}.bmp", hijos, ejemplo))
    return lineas
