/*
 * Loads, checks and saves the general settings, kept in a text file where only lines beginning
 * with "->" count and a value's position among them says which setting it is. One table ties each
 * position to a name, a default and a member pointer, and it drives reading, saving and writing
 * the defaults. Loading happens in the constructor: a missing file is created, the first 52 values
 * are taken, and the colour scheme and the derived lists come last. Too few values or a bad
 * integer rewrites the defaults and ends the program. Changes go into the public fields,
 * AplicarCambios marks them, and the destructor saves marked ones.
 */
#include "catalog/Configuracion.h"

#include "base/CodificacionTexto.h"
#include "base/Interaccion.h"
#include "base/Utilidad.h"

#include <cstdio>
#include <sys/stat.h>

std::unique_ptr<Configuracion> configuracion;
std::unique_ptr<Configuracion> configuracionVD;

namespace {
// The image folder that the utility services use is the configured one.
const bool carpetaImagenesPuesta = [] {
    // Registers a callback and not a value, because this runs during static initialisation, when
    // no settings exist yet. The pointer is looked at again on each call, so the answer is
    // "Images" before CrearConfiguraciones has built the object and again after
    // DestruirConfiguraciones.
    PonerNombreCarpetaImagenes(
        [] { return configuracion ? configuracion->carpetaImagenes : std::string("Images"); });
    return true;
}();
} // namespace

// This text must always parse: LeerEsquemaColores falls back on it by calling itself, so a label
// that no longer matched kEtiquetas would make it recurse without end. It holds two font sizes,
// the background colour and ten groups of label, style and colour, 33 words in all.
const char* const Configuracion::ESQUEMA_DEFECTO =
    "10 8 clWhite NO_VISIBLE: -- clGray CADENA: -- clFuchsia LLAVES_Y_CORCHETES: N- clGray "
    "CAMPO: -- clBlue IDENTIFICADOR: N- 0x006FDD00 COMENTARIO: N- clGray NORMAL: -- clFuchsia "
    "NODO: N- clBlue PALABRA_RESERVADA:  N- 0x00B48080 GENERAL: -- clBlue";

