#!/usr/bin/env python3
"""Writes the X3D node and type catalogues (and their default copies) into data/Config.

The node table below holds every node of X3D 3.0 (ISO/IEC 19775:2004) in the profile Immersive,
at that profile's component levels, with the fields of that edition: name, access type, field
type and default value in the XML attribute form. Nodes of higher component levels (StaticGroup,
FillProperties, Arc2D ...) and fields added by later editions are left out on purpose.
Run from anywhere: python3 generators/catalog/x3d_nodes.py [--check]
With --check the files are only compared with what the script would write.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
CONFIG = os.path.normpath(os.path.join(HERE, "..", "..", "data", "Config"))

FECHA = "diciembre de 2026"

# ---------------------------------------------------------------------------------------------
# Field types: name, children word, example of the value format.

TIPOS = [
    ("SFBool", "Ninguno", "TRUE"),
    ("MFBool", "Ninguno", "TRUE FALSE TRUE"),
    ("SFColor", "Ninguno", "1 0.5 0"),
    ("MFColor", "Ninguno", "1 0 0 0 1 0 0 0 1"),
    ("SFColorRGBA", "Ninguno", "1 0.5 0 0.75"),
    ("MFColorRGBA", "Ninguno", "1 0 0 1 0 0 1 0.5"),
    ("SFDouble", "Ninguno", "3.141592653589793"),
    ("MFDouble", "Ninguno", "0 1.5 -2.25"),
    ("SFFloat", "Ninguno", "0.5"),
    ("MFFloat", "Ninguno", "0 0.5 1"),
    ("SFImage", "Ninguno", "2 1 3 0xFF0000 0x00FF00"),
    ("MFImage", "Ninguno", "1 1 1 0xFF 2 1 1 0x00 0x80"),
    ("SFInt32", "Ninguno", "-1"),
    ("MFInt32", "Ninguno", "0 1 2 -1"),
    ("SFNode", "SFNode", "<Material diffuseColor='1 0 0'/>"),
    ("MFNode", "MFNode", "<Shape/> <Group/>"),
    ("SFRotation", "Ninguno", "0 1 0 1.5708"),
    ("MFRotation", "Ninguno", "0 0 1 0 0 1 0 3.1416"),
    ("SFString", "Ninguno", "Hello world"),
    ("MFString", "Ninguno", '"a" "b"'),
    ("SFTime", "Ninguno", "0"),
    ("MFTime", "Ninguno", "0 1.5 10"),
    ("SFVec2d", "Ninguno", "0 1.5"),
    ("MFVec2d", "Ninguno", "0 0 1 1.5"),
    ("SFVec2f", "Ninguno", "0 1.5"),
    ("MFVec2f", "Ninguno", "0 0 1 1.5"),
    ("SFVec3d", "Ninguno", "0 1.5 -2"),
    ("MFVec3d", "Ninguno", "0 0 0 0 1.5 -2"),
    ("SFVec3f", "Ninguno", "0 1.5 -2"),
    ("MFVec3f", "Ninguno", "0 0 0 0 1.5 -2"),
]

# ---------------------------------------------------------------------------------------------
# Nodes. Access: "in" inputOnly, "out" outputOnly, "io" inputOutput, "init" initializeOnly.

MARCAS = {"init": " - ", "out": " ->", "in": "<- ", "io": "<->"}


def f(acceso, nombre, tipo, defecto=""):
    return (acceso, nombre, tipo, defecto)


META = f("io", "metadata", "SFNode", "NULL")
BBOX = [f("init", "bboxCenter", "SFVec3f", "0 0 0"), f("init", "bboxSize", "SFVec3f", "-1 -1 -1")]
HIJOS = [
    f("in", "addChildren", "MFNode"),
    f("in", "removeChildren", "MFNode"),
    f("io", "children", "MFNode"),
]


def grupo(*propios, inicio=()):
    """Fields of a grouping node: the child events, the node's own fields, the bounding box."""
    return HIJOS[:2] + list(inicio) + [HIJOS[2], META] + list(propios)


def metadato(tipo_valor):
    return [
        META,
        f("io", "name", "SFString"),
        f("io", "reference", "SFString"),
        f("io", "value", tipo_valor),
    ]


def geometria_compuesta(*propios, indices=False):
    campos = [f("in", "set_index", "MFInt32")] if indices else []
    campos += [
        f("io", "color", "SFNode", "NULL"),
        f("io", "coord", "SFNode", "NULL"),
        META,
        f("io", "normal", "SFNode", "NULL"),
        f("io", "texCoord", "SFNode", "NULL"),
    ]
    campos += list(propios)
    campos += [
        f("init", "ccw", "SFBool", "TRUE"),
        f("init", "colorPerVertex", "SFBool", "TRUE"),
        f("init", "normalPerVertex", "SFBool", "TRUE"),
        f("init", "solid", "SFBool", "TRUE"),
    ]
    if indices:
        campos.append(f("init", "index", "MFInt32"))
    return campos


def interpolador(tipo_clave, tipo_valor):
    return [
        f("in", "set_fraction", "SFFloat"),
        f("io", "key", "MFFloat"),
        f("io", "keyValue", tipo_clave),
        META,
        f("out", "value_changed", tipo_valor),
    ]


def secuenciador(tipo_clave, tipo_valor):
    return [
        f("in", "next", "SFBool"),
        f("in", "previous", "SFBool"),
        f("in", "set_fraction", "SFFloat"),
        f("io", "key", "MFFloat"),
        f("io", "keyValue", tipo_clave),
        META,
        f("out", "value_changed", tipo_valor),
    ]


