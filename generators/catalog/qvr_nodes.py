#!/usr/bin/env python3
"""Writes the QVR node and type catalogues into data/Config.

The QVR set is the X3D nodes the haptics API shares, copied block by block
from "Nodos X3D.cfg" (less the fields QVR lacks, plus the few it adds),
followed by the haptic, surface, user interface and other QVR-only nodes
and the three blocks that the catalogue import always appends.

Run from anywhere: python3 generators/catalog/qvr_nodes.py
"""

import os
import sys

from qvr_check import comprobar, informe
from qvr_layout import (
    PUNTOS,
    SEPARADOR,
    bloque_nodo,
    comprobar_bloque,
    escribir_lineas,
    leer_bloques,
    leer_lineas,
    relleno_final_de,
)
from qvr_types import IDENTIFICACION, NOMBRES_TIPOS, lineas_tipos

RAIZ = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
CONFIG = os.path.join(RAIZ, "data", "Config")

F, O, I, IO = " - ", " ->", "<- ", "<->"

# X3D nodes that QVR also offers, in the order of the X3D file.
COMPARTIDOS = [
    "MetadataDouble", "MetadataFloat", "MetadataInteger", "MetadataString",
    "WorldInfo",
    "TimeSensor",
    "Inline",
    "Group", "Switch", "Transform",
    "Color", "ColorRGBA", "Coordinate", "Normal",
    "IndexedLineSet", "IndexedTriangleSet", "LineSet", "PointSet", "TriangleSet",
    "Appearance", "Material", "Shape",
    "Box", "Cone", "Cylinder", "ElevationGrid", "Extrusion", "IndexedFaceSet",
    "Sphere",
    "FontStyle", "Text",
    "DirectionalLight", "PointLight", "SpotLight",
    "ImageTexture", "PixelTexture", "TextureCoordinate", "TextureTransform",
    "ColorInterpolator", "CoordinateInterpolator", "OrientationInterpolator",
    "PositionInterpolator", "ScalarInterpolator",
    "CylinderSensor", "PlaneSensor", "SphereSensor", "TouchSensor",
    "KeySensor",
    "ProximitySensor",
    "Billboard", "LOD", "NavigationInfo", "Viewpoint",
    "Background", "Fog",
    "BooleanFilter", "BooleanToggle", "BooleanTrigger", "IntegerSequencer",
    "TimeTrigger",
]

# Fields of shared nodes that the haptics API does not implement.
CAMPOS_QUITADOS = {
    "Group": ["bboxCenter", "bboxSize"],
    "Switch": ["bboxCenter", "bboxSize"],
    "Transform": ["bboxCenter", "bboxSize"],
    "Billboard": ["bboxCenter", "bboxSize"],
    "LOD": ["bboxCenter", "bboxSize"],
    "Shape": ["bboxCenter", "bboxSize"],
    "Appearance": ["fillProperties", "lineProperties"],
    "Inline": ["bboxCenter", "bboxSize", "load"],
    "Viewpoint": ["jump"],
    "NavigationInfo": ["transitionType", "visibilityLimit"],
    "Background": ["groundAngle", "groundColor"],
    "Text": ["maxExtent"],
    "IndexedFaceSet": ["creaseAngle"],
    "ElevationGrid": ["creaseAngle"],
    "Extrusion": ["creaseAngle"],
    "TouchSensor": ["hitTexCoord_changed"],
    "KeySensor": ["actionKeyPress", "actionKeyRelease"],
}

# Fields QVR adds to shared nodes; they go before containerField.
CAMPOS_ANADIDOS = {
    "Appearance": [(IO, "surface", "SFNode", "NULL")],
}

METADATA = (IO, "metadata", "SFNode", "NULL")


def nodo(nombre, categoria, descripcion, campos, contenedor="children"):
    """A QVR-only node: metadata first, containerField last."""
    icono = categoria.replace(" ", "")
    return {
        "nombre": nombre,
        "descripcion": descripcion,
        "categoria": categoria,
        "icono": f"N{icono}.bmp",
        "imagen": f"P{icono}.bmp",
        "campos": [METADATA, *campos, (F, "containerField", "SFString", contenedor)],
    }


