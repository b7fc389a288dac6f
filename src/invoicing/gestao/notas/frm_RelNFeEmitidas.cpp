#include "invoicing/gestao/notas/frm_RelNFeEmitidas.h"

#include "core/Data_Module1R.h"
#include "core/FormRegistry.h"
#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "core/janelas/Controles.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "invoicing/gestao/Comum.h"
#include "invoicing/gestao/dados/NotasEmitidasSql.h"
#include "receipt/relatorios/Espelho.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace rr = receipt::relatorios;

TfrmRelNFeEmitidas::TfrmRelNFeEmitidas(QWidget *parent, const janelas::MeiosRelatorio &m, gestao::Emitidas emitidas)
    : janelas::JanelaRelatorio<TFormBase>(parent, m, {.periodo = janelas::Periodo::Digitado,
                                                   .planilha = false,
                                                   .limite = false,
                                                   .imprime = QStringLiteral("Imprime Relatório"),
                                                   .alturaImprime = 0}),
      m_relatorio(gestao::relatorioEmitidas(emitidas))
{
    mostraSoNaPrimeira();
    forms::nomeia(this, m_relatorio.nome);
    for (QLineEdit *e : {edt_Inicial, edt_Final})
        e->setPlaceholderText(QStringLiteral("ddmmaa"));
    chk1 = new QCheckBox(QStringLiteral("Escolhe a Loja ?"), this);
    cmbLojas->setEnabled(false);
    cmbLojas->setMinimumWidth(280);
    lbl1 = new QLabel(QStringLiteral("Se escolhe Loja Estiver Desmarcado, Todas as Lojas Serão Impressas."), this);
    // typed in the order shown: the dates, the store, then print; the print button goes behind the check box
    // first, as Qt 6.4 ignores putting the chain's head (the store list) after its last field
    setTabOrder(chk1, btnImprime);
    setTabOrder(chk1, cmbLojas);

    auto *datas = new QGridLayout;
    datas->setHorizontalSpacing(10);
    datas->addWidget(lblInicio, 0, 0);
    datas->addWidget(lblFinal, 0, 1);
    datas->addWidget(edt_Inicial, 1, 0);
    datas->addWidget(edt_Final, 1, 1);
    datas->setColumnStretch(2, 1);
    auto *loja = new QHBoxLayout;
    loja->addWidget(chk1);
    loja->addWidget(cmbLojas, 1);
    auto *corpo = new QVBoxLayout; // the type of note goes above the dates
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 14, 20, 14);
    layout->setSpacing(8);
    layout->addLayout(corpo);
    layout->addLayout(datas);
    layout->addLayout(loja);
    layout->addWidget(lbl1);
    layout->addWidget(btnImprime);
    resize(560, 300);

    connect(btnImprime, &QPushButton::clicked, this, &TfrmRelNFeEmitidas::Btc1Click);
    connect(chk1, &QCheckBox::clicked, this, &TfrmRelNFeEmitidas::chk1Click);
    FormCreate();
    const auto enter = [this](QObject *s, QChar &k)
    {
        if (k == QChar(13))
            Datas(s);
    };
    OnKeyPress(edt_Inicial, enter);
    OnKeyPress(edt_Final, enter);
    // both dates normalised on leaving: an end date never reaches the converter as typed
    OnExit(edt_Inicial, [this](QObject *s) { Datas(s); });
    OnExit(edt_Final, [this](QObject *s) { Datas(s); });
    setObjectName(m_relatorio.nome.mid(1));
    setWindowTitle(m_relatorio.titulo);
    if (!m_relatorio.porTipo)
        return;
    // made after the window's fields, so it comes last in the tab order
    rgTipo = new QGroupBox(QStringLiteral(" Tipo de Entrada"), this);
    grupoTipo = nfe::gestao::grupoRadio(
        rgTipo, {QStringLiteral("A - Todas as Notas de Emissão Própria"), QStringLiteral("E - Entrada "),
                 QStringLiteral("V - Vendas  "), QStringLiteral("W - Venda Grupo"),
                 QStringLiteral("D - Devolução Saída "), QStringLiteral("d - Dev.Entrada "),
                 QStringLiteral("T - Transferência  "), QStringLiteral("P - Produtor Rural")});
    corpo->addWidget(rgTipo);
    resize(560, 520);
}