TIEMPO = [
    f("io", "pauseTime", "SFTime", "0"),
    f("io", "resumeTime", "SFTime", "0"),
    f("io", "startTime", "SFTime", "0"),
    f("io", "stopTime", "SFTime", "0"),
]
SALIDAS_TIEMPO = [
    f("out", "duration_changed", "SFTime"),
    f("out", "elapsedTime", "SFTime"),
    f("out", "isActive", "SFBool"),
    f("out", "isPaused", "SFBool"),
]
ENABLED = f("io", "enabled", "SFBool", "TRUE")
IS_ACTIVE = f("out", "isActive", "SFBool")
IS_OVER = f("out", "isOver", "SFBool")
DESCRIPTION = f("io", "description", "SFString")
SET_BIND = f("in", "set_bind", "SFBool")
BINDING = [f("out", "bindTime", "SFTime"), f("out", "isBound", "SFBool")]
REPEAT = [f("init", "repeatS", "SFBool", "TRUE"), f("init", "repeatT", "SFBool", "TRUE")]
URL = f("io", "url", "MFString")
SOLID_FALSE = f("init", "solid", "SFBool", "FALSE")
SOLID_TRUE = f("init", "solid", "SFBool", "TRUE")

# (name, category, default containerField, description, fields)
NODOS = [
    # Core
    ("MetadataDouble", "Core", "metadata",
     "Metadata entry that carries a named list of double-precision numbers.",
     metadato("MFDouble")),
    ("MetadataFloat", "Core", "metadata",
     "Metadata entry that carries a named list of single-precision numbers.",
     metadato("MFFloat")),
    ("MetadataInteger", "Core", "metadata",
     "Metadata entry that carries a named list of integers.",
     metadato("MFInt32")),
    ("MetadataSet", "Core", "metadata",
     "Named collection that groups other metadata entries.",
     metadato("MFNode")),
    ("MetadataString", "Core", "metadata",
     "Metadata entry that carries a named list of text strings.",
     metadato("MFString")),
    ("WorldInfo", "Core", "children",
     "Holds the title of the world and free notes about it; it has no visible effect.",
     [META, f("init", "info", "MFString"), f("init", "title", "SFString")]),
    # Time
    ("TimeSensor", "Time", "children",
     "Clock that emits time events and a fraction that ramps from 0 to 1 over each cycle.",
     [f("io", "cycleInterval", "SFTime", "1"), ENABLED, f("io", "loop", "SFBool", "FALSE"), META]
     + TIEMPO
     + [f("out", "cycleTime", "SFTime"), f("out", "elapsedTime", "SFTime"),
        f("out", "fraction_changed", "SFFloat"), IS_ACTIVE, f("out", "isPaused", "SFBool"),
        f("out", "time", "SFTime")]),
    # Networking
    ("Anchor", "Networking", "children",
     "Group whose children act as a hyperlink: selecting them loads the given address.",
     HIJOS + [DESCRIPTION, META, f("io", "parameter", "MFString"), URL] + BBOX),
    ("Inline", "Networking", "children",
     "Brings the contents of another X3D file into the scene at this place.",
     [f("io", "load", "SFBool", "TRUE"), META, URL] + BBOX),
    ("LoadSensor", "Networking", "children",
     "Watches other nodes that fetch content and reports when they have finished loading.",
     [ENABLED, META, f("io", "timeOut", "SFTime", "0"), f("io", "watchList", "MFNode"),
      IS_ACTIVE, f("out", "isLoaded", "SFBool"), f("out", "loadTime", "SFTime"),
      f("out", "progress", "SFFloat")]),
    # Grouping
    ("Group", "Grouping", "children",
     "Plain container that gathers child nodes without changing them.",
     grupo(*BBOX)),
    ("Switch", "Grouping", "children",
     "Container that shows at most one of its children, picked by index.",
     grupo(f("io", "whichChoice", "SFInt32", "-1"), *BBOX)),
    ("Transform", "Grouping", "children",
     "Container that places its children with a translation, rotation and scale.",
     HIJOS[:2]
     + [f("io", "center", "SFVec3f", "0 0 0"), HIJOS[2], META,
        f("io", "rotation", "SFRotation", "0 0 1 0"), f("io", "scale", "SFVec3f", "1 1 1"),
        f("io", "scaleOrientation", "SFRotation", "0 0 1 0"),
        f("io", "translation", "SFVec3f", "0 0 0")]
     + BBOX),
    # Rendering (data nodes)
    ("Color", "Rendering", "color",
     "List of RGB colours used by the vertices or faces of a geometry.",
     [f("io", "color", "MFColor"), META]),
    ("ColorRGBA", "Rendering", "color",
     "List of RGB colours with alpha used by the vertices or faces of a geometry.",
     [f("io", "color", "MFColorRGBA"), META]),
    ("Coordinate", "Rendering", "coord",
     "List of 3D points that a geometry uses as its vertices.",
     [META, f("io", "point", "MFVec3f")]),
    ("Normal", "Rendering", "normal",
     "List of normal vectors used for the lighting of a geometry.",
     [META, f("io", "vector", "MFVec3f")]),
    # Shape
    ("Appearance", "Shape", "appearance",
     "Gathers the material, texture and line and fill styles that give a shape its look.",
     [f("io", "fillProperties", "SFNode", "NULL"), f("io", "lineProperties", "SFNode", "NULL"),
      f("io", "material", "SFNode", "NULL"), META, f("io", "texture", "SFNode", "NULL"),
      f("io", "textureTransform", "SFNode", "NULL")]),
    ("LineProperties", "Shape", "lineProperties",
     "Chooses the dash pattern and the width of lines and outlines.",
     [f("io", "applied", "SFBool", "TRUE"), f("io", "linetype", "SFInt32", "1"),
      f("io", "linewidthScaleFactor", "SFFloat", "0"), META]),
    ("Material", "Shape", "material",
     "Surface colours, shininess and transparency used when a shape is lit.",
     [f("io", "ambientIntensity", "SFFloat", "0.2"),
      f("io", "diffuseColor", "SFColor", "0.8 0.8 0.8"),
      f("io", "emissiveColor", "SFColor", "0 0 0"), META,
      f("io", "shininess", "SFFloat", "0.2"), f("io", "specularColor", "SFColor", "0 0 0"),
      f("io", "transparency", "SFFloat", "0")]),
    ("Shape", "Shape", "children",
     "Visible object made of one geometry and the appearance it is drawn with.",
     [f("io", "appearance", "SFNode", "NULL"), f("io", "geometry", "SFNode", "NULL"), META]
     + BBOX),
    # Geometry3D
    ("Box", "Geometries", "geometry",
     "Rectangular box centred on the origin, with a size along each axis.",
     [META, f("init", "size", "SFVec3f", "2 2 2"), SOLID_TRUE]),
    ("Cone", "Geometries", "geometry",
     "Cone standing on the Y axis, with optional base and side.",
     [META, f("init", "bottom", "SFBool", "TRUE"), f("init", "bottomRadius", "SFFloat", "1"),
      f("init", "height", "SFFloat", "2"), f("init", "side", "SFBool", "TRUE"), SOLID_TRUE]),
    ("Cylinder", "Geometries", "geometry",
     "Cylinder along the Y axis, with optional top, bottom and side.",
     [META, f("init", "bottom", "SFBool", "TRUE"), f("init", "height", "SFFloat", "2"),
      f("init", "radius", "SFFloat", "1"), f("init", "side", "SFBool", "TRUE"), SOLID_TRUE,
      f("init", "top", "SFBool", "TRUE")]),
    ("ElevationGrid", "Geometries", "geometry",
     "Terrain surface built from a regular grid of heights in the XZ plane.",
     [f("in", "set_height", "MFFloat"), f("io", "color", "SFNode", "NULL"), META,
      f("io", "normal", "SFNode", "NULL"), f("io", "texCoord", "SFNode", "NULL"),
      f("init", "ccw", "SFBool", "TRUE"), f("init", "colorPerVertex", "SFBool", "TRUE"),
      f("init", "creaseAngle", "SFFloat", "0"), f("init", "height", "MFFloat"),
      f("init", "normalPerVertex", "SFBool", "TRUE"), SOLID_TRUE,
      f("init", "xDimension", "SFInt32", "0"), f("init", "xSpacing", "SFFloat", "1.0"),
      f("init", "zDimension", "SFInt32", "0"), f("init", "zSpacing", "SFFloat", "1.0")]),
    ("Extrusion", "Geometries", "geometry",
     "Solid made by sweeping a 2D cross-section along a 3D spine, scaling and turning it.",
     [f("in", "set_crossSection", "MFVec2f"), f("in", "set_orientation", "MFRotation"),
      f("in", "set_scale", "MFVec2f"), f("in", "set_spine", "MFVec3f"), META,
      f("init", "beginCap", "SFBool", "TRUE"), f("init", "ccw", "SFBool", "TRUE"),
      f("init", "convex", "SFBool", "TRUE"), f("init", "creaseAngle", "SFFloat", "0"),
      f("init", "crossSection", "MFVec2f", "1 1 1 -1 -1 -1 -1 1 1 1"),
      f("init", "endCap", "SFBool", "TRUE"),
      f("init", "orientation", "MFRotation", "0 0 1 0"),
      f("init", "scale", "MFVec2f", "1 1"), SOLID_TRUE,
      f("init", "spine", "MFVec3f", "0 0 0 0 1 0")]),
    ("IndexedFaceSet", "Geometries", "geometry",
     "Polygon mesh whose faces are given as lists of indices into a coordinate list.",
     [f("in", "set_colorIndex", "MFInt32"), f("in", "set_coordIndex", "MFInt32"),
      f("in", "set_normalIndex", "MFInt32"), f("in", "set_texCoordIndex", "MFInt32"),
      f("io", "color", "SFNode", "NULL"), f("io", "coord", "SFNode", "NULL"), META,
      f("io", "normal", "SFNode", "NULL"), f("io", "texCoord", "SFNode", "NULL"),
      f("init", "ccw", "SFBool", "TRUE"), f("init", "colorIndex", "MFInt32"),
      f("init", "colorPerVertex", "SFBool", "TRUE"), f("init", "convex", "SFBool", "TRUE"),
      f("init", "coordIndex", "MFInt32"), f("init", "creaseAngle", "SFFloat", "0"),
      f("init", "normalIndex", "MFInt32"), f("init", "normalPerVertex", "SFBool", "TRUE"),
      SOLID_TRUE, f("init", "texCoordIndex", "MFInt32")]),
    ("Sphere", "Geometries", "geometry",
     "Sphere centred on the origin with the given radius.",
     [META, f("init", "radius", "SFFloat", "1"), SOLID_TRUE]),
    # Geometry2D, level 1
    ("Polyline2D", "Geometries", "geometry",
     "Open chain of straight segments in the XY plane.",
     [META, f("init", "lineSegments", "MFVec2f")]),
    ("Polypoint2D", "Geometries", "geometry",
     "Set of loose points in the XY plane.",
     [META, f("io", "point", "MFVec2f")]),
    ("Rectangle2D", "Geometries", "geometry",
     "Flat rectangle in the XY plane centred on the origin.",
     [META, f("init", "size", "SFVec2f", "2 2"), SOLID_FALSE]),
    ("TriangleSet2D", "Geometries", "geometry",
     "Flat triangles in the XY plane, three vertices per triangle.",
     [META, f("io", "vertices", "MFVec2f"), SOLID_FALSE]),
    # Rendering (geometry nodes)
    ("IndexedLineSet", "Geometries", "geometry",
     "Polylines drawn through points picked by index from a coordinate list.",
     [f("in", "set_colorIndex", "MFInt32"), f("in", "set_coordIndex", "MFInt32"),
      f("io", "color", "SFNode", "NULL"), f("io", "coord", "SFNode", "NULL"), META,
      f("init", "colorIndex", "MFInt32"), f("init", "colorPerVertex", "SFBool", "TRUE"),
      f("init", "coordIndex", "MFInt32")]),
    ("IndexedTriangleFanSet", "Geometries", "geometry",
     "Triangle fans whose vertices are picked by index; -1 starts a new fan.",
     geometria_compuesta(indices=True)),
    ("IndexedTriangleSet", "Geometries", "geometry",
     "Independent triangles whose vertices are picked by index, three at a time.",
     geometria_compuesta(indices=True)),
    ("IndexedTriangleStripSet", "Geometries", "geometry",
     "Triangle strips whose vertices are picked by index; -1 starts a new strip.",
     geometria_compuesta(indices=True)),
    ("LineSet", "Geometries", "geometry",
     "Polylines that take their vertices in order, with a vertex count per line.",
     [f("io", "color", "SFNode", "NULL"), f("io", "coord", "SFNode", "NULL"), META,
      f("io", "vertexCount", "MFInt32")]),
    ("PointSet", "Geometries", "geometry",
     "Cloud of points drawn at the given coordinates.",
     [f("io", "color", "SFNode", "NULL"), f("io", "coord", "SFNode", "NULL"), META]),
    ("TriangleFanSet", "Geometries", "geometry",
     "Triangle fans that take their vertices in order, with a vertex count per fan.",
     geometria_compuesta(f("io", "fanCount", "MFInt32"))),
    ("TriangleSet", "Geometries", "geometry",
     "Independent triangles that take every three vertices in order.",
     geometria_compuesta()),
    ("TriangleStripSet", "Geometries", "geometry",
     "Triangle strips that take their vertices in order, with a vertex count per strip.",
     geometria_compuesta(f("io", "stripCount", "MFInt32"))),
    # Text
    ("Text", "Geometries", "geometry",
     "Flat text strings drawn in the XY plane with a chosen font style.",
     [f("io", "fontStyle", "SFNode", "NULL"), f("io", "length", "MFFloat"),
      f("io", "maxExtent", "SFFloat", "0.0"), META, f("io", "string", "MFString"),
      SOLID_FALSE]),
    ("FontStyle", "Text", "fontStyle",
     "Font family, style, size, spacing and alignment used to lay out text.",
     [META, f("init", "family", "MFString", '"SERIF"'),
      f("init", "horizontal", "SFBool", "TRUE"), f("init", "justify", "MFString", '"BEGIN"'),
      f("init", "language", "SFString"), f("init", "leftToRight", "SFBool", "TRUE"),
      f("init", "size", "SFFloat", "1.0"), f("init", "spacing", "SFFloat", "1.0"),
      f("init", "style", "SFString", "PLAIN"), f("init", "topToBottom", "SFBool", "TRUE")]),
    # Sound
    ("AudioClip", "Sound", "source",
     "Sound file that a Sound node plays, with its own start and stop times.",
     [DESCRIPTION, f("io", "loop", "SFBool", "FALSE"), META,
      f("io", "pauseTime", "SFTime", "0"), f("io", "pitch", "SFFloat", "1.0"),
      f("io", "resumeTime", "SFTime", "0"), f("io", "startTime", "SFTime", "0"),
      f("io", "stopTime", "SFTime", "0"), URL]
     + SALIDAS_TIEMPO),
    ("Sound", "Sound", "children",
     "Places a sound source in space, with the ellipsoids where it is heard.",
     [f("io", "direction", "SFVec3f", "0 0 1"), f("io", "intensity", "SFFloat", "1"),
      f("io", "location", "SFVec3f", "0 0 0"), f("io", "maxBack", "SFFloat", "10"),
      f("io", "maxFront", "SFFloat", "10"), META, f("io", "minBack", "SFFloat", "1"),
      f("io", "minFront", "SFFloat", "1"), f("io", "priority", "SFFloat", "0"),
      f("io", "source", "SFNode", "NULL"), f("init", "spatialize", "SFBool", "TRUE")]),
    # Lighting
    ("DirectionalLight", "Lighting", "children",
     "Light whose parallel rays all travel in one direction, like sunlight.",
     [f("io", "ambientIntensity", "SFFloat", "0"), f("io", "color", "SFColor", "1 1 1"),
      f("io", "direction", "SFVec3f", "0 0 -1"), f("io", "intensity", "SFFloat", "1"), META,
      f("io", "on", "SFBool", "TRUE")]),
    ("PointLight", "Lighting", "children",
     "Light that shines equally in all directions from one point.",
     [f("io", "ambientIntensity", "SFFloat", "0"), f("io", "attenuation", "SFVec3f", "1 0 0"),
      f("io", "color", "SFColor", "1 1 1"), f("io", "intensity", "SFFloat", "1"),
      f("io", "location", "SFVec3f", "0 0 0"), META,
      f("io", "on", "SFBool", "TRUE"), f("io", "radius", "SFFloat", "100")]),
    ("SpotLight", "Lighting", "children",
     "Light that shines from one point within a cone around a direction.",
     [f("io", "ambientIntensity", "SFFloat", "0"), f("io", "attenuation", "SFVec3f", "1 0 0"),
      f("io", "beamWidth", "SFFloat", "1.570796"), f("io", "color", "SFColor", "1 1 1"),
      f("io", "cutOffAngle", "SFFloat", "0.785398"),
      f("io", "direction", "SFVec3f", "0 0 -1"), f("io", "intensity", "SFFloat", "1"),
      f("io", "location", "SFVec3f", "0 0 0"), META,
      f("io", "on", "SFBool", "TRUE"), f("io", "radius", "SFFloat", "100")]),
    # Texturing
    ("ImageTexture", "Texturing", "texture",
     "Texture read from an image file such as PNG, JPEG or GIF.",
     [META, URL] + REPEAT),
    ("MovieTexture", "Texturing", "texture",
     "Texture taken from a video file; it can also be the source of a Sound node.",
     [f("io", "loop", "SFBool", "FALSE"), META, f("io", "pauseTime", "SFTime", "0"),
      f("io", "resumeTime", "SFTime", "0"), f("io", "speed", "SFFloat", "1.0"),
      f("io", "startTime", "SFTime", "0"), f("io", "stopTime", "SFTime", "0"), URL]
     + REPEAT
     + SALIDAS_TIEMPO),
    ("MultiTexture", "Texturing", "texture",
     "Blends several textures on one surface, with a mode for each layer.",
     [f("io", "alpha", "SFFloat", "1"), f("io", "color", "SFColor", "1 1 1"),
      f("io", "function", "MFString"), META, f("io", "mode", "MFString"),
      f("io", "source", "MFString"), f("io", "texture", "MFNode")]),
    ("MultiTextureCoordinate", "Texturing", "texCoord",
     "One set of texture coordinates for each layer of a multi-texture.",
     [META, f("io", "texCoord", "MFNode")]),
    ("MultiTextureTransform", "Texturing", "textureTransform",
     "One texture transform for each layer of a multi-texture.",
     [META, f("io", "textureTransform", "MFNode")]),
    ("PixelTexture", "Texturing", "texture",
     "Texture whose pixels are written out in the scene itself.",
     [f("io", "image", "SFImage", "0 0 0"), META] + REPEAT),
    ("TextureCoordinate", "Texturing", "texCoord",
     "List of 2D texture coordinates for the vertices of a geometry.",
     [META, f("io", "point", "MFVec2f")]),
    ("TextureCoordinateGenerator", "Texturing", "texCoord",
     "Computes texture coordinates automatically, for example for reflection mapping.",
     [META, f("io", "mode", "SFString", "SPHERE"), f("io", "parameter", "MFFloat")]),
    ("TextureTransform", "Texturing", "textureTransform",
     "Moves, turns and scales a texture over the surface it covers.",
     [f("io", "center", "SFVec2f", "0 0"), META, f("io", "rotation", "SFFloat", "0"),
      f("io", "scale", "SFVec2f", "1 1"), f("io", "translation", "SFVec2f", "0 0")]),
    # Interpolation
    ("ColorInterpolator", "Interpolation", "children",
     "Blends between key colours as its input fraction changes.",
     interpolador("MFColor", "SFColor")),
    ("CoordinateInterpolator", "Interpolation", "children",
     "Blends between key lists of points, for morphing a mesh.",
     interpolador("MFVec3f", "MFVec3f")),
    ("NormalInterpolator", "Interpolation", "children",
     "Blends between key lists of normals, keeping them of unit length.",
     interpolador("MFVec3f", "MFVec3f")),
    ("OrientationInterpolator", "Interpolation", "children",
     "Blends between key rotations along the shortest path.",
     interpolador("MFRotation", "SFRotation")),
    ("PositionInterpolator", "Interpolation", "children",
     "Blends between key 3D positions, for moving an object along a path.",
     interpolador("MFVec3f", "SFVec3f")),
    ("ScalarInterpolator", "Interpolation", "children",
     "Blends between key single numbers.",
     interpolador("MFFloat", "SFFloat")),
    # PointingDeviceSensor
    ("CylinderSensor", "PointingDeviceSensor", "children",
     "Turns pointer drags over its sibling shapes into rotations about the local Y axis.",
     [f("io", "autoOffset", "SFBool", "TRUE"), DESCRIPTION,
      f("io", "diskAngle", "SFFloat", "0.262"), ENABLED,
      f("io", "maxAngle", "SFFloat", "-1"), META, f("io", "minAngle", "SFFloat", "0"),
      f("io", "offset", "SFFloat", "0"), IS_ACTIVE, IS_OVER,
      f("out", "rotation_changed", "SFRotation"), f("out", "trackPoint_changed", "SFVec3f")]),
    ("PlaneSensor", "PointingDeviceSensor", "children",
     "Turns pointer drags over its sibling shapes into moves in the local XY plane.",
     [f("io", "autoOffset", "SFBool", "TRUE"), DESCRIPTION, ENABLED,
      f("io", "maxPosition", "SFVec2f", "-1 -1"), META,
      f("io", "minPosition", "SFVec2f", "0 0"), f("io", "offset", "SFVec3f", "0 0 0"),
      IS_ACTIVE, IS_OVER, f("out", "trackPoint_changed", "SFVec3f"),
      f("out", "translation_changed", "SFVec3f")]),
    ("SphereSensor", "PointingDeviceSensor", "children",
     "Turns pointer drags over its sibling shapes into free rotations about the origin.",
     [f("io", "autoOffset", "SFBool", "TRUE"), DESCRIPTION, ENABLED, META,
      f("io", "offset", "SFRotation", "0 1 0 0"), IS_ACTIVE, IS_OVER,
      f("out", "rotation_changed", "SFRotation"), f("out", "trackPoint_changed", "SFVec3f")]),
    ("TouchSensor", "PointingDeviceSensor", "children",
     "Reports when the pointer is over its sibling shapes and when they are clicked.",
     [DESCRIPTION, ENABLED, META, f("out", "hitNormal_changed", "SFVec3f"),
      f("out", "hitPoint_changed", "SFVec3f"), f("out", "hitTexCoord_changed", "SFVec2f"),
      IS_ACTIVE, IS_OVER, f("out", "touchTime", "SFTime")]),
    # KeyDeviceSensor
    ("KeySensor", "KeyDeviceSensor", "children",
     "Reports single key presses and releases, including action and modifier keys.",
     [ENABLED, META, f("out", "actionKeyPress", "SFInt32"),
      f("out", "actionKeyRelease", "SFInt32"), f("out", "altKey", "SFBool"),
      f("out", "controlKey", "SFBool"), IS_ACTIVE, f("out", "keyPress", "SFString"),
      f("out", "keyRelease", "SFString"), f("out", "shiftKey", "SFBool")]),
    ("StringSensor", "KeyDeviceSensor", "children",
     "Collects typed characters into a string until the Enter key finishes it.",
     [f("io", "deletionAllowed", "SFBool", "TRUE"), ENABLED, META,
      f("out", "enteredText", "SFString"), f("out", "finalText", "SFString"), IS_ACTIVE]),
    # EnvironmentalSensor
    ("ProximitySensor", "EnvironmentalSensor", "children",
     "Tracks the viewer's position and orientation while inside a box-shaped region.",
     [f("io", "center", "SFVec3f", "0 0 0"), ENABLED, META,
      f("io", "size", "SFVec3f", "0 0 0"), f("out", "centerOfRotation_changed", "SFVec3f"),
      f("out", "enterTime", "SFTime"), f("out", "exitTime", "SFTime"), IS_ACTIVE,
      f("out", "orientation_changed", "SFRotation"),
      f("out", "position_changed", "SFVec3f")]),
    ("VisibilitySensor", "EnvironmentalSensor", "children",
     "Reports when a box-shaped region comes into or goes out of view.",
     [f("io", "center", "SFVec3f", "0 0 0"), ENABLED, META,
      f("io", "size", "SFVec3f", "0 0 0"), f("out", "enterTime", "SFTime"),
      f("out", "exitTime", "SFTime"), IS_ACTIVE]),
    # Navigation
    ("Billboard", "Navigation", "children",
     "Group that keeps turning its children to face the viewer.",
     grupo(*BBOX, inicio=[f("io", "axisOfRotation", "SFVec3f", "0 1 0")])),
    ("Collision", "Navigation", "children",
     "Group that reports when the viewer bumps into its children, optionally via a proxy.",
     HIJOS[:2]
     + [HIJOS[2], ENABLED, META, f("out", "collideTime", "SFTime"), IS_ACTIVE]
     + BBOX
     + [f("init", "proxy", "SFNode", "NULL")]),
    ("LOD", "Navigation", "children",
     "Group that shows one of several versions of an object depending on viewer distance.",
     grupo(*BBOX)
     + [f("init", "center", "SFVec3f", "0 0 0"), f("init", "range", "MFFloat")]),
    ("NavigationInfo", "Navigation", "children",
     "Describes the viewer's avatar, speed, headlight and the allowed ways to move.",
     [SET_BIND, f("io", "avatarSize", "MFFloat", "0.25 1.6 0.75"),
      f("io", "headlight", "SFBool", "TRUE"), META, f("io", "speed", "SFFloat", "1.0"),
      f("io", "transitionType", "MFString", '"LINEAR"'),
      f("io", "type", "MFString", '"EXAMINE" "ANY"'),
      f("io", "visibilityLimit", "SFFloat", "0.0")]
     + BINDING),
    ("Viewpoint", "Navigation", "children",
     "Named camera position and orientation that the viewer can jump to.",
     [SET_BIND, f("io", "centerOfRotation", "SFVec3f", "0 0 0"), DESCRIPTION,
      f("io", "fieldOfView", "SFFloat", "0.785398"),
      f("io", "jump", "SFBool", "TRUE"), META,
      f("io", "orientation", "SFRotation", "0 0 1 0"),
      f("io", "position", "SFVec3f", "0 0 10")]
     + BINDING),
    # EnvironmentalEffects
    ("Background", "EnvironmentalEffects", "children",
     "Sky and ground colour bands and panorama images drawn behind the scene.",
     [SET_BIND, f("io", "backUrl", "MFString"), f("io", "bottomUrl", "MFString"),
      f("io", "frontUrl", "MFString"), f("io", "groundAngle", "MFFloat"),
      f("io", "groundColor", "MFColor"), f("io", "leftUrl", "MFString"), META,
      f("io", "rightUrl", "MFString"), f("io", "skyAngle", "MFFloat"),
      f("io", "skyColor", "MFColor", "0 0 0"), f("io", "topUrl", "MFString"),
      f("io", "transparency", "SFFloat", "0")]
     + BINDING),
    ("Fog", "EnvironmentalEffects", "children",
     "Fades distant objects into a fog colour, linearly or exponentially.",
     [SET_BIND, f("io", "color", "SFColor", "1 1 1"), f("io", "fogType", "SFString", "LINEAR"),
      META, f("io", "visibilityRange", "SFFloat", "0")]
     + BINDING),
    # Scripting
    ("Script", "Scripting", "children",
     "Runs program code that receives and sends events through its own fields.",
     [META, URL, f("init", "directOutput", "SFBool", "FALSE"),
      f("init", "mustEvaluate", "SFBool", "FALSE"), f("init", "code", "MFString")]),
    # EventUtilities
    ("BooleanFilter", "EventUtilities", "children",
     "Passes on a boolean event split by value, and its negation.",
     [f("in", "set_boolean", "SFBool"), META, f("out", "inputFalse", "SFBool"),
      f("out", "inputNegate", "SFBool"), f("out", "inputTrue", "SFBool")]),
    ("BooleanSequencer", "EventUtilities", "children",
     "Steps through a list of boolean key values, by fraction or one at a time.",
     secuenciador("MFBool", "SFBool")),
    ("BooleanToggle", "EventUtilities", "children",
     "Flips a stored boolean each time it receives a TRUE event.",
     [f("in", "set_boolean", "SFBool"), META, f("io", "toggle", "SFBool", "FALSE")]),
    ("BooleanTrigger", "EventUtilities", "children",
     "Turns an incoming time event into a TRUE event.",
     [f("in", "set_triggerTime", "SFTime"), META, f("out", "triggerTrue", "SFBool")]),
    ("IntegerSequencer", "EventUtilities", "children",
     "Steps through a list of integer key values, by fraction or one at a time.",
     secuenciador("MFInt32", "SFInt32")),
    ("IntegerTrigger", "EventUtilities", "children",
     "Sends a fixed integer whenever it receives a boolean event.",
     [f("in", "set_boolean", "SFBool"), f("io", "integerKey", "SFInt32", "-1"), META,
      f("out", "triggerValue", "SFInt32")]),
    ("TimeTrigger", "EventUtilities", "children",
     "Sends the current time whenever it receives a boolean event.",
     [f("in", "set_boolean", "SFBool"), META, f("out", "triggerTime", "SFTime")]),
]