def superficie(nombre, descripcion, campos):
    base = [
        (IO, "stiffness", "SFFloat", "0.5"),
        (IO, "damping", "SFFloat", "0"),
    ]
    final = [(F, "relativeUnits", "SFBool", "TRUE")]
    return nodo(nombre, "Surfaces", descripcion, base + campos + final, "surface")


FRICCION = [
    (IO, "staticFriction", "SFFloat", "0.1"),
    (IO, "dynamicFriction", "SFFloat", "0.4"),
]

# The fields of the widgets that every user interface node shares.
WIDGET = [
    (IO, "enabled", "SFBool", "TRUE"),
    (IO, "look", "SFNode", "NULL"),
]

SOLO_QVR = [
    # Devices, renderers and force effects.
    nodo("HapticDevice", "Haptics",
         "Haptic device held by the user; tracks its position and sends the forces of the scene to it.",
         [(IO, "enabled", "SFBool", "TRUE"),
          (IO, "renderer", "SFNode", "NULL"),
          (IO, "pointer", "SFNode", "NULL"),
          (O, "devicePosition", "SFVec3f", ""),
          (O, "deviceOrientation", "SFRotation", ""),
          (O, "deviceMatrix", "SFMatrix4f", ""),
          (O, "proxyPosition", "SFVec3f", ""),
          (O, "force", "SFVec3f", ""),
          (O, "torque", "SFVec3f", ""),
          (O, "mainButton", "SFBool", ""),
          (O, "secondaryButton", "SFBool", ""),
          (O, "isTouching", "SFBool", "")],
         "devices"),
    nodo("MouseDevice", "Haptics",
         "Stands in for a haptic device with the mouse, for trying scenes without the hardware; no force is felt.",
         [(IO, "enabled", "SFBool", "TRUE"),
          (IO, "renderer", "SFNode", "NULL"),
          (IO, "pointer", "SFNode", "NULL"),
          (IO, "depth", "SFFloat", "0.1"),
          (O, "devicePosition", "SFVec3f", ""),
          (O, "mainButton", "SFBool", "")],
         "devices"),
    nodo("DeviceSet", "Haptics",
         "Bindable list of the haptic devices that the scene drives; the first one bound is used.",
         [(I, "set_bind", "SFBool", ""),
          (IO, "devices", "MFNode", ""),
          (O, "isBound", "SFBool", "")]),
    nodo("ProxyRenderer", "Haptics",
         "Renders contacts with a proxy point that slides over the touched surfaces and never sinks into them.",
         [(IO, "proxyRadius", "SFFloat", "0.0025"),
          (IO, "maxIterations", "SFInt32", "10"),
          (IO, "followSurface", "SFBool", "FALSE")],
         "renderer"),
    nodo("PenaltyRenderer", "Haptics",
         "Renders contacts with a force proportional to how deep the device has gone into a shape.",
         [(IO, "penetrationLimit", "SFFloat", "0.01"),
          (IO, "smoothNormals", "SFBool", "TRUE"),
          (O, "penetrationDepth", "SFFloat", "")],
         "renderer"),
    nodo("ContactSensor", "Haptics",
         "Reports when a haptic device touches the geometry of its sibling shapes, where and with which force.",
         [(IO, "enabled", "SFBool", "TRUE"),
          (O, "isTouched", "SFBool", ""),
          (O, "contactPoint", "SFVec3f", ""),
          (O, "contactNormal", "SFVec3f", ""),
          (O, "contactForce", "SFVec3f", ""),
          (O, "touchTime", "SFTime", "")]),
    nodo("ConstantForce", "Haptics",
         "Pushes the haptic device with a fixed force while it is enabled.",
         [(IO, "enabled", "SFBool", "FALSE"),
          (IO, "force", "SFVec3f", "0 0 0"),
          (IO, "deviceIndex", "MFInt32", "")]),
    nodo("SpringAnchor", "Haptics",
         "Pulls the device towards a point like a spring once it comes close enough, and lets it go when pulled away.",
         [(IO, "anchor", "SFVec3f", "0 0 0"),
          (IO, "stiffness", "SFFloat", "100"),
          (IO, "damping", "SFFloat", "0"),
          (IO, "captureRadius", "SFFloat", "0.01"),
          (IO, "releaseRadius", "SFFloat", "0.02"),
          (IO, "deviceIndex", "MFInt32", ""),
          (O, "isActive", "SFBool", "")]),
    nodo("ViscousDrag", "Haptics",
         "Resists the motion of the device in proportion to its speed inside a box-shaped region.",
         [(IO, "enabled", "SFBool", "TRUE"),
          (IO, "viscosity", "SFFloat", "0.5"),
          (IO, "center", "SFVec3f", "0 0 0"),
          (IO, "size", "SFVec3f", "0.1 0.1 0.1"),
          (O, "isActive", "SFBool", "")]),
    nodo("VibrationEffect", "Haptics",
         "Shakes the device along an axis with a given frequency and amplitude between its start and stop times.",
         [(IO, "enabled", "SFBool", "TRUE"),
          (IO, "axis", "SFVec3f", "0 1 0"),
          (IO, "frequency", "SFFloat", "50"),
          (IO, "amplitude", "SFFloat", "0.5"),
          (IO, "startTime", "SFTime", "0"),
          (IO, "stopTime", "SFTime", "0"),
          (O, "isActive", "SFBool", "")]),
    # How shapes feel when touched.
    superficie("SmoothSurface",
               "Frictionless surface that pushes the device back with a spring and a damper.",
               []),
    superficie("FrictionalSurface",
               "Surface with spring and damper that also resists sliding with static and dynamic friction.",
               FRICCION),
    superficie("MagneticSurface",
               "Frictional surface that holds the device on it until it is pulled further than a distance away.",
               FRICCION + [(IO, "attractionDistance", "SFFloat", "0.01")]),
    superficie("DepthMapSurface",
               "Frictional surface whose height is raised and lowered by the grey levels of a texture.",
               FRICCION + [(IO, "heightMap", "SFNode", "NULL"),
                           (IO, "depthScale", "SFFloat", "0.001"),
                           (IO, "invertMap", "SFBool", "FALSE"),
                           (IO, "mapTransform", "SFMatrix3f", "1 0 0 0 1 0 0 0 1")]),
    superficie("ViscousSurface",
               "Surface that resists sliding over it in proportion to the speed of the device.",
               [(IO, "viscosity", "SFFloat", "0.3")]),
    superficie("VibratingSurface",
               "Surface that trembles under the device while it is touched.",
               [(IO, "frequency", "SFFloat", "80"),
                (IO, "amplitude", "SFFloat", "0.2")]),
    # User interface toolkit.
    nodo("Frame", "UI Toolkit",
         "Panel that holds and lays out the widgets of a user interface inside the scene.",
         [(I, "addChildren", "MFNode", ""),
          (I, "removeChildren", "MFNode", ""),
          (IO, "children", "MFNode", ""),
          (IO, "layout", "SFNode", "NULL"),
          *WIDGET,
          (IO, "size", "SFVec3f", "0.1 0.1 0.01")]),
    nodo("GridLayout", "UI Toolkit",
         "Places the widgets of a frame in rows and columns.",
         [(IO, "rows", "SFInt32", "1"),
          (IO, "columns", "SFInt32", "1"),
          (IO, "spacing", "SFVec2f", "0.005 0.005"),
          (IO, "alignment", "SFString", "CENTER")],
         "layout"),
    nodo("WidgetLook", "UI Toolkit",
         "Colours, font and feel shared by the widgets that use it.",
         [(IO, "fontStyle", "SFNode", "NULL"),
          (IO, "textColor", "SFColor", "1 1 1"),
          (IO, "backColor", "SFColor", "0.3 0.3 0.3"),
          (IO, "highlightColor", "SFColor", "1 0.8 0"),
          (IO, "surface", "SFNode", "NULL")],
         "look"),
    nodo("PushButton", "UI Toolkit",
         "Button that reports when the device presses and releases it.",
         [(IO, "label", "MFString", ""),
          *WIDGET,
          (IO, "size", "SFVec3f", "0.03 0.015 0.005"),
          (O, "isPressed", "SFBool", ""),
          (O, "clickTime", "SFTime", "")]),
    nodo("ToggleButton", "UI Toolkit",
         "Button that switches between on and off each time it is pressed.",
         [(IO, "label", "MFString", ""),
          *WIDGET,
          (IO, "size", "SFVec3f", "0.03 0.015 0.005"),
          (IO, "state", "SFBool", "FALSE")]),
    nodo("ImageButton", "UI Toolkit",
         "Push button that shows one picture when released and another when pressed.",
         [(IO, "releasedImage", "MFString", ""),
          (IO, "pressedImage", "MFString", ""),
          *WIDGET,
          (IO, "size", "SFVec3f", "0.03 0.03 0.005"),
          (O, "isPressed", "SFBool", ""),
          (O, "clickTime", "SFTime", "")]),
    nodo("CheckBox", "UI Toolkit",
         "Labelled box that the device ticks or clears.",
         [(IO, "label", "MFString", ""),
          *WIDGET,
          (IO, "checked", "SFBool", "FALSE")]),
    nodo("Slider", "UI Toolkit",
         "Bar with a knob that the device drags to choose a value in a range.",
         [*WIDGET,
          (IO, "size", "SFVec3f", "0.1 0.015 0.005"),
          (IO, "orientation", "SFString", "HORIZONTAL"),
          (IO, "minValue", "SFFloat", "0"),
          (IO, "maxValue", "SFFloat", "1"),
          (IO, "step", "SFFloat", "0"),
          (IO, "value", "SFFloat", "0"),
          (O, "isDragging", "SFBool", "")]),
    nodo("Label", "UI Toolkit",
         "Text shown inside a frame; it does not react to the device.",
         [(IO, "text", "MFString", ""),
          (IO, "look", "SFNode", "NULL"),
          (IO, "size", "SFVec3f", "0.05 0.015 0.005")]),
    nodo("TextBox", "UI Toolkit",
         "Box in which the user types one line of text with the keyboard.",
         [(IO, "text", "SFString", ""),
          *WIDGET,
          (IO, "size", "SFVec3f", "0.08 0.015 0.005"),
          (IO, "maxLength", "SFInt32", "0"),
          (O, "enterTime", "SFTime", "")]),
    # Scripting, sound and libraries.
    nodo("PythonScript", "Scripting",
         "Runs a Python program that can read and change the scene nodes given to it.",
         [(IO, "url", "MFString", ""),
          (IO, "nodes", "MFNode", "")]),
    nodo("SoundBuffer", "Sound",
         "Loads a sound file and plays it, optionally placed at a point of the scene.",
         [(IO, "url", "MFString", ""),
          (IO, "description", "SFString", ""),
          (IO, "loop", "SFBool", "FALSE"),
          (IO, "intensity", "SFFloat", "1"),
          (IO, "pitch", "SFFloat", "1"),
          (IO, "location", "SFVec3f", "0 0 0"),
          (F, "spatialize", "SFBool", "TRUE"),
          (IO, "startTime", "SFTime", "0"),
          (IO, "stopTime", "SFTime", "0"),
          (O, "isActive", "SFBool", ""),
          (O, "duration_changed", "SFTime", "")]),
    nodo("Import", "Networking",
         "Loads a library of extra nodes, such as the user interface toolkit, into the scene.",
         [(IO, "url", "MFString", "")]),
]


