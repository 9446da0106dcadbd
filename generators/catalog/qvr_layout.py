"""Line layout of the node and type catalogue files, and a reader that
checks a written file line by line.

Files are Windows-1252 text with CR LF line ends; every function here
works on str lines and leaves the encoding to `escribir_lineas`.
"""

SEPARADOR = "-" * 88
PUNTOS = "\u00b7" * 83

MARCAS = {" - ": 0, " ->": 1, "<- ": 2, "<->": 3}
MARCA_POR_PALABRA = {m.strip(): m for m in MARCAS}

CABECERA_CAMPOS = "    " + "  Rutado   Nombre             Tipo               Val.Defecto"
SUBRAYADO_CAMPOS = "    " + " -------- --------           ------             -------------"

PALABRA_HIJOS = {0: "Ninguno", 1: "SFNode", 2: "MFNode"}


def rellenar(texto, hasta):
    """Pads to a length with spaces, always at least one."""
    return texto + " " * max(1, hasta - len(texto))


def linea_etiqueta(etiqueta, valor):
    if etiqueta == "Descripción:":
        return "    Descripción: " + valor
    return rellenar("    " + etiqueta, 17) + valor


def linea_campo(marca, nombre, tipo, defecto, relleno_final=False):
    """One field line: mark from column 8, name 15, type 34, default 53.

    With an empty default the line ends after the type unless
    `relleno_final` asks for the padding up to column 53 as well.
    """
    linea = " " * 7 + marca
    linea += " " * (14 - len(linea)) + nombre
    linea = rellenar(linea, 33) + tipo
    if defecto or relleno_final:
        linea = rellenar(linea, 52) + defecto
    return linea


def bloque_nodo(nodo, relleno_final=False):
    """The lines of one node block; `nodo` is a dict with nombre,
    descripcion, categoria, icono, imagen and campos (mark, name, type,
    default)."""
    lineas = [
        SEPARADOR,
        "<<<Nodo>>>",
        linea_etiqueta("Nombre:", nodo["nombre"]),
        linea_etiqueta("Descripción:", nodo["descripcion"]),
        linea_etiqueta("Tipo:", nodo["categoria"]),
        linea_etiqueta("Icono:", nodo["icono"]),
        linea_etiqueta("Imagen:", nodo["imagen"]),
        "    Campos VRML:",
        CABECERA_CAMPOS,
        SUBRAYADO_CAMPOS,
    ]
    for marca, nombre, tipo, defecto in nodo["campos"]:
        lineas.append(linea_campo(marca, nombre, tipo, defecto, relleno_final))
    return lineas


def linea_tipo(nombre, icono, hijos, ejemplo):
    linea = rellenar(nombre, 19) + icono
    linea = rellenar(linea, 43) + PALABRA_HIJOS[hijos]
    return rellenar(linea, 58) + ejemplo


def escribir_lineas(ruta, lineas):
    """Writes Windows-1252 text, every line ended by CR LF."""
    datos = "".join(l + "\r\n" for l in lineas).encode("cp1252")
    with open(ruta, "wb") as f:
        f.write(datos)


def leer_lineas(ruta):
    with open(ruta, "rb") as f:
        datos = f.read()
    texto = datos.decode("cp1252")
    if not texto.endswith("\r\n"):
        raise ValueError(f"{ruta}: does not end with CR LF")
    cuerpo = texto[:-2]
    if "\n" in cuerpo.replace("\r\n", "") or "\r" in cuerpo.replace("\r\n", ""):
        raise ValueError(f"{ruta}: line ends other than CR LF")
    return cuerpo.split("\r\n")


def valor_etiqueta(linea, etiqueta):
    """Value of a labelled line as the catalogue reader takes it."""
    texto = linea.lstrip(" ")
    if etiqueta not in texto:
        raise ValueError(f"label {etiqueta!r} missing in {linea!r}")
    resto = texto.split(" ", 1)[1] if " " in texto else ""
    if etiqueta == "Campos VRML:":
        return ""
    return resto.lstrip(" ")


def leer_campo(linea):
    texto = linea.lstrip(" ")
    palabra, _, resto = texto.partition(" ")
    marca = MARCA_POR_PALABRA[palabra]
    resto = resto.lstrip(" ")
    nombre, _, resto = resto.partition(" ")
    resto = resto.lstrip(" ")
    tipo, _, resto = resto.partition(" ")
    return (marca, nombre, tipo, resto.strip(" "))


def es_linea_campo(linea):
    texto = linea.lstrip(" ")
    return texto.partition(" ")[0] in MARCA_POR_PALABRA


def leer_bloques(lineas):
    """Splits the lines after the node marker into blocks.

    Returns (header lines, [(raw block lines, node dict)]). Raises
    ValueError where the layout is not the exact one."""
    marca = next(
        i for i, l in enumerate(lineas) if "<<<LISTADO DE NODOS>>>" in l.upper()
    )
    cabecera = lineas[: marca + 1]
    bloques = []
    i = marca + 1
    while i < len(lineas):
        if lineas[i] != SEPARADOR or i + 1 >= len(lineas) or lineas[i + 1] != "<<<Nodo>>>":
            raise ValueError(f"line {i + 1}: block does not start with separator and <<<Nodo>>>")
        j = i + 10
        while j < len(lineas) and es_linea_campo(lineas[j]):
            j += 1
        crudo = lineas[i:j]
        etiquetas = ["Nombre:", "Descripción:", "Tipo:", "Icono:", "Imagen:", "Campos VRML:"]
        valores = [valor_etiqueta(crudo[2 + k], e) for k, e in enumerate(etiquetas)]
        nodo = {
            "nombre": valores[0],
            "descripcion": valores[1],
            "categoria": valores[2],
            "icono": valores[3],
            "imagen": valores[4],
            "campos": [leer_campo(l) for l in crudo[10:]],
        }
        bloques.append((crudo, nodo))
        i = j
    return cabecera, bloques


def relleno_final_de(bloques):
    """Whether field lines with an empty default keep their padding."""
    for crudo, _ in bloques:
        for linea in crudo[10:]:
            if len(linea) > 33 and leer_campo(linea)[3] == "":
                return linea.endswith(" ")
    return False


def comprobar_bloque(crudo, nodo, relleno_final):
    """The raw lines must be exactly what the writer makes of the values."""
    esperado = bloque_nodo(nodo, relleno_final)
    for n, (a, b) in enumerate(zip(crudo, esperado)):
        if a != b:
            raise ValueError(f"node {nodo['nombre']}: line {n + 1} is {a!r}, layout gives {b!r}")
    if len(crudo) != len(esperado):
        raise ValueError(f"node {nodo['nombre']}: wrong number of lines")
