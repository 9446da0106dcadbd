#include "shell/TemasAyuda.h"

#include "base/Utilidad.h"

#include <algorithm>

namespace {

struct TemaPagina {
    const char* pagina;
    int tema;
};

struct TemaVentana {
    const char* ventana;
    int tema;                        // window without pages
    std::vector<TemaPagina> paginas; // window whose topic follows its page
};

// Built at the first call and kept. An entry with pages carries 0 as its own topic, which is not
// handed out.
const std::vector<TemaVentana>& Tabla() {
    static const std::vector<TemaVentana> tabla = {
        {"TfrmConfiguracion",
         0,
         {{"Fuente", 57}, {"Tipos", 58}, {"Nodos", 59}, {"AutoTexto", 60}, {"General", 61}}},
        {"TfrmConsola", 45, {}},
        {"TfrmDetallesNodo", 26, {}},
        {"TfrmEdicionCampos", 4, {}},
        {"TfrmRelieve", 47, {}},
        {"TfrmEditor", 33, {}},
        {"TfrmEditorNodos", 15, {}},
        {"TfrmGaleria", 0, {{"Objetos", 30}, {"Sonidos", 31}, {"Texturas", 32}}},
        {"TfrmIndiceNodos", 14, {}},
        {"TfrmRutado", 28, {}},
        {"TfrmSobre", 1, {}},
        {"TfrmTipos", 25, {}},
        {"TfrmUtilidad",
         0,
         {{"Rutado", 16},
          {"USE", 17},
          {"Comentario", 18},
          {"BúsquedaArbol", 19},
          {"Errores", 53},
          {"ElegirQVR_X3D", 54}}},
        {"TfrmVs", 51, {}},
    };
    return tabla;
}

} // namespace

// Names must match exactly. "TfrmGaleria" with "Sonidos" gives 31, with an unknown page
// TEMA_GENERAL; "TfrmConsola" gives 45 whatever the page.
int TemasAyuda::Tema(const std::string& ventana, const std::string& pagina) {
    for (const auto& v : Tabla()) {
        if (ventana != v.ventana) continue;
        if (v.paginas.empty()) return v.tema;
        for (const auto& p : v.paginas)
            if (pagina == p.pagina) return p.tema;
        return TEMA_GENERAL;
    }
    return TEMA_GENERAL;
}

std::vector<int> TemasAyuda::Todos() {
    std::vector<int> temas = {TEMA_GENERAL, TEMA_VISORES};
    for (const auto& v : Tabla()) {
        if (v.paginas.empty()) temas.push_back(v.tema);
        for (const auto& p : v.paginas)
            temas.push_back(p.tema);
    }
    std::sort(temas.begin(), temas.end());
    // unique drops only neighbouring duplicates, so the sort has to come first.
    temas.erase(std::unique(temas.begin(), temas.end()), temas.end());
    return temas;
}

std::string TemasAyuda::Fichero() {
    return RutaPrograma("Help/Tramoya.html");
}
