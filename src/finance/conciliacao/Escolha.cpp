#include "finance/conciliacao/Escolha.h"

#include "core/janelas/FormPadrao.h"
#include "core/janelas/Formulario.h"
#include "finance/bancos/ContaBancaria.h"
#include "finance/bancos/Movimentos.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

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

QGridLayout *gradeEscolha(TFormBase *janela, QComboBox *lojas, const extrato::ContaBancaria &conta,
                          QToolButton *consulta, QLineEdit *inicial, QLineEdit *final,
                          std::initializer_list<QWidget *> mais)
{
    using janelas::rotulo;
    auto *g = new QGridLayout;
    g->addWidget(rotulo(QStringLiteral("Loja"), janela), 0, 0);
    g->addWidget(lojas, 0, 1, 1, 3, Qt::AlignLeft);
    g->addWidget(rotulo(QStringLiteral("Banco"), janela), 1, 0);
    g->addWidget(conta.edtBanco, 1, 1);
    g->addWidget(conta.edtNomeBanco, 1, 2);
    g->addWidget(consulta, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Agência"), janela), 2, 0);
    g->addWidget(conta.edtAgencia, 2, 1);
    g->addWidget(conta.edtNomeAgencia, 2, 2);
    g->addWidget(rotulo(QStringLiteral("Conta"), janela), 3, 0);
    g->addWidget(conta.edtConta, 3, 1);
    g->addWidget(rotulo(QStringLiteral("< F2 Consulta Banco, Agência ou Conta Corrente >"), janela), 3, 2);
    auto *periodo = new QHBoxLayout;
    for (QWidget *w :
         {static_cast<QWidget *>(rotulo(QStringLiteral("Data Inicial"), janela)), static_cast<QWidget *>(inicial),
          static_cast<QWidget *>(rotulo(QStringLiteral("Data Final"), janela)), static_cast<QWidget *>(final)})
        periodo->addWidget(w);
    for (QWidget *w : mais)
        periodo->addWidget(w);
    periodo->addStretch(1);
    g->addLayout(periodo, 4, 0, 1, 4);
    g->setColumnStretch(2, 1);
    return g;
}

void ligaEscolha(TFormBase *janela, extrato::ContaBancaria &conta, QToolButton *consulta, QLineEdit *inicial,
                 QLineEdit *final)
{
    conta.liga();
    janela->OnExit(inicial, &TFormBase::Datas);
    janela->OnExit(final, &TFormBase::Datas);
    QObject::connect(consulta, &QToolButton::clicked, janela, [&conta] { conta.consulta(); });
}
} // namespace conciliacao
