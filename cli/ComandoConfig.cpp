// tramoya-cli config: every general setting as "name = value", in file order.
#include "base/Utilidad.h"
#include "catalog/Configuracion.h"
#include "cli/Comando.h"

#include <cstdio>

namespace {

int Ejecutar(const Argumentos& args) {
    if (!args.empty()) return ErrorDeUso("config");
    for (int n = 1; n <= Configuracion::NUM_VALORES; ++n) {
        std::string valor = configuracion->TextoValor(n);
        if (n == 44) valor = Recortar(valor); // held with a space at each end
        std::printf("%s = %s\n", Configuracion::NombreValor(n).c_str(), valor.c_str());
    }
    return 0;
}

AltaComando alta({"config", "config", "print every general setting as name = value", Ejecutar});

} // namespace
