#include "catalog/Configuracion.h"

#include "catalog/CodificacionTexto.h"
#include "catalog/Interaccion.h"
#include "catalog/Utilidad.h"

#include <cstdio>
#include <sys/stat.h>

std::unique_ptr<Configuracion> configuracion;
std::unique_ptr<Configuracion> configuracionVD;

const char* const Configuracion::ESQUEMA_DEFECTO =
    "10 8 clWhite NO_VISIBLE: -- clGray CADENA: -- clFuchsia LLAVES_Y_CORCHETES: N- clGray "
    "CAMPO: -- clBlue IDENTIFICADOR: N- 0x006FDD00 COMENTARIO: N- clGray NORMAL: -- clFuchsia "
    "NODO: N- clBlue PALABRA_RESERVADA:  N- 0x00B48080 GENERAL: -- clBlue";

namespace {

enum class Clase { Texto, Entero, SiNo, TipoEscena, Esquema };

struct Valor {
    const char* nombre;
    Clase clase;
    const char* defecto;
};

// The 52 value lines in file order.
const Valor kValores[Configuracion::NUM_VALORES] = {
    {"carpetaConfig", Clase::Texto, "Config"},
    {"carpetaImagenes", Clase::Texto, "Images"},
    {"margen", Clase::Entero, "0"},
    {"imgLogoQVR", Clase::Texto, "ImgGenQVR.bmp"},
    {"imgLogoX3D", Clase::Texto, "ImgGenX3D.bmp"},
    {"imgNodoQVR", Clase::Texto, "Nodo QVR.bmp"},
    {"imgNodoX3D", Clase::Texto, "Nodo X3D.bmp"},
    {"imgTipo", Clase::Texto, "tipo.bmp"},
    {"imgNodoArbol", Clase::Texto, "NodoArbol.bmp"},
    {"imgNodoGenericoArbol", Clase::Texto, "NodoGenericoArbol.bmp"},
    {"imgBlanco", Clase::Texto, "Blanco20.bmp"},
    {"imgX3D20", Clase::Texto, "X3D_20.bmp"},
    {"imgQVR20", Clase::Texto, "QVR_20.bmp"},
    {"imgRutado", Clase::Texto, "Rutado20.bmp"},
    {"imgComentario", Clase::Texto, "Comentario20.bmp"},
    {"imgUSE", Clase::Texto, "USE20.bmp"},
    {"ficheroNodosQVR", Clase::Texto, "Nodos QVR.cfg"},
    {"ficheroNodosX3D", Clase::Texto, "Nodos X3D.cfg"},
    {"ficheroTiposQVR", Clase::Texto, "Tipos QVR.cfg"},
    {"ficheroTiposX3D", Clase::Texto, "Tipos X3D.cfg"},
    {"mostrarNombres", Clase::SiNo, "YES"},
    {"primeraLineaX3D", Clase::Texto, "#VRML V2.0 utf8"},
    {"primeraLineaQVR", Clase::Texto, ""},
    {"anidamiento", Clase::Entero, "3"},
    {"tipoEscenaPorDefecto", Clase::TipoEscena, "X3D"},
    {"nombrePorDefecto", Clase::SiNo, "YES"},
    {"sufijoEjecucion", Clase::Texto, "_(testing)"},
    {"visorX3D", Clase::Texto, "/usr/bin/view3dscene"},
    {"visorQVR", Clase::Texto, "/opt/qvr/bin/QVRLoad"},
    {"ultimaCarpeta", Clase::Texto, "/"},
    {"urlX3D", Clase::Texto, "https://www.web3d.org/standards"},
    {"urlQVR", Clase::Texto, "https://qvr.example.org/"},
    {"urlDepartamento", Clase::Texto, "https://graphics-department.example.org/"},
    {"ficherosRecientes1", Clase::Texto, ""},
    {"ficherosRecientes2", Clase::Texto, ""},
    {"ficherosRecientes3", Clase::Texto, ""},
    {"ficherosRecientes4", Clase::Texto, ""},
    {"disposicionHerramientas", Clase::Texto, "VENTANA"},
    {"urlToolkit", Clase::Texto, "https://qvr.example.org/toolkit/"},
    {"usarPrefijoSufijo", Clase::SiNo, "NO"},
    {"prefijoExposedField", Clase::Texto, "set_"},
    {"sufijoExposedField", Clase::Texto, "_changed"},
    {"palabrasReservadas", Clase::Texto,
     "DEF EXTERNPROTO FALSE IS NULL PROTO ROUTE TO TRUE USE fromNode fromField toNode toField "},
    {"nodosSinAnidamiento", Clase::Texto, "< PythonScript >"},
    {"textoEnriquecido", Clase::SiNo, "YES"},
    {"fuente", Clase::Texto, "Arial"},
    {"esquemaColores", Clase::Esquema, Configuracion::ESQUEMA_DEFECTO},
    {"autocompletar", Clase::SiNo, "YES"},
    {"retardoAutocompletar", Clase::Entero, "2000"},
    {"consolaQVR", Clase::SiNo, "YES"},
    {"primeraEjecucion", Clase::SiNo, "NO"},
    {"esperaConsola", Clase::Entero, "150"},
};

struct Grupo {
    const char* comentario;
    int primero, ultimo; // setting numbers, 1-based
};

// Comment lines of the defaults file, each above its value lines.
const Grupo kGrupos[] = {
    {"Contains the folder's name where the config files will be saved.", 1, 1},
    {"Contains the folder's name where the image files will be stored.", 2, 2},
    {"Windows's layout margin.", 3, 3},
    {"Images with the QVR and QVR/X3D Logo.", 4, 5},
    {"Default image for QVR nodes.", 6, 6},
    {"Default image for X3D nodes.", 7, 7},
    {"Default image for data types.", 8, 8},
    {"Tree node's icon", 9, 9},
    {"Generic tree node's icon", 10, 10},
    {"Blank image for undefined types.", 11, 11},
    {"A 20x20 image which contains the X3D logo.", 12, 12},
    {"A 20x20 image which contains the QVR logo.", 13, 13},
    {"A 20x20 image which contains the routing links (used in the tree view).", 14, 14},
    {"A 20x20 image which contains the comment's icon", 15, 15},
    {"A 20x20 image which contains the USE sentence's icon", 16, 16},
    {"Config files for QVR and X3D nodes.", 17, 18},
    {"Config files for QVR and X3D types.", 19, 20},
    {"Indicates if the name the user gives to each node, appears in the tree view.", 21, 21},
    {"First line in VRML files", 22, 22},
    {"First line in QVR files", 23, 23},
    {" Nesting number of blank characters.", 24, 24},
    {" Default kind of scene QVR / X3D", 25, 25},
    {" When creating a node a default name can be used. (type YES to achieve this", 26, 26},
    {" Sufix which will be used to run QVR/X3D scenes.", 27, 27},
    {" Path of the X3D viewer", 28, 28},
    {" Path of the QVR viewer", 29, 29},
    {" Last used folder to open or save a file.", 30, 30},
    {" X3D URL", 31, 31},
    {" QVR URL", 32, 32},
    {" Web page of the department that develops Tramoya.", 33, 33},
    {"Last used files:", 34, 37},
    {" Tools layout: Possible values: \"VENTANA\",\"BARRA\",\"OCUTA\" ", 38, 38},
    {" User Interface Toolkit URL ", 39, 39},
    {" Indicates if prefix and sufix must be used with routing fields (ExposedField).", 40, 40},
    {" Prefix and sufix for the ExposedField fields used when creating routing links.", 41, 42},
    {" Contains the words which will be represented as reserved words in the editor", 43, 43},
    {" Non nested nodes. Tramoya will not change the nesting state of this nodes.", 44, 44},
    {" Type yes to use richtext while editing VRML code.", 45, 45},
    {" Font used to edit de code.", 46, 46},
    {" Informaci\xC3\xB3n para representar el texto en modo <Formato Enrriquecido>.", 47, 47},
    {" Type YES to use the autocomplete feature in the code editor.", 48, 48},
    {" Delay (ms) to wait before the autocomplete feature appears.", 49, 49},
    {" Type YES to use the QVR console when running QVR scenes.", 50, 50},
    {" To know if which is the first execution of Tramoya after the setup.", 51, 51},
    {" Time to wait in order the QVR console can receive all the messages.", 52, 52},
};

const char* const kEtiquetas[NUM_ELEMENTOS_ESQUEMA] = {
    "NO_VISIBLE:", "CADENA:", "LLAVES_Y_CORCHETES:", "CAMPO:",  "IDENTIFICADOR:", "COMENTARIO:",
    "NORMAL:",     "NODO:",   "PALABRA_RESERVADA:",  "GENERAL:"};

struct NombreColor {
    const char* nombre;
    ColorTexto valor;
};

constexpr ColorTexto S = Configuracion::COLOR_SISTEMA;
const NombreColor kColores[] = {
    {"clBlack", 0x000000},
    {"clMaroon", 0x000080},
    {"clGreen", 0x008000},
    {"clOlive", 0x008080},
    {"clNavy", 0x800000},
    {"clPurple", 0x800080},
    {"clTeal", 0x808000},
    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},
    {"clLime", 0x00FF00},
    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},
    {"clFuchsia", 0xFF00FF},
    {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0},
    {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF},
    {"clMedGray", 0xA4A0A0},
    // System colours: the high byte marks them, the low byte is the colour index.
    {"clScrollBar", S | 0},
    {"clBackground", S | 1},
    {"clActiveCaption", S | 2},
    {"clInactiveCaption", S | 3},
    {"clMenu", S | 4},
    {"clWindow", S | 5},
    {"clWindowFrame", S | 6},
    {"clMenuText", S | 7},
    {"clWindowText", S | 8},
    {"clCaptionText", S | 9},
    {"clActiveBorder", S | 10},
    {"clInactiveBorder", S | 11},
    {"clAppWorkSpace", S | 12},
    {"clHighlight", S | 13},
    {"clHighlightText", S | 14},
    {"clBtnFace", S | 15},
    {"clBtnShadow", S | 16},
    {"clGrayText", S | 17},
    {"clBtnText", S | 18},
    {"clInactiveCaptionText", S | 19},
    {"clBtnHighlight", S | 20},
    {"cl3DDkShadow", S | 21},
    {"cl3DLight", S | 22},
    {"clInfoText", S | 23},
    {"clInfoBk", S | 24},
};

