#include "finance/conciliacao/Escolha.h"

#include "core/FormPadrao.h"
#include "finance/bancos/ContaBancaria.h"
#include "finance/bancos/Movimentos.h"

#include <QComboBox>
#include <QLineEdit>

namespace conciliacao
{
std::optional<Periodo> confereEscolha(TFormBase *janela, QComboBox *lojas, QString &pLoja,
                                      extrato::ContaBancaria &conta, QLineEdit *inicial, QLineEdit *final)
{
    if (lojas->currentIndex() < 0)
    {
        janela->Mensagem(QStringLiteral("Escolha a Loja"), QStringLiteral("Loja"));
        return std::nullopt;
    }
    if (!extrato::checaLoja(janela, lojas, pLoja))
        return std::nullopt;
    const std::optional<bool> existe = conta.confere();
    if (!existe)
        return std::nullopt;
    if (!*existe)
    {
        janela->Mensagem(QStringLiteral("Banco/Agência/Conta não Cadastrados"), QStringLiteral("Banco"));
        conta.edtBanco->setFocus();
        return std::nullopt;
    }
    Periodo p{extrato::dataDigitadaInvertida(inicial->text()), extrato::dataDigitadaInvertida(final->text())};
    if (inicial->text().size() < 6 || final->text().size() < 6 || p.de.isEmpty() || p.ate.isEmpty() || p.de > p.ate)
    {
        janela->Mensagem(QStringLiteral("Informe Corretamente o Período"), QStringLiteral("Data"));
        inicial->setFocus();
        return std::nullopt;
    }
    return p;
}
} // namespace conciliacao
