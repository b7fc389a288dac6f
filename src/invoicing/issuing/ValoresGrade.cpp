#include "invoicing/issuing/ValoresGrade.h"

#include "core/FuncoesGerais.h"
#include "platform/sys/BrFormat.h"

#include <stdexcept>

namespace grade
{
Money valor(const QString &texto)
{
    const QString numero = TFuncGerais::So_Numerosv(texto);
    const auto v = Money::fromString(QString(numero).replace(u',', u'.'));
    if (!v)
        throw std::runtime_error(QStringLiteral("'%1' não é um valor numérico válido").arg(texto).toStdString());
    return *v;
}

int inteiro(const QString &texto)
{
    const QString t = texto.trimmed();
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok || n < 0)
        throw std::runtime_error(QStringLiteral("'%1' não é um número inteiro válido").arg(texto).toStdString());
    return n;
}

QString texto(Money valor)
{
    return br::formatFloat(QStringLiteral("0.####"), valor);
}
} // namespace grade
