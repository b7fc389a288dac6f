#include "finance/pagamentos/TituloUnico.h"

#include "core/janelas/Controles.h"
#include "core/Data_Modulo1.h"
#include "core/FuncoesGerais.h"
#include "core/janelas/PassoBanco.h"
#include "finance/pagamentos/SelecaoTitulos.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

TTituloUnico::TTituloUnico(QWidget *parent) : TFormBase(parent) {}

TTituloUnico::~TTituloUnico() = default;

void TTituloUnico::montaJanela(QGridLayout *grade, QToolButton *acao)
{
    grade->setColumnStretch(1, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(acao);
    auto *v = new QVBoxLayout(this);
    v->addLayout(grade);
    v->addStretch(1);
    v->addLayout(botoes);
}

QString TTituloUnico::checaTitulo(int despesa) const
{
    QString msg = finance::pagamentos::checaLancamento(cmbLanctos, edtBanco, edtAgencia, edtConta, edtDataPagto);
    if (edtDespesa->text().size() < despesa)
        msg = QStringLiteral("Defina a Despesa");
    if (TFuncGerais::moneyOf(edtValor->text()) <= Money())
        msg = QStringLiteral("Selecione um Título");
    if (TFuncGerais::moneyOf(edtValorPago->text()) <= Money())
        msg = QStringLiteral("Informe o Valor Pago");
    return msg;
}

bool TTituloUnico::grava(const QString &local, const QString &titulo, const std::function<db::FunctionAnswer()> &chama)
{
    db::FunctionAnswer resposta;
    janelas::passoBanco(this, {.local = local},
                        [&]
                        {
                            if (janelas::conecta(this))
                                resposta = chama();
                        });
    if (!finance::pagamentos::respostaOk(this, resposta, titulo))
        return false;
    Mensagem(QStringLiteral("Gravação Bem Sucedida"), titulo);
    Limpa();
    return true;
}

void TTituloUnico::Limpa()
{
    for (QLineEdit *e :
         {edtCnpj, edtRazao, edtNota, edtSerie, edtParcela, edtVencimento, edtValor, edtBanco, edtAgencia, edtConta,
          edtDoc, edtNomeBanco, edtNomeAgencia, edtDespesa, edtValorPago, edtDataPagto, edtObs})
        e->clear();
    cmbLanctos->setCurrentIndex(-1);
}

void TTituloUnico::FormClose()
{
    liberaConsultaCompartilhada(dados());
}

void TTituloUnico::closeEvent(QCloseEvent *event)
{
    FormClose();
    TFormBase::closeEvent(event);
}
