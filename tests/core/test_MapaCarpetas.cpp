// The README's layout table names exactly the folders of the source tree, and the folders it
// names under data/ are there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

namespace fs = std::filesystem;

TEST(MapaCarpetas, TheReadmeTableNamesTheFoldersThatExist) {
    const fs::path fuentes = TRAMOYA_SOURCE_DIR;
    std::ifstream readme(fuentes / "README.md");
    ASSERT_TRUE(readme) << "README.md";
    std::set<std::string> listadas;
    std::string datos;
    // Takes the folder name and the rest of the row: "| `core/` | Reader |" gives "core" and "
    // Reader ".
    const std::regex fila(R"re(^\| `([a-z]+)/` \|(.*)\|\s*$)re");
    for (std::string linea; std::getline(readme, linea);) {
        std::smatch m;
        if (!std::regex_match(linea, m, fila)) continue;
        listadas.insert(m[1]);
        if (m[1] == "data") datos = m[2];
    }
    std::set<std::string> presentes;
    for (const auto& e : fs::directory_iterator(fuentes)) {
        // Hidden folders and those whose name starts with "build" are left out, so the table must
        // not list them.
        const std::string nombre = e.path().filename().string();
        if (e.is_directory() && nombre[0] != '.' && !nombre.starts_with("build"))
            presentes.insert(nombre);
    }
    // Fails both for a folder without a row and for a row without a folder.
    EXPECT_EQ(listadas, presentes);
    const std::regex sub(R"re(`([A-Za-z]+)/`)re");
    // Each backquoted name ending in a slash in the data row must be a folder directly under data.
    for (auto i = std::sregex_iterator(datos.begin(), datos.end(), sub); i != std::sregex_iterator();
         ++i)
        EXPECT_TRUE(fs::is_directory(fuentes / "data" / (*i)[1].str())) << (*i)[1];
}
