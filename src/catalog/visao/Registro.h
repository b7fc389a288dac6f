#pragma once

namespace catalog::visao
{
// The product views and the product register report under their class names.
void registraJanelas();
} // namespace catalog::visao
