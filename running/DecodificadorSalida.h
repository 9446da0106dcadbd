// Turns the bytes a viewer prints, in the chunks they arrive in, into UTF-8 text for the
// console. It keeps what a chunk leaves unfinished for the next one: a character split across
// chunks stays whole, and so does a CR LF. Line ends become LF, a NUL byte shows as "␀" and
// bytes that are no UTF-8 as U+FFFD, so nothing cuts or loses the text after them.
#pragma once

#include <string>
#include <string_view>

class DecodificadorSalida {
public:
    // The text of the bytes, up to what the next chunk may complete.
    std::string Decodificar(std::string_view bytes);
    // The end of the output: whatever is left unfinished.
    std::string Terminar();

private:
    void Anadir(std::string& salida, std::string_view bytes, bool final);

    std::string pendiente; // the start of a character not yet complete
    bool trasCR = false;   // the last byte was a CR: an LF right after it is the same line end
};
