// Base of the payloads that scene elements own; the element's kind code says which one.
#pragma once

class CargaElemento {
public:
    virtual ~CargaElemento() = default;
};
