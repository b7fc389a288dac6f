#pragma once

namespace nfe::gestao
{
// Every NF-e management window under its class name.
void registraJanelas();
} // namespace nfe::gestao
