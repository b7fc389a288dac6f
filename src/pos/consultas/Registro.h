#pragma once

namespace pos::consultas
{
// The point-of-sale enquiry windows under their class names.
void registraJanelas();
} // namespace pos::consultas