# ---------------------------------------------------------------------------------------------
# File layout.

PUNTOS = "\u00b7"
GUIONES = "-" * 88


def rellenar(texto, longitud):
    """Pads with spaces up to the given length, with at least one space."""
    return texto + " " * max(1, longitud - len(texto))


def identificacion():
    """The header lines are those the catalogue writer puts out, so that loading and saving
    a generated file gives it back byte for byte."""
    return [
        "  Escuela de Ingeniería Informática",
        "  Proyecto: Tramoya, editor de escenas X3D y QVR",
        "  Diseño de aplicaciones e interfaces 3D con realimentación háptica",
        "  Autores: equipo de desarrollo de Tramoya",
        "  Dirección: responsable del proyecto Tramoya",
        "  Colaboración: usuarios y probadores de Tramoya",
        "  Versión 2.0",
        "  Fecha: " + FECHA,
    ]


def cabecera_nodos():
    lineas = [
        PUNTOS * 83,
        PUNTOS * 11 + "  FICHERO DE CONFIGURACIÓN DE NODOS X3D " + PUNTOS * 29,
        PUNTOS * 83,
    ]
    lineas += identificacion()
    lineas += [
        "",
        "  Los ficheros de nodos hacen el programa lo más general posible: nada de",
        "lo que el programa sabe de los nodos está escrito en su código, todo se lee",
        "de estos ficheros. El usuario puede editarlos para adaptar el programa a",
        "nuevas versiones de X3D o de QVR sin necesidad de modificar el código.",
        "",
        "  Este fichero almacena los datos de los nodos X3D",
        "",
        GUIONES,
        "<<<LISTADO DE NODOS>>>",
    ]
    return lineas