namespace {

enum class Clase { Texto, Entero, SiNo, TipoEscena, Reciente, Esquema };

// One row of the settings table; the row index plus 1 is the setting number. Other code relies on
// fixed numbers: 34 to 37 are the recent files, 47 is the colour scheme, and 23 has its own form
// in the defaults file. Inserting a row means changing those and kGrupos too, and files already
// written would be read one position off from there on.
struct Valor {
    const char* nombre;
    Clase clase;
    const char* defecto;
    // At most one of these three is set, and it must agree with clase, because TextoValor and
    // AsignarValor dereference it without a test. TipoEscena uses entero; Reciente and Esquema
    // leave all three null.
    std::string Configuracion::*texto = nullptr;
    int Configuracion::*entero = nullptr;
    bool Configuracion::*sino = nullptr;
};

using C = Configuracion;

// The 52 value lines in file order, with the field each one fills.
const Valor kValores[Configuracion::NUM_VALORES] = {
    {"carpetaConfig", Clase::Texto, "Config", &C::carpetaConfig},
    {"carpetaImagenes", Clase::Texto, "Images", &C::carpetaImagenes},
    {"margen", Clase::Entero, "0", nullptr, &C::margen},
    {"imgLogoQVR", Clase::Texto, "ImgGenQVR.bmp", &C::imgLogoQVR},
    {"imgLogoX3D", Clase::Texto, "ImgGenX3D.bmp", &C::imgLogoX3D},
    {"imgNodoQVR", Clase::Texto, "Nodo QVR.bmp", &C::imgNodoQVR},
    {"imgNodoX3D", Clase::Texto, "Nodo X3D.bmp", &C::imgNodoX3D},
    {"imgTipo", Clase::Texto, "tipo.bmp", &C::imgTipo},
    {"imgNodoArbol", Clase::Texto, "NodoArbol.bmp", &C::imgNodoArbol},
    {"imgNodoGenericoArbol", Clase::Texto, "NodoGenericoArbol.bmp", &C::imgNodoGenericoArbol},
    {"imgBlanco", Clase::Texto, "Blanco20.bmp", &C::imgBlanco},
    {"imgX3D20", Clase::Texto, "X3D_20.bmp", &C::imgX3D20},
    {"imgQVR20", Clase::Texto, "QVR_20.bmp", &C::imgQVR20},
    {"imgRutado", Clase::Texto, "Rutado20.bmp", &C::imgRutado},
    {"imgComentario", Clase::Texto, "Comentario20.bmp", &C::imgComentario},
    {"imgUSE", Clase::Texto, "USE20.bmp", &C::imgUSE},
    {"ficheroNodosQVR", Clase::Texto, "Nodos QVR.cfg", &C::ficheroNodosQVR},
    {"ficheroNodosX3D", Clase::Texto, "Nodos X3D.cfg", &C::ficheroNodosX3D},
    {"ficheroTiposQVR", Clase::Texto, "Tipos QVR.cfg", &C::ficheroTiposQVR},
    {"ficheroTiposX3D", Clase::Texto, "Tipos X3D.cfg", &C::ficheroTiposX3D},
    {"mostrarNombres", Clase::SiNo, "YES", nullptr, nullptr, &C::mostrarNombres},
    {"primeraLineaX3D", Clase::Texto, "#VRML V2.0 utf8", &C::primeraLineaX3D},
    {"primeraLineaQVR", Clase::Texto, "", &C::primeraLineaQVR},
    {"anidamiento", Clase::Entero, "3", nullptr, &C::anidamiento},
    {"tipoEscenaPorDefecto", Clase::TipoEscena, "X3D", nullptr, &C::tipoEscenaPorDefecto},
    {"nombrePorDefecto", Clase::SiNo, "YES", nullptr, nullptr, &C::nombrePorDefecto},
    {"sufijoEjecucion", Clase::Texto, "_(testing)", &C::sufijoEjecucion},
    {"visorX3D", Clase::Texto, "/usr/bin/view3dscene", &C::visorX3D},
    {"visorQVR", Clase::Texto, "/opt/qvr/bin/QVRLoad", &C::visorQVR},
    {"ultimaCarpeta", Clase::Texto, "~", &C::ultimaCarpeta},
    {"urlX3D", Clase::Texto, "https://www.web3d.org/standards", &C::urlX3D},
    {"urlQVR", Clase::Texto, "https://qvr.example.org/", &C::urlQVR},
    {"urlDepartamento", Clase::Texto, "https://graphics-department.example.org/",
     &C::urlDepartamento},
    {"ficherosRecientes1", Clase::Reciente, ""},
    {"ficherosRecientes2", Clase::Reciente, ""},
    {"ficherosRecientes3", Clase::Reciente, ""},
    {"ficherosRecientes4", Clase::Reciente, ""},
    {"disposicionHerramientas", Clase::Texto, "VENTANA", &C::disposicionHerramientas},
    {"urlToolkit", Clase::Texto, "https://qvr.example.org/toolkit/", &C::urlToolkit},
    {"usarPrefijoSufijo", Clase::SiNo, "NO", nullptr, nullptr, &C::usarPrefijoSufijo},
    {"prefijoExposedField", Clase::Texto, "set_", &C::prefijoExposedField},
    {"sufijoExposedField", Clase::Texto, "_changed", &C::sufijoExposedField},
    {"palabrasReservadas", Clase::Texto,
     "DEF EXTERNPROTO FALSE IS NULL PROTO ROUTE TO TRUE USE fromNode fromField toNode toField ",
     &C::palabrasReservadas},
    {"nodosSinAnidamiento", Clase::Texto, "< PythonScript >", &C::nodosSinAnidamiento},
    {"textoEnriquecido", Clase::SiNo, "YES", nullptr, nullptr, &C::textoEnriquecido},
    {"fuente", Clase::Texto, "", &C::fuente}, // none: the system's fixed-pitch font
    {"esquemaColores", Clase::Esquema, Configuracion::ESQUEMA_DEFECTO},
    {"autocompletar", Clase::SiNo, "YES", nullptr, nullptr, &C::autocompletar},
    {"retardoAutocompletar", Clase::Entero, "2000", nullptr, &C::retardoAutocompletar},
    {"consolaQVR", Clase::SiNo, "YES", nullptr, nullptr, &C::consolaQVR},
    {"primeraEjecucion", Clase::SiNo, "NO", nullptr, nullptr, &C::primeraEjecucion},
    {"esperaConsola", Clase::Entero, "150", nullptr, &C::esperaConsola},
};

// A comment of the defaults file with the run of settings written below it. The runs must cover 1
// to 52 in order, without gap or overlap, since values are found by counting. No comment may begin
// with "->", or it would be counted as a value.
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

// Indexed by ElementoEsquema, so the order must follow the enum. The colon belongs to the label,
// because the parser compares whole words.
const char* const kEtiquetas[NUM_ELEMENTOS_ESQUEMA] = {
    "NO_VISIBLE:", "CADENA:", "LLAVES_Y_CORCHETES:", "CAMPO:",  "IDENTIFICADOR:", "COMENTARIO:",
    "NORMAL:",     "NODO:",   "PALABRA_RESERVADA:",  "GENERAL:"};

struct NombreColor {
    const char* nombre;
    ColorTexto valor;
};

constexpr ColorTexto S = Configuracion::COLOR_SISTEMA;
// The values are distinct, so a name survives reading and saving, though in this table's spelling:
// "clwhite" is read as 0xFFFFFF and written back as "clWhite".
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

// Trims both ends and keeps inner spaces, so "  Nodos QVR.cfg " gives "Nodos QVR.cfg". Tabs stay.
// For a text of nothing but blanks the first loop stops with i equal to j, and the result is
// empty.
std::string SinEspaciosNiRetrocesos(std::string_view s) {
    auto quitar = [](char c) { return c == ' ' || c == '\b'; };
    size_t i = 0, j = s.size();
    while (i < j && quitar(s[i]))
        ++i;
    while (j > i && quitar(s[j - 1]))
        --j;
    return std::string(s.substr(i, j - i));
}

// The mark counts only in the first two columns: a line such as " -> 5" is plain comment text.
// Leer and Guardar share this test, which keeps their counting in step.
bool EsLineaValor(const std::string& linea) {
    return linea.size() >= 2 && linea[0] == '-' && linea[1] == '>';
}

const char* SiNo(bool v) {
    return v ? "YES" : "NO";
}

// Creates only the last folder of the path, so its parent must exist. The result of mkdir is
// ignored, since it also fails when the folder is already there; a real problem shows up when the
// file is written.
void AsegurarCarpeta(const std::string& ruta) {
    auto barra = ruta.rfind('/');
    if (barra == std::string::npos || barra == 0) return;
    ::mkdir(ruta.substr(0, barra).c_str(), 0777);
}

} // namespace