std::string SinEspaciosNiRetrocesos(std::string_view s) {
    auto quitar = [](char c) { return c == ' ' || c == '\b'; };
    size_t i = 0, j = s.size();
    while (i < j && quitar(s[i]))
        ++i;
    while (j > i && quitar(s[j - 1]))
        --j;
    return std::string(s.substr(i, j - i));
}

bool EsLineaValor(const std::string& linea) {
    return linea.size() >= 2 && linea[0] == '-' && linea[1] == '>';
}

const char* SiNo(bool v) {
    return v ? "YES" : "NO";
}

void AsegurarCarpeta(const std::string& ruta) {
    auto barra = ruta.rfind('/');
    if (barra == std::string::npos || barra == 0) return;
    ::mkdir(ruta.substr(0, barra).c_str(), 0777);
}

} // namespace

Configuracion::Configuracion(const std::string& rutaRelativa)
    : rutaFichero(RutaPrograma(rutaRelativa)), rutaAuxiliar(RutaPrograma("Config/FichAux.tmp")) {
    Leer();
}

Configuracion::~Configuracion() {
    if (modificado) Guardar();
}

const char* Configuracion::EtiquetaElemento(int elemento) {
    return elemento >= 0 && elemento < NUM_ELEMENTOS_ESQUEMA ? kEtiquetas[elemento] : "";
}