def linea_campo(marca, nombre, tipo, defecto):
    linea = " " * 7 + marca
    linea += " " * (14 - len(linea))
    linea = rellenar(linea + nombre, 33)
    linea = rellenar(linea + tipo, 52)
    return linea + defecto


def bloque_nodo(nombre, categoria, contenedor, descripcion, campos):
    icono = categoria.replace(" ", "")
    lineas = [
        GUIONES,
        "<<<Nodo>>>",
        rellenar("    Nombre:", 17) + nombre,
        "    Descripción: " + descripcion,
        rellenar("    Tipo:", 17) + categoria,
        rellenar("    Icono:", 17) + "N" + icono + ".bmp",
        rellenar("    Imagen:", 17) + "P" + icono + ".bmp",
        "    Campos VRML:",
        "    " + "  Rutado   Nombre             Tipo               Val.Defecto",
        "    " + " -------- --------           ------             -------------",
    ]
    for acceso, campo, tipo, defecto in campos:
        lineas.append(linea_campo(MARCAS[acceso], campo, tipo, defecto))
    lineas.append(linea_campo(MARCAS["init"], "containerField", "SFString", contenedor))
    return lineas


def fichero_nodos():
    lineas = cabecera_nodos()
    for nodo in NODOS:
        lineas += bloque_nodo(*nodo)
    return lineas


