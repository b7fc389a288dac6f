#pragma once

#include "core/Meios.h"
#include "core/janelas/PassoBanco.h"

class TDataModule1R;

// The database step of a window that does not stand on TFormBase (a plain dialog) or that says a failure in an
// untitled notice instead of its own messages.
namespace janelas
{
// How such a window shows a message.
using Mostra = std::function<void(const QString &texto, const QString &titulo)>;

// As passoBanco and passoBancoPorErro; the messages go through `mostra`, the failure is logged and the connection
// closed on the window's means.
bool passoBanco(const MeiosJanela &m, const Mostra &mostra, const Falha &falha, const std::function<void()> &passo);
bool passoBancoPorErro(const MeiosJanela &m, const Mostra &mostra,
                       const std::function<Falha(const db::DbError &)> &falha, const std::function<void()> &passo);
// As passoFalivel and falhou, the same way.
bool passoFalivel(const MeiosJanela &m, const Mostra &mostra, const Falha &falha, const std::function<void()> &passo);
void falhou(const MeiosJanela &m, const Mostra &mostra, const Falha &falha, const QString &erro);
// As conectaRelatorios with the window's own text and title.
bool conectaRelatorios(TDataModule1R &relatorios, const Mostra &mostra, const QString &texto, const QString &titulo);

} // namespace janelas