def fijo(nombre, descripcion, campos):
    return {
        "nombre": nombre,
        "descripcion": descripcion,
        "categoria": "Others",
        "icono": "NOthers.bmp",
        "imagen": "POthers.bmp",
        "campos": campos,
    }


# The blocks that the catalogue import appends after the imported nodes,
# with the same fields in the same order.
FIJOS = [
    fijo("field", "Declares a field of a script or of a prototype interface.",
         [(F, "name", "SFString", ""),
          (F, "type", "SFString", ""),
          (F, "accessType", "SFString", ""),
          (F, "value", "MFFloat", ""),
          (F, "containerField", "SFString", "fields"),
          (IO, "children", "MFNode", ""),
          (IO, "texture", "MFNode", "")]),
    fijo("Script", "Script whose whole text, with its fields and its code, is kept as written.",
         [(F, "code", "MFString", ""),
          (F, "containerField", "SFString", "children")]),
    fijo("IMPORT", "Imports a node exported by an inlined scene under a local name.",
         [(F, "inlineDEF", "SFString", ""),
          (F, "exportedDEF", "SFString", ""),
          (F, "AS", "SFString", ""),
          (F, "containerField", "SFString", "children")]),
]


def cabecera_nodos():
    return [
        PUNTOS,
        "\u00b7" * 11 + "  FICHERO DE CONFIGURACIÓN DE NODOS QVR " + "\u00b7" * 32,
        PUNTOS,
        *IDENTIFICACION,
        "",
        "  Los ficheros de nodos hacen el programa lo más general posible: nada de",
        "lo que el programa sabe de los nodos está escrito en su código, todo se lee",
        "de estos ficheros. El usuario puede editarlos para adaptar el programa a",
        "nuevas versiones de X3D o de QVR sin necesidad de modificar el código.",
        "",
        "  Este fichero almacena los datos de los nodos de las librerías del API QVR",
        "",
        "  ATENCIÓN: algunos campos de las librerías QVR pueden dañar físicamente el",
        "dispositivo háptico si reciben un valor inadecuado, por ejemplo los campos",
        "maxForce (fuerza máxima) y positionCalibration (calibración de la posición)",
        "del nodo HapticDevice. Por este motivo los campos de ese nodo que actúan",
        "sobre el dispositivo no se incluyen en los ficheros por defecto.",
        "",
        SEPARADOR,
        "<<<LISTADO DE NODOS>>>",
    ]