std::string Configuracion::NombreValor(int n) {
    return n >= 1 && n <= NUM_VALORES ? kValores[n - 1].nombre : "";
}

bool Configuracion::LeerColor(const std::string& texto, ColorTexto& color) {
    for (const auto& c : kColores)
        if (IgualesSinMayusculas(texto, c.nombre)) {
            color = c.valor;
            return true;
        }
    std::string_view cifras = texto;
    int base = 10;
    if (!cifras.empty() && cifras[0] == '$') {
        cifras.remove_prefix(1);
        base = 16;
    } else if (cifras.size() > 2 && cifras[0] == '0' && (cifras[1] == 'x' || cifras[1] == 'X')) {
        cifras.remove_prefix(2);
        base = 16;
    }
    if (cifras.empty()) return false;
    bool negativo = base == 10 && cifras[0] == '-';
    if (negativo) cifras.remove_prefix(1);
    unsigned long long v = 0;
    for (char ch : cifras) {
        int d;
        if (ch >= '0' && ch <= '9')
            d = ch - '0';
        else if (base == 16 && ch >= 'a' && ch <= 'f')
            d = ch - 'a' + 10;
        else if (base == 16 && ch >= 'A' && ch <= 'F')
            d = ch - 'A' + 10;
        else
            return false;
        v = v * base + d;
        if (v > 0xFFFFFFFFull) return false;
    }
    color = static_cast<ColorTexto>(negativo ? (0x100000000ull - v) : v);
    return true;
}

