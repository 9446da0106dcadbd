// tramoya-cli convert [--kind x3d|qvr|auto] [--encoding xml|classic] [--force] IN OUT: reads
// IN as the editor's Open command does and writes it again as the editor's Save As does: in
// the encoding OUT's extension names (--encoding overrides it; the scene's own for other
// names and for "-", standard output), compressed when OUT names a compressed form or is IN
// read from gzip form. A file is written beside its target first and then renamed over it.
// Problems found while reading go to standard error (status 1) and OUT is still written,
// except over IN itself unless --force is given. What a conversion to the other encoding
// cannot write exactly goes to standard error too, and then OUT is not written (status 1)
// unless --force is given.
#include "base/CargaAdelantada.h"
#include "base/LineasAFichero.h"
#include "base/Utilidad.h"
#include "catalog/Configuracion.h"
#include "catalog/GestorNodos.h"
#include "cli/ArgumentosEscena.h"
#include "cli/CatalogosComando.h"
#include "cli/Comando.h"
#include "model/ConversorCodificacion.h"
#include "model/GestorVRML.h"
#include "model/NodoArbol.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

bool EscribirBytes(const std::string& datos) {
    std::fwrite(datos.data(), 1, datos.size(), stdout);
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return true;
    Mensaje(std::string("An error occurred while writing to standard output (") +
                std::strerror(errno ? errno : EIO) + ")",
            TipoMensaje::Error);
    return false;
}

int Ejecutar(const Argumentos& todos) {
    Argumentos args;
    bool forzar = false;
    std::string pedida;
    for (size_t i = 0; i < todos.size(); ++i) {
        const std::string& a = todos[i];
        if (a == "--force") {
            forzar = true;
        } else if (a == "--encoding" || a.starts_with("--encoding=")) {
            std::string v = a.size() > 10 ? a.substr(11) : std::string();
            if (a == "--encoding") {
                if (i + 1 >= todos.size()) return ErrorDeUso("convert");
                v = todos[++i];
            }
            if (v == "xml")
                pedida = ConversorCodificacion::XML;
            else if (v == "classic")
                pedida = ConversorCodificacion::CLASICA;
            else
                return ErrorDeUso("convert");
        } else {
            args.push_back(a);
        }
    }
    AperturaEscena apertura;
    std::vector<std::string> ficheros;
    if (!LeerArgumentosEscena(args, apertura, ficheros)) return ErrorDeUso("convert");
    if (ficheros.size() != 2) return ErrorDeUso("convert");
    const std::string& entrada = ficheros[0];
    const std::string& salida = ficheros[1];

    // The file is read while the catalogues load.
    CargaAdelantada adelantada(entrada);
    CatalogosComando& catalogos = CrearHastaLaSalida<CatalogosComando>();
    GestorVRML& gestor = catalogos.gestor;
    gestor.UsarCargaAdelantada(&adelantada);
    LecturaFichero& lectura = HastaLaSalida(gestor.LeerFichero(entrada, apertura));
    if (!lectura.cargado) return 2;
    for (const auto& problema : lectura.problemas)
        std::fprintf(stderr, "%s: %s\n", entrada.c_str(), problema.c_str());

    const TipoRaiz* raiz = lectura.raiz ? lectura.raiz->GetRaiz() : nullptr;
    const std::string codificacion = raiz ? raiz->codificacion : "XML";
    if (pedida.empty() && salida != "-")
        pedida = ConversorCodificacion::CodificacionDeNombre(salida);
    if (pedida.empty()) pedida = codificacion;
    const bool mismo = salida != "-" && (salida == entrada || MismoFichero(salida, entrada));
    if (mismo && !lectura.problemas.empty() && !forzar) {
        std::fprintf(stderr,
                     "tramoya-cli: %s was read with problems; what could not be read is not in "
                     "the scene, and writing over the file loses it (--force writes anyway)\n",
                     entrada.c_str());
        return 1;
    }

    bool conProblemas = !lectura.problemas.empty();
    const std::string finLinea = raiz ? raiz->finLinea : "\r\n";
    const bool comprimir =
        salida != "-" && (EsNombreComprimido(salida) || (mismo && raiz && raiz->comprimido));
    if (pedida == codificacion && salida != "-") {
        // Written into the file as the lines come: the whole text is never held.
        LineasAFichero fichero(salida, comprimir, finLinea);
        if (lectura.raiz) gestor.EscribirEscena(lectura.raiz.get(), fichero, 0);
        std::string razon;
        if (!fichero.Terminar(&razon)) {
            MensajeErrorGuardado(salida, razon);
            return 2;
        }
        return conProblemas ? 1 : 0;
    }
    ListaLineas& escritas = HastaLaSalida(ListaLineas());
    if (lectura.raiz) gestor.EscribirEscena(lectura.raiz.get(), &escritas, 0);
    if (pedida != codificacion) {
        std::vector<std::string> problemas;
        const ConversorCodificacion conversor(
            raiz && raiz->tipoEscena == ESCENA_QVR ? &catalogos.nodosQVR : &catalogos.nodosX3D,
            AjustesEscritura::Actuales());
        const std::string convertido =
            conversor.Convertir(UnirLineas(escritas, finLinea), pedida, problemas, finLinea);
        for (const auto& problema : problemas)
            std::fprintf(stderr, "%s: %s\n", entrada.c_str(), problema.c_str());
        if (!problemas.empty() && !forzar) {
            std::fprintf(stderr,
                         "tramoya-cli: %s cannot be written exactly in the %s encoding; it was "
                         "not converted (--force converts anyway)\n",
                         entrada.c_str(), pedida == "XML" ? "XML" : "classic");
            return 1;
        }
        conProblemas = conProblemas || !problemas.empty();
        if (salida == "-") {
            if (!EscribirBytes(convertido)) return 2;
        } else if (!ConversorCodificacion::GuardarTexto(convertido, salida, comprimir)) {
            return 2;
        }
        return conProblemas ? 1 : 0;
    }
    if (!EscribirBytes(UnirLineas(escritas, finLinea))) return 2;
    return conProblemas ? 1 : 0;
}

AltaComando alta({"convert",
                  "convert [--kind x3d|qvr|auto] [--encoding xml|classic] [--force] IN OUT",
                  "read a scene as the editor opens it and write it as the editor saves it, in "
                  "the encoding OUT's extension or --encoding names (OUT - for standard output; "
                  "--force writes over IN read with problems, and converts what cannot be "
                  "converted exactly)",
                  Ejecutar});

} // namespace
