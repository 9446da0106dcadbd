#!/usr/bin/env python3
"""Writes the default autotext elements: AutoTexto.cfg and its identical
default copy AutoTextoVD.cfg in data/Config.

Each element is listed for one file extension: X3D for XML scenes (QVR
scenes are XML scenes too), WRL and X3DV for the classic encodings.

Run from anywhere: python3 generators/catalog/autotext_default.py
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from qvr_layout import escribir_lineas, leer_lineas  # noqa: E402

RAIZ = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
CONFIG = os.path.join(RAIZ, "data", "Config")

CABECERA = "-> ELEMENTO: <"

X3D = [
    ("Empty Scene", """\
<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE X3D PUBLIC "ISO//Web3D//DTD X3D 3.0//EN" "http://www.web3d.org/specifications/x3d-3.0.dtd">
<X3D profile='Immersive' version='3.0' xmlns:xsd='http://www.w3.org/2001/XMLSchema-instance' xsd:noNamespaceSchemaLocation='http://www.web3d.org/specifications/x3d-3.0.xsd'>
  <head>
    <meta name='title' content='New scene'/>
  </head>
  <Scene>
  </Scene>
</X3D>"""),
    ("Transform Shape", """\
<Transform DEF='Object' translation='0 0 0'>
  <Shape>
    <Appearance>
      <Material diffuseColor='0.8 0.8 0.8'/>
    </Appearance>
    <Box size='2 2 2'/>
  </Shape>
</Transform>"""),
    ("Viewpoint", """\
<Viewpoint DEF='Camera' description='Front view' position='0 0 10' orientation='0 0 1 0' fieldOfView='0.785398'/>"""),
    ("Animation", """\
<Transform DEF='Moving'>
  <Shape>
    <Appearance>
      <Material diffuseColor='1 0 0'/>
    </Appearance>
    <Sphere radius='0.5'/>
  </Shape>
</Transform>
<TimeSensor DEF='Clock' cycleInterval='4' loop='true'/>
<PositionInterpolator DEF='Path' key='0 0.5 1' keyValue='0 0 0 2 0 0 0 0 0'/>
<ROUTE fromNode='Clock' fromField='fraction_changed' toNode='Path' toField='set_fraction'/>
<ROUTE fromNode='Path' fromField='value_changed' toNode='Moving' toField='set_translation'/>"""),
    ("DirectionalLight", """\
<DirectionalLight DEF='Sun' direction='0 -1 -1' intensity='0.8' color='1 1 1'/>"""),
    ("PointLight", """\
<PointLight DEF='Lamp' location='0 5 5' radius='100' intensity='1' attenuation='1 0 0'/>"""),
    ("TouchSensor", """\
<Group>
  <Shape>
    <Appearance>
      <Material diffuseColor='0 0 1'/>
    </Appearance>
    <Cylinder radius='0.5' height='0.2'/>
  </Shape>
  <TouchSensor DEF='Touch' description='Press to start'/>
</Group>
<TimeSensor DEF='PressClock' cycleInterval='1'/>
<ROUTE fromNode='Touch' fromField='touchTime' toNode='PressClock' toField='set_startTime'/>"""),
    ("ImageTexture Shape", """\
<Shape>
  <Appearance>
    <Material/>
    <ImageTexture url='"texture.jpg"' repeatS='true' repeatT='true'/>
  </Appearance>
  <Box size='1 1 1'/>
</Shape>"""),
    ("Script", """\
<Script DEF='Logic'>
  <field name='set_value' type='SFFloat' accessType='inputOnly'/>
  <field name='value_changed' type='SFFloat' accessType='outputOnly'/>
<![CDATA[
ecmascript:
function set_value(value, timestamp) {
  value_changed = value * 2;
}
]]>
</Script>"""),
    ("ProtoDeclare", """\