def cabecera_tipos():
    lineas = [
        PUNTOS * 83,
        PUNTOS * 11 + "  FICHERO DE CONFIGURACIÓN DE TIPOS X3D " + PUNTOS * 32,
        PUNTOS * 83,
    ]
    lineas += identificacion()
    lineas += [
        "",
        " Este fichero almacena los datos de los tipos asociados a los campos de",
        "los nodos X3D.",
        "",
        "  El objetivo de este fichero de configuración es ofrecer el mayor grado de",
        "generalización posible al enfocar el diseño del programa. El usuario puede",
        "cambiar este fichero de configuración para adaptar el programa a nuevas",
        "versiones de las librerías X3D sin necesidad de modificar el código.",
        "",
        "  Para cada tipo de dato se guarda la siguiente información:",
        "",
        "   1ª Columna: Nombre del tipo",
        "   2ª Columna: Imagen (asociada al tipo)",
        "   3ª Columna: Número de hijos que puede tener el campo (Ninguno,SFNode,MFNode).",
        "   4ª Columna: Ejemplo del formato.",
        "",
        GUIONES,
        "<<<LISTADO DE TIPOS>>>",
        GUIONES,
        "  TIPO               ICONO                   HIJOS          EJEMPLOS",
        "--------           ----------              ---------      ------------",
    ]
    return lineas


