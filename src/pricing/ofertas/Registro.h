#pragma once

namespace pricing::ofertas
{
// Registers the offer and buy-X-take-Y windows under their class names.
void registraJanelas();
}
