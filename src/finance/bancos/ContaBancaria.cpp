#include "finance/bancos/ContaBancaria.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/janelas/FormPadrao.h"
#include "core/janelas/PassoBanco.h"
#include "finance/bancos/dados/ExtratoSql.h"
#include "platform/ui/Dialogs.h"
#include "registries/bancos/frm_ConsBanco.h"
#include "registries/comum/Campos.h"

#include <QLineEdit>
#include <QPointer>

namespace extrato
{
ContaBancaria::ContaBancaria(TFormBase *janela, const janelas::MeiosJanela &meios, const QString &local)
    : m_janela(janela), m_meios(meios), m_local(local)
{
    edtBanco = registros::campo(janela, 4, true);
    edtAgencia = registros::campo(janela, 5, true);
    edtConta = registros::campo(janela, 11, true);
    edtNomeBanco = registros::campo(janela, 40);
    edtNomeAgencia = registros::campo(janela, 40);
    edtNomeBanco->setReadOnly(true);
    edtNomeAgencia->setReadOnly(true);
    edtBanco->setFixedWidth(60);
    edtAgencia->setFixedWidth(70);
    edtConta->setFixedWidth(120);
}

void ContaBancaria::liga(const std::function<void()> &antes)
{
    m_janela->OnExit(edtBanco, &TFormBase::RotZer);
    m_janela->OnExit(edtAgencia, &TFormBase::RotZer);
    const std::pair<QLineEdit *, void (ContaBancaria::*)()> campos[] = {{edtBanco, &ContaBancaria::enterBanco},
                                                                        {edtAgencia, &ContaBancaria::enterAgencia},
                                                                        {edtConta, &ContaBancaria::enterConta}};
    for (const auto &[edit, checa] : campos)
    {
        m_janela->OnKeyPress(edit,
                             [this, antes, checa](QObject *s, QChar &k)
                             {
                                 if (k == QChar(13))
                                 {
                                     if (antes)
                                         antes();
                                     (this->*checa)();
                                     return;
                                 }
                                 m_janela->SoNumeros(s, k);
                             });
        m_janela->OnKeyDown(edit,
                            [this, antes](QObject *s, int &k, Qt::KeyboardModifiers m)
                            {
                                if (k == Qt::Key_F2)
                                {
                                    k = 0;
                                    if (antes)
                                        antes();
                                    consulta();
                                    return;
                                }
                                m_janela->keydown(s, k, m);
                            });
    }
}

bool ContaBancaria::passo(const std::function<void()> &f)
{
    return janelas::passoBanco(m_janela, {.local = m_local},
                               [&]
                               {
                                   if (janelas::conecta(m_janela))
                                       f();
                               });
}

QString ContaBancaria::banco() const
{
    return TFuncGerais::ZeroEsquerda(TFormBase::So_Numeros(edtBanco->text()), 4).right(4);
}

QString ContaBancaria::agencia() const
{
    return TFuncGerais::ZeroEsquerda(TFormBase::So_Numeros(edtAgencia->text()), 5).right(5);
}

QString ContaBancaria::conta() const
{
    return TFuncGerais::ZeroEsquerda(TFormBase::So_Numeros(edtConta->text()), 11).right(11);
}

void ContaBancaria::enterBanco()
{
    edtBanco->setText(banco());
    std::optional<QString> nome;
    if (!passo([&] { nome = ExtratoSql(m_janela->meios().banco.conexao()).nomeBanco(banco()); }))
        return;
    if (nome)
    {
        edtNomeBanco->setText(*nome);
        return;
    }
    m_janela->Mensagem(QStringLiteral("Banco não Cadastrado"), QStringLiteral("Banco"));
    if (limpaRecusado)
        edtBanco->clear();
}

void ContaBancaria::enterAgencia()
{
    edtAgencia->setText(agencia());
    std::optional<QString> nome;
    if (!passo([&] { nome = ExtratoSql(m_janela->meios().banco.conexao()).nomeAgencia(banco(), agencia()); }))
        return;
    if (nome)
    {
        edtNomeAgencia->setText(*nome);
        return;
    }
    m_janela->Mensagem(QStringLiteral("Banco/Agência não Cadastrados"), QStringLiteral("Banco e Agência"));
    if (limpaRecusado)
        edtAgencia->clear();
}

std::optional<bool> ContaBancaria::nomesDaConta()
{
    std::optional<NomesConta> nomes;
    if (!passo([&] { nomes = ExtratoSql(m_janela->meios().banco.conexao()).nomesConta(banco(), agencia(), conta()); }))
        return std::nullopt;
    if (!nomes)
        return false;
    edtNomeBanco->setText(nomes->banco);
    edtNomeAgencia->setText(nomes->agencia);
    return true;
}

void ContaBancaria::enterConta()
{
    edtConta->setText(conta());
    const std::optional<bool> existe = nomesDaConta();
    if (!existe || *existe)
        return;
    m_janela->Mensagem(QStringLiteral("Banco/Agência/Conta não Cadastrados"), QStringLiteral("Banco, Agência, Conta"));
    if (limpaRecusado)
        edtConta->clear();
}

void ContaBancaria::consulta()
{
    const auto conta = consulta::abre<TfrmConsBanco>(m_janela, m_meios);
    if (!conta)
        return;
    edtBanco->setText(conta->banco);
    edtAgencia->setText(conta->agencia);
    edtConta->setText(conta->conta);
    edtBanco->setFocus();
}

std::optional<bool> ContaBancaria::confere()
{
    edtBanco->setText(banco());
    edtAgencia->setText(agencia());
    edtConta->setText(conta());
    return nomesDaConta();
}

void ContaBancaria::limpaCodigos()
{
    edtBanco->clear();
    edtAgencia->clear();
    edtConta->clear();
}
} // namespace extrato
