// The raw blocks of classic text: a body in braces or a list in brackets kept as it is
// written (an unregistered node's body, a PROTO's interface and body, an EXTERNPROTO's
// interface and url list) or passed over whole. Nested pairs, strings and "#" comments are
// followed, so that a closing character inside a string or a comment closes nothing.
#pragma once

#include <string>

class LexicoClasico;

class BloquesCrudos {
public:
    explicit BloquesCrudos(LexicoClasico& lexico) : lexico(lexico) {}

    // From just after the opening character to its closing one, which is read and left
    // out: blanks at the end and a first line of blanks alone are dropped. completo: the
    // closing character was found before the end of the text; otherwise what is open is
    // closed, so that the text written back reads as this block again.
    std::string Leer(char abre, char cierra, bool& completo);
    // From just after an opening brace to its closing one, counting braces alone (the
    // lowered XML, whose texts are marks).
    void SaltarCuerpo();

private:
    LexicoClasico& lexico;
};