<ProtoDeclare name='ColouredBox'>
  <ProtoInterface>
    <field name='boxColour' type='SFColor' accessType='inputOutput' value='1 1 1'/>
  </ProtoInterface>
  <ProtoBody>
    <Shape>
      <Appearance>
        <Material>
          <IS>
            <connect nodeField='diffuseColor' protoField='boxColour'/>
          </IS>
        </Material>
      </Appearance>
      <Box/>
    </Shape>
  </ProtoBody>
</ProtoDeclare>
<ProtoInstance name='ColouredBox'>
  <fieldValue name='boxColour' value='1 0 0'/>
</ProtoInstance>"""),
    ("Group Inline", """\
<Group DEF='Objects'>
  <Inline url='"object.x3d"'/>
</Group>"""),
    ("Background", """\
<Background skyColor='0 0.2 0.7 0.6 0.8 1' skyAngle='1.57' groundColor='0.2 0.2 0.2 0.4 0.3 0.2' groundAngle='1.57'/>"""),
    ("NavigationInfo", """\
<NavigationInfo type='"EXAMINE" "ANY"' headlight='true' speed='1' avatarSize='0.25 1.6 0.75'/>"""),
    ("Haptic Scene", """\
<?xml version="1.0" encoding="UTF-8"?>
<X3D profile='Immersive' version='3.0'>
  <Scene>
    <DeviceSet>
      <HapticDevice>
        <ProxyRenderer proxyRadius='0.0025'/>
      </HapticDevice>
    </DeviceSet>
    <Viewpoint position='0 0 0.6'/>
  </Scene>
</X3D>"""),
    ("Haptic Shape", """\
<Shape>
  <Appearance>
    <Material diffuseColor='0.6 0.6 0.9'/>
    <FrictionalSurface stiffness='0.5' damping='0.1' staticFriction='0.2' dynamicFriction='0.3'/>
  </Appearance>
  <Sphere radius='0.05'/>
</Shape>"""),
    ("Haptic Device", """\
<DeviceSet>
  <HapticDevice DEF='Device'>
    <ProxyRenderer proxyRadius='0.0025'/>
    <Shape containerField='pointer'>
      <Appearance>
        <Material diffuseColor='1 1 0'/>
      </Appearance>
      <Sphere radius='0.0025'/>
    </Shape>
  </HapticDevice>
</DeviceSet>"""),
    ("UI Frame", """\
<Frame DEF='Panel' size='0.1 0.06 0.01'>
  <GridLayout rows='2' columns='1'/>
  <PushButton DEF='OkButton' label='"OK"'/>
  <Slider DEF='Level' minValue='0' maxValue='1' value='0.5'/>
</Frame>"""),
]

WRL = [
    ("Empty Scene", """\
#VRML V2.0 utf8
WorldInfo {
  title "New scene"
  info [ "" ]
}"""),
    ("Transform Shape", """\
DEF Object Transform {
  translation 0 0 0
  children [
    Shape {
      appearance Appearance {
        material Material { diffuseColor 0.8 0.8 0.8 }
      }
      geometry Box { size 2 2 2 }
    }
  ]
}"""),
    ("Viewpoint", """\
DEF Camera Viewpoint {
  description "Front view"
  position 0 0 10
  orientation 0 0 1 0
  fieldOfView 0.785398
}"""),
    ("Animation", """\
DEF Moving Transform {
  children Shape {
    appearance Appearance { material Material { diffuseColor 1 0 0 } }
    geometry Sphere { radius 0.5 }
  }
}
DEF Clock TimeSensor { cycleInterval 4 loop TRUE }
DEF Path PositionInterpolator {
  key [ 0 0.5 1 ]
  keyValue [ 0 0 0, 2 0 0, 0 0 0 ]
}
ROUTE Clock.fraction_changed TO Path.set_fraction
ROUTE Path.value_changed TO Moving.set_translation"""),
    ("Lights", """\
