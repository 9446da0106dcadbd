// The layers as the includes draw them: base/ stands on nothing of the project, catalog/
// on base/ only, model/ on both; no core file includes a window file or Qt.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool EsVentana(const std::string& nombre) {
    return std::regex_search(nombre, std::regex("^(T[A-Z]|Tfrm|Qt)"));
}

// The folders a file of the folder may include from.
std::vector<std::string> Permitidas(const std::string& carpeta) {
    if (carpeta == "base") return {"base"};
    if (carpeta == "catalog") return {"base", "catalog"};
    if (carpeta == "model") return {"base", "catalog", "model"};
    return {};
}

// Every project include of the sources under the folders that break the layers.
std::vector<std::string> InclusionesFueraDeCapa(const fs::path& fuentes) {
    std::vector<std::string> malas;
    const std::regex inclusion(R"re(^\s*#\s*include\s*"([a-z]+)/([^"]+)")re");
    const std::regex qt(R"re(^\s*#\s*include\s*<Q)re");
    for (const char* carpeta :
         {"base", "catalog", "model", "shell", "dialogs", "codeeditor", "tools", "preview", "cli"}) {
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
                    malas.push_back(std::string(carpeta) + "/" + nombre + ":" + std::to_string(n) +
                                    ": " + linea);
                    continue;
                }
                if (!std::regex_search(linea, m, inclusion)) continue;
                const std::string desde = m[1], fichero = m[2];
                bool bien = true;
                if (!ventana) bien = !EsVentana(fs::path(fichero).filename().string());
                const auto permitidas = Permitidas(carpeta);
                if (bien && !permitidas.empty())
                    bien =
                        std::find(permitidas.begin(), permitidas.end(), desde) != permitidas.end();
                if (!bien)
                    malas.push_back(std::string(carpeta) + "/" + nombre + ":" + std::to_string(n) +
                                    ": " + linea);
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
    fs::create_directories(raiz / "base");
    fs::create_directories(raiz / "model");
    std::ofstream(raiz / "base" / "Fichero.cpp") << "#include \"catalog/Configuracion.h\"\n";
    std::ofstream(raiz / "model" / "Lector.cpp") << "#include \"shell/TfrmEscena.h\"\n"
                                                  << "#include <QString>\n";
    const auto malas = InclusionesFueraDeCapa(raiz);
    fs::remove_all(raiz);
    ASSERT_EQ(malas.size(), 3u);
    EXPECT_NE(malas[0].find("catalog/Configuracion.h"), std::string::npos);
    EXPECT_NE(malas[1].find("shell/TfrmEscena.h"), std::string::npos);
    EXPECT_NE(malas[2].find("<QString>"), std::string::npos);
}
