// The scene held by the scene window, with what needs no widget: item texts and images,
// the caption, the statistics, DEF lookups, the search over the tree and the location of
// a reading problem in the scene text. The scene window owns one and is its only user.
#pragma once

#include "base/Utilidad.h"
#include "model/RecorridoArbol.h"

#include <cstdint>
#include <functional>
#include <string>

class GestorNodos;
class GestorTipos;
class NodoArbol;
class RevisionProblemas;

// Scopes of the tree search, in the order of the search page's target list.
enum AmbitoBusqueda {
    BUSCAR_TODO = 0,
    BUSCAR_TIPOS_NODO = 1,
    BUSCAR_DEF = 2,
    BUSCAR_USE = 3,
    BUSCAR_NOMBRES_CAMPO = 4,
    BUSCAR_VALORES_CAMPO = 5,
    BUSCAR_RUTADOS = 6,
    BUSCAR_COMENTARIOS = 7
};

// Indexes of the scene window's icon list; the types of catalogoTipos follow from
// ICONO_PRIMER_TIPO on, in catalogue order.
enum IconoArbol {
    ICONO_BLANCO = 0,
    ICONO_NODO = 1,
    ICONO_NODO_GENERICO = 2,
    ICONO_RAIZ_X3D = 3,
    ICONO_RAIZ_QVR = 4,
    ICONO_RUTADO = 5,
    ICONO_COMENTARIO = 6,
    ICONO_USE = 7,
    ICONO_TIPO = 8,
    ICONO_PROTO = 9,
    ICONO_PRIMER_TIPO = 10
};

class EscenaAbierta {
public:
    EscenaAbierta() = default;
    ~EscenaAbierta();
    EscenaAbierta(const EscenaAbierta&) = delete;
    EscenaAbierta& operator=(const EscenaAbierta&) = delete;

    // Takes the tree (may be null) and destroys the one held before; a tree on show must be
    // taken off the view first (the scene window does so).
    void PonerRaiz(NodoArbol* nueva);
    // Hands the tree over to the caller; the scene is left without one.
    NodoArbol* SoltarRaiz();
    void BorrarArbol() { PonerRaiz(nullptr); }

    // The file name of the root, empty without a root.
    std::string Fichero() const;
    // "Scene " + ("* " when modified, else " ") + the file-name part.
    std::string Titulo() const;

    static std::string TextoElemento(const NodoArbol* elemento);
    // Index into the icon list; elements of no known kind get the blank image.
    int IconoElemento(const NodoArbol* elemento) const;

    // Counts the elements and stores the statistics line in estadistica.
    void Estadistica();
    // Number of elements of the tree (its items).
    int NumeroElementos() const;

    // The iteration over every element (or the elements of one kind) in item order.
    void EmpezarRecorrido(uint8_t tipo, bool todos) { recorrido.Empezar(raiz, tipo, todos); }
    NodoArbol* SiguienteElemento() { return recorrido.Siguiente(); }

    bool ExisteDEF(const std::string& nombre) const;
    // The first node element in item order with this DEF name; none for an empty name.
    NodoArbol* BuscarPorDEF(const std::string& nombre) const;

    void PonerBusqueda(const std::string& texto, int ambito, bool mayusculas);
    // False when there is nothing to search for: no scene, or scope "All" without text.
    bool HayBusqueda() const;
    // The first match after the selected element in item order, to the end of the tree
    // (from the first element when the selected one is not in the tree); none otherwise.
    NodoArbol* BuscarDesde(const NodoArbol* seleccionado) const;
    // Whether the element matches the text in the scope (an empty text matches by kind).
    static bool Coincide(const NodoArbol* elemento, const std::string& texto, int ambito,
                         bool mayusculas);

    // The column and line (from 1) of the element named by the path that begins the
    // problem line, or of the element that shares the longest start of that path.
    static void LocalizarProblema(const ListaLineas& lineas, const std::string& problema,
                                  int& columna, int& linea);

    // Reads the lines as a scene of the kind into a new tree (owned by the caller, null when
    // nothing was read), with the review of the problems into problemas: the user may
    // correct the text in the code editor, which reads it again, or keep what was read.
    // After an edit, lineas and fichero hold the edited text and its name and cambiado
    // tells whether the editor changed it. releer: the text came back from the code
    // editor, so giving up says nothing and success closes with the empty list.
    // leer reads the lines under the file name into a tree, filling the problem list.
    using LectorEscena = std::function<NodoArbol*(ListaLineas& lineas, ListaLineas& problemas,
                                                  const std::string& fichero)>;
    NodoArbol* LeerConRevision(const LectorEscena& leer, ListaLineas& lineas, std::string& fichero,
                               uint8_t tipoEscena, bool releer, RevisionProblemas& revision,
                               bool& cambiado);

    // The test copy of a scene file that is run in a viewer ("box.x3d": "box_(testing).x3d").
    static std::string NombreCopiaPrueba(const std::string& fichero);
    // Deletes the test copy of the file and its ".wrlb" companion; nothing for an empty name.
    static void BorrarCopiasPrueba(const std::string& fichero);

    static constexpr const char* TITULO_PROBLEMAS = "Detected Problems while loading the Scene:";

    // Whether saving to the file would lose what the scene could not take from it: the file
    // of the last read, when that read had problems.
    bool PierdeAlGuardar(const std::string& destino) const;

    NodoArbol* raiz = nullptr;            // owned
    GestorNodos* catalogoNodos = nullptr; // borrowed
    GestorTipos* catalogoTipos = nullptr; // borrowed
    bool modificada = false;
    ListaLineas problemas;
    // The file read with problems (empty when the last read had none): what could not be
    // read is in the file only.
    std::string ficheroConProblemas;
    std::string estadistica;
    std::string textoBusqueda;
    int ambitoBusqueda = BUSCAR_TODO;
    bool distinguirMayusculas = true;

private:
    RecorridoArbol recorrido;
};
