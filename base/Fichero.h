// Buffered byte and line access to a file through one window of it held in memory.
// Offsets and lengths are 64-bit, so files over 2 GiB do not wrap around.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The window is a stretch of the file held in ventana: inicioVentana is where it starts in the
// file and posicion the place inside it, so the current place in the file is their sum. With
// inicioVentana at 80000 and posicion at 25, PosicionAbsoluta gives 80025. Copying is ruled out
// because two objects would then share one descriptor.
class Fichero {
public:
    static constexpr int64_t TAMANO_VENTANA = 80000;
    static constexpr int64_t RETROCESO = 4000;
    static constexpr int64_t TAMANO_PIEZA = 65500;

    // Error codes.
    static constexpr int ERR_NINGUNO = 0;
    static constexpr int ERR_NO_ENCONTRADO = 1;
    static constexpr int ERR_DEMASIADOS = 2;
    static constexpr int ERR_ACCESO = 3;
    static constexpr int ERR_MEMORIA = 4;
    static constexpr int ERR_CERRADO_SIN_ABRIR = 5;
    static constexpr int ERR_SIN_FICHERO = 6;
    static constexpr int ERR_VENTANA = 9;
    static constexpr int ERR_EXISTE = 10;

    Fichero();
    virtual ~Fichero();
    Fichero(const Fichero&) = delete;
    Fichero& operator=(const Fichero&) = delete;

    int Abrir(const std::string& nombre);
    int Crear(const std::string& nombre);
    int Cerrar();
    // True for an object that has had no file yet, as both offsets and longitud start at 0.
    bool FinFichero() const { return inicioVentana + posicion >= longitud; }
    int Posicionar(int64_t desplazamiento);
    unsigned char LeerCaracter();
    // Any of the 256 values can be data of the file, so the byte alone cannot tell of a failure;
    // hayError does.
    unsigned char LeerCaracter(bool& hayError);
    int EscribirCaracter(unsigned char c);
    int LeerLinea(std::string& linea);
    int EscribirLinea(const std::string& texto);
    int EscribirTexto(const std::string& texto);
    // Writes the window back and flushes the file to the disk.
    int Sincronizar();

    static bool Existe(const std::string& nombre);
    int Borrar(const std::string& nombre);
    int Renombrar(const std::string& anterior, const std::string& nuevo);

    int Error() const { return error; }
    bool EstaAbierto() const { return abierto; }
    int64_t Longitud() const { return longitud; }
    int64_t PosicionAbsoluta() const { return inicioVentana + posicion; }
    int64_t InicioVentana() const { return inicioVentana; }
    const std::string& NombreFichero() const { return nombreFichero; }
    unsigned char UltimoCaracter() const { return ultimoCaracter; }

    static int CodigoError(int errnoValor);

private:
    int AbrirCon(const std::string& nombre, int banderas);
    bool Recargar(int64_t desplazamiento);
    bool EscribirVentana();

    std::vector<unsigned char> ventana;
    int64_t inicioVentana = 0;
    int64_t posicion = 0;
    bool modificado = false;
    // -1 stands for no descriptor, since the system numbers them from 0.
    int descriptor = -1;
    unsigned char ultimoCaracter = 0;
    bool abierto = false;
    std::string nombreFichero;
    int64_t longitud = 0;
    // Starts at this code and not at ERR_NINGUNO, so that Error() tells of the missing file before
    // anything is opened.
    int error = ERR_SIN_FICHERO;
};