std::string Configuracion::TextoColor(ColorTexto color) {
    for (const auto& c : kColores)
        if (c.valor == color) return c.nombre;
    char buf[16];
    std::snprintf(buf, sizeof buf, "$%08X", static_cast<unsigned>(color));
    return buf;
}

void Configuracion::LeerEsquemaColores(const std::string& texto) {
    long long t1, t2;
    if (LeerEntero(Palabra(texto, 1), t1) && LeerEntero(Palabra(texto, 2), t2)) {
        tamFuenteEditor = static_cast<int>(t1);
        tamFuenteCodigo = static_cast<int>(t2);
    } else {
        tamFuenteEditor = 10;
        tamFuenteCodigo = 8;
    }
    bool bien = LeerColor(Palabra(texto, 3), colorFondo);
    for (int e = 0; bien && e < NUM_ELEMENTOS_ESQUEMA; ++e) {
        int w = 4 + 3 * e;
        std::string estilo = Palabra(texto, w + 1);
        if (Palabra(texto, w) != kEtiquetas[e] || estilo.size() != 2 ||
            !LeerColor(Palabra(texto, w + 2), esquema[e].color)) {
            bien = false;
            break;
        }
        esquema[e].estilo = (estilo[0] == 'N' ? 1 : 0) + (estilo[1] == 'C' ? 2 : 0);
    }
    if (bien) return;
    Mensaje("An error has been detected in the format of the general configuration file .",
            "Informacion");
    Mensaje("The default value will be used.", "Informacion");
    LeerEsquemaColores(ESQUEMA_DEFECTO);
    AplicarCambios();
}

std::string Configuracion::TextoEsquemaColores() const {
    std::string s = std::to_string(tamFuenteEditor) + " " + std::to_string(tamFuenteCodigo) + " " +
                    TextoColor(colorFondo);
    for (int e = 0; e < NUM_ELEMENTOS_ESQUEMA; ++e) {
        s += " ";
        s += kEtiquetas[e];
        s += " ";
        s += (esquema[e].estilo & 1) ? 'N' : '-';
        s += (esquema[e].estilo & 2) ? 'C' : '-';
        s += " " + TextoColor(esquema[e].color);
    }
    return s;
}

