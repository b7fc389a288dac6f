#include "finance/bancos/Historicos.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/janelas/Crud_Padrao.h"
#include "core/janelas/FormPadrao.h"
#include "core/janelas/PassoBanco.h"
#include "finance/bancos/dados/ExtratoSql.h"
#include "finance/bancos/frm_ConsLinkLanc.h"
#include "platform/ui/Dialogs.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

namespace extrato
{
QString entradaLancto(const QString &id, const QString &descricao)
{
    return QStringLiteral("| ") + id + QStringLiteral(" | ") + descricao + QStringLiteral(" |");
}

QString codigoDaEntrada(const QString &entrada)
{
    return entrada.section(u'|', 1, 1).trimmed();
}

QString entradaEscolhida(const QComboBox *lista)
{
    return lista->currentIndex() < 0 ? QString() : lista->currentData().toString();
}

QString codigoLancto(const QComboBox *lista)
{
    return codigoDaEntrada(entradaEscolhida(lista));
}

bool selecionaLancto(QComboBox *lista, const QString &codigo)
{
    for (int i = 0; i < lista->count(); ++i)
        if (codigoDaEntrada(lista->itemData(i).toString()) == codigo)
        {
            lista->setCurrentIndex(i);
            return true;
        }
    return false;
}

bool preencheLanctos(TFormBase *janela, QComboBox *lista, const QString &local)
{
    return preencheLanctos(janela, lista, janelas::Falha{.local = local});
}

bool preencheLanctos(TFormBase *janela, QComboBox *lista, const janelas::Falha &falha)
{
    lista->clear();
    QList<Lancto> lanctos;
    const bool ok = janelas::passoBanco(janela, falha,
                                        [&]
                                        {
                                            if (janelas::conecta(janela))
                                                lanctos =
                                                    ExtratoSql(janela->meios().banco.conexao()).lanctosPorDescricao();
                                        });
    for (const Lancto &l : lanctos)
        lista->addItem(l.id.trimmed() + QStringLiteral(" - ") + l.descricao, entradaLancto(l.id, l.descricao));
    lista->setCurrentIndex(-1);
    return ok;
}

void consultaHistoricoBanco(TFormBase *janela, const janelas::Meios &meios, QLineEdit *banco, QLineEdit *nomeBanco,
                            QComboBox *lista, QWidget *foco, const QString &local)
{
    consultaHistoricoBanco(janela, meios, banco, nomeBanco, lista, foco, janelas::Falha{.local = local});
}

void consultaHistoricoBanco(TFormBase *janela, const janelas::Meios &meios, QLineEdit *banco, QLineEdit *nomeBanco,
                            QComboBox *lista, QWidget *foco, const janelas::Falha &falha)
{
    const QString Titulo = QStringLiteral("Banco");
    banco->setText(TFuncGerais::ZeroEsquerda(banco->text().trimmed(), 4));
    if (banco->text() == u"0000")
    {
        janela->Mensagem(QStringLiteral("Informe o Banco"), Titulo);
        banco->clear();
        banco->setFocus();
        return;
    }
    std::optional<QString> nome;
    bool temLink = false;
    if (!janelas::passoBanco(janela, falha,
                             [&]
                             {
                                 if (!janelas::conecta(janela))
                                     return;
                                 ExtratoSql sql(janela->meios().banco.conexao());
                                 nome = sql.nomeBanco(banco->text());
                                 if (nome)
                                     temLink = sql.bancoTemLink(banco->text());
                             }))
        return;
    if (!nome)
    {
        janela->Mensagem(QStringLiteral("Banco não Cadastrado"), Titulo);
        banco->clear();
        return;
    }
    nomeBanco->setText(*nome);
    if (!temLink)
    {
        janela->Mensagem(QStringLiteral("Não Encontrei nenhum Lançamento com Link p/ esse Banco"), Titulo);
        banco->clear();
        return;
    }
    const auto link =
        consulta::mostra(new TfrmConsLinkLanc(banco->text(), nomeBanco->text(), janela, meios));
    if (!link)
        return;
    const QString codigo = link->codigo.trimmed();
    if (!codigo.isEmpty())
        selecionaLancto(lista, codigo);
    if (foco)
        foco->setFocus();
}

void salvaHistorico(TCrudPadrao *janela, QWidget *grade, const std::function<bool()> &valida,
                    const std::function<QString()> &grava, const std::function<void()> &recarrega)
{
    grade->setEnabled(true);
    if (!janela->Confirma(QStringLiteral("Podemos Gravar ?")))
        return;
    if (!valida())
    {
        janela->Mensagem(QStringLiteral("Verifique os Dados Digitados"), QStringLiteral("Gravação Código Históricos"));
        grade->setEnabled(false);
        return;
    }
    if (grava().startsWith(u"ERR"))
    {
        grade->setEnabled(false);
        return;
    }
    janela->Repouso();
    recarrega();
}
} // namespace extrato