Configuracion::Configuracion(const std::string& rutaRelativa)
    : rutaFichero(RutaUsuario(rutaRelativa)) {
    Leer();
}

// A field altered without AplicarCambios leaves the flag unset, and its new value is lost here
// unless Guardar was called.
Configuracion::~Configuracion() {
    if (modificado) Guardar();
}

const char* Configuracion::EtiquetaElemento(int elemento) {
    return elemento >= 0 && elemento < NUM_ELEMENTOS_ESQUEMA ? kEtiquetas[elemento] : "";
}

std::string Configuracion::NombreValor(int n) {
    return n >= 1 && n <= NUM_VALORES ? kValores[n - 1].nombre : "";
}

// Accepts a table name in any case, hexadecimal after "$" or "0x", or a decimal number. The colour
// is written only on success, so the caller's value survives a refused text.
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
    // A system colour may come as a signed 32-bit decimal: -16777211 gives 0x100000000 - 16777211
    // = 0xFF000005, which is clWindow.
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
        // Tested after each digit, so v fits in 32 bits before the next multiplication and cannot
        // overflow its 64 bits, however long the text is.
        if (v > 0xFFFFFFFFull) return false;
    }
    color = static_cast<ColorTexto>(negativo ? (0x100000000ull - v) : v);
    return true;
}

// Colours without a name take the "$" form, which LeerColor reads back: 0x006FDD00 from the
// default scheme is saved as $006FDD00.
std::string Configuracion::TextoColor(ColorTexto color) {
    for (const auto& c : kColores)
        if (c.valor == color) return c.nombre;
    char buf[16];
    std::snprintf(buf, sizeof buf, "$%08X", static_cast<unsigned>(color));
    return buf;
}

// Works by word position. Font sizes that are not numbers become 10 and 8 without a message, while
// a wrong background, label, style or colour drops the whole scheme for the default one. Fields
// filled before the error need no undoing, because the second pass overwrites them.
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
        // Each element takes three words after the first three: element 0 starts at word 4 and
        // element 9 at word 31, with its style at 32 and its colour at 33.
        int w = 4 + 3 * e;
        std::string estilo = Palabra(texto, w + 1);
        if (Palabra(texto, w) != kEtiquetas[e] || estilo.size() != 2 ||
            !LeerColor(Palabra(texto, w + 2), esquema[e].color)) {
            bien = false;
            break;
        }
        // The first letter adds 1 and the second adds 2, so "N-" gives 1, "-C" gives 2 and "NC"
        // gives 3. Other letters count as not set.
        esquema[e].estilo = (estilo[0] == 'N' ? 1 : 0) + (estilo[1] == 'C' ? 2 : 0);
    }
    if (bien) return;
    Mensaje("An error has been detected in the format of the general configuration file .",
            TipoMensaje::Informacion);
    Mensaje("The default value will be used.", TipoMensaje::Informacion);
    LeerEsquemaColores(ESQUEMA_DEFECTO);
    // Marks the settings as changed, so that the replaced scheme reaches the file at the next
    // save.
    AplicarCambios();
}