std::string Configuracion::TextoValor(int n) const {
    switch (n) {
    case 1:
        return carpetaConfig;
    case 2:
        return carpetaImagenes;
    case 3:
        return std::to_string(margen);
    case 4:
        return imgLogoQVR;
    case 5:
        return imgLogoX3D;
    case 6:
        return imgNodoQVR;
    case 7:
        return imgNodoX3D;
    case 8:
        return imgTipo;
    case 9:
        return imgNodoArbol;
    case 10:
        return imgNodoGenericoArbol;
    case 11:
        return imgBlanco;
    case 12:
        return imgX3D20;
    case 13:
        return imgQVR20;
    case 14:
        return imgRutado;
    case 15:
        return imgComentario;
    case 16:
        return imgUSE;
    case 17:
        return ficheroNodosQVR;
    case 18:
        return ficheroNodosX3D;
    case 19:
        return ficheroTiposQVR;
    case 20:
        return ficheroTiposX3D;
    case 21:
        return SiNo(mostrarNombres);
    case 22:
        return primeraLineaX3D;
    case 23:
        return primeraLineaQVR;
    case 24:
        return std::to_string(anidamiento);
    case 25:
        return tipoEscenaPorDefecto == 0 ? "X3D" : "QVR";
    case 26:
        return SiNo(nombrePorDefecto);
    case 27:
        return sufijoEjecucion;
    case 28:
        return visorX3D;
    case 29:
        return visorQVR;
    case 30:
        return ultimaCarpeta;
    case 31:
        return urlX3D;
    case 32:
        return urlQVR;
    case 33:
        return urlDepartamento;
    case 34:
    case 35:
    case 36:
    case 37:
        return ficherosRecientes[n - 34];
    case 38:
        return disposicionHerramientas;
    case 39:
        return urlToolkit;
    case 40:
        return SiNo(usarPrefijoSufijo);
    case 41:
        return prefijoExposedField;
    case 42:
        return sufijoExposedField;
    case 43:
        return palabrasReservadas;
    case 44:
        return nodosSinAnidamiento;
    case 45:
        return SiNo(textoEnriquecido);
    case 46:
        return fuente;
    case 47:
        return TextoEsquemaColores();
    case 48:
        return SiNo(autocompletar);
    case 49:
        return std::to_string(retardoAutocompletar);
    case 50:
        return SiNo(consolaQVR);
    case 51:
        return SiNo(primeraEjecucion);
    case 52:
        return std::to_string(esperaConsola);
    default:
        return {};
    }
}

