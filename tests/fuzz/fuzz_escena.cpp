// Fuzz target of the scene reader and writer: the input is read as an X3D scene and as a
// QVR scene (as a file opens: the first line skipped when it is a header), written, read
// again and written again; the written text is also converted into the other encoding and
// back. An XML input built straight from its elements is read again through the classic
// text it lowers to. A crash, a sanitizer report, a tree of the second way that differs
// from the first or, for an input that read without problems, a second text that differs
// from the first ends the run with the input saved.
#include "base/Utilidad.h"
#include "model/ConversorCodificacion.h"
#include "model/GestorVRML.h"
#include "model/NodoArbol.h"
#include "tests/support/CatalogosPrueba.h"
#include "tests/support/VolcadoArbol.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

CatalogosPrueba* catalogos = nullptr;
GestorVRML* gestor = nullptr;

// The lines of the bytes as a file load splits them: CR, LF and CR LF end a line.
ListaLineas Lineas(const char* datos, size_t n) {
    ListaLineas lineas;
    size_t inicio = 0;
    for (size_t i = 0; i < n; ++i) {
        if (datos[i] == '\r' || datos[i] == '\n') {
            lineas.emplace_back(datos + inicio, i - inicio);
            if (datos[i] == '\r' && i + 1 < n && datos[i + 1] == '\n') ++i;
            inicio = i + 1;
        }
    }
    if (inicio < n) lineas.emplace_back(datos + inicio, n - inicio);
    return lineas;
}

// Reads the lines as a scene of that kind; null for no lines.
RaizEscena Leer(ListaLineas& lineas, uint8_t tipo, ListaLineas& problemas) {
    int noRegistrados = 0;
    return RaizEscena(
        gestor->LeerEscena(&lineas, &problemas, true, &noRegistrados, false, tipo, "fuzz.x3d"));
}

void Terminar() {
    std::error_code ec; // the program folder goes; abort runs no destructor
    std::filesystem::remove_all(catalogos->programa.carpeta, ec);
    std::abort();
}

// The same lines read through the classic text must give the tree of the direct build.
void CompararConTexto(const char* datos, size_t n, uint8_t tipo, const NodoArbol* raiz,
                      const ListaLineas& problemas) {
    const std::string nombres = gestor->NombresNoRegistrados();
    ListaLineas lineas = Lineas(datos, n);
    ListaLineas problemasTexto;
    gestor->FijarLecturaDirecta(false);
    RaizEscena porTexto = Leer(lineas, tipo, problemasTexto);
    gestor->FijarLecturaDirecta(true);
    const std::string a = VolcarArbol(raiz, true),
                      b = porTexto ? VolcarArbol(porTexto.get(), true) : "";
    if (a == b && problemas == problemasTexto && nombres == gestor->NombresNoRegistrados()) return;
    std::fprintf(stderr,
                 "DIFFERENCE: read as %s, the direct build and the classic text differ\n"
                 "direct:\n%s\nthrough the text:\n%s\n",
                 tipo == ESCENA_QVR ? "QVR" : "X3D", a.c_str(), b.c_str());
    Terminar();
}

void Diferencia(uint8_t tipo, const std::string& texto1, const std::string& texto2) {
    const ListaLineas primera = Lineas(texto1.data(), texto1.size());
    const ListaLineas segunda = Lineas(texto2.data(), texto2.size());
    size_t i = 0;
    while (i < primera.size() && i < segunda.size() && primera[i] == segunda[i])
        ++i;
    std::fprintf(stderr,
                 "DIFFERENCE: read as %s without problems, the second write differs from the "
                 "first at line %zu (%zu and %zu lines)\n  first:  %s\n  second: %s\n",
                 tipo == ESCENA_QVR ? "QVR" : "X3D", i + 1, primera.size(), segunda.size(),
                 i < primera.size() ? primera[i].c_str() : "<end>",
                 i < segunda.size() ? segunda[i].c_str() : "<end>");
    Terminar();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    catalogos = new CatalogosPrueba();
    gestor = new GestorVRML();
    catalogos->PonerEn(*gestor);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
    for (uint8_t tipo : {ESCENA_X3D, ESCENA_QVR}) {
        ListaLineas lineas = Lineas(reinterpret_cast<const char*>(datos), n);
        ListaLineas problemas;
        RaizEscena raiz = Leer(lineas, tipo, problemas);
        if (!raiz) continue;
        if (gestor->UltimaLecturaDirecta())
            CompararConTexto(reinterpret_cast<const char*>(datos), n, tipo, raiz.get(), problemas);
        // written, saved and opened again
        ListaLineas escrito1;
        gestor->EscribirEscena(raiz.get(), &escrito1, 0);
        raiz.reset();
        const std::string texto1 = UnirLineas(escrito1);
        {
            const ConversorCodificacion conversor(tipo == ESCENA_QVR ? catalogos->nodosQVR.get()
                                                                     : catalogos->nodosX3D.get(),
                                                  AjustesEscritura());
            const bool xml =
                ConversorCodificacion::CodificacionDeTexto(texto1) == ConversorCodificacion::XML;
            std::vector<std::string> avisos;
            const std::string otra = conversor.Convertir(
                texto1, xml ? ConversorCodificacion::CLASICA : ConversorCodificacion::XML, avisos);
            conversor.Convertir(
                otra, xml ? ConversorCodificacion::XML : ConversorCodificacion::CLASICA, avisos);
        }
        ListaLineas guardadas = Lineas(texto1.data(), texto1.size());
        ListaLineas problemas2;
        RaizEscena raiz2 = Leer(guardadas, tipo, problemas2);
        if (!raiz2) continue;
        ListaLineas escrito2;
        gestor->EscribirEscena(raiz2.get(), &escrito2, 0);
        const std::string texto2 = UnirLineas(escrito2);
        if (problemas.empty() && texto1 != texto2) Diferencia(tipo, texto1, texto2);
    }
    return 0;
}
