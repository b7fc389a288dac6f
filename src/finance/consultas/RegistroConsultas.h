/*
 * Declares the one call that registers the enquiry windows by name.
 */
#pragma once

namespace finance
{
void registraConsultas();
}