DEF Sun DirectionalLight { direction 0 -1 -1 intensity 0.8 color 1 1 1 }
DEF Lamp PointLight { location 0 5 5 radius 100 intensity 1 attenuation 1 0 0 }"""),
    ("TouchSensor", """\
Group {
  children [
    Shape {
      appearance Appearance { material Material { diffuseColor 0 0 1 } }
      geometry Cylinder { radius 0.5 height 0.2 }
    }
    DEF Touch TouchSensor { }
  ]
}
DEF PressClock TimeSensor { cycleInterval 1 }
ROUTE Touch.touchTime TO PressClock.set_startTime"""),
    ("Script", """\
DEF Logic Script {
  eventIn SFFloat set_value
  eventOut SFFloat value_changed
  url "javascript:
    function set_value(value, timestamp) {
      value_changed = value * 2;
    }"
}"""),
    ("PROTO", """\
PROTO ColouredBox [
  exposedField SFColor boxColour 1 1 1
]
{
  Shape {
    appearance Appearance {
      material Material { diffuseColor IS boxColour }
    }
    geometry Box { }
  }
}
ColouredBox { boxColour 1 0 0 }"""),
]

X3DV = [
    ("Empty Scene", """\
#X3D V3.0 utf8
PROFILE Immersive
META "title" "New scene\""""),
    ("Transform Shape", WRL[1][1]),
    ("Animation", WRL[3][1]),
    ("Script", """\
DEF Logic Script {
  inputOnly SFFloat set_value
  outputOnly SFFloat value_changed
  url "ecmascript:
    function set_value(value, timestamp) {
      value_changed = value * 2;
    }"
}"""),
    ("PROTO", """\
PROTO ColouredBox [
  inputOutput SFColor boxColour 1 1 1
]
{
  Shape {
    appearance Appearance {
      material Material { diffuseColor IS boxColour }
    }
    geometry Box { }
  }
}
ColouredBox { boxColour 1 0 0 }"""),
]

ELEMENTOS = (
    [(i, "X3D", t) for i, t in X3D]
    + [(i, "WRL", t) for i, t in WRL]
    + [(i, "X3DV", t) for i, t in X3DV]
)


def lineas_autotexto():
    """The file as the settings window writes it: header, then the text."""
    lineas = []
    for identificador, extension, texto in ELEMENTOS:
        lineas.append(f"{CABECERA}{identificador}> <{extension}>")
        lineas += texto.split("\n")
    return lineas


def leer_autotexto(ruta):
    """Reads elements back the way the editor does."""
    elementos = []
    for linea in leer_lineas(ruta):
        if linea.startswith(CABECERA):
            identificador, _, resto = linea[len(CABECERA):].partition("> <")
            elementos.append([identificador, resto.rstrip(">"), None])
        elif elementos:
            e = elementos[-1]
            e[2] = linea if not e[2] else e[2] + "\r\n" + linea
    return [(i, x, t or "") for i, x, t in elementos]


def comprobar(ruta):
    leidos = leer_autotexto(ruta)
    esperados = [(i, x, t.replace("\n", "\r\n")) for i, x, t in ELEMENTOS]
    if leidos != esperados:
        raise SystemExit(f"{ruta} does not read back as written")
    claves = [(i, x) for i, x, _ in ELEMENTOS]
    if len(claves) != len(set(claves)):
        raise SystemExit("duplicate autotext element")
    for i, x, t in ELEMENTOS:
        if t.startswith("\n") or any(l.startswith(CABECERA) for l in t.split("\n")):
            raise SystemExit(f"element {i} {x} would not read back")


def main():
    lineas = lineas_autotexto()
    for nombre in ("AutoTexto.cfg", "AutoTextoVD.cfg"):
        ruta = os.path.join(CONFIG, nombre)
        escribir_lineas(ruta, lineas)
        comprobar(ruta)
    print(f"autotext elements: {len(ELEMENTOS)}")


if __name__ == "__main__":
    main()