// Must produce the word order that LeerEsquemaColores expects. A style is written as two
// characters, with "-" in an unset place, because the parser refuses any other length.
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
    if (n < 1 || n > NUM_VALORES) return {};
    const Valor& v = kValores[n - 1];
    switch (v.clase) {
    case Clase::Texto:
        return this->*v.texto;
    case Clase::Entero:
        return std::to_string(this->*v.entero);
    case Clase::SiNo:
        return SiNo(this->*v.sino);
    case Clase::TipoEscena:
        return this->*v.entero == 0 ? "X3D" : "QVR";
    case Clase::Reciente:
        // Settings 34 to 37 map to slots 0 to 3.
        return ficherosRecientes[n - 34];
    case Clase::Esquema:
        return TextoEsquemaColores();
    }
    return {};
}

// Stores the value of setting n; false when an integer setting is not a number.
bool Configuracion::AsignarValor(int n, const std::string& texto) {
    // n must lie in 1 to NUM_VALORES. There is no range test as in TextoValor; Leer, the caller,
    // loops over just those numbers.
    const Valor& v = kValores[n - 1];
    switch (v.clase) {
    case Clase::Texto:
        this->*v.texto = texto;
        break;
    case Clase::Entero: {
        long long x;
        // The limits are checked on the wide value, so the cast below cannot change the number.
        if (!LeerEntero(Recortar(texto), x) || x < INT32_MIN || x > INT32_MAX) return false;
        this->*v.entero = static_cast<int>(x);
        break;
    }
    case Clase::SiNo:
        // Any text other than YES, in whatever case, reads as false and raises no error. The scene
        // kind below is as lenient: what is not X3D becomes 1, QVR.
        this->*v.sino = EnMayusculas(texto) == "YES";
        break;
    case Clase::TipoEscena:
        this->*v.entero = EnMayusculas(texto) == "X3D" ? 0 : 1;
        break;
    case Clase::Reciente:
        ficherosRecientes[n - 34] = texto;
        break;
    case Clase::Esquema:
        break; // parsed after every value is in place
    }
    return true;
}

// Derives the word list from palabrasReservadas and pads nodosSinAnidamiento. It has to run again
// whenever either text changes; clearing the list first keeps repeated calls from doubling the
// words.
void Configuracion::ReconstruirListas() {
    listaPalabrasReservadas.clear();
    int n = NumPalabras(palabrasReservadas);
    for (int i = 1; i <= n; ++i)
        listaPalabrasReservadas.push_back(Palabra(palabrasReservadas, i));
    // one space at each end, once: repeated calls do not grow the value
    if (nodosSinAnidamiento.empty() || nodosSinAnidamiento.front() != ' ')
        nodosSinAnidamiento.insert(0, " ");
    // The size test matters for an empty setting: the insertion above turns it into one space,
    // which would otherwise pass as both the first and the last. It ends up as two spaces.
    if (nodosSinAnidamiento.size() < 2 || nodosSinAnidamiento.back() != ' ')
        nodosSinAnidamiento.push_back(' ');
}

// Does not return. The defaults are written before the program ends, so that the next start finds
// a complete file. Leer depends on this, as it indexes valores right after the count check.
void Configuracion::Reparar(const std::string& motivo) {
    Mensaje(motivo, TipoMensaje::Informacion);
    Mensaje("Now the application will be closed to repair this file.", TipoMensaje::Informacion);
    EscribirValoresDefecto();
    FinalizarPrograma(1);
}