// Stores the value of setting n; false when an integer setting is not a number.
bool Configuracion::AsignarValor(int n, const std::string& v) {
    auto entero = [&](int& destino) {
        long long x;
        if (!LeerEntero(Recortar(v), x) || x < INT32_MIN || x > INT32_MAX) return false;
        destino = static_cast<int>(x);
        return true;
    };
    auto sino = [&](bool& destino) { destino = EnMayusculas(v) == "YES"; };
    switch (n) {
    case 1:
        carpetaConfig = v;
        break;
    case 2:
        carpetaImagenes = v;
        break;
    case 3:
        return entero(margen);
    case 4:
        imgLogoQVR = v;
        break;
    case 5:
        imgLogoX3D = v;
        break;
    case 6:
        imgNodoQVR = v;
        break;
    case 7:
        imgNodoX3D = v;
        break;
    case 8:
        imgTipo = v;
        break;
    case 9:
        imgNodoArbol = v;
        break;
    case 10:
        imgNodoGenericoArbol = v;
        break;
    case 11:
        imgBlanco = v;
        break;
    case 12:
        imgX3D20 = v;
        break;
    case 13:
        imgQVR20 = v;
        break;
    case 14:
        imgRutado = v;
        break;
    case 15:
        imgComentario = v;
        break;
    case 16:
        imgUSE = v;
        break;
    case 17:
        ficheroNodosQVR = v;
        break;
    case 18:
        ficheroNodosX3D = v;
        break;
    case 19:
        ficheroTiposQVR = v;
        break;
    case 20:
        ficheroTiposX3D = v;
        break;
    case 21:
        sino(mostrarNombres);
        break;
    case 22:
        primeraLineaX3D = v;
        break;
    case 23:
        primeraLineaQVR = v;
        break;
    case 24:
        return entero(anidamiento);
    case 25:
        tipoEscenaPorDefecto = EnMayusculas(v) == "X3D" ? 0 : 1;
        break;
    case 26:
        sino(nombrePorDefecto);
        break;
    case 27:
        sufijoEjecucion = v;
        break;
    case 28:
        visorX3D = v;
        break;
    case 29:
        visorQVR = v;
        break;
    case 30:
        ultimaCarpeta = v;
        break;
    case 31:
        urlX3D = v;
        break;
    case 32:
        urlQVR = v;
        break;
    case 33:
        urlDepartamento = v;
        break;
    case 34:
    case 35:
    case 36:
    case 37:
        ficherosRecientes[n - 34] = v;
        break;
    case 38:
        disposicionHerramientas = v;
        break;
    case 39:
        urlToolkit = v;
        break;
    case 40:
        sino(usarPrefijoSufijo);
        break;
    case 41:
        prefijoExposedField = v;
        break;
    case 42:
        sufijoExposedField = v;
        break;
    case 43:
        palabrasReservadas = v;
        break;
    case 44:
        nodosSinAnidamiento = v;
        break;
    case 45:
        sino(textoEnriquecido);
        break;
    case 46:
        fuente = v;
        break;
    case 47:
        break; // the colour scheme is parsed after every value is in place
    case 48:
        sino(autocompletar);
        break;
    case 49:
        return entero(retardoAutocompletar);
    case 50:
        sino(consolaQVR);
        break;
    case 51:
        sino(primeraEjecucion);
        break;
    case 52:
        return entero(esperaConsola);
    default:
        break;
    }
    return true;
}

void Configuracion::ReconstruirListas() {
    listaPalabrasReservadas.clear();
    int n = NumPalabras(palabrasReservadas);
    for (int i = 1; i <= n; ++i)
        listaPalabrasReservadas.push_back(Palabra(palabrasReservadas, i));
    // one space at each end, once: repeated calls do not grow the value
    if (nodosSinAnidamiento.empty() || nodosSinAnidamiento.front() != ' ')
        nodosSinAnidamiento.insert(0, " ");
    if (nodosSinAnidamiento.size() < 2 || nodosSinAnidamiento.back() != ' ')
        nodosSinAnidamiento.push_back(' ');
}

void Configuracion::Reparar(const std::string& motivo) {
    Mensaje(motivo, "Informacion");
    Mensaje("Now the application will be closed to repair this file.", "Informacion");
    EscribirValoresDefecto();
    FinalizarPrograma(1);
}

void Configuracion::Leer() {
    if (!ExisteFichero(rutaFichero, false)) {
        Mensaje(" The configuration file " + rutaFichero +
                    " doesn't exist. Now Tramoya is going to create another one with the default "
                    "values.",
                "Informacion");
        EscribirValoresDefecto();
    }
    ListaLineas lineas;
    if (Abrir(rutaFichero)) {
        std::string linea;
        linea.reserve(LongitudLineaMaxima(*this) + 1);
        while (!FinFichero()) {
            if (!LeerLinea(linea)) break;
            lineas.push_back(linea);
        }
        Cerrar();
    }
    CodificacionTexto::DecodificarLineas(lineas);

    std::vector<std::string> valores;
    for (const auto& l : lineas) {
        if (!EsLineaValor(l)) continue;
        valores.push_back(SinEspaciosNiRetrocesos(std::string_view(l).substr(2)));
        if (valores.size() == NUM_VALORES) break;
    }
    if (valores.size() < NUM_VALORES) Reparar("The configuration file hasn't got enough data.");
    for (int n = 1; n <= NUM_VALORES; ++n)
        if (!AsignarValor(n, valores[n - 1]))
            Reparar("An error has been detected in the format of the general configuration "
                    "file .");
    LeerEsquemaColores(valores[46]);
    ReconstruirListas(); // adds the two spaces around nodosSinAnidamiento
}

