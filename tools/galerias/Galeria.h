// The three galleries of ready-made files (objects, sounds, textures): their folders, the
// category and element lists read from disk, the thumbnail files, the grid of thumbnails
// and the keyboard moves over it. The gallery window draws what this decides.
#pragma once

#include <functional>
#include <string>
#include <vector>

enum TipoGaleria { GALERIA_OBJETOS = 1, GALERIA_SONIDOS = 2, GALERIA_TEXTURAS = 3 };

struct DatosGaleria {
    const char* carpeta;    // below Galleries in the program folder
    const char* extension;  // of the files shown, with its dot
    const char* titulo;     // the title label
    const char* imagen;     // default thumbnail in the images folder
    const char* nombreTipo; // the kind name the help chooses its topic by
    bool miniaturaPropia;   // a .jpg beside the file serves as its thumbnail
};

// Moves of the selection over the grid.
enum class MovimientoGaleria { Izquierda, Derecha, Arriba, Abajo, Inicio, Fin, AvPag, RePag };

class Galeria {
public:
    static constexpr int COLUMNAS = 4;
    static constexpr int LADO_MINIATURA = 110;
    static constexpr int PASO_X = 135;
    static constexpr int PASO_Y = 145;
    static constexpr int MARGEN = 15;
    static constexpr int ALTO_ETIQUETA = 15;
    static constexpr int GROSOR_MARCO = 2;
    static constexpr const char* TODAS = "All";

    // Null for a kind outside 1..3.
    static const DatosGaleria* Datos(int tipo);
    // The gallery's folder in the program folder.
    static std::string Carpeta(int tipo);

    // The subfolders of the folder except those beginning with ".", sorted by name without
    // regard to case, followed by "All"; nothing when the folder does not exist.
    static std::vector<std::string> ListarCategorias(const std::string& carpeta);
    // Appends folder + "/" + name for every file of the folder with the extension (in any
    // case).
    static void ListarElementos(const std::string& carpeta, const std::string& extension,
                                std::vector<std::string>& rutas);
    // The elements of the category (an index into categorias): for the last one ("All")
    // the files in the gallery folder and those of every category folder. Sorted by full
    // path without regard to case.
    static std::vector<std::string> Elementos(const std::string& carpeta,
                                              const std::vector<std::string>& categorias,
                                              int categoria, const std::string& extension);
    // The folder of the category: the gallery folder for "All".
    static std::string CarpetaCategoria(const std::string& carpeta,
                                        const std::vector<std::string>& categorias, int categoria);
    // The shown list still holds: same count and every shown name in the new list, case
    // ignored.
    static bool MismaLista(const std::vector<std::string>& nuevos,
                           const std::vector<std::string>& mostrados);
    // The index of the path in the list, -1 when it is not there.
    static int IndiceDe(const std::vector<std::string>& rutas, const std::string& ruta);

    // The picture file that shows the element: the element's path with its extension
    // replaced by ".jpg", else by ".JPG", when the kind has thumbnails of its own and such
    // a file exists; empty otherwise (the kind's default image serves).
    static std::string Miniatura(int tipo, const std::string& ruta);

    // The label of an element: the name, or as much of its start as fits followed by
    // "..." when it is wider than ancho (ancho measures a text). Whole UTF-8 characters
    // are removed.
    static std::string Etiqueta(const std::string& nombre, int ancho,
                                const std::function<int(const std::string&)>& medida);

    // Top left corner of the thumbnail of element j.
    static int Izquierda(int j) { return MARGEN + PASO_X * (j % COLUMNAS); }
    static int Arriba(int j) { return MARGEN + PASO_Y * (j / COLUMNAS); }

    // The index the move leads to from actual among cuenta elements; actual itself when
    // it leads outside the list. filasVisibles counts the rows a page moves.
    static int Mover(int actual, int cuenta, MovimientoGaleria movimiento, int filasVisibles);
};