void Configuracion::Leer() {
    if (!ExisteFichero(rutaFichero, false)) {
        Mensaje(" The configuration file " + rutaFichero +
                    " doesn't exist. Now Tramoya is going to create another one with the default "
                    "values.",
                TipoMensaje::Informacion);
        // Execution goes on into the normal reading, so the defaults also reach the fields through
        // the file and there is a single way of filling them.
        EscribirValoresDefecto();
    }
    ListaLineas lineas;
    LeerLineasFichero(lineas); // what could not be read counts as missing
    CodificacionTexto::DecodificarLineas(lineas);

    std::vector<std::string> valores;
    for (const auto& l : lineas) {
        if (!EsLineaValor(l)) continue;
        valores.push_back(SinEspaciosNiRetrocesos(std::string_view(l).substr(2)));
        // Marked lines after the 52nd are ignored.
        if (valores.size() == NUM_VALORES) break;
    }
    if (valores.size() < NUM_VALORES) Reparar("The configuration file hasn't got enough data.");
    for (int n = 1; n <= NUM_VALORES; ++n)
        if (!AsignarValor(n, valores[n - 1]))
            Reparar("An error has been detected in the format of the general configuration "
                    "file .");
    // Index 46 is setting 47. This comes after the loop because a bad scheme leads to
    // AplicarCambios, which rebuilds the lists from texts that must already be loaded.
    LeerEsquemaColores(valores[46]);
    ReconstruirListas(); // adds the two spaces around nodosSinAnidamiento
}

// Closes the file even when a line fails, so it is not left open when Guardar replaces it. The
// lines read before the failure stay in the list.
bool Configuracion::LeerLineasFichero(std::vector<std::string>& lineas) {
    lineas.clear();
    if (!Abrir(rutaFichero)) return false;
    std::string linea;
    linea.reserve(LongitudLineaMaxima(*this) + 1);
    bool bien = true;
    while (bien && !FinFichero()) {
        bien = LeerLinea(linea);
        if (bien) lineas.push_back(linea);
    }
    Cerrar();
    return bien;
}

// To be called after changing the public fields: it makes the destructor save them and brings the
// derived lists up to date.
void Configuracion::AplicarCambios() {
    modificado = true;
    ReconstruirListas();
}

// Rereads the file and replaces only its value lines, so comments and blank lines edited by hand
// survive. The early returns leave modificado set, so a later call or the destructor tries again.
void Configuracion::Guardar() {
    if (!ExisteFichero(rutaFichero, false)) {
        Mensaje(" The configuration file doesn't exist. The settings changes can not be saved.",
                TipoMensaje::Informacion);
        return;
    }
    ListaLineas lineas;
    if (!LeerLineasFichero(lineas)) {
        Mensaje("An error occurred while creating the file.", TipoMensaje::Informacion);
        return;
    }
    CodificacionTexto::DecodificarLineas(lineas);
    int n = 0;
    for (auto& l : lineas) {
        if (!EsLineaValor(l)) continue;
        // Counts as Leer does: the nth marked line receives setting n, and marked lines past the
        // 52nd stay as they are.
        if (++n <= NUM_VALORES) l = "-> " + TextoValor(n);
    }
    CodificacionTexto::CodificarLineas(lineas);
    // The new text replaces the file (through a link to it) only when it is complete.
    std::string razon;
    if (!EscribirFicheroSeguro(rutaFichero, UnirLineas(lineas), &razon)) {
        Mensaje("An error occurred while creating the file. (" + razon + ")",
                TipoMensaje::Informacion);
        return;
    }
    modificado = false;
    // The fields may have been changed without AplicarCambios, so the lists are matched to what
    // was just saved.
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
        // Setting 23 has an empty default and is written as the bare mark. Reading trims what
        // follows the mark, so "->" and "-> " both give an empty value.
        for (int n = g.primero; n <= g.ultimo; ++n)
            lineas.push_back(n == 23 ? std::string("->")
                                     : std::string("-> ") + kValores[n - 1].defecto);
    }
    CodificacionTexto::CodificarLineas(lineas);
    AsegurarCarpeta(rutaFichero);
    std::string razon;
    if (!EscribirFicheroSeguro(rutaFichero, UnirLineas(lineas), &razon))
        MensajeFatal(" An error occurred while creating the configuration file " + rutaFichero +
                     " (" + razon + ")");
    return true;
}

void CrearConfiguraciones() {
    // The folder name is fixed here because carpetaConfig is itself one of the values in the file
    // about to be read.
    configuracion = std::make_unique<Configuracion>("Config/General.cfg");
    configuracionVD = std::make_unique<Configuracion>("Config/GeneralVD.cfg");
}

void DestruirConfiguraciones() {
    // Each reset runs the destructor, so pending changes are written at this point.
    configuracionVD.reset();
    configuracion.reset();
}
