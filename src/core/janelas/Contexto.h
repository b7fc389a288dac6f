#pragma once

class QObject;
class TDataModulo1;
class TDataModule1R;

namespace janelas
{
// What a window works with: the central data module (connections, logs, access checks) and the report module.
// Start-up attaches it to the entry window; every window takes it from the owner it is opened under, so nothing
// reaches the data modules through a global.
struct Contexto
{
    TDataModulo1 *dados = nullptr;
    TDataModule1R *relatorios = nullptr;
};

// Attaches the context to an object (the entry window, a test's root), replacing one attached before; windows
// opened under it take it.
void anexa(QObject *raiz, const Contexto &contexto);
// A window takes its owner's context at construction, so that the search from its children stops at it.
void herdaDoDono(QObject *janela, const QObject *dono);
// The context of the nearest object up the owner chain that carries one; nullptr when none does.
const Contexto *contextoDe(const QObject *objeto);
// The modules of that context. A window opened under no owner that carries them is a programming fault:
// std::logic_error.
TDataModulo1 &dadosDe(const QObject *objeto);
TDataModule1R &relatoriosDe(const QObject *objeto);
} // namespace janelas
