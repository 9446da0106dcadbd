// The house kept small: no function of the sources longer than 100 lines, no source file
// longer than 1 000. Functions are found by a plain brace scanner: comments, literals and
// preprocessor lines are blanked, then a brace that opens a body is told from one that opens
// a namespace, a type or an initialiser by the text in front of it. Everything inside a
// body (blocks, lambdas) belongs to that body; a TEST body is a function like any other.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int LINEAS_FUNCION = 100;
constexpr int LINEAS_FICHERO = 1000;

// Every top folder holding sources; their subfolders are scanned too.
const char* const CARPETAS[] = {"base",    "catalog", "model",   "running",    "checks",
                                "editing", "widgets", "dialogs", "codeeditor", "tools",
                                "preview", "shell",   "cli",     "bench",      "tests"};

struct Funcion {
    int linea = 0; // the line of the body's opening brace
    std::string nombre;
    int lineas = 0; // from the opening brace's line to the closing brace's, both counted
    bool operator==(const Funcion&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Funcion& f) {
    return os << f.linea << ": " << f.nombre << ", " << f.lineas << " lines";
}

bool DeIdentificador(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The identifier or number that ends just before position i.
std::string_view PalabraAntes(const std::string& t, size_t i) {
    size_t desde = i;
    while (desde > 0 && DeIdentificador(t[desde - 1]))
        --desde;
    return std::string_view(t).substr(desde, i - desde);
}

// Where the literal or comment that starts at i ends (one past its last character), or i
// when nothing starts there.
size_t FinDeLiteral(const std::string& t, size_t i) {
    const size_t n = t.size();
    if (t.compare(i, 2, "//") == 0) return std::min(t.find('\n', i), n);
    if (t.compare(i, 2, "/*") == 0) {
        const size_t fin = t.find("*/", i + 2);
        return fin == std::string::npos ? n : fin + 2;
    }
    if (t[i] == '"') {
        const std::string_view prefijo = PalabraAntes(t, i);
        if (prefijo == "R" || prefijo == "u8R" || prefijo == "uR" || prefijo == "UR" ||
            prefijo == "LR") {
            const size_t abre = t.find('(', i);
            if (abre == std::string::npos) return n;
            const std::string cierre = ")" + t.substr(i + 1, abre - i - 1) + "\"";
            const size_t fin = t.find(cierre, abre);
            return fin == std::string::npos ? n : fin + cierre.size();
        }
    }
    if (t[i] == '"' || t[i] == '\'') {
        // a quote after a number is a digit separator (1'000)
        const std::string_view antes = PalabraAntes(t, i);
        if (t[i] == '\'' && !antes.empty() && std::isdigit(static_cast<unsigned char>(antes[0])))
            return i;
        size_t j = i + 1;
        while (j < n && t[j] != t[i] && t[j] != '\n')
            j += t[j] == '\\' ? 2 : 1;
        return std::min(j + 1, n);
    }
    return i;
}

// Where the preprocessor line that starts at i ends, with the lines it continues.
size_t FinDeDirectiva(const std::string& t, size_t i) {
    size_t j = i;
    while (j < t.size() && t[j] != '\n') {
        if (t[j] == '\\') {
            const size_t siguiente = t.find_first_not_of(" \t\r", j + 1);
            if (siguiente != std::string::npos && t[siguiente] == '\n') j = siguiente;
        }
        ++j;
    }
    return j;
}

// The text with comments, string and character literals and preprocessor lines turned into
// spaces (line ends kept, so every line keeps its number; literals keep their quotes).
std::string Limpiar(const std::string& t) {
    std::string r = t;
    auto blanquear = [&](size_t desde, size_t hasta) {
        for (size_t k = desde; k < hasta; ++k)
            if (r[k] != '\n') r[k] = ' ';
    };
    bool principioDeLinea = true;
    for (size_t i = 0; i < t.size();) {
        const char c = t[i];
        if (c == '\n' || c == ' ' || c == '\t' || c == '\r') {
            principioDeLinea = principioDeLinea || c == '\n';
            ++i;
            continue;
        }
        if (principioDeLinea && c == '#') {
            const size_t fin = FinDeDirectiva(t, i);
            blanquear(i, fin);
            i = fin;
            continue;
        }
        principioDeLinea = false;
        const size_t fin = FinDeLiteral(t, i);
        if (fin == i) {
            ++i;
            continue;
        }
        const bool comillas = c != '/'; // a literal keeps its quotes
        blanquear(comillas ? i + 1 : i, comillas ? fin - 1 : fin);
        i = fin;
    }
    return r;
}

std::string Recortar(const std::string& texto) {
    std::string r;
    for (char c : texto)
        if (!std::isspace(static_cast<unsigned char>(c)) || (!r.empty() && r.back() != ' '))
            r += std::isspace(static_cast<unsigned char>(c)) ? ' ' : c;
    while (!r.empty() && r.back() == ' ')
        r.pop_back();
    return r;
}

enum class Llave { Tipo, Funcion, Inicial };

// Whether the text in front of a brace (outside every body) ends a function's head: a
// parameter list followed by nothing, by qualifiers, by a trailing return type or by a
// constructor's initialisers.
bool CabeceraDeFuncion(const std::string& h) {
    const size_t parentesis = h.rfind(')');
    if (parentesis == std::string::npos) return false;
    const std::string resto = Recortar(h.substr(parentesis + 1));
    static const std::regex calificadores(
        R"(^((const|volatile|override|final|noexcept|mutable|try|&&|&)\s*)*$)");
    if (std::regex_match(resto, calificadores) || resto.starts_with("->")) return true;
    return (resto.starts_with(":") || resto.starts_with(",")) && resto.ends_with("}");
}

Llave Clasificar(const std::string& cabecera) {
    const std::string h = Recortar(cabecera);
    static const std::regex tipo(R"(\b(namespace|class|struct|enum|union)\b[^()]*$)");
    static const std::regex externo(R"re(\bextern\s*"[^"]*"$)re");
    if (std::regex_search(h, tipo) || std::regex_search(h, externo)) return Llave::Tipo;
    if (h.ends_with("=")) return Llave::Inicial;
    return CabeceraDeFuncion(h) ? Llave::Funcion : Llave::Inicial;
}

// A function's name from its head: the name before the parameter list (a test's with its
// arguments), or the variable a lambda is given to.
std::string Nombre(const std::string& cabecera) {
    const std::string h = Recortar(cabecera);
    const size_t abre = h.find('('), igual = h.find('=');
    size_t fin = std::min({abre, igual, h.size()});
    while (fin > 0 && h[fin - 1] == ' ')
        --fin;
    size_t desde = fin;
    while (desde > 0 &&
           (DeIdentificador(h[desde - 1]) || h[desde - 1] == ':' || h[desde - 1] == '~'))
        --desde;
    std::string nombre = h.substr(desde, fin - desde);
    if (nombre.starts_with("TEST") && abre != std::string::npos)
        nombre += h.substr(abre, h.find(')', abre) + 1 - abre);
    return nombre.empty() ? h.substr(0, 60) : nombre;
}

// Every function body of a source text, with its length.
std::vector<Funcion> Funciones(const std::string& fuente) {
    const std::string texto = Limpiar(fuente);
    std::vector<Funcion> funciones;
    std::vector<Llave> abiertas;    // the braces open outside every body
    std::string cabecera;           // the text since the last statement or scope
    int linea = 1, profundidad = 0; // profundidad: braces open inside the current body
    for (const char c : texto) {
        if (c == '\n') ++linea;
        if (profundidad > 0) {
            if (c == '{') ++profundidad;
            if (c == '}' && --profundidad == 0)
                funciones.back().lineas = linea - funciones.back().linea + 1;
            continue;
        }
        if (c == '{') {
            const Llave llave = !abiertas.empty() && abiertas.back() == Llave::Inicial
                                    ? Llave::Inicial
                                    : Clasificar(cabecera);
            if (llave == Llave::Funcion) {
                funciones.push_back({linea, Nombre(cabecera), 0});
                profundidad = 1;
                cabecera.clear();
                continue;
            }
            abiertas.push_back(llave);
            // an initialiser's braces stay in the head: a constructor's body may follow
            if (llave == Llave::Tipo)
                cabecera.clear();
            else
                cabecera += c;
        } else if (c == '}' && !abiertas.empty()) {
            const Llave llave = abiertas.back();
            abiertas.pop_back();
            if (llave == Llave::Tipo)
                cabecera.clear();
            else
                cabecera += c;
        } else if (c == '}' || (c == ';' && (abiertas.empty() || abiertas.back() == Llave::Tipo))) {
            cabecera.clear();
        } else {
            cabecera += c == '\n' ? ' ' : c;
        }
    }
    return funciones;
}

std::string Leer(const fs::path& fichero) {
    std::ifstream entrada(fichero, std::ios::binary);
    std::ostringstream texto;
    texto << entrada.rdbuf();
    return texto.str();
}

int Lineas(const std::string& texto) {
    const auto n = std::count(texto.begin(), texto.end(), '\n');
    return static_cast<int>(n) + (!texto.empty() && texto.back() != '\n' ? 1 : 0);
}

// Every function and file of the source folders over its limit, as "file:line: name, N lines"
// and "file: N lines", in the order of the paths.
std::vector<std::string> Excesos(const fs::path& raiz) {
    std::vector<fs::path> ficheros;
    for (const char* carpeta : CARPETAS) {
        if (!fs::is_directory(raiz / carpeta)) continue;
        for (const auto& f : fs::recursive_directory_iterator(raiz / carpeta)) {
            const std::string extension = f.path().extension().string();
            if (f.is_regular_file() && (extension == ".cpp" || extension == ".h"))
                ficheros.push_back(f.path());
        }
    }
    std::sort(ficheros.begin(), ficheros.end());
    std::vector<std::string> excesos;
    for (const fs::path& f : ficheros) {
        const std::string texto = Leer(f);
        const std::string nombre = f.lexically_relative(raiz).generic_string();
        if (const int n = Lineas(texto); n > LINEAS_FICHERO)
            excesos.push_back(nombre + ": " + std::to_string(n) + " lines");
        for (const Funcion& fn : Funciones(texto))
            if (fn.lineas > LINEAS_FUNCION) {
                std::ostringstream linea;
                linea << nombre << ":" << fn;
                excesos.push_back(linea.str());
            }
    }
    return excesos;
}

std::string Unir(const std::vector<std::string>& lineas) {
    std::string r;
    for (const std::string& l : lineas)
        r += "  " + l + "\n";
    return r;
}

// A body of exactly n lines, braces included.
std::string Cuerpo(int n) {
    std::string r = "{\n";
    for (int i = 2; i < n; ++i)
        r += "    x();\n";
    return r + "}\n";
}

std::string Repetir(const std::string& linea, int n) {
    std::string r;
    for (int i = 0; i < n; ++i)
        r += linea;
    return r;
}

} // namespace

TEST(Tamanos, NoFunctionOver100LinesNorFileOver1000) {
    const auto excesos = Excesos(TRAMOYA_SOURCE_DIR);
    EXPECT_TRUE(excesos.empty()) << excesos.size() << " over the limits:\n" << Unir(excesos);
}

TEST(Tamanos, TheScannerFindsEveryBodyAndOnlyBodies) {
    struct Caso {
        const char* que;
        std::string fuente;
        std::vector<Funcion> esperadas;
    };
    const std::vector<Caso> casos = {
        {"a plain function", "int f(int a)\n" + Cuerpo(101), {{2, "f", 101}}},
        {"one line body, qualifiers and a trailing return type",
         "void A::g() const override { x(); }\nauto h() -> int\n" + Cuerpo(3) +
             "A::~A() noexcept(false) {}\n",
         {{1, "A::g", 1}, {3, "h", 3}, {6, "A::~A", 1}}},
        {"scopes are not functions, their members are",
         "namespace n {\nextern \"C\" {\nstruct S : B {\n    enum class E : int {\n" +
             Repetir("        A,\n", 120) + "    };\n    void m() { y(); }\n" +
             "    union U { int a; float b; };\n};\n}\n}\n",
         {{126, "m", 1}}},
        {"initialisers are not functions",
         "const std::vector<int> v = {\n" + Repetir("    {1, 2},\n", 150) +
             "};\nint w{3}, z{4};\nstd::function<void()> q{};\n",
         {}},
        {"constructors with their initialisers",
         "X::X(int a) : b{a}, c(a) {\n}\nY::Y() : b{1}\n" + Cuerpo(4) +
             "Z::Z(std::vector<int> v = {}) : w(v) {}\n",
         {{1, "X::X", 2}, {4, "Y::Y", 4}, {8, "Z::Z", 1}}},
        {"comments, literals and directives hide their braces",
         "// void a() {\n/* void b() {\n*/\n#define C() {\n#if 0 \\\n  {\n#endif\n"
         "void d() {\n  s = \"}\\\"}\";\n  c = '}'; k = '\\'';\n  n = 1'000'000;\n"
         "  r = R\"x( }\n) \" }\n)x\";\n  u = u8\"{\";  // }\n}\n",
         {{8, "d", 9}}},
        {"a lambda belongs to its function; one alone is a function",
         "void e() {\n    auto l = [&](int i) {\n        return i;\n    };\n}\n"
         "const auto solo = [](int i) {\n    return i;\n};\n",
         {{1, "e", 5}, {6, "solo", 3}}},
        {"test bodies",
         "TEST(Caja, Llena) {\n}\nTEST_F(CajaTest, Vacia)\n" + Cuerpo(102),
         {{1, "TEST(Caja, Llena)", 2}, {4, "TEST_F(CajaTest, Vacia)", 102}}},
        {"a class's inline members and a function after it",
         "class K {\n  public:\n    K() : v{0} {}\n    int V() const {\n        return v;\n"
         "    }\n  private:\n    int v{1};\n};\nvoid f(struct stat* s) {\n}\n",
         {{3, "K", 1}, {4, "V", 3}, {10, "f", 2}}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Funciones(c.fuente), c.esperadas) << c.que;
}

TEST(Tamanos, LongFunctionsAndFilesAreFound) {
    const fs::path raiz = fs::temp_directory_path() / ("tamanos-" + std::to_string(::getpid()));
    for (const char* carpeta : {"base", "model", "tests/core", "data"})
        fs::create_directories(raiz / carpeta);
    std::ofstream(raiz / "base" / "Largas.cpp") << "#include \"base/Largas.h\"\n\nvoid Justa()\n"
                                                << Cuerpo(100) << "\nvoid Larga()\n"
                                                << Cuerpo(101);
    std::ofstream(raiz / "model" / "Grande.h") << Repetir("int a;\n", 1001);
    std::ofstream(raiz / "model" / "Justo.h") << Repetir("int a;\n", 999) << "int a;";
    std::ofstream(raiz / "tests" / "core" / "test_Largo.cpp") << "TEST(Largo, Cuerpo)\n"
                                                              << Cuerpo(150);
    // neither a folder of sources nor a source file
    std::ofstream(raiz / "data" / "Otro.cpp") << "void f()\n" << Cuerpo(200);
    std::ofstream(raiz / "base" / "Notas.txt") << Repetir("{\n", 2000);
    const auto excesos = Excesos(raiz);
    fs::remove_all(raiz);
    EXPECT_EQ(excesos, (std::vector<std::string>{
                           "base/Largas.cpp:106: Larga, 101 lines",
                           "model/Grande.h: 1001 lines",
                           "tests/core/test_Largo.cpp:2: TEST(Largo, Cuerpo), 150 lines",
                       }));
}
