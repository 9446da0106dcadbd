// Coin's picture reader handed Qt's decoders: textures of every format Qt reads.
#pragma once

namespace QtImagenesCoin {
// Once per program, after RenderVista::Iniciar.
void Instalar();
} // namespace QtImagenesCoin
