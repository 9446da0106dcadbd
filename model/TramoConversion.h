// A piece of a writer's output: its text and the problems met writing it, in the order they
// go out. A writer holds pieces apart where what comes later decides what goes first, and
// joins them in their order when it knows.
#pragma once

#include <iterator>
#include <string>
#include <vector>

struct TramoConversion {
    std::string texto;
    std::vector<std::string> problemas;

    void Anadir(TramoConversion&& otro) {
        texto += otro.texto;
        problemas.insert(problemas.end(), std::make_move_iterator(otro.problemas.begin()),
                         std::make_move_iterator(otro.problemas.end()));
        otro = {};
    }
};
