// A text that is empty for nearly every element, held in one pointer: scene trees have
// hundreds of thousands of fields, and only a script's own fields have a declaration.
#pragma once

#include <memory>
#include <string>
#include <string_view>

class TextoOcasional {
public:
    TextoOcasional() = default;
    TextoOcasional(const TextoOcasional& otro) { *this = otro; }
    TextoOcasional& operator=(const TextoOcasional& otro) {
        if (this != &otro) *this = otro.Texto();
        return *this;
    }
    TextoOcasional& operator=(std::string texto) {
        if (texto.empty())
            valor.reset();
        else
            valor = std::make_unique<std::string>(std::move(texto));
        return *this;
    }

    bool empty() const { return !valor; }
    const std::string& Texto() const {
        static const std::string vacio;
        return valor ? *valor : vacio;
    }
    bool starts_with(std::string_view prefijo) const { return Texto().starts_with(prefijo); }
    friend bool operator==(const TextoOcasional& a, std::string_view b) { return a.Texto() == b; }

private:
    std::unique_ptr<std::string> valor;
};
