// The check of a scene against the node catalogue of the other kind (X3D against QVR, QVR
// against X3D): one walk that either lists a finding per element it examines, or removes
// what the other kind lacks and renames the fields of the ROUTEs that stay. The report walk
// never changes the scene; the apply walk removes elements only through the given door.
#pragma once

#include <functional>
#include <string>
#include <vector>

class GestorNodos;
class NodoArbol;
struct Campo;

enum class ResultadoComparacion { OK, Aviso, Error };

// One report row.
struct FilaComparacion {
    std::string elemento;   // "Node:Box b1", "Field:size", "Route:a.b TO c.d", "USE:x" ...
    std::string comentario; // the finding
    std::string accion;     // "Delete node", "Delete its value", "Delete Element" or empty
    ResultadoComparacion resultado = ResultadoComparacion::OK;
    std::string ruta;                // the element path, as problem lines begin
    const NodoArbol* nodo = nullptr; // the element examined
};

class Comparacion {
public:
    // origen: the catalogue of the scene's kind; destino: the other one. prefijo and sufijo
    // name the inputOutput fields of ROUTEs in X3D scenes (set_x, x_changed).
    Comparacion(const GestorNodos& origen, const GestorNodos& destino, std::string prefijo,
                std::string sufijo);

    // Counts and walks the scene, filling filas and the counters; nothing changes. False
    // when the scene holds no node, field or ROUTE element (then nothing is listed).
    bool Informe(NodoArbol* raiz);
    // The same walk carrying out the actions; quitar destroys an element with its subtree
    // (the scene window's door). Rows are not listed again.
    void Aplicar(NodoArbol* raiz, const std::function<void(NodoArbol*)>& quitar);

    // "X3D" or "QVR", after the catalogues' kinds.
    const std::string& NombreOrigen() const { return nombreOrigen; }
    const std::string& NombreDestino() const { return nombreDestino; }

    int NumFilas(ResultadoComparacion resultado) const;
    // compatibles * 100 / total in whole numbers followed by "%", or "-" for a total of 0.
    static std::string Porcentaje(int compatibles, int total);
    // Whether applying would change the scene (a removal or a renamed ROUTE field).
    bool HayCambios() const { return cambios > 0; }

    // After an apply on a QVR scene: a comment holding the line goes first under the root,
    // unless the first top-level element is already such a comment. True when one was put.
    static bool PonerPrimeraLinea(NodoArbol* raiz, const std::string& linea);

    std::vector<FilaComparacion> filas;
    int totalNodos = 0, totalCampos = 0, totalRutas = 0;
    int nodosCompatibles = 0, camposCompatibles = 0, rutasCompatibles = 0;

private:
    struct EntradaDEF {
        std::string nombre; // trimmed
        NodoArbol* nodo;
    };

    void Contar(NodoArbol* raiz);
    void Recorrer(NodoArbol* raiz);
    // Each returns whether the element's children are examined.
    bool ComprobarNodo(NodoArbol* nodo);
    bool ComprobarCampo(NodoArbol* campo);
    void ComprobarRuta(NodoArbol* ruta);
    void ComprobarUSE(NodoArbol* use);
    void Fila(const NodoArbol* e, std::string elemento, std::string comentario, std::string accion,
              ResultadoComparacion resultado);
    void Quitar(NodoArbol* elemento);
    void QuitarValor(NodoArbol* campo);
    NodoArbol* BuscarDEF(const std::string& nombre) const;
    // The field child of the node named like the ROUTE end (with the affix of an
    // inputOutput field in an X3D scene).
    NodoArbol* CampoDeRuta(NodoArbol* nodo, const std::string& nombre, bool salida) const;

    const GestorNodos& origen;
    const GestorNodos& destino;
    std::string nombreOrigen, nombreDestino;
    std::string prefijo, sufijo;
    bool informe = true;
    std::function<void(NodoArbol*)> quitar;
    std::vector<EntradaDEF> defs;
    int cambios = 0;
};
