// The layers as the includes draw them: every folder on its floor, every include pointing
// down; no core file includes a window file or Qt.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool EsVentana(const std::string& nombre) {
    return std::regex_search(nombre, std::regex("^(T[A-Z]|Tfrm|Qt)"));
}

// The floors, from the ground up: a file includes from its own folder and from lower floors
// only, never from a folder on its own floor or above. Core floors come first; windows
// (widgets/ and up) stand on the whole core; the command line on the core alone.
const std::map<std::string, int>& Pisos() {
    static const std::map<std::string, int> pisos = {
        {"base", 0},    {"catalog", 1}, {"model", 2}, {"running", 3}, {"checks", 3},
        {"editing", 4}, {"widgets", 5}, {"cli", 5},   {"dialogs", 6}, {"codeeditor", 6},
        {"tools", 6},   {"preview", 6}, {"shell", 7},
    };
    return pisos;
}

// Whether a file of the folder may include a file of the other folder.
bool Permitida(const std::string& carpeta, const std::string& desde) {
    if (carpeta == desde) return true;
    const auto& pisos = Pisos();
    const auto a = pisos.find(carpeta), b = pisos.find(desde);
    return a != pisos.end() && b != pisos.end() && b->second < a->second;
}

// Headers a folder never includes though they stand below it: the scene model takes its
// settings as values (AjustesLectura, AjustesEscritura), never from the global configuration.
bool Vedada(const std::string& carpeta, const std::string& cabecera) {
    return carpeta == "model" && cabecera == "catalog/Configuracion.h";
}

// Every project include of the sources under the folders that break the layers.
std::vector<std::string> InclusionesFueraDeCapa(const fs::path& fuentes) {
    std::vector<std::string> malas;
    const std::regex inclusion(R"re(^\s*#\s*include\s*"([a-z]+)/([^"]+)")re");
    const std::regex qt(R"re(^\s*#\s*include\s*<Q)re");
    for (const auto& piso : Pisos()) {
        const std::string& carpeta = piso.first;
        if (!fs::is_directory(fuentes / carpeta)) continue;
        // subfolders too (tools/galerias): their files keep the rules of the folder
        for (const auto& f : fs::recursive_directory_iterator(fuentes / carpeta)) {
            if (!f.is_regular_file()) continue;
            const std::string nombre = f.path().filename().string();
            const bool ventana = EsVentana(nombre) || nombre == "main.cpp";
            std::ifstream entrada(f.path());
            std::string linea;
            for (int n = 1; std::getline(entrada, linea); ++n) {
                std::smatch m;
                if (!ventana && std::regex_search(linea, qt)) { // core files stand without Qt
                    malas.push_back(carpeta + "/" + nombre + ":" + std::to_string(n) + ": " +
                                    linea);
                    continue;
                }
                if (!std::regex_search(linea, m, inclusion)) continue;
                const std::string desde = m[1], fichero = m[2];
                bool bien = true;
                if (!ventana) bien = !EsVentana(fs::path(fichero).filename().string());
                if (bien)
                    bien = Permitida(carpeta, desde) && !Vedada(carpeta, desde + "/" + fichero);
                if (!bien)
                    malas.push_back(carpeta + "/" + nombre + ":" + std::to_string(n) + ": " +
                                    linea);
            }
        }
    }
    return malas;
}

} // namespace

TEST(Capas, EveryIncludePointsDown) {
    EXPECT_EQ(InclusionesFueraDeCapa(TRAMOYA_SOURCE_DIR), std::vector<std::string>{});
}

TEST(Capas, AWrongIncludeIsFound) {
    const fs::path raiz = fs::temp_directory_path() / ("capas-" + std::to_string(::getpid()));
    for (const char* carpeta : {"base", "checks", "codeeditor", "model", "shell"})
        fs::create_directories(raiz / carpeta);
    std::ofstream(raiz / "base" / "Fichero.cpp") << "#include \"catalog/Configuracion.h\"\n";
    // sideways: two core floors side by side
    std::ofstream(raiz / "checks" / "Comparacion.cpp") << "#include \"running/Ejecucion.h\"\n"
                                                       << "#include \"editing/PuertaArbol.h\"\n"
                                                       << "#include \"model/NodoArbol.h\"\n";
    // a window folder up into the shell
    std::ofstream(raiz / "codeeditor" / "TfrmEditor.cpp") << "#include \"shell/TMain.h\"\n"
                                                          << "#include \"widgets/QtFuentes.h\"\n";
    std::ofstream(raiz / "model" / "Lector.cpp") << "#include \"catalog/Configuracion.h\"\n"
                                                 << "#include \"catalog/GestorNodos.h\"\n"
                                                 << "#include \"shell/TfrmEscena.h\"\n"
                                                 << "#include <QString>\n";
    // the shell may include every floor below it
    std::ofstream(raiz / "shell" / "TMain.cpp") << "#include \"dialogs/TfrmVs.h\"\n"
                                                << "#include \"editing/PuertaArbol.h\"\n";
    const auto malas = InclusionesFueraDeCapa(raiz);
    fs::remove_all(raiz);
    ASSERT_EQ(malas.size(), 7u);
    EXPECT_NE(malas[0].find("catalog/Configuracion.h"), std::string::npos);
    EXPECT_NE(malas[1].find("running/Ejecucion.h"), std::string::npos);
    EXPECT_NE(malas[2].find("editing/PuertaArbol.h"), std::string::npos);
    EXPECT_NE(malas[3].find("shell/TMain.h"), std::string::npos);
    EXPECT_NE(malas[4].find("catalog/Configuracion.h"), std::string::npos);
    EXPECT_NE(malas[5].find("shell/TfrmEscena.h"), std::string::npos);
    EXPECT_NE(malas[6].find("<QString>"), std::string::npos);
}
