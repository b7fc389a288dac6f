#include "registries/devolucoes/Comum.h"

#include "core/janelas/FormPadrao.h"
#include "core/janelas/PassoBanco.h"

#include <QLineEdit>

std::optional<qint64> devolucoes::id(const QLineEdit *campo)
{
    bool ok = false;
    const qint64 n = campo->text().trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

bool devolucoes::gravaComLog(TFormBase *janela, const QString &local, const std::function<ResultadoLog()> &grava,
                             ResultadoLog &resultado)
{
    return janelas::passoBanco(janela, {.local = local}, [&] { resultado = grava(); });
}
