#pragma once

namespace finance
{
// The card and tender operators, the financial closing and the card settlement windows, with their pickers.
void registraCartoes();
} // namespace finance
