// What the scene writers share while they write: the lines going into the output sink, the
// indentation of each level (it stops growing after 60 levels), the nodes written without
// nesting, and the count of the elements written, which moves the progress page.
#pragma once

#include <string>
#include <string_view>

class DestinoLineas;
struct AjustesEscritura;

class EmisorLineas {
public:
    // The sink and the settings must outlive the emitter.
    EmisorLineas(DestinoLineas& salida, const AjustesEscritura& ajustes);
    // Ends the progress page when one is shown.
    ~EmisorLineas();
    EmisorLineas(const EmisorLineas&) = delete;
    EmisorLineas& operator=(const EmisorLineas&) = delete;

    // A new line, or joined to the last line after a space.
    void Emitir(std::string_view pieza, bool unir);
    // The text head + body + tail split at its line ends, each part a new line after the
    // prefix of the level and the extra spaces; after a "]", a one-character part gets the
    // bare indentation. With respetarCadenas, a part that goes on a double-quoted string
    // gets no prefix.
    void EscribirMultilinea(std::string_view cabeza, std::string_view cuerpo, std::string_view cola,
                            int nivel, int espacios, bool respetarCadenas = false);
    // The text split at its line ends, each part a new line without prefix.
    void EscribirLineas(std::string_view texto);
    // The first line after the indentation of the level, the others as they are.
    void EscribirTextoCrudo(std::string_view texto, int nivel);
    // Appends the indentation of the level.
    void Indentar(std::string& linea, int nivel) const;
    // The lines given to the sink so far.
    size_t Cuenta() const;

    // Whether nodes of the type are written without nesting, with all they hold.
    bool EsSinAnidamiento(std::string_view tipo) const;

    // The progress page, for a write of that many elements.
    void MostrarProgreso(int elementos);
    // One more element written.
    void ContarElemento();

    // Calls f for each part of the text split at every CR that ends it or is followed by
    // LF; a line end at the very end does not start another part.
    template <class F> static void PartirLineas(std::string_view texto, F&& f) {
        size_t inicio = 0;
        while (inicio < texto.size()) {
            size_t cr = texto.find('\r', inicio);
            while (cr != std::string_view::npos && cr + 1 < texto.size() && texto[cr + 1] != '\n')
                cr = texto.find('\r', cr + 1);
            if (cr == std::string_view::npos) {
                f(texto.substr(inicio));
                return;
            }
            f(texto.substr(inicio, cr - inicio));
            inicio = cr + 1 < texto.size() ? cr + 2 : cr + 1;
        }
        if (texto.empty()) f(texto);
    }

private:
    DestinoLineas& lineas;
    const int anidamiento;
    const std::string& sinAnidamiento;
    bool progreso = false;
    int contador = 0;
    // Room for the line being made, kept from line to line.
    std::string linea, prefijo, desnudo;
};