def linea_tipo(nombre, hijos, ejemplo):
    linea = rellenar(nombre, 19)
    linea = rellenar(linea + "T" + nombre + ".bmp", 43)
    linea = rellenar(linea + hijos, 58)
    return linea + ejemplo


def fichero_tipos():
    return cabecera_tipos() + [linea_tipo(*t) for t in TIPOS]


def codificar(lineas):
    return "".join(linea + "\r\n" for linea in lineas).encode("cp1252")


# ---------------------------------------------------------------------------------------------
# Self-check.


def comprobar():
    errores = []
    tipos = {t[0] for t in TIPOS}
    if len(TIPOS) != 30 or len(tipos) != 30:
        errores.append("expected 30 distinct types")
    vistos = set()
    for nombre, categoria, contenedor, descripcion, campos in NODOS:
        if nombre in vistos:
            errores.append("duplicate node " + nombre)
        vistos.add(nombre)
        if not contenedor:
            errores.append(nombre + ": no containerField")
        if not descripcion or len(descripcion) > 100:
            errores.append(nombre + ": bad description")
        nombres = [c[1] for c in campos]
        if "containerField" in nombres:
            errores.append(nombre + ": containerField given as a field")
        if len(set(nombres)) != len(nombres):
            errores.append(nombre + ": duplicate field")
        if "metadata" not in nombres:
            errores.append(nombre + ": no metadata")
        for acceso, campo, tipo, defecto in campos:
            if tipo not in tipos:
                errores.append(nombre + "." + campo + ": unknown type " + tipo)
            if acceso in ("in", "out") and defecto:
                errores.append(nombre + "." + campo + ": event with a default")
            if tipo == "SFNode" and acceso in ("io", "init") and defecto != "NULL":
                errores.append(nombre + "." + campo + ": SFNode default must be NULL")
            if tipo == "SFBool" and acceso in ("io", "init") and defecto not in ("TRUE", "FALSE"):
                errores.append(nombre + "." + campo + ": SFBool default must be TRUE/FALSE")
            if tipo == "MFString" and defecto and not defecto.startswith('"'):
                errores.append(nombre + "." + campo + ": MFString items must be quoted")
            if " " in campo or not campo:
                errores.append(nombre + ": bad field name " + repr(campo))
    errores += comprobar_columnas(fichero_nodos(), fichero_tipos())
    return errores