def bloques_x3d(ruta):
    """Blocks of the X3D catalogue by node name, and its padding style."""
    _, bloques = leer_bloques(leer_lineas(ruta))
    relleno = relleno_final_de(bloques)
    for crudo, n in bloques:
        comprobar_bloque(crudo, n, relleno)
    return {n["nombre"]: (crudo, n) for crudo, n in reversed(bloques)}, bloques, relleno


def copiar_compartido(crudo, n, relleno):
    """The X3D block without the dropped fields and with QVR's added ones."""
    nombre = n["nombre"]
    quitar = set(CAMPOS_QUITADOS.get(nombre, []))
    faltan = quitar - {c[1] for c in n["campos"]}
    if faltan:
        raise SystemExit(f"Nodos X3D.cfg: {nombre} has no field {sorted(faltan)} to drop")
    lineas = crudo[:10]
    campos = []
    for linea, campo in zip(crudo[10:], n["campos"]):
        if campo[1] in quitar:
            continue
        if campo[1] == "containerField":
            for extra in CAMPOS_ANADIDOS.get(nombre, []):
                lineas.append(bloque_nodo({**n, "campos": [extra]}, relleno)[-1])
                campos.append(extra)
        lineas.append(linea)
        campos.append(campo)
    return lineas, {**n, "campos": campos}


