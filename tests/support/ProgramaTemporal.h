// A program folder of its own for a test: a copy of data/ in a temporary directory,
// with TRAMOYA_HOME pointing at it for the test's lifetime.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

// Gives a test a folder of its own and makes the process use it through TRAMOYA_HOME. The
// constructor fills a randomly named folder, with the data or just an empty Config, before the
// variable points there; the destructor puts the variable back and then deletes the folder. The
// variable is shared by the whole process, so nested instances must end in reverse order.
class ProgramaTemporal {
public:
    explicit ProgramaTemporal(bool copiarDatos = true) {
        std::random_device rd;
        carpeta = std::filesystem::temp_directory_path() /
                  ("tramoya-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(carpeta);
        if (copiarDatos)
            std::filesystem::copy(TRAMOYA_DATA_DIR, carpeta,
                                  std::filesystem::copy_options::recursive);
        else
            std::filesystem::create_directories(carpeta / "Config");
        // Copied before setenv, which may invalidate the pointer getenv returned. habia tells a
        // variable set to an empty text from one that was not set.
        if (const char* h = std::getenv("TRAMOYA_HOME")) anterior = h, habia = true;
        ::setenv("TRAMOYA_HOME", carpeta.c_str(), 1);
    }
    ~ProgramaTemporal() {
        if (habia)
            ::setenv("TRAMOYA_HOME", anterior.c_str(), 1);
        else
            ::unsetenv("TRAMOYA_HOME");
        // With an error_code, a failed removal is not thrown out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(carpeta, ec);
    }
    ProgramaTemporal(const ProgramaTemporal&) = delete;
    ProgramaTemporal& operator=(const ProgramaTemporal&) = delete;

    std::string Ruta(const std::string& relativa) const { return (carpeta / relativa).string(); }

    static std::string Leer(const std::string& ruta) {
        std::ifstream f(ruta, std::ios::binary);
        std::stringstream ss;
        ss << f.rdbuf();
        return ss.str();
    }
    static void Escribir(const std::string& ruta, const std::string& bytes) {
        std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
        f << bytes;
    }

    std::filesystem::path carpeta;

private:
    std::string anterior;
    bool habia = false;
};