def comprobar_columnas(nodos, tipos):
    """Reads the written lines back by column and compares them with the tables."""
    errores = []
    inicio = nodos.index("<<<LISTADO DE NODOS>>>") + 1
    esperado = []
    for nombre, categoria, contenedor, descripcion, campos in NODOS:
        esperado.append((nombre, categoria, descripcion,
                         [(MARCAS[a], n, t, d) for a, n, t, d in campos]
                         + [(MARCAS["init"], "containerField", "SFString", contenedor)]))
    i = inicio
    for nombre, categoria, descripcion, campos in esperado:
        bloque = nodos[i:i + 10]
        if bloque[0] != GUIONES or bloque[1] != "<<<Nodo>>>":
            errores.append(nombre + ": block head")
        for linea, valor in ((bloque[2], nombre), (bloque[3], descripcion),
                             (bloque[4], categoria)):
            if linea[17:] != valor or linea[16] != " ":
                errores.append(nombre + ": label value not in column 18")
        i += 10
        for marca, campo, tipo, defecto in campos:
            linea = nodos[i]
            i += 1
            if linea[:7] != " " * 7 or linea[7:10] != marca or linea[10:14] != "    ":
                errores.append(nombre + "." + campo + ": mark columns")
            palabras = linea.split()
            resto = linea.strip().split(None, 3)
            leido_defecto = resto[3].strip() if len(resto) > 3 else ""
            if palabras[1:3] != [campo, tipo] or leido_defecto != defecto:
                errores.append(nombre + "." + campo + ": read back differs")
            if len(campo) <= 18 and linea[14:33].rstrip() != campo:
                errores.append(nombre + "." + campo + ": name not in column 15")
            if len(campo) <= 18 and not linea[33:].startswith(tipo + " "):
                errores.append(nombre + "." + campo + ": type not in column 34")
            if len(campo) <= 18 and defecto and linea[52:] != defecto:
                errores.append(nombre + "." + campo + ": default not in column 53")
    if i != len(nodos):
        errores.append("lines after the last block")
    inicio = tipos.index("<<<LISTADO DE TIPOS>>>") + 4
    for (nombre, hijos, ejemplo), linea in zip(TIPOS, tipos[inicio:]):
        if (linea[:19].rstrip() != nombre or linea[19:43].rstrip() != "T" + nombre + ".bmp"
                or linea[43:58].rstrip() != hijos or linea[58:] != ejemplo):
            errores.append("type line of " + nombre)
    if len(tipos) - inicio != len(TIPOS):
        errores.append("type line count")
    return errores


