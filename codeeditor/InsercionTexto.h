// How a list item's text goes into the code: its first line at the caret, every further line
// as a new line below the current one, indented to the column where the inserted word starts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct InsercionTexto {
    std::string primera;                 // inserted in place of the typed word
    std::vector<std::string> siguientes; // new lines after the current line, indented

    // The item text (lines joined with CR LF, LF or CR; a final line end adds no line) with
    // the further lines indented by `sangria` spaces; an empty further line becomes one space.
    static InsercionTexto Preparar(std::string_view texto, int sangria);
};
