// The XML scenes tests read: the golden scenes and, where it is present, every XML file of
// the corpus, sorted.
#pragma once

#include <algorithm>
#include <filesystem>
#include <vector>

inline std::vector<std::filesystem::path> EscenasXmlReales() {
    namespace fs = std::filesystem;
    std::vector<fs::path> ficheros;
    const fs::path escenas = fs::path(TRAMOYA_DATA_DIR) / ".." / "tests" / "data" / "escenas";
    for (const auto& d : fs::recursive_directory_iterator(escenas))
        if (d.path().extension() == ".x3d") ficheros.push_back(d.path());
    const fs::path corpus = fs::path(TRAMOYA_CORPUS_DIR) / "xml";
    if (fs::is_directory(corpus))
        for (const auto& d : fs::recursive_directory_iterator(corpus))
            if (d.is_regular_file()) ficheros.push_back(d.path());
    std::sort(ficheros.begin(), ficheros.end());
    return ficheros;
}
