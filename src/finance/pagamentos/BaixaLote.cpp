#include "finance/pagamentos/BaixaLote.h"

#include "core/janelas/FormPadrao.h"
#include "core/FuncoesGerais.h"
#include "core/janelas/Formulario.h"
#include "finance/bancos/ContaBancaria.h"
#include "finance/bancos/Historicos.h"
#include "finance/pagamentos/SelecaoTitulos.h"
#include "platform/ui/StringGrid.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace finance::pagamentos
{
bool ehTituloBaixa(const StringGrid &grade, int row)
{
    return grade.Cells(1, row).trimmed().size() > 2;
}

void ligaDataBaixa(TFormBase *janela, QLineEdit *data)
{
    janela->OnKeyPress(data,
                       [janela, data](QObject *s, QChar &k)
                       {
                           if (k != QChar(13))
                               return janela->SoNumeros(s, k);
                           const QString f = TFuncGerais::Verifica_FormataData(data->text());
                           if (!f.isEmpty())
                               data->setText(f);
                       });
}

void iniciaBaixa(TFormBase *janela, EditorValor &editor, QComboBox *lanctos, const QString &local, StringGrid &grade,
                 int linhas)
{
    editor.reinicia();
    extrato::preencheLanctos(janela, lanctos, local);
    TFuncGerais::LimpaGrid(grade, linhas + 1);
}

void comoTotais(std::initializer_list<QLineEdit *> totais)
{
    for (QLineEdit *e : totais)
    {
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        e->setFixedWidth(150);
    }
}

QHBoxLayout *rodapeBaixa(QWidget *janela, QWidget *antes, const QString &rotuloTotal, QLineEdit *total,
                         const QString &rotuloDevido, QLineEdit *devido, QToolButton *baixa)
{
    auto *rodape = new QHBoxLayout;
    if (antes)
        rodape->addWidget(antes);
    rodape->addStretch(1);
    rodape->addWidget(janelas::rotulo(rotuloTotal, janela));
    rodape->addWidget(total);
    rodape->addWidget(janelas::rotulo(rotuloDevido, janela));
    rodape->addWidget(devido);
    rodape->addWidget(baixa);
    return rodape;
}

void mostraTotais(const StringGrid &grade, ColunasBaixa cols, QLineEdit *total, QLineEdit *devido)
{
    const auto [pago, falta] = totais(grade, cols.pago, cols.valor, [&grade](int r) { return ehTituloBaixa(grade, r); });
    total->setText(totalTexto(pago));
    devido->setText(totalTexto(falta));
}

QString checaBaixa(const QLineEdit *doc, const StringGrid &grade, ColunasBaixa cols, const QString &semCategoria,
                   QString msg)
{
    if (doc->text().trimmed().isEmpty() || TFormBase::So_Numeros(doc->text()).toLongLong() == 0)
        msg = QStringLiteral("Defina o Número do Documento");
    for (int r = 1; r < grade.RowCount(); ++r)
    {
        if (!ehTituloBaixa(grade, r))
            continue;
        if (TFuncGerais::moneyOf(grade.Cells(cols.pago, r).trimmed()) <= Money())
            return QStringLiteral("ATENÇÃO: Existe Título sem Valor de Baixa, acerte, por favor");
        if (grade.Cells(cols.categoria, r).trimmed().size() != 8)
            return semCategoria;
    }
    return msg;
}

bool semFalhas(TFormBase *janela, const QString &msg)
{
    if (msg.trimmed().size() < 3)
        return true;
    janela->Mensagem(msg, QStringLiteral("Validações"));
    return false;
}

std::optional<std::pair<Money, Money>> confereTotais(TFormBase *janela, const StringGrid &grade, ColunasBaixa cols)
{
    const auto t = totais(grade, cols.pago, cols.valor, [&grade](int r) { return ehTituloBaixa(grade, r); });
    const auto [pago, devido] = t;
    if (pago.isZero())
    {
        janela->Mensagem(QStringLiteral("Não há Valores a Serem Baixados"), QStringLiteral("Títulos"));
        return std::nullopt;
    }
    if (pago > devido && !janela->Confirma(QStringLiteral("Valor a ser Pago é Maior que o Devido. Confirma ?")))
        return std::nullopt;
    if (pago < devido && !janela->Confirma(QStringLiteral("Valor a ser Pago é Menor que o Devido. Confirma ?")))
        return std::nullopt;
    return t;
}

janelas::Falha falhaBaixa(TFormBase *janela, const QString &local)
{
    return {.local = local,
            .texto = QStringLiteral("%1"),
            .titulo = QStringLiteral("Gravação Baixa Títulos"),
            .depois = [janela]
            { janela->Mensagem(QStringLiteral("Erro de Conexão c/Servidor"), janelas::TituloAcessoBanco); }};
}

bool concluiBaixa(TFormBase *janela, bool rodou, const db::FunctionAnswer &resposta)
{
    const bool ok = respostaOk(janela, rodou ? resposta : db::FunctionAnswer{}, QStringLiteral("Gravação Baixa"));
    if (ok)
        janela->Mensagem(QStringLiteral("Gravação Bem Sucedida"), TituloBaixa);
    janela->close();
    return ok;
}

QGridLayout *gradeConta(TFormBase *janela, const extrato::ContaBancaria &conta, QToolButton *consBanco,
                        QLineEdit *doc, QComboBox *lanctos, QLineEdit *data, const QString &rotuloData)
{
    using janelas::rotulo;
    auto *g = new QGridLayout;
    g->addWidget(rotulo(QStringLiteral("Banco"), janela), 0, 0);
    g->addWidget(conta.edtBanco, 0, 1);
    g->addWidget(consBanco, 0, 2);
    g->addWidget(conta.edtNomeBanco, 0, 3);
    g->addWidget(rotulo(QStringLiteral("Agência"), janela), 1, 0);
    g->addWidget(conta.edtAgencia, 1, 1);
    g->addWidget(conta.edtNomeAgencia, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Conta"), janela), 2, 0);
    g->addWidget(conta.edtConta, 2, 1);
    g->addWidget(rotulo(QStringLiteral("< F2 Consulta Banco, Agência ou Conta Corrente >"), janela), 2, 3);
    g->addWidget(rotulo(QStringLiteral("N.Documento"), janela), 0, 4);
    g->addWidget(doc, 0, 5);
    g->addWidget(rotulo(QStringLiteral("Código Lançamento"), janela), 1, 4);
    g->addWidget(lanctos, 1, 5, 1, 2);
    g->addWidget(rotulo(rotuloData, janela), 2, 4);
    g->addWidget(data, 2, 5);
    g->setColumnStretch(3, 1);
    g->setColumnStretch(6, 1);
    return g;
}
} // namespace finance::pagamentos
