#pragma once

#include "core/Meios.h"

class QObject;
class TDataModulo1;
class TDataModule1R;
struct SessaoUsuario;
struct ConfiguracaoPrograma;

namespace janelas
{
// What a window works with: the central data module (connections, logs, access checks), the report module, the
// logged-in session and the program's configuration. Start-up owns one of each for the program's life and attaches
// them to the entry window; every window takes them from the owner it is opened under, so nothing reaches them
// through a global. The login fills the session in place, so windows already open see it.
struct Contexto
{
    TDataModulo1 *dados = nullptr;
    TDataModule1R *relatorios = nullptr;
    SessaoUsuario *sessao = nullptr;             // none given: the data module's
    ConfiguracaoPrograma *configuracao = nullptr; // none given: the data module's
};

// Attaches the context to an object (the entry window, a test's root), replacing one attached before; windows
// opened under it take it. A context given no session or configuration takes its data module's, so the windows
// and the module they use read the same ones.
void anexa(QObject *raiz, const Contexto &contexto);
// A window takes its owner's context at construction, so that the search from its children stops at it.
void herdaDoDono(QObject *janela, const QObject *dono);
// The context of the nearest object up the owner chain that carries one; nullptr when none does.
const Contexto *contextoDe(const QObject *objeto);
// The modules of that context. A window opened under no owner that carries them is a programming fault:
// std::logic_error.
TDataModulo1 &dadosDe(const QObject *objeto);
TDataModule1R &relatoriosDe(const QObject *objeto);
// The session and configuration of that context, for widgets that are no window; the same fault when missing.
SessaoUsuario &sessaoDe(const QObject *objeto);
ConfiguracaoPrograma &configuracaoDe(const QObject *objeto);

// What the context up the owner chain of the object carries, for code still opened the old way; std::logic_error
// when none carries a data module.
Meios meiosDe(const QObject *objeto);
// Attaches what a window was handed as its context, so widgets and windows under it that take theirs from the
// owner chain find the same.
void anexaMeios(QObject *janela, const Meios &meios);
} // namespace janelas
