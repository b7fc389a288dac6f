#pragma once

#include "core/Data_Modulo1.h"
#include "core/Meios.h"

namespace testsupport
{
// What a window is handed in a case that reads nothing from the database: a module never connected, with a session
// and a configuration of its own.
class SemBanco
{
public:
    janelas::Meios meios() { return janelas::meiosDe(m_dados, nullptr); }

private:
    TDataModulo1 m_dados;
};
} // namespace testsupport