void Configuracion::AplicarCambios() {
    modificado = true;
    ReconstruirListas();
}

void Configuracion::Guardar() {
    if (!ExisteFichero(rutaFichero, false)) {
        Mensaje(" The configuration file doesn't exist. The settings changes can not be saved.",
                "Informacion");
        return;
    }
    ListaLineas lineas;
    if (Abrir(rutaFichero)) {
        std::string linea;
        linea.reserve(LongitudLineaMaxima(*this) + 1);
        while (!FinFichero()) {
            if (!LeerLinea(linea)) break;
            lineas.push_back(linea);
        }
    }
    bool leido = Error() == ERR_NINGUNO;
    if (EstaAbierto()) Cerrar();
    Fichero auxiliar;
    if (!leido || !auxiliar.Crear(rutaAuxiliar)) {
        Mensaje("An error occurred while creating the file.", "Informacion");
        return;
    }
    CodificacionTexto::DecodificarLineas(lineas);
    int n = 0;
    for (auto& l : lineas) {
        if (!EsLineaValor(l)) continue;
        if (++n <= NUM_VALORES) l = "-> " + TextoValor(n);
    }
    CodificacionTexto::CodificarLineas(lineas);
    bool bien = true;
    for (const auto& l : lineas)
        if (!auxiliar.EscribirLinea(l)) {
            bien = false;
            break;
        }
    bien = bien && auxiliar.Sincronizar();
    bien = auxiliar.Cerrar() && bien;
    struct stat st {};
    if (bien && ::stat(rutaFichero.c_str(), &st) == 0)
        ::chmod(rutaAuxiliar.c_str(), st.st_mode & 07777);
    // The auxiliary file replaces the configuration only when it is complete.
    if (!bien || !auxiliar.Renombrar(rutaAuxiliar, rutaFichero)) {
        auxiliar.Borrar(rutaAuxiliar);
        Mensaje("An error occurred while creating the file.", "Informacion");
        return;
    }
    modificado = false;
    ReconstruirListas();
}

bool Configuracion::EscribirValoresDefecto() {
    if (EstaAbierto()) Cerrar();
    ListaLineas lineas;
    const std::string rayas(72, '-');
    lineas.push_back(rayas);
    lineas.push_back("This file only will take into account the lines marked with ->");
    lineas.push_back("The order of the marked lines is important and must be the right one.");
    lineas.push_back(rayas);
    for (const auto& g : kGrupos) {
        if (g.primero <= 18) lineas.push_back("");
        lineas.push_back(g.comentario);
        for (int n = g.primero; n <= g.ultimo; ++n)
            lineas.push_back(n == 23 ? std::string("->")
                                     : std::string("-> ") + kValores[n - 1].defecto);
    }
    CodificacionTexto::CodificarLineas(lineas);
    AsegurarCarpeta(rutaFichero);
    bool bien = Crear(rutaFichero);
    for (size_t i = 0; bien && i < lineas.size(); ++i)
        bien = EscribirLinea(lineas[i]);
    if (EstaAbierto()) bien = Cerrar() && bien;
    if (!bien)
        MensajeFatal(" An error occurred while creating the configuration file " + rutaFichero);
    return true;
}

void CrearConfiguraciones() {
    configuracion = std::make_unique<Configuracion>("Config/General.cfg");
    configuracionVD = std::make_unique<Configuracion>("Config/GeneralVD.cfg");
}

void DestruirConfiguraciones() {
    configuracionVD.reset();
    configuracion.reset();
}
