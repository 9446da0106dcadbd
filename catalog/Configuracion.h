// The general settings of the editor, held in one hand-editable text file whose
// value lines ("->") are read by position. Two global objects exist for the run.
#pragma once

#include "base/Fichero.h"
#include "catalog/ClaseEscena.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Colour: red in the low byte, then green, then blue; a system colour has the high
// byte 0xFF and the platform's colour index in the low byte.
using ColorTexto = uint32_t;

enum ElementoEsquema {
    NO_VISIBLE,
    CADENA,
    LLAVES_Y_CORCHETES,
    CAMPO,
    IDENTIFICADOR,
    COMENTARIO,
    NORMAL,
    NODO,
    PALABRA_RESERVADA,
    GENERAL,
    NUM_ELEMENTOS_ESQUEMA
};

struct EstiloColor {
    int estilo = 0; // 1 bold, 2 italic, added together
    ColorTexto color = 0;
    bool operator==(const EstiloColor&) const = default;
};

class Configuracion : public Fichero {
public:
    static constexpr int NUM_VALORES = 52;
    static const char* const ESQUEMA_DEFECTO;
    static constexpr ColorTexto COLOR_SISTEMA = 0xFF000000u;

    // Reads the file (relative to the user folder) at once; a missing file is first created
    // with the defaults.
    explicit Configuracion(const std::string& rutaRelativa);
    ~Configuracion() override;

    void Leer();
    void Guardar();
    bool EscribirValoresDefecto();
    void AplicarCambios();
    void LeerEsquemaColores(const std::string& texto);
    std::string TextoEsquemaColores() const;

    // The value of setting n (1..52) as written after "-> " by Guardar.
    std::string TextoValor(int n) const;
    // Name of setting n as used by the command line ("ficherosRecientes1", "esquemaColores").
    static std::string NombreValor(int n);

    static bool LeerColor(const std::string& texto, ColorTexto& color);
    static std::string TextoColor(ColorTexto color);
    static const char* EtiquetaElemento(int elemento);

    std::string rutaFichero;
    bool modificado = false;
    std::vector<std::string> listaPalabrasReservadas;

    std::string carpetaConfig;
    std::string carpetaImagenes;
    int margen = 0;
    std::string imgLogoQVR;
    std::string imgLogoX3D;
    std::string imgNodoQVR;
    std::string imgNodoX3D;
    std::string imgTipo;
    std::string imgNodoArbol;
    std::string imgNodoGenericoArbol;
    std::string imgBlanco;
    std::string imgX3D20;
    std::string imgQVR20;
    std::string imgRutado;
    std::string imgComentario;
    std::string imgUSE;
    std::string ficheroNodosQVR;
    std::string ficheroNodosX3D;
    std::string ficheroTiposQVR;
    std::string ficheroTiposX3D;
    bool mostrarNombres = true;
    std::string primeraLineaX3D;
    std::string primeraLineaQVR;
    int anidamiento = 3;
    int tipoEscenaPorDefecto = ESCENA_X3D;
    bool nombrePorDefecto = true;
    std::string sufijoEjecucion;
    std::string visorX3D;
    std::string visorQVR;
    std::string ultimaCarpeta;
    std::string urlX3D;
    std::string urlQVR;
    std::string urlDepartamento;
    std::array<std::string, 4> ficherosRecientes;
    std::string disposicionHerramientas;
    std::string urlToolkit;
    bool usarPrefijoSufijo = false;
    std::string prefijoExposedField;
    std::string sufijoExposedField;
    std::string palabrasReservadas;
    std::string nodosSinAnidamiento; // held with one space added at each end
    bool textoEnriquecido = true;
    std::string fuente;
    bool autocompletar = true;
    int retardoAutocompletar = 2000;
    bool consolaQVR = true;
    bool primeraEjecucion = false;
    int esperaConsola = 150;

    // Colour scheme (setting 47).
    int tamFuenteEditor = 10;
    int tamFuenteCodigo = 8;
    ColorTexto colorFondo = 0xFFFFFF;
    std::array<EstiloColor, NUM_ELEMENTOS_ESQUEMA> esquema{};

private:
    [[noreturn]] void Reparar(const std::string& motivo);
    // The file's lines as bytes; false when it cannot be opened or read to the end.
    bool LeerLineasFichero(std::vector<std::string>& lineas);
    bool AsignarValor(int n, const std::string& valor);
    void ReconstruirListas();
};

// The general configuration (Config/General.cfg) and its defaults (Config/GeneralVD.cfg).
extern std::unique_ptr<Configuracion> configuracion;
extern std::unique_ptr<Configuracion> configuracionVD;

// Builds both objects in order; the defaults are released first by DestruirConfiguraciones.
void CrearConfiguraciones();
void DestruirConfiguraciones();