def construir():
    ruta_x3d = os.path.join(CONFIG, "Nodos X3D.cfg")
    lineas = cabecera_nodos()
    nodos = []
    relleno = False
    x3d = None
    if os.path.exists(ruta_x3d):
        por_nombre, x3d, relleno = bloques_x3d(ruta_x3d)
        for nombre in COMPARTIDOS:
            if nombre not in por_nombre:
                raise SystemExit(f"Nodos X3D.cfg has no node {nombre}")
        # Shared nodes keep the order of the X3D file.
        for crudo, n in x3d:
            if n["nombre"] in COMPARTIDOS and por_nombre[n["nombre"]][0] is crudo:
                bloque, copia = copiar_compartido(crudo, n, relleno)
                lineas += bloque
                nodos.append((bloque, copia))
    else:
        print("warning: Nodos X3D.cfg not found, writing the QVR-only nodes", file=sys.stderr)
    for n in SOLO_QVR + FIJOS:
        bloque = bloque_nodo(n, relleno)
        lineas += bloque
        nodos.append((bloque, n))
    return lineas, nodos, x3d, relleno


def main():
    lineas, nodos, x3d, relleno = construir()
    tipos = lineas_tipos()
    for nombre in ("Nodos QVR.cfg", "Nodos QVR VD.cfg"):
        escribir_lineas(os.path.join(CONFIG, nombre), lineas)
    for nombre in ("Tipos QVR.cfg", "Tipos QVR VD.cfg"):
        escribir_lineas(os.path.join(CONFIG, nombre), tipos)
    comprobar(CONFIG, NOMBRES_TIPOS, relleno)
    informe(CONFIG, x3d)


if __name__ == "__main__":
    main()