def main():
    errores = comprobar()
    if errores:
        for e in errores:
            print("error:", e, file=sys.stderr)
        return 1
    ficheros = {
        "Nodos X3D.cfg": codificar(fichero_nodos()),
        "Nodos X3D VD.cfg": codificar(fichero_nodos()),
        "Tipos X3D.cfg": codificar(fichero_tipos()),
        "Tipos X3D VD.cfg": codificar(fichero_tipos()),
    }
    solo_comprobar = "--check" in sys.argv[1:]
    distintos = 0
    for nombre, datos in ficheros.items():
        ruta = os.path.join(CONFIG, nombre)
        if solo_comprobar:
            try:
                with open(ruta, "rb") as fichero:
                    igual = fichero.read() == datos
            except OSError:
                igual = False
            if not igual:
                print("differs:", ruta, file=sys.stderr)
                distintos += 1
        else:
            os.makedirs(CONFIG, exist_ok=True)
            with open(ruta, "wb") as fichero:
                fichero.write(datos)
    cuenta = {}
    for nodo in NODOS:
        cuenta[nodo[1]] = cuenta.get(nodo[1], 0) + 1
    print(len(NODOS), "nodes,", len(TIPOS), "types")
    for categoria, n in cuenta.items():
        print("  %-22s %d" % (categoria, n))
    return 1 if distintos else 0


if __name__ == "__main__":
    sys.exit(main())