QString TfrmRelNFeEmitidas::tipo() const
{
    const int i = grupoTipo ? grupoTipo->checkedId() : 0;
    return i <= 0 ? QString() : grupoTipo->button(i)->text().left(1);
}

void TfrmRelNFeEmitidas::FormShow()
{
    rr::preencheLojas(cmbLojas, meios().sessao);
}

void TfrmRelNFeEmitidas::closeEvent(QCloseEvent *event)
{
    meios().banco.Desconecta();
    relatorios().Desconecta();
    setAttribute(Qt::WA_DeleteOnClose);
    TFormBase::closeEvent(event);
}

void TfrmRelNFeEmitidas::chk1Click()
{
    cmbLojas->setEnabled(chk1->isChecked());
    if (chk1->isChecked())
    {
        cmbLojas->setFocus();
        return;
    }
    cmbLojas->setCurrentIndex(-1);
    btnImprime->setFocus();
}

void TfrmRelNFeEmitidas::Btc1Click()
{
    const auto periodo = periodoDigitado();
    if (!periodo)
    {
        Mensagem(QStringLiteral("Informe as Datas Corretamente"), QStringLiteral("Checagem de Datas"));
        edt_Inicial->setFocus();
        return;
    }
    gestao::FiltroEmitidas p{TFuncGerais::Dat_Car(periodo->first), TFuncGerais::Dat_Car(periodo->second), tipo(), {}};
    QString nomeLoja;
    if (chk1->isChecked())
    {
        // the print would have to name a store
        if (cmbLojas->currentIndex() < 0)
        {
            Mensagem(QStringLiteral("Selecione a Loja"), QStringLiteral("Seleção de Loja"));
            cmbLojas->setFocus();
            return;
        }
        p.loja = cmbLojas->currentText().left(2);
        nomeLoja = rr::nomeDaLoja(cmbLojas->currentText());
    }
    if (!existe(p))
    {
        Mensagem(QStringLiteral("Não Encontrei Movimento na Data"), QStringLiteral("Acesso ao Banco NFe"));
        close();
        return;
    }
    if (!p.loja.isEmpty() && !Confirma(QStringLiteral("Imprime Somente Notas da Loja ") + nomeLoja + QStringLiteral(" ?")))
        return;
    if (!Confirma(QStringLiteral("Confirma Impressão do Relatório ?")))
        return;
    if (imprime(p))
        close();
}

bool TfrmRelNFeEmitidas::existe(const gestao::FiltroEmitidas &p)
{
    if (!janelas::conecta(this))
    {
        Mensagem(janelas::ProblemaConexao, janelas::TituloConexaoBanco);
        return false;
    }
    bool tem = false;
    if (!janelas::passoBanco(
            this, janelas::semConexaoMantida(QStringLiteral("Busca SQL DataModulo1, ") + m_relatorio.tag),
            [&] {
                tem = gestao::temLinha(meios().banco.conexao(), [&](db::DbQuery &q) { m_relatorio.existencia(q, p); });
            }))
        return false;
    return tem;
}

bool TfrmRelNFeEmitidas::imprime(const gestao::FiltroEmitidas &p)
{
    return rr::imprimeNota(
        this, relatorios(), [&](db::DbQuery &q) { m_relatorio.relatorio(q, p); },
        QStringLiteral("Busca SQL DataModule1R, ") + m_relatorio.tag, m_relatorio.modelo, m_relatorio.atualizaModelo,
        rr::lojaDoCabecalho(sessao().lojasRede));
}
