/*
 * Lays out, checks, saves and empties the form for one title. The window creates the fields and
 * stores them in the public pointers, which start null, so this has to happen before checaTitulo,
 * grava or Limpa runs. grava does not run the checks itself: its caller asks checaTitulo first and
 * goes on only with an empty message.
 */
#include "finance/pagamentos/TituloUnico.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/janelas/Controles.h"
#include "core/janelas/FormPadrao.h"
#include "core/janelas/PassoBanco.h"
#include "finance/pagamentos/SelecaoTitulos.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace finance::pagamentos
{
TituloUnico::TituloUnico(TFormBase &janela) : m_janela(janela) {}

void TituloUnico::montaJanela(QGridLayout *grade, QToolButton *acao)
{
    grade->setColumnStretch(1, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(acao);
    auto *v = new QVBoxLayout(&m_janela);
    v->addLayout(grade);
    v->addStretch(1);
    v->addLayout(botoes);
}

QString TituloUnico::checaTitulo(int despesa) const
{
    QString msg = checaLancamento(cmbLanctos, edtBanco, edtAgencia, edtConta, edtDataPagto);
    // Each later failure overwrites msg, so with both the expense and the amount paid missing the
    // user reads only "Informe o Valor Pago".
    if (edtDespesa->text().size() < despesa)
        msg = QStringLiteral("Defina a Despesa");
    if (TFuncGerais::moneyOf(edtValor->text()) <= Money())
        msg = QStringLiteral("Selecione um Título");
    if (TFuncGerais::moneyOf(edtValorPago->text()) <= Money())
        msg = QStringLiteral("Informe o Valor Pago");
    return msg;
}

bool TituloUnico::grava(const QString &local, const QString &titulo, const std::function<db::FunctionAnswer()> &chama,
                        const std::optional<QString> &detalhe)
{
    db::FunctionAnswer resposta;
    janelas::passoBanco(&m_janela, {.local = local, .tituloDetalhe = detalhe},
                        [&]
                        {
                            // The result lands in the local resposta, read right after passoBanco
                            // returns. When no connection is made, chama is not run and respostaOk
                            // judges the answer as it was default-built.
                            if (janelas::conecta(&m_janela))
                                resposta = chama();
                        });
    if (!respostaOk(&m_janela, resposta, titulo))
        return false;
    m_janela.Mensagem(QStringLiteral("Gravação Bem Sucedida"), titulo);
    Limpa();
    return true;
}

void TituloUnico::Limpa()
{
    // No pointer is tested for null, so the window must have created every field listed here.
    for (QLineEdit *e :
         {edtCnpj, edtRazao, edtNota, edtSerie, edtParcela, edtVencimento, edtValor, edtBanco, edtAgencia, edtConta,
          edtDoc, edtNomeBanco, edtNomeAgencia, edtDespesa, edtValorPago, edtDataPagto, edtObs})
        e->clear();
    cmbLanctos->setCurrentIndex(-1);
}

void TituloUnico::FormClose()
{
    liberaConsultaCompartilhada(m_janela.meios().banco);
}
} // namespace finance::pagamentos
